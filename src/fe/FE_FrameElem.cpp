/*
 * Beam element with twelve DOFs: it builds its stiffness from one section or five, turns member
 * loads into equivalent end loads, and after the solve recovers end forces and the resultants
 * along the member. initialize collects the section values and empties the cached matrices, which
 * are filled again on first use. The evaluate methods add to a local load row f. The result
 * readers take stiffness times displacements minus that row as end forces, then cut the member at
 * x and sum what acts before the cut. prepareResultReading fills the caches ahead of the reading.
 */
#include "fe/FE_FrameElem.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "fe/FE_BandSolver.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_Error.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_FunctionIntegrals.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"

namespace {

double weighted(const std::vector<double>& p, std::initializer_list<double> weights) {
  double sum = 0.0;
  int i = 0;
  for (double w : weights) sum += w * p[i++];
  return sum;
}

// The six start forces K T^T u from the columns (six values each, by DOF): each sum over j in
// the order 0 to 11, kept in registers rather than in an array the loop reads back at every
// step.
inline void startForceSums(const double* kt, const double* u, double* sum) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, s5 = 0.0;
  for (int j = 0; j < 12; ++j) {
    const double uj = u[j];
    const double* column = kt + j * 6;
    s0 += column[0] * uj;
    s1 += column[1] * uj;
    s2 += column[2] * uj;
    s3 += column[3] * uj;
    s4 += column[4] * uj;
    s5 += column[5] * uj;
  }
  sum[0] = s0;
  sum[1] = s1;
  sum[2] = s2;
  sum[3] = s3;
  sum[4] = s4;
  sum[5] = s5;
}

// The resultant at x of a case without loads on the element, from its start forces e: each
// value written once.
inline void unloadedResultant(double x, const double* e, double* r) {
  // e holds the forces on the element's start and r those carried at the cut, hence the reversed
  // signs; the start shears also act with lever x. A start shear e[1] = 10 with e[5] = 40 gives
  // r[5] = -40 + 4 * 10 = 0 at x = 4, the free end of a cantilever 4 long with the load at its
  // tip.
  r[0] = -e[0];
  r[1] = -e[1];
  r[2] = -e[2];
  r[3] = -e[3];
  r[4] = -e[4] - x * e[2];
  r[5] = -e[5] + x * e[1];
}

}  // namespace

FE_FrameElem::FE_FrameElem() : FE_DiscreteLineElem(kFrameElement) {}

// The cached transformation is not cleared here: once it has been built, a new web vector takes
// effect after the next initialize.
void FE_FrameElem::setWebVector(const double* web) {
  std::copy(web, web + 3, webVector_);
}
void FE_FrameElem::getWebVector(double* web) const {
  std::copy(webVector_, webVector_ + 3, web);
}
void FE_FrameElem::getWebVector(std::vector<double>& web) const {
  web.assign(webVector_, webVector_ + 3);
}

void FE_FrameElem::initialize(int numLoadCases) {
  FE_DiscreteLineElem::initialize(numLoadCases);
  collectSectionProperties();
  // Empty matrices fail the twelve-row test in the cached getters, so each is rebuilt on its next
  // use from the current nodes, web vector, material and sections.
  localK_ = FE_Matrix();
  transform_ = FE_Matrix();
  stiffnessToGlobal_ = FE_Matrix();
}

void FE_FrameElem::collectSectionProperties() {
  whole_ = WholeIntegrals();
  sectionAreas_.clear();
  sectionTorsions_.clear();
  sectionIyy_.clear();
  sectionIzz_.clear();
  for (const auto& set : getSectionSets()) {
    const auto* beam = dynamic_cast<const FE_CrossSectionBeam*>(set->getCrossSection());
    if (!beam)
      throw FE_Error("Frame element " + getName() + " has a section set without a beam cross section");
    sectionAreas_.push_back(beam->getArea());
    sectionTorsions_.push_back(beam->getTorsion());
    sectionIyy_.push_back(beam->getIYY());
    sectionIzz_.push_back(beam->getIZZ());
  }
  // One value means a prismatic member; five are the values at the quarter points from start to
  // end, the spacing that the weights in computeLocalStiffness assume.
  if (sectionAreas_.size() != 1 && sectionAreas_.size() != 5)
    throw FE_Error("Frame element " + getName() + " needs one or five section sets, not " +
                   std::to_string(sectionAreas_.size()));
}

double FE_FrameElem::modulusE() const {
  const FE_ElasticProperties* p = elasticProperties(getMaterial());
  if (!p) throw FE_Error("Frame element " + getName() + " has no elastic material");
  return p->getEmodulus();
}

double FE_FrameElem::modulusG() const {
  const FE_ElasticProperties* p = elasticProperties(getMaterial());
  if (!p) throw FE_Error("Frame element " + getName() + " has no elastic material");
  return p->getGmodulus();
}

void FE_FrameElem::computeTransformation(FE_Matrix& t) const {
  const auto& nodes = getNodes();
  if (nodes.size() < 2) throw FE_Error("Frame element " + getName() + " needs two nodes");
  const FE_Vector3D a = nodes.front()->getCoordinates(), b = nodes.back()->getCoordinates();
  std::vector<double> ex = {b.x - a.x, b.y - a.y, b.z - a.z};
  const double length = norm(ex);
  const double webLength = norm(webVector_, 3);
  if (!(length > 0.0) || !(webLength > 0.0))
    throw FE_Error("Frame element " + getName() + " has no length or no web vector");
  for (double& v : ex) v /= length;
  const std::vector<double> w = {webVector_[0] / webLength, webVector_[1] / webLength,
                                 webVector_[2] / webLength};
  // ex runs along the member, ez is normal to it and to the web, and ey = ez x ex is then the
  // direction of the web vector's part across the member. The web need not be square to the axis:
  // with ex = (1, 0, 0) and web (1, 1, 0), ez is (0, 0, 1) and ey is (0, 1, 0).
  std::vector<double> ez = crossProduct(ex, w);
  const double zLength = norm(ez);
  if (!(zLength > 1e-12)) throw FE_Error("Frame element " + getName() + " has a web vector along its axis");
  for (double& v : ez) v /= zLength;
  const std::vector<double> ey = crossProduct(ez, ex);
  t.resize(12, 12);
  // The columns are the local axes in global components, so T times a local vector is the global
  // one, and T transposed brings global values into local axes. The same 3 x 3 block serves the
  // translations and rotations of both ends.
  for (int block = 0; block < 4; ++block)
    for (int r = 0; r < 3; ++r) {
      t[3 * block + r][3 * block] = ex[r];
      t[3 * block + r][3 * block + 1] = ey[r];
      t[3 * block + r][3 * block + 2] = ez[r];
    }
}

void FE_FrameElem::computeLocalStiffness(FE_Matrix& k) {
  if (sectionAreas_.empty()) collectSectionProperties();
  const double E = modulusE(), G = modulusG(), L = getLength();
  if (!(L > 0.0)) throw FE_Error("Frame element " + getName() + " has zero length");
  k.resize(12, 12);
  // Writes one entry of the upper triangle; the loop at the end mirrors it, so each coupling is
  // set once, with the row index below the column index.
  auto set = [&k](int i, int j, double v) { k[i][j] = v; };
  if (sectionAreas_.size() == 1) {
    stiffnessKind_ = 0;
    const double A = sectionAreas_[0], J = sectionTorsions_[0], Iy = sectionIyy_[0], Iz = sectionIzz_[0];
    const double L2 = L * L, L3 = L2 * L;
    set(0, 0, E * A / L), set(6, 6, E * A / L), set(0, 6, -E * A / L);
    set(1, 1, 12 * E * Iz / L3), set(7, 7, 12 * E * Iz / L3), set(1, 7, -12 * E * Iz / L3);
    set(1, 5, 6 * E * Iz / L2), set(1, 11, 6 * E * Iz / L2), set(5, 7, -6 * E * Iz / L2),
        set(7, 11, -6 * E * Iz / L2);
    set(5, 5, 4 * E * Iz / L), set(11, 11, 4 * E * Iz / L), set(5, 11, 2 * E * Iz / L);
    set(2, 2, 12 * E * Iy / L3), set(8, 8, 12 * E * Iy / L3), set(2, 8, -12 * E * Iy / L3);
    set(2, 4, -6 * E * Iy / L2), set(2, 10, -6 * E * Iy / L2), set(4, 8, 6 * E * Iy / L2),
        set(8, 10, 6 * E * Iy / L2);
    set(4, 4, 4 * E * Iy / L), set(10, 10, 4 * E * Iy / L), set(4, 10, 2 * E * Iy / L);
    set(3, 3, G * J / L), set(9, 9, G * J / L), set(3, 9, -G * J / L);
  } else {
    stiffnessKind_ = 1;
    const auto& A = sectionAreas_;
    const auto& J = sectionTorsions_;
    const auto& Iy = sectionIyy_;
    const auto& Iz = sectionIzz_;
    const double L2 = L * L, L3 = L2 * L;
    // The weights over 90 are Boole's rule, so the stiffness uses the mean area along the member.
    // For five equal areas A the sum is 90 A and the entry falls back to E A / L.
    const double axial = weighted(A, {7, 32, 12, 32, 7}) * E / (90 * L);
    const double torsion = weighted(J, {7, 32, 12, 32, 7}) * G / (90 * L);
    set(0, 0, axial), set(6, 6, axial), set(0, 6, -axial);
    set(3, 3, torsion), set(9, 9, torsion), set(3, 9, -torsion);
    // Bending in x-y (Izz) and x-z (Iyy): the same weights, with the x-z couplings' signs.
    for (int plane = 0; plane < 2; ++plane) {
      const std::vector<double>& p = plane == 0 ? Iz : Iy;
      const int u1 = plane == 0 ? 1 : 2, r1 = plane == 0 ? 5 : 4, u2 = u1 + 6, r2 = r1 + 6;
      // A rotation about y tilts the member the other way in x-z than one about z does in x-y, so
      // the couplings of shear and rotation change sign there.
      const double s = plane == 0 ? 1.0 : -1.0;
      // The weights sum to 70 for shear, 315 for c1 and c2, 1260 for a rotation with itself and
      // 630 for r1 with r2. With five equal inertias the entries thus become 12 E I / L3, 6 E I /
      // L2, 4 E I / L and 2 E I / L, as in the one-section branch.
      const double shear = weighted(p, {13, 32, -20, 32, 13}) * 6 * E / (35 * L3);
      const double c1 = weighted(p, {83, 200, -90, 88, 34}) * 2 * E / (105 * L2);
      const double c2 = weighted(p, {34, 88, -90, 200, 83}) * 2 * E / (105 * L2);
      set(u1, u1, shear), set(u2, u2, shear), set(u1, u2, -shear);
      set(u1, r1, s * c1), set(std::min(r1, u2), std::max(r1, u2), -s * c1);
      set(u1, r2, s * c2), set(u2, r2, -s * c2);
      set(r1, r1, weighted(p, {347, 880, -228, 208, 53}) * E / (315 * L));
      set(r1, r2, weighted(p, {151, 320, -312, 320, 151}) * E / (315 * L));
      set(r2, r2, weighted(p, {53, 208, -228, 880, 347}) * E / (315 * L));
    }
  }
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < i; ++j) k[i][j] = k[j][i];
}

const FE_Matrix& FE_FrameElem::cachedStiffness() const {
  if (localK_.getRows() != 12) const_cast<FE_FrameElem*>(this)->computeLocalStiffness(localK_);
  return localK_;
}

const FE_Matrix& FE_FrameElem::cachedTransformation() const {
  if (transform_.getRows() != 12) computeTransformation(transform_);
  return transform_;
}

const FE_Matrix& FE_FrameElem::cachedStiffnessToGlobal() const {
  if (stiffnessToGlobal_.getRows() != 12) {
    stiffnessToGlobal_ = timesTranspose(cachedStiffness(), cachedTransformation());
    // The first six rows are kept a second time, column after column, for startForceSums: row 2 of
    // column 7 lies at 7 * 6 + 2 = 44. The copy is filled only here, so a reader of startByColumn_
    // must call this method first.
    for (int j = 0; j < 12; ++j)
      for (int i = 0; i < 6; ++i)
        startByColumn_[static_cast<std::size_t>(j * 6 + i)] = stiffnessToGlobal_[i][j];
  }
  return stiffnessToGlobal_;
}

FE_FunctionIntegrals FE_FrameElem::makeIntegrals(const std::vector<double>& property, double x1, double x2,
                                                 double w1, double w2) const {
  return FE_FunctionIntegrals(quarterPointQuartic(property), getLength(), x1, x2, w1, w2);
}

FE_FrameElem::WholeIntegrals FE_FrameElem::wholeIntegrals() const {
  const double L = getLength();
  // The stored set is used only for the length it was made for. A miss is computed and returned
  // but not stored; prepareResultReading is what stores it.
  if (whole_.ready && whole_.length == L) return whole_;
  // The integrands read neither the load nor its place.
  WholeIntegrals whole;
  whole.ready = true;
  whole.length = L;
  whole.area = makeIntegrals(sectionAreas_, 0.0, -1.0, 0, 0).integratePower(0, 0, L);
  whole.torsion = makeIntegrals(sectionTorsions_, 0.0, -1.0, 0, 0).integratePower(0, 0, L);
  makeIntegrals(sectionIzz_, 0.0, -1.0, 0, 0).integratePowers(0, L, whole.izz);
  makeIntegrals(sectionIyy_, 0.0, -1.0, 0, 0).integratePowers(0, L, whole.iyy);
  return whole;
}

FE_BodyForceIntegrals FE_FrameElem::makeBodyForceIntegrals() const {
  return FE_BodyForceIntegrals(sectionAreas_, sectionIyy_, sectionIzz_, getLength());
}

std::vector<double> FE_FrameElem::localMagnitudes(const FE_ElementLoad& load) const {
  std::vector<double> m = load.getMagnitudes();
  m.resize(6, 0.0);
  if (!load.getLocalFlag()) {
    const FE_Matrix& t = cachedTransformation();
    std::vector<double> out(6, 0.0);
    // The two 3 x 3 blocks of T turn the triples 0-2 and 3-5 separately, which suits both layouts:
    // force and moment, or start and end intensity. On a member along global z, a global Fz of -10
    // becomes a local axial force of -10.
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i) out[j] += m[i] * t[i][j];
    m = out;
  }
  return m;
}

void FE_FrameElem::evaluateConcentratedLoad(const FE_ElementLoad& load, double* f) const {
  const double L = getLength();
  const double xP = toLocalPoint(load.getStartPoint()).x;
  const std::vector<double> m = localMagnitudes(load);
  const double Px = m[0], Py = m[1], Pz = m[2], Mx = m[3], My = m[4], Mz = m[5];
  const FE_FunctionIntegrals A = makeIntegrals(sectionAreas_, xP, -1.0, 0, 0);
  const FE_FunctionIntegrals J = makeIntegrals(sectionTorsions_, xP, -1.0, 0, 0);
  const FE_FunctionIntegrals Iz = makeIntegrals(sectionIzz_, xP, -1.0, 0, 0);
  const FE_FunctionIntegrals Iy = makeIntegrals(sectionIyy_, xP, -1.0, 0, 0);
  const WholeIntegrals whole = wholeIntegrals();
  // Both ends are held, so the stretch beyond the load has to cancel the stretch of the whole
  // length; E drops out of the ratio. With one section, Px = 10 at xP = 2.5 and L = 10 give a =
  // -7.5, so f[0] gains 7.5 and f[6] gains 2.5.
  const double a = -Px * A.integratePower(0, xP, L) / whole.area;
  const double t = -Mx * J.integratePower(0, xP, L) / whole.torsion;
  const double* fz = whole.izz;
  const double* fy = whole.iyy;
  double z[4], y[4];
  Iz.integratePowersAndLevers(xP, L, z);
  Iy.integratePowersAndLevers(xP, L, y);
  const double f0 = fz[0], f1 = fz[1], f2 = fz[2];
  const double e0 = fy[0], e1 = fy[1], e2 = fy[2];
  // Start shear and start moment are the two unknowns, found by Cramer's rule from zero deflection
  // and zero slope between the held ends. For positive inertias f1 * f1 is below f0 * f2, so the
  // determinants are negative and not zero.
  const double Dz = f1 * f1 - f0 * f2, Dy = e1 * e1 - e0 * e2;
  const double pz0 = z[0], pz1 = z[1], lz0 = z[2], lz1 = z[3];
  const double py0 = y[0], py1 = y[1], ly0 = y[2], ly1 = y[3];
  // With one section, Py = 8 at the middle of L = 4 gives Vy = 4 and Mz1 = -4: f[1] and f[7] gain
  // 4 each, f[5] gains 4 and f[11] loses 4, the familiar P / 2 and P L / 8.
  const double Vy = ((f1 * lz0 - f0 * lz1) * Py + (f0 * pz1 - f1 * pz0) * Mz) / Dz;
  const double Mz1 = (Py * (f1 * lz1 - f2 * lz0) + Mz * (f2 * pz0 - f1 * pz1)) / Dz;
  const double Vz = ((e1 * ly0 - e0 * ly1) * Pz - (e0 * py1 - e1 * py0) * My) / Dy;
  const double My1 = (Pz * (e1 * ly1 - e2 * ly0) - My * (e2 * py0 - e1 * py1)) / Dy;
  f[0] -= a;
  f[6] += a + Px;
  f[3] -= t;
  f[9] += t + Mx;
  f[1] += Vy;
  f[7] += Py - Vy;
  f[5] -= Mz1;
  // The far end takes what equilibrium of the whole element leaves, with moments about that end,
  // where the load's lever is L - xP.
  f[11] += Mz1 + Mz + Vy * L - (L - xP) * Py;
  f[2] += Vz;
  f[8] += Pz - Vz;
  // In x-z the moment terms carry the opposite sign to x-y, because a positive rotation about y
  // lowers z as x grows.
  f[4] += My1;
  f[10] += My - My1 - Vz * L + (L - xP) * Pz;
}

void FE_FrameElem::evaluateDistributedLoad(const FE_ElementLoad& load, double* f) const {
  const double L = getLength();
  const FE_ElementLoad local = localizeElementLoad(load);
  const double x1 = local.getStartPoint().x;
  double x2 = local.getEndPoint().x;
  // Rounding in the position can put the end a hair past the element; it is brought back to L so
  // that the integrals from x2 to L do not run backwards.
  if (x2 > L && x2 - L <= 1e-10) x2 = L;
  if (!(x2 > x1)) return;  // a load of zero length on this element adds nothing
  FE_ElementLoad clipped(local);
  const std::vector<double> m = localMagnitudes(clipped);
  const FE_FunctionIntegrals A = makeIntegrals(sectionAreas_, x1, x2, m[0], m[3]);
  const FE_FunctionIntegrals Iz = makeIntegrals(sectionIzz_, x1, x2, m[1], m[4]);
  const FE_FunctionIntegrals Iy = makeIntegrals(sectionIyy_, x1, x2, m[2], m[5]);
  const double Wx = A.totalResultant(), Wy = Iz.totalResultant(), Wz = Iy.totalResultant();
  const double Sy = Iz.totalFirstMoment(), Sz = Iy.totalFirstMoment();
  const WholeIntegrals whole = wholeIntegrals();
  // Two stretches add up: past x2 the full resultant acts, between x1 and x2 only what has built
  // up so far. The bending terms By and Bz are split in the same way.
  const double a = -(Wx * A.integratePower(0, x2, L) + A.integrateResultant(0, x1, x2)) / whole.area;
  const double* fz = whole.izz;
  const double* fy = whole.iyy;
  const double f0 = fz[0], f1 = fz[1], f2 = fz[2];
  const double e0 = fy[0], e1 = fy[1], e2 = fy[2];
  const double Dz = f1 * f1 - f0 * f2, Dy = e1 * e1 - e0 * e2;
  const double By0 = Iz.integrateLoadLever(0, x2, L) + Iz.integrateMoment(0, x1, x2);
  const double By1 = Iz.integrateLoadLever(1, x2, L) + Iz.integrateMoment(1, x1, x2);
  const double Bz0 = Iy.integrateLoadLever(0, x2, L) + Iy.integrateMoment(0, x1, x2);
  const double Bz1 = Iy.integrateLoadLever(1, x2, L) + Iy.integrateMoment(1, x1, x2);
  // With one section, a uniform 3 over L = 4 has Wy = 12 and Sy = 24 and gives Vy = 6 and Mz1 =
  // -4, so f[5] gains w L * L / 12 = 4 and f[11] changes by 24 - 4 - (48 - 24) = -4.
  const double Vy = (By0 * f1 - By1 * f0) / Dz;
  const double Mz1 = (f1 * By1 - By0 * f2) / Dz;
  const double Vz = (Bz0 * e1 - Bz1 * e0) / Dy;
  const double My1 = (e1 * Bz1 - Bz0 * e2) / Dy;
  f[0] -= a;
  f[6] += a + Wx;
  f[1] += Vy;
  f[7] += Wy - Vy;
  f[5] -= Mz1;
  f[11] += Vy * L + Mz1 - (Wy * (L - x1) - Sy);
  f[2] += Vz;
  f[8] += Wz - Vz;
  f[4] += My1;
  f[10] += -My1 - Vz * L + (Wz * (L - x1) - Sz);
}

void FE_FrameElem::evaluateDistributedMoment(const FE_ElementLoad& load, double* f) const {
  const double L = getLength();
  const FE_ElementLoad local = localizeElementLoad(load);
  const double x1 = local.getStartPoint().x, x2 = local.getEndPoint().x;
  if (!(x2 > x1)) return;
  const std::vector<double> m = localMagnitudes(local);
  // The triples are Mx, My, Mz, so the second goes with Iyy and the third with Izz, the reverse of
  // a distributed force.
  const FE_FunctionIntegrals J = makeIntegrals(sectionTorsions_, x1, x2, m[0], m[3]);
  const FE_FunctionIntegrals Iy = makeIntegrals(sectionIyy_, x1, x2, m[1], m[4]);
  const FE_FunctionIntegrals Iz = makeIntegrals(sectionIzz_, x1, x2, m[2], m[5]);
  const double Tx = J.totalResultant(), Ty = Iy.totalResultant(), Tz = Iz.totalResultant();
  const WholeIntegrals whole = wholeIntegrals();
  const double t = -(Tx * J.integratePower(0, x2, L) + J.integrateResultant(0, x1, x2)) / whole.torsion;
  const double* fz = whole.izz;
  const double* fy = whole.iyy;
  const double f0 = fz[0], f1 = fz[1], f2 = fz[2];
  const double e0 = fy[0], e1 = fy[1], e2 = fy[2];
  const double Dz = f1 * f1 - f0 * f2, Dy = e1 * e1 - e0 * e2;
  const double Cz1 = Tz * Iz.integratePower(1, x2, L) + Iz.integrateResultant(1, x1, x2);
  const double Cz0 = Tz * Iz.integratePower(0, x2, L) + Iz.integrateResultant(0, x1, x2);
  const double Cy1 = Ty * Iy.integratePower(1, x2, L) + Iy.integrateResultant(1, x1, x2);
  const double Cy0 = Ty * Iy.integratePower(0, x2, L) + Iy.integrateResultant(0, x1, x2);
  // Distributed moments add no force, so the shears at the two ends are equal and opposite. With
  // one section, a uniform 5 about z over L = 4 gives Tz = 20, Vy = -5 and Mz1 = 0: f[1] is -5,
  // f[7] is 5, and f[11] is 20 - 20 = 0.
  const double Vy = (f0 * Cz1 - f1 * Cz0) / Dz;
  const double Mz1 = (f2 * Cz0 - f1 * Cz1) / Dz;
  const double Vz = (e0 * Cy1 - e1 * Cy0) / Dy;
  const double My1 = (e2 * Cy0 - e1 * Cy1) / Dy;
  f[3] -= t;
  f[9] += t + Tx;
  f[1] += Vy;
  f[7] -= Vy;
  f[5] -= Mz1;
  f[11] += Mz1 + Tz + Vy * L;
  f[2] -= Vz;
  f[8] += Vz;
  f[4] -= My1;
  f[10] += My1 + Ty + Vz * L;
}

void FE_FrameElem::evaluateBodyForce(double* f, double intensity,
                                     const std::vector<double>& direction) const {
  const double L = getLength();
  std::vector<double> d = direction;
  d.resize(6, 0.0);
  const FE_Matrix& tr = cachedTransformation();
  std::vector<double> q(3, 0.0);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) q[j] += d[i] * tr[i][j] * intensity;
  const FE_BodyForceIntegrals B = makeBodyForceIntegrals();
  const double a0 = B.integrateArea(0, 0, L), a1 = B.integrateArea(1, 0, L);
  const double ia = B.integrateInverseArea(0, 0, L), na = B.integrateForceOverArea(0, 0, L);
  const double f0 = B.integrateInverseIzz(0, 0, L), f1 = B.integrateInverseIzz(1, 0, L),
               f2 = B.integrateInverseIzz(2, 0, L);
  const double e0 = B.integrateInverseIyy(0, 0, L), e1 = B.integrateInverseIyy(1, 0, L),
               e2 = B.integrateInverseIyy(2, 0, L);
  const double mz0 = B.integrateMomentOverIzz(0, 0, L), mz1 = B.integrateMomentOverIzz(1, 0, L);
  const double my0 = B.integrateMomentOverIyy(0, 0, L), my1 = B.integrateMomentOverIyy(1, 0, L);
  const double Dz = f1 * f1 - f0 * f2, Dy = e1 * e1 - e0 * e2;
  const double a = -q[0] * na / ia;
  const double Vy = q[1] * (f1 * mz0 - f0 * mz1) / Dz, Mz1 = q[1] * (f1 * mz1 - f2 * mz0) / Dz;
  const double Vz = q[2] * (e1 * my0 - e0 * my1) / Dy, My1 = q[2] * (e1 * my1 - e2 * my0) / Dy;
  const double Wx = q[0] * a0, Wy = q[1] * a0, Wz = q[2] * a0;
  // (L - xc) W without dividing by the area: q (L a0 - a1).
  const double leverY = q[1] * (L * a0 - a1), leverZ = q[2] * (L * a0 - a1);
  f[0] -= a;
  f[6] += a + Wx;
  f[1] += Vy;
  f[7] += Wy - Vy;
  f[5] -= Mz1;
  f[11] += Vy * L + Mz1 - leverY;
  f[2] += Vz;
  f[8] += Wz - Vz;
  f[4] += My1;
  f[10] += -My1 - Vz * L + leverZ;
}

void FE_FrameElem::evaluateBodyTemperature(double* f, double intensity, const std::vector<double>&) const {
  const double L = getLength();
  const FE_BodyForceIntegrals B = makeBodyForceIntegrals();
  const double a0 = B.integrateArea(0, 0, L);
  const double ia = B.integrateInverseArea(0, 0, L), na = B.integrateForceOverArea(0, 0, L);
  // With one section na / ia is A L / 2, so the ends get -intensity * A and +intensity * A: for a
  // positive intensity, an axial pair that pushes the ends apart. The bending rows stay untouched
  // and the direction is not read.
  const double m = 2 * intensity;
  f[0] += -(m / L) * na / ia;
  f[6] += -(m / L) * na / ia + m * a0 / L;
}

std::vector<double> FE_FrameElem::localDisplacements(int loadCase, const std::vector<double>& u) const {
  const FE_Matrix& t = cachedTransformation();
  std::vector<double> ul(12, 0.0);
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 12; ++i) ul[j] += u[i] * t[i][j];
  if (!hasForceRelease()) return ul;
  std::vector<bool> released;
  std::vector<double> q;
  effectiveReleases(released, q);
  if (std::none_of(released.begin(), released.end(), [](bool b) { return b; })) return ul;
  // The nodal values hold no end displacement at a released DOF: it follows from the
  // element's own equilibrium with the other DOFs held at their values.
  FE_Matrix k = cachedStiffness();
  FE_Matrix f(1, 12);
  const FE_LoadCases* cases = attachedLoadCases();
  if (cases && loadCase >= 0 && loadCase < static_cast<int>(cases->size()))
    computeLoadRow(loadCase, *(*cases)[loadCase], f[0]);
  // Each held DOF's column times its known value moves to the right side before the column is
  // cleared, and its row then states only that the DOF keeps its value. Clearing the row also
  // stops later columns from changing that right side, so the order of j does not matter.
  for (int j = 0; j < 12; ++j) {
    if (released[j]) {
      // A released DOF stays unknown and its row carries q[j], so once endForces subtracts the
      // load row the end force there comes out as q[j].
      f[0][j] += q[j];
      continue;
    }
    for (int i = 0; i < 12; ++i) {
      f[0][i] -= k[i][j] * ul[j];
      k[i][j] = 0.0;
    }
    for (int i = 0; i < 12; ++i) k[j][i] = 0.0;
    k[j][j] = 1.0;
    f[0][j] = ul[j];
  }
  FE_BandSolver solver(12, 12, 1);
  std::vector<int> ids(12);
  for (int i = 0; i < 12; ++i) ids[i] = i;
  solver.assembleMatrix(k, ids);
  solver.assembleLoadMatrix(f, ids);
  solver.factor();
  solver.solveLoadCase(ul.data(), 0);
  return ul;
}

void FE_FrameElem::endForces(int loadCase, const double* u, double* e, int count) const {
  if (hasForceRelease()) {
    const std::vector<double> ul = localDisplacements(loadCase, std::vector<double>(u, u + 12));
    const FE_Matrix& k = cachedStiffness();
    for (int i = 0; i < count; ++i) {
      double sum = 0.0;
      for (int j = 0; j < 12; ++j) sum += k[i][j] * ul[j];
      e[i] = sum;
    }
  } else {
    const FE_Matrix& kt = cachedStiffnessToGlobal();
    for (int i = 0; i < count; ++i) {
      double sum = 0.0;
      for (int j = 0; j < 12; ++j) sum += kt[i][j] * u[j];
      e[i] = sum;
    }
  }
  const FE_LoadCases* cases = attachedLoadCases();
  if (!cases || loadCase < 0 || loadCase >= static_cast<int>(cases->size())) return;
  const FE_LoadCase& lc = *(*cases)[loadCase];
  if (elementLoadTable().count(loadCase) == 0 && lc.getBodyForces().empty() &&
      lc.getBodyTemperatures().empty())
    return;
  double f[12] = {};
  computeLoadRow(loadCase, lc, f);
  // The product above is the force needed for the displacements alone; subtracting the equivalent
  // end loads gives the forces at the ends. For a member held at both ends u is zero and e is
  // simply -f.
  for (int i = 0; i < count; ++i) e[i] -= f[i];
}

void FE_FrameElem::prepareResultReading() const {
  // Stores what the result readers look up, so that later reads find these caches filled and write
  // none of them. The product K T^T is skipped with releases, since that path works from local
  // displacements.
  cachedTransformation();
  cachedStiffness();
  if (!hasForceRelease()) cachedStiffnessToGlobal();
  whole_ = wholeIntegrals();
}

std::vector<double> FE_FrameElem::computeEndForces(int loadCase, const std::vector<double>& u) const {
  std::vector<double> out(12, 0.0);
  if (u.size() < 12) throw FE_Error("Frame element " + getName() + " needs twelve DOF values");
  endForces(loadCase, u.data(), out.data());
  return out;
}

void FE_FrameElem::localLoadsOf(int loadCase, std::vector<LocalLoad>& out) const {
  out.clear();
  auto found = elementLoadTable().find(loadCase);
  if (found == elementLoadTable().end()) return;
  localLoadsOf(found->second, out);
}

void FE_FrameElem::localLoadsOf(const std::vector<const FE_ElementLoad*>& caseLoads,
                                std::vector<LocalLoad>& out) const {
  out.clear();
  for (const FE_ElementLoad* load : caseLoads) {
    const FE_ElementLoad local = localizeElementLoad(*load);
    LocalLoad l;
    l.type = load->getLoadType();
    l.x1 = local.getStartPoint().x;
    l.x2 = local.getEndPoint().x;
    const std::vector<double> p = localMagnitudes(local);
    std::copy(p.begin(), p.begin() + 6, l.p);
    // Loads without length get no intensity entries; resultantAt makes the same x2 > x1 test
    // before it indexes them. The coefficients 1, 0, 0, 0, 0 are a constant property of 1, as only
    // the load itself is integrated.
    if ((l.type == FE_ElementLoad::kDistributedForce || l.type == FE_ElementLoad::kDistributedMoment) &&
        l.x2 > l.x1)
      for (int k = 0; k < 3; ++k)
        l.intensity.emplace_back(std::vector<double>{1, 0, 0, 0, 0}, getLength(), l.x1, l.x2, l.p[k],
                                 l.p[k + 3]);
    out.push_back(std::move(l));
  }
}

std::array<double, 6> FE_FrameElem::resultantAt(double x, const FE_LoadCase& lc, const double* e,
                                                const std::vector<LocalLoad>& loads, bool bodyForces) const {
  std::array<double, 6> r;
  for (int k = 0; k < 6; ++k) r[k] = -e[k];
  r[4] -= x * e[2];
  r[5] += x * e[1];
  for (const LocalLoad& load : loads) {
    const double x1 = load.x1, x2 = load.x2;
    // Only what lies between the start and the cut counts; a concentrated load exactly at x is
    // included, so the value there is the one just past it.
    if (x1 > x) continue;
    const double* p = load.p;
    switch (load.type) {
      case FE_ElementLoad::kConcentrated:
        for (int k = 0; k < 6; ++k) r[k] -= p[k];
        r[4] -= (x - x1) * p[2];
        r[5] += (x - x1) * p[1];
        break;
      case FE_ElementLoad::kDistributedForce:
      case FE_ElementLoad::kDistributedMoment: {
        if (!(x2 > x1)) break;
        const double xe = std::min(x, x2);
        double F[3], S[3];
        for (int k = 0; k < 3; ++k) {
          F[k] = load.intensity[k].resultantTo(xe);
          S[k] = load.intensity[k].firstMomentTo(xe);
        }
        if (load.type == FE_ElementLoad::kDistributedForce) {
          r[0] -= F[0];
          r[1] -= F[1];
          r[2] -= F[2];
          // S is the first moment about x1, so F * (x - x1) - S is the moment about the cut. A
          // uniform 3 from x1 = 1, cut at x = 3, has F = 6 and S = 6, hence 6 * 2 - 6 = 6.
          r[4] -= F[2] * (x - x1) - S[2];
          r[5] += F[1] * (x - x1) - S[1];
        } else {
          r[3] -= F[0];
          r[4] -= F[1];
          r[5] -= F[2];
        }
        break;
      }
      default:
        break;
    }
  }
  // At x = 0 no weight lies before the cut. Temperatures need no term here: they act through the
  // start forces alone.
  if (x != 0.0 && bodyForces) {
    const FE_ElasticProperties* props = elasticProperties(getMaterial());
    const FE_BodyForceIntegrals B = makeBodyForceIntegrals();
    const double a0 = B.integrateArea(0, 0, x), a1 = B.integrateArea(1, 0, x);
    const FE_Matrix& tr = cachedTransformation();
    for (const auto& bf : lc.getBodyForces()) {
      std::vector<double> d = bf->getDirection();
      const double length = norm(d);
      if (!(length > 0.0) || !props) continue;
      const double gamma = bf->getMagnitude() * props->getDensity() / length;
      double q[3] = {0, 0, 0};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) q[j] += d[i] * tr[i][j] * gamma;
      r[0] -= q[0] * a0;
      r[1] -= q[1] * a0;
      r[2] -= q[2] * a0;
      // Weight times its distance from the cut: with area 2 and x = 3, a0 = 6 and a1 = 9, so the
      // factor is 6 * 3 - 9 = 9, which is 6 at a lever of 1.5.
      r[4] -= q[2] * (a0 * x - a1);
      r[5] += q[1] * (a0 * x - a1);
    }
  }
  return r;
}

std::array<double, 6> FE_FrameElem::resultantAt(double x, int loadCase, const FE_LoadCase& lc,
                                                const std::vector<double>& e) const {
  std::vector<LocalLoad> loads;
  localLoadsOf(loadCase, loads);
  return resultantAt(x, lc, e.data(), loads, !lc.getBodyForces().empty());
}

void FE_FrameElem::calcResultantAtX(const FE_Vector3D& point, FE_Matrix& result,
                                    const FE_LoadCases& loadCases) const {
  calcResultantsAtX({point}, {&result}, loadCases);
}

int FE_FrameElem::resultRowsFor(const FE_LoadCases& loadCases) const {
  // A load case beyond the solved rows has no solution to read, and a row beyond the given list
  // has no load case.
  return std::min(getNumResultRows(), static_cast<int>(loadCases.size()));
}

void FE_FrameElem::calcResultantsAtX(const std::vector<FE_Vector3D>& points,
                                     const std::vector<FE_Matrix*>& results, const FE_LoadCases& loadCases,
                                     int first, int count) const {
  if (results.size() != points.size())
    throw FE_Error("Frame element " + getName() + ": a result for each point");
  const int rows = resultRowsFor(loadCases);
  // A negative count asks for every row and sizes the matrices here; otherwise the caller's
  // matrices must already have room for the rows asked for.
  if (count < 0) {
    for (FE_Matrix* result : results) result->resize(rows, 6);
    first = 0;
    count = rows;
  }
  std::vector<double> xs(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) xs[k] = localResultX(points[k]);
  std::vector<CaseBodyLoads> bodies;
  for (int l = std::max(0, first); l < std::min(rows, first + count); ++l) {
    const FE_LoadCase& lc = *loadCases[l];
    bodies.push_back({!lc.getBodyForces().empty(), !lc.getBodyTemperatures().empty()});
  }
  calcResultantRows(xs, results, loadCases, std::max(0, first), count, bodies.data());
}

double FE_FrameElem::localResultX(const FE_Vector3D& point) const {
  return toLocalPoint(point).x;
}

void FE_FrameElem::calcResultantRows(const std::vector<double>& xs, const std::vector<FE_Matrix*>& results,
                                     const FE_LoadCases& loadCases, int first, int count,
                                     const CaseBodyLoads* bodies, const double* rows, int equations,
                                     int rowBase) const {
  const int last = std::min(resultRowsFor(loadCases), first + count);
  const auto& table = elementLoadTable();
  // The table is ordered by load case and l only grows, so one pass of this iterator finds the
  // loaded cases without a search per case.
  auto loaded = table.lower_bound(first);
  // Case by case, the solution, end forces and loads once for all the points. The cases without
  // loads on the element (most of them) are told apart without reading the cases themselves.
  double e[12];
  double u[12];
  std::vector<LocalLoad> loads;
  // Without releases the start forces are the first six rows of K T^T times the DOFs.
  const bool plain = !hasForceRelease();
  if (plain) cachedStiffnessToGlobal();
  const double* kt = startByColumn_.data();
  for (int l = first; l < last; ++l) {
    const CaseBodyLoads body = bodies[l - first];
    const std::vector<const FE_ElementLoad*>* caseLoads = nullptr;
    while (loaded != table.end() && loaded->first < l) ++loaded;
    if (loaded != table.end() && loaded->first == l) caseLoads = &loaded->second;
    // rows, when given, starts at load case first and holds equations values per case. Without it,
    // a case missing from the solution store is passed over and its result rows keep their
    // contents.
    if (rows)
      gatherSolution(rows + static_cast<std::size_t>(l - first) * static_cast<std::size_t>(equations),
                     equations, u);
    else if (!gatherSolution(l, u))
      continue;
    if (plain && !caseLoads && !body.forces && !body.temperatures) {
      // startForces and resultantAt of a case without loads on the element: the same operations,
      // the forces kept in registers.
      double sum[6];
      startForceSums(kt, u, sum);
      // Result row 0 stands for load case rowBase, so with rowBase 100 case 103 goes to row 3.
      for (std::size_t k = 0; k < xs.size(); ++k) unloadedResultant(xs[k], sum, (*results[k])[l - rowBase]);
      continue;
    }
    // A resultant reads only the forces at the element's start.
    startForces(l, u, e, caseLoads != nullptr || body.forces || body.temperatures);
    if (caseLoads)
      localLoadsOf(*caseLoads, loads);
    else
      loads.clear();
    // A case with only temperatures comes here too: they have already changed e and put no load
    // along the span.
    if (!caseLoads && !body.forces) {
      // resultantAt without loads on the element: the same operations, without the call.
      for (std::size_t k = 0; k < xs.size(); ++k) unloadedResultant(xs[k], e, (*results[k])[l - rowBase]);
      continue;
    }
    const FE_LoadCase& lc = *loadCases[l];
    for (std::size_t k = 0; k < xs.size(); ++k) {
      const std::array<double, 6> r = resultantAt(xs[k], lc, e, loads, body.forces);
      std::copy(r.begin(), r.end(), (*results[k])[l - rowBase]);
    }
  }
}

void FE_FrameElem::startForces(int loadCase, const double* u, double* e, bool loaded) const {
  if (hasForceRelease()) {
    endForces(loadCase, u, e, 6);
    return;
  }
  // As endForces, without looking the case up when it is known to have no loads here. The six
  // sums run side by side, each over j in the same order as endForces takes it (the same
  // numbers), rather than one long chain of additions after another.
  cachedStiffnessToGlobal();
  startForceSums(startByColumn_.data(), u, e);
  // The caller's word is taken: with loaded false, a case that does load the element would miss
  // the subtraction of its load row.
  if (!loaded) return;
  const FE_LoadCases* cases = attachedLoadCases();
  if (!cases || loadCase < 0 || loadCase >= static_cast<int>(cases->size())) return;
  double f[12] = {};
  computeLoadRow(loadCase, *(*cases)[loadCase], f);
  for (int i = 0; i < 6; ++i) e[i] -= f[i];
}

void FE_FrameElem::print(std::ostream& os) const {
  FE_DiscreteLineElem::print(os);
  os << "   webVector_      =  {";
  for (double v : webVector_) os << "  " << v;
  os << "  }" << '\n' << '\n';
}

void FE_FrameElem::printResults(std::ostream& os) const {
  os << " globalElemID_   = " << getGlobalElemID() << '\n';
  static const char* forceLabels[6] = {
      "       Fx = ", "       Fy = ", "       Fz = ", "       Mx = ", "       My = ", "       Mz = "};
  static const char* dofLabels[6] = {"       Ux   = ", "       Uy   = ", "       Uz   = ",
                                     "       Rx   = ", "       Ry   = ", "       Rz   = "};
  const auto& nodes = getNodes();
  for (int l = 0; l < getNumResultRows(); ++l) {
    const std::vector<double> u = getElementSolution(l);
    const std::vector<double> e = computeEndForces(l, u);
    os << " Load Case: " << l << '\n' << "   initial node : " << nodes.front()->getGlobalNodeID() << '\n';
    for (int k = 0; k < 6; ++k) os << forceLabels[k] << e[k] << '\n';
    os << "   terminal node : " << nodes.back()->getGlobalNodeID() << '\n';
    for (int k = 0; k < 6; ++k) os << forceLabels[k] << e[6 + k] << '\n';
    // At a released DOF these are the element's own end displacements, which can differ from the
    // node's.
    if (hasForceRelease()) {
      const std::vector<double> ul = localDisplacements(l, u);
      os << "   The local element DOFs for the initial node are :" << '\n';
      for (int k = 0; k < 6; ++k) os << dofLabels[k] << ul[k] << '\n';
      os << "   The local element DOFs for the terminal node are :" << '\n';
      for (int k = 0; k < 6; ++k) os << dofLabels[k] << ul[6 + k] << '\n';
    }
    os << '\n';
  }
}
