/*
 * Solves a symmetric system of linear equations by factoring it in place into L D L^T, storing
 * only a band of the lower triangle. Sizing zeroes the band; element matrices and loads are then
 * added up in band_ and rhs_, and prescribed values go in after that, because they rewrite both.
 * From there either prepareSolution factors once and solveLoadCase works on copies of single
 * right-hand sides, or solve turns all of rhs_ into solutions and hands them to the result. The
 * factored_ flag tells whether band_ holds factors or assembled coefficients.
 */
#include "fe/FE_BandSolver.h"

#include <algorithm>
#include <cmath>
#include <ios>
#include <ostream>
#include <string>

#include "fe/FE_Element.h"
#include "fe/FE_Error.h"
#include "fe/FE_Mesh.h"
#include "fe/FE_Node.h"
#include "fe/FE_Result.h"

namespace {

// A pivot at or below this fraction of its equation's starting diagonal is roundoff of zero.
constexpr double kPivotRoundoff = 1.0e-14;

}  // namespace

FE_BandSolver::FE_BandSolver() : FE_Solver(kBand) {
  setName("Band Solver");
}

FE_BandSolver::FE_BandSolver(int equations, int bandwidth, int loadCases) : FE_BandSolver() {
  setNumEquations(equations);
  allocate(equations, bandwidth, loadCases);
}

void FE_BandSolver::allocate(int equations, int bandwidth, int loadCases) {
  if (equations < 0 || loadCases < 0) throw FE_Error("Band solver sized with a negative count");
  // At least the diagonal is stored, and never more than the full triangle; with no equations the
  // bandwidth is 0.
  bandwidth = std::clamp(bandwidth, equations > 0 ? 1 : 0, equations);
  const std::size_t bytes =
      static_cast<std::size_t>(bandwidth) * static_cast<std::size_t>(equations) * sizeof(double);
  // Tested before any member changes, so a refused size leaves the solver as it was.
  if (bytes > kMaxBandBytes)
    throw FE_Error("The band of " + std::to_string(equations) + " equations and bandwidth " +
                   std::to_string(bandwidth) + " would need " + std::to_string(bytes / (1024 * 1024)) +
                   " MB, more than the band solver accepts; use the sparse solver (SuperLU) for this model");
  bandwidth_ = bandwidth;
  bandEquations_ = equations;
  loadCases_ = loadCases;
  band_.assign(static_cast<std::size_t>(bandwidth) * equations, 0.0);
  rhs_.resize(loadCases, equations);
  factored_ = false;
}

// The bandwidth counts the diagonal, since high is one past an element's last equation. An element
// with equations 0-5 and 12-17 gives 18 - 0 = 18, and its widest pair, 17 and 0, just passes the p
// - q test in assembleMatrix.
int FE_BandSolver::computeBandwidth(const FE_Mesh& mesh) const {
  int b = 0;
  for (const auto& e : mesh.getElements()) {
    int low = getNumEquations(), high = 0;
    for (const FE_Node* n : e->getNodes()) {
      const auto& fields = n->getFieldIDs();
      const auto& firsts = n->getFirstEqnIDs();
      for (std::size_t f = 0; f < fields.size() && f < firsts.size(); ++f) {
        const int count = FE_Node::fieldDOFs(fields[f]);
        if (count == 0) continue;
        low = std::min(low, firsts[f]);
        high = std::max(high, firsts[f] + count);
      }
    }
    // An element without equations leaves high - low at zero or below, so it cannot widen the
    // band.
    b = std::max(b, high - low);
  }
  return b;
}

// Equations must be numbered beforehand, as the bandwidth is read from the nodes' equation ids.
void FE_BandSolver::initialize(const FE_Mesh& mesh, const FE_LoadCases& loadCases) {
  allocate(getNumEquations(), computeBandwidth(mesh), static_cast<int>(loadCases.size()));
}

// Reads only the lower triangle of the element matrix, which must therefore be symmetric.
void FE_BandSolver::assembleMatrix(const FE_Matrix& matrix, const std::vector<int>& equations) {
  const int m = static_cast<int>(equations.size());
  if (matrix.getRows() < m || matrix.getCols() < m)
    throw FE_Error("Element matrix smaller than its equation list");
  for (int e : equations) checkEquation(e);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j <= i; ++j) {
      // The equation list need not ascend: with equations {7, 2}, matrix[1][0] still lands in the
      // lower triangle at (7, 2).
      const int p = std::max(equations[i], equations[j]);
      const int q = std::min(equations[i], equations[j]);
      if (p - q >= bandwidth_)
        throw FE_Error("Equations " + std::to_string(q) + " and " + std::to_string(p) +
                       " lie outside the band");
      entry(p, q) += matrix[i][j];
    }
  factored_ = false;
}

// Each row is a load case. Fewer rows than load cases are accepted and load the first ones only.
void FE_BandSolver::assembleLoadMatrix(const FE_Matrix& loads, const std::vector<int>& equations) {
  const int m = static_cast<int>(equations.size());
  if (loads.getRows() > loadCases_ || (loads.getRows() > 0 && loads.getCols() < m))
    throw FE_Error("Load matrix does not fit the system");
  for (int e : equations) checkEquation(e);
  for (int lc = 0; lc < loads.getRows(); ++lc) {
    const double* row = loads[lc];
    double* f = rhs_[lc];
    for (int k = 0; k < m; ++k) f[equations[k]] += row[k];
  }
}

void FE_BandSolver::addToLoadVector(int loadCase, const std::vector<double>& values,
                                    const std::vector<int>& equations) {
  if (loadCase < 0 || loadCase >= loadCases_)
    throw FE_Error("Load case " + std::to_string(loadCase) + " out of range");
  if (equations.size() < values.size()) throw FE_Error("Fewer equations than load values");
  for (std::size_t k = 0; k < values.size(); ++k) {
    checkEquation(equations[k]);
    rhs_[loadCase][equations[k]] += values[k];
  }
}

// Imposes x[e] = v in every load case while keeping the matrix symmetric: the known term moves to
// the right-hand side and its coefficient becomes zero. With v = 0.01 and a coupling of 500, the
// neighbour's load drops by 5. Loads added to equation e afterwards would shift its value away
// from v.
void FE_BandSolver::setPrescribedValue(int e, double v) {
  checkEquation(e);
  const int n = bandEquations_;
  entry(e, e) = 1.0;
  for (int d = 1; d < bandwidth_; ++d) {
    const int q = e - d;
    if (q >= 0) {
      const double k = entry(e, q);
      for (int lc = 0; lc < loadCases_; ++lc) rhs_[lc][q] -= v * k;
      entry(e, q) = 0.0;
    }
    const int p = e + d;
    if (p < n) {
      const double k = entry(p, e);
      for (int lc = 0; lc < loadCases_; ++lc) rhs_[lc][p] -= v * k;
      entry(p, e) = 0.0;
    }
  }
  for (int lc = 0; lc < loadCases_; ++lc) rhs_[lc][e] = v;
  factored_ = false;
}

void FE_BandSolver::clear() {
  std::fill(band_.begin(), band_.end(), 0.0);
  if (rhs_.getRows() == loadCases_ && rhs_.getCols() == bandEquations_)
    rhs_.zero();
  else
    rhs_.resize(loadCases_, bandEquations_);
  factored_ = false;
}

// Works row by row, so rows above j are already final. For rows (4, 2) and (2, 3), the first pivot
// is 4, the factor is 2 / 4 = 0.5 and the second pivot is 3 - 2 * 0.5 = 2.
void FE_BandSolver::factor() {
  const int n = bandEquations_, b = bandwidth_;
  for (int j = 0; j < n; ++j) {
    const int k0 = std::max(0, j - b + 1);
    for (int i = k0; i < j; ++i) {
      double g = entry(j, i);
      for (int k = std::max(k0, i - b + 1); k < i; ++k) g -= entry(j, k) * entry(i, k);
      // Still multiplied by pivot i; the undivided value is needed by later columns of this row
      // and by the pivot update below.
      entry(j, i) = g;
    }
    const double start = entry(j, j);
    double d = start;
    for (int i = k0; i < j; ++i) {
      const double g = entry(j, i);
      entry(j, i) = g / entry(i, i);
      d -= g * entry(j, i);
    }
    // Written as negated comparisons so that a NaN pivot fails too.
    if (!(d > 0.0) || !(d > kPivotRoundoff * start) || !std::isfinite(d))
      throw FE_SingularError("The system is singular or unstable at equation " + std::to_string(j) +
                                 " (pivot " + std::to_string(d) + ")",
                             j);
    entry(j, j) = d;
  }
  factored_ = true;
}

// Forward substitution, then division by the pivots merged with back substitution. With the
// factors 4, 0.5 and 2, the load (8, 7) becomes (8, 3), then (1.25, 1.5).
void FE_BandSolver::solveInPlace(double* x) const {
  const int n = bandEquations_, b = bandwidth_;
  for (int i = 0; i < n; ++i) {
    double sum = x[i];
    for (int k = std::max(0, i - b + 1); k < i; ++k) sum -= entry(i, k) * x[k];
    x[i] = sum;
  }
  for (int i = n - 1; i >= 0; --i) {
    double sum = x[i] / entry(i, i);
    for (int k = i + 1; k <= std::min(n - 1, i + b - 1); ++k) sum -= entry(k, i) * x[k];
    x[i] = sum;
  }
}

void FE_BandSolver::solveLoadCase(double* x, int loadCase) const {
  if (!factored_) throw FE_Error("The band solver has not been factorised");
  if (loadCase < 0 || loadCase >= rhs_.getRows())
    throw FE_Error("Load case " + std::to_string(loadCase) + " out of range");
  // Solving a copy keeps rhs_ intact, so a load case can be solved again.
  rhs_.copyRow(x, loadCase, bandEquations_);
  solveInPlace(x);
}

void FE_BandSolver::prepareSolution(FE_Result& /*result*/) {
  factor();
}

void FE_BandSolver::solve(FE_Result& result) {
  // Factoring overwrites band_, so a second pass after prepareSolution would treat the factors as
  // coefficients.
  if (!factored_) factor();
  for (int lc = 0; lc < rhs_.getRows(); ++lc) {
    solveInPlace(rhs_[lc]);
    checkFinite(rhs_[lc], bandEquations_, lc);
  }
  // The solutions were written over the loads, so rhs_ itself is handed over and no load case
  // remains here afterwards.
  result.adoptSolutions(std::move(rhs_));
  rhs_ = FE_Matrix();
  loadCases_ = 0;
}

// Prints the stored band, one line per equation; once factored, these are the factors and pivots.
void FE_BandSolver::print(std::ostream& os) const {
  os << "Solver system of equations: " << '\n' << std::scientific;
  for (int p = 0; p < bandEquations_; ++p) {
    for (int block = 0; block < bandwidth_; ++block)
      os << band_[static_cast<std::size_t>(block) * bandEquations_ + p] << "  ";
    os << '\n';
  }
}
