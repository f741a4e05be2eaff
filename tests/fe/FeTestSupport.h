#pragma once

// Small elements and helpers for the FE library tests: a two-node bar whose DOFs are tied
// one-to-one to the other node's, a member that hands loads to all its elements, and the
// closed-form stiffness of a prismatic 3-D frame member.

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "fe/FE_DiscreteElem.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_Node.h"
#include "fe/ME_Element.h"

namespace fetest {

// Each DOF of the first node is tied to the same DOF of the second by a spring k (global axes
// are its local axes). Loads: a concentrated load is shared by lever rule, a distributed one
// lumped half to each end, a body force intensity * L / 2 to each end, and a temperature pushes
// the ends apart axially by the intensity.
class TestBar : public FE_DiscreteLineElem {
 public:
  explicit TestBar(double k = 1.0) : FE_DiscreteLineElem(kFrameElement), k_(k) {}

  void computeLocalStiffness(FE_Matrix& K) override {
    for (int i = 0; i < 6; ++i) {
      K[i][i] += k_;
      K[i + 6][i + 6] += k_;
      K[i][i + 6] -= k_;
      K[i + 6][i] -= k_;
    }
  }
  void evaluateConcentratedLoad(const FE_ElementLoad& load, double* row) const override {
    const FE_ElementLoad local = localizeElementLoad(load);
    const double a = local.getStartPoint().x / getLength();
    const auto& m = local.getMagnitudes();
    for (std::size_t k = 0; k < 6 && k < m.size(); ++k) {
      row[k] += m[k] * (1.0 - a);
      row[k + 6] += m[k] * a;
    }
  }
  void evaluateDistributedLoad(const FE_ElementLoad& load, double* row) const override {
    const FE_ElementLoad local = localizeElementLoad(load);
    const double t = local.getEndPoint().x - local.getStartPoint().x;
    const auto& m = local.getMagnitudes();
    for (int k = 0; k < 3; ++k) {
      const double w = 0.5 * (m[k] + m[k + 3]) * t;
      row[k] += w / 2;
      row[k + 6] += w / 2;
    }
  }
  void evaluateDistributedMoment(const FE_ElementLoad&, double*) const override {}
  void evaluateBodyForce(double* row, double intensity, const std::vector<double>& d) const override {
    for (int k = 0; k < 3; ++k) {
      row[k] += intensity * d[k] * getLength() / 2;
      row[k + 6] += intensity * d[k] * getLength() / 2;
    }
  }
  void evaluateBodyTemperature(double* row, double intensity, const std::vector<double>&) const override {
    row[0] -= intensity;
    row[6] += intensity;
  }
  void calcResultantAtX(const FE_Vector3D&, FE_Matrix&, const FE_LoadCases&) const override {}
  void computeTransformation(FE_Matrix& t) const override {
    t.resize(12, 12);
    for (int i = 0; i < 12; ++i) t[i][i] = 1.0;
  }
  std::vector<double> computeEndForces(int, const std::vector<double>& u) const override {
    FE_Matrix K(12, 12);
    const_cast<TestBar*>(this)->computeLocalStiffness(K);
    return multiplyVector(K, u);
  }
  void printResults(std::ostream& os) const override { os << " TestBar " << getName() << '\n'; }

 private:
  double k_;
};

// A member that hands every load to every one of its elements.
class TestMember : public ME_Element {
 public:
  TestMember() : ME_Element(kFrameElement) {}
  void addElement(FE_Element* e) override { appendElement(e); }
  void applyElementLoad(FE_ElementLoad* load, int lc) override {
    for (FE_Element* e : getElements()) e->addElementLoad(load, lc);
  }
  FE_Matrix getEndForces() const override { return FE_Matrix(); }
  void printResults(std::ostream&) const override {}
};

// Stiffness of a prismatic 3-D frame member between two points in global axes, with local y
// taken as the global axis "up" projected off the member axis (closed form, Przemieniecki).
inline FE_Matrix frameStiffness(const FE_Vector3D& a, const FE_Vector3D& b, double E, double G, double A,
                                double Iy, double Iz, double J, const std::vector<double>& up = {0, 1, 0}) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
  std::vector<double> ex = {dx / L, dy / L, dz / L};
  std::vector<double> ez = crossProduct(ex, up);
  const double nz = norm(ez);
  for (double& v : ez) v /= nz;
  std::vector<double> ey = crossProduct(ez, ex);
  FE_Matrix k(12, 12);
  const double ea = E * A / L, gj = G * J / L;
  const double z12 = 12 * E * Iz / (L * L * L), z6 = 6 * E * Iz / (L * L), z4 = 4 * E * Iz / L,
               z2 = 2 * E * Iz / L;
  const double y12 = 12 * E * Iy / (L * L * L), y6 = 6 * E * Iy / (L * L), y4 = 4 * E * Iy / L,
               y2 = 2 * E * Iy / L;
  auto set = [&k](int i, int j, double v) {
    k[i][j] = v;
    k[j][i] = v;
  };
  set(0, 0, ea), set(6, 6, ea), set(0, 6, -ea);
  set(3, 3, gj), set(9, 9, gj), set(3, 9, -gj);
  set(1, 1, z12), set(7, 7, z12), set(1, 7, -z12);
  set(1, 5, z6), set(1, 11, z6), set(5, 7, -z6), set(7, 11, -z6);
  set(5, 5, z4), set(11, 11, z4), set(5, 11, z2);
  set(2, 2, y12), set(8, 8, y12), set(2, 8, -y12);
  set(2, 4, -y6), set(2, 10, -y6), set(4, 8, y6), set(8, 10, y6);
  set(4, 4, y4), set(10, 10, y4), set(4, 10, y2);
  FE_Matrix t(12, 12);
  for (int block = 0; block < 4; ++block)
    for (int r = 0; r < 3; ++r) {
      t[3 * block + r][3 * block + 0] = ex[r];
      t[3 * block + r][3 * block + 1] = ey[r];
      t[3 * block + r][3 * block + 2] = ez[r];
    }
  return multiply(t, timesTranspose(k, t));
}

template <typename T>
std::string printed(const T& object) {
  std::ostringstream os;
  object.print(os);
  return os.str();
}

}  // namespace fetest
