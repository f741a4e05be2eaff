#pragma once

// Reference conversions for the checks' tests, from the exact unit definitions: internal values
// are in feet, pounds and pounds per square foot.

namespace check_test {

constexpr double kNewtonsPerPound = 0.45359237 * 9.80665;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kPsfPerMPa = 1.0e6 * kMetresPerFoot * kMetresPerFoot / kNewtonsPerPound;

inline double inch(double x) {
  return x / 12.0;
}
inline double mm(double x) {
  return x / 304.8;
}
inline double in2(double x) {
  return x / 144.0;
}
inline double mm2(double x) {
  return x / (304.8 * 304.8);
}
inline double ksi(double x) {
  return x * 144000.0;
}
inline double MPa(double x) {
  return x * kPsfPerMPa;
}

// |actual - expected| within the relative tolerance of the expected value.
inline bool nearRelative(double actual, double expected, double tolerance) {
  const double scale = expected < 0.0 ? -expected : expected;
  const double difference = actual > expected ? actual - expected : expected - actual;
  return difference <= tolerance * (scale > 0.0 ? scale : 1.0);
}

}  // namespace check_test
