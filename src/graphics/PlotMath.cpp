/*
 * Supplies the numbers and texts of a plot: packed colours, pen codes, axis ticks, tick
 * multipliers, trimmed number texts and series extremes. The functions keep no state between calls
 * and can be used in any order. calcAxisTicks() works on the raw range, axisMultiplierLabel()
 * picks a power of ten for the same kind of range, and formatNumber() turns a single value into
 * text.
 */
#include "graphics/PlotMath.h"

#include <algorithm>
#include <cmath>

#include "core/TextUtils.h"

unsigned makeColor(int red, int green, int blue) {
  // Each channel is masked to its low byte, so 256 wraps to 0 and -1 becomes 255 instead of
  // spilling into its neighbours.
  return (static_cast<unsigned>(red) & 0xFFu) | ((static_cast<unsigned>(green) & 0xFFu) << 8) |
         ((static_cast<unsigned>(blue) & 0xFFu) << 16);
}

unsigned getPaletteColor(int index) {
  static const int palette[21][3] = {
      {0, 0, 0},     {0, 0, 128},     {0, 0, 255},     {0, 128, 0},   {0, 255, 0},   {128, 0, 0},
      {255, 0, 0},   {128, 128, 128}, {255, 255, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0},
      {0, 128, 128}, {0, 128, 255},   {0, 255, 128},   {128, 0, 128}, {128, 0, 255}, {255, 0, 128},
      {128, 128, 0}, {128, 255, 128}, {255, 128, 0},
  };
  if (index < 0 || index > 20) return makeColor(0, 0, 0);
  return makeColor(palette[index][0], palette[index][1], palette[index][2]);
}

int penStyleOf(int lineStyle) {
  if (lineStyle == 2) return PlotPenDash;
  if (lineStyle == 3) return PlotPenDot;
  return PlotPenSolid;
}

void calcAxisTicks(double a, double b, int& n, double& first, double& last, double& step) {
  const double eps = 1e-9;
  // A range without width gets a single interval around the truncated value: 5.4 gives ticks 4 and
  // 6 with step 2. The requested n is ignored.
  if (std::fabs(a - b) < eps) {
    const double v = std::trunc(a);
    n = 1;
    step = 2;
    first = v - 1;
    last = v + 1;
    return;
  }
  double lo = a;
  double hi = b;
  if (lo > hi) std::swap(lo, hi);
  if (hi - lo <= eps) {
    lo -= eps;
    hi += eps;
  }
  if (n < 1) n = 7;
  // p is the power of ten at or below the ideal step. For 0 to 97 with n = 7 the ideal is about
  // 13.9, so p is 10.
  const double p = std::pow(10.0, std::floor(std::log10((hi - lo) / n)));

  // The steps run from coarse to fine and a later fit overwrites an earlier one, so the finest
  // fitting step wins. For 0 to 97 and n = 7, step 20 needs 5 intervals and fits, while 10 needs
  // 10 and does not. The order must stay descending.
  static const double candidates[] = {25, 20, 15, 10, 5, 2.5, 2, 1, 0.5};
  bool taken = false;
  int count = 0;
  for (double candidate : candidates) {
    const double s = p * candidate;
    // The tolerance absorbs division error: 0.3 / 0.1 comes out just under 3, and a plain floor
    // would start one tick too early.
    const double i = std::floor(lo / s + eps);
    const double j = std::ceil(hi / s - eps);
    if (j - i <= n) {
      taken = true;
      first = i * s;
      last = j * s;
      count = static_cast<int>(j - i);
      step = s;
    }
  }
  // With n = 1 a range from -1 to 1 fits no step, since zero is always a tick inside it. The range
  // itself then becomes the one interval.
  if (!taken || count <= 0) {
    n = 1;
    step = b - a;
    first = a;
    last = b;
    return;
  }
  // A tick only a little beyond the data is pulled back onto it below.
  const double t = (hi - lo) / 300;
  if (last - step + t > hi && count > 1) {
    last -= step;
    count -= 1;
  }
  if (first + step - t < lo && count > 1) {
    first += step;
    count -= 1;
  }
  if (a + eps < first) {
    count += 1;
    first -= step;
  } else if (first > a) {
    first = a;
  }
  if (b - eps > last) {
    count += 1;
    last += step;
  } else if (last < b) {
    last = b;
  }
  n = count;
}

AxisMultiplier axisMultiplierLabel(double a, double b) {
  struct Row {
    double bound;
    double factor;
    const char* label;
  };
  static const Row rows[] = {
      {1e-9, 1e12, "x 1.0e-12"}, {1e-8, 1e11, "x 1.0e-11"},
      {1e-7, 1e10, "x 1.0e-10"}, {1e-6, 1e9, "x 1.0e-9"},
      {1e-5, 1e8, "x 1.0e-8"},   {1e-4, 1e7, "x 1.0e-7"},
      {1e-3, 1e6, "x 1.0e-6"},   {1e-2, 1e5, "x 1.0e-5"},
      {0.1, 1e4, "x 1.0e-4"},    {1e5, 1, ""},
      {1e6, 1e-3, "x 1.0e+3"},   {1e7, 1e-4, "x 1.0e+4"},
      {1e8, 1e-5, "x 1.0e+5"},   {1e9, 1e-6, "x 1.0e+6"},
      {1e10, 1e-7, "x 1.0e+7"},  {1e11, 1e-8, "x 1.0e+8"},
      {1e12, 1e-9, "x 1.0e+9"},  {1e13, 1e-10, "x 1.0e+10"},
  };
  const double aa = std::fabs(a);
  const double bb = std::fabs(b);
  // Rows are in ascending order and the first bound that holds both magnitudes wins. A range of 0
  // to 250000 stops at 1e6, so 250000 is written as 250 with "x 1.0e+3".
  for (const Row& row : rows)
    if (row.bound >= aa && row.bound >= bb) return {row.factor, row.label};
  return {1.0, "x 1.0"};
}

namespace {

// Reads "%[flags][width][.precision]f" and gives the precision, or -1 for any other form.
int fixedFormatPrecision(const std::string& format) {
  if (format.size() < 2 || format.front() != '%' || format.back() != 'f') return -1;
  const std::size_t dot = format.find('.');
  // Without a precision the printf default of 6 applies; "%.f" falls through the loop and gives 0.
  if (dot == std::string::npos) return 6;
  int precision = 0;
  for (std::size_t k = dot + 1; k + 1 < format.size(); ++k) {
    if (format[k] < '0' || format[k] > '9') return -1;
    precision = precision * 10 + (format[k] - '0');
    // The limit also stops a long digit string from overflowing the int.
    if (precision > 30) return -1;
  }
  return precision;
}

}  // namespace

std::string formatNumber(const std::string& format, double value, int minDecimals) {
  const int precision = fixedFormatPrecision(format);
  std::string text = precision >= 0 ? formatReal(value, precision) : realToString(value);
  text = trim(text);
  const std::size_t point = text.find('.');
  // Exponent texts are left whole, because cutting zeros from "1.5e10" would change the value.
  if (point == std::string::npos || text.find_first_of("eE") != std::string::npos) return text;
  const int decimals = minDecimals < 0 ? 0 : minDecimals;
  // keep is the length that retains minDecimals digits, extended below to the last non-zero one.
  // "3.00" with one decimal keeps 3 characters, "3.0"; with none it becomes "3." and then "3".
  std::size_t keep = point + 1 + static_cast<std::size_t>(decimals);
  if (keep > text.size()) keep = text.size();
  std::size_t lastNonZero = text.find_last_not_of('0');
  if (lastNonZero != std::string::npos && lastNonZero + 1 > keep) keep = lastNonZero + 1;
  text.resize(keep);
  if (decimals <= 0 && text.back() == '.') text.pop_back();
  return text;
}

double seriesMin(const std::vector<double>& values) {
  if (values.empty()) return 0.0;
  return *std::min_element(values.begin(), values.end());
}

double seriesMax(const std::vector<double>& values) {
  if (values.empty()) return 0.0;
  return *std::max_element(values.begin(), values.end());
}

double calcSeriesMin(const std::vector<std::vector<double>>& series) {
  bool any = false;
  double result = 0.0;
  for (const auto& values : series)
    for (double v : values) {
      // The first value seeds the result, so all-positive data does not report a minimum of 0.
      // Empty inner series are passed over.
      if (!any || v < result) result = v;
      any = true;
    }
  return result;
}

double calcSeriesMax(const std::vector<std::vector<double>>& series) {
  bool any = false;
  double result = 0.0;
  for (const auto& values : series)
    for (double v : values) {
      if (!any || v > result) result = v;
      any = true;
    }
  return result;
}

void fillInts(std::vector<int>& values, int value) {
  std::fill(values.begin(), values.end(), value);
}
