/*
 * Keeps a spring member's axes and stiffness until addElement passes them to an element, and
 * routes result requests. printResults gathers the end forces and prints them, while resultantAt
 * forwards to getSpringForces. Member loads are ignored.
 */
#pragma once

#include <vector>

#include "fe/ME_Element.h"

// A spring between two nodes with a 6 x 6 stiffness in its own local axes.
class ME_Spring : public ME_Element {
 public:
  ME_Spring() : ME_Element(kSpringElement) {}

  void addElement(FE_Element* element) override;
  void applyElementLoad(FE_ElementLoad*, int) override {}
  FE_Matrix getEndForces() const override;
  void printResults(std::ostream& os) const override { printEndForces(os, getEndForces()); }
  bool printsEndForces() const override { return true; }
  void printEndForces(std::ostream& os, const FE_Matrix& e) const override;
  void print(std::ostream& os) const override;
  // The point is ignored, so each point of a resultantsAt call gets the same spring forces. An
  // override of getSpringForces changes this answer too.
  FE_Matrix resultantAt(const FE_Vector3D&, const FE_LoadCases& loadCases) const override {
    return getSpringForces(loadCases);
  }
  virtual FE_Matrix getSpringForces(const FE_LoadCases& loadCases) const;

  void setAxis1(const std::vector<double>& x) { localX_ = x; }
  void setAxis2(const std::vector<double>& y) { localY_ = y; }
  std::vector<double> getAxis1() const { return localX_; }
  std::vector<double> getAxis2() const { return localY_; }
  void setStiffness(const FE_Matrix& k) { stiffness_ = k; }
  FE_Matrix getStiffness() const { return stiffness_; }

 private:
  std::vector<double> localX_;
  std::vector<double> localY_;
  FE_Matrix stiffness_;
};
