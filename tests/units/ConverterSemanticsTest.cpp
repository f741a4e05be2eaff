/*
 * Checks the unit converter and the value class against numbers worked out by hand, in both
 * directions between typed text and internal units. The expected results show what the internal
 * units are: feet, pounds, pounds per square foot, radians and degrees Fahrenheit. Most tests go
 * through one shared converter, which resolves a unit word to a quantity number and a symbol,
 * converts the number and keeps the message of a failed conversion. User units, masks, precision
 * and the digit separator are shared state too, so within a test the order of the calls matters.
 * The last test needs none of this and pins the selectable units of each quantity, in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "units/UnitCatalogue.h"
#include "units/UnitConverter.h"
#include "units/UnitTestFixture.h"
#include "units/UnitValue.h"
#include "units/UnitsCfg.h"
#include "units/UnitKeys.h"

namespace {

// Independent constants: the foot, the pound force, the pascal in psf, the slug in kilograms.
constexpr double kFootInMeters = 0.3048;
constexpr double kPoundInNewtons = 4.4482216152605;
// About 47.88 Pa for one psf, so dividing pascals by it gives the internal stress: 1 MPa is 1e6 /
// 47.88, about 20885 psf.
constexpr double kPsfInPascals = kPoundInNewtons / (kFootInMeters * kFootInMeters);
constexpr double kSlugPerCubicFootInKgPerCubicMeter = 515.3788183931964;
constexpr double kDegree = std::numbers::pi / 180.0;

// The member is a reference to the global converter, not a copy, so a mask or an error set through
// it is seen by all other users of that object. Tests that do not call useSI count on US units: a
// plain 10 for a force means 10 kip, which is 10000 internally.
class ConverterSemanticsTest : public UserUnitsTest {
 protected:
  UnitConverter& conv = unitConverter;
};

struct WordCase {
  const char* word;
  int index;
  // This is the full conversion of 1, offset included, and not a bare factor: 1 °C gives 1 × 1.8 +
  // 32 = 33.8.
  double internalOfOne;  // 1 of the unit in internal units
};

// Every word of the unit-word table must lead, through its symbol, to a unit of the quantity it
// implies; a symbol that the quantity's list does not know would be refused at every use.
TEST_F(ConverterSemanticsTest, EveryUnitWordReachesAUnitOfItsQuantity) {
  // Feet per metre, about 3.2808, and on the next line pounds per newton, about 0.2248. The
  // compound rows follow from these by dimension: 1 kN-m is 1000 × n × m, about 737.56 lb·ft. Feet
  // cancel in a moment per length, so kN-m/m needs n alone.
  const double m = 1.0 / kFootInMeters;
  const double n = 1.0 / kPoundInNewtons;
  const WordCase cases[] = {
      {"mm", 1, m / 1000.0},
      {"in", 1, 1.0 / 12.0},
      {"m", 0, m},
      {"ft", 0, 1.0},
      {"ft-in", 0, 1.0},
      {"rad", 16, 1.0},
      {"deg", 16, kDegree},
      {"dms", 16, kDegree},
      {"MPa", 13, 1e6 / kPsfInPascals},
      {"kPa", 13, 1e3 / kPsfInPascals},
      {"Pa", 13, 1.0 / kPsfInPascals},
      {"psi", 13, 144.0},
      {"ksi", 13, 144000.0},
      {"psf", 13, 1.0},
      {"ksf", 13, 1000.0},
      {"N", 11, n},
      {"kN", 11, 1000.0 * n},
      {"lb", 11, 1.0},
      {"kip", 11, 1000.0},
      {"N/mm", 12, 1000.0 * n / m},
      {"kN/m", 12, 1000.0 * n / m},
      {"kip/ft", 12, 1000.0},
      {"lb/ft", 12, 1.0},
      {"N-m", 14, n * m},
      {"kN-m", 14, 1000.0 * n * m},
      {"lb-ft", 14, 1.0},
      {"lb-in", 14, 1.0 / 12.0},
      {"kip-ft", 14, 1000.0},
      {"kip-in", 14, 1000.0 / 12.0},
      {"kN-m/m", 15, 1000.0 * n},
      {"kip-ft/ft", 15, 1000.0},
      {"lb-ft/ft", 15, 1.0},
      {"kg/m3", 9, 1.0 / kSlugPerCubicFootInKgPerCubicMeter},
      {"kN/m3", 10, 1000.0 * n / (m * m * m)},
      {"lb/ft3", 10, 1.0},
      {"kip/ft3", 10, 1000.0},
      {"m2", 2, m * m},
      {"mm2", 2, m * m * 1e-6},
      {"in2", 2, 1.0 / 144.0},
      {"ft2", 2, 1.0},
      {"yd2", 2, 9.0},
      {"m3", 3, m * m * m},
      {"mm3", 3, m * m * m * 1e-9},
      {"in3", 3, 1.0 / 1728.0},
      {"ft3", 3, 1.0},
      {"yd3", 3, 27.0},
      {"mm4", 4, m * m * m * m * 1e-12},
      {"m4", 4, m * m * m * m},
      {"in4", 4, 1.0 / 20736.0},
      {"ft4", 4, 1.0},
      {"°C", 18, 33.8},
      {"°F", 18, 1.0},
      {"/m", 19, kFootInMeters},
      {"/mm", 19, kFootInMeters * 1000.0},
      {"/ft", 19, 1.0},
      {"/in", 19, 12.0},
      {"kN-m/rad", 21, 1000.0 * n * m},
      {"kip-ft/rad", 21, 1000.0},
      {"kN/rad", 22, 1000.0 * n},
      {"kip/rad", 22, 1000.0},
  };
  for (const WordCase& wc : cases) {
    SCOPED_TRACE(wc.word);
    // Starts at -1, which no row expects, so a parse that leaves the index untouched fails the
    // comparison below.
    int index = -1;
    std::string symbol;
    EXPECT_EQ(conv.parseUnit(wc.word, index, symbol), "");
    EXPECT_EQ(index, wc.index);
    const double internal = conv.toInternalSymbol(1.0, wc.word);
    EXPECT_EQ(conv.getError(), "");
    // The tolerance is relative because the expected values run from about 1e-10 for mm4 to 144000
    // for ksi; one absolute limit would be too loose for the small ones or too tight for the large
    // ones. The way back has to give 1, so there a fixed limit is enough.
    EXPECT_NEAR(internal, wc.internalOfOne, std::abs(wc.internalOfOne) * 1e-12);
    EXPECT_NEAR(conv.fromInternalSymbol(internal, wc.word), 1.0, 1e-12);
    EXPECT_EQ(conv.getError(), "");
  }
}

TEST_F(ConverterSemanticsTest, TemperatureOffsetsApplyInBothDirections) {
  useSI();
  EXPECT_DOUBLE_EQ(conv.toInternalSymbol(0.0, "°C"), 32.0);
  // In SI a plain number is read as °C, and -40 is the point where both scales agree. The next
  // line names °f itself, so the user's unit plays no part and 100 stays 100; the lower-case
  // letter is accepted because the other side is a key and not a unit word.
  EXPECT_DOUBLE_EQ(conv.parseValue("-40", unit_key::kTemperature), -40.0);
  EXPECT_DOUBLE_EQ(conv.parseValue("100 °f", unit_key::kTemperature), 100.0);
  EXPECT_DOUBLE_EQ(conv.fromInternal(32.0, unit_key::kTemperature), 0.0);
  EXPECT_EQ(conv.formatValue(50.0, unit_key::kTemperature, true, -1), "10.00 °C");
  EXPECT_FALSE(conv.hasError());
}

// With a unit word in place of a key the two symbols are compared as typed: case counts.
TEST_F(ConverterSemanticsTest, ParseValueComparesUnitsAndQuantities) {
  struct Case {
    const char* text;
    KeyOrSymbol key;
    double value;
    const char* error;
  };
  // With a key, the unit of the text has to belong to that quantity or a compatible one, and the
  // value is converted: 144 in2 gives 144 / 144 = 1 ft². With a unit word, a plain number takes
  // that unit, so 10 with kN-m is 10 × 737.56 lb·ft, while a unit in the text must be the very
  // same symbol. That is why 5'-6" is refused for ft although both are lengths. A refusal gives
  // 0.0 and a message that quotes the texts as typed.
  const Case cases[] = {
      {"10 KIP", unit_key::kForce, 10000.0, ""},
      {"10 KIP", "kip", 0.0, "Units don't match:  KIP and kip"},
      {"10 kip", "kip", 10000.0, ""},
      {"10", "kN-m", 7375.621492772654, ""},
      {"2", "kip-ft", 2000.0, ""},
      {"10 m", "kip", 0.0, "Unit types don't match:  10 m and kip"},
      {"5'-6\"", "ft", 0.0, "Units don't match:  ft-in and ft"},
      {"5'-6\"", "ft-in", 5.5, ""},
      {"45°30'00\"", unit_key::kMajorLength, 0.0, "Unit types don't match:  45°30'00\" and major_length"},
      {"1.2 rad", "dms", 0.0, "Units don't match:  rad and dms"},
      {"144 in2", unit_key::kLength2, 1.0, ""},
      {"1728 in3", unit_key::kLength3, 1.0, ""},
      {"20736 in4", unit_key::kLength4, 1.0, ""},
      {"3 kip/ft", unit_key::kStiffnessTranslation, 3000.0, ""},
      {"2 kip-ft/rad", unit_key::kStiffnessRotation, 2000.0, ""},
      {"2 kip/rad", unit_key::kStiffnessCoupling, 2000.0, ""},
      {"3 kip/ft", unit_key::kForce, 0.0, "Unit types don't match:  3 kip/ft and force"},
      {"1 ft", unit_key::kPerLength, 0.0, "Unit types don't match:  1 ft and per_length"},
      {"1 kN/m", unit_key::kLinearMoment, 0.0, "Unit types don't match:  1 kN/m and linear_moment"},
      {"1 ft2", unit_key::kInertia, 0.0, "Unit types don't match:  1 ft2 and inertia"},
      {"10 furlong", unit_key::kForce, 0.0, "Unit not recognized:  10 furlong"},
      {"10", "furlong", 0.0, "Unit not recognized:  furlong"},
      {"10", "  ", 0.0, "Unit information does not exist:    "},
      // A failed read of the text form gives 0.0, not the number read so far.
      {"5'-6.5\"", unit_key::kMajorLength, 0.0, "Invalid character [.]"},
      // Further numbers and words after the unit are ignored.
      {"10 20", unit_key::kForce, 10000.0, ""},
      {"10 kip per pier", unit_key::kForce, 10000.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " | " + unitName(c.key));
    // For the refused rows the expected value is 0, which makes the tolerance 0 as well: the
    // result has to be exactly 0.0.
    EXPECT_NEAR(parseIn(conv, c.text, c.key), c.value, std::abs(c.value) * 1e-14);
    EXPECT_EQ(conv.getError(), c.error);
  }
}

// A unit without a number before it is no value: it must not pass for a typed 0.
TEST_F(ConverterSemanticsTest, AUnitWithoutANumberIsRefused) {
  struct Case {
    const char* text;
    KeyOrSymbol key;
  };
  // In "ft 12" the number comes after the unit and does not count as its value. The rows with an
  // empty key show that the rule also holds when the text alone has to supply the unit, and that a
  // quantity name such as force is treated like a unit word here.
  const Case cases[] = {{"kip", unit_key::kForce}, {"ft 12", unit_key::kMajorLength}, {"kip", ""}, {"force", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " | " + unitName(c.key));
    EXPECT_EQ(parseIn(conv, c.text, c.key), 0.0);
    EXPECT_EQ(conv.getError(), "Missing value");
  }
  // No words at all stays an empty field: 0.0 without error.
  EXPECT_EQ(conv.parseValue("  ", unit_key::kForce), 0.0);
  EXPECT_FALSE(conv.hasError());
}

// The user's chosen unit is what a plain number means, also for the text-form units.
TEST_F(ConverterSemanticsTest, PlainNumbersFollowTheChosenTextFormUnits) {
  const UnitCatalogue& c = unitCatalogue();
  // Quantity 0 is the major length and 16 the angle. The converter reads the user's units at each
  // call, so these changes take effect in the lines below without telling it anything.
  us_.setUnit(0, &c.architectural);
  us_.setUnit(16, &c.degreeMinuteSecond);
  // The plain number is decimal feet, not feet and inches: 5.5 means 5'-6", not 5'-5". Likewise
  // 45.5 below is 45°30' and not 45°50'.
  EXPECT_EQ(conv.parseValue("5.5", unit_key::kMajorLength), 5.5);
  EXPECT_EQ(conv.parseValue("5'-6\"", unit_key::kMajorLength), 5.5);
  EXPECT_EQ(conv.formatValue(5.5, unit_key::kMajorLength, true, -1), "5'-6\"");
  EXPECT_NEAR(conv.parseValue("45.5", unit_key::kAngle), 45.5 * kDegree, 1e-15);
  EXPECT_NEAR(conv.parseValue("45°30'", unit_key::kAngle), 45.5 * kDegree, 1e-15);
  EXPECT_EQ(conv.formatValue(45.5 * kDegree, unit_key::kAngle, true, 0), "45°30'0\"");
  EXPECT_FALSE(conv.hasError());
}

// Reports, summaries and fields all write values this way: one that rounds to zero at the
// decimals asked for has no sign before it or its unit.
TEST_F(ConverterSemanticsTest, AValueThatRoundsToZeroIsWrittenWithoutSign) {
  struct Case {
    double value;
    UnitKey quantity;
    int decimals;
    const char* expected;
  };
  // The sign depends on the rounded text, not on the stored value. -49 lb·ft is -0.049 kip·ft,
  // which one decimal turns into 0.0, and a stored negative zero loses its sign too.
  const Case cases[] = {
      {-4.0, unit_key::kForce, 2, "0.00 kip"},        // -0.004 kip
      {-5.001, unit_key::kForce, 2, "-0.01 kip"},     // rounds away from zero: a direction
      {-0.0, unit_key::kMoment, -1, "0.0 kip·ft"},
      {-49.0, unit_key::kMoment, 1, "0.0 kip·ft"},
      {-0.001, unit_key::kMajorLength, 2, "0.00 ft"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(conv.formatValue(c.value, c.quantity, true, c.decimals), c.expected)
        << c.value << " " << c.quantity.text();
  const UnitCatalogue& catalogue = unitCatalogue();
  // The units change after the loop because its last row expects decimal feet. The text forms are
  // built from several parts, so the sign has to go there as well: -0.0001 ft is -0.0012 inch and
  // -1e-9 rad is about -0.0002 seconds of arc, both zero as written.
  us_.setUnit(0, &catalogue.architectural);
  us_.setUnit(16, &catalogue.degreeMinuteSecond);
  EXPECT_EQ(conv.formatValue(-0.0001, unit_key::kMajorLength, true, -1), "0'-0\"");
  EXPECT_EQ(conv.formatValue(-1e-9, unit_key::kAngle, true, 2), "0°0'0.00\"");
  EXPECT_FALSE(conv.hasError());
}

TEST_F(ConverterSemanticsTest, FormatValueWritesEachQuantityInTheUserUnit) {
  EXPECT_EQ(conv.formatValue(kDegree * 45.0, unit_key::kAngle, true, -1), "45.0000 °");
  // A bearing is stored as an angle counter-clockwise from east but written from north or south,
  // so 60° becomes 90 - 60 = 30° east of north.
  EXPECT_EQ(conv.formatValue(kDegree * 60.0, unit_key::kBearing, true, -1), "N 30°0'0.00\" E");
  EXPECT_EQ(conv.formatValue(10000.0, unit_key::kForce, true, 0), "10 kip");
  EXPECT_EQ(conv.formatValue(2000.0, unit_key::kMoment, true, -1), "2.0 kip·ft");
  EXPECT_EQ(conv.formatValue(1.0, unit_key::kPerLength, true, -1), "1.000000 /ft");
  EXPECT_EQ(conv.formatValue(150.0, unit_key::kHeaviness, true, -1), "0.1500 kip/ft³");
  // Decimals of -1 ask for the unit's own precision. 1 lb·ft is 0.001356 kN·m, which vanishes at
  // the two decimals of that unit and shows as 0.0014 at four.
  EXPECT_EQ(conv.formatValueSymbol(1.0, "kN-m", true, -1), "0.00 kN·m");
  EXPECT_EQ(conv.formatValueSymbol(1.0, "kN-m", true, 4), "0.0014 kN·m");
  useSI();
  // The same key now stands for a density. The internal number is in slugs per cubic foot, 4.65677
  // × 515.3788 = 2400, whereas the 150 above was a weight in pounds per cubic foot. A heaviness
  // has a meaning only together with the user's unit system.
  EXPECT_EQ(conv.formatValue(4.656768796751315, unit_key::kHeaviness, true, -1), "2400.00 kg/m³");
  EXPECT_EQ(conv.formatValue(1.0, unit_key::kMinorLength, false, 1), "304.8");
  EXPECT_EQ(conv.formatValue(1000.0, unit_key::kStress, true, -1), "0.05 MPa");
  EXPECT_EQ(conv.formatValueSymbol(1000.0, "kPa", true, -1), "47.880 kPa");
  EXPECT_FALSE(conv.hasError());
}

// The shared conversions take the table's decimals and separator before every use.
TEST_F(ConverterSemanticsTest, FormattingFollowsThePrecisionTable) {
  setDigitGroupSeparator(',');
  // The default reaches units without decimals of their own, such as lb here. The kip keeps its
  // one decimal, so -123.456 becomes -123.5 in the line after next.
  setDefaultPrecision(3);
  EXPECT_EQ(conv.formatValueSymbol(1234567.0, "lb", true, -1), "1,234,567.000 lb");
  EXPECT_EQ(conv.formatValue(-123456.0, unit_key::kForce, true, -1), "-123.5 kip");
  // While the separator is a comma, typed numbers may contain it: 1,234 psi reads as 1234 × 144 =
  // 177696 psf. A separator of 0 turns grouping off again.
  UnitValue grouped(13, 0.0);
  EXPECT_EQ(grouped.parseText("1,234 psi"), "");
  EXPECT_DOUBLE_EQ(grouped.getValue(), 1234.0 * 144.0);
  setDigitGroupSeparator(0);
  EXPECT_EQ(conv.formatValueSymbol(1234567.0, "lb", true, 1), "1234567.0 lb");
  setUnitPrecision(&unitCatalogue().kip, 0);
  EXPECT_EQ(conv.formatValue(10000.0, unit_key::kForce, true, -1), "10 kip");
  EXPECT_FALSE(conv.hasError());
}

// A heaviness in US units is a unit weight; read in a density unit it divides by the gravity.
TEST_F(ConverterSemanticsTest, HeavinessShownAsDensityDividesByGravity) {
  const UnitValue us(8, 150.0);  // 150 lb/ft³
  // 150 lb/ft³ of weight is 150 × 0.45359237 kg per 0.028316846592 m³.
  EXPECT_NEAR(us.valueIn(&unitCatalogue().kilogramPerCubicMeter),
              150.0 * 0.45359237 / (kFootInMeters * kFootInMeters * kFootInMeters), 1e-9);
  // The weight itself needs no gravity: 0.15 kip is 0.667 kN, and over 0.0283 m³ that gives about
  // 23.56 kN/m³.
  EXPECT_NEAR(us.valueIn(&unitCatalogue().kilonewtonPerCubicMeter),
              0.15 * kPoundInNewtons / (kFootInMeters * kFootInMeters * kFootInMeters), 1e-11);
}

TEST_F(ConverterSemanticsTest, DisplayPrecisionOfTypedUnits) {
  struct Case {
    const char* text;
    int decimals;
  };
  // A number before the unit is skipped, so "35.0 m" and "m" agree. Texts without a unit get 2,
  // and so does the quantity name angle, although the user's degree is written with four decimals.
  const Case cases[] = {{"m", 3},       {"35.0 m", 3}, {"mm", 0},   {"kip-ft", 1}, {"kip·ft", 1}, {"kN-m", 2},
                        {"kPa", 3},     {"psi", 0},    {"rad", 4},  {"deg", 4},    {"45 °", 4},   {"dms", 2},
                        {"kip/ft3", 4}, {"/m", 6},     {"/mm", 6},  {"/in", 6},    {"m2", 2},     {"°F", 2},
                        {"12.5", 2},    {"", 2},       {"angle", 2}};
  // Leaves a real error behind on purpose. With an empty one, the last check could not tell an
  // untouched message from a cleared one.
  conv.parseValueSymbol("10", "furlong");
  const std::string before = conv.getError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(conv.getDisplayPrecisionSymbol(c.text), c.decimals);
  }
  // Asking for decimals leaves the last conversion's error where it was.
  EXPECT_EQ(conv.getError(), before);
}

TEST_F(ConverterSemanticsTest, EachConversionClearsTheErrorAndMasksOnlySetIt) {
  conv.parseValue("10 kN", unit_key::kMajorLength);
  ASSERT_TRUE(conv.hasError());
  // A successful mask does not clear an earlier error; only the four conversions do.
  conv.maskUnit(unit_key::kStress, "psf");
  EXPECT_TRUE(conv.hasError());
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "psf");
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kForce), "kip");
  EXPECT_EQ(conv.formatValue(1.0, unit_key::kStress, true, -1), "1.00 psf");
  EXPECT_FALSE(conv.hasError());

  // The masks of two quantities are interleaved here. Removing the force mask must find it beneath
  // the newer stress mask and leave that one in place. Removing the stress mask then uncovers the
  // psf set near the top of the test, not the user's ksi.
  conv.maskUnit(unit_key::kForce, "kN");
  conv.maskUnit(unit_key::kStress, "kPa");
  conv.unmaskUnit(unit_key::kForce);
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "kPa");
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kForce), "kip");
  conv.unmaskUnit(unit_key::kStress);
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "psf");

  // Each run first provokes an error, so that the check after the callback proves the callback
  // cleared it. The ASSERT leaves just this lambda when it fails; the runs after it still take
  // place.
  const auto failThenSucceed = [&](auto&& succeed) {
    conv.toInternalSymbol(1.0, "xyz");
    ASSERT_TRUE(conv.hasError());
    succeed();
    EXPECT_FALSE(conv.hasError());
  };
  failThenSucceed([&] { conv.toInternalSymbol(1.0, "kip"); });
  failThenSucceed([&] { conv.parseValue("1", unit_key::kForce); });
  failThenSucceed([&] { conv.fromInternal(1.0, unit_key::kForce); });
  failThenSucceed([&] { conv.formatValue(1.0, unit_key::kForce); });
}

struct ParseCase {
  int index;
  const char* text;
  const char* error;
  double value;
};

TEST_F(ConverterSemanticsTest, ValueTextsOfEachQuantity) {
  // Plain numbers take the user's unit for the quantity, so 305 is inches and +10 is kip. Bearings
  // are turned into angles from east: N 30 E is 90 - 30 = 60° and S 10 W is 270 - 10 = 260°. A
  // blank text is an error here, unlike in the converter's parseValue, where a blank text with a
  // key is an empty field worth 0.0.
  const ParseCase cases[] = {
      {1, "6 in", "", 0.5},
      {1, "305", "", 305.0 / 12.0},  // the user's inch
      {1, "3e2 mm", "", 300.0 / 304.8},
      {0, "-3 m", "", -3.0 / kFootInMeters},
      {11, "+10", "", 10000.0},
      {13, "5 psi", "", 720.0},
      {18, "100 °C", "", 212.0},
      {18, "32", "", 32.0},
      {19, "1/in", "", 12.0},
      {2, "3 m2", "", 3.0 / (kFootInMeters * kFootInMeters)},
      {8, "0.15 kip/ft3", "", 150.0},
      {16, "0.5R", "", 0.5},
      {17, "N 30 E", "", 60.0 * kDegree},  // counter-clockwise from east
      {17, "S 10 W", "", 260.0 * kDegree},
      {11, "10 kN", "", 2248.089430997105},
      {11, "10 ft", "Invalid units string  ft", 0.0},
      {11, "kip", "Missing value", 0.0},
      {11, "\t", "Missing value", 0.0},
  };
  for (const ParseCase& pc : cases) {
    SCOPED_TRACE(std::to_string(pc.index) + " [" + pc.text + "]");
    // A fresh value of 0.0 for each row, so the 0.0 expected after a refused text means that the
    // read changed nothing.
    UnitValue value(pc.index, 0.0);
    EXPECT_EQ(value.parseText(pc.text), pc.error);
    EXPECT_NEAR(value.getValue(), pc.value, std::abs(pc.value) * 1e-14);
  }
}

TEST_F(ConverterSemanticsTest, ReadingAValueMakesItsUnitTheDisplayUnit) {
  UnitValue force(11, 0.0);
  ASSERT_EQ(force.parseText("10 kN"), "");
  EXPECT_EQ(force.getUnit(), &unitCatalogue().kilonewton);
  EXPECT_EQ(force.formatInUserUnit(true), "10.00 kN");
  // A failed read keeps both the value and the unit.
  EXPECT_EQ(force.parseText("10 furlong"), "Invalid units string  furlong");
  EXPECT_EQ(force.getUnit(), &unitCatalogue().kilonewton);
  EXPECT_EQ(force.formatInUserUnit(true), "10.00 kN");

  // A heaviness read in the other kind shows back what was typed.
  useSI();
  UnitValue heaviness(8, 0.0);
  // In SI a heaviness is shown in kg/m³, so a unit weight is the other kind. The display has to
  // switch to kN/m³ along with the value; otherwise the user would see 2400 after typing 23.54.
  ASSERT_EQ(heaviness.parseText("23.53596 kN/m3"), "");
  EXPECT_EQ(heaviness.formatInUserUnit(true), "23.54 kN/m³");
}

TEST(QuantityListsTest, SelectableUnitsOfEveryQuantity) {
  // The position in the outer list is the quantity number used throughout these tests, for example
  // 13 for stress. The order inside a row counts as well: rows 0 and 1 hold the same five units
  // and differ in nothing but their order. The texts are display symbols, so the typed word deg
  // appears as ° and dms as DMS.
  const std::vector<std::vector<std::string>> lists = {
      {"m", "mm", "ft", "in", "ft-in"},
      {"mm", "m", "in", "ft", "ft-in"},
      {"m²", "mm²", "in²", "ft²", "yd²"},
      {"m³", "mm³", "in³", "ft³", "yd³"},
      {"mm4", "m4", "in4", "ft4"},
      {"mm²", "m²", "in²", "ft²"},
      {"mm³", "m³", "in³", "ft³"},
      {"mm4", "m4", "in4", "ft4"},
      {"kg/m³", "kN/m³", "lb/ft³", "kip/ft³"},
      {"kg/m³"},
      {"kN/m³", "lb/ft³", "kip/ft³"},
      {"N", "kN", "lb", "kip"},
      {"N/mm", "kN/m", "kip/ft", "lb/ft"},
      {"MPa", "kPa", "Pa", "psi", "ksi", "psf", "ksf"},
      {"N·m", "kN·m", "lb·ft", "lb·in", "kip·ft", "kip·in"},
      {"kN·m/m", "kip·ft/ft", "lb·ft/ft"},
      {"rad", "°", "DMS"},
      {"bearing"},
      {"°C", "°F"},
      {"/m", "/mm", "/ft", "/in"},
      {"kN/m", "kip/ft"},
      {"kN·m/rad", "kip·ft/rad"},
      {"kN/rad", "kip/rad"},
  };
  // Has to stop the test, as the loop below indexes the lists by quantity number and would read
  // past their end if a quantity were added without a row.
  ASSERT_EQ(static_cast<int>(lists.size()), UnitsCfg::kQuantityCount);
  for (int i = 0; i < UnitsCfg::kQuantityCount; ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> symbols;
    for (const UnitOfMeasure* unit : UnitsCfg::getQuantityUnits(i)) symbols.push_back(unit->getSymbol());
    EXPECT_EQ(symbols, lists[i]);
  }
}

}  // namespace
