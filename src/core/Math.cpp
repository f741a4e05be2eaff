/*
 * Small numeric helpers: comparison with a tolerance, linear interpolation, hypotenuse, degree
 * conversion and rounding to int. They keep no state between calls. Math::interpolate relies on
 * linearInterpolate and turns its status into thrown strings.
 */
#include "core/Math.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kTolerance = 1e-12;

// atan(1) is the angle of 45 degrees in radians.
const double kRadiansPerDegree = std::atan(1.0) / 45.0;

}  // namespace

bool Math::compare(double a, std::string op, double b) {
  // For a = 1 and b = 1 + 1e-13 only equal is set, so ">=" and "<=" both hold while "<" does not.
  const bool equal = std::fabs(a - b) <= kTolerance;
  const bool greater = a - b > kTolerance;
  const bool less = b - a > kTolerance;
  if (op == "==") return equal;
  if (op == "!=") return std::fabs(a - b) > kTolerance;
  if (op == ">") return greater;
  if (op == "<") return less;
  if (op == ">=") return equal || greater;
  if (op == "<=") return equal || less;
  throw std::string("Unknown comparison type in Math::compare");
}

double Math::interpolate(double x1, double x2, double y1, double y2, double x) {
  int status = kInterpolated;
  const double y = linearInterpolate(x1, x2, y1, y2, x, status);
  if (status == kExtrapolated) throw std::string("Performed extrapolation in Math::interpolate");
  if (status == kInterpolationImpossible)
    throw std::string("Unable to perform interpolation in Math::interpolate");
  return y;
}

double linearInterpolate(double x1, double x2, double y1, double y2, double x, int& status) {
  const bool inside = (x1 <= x && x <= x2) || (x2 <= x && x <= x1);
  status = inside ? kInterpolated : kExtrapolated;
  const double dx = x2 - x1;
  // From (2, 10) to (4, 20), x = 3 gives 10 + 1 * 10 / 2 = 15; x = 5 gives 25 with kExtrapolated.
  if (dx != 0.0) return y1 + (x - x1) * (y2 - y1) / dx;
  // With x1 = x2 and equal y values the result is y1, but the status still says kExtrapolated
  // unless x equals x1.
  if (y1 == y2) return y1;
  status = kInterpolationImpossible;
  return 0.0;
}

double hypotenuse(double a, double b) {
  const double absA = std::fabs(a);
  const double absB = std::fabs(b);
  if (absA == 0.0) return absB;
  if (absB == 0.0) return absA;
  // Dividing by the larger side keeps the ratio at most 1, so its square cannot overflow: 3 and 4
  // give 0.75, then 4 * 1.25 = 5. The zero tests above rule out 0 / 0.
  if (absB <= absA) {
    const double ratio = absB / absA;
    return absA * std::sqrt(ratio * ratio + 1.0);
  }
  const double ratio = absA / absB;
  return absB * std::sqrt(ratio * ratio + 1.0);
}

double toRadians(double degrees) {
  return degrees * kRadiansPerDegree;
}

int roundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  // The limits are tested before the cast because converting a double outside the int range is
  // undefined.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}
