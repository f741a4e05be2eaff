#include "fe/FE_SuperLUSolver.h"

#include <slu_ddefs.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fe/FE_Error.h"
#include "fe/FE_Result.h"
#include "fe/FE_Threads.h"

namespace {

// A pivot at or below this fraction of its equation's starting diagonal is roundoff of zero.
constexpr double kPivotRoundoff = 1.0e-14;

// Owns the SuperLU structures of one factorisation and its solves and frees them on every exit.
struct SluCall {
  SuperMatrix a{}, ac{}, l{}, u{};
  bool haveA = false, haveAC = false, haveLU = false;
  int* permR = nullptr;
  int* permC = nullptr;
  int* etree = nullptr;
  SuperLUStat_t stat{};
  bool haveStat = false;

  ~SluCall() {
    if (haveStat) StatFree(&stat);
    if (permR) SUPERLU_FREE(permR);
    if (permC) SUPERLU_FREE(permC);
    if (etree) SUPERLU_FREE(etree);
    if (haveAC) Destroy_CompCol_Permuted(&ac);
    if (haveA) Destroy_CompCol_Matrix(&a);
    if (haveLU) {
      Destroy_SuperNode_Matrix(&l);
      Destroy_CompCol_Matrix(&u);
    }
  }
};

// Load cases per call of the library's solve. The solve takes its load cases one after another,
// but sets aside scratch space for all it is given; in blocks that space stays small and is
// reused, where for a bridge's thousands of unit loads it would be another block the size of
// the solutions. The blocks are also what the threads share out and what the caller is asked
// about between.
constexpr int kSolveBlock = 64;

// The right-hand-side block of a bridge's unit-load cases runs to tens of megabytes, first
// touched piecemeal by the loads and the solve. In small pages that is one fault per 4 kB, and
// on a virtual machine those faults cost more than the solve's arithmetic; large pages take one
// fault per 2 MB.
void adviseLargePages(double* block, std::size_t count) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
  const std::size_t bytes = count * sizeof(double);
  if (!block || bytes < 4 * kLargePage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
  // Only a hint: without large pages the block works as before.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)count;
#endif
}

// The library's solve counts its operations in the statistics it is given: each thread needs
// its own.
struct SluStat {
  SuperLUStat_t stat{};
  SluStat() { StatInit(&stat); }
  ~SluStat() { StatFree(&stat); }
  SluStat(const SluStat&) = delete;
  SluStat& operator=(const SluStat&) = delete;
};

}  // namespace

FE_SuperLUSolver::FE_SuperLUSolver() : FE_Solver(kSparse) {
  setName("SuperLU");
}

void FE_SuperLUSolver::initialize(const FE_Mesh& /*mesh*/, const FE_LoadCases& loadCases) {
  allocate(getNumEquations(), static_cast<int>(loadCases.size()));
}

void FE_SuperLUSolver::allocate(int equations, int loadCases) {
  if (equations < 0 || loadCases < 0) throw FE_Error("Sparse solver sized with a negative count");
  setNumEquations(equations);
  loadCases_ = loadCases;
  columnRows_.assign(equations, {});
  valueRows_.assign(equations, {});
  rhs_.resize(loadCases, equations);
  adviseLargePages(rhs_.data(), static_cast<std::size_t>(loadCases) * static_cast<std::size_t>(equations));
  storedEntries_ = 0;
  prescribed_.clear();
  columnMoves_.clear();
}

double& FE_SuperLUSolver::findOrInsert(int row, int column) {
  std::vector<int>& cols = columnRows_[row];
  std::vector<double>& vals = valueRows_[row];
  auto it = std::lower_bound(cols.begin(), cols.end(), column);
  const auto at = it - cols.begin();
  if (it == cols.end() || *it != column) {
    cols.insert(it, column);
    vals.insert(vals.begin() + at, 0.0);
    ++storedEntries_;
  }
  return vals[at];
}

double FE_SuperLUSolver::getEntry(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(columnRows_.size())) return 0.0;
  const std::vector<int>& cols = columnRows_[row];
  auto it = std::lower_bound(cols.begin(), cols.end(), column);
  if (it == cols.end() || *it != column) return 0.0;
  return valueRows_[row][it - cols.begin()];
}

void FE_SuperLUSolver::assembleMatrix(const FE_Matrix& matrix, const std::vector<int>& equations) {
  const int m = static_cast<int>(equations.size());
  if (matrix.getRows() < m || matrix.getCols() < m)
    throw FE_Error("Element matrix smaller than its equation list");
  for (int e : equations) checkEquation(e);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) {
      const double v = matrix[i][j];
      if (std::fabs(v) > tolerance_) findOrInsert(equations[i], equations[j]) += v;
    }
}

void FE_SuperLUSolver::assembleLoadMatrix(const FE_Matrix& loads, const std::vector<int>& equations) {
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

void FE_SuperLUSolver::addToLoadVector(int loadCase, const std::vector<double>& values,
                                       const std::vector<int>& equations) {
  if (loadCase < 0 || loadCase >= loadCases_)
    throw FE_Error("Load case " + std::to_string(loadCase) + " out of range");
  if (equations.size() < values.size()) throw FE_Error("Fewer equations than load values");
  for (std::size_t k = 0; k < values.size(); ++k) {
    checkEquation(equations[k]);
    rhs_[loadCase][equations[k]] += values[k];
  }
}

void FE_SuperLUSolver::setPrescribedValue(int e, double v) {
  checkEquation(e);
  std::vector<int>& cols = columnRows_[e];
  std::vector<double>& vals = valueRows_[e];
  double diagonal = 0.0;
  // The matrix is symmetric, so the rows holding column e are the columns of row e.
  for (std::size_t k = 0; k < cols.size(); ++k) {
    const int i = cols[k];
    if (i == e) {
      diagonal = std::fabs(vals[k]);
      continue;
    }
    std::vector<int>& rowCols = columnRows_[i];
    auto it = std::lower_bound(rowCols.begin(), rowCols.end(), e);
    if (it == rowCols.end() || *it != e) continue;
    const auto at = it - rowCols.begin();
    // The column's share moves to the right-hand sides of every load case in one pass before
    // the solve; a zero value moves nothing, so the supports of a structure cost no load-case
    // work at all.
    if (v != 0.0) columnMoves_.push_back({i, valueRows_[i][at] * v});
    rowCols.erase(it);
    valueRows_[i].erase(valueRows_[i].begin() + at);
    --storedEntries_;
  }
  if (!(diagonal > 0.0) || !std::isfinite(diagonal)) diagonal = 1.0;
  storedEntries_ -= static_cast<int>(cols.size());
  cols.assign(1, e);
  vals.assign(1, diagonal);
  ++storedEntries_;
  // The right-hand side at e is left as assembled: with row and column decoupled it reaches no
  // other unknown, and the solve's pass over each load case writes the value there afterwards.
  prescribed_[e] = v;
}

void FE_SuperLUSolver::clear() {
  storedEntries_ = 0;
  loadCases_ = 0;
  columnRows_.clear();
  valueRows_.clear();
  rhs_ = FE_Matrix();
  prescribed_.clear();
  columnMoves_.clear();
}

void FE_SuperLUSolver::prepareSolution(FE_Result& /*result*/) {}

void FE_SuperLUSolver::buildMatrices(std::vector<double>& values, std::vector<int>& columns,
                                     std::vector<int>& rowStarts) {
  const int n = getNumEquations();
  for (int i = 0; i < n; ++i) {
    std::vector<int>& cols = columnRows_[i];
    std::vector<double>& vals = valueRows_[i];
    std::size_t kept = 0;
    for (std::size_t k = 0; k < cols.size(); ++k) {
      if (std::fabs(vals[k]) < tolerance_) continue;
      cols[kept] = cols[k];
      vals[kept] = vals[k];
      ++kept;
    }
    storedEntries_ -= static_cast<int>(cols.size() - kept);
    cols.resize(kept);
    vals.resize(kept);
  }
  values.clear();
  columns.clear();
  values.reserve(storedEntries_);
  columns.reserve(storedEntries_);
  rowStarts.assign(n + 1, 0);
  for (int i = 0; i < n; ++i) {
    rowStarts[i] = static_cast<int>(values.size());
    values.insert(values.end(), valueRows_[i].begin(), valueRows_[i].end());
    columns.insert(columns.end(), columnRows_[i].begin(), columnRows_[i].end());
  }
  rowStarts[n] = static_cast<int>(values.size());
}

void FE_SuperLUSolver::applyColumnMoves() {
  // A share moved onto an equation that is itself prescribed later would only be overwritten.
  std::vector<std::pair<int, double>> moves;
  moves.reserve(columnMoves_.size());
  for (const auto& m : columnMoves_)
    if (prescribed_.count(m.first) == 0) moves.push_back(m);
  columnMoves_.clear();
  if (moves.empty()) return;
  // In the order the values were prescribed, so each right-hand side takes the same roundoff
  // as when the shares were moved one prescribed value at a time.
  for (int lc = 0; lc < loadCases_; ++lc) {
    double* f = rhs_[lc];
    for (const auto& [i, amount] : moves) f[i] -= amount;
  }
}

void FE_SuperLUSolver::solve(FE_Result& result) {
  const int n = getNumEquations();
  if (static_cast<int>(columnRows_.size()) != n || rhs_.getRows() != loadCases_)
    throw FE_Error("The sparse solver was not initialised for this system");
  if (n == 0 || loadCases_ == 0) {
    result.adoptSolutions(std::move(rhs_));
    rhs_ = FE_Matrix();
    if (blockSolved_ && loadCases_ > 0) blockSolved_(0, loadCases_);
    return;
  }
  std::vector<double> values;
  std::vector<int> columns, rowStarts;
  buildMatrices(values, columns, rowStarts);
  const int nnz = static_cast<int>(values.size());
  std::vector<double> startingDiagonal(n, 0.0);
  for (int i = 0; i < n; ++i) {
    double rowMax = 0.0;
    for (std::size_t k = 0; k < columnRows_[i].size(); ++k) {
      rowMax = std::max(rowMax, std::fabs(valueRows_[i][k]));
      if (columnRows_[i][k] == i) startingDiagonal[i] = std::fabs(valueRows_[i][k]);
    }
    if (startingDiagonal[i] == 0.0) startingDiagonal[i] = rowMax;
    if (rowMax == 0.0)
      throw FE_SingularError(
          "The system is singular at equation " + std::to_string(i) + ": it has no stiffness", i);
  }

  applyColumnMoves();
  if (keepCopy_) copy_ = SystemCopy{values, columns, rowStarts, rhs_};

  SluCall call;
  // The library frees these arrays when the matrix is destroyed.
  double* nzval = doubleMalloc(nnz);
  int* colind = intMalloc(nnz);
  int* rowptr = intMalloc(n + 1);
  if (!nzval || !colind || !rowptr) {
    if (nzval) SUPERLU_FREE(nzval);
    if (colind) SUPERLU_FREE(colind);
    if (rowptr) SUPERLU_FREE(rowptr);
    throw FE_Error("Out of memory for the sparse system");
  }
  std::copy(values.begin(), values.end(), nzval);
  std::copy(columns.begin(), columns.end(), colind);
  std::copy(rowStarts.begin(), rowStarts.end(), rowptr);
  // The rows read as columns are the transpose: it is factorised, and the solve takes the
  // transposed system, as the library's driver does with a matrix given by rows.
  dCreate_CompCol_Matrix(&call.a, n, n, nnz, nzval, colind, rowptr, SLU_NC, SLU_D, SLU_GE);
  call.haveA = true;
  call.permR = intMalloc(n);
  call.permC = intMalloc(n);
  call.etree = intMalloc(n);
  if (!call.permR || !call.permC || !call.etree) throw FE_Error("Out of memory for the sparse system");

  superlu_options_t options;
  set_default_options(&options);
  options.ColPerm = MMD_AT_PLUS_A;
  options.SymmetricMode = YES;
  options.DiagPivotThresh = 0.001;
  options.PrintStat = NO;
  StatInit(&call.stat);
  call.haveStat = true;
  get_perm_c(options.ColPerm, &call.a, call.permC);
  sp_preorder(&options, &call.a, call.permC, call.etree, &call.ac);
  call.haveAC = true;
  GlobalLU_t glu{};
  int info = 0;
  dgstrf(&options, &call.ac, sp_ienv(2), sp_ienv(1), call.etree, nullptr, 0, call.permC, call.permR, &call.l,
         &call.u, &glu, &call.stat, &info);
  ++factorisations_;
  if (info > n)
    throw FE_Error("The sparse solver ran out of memory (" + std::to_string(info - n) + " bytes)");
  // L and U exist whenever the factorisation ran, also when it stopped at a zero pivot.
  call.haveLU = info >= 0;
  if (info > 0) {
    const int column = info - 1;
    int equation = column;
    for (int c = 0; c < n; ++c)
      if (call.permC[c] == column) equation = c;
    throw FE_SingularError("The system is singular at equation " + std::to_string(equation) + " (zero pivot)",
                           equation);
  }
  if (info < 0) throw FE_Error("The sparse solver refused argument " + std::to_string(-info));

  // The pivots are the diagonal of U, held in the diagonal blocks of L's supernodes.
  const auto* store = static_cast<const SCformat*>(call.l.Store);
  const auto* lval = static_cast<const double*>(store->nzval);
  for (int c = 0; c < n; ++c) {
    const int j = call.permC[c];
    const int fsupc = store->sup_to_col[store->col_to_sup[j]];
    const double pivot = lval[store->nzval_colptr[j] + (j - fsupc)];
    if (!(std::fabs(pivot) > kPivotRoundoff * startingDiagonal[c]) || !std::isfinite(pivot))
      throw FE_SingularError("The system is singular or unstable at equation " + std::to_string(c), c);
  }

  // The block is solved where the result keeps it, so that each block's results can be read
  // straight after its solve; a solve that fails leaves no solution behind.
  result.adoptSolutions(std::move(rhs_));
  rhs_ = FE_Matrix();
  FE_Matrix& solutions = result.solutionStore();
  try {
    if (!solveBlocks(&call.l, &call.u, call.permC, call.permR, solutions)) {
      // The first load case in order names the fault, as a solve case after case would.
      for (int lc = 0; lc < loadCases_; ++lc) checkFinite(solutions[lc], n, lc);
    }
  } catch (...) {
    result.discardValues();
    throw;
  }
  lastRightHandSides_ = loadCases_;
}

bool FE_SuperLUSolver::solveBlocks(void* factorL, void* factorU, int* permC, int* permR, FE_Matrix& store) {
  SuperMatrix& l = *static_cast<SuperMatrix*>(factorL);
  SuperMatrix& u = *static_cast<SuperMatrix*>(factorU);
  const int n = getNumEquations();
  const int blocks = (loadCases_ + kSolveBlock - 1) / kSolveBlock;
  const std::vector<std::pair<int, double>> exact(prescribed_.begin(), prescribed_.end());
  std::atomic<bool> finite{true};
  // The transposed solve takes load case after load case on its own scratch space, reading the
  // factors only: a block solved on another thread gives the same numbers bit for bit.
  std::vector<std::unique_ptr<SluStat>> stats(static_cast<std::size_t>(feThreadsFor(blocks, getThreadLimit())));
  for (auto& stat : stats) stat = std::make_unique<SluStat>();
  feRunOnCores(
      blocks, getThreadLimit(),
      [&](int block, int slot) {
        const int first = block * kSolveBlock;
        const int count = std::min(kSolveBlock, loadCases_ - first);
        SuperMatrix b{};
        dCreate_Dense_Matrix(&b, n, count, store[first], n, SLU_DN, SLU_D, SLU_GE);
        int info = 0;
        dgstrs(TRANS, &l, &u, permC, permR, &b, &stats[static_cast<std::size_t>(slot)]->stat, &info);
        Destroy_SuperMatrix_Store(&b);
        if (info < 0) throw FE_Error("The sparse solver refused argument " + std::to_string(-info));
        // The prescribed values go in exactly (the solve gives them only to roundoff), and the
        // rows are checked while they are in the cache.
        bool blockFinite = true;
        for (int lc = first; lc < first + count; ++lc) {
          double* row = store[lc];
          for (const auto& [e, v] : exact) row[e] = v;
          for (int i = 0; i < n && blockFinite; ++i) blockFinite = std::isfinite(row[i]);
        }
        if (!blockFinite) {
          finite = false;
          return;
        }
        if (blockSolved_) blockSolved_(first, count);
      },
      blockMonitor_);
  return finite;
}

void FE_SuperLUSolver::print(std::ostream& os) const {
  os << "Solver system of equations: (comp, colInd) pairs" << '\n';
  for (std::size_t i = 0; i < columnRows_.size(); ++i) {
    os << "Row : " << i << '\n';
    for (std::size_t k = 0; k < columnRows_[i].size(); ++k)
      os << "(" << valueRows_[i][k] << ", " << columnRows_[i][k] << ") ";
    os << '\n' << '\n';
  }
}
