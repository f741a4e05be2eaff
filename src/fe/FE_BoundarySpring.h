#pragma once

#include <vector>

#include "fe/FE_Constraint.h"
#include "fe/FE_Matrix.h"

class FE_Node;

// A 6 x 6 spring from each of its nodes to the ground, given in local axes X, Y (Z = X x Y).
// The axes are used as given: neither normalised nor made orthogonal.
class FE_BoundarySpring : public FE_Constraint {
 public:
  FE_BoundarySpring() : FE_Constraint(kBoundarySpring) {}

  void addNode(FE_Node* node) { nodes_.push_back(node); }
  void setNodes(const std::vector<FE_Node*>& nodes) { nodes_ = nodes; }
  const std::vector<FE_Node*>& getNodes() const { return nodes_; }
  void setLocalAxes(const std::vector<double>& x, const std::vector<double>& y);
  std::vector<double> getLocalXaxis() const { return localX_; }
  std::vector<double> getLocalYaxis() const { return localY_; }
  // Raises FE_Error unless the matrix is 6 x 6.
  void setSpringStiffness(const FE_Matrix& k);
  FE_Matrix getSpringStiffness() const { return stiffness_; }

  void computeTransformation(FE_Matrix& t) const;
  void computeGlobalStiffness(FE_Matrix& k) const;
  std::vector<int> getEquationIDs(const FE_Node& node) const;

  void print(std::ostream& os) const override;

 private:
  std::vector<FE_Node*> nodes_;
  std::vector<double> localX_;
  std::vector<double> localY_;
  FE_Matrix stiffness_;
};
