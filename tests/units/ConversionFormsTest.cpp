#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "units/ArchitecturalConversion.h"
#include "units/BearingConversion.h"
#include "units/DMSAngleConversion.h"
#include "units/RealConversion.h"

namespace {

const std::string kDeg = "\xC2\xB0";

struct TextCase {
  std::string text;
  double expected;
};

struct ErrorCase {
  std::string text;
  std::string message;
};

std::string readError(NumericConversion<double>& conversion, const std::string& text) {
  try {
    conversion.fromText(text);
  } catch (const ConversionError& error) {
    return error.what();
  }
  return std::string();
}

// ---- feet and inches ----

TEST(ConversionFeetInchTest, WritesFeetInchesAndFractions) {
  struct Case {
    double feet;
    int power;
    const char* expected;
  };
  const Case cases[] = {
      {5.5, 4, "5'-6\""},
      {5 + 6.5 / 12, 4, "5'-6 1/2\""},
      {-0.1, 3, "-0'-1 1/4\""},
      {0.9999, 4, "1'-0\""},
      {5.9999, 4, "6'-0\""},
      {100.123, 4, "100'-1 1/2\""},
      {1.0 / 24, 2, "0'-0 1/2\""},
      {5.54, 0, "5'-6\""},
      {0, 4, "0'-0\""},
      {1 + 1.0 / 192, 4, "1'-0 1/16\""},
  };
  ArchitecturalConversion conversion;
  for (const Case& c : cases) {
    conversion.setPrecision(c.power);
    EXPECT_EQ(conversion.toText(c.feet), c.expected) << c.feet << " at 1/2^" << c.power;
  }
}

TEST(ConversionFeetInchTest, ReadsFeetInchTexts) {
  const TextCase cases[] = {
      {"5'-6 1/2\"", 5 + 6.5 * (1.0 / 12)},
      {"5'6\"", 5.5},
      {"6\"", 0.5},
      {"-2'-3\"", -2.25},
      {"5'", 5.0},
      {"1/2\"", 0.5 * (1.0 / 12)},
      {" 1/2\"", 0.5 * (1.0 / 12)},
      {"2' 3 3/4\"", 2.3125},
      {"3/8\"", 0.03125},
      {"5'-6\"   ", 5.5},  // blanks after the inch mark end the text
      {"6/\"", 0.0},       // the digits moved to the numerator and there is no denominator
      {"5-6'", 56.0},      // a "-" after digits is ignored: the lenient form stays
      {"+5'", 5.0},
      {"5.25", 5.25},  // no mark: a plain number of feet
      {"", 0.0},
  };
  ArchitecturalConversion conversion;
  for (const TextCase& c : cases) EXPECT_EQ(conversion.fromText(c.text), c.expected) << c.text;
}

TEST(ConversionFeetInchTest, InchesAreMultipliedByATwelfth) {
  // Stored lengths were always computed this way; a division by 12 differs in the last bit.
  ArchitecturalConversion conversion;
  const double read = conversion.fromText("7\"");
  EXPECT_EQ(read, 7.0 * (1.0 / 12.0));
  EXPECT_NE(read, 7.0 / 12.0);
}

TEST(ConversionFeetInchTest, RefusesOtherCharacters) {
  const ErrorCase cases[] = {
      {"5'-6.5\"", "Invalid character [.]"},
      {"'6\"", "Invalid character [']"},
      {"5' 6\" x", "Invalid character [x]"},
      {"-'6\"", "Invalid character [']"},
      {"5'6\"7", "Invalid character [7]"},
      {"5\xC2\xB0 6\"", "Invalid character [\xC2\xB0]"},
      {"/2\"", "Invalid character [/]"},                      // the text must start with a digit
      {"5'6/", "Invalid numeric data"},                       // the slash ends the text
      {"5x", "Invalid character [x]"},                        // no mark: the plain number form reports it
      {std::string(400, '9') + "'", "Invalid numeric data"},  // beyond a double: never infinite
      {"1/" + std::string(400, '0') + "1\"", ""},             // leading zeros of a denominator are fine
  };
  ArchitecturalConversion conversion;
  for (const ErrorCase& c : cases) EXPECT_EQ(readError(conversion, c.text), c.message) << c.text;
}

TEST(ConversionFeetInchTest, WrittenTextReadsBackWithinHalfTheFinestStep) {
  ArchitecturalConversion conversion;
  for (int power : {0, 2, 4, 8}) {
    conversion.setPrecision(power);
    const double halfStep = 0.5 / (12.0 * std::ldexp(1.0, power));
    for (double feet = -30.0; feet < 30.0; feet += 0.137) {
      const std::string text = conversion.toText(feet);
      EXPECT_NEAR(conversion.fromText(text), feet, halfStep + 1e-12) << text;
    }
  }
}

// ---- the sign of a value that prints as zero ----

// A reader takes a sign for a direction: every form writes a value that rounds to zero without
// one, and keeps the sign of a value that shows any digit.
TEST(ConversionZeroSignTest, EveryFormWritesAZeroWithoutSign) {
  RealConversion fixed(2, std::ios_base::fixed, ',');
  RealConversion scientific(3, std::ios_base::scientific);
  RealConversion general(6, std::ios_base::fmtflags{});
  ArchitecturalConversion feetInch;
  feetInch.setPrecision(4);
  DMSAngleConversion dms;
  BearingConversion bearing;
  struct Case {
    NumericConversion<double>* conversion;
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {&fixed, -0.0, "0.00"},
      {&fixed, -0.004, "0.00"},
      {&fixed, -0.005001, "-0.01"},
      {&fixed, -1234.0, "-1,234.00"},
      {&scientific, -0.0, "0.000e+00"},
      {&scientific, -1e-9, "-1.000e-09"},
      {&general, -0.0, "0"},
      {&general, -1e-9, "-1e-09"},
      // Half a sixteenth of an inch is 1/384 ft.
      {&feetInch, -0.0, "0'-0\""},
      {&feetInch, -1.0 / 400, "0'-0\""},
      {&feetInch, -1.0 / 190, "-0'-0 1/16\""},
      {&dms, -0.0, "0" + kDeg + "0'0.00\""},
      {&dms, -1e-7, "0" + kDeg + "0'0.00\""},
      {&dms, -0.01, "-0" + kDeg + "0'36.00\""},
      {&bearing, 90.0 + 1e-9, "N 0" + kDeg + "0'0.00\" E"},
      {&bearing, 270.0 - 1e-9, "S 0" + kDeg + "0'0.00\" E"},
      {&bearing, 90.0 + 0.01, "N 0" + kDeg + "0'36.00\" W"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.conversion->toText(c.value), c.expected) << c.value;
}

// ---- degrees, minutes and seconds ----

TEST(ConversionDMSTest, WritesDegreesMinutesSeconds) {
  struct Case {
    double degrees;
    int decimals;
    std::string expected;
  };
  const Case cases[] = {
      {12.5, 2, "12" + kDeg + "30'0.00\""},   {45.5083333, 2, "45" + kDeg + "30'30.00\""},
      {-0.25, 2, "-0" + kDeg + "15'0.00\""},  {10.9999999, 2, "11" + kDeg + "0'0\""},
      {12.5, 0, "12" + kDeg + "30'0\""},      {59.9999999, 1, "60" + kDeg + "0'0\""},
      {12.9999999, 0, "13" + kDeg + "0'0\""}, {0.0, 3, "0" + kDeg + "0'0.000\""},
  };
  DMSAngleConversion conversion;
  for (const Case& c : cases) {
    conversion.setPrecision(c.decimals);
    EXPECT_EQ(conversion.toText(c.degrees), c.expected) << c.degrees;
  }
}

TEST(ConversionDMSTest, ReadsMarkedAndPlainAngles) {
  const TextCase cases[] = {
      {"12" + kDeg + "30'", 12.5},
      {"12d30m15s", 12 + 30.0 / 60 + 15.0 / 3600},
      {"12D30M15S", 12 + 30.0 / 60 + 15.0 / 3600},
      {"12^30", 12.5},
      {"30'", 0.5},
      {"12" + kDeg + "15\"", 12 + 15.0 / 3600},
      {"12" + kDeg + "30", 12.5},
      {"+12" + kDeg, 12.0},
      {"-12" + kDeg + "30'", -12.5},
      {"45", 45.0},
      {"5.25", 5.25},
      {"12 30 15", 123015.0},  // blanks go before the marks are sought
      {"45" + kDeg + "30'00\"", 45.5},
      {"", 0.0},
  };
  DMSAngleConversion conversion;
  for (const TextCase& c : cases) EXPECT_DOUBLE_EQ(conversion.fromText(c.text), c.expected) << c.text;
}

TEST(ConversionDMSTest, RefusesExponentsAndInnerSigns) {
  const ErrorCase cases[] = {
      {"1e3", "Invalid character [e]"},
      {"12" + kDeg + "-30'", "Invalid character [-]"},
      {"12" + kDeg + "3x'", "Invalid character [x]"},
      {"12'30" + kDeg, "Invalid character [']"},
      {"12" + kDeg + "1.2.3\"", "Invalid character [.]"},
      {"12" + kDeg + ".", "Invalid numeric data"},
  };
  DMSAngleConversion conversion;
  for (const ErrorCase& c : cases) EXPECT_EQ(readError(conversion, c.text), c.message) << c.text;
}

TEST(ConversionDMSTest, WrittenTextReadsBack) {
  DMSAngleConversion conversion;
  conversion.setPrecision(4);
  for (double degrees = -400.0; degrees < 400.0; degrees += 1.2345678) {
    const std::string text = conversion.toText(degrees);
    EXPECT_NEAR(conversion.fromText(text), degrees, 0.5e-4 / 3600 + 1e-12) << text;
  }
}

// ---- quadrant bearings ----

TEST(ConversionBearingTest, WritesQuadrantBearings) {
  const std::string zero = "0'0.00\"";
  struct Case {
    double angle;
    std::string expected;
  };
  const Case cases[] = {
      {45, "N 45" + kDeg + zero + " E"},  {135, "N 45" + kDeg + zero + " W"},
      {200, "S 70" + kDeg + zero + " W"}, {300, "S 30" + kDeg + zero + " E"},
      {0, "N 90" + kDeg + zero + " E"},   {360, "N 90" + kDeg + zero + " E"},
      {90, "N 0" + kDeg + zero + " E"},   {180, "N 90" + kDeg + zero + " W"},
      {270, "S 0" + kDeg + zero + " E"},  {-90, "S 0" + kDeg + zero + " E"},
      {765, "N 45" + kDeg + zero + " E"}, {-315, "N 45" + kDeg + zero + " E"},
  };
  BearingConversion conversion;
  for (const Case& c : cases) EXPECT_EQ(conversion.toText(c.angle), c.expected) << c.angle;
}

TEST(ConversionBearingTest, AnglesBeyondReachStillGiveAText) {
  // Reduction by whole turns would never end for these; finishing at all is the first check.
  BearingConversion conversion;
  const std::string huge = conversion.toText(1e300);
  EXPECT_TRUE(huge.rfind("N ", 0) == 0 || huge.rfind("S ", 0) == 0) << huge;
  EXPECT_EQ(conversion.toText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(conversion.toText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(conversion.toText(std::numeric_limits<double>::quiet_NaN()), "nan");
  // A tiny negative angle is just below east, not a full turn.
  EXPECT_EQ(conversion.toText(-1e-20), "N 90" + kDeg + "0'0.00\" E");
}

TEST(ConversionBearingTest, ReadsQuadrantBearings) {
  const TextCase cases[] = {
      {"N 45" + kDeg + "0'0.00\" E", 45.0},
      {"N 45 W", 135.0},
      {"S 30d E", 300.0},
      {"S 30d W", 240.0},
      {"N 12" + kDeg + "30' E", 77.5},
      {"n 12" + kDeg + "30' e", 77.5},
      {"N", 90.0},
      {"w", 180.0},
      {"e", 0.0},
      {"S", 270.0},
      {"NE", 90.0},
      {"45", 45.0},
      {"", 0.0},
      // The quarter turn itself, and plain angles of any size, which name no quadrant.
      {"N 90 W", 180.0},
      {"S 0 E", 270.0},
      {"N 0" + kDeg + "0'0.00\" E", 90.0},
      {"453015", 453015.0},
      {"-30", -30.0},
  };
  BearingConversion conversion;
  for (const TextCase& c : cases) EXPECT_DOUBLE_EQ(conversion.fromText(c.text), c.expected) << c.text;
}

TEST(ConversionBearingTest, RefusesMisplacedLetters) {
  const ErrorCase cases[] = {
      {"45 E", "Invalid numeric data"},
      {"E 45 N", "Invalid numeric data"},
      {"N 45", "Invalid numeric data"},
      {"N 4x5 E", "Invalid character [x]"},
      {"4x5 E", "Invalid character [x]"},  // the angle is judged before the letters
      {"N 1e3 E", "Invalid character [e]"},
      // The quadrant angle lies between 0 and 90 degrees.
      {"N 45 30 15 E", "Invalid numeric data"},
      {"S 90" + kDeg + "0'0.01\" W", "Invalid numeric data"},
      {"N 91 E", "Invalid numeric data"},
      {"N -1 E", "Invalid numeric data"},
      {"N -0" + kDeg + "0'1\" W", "Invalid numeric data"},
      {"S 100d E", "Invalid numeric data"},
  };
  BearingConversion conversion;
  for (const ErrorCase& c : cases) EXPECT_EQ(readError(conversion, c.text), c.message) << c.text;
}

TEST(ConversionBearingTest, WrittenTextReadsBackAsTheDirection) {
  BearingConversion conversion;
  conversion.setPrecision(4);
  for (double angle = 0.0; angle < 360.0; angle += 7.25) {
    const std::string text = conversion.toText(angle);
    double read = conversion.fromText(text);
    if (read < 0) read += 360.0;
    EXPECT_NEAR(read, angle, 1e-9) << text;
  }
}

}  // namespace
