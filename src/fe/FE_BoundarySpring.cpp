/*
 * Turns a spring stiffness given in local axes into global axes and finds the equations it acts on
 * at a node. The axes have to be set before computeGlobalStiffness, which rebuilds the rotation
 * from them at each call, so later changes to the axes take effect without further steps.
 * getEquationIDs works separately, for one node at a time.
 */
#include "fe/FE_BoundarySpring.h"

#include <ostream>

#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"
#include "fe/FE_Node.h"

void FE_BoundarySpring::setLocalAxes(const std::vector<double>& x, const std::vector<double>& y) {
  if (x.size() != 3 || y.size() != 3) throw FE_Error("Boundary spring axes need three components each");
  localX_ = x;
  localY_ = y;
}

void FE_BoundarySpring::setSpringStiffness(const FE_Matrix& k) {
  if (k.getRows() != 6 || k.getCols() != 6) throw FE_Error("Boundary spring stiffness must be 6 x 6");
  stiffness_ = k;
}

void FE_BoundarySpring::computeTransformation(FE_Matrix& t) const {
  if (t.getRows() != 6 || t.getCols() != 6) t.resize(6, 6);
  t.zero();
  if (localX_.size() != 3 || localY_.size() != 3) throw FE_Error("Boundary spring has no local axes");
  const std::vector<double> z = crossProduct(localX_, localY_);
  const std::vector<double>* cols[3] = {&localX_, &localY_, &z};
  // The same 3 x 3 rotation fills both diagonal blocks, with the local axes as its columns. With X
  // = (0, 1, 0), column 0 has its 1 in row 1, so stiffness along local x ends up on global y.
  for (int block = 0; block < 2; ++block)
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) t[3 * block + r][3 * block + c] = (*cols[c])[r];
}

void FE_BoundarySpring::computeGlobalStiffness(FE_Matrix& k) const {
  if (stiffness_.getRows() != 6) throw FE_Error("Boundary spring has no stiffness");
  FE_Matrix t;
  computeTransformation(t);
  k = multiply(t, timesTranspose(stiffness_, t));
}

// Entries 0 to 2 hold the displacement equations and 3 to 5 the rotations; a rotation field
// starting at equation 10 gives 10, 11, 12. Entries of a field the node lacks stay 0.
std::vector<int> FE_BoundarySpring::getEquationIDs(const FE_Node& node) const {
  std::vector<int> ids(6, 0);
  const auto& fields = node.getFieldIDs();
  const auto& firsts = node.getFirstEqnIDs();
  for (std::size_t i = 0; i < fields.size() && i < firsts.size(); ++i) {
    switch (fields[i]) {
      case FE_Node::kDisplacement:
        for (int k = 0; k < 3; ++k) ids[k] = firsts[i] + k;
        break;
      case FE_Node::kRotation:
        for (int k = 0; k < 3; ++k) ids[3 + k] = firsts[i] + k;
        break;
      case FE_Node::kPressure:
        break;
      default:
        feDiagnostics() << "Unknown FieldSolnID : " << fields[i] << '\n'
                        << "for Global Node ID : " << node.getGlobalNodeID() << '\n';
        break;
    }
  }
  return ids;
}

void FE_BoundarySpring::print(std::ostream& os) const {
  FE_Constraint::print(os);
  os << "   Number of Nodes in CR : " << nodes_.size() << '\n' << "   Global Node IDs : ";
  for (const FE_Node* n : nodes_) os << "  " << n->getGlobalNodeID();
  os << '\n' << "   Local X axis: {";
  for (double v : localX_) os << " " << v << " ";
  os << "}" << '\n' << "   Local Y axis: {";
  for (double v : localY_) os << " " << v << " ";
  os << "}" << '\n' << "   Spring Stiffness Matrix: " << '\n' << stiffness_ << '\n' << '\n';
}
