/*
 * Turns a 6 x 6 stiffness and two axis directions into a 12 x 12 element matrix joining two ends.
 * The axes give a rotation that computeGlobalMatrices uses to carry the local stiffness to global
 * axes, and computeEndForces uses to bring displacements back. Axes and stiffness must be set
 * before either runs, or they throw.
 */
#include "fe/FE_SpringElem.h"

#include <ostream>

#include "fe/FE_Error.h"
#include "fe/FE_Node.h"

void FE_SpringElem::setLocalXaxis(const std::vector<double>& x) {
  if (x.size() != 3) throw FE_Error("A spring axis has three components");
  localXaxis_ = x;
}

void FE_SpringElem::setLocalYaxis(const std::vector<double>& y) {
  if (y.size() != 3) throw FE_Error("A spring axis has three components");
  localYaxis_ = y;
}

// Only the leading 6 x 6 part of a larger matrix is copied.
void FE_SpringElem::setSpringStiffness(const FE_Matrix& k) {
  if (k.getRows() < 6 || k.getCols() < 6) throw FE_Error("A spring stiffness is at least 6 x 6");
  springStiff_.resize(6, 6);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) springStiff_[i][j] = k[i][j];
}

void FE_SpringElem::computeTransformation(FE_Matrix& t) const {
  std::vector<double> x = localXaxis_, y = localYaxis_;
  const double nx = norm(x), ny = norm(y);
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(nx > 0.0) || !(ny > 0.0)) throw FE_Error("Spring element " + getName() + " has a zero axis");
  for (double& v : x) v /= nx;
  for (double& v : y) v /= ny;
  std::vector<double> z = crossProduct(x, y);
  const double nz = norm(z);
  if (!(nz > 1e-12)) throw FE_Error("Spring element " + getName() + " has parallel axes");
  for (double& v : z) v /= nz;
  // The given y only fixes the plane: x = (1,0,0) with y = (1,1,0) gives z = (0,0,1) and y =
  // (0,1,0).
  y = crossProduct(z, x);
  t.resize(12, 12);
  // The local axes are the columns of each 3 x 3 block, so t takes local components to global
  // ones.
  for (int block = 0; block < 4; ++block)
    for (int r = 0; r < 3; ++r) {
      t[3 * block + r][3 * block] = x[r];
      t[3 * block + r][3 * block + 1] = y[r];
      t[3 * block + r][3 * block + 2] = z[r];
    }
}

void FE_SpringElem::computeLocalStiffness(FE_Matrix& k) {
  if (springStiff_.getRows() != 6) throw FE_Error("Spring element " + getName() + " has no stiffness");
  k.resize(12, 12);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const double s = springStiff_[i][j];
      // The signs make equal movements of both ends cancel, leaving no force.
      k[i][j] = k[i + 6][j + 6] = s;
      k[i][j + 6] = k[i + 6][j] = -s;
    }
}

void FE_SpringElem::computeGlobalMatrices(FE_Matrix& stiffness, FE_Matrix&, const FE_LoadCases&) {
  FE_Matrix t;
  computeTransformation(t);
  computeLocalStiffness(stiffness);
  stiffness = multiply(t, timesTranspose(stiffness, t));
}

std::vector<double> FE_SpringElem::computeEndForces(int, const std::vector<double>& u) const {
  FE_Matrix t, k;
  computeTransformation(t);
  const_cast<FE_SpringElem*>(this)->computeLocalStiffness(k);
  // The row product of u and t equals the transpose of t times u, the local displacements.
  return multiplyVector(k, vectorTimesMatrix(u, t));
}

void FE_SpringElem::getSpringForces(FE_Matrix& result, const FE_LoadCases& loadCases) const {
  const int rows = std::min(getNumResultRows(), static_cast<int>(loadCases.size()));
  result.resize(rows, 6);
  for (int l = 0; l < rows; ++l) {
    const std::vector<double> e = getResultRow(l);
    // Reports the first end's forces with the sign turned: stiffness 1000 and a far end moved by
    // 0.002 give -2 there, reported as 2.
    for (int k = 0; k < 6; ++k) result[l][k] = -e[k];
  }
}

void FE_SpringElem::print(std::ostream& os) const {
  FE_Element::print(os);
  os << "   localXaxis_      =  {";
  for (double v : localXaxis_) os << "  " << v;
  os << "  }" << '\n' << '\n' << "   localYaxis_      =  {";
  for (double v : localYaxis_) os << "  " << v;
  os << "  }" << '\n' << '\n' << "   springStiff_ : " << springStiff_ << '\n';
}

void FE_SpringElem::printResults(std::ostream& os) const {
  static const char* labels[6] = {
      "       Fx = ", "       Fy = ", "       Fz = ", "       Mx = ", "       My = ", "       Mz = "};
  os << " globalElemID_   = " << getGlobalElemID() << '\n';
  const auto& nodes = getNodes();
  for (int l = 0; l < getNumResultRows(); ++l) {
    const std::vector<double> e = getResultRow(l);
    os << " Load Case: " << l << '\n' << "   initial node : " << nodes.front()->getGlobalNodeID() << '\n';
    for (int k = 0; k < 6; ++k) os << labels[k] << e[k] << '\n';
    os << "   terminal node : " << nodes.back()->getGlobalNodeID() << '\n';
    for (int k = 0; k < 6; ++k) os << labels[k] << e[6 + k] << '\n';
    os << '\n' << '\n';
  }
}
