#pragma once

// Reference conversions for the formula tests, defined from the exact unit definitions rather
// than taken from the code under test: internal values are in feet, pounds and pounds per
// square foot.

#include <cmath>

namespace formula_test {

constexpr double kNewtonsPerPound = 0.45359237 * 9.80665;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kPsfPerMPa = 1.0e6 * kMetresPerFoot * kMetresPerFoot / kNewtonsPerPound;

// Formula units to internal values.
inline double ksi(double x) {
  return x * 144000.0;
}
inline double psi(double x) {
  return x * 144.0;
}
inline double MPa(double x) {
  return x * kPsfPerMPa;
}
inline double inch(double x) {
  return x / 12.0;
}
inline double mm(double x) {
  return x / 304.8;
}
inline double kip(double x) {
  return x * 1000.0;
}
inline double lb(double x) {
  return x;
}
inline double newton(double x) {
  return x / kNewtonsPerPound;
}
inline double in2(double x) {
  return x / 144.0;
}
inline double in4(double x) {
  return x / 20736.0;
}
inline double kipIn(double x) {
  return x * 1000.0 / 12.0;
}
inline double lbIn(double x) {
  return x / 12.0;
}
inline double pcf(double x) {
  return x;
}
inline double degrees(double x) {
  return x * 3.14159265358979323846 / 180.0;
}
// Square roots of stresses travel as roots of internal stresses.
inline double rootKsi(double x) {
  return x * std::sqrt(144000.0);
}
inline double rootPsi(double x) {
  return x * 12.0;
}

}  // namespace formula_test
