// The lists of the value fields with a unit, against conversions worked out here from the
// definitions (1 in = 0.0254 m, 1 ft = 12 in, 1 lb = 0.45359237 kg, g = 9.80665 m/s²). Entry
// numbers are checked to half a unit of their last shown decimal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <cmath>
#include <map>
#include <string>

#include "ShellFixture.h"
#include "app/UnitCombo.h"
#include "app/UnitFieldList.h"
#include "units/UnitKeys.h"

namespace {

constexpr double kInchInMetres = 0.0254;
constexpr double kFootInMetres = 12 * kInchInMetres;
constexpr double kPoundInKilograms = 0.45359237;
constexpr double kGravity = 9.80665;

// One length in every length unit of the lists.
std::map<std::string, double> lengthInUnits(double metres) {
  return {
      {"mm", metres * 1000.0}, {"m", metres}, {"in", metres / kInchInMetres}, {"ft", metres / kFootInMetres}};
}

// Every entry "number symbol" whose symbol has a reference value reads as that value, to half a
// unit of its last decimal; returns how many entries were checked.
int checkEntries(const UnitFieldList& list, const std::map<std::string, double>& reference) {
  int checked = 0;
  for (const std::string& entry : list.entries) {
    const std::size_t blank = entry.find(' ');
    if (blank == std::string::npos) continue;
    const auto found = reference.find(entry.substr(blank + 1));
    if (found == reference.end()) continue;
    const std::string number = entry.substr(0, blank);
    const std::size_t point = number.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
    EXPECT_NEAR(std::stod(number), found->second, 0.5 * std::pow(10.0, -decimals) + 1e-9) << entry;
    ++checked;
  }
  return checked;
}

class UnitFieldListTest : public ShellTest {
 protected:
  void useUnits(bool si) {
    manager().setUserUnitSystem(si ? 0 : 1);
    manager().setUnitsCfg(si ? *app->getSIUnits() : *app->getUSUnits());
  }
};

TEST_F(UnitFieldListTest, AnEmptyFieldIsZeroInEveryUnitAndTheZeroItselfIsAddedAndSelected) {
  const UnitFieldList list = unitFieldList("", unit_key::kMinorLength);
  EXPECT_EQ(list.text, "0");
  ASSERT_EQ(list.entries.size(), 6u);
  EXPECT_EQ(list.entries.back(), "0");
  EXPECT_EQ(list.selected, 5);
  EXPECT_EQ(checkEntries(list, lengthInUnits(0.0)), 4);
}

TEST_F(UnitFieldListTest, AValueIsOfferedInEveryUnitOfItsQuantity) {
  const struct {
    const char* typed;
    UnitKey key;
    std::map<std::string, double> reference;
  } cases[] = {
      // Without a symbol in the user's unit (US: inches for minor lengths, feet for major ones).
      {"12", unit_key::kMinorLength, lengthInUnits(12 * kInchInMetres)},
      {"1 ft", unit_key::kMinorLength, lengthInUnits(kFootInMetres)},
      {"2.5 m", unit_key::kMajorLength, lengthInUnits(2.5)},
      {"2 kip", unit_key::kForce, {{"N", 2000 * kPoundInKilograms * kGravity}, {"lb", 2000.0}, {"kip", 2.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    UnitFieldList list = unitFieldList(c.typed, c.key);
    EXPECT_EQ(list.text, c.typed);
    // Nothing reads exactly like the typed text: it is added at the end and selected.
    EXPECT_EQ(list.entries.back(), c.typed);
    EXPECT_EQ(list.selected, static_cast<int>(list.entries.size()) - 1);
    list.entries.pop_back();
    EXPECT_EQ(checkEntries(list, c.reference), static_cast<int>(c.reference.size()));
  }
}

TEST_F(UnitFieldListTest, ATextThatReadsLikeAnEntrySelectsItAndAddsNothing) {
  const UnitFieldList list = unitFieldList("12.00 IN", unit_key::kMinorLength);
  EXPECT_EQ(list.entries.size(), 5u);
  ASSERT_GE(list.selected, 0);
  EXPECT_EQ(list.entries[list.selected], "12.00 in");
  EXPECT_EQ(list.text, "12.00 IN");
}

TEST_F(UnitFieldListTest, AnUnreadableTextFallsBackToItsLeadingNumberAsAnInternalValue) {
  // Internal lengths are feet: 12.5 ft shown in the user's inches, without symbol.
  const UnitFieldList kips = unitFieldList("12.5kip", unit_key::kMinorLength);
  EXPECT_EQ(kips.text, "150.00");
  EXPECT_EQ(checkEntries(kips, lengthInUnits(12.5 * kFootInMetres)), 4);
  const UnitFieldList letters = unitFieldList("abc", unit_key::kMajorLength);
  EXPECT_EQ(checkEntries(letters, lengthInUnits(0.0)), 4);
  EXPECT_EQ(letters.entries.back(), letters.text);
}

TEST(LeadingNumber, ReadsTheNumberATextStartsWithAsTheCConversionDoes) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.5kip", 12.5},     {"  -3e2x", -300.0}, {"2e", 2.0},    {".5 m", 0.5},
      {"1.5E+3 ft", 1500.0}, {"7.", 7.0},         {"abc", 0.0},   {"", 0.0},
      {"+.e3", 0.0},         {"\t+4 in", 4.0},    {"1e999", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(leadingNumberOf(c.text), c.value);
  }
}

TEST_F(UnitFieldListTest, TheDensityFieldReadsAPlainNumberByTheUnitSystemAndASymbolAsItsQuantity) {
  const double cubicFoot = std::pow(kFootInMetres, 3.0);
  const double poundPerCubicFoot = kPoundInKilograms / cubicFoot;  // kg/m³
  // The internal density unit: a slug (the mass a pound-force moves at 1 ft/s²) per cubic foot.
  const double slugPerCubicFoot = kPoundInKilograms * kGravity / kFootInMetres / cubicFoot;
  const struct {
    const char* what;
    bool si;
    const char* typed;
    std::string text;
    double density;  // kg/m³
  } cases[] = {
      // US: a plain number is a unit weight in the user's unit (kip/ft³).
      {"US plain", false, "0.15", "0.1500", 150 * poundPerCubicFoot},
      {"SI plain", true, "2400", "2400.00", 2400.0},
      {"US density", false, "2400 kg/m3", "2400 kg/m3", 2400.0},
      {"SI unit weight", true, "25 kN/m3", "25 kN/m3", 25000.0 / kGravity},
      // Unreadable: the leading number is an internal density.
      {"SI unreadable", true, "2400 kip", "1236909.16", 2400 * slugPerCubicFoot},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    useUnits(c.si);
    const UnitFieldList list = heavinessFieldList(c.typed);
    EXPECT_EQ(list.text, c.text);
    // Density units first, then unit-weight units.
    ASSERT_GE(list.entries.size(), 4u);
    EXPECT_THAT(list.entries[0], ::testing::EndsWith(" kg/m³"));
    EXPECT_THAT(list.entries[1], ::testing::EndsWith(" kN/m³"));
    const double weight = c.density * kGravity;  // N/m³
    EXPECT_EQ(checkEntries(list, {{"kg/m³", c.density},
                                  {"kN/m³", weight / 1000.0},
                                  {"lb/ft³", c.density / poundPerCubicFoot},
                                  {"kip/ft³", c.density / poundPerCubicFoot / 1000.0}}),
              4);
    // The key "heaviness" of the general field is this field.
    EXPECT_EQ(unitFieldList(c.typed, unit_key::kHeaviness).entries, list.entries);
  }
}

TEST_F(UnitFieldListTest, AStationIsOfferedAsAPlainLengthAndAnInvalidOneAsStationZero) {
  const UnitFieldList plus = stationFieldList("12+34.5");
  EXPECT_EQ(plus.text, "12+34.5");
  EXPECT_EQ(checkEntries(plus, lengthInUnits(1234.5 * kFootInMetres)), 4);
  EXPECT_EQ(plus.entries.back(), "12+34.5");

  const UnitFieldList invalid = stationFieldList("x+y");
  EXPECT_EQ(invalid.text, "x+y");
  EXPECT_EQ(checkEntries(invalid, lengthInUnits(0.0)), 4);
  EXPECT_EQ(invalid.entries.back(), "x+y");
  EXPECT_EQ(invalid.selected, static_cast<int>(invalid.entries.size()) - 1);
}

TEST_F(UnitFieldListTest, TheComboHoldsTheListWithTheMatchSelectedAndNoHandlerHearsOfIt) {
  QComboBox combo;
  combo.setEditable(true);
  combo.setEditText(QStringLiteral("1.00 FT"));
  int changes = 0;
  QObject::connect(&combo, &QComboBox::currentIndexChanged, [&changes] { ++changes; });
  QObject::connect(&combo, &QComboBox::editTextChanged, [&changes] { ++changes; });
  fillUnitCombo(&combo, unit_key::kMinorLength);
  ASSERT_EQ(combo.count(), 5);
  EXPECT_EQ(combo.currentText().toStdString(), "1.00 ft");
  EXPECT_EQ(combo.itemText(combo.currentIndex()).toStdString(), "1.00 ft");
  EXPECT_EQ(changes, 0);

  // The list is rebuilt from the text of the moment it opens.
  combo.setEditText(QString());
  fillStationCombo(&combo);
  EXPECT_EQ(combo.currentText().toStdString(), "0");
  fillHeavinessCombo(&combo);
  EXPECT_EQ(combo.itemText(0).toStdString().find("kg/m"), combo.itemText(0).toStdString().find(' ') + 1);
}

}  // namespace
