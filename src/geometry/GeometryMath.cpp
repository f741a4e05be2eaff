#include "geometry/GeometryMath.h"

#include <cmath>
#include <stdexcept>

double normalizeAngle(double angle) {
  // Repeated subtraction never ends for an infinite angle and drifts for large ones; fmod is
  // exact, so one step gives the true remainder.
  if (!std::isfinite(angle)) {
    throw std::domain_error("Angle is not a finite number");
  }
  double result = std::fmod(angle, TWO_PI);
  if (result < 0.0) {
    result += TWO_PI;
  }
  // A tiny negative remainder rounds up to 2π when shifted; fold it (and -0) back to 0.
  if (result >= TWO_PI || result == 0.0) {
    result = 0.0;
  }
  return result;
}

double roundToMultiple(double value, double step) {
  if (step == 0.0) {
    return 0.0;
  }
  const double magnitude = std::fabs(step);
  // std::round goes half away from zero without the floor(x + 0.5) rounding slip just below .5.
  const double result = std::round(std::fabs(value / step)) * magnitude;
  return value < 0.0 ? -result : result;
}
