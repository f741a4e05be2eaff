#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "fe/FE_Matrix.h"
#include "fe/FE_Solver.h"

// Sparse solver on SuperLU (kept inside the .cpp): the matrix is held as sorted rows, handed
// over compressed by rows, ordered by minimum degree on A^T + A with symmetric-mode diagonal
// pivoting, factorised once and solved for all load cases against that factorisation. The
// right-hand-side block (load case after load case) is solved in place and becomes the result's
// store.
class FE_SuperLUSolver : public FE_Solver {
 public:
  FE_SuperLUSolver();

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
  double& findOrInsert(int row, int column);
  // Drops entries below the tolerance and fills the compressed-row arrays.
  void buildMatrices(std::vector<double>& values, std::vector<int>& columns, std::vector<int>& rowStarts);
  // Subtracts the moved column shares from every load case's right-hand side.
  void applyColumnMoves();
  // The load cases solved against the factors in blocks shared out over the threads.
  // l and u are the library's factors (its types stay inside the .cpp). Solves the store in
  // place; false when a solution is not finite.
  bool solveBlocks(void* l, void* u, int* permC, int* permR, FE_Matrix& store);

  std::vector<std::vector<int>> columnRows_;
  std::vector<std::vector<double>> valueRows_;
  FE_Matrix rhs_;  // load cases x equations: entry lc * n + equation
  int storedEntries_ = 0;
  int loadCases_ = 0;
  double tolerance_ = 1.0e-16;
  std::map<int, double> prescribed_;
  // Column shares of non-zero prescribed values, (equation, amount), in the order they arose.
  std::vector<std::pair<int, double>> columnMoves_;
  int factorisations_ = 0;
  bool keepCopy_ = false;
  SystemCopy copy_;
  int lastRightHandSides_ = 0;
};
