/*
 * Builds stiffness and load matrices for discrete elements and fits member loads to a line
 * element. Local stiffness and load rows come first, end releases are then condensed out, and only
 * after that is the result rotated to global axes. Load rows gather the element loads of a case
 * and then its body forces and temperatures through the virtual evaluators. The line element adds
 * a stored length, which initialize computes and which the station and clipping methods rely on.
 */
#include "fe/FE_DiscreteElem.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "fe/FE_ElementLoad.h"
#include "fe/FE_Error.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"

void FE_DiscreteElem::addSectionSet(double location, const FE_CrossSection* section) {
  sectionSets_.push_back(std::make_shared<FE_SectionProps>(location, section));
}

// The comparison is exact, so a set at 2.0000001 survives a removal at 2.0.
void FE_DiscreteElem::removeSectionSetsAt(double location) {
  std::erase_if(sectionSets_, [location](const auto& s) { return s->getLocation() == location; });
}

void FE_DiscreteElem::setForceRelease(const FE_ForceRelease* release) {
  hasForceRelease_ = release != nullptr;
  forceRelease_ = release;
}

void FE_DiscreteElem::computeGlobalMatrices(FE_Matrix& stiffness, FE_Matrix& loads,
                                            const FE_LoadCases& loadCases) {
  FE_Matrix t;
  computeTransformation(t);
  computeLocalStiffness(stiffness);
  computeLocalLoads(loads, loadCases);
  // Releases are flagged per local DOF, so they have to be condensed before the rotation mixes the
  // local directions.
  if (hasForceRelease_) condenseReleases(stiffness, loads);
  stiffness = multiply(t, timesTranspose(stiffness, t));
  loads = timesTranspose(loads, t);
}

// Gives load rows only to the cases that load this element: row i of loads belongs to case
// cases[i]. If just cases 0 and 2 act, cases is {0, 2} and loads has two rows.
void FE_DiscreteElem::computeGlobalSystem(FE_Matrix& stiffness, std::vector<int>& cases, FE_Matrix& loads,
                                          const FE_LoadCases& loadCases) {
  const int n = getNumElemRows();
  std::vector<bool> released;
  std::vector<double> q;
  effectiveReleases(released, q);
  // A release that keeps carrying a force loads the element in every load case.
  const bool everyCase = std::any_of(q.begin(), q.end(), [](double v) { return v != 0.0; });
  cases.clear();
  for (std::size_t p = 0; p < loadCases.size(); ++p) {
    const FE_LoadCase* lc = loadCases[p];
    if (everyCase || elementLoadTable().count(static_cast<int>(p)) > 0 || !lc->getBodyForces().empty() ||
        !lc->getBodyTemperatures().empty())
      cases.push_back(static_cast<int>(p));
  }
  FE_Matrix t;
  computeTransformation(t);
  stiffness.resize(n, n);
  computeLocalStiffness(stiffness);
  loads.resize(static_cast<int>(cases.size()), n);
  for (std::size_t i = 0; i < cases.size(); ++i)
    computeLoadRow(cases[i], *loadCases[cases[i]], loads[static_cast<int>(i)]);
  if (hasForceRelease()) condenseReleases(stiffness, loads);
  stiffness = multiply(t, timesTranspose(stiffness, t));
  // Without any loading case the matrix has no rows, and there is nothing to rotate.
  if (!cases.empty()) loads = timesTranspose(loads, t);
}

// The flags hold the initial end in their first half and the terminal end in the second. With 12
// flags h is 6, so k = 2 covers DOFs 2 and 8. An end whose own switch is off stays unreleased with
// magnitude 0, whatever its flags say.
void FE_DiscreteElem::effectiveReleases(std::vector<bool>& released, std::vector<double>& magnitudes) const {
  const int n = getNumElemRows();
  released.assign(n, false);
  magnitudes.assign(n, 0.0);
  if (!hasForceRelease_ || !forceRelease_) return;
  const std::vector<bool> flags = forceRelease_->getReleaseFlags();
  const std::vector<double> values = forceRelease_->getReleaseMagnitudes();
  const int h = static_cast<int>(flags.size()) / 2;
  for (int k = 0; k < h && k < n; ++k) {
    if (initialEndReleased_) {
      released[k] = flags[k];
      magnitudes[k] = values[k];
    }
    if (terminalEndReleased_ && h + k < n) {
      released[h + k] = flags[h + k];
      magnitudes[h + k] = values[h + k];
    }
  }
}

void FE_DiscreteElem::condenseReleases(FE_Matrix& k, FE_Matrix& f) const {
  const int n = getNumElemRows();
  if (k.getRows() != n || k.getCols() != n || (f.getRows() > 0 && f.getCols() != n))
    throw FE_Error("Element " + getName() + ": matrices do not fit its DOFs");
  std::vector<bool> released;
  std::vector<double> q;
  effectiveReleases(released, q);
  // The starting diagonals are kept because each condensation lowers the remaining ones, and the
  // roundoff test needs the original scale.
  std::vector<double> initialDiagonal(n);
  for (int d = 0; d < n; ++d) initialDiagonal[d] = std::fabs(k[d][d]);
  // A diagonal left at roundoff level of its starting value has no stiffness of its own.
  constexpr double kRoundoff = 1.0e-12;
  // Released DOFs are eliminated one after another, each on the matrix the previous one left. For
  // K = [[5, -5], [-5, 5]] with both released, the first step turns the second diagonal into 5 -
  // (-1)(-5) = 0, and the second step raises the error.
  for (int d = 0; d < n; ++d) {
    if (!released[d]) continue;
    const double kdd = k[d][d];
    // Written as a negated comparison so that a NaN pivot is rejected too.
    if (!(std::fabs(kdd) > kRoundoff * initialDiagonal[d]) || initialDiagonal[d] == 0.0)
      throw FE_Error("The structure is unstable: element " + getName() +
                     " has no stiffness at released DOF " + std::to_string(d));
    // Row and column d are copied because the update below also overwrites them.
    const std::vector<double> rowD = k.getRow(d);
    const std::vector<double> colD = k.getColumn(d);
    std::vector<double> fD(f.getRows());
    // Adds the force the release keeps carrying to the load entry. With q = 10, f[d] = 6 and a
    // factor of 0.5 at row i, f[i] drops by 16 * 0.5 = 8. At i = d the factor is 1, which clears
    // row d of K and leaves f[d] = 6 - 16 = -10, that is -q.
    for (int l = 0; l < f.getRows(); ++l) fD[l] = q[d] + f[l][d];
    for (int i = 0; i < n; ++i) {
      const double factor = colD[i] / kdd;
      if (factor == 0.0) continue;
      for (int j = 0; j < n; ++j) k[i][j] -= factor * rowD[j];
      for (int l = 0; l < f.getRows(); ++l) f[l][i] -= fD[l] * factor;
    }
  }
}

// Row p belongs to load case p. Rows of cases that do not load the element are skipped and the
// others are added to, so the matrix has to arrive zeroed.
void FE_DiscreteElem::computeLocalLoads(FE_Matrix& loads, const FE_LoadCases& loadCases) {
  const int n = getNumElemRows();
  if (loads.getCols() != n || loads.getRows() < static_cast<int>(loadCases.size()))
    throw FE_Error("Element " + getName() + ": load matrix does not fit");
  for (std::size_t p = 0; p < loadCases.size(); ++p) {
    const FE_LoadCase* lc = loadCases[p];
    const bool loaded = elementLoadTable().count(static_cast<int>(p)) > 0;
    if (!loaded && lc->getBodyForces().empty() && lc->getBodyTemperatures().empty()) continue;
    computeLoadRow(static_cast<int>(p), *lc, loads[static_cast<int>(p)]);
  }
}

void FE_DiscreteElem::computeLoadRow(int p, const FE_LoadCase& lc, double* row) const {
  auto it = elementLoadTable().find(p);
  if (it != elementLoadTable().end()) {
    for (const FE_ElementLoad* load : it->second) {
      switch (load->getLoadType()) {
        case FE_ElementLoad::kConcentrated:
          evaluateConcentratedLoad(*load, row);
          break;
        case FE_ElementLoad::kDistributedForce:
          evaluateDistributedLoad(*load, row);
          break;
        case FE_ElementLoad::kDistributedMoment:
          evaluateDistributedMoment(*load, row);
          break;
        default:
          break;
      }
    }
  }
  // Returning here lets an element without body loads do without an elastic material.
  if (lc.getBodyForces().empty() && lc.getBodyTemperatures().empty()) return;
  const FE_ElasticProperties* props = elasticProperties(getMaterial());
  if (!props) throw FE_Error("Element " + getName() + " carries a body load but has no elastic material");
  // Scales a direction to length 1; a zero vector is returned unchanged, which avoids a division
  // by zero.
  auto unit = [](std::vector<double> d) {
    const double length = norm(d);
    if (length > 0.0)
      for (double& x : d) x /= length;
    return d;
  };
  for (const auto& bf : lc.getBodyForces())
    evaluateBodyForce(row, bf->getMagnitude() * props->getDensity(), unit(bf->getDirection()));
  for (const auto& bt : lc.getBodyTemperatures()) {
    // A positive coefficient on the load itself takes precedence over the material's. A magnitude
    // of 20 with modulus 200000 and coefficient 0.00001 gives an intensity of 40.
    const double coefficient = bt->getCommonCoeff() > 0.0 ? bt->getCommonCoeff() : props->getTempCoeff();
    evaluateBodyTemperature(row, bt->getMagnitude() * props->getEmodulus() * coefficient,
                            unit(bt->getDirection()));
  }
}

// Applies the transpose of the leading k x k block of the transformation. With 12 rows and 2 nodes
// k is 6; entries of v past the first k stay as they are.
void FE_DiscreteElem::transformVector(std::vector<double>& v) const {
  if (getNumNodes() <= 0) return;
  const int k = getNumElemRows() / getNumNodes();
  if (static_cast<int>(v.size()) < k)
    throw FE_Error("Element " + getName() + ": vector too short to transform");
  FE_Matrix t;
  computeTransformation(t);
  // Every result entry reads all k inputs, so v can be overwritten only at the end.
  std::vector<double> out(k, 0.0);
  for (int j = 0; j < k; ++j)
    for (int i = 0; i < k; ++i) out[j] += v[i] * t[i][j];
  std::copy(out.begin(), out.end(), v.begin());
}

void FE_DiscreteElem::print(std::ostream& os) const {
  FE_Element::print(os);
  os << "   Sets of cross sectional properties " << '\n';
  for (const auto& s : sectionSets_) os << *s;
  os << '\n';
}

void FE_DiscreteLineElem::initialize(int numLoadCases) {
  FE_DiscreteElem::initialize(numLoadCases);
  computeLength();
}

// The length is a stored value: call this again after a node has moved, or pointAt and the
// clipping will use the old one.
void FE_DiscreteLineElem::computeLength() {
  const auto& nodes = getNodes();
  if (nodes.size() < 2) throw FE_Error("Element " + getName() + " needs two nodes");
  const FE_Vector3D a = nodes.front()->getCoordinates();
  const FE_Vector3D b = nodes.back()->getCoordinates();
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  elemLength_ = std::sqrt(dx * dx + dy * dy + dz * dz);
}

// x is measured from the first node, not as a member station, and is not clamped, so values
// outside 0 to the length extrapolate along the line.
FE_Vector3D FE_DiscreteLineElem::pointAt(double x) const {
  const auto& nodes = getNodes();
  if (nodes.size() < 2 || elemLength_ == 0.0) throw FE_Error("Element " + getName() + " has no length");
  const FE_Vector3D a = nodes.front()->getCoordinates();
  const FE_Vector3D b = nodes.back()->getCoordinates();
  const double s = x / elemLength_;
  return FE_Vector3D(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z));
}

double FE_DiscreteLineElem::getStartStation() const {
  const FE_SectionProps* first = getFirstSectionSet();
  return first ? first->getLocation() : 0.0;
}

FE_Vector3D FE_DiscreteLineElem::toLocalPoint(const FE_Vector3D& point) const {
  const double x = std::clamp(point.x - getStartStation(), 0.0, elemLength_);
  return FE_Vector3D(x, point.y, point.z);
}

// Clips a load given in member stations to this element. A load from 2 to 10 rising from 0 to 8,
// on an element starting at 4 with length 4, becomes local 0 to 4 with magnitudes 8 * 2 / 8 = 2
// and 8 * 6 / 8 = 6.
FE_ElementLoad FE_DiscreteLineElem::localizeElementLoad(const FE_ElementLoad& load) const {
  FE_ElementLoad local(load);
  local.setStartPoint(toLocalPoint(load.getStartPoint()));
  local.setEndPoint(toLocalPoint(load.getEndPoint()));
  const int type = load.getLoadType();
  if (type != FE_ElementLoad::kDistributedForce && type != FE_ElementLoad::kDistributedMoment) return local;
  // Components 0 to 2 apply at the load's start and 3 to 5 at its end; a shorter list is filled up
  // with zeros.
  std::vector<double> m = load.getMagnitudes();
  m.resize(6, 0.0);
  const double xb = load.getStartPoint().x, xe = load.getEndPoint().x;
  const double x0 = getStartStation(), x1 = x0 + elemLength_;
  // Both ends are interpolated from the untouched m, so clipping the start cannot distort the
  // value at the end.
  std::vector<double> out = m;
  // A load of zero length has nothing to interpolate (and adds nothing when evaluated).
  if (xe != xb) {
    if (!(xb > x0))
      for (int k = 0; k < 3; ++k) out[k] = m[k] + (m[k + 3] - m[k]) * (x0 - xb) / (xe - xb);
    if (!(xe < x1))
      for (int k = 0; k < 3; ++k) out[k + 3] = m[k] + (m[k + 3] - m[k]) * (x1 - xb) / (xe - xb);
  }
  local.setMagnitudes(out);
  return local;
}

void FE_DiscreteLineElem::print(std::ostream& os) const {
  FE_DiscreteElem::print(os);
  os << "   elemLength_      = " << elemLength_ << '\n' << '\n';
}
