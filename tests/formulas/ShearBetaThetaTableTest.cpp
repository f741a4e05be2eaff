/*
 * Checks the tables of beta and theta for shear design and the iteration that uses them. The first
 * tests compare the stored cells and headings with a separately typed copy, the next ones look
 * cells up by strain and by stress ratio or crack spacing, stepped or interpolated. The last group
 * runs the solvers of ConcreteSpecLRFD, where the strain depends on theta and theta on the strain,
 * so lookups repeat until they agree. Tables hold theta in degrees, while the solvers return it in
 * radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "FormulaTestUnits.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/ShearBetaThetaTable.h"

namespace {

using namespace formula_test;

// A second transcription of the published tables, typed again from the tables as they are
// printed: for each row first theta, then beta, across the strain columns.
const char* const kWithStirrups[] = {
    // v/f'c <= 0.075
    "22.3 20.4 21.0 21.8 24.3 26.6 30.5 33.7 36.4",
    "6.32 4.75 4.10 3.75 3.24 2.94 2.59 2.38 2.23",
    // <= 0.100
    "18.1 20.4 21.4 22.5 24.9 27.1 30.8 34.0 36.7",
    "3.79 3.38 3.24 3.14 2.91 2.75 2.50 2.32 2.18",
    // <= 0.125
    "19.9 21.9 22.8 23.7 25.9 27.9 31.4 34.4 37.0",
    "3.18 2.99 2.94 2.87 2.74 2.62 2.42 2.26 2.13",
    // <= 0.150
    "21.6 23.3 24.2 25.0 26.9 28.8 32.1 34.9 37.3",
    "2.88 2.79 2.78 2.72 2.60 2.52 2.36 2.21 2.08",
    // <= 0.175
    "23.2 24.7 25.5 26.2 28.0 29.7 32.7 35.2 36.8",
    "2.73 2.66 2.65 2.60 2.52 2.44 2.28 2.14 1.96",
    // <= 0.200
    "24.7 26.1 26.7 27.4 29.0 30.6 32.8 34.5 36.1",
    "2.63 2.59 2.52 2.51 2.43 2.37 2.14 1.94 1.79",
    // <= 0.225
    "26.1 27.3 27.9 28.5 30.0 30.8 32.3 34.0 35.7",
    "2.53 2.45 2.42 2.40 2.34 2.14 1.86 1.73 1.64",
    // <= 0.250
    "27.5 28.6 29.1 29.7 30.6 31.3 32.8 34.3 35.8",
    "2.39 2.39 2.33 2.33 2.12 1.93 1.70 1.58 1.50",
};

// Eight pairs of rows as above, but with eleven strain columns: these tables run on to strains of
// 1.5e-3 and 2.0e-3.
const char* const kNoStirrups[] = {
    // sxe <= 5 in
    "25.4 25.5 25.9 26.4 27.7 28.9 30.9 32.4 33.7 35.6 37.2",
    "6.36 6.06 5.56 5.15 4.41 3.91 3.26 2.86 2.58 2.21 1.96",
    // <= 10
    "27.6 27.6 28.3 29.3 31.6 33.5 36.3 38.4 40.1 42.7 44.7",
    "5.78 5.78 5.38 4.89 4.05 3.52 2.88 2.50 2.23 1.88 1.65",
    // <= 15
    "29.5 29.5 29.7 31.1 34.1 36.5 39.9 42.4 44.4 47.4 49.7",
    "5.34 5.34 5.27 4.73 3.82 3.28 2.64 2.26 2.01 1.68 1.46",
    // <= 20
    "31.2 31.2 31.2 32.3 36.0 38.8 42.7 45.5 47.6 50.9 53.4",
    "4.99 4.99 4.99 4.61 3.65 3.09 2.46 2.09 1.85 1.52 1.31",
    // <= 30
    "34.1 34.1 34.1 34.2 38.9 42.3 46.9 50.1 52.6 56.3 59.0",
    "4.46 4.46 4.46 4.43 3.39 2.82 2.19 1.84 1.60 1.30 1.10",
    // <= 40
    "36.6 36.6 36.6 36.6 41.2 45.0 50.2 53.7 56.3 60.2 63.0",
    "4.06 4.06 4.06 4.06 3.20 2.62 2.00 1.66 1.43 1.14 0.95",
    // <= 60
    "40.8 40.8 40.8 40.8 44.5 49.2 55.1 58.9 61.8 65.8 68.6",
    "3.50 3.50 3.50 3.50 2.92 2.32 1.72 1.40 1.18 0.92 0.75",
    // <= 80
    "44.3 44.3 44.3 44.3 47.1 52.3 58.7 62.8 65.7 69.7 72.4",
    "3.10 3.10 3.10 3.10 2.71 2.11 1.52 1.21 1.01 0.76 0.62",
};

// Reads until the text ends or something is not a number. A mistyped entry therefore shortens the
// row, which the size checks in expectTranscription catch.
std::vector<double> numbers(const char* text) {
  std::istringstream in(text);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// A template, so that it takes the nine-column and the eleven-column tables alike. rows must hold
// two strings for each table row, theta at 2r and beta at 2r + 1.
template <class Table>
void expectTranscription(const char* const* rows, const Table& theta, const Table& beta) {
  for (std::size_t r = 0; r < theta.size(); ++r) {
    const std::vector<double> thetaRow = numbers(rows[2 * r]);
    const std::vector<double> betaRow = numbers(rows[2 * r + 1]);
    // The sizes are asserted because the loop below indexes the parsed rows by the table's column
    // count. A failed assertion leaves this helper only, so the caller still goes on to its next
    // table.
    ASSERT_EQ(thetaRow.size(), theta[r].size()) << "row " << r;
    ASSERT_EQ(betaRow.size(), beta[r].size()) << "row " << r;
    for (std::size_t c = 0; c < theta[r].size(); ++c) {
      // Both sides come from the same short decimals, so exact equality is asked for.
      EXPECT_EQ(theta[r][c], thetaRow[c]) << "theta row " << r << " column " << c;
      EXPECT_EQ(beta[r][c], betaRow[c]) << "beta row " << r << " column " << c;
    }
  }
}

TEST(ShearBetaThetaTableTest, EveryCellAgreesWithASecondTranscription) {
  const ShearBetaThetaTable table;
  expectTranscription(kWithStirrups, table.thetaWithStirrups, table.betaWithStirrups);
  expectTranscription(kNoStirrups, table.thetaNoStirrups, table.betaNoStirrups);
}

// Picks corner and middle cells by literal index, which fixes the layout as [row][column]
// independently of the helper above.
TEST(ShearBetaThetaTableTest, TellingRowsOfThePublishedTables) {
  const ShearBetaThetaTable table;
  EXPECT_EQ(table.betaWithStirrups[0][0], 6.32);
  EXPECT_EQ(table.thetaWithStirrups[0][8], 36.4);
  EXPECT_EQ(table.betaWithStirrups[7][4], 2.12);
  EXPECT_EQ(table.thetaWithStirrups[7][0], 27.5);
  EXPECT_EQ(table.betaNoStirrups[0][10], 1.96);
  EXPECT_EQ(table.thetaNoStirrups[0][4], 27.7);
  EXPECT_EQ(table.betaNoStirrups[7][0], 3.10);
  EXPECT_EQ(table.thetaNoStirrups[7][10], 72.4);
}

TEST(ShearBetaThetaTableTest, HeadingsAreStrainsInUnitsAndRatiosAndSpacings) {
  const ShearBetaThetaTable table;
  // Written in thousandths, as the printed tables have them, while the stored headings are plain
  // strains; hence the factor 1e-3 below.
  const double strains[] = {-0.2, -0.1, -0.05, 0.0, 0.125, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
  for (int c = 0; c < 11; ++c) {
    EXPECT_NEAR(table.strainHeadingsNoStirrups[c], strains[c] * 1e-3, 1e-18) << c;
    // The tables with stirrups use the first nine of the same headings and end at 1.0e-3.
    if (c < 9) {
      EXPECT_NEAR(table.strainHeadingsWithStirrups[c], strains[c] * 1e-3, 1e-18) << c;
    }
  }
  const double ratios[] = {0.075, 0.1, 0.125, 0.15, 0.175, 0.2, 0.225, 0.25};
  // The SI spacings are round numbers of their own and not exact conversions: 5 in is 127 mm, but
  // the heading is 130. Each unit system therefore needs its own row search.
  const double si[] = {130, 250, 380, 500, 750, 1000, 1500, 2000};
  const double us[] = {5, 10, 15, 20, 30, 40, 60, 80};
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(table.stressRatioHeadings[r], ratios[r]);
    EXPECT_EQ(table.spacingHeadingsSI[r], si[r]);
    EXPECT_EQ(table.spacingHeadingsUS[r], us[r]);
  }
}

// On a heading there is nothing to interpolate, so both modes must return the cell itself. Running
// over every row and column also catches a search that lands one cell off.
TEST(ShearBetaThetaTableTest, KeysOnHeadingsReturnThePublishedCellInBothModes) {
  const ShearBetaThetaTable table;
  for (bool interpolate : {false, true}) {
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 9; ++c) {
        double beta = 0.0, theta = 0.0;
        table.lookupWithStirrups(interpolate, table.strainHeadingsWithStirrups[c],
                                 table.stressRatioHeadings[r], beta, theta);
        EXPECT_NEAR(beta, table.betaWithStirrups[r][c], 1e-12) << interpolate << " " << r << " " << c;
        EXPECT_NEAR(theta, table.thetaWithStirrups[r][c], 1e-12) << interpolate << " " << r << " " << c;
      }
      for (int c = 0; c < 11; ++c) {
        double beta = 0.0, theta = 0.0;
        // The argument after the spacing selects the headings: 1 for inches, 0 for SI. Beta is
        // checked through the first and theta through the second, so both heading lists and both
        // outputs are covered.
        table.lookupNoStirrups(interpolate, table.strainHeadingsNoStirrups[c], table.spacingHeadingsUS[r], 1,
                               beta, theta);
        EXPECT_NEAR(beta, table.betaNoStirrups[r][c], 1e-12) << interpolate << " " << r << " " << c;
        table.lookupNoStirrups(interpolate, table.strainHeadingsNoStirrups[c], table.spacingHeadingsSI[r], 0,
                               beta, theta);
        EXPECT_NEAR(theta, table.thetaNoStirrups[r][c], 1e-12) << interpolate << " " << r << " " << c;
      }
    }
  }
}

TEST(ShearBetaThetaTableTest, BetweenTheLastTwoStrainHeadingsBothModesTakeTheLastColumn) {
  const ShearBetaThetaTable table;
  for (bool interpolate : {false, true}) {
    double beta = 0.0, theta = 0.0;
    // 0.0009 lies between the headings 0.00075 and 0.001. Interpolation would give 2.32 - 0.6 x
    // 0.14 = 2.236, but 2.18 of the last column is expected in both modes.
    table.lookupWithStirrups(interpolate, 0.0009, 0.1, beta, theta);
    EXPECT_NEAR(beta, 2.18, 1e-12) << interpolate;
    EXPECT_NEAR(theta, 36.7, 1e-12) << interpolate;
    // Kept as given: past the second-last heading the interpolating lookup does not interpolate.
    table.lookupWithStirrups(interpolate, 0.0009, 0.075, beta, theta);
    // The same holds in the first row, where interpolation would give 2.29.
    EXPECT_NEAR(beta, 2.23, 1e-12) << interpolate;
  }
}

TEST(ShearBetaThetaTableTest, InterpolatesBetweenInteriorHeadingsAndStepsOtherwise) {
  const ShearBetaThetaTable table;
  double beta = 0.0, theta = 0.0;
  // ex 0.375e-3 and v/f'c 0.1125 lie halfway in both directions: rows 0.1 and 0.125, columns
  // 0.25e-3 and 0.5e-3. Beta: (2.75 + 2.62 + 2.50 + 2.42)/4; theta: (27.1 + 27.9 + 30.8 + 31.4)/4.
  table.lookupWithStirrups(true, 0.375e-3, 0.1125, beta, theta);
  EXPECT_NEAR(beta, 2.5725, 1e-12);
  EXPECT_NEAR(theta, 29.3, 1e-12);
  // Without interpolation each key moves up to the next heading, here 0.5e-3 and 0.125, and the
  // cell there is taken whole.
  table.lookupWithStirrups(false, 0.375e-3, 0.1125, beta, theta);
  EXPECT_EQ(beta, 2.42);
  EXPECT_EQ(theta, 31.4);
  // Only the column interior (row at the first heading): along the columns.
  table.lookupWithStirrups(true, 0.375e-3, 0.05, beta, theta);
  // A stress ratio of 0.05 lies below the first heading, so the first row is used without
  // extrapolation and only the strain is interpolated, giving 2.765.
  EXPECT_NEAR(beta, (2.94 + 2.59) / 2.0, 1e-12);
  // Keys below the first headings take the first cell.
  table.lookupWithStirrups(true, -0.01, 0.0, beta, theta);
  EXPECT_EQ(beta, 6.32);
  EXPECT_EQ(theta, 22.3);
  // The no-stirrup rows are found by the spacing of the code's own length unit.
  table.lookupNoStirrups(false, 0.0, 250.0, 0, beta, theta);
  // 250 in SI and 10 in inches name the same row, so both lookups give 4.89.
  EXPECT_EQ(beta, 4.89);
  table.lookupNoStirrups(false, 0.0, 10.0, 1, beta, theta);
  EXPECT_EQ(beta, 4.89);
  table.lookupNoStirrups(true, 0.0, 12.5, 1, beta, theta);
  // The strain sits on a heading and the spacing lies halfway between 10 and 15, so only the rows
  // are interpolated: 4.81.
  EXPECT_NEAR(beta, (4.89 + 4.73) / 2.0, 1e-12);
}

// The easy case of the iteration: the strain does not change from round to round, so the second
// lookup repeats the first.
TEST(BetaThetaIterationTest, SettlesWhenTwoLookupsAgree) {
  ConcreteSpecLRFD us;
  // The solver tests pass kips and ksi through the converters, and the units must be chosen before
  // the first solve.
  us.setFormulaUnits(1);
  char error = 0;
  std::string message;
  double ratio = 0.0, ex = 0.0, theta = 0.0, beta = 0.0;
  // A large moment on little steel: the strain is capped at 0.001 from the first round on.
  for (bool interpolate : {false, true}) {
    us.solveBetaThetaWithStirrups(kipIn(100000.0), 0.0, kip(100.0), 0.0, 0.0, ksi(29000.0), in2(1.0),
                                  ksi(28500.0), 0.0, inch(36.0), ksi(3600.0), in2(400.0), interpolate,
                                  ksi(4.0), ksi(0.4), ratio, ex, theta, beta, error, message);
    EXPECT_EQ(error, 0);
    // The ratio is the shear stress over f'c, 0.4 / 4.0, which selects the second row of the
    // table.
    EXPECT_NEAR(ratio, 0.1, 1e-15);
    EXPECT_NEAR(ex, 0.001, 1e-15);
    EXPECT_NEAR(beta, 2.18, 1e-12);
    // The table's 36.7 degrees comes back in radians, ready for trigonometric functions.
    EXPECT_NEAR(theta, degrees(36.7), 1e-12);
  }
}

// Covers a lookup that alternates between two cells. The solver must stop after a fixed number of
// rounds and choose the lower beta, which gives the lower concrete strength.
TEST(BetaThetaIterationTest, AnUnsettledIterationReturnsTheSmallestBetaSeen) {
  ConcreteSpecLRFD us;
  us.setFormulaUnits(1);
  char error = 0;
  std::string message;
  double ratio = 0.0, ex = 0.0, theta = 0.0, beta = 0.0;
  // N = V (1 + 0.5 cot theta) - Aps fpo with V 100 kip and Aps fpo 230 kip, over
  // 2 (Ec Ac + Ep Aps) = 120 000 kip once negative: theta 22.5 deg gives ex -0.077e-3 (column
  // -0.05e-3: beta 3.24, theta 21.4) and theta 21.4 gives -0.022e-3 (column 0: beta 3.14, theta
  // 22.5), so the lookups alternate for ever. The smallest beta is the seed's.
  us.solveBetaThetaWithStirrups(0.0, 0.0, kip(100.0), 0.0, ksi(230.0), ksi(29000.0), 0.0, ksi(28500.0),
                                in2(1.0), inch(36.0), ksi(3500.0), in2(9.0), false, ksi(4.0), ksi(0.4), ratio,
                                ex, theta, beta, error, message);
  // Failing to settle is not reported as an error, so a caller cannot tell it from the flag.
  EXPECT_EQ(error, 0);
  EXPECT_EQ(beta, 3.14);
  // This theta belongs to the chosen beta, but the strain below comes from the last round. Looking
  // up that strain gives 3.24 and not 3.14, so the three outputs need not form one table entry.
  EXPECT_NEAR(theta, degrees(22.5), 1e-12);
  // The 21st lookup was the other cell.
  EXPECT_NEAR(ex, -0.0774e-3, 5e-8);
}

// Here the row is set by the crack spacing and not by a stress ratio, so there is no ratio among
// the outputs.
TEST(BetaThetaIterationTest, WithoutStirrupsTheSpacingChoosesTheRow) {
  ConcreteSpecLRFD us;
  us.setFormulaUnits(1);
  char error = 0;
  std::string message;
  double ex = 0.0, theta = 0.0, beta = 0.0;
  // Capped at 0.002 at once: the last column of the 30 in row.
  us.solveBetaThetaNoStirrups(kipIn(100000.0), 0.0, kip(100.0), 0.0, 0.0, ksi(29000.0), in2(1.0),
                              ksi(28500.0), 0.0, inch(36.0), ksi(3600.0), in2(400.0), false, inch(30.0), ex,
                              theta, beta, error, message);
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(ex, 0.002, 1e-15);
  // Row 30 in, column 2.0e-3. The strain limit is twice the one with stirrups, and this table
  // reaches that far.
  EXPECT_EQ(beta, 1.10);
  EXPECT_NEAR(theta, degrees(59.0), 1e-12);
}

// Each call breaks one more condition than the last, which shows the order of the tests inside the
// solver.
TEST(BetaThetaIterationTest, InputWithoutAnAnswerIsReported) {
  ConcreteSpecLRFD us;
  us.setFormulaUnits(1);
  char error = 0;
  std::string message;
  double ratio = 0.0, ex = 0.0, theta = 0.0, beta = 0.0;
  // The depth is valid, but steel, tendons and concrete have no stiffness, so the strain has a
  // zero denominator.
  us.solveBetaThetaWithStirrups(0.0, 0.0, kip(100.0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, inch(36.0), 0.0, 0.0,
                                false, ksi(4.0), ksi(0.4), ratio, ex, theta, beta, error, message);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(message, "Divide by zero in strain");
  us.solveBetaThetaWithStirrups(0.0, 0.0, kip(100.0), 0.0, 0.0, ksi(29000.0), in2(1.0), 0.0, 0.0, 0.0, 0.0,
                                0.0, false, ksi(4.0), ksi(0.4), ratio, ex, theta, beta, error, message);
  // The steel now has stiffness and the depth is exactly 0, which this message covers too.
  EXPECT_EQ(message, "dv < 0");
  us.solveBetaThetaWithStirrups(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, false, 0.0, 0.0,
                                ratio, ex, theta, beta, error, message);
  EXPECT_EQ(error, 1);
  // Everything is zero here, so the depth and the stiffness would fail as well. The message shows
  // that f'c is examined first.
  EXPECT_EQ(message, "f'c <= 0");
}

// The strain is the tension force in the section over its stiffness. The cases cover plain
// tension, net compression, the upper caps and the minimum moment.
TEST(BetaThetaIterationTest, LongitudinalStrainOfBothKindsOfSection) {
  ConcreteSpecLRFD us;
  us.setFormulaUnits(1);
  char error = 0;
  std::string message;
  // (3600/36 + 0.5 x 50 x cot 45) / (2 x 29000 x 4) = 125/232000, without stirrups over half of it.
  EXPECT_NEAR(us.calcLongitudinalStrain(kipIn(3600.0), 0.0, kip(50.0), 0.0, 0.0, 0.0, inch(36.0),
                                        ksi(29000.0), in2(4.0), 0.0, 0.0, 0.0, degrees(45.0), error, message),
              125.0 / 232000.0, 1e-12);
  // Leaving the 2 out of the denominator doubles the strain for the same forces.
  EXPECT_NEAR(us.calcLongitudinalStrainNoStirrups(kipIn(3600.0), 0.0, kip(50.0), 0.0, 0.0, 0.0, inch(36.0),
                                                  ksi(29000.0), in2(4.0), 0.0, 0.0, 0.0, degrees(45.0), error,
                                                  message),
              125.0 / 116000.0, 1e-12);
  // A prestress of 200 kip leaves -75 kip, spread over the concrete as well:
  // -75 / (2 (4000 x 100 + 29000 x 4 + 28500 x 1)).
  EXPECT_NEAR(us.calcLongitudinalStrain(kipIn(3600.0), 0.0, kip(50.0), 0.0, in2(1.0), ksi(200.0), inch(36.0),
                                        ksi(29000.0), in2(4.0), ksi(28500.0), ksi(4000.0), in2(100.0),
                                        degrees(45.0), error, message),
              -75.0 / 1089000.0, 1e-12);
  // Capped at 0.001 with stirrups and at 0.002 without.
  EXPECT_EQ(us.calcLongitudinalStrain(kipIn(36000.0), 0.0, 0.0, 0.0, 0.0, 0.0, inch(36.0), ksi(29000.0),
                                      in2(1.0), 0.0, 0.0, 0.0, degrees(45.0), error, message),
            0.001);
  // 1000 kip over 29 000 kip would be 0.0345, far above the cap, and the result is exactly 0.002.
  EXPECT_EQ(
      us.calcLongitudinalStrainNoStirrups(kipIn(36000.0), 0.0, 0.0, 0.0, 0.0, 0.0, inch(36.0), ksi(29000.0),
                                          in2(1.0), 0.0, 0.0, 0.0, degrees(45.0), error, message),
      0.002);
  // The moment is at least Vu dv: 50 x 36 kip-in here.
  EXPECT_NEAR(us.calcLongitudinalStrain(0.0, 0.0, kip(50.0), 0.0, 0.0, 0.0, inch(36.0), ksi(29000.0),
                                        in2(4.0), 0.0, 0.0, 0.0, degrees(45.0), error, message),
              75.0 / 232000.0, 1e-12);
  // One check serves all the calls above: neither the caps nor the raised moment may set the flag.
  EXPECT_EQ(error, 0);
}

}  // namespace
