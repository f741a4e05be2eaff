#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "fe/FE_ElementType.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"

class FE_Element;
class FE_ElementLoad;
class FE_Material;
class FE_Node;

// A member of the model as its builder sees it; meshing turns it into FE elements, which it
// then represents: member loads go to it and its end forces are gathered from its elements.
// It owns none of its nodes or elements (the mesh does).
class ME_Element {
 public:
  ME_Element() = default;
  ME_Element(const ME_Element&) = default;
  ME_Element& operator=(const ME_Element&) = default;
  virtual ~ME_Element() = default;

  virtual void addElement(FE_Element* element) = 0;
  // Hands the load to the FE elements it reaches, for the load case at that position.
  virtual void applyElementLoad(FE_ElementLoad* load, int loadCase) = 0;
  virtual FE_Matrix getEndForces() const = 0;
  virtual void printResults(std::ostream& os) const = 0;
  // Members whose printResults are their end forces print them from a matrix given (load cases
  // x 12, as getEndForces answers), so that a printout may gather them a block of load cases at
  // a time; false and nothing for the others.
  virtual bool printsEndForces() const { return false; }
  virtual void printEndForces(std::ostream& /*os*/, const FE_Matrix& /*endForces*/) const {}
  // One row of getEndForces: the first element's forces at its start and the last element's at
  // its end; false (nothing written) without elements.
  bool endForcesOf(int loadCase, double* twelve) const;
  virtual void print(std::ostream& os) const;
  // The resultant request's rows (load cases x 6) at a point in member coordinates; empty for
  // members without resultants.
  virtual FE_Matrix resultantAt(const FE_Vector3D& point, const FE_LoadCases& loadCases) const;
  // resultantAt for each of the points, in their order.
  virtual std::vector<FE_Matrix> resultantsAt(const std::vector<FE_Vector3D>& points,
                                              const FE_LoadCases& loadCases) const;

  int getType() const { return elemType_; }
  std::string getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  void setMaterial(const FE_Material* m) { material_ = m; }
  const FE_Material* getMaterial() const { return material_; }
  void setNodes(const std::vector<FE_Node*>& nodes) { nodes_ = nodes; }
  const std::vector<FE_Node*>& getNodes() const { return nodes_; }
  FE_Node* getFirstNode() const { return nodes_.empty() ? nullptr : nodes_.front(); }
  FE_Node* getLastNode() const { return nodes_.empty() ? nullptr : nodes_.back(); }
  const std::vector<FE_Element*>& getElements() const { return elements_; }
  FE_Element* getFirstElement() const { return elements_.empty() ? nullptr : elements_.front(); }
  FE_Element* getLastElement() const { return elements_.empty() ? nullptr : elements_.back(); }

 protected:
  explicit ME_Element(int type) : elemType_(type) {}
  void appendElement(FE_Element* e) { elements_.push_back(e); }
  void setType(int type) { elemType_ = type; }

 private:
  int elemType_ = kBaseElement;
  std::string name_;
  const FE_Material* material_ = nullptr;
  std::vector<FE_Node*> nodes_;
  std::vector<FE_Element*> elements_;
};
