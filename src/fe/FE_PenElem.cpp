/*
 * Builds the stiffness of a rigid link between two nodes and turns away element loads. The matrix
 * is the penalty times the squared violation of two conditions: the second node moves with the
 * first as a rigid body, and both rotate alike. Everything is in global axes, so the
 * transformation is the identity and load evaluation only writes a diagnostic.
 */
#include "fe/FE_PenElem.h"

#include <ostream>

#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"
#include "fe/FE_Node.h"

namespace {

// The callers' output arrays and matrices are not touched; the message is the whole effect.
void refuse(const char* text) {
  feDiagnostics() << text << " on FE_PenElems.";
}

}  // namespace

void FE_PenElem::computeLocalStiffness(FE_Matrix& k) {
  const auto& nodes = getNodes();
  if (nodes.size() < 2) throw FE_Error("Link element " + getName() + " needs two nodes");
  const FE_Vector3D a = nodes.front()->getCoordinates(), b = nodes.back()->getCoordinates();
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  // S times a vector w is the cross product of the offset d from first to last node with w, so the
  // rigid condition reads uJ = uI - S thI. For d = (2, 0, 0) and a rotation of 0.01 about z, uJ
  // gains 0.02 in y.
  const double S[3][3] = {{0, -dz, dy}, {dz, 0, -dx}, {-dy, dx, 0}};
  // The resize also zeroes the matrix; blocks not written below, such as (uI, thJ), rely on that.
  k.resize(12, 12);
  for (int i = 0; i < 3; ++i) {
    k[i][i] = 1.0;           // (uI, uI)
    k[i][6 + i] = -1.0;      // (uI, uJ)
    k[6 + i][6 + i] = 1.0;   // (uJ, uJ)
    k[9 + i][9 + i] = 1.0;   // (thJ, thJ)
    k[3 + i][9 + i] = -1.0;  // (thI, thJ)
    for (int j = 0; j < 3; ++j) {
      k[i][3 + j] = -S[i][j];     // (uI, thI) = -S
      k[3 + i][6 + j] = S[j][i];  // (thI, uJ) = S^T
      double sts = 0.0;
      for (int r = 0; r < 3; ++r) sts += S[r][i] * S[r][j];
      // For d = (2, 0, 0) the diagonal of this block is 1, 5, 5.
      if (j >= i) k[3 + i][3 + j] = sts + (i == j ? 1.0 : 0.0);  // (thI, thI) = S^T S + E
    }
  }
  // Only the upper triangle was filled above, so the lower one is mirrored from it.
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < i; ++j) k[i][j] = k[j][i];
  k = scale(penalty_, k);
}

void FE_PenElem::computeTransformation(FE_Matrix& t) const {
  t.resize(12, 12);
  for (int i = 0; i < 12; ++i) t[i][i] = 1.0;
}

void FE_PenElem::evaluateConcentratedLoad(const FE_ElementLoad&, double*) const {
  refuse(" FE_PenElem::evaluateConcentratedLoad(...) called -- Element loads not allowed");
}
void FE_PenElem::evaluateDistributedLoad(const FE_ElementLoad&, double*) const {
  refuse(" FE_PenElem::evaluateDistributedLoad(...) called -- Element loads not allowed");
}
void FE_PenElem::evaluateDistributedMoment(const FE_ElementLoad&, double*) const {
  refuse(" FE_PenElem::evaluateDistributedMoment(...) called -- Element loads not allowed");
}
void FE_PenElem::evaluateBodyForce(double*, double, const std::vector<double>&) const {
  refuse(" FE_PenElem::evaluateDistributedMoment(...) called -- Element loads not allowed");
}
void FE_PenElem::evaluateBodyTemperature(double*, double, const std::vector<double>&) const {
  refuse(" FE_PenElem::evaluateDistributedMoment(...) called -- Element loads not allowed");
}
void FE_PenElem::calcResultantAtX(const FE_Vector3D&, FE_Matrix&, const FE_LoadCases&) const {
  refuse(" FE_PenElem::calcResultantAtX(...) called -- Element loads not allowed");
}

void FE_PenElem::print(std::ostream& os) const {
  FE_DiscreteElem::print(os);
  os << "   penalty_     = " << penalty_ << '\n' << '\n';
}

void FE_PenElem::printResults(std::ostream& os) const {
  os << " globalElemID_   = " << getGlobalElemID() << " is a Link Element, therefore"
     << " there are no element results" << '\n'
     << '\n';
}
