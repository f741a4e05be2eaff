#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "UnitTestFixture.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// A key reaches the converter only as a UnitKey: a text, literal or held, is no key, so a misspelt
// key is a build error instead of a "0.0" at run time. Unit symbols go through the Symbol forms.
template <typename Unit>
concept FormatsIn = requires(UnitConverter& c, Unit unit) {
  c.formatValue(1.0, unit);
};
template <typename Unit>
concept ParsesIn = requires(UnitConverter& c, Unit unit) {
  c.parseValue("1", unit);
};
template <typename Unit>
concept ConvertsFrom = requires(UnitConverter& c, Unit unit) {
  c.fromInternal(1.0, unit);
};
template <typename Unit>
concept ConvertsTo = requires(UnitConverter& c, Unit unit) {
  c.toInternal(1.0, unit);
};
template <typename Unit>
concept HasDecimals = requires(UnitConverter& c, Unit unit) {
  c.getDisplayPrecision(unit);
};
template <typename Unit>
concept HasUserSymbol = requires(UnitConverter& c, Unit unit) {
  c.getUserUnitSymbol(unit);
};
template <typename Unit>
concept Masks = requires(UnitConverter& c, Unit unit) {
  c.maskUnit(unit, "psf");
};
template <typename Unit>
concept FormatsInSymbol = requires(UnitConverter& c, Unit unit) {
  c.formatValueSymbol(1.0, unit);
};

using Literal = decltype("stress");

static_assert(FormatsIn<UnitKey> && ParsesIn<UnitKey> && ConvertsFrom<UnitKey> && ConvertsTo<UnitKey> &&
              HasDecimals<UnitKey> && HasUserSymbol<UnitKey> && Masks<UnitKey>);
static_assert(!FormatsIn<Literal> && !FormatsIn<const char*> && !FormatsIn<std::string>);
static_assert(!ParsesIn<Literal> && !ParsesIn<std::string>);
static_assert(!ConvertsFrom<Literal> && !ConvertsFrom<std::string>);
static_assert(!ConvertsTo<Literal> && !ConvertsTo<std::string>);
static_assert(!HasDecimals<Literal> && !HasDecimals<std::string>);
static_assert(!HasUserSymbol<Literal> && !HasUserSymbol<std::string>);
static_assert(!Masks<Literal> && !Masks<std::string>);
// Nor does a key slip into a symbol form, or decay into a text anywhere else.
static_assert(!FormatsInSymbol<UnitKey>);
static_assert(!std::is_convertible_v<UnitKey, std::string> && !std::is_convertible_v<UnitKey, const char*> &&
              !std::is_convertible_v<UnitKey, std::string_view>);
static_assert(!std::is_convertible_v<const char*, UnitKey> && !std::is_convertible_v<std::string, UnitKey>);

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

// A key's text read as a unit text (as a file may hold it) gives the key's answer on every path,
// masks included.
TEST_F(UnitKeyTest, KeyAndItsTextReadAsAUnitConvertAlike) {
  for (const UnitKey key : unit_key::kAll) {
    SCOPED_TRACE(key.text());
    const std::string text = key.text();
    EXPECT_EQ(UnitConverter::getUnitTypeOfText(text), UnitConverter::getUnitType(key));
    EXPECT_EQ(unitConverter.formatValue(12.345, key), unitConverter.formatValueSymbol(12.345, text));
    EXPECT_EQ(unitConverter.formatValue(12.345, key, false, 4),
              unitConverter.formatValueSymbol(12.345, text, false, 4));
    EXPECT_DOUBLE_EQ(unitConverter.fromInternal(3.0, key), unitConverter.fromInternalSymbol(3.0, text));
    EXPECT_DOUBLE_EQ(unitConverter.toInternal(3.0, key), unitConverter.toInternalSymbol(3.0, text));
    EXPECT_DOUBLE_EQ(unitConverter.parseValue("7", key), unitConverter.parseValueSymbol("7", text));
    EXPECT_EQ(unitConverter.getDisplayPrecision(key), unitConverter.getDisplayPrecisionSymbol(text));
  }
  unitConverter.maskUnit(unit_key::kForce, "lb");
  EXPECT_EQ(unitConverter.getUserUnitSymbol(unit_key::kForce), "lb");
  EXPECT_EQ(unitConverter.formatValueSymbol(2000.0, unit_key::kForce.text()), "2000.00 lb");
  unitConverter.unmaskUnit(unit_key::kForce);
  EXPECT_EQ(unitConverter.getUserUnitSymbol(unit_key::kForce), "kip");
  // Keys compare by their text, not by where the text lies.
  constexpr UnitKey again{"major_length"};
  EXPECT_TRUE(again == unit_key::kMajorLength);
  EXPECT_FALSE(again == unit_key::kMinorLength);
}

// A misspelt key read as a unit text is no key: the call fails and says so, never a silent number.
TEST_F(UnitKeyTest, MisspeltKeyReadAsAUnitIsRefusedWithItsName) {
  for (const char* typo : {"major_lenght", "minorlength", "stres"}) {
    SCOPED_TRACE(typo);
    EXPECT_EQ(UnitConverter::getUnitTypeOfText(typo), -1);
    EXPECT_EQ(unitConverter.formatValueSymbol(2.5, typo), "0.0");
    ASSERT_TRUE(unitConverter.hasError());
    EXPECT_NE(unitConverter.getError().find(typo), std::string::npos) << unitConverter.getError();
    EXPECT_EQ(unitConverter.fromInternalSymbol(2.5, typo), 0.0);
    EXPECT_TRUE(unitConverter.hasError());
  }
}

}  // namespace
