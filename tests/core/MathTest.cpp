/*
 * Checks the tolerant comparison, linear interpolation and small geometry helpers of the maths
 * core against tables of fixed values. Interpolation is tested in two forms: one reports its
 * outcome through a status argument, the other throws a text for the same inputs. Failures arrive
 * as thrown std::string objects, which a shared helper turns into comparable text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core/Math.h"

namespace {

// Only a std::string is caught; an exception of another type leaves the helper and fails the test.
std::string thrownText(auto&& call) {
  try {
    call();
  } catch (const std::string& text) {
    return text;
  }
  return "nothing thrown";
}

TEST(MathCompare, OperatorsWithTolerance) {
  const struct {
    double a;
    const char* op;
    double b;
    bool result;
  } cases[] = {
      {1.0, "==", 1.0 + 1e-13, true},  {1.0, "==", 1.0 + 1e-11, false}, {1.0, "!=", 1.0 + 1e-11, true},
      {1.0, "!=", 1.0 + 1e-13, false}, {2.0, ">=", 2.0 - 1e-13, true},  {2.0, ">", 2.0 - 1e-13, false},
      {2.0, ">", 2.0 - 1e-11, true},   {2.0, "<", 2.0 + 1e-11, true},   {2.0, "<", 2.0 + 1e-13, false},
      {2.0, "<=", 2.0 + 1e-13, true},  {2.0, "<=", 1.0, false},         {2.0, ">=", 3.0, false},
  };
  // Differences of 1e-13 count as equal and 1e-11 as different, so 2.0 > 2.0 - 1e-13 is false
  // while >= holds.
  for (const auto& c : cases) EXPECT_EQ(Math::compare(c.a, c.op, c.b), c.result) << c.a << c.op << c.b;
}

TEST(MathCompare, UnknownOperatorThrowsItsText) {
  for (const char* op : {"", "=", "=>", "eq"})
    EXPECT_EQ(thrownText([op] { Math::compare(1.0, op, 1.0); }), "Unknown comparison type in Math::compare")
        << op;
}

TEST(MathInterpolation, LinearInterpolateStatus) {
  const struct {
    double x1, x2, y1, y2, x;
    double result;
    int status;
  } cases[] = {
      {0, 10, 0, 100, 15, 150, kExtrapolated},
      {0, 10, 0, 100, 10, 100, kInterpolated},
      {0, 10, 0, 100, 2.5, 25, kInterpolated},
      {10, 0, 100, 0, 0, 0, kInterpolated},  // descending x, end included
      {10, 0, 100, 0, -5, -50, kExtrapolated},
      {5, 5, 1, 2, 5, 0, kInterpolationImpossible},
      {5, 5, 3, 3, 7, 3, kExtrapolated},
      {5, 5, 3, 3, 5, 3, kInterpolated},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a status left by the previous case cannot pass for this
    // one.
    int status = -1;
    EXPECT_DOUBLE_EQ(linearInterpolate(c.x1, c.x2, c.y1, c.y2, c.x, status), c.result) << c.x;
    EXPECT_EQ(status, c.status) << c.x;
  }
}

TEST(MathInterpolation, InterpolateThrowsWhereTheStatusIsNotZero) {
  EXPECT_DOUBLE_EQ(Math::interpolate(0, 10, 0, 100, 4), 40);
  // The same input gives linearInterpolate 150 with kExtrapolated; here the caller gets no value.
  EXPECT_EQ(thrownText([] { Math::interpolate(0, 10, 0, 100, 15); }),
            "Performed extrapolation in Math::interpolate");
  EXPECT_EQ(thrownText([] { Math::interpolate(5, 5, 1, 2, 5); }),
            "Unable to perform interpolation in Math::interpolate");
}

TEST(MathGeometry, HypotenuseAndRadians) {
  EXPECT_DOUBLE_EQ(hypotenuse(3, -4), 5);
  EXPECT_DOUBLE_EQ(hypotenuse(-4, 3), 5);
  EXPECT_DOUBLE_EQ(hypotenuse(0, -2), 2);
  EXPECT_DOUBLE_EQ(hypotenuse(-2, 0), 2);
  EXPECT_EQ(hypotenuse(0, 0), 0);
  // Squaring 1e200 directly would overflow a double to infinity, although the result itself fits.
  EXPECT_DOUBLE_EQ(hypotenuse(1e200, 1e200), 1e200 * std::numbers::sqrt2);
  EXPECT_DOUBLE_EQ(hypotenuse(3e-200, 4e-200), 5e-200);  // the squares would underflow to zero
  EXPECT_DOUBLE_EQ(toRadians(180), std::numbers::pi);
  EXPECT_DOUBLE_EQ(toRadians(-90), -std::numbers::pi / 2);
}

}  // namespace
