/*
 * Holds the published beta and theta values as constants and reads them by strain and by a second
 * key, either stress ratio or crack spacing. The constructor copies the constants into the
 * object's arrays and scales the strain headings. Both public lookups then call the same template
 * twice, once for beta and once for theta, with identical keys and headings. The template finds a
 * column and a row with headingIndex and either takes that cell or interpolates back towards the
 * cells before it.
 */
#include "formulas/ShearBetaThetaTable.h"

#include <cstddef>

namespace {

// Sections with transverse reinforcement; rows v/f'c 0.075 ... 0.25, columns ex x 1000
// -0.2 ... 1.0.
constexpr double kBetaWith[8][9] = {
    {6.32, 4.75, 4.10, 3.75, 3.24, 2.94, 2.59, 2.38, 2.23},
    {3.79, 3.38, 3.24, 3.14, 2.91, 2.75, 2.50, 2.32, 2.18},
    {3.18, 2.99, 2.94, 2.87, 2.74, 2.62, 2.42, 2.26, 2.13},
    {2.88, 2.79, 2.78, 2.72, 2.60, 2.52, 2.36, 2.21, 2.08},
    {2.73, 2.66, 2.65, 2.60, 2.52, 2.44, 2.28, 2.14, 1.96},
    {2.63, 2.59, 2.52, 2.51, 2.43, 2.37, 2.14, 1.94, 1.79},
    {2.53, 2.45, 2.42, 2.40, 2.34, 2.14, 1.86, 1.73, 1.64},
    {2.39, 2.39, 2.33, 2.33, 2.12, 1.93, 1.70, 1.58, 1.50},
};
// Degrees, in the same row and column layout as kBetaWith, because one pair of keys reads both
// tables.
constexpr double kThetaWith[8][9] = {
    {22.3, 20.4, 21.0, 21.8, 24.3, 26.6, 30.5, 33.7, 36.4},
    {18.1, 20.4, 21.4, 22.5, 24.9, 27.1, 30.8, 34.0, 36.7},
    {19.9, 21.9, 22.8, 23.7, 25.9, 27.9, 31.4, 34.4, 37.0},
    {21.6, 23.3, 24.2, 25.0, 26.9, 28.8, 32.1, 34.9, 37.3},
    {23.2, 24.7, 25.5, 26.2, 28.0, 29.7, 32.7, 35.2, 36.8},
    {24.7, 26.1, 26.7, 27.4, 29.0, 30.6, 32.8, 34.5, 36.1},
    {26.1, 27.3, 27.9, 28.5, 30.0, 30.8, 32.3, 34.0, 35.7},
    {27.5, 28.6, 29.1, 29.7, 30.6, 31.3, 32.8, 34.3, 35.8},
};
// Sections with less than the minimum transverse reinforcement; rows sxe 5 ... 80 in
// (130 ... 2000 mm), columns ex x 1000 -0.2 ... 2.0.
constexpr double kBetaNo[8][11] = {
    {6.36, 6.06, 5.56, 5.15, 4.41, 3.91, 3.26, 2.86, 2.58, 2.21, 1.96},
    {5.78, 5.78, 5.38, 4.89, 4.05, 3.52, 2.88, 2.50, 2.23, 1.88, 1.65},
    {5.34, 5.34, 5.27, 4.73, 3.82, 3.28, 2.64, 2.26, 2.01, 1.68, 1.46},
    {4.99, 4.99, 4.99, 4.61, 3.65, 3.09, 2.46, 2.09, 1.85, 1.52, 1.31},
    {4.46, 4.46, 4.46, 4.43, 3.39, 2.82, 2.19, 1.84, 1.60, 1.30, 1.10},
    {4.06, 4.06, 4.06, 4.06, 3.20, 2.62, 2.00, 1.66, 1.43, 1.14, 0.95},
    {3.50, 3.50, 3.50, 3.50, 2.92, 2.32, 1.72, 1.40, 1.18, 0.92, 0.75},
    {3.10, 3.10, 3.10, 3.10, 2.71, 2.11, 1.52, 1.21, 1.01, 0.76, 0.62},
};
// Degrees, laid out as kBetaNo; the two must keep the same order of rows and columns.
constexpr double kThetaNo[8][11] = {
    {25.4, 25.5, 25.9, 26.4, 27.7, 28.9, 30.9, 32.4, 33.7, 35.6, 37.2},
    {27.6, 27.6, 28.3, 29.3, 31.6, 33.5, 36.3, 38.4, 40.1, 42.7, 44.7},
    {29.5, 29.5, 29.7, 31.1, 34.1, 36.5, 39.9, 42.4, 44.4, 47.4, 49.7},
    {31.2, 31.2, 31.2, 32.3, 36.0, 38.8, 42.7, 45.5, 47.6, 50.9, 53.4},
    {34.1, 34.1, 34.1, 34.2, 38.9, 42.3, 46.9, 50.1, 52.6, 56.3, 59.0},
    {36.6, 36.6, 36.6, 36.6, 41.2, 45.0, 50.2, 53.7, 56.3, 60.2, 63.0},
    {40.8, 40.8, 40.8, 40.8, 44.5, 49.2, 55.1, 58.9, 61.8, 65.8, 68.6},
    {44.3, 44.3, 44.3, 44.3, 47.1, 52.3, 58.7, 62.8, 65.7, 69.7, 72.4},
};
// The tables with stirrups use the first nine values, up to 1.0, and the others use all eleven, so
// new headings can't be inserted for one kind alone.
constexpr double kStrainPerMille[11] = {-0.2, -0.1, -0.05, 0.0, 0.125, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
constexpr double kStressRatios[8] = {0.075, 0.1, 0.125, 0.15, 0.175, 0.2, 0.225, 0.25};
// Rounded millimetres and not exact conversions of the inch row: 5 in is 127 mm but stands here as
// 130. The same spacing can therefore give slightly different results in the two units.
constexpr double kSpacingsMM[8] = {130, 250, 380, 500, 750, 1000, 1500, 2000};
constexpr double kSpacingsIN[8] = {5, 10, 15, 20, 30, 40, 60, 80};

// The first heading at or above the key; the last one when the key exceeds them all (or is no
// number at all).
std::size_t headingIndex(const double* headings, std::size_t count, double key) {
  // Relies on ascending headings. Among the stress ratios a key of 0.11 passes over 0.075 and 0.1
  // and returns index 2, the heading 0.125.
  for (std::size_t i = 0; i < count; ++i)
    if (headings[i] >= key) return i;
  return count - 1;
}

// Equal headings return y0 before the division by x1 - x0 could divide by zero.
double interpolate(double x0, double x1, double y0, double y1, double x) {
  if (x0 == x1 || y0 == y1) return y0;
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Cells are stored row after row with `columns` values each. A key past the second-last heading
// takes the last heading's values, as the published tables are read in steps there too.
template <std::size_t Rows, std::size_t Columns>
double lookup(bool interpolating, const std::array<std::array<double, Columns>, Rows>& cells,
              const std::array<double, Columns>& columnHeadings, const std::array<double, Rows>& rowHeadings,
              double columnKey, double rowKey) {
  const std::size_t c = headingIndex(columnHeadings.data(), Columns, columnKey);
  const std::size_t r = headingIndex(rowHeadings.data(), Rows, rowKey);
  // The step lookup takes the cell at the next higher headings, with no rounding to the nearest.
  // For beta with stirrups, ex = 0.0001875 and v/f'c = 0.1125 give row 2, column 5, which is 2.62.
  if (!interpolating) return cells[r][c];
  // Index 0 has no neighbour before it, so a key at or below the first heading takes the first
  // values and is not extrapolated.
  const bool columnInterior = c > 0 && c < Columns - 1;
  const bool rowInterior = r > 0 && r < Rows - 1;
  // Reads row r - 1, so it may be called only when rowInterior holds; otherwise r = 0 would wrap
  // around.
  auto alongRows = [&](std::size_t column) {
    return interpolate(rowHeadings[r - 1], rowHeadings[r], cells[r - 1][column], cells[r][column], rowKey);
  };
  // Interpolates down two neighbouring columns, then across them. With the keys of the step
  // example, columns 4 and 5 give 2.825 and 2.685, and halfway between them beta is 2.755.
  if (columnInterior && rowInterior)
    return interpolate(columnHeadings[c - 1], columnHeadings[c], alongRows(c - 1), alongRows(c), columnKey);
  // The row key is at an edge, so the row stays fixed and the strain alone is interpolated.
  if (columnInterior)
    return interpolate(columnHeadings[c - 1], columnHeadings[c], cells[r][c - 1], cells[r][c], columnKey);
  if (rowInterior) return alongRows(c);
  return cells[r][c];
}

}  // namespace

ShearBetaThetaTable::ShearBetaThetaTable() {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumnsWithStirrups; ++c) {
      betaWithStirrups[r][c] = kBetaWith[r][c];
      thetaWithStirrups[r][c] = kThetaWith[r][c];
    }
    for (int c = 0; c < kColumnsNoStirrups; ++c) {
      betaNoStirrups[r][c] = kBetaNo[r][c];
      thetaNoStirrups[r][c] = kThetaNo[r][c];
    }
    stressRatioHeadings[r] = kStressRatios[r];
    spacingHeadingsSI[r] = kSpacingsMM[r];
    spacingHeadingsUS[r] = kSpacingsIN[r];
  }
  // Converts to plain strain, so callers pass ex as 0.001 and not as 1.0.
  for (int c = 0; c < kColumnsWithStirrups; ++c) strainHeadingsWithStirrups[c] = kStrainPerMille[c] / 1000.0;
  for (int c = 0; c < kColumnsNoStirrups; ++c) strainHeadingsNoStirrups[c] = kStrainPerMille[c] / 1000.0;
}

// The flag named interpolate hides the function of that name in this body; the function is reached
// inside lookup.
void ShearBetaThetaTable::lookupWithStirrups(bool interpolate, double ex, double vOverFc, double& beta,
                                             double& theta) const {
  beta = lookup(interpolate, betaWithStirrups, strainHeadingsWithStirrups, stressRatioHeadings, ex, vOverFc);
  theta =
      lookup(interpolate, thetaWithStirrups, strainHeadingsWithStirrups, stressRatioHeadings, ex, vOverFc);
}

void ShearBetaThetaTable::lookupNoStirrups(bool interpolate, double ex, double sxe, int formulaCode,
                                           double& beta, double& theta) const {
  // Code 0 selects millimetres and any other code inches. The unit matters: sxe = 20 falls in the
  // 20 in row, but in millimetres it lands in the first row, 130.
  const std::array<double, kRows>& rows = formulaCode == 0 ? spacingHeadingsSI : spacingHeadingsUS;
  beta = lookup(interpolate, betaNoStirrups, strainHeadingsNoStirrups, rows, ex, sxe);
  theta = lookup(interpolate, thetaNoStirrups, strainHeadingsNoStirrups, rows, ex, sxe);
}
