#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UnitTestFixture.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

class UnitKeyTest : public UserUnitsTest {};

// Each named key is a key of the unit configuration, the keys in the order of their quantities,
// so no two of them stand for one quantity.
TEST_F(UnitKeyTest, EveryNamedKeyIsKnownToTheUnitConfiguration) {
  int index = 0;
  std::set<std::string> texts;
  for (const UnitKey key : unit_key::kAll) {
    SCOPED_TRACE(key.text());
    EXPECT_EQ(UnitConverter::getUnitType(key), index++);
    EXPECT_TRUE(texts.insert(key.text()).second);
    for (const bool si : {false, true}) {
      si ? useSI() : useUS();
      EXPECT_FALSE(unitConverter.getUserUnitSymbol(key).empty());
      EXPECT_NE(unitConverter.formatValue(2.5, key), "0.0");
      EXPECT_FALSE(unitConverter.hasError()) << unitConverter.getError();
    }
  }
  EXPECT_EQ(index, 23);
}

// The key and its text give one answer on every path, masks included.
TEST_F(UnitKeyTest, KeyAndItsTextConvertAlike) {
  for (const UnitKey key : unit_key::kAll) {
    SCOPED_TRACE(key.text());
    const std::string text = key.text();
    EXPECT_EQ(unitConverter.formatValue(12.345, key), unitConverter.formatValue(12.345, text));
    EXPECT_EQ(unitConverter.formatValue(12.345, key, false, 4),
              unitConverter.formatValue(12.345, text, false, 4));
    EXPECT_DOUBLE_EQ(unitConverter.fromInternal(3.0, key), unitConverter.fromInternal(3.0, text));
    EXPECT_DOUBLE_EQ(unitConverter.toInternal(3.0, key), unitConverter.toInternal(3.0, text));
    EXPECT_DOUBLE_EQ(unitConverter.parseValue("7", key), unitConverter.parseValue("7", text));
    EXPECT_EQ(unitConverter.getDisplayPrecision(key), unitConverter.getDisplayPrecision(text));
  }
  unitConverter.maskUnit(unit_key::kForce, "lb");
  EXPECT_EQ(unitConverter.getUserUnitSymbol(unit_key::kForce), "lb");
  EXPECT_EQ(unitConverter.getUserUnitSymbol("force"), "lb");
  unitConverter.unmaskUnit(unit_key::kForce);
  EXPECT_EQ(unitConverter.getUserUnitSymbol("force"), "kip");
  // A held unit text compares with a key by its text, not by where the text lies.
  EXPECT_TRUE(unit_key::kMajorLength == std::string("major_length"));
  EXPECT_FALSE(unit_key::kMajorLength == std::string("major_lenght"));
}

// A misspelt key given as text is no key: the call fails and says so, never a silent number.
TEST_F(UnitKeyTest, MisspeltKeyAsTextIsRefusedWithItsName) {
  for (const char* typo : {"major_lenght", "minorlength", "stres"}) {
    SCOPED_TRACE(typo);
    EXPECT_EQ(UnitConverter::getUnitType(typo), -1);
    EXPECT_EQ(unitConverter.formatValue(2.5, typo), "0.0");
    ASSERT_TRUE(unitConverter.hasError());
    EXPECT_NE(unitConverter.getError().find(typo), std::string::npos) << unitConverter.getError();
    EXPECT_EQ(unitConverter.fromInternal(2.5, typo), 0.0);
    EXPECT_TRUE(unitConverter.hasError());
  }
}

}  // namespace
