/*
 * Checks the plotting maths through fixed tables of inputs and expected results: axis ticks,
 * number texts, axis multipliers, colours, pen styles and series extremes. The table loops stream
 * a row's inputs into the failure message, so a failing row can be found without a debugger. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "graphics/PlotMath.h"

TEST(PlotMath, ChoosesRoundTicks) {
  const struct {
    double a, b;
    int n;
    double first, last, step;
    int intervals;
  } cases[] = {
      {0, 10.01, 6, 0, 12, 2, 6},          // the end beyond a round tick gets one more
      {0, 1, 5, 0, 1, 0.2, 5},             //
      {-3.7, 12.2, 7, -5, 12.5, 2.5, 7},   //
      {1234, 1299, 7, 1230, 1300, 10, 7},  //
      {5, 5, 1, 4, 6, 2, 1},               // a single value gets one tick each side
      {12.2, -3.7, 7, -5, 12.5, 2.5, 7},   // a reversed range is chosen the same way
      {0, 10, 0, 0, 10, 2, 5},             // no interval count given: at most 7
  };
  for (const auto& c : cases) {
    // The count goes in as the wish and comes back as the number of intervals used, so it needs a
    // copy that can be written to. The results fit together as last = first + step * n: for -3.7
    // to 12.2 that is -5 + 2.5 * 7 = 12.5.
    int n = c.n;
    double first = 0, last = 0, step = 0;
    calcAxisTicks(c.a, c.b, n, first, last, step);
    EXPECT_NEAR(first, c.first, 1e-9) << c.a << " " << c.b;
    EXPECT_NEAR(last, c.last, 1e-9) << c.a << " " << c.b;
    EXPECT_NEAR(step, c.step, 1e-9) << c.a << " " << c.b;
    EXPECT_EQ(n, c.intervals) << c.a << " " << c.b;
  }
}

TEST(PlotMath, FormatsTickValues) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {3, 1, "3.0"},       {2.5, 1, "2.5"},
      {0.25, 1, "0.25"},   {200, 1, "200.0"},
      {-2.5, 1, "-2.5"},   {3, 0, "3"},
      {0.125, 1, "0.13"},  // halves away from zero
      {-0.004, 1, "0.0"}, {1234567.891, 2, "1234567.89"},
  };
  // The decimals are a minimum: 0.25 keeps both digits although 1 is asked for, while 200 is
  // trimmed to "200.0". The width of 10 leaves no padding in the text, and a value that rounds to
  // zero loses its minus sign.
  for (const auto& c : cases) EXPECT_EQ(formatNumber("%10.2f", c.value, c.decimals), c.text) << c.value;
}

TEST(PlotMath, ChoosesTheMultiplierByTheLargerEnd) {
  const struct {
    double a, b, factor;
    const char* label;
  } cases[] = {
      {0, 0.05, 1e4, "x 1.0e-4"}, {-0.1, 0.02, 1e4, "x 1.0e-4"}, {0, 0.1000001, 1, ""},
      {-5, 1e5, 1, ""},           {0, 2e5, 1e-3, "x 1.0e+3"},    {0, 5e-10, 1e12, "x 1.0e-12"},
      {0, 2e13, 1, "x 1.0"},      {0, 0, 1e12, "x 1.0e-12"},
  };
  // The label shows the reciprocal of the factor: values multiplied by 1e4 are read "x 1.0e-4".
  // The larger magnitude decides, so -0.1 to 0.02 is scaled by the 0.1. A factor of 1 has an empty
  // label in the middle range but "x 1.0" for 2e13.
  for (const auto& c : cases) {
    const AxisMultiplier m = axisMultiplierLabel(c.a, c.b);
    EXPECT_DOUBLE_EQ(m.factor, c.factor) << c.a << " " << c.b;
    EXPECT_EQ(m.label, c.label) << c.a << " " << c.b;
  }
}

TEST(PlotMath, PaletteAndPenStyles) {
  // Red sits in the lowest byte and blue in the third, hence 1, 2, 3 reads backwards as 0x030201.
  EXPECT_EQ(makeColor(1, 2, 3), 0x030201u);
  EXPECT_EQ(getPaletteColor(1), makeColor(0, 0, 128));
  EXPECT_EQ(getPaletteColor(7), makeColor(128, 128, 128));
  EXPECT_EQ(getPaletteColor(20), makeColor(255, 128, 0));
  EXPECT_EQ(getPaletteColor(21), 0u);
  EXPECT_EQ(getPaletteColor(-1), 0u);
  EXPECT_EQ(penStyleOf(2), PlotPenDash);
  EXPECT_EQ(penStyleOf(3), PlotPenDot);
  for (int other : {0, 1, 4, -1}) EXPECT_EQ(penStyleOf(other), PlotPenSolid) << other;
}

TEST(PlotMath, SeriesExtremes) {
  EXPECT_DOUBLE_EQ(seriesMin({3, -1, 2}), -1);
  EXPECT_DOUBLE_EQ(seriesMax({3, -1, 2}), 3);
  EXPECT_DOUBLE_EQ(calcSeriesMin({{3, 4}, {}, {-2, 9}}), -2);
  EXPECT_DOUBLE_EQ(calcSeriesMax({{3, 4}, {}, {-2, 9}}), 9);
  // Nothing to read gives 0 rather than reading past the data.
  EXPECT_DOUBLE_EQ(calcSeriesMin({}), 0);
  EXPECT_DOUBLE_EQ(seriesMax({}), 0);
  std::vector<int> ints(3, 1);
  fillInts(ints, 7);
  EXPECT_EQ(ints, (std::vector<int>{7, 7, 7}));
}
