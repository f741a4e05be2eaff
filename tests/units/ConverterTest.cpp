/*
 * Tests the shared unit converter call by call: finding the quantity and symbol of a text, reading
 * values, converting to and from internal units, formatting, and masking the user's unit. Text is
 * first split into a number and a unit; the unit is then checked against the key or unit word
 * given by the caller, and the number is converted with it. A conversion that fails returns 0.0
 * and leaves its message in the converter until a later conversion clears it, so the tests read
 * the error directly after the call it belongs to. Expected values assume US user units until a
 * test switches to SI.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "units/UnitCatalogue.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"
#include "units/UnitTestFixture.h"

namespace {

// Library defaults are parsed from static initialisers; the converter, the catalogue and the
// internal unit system must already work then.
const double kParsedAtStaticInitialisation = unitConverter.parseValue("35.0 m");

// The value was computed before main ran, so this checks the result of that early call: 35 /
// 0.3048 = 114.829 ft. A converter that depended on another static object set up later would show
// up here.
TEST(ConverterStaticTest, WorksFromStaticInitialisers) {
  EXPECT_EQ(kParsedAtStaticInitialisation, 114.82939632545933);
}

class ConverterTest : public UserUnitsTest {
 protected:
  UnitConverter& conv = unitConverter;
};

struct UnitCase {
  const char* text;
  int index;
  const char* symbol;
  const char* error;
};

TEST_F(ConverterTest, ParseUnitFindsQuantityAndSymbol) {
  // The symbol comes back as typed, as KN and °c show, apart from words the table translates, such
  // as deg to degree or kN-m to kN·m. A quantity name gives its number with an empty symbol. A
  // bare number is no error but has no quantity, hence -1. Without a space, 12.5ft is one unknown
  // word, while the feet-inch and degree forms are recognised by their marks.
  const UnitCase cases[] = {
      {"35.0 m", 0, "m", ""},
      {"kN-m", 14, "kN·m", ""},
      {"kip.ft", -1, "", "Unit not recognized:  kip.ft"},
      {"kip-ft/ft", 15, "kip·ft/ft", ""},
      {"kN-m/rad", 21, "kN·m/rad", ""},
      {"kN·m", 14, "kN·m", ""},
      {"5'-6\"", 0, "ft-in", ""},
      {"45°30'15\"", 16, "dms", ""},
      {"45 deg", 16, "degree", ""},
      {"45 °", 16, "degree", ""},
      {"°F", 18, "°F", ""},
      {"°c", 18, "°c", ""},
      {"oF", 18, "oF", ""},
      {"force", 11, "", ""},
      {"FORCE", 11, "", ""},
      {"12.5", -1, "", ""},
      {"12.5ft", -1, "", "Unit not recognized:  12.5ft"},
      {"", -1, "", "Unit information does not exist:  "},
      {"   ", -1, "", "Unit information does not exist:     "},
      {"10 KN extra words", 11, "KN", ""},
      {"m²", 2, "m²", ""},
      {"kip/ft", 12, "kip/ft", ""},  // the linear force, never the stiffness translation
      {"kip/ft3", 10, "kip/ft3", ""},
      {"bearing", 17, "", ""},  // the key wins over the unit word
      {"/in", 19, "/in", ""},
  };
  for (const UnitCase& uc : cases) {
    SCOPED_TRACE(uc.text);
    // Both outputs start with values no row expects, so the failing rows prove that parseUnit
    // resets them to -1 and an empty symbol instead of leaving the caller's old contents.
    int index = 99;
    std::string symbol = "junk";
    EXPECT_EQ(conv.parseUnit(uc.text, index, symbol), uc.error);
    EXPECT_EQ(index, uc.index);
    EXPECT_EQ(symbol, uc.symbol);
  }
  // parseUnit hands its message back as the return value. The refused rows above must leave the
  // converter's stored error alone.
  EXPECT_FALSE(conv.hasError());
}

TEST_F(ConverterTest, TypeCompatibilityGroups) {
  EXPECT_TRUE(UnitConverter::areTypesCompatible(0, 1));
  EXPECT_TRUE(UnitConverter::areTypesCompatible(5, 2));
  EXPECT_TRUE(UnitConverter::areTypesCompatible(12, 20));
  EXPECT_TRUE(UnitConverter::areTypesCompatible(10, 8));
  EXPECT_TRUE(UnitConverter::areTypesCompatible(9, 10));
  // The function knows groups of different quantities, such as the two lengths 0 and 1 or the
  // heaviness kinds 8, 9 and 10. A quantity outside these groups is not even compatible with
  // itself, so equality has to be tested separately. Two unknown types of -1 do not match either.
  EXPECT_FALSE(UnitConverter::areTypesCompatible(11, 11));
  EXPECT_FALSE(UnitConverter::areTypesCompatible(0, 2));
  EXPECT_FALSE(UnitConverter::areTypesCompatible(-1, -1));
  EXPECT_EQ(UnitConverter::getUnitTypeOfText("Stiffness_Coupling"), 22);
  EXPECT_EQ(UnitConverter::getUnitTypeOfText("furlong"), -1);
}

struct ValueCase {
  const char* text;
  KeyOrSymbol key;
  double value;
  const char* error;
};

TEST_F(ConverterTest, ParseValueWithTheUSPreset) {
  // Refusals come from different stages. 10 m with ft fails because the two symbols differ, and 10
  // kN for a length because the quantities do. 150 lb/ft3 passes as compatible with a density but
  // is then missing from that quantity's own units, which hold kg/m³ alone; oF fails in the same
  // way for a temperature. An empty text is a blank field when a key is given, and an error when
  // nothing names a unit.
  const ValueCase cases[] = {
      {"35.0 m", "", 114.82939632545933, ""},
      {"10", unit_key::kForce, 10000.0, ""},
      {"", unit_key::kForce, 0.0, ""},
      {"", "", 0.0, "Unit information does not exist:  "},
      {"12 in", unit_key::kMajorLength, 1.0, ""},
      {"10 m", "ft", 0.0, "Units don't match:  m and ft"},
      {"10 kN", unit_key::kMajorLength, 0.0, "Unit types don't match:  10 kN and major_length"},
      {"12.5ft", unit_key::kMajorLength, 0.0, "Unit not recognized:  12.5ft"},
      {"12.5 ft", unit_key::kMajorLength, 12.5, ""},
      {"5'-6\"", unit_key::kMajorLength, 5.5, ""},
      {"5'-6\"", unit_key::kMinorLength, 5.5, ""},
      {"45°30'00\"", unit_key::kAngle, 0.7941248096574199, ""},
      {"45 deg", unit_key::kAngle, 0.7853981633974483, ""},
      {"1.2 rad", unit_key::kAngle, 1.2, ""},
      {"3 furlong", "", 0.0, "Unit not recognized:  3 furlong"},
      {"2 ksi", unit_key::kStress, 288000.0, ""},
      {"100 °C", unit_key::kTemperature, 212.0, ""},
      {"5 in2", unit_key::kLength2, 5.0 / 144.0, ""},
      {"0.15 kip/ft3", unit_key::kHeaviness, 150.0, ""},
      {"150 lb/ft3", unit_key::kDensity, 0.0, "Invalid units string lb/ft3"},
      {"32 oF", unit_key::kTemperature, 0.0, "Invalid units string oF"},
      {"10 kN/m", unit_key::kStiffnessTranslation, 685.2176585679175, ""},
      {"12.5", "", 12.5, ""},  // no unit anywhere: taken as internal
      {"10 kip", "", 10000.0, ""},
  };
  for (const ValueCase& vc : cases) {
    SCOPED_TRACE(std::string(vc.text) + " | " + unitName(vc.key));
    // The relative limit of 1e-15 leaves room for a few units in the last place, and none at all
    // for the rows that expect 0.0.
    EXPECT_NEAR(parseIn(conv, vc.text, vc.key), vc.value, std::abs(vc.value) * 1e-15);
    EXPECT_EQ(conv.getError(), vc.error);
    EXPECT_EQ(conv.hasError(), std::string(vc.error) != "");
  }
}

TEST_F(ConverterTest, ParseValueFollowsTheUserPreset) {
  useSI();
  // The same text meant 10 kip under US units; now it is 10 kN, or 10 × 224.809 lb.
  EXPECT_EQ(conv.parseValue("10", unit_key::kForce), 2248.089430997105);
  EXPECT_EQ(conv.parseValue("3", unit_key::kMajorLength), 9.842519685039372);
  EXPECT_FALSE(conv.hasError());
}

TEST_F(ConverterTest, AnUnknownUnitWordIsRefusedWithItsMessage) {
  // The fault: a word the unit table knows but the quantity lacks used to come back as infinity.
  EXPECT_EQ(conv.fromInternalSymbol(1.0, "oF"), 0.0);
  EXPECT_EQ(conv.getError(), "Invalid units string oF");
  // The unknown word of a mask comes to light in the conversion that uses it, which returns 0.0
  // and names the word.
  conv.maskUnit(unit_key::kStress, "furlong");
  EXPECT_EQ(conv.fromInternal(1.0, unit_key::kStress), 0.0);
  EXPECT_EQ(conv.getError(), "Invalid units string furlong");
}

TEST_F(ConverterTest, AttachedDegreeSignReadsAsDegrees) {
  // A degree sign attached to the number makes the text a dms value, even without minutes, which
  // is why the last row reports dms and not degree. With a space before it the sign is the plain
  // degree unit. A leading minus covers the minutes too: -45°30' is -45.5°, not -44.5°.
  const ValueCase cases[] = {
      {"45°", unit_key::kAngle, 0.7853981633974483, ""},
      {"45°30'", unit_key::kAngle, 0.7941248096574199, ""},
      {"-45°30'", unit_key::kAngle, -0.7941248096574199, ""},
      {"45°", "", 0.7853981633974483, ""},
      {"45°", "dms", 0.7853981633974483, ""},
      {"45 °", unit_key::kAngle, 0.7853981633974483, ""},
      {"45°x", unit_key::kAngle, 0.0, "Invalid character [x]"},
      {"45°", "rad", 0.0, "Units don't match:  dms and rad"},
  };
  for (const ValueCase& vc : cases) {
    SCOPED_TRACE(std::string(vc.text) + " | " + unitName(vc.key));
    // Doubles near 0.79 lie about 1.1e-16 apart, so this limit accepts nothing but the exact
    // value.
    EXPECT_NEAR(parseIn(conv, vc.text, vc.key), vc.value, 1e-16);
    EXPECT_EQ(conv.getError(), vc.error);
  }
}

TEST_F(ConverterTest, HeavinessOfTheOtherKindKeepsTheDisplayKind) {
  useSI();  // heaviness shown in kg/m³: the value is a density
  // Reading converts the weight to the mass that causes it, since the number has to be of the kind
  // the user's unit shows: 23535.96 N/m³ / 9.80665 m/s² = 2400 kg/m³. In the second half the same
  // gravity turns the density into a weight of 0.1498 kip/ft³.
  const double fromUnitWeight = conv.parseValue("23.53596 kN/m3", unit_key::kHeaviness);
  EXPECT_FALSE(conv.hasError());
  EXPECT_NEAR(conv.fromInternal(fromUnitWeight, unit_key::kHeaviness), 2400.0, 1e-9);
  EXPECT_NEAR(fromUnitWeight, conv.parseValue("2400", unit_key::kHeaviness), 1e-12);
  useUS();  // heaviness shown in kip/ft³: the value is a unit weight
  const double fromDensity = conv.parseValue("2400 kg/m3", unit_key::kHeaviness);
  // 2400 kg/m³ weighs 23.53596 kN/m³.
  EXPECT_NEAR(conv.fromInternal(fromDensity, unit_key::kHeaviness), 0.149827105382747, 1e-14);
  EXPECT_NEAR(fromDensity, conv.parseValue("23.53596 kN/m3", unit_key::kHeaviness), 1e-12);
}

TEST_F(ConverterTest, FeetInchKeyTakesAPlainNumberInFeet) {
  useSI();
  // The user's metre has no say here: the caller's ft-in decides, and its plain numbers are
  // decimal feet.
  EXPECT_EQ(conv.parseValueSymbol("5.5", "ft-in"), 5.5);
  EXPECT_EQ(conv.parseValueSymbol("5'-6\"", "ft-in"), 5.5);
  EXPECT_FALSE(conv.hasError());
}

TEST_F(ConverterTest, NumbersThatDoNotFitAreRefused) {
  EXPECT_EQ(conv.parseValue("1e400", unit_key::kForce), 0.0);
  EXPECT_EQ(conv.getError(), "Invalid numeric data");
  // 1e308 still fits a double, but a kip is 1000 lb and the product does not. The range therefore
  // has to be checked after the conversion as well as after reading the digits.
  EXPECT_EQ(conv.parseValue("1e308 kip", unit_key::kForce), 0.0);
  EXPECT_EQ(conv.getError(), "Invalid numeric data");
  EXPECT_EQ(conv.parseValue("inf", unit_key::kForce), 0.0);
  EXPECT_TRUE(conv.hasError());
}

TEST_F(ConverterTest, LongTextsParseInLinearTime) {
  // Many numbers before many unit words: dropping the numbers one at a time shifted every word
  // behind them, some seconds for this text.
  std::string text;
  for (int i = 0; i < 60000; ++i) text += "1 ";
  for (int i = 0; i < 60000; ++i) text += "m ";
  // The steady clock cannot jump when the system time is adjusted, which would distort the
  // measured span. One second leaves a wide margin for a single pass over the 120000 words on a
  // slow machine.
  const auto start = std::chrono::steady_clock::now();
  int index = -1;
  std::string symbol;
  EXPECT_EQ(conv.parseUnit(text, index, symbol), "");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(index, 0);
  EXPECT_EQ(symbol, "m");
  EXPECT_LT(seconds, 1.0);
}

TEST_F(ConverterTest, ToAndFromInternal) {
  EXPECT_EQ(conv.fromInternalSymbol(1.0, "kN"), 0.004448221615260499);
  EXPECT_EQ(conv.fromInternal(10000.0, unit_key::kForce), 10.0);
  EXPECT_EQ(conv.fromInternalSymbol(212.0, "°C"), 100.0);
  EXPECT_EQ(conv.toInternalSymbol(1.0, "kip"), 1000.0);
  EXPECT_EQ(conv.toInternal(10.0, unit_key::kForce), 10000.0);
  EXPECT_FALSE(conv.hasError());
  EXPECT_EQ(conv.toInternalSymbol(1.0, "xyz"), 0.0);
  EXPECT_EQ(conv.getError(), "Unit not recognized:  xyz");
  // An empty unit is refused here, although parseValue takes a bare number with an empty key as
  // internal: a conversion has no text of its own to fall back on.
  EXPECT_EQ(conv.fromInternalSymbol(1.0, ""), 0.0);
  EXPECT_EQ(conv.getError(), "Unit information does not exist:  ");
  // A success clears the previous error.
  EXPECT_EQ(conv.fromInternalSymbol(1.0, "lb"), 1.0);
  EXPECT_FALSE(conv.hasError());
}

TEST_F(ConverterTest, FormatValue) {
  EXPECT_EQ(conv.formatValue(10000.0, unit_key::kForce, true, -1), "10.0 kip");
  EXPECT_EQ(conv.formatValue(10000.0, unit_key::kForce, true, 3), "10.000 kip");
  EXPECT_EQ(conv.formatValue(10000.0, unit_key::kForce, false, -1), "10.0");
  EXPECT_EQ(conv.formatValueSymbol(10000.0, "kN", true, -1), "44.48 kN");
  EXPECT_EQ(conv.formatValue(5.5, unit_key::kMajorLength, true, -1), "5.50 ft");
  EXPECT_EQ(conv.formatValueSymbol(5.5, "ft-in", true, -1), "5'-6\"");
  // The decimals set how finely the inches are split: at 4 the half inch is written as a fraction,
  // while whole inches, as in the line above, show none.
  EXPECT_EQ(conv.formatValueSymbol(5.0 + 6.5 / 12.0, "ft-in", true, 4), "5'-6 1/2\"");
  EXPECT_EQ(conv.formatValueSymbol(0.7853981633974483, "dms", true, 0), "45°0'0\"");
  // A unit word the quantity lacks shows the user's unit without symbol, marked with "?".
  EXPECT_EQ(conv.formatValueSymbol(50.0, "oF", true, -1), "50.00?");
  EXPECT_FALSE(conv.hasError());
  // Unlike oF, this word belongs to no quantity, so there is no user unit to fall back on. The
  // result is a plain zero, and the error is set.
  EXPECT_EQ(conv.formatValueSymbol(1.0, "xyz", true, -1), "0.0");
  EXPECT_EQ(conv.getError(), "Unit not recognized:  xyz");
  useSI();
  EXPECT_EQ(conv.formatValue(10.0, unit_key::kMajorLength, true, -1), "3.048 m");
  EXPECT_EQ(conv.formatValue(1.0, unit_key::kMinorLength, true, -1), "305 mm");
}

TEST_F(ConverterTest, DisplayPrecisionOfUnitTexts) {
  EXPECT_EQ(conv.getDisplayPrecisionSymbol("kip"), 1);
  EXPECT_EQ(conv.getDisplayPrecisionSymbol("ft-in"), 3);
  // A key gives 2, the same as the unknown word below, and not the 1 of the user's kip; the
  // decimals of a unit are found through its symbol.
  EXPECT_EQ(conv.getDisplayPrecision(unit_key::kForce), 2);
  EXPECT_EQ(conv.getDisplayPrecisionSymbol("psi"), 0);
  EXPECT_EQ(conv.getDisplayPrecisionSymbol("xyz"), 2);
  EXPECT_FALSE(conv.hasError());
}

TEST_F(ConverterTest, MasksStandInForTheUserUnitNewestFirst) {
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "ksi");
  // Masks for one quantity pile up, and the newest applies. It replaces the user's unit for
  // reading as well as for writing: with kPa on top, a plain 1 is 1000 / 47.88, about 20.9 psf.
  conv.maskUnit(unit_key::kStress, "psf");
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "psf");
  EXPECT_EQ(conv.formatValue(100.0, unit_key::kStress, true, -1), "100.00 psf");
  conv.maskUnit(unit_key::kStress, "kPa");
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "kPa");
  EXPECT_EQ(conv.parseValue("1", unit_key::kStress), 1000.0 / 47.88025898033585);
  conv.unmaskUnit(unit_key::kStress);
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "psf");
  conv.unmaskUnit(unit_key::kStress);
  EXPECT_FALSE(conv.hasError());
  EXPECT_EQ(conv.getUserUnitSymbol(unit_key::kStress), "ksi");
  // Both masks are gone by now, so this call has nothing to remove. It reports that as an error,
  // which means calls to maskUnit and unmaskUnit have to be paired.
  conv.unmaskUnit(unit_key::kStress);
  EXPECT_EQ(conv.getError(), "Unable to find unit type to unmask");
}

}  // namespace
