/*
 * Two guards for solvers: one rejects an equation index outside 0 to numEquations_ - 1, the other
 * scans a solution row in order and throws at its first inf or NaN, passing that equation's index
 * on.
 */
#include "fe/FE_Solver.h"

#include <cmath>
#include <string>

#include "fe/FE_Error.h"

void FE_Solver::checkEquation(int equation) const {
  if (equation < 0 || equation >= numEquations_)
    throw FE_Error("Equation " + std::to_string(equation) + " is outside the system of " +
                   std::to_string(numEquations_) + " equations");
}

void FE_Solver::checkFinite(const double* row, int n, int loadCase) {
  for (int e = 0; e < n; ++e)
    if (!std::isfinite(row[e]))
      throw FE_SingularError("The solution of load case " + std::to_string(loadCase) +
                                 " is not finite at equation " + std::to_string(e) +
                                 ": the system is singular",
                             e);
}
