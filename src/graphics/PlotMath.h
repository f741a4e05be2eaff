#pragma once

#include <string>
#include <vector>

// The number side of the x-y plots: palette, pen style codes, axis tick choice, the multiplier
// of tick values and their texts, series extremes. No window code is needed for any of it, so
// graph builders can use it as well as the plot view.

// Colour value with red in the low byte, then green, then blue.
unsigned makeColor(int red, int green, int blue);
// The plot palette, 21 entries; any other index gives black.
unsigned getPaletteColor(int index);

// Pen style codes for a curve's line style: 2 dashed, 3 dotted, everything else solid.
enum PlotPenStyle { PlotPenSolid = 0, PlotPenDash = 1, PlotPenDot = 2 };
int penStyleOf(int lineStyle);

// Chooses round tick values for the range a..b with at most n intervals (n < 1 means 7): the
// first and last tick and the step; n becomes the number of intervals chosen. The ticks cover
// the range, ending on it when a round tick would lie only a little beyond it.
void calcAxisTicks(double a, double b, int& n, double& first, double& last, double& step);

// The power-of-ten multiplier for tick values of the range a..b and its label ("x 1.0e-4"); an
// empty label means the values are written as they are.
struct AxisMultiplier {
  double factor = 1.0;
  std::string label;
};
AxisMultiplier axisMultiplierLabel(double a, double b);

// The value by a printf-style fixed format ("%10.2f"), blanks trimmed, with trailing zeros after
// minDecimals dropped: ("%10.2f", 3, 1) gives "3.0", 0.25 gives "0.25". The text never depends
// on the process locale.
std::string formatNumber(const std::string& format, double value, int minDecimals);

// Extremes of one series and of a list of series; an empty input gives 0.
double seriesMin(const std::vector<double>& values);
double seriesMax(const std::vector<double>& values);
double calcSeriesMin(const std::vector<std::vector<double>>& series);
double calcSeriesMax(const std::vector<std::vector<double>>& series);
void fillInts(std::vector<int>& values, int value);
