/*
 * Exercises values that pair a quantity index with a number held in a fixed internal unit, such as
 * foot, pound, radian or °F. Numbers go in with a unit or as one text, and come out as numbers or
 * display text, with the installed user configuration supplying the default unit. That
 * configuration is process-wide, so the fixture installs the US preset before a test and useSI
 * switches it midway. The last suite calls the per-kind conversion functions directly and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "units/UnitCatalogue.h"
#include "units/UnitSystem.h"
#include "units/UnitTestFixture.h"
#include "units/UnitValue.h"

namespace unit_value_test {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

class UnitValueTest : public UserUnitsTest {};

TEST_F(UnitValueTest, StartsWithTheConfigurationsUnit) {
  // Index 11 is force, held in pounds, so 10000.0 shows as 10 kip.
  const UnitValue force(11, 10000.0);
  EXPECT_EQ(force.getUnit(), &unitCatalogue().kip);
  useSI();
  // The default unit is looked up at construction, so a value built after the switch starts in kN.
  EXPECT_EQ(UnitValue(11, 0.0).getUnit(), &unitCatalogue().kilonewton);
  EXPECT_EQ(UnitValue(-1, 0.0).getUnit(), nullptr);
}

TEST_F(UnitValueTest, ValueAndTextInNamedUnits) {
  const UnitValue force(11, 10000.0);
  EXPECT_EQ(force.valueInUnitNamed("kN"), 44.482216152605);
  EXPECT_EQ(force.formatInUnitNamed("kN", true), "44.48 kN");
  // An unknown name still yields text: the number in the user's unit with a question mark. The
  // numeric form signals the same failure with infinity.
  EXPECT_EQ(force.formatInUnitNamed("furlong", true), "10.0?");
  EXPECT_EQ(force.valueInUnitNamed("furlong"), kInfinity);
  EXPECT_EQ(force.formatInUserUnit(true), "10.0 kip");
  EXPECT_EQ(force.formatInUserUnit(false), "10.0");

  UnitValue precise(11, 10000.0);
  // A precision set on the value overrides the one decimal that kip has by default. Zero is a real
  // setting, which drops the decimal point too, and does not mean unset.
  precise.setPrecision(3);
  EXPECT_EQ(precise.formatInUserUnit(true), "10.000 kip");
  precise.setPrecision(0);
  EXPECT_EQ(precise.formatInUserUnit(true), "10 kip");
}

TEST_F(UnitValueTest, TextFormsWriteTheirOwnFormWithoutSymbol) {
  const UnitCatalogue& c = unitCatalogue();
  // The flag asks for a symbol, but these forms carry their own marks, so nothing is appended. 5.5
  // ft splits into 5 ft and 0.5 * 12 = 6 in.
  EXPECT_EQ(UnitValue(0, 5.5).formatIn(&c.architectural, true), "5'-6\"");
  const double halfRadian = std::atan(1.0);  // 45 degrees
  EXPECT_EQ(UnitValue(16, halfRadian).formatIn(&c.degreeMinuteSecond, true), "45°0'0.00\"");
  EXPECT_EQ(UnitValue(17, halfRadian).formatIn(&c.surveyorsBearing, true), "N 45°0'0.00\" E");
  EXPECT_EQ(UnitValue(16, halfRadian).formatIn(&c.degree, true), "45.0000 °");
}

TEST_F(UnitValueTest, LengthQuantitiesStandInForEachOther) {
  const UnitCatalogue& c = unitCatalogue();
  // Major and minor length (0 and 1) each find units that are the other's usual choice, while
  // force finds no length unit.
  EXPECT_EQ(UnitValue(1, 0.0).findUnit("ft-in"), &c.architectural);
  EXPECT_EQ(UnitValue(0, 0.0).findUnit("in"), &c.inch);
  EXPECT_EQ(UnitValue(11, 0.0).findUnit("in"), nullptr);
}

TEST_F(UnitValueTest, SetFromUnitText) {
  UnitValue force(11, 0.0);
  // An empty string means success. 10 kN is 10000 N, and dividing by 4.4482216152605 N per pound
  // gives about 2248.09; the value also takes on kN as its unit.
  EXPECT_EQ(force.setFromUnitText(10.0, "kN"), "");
  EXPECT_EQ(force.getValue(), 2248.089430997105);
  EXPECT_EQ(force.getUnit(), &unitCatalogue().kilonewton);

  UnitValue unknown(11, 7.0);
  // A name that cannot be resolved leaves the stored number as it was.
  EXPECT_EQ(unknown.setFromUnitText(10.0, "furlong"), "Invalid units string furlong");
  EXPECT_EQ(unknown.getValue(), 7.0);

  UnitValue temperature(18, 0.0);
  // Temperature is held in °F, so the offset counts as well as the scale: 100 * 1.8 + 32 = 212.
  EXPECT_EQ(temperature.setFromUnitText(100.0, "°C"), "");
  EXPECT_EQ(temperature.getValue(), 212.0);
}

TEST_F(UnitValueTest, HeavinessInTheKindOfTheDisplayUnit) {
  // US: the heaviness unit is kip/ft³, so the internal value is a unit weight (lb/ft³).
  UnitValue us(8, 0.0);
  EXPECT_EQ(us.setFromUnitText(0.15, "kip/ft3"), "");
  EXPECT_DOUBLE_EQ(us.getValue(), 150.0);
  EXPECT_DOUBLE_EQ(us.valueIn(&unitCatalogue().kipPerCubicFoot), 0.15);

  // SI: the heaviness unit is kg/m³, so the internal value is a density (slug/ft³).
  useSI();
  // 4.65677 slug/ft³ is 2400 kg/m³. Asking for a unit weight multiplies by standard gravity: 2400
  // * 9.80665 / 1000 = 23.53596 kN/m³.
  const UnitValue si(8, 4.656768796751315);
  EXPECT_EQ(si.valueIn(&unitCatalogue().kilonewtonPerCubicMeter), 23.535959999999992);
  EXPECT_NEAR(si.valueIn(&unitCatalogue().kilogramPerCubicMeter), 2400.0, 1e-9);
}

TEST_F(UnitValueTest, HeavinessReadInTheOtherKindIsBroughtOverWithGravity) {
  const UnitCatalogue& c = unitCatalogue();
  // Gravity in internal units, about 32.174 ft/s², links the two kinds: 4.65677 slug/ft³ * 32.174
  // is about 149.83 lb/ft³.
  const double g = getUnitSystem().getGravity();
  // SI keeps a density: 23.53596 kN/m³ typed is 2400 kg/m³, not 23.5 kN/m³ taken as a density.
  useSI();
  UnitValue si(8, 0.0);
  EXPECT_EQ(si.setFromUnitText(23.53596, "kN/m3"), "");
  EXPECT_NEAR(si.getValue(), 4.656768796751315, 1e-12);
  // A new value is built from the bare number, so the result depends on the configuration's kind
  // and not on the kN/m³ just typed.
  EXPECT_NEAR(UnitValue(8, si.getValue()).valueIn(&c.kilogramPerCubicMeter), 2400.0, 1e-9);

  // US keeps a unit weight: 2400 kg/m³ typed is 0.1498... kip/ft³.
  useUS();
  UnitValue us(8, 0.0);
  EXPECT_EQ(us.setFromUnitText(2400.0, "kg/m3"), "");
  EXPECT_NEAR(us.getValue(), 4.656768796751315 * g, 1e-9);
  EXPECT_NEAR(UnitValue(8, us.getValue()).valueIn(&c.kilogramPerCubicMeter), 2400.0, 1e-9);
}

TEST_F(UnitValueTest, HeavinessRefusesUnitsOfOtherKinds) {
  UnitValue heaviness(8, 1.0);
  // Unlike an unknown name given as text, a known unit of the wrong kind wipes the value: the unit
  // becomes null and the number infinity.
  EXPECT_EQ(heaviness.setFromUnit(5.0, &unitCatalogue().kip), "Unknown unit for heaviness: kip");
  EXPECT_EQ(heaviness.getUnit(), nullptr);
  EXPECT_EQ(heaviness.getValue(), kInfinity);
  // A unit-weight unit outside the selectable list still converts by its kind.
  UnitValue other(8, 0.0);
  EXPECT_EQ(other.setFromUnit(1000.0, &unitCatalogue().newtonPerCubicMeter), "");
  // One lb/ft³ is about 157.087 N/m³, so 1000 N/m³ becomes about 6.366 lb/ft³.
  EXPECT_DOUBLE_EQ(other.getValue(), 1000.0 / 157.08746384624624);
}

struct ParseCase {
  // Quantity index; the rows use 0 and 1 for lengths, 11 for force, 13 for stress, 16 for angle
  // and 17 for bearing.
  int index;
  const char* text;
  // The exact message expected from parseText, empty on success.
  const char* error;
  double value;  // checked when there is no error
};

TEST_F(UnitValueTest, ParseTextForms) {
  // A bare number takes the user's unit, so 45.5 is degrees and becomes about 0.794 rad. Spaces
  // may trail but not lead, and the space before an unknown unit stays in the message, hence the
  // double space before furlong. For stress, 2 ksi is 2 * 1000 * 144 = 288000 lb/ft².
  const ParseCase cases[] = {
      {0, "5'-6\"", "", 5.5},
      {0, "3 m", "", 9.842519685039372},
      {0, "3m", "", 9.842519685039372},
      {0, "3 m  ", "", 9.842519685039372},
      {0, "12", "", 12.0},  // the user's foot
      {0, "6 in", "", 0.5},
      {0, "5 ft-in", "", 5.0},
      {0, " 3 m", "Missing value", 0.0},
      {0, "3 furlong", "Invalid units string  furlong", 0.0},
      {0, "", "Missing value", 0.0},
      {0, "   ", "Missing value", 0.0},
      {0, "5'-6.5\"", "Invalid character [.]", 0.0},
      {1, "6\"", "", 0.5},
      {16, "1.2 rad", "", 1.2},
      {16, "1.2r", "", 1.2},
      {16, "45°30'00\"", "", 0.7941248096574199},
      {16, "45.5", "", 0.7941248096574199},
      {16, "45d30m", "", 0.7941248096574199},
      {17, "N 45 E", "", std::atan(1.0)},
      {13, "12x", "Invalid units string x", 0.0},
      {13, "1,2", "Invalid character [,]", 0.0},
      {13, "2 ksi", "", 288000.0},
      {11, "e", "Invalid numeric data", 0.0},
  };
  for (const ParseCase& pc : cases) {
    SCOPED_TRACE(std::to_string(pc.index) + " [" + pc.text + "]");
    // Starting from 0.0 lets the failure branch show that a rejected text stores nothing.
    UnitValue value(pc.index, 0.0);
    EXPECT_EQ(value.parseText(pc.text), pc.error);
    // The tolerance is relative, a few rounding steps at each size: about 2.9e-10 for 288000.
    if (std::string(pc.error).empty())
      EXPECT_NEAR(value.getValue(), pc.value, std::abs(pc.value) * 1e-15);
    else
      EXPECT_EQ(value.getValue(), 0.0);
  }
}

TEST(UnitCallbacksTest, EachKindConvertsWithItsInternalUnit) {
  const UnitCatalogue& c = unitCatalogue();
  EXPECT_EQ(lengthToInternal(c.meter, 3.0), 9.842519685039372);
  EXPECT_EQ(forceToInternal(c.kip, 1.0), 1000.0);
  EXPECT_EQ(forceFromInternal(c.kilonewton, 1.0), 0.004448221615260499);
  // The offset comes off before scaling: (212 - 32) / 1.8 = 100.
  EXPECT_EQ(temperatureFromInternal(c.degreeCelsius, 212.0), 100.0);
  EXPECT_EQ(angleToInternal(c.radian, 1.2), 1.2);
  EXPECT_EQ(pressureToInternal(c.psf, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(momentToInternal(c.kipFoot, 1.0), 1000.0);
  EXPECT_EQ(perLengthToInternal(c.perFoot, 1.0), 1.0);
  // The factor follows the power of the length: 12² = 144 in² to a square foot, 3³ = 27 ft³ to a
  // cubic yard and 12⁴ = 20736 in⁴ to ft⁴.
  EXPECT_DOUBLE_EQ(areaToInternal(c.squareInch, 144.0), 1.0);
  EXPECT_DOUBLE_EQ(volumeToInternal(c.cubicYard, 1.0), 27.0);
  EXPECT_DOUBLE_EQ(inertiaToInternal(c.inch4, 20736.0), 1.0);
  // The internal density unit is slug/ft³, and one slug/ft³ is about 515.379 kg/m³.
  EXPECT_DOUBLE_EQ(densityToInternal(c.kilogramPerCubicMeter, 515.3788183931964), 1.0);
  EXPECT_DOUBLE_EQ(unitWeightToInternal(c.kipPerCubicFoot, 1.0), 1000.0);
  EXPECT_DOUBLE_EQ(linearForceToInternal(c.kipPerFoot, 1.0), 1000.0);
  EXPECT_DOUBLE_EQ(linearMomentToInternal(c.kipFootPerFoot, 1.0), 1000.0);
  EXPECT_DOUBLE_EQ(stiffnessRotationToInternal(c.kipFootPerRadian, 1.0), 1000.0);
  EXPECT_DOUBLE_EQ(stiffnessCouplingToInternal(c.kipPerRadian, 1.0), 1000.0);
}

}  // namespace unit_value_test
