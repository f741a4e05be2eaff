/*
 * Checks the elevations AlignmentVert derives from a reference elevation, a reference grade and
 * vertical curves that are parabolas or, with length 0, plain grade breaks. Each test sets the
 * inputs, runs compute() and compares the results with values worked out by hand. The begin
 * station is shared by pointer and read when a query runs, so moving it needs no new compute().
 * The remaining tests cover station lookup, preview points, uncomputed queries, copies and saving
 * and loading, including curve lists of unequal length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "model/AlignmentVert.h"
#include "support/ModelEnvironment.h"

namespace {

ArchiStation station(double value) {
  ArchiStation s;
  s.setStation(value, true);
  return s;
}

class ProfileHolder : public PersistentObject {
 public:
  ProfileHolder() { alignment.setBridgeBeginStation(&begin); }
  void persist(Persistence& persistence) override {
    persistence.transferObject("BridgeBeginStation", begin);
    persistence.transferObject("AlignmentVert", alignment);
  }
  std::string getClassName() const override { return "Holder"; }

  ArchiStation begin;
  AlignmentVert alignment;
};

class AlignmentVertTest : public ModelTest {
 protected:
  AlignmentVertTest() {
    begin_.setStation(0.0, true);
    profile_.setBridgeBeginStation(&begin_);
    // The elevation at the reference station, which stays at 0 unless a test moves it. This is the
    // 10.0 that the expected values start from.
    profile_.setRefElev(10.0);
  }

  // Length 0 makes a grade break. The end slope is a ratio, not a percentage, so -0.02 falls 2 in
  // 100.
  int addCurve(double bc, double length, double endSlope) {
    const int i = profile_.addCurve();
    profile_.setCurveBC(i, station(bc));
    profile_.setCurveLength(i, length);
    profile_.setCurveEndSlope(i, endSlope);
    return i;
  }

  double elevation(double s) {
    double e = 0.0;
    profile_.getElevationAtStation(station(s), e);
    return e;
  }

  ArchiStation begin_;
  AlignmentVert profile_;
};

TEST_F(AlignmentVertTest, GradeWithoutCurves) {
  profile_.setReferenceStation(station(100.0));
  profile_.setRefSlope(0.03);
  profile_.compute();
  // begin_ moves after compute() and only shifts where distances start. Station -80 lies behind
  // the bridge begin and still follows the grade: 10 + 0.03 * (-180) = 4.6.
  begin_.setStation(-50.0, true);
  for (double s : {-80.0, 0.0, 100.0, 250.0}) {
    SCOPED_TRACE(s);
    EXPECT_NEAR(elevation(s), 10.0 + 0.03 * (s - 100.0), 1e-12);
  }
  double e = 0.0;
  profile_.getElevation(30.0, e);  // station -20
  EXPECT_NEAR(e, 10.0 + 0.03 * (-120.0), 1e-12);
}

// The grade changes by -0.04 over 100, so the parabola is 10 + 0.02 x - (0.04 / 100 / 2) x^2. It
// peaks at x = 50 with 10 + 1 - 0.5 = 10.5, returns to 10 at x = 100 and then falls on the end
// slope.
TEST_F(AlignmentVertTest, CrestCurve) {
  profile_.setRefSlope(0.02);
  addCurve(0.0, 100.0, -0.02);
  profile_.compute();
  const struct {
    double station, elevation;
  } cases[] = {
      {0.0, 10.0},
      {25.0, 10.0 + 0.02 * 25.0 - 0.0002 * 625.0},
      {50.0, 10.5},
      {100.0, 10.0},
      {130.0, 10.0 - 0.02 * 30.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    EXPECT_NEAR(elevation(c.station), c.elevation, 1e-12);
  }
  EXPECT_NEAR(profile_.getCurveECElevations()[0], 10.0, 1e-12);
  EXPECT_EQ(profile_.getCurveECs()[0].getStationValue(), 100.0);
}

// With length 0 the curve begins and ends at station 50, where both grades meet at 10.5. Station
// 80 is 30 further on at -0.03, a fall of 0.9.
TEST_F(AlignmentVertTest, GradeBreak) {
  profile_.setRefSlope(0.01);
  addCurve(50.0, 0.0, -0.03);
  profile_.compute();
  EXPECT_NEAR(elevation(50.0), 10.5, 1e-12);
  EXPECT_NEAR(elevation(80.0), 10.5 - 0.9, 1e-12);
  EXPECT_NEAR(elevation(20.0), 10.2, 1e-12);
  EXPECT_EQ(profile_.getCurveECs()[0].getStationValue(), 50.0);
}

TEST_F(AlignmentVertTest, SecondCurveStartsFromTheFirstsGrade) {
  profile_.setRefSlope(0.0);
  addCurve(10.0, 20.0, 0.04);  // sag: ends at 10 + 10 * 0.04 = 10.4
  addCurve(60.0, 40.0, 0.0);   // begins at 10.4 + 30 * 0.04 = 11.6, ends 11.6 + 20 * 0.04 = 12.4
  profile_.compute();
  EXPECT_NEAR(profile_.getCurveECElevations()[1], 12.4, 1e-12);
  // Station 80 is 20 into the second curve, whose grade falls from 0.04 to 0 over 40: 11.6 + 0.8 -
  // 0.2 = 12.2.
  EXPECT_NEAR(elevation(80.0), 11.6 + 0.04 * 20.0 - 0.04 / 40.0 / 2.0 * 400.0, 1e-12);
  EXPECT_NEAR(elevation(150.0), 12.4, 1e-12);
}

TEST_F(AlignmentVertTest, LocateAndStationsBeforeTheBridge) {
  profile_.setRefSlope(0.01);
  addCurve(20.0, 10.0, -0.01);
  addCurve(50.0, 0.0, 0.02);
  begin_.setStation(10.0, true);
  profile_.compute();
  // The first number is the last curve begun, the second the first one not yet passed. Station 30
  // is the end of curve 0 and still counts as on it, while 40 lies between the two curves.
  const struct {
    double station;
    int curve, next;
  } cases[] = {{5.0, -1, -1}, {15.0, -1, 0}, {20.0, 0, 0}, {30.0, 0, 0},
               {40.0, 0, 1},  {50.0, 1, 1},  {60.0, 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    int curve = 7, next = 7;
    profile_.locateStation(station(c.station), curve, next);
    EXPECT_EQ(curve, c.curve);
    EXPECT_EQ(next, c.next);
  }
  // Behind the bridge begin every station is on the reference grade, whatever curves lie there.
  begin_.setStation(100.0, true);
  EXPECT_NEAR(elevation(60.0), 10.6, 1e-12);
}

TEST_F(AlignmentVertTest, PreviewDropsRepeatedPoints) {
  profile_.setRefSlope(0.02);
  addCurve(0.0, 100.0, -0.02);
  profile_.compute();
  std::vector<double> stations, elevations;
  // The lead-in and lead-out each add a tenth of the plotted length, which puts the ends at -10
  // and 110. The curve is cut into 50 chords of 2.
  profile_.getPlotPoints(100.0, stations, elevations);
  // Lead-in, reference (the curve's begin), 49 inner points, end, lead-out; no run-out is left.
  ASSERT_EQ(stations.size(), 53u);
  for (std::size_t i = 1; i < stations.size(); ++i)
    EXPECT_FALSE(stations[i] == stations[i - 1] && elevations[i] == elevations[i - 1]) << i;
  EXPECT_NEAR(stations[0], -10.0, 1e-12);
  EXPECT_NEAR(elevations[0], 10.0 - 0.2, 1e-12);
  // Index 1 is station 0 and the points are 2 apart, so index 26 is station 50, the top of the
  // curve.
  EXPECT_NEAR(stations[26], 50.0, 1e-12);
  EXPECT_NEAR(elevations[26], 10.5, 1e-12);
  EXPECT_NEAR(stations.back(), 110.0, 1e-12);
  EXPECT_NEAR(elevations.back(), 10.0 - 0.2, 1e-12);

  // Half of this length is far beyond any integer type, so the number of chords has to be capped
  // before it can serve as a count.
  profile_.setCurveLength(0, 1.0e300);
  profile_.compute();
  profile_.getPlotPoints(0.0, stations, elevations);
  EXPECT_LE(stations.size(), static_cast<std::size_t>(AlignmentVert::kMaxPlotChords + 10));
}

TEST_F(AlignmentVertTest, PreviewWithoutCurvesRunsOut) {
  profile_.setRefSlope(0.05);
  profile_.compute();
  std::vector<double> stations, elevations;
  profile_.getPlotPoints(0.0, stations, elevations);
  // Without curves and with a requested length of 0, the preview still draws a usable line from
  // 100 behind the reference to 200 ahead of it.
  const std::vector<double> expected{-100.0, 0.0, 100.0, 200.0};
  ASSERT_EQ(stations.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(stations[i], expected[i], 1e-12);
    EXPECT_NEAR(elevations[i], 10.0 + 0.05 * expected[i], 1e-12);
  }
}

TEST_F(AlignmentVertTest, QueriesOnAnUncomputedProfileFail) {
  profile_.setRefSlope(0.01);
  double e = 0.0;
  std::vector<double> a, b;
  const auto expectNotComputed = [](auto&& query) {
    try {
      query();
      ADD_FAILURE() << "no error";
    } catch (const MsgErrException& error) {
      EXPECT_NE(error.getText().find("Vertical alignment data is not computed"), std::string::npos);
    }
  };
  expectNotComputed([&] { profile_.getElevationAtStation(station(1.0), e); });
  expectNotComputed([&] { profile_.getElevation(1.0, e); });
  // The curve lists are refused as well, although no curve has been added and an empty list could
  // have been returned.
  expectNotComputed([&] { profile_.getCurveECs(); });
  expectNotComputed([&] { profile_.getCurveECElevations(); });
  expectNotComputed([&] { profile_.getPlotPoints(1.0, a, b); });
}

TEST_F(AlignmentVertTest, CopiesKeepTheComputedState) {
  // Here the curve is added before the reference slope is set. Inputs may come in either order, as
  // they take effect at compute(): the middle is again at 10.5.
  addCurve(0.0, 100.0, -0.02);
  profile_.setRefSlope(0.02);
  profile_.compute();
  AlignmentVert copy(profile_);
  EXPECT_TRUE(copy.isComputed());
  EXPECT_EQ(copy.getBridgeBeginStation(), &begin_);
  double e = 0.0;
  copy.getElevation(50.0, e);
  EXPECT_NEAR(e, 10.5, 1e-12);
}

TEST_F(AlignmentVertTest, SaveLoadSaveKeepsTheBytesInBothUnitSystems) {
  for (int system : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(system);
    use(system, system == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    ProfileHolder holder;
    AlignmentVert& p = holder.alignment;
    p.setName("Profile");
    p.setReferenceStation(station(-5.0));
    p.setRefElev(30.0);
    p.setRefSlope(0.0125);
    // Curve 0 gets length 0 and curve 1 length 40, so a grade break and a parabola both pass
    // through the stored form.
    for (int i = 0; i < 2; ++i) {
      p.addCurve();
      p.setCurveBC(i, station(50.0 + 100.0 * i));
      p.setCurveLength(i, 40.0 * i);
      p.setCurveEndSlope(i, -0.01 * (i + 1));
    }
    p.compute();
    expectStableRoundTrip(holder);
    ProfileHolder loaded;
    persist_test::loadObject(persist_test::saveObject(holder), loaded);
    EXPECT_TRUE(loaded.alignment.isComputed());
    EXPECT_EQ(loaded.alignment.getBridgeBeginStation(), &loaded.begin);
    double e1 = 0.0, e2 = 0.0;
    p.getElevation(170.0, e1);
    loaded.alignment.getElevation(170.0, e2);
    EXPECT_NEAR(e1, e2, 1e-12);
  }
}

class UnevenProfile : public PersistentObject {
 public:
  // The lists are filled with default stations and zeros, and only their lengths differ. Zero
  // lengths and slopes are acceptable curve data, so they are not what stops the load.
  UnevenProfile(int bcs, int lengths, int slopes) : bcs_(bcs), lengths_(lengths), slopes_(slopes) {}
  void persist(Persistence& persistence) override {
    persistence.transferObjectVector("CurveBCs", bcs_);
    persistence.transferRealList("CurveLengths", lengths_);
    persistence.transferRealList("CurveEndSlopes", slopes_);
    persistence.transferReference("BridgeBeginStation", begin_);
  }

 private:
  std::vector<ArchiStation> bcs_;
  std::vector<double> lengths_;
  std::vector<double> slopes_;
  ArchiStation* begin_ = nullptr;
};

TEST_F(AlignmentVertTest, CurveListsOfDifferentLengthsFailTheLoad) {
  // The curve begins set the expected count. One row has a list that is too short, the other one
  // that is too long.
  const struct {
    int bcs, lengths, slopes;
    const char* key;
  } cases[] = {{2, 1, 2, "CurveLengths"}, {2, 2, 3, "CurveEndSlopes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    UnevenProfile uneven(c.bcs, c.lengths, c.slopes);
    AlignmentVert profile;
    try {
      persist_test::loadObject(persist_test::saveObject(uneven), profile);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& error) {
      EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
    }
  }
}

}  // namespace
