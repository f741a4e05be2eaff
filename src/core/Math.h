#pragma once

#include <string>

// Numeric helpers shared by the model, the loads, the checks and the graphics. Failures are
// thrown as plain std::string texts, which the callers catch where they expect them.
namespace Math {

// Compares a and b by the operator text "==", "!=", ">", "<", ">=" or "<=", treating values
// within 1e-12 of each other as equal. Throws std::string for any other operator text.
bool compare(double a, std::string op, double b);

// Linear interpolation that refuses to extrapolate: throws std::string when x lies outside
// [x1, x2] or when x1 = x2 with y1 != y2. Use linearInterpolate for the status instead.
double interpolate(double x1, double x2, double y1, double y2, double x);

}  // namespace Math

// Status values of linearInterpolate.
inline constexpr int kInterpolated = 0;
inline constexpr int kExtrapolated = 1;
inline constexpr int kInterpolationImpossible = 2;

// y at x on the line through (x1, y1) and (x2, y2). status is kInterpolated when x lies between
// x1 and x2 (ends included, either order), else kExtrapolated; kInterpolationImpossible, with the
// result 0, when x1 = x2 and y1 != y2.
double linearInterpolate(double x1, double x2, double y1, double y2, double x, int& status);

// sqrt(a^2 + b^2) without squaring a large value, so it neither overflows nor underflows early.
double hypotenuse(double a, double b);

double toRadians(double degrees);

// The nearest int, halves away from zero; values beyond the int range give its ends and NaN
// gives 0, so a pixel position computed from a wild value stays defined.
int roundToInt(double value);
