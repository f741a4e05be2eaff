#include "fe/FE_SuperLUSolver.h"

#include <slu_ddefs.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "fe/FE_Error.h"
#include "fe/FE_Result.h"
#include "fe/FE_Threads.h"

namespace {

// A pivot at or below this fraction of its equation's starting diagonal is roundoff of zero.
constexpr double kPivotRoundoff = 1.0e-14;

}  // namespace

// The library ends the process through this function on a failure of its own (an allocation it
// cannot make, an inconsistency it finds): it prints the message and calls exit. The library calls
// it through its symbol table, so this definition takes the place of the library's in the program,
// and such a failure comes back to the solver's caller as an exception instead: an allocation as
// std::bad_alloc, so the run says it ran out of memory, anything else as a solver error naming the
// library's message. The frames of the library between here and the caller hold nothing to undo
// but allocations, which a run that stops here gives up anyway.
extern "C" void superlu_abort_and_exit(char* message) {
  const std::string text = message ? message : "";
  if (text.find("MALLOC") != std::string::npos || text.find("alloc") != std::string::npos ||
      text.find("Malloc") != std::string::npos)
    throw std::bad_alloc();
  throw FE_Error("The sparse solver stopped: " + text.substr(0, text.find_last_not_of("\r\n") + 1));
}

// Owns the SuperLU structures of one factorisation, kept for the solves after it, and frees them
// on every exit.
struct FE_SuperLUSolver::Factors {
  SuperMatrix a{}, ac{}, l{}, u{};
  bool haveA = false, haveAC = false, haveLU = false;
  int* permR = nullptr;
  int* permC = nullptr;
  int* etree = nullptr;
  SuperLUStat_t stat{};
  bool haveStat = false;

  Factors() = default;
  Factors(const Factors&) = delete;
  Factors& operator=(const Factors&) = delete;
  ~Factors() {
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

namespace {

// The library's solve counts its operations in the statistics it is given: each thread needs
// its own.
struct SluStat {
  SuperLUStat_t stat{};
  SluStat() { StatInit(&stat); }
  ~SluStat() { StatFree(&stat); }
  SluStat(const SluStat&) = delete;
  SluStat& operator=(const SluStat&) = delete;
};

// Right-hand sides solved side by side: x holds equation i of lane c at x[i * kLanes + c].
constexpr int kLanes = 8;

// The library's transposed solve (its solve with TRANS) of kLanes right-hand sides at once,
// after its column permutation and before its row permutation: the sparse triangular solves with
// U' then L', each supernode's diagonal block solved as the reference triangular solve does it.
// Every lane takes the same operations in the same order as the library's solve of that
// right-hand side alone, so its numbers are the same bit for bit; side by side, the factors are
// read once for all the lanes rather than once per load case, and the lanes' sums vectorise.
void solveTransposedLanes(const SuperMatrix& lMatrix, const SuperMatrix& uMatrix, double* x) {
  const auto* l = static_cast<const SCformat*>(lMatrix.Store);
  const auto* u = static_cast<const NCformat*>(uMatrix.Store);
  const auto* lval = static_cast<const double*>(l->nzval);
  const auto* uval = static_cast<const double*>(u->nzval);
  const int* lsub = l->rowind;
  const int* lsubStart = l->rowind_colptr;
  const int* lnzStart = l->nzval_colptr;
  const int* firstColumn = l->sup_to_col;
  const int* usub = u->rowind;
  const int* unzStart = u->colptr;
  const int supernodes = l->nsuper;
  auto lane = [x](int i) { return x + static_cast<std::ptrdiff_t>(i) * kLanes; };
  double temp[kLanes];

  // x := inv(U') x
  for (int k = 0; k <= supernodes; ++k) {
    const int fsupc = firstColumn[k];
    const int nsupc = firstColumn[k + 1] - fsupc;
    const int nsupr = lsubStart[fsupc + 1] - lsubStart[fsupc];
    const double* diagonal = lval + lnzStart[fsupc];
    for (int jcol = fsupc; jcol < fsupc + nsupc; ++jcol) {
      double* xj = lane(jcol);
      for (int i = unzStart[jcol]; i < unzStart[jcol + 1]; ++i) {
        const double* xi = lane(usub[i]);
        const double v = uval[i];
        for (int c = 0; c < kLanes; ++c) xj[c] -= xi[c] * v;
      }
    }
    if (nsupc == 1) {
      double* xj = lane(fsupc);
      const double pivot = diagonal[0];
      for (int c = 0; c < kLanes; ++c) xj[c] /= pivot;
      continue;
    }
    // Upper, transposed, not unit: column j of the block against the values above it.
    for (int j = 0; j < nsupc; ++j) {
      double* xj = lane(fsupc + j);
      for (int c = 0; c < kLanes; ++c) temp[c] = xj[c];
      const double* column = diagonal + static_cast<std::ptrdiff_t>(j) * nsupr;
      for (int i = 0; i < j; ++i) {
        const double* xi = lane(fsupc + i);
        const double v = column[i];
        for (int c = 0; c < kLanes; ++c) temp[c] = temp[c] - v * xi[c];
      }
      const double pivot = column[j];
      for (int c = 0; c < kLanes; ++c) xj[c] = temp[c] / pivot;
    }
  }

  // x := inv(L') x
  for (int k = supernodes; k >= 0; --k) {
    const int fsupc = firstColumn[k];
    const int istart = lsubStart[fsupc];
    const int nsupr = lsubStart[fsupc + 1] - istart;
    const int nsupc = firstColumn[k + 1] - fsupc;
    const double* diagonal = lval + lnzStart[fsupc];
    for (int jcol = fsupc; jcol < fsupc + nsupc; ++jcol) {
      double* xj = lane(jcol);
      int iptr = istart + nsupc;
      for (int i = lnzStart[jcol] + nsupc; i < lnzStart[jcol + 1]; ++i, ++iptr) {
        const double* xi = lane(lsub[iptr]);
        const double v = lval[i];
        for (int c = 0; c < kLanes; ++c) xj[c] -= xi[c] * v;
      }
    }
    if (nsupc == 1) continue;
    // Lower, transposed, unit: from the last column back, against the values below.
    for (int j = nsupc - 1; j >= 0; --j) {
      double* xj = lane(fsupc + j);
      for (int c = 0; c < kLanes; ++c) temp[c] = xj[c];
      const double* column = diagonal + static_cast<std::ptrdiff_t>(j) * nsupr;
      for (int i = nsupc - 1; i > j; --i) {
        const double* xi = lane(fsupc + i);
        const double v = column[i];
        for (int c = 0; c < kLanes; ++c) temp[c] = temp[c] - v * xi[c];
      }
      for (int c = 0; c < kLanes; ++c) xj[c] = temp[c];
    }
  }
}

}  // namespace

FE_SuperLUSolver::FE_SuperLUSolver() : FE_Solver(kSparse) {
  setName("SuperLU");
}

FE_SuperLUSolver::~FE_SuperLUSolver() = default;

void FE_SuperLUSolver::initialize(const FE_Mesh& /*mesh*/, const FE_LoadCases& loadCases) {
  allocate(getNumEquations(), static_cast<int>(loadCases.size()));
}

void FE_SuperLUSolver::allocate(int equations, int loadCases) {
  if (equations < 0 || loadCases < 0) throw FE_Error("Sparse solver sized with a negative count");
  setNumEquations(equations);
  loadCases_ = loadCases;
  columnRows_.assign(equations, {});
  valueRows_.assign(equations, {});
  loads_.assign(static_cast<std::size_t>(loadCases), {});
  storedEntries_ = 0;
  prescribed_.clear();
  exact_.clear();
  columnMoves_.clear();
  factors_.reset();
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
    auto& f = loads_[static_cast<std::size_t>(lc)];
    for (int k = 0; k < m; ++k)
      if (row[k] != 0.0) f.emplace_back(equations[k], row[k]);
  }
}

void FE_SuperLUSolver::addToLoadVector(int loadCase, const std::vector<double>& values,
                                       const std::vector<int>& equations) {
  if (loadCase < 0 || loadCase >= loadCases_)
    throw FE_Error("Load case " + std::to_string(loadCase) + " out of range");
  if (equations.size() < values.size()) throw FE_Error("Fewer equations than load values");
  auto& f = loads_[static_cast<std::size_t>(loadCase)];
  for (std::size_t k = 0; k < values.size(); ++k) {
    checkEquation(equations[k]);
    // A sum that starts at zero is never -0, and adding a zero to it changes nothing: the
    // dense block laid out later from the entries holds the same numbers as one summed in place.
    if (values[k] != 0.0) f.emplace_back(equations[k], values[k]);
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
  loads_.clear();
  prescribed_.clear();
  exact_.clear();
  columnMoves_.clear();
  factors_.reset();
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

void FE_SuperLUSolver::settleColumnMoves() {
  // A share moved onto an equation that is itself prescribed later would only be overwritten.
  std::vector<std::pair<int, double>> moves;
  moves.reserve(columnMoves_.size());
  for (const auto& m : columnMoves_)
    if (prescribed_.count(m.first) == 0) moves.push_back(m);
  columnMoves_ = std::move(moves);
  exact_.assign(prescribed_.begin(), prescribed_.end());
}

void FE_SuperLUSolver::layOutLoads(int first, int count, double* rows) const {
  const auto n = static_cast<std::size_t>(getNumEquations());
  for (int c = 0; c < count; ++c) {
    double* f = rows + static_cast<std::size_t>(c) * n;
    std::fill(f, f + n, 0.0);
    for (const auto& [e, v] : loads_[static_cast<std::size_t>(first + c)]) f[e] += v;
    // After every load, in the order the values were prescribed, so each right-hand side takes
    // the same roundoff as when the shares were moved one prescribed value at a time.
    for (const auto& [i, amount] : columnMoves_) f[i] -= amount;
  }
}

void FE_SuperLUSolver::solveLaidOut(int count, double* rows, void* stat) const {
  const int n = getNumEquations();
  if (librarySolve_) {
    SuperMatrix b{};
    dCreate_Dense_Matrix(&b, n, count, rows, n, SLU_DN, SLU_D, SLU_GE);
    int info = 0;
    dgstrs(TRANS, &factors_->l, &factors_->u, factors_->permC, factors_->permR, &b,
           static_cast<SuperLUStat_t*>(stat), &info);
    Destroy_SuperMatrix_Store(&b);
    if (info < 0) throw FE_Error("The sparse solver refused argument " + std::to_string(-info));
  } else {
    const auto stride = static_cast<std::size_t>(n);
    std::vector<double> lanes(stride * kLanes);
    const int* permC = factors_->permC;
    const int* permR = factors_->permR;
    for (int from = 0; from < count; from += kLanes) {
      const int used = std::min(kLanes, count - from);
      double* b = rows + static_cast<std::size_t>(from) * stride;
      // Pc' b, as the library permutes before its solve; a lane without a load case solves zeros.
      for (int k = 0; k < n; ++k) {
        double* x = &lanes[static_cast<std::size_t>(permC[k]) * kLanes];
        for (int c = 0; c < used; ++c)
          x[c] = b[static_cast<std::size_t>(c) * stride + static_cast<std::size_t>(k)];
        for (int c = used; c < kLanes; ++c) x[c] = 0.0;
      }
      solveTransposedLanes(factors_->l, factors_->u, lanes.data());
      // Pr' x, as the library permutes after it.
      for (int c = 0; c < used; ++c) {
        double* x = b + static_cast<std::size_t>(c) * stride;
        for (int k = 0; k < n; ++k)
          x[k] = lanes[static_cast<std::size_t>(permR[k]) * kLanes + static_cast<std::size_t>(c)];
      }
    }
  }
  // The prescribed values go in exactly (the solve gives them only to roundoff).
  for (int c = 0; c < count; ++c) {
    double* row = rows + static_cast<std::size_t>(c) * static_cast<std::size_t>(n);
    for (const auto& [e, v] : exact_) row[e] = v;
  }
}

void FE_SuperLUSolver::solve(FE_Result& result) {
  const int n = getNumEquations();
  if (static_cast<int>(columnRows_.size()) != n || static_cast<int>(loads_.size()) != loadCases_)
    throw FE_Error("The sparse solver was not initialised for this system");
  factors_.reset();
  if (n == 0 || loadCases_ == 0) {
    result.adoptSolutions(FE_Matrix(loadCases_, n));
    if (blockSolved_ && loadCases_ > 0) blockSolved_(0, loadCases_, nullptr);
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

  settleColumnMoves();
  if (keepCopy_) {
    FE_Matrix loads(loadCases_, n);
    layOutLoads(0, loadCases_, loads.data());
    copy_ = SystemCopy{values, columns, rowStarts, std::move(loads)};
  }

  auto factors = std::make_unique<Factors>();
  Factors& call = *factors;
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
  // The matrix and its ordering are the factorisation's input only; the solves read L and U.
  if (call.haveAC) {
    Destroy_CompCol_Permuted(&call.ac);
    call.haveAC = false;
  }
  if (call.haveA) {
    Destroy_CompCol_Matrix(&call.a);
    call.haveA = false;
  }
  if (call.etree) {
    SUPERLU_FREE(call.etree);
    call.etree = nullptr;
  }
  factors_ = std::move(factors);

  // The kept rows are solved where the result keeps them, the others in scratch space, so that
  // each block's results can be read straight after its solve; a solve that fails leaves no
  // solution behind.
  std::vector<int> rowOf(static_cast<std::size_t>(loadCases_), -1);
  int kept = 0;
  for (int lc = 0; lc < loadCases_; ++lc)
    if (keptCases_.empty() || !blockSolved_ ||
        (static_cast<std::size_t>(lc) < keptCases_.size() && keptCases_[lc]))
      rowOf[static_cast<std::size_t>(lc)] = kept++;
  try {
    result.adoptKeptSolutions(FE_Matrix(kept, n), rowOf, n);
    const int bad = solveBlocks(result.solutionStore(), rowOf);
    if (bad >= 0) {
      // The first load case in order names the fault, as a solve case after case would.
      std::vector<double> row(static_cast<std::size_t>(n));
      solveAgain(bad, 1, row.data());
      checkFinite(row.data(), n, bad);
    }
  } catch (...) {
    result.discardValues();
    throw;
  }
  lastRightHandSides_ = loadCases_;
}

int FE_SuperLUSolver::solveBlocks(FE_Matrix& store, const std::vector<int>& rowOf) {
  const int n = getNumEquations();
  // Blocks of load cases next to each other, all kept or all not.
  std::vector<std::pair<int, int>> blocks;
  for (int first = 0; first < loadCases_;) {
    const bool keep = rowOf[static_cast<std::size_t>(first)] >= 0;
    int count = 1;
    while (count < kSolveBlock && first + count < loadCases_ &&
           (rowOf[static_cast<std::size_t>(first + count)] >= 0) == keep)
      ++count;
    blocks.emplace_back(first, count);
    first += count;
  }
  std::atomic<int> firstBad{loadCases_};
  // The transposed solve takes load case after load case on its own scratch space, reading the
  // factors only: a block solved on another thread gives the same numbers bit for bit.
  const int threads = feThreadsFor(static_cast<int>(blocks.size()), getThreadLimit());
  std::vector<std::unique_ptr<SluStat>> stats(static_cast<std::size_t>(threads));
  for (auto& stat : stats) stat = std::make_unique<SluStat>();
  std::vector<std::vector<double>> scratch(static_cast<std::size_t>(threads));
  feRunOnCores(
      static_cast<int>(blocks.size()), getThreadLimit(),
      [&](int block, int slot) {
        const auto [first, count] = blocks[static_cast<std::size_t>(block)];
        const int row = rowOf[static_cast<std::size_t>(first)];
        double* rows = nullptr;
        if (row >= 0) {
          rows = store[row];
        } else {
          std::vector<double>& own = scratch[static_cast<std::size_t>(slot)];
          own.resize(static_cast<std::size_t>(kSolveBlock) * static_cast<std::size_t>(n));
          rows = own.data();
        }
        layOutLoads(first, count, rows);
        solveLaidOut(count, rows, &stats[static_cast<std::size_t>(slot)]->stat);
        // The rows are checked while they are in the cache.
        for (int c = 0; c < count; ++c) {
          const double* solution = rows + static_cast<std::size_t>(c) * static_cast<std::size_t>(n);
          bool finite = true;
          for (int i = 0; i < n && finite; ++i) finite = std::isfinite(solution[i]);
          if (finite) continue;
          int seen = firstBad.load();
          while (first + c < seen && !firstBad.compare_exchange_weak(seen, first + c)) {
          }
          return;
        }
        if (blockSolved_) blockSolved_(first, count, rows);
      },
      blockMonitor_);
  return firstBad < loadCases_ ? firstBad.load() : -1;
}

bool FE_SuperLUSolver::solveAgain(int first, int count, double* rows) const {
  if (!factors_ || first < 0 || count < 0 || first + count > loadCases_) return false;
  SluStat stat;
  for (int from = first; from < first + count; from += kSolveBlock) {
    const int cases = std::min(kSolveBlock, first + count - from);
    double* block =
        rows + static_cast<std::size_t>(from - first) * static_cast<std::size_t>(getNumEquations());
    layOutLoads(from, cases, block);
    solveLaidOut(cases, block, &stat.stat);
  }
  return true;
}

std::size_t FE_SuperLUSolver::keptBytes() const {
  std::size_t bytes = 0;
  for (const auto& f : loads_) bytes += f.capacity() * sizeof(f[0]) + sizeof(f);
  for (const auto& c : columnRows_) bytes += c.capacity() * sizeof(int) + sizeof(c);
  for (const auto& v : valueRows_) bytes += v.capacity() * sizeof(double) + sizeof(v);
  if (factors_ && factors_->haveLU) {
    const auto* l = static_cast<const SCformat*>(factors_->l.Store);
    const auto* u = static_cast<const NCformat*>(factors_->u.Store);
    bytes += static_cast<std::size_t>(l->nnz) * (sizeof(double) + sizeof(int));
    bytes += static_cast<std::size_t>(u->nnz) * (sizeof(double) + sizeof(int));
  }
  return bytes;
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
