#pragma once

#include "units/UnitKeys.h"

// Bounds of a placed load's magnitudes, either sign, in pounds and feet, as the analysis applies
// them and the load dialogs refuse them. Far beyond any load a bridge carries (the heaviest
// structures built weigh about 2e10 lb in all), and far enough inside the range of the numbers
// that the solver's products of them with the members' stiffnesses and the report's sums stay
// finite.
namespace placed_load_bounds {

inline constexpr double kMostForceLb = 1.0e12;
inline constexpr double kMostMomentLbFt = 1.0e15;
// A settlement of a hundred feet, or a support turned a quarter turn, is no settlement.
inline constexpr double kMostSettlementFt = 100.0;
inline constexpr double kMostRotationRad = 1.5707963267948966;

// The bound of a magnitude of the quantity ("force", "linear_moment", "minor_length", "angle"...).
inline double magnitudeBound(UnitKey quantity) {
  if (quantity == unit_key::kMinorLength) return kMostSettlementFt;
  if (quantity == unit_key::kAngle) return kMostRotationRad;
  if (quantity == unit_key::kMoment || quantity == unit_key::kLinearMoment) return kMostMomentLbFt;
  return kMostForceLb;
}

}  // namespace placed_load_bounds
