#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "fe/FE_LoadCase.h"

class FE_Matrix;
class FE_Mesh;
class FE_Result;

// Stores, assembles and solves K u = f with one right-hand side per load case, all against one
// factorisation. A system that cannot be solved raises FE_SingularError naming the equation;
// a solution is never handed on with inf or NaN in it.
class FE_Solver {
 public:
  static constexpr int kBand = 0;
  static constexpr int kSparse = 1;

  FE_Solver() : FE_Solver(kSparse) {}
  explicit FE_Solver(int type) : solverType_(type) {}
  FE_Solver(const FE_Solver&) = delete;
  FE_Solver& operator=(const FE_Solver&) = delete;
  virtual ~FE_Solver() = default;

  // Sizes the system for the number of equations and load cases, all zero.
  virtual void initialize(const FE_Mesh& mesh, const FE_LoadCases& loadCases) = 0;
  // u[equation] = value in every load case. Comes after every contribution to that equation.
  virtual void setPrescribedValue(int equation, double value) = 0;
  virtual void addToLoadVector(int loadCase, const std::vector<double>& values,
                               const std::vector<int>& equations) = 0;
  virtual void clear() = 0;
  virtual void prepareSolution(FE_Result& result) = 0;
  // Solves every load case; the right-hand-side block becomes the result's store.
  virtual void solve(FE_Result& result) = 0;
  virtual void assembleMatrix(const FE_Matrix& matrix, const std::vector<int>& equations) = 0;
  virtual void assembleLoadMatrix(const FE_Matrix& loads, const std::vector<int>& equations) = 0;
  virtual void print(std::ostream& os) const = 0;

  // Asked on the calling thread between blocks of load cases; a false answer stops the solve
  // with FE_Cancelled and hands no solution on.
  void setBlockMonitor(std::function<bool()> monitor) { blockMonitor_ = std::move(monitor); }
  // Called, on any of the solve's threads, with each block of load cases (first, count) as soon
  // as its solutions are final, so that they are read while in the cache: rows holds them case
  // after case (equations values each), in the result's store for kept cases, in scratch space
  // reused once the call returns for the others. A solver that does not call it
  // (reportsSolvedBlocks false) leaves the reading to after the solve and keeps every row.
  void setBlockSolved(std::function<void(int first, int count, const double* rows)> solved) {
    blockSolved_ = std::move(solved);
  }
  virtual bool reportsSolvedBlocks() const { return false; }
  // Which load cases' rows the result keeps after the solve (empty: every one). Set before the
  // solve; only a solver that reports solved blocks leaves rows out.
  void setKeptCases(std::vector<bool> kept) { keptCases_ = std::move(kept); }
  // After the solve: the solutions of load cases [first, first + count) worked out again, the
  // same numbers as the solve's, into rows (count x equations). False when the solver keeps
  // nothing to work them out from.
  virtual bool solveAgain(int /*first*/, int /*count*/, double* /*rows*/) const { return false; }
  // Threads for the solves of the load cases: 0 (the default) takes every core the process may
  // run on. The answers do not depend on it.
  void setThreadLimit(int threads) { threadLimit_ = threads > 0 ? threads : 0; }
  int getThreadLimit() const { return threadLimit_; }

  int getSolverType() const { return solverType_; }
  std::string getName() const { return name_; }
  int getNumEquations() const { return numEquations_; }
  void setNumEquations(int n) { numEquations_ = n; }

 protected:
  void setName(const std::string& name) { name_ = name; }
  // Raises FE_SingularError when the equation is outside the system.
  void checkEquation(int equation) const;
  // Raises FE_SingularError at the first inf or NaN of the solution row.
  static void checkFinite(const double* row, int n, int loadCase);

  std::function<bool()> blockMonitor_;
  std::function<void(int, int, const double*)> blockSolved_;
  std::vector<bool> keptCases_;
  int threadLimit_ = 0;

 private:
  int solverType_;
  std::string name_ = "default";
  int numEquations_ = 0;
};
