#pragma once

#include <cstddef>
#include <vector>

#include "fe/FE_Matrix.h"
#include "fe/FE_Solver.h"

// Symmetric band solver with an LDL^T (Crout) factorisation without pivoting. The lower
// triangle is stored by diagonals: entry (p, q), p >= q, p - q < b, at (b - 1 - (p - q)) * N + p.
// A pivot that is zero or negative, or zero at roundoff level against the equation's starting
// diagonal, stops the factorisation with FE_SingularError.
class FE_BandSolver : public FE_Solver {
 public:
  // The largest band accepted; beyond it the sparse solver is the way out.
  static constexpr std::size_t kMaxBandBytes = std::size_t{2} * 1024 * 1024 * 1024;

  FE_BandSolver();
  // A zero system of N equations, half-bandwidth b and the given load cases, for direct use.
  FE_BandSolver(int equations, int bandwidth, int loadCases);

  void initialize(const FE_Mesh& mesh, const FE_LoadCases& loadCases) override;
  void setPrescribedValue(int equation, double value) override;
  void addToLoadVector(int loadCase, const std::vector<double>& values,
                       const std::vector<int>& equations) override;
  void clear() override;
  void prepareSolution(FE_Result& result) override;
  void solve(FE_Result& result) override;
  void assembleMatrix(const FE_Matrix& matrix, const std::vector<int>& equations) override;
  void assembleLoadMatrix(const FE_Matrix& loads, const std::vector<int>& equations) override;
  void print(std::ostream& os) const override;

  void factor();
  // Solves load case lc into x (N values) with the factors.
  void solveLoadCase(double* x, int loadCase) const;
  int getBandwidth() const { return bandwidth_; }
  int getBandEquations() const { return bandEquations_; }
  int computeBandwidth(const FE_Mesh& mesh) const;

 private:
  void allocate(int equations, int bandwidth, int loadCases);
  double& entry(int p, int q) {
    return band_[static_cast<std::size_t>(bandwidth_ - 1 - (p - q)) * bandEquations_ + p];
  }
  double entry(int p, int q) const {
    return band_[static_cast<std::size_t>(bandwidth_ - 1 - (p - q)) * bandEquations_ + p];
  }
  void solveInPlace(double* x) const;

  std::vector<double> band_;
  FE_Matrix rhs_;
  int bandwidth_ = 0;
  int bandEquations_ = 0;
  int loadCases_ = 0;
  bool factored_ = false;
};
