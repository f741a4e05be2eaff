#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "fe/FE_Matrix.h"
#include "fe/FE_Solver.h"

// Sparse solver on SuperLU (kept inside the .cpp): the matrix is held as sorted rows, handed
// over compressed by rows, ordered by minimum degree on A^T + A with symmetric-mode diagonal
// pivoting, factorised once and solved for all load cases against that factorisation. The loads
// are held per load case as the entries they add, in the order added; a block of load cases is
// laid out dense only when it is solved, in the result's store for the kept cases and in scratch
// space for the others. The factors and the loads stay after the solve, so that rows not kept can
// be worked out again.
class FE_SuperLUSolver : public FE_Solver {
 public:
  // Load cases per call of the library's solve. The solve takes its load cases one after
  // another, but sets aside scratch space for all it is given; in blocks that space stays small
  // and is reused. The blocks are also what the threads share out, what the caller is asked
  // about between, and, for the load cases whose rows are not kept, the scratch rows per thread.
  static constexpr int kSolveBlock = 64;

  FE_SuperLUSolver();
  ~FE_SuperLUSolver() override;

  void initialize(const FE_Mesh& mesh, const FE_LoadCases& loadCases) override;
  // Row and column decoupled: the column's entries times the value move to the right-hand
  // side (of every load case, at the solve), the diagonal keeps its assembled magnitude, and
  // u[e] is the value exactly.
  void setPrescribedValue(int equation, double value) override;
  void addToLoadVector(int loadCase, const std::vector<double>& values,
                       const std::vector<int>& equations) override;
  void clear() override;
  void prepareSolution(FE_Result& result) override;
  void solve(FE_Result& result) override;
  void assembleMatrix(const FE_Matrix& matrix, const std::vector<int>& equations) override;
  void assembleLoadMatrix(const FE_Matrix& loads, const std::vector<int>& equations) override;
  void print(std::ostream& os) const override;
  bool reportsSolvedBlocks() const override { return true; }
  bool solveAgain(int first, int count, double* rows) const override;
  // Solves with the library's own solve rather than the side-by-side one that gives the same
  // numbers (tests and benchmarks compare the two).
  void useLibrarySolve(bool library) { librarySolve_ = library; }
  // Bytes the solver keeps after the solve: the factors, the loads and the matrix.
  std::size_t keptBytes() const;

  // Sizes the system directly (equations, load cases), as initialize does.
  void allocate(int equations, int loadCases);
  int getStoredEntries() const { return storedEntries_; }
  double getTolerance() const { return tolerance_; }
  // Entry (row, column), 0 when not stored.
  double getEntry(int row, int column) const;
  // The compressed system as handed to the library, kept on request (benchmarks compare the
  // library's bare call on it).
  struct SystemCopy {
    std::vector<double> values;
    std::vector<int> columns;
    std::vector<int> rowStarts;
    FE_Matrix loads;
  };
  void keepSystemCopy(bool keep) { keepCopy_ = keep; }
  const SystemCopy& getSystemCopy() const { return copy_; }
  // How many factorisations have run (one per solve).
  int getFactorisationCount() const { return factorisations_; }
  // Load cases solved against the last factorisation.
  int getLastRightHandSides() const { return lastRightHandSides_; }

 private:
  struct Factors;
  double& findOrInsert(int row, int column);
  // Drops entries below the tolerance and fills the compressed-row arrays.
  void buildMatrices(std::vector<double>& values, std::vector<int>& columns, std::vector<int>& rowStarts);
  // Keeps the column shares that reach equations not prescribed, in the order they arose.
  void settleColumnMoves();
  // The right-hand sides of load cases [first, first + count) into rows, as a dense block
  // summed in the order the loads came, less the moved column shares.
  void layOutLoads(int first, int count, double* rows) const;
  // Solves the laid-out block in place against the kept factors, the prescribed values put in
  // exactly; stat is the calling thread's.
  void solveLaidOut(int count, double* rows, void* stat) const;
  // The load cases solved against the factors in blocks shared out over the threads, kept rows
  // in the store. The first load case whose solution is not finite, or -1.
  int solveBlocks(FE_Matrix& store, const std::vector<int>& rowOf);

  std::vector<std::vector<int>> columnRows_;
  std::vector<std::vector<double>> valueRows_;
  // Per load case, (equation, value) in the order added; a zero adds nothing and is left out.
  std::vector<std::vector<std::pair<int, double>>> loads_;
  int storedEntries_ = 0;
  int loadCases_ = 0;
  double tolerance_ = 1.0e-16;
  std::map<int, double> prescribed_;
  std::vector<std::pair<int, double>> exact_;  // prescribed_ as a list, for the solves
  // Column shares of non-zero prescribed values, (equation, amount), in the order they arose.
  std::vector<std::pair<int, double>> columnMoves_;
  std::unique_ptr<Factors> factors_;
  int factorisations_ = 0;
  bool keepCopy_ = false;
  bool librarySolve_ = false;
  SystemCopy copy_;
  int lastRightHandSides_ = 0;
};
