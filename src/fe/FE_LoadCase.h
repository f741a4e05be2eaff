/*
 * Holds the loads that act together as one case, in four separate lists by kind. Records enter
 * only through the add methods, are owned here and live as long as the load case, while callers
 * fill them in through the returned pointers. Readers walk the lists through const references, in
 * the order the records were added.
 */
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "fe/FE_ElementLoad.h"
#include "fe/FE_NodalConstraint.h"

// One independent loading of the model; its number is its position in the analysis's list.
class FE_LoadCase {
 public:
  FE_LoadCase() = default;
  // The records have a single owner, so a load case is not copied; declaring these also leaves it
  // without move operations. Hold it by pointer, as FE_LoadCases does.
  FE_LoadCase(const FE_LoadCase&) = delete;
  FE_LoadCase& operator=(const FE_LoadCase&) = delete;
  virtual ~FE_LoadCase() = default;

  std::string getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  // The returned pointer is borrowed and must not be deleted by the caller.
  FE_NodalConstraint* addNodalLoad();
  FE_ElementLoad* addElementLoad();
  FE_BodyForce* addBodyForce();
  FE_BodyTemperature* addBodyTemperature();

  // The const covers the list, not its records: a caller can still change a load through its
  // pointer.
  const std::vector<std::unique_ptr<FE_NodalConstraint>>& getNodalLoads() const { return nodalLoads_; }
  const std::vector<std::unique_ptr<FE_ElementLoad>>& getElementLoads() const { return elementLoads_; }
  const std::vector<std::unique_ptr<FE_BodyForce>>& getBodyForces() const { return bodyForces_; }
  const std::vector<std::unique_ptr<FE_BodyTemperature>>& getBodyTemperatures() const {
    return bodyTemperatures_;
  }
  int getNumNodalLoads() const { return static_cast<int>(nodalLoads_.size()); }
  int getNumElementLoads() const { return static_cast<int>(elementLoads_.size()); }
  int getNumBodyForces() const { return static_cast<int>(bodyForces_.size()); }
  int getNumBodyTemperatures() const { return static_cast<int>(bodyTemperatures_.size()); }

  void print(std::ostream& os) const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<FE_NodalConstraint>> nodalLoads_;
  std::vector<std::unique_ptr<FE_ElementLoad>> elementLoads_;
  std::vector<std::unique_ptr<FE_BodyForce>> bodyForces_;
  std::vector<std::unique_ptr<FE_BodyTemperature>> bodyTemperatures_;
};

// The load cases of an analysis in order; a load case's index is its number.
using FE_LoadCases = std::vector<const FE_LoadCase*>;
