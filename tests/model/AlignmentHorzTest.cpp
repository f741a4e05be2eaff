/*
 * Checks AlignmentHorz with small layouts whose answers follow from plain trigonometry, comparing
 * coordinates, bearings and curve end stations with hand-derived values. Inputs are set first,
 * compute() then derives the curve ends, and the coordinate and bearing queries come after it.
 * Bearings are azimuths in degrees clockwise from north, so the east part of a step is its sine
 * and the north part its cosine. The fixture's alignment holds a pointer to the fixture's begin
 * station, which lets a test move the bridge begin without touching the alignment. Later tests
 * cover station lookup, uncomputed queries, copies, preview points and saving and loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "model/AlignmentHorz.h"
#include "support/ModelEnvironment.h"

namespace alignment_horz_test {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFoot = 1.0;  // the internal length unit
constexpr double kTol = 1.0e-9;

double rad(double degrees) {
  return degrees * kPi / 180.0;
}

// The flag is passed as true here even for values below zero, so the sign of a station such as
// -1.0 comes from the value itself.
ArchiStation station(double value) {
  ArchiStation s;
  s.setStation(value, true);
  return s;
}

// The text is a quadrant bearing: the angle is turned from the first letter towards the last. "S
// 60 00 00 E" is azimuth 180 - 60 = 120, and "N 10 00 00 W" is 360 - 10 = 350.
ArchiBearing bearing(const std::string& text) {
  ArchiBearing b;
  b.setBearing(text);
  return b;
}

// The alignment with the model's begin station, stored together as the model input stores them.
class AlignmentHolder : public PersistentObject {
 public:
  AlignmentHolder() { alignment.setBridgeBeginStation(&begin); }
  // The begin station is transferred before the alignment, whose own BridgeBeginStation entry is a
  // reference to it. Saving and loading go through these same two calls, so the order belongs to
  // the stored form.
  void persist(Persistence& persistence) override {
    persistence.transferObject("BridgeBeginStation", begin);
    persistence.transferObject("AlignmentHorz", alignment);
  }
  std::string getClassName() const override { return "Holder"; }

  // Declared before the alignment, so it is destroyed after it; the alignment keeps its address.
  ArchiStation begin;
  AlignmentHorz alignment;
};

class AlignmentHorzTest : public ModelTest {
 protected:
  // Only the address of begin_ is handed over. Tests move begin_ later, some even after compute(),
  // and expect the next query to use the new value.
  AlignmentHorzTest() {
    begin_.setStation(0.0, true);
    alignment_.setBridgeBeginStation(&begin_);
  }

  // The curve of the worked example: reference station 0 at N 0, E 0 heading due east; a curve
  // to the right from station 100 ft, radius 500 ft, to bearing 120 degrees.
  void makeWorkedCurve() {
    // addCurve() has to come first because the setters address the curve by its index, here 0.
    // compute() comes last because the end station is derived from all three curve inputs.
    alignment_.addCurve();
    alignment_.setCurveBC(0, station(100.0 * kFoot));
    alignment_.setCurveRadius(0, 'R', 500.0 * kFoot);
    alignment_.setCurveBearing(0, bearing("S 60 00 00 E"));
    alignment_.compute();
  }

  // Asks by station. getCoordinates() takes a distance from the bridge begin instead, so the two
  // agree only while begin_ is at station 0.
  void at(double stationValue, double& north, double& east) {
    alignment_.getCoordinatesAtStation(station(stationValue), north, east);
  }

  ArchiStation begin_;
  AlignmentHorz alignment_;
};

// Without curves the whole line is the reference tangent, ahead of the reference station and
// behind it. In the second case station 125 lies 75 past the reference at azimuth 30, so east is
// 40 + 75 * sin(30) = 77.5.
TEST_F(AlignmentHorzTest, TangentWithoutCurves) {
  const struct {
    const char* bearing;
    double azimuth;
    char nsDir, ewDir;
    double ns, ew, reference;
  } cases[] = {
      {"N 90 00 00 E", 90.0, 'N', 'E', 0.0, 0.0, 0.0},
      {"N 30 00 00 E", 30.0, 'S', 'E', 120.0, 40.0, 50.0},
      {"S 20 00 00 W", 200.0, 'N', 'W', -15.0, 300.0, 10.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bearing);
    AlignmentHorz alignment;
    alignment.setBridgeBeginStation(&begin_);
    // Begin and reference station coincide in each case, so the distance 20 used further down is
    // also 20 along the tangent from the reference point.
    begin_.setStation(c.reference, true);
    alignment.setReferenceBearing(bearing(c.bearing));
    alignment.setReferenceStation(station(c.reference));
    alignment.setCoordinate(c.nsDir, c.ns);
    alignment.setCoordinate(c.ewDir, c.ew);
    alignment.compute();
    // The letters S and W negate the stored value, while N and E pass it through, even when it is
    // negative. The third case therefore starts at north -15, east -300.
    const double refNorth = c.nsDir == 'S' ? -c.ns : c.ns;
    const double refEast = c.ewDir == 'W' ? -c.ew : c.ew;
    for (double s : {c.reference - 30.0, c.reference, c.reference + 75.0}) {
      double north = 0.0, east = 0.0;
      alignment.getCoordinatesAtStation(station(s), north, east);
      EXPECT_NEAR(east, refEast + std::sin(rad(c.azimuth)) * (s - c.reference), kTol);
      EXPECT_NEAR(north, refNorth + std::cos(rad(c.azimuth)) * (s - c.reference), kTol);
      EXPECT_NEAR(alignment.getBearingAtStation(station(s)), c.azimuth, kTol);
    }
    // Distances count from the bridge begin station.
    double north = 0.0, east = 0.0;
    alignment.getCoordinates(20.0, north, east);
    EXPECT_NEAR(east, refEast + std::sin(rad(c.azimuth)) * 20.0, kTol);
    // The normal points to the right of travel, a quarter turn clockwise: azimuth 200 gives 290.
    EXPECT_NEAR(alignment.getNormalBearing(20.0), std::fmod(c.azimuth + 90.0, 360.0), kTol);
  }
}

TEST_F(AlignmentHorzTest, WorkedCurveToTheRight) {
  makeWorkedCurve();
  const double r = 500.0 * kFoot;
  // The heading turns from 90 to 120 degrees, which is pi / 6. The arc is 500 * pi / 6 = 261.80,
  // and the curve ends at 100 + 261.80 = 361.80.
  const double endStation = 100.0 * kFoot + r * kPi / 6.0;
  ASSERT_EQ(alignment_.getCurveECs().size(), 1u);
  EXPECT_NEAR(alignment_.getCurveECs()[0].getStationValue() / kFoot, 361.80, 0.005);
  EXPECT_NEAR(alignment_.getCurveECs()[0].getStationValue(), endStation, kTol);
  EXPECT_TRUE(alignment_.getCurveECs()[0].getPlusSign());

  double north = 0.0, east = 0.0;
  at(endStation, north, east);
  // Seen from the centre at E 100, N -500, the end lies 500 * sin(30) = 250 to the east and 500 *
  // cos(30) = 433.01 to the north, which gives 350 and -66.99.
  EXPECT_NEAR(east / kFoot, 350.00, 0.005);
  EXPECT_NEAR(north / kFoot, -66.99, 0.005);
  // The chord of an arc is 2 r sin(half the turn), here 1000 * sin(15) = 258.82. It checks the
  // distance covered without relying on where the centre is.
  EXPECT_NEAR(std::hypot(east - 100.0 * kFoot, north) / kFoot, 2.0 * 500.0 * std::sin(rad(15.0)), 1e-6);
  EXPECT_NEAR(std::hypot(east - 100.0 * kFoot, north) / kFoot, 258.82, 0.005);

  // Mid-curve: on the circle about (E 100, N -500), heading 105.
  const double mid = 100.0 * kFoot + r * kPi / 12.0;
  at(mid, north, east);
  // The centre of a right curve lies one radius to the right of the heading at its begin. Heading
  // east, that is due south of the point at station 100.
  const double centreEast = 100.0 * kFoot, centreNorth = -500.0 * kFoot;
  EXPECT_NEAR(std::hypot(east - centreEast, north - centreNorth), r, 1e-9);
  EXPECT_NEAR(alignment_.getBearingAtStation(station(mid)), 105.0, 1e-9);
  EXPECT_NEAR(alignment_.getNormalBearingAtStation(station(mid)), 195.0, 1e-9);

  // A constant offset to the right moves the bridge line towards the centre of a right curve.
  alignment_.setOffsetType('C');
  alignment_.setOffsetA(10.0 * kFoot);
  // The offset is an input of compute(), so it is run again after each change and before the next
  // query.
  alignment_.compute();
  at(mid, north, east);
  EXPECT_NEAR(std::hypot(east - centreEast, north - centreNorth), 490.0 * kFoot, 1e-9);

  // Past the curve the line runs on bearing 120 from the curve's end, offset to its right.
  alignment_.setOffsetType('0');
  alignment_.compute();
  at(endStation + 40.0, north, east);
  // From the curve's end at E 350, N -66.99, 40 more on azimuth 120 adds 34.64 to the east and
  // takes 20 off the north.
  EXPECT_NEAR(east, 350.0 * kFoot + 40.0 * std::sin(rad(120.0)), 1e-9);
  EXPECT_NEAR(north, -r * (1.0 - std::cos(rad(30.0))) + 40.0 * std::cos(rad(120.0)), 1e-9);
  EXPECT_NEAR(alignment_.getBearingAtStation(station(endStation + 40.0)), 120.0, 1e-12);
}

TEST_F(AlignmentHorzTest, RightCurveAcrossNorth) {
  // 350 to 10 degrees to the right deflects 20 degrees, not 340.
  const double r = 200.0;
  alignment_.setReferenceBearing(bearing("N 10 00 00 W"));
  alignment_.addCurve();
  alignment_.setCurveBC(0, station(50.0));
  alignment_.setCurveRadius(0, 'R', r);
  alignment_.setCurveBearing(0, bearing("N 10 00 00 E"));
  alignment_.compute();
  // The arc is 20 degrees of a circle of radius 200, about 69.81, so the curve ends near station
  // 119.81.
  const double end = 50.0 + 20.0 * kPi / 180.0 * r;
  EXPECT_NEAR(alignment_.getCurveECs()[0].getStationValue(), end, 1e-9);
  // Halfway through, the heading is 350 + 10 = 360, which must be reported as 0. A quarter of the
  // way it is 355, still short of the wrap.
  EXPECT_NEAR(alignment_.getBearingAtStation(station(50.0 + (end - 50.0) / 2.0)), 0.0, 1e-9);
  EXPECT_NEAR(alignment_.getBearingAtStation(station(50.0 + (end - 50.0) / 4.0)), 355.0, 1e-9);
  // The chord of a 20 degree arc runs north.
  double n0, e0, n1, e1;
  at(50.0, n0, e0);
  at(end, n1, e1);
  EXPECT_NEAR(std::hypot(n1 - n0, e1 - e0), 2.0 * r * std::sin(rad(10.0)), 1e-9);
  // The chord's azimuth is the mean of the two end headings, 350 and 10, which is due north. The
  // east coordinate is therefore the same at both ends.
  EXPECT_NEAR(e1 - e0, 0.0, 1e-9);
}

// Turning left from azimuth 0 to 270 is 90 degrees, not 270. The centre lies 100 to the west, so
// the quarter circle ends at E -100, N 100, and its middle heads 315.
TEST_F(AlignmentHorzTest, LeftCurveTurnsAnticlockwise) {
  const double r = 100.0;
  alignment_.setReferenceBearing(bearing("N 00 00 00 E"));
  alignment_.addCurve();
  alignment_.setCurveBC(0, station(0.0));
  alignment_.setCurveRadius(0, 'L', r);
  alignment_.setCurveBearing(0, bearing("N 90 00 00 W"));
  alignment_.compute();
  double north, east;
  at(r * kPi / 2.0, north, east);
  EXPECT_NEAR(east, -r, 1e-9);
  EXPECT_NEAR(north, r, 1e-9);
  EXPECT_NEAR(alignment_.getBearingAtStation(station(r * kPi / 4.0)), 315.0, 1e-9);
}

// With a real radius, an end bearing equal to the incoming one means a whole turn and not an empty
// curve. The arc is 2 * pi * 50 = 314.16 and leads back to the point where the curve began, E 10,
// N 0.
TEST_F(AlignmentHorzTest, EqualBearingsMakeAFullCircle) {
  const double r = 50.0;
  alignment_.addCurve();
  alignment_.setCurveBC(0, station(10.0));
  alignment_.setCurveRadius(0, 'R', r);
  alignment_.setCurveBearing(0, bearing("N 90 00 00 E"));
  alignment_.compute();
  EXPECT_NEAR(alignment_.getCurveECs()[0].getStationValue(), 10.0 + 2.0 * kPi * r, 1e-9);
  double north, east;
  at(10.0 + 2.0 * kPi * r, north, east);
  EXPECT_NEAR(east, 10.0, 1e-9);
  EXPECT_NEAR(north, 0.0, 1e-9);
  at(10.0 + kPi * r, north, east);  // the far side of the circle, to the south
  EXPECT_NEAR(north, -2.0 * r, 1e-9);
}

TEST_F(AlignmentHorzTest, AnglePointOffsetLiesOnTheBisector) {
  // North, then a right angle to the east at station 100, bridge line 10 to the right.
  alignment_.setReferenceBearing(bearing("N 00 00 00 E"));
  alignment_.addCurve();
  alignment_.setCurveBC(0, station(100.0));
  // Radius 0 makes an angle point: there is no arc, the curve begins and ends at station 100, and
  // the heading jumps from 0 to 90.
  alignment_.setCurveRadius(0, 'R', 0.0);
  alignment_.setCurveBearing(0, bearing("N 90 00 00 E"));
  alignment_.setOffsetType('C');
  alignment_.setOffsetA(10.0);
  alignment_.compute();
  EXPECT_EQ(alignment_.getCurveECs()[0].getStationValue(), 100.0);
  // At the angle point itself the heading is halfway between the incoming and outgoing ones, (0 +
  // 90) / 2 = 45.
  EXPECT_NEAR(alignment_.getBearingAtStation(station(100.0)), 45.0, 1e-12);
  double north, east;
  at(100.0, north, east);
  // offset / cos(45) along the bisector of the normals (azimuth 135): the corner of the offset line.
  EXPECT_NEAR(std::hypot(east, north - 100.0), 10.0 / std::cos(rad(45.0)), 1e-9);
  // The shifted line first runs north at E 10 and then east at N 90. The two legs meet at E 10, N
  // 90, which is 14.14 from the angle point at E 0, N 100.
  EXPECT_NEAR(east, 10.0, 1e-9);
  EXPECT_NEAR(north, 90.0, 1e-9);
  at(130.0, north, east);
  EXPECT_NEAR(east, 30.0, 1e-9);
  EXPECT_NEAR(north, 90.0, 1e-9);
}

TEST_F(AlignmentHorzTest, VariableOffsetClampsButPreviewExtrapolates) {
  // Due east: the offset to the right lies to the south.
  alignment_.setOffsetType('V');
  alignment_.setOffsetStationA(station(100.0));
  alignment_.setOffsetStationB(station(200.0));
  alignment_.setOffsetA(0.0);
  alignment_.setOffsetB(10.0);
  alignment_.compute();
  const struct {
    double station, offset;
  } cases[] = {{0.0, 0.0}, {100.0, 0.0}, {150.0, 5.0}, {200.0, 10.0}, {400.0, 10.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    double north, east;
    at(c.station, north, east);
    EXPECT_NEAR(north, -c.offset, 1e-12);
    EXPECT_NEAR(east, c.station, 1e-12);
  }
  std::vector<double> east, north;
  // This preview continues the slope between A and B, 10 over 100, beyond both stations. Station 0
  // gets (0 - 100) * 0.1 = -10, and station 400 gets 30.
  alignment_.getPlotPoints(400.0, east, north, true);
  ASSERT_EQ(east.size(), 2u);
  EXPECT_NEAR(north.front(), 10.0, 1e-12);  // offset -10 at station 0
  EXPECT_NEAR(east.back(), 400.0, 1e-12);
  EXPECT_NEAR(north.back(), -30.0, 1e-12);  // offset 30 at station 400

  // Equal stations: everything at or behind is A, at or ahead is B, and B wins.
  alignment_.setOffsetStationB(station(100.0));
  alignment_.compute();
  double n, e;
  at(50.0, n, e);
  EXPECT_NEAR(n, 0.0, 1e-12);
  at(100.0, n, e);
  EXPECT_NEAR(n, -10.0, 1e-12);
}

TEST_F(AlignmentHorzTest, LocateAnswers) {
  for (double bc : {100.0, 300.0}) {
    const int i = alignment_.addCurve();
    alignment_.setCurveBC(i, station(bc));
    alignment_.setCurveRadius(i, 'R', 0.0);
    alignment_.setCurveBearing(i, bearing("N 90 00 00 E"));
  }
  // Curve 0 stays an angle point at station 100. Its bearing equals the incoming one, but with
  // radius 0 that makes no full circle. Curve 1 becomes a quarter circle of radius 100, running
  // from 300 to 457.08.
  alignment_.setCurveRadius(1, 'R', 100.0);
  alignment_.setCurveBearing(1, bearing("S 00 00 00 E"));
  begin_.setStation(10.0, true);
  alignment_.compute();
  const double end1 = 300.0 + 100.0 * kPi / 2.0;
  // The first answer is the last curve whose begin has been reached, the second the first curve
  // whose end has not been passed. Equal answers mean the station is on that curve, both ends
  // included. Before the bridge begin at 10 both are -1, although curves lie ahead.
  const struct {
    double station;
    int curve, next;
  } cases[] = {{5.0, -1, -1}, {10.0, -1, 0},      {99.0, -1, 0}, {100.0, 0, 0},      {150.0, 0, 1},
               {300.0, 1, 1}, {end1 - 1.0, 1, 1}, {end1, 1, 1},  {end1 + 1.0, 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    // 7 is no possible answer here, so an output that is left unwritten fails the check.
    int curve = 7, next = 7;
    alignment_.locateStation(station(c.station), curve, next);
    EXPECT_EQ(curve, c.curve);
    EXPECT_EQ(next, c.next);
  }
  int curve = 7, next = 7;
  // locateStation() is called here without compute(). With no curves both answers are -1, even
  // ahead of the begin station.
  AlignmentHorz plain;
  plain.setBridgeBeginStation(&begin_);
  plain.locateStation(station(50.0), curve, next);
  EXPECT_EQ(curve, -1);
  EXPECT_EQ(next, -1);
}

TEST_F(AlignmentHorzTest, ReferenceAfterBeginKeepsEveryStationOnTheReferenceTangent) {
  makeWorkedCurve();
  alignment_.setReferenceStation(station(-1.0));
  alignment_.compute();
  // Moving begin_ after compute() is enough, because it is read when a query runs. The reference
  // station -1 now lies ahead of the begin at -2, so the curve from 100 to 361.80 is ignored.
  // Station 300 is then 301 along the tangent, still heading 90.
  begin_.setStation(-2.0, true);
  double north, east;
  at(300.0 * kFoot, north, east);
  EXPECT_NEAR(north, 0.0, 1e-12);
  EXPECT_NEAR(east, 300.0 * kFoot + 1.0, 1e-9);
  EXPECT_EQ(alignment_.getBearingAtStation(station(300.0 * kFoot)), 90.0);
}

TEST_F(AlignmentHorzTest, CoordinateLetters) {
  alignment_.setCoordinate('S', 12.0);
  alignment_.setCoordinate('W', 7.0);
  alignment_.setCoordinate('Q', 99.0);  // no coordinate changes
  EXPECT_EQ(alignment_.getNSdir(), 'S');
  EXPECT_EQ(alignment_.getEWdir(), 'W');
  EXPECT_EQ(alignment_.getCoordinate('S'), 12.0);
  EXPECT_EQ(alignment_.getCoordinate('W'), 7.0);
  // Each axis holds one value with one letter. The opposite letter reads 0, not the negated value,
  // so 'N' gives 0 while 'S' gives 12.
  EXPECT_EQ(alignment_.getCoordinate('N'), 0.0);
  EXPECT_EQ(alignment_.getCoordinate('E'), 0.0);
  AlignmentHorz north;
  EXPECT_EQ(north.getCoordinate('S'), 0.0);
  alignment_.compute();
  double n, e;
  at(0.0, n, e);
  EXPECT_EQ(n, -12.0);
  EXPECT_EQ(e, -7.0);
}

TEST_F(AlignmentHorzTest, QueriesOnAnUncomputedAlignmentFail) {
  alignment_.setOffsetA(1.0);
  EXPECT_FALSE(alignment_.isComputed());
  // The failure is recorded after the query, so it is reached only when nothing was thrown. An
  // exception of another type is not caught here and fails the test on its own.
  const auto expectNotComputed = [](auto&& query) {
    try {
      query();
      ADD_FAILURE() << "no error";
    } catch (const MsgErrException& error) {
      EXPECT_NE(error.getText().find("Horizontal alignment data is not computed"), std::string::npos);
    }
  };
  double n, e;
  std::vector<double> xs, ys;
  expectNotComputed([&] { alignment_.getCoordinatesAtStation(station(1.0), n, e); });
  expectNotComputed([&] { alignment_.getCoordinates(1.0, n, e); });
  expectNotComputed([&] { alignment_.getBearing(1.0); });
  expectNotComputed([&] { alignment_.getNormalBearingAtStation(station(1.0)); });
  expectNotComputed([&] { alignment_.getCurveECs(); });
  expectNotComputed([&] { alignment_.getPlotPoints(10.0, xs, ys, false); });
  // The begin station is no input of the computation.
  alignment_.compute();
  alignment_.setBridgeBeginStation(&begin_);
  EXPECT_TRUE(alignment_.isComputed());
  // Without a begin station the distance forms have nothing to count from.
  alignment_.setBridgeBeginStation(nullptr);
  EXPECT_THROW(alignment_.getCoordinates(1.0, n, e), MsgErrException);
}

TEST_F(AlignmentHorzTest, CopiesKeepTheComputedStateAndShareTheBeginStation) {
  makeWorkedCurve();
  // The copy can be queried without another compute(). It points to the same begin_, which
  // therefore has to outlive every copy.
  AlignmentHorz copy(alignment_);
  EXPECT_TRUE(copy.isComputed());
  EXPECT_EQ(copy.getBridgeBeginStation(), &begin_);
  EXPECT_EQ(copy.getCurveECs()[0].getStationValue(), alignment_.getCurveECs()[0].getStationValue());
  // Curve data is not shared: shrinking the copy's radius must leave the original at 500.
  copy.setCurveRadius(0, 'R', 10.0);
  EXPECT_EQ(alignment_.getCurveRadius(0), 500.0 * kFoot);
  AlignmentHorz assigned;
  assigned = alignment_;
  double n1, e1, n2, e2;
  assigned.getCoordinates(200.0 * kFoot, n1, e1);
  alignment_.getCoordinates(200.0 * kFoot, n2, e2);
  // Exact equality is meant, since both objects run the same arithmetic on the same stored values.
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(e1, e2);
  std::unique_ptr<AlignmentHorz> clone(alignment_.clone());
  EXPECT_EQ(clone->getClassName(), "AlignmentHorz");
  EXPECT_EQ(clone->getNumCurves(), 1);
}

TEST_F(AlignmentHorzTest, PreviewFollowsTheCurveWithBoundedChords) {
  makeWorkedCurve();
  std::vector<double> east, north;
  alignment_.getPlotPoints(0.0, east, north, false);
  const double r = 500.0 * kFoot;
  const double arc = r * kPi / 6.0;
  // A chord covers about 2 units: 261.80 / 2 is cut down to 130 chords, which makes 129 inner
  // points and 8 + 1 + 129 + 1 + 1 = 140 points in all.
  const int chords = static_cast<int>(arc / 2.0);
  // Arrow (8), BC, chords - 1 inner points, EC, the closing arrow point.
  ASSERT_EQ(east.size(), static_cast<std::size_t>(8 + 1 + chords + 1));
  EXPECT_EQ(east[3], 0.0);
  EXPECT_EQ(north[3], 0.0);
  // Indices 8 to 138 are the curve's begin, its inner points and its end, so each must lie one
  // radius from the centre at E 100, N -500.
  for (int j = 8; j < 8 + chords + 1; ++j)
    EXPECT_NEAR(std::hypot(east[j] - 100.0 * kFoot, north[j] + r), r, 1e-9) << j;
  // The arrow after the curve points along its end bearing by a tenth of the plotted length.
  const double lh = (100.0 * kFoot + arc) / 10.0;
  EXPECT_NEAR(east.back() - east[east.size() - 2], lh * std::sin(rad(120.0)), 1e-9);

  // A crafted radius cannot make the preview allocate without bound.
  alignment_.setCurveRadius(0, 'R', 1.0e15);
  alignment_.compute();
  alignment_.getPlotPoints(0.0, east, north, false);
  // At 2 units a chord, an arc of about 5.2e14 would ask for some 2.6e14 points. The 20 leaves
  // room for the arrows and end points beyond the capped chords.
  EXPECT_LE(east.size(), static_cast<std::size_t>(AlignmentHorz::kMaxPlotChords + 20));
  alignment_.getPlotPoints(0.0, east, north, true);
  EXPECT_LE(east.size(), static_cast<std::size_t>(AlignmentHorz::kMaxPlotChords + 20));
}

TEST_F(AlignmentHorzTest, SaveLoadSaveKeepsTheBytesInBothUnitSystems) {
  for (int system : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(system);
    use(system, system == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    AlignmentHolder holder;
    holder.begin.setStation(12.5, false);
    AlignmentHorz& a = holder.alignment;
    a.setName("Main line");
    a.setReferenceBearing(bearing("N 12 30 15 E"));
    a.setCoordinate('S', 1234.5);
    a.setCoordinate('W', 0.125);
    // The two curves differ in side, radius and bearing, so entries stored in the wrong place or
    // order would show. The first ends near station 241.8, before the second begins at 400.
    for (int i = 0; i < 2; ++i) {
      a.addCurve();
      a.setCurveBC(i, station(100.0 + 300.0 * i));
      a.setCurveRadius(i, i == 0 ? 'R' : 'L', 250.0 * (i + 1));
      a.setCurveBearing(i, bearing(i == 0 ? "N 45 00 00 E" : "N 10 00 00 W"));
    }
    a.setOffsetType('V');
    a.setOffsetA(1.5);
    a.setOffsetB(-2.5);
    a.setOffsetStationA(station(20.0));
    a.setOffsetStationB(station(600.0));
    a.compute();
    const std::string document = expectStableRoundTrip(holder);
    // The alignment must store its begin station as a reference and not as a second copy of the
    // object.
    EXPECT_NE(document.find("<BridgeBeginStation Type='@'>"), std::string::npos);

    AlignmentHolder loaded;
    persist_test::loadObject(persist_test::saveObject(holder), loaded);
    const AlignmentHorz& b = loaded.alignment;
    // Nothing here calls compute() on the loaded alignment, so loading itself has to leave it
    // ready for queries.
    EXPECT_TRUE(b.isComputed());
    // The pointer must lead to the loaded holder's own station, not to the one in the holder that
    // was saved.
    EXPECT_EQ(b.getBridgeBeginStation(), &loaded.begin);
    EXPECT_EQ(b.getName(), "Main line");
    EXPECT_EQ(b.getCurveRadiusDir(1), 'L');
    EXPECT_EQ(b.getCoordinate('S'), 1234.5);
    double n1, e1, n2, e2;
    a.getCoordinates(300.0, n1, e1);
    b.getCoordinates(300.0, n2, e2);
    EXPECT_NEAR(n1, n2, 1e-9);
    EXPECT_NEAR(e1, e2, 1e-9);
  }
}

// Writes curve lists of the given lengths under the alignment's keys.
class UnevenCurves : public PersistentObject {
 public:
  // The radii and sides get usable values, 100 and 'R', so that the list lengths are what the load
  // has to object to.
  UnevenCurves(int bcs, int radii, int dirs, int bearings)
      : bcs_(bcs), radii_(radii, 100.0), dirs_(dirs, 'R'), bearings_(bearings) {}
  // The keys have to match those AlignmentHorz reads, because a saved UnevenCurves is loaded into
  // an alignment. The reference to the begin station is written as null.
  void persist(Persistence& persistence) override {
    persistence.transferObjectVector("CurveBCs", bcs_);
    persistence.transferRealList("CurveRadii", radii_);
    persistence.transferCharList("CurveRadiusDirs", dirs_);
    persistence.transferObjectVector("CurveBearings", bearings_);
    persistence.transferReference("BridgeBeginStation", begin_);
  }

 private:
  std::vector<ArchiStation> bcs_;
  std::vector<double> radii_;
  std::vector<char> dirs_;
  std::vector<ArchiBearing> bearings_;
  ArchiStation* begin_ = nullptr;
};

TEST_F(AlignmentHorzTest, CurveListsOfDifferentLengthsFailTheLoad) {
  // In each row one list is shorter or longer than the list of curve begins, and the error has to
  // name the key of that list.
  const struct {
    int bcs, radii, dirs, bearings;
    const char* key;
  } cases[] = {{2, 1, 2, 2, "CurveRadii"}, {2, 2, 3, 2, "CurveRadiusDirs"}, {1, 1, 1, 0, "CurveBearings"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    UnevenCurves uneven(c.bcs, c.radii, c.dirs, c.bearings);
    AlignmentHorz alignment;
    try {
      persist_test::loadObject(persist_test::saveObject(uneven), alignment);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& error) {
      EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
    }
    // After a failed load the alignment must not pass for computed, or queries could run on
    // half-read curves.
    EXPECT_FALSE(alignment.isComputed());
  }
}

}  // namespace alignment_horz_test
