#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "units/UnitCatalogue.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"
#include "units/UnitTestFixture.h"
#include "units/UnitsCfg.h"

namespace {

// What a dialog does with a field: fill it with formatValue under the quantity's key, read the
// user's (unchanged) text back with parseValue under the same key. For every quantity and every
// unit the user can choose, the value must come back within half a step of what was displayed.
class ConverterRoundTripTest : public UserUnitsTest {
 protected:
  UnitConverter& conv = unitConverter;
};

constexpr UnitKey kKeys[UnitsCfg::kQuantityCount] = {unit_key::kMajorLength,
                                                     unit_key::kMinorLength,
                                                     unit_key::kArea,
                                                     unit_key::kVolume,
                                                     unit_key::kInertia,
                                                     unit_key::kLength2,
                                                     unit_key::kLength3,
                                                     unit_key::kLength4,
                                                     unit_key::kHeaviness,
                                                     unit_key::kDensity,
                                                     unit_key::kUnitWeight,
                                                     unit_key::kForce,
                                                     unit_key::kLinearForce,
                                                     unit_key::kStress,
                                                     unit_key::kMoment,
                                                     unit_key::kLinearMoment,
                                                     unit_key::kAngle,
                                                     unit_key::kBearing,
                                                     unit_key::kTemperature,
                                                     unit_key::kPerLength,
                                                     unit_key::kStiffnessTranslation,
                                                     unit_key::kStiffnessRotation,
                                                     unit_key::kStiffnessCoupling};

// Internal values of either sign, with fractions that no display step hits exactly.
constexpr double kValues[] = {0.0, 0.4375, -2.718281828, 37.1249, 1234.5678, -0.0123};

TEST_F(ConverterRoundTripTest, EveryDisplayedValueReadsBackWithinItsPrecision) {
  const UnitCatalogue& c = unitCatalogue();
  for (int q = 0; q < UnitsCfg::kQuantityCount; ++q) {
    for (const UnitOfMeasure* unit : UnitsCfg::getQuantityUnits(q)) {
      UnitsCfg cfg(UnitsCfg::kPresetUS);
      cfg.setUnit(q, unit);
      setUserUnitsCfg(&cfg);
      const int decimals = getUnitPrecision(unit);
      // Half the displayed step, in internal units. The text forms count their steps in inch
      // fractions and in seconds of arc; every other unit in decimals of itself.
      double tolerance;
      if (unit == &c.architectural)
        tolerance = 0.5 / (12.0 * std::ldexp(1.0, decimals));
      else if (unit == &c.degreeMinuteSecond || unit == &c.surveyorsBearing)
        tolerance = 0.5 * std::pow(10.0, -decimals) / 3600.0 * std::numbers::pi / 180.0;
      else
        // The slope, not the value of 1: temperatures have an offset.
        tolerance = 0.5 * std::pow(10.0, -decimals) /
                    std::fabs(conv.fromInternalSymbol(1.0, unit->getSymbol()) -
                              conv.fromInternalSymbol(0.0, unit->getSymbol()));
      for (const double x : kValues) {
        const std::string text = conv.formatValue(x, kKeys[q]);
        SCOPED_TRACE(std::string(kKeys[q].text()) + " in " + unit->getName() + ": " + std::to_string(x) +
                     " -> " + text);
        ASSERT_FALSE(conv.hasError()) << conv.getError();
        const double back = conv.parseValue(text, kKeys[q]);
        ASSERT_FALSE(conv.hasError()) << conv.getError();
        double difference = back - x;
        // A bearing is a direction: it reads back as the same direction, not the same turn.
        if (unit == &c.surveyorsBearing) difference = std::remainder(difference, 2.0 * std::numbers::pi);
        EXPECT_LE(std::fabs(difference), tolerance * (1.0 + 1e-9) + 1e-12 * std::fabs(x));
      }
      setUserUnitsCfg(&us_);
    }
  }
}

struct FeetInchCase {
  const char* text;
  double feet;
};

TEST_F(ConverterRoundTripTest, FeetInchTextsWithFractionsRead) {
  const FeetInchCase cases[] = {
      {"5'-6 1/2\"", 5.0 + 6.5 / 12.0},
      {"-0'-0 1/16\"", -1.0 / 192.0},
      {"12'-11 15/16\"", 12.0 + (11.0 + 15.0 / 16.0) / 12.0},
      {"2' 3 3/4\"", 2.3125},
      {"  5'-6 1/2\"  ", 5.0 + 6.5 / 12.0},
      {"5'-6\"", 5.5},
  };
  for (const KeyOrSymbol key :
       {KeyOrSymbol(unit_key::kMajorLength), KeyOrSymbol(unit_key::kMinorLength), KeyOrSymbol("ft-in")}) {
    for (const FeetInchCase& fc : cases) {
      SCOPED_TRACE(std::string(fc.text) + " | " + unitName(key));
      EXPECT_NEAR(parseIn(conv, fc.text, key), fc.feet, 1e-15);
      EXPECT_EQ(conv.getError(), "");
    }
  }
  // Without a key the text names its own unit.
  EXPECT_NEAR(conv.parseValue("5'-6 1/2\""), 5.0 + 6.5 / 12.0, 1e-15);
  EXPECT_EQ(conv.getError(), "");
  int index = -1;
  std::string symbol;
  EXPECT_EQ(conv.parseUnit("12'-11 15/16\"", index, symbol), "");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(symbol, "ft-in");
}

struct BearingCase {
  const char* text;
  double degrees;  // direction, counterclockwise from east
  const char* error;
};

TEST_F(ConverterRoundTripTest, QuadrantBearingsReadUnderTheBearingKey) {
  const BearingCase cases[] = {
      {"N 45 W", 135.0, ""},
      {"S 30d E", 300.0, ""},
      {"n 12°30' e", 77.5, ""},
      {"w", 180.0, ""},
      {"N", 90.0, ""},
      {"45", 45.0, ""},  // a plain number is a direction in degrees, as before
      {"N 45 30 15 E", 0.0, "Invalid numeric data"},
      {"45 E", 0.0, "Invalid numeric data"},
      {"N 4x5 E", 0.0, "Invalid character [x]"},
  };
  for (const BearingCase& bc : cases) {
    SCOPED_TRACE(bc.text);
    EXPECT_NEAR(conv.parseValue(bc.text, unit_key::kBearing), bc.degrees * std::numbers::pi / 180.0, 1e-15);
    EXPECT_EQ(conv.getError(), bc.error);
  }
  // Under other keys the letters keep their meaning as unit words.
  EXPECT_NEAR(conv.parseValue("10 N", unit_key::kForce), 10.0 / 4.4482216152605, 1e-12);
  EXPECT_EQ(conv.parseValue("N 45 W", unit_key::kAngle), 0.0);
  EXPECT_EQ(conv.getError(), "Unit types don't match:  N 45 W and angle");
}

struct RefusedCase {
  const char* text;
  KeyOrSymbol key;
  const char* error;
};

TEST_F(ConverterRoundTripTest, TextsOutsideTheFeetInchFormParseAsBefore) {
  const RefusedCase cases[] = {
      // The feet-inch reader itself refuses a decimal point; a word after the inch mark is no
      // part of the form.
      {"5'-6.5 1/2\"", unit_key::kMajorLength, "Invalid character [.]"},
      {"5'-6 1/2\" x", unit_key::kMajorLength, "Unit not recognized:  5'-6 1/2\" x"},
      // The fraction must be there with both marks for the words to form one feet-inch text.
      {"5' 6\"", unit_key::kMajorLength, "Unit not recognized:  5' 6\""},
      {"6 1/2\"", unit_key::kMajorLength, "Unit not recognized:  6 1/2\""},
      // A unit word still decides the unit; the later words are ignored as before.
      {"12 ft 1/2\"", unit_key::kMajorLength, ""},
      // The degree sign belongs to the angle forms.
      {"45° 30' 1/2\"", unit_key::kMajorLength, "Unit types don't match:  45° 30' 1/2\" and major_length"},
      // A feet-inch text under a key of another quantity.
      {"5'-6 1/2\"", unit_key::kForce, "Unit types don't match:  5'-6 1/2\" and force"},
      {"5'-6 1/2\"", "ft", "Units don't match:  ft-in and ft"},
  };
  for (const RefusedCase& rc : cases) {
    SCOPED_TRACE(std::string(rc.text) + " | " + unitName(rc.key));
    parseIn(conv, rc.text, rc.key);
    EXPECT_EQ(conv.getError(), rc.error);
  }
  EXPECT_EQ(conv.parseValue("12 ft 1/2\"", unit_key::kMajorLength), 12.0);
}

}  // namespace
