/*
 * Pins down the tables behind unit configurations: which unit each preset gives a quantity, which
 * units can be selected and how typed text finds one of them. Quantities are addressed by index,
 * and units are compared by address, since the catalogue's objects stand for the units themselves.
 * The later tests change the process-wide precision table and the installed configuration, so they
 * run on the fixture that restores both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "units/UnitCatalogue.h"
#include "units/UnitTestFixture.h"
#include "units/UnitsCfg.h"

namespace {

struct PresetRow {
  const char* displayName;
  const char* si;
  const char* us;
};

TEST(UnitsCfgTest, PresetsHoldTheUnitsOfEachQuantity) {
  // A row's position is its quantity index, so Force is 11 and Temperature 18. The order must
  // match the configuration's, and the loop needs a row for each of the kQuantityCount quantities.
  const PresetRow rows[] = {
      {"Major Length", "m", "ft"},
      {"Minor Length", "mm", "in"},
      {"Area Quantity", "m²", "ft²"},
      {"Volume Quantity", "m³", "ft³"},
      {"Inertia Quantity", "m4", "ft4"},
      {"Section Area", "mm²", "in²"},
      {"Section Modulus", "mm³", "in³"},
      {"Moment Of Inertia", "mm4", "in4"},
      {"Density, Unit Wt.", "kg/m³", "kip/ft³"},
      {"Density", "kg/m³", "kg/m³"},
      {"Unit Weight", "kN/m³", "kip/ft³"},
      {"Force", "kN", "kip"},
      {"Linear Force", "kN/m", "kip/ft"},
      {"Stress", "MPa", "ksi"},
      {"Moment", "kN·m", "kip·ft"},
      {"Linear Moment", "kN·m/m", "kip·ft/ft"},
      {"Angle", "°", "°"},
      {"Bearing", "bearing", "bearing"},
      {"Temperature", "°C", "°F"},
      {"Per Length", "/m", "/ft"},
      {"Stiffness Translation", "kN/m", "kip/ft"},
      {"Stiffness Rotation", "kN·m/rad", "kip·ft/rad"},
      {"Stiffness Coupling", "kN/rad", "kip/rad"},
  };
  const UnitsCfg si(UnitsCfg::kPresetSI);
  const UnitsCfg us(UnitsCfg::kPresetUS);
  for (int i = 0; i < UnitsCfg::kQuantityCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(UnitsCfg::getQuantityDisplayName(i), rows[i].displayName);
    // ASSERT ends the test here on a null unit, because the symbol checks below dereference both
    // pointers.
    ASSERT_NE(si.getUnit(i), nullptr);
    ASSERT_NE(us.getUnit(i), nullptr);
    EXPECT_EQ(si.getUnit(i)->getSymbol(), rows[i].si);
    EXPECT_EQ(us.getUnit(i)->getSymbol(), rows[i].us);
    // Every preset unit is one of the quantity's selectable units.
    const auto units = UnitsCfg::getQuantityUnits(i);
    EXPECT_NE(std::find(units.begin(), units.end(), si.getUnit(i)), units.end());
    EXPECT_NE(std::find(units.begin(), units.end(), us.getUnit(i)), units.end());
  }
  const UnitCatalogue& c = unitCatalogue();
  EXPECT_EQ(si.getUnit(18), &c.degreeCelsius);
  EXPECT_EQ(us.getUnit(16), &c.degree);
  // 23 is one past the last index. Both ends of the range give null, or an empty name, instead of
  // failing.
  EXPECT_EQ(si.getUnit(23), nullptr);
  EXPECT_EQ(si.getUnit(-1), nullptr);
  EXPECT_EQ(UnitsCfg::getQuantityDisplayName(23), "");
}

TEST(UnitsCfgTest, OtherPresetNumbersFillOnlyTheSharedQuantities) {
  // 7 is neither preset number, so quantities on which the presets differ stay null.
  const UnitsCfg other(7);
  for (int i = 0; i < UnitsCfg::kQuantityCount; ++i) {
    // Density, angle and bearing have the same unit in both presets: kg/m³, degree and bearing.
    const bool shared = i == 9 || i == 16 || i == 17;
    EXPECT_EQ(other.getUnit(i) != nullptr, shared) << i;
  }
}

TEST(UnitsCfgTest, CopiesCompareByUnitIdentity) {
  const UnitsCfg us(UnitsCfg::kPresetUS);
  UnitsCfg copy(us);
  EXPECT_TRUE(copy == us);
  EXPECT_FALSE(copy != us);
  // Changing one unit of the copy, force from kip to kN, is enough to make it unequal and leaves
  // the source untouched. Assignment then brings kip back.
  copy.setUnit(11, &unitCatalogue().kilonewton);
  EXPECT_TRUE(copy != us);
  copy = us;
  EXPECT_TRUE(copy == us);
  EXPECT_TRUE(UnitsCfg(UnitsCfg::kPresetSI) != us);
}

TEST(UnitsCfgTest, SelectableUnitsKeepTheirListOrder) {
  const UnitCatalogue& c = unitCatalogue();
  // Vector equality checks position as well as content, so reordering a list fails here even if
  // the same units remain.
  const std::vector<const UnitOfMeasure*> major = {&c.meter, &c.millimeter, &c.foot, &c.inch,
                                                   &c.architectural};
  EXPECT_EQ(UnitsCfg::getQuantityUnits(0), major);
  const std::vector<const UnitOfMeasure*> stress = {&c.megapascal, &c.kilopascal, &c.pascal, &c.psi,
                                                    &c.ksi,        &c.psf,        &c.ksf};
  EXPECT_EQ(UnitsCfg::getQuantityUnits(13), stress);
  const std::vector<const UnitOfMeasure*> angle = {&c.radian, &c.degree, &c.degreeMinuteSecond};
  EXPECT_EQ(UnitsCfg::getQuantityUnits(16), angle);
  EXPECT_TRUE(UnitsCfg::getQuantityUnits(-1).empty());
}

struct FindCase {
  int index;
  const char* text;
  // Null means that the text must match nothing for that quantity.
  const UnitOfMeasure* expected;
};

TEST(UnitsCfgTest, FindQuantityUnitBySymbolOrName) {
  const UnitCatalogue& c = unitCatalogue();
  // Letter case and white space are ignored, and a plain digit matches a superscript, so m2 finds
  // m². The search stays within the quantity: m3 is a known unit but no area. Other signs must be
  // exact, so neither a hyphen nor a full stop replaces the middle dot in kN·m, and oF is not °F.
  const FindCase cases[] = {
      {13, "MPA", &c.megapascal},
      {13, "psi", &c.psi},
      {12, "kip/ft", &c.kipPerFoot},
      {0, "mm", &c.millimeter},  // not the preset unit, but selectable
      {2, "m3", nullptr},
      {2, "m2", &c.squareMeter},
      {10, "kip/ft3", &c.kipPerCubicFoot},
      {16, "", nullptr},
      {16, "   ", nullptr},
      {14, "KN·M", &c.kilonewtonMeter},
      {14, "kn·m", &c.kilonewtonMeter},
      {14, "kN · m", &c.kilonewtonMeter},
      {14, "kN-m", nullptr},
      {14, "kN.m", nullptr},
      {2, "squaremeter", &c.squareMeter},
      {2, "Square Meter", &c.squareMeter},
      {16, "degree", &c.degree},
      {16, "DMS", &c.degreeMinuteSecond},
      {18, "°F", &c.degreeFahrenheit},
      {18, "oF", nullptr},
      {7, "mm4", &c.millimeter4},
      {1, "ft-in", &c.architectural},
      {-1, "m", nullptr},
      {23, "m", nullptr},
  };
  for (const FindCase& fc : cases) {
    SCOPED_TRACE(std::to_string(fc.index) + " " + fc.text);
    EXPECT_EQ(UnitsCfg::findQuantityUnit(fc.index, fc.text), fc.expected);
  }
}

TEST(UnitsCfgTest, NormalizeDropsWhiteSpaceAndLowersAsciiLetters) {
  // White space goes from inside the text as well as from its ends. Only ASCII letters are
  // lowered, which leaves multi-byte signs such as ³ and ° intact.
  EXPECT_EQ(normalizeUnitText(" Kip\t/ FT³\r\n"), "kip/ft³");
  EXPECT_EQ(normalizeUnitText("°C"), "°c");
}

// The fixture's TearDown resets the precision table, so changes made here do not reach other
// tests.
class UnitPrecisionTest : public UserUnitsTest {};

TEST_F(UnitPrecisionTest, DisplayDecimalsByUnit) {
  const UnitCatalogue& c = unitCatalogue();
  EXPECT_EQ(getUnitPrecision(&c.millimeter), 0);
  EXPECT_EQ(getUnitPrecision(&c.kipPerCubicFoot), 4);
  EXPECT_EQ(getUnitPrecision(&c.ksi), 2);
  // A null unit is accepted and gets two decimals.
  EXPECT_EQ(getUnitPrecision(nullptr), 2);
  EXPECT_EQ(getUnitPrecision(&c.architectural), 3);
  EXPECT_EQ(getUnitPrecision(&c.perInch), 6);
  EXPECT_EQ(getDigitGroupSeparator(), 0);

  setUnitPrecision(&c.ksi, 3);
  setUnitPrecision(&c.millimeter, 1);
  // Without an entry of its own, kip follows the default. The default is set after the removal and
  // still applies, so it is looked up on reading and not copied when the entry goes.
  removeUnitPrecision(&c.kip);
  setDefaultPrecision(5);
  EXPECT_EQ(getUnitPrecision(&c.ksi), 3);
  EXPECT_EQ(getUnitPrecision(&c.millimeter), 1);
  EXPECT_EQ(getUnitPrecision(&c.kip), 5);
  const auto units = getPrecisionUnits();
  // Removal also takes kip off the list of units with a precision, while ksi is listed once after
  // being set.
  EXPECT_EQ(std::count(units.begin(), units.end(), &c.kip), 0);
  EXPECT_EQ(std::count(units.begin(), units.end(), &c.ksi), 1);

  // The reset restores removed entries as well as changed ones: kip is back at 1 and ksi at 2.
  resetUnitPrecisions();
  EXPECT_EQ(getUnitPrecision(&c.kip), 1);
  EXPECT_EQ(getUnitPrecision(&c.ksi), 2);
}

TEST_F(UnitPrecisionTest, UserConfigurationFallsBackToSI) {
  // The hook hands back the same object that was installed, not a copy, so a configuration must
  // outlive its installation.
  EXPECT_EQ(getUserUnitsCfg(), &us_);
  resetUserUnitsCfg();
  ASSERT_NE(getUserUnitsCfg(), nullptr);
  // Without an installed configuration the result is still non-null and equals the SI preset, unit
  // by unit.
  EXPECT_TRUE(*getUserUnitsCfg() == UnitsCfg(UnitsCfg::kPresetSI));
}

}  // namespace
