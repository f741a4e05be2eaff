// The export parameters of the table file and the built-in response spectra behind them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ATC32curve.h"
#include "exchange/SAPinput.h"

namespace {

// An empty record differs from exportDefaults(), which starts with a spectrum selected and a scale
// factor of 0.3.
TEST(SAPinput, ANewRecordHoldsNothing) {
  const SAPinput record;
  EXPECT_FALSE(record.getResponseSpectrum());
  EXPECT_FALSE(record.getUseCurve());
  EXPECT_FALSE(record.getUseFile());
  EXPECT_EQ(record.getSpectrumFile(), "");
  EXPECT_EQ(record.getSpectrumName(), "");
  EXPECT_EQ(record.getSoilType(), "");
  EXPECT_EQ(record.getMagnitude(), "");
  EXPECT_EQ(record.getAcceleration(), "");
  EXPECT_EQ(record.getModalCombination(), "");
  EXPECT_EQ(record.getScaleFactor(), 0.0);
  EXPECT_TRUE(record.getPeriods().empty());
  EXPECT_TRUE(record.getAccelerations().empty());
}

// The name is derived when the file is set. The folder goes first, with either kind of slash, so
// the point in "D:\\a.b\\site" does not count as an extension. Then extensions are dropped from
// the end one by one: "bay.ars.txt" gives "bay.ars", then "bay". A point in first place is kept,
// so ".ars.txt" ends as ".ars" and not as an empty name.
TEST(SAPinput, TheSpectrumNameIsTheFileNameWithoutFolderOrExtensions) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\sites\\bay.ars.txt", "bay"},
      {"/srv/sites/bay.ars.txt", "bay"},
      {"D:\\a.b\\site", "site"},
      {"Unknown", "Unknown"},
      // Only a leading point: nothing can be removed, and the loop must still end.
      {".ars", ".ars"},
      {"/srv/x/.ars.txt", ".ars"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    SAPinput record;
    record.setSpectrumFile(c.path);
    // Deriving the name must leave the stored path whole.
    EXPECT_EQ(record.getSpectrumFile(), c.path);
    EXPECT_EQ(record.getSpectrumName(), c.name);
  }
}

// 256 is 0x100, whose low byte is zero, so the setter has to compare the whole integer with zero.
TEST(SAPinput, FlagsAreWhetherTheDialogPassedNonZero) {
  SAPinput record;
  record.setResponseSpectrum(1);
  record.setUseCurve(0);
  record.setUseFile(256);  // would be lost if kept as one byte of the integer
  EXPECT_TRUE(record.getResponseSpectrum());
  EXPECT_FALSE(record.getUseCurve());
  EXPECT_TRUE(record.getUseFile());
}

// Covers both ways of copying, in opposite directions: first the copy is changed and the source
// checked, then the source is emptied and the assigned record checked. Curve lists shared between
// records would fail one or the other.
TEST(SAPinput, ACopyIsIndependentOfItsSource) {
  SAPinput source;
  source.setSoilType("C");
  source.setCurve({0.01, 0.5}, {0.2, 0.4});
  SAPinput copy(source);
  copy.setCurve({1.0}, {2.0});
  copy.setSoilType("D");
  EXPECT_EQ(source.getPeriods(), (std::vector<double>{0.01, 0.5}));
  EXPECT_EQ(source.getAccelerations(), (std::vector<double>{0.2, 0.4}));
  EXPECT_EQ(source.getSoilType(), "C");
  SAPinput assigned;
  assigned = source;
  source.setCurve({}, {});
  EXPECT_EQ(assigned.getPeriods(), (std::vector<double>{0.01, 0.5}));
}

TEST(SAPinput, TheExportDefaultsAreTheDialogsInitialValues) {
  const SAPinput defaults = SAPinput::exportDefaults();
  EXPECT_TRUE(defaults.getResponseSpectrum());
  EXPECT_TRUE(defaults.getUseCurve());
  EXPECT_FALSE(defaults.getUseFile());
  EXPECT_EQ(defaults.getSpectrumFile(), "Unknown");
  EXPECT_EQ(defaults.getSpectrumName(), "Unknown");
  EXPECT_EQ(defaults.getSoilType(), "B");
  EXPECT_EQ(defaults.getMagnitude(), "6.5");
  EXPECT_EQ(defaults.getAcceleration(), "0.2g");
  EXPECT_EQ(defaults.getModalCombination(), "CQC");
  EXPECT_EQ(defaults.getScaleFactor(), 0.3);
  // The curve of the initial selection, or none while its points are not bundled.
  std::vector<double> periods{9.0};
  std::vector<double> accelerations{9.0};
  // The 9.0 entries are markers. getCurve leaves the lists alone for a combination it does not
  // know, so if the default selection stopped being a known one, the markers would remain and the
  // comparisons below would fail.
  ATC32curve().getCurve("B", "6.5", "0.2g", periods, accelerations);
  EXPECT_EQ(defaults.getPeriods(), periods);
  EXPECT_EQ(defaults.getAccelerations(), accelerations);
}

// The keys are matched as exact text, not as numbers: "8" is not "8.0", "0.20g" is not "0.2g", and
// case and a leading blank matter. The other rows are well-formed keys for pairings that are not
// in the set.
TEST(ATC32curve, CombinationsThatDoNotExistLeaveTheListsAsTheyWere) {
  const struct {
    const char* soil;
    const char* magnitude;
    const char* acceleration;
  } misses[] = {
      {"E", "6.5", "0.5g"},  {"E", "7.25", "0.6g"}, {"E", "8.0", "0.7g"}, {"B", "6.5", "0.7g"},
      {"B", "8", "0.2g"},    {"B", "6.50", "0.2g"}, {"b", "6.5", "0.2g"}, {" B", "6.5", "0.2g"},
      {"B", "6.5", "0.20g"}, {"B", "6.5", "0.2"},   {"B", "6.5", "0.2G"}, {"A", "6.5", "0.2g"},
  };
  for (const auto& m : misses) {
    SCOPED_TRACE(std::string(m.soil) + " " + m.magnitude + " " + m.acceleration);
    // The lists start with different lengths and values, so clearing, resizing or swapping them
    // would show.
    std::vector<double> periods{1.0, 2.0};
    std::vector<double> accelerations{3.0};
    ATC32curve().getCurve(m.soil, m.magnitude, m.acceleration, periods, accelerations);
    EXPECT_EQ(periods, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(accelerations, (std::vector<double>{3.0}));
    EXPECT_FALSE(ATC32curve::hasCurveData(m.soil, m.magnitude, m.acceleration));
  }
}

// Checks the list of combinations alone, whether or not their points are bundled. The counts per
// magnitude must add up to the total, 22 + 25 + 25 = 72.
TEST(ATC32curve, TheSeventyTwoCombinationsAndTheirPublishedPointCounts) {
  const auto& all = ATC32curve::combinations();
  ASSERT_EQ(all.size(), 72u);
  int points = 0;
  int perMagnitude[3] = {0, 0, 0};
  for (const auto& c : all) {
    points += c.publishedPoints;
    const std::string magnitude = c.magnitude;
    perMagnitude[magnitude == "6.5" ? 0 : magnitude == "7.25" ? 1 : 2] += 1;
    EXPECT_GE(c.publishedPoints, 23);
    EXPECT_LE(c.publishedPoints, 51);
  }
  // The sum catches a changed point count that still lies within the 23 to 51 range.
  EXPECT_EQ(points, 2897);
  EXPECT_EQ(perMagnitude[0], 22);
  EXPECT_EQ(perMagnitude[1], 25);
  EXPECT_EQ(perMagnitude[2], 25);
  // "0.7g" exists for soils B, C and D at the two larger magnitudes only.
  for (const char* soil : {"B", "C", "D"}) {
    for (const char* magnitude : {"7.25", "8.0"}) {
      bool found = false;
      for (const auto& c : all)
        found = found || (std::string(c.soil) == soil && std::string(c.magnitude) == magnitude &&
                          std::string(c.acceleration) == "0.7g");
      EXPECT_TRUE(found) << soil << " " << magnitude;
    }
  }
}

// Every curve the program bundles is checked here, so a published table added later is checked
// without a change to this test; a known curve that is not bundled answers with empty lists.
TEST(ATC32curve, EveryKnownCombinationAnswersWithItsCurveOrWithNone) {
  // Each pair is a period and its acceleration. For soil B, 6.5, 0.2g the curve starts at 0.2001
  // for period 0.01, peaks at 0.4831 for 0.2177 and ends at 0.0175 for 4.0. Magnitude comes before
  // soil here, the reverse of the order getCurve takes.
  const struct {
    const char* magnitude;
    const char* soil;
    const char* acceleration;
    double first[2], second[2], largest[2], last[2];
  } telling[] = {
      {"6.5", "B", "0.1g", {0.018, 0.1001}, {0.03, 0.1001}, {0.1955, 0.2559}, {4.0, 0.0098}},
      {"6.5", "B", "0.2g", {0.01, 0.2001}, {0.03, 0.2001}, {0.2177, 0.4831}, {4.0, 0.0175}},
      {"6.5", "E", "0.4g", {0.01, 0.3602}, {0.03, 0.3602}, {0.4159, 0.9592}, {3.9944, 0.1109}},
      {"7.25", "D", "0.7g", {0.01, 0.7004}, {0.05, 0.7003}, {0.3785, 1.8164}, {4.0, 0.2301}},
      {"8.0", "D", "0.3g", {0.01, 0.36}, {0.0296, 0.36}, {0.2593, 0.9822}, {3.9914, 0.1138}},
      {"8.0", "E", "0.2g", {0.01, 0.3402}, {0.03, 0.3402}, {0.5287, 0.9032}, {3.9997, 0.128}},
  };
  for (const auto& c : ATC32curve::combinations()) {
    SCOPED_TRACE(std::string(c.soil) + " " + c.magnitude + " " + c.acceleration);
    // Stale entries that a known combination must replace. Appending instead would leave three
    // periods too many and fail the size check below.
    std::vector<double> periods{7.0, 7.0, 7.0};
    std::vector<double> accelerations{7.0};
    ATC32curve().getCurve(c.soil, c.magnitude, c.acceleration, periods, accelerations);
    // A known combination without points empties the lists, whereas an unknown one leaves them
    // untouched.
    if (!ATC32curve::hasCurveData(c.soil, c.magnitude, c.acceleration)) {
      EXPECT_TRUE(periods.empty());
      EXPECT_TRUE(accelerations.empty());
      continue;
    }
    // These are assertions because the code below indexes both lists with positions taken from one
    // of them. A mismatch ends the whole test, including the combinations still to come.
    ASSERT_EQ(periods.size(), static_cast<std::size_t>(c.publishedPoints));
    ASSERT_EQ(accelerations.size(), periods.size());
    // Equal neighbouring periods are allowed; only a step backwards fails.
    for (std::size_t i = 1; i < periods.size(); ++i) EXPECT_LE(periods[i - 1], periods[i]) << i;
    // The curve must end at its lowest acceleration, though it need not fall steadily to get
    // there.
    for (const double a : accelerations) EXPECT_GE(a, accelerations.back());
    // Combinations without a row in the table above get only the general checks.
    for (const auto& t : telling) {
      if (std::string(t.magnitude) != c.magnitude || std::string(t.soil) != c.soil ||
          std::string(t.acceleration) != c.acceleration)
        continue;
      std::size_t peak = 0;
      // The strict comparison keeps the first of several equal maxima, so on a flat top the
      // expected period is the one where it begins.
      for (std::size_t i = 0; i < accelerations.size(); ++i)
        if (accelerations[i] > accelerations[peak]) peak = i;
      EXPECT_DOUBLE_EQ(periods[0], t.first[0]);
      EXPECT_DOUBLE_EQ(accelerations[0], t.first[1]);
      EXPECT_DOUBLE_EQ(periods[1], t.second[0]);
      EXPECT_DOUBLE_EQ(accelerations[1], t.second[1]);
      EXPECT_DOUBLE_EQ(periods[peak], t.largest[0]);
      EXPECT_DOUBLE_EQ(accelerations[peak], t.largest[1]);
      EXPECT_DOUBLE_EQ(periods.back(), t.last[0]);
      EXPECT_DOUBLE_EQ(accelerations.back(), t.last[1]);
    }
  }
}

}  // namespace
