/*
 * Exercises how a station is read from text, printed and copied, in plain form (1234.5) and in
 * plus form (12 + 34.5, whole hundreds and a remainder). Values are held in feet, while text
 * without a unit is read in the user's length unit, so each test chooses a preset through useUnits
 * or sets up cfg_ itself before it touches a station. The larger tests walk a table and build a
 * fresh ArchiStation for each row. Reading and printing are checked apart, then against each other
 * by printing a value and reading the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "units/ArchiStation.h"
#include "units/UnitCatalogue.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace {

const std::string kForm = "Invalid station.  Form is   xx + xx.x   or   xxx.x";
const std::string kPositive = "Invalid station.  Station must be positive";
constexpr double kMeterInFeet = 1.0 / 0.3048;

// Stations read and print in the user's length unit, so every test fixes the configuration.
class StationTest : public ::testing::Test {
 protected:
  // Both pieces of global state are put back: the configuration was registered by the address of
  // cfg_, which dies with the fixture, and the shared converter may hold state left by a test.
  void TearDown() override {
    resetUserUnitsCfg();
    unitConverter.reset();
  }
  void useUnits(int preset) {
    cfg_ = UnitsCfg(preset);
    setUserUnitsCfg(&cfg_);
  }
  UnitsCfg cfg_{UnitsCfg::kPresetUS};
};

TEST_F(StationTest, ReadsPlainAndPlusForms) {
  useUnits(UnitsCfg::kPresetUS);
  struct Case {
    const char* text;
    double feet;
    bool plus;
  };
  const Case cases[] = {
      {"12+34.5", 1234.5, true},
      {"12 + 34.5", 1234.5, true},
      {"  12  +  34.5 ", 1234.5, true},
      {"12 + 34.5 ft", 1234.5, true},
      {"12 + 04.5", 1204.5, true},
      {"12 + 4.5", 1204.5, true},  // whole hundreds and the remainder, not the words joined
      {"12 + 50", 1250.0, true},
      {"12 + 5", 1205.0, true},
      {"12 + .5", 1200.5, true},
      {"0 + 05.0", 5.0, true},
      {"012 + 0034.25", 1234.25, true},
      {"12 + 1.5e1", 1215.0, true},
      {"1 + 99.99", 199.99, true},
      {"12 + 60 in", 105.0, true},  // 1260 inches: the unit applies to the whole station
      {"1234.5", 1234.5, false},
      {"1234.5 ft", 1234.5, false},
      {"0", 0.0, false},
  };
  for (const Case& c : cases) {
    ArchiStation station;
    station.setText(c.text);
    EXPECT_TRUE(station.isValid()) << c.text << ": " << station.getErrorString();
    EXPECT_DOUBLE_EQ(station.getStationValue(), c.feet) << c.text;
    EXPECT_EQ(station.getPlusSign(), c.plus) << c.text;
  }
}

TEST_F(StationTest, PlusFormReadsLikeTheSameNumberWritten) {
  // Bit for bit: "1 + 8.54" is the station 108.54, whereas 100 + 8.54 rounds to
  // 108.53999999999999.
  useUnits(UnitsCfg::kPresetUS);
  struct Case {
    const char* plus;
    const char* plain;
    double value;
  };
  const Case cases[] = {{"1 + 8.54", "108.54", 108.54},
                        {"1 + 10.71", "110.71", 110.71},
                        {"12 + 34.1", "1234.1", 1234.1},
                        {"0 + 0.3", "0.3", 0.3}};
  for (const Case& c : cases) {
    ArchiStation plus, plain;
    plus.setText(c.plus);
    plain.setText(c.plain);
    // Exact equality is needed here. EXPECT_DOUBLE_EQ accepts a difference of 4 units in the last
    // place, and 108.53999999999999 is close enough to 108.54 to be accepted, so the rounding of
    // 100 + 8.54 would pass.
    EXPECT_EQ(plus.getStationValue(), plain.getStationValue()) << c.plus;
    EXPECT_EQ(plus.getStationValue(), c.value) << c.plus;
  }
}

TEST_F(StationTest, HonoursTheUnitOfTheTextAndOfTheUser) {
  useUnits(UnitsCfg::kPresetUS);
  ArchiStation station;
  // A unit written in the text wins over the user's: 1234.5 m is stored as about 4050.2 ft under
  // the US preset, and 100 ft stays 100 under the SI preset. Bare text falls back on the user's
  // unit.
  station.setText("12 + 34.5 m");
  EXPECT_DOUBLE_EQ(station.getStationValue(), 1234.5 * kMeterInFeet);
  useUnits(UnitsCfg::kPresetSI);
  station.setText("12 + 34.5");
  EXPECT_DOUBLE_EQ(station.getStationValue(), 1234.5 * kMeterInFeet);
  station.setText("100 ft");
  EXPECT_DOUBLE_EQ(station.getStationValue(), 100.0);
}

TEST_F(StationTest, RefusesMalformedStations) {
  useUnits(UnitsCfg::kPresetUS);
  struct Case {
    const char* text;
    std::string message;
  };
  // The messages reveal the order of the checks: the sign message replaces the form message where
  // both faults are present, as in -12.5 + 30. A unit is judged after the two parts are joined,
  // which is why its messages quote 1234.5 and not 12 + 34.5.
  const Case cases[] = {
      {"12 + 34.5ft", kForm},  // three words, the last not wholly a number
      {"12.5 + 30", kForm},    // hundreds must be whole
      {"-12 + 30", kPositive},
      {"12 - 30", kForm},
      {"12 + -5", kPositive},
      {"-12.5 + 30", kPositive},  // the sign test comes after the form test and wins
      {"12 + 150", kForm},        // a remainder of a hundred or more is no remainder
      {"12 + 100", kForm},
      {"", kForm},
      {"   ", kForm},
      {"abc", kForm},
      {"-5", kPositive},
      {"-5 ft", kPositive},
      {"\t-9", kPositive},       // a tab is no blank, but the number reading skips it
      {"514 -'/\"", kPositive},  // a feet-inch "unit" with a sign of its own
      {"1 2 3 4 5", kForm},
      {"12 + 3 + 4", kForm},
      {"+12 + 5", kForm},  // the leading "+" stands apart and makes a fourth word
      {"nan", kForm},
      {"inf ft", kForm},
      {"1e400", kForm},
      {"12 + 34.5 kN", "Unit types don't match:  1234.5 kN and major_length"},
      {"12 + 34.5 furlong", "Unit not recognized:  1234.5 furlong"},
  };
  for (const Case& c : cases) {
    ArchiStation station;
    // Starts from a valid station in plus form, so that the 0.0 and false checked below show a
    // reset and not just the initial state.
    station.setStation(777.0, true);
    station.setText(c.text);
    EXPECT_FALSE(station.isValid()) << c.text;
    EXPECT_EQ(station.getErrorString(), c.message) << c.text;
    // A failed parse never keeps the previous station.
    EXPECT_EQ(station.getStationValue(), 0.0) << c.text;
    EXPECT_FALSE(station.getPlusSign()) << c.text;
  }
}

TEST_F(StationTest, WritesInTheUsersUnit) {
  struct Case {
    int preset;
    double internal;
    bool plus;
    const char* withUnit;
    const char* withoutUnit;
  };
  // The remainder has two digits before the point and one or two after it: 5.25 prints as 05.25
  // and 0 as 00.0. It is rounded to two decimals even in metres, where the plain form shows three,
  // so 99.996 becomes 100.00 and carries into the hundreds, giving 1 + 00.0.
  const Case cases[] = {
      {UnitsCfg::kPresetUS, 1234.5, true, "12 + 34.5 ft", "12 + 34.5"},
      {UnitsCfg::kPresetUS, 1205.25, true, "12 + 05.25 ft", "12 + 05.25"},
      {UnitsCfg::kPresetUS, 1299.5, true, "12 + 99.5 ft", "12 + 99.5"},
      {UnitsCfg::kPresetUS, 1300.0, true, "13 + 00.0 ft", "13 + 00.0"},
      {UnitsCfg::kPresetUS, 50.0, true, "0 + 50.0 ft", "0 + 50.0"},
      {UnitsCfg::kPresetUS, 5.0, true, "0 + 05.0 ft", "0 + 05.0"},
      {UnitsCfg::kPresetUS, 0.5, true, "0 + 00.5 ft", "0 + 00.5"},
      {UnitsCfg::kPresetUS, 1234.5, false, "1234.50 ft", "1234.50"},
      {UnitsCfg::kPresetSI, 1234.5 * kMeterInFeet, true, "12 + 34.5 m", "12 + 34.5"},
      {UnitsCfg::kPresetSI, 1234.5 * kMeterInFeet, false, "1234.500 m", "1234.500"},
      // Metres print three decimals: a remainder that rounds up to 100 moves to the next hundred.
      {UnitsCfg::kPresetSI, 1299.996 * kMeterInFeet, true, "13 + 00.0 m", "13 + 00.0"},
      {UnitsCfg::kPresetSI, 99.996 * kMeterInFeet, true, "1 + 00.0 m", "1 + 00.0"},
      {UnitsCfg::kPresetSI, 9.996 * kMeterInFeet, true, "0 + 10.0 m", "0 + 10.0"},
      {UnitsCfg::kPresetSI, 1209.996 * kMeterInFeet, true, "12 + 10.0 m", "12 + 10.0"},
  };
  for (const Case& c : cases) {
    useUnits(c.preset);
    ArchiStation station;
    station.setStation(c.internal, c.plus);
    EXPECT_EQ(station.getText(true), c.withUnit) << c.internal;
    EXPECT_EQ(station.getText(false), c.withoutUnit) << c.internal;
  }
}

TEST_F(StationTest, EveryPrintedStationReadsBackAsItsValue) {
  for (int preset : {UnitsCfg::kPresetUS, UnitsCfg::kPresetSI}) {
    useUnits(preset);
    // Many values sit near the points where two decimals round up into a new hundred: in feet
    // 99.994 stays 99.99, while 99.9951 becomes 100.00 and prints as 1 + 00.0. The text must print
    // the same again after reading, even though the value itself may move by half of the last
    // decimal, 0.005 m or about 0.0164 ft.
    for (double x : {0.0, 0.004, 9.995, 9.9951, 99.994, 99.995, 99.9951, 100.0, 1199.995, 1299.9949,
                     1299.99501, 5099.999, 123456.789}) {
      for (bool plus : {true, false}) {
        ArchiStation printed;
        printed.setStation(x, plus);
        const std::string text = printed.getText(true);
        ArchiStation read;
        read.setText(text);
        ASSERT_TRUE(read.isValid()) << text << ": " << read.getErrorString();
        EXPECT_EQ(read.getPlusSign(), plus) << text;
        EXPECT_EQ(read.getText(true), text) << x;
        // Two decimals of the user's unit at worst; feet and metres differ by a factor 3.3.
        EXPECT_NEAR(read.getStationValue(), x, 0.005 * kMeterInFeet + 1e-9) << text;
      }
    }
  }
}

TEST_F(StationTest, FeetInchLengthUnitWritesStationsInFeet) {
  // The feet-inch unit is selectable for lengths; its text has no number to split off, and a
  // station printed through it used to read back as 0 or not at all.
  cfg_ = UnitsCfg(UnitsCfg::kPresetUS);
  cfg_.setUnit(0, &unitCatalogue().architectural);
  setUserUnitsCfg(&cfg_);
  struct Case {
    double feet;
    bool plus;
    const char* withUnit;
    const char* withoutUnit;
  };
  // 1.0 / 24 ft is half an inch, 0.041666..., so the station 1234.541666... prints as 12 + 34.54
  // and reads back about 0.0017 ft low, inside the 0.005 allowed.
  const Case cases[] = {
      {1234.5, true, "12 + 34.5 ft", "12 + 34.5"},
      {1234.5 + 1.0 / 24, true, "12 + 34.54 ft", "12 + 34.54"},
      {1234.5, false, "1234.50 ft", "1234.50"},
      {5.0, true, "0 + 05.0 ft", "0 + 05.0"},
  };
  for (const Case& c : cases) {
    ArchiStation station;
    station.setStation(c.feet, c.plus);
    EXPECT_EQ(station.getText(true), c.withUnit) << c.feet;
    EXPECT_EQ(station.getText(false), c.withoutUnit) << c.feet;
    // The text without a unit is the harder one: it is read under the user's feet-inch unit and
    // must still count as decimal feet.
    for (const std::string& text : {station.getText(true), station.getText(false)}) {
      ArchiStation read;
      read.setText(text);
      EXPECT_TRUE(read.isValid()) << text << ": " << read.getErrorString();
      EXPECT_NEAR(read.getStationValue(), c.feet, 0.005) << text;
      EXPECT_EQ(read.getPlusSign(), c.plus) << text;
    }
  }
}

// An infinity or NaN has no hundreds to split off, so it prints plain even when the plus form is
// asked for. A station takes such a value from setStation, but the text printed for it is refused
// on reading, so it cannot come back as a number.
TEST_F(StationTest, NonFiniteStationsPrintPlainInEveryLengthUnit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int preset;
    bool feetInch;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {UnitsCfg::kPresetUS, false, inf, "inf ft"},  {UnitsCfg::kPresetUS, false, nan, "nan ft"},
      {UnitsCfg::kPresetSI, false, -inf, "-inf m"}, {UnitsCfg::kPresetSI, false, nan, "nan m"},
      {UnitsCfg::kPresetUS, true, inf, "inf ft"},   {UnitsCfg::kPresetUS, true, nan, "nan ft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    useUnits(c.preset);
    if (c.feetInch) cfg_.setUnit(0, &unitCatalogue().architectural);
    for (bool plus : {true, false}) {
      ArchiStation station;
      station.setStation(c.value, plus);
      EXPECT_EQ(station.getText(true), c.text);
      ArchiStation read;
      read.setText(station.getText(true));
      EXPECT_FALSE(read.isValid()) << read.getStationValue();
    }
  }
  // Finite stations keep the plus form.
  useUnits(UnitsCfg::kPresetUS);
  ArchiStation station;
  // The largest double is finite, so it must take the plus form; a limit on size in place of a
  // test for finiteness would fail here. The number has over 300 digits, hence just the separator
  // is checked.
  station.setStation(std::numeric_limits<double>::max(), true);
  EXPECT_NE(station.getText(true).find(" + "), std::string::npos) << station.getText(true);
}

TEST_F(StationTest, CopiesKeepValueFormAndError) {
  useUnits(UnitsCfg::kPresetUS);
  ArchiStation bad;
  bad.setText("x");
  ArchiStation copy(bad);
  EXPECT_EQ(copy.getErrorString(), kForm);
  ArchiStation good;
  good.setText("12 + 34.5");
  // The target still carries the error of the first copy, so assignment has to clear it as well as
  // bring the value and form over.
  copy = good;
  EXPECT_TRUE(copy.isValid());
  EXPECT_EQ(copy.getStationValue(), 1234.5);
  EXPECT_TRUE(copy.getPlusSign());
}

}  // namespace
