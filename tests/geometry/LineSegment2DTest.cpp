/*
 * Checks a straight segment in the plane: its derived length and direction, the conversion between
 * points and station and offset, distances, transforms, equality and intersection. Station runs
 * along the segment from its start, and offset is positive to the right of travel. Length and
 * direction have to follow the end points through setters and transforms, because the conversions
 * depend on them. Tests on a simple horizontal segment share a fixture; the others build diagonal,
 * vertical or zero-length segments for cases the horizontal one cannot show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/BoundingBox2D.h"
#include "geometry/GeometryMath.h"
#include "geometry/GeometryPrinters.h"
#include "geometry/LineSegment2D.h"

namespace {

// Allowance for rounding in computed coordinates and angles. Values expected to come out exactly
// use EXPECT_EQ instead.
constexpr double kTol = 1e-12;

// Compares x and y separately, so a failure shows which coordinate is off; tol bounds each one,
// not the distance between the points.
void expectNear(const Point2D& actual, const Point2D& expected, double tol = kTol) {
  EXPECT_NEAR(actual.getX(), expected.getX(), tol);
  EXPECT_NEAR(actual.getY(), expected.getY(), tol);
}

// GoogleTest builds a new fixture for each test, so reversing the segment in one does not affect
// another.
class HorizontalSegment : public ::testing::Test {
 protected:
  LineSegment2D segment_{Point2D(0, 0), Point2D(10, 0)};
};

TEST_F(HorizontalSegment, InvariantFields) {
  EXPECT_EQ(segment_.getLength(), 10.0);
  EXPECT_EQ(segment_.getDirection(), 0.0);
  EXPECT_EQ(segment_.getKind(), 'T');
  EXPECT_EQ(segment_.getCurvature(), 0.0);
  // The station lies far beyond the length of 10; a straight segment has the same direction there
  // too.
  EXPECT_EQ(segment_.getDirectionAt(123.0), 0.0);
}

// Travel is along +x, so right is -y and offset 2 at station 4 gives (4, -2). Stations are not
// limited to the segment: points before the start give negative values, and the foot point of (14,
// 5) lies past the end at (14, 0).
TEST_F(HorizontalSegment, StationAndOffsetArePositiveToTheRight) {
  EXPECT_EQ(segment_.pointAt(4, 2), Point2D(4, -2));
  EXPECT_EQ(segment_.pointAt(4, 0), Point2D(4, 0));
  EXPECT_EQ(segment_.offsetOf(Point2D(4, -2)), 2.0);
  EXPECT_EQ(segment_.offsetOf(Point2D(4, 2)), -2.0);
  EXPECT_EQ(segment_.stationOf(Point2D(-3, 5)), -3.0);
  EXPECT_EQ(segment_.stationOf(Point2D(14, 5)), 14.0);
  EXPECT_EQ(segment_.footPoint(Point2D(14, 5)), Point2D(14, 0));
}

// along is -1 before the start, 0 on the segment and 1 past the end; across is the sign of the
// offset. Both use a small tolerance: 5e-11 past the end still counts as on it, 0.001 before the
// start does not. isWithin looks at along alone, so a point well to the side can be within.
TEST_F(HorizontalSegment, Classify) {
  struct Case {
    double station, offset;
    int along, across;
  };
  const Case cases[] = {
      {1e-11, 0, 0, 0}, {-0.001, 0, -1, 0}, {10 + 5e-11, 0, 0, 0}, {10.1, 0, 1, 0},
      {5, 1e-11, 0, 0}, {5, 0.5, 0, 1},     {5, -0.5, 0, -1},      {-1e-11, -1e-11, 0, 0},
      {0, 0, 0, 0},     {10, 0, 0, 0},      {-3, 2, -1, 1},
  };
  for (const Case& c : cases) {
    const SegmentPosition position = segment_.classify(c.station, c.offset);
    EXPECT_EQ(position.along, c.along) << c.station;
    EXPECT_EQ(position.across, c.across) << c.offset;
    EXPECT_EQ(position.isWithin(), c.along == 0);
  }
}

// Beside the segment the distance is the unsigned offset. Beyond an end it is measured to that
// end: (15, 3) is 5 and 3 away from (10, 0), giving the root of 34.
TEST_F(HorizontalSegment, DistanceToUsesNearerEndOutside) {
  EXPECT_DOUBLE_EQ(segment_.distanceTo(Point2D(15, 3)), std::sqrt(34.0));
  EXPECT_DOUBLE_EQ(segment_.distanceTo(Point2D(5, 3)), 3.0);
  EXPECT_DOUBLE_EQ(segment_.distanceTo(Point2D(5, -3)), 3.0);
  EXPECT_DOUBLE_EQ(segment_.distanceTo(Point2D(-4, -3)), 5.0);
  EXPECT_EQ(segment_.distanceTo(Point2D(10, 0)), 0.0);
}

// Swapping the ends must also turn the direction by half a circle, or stations would still be
// counted along +x.
TEST_F(HorizontalSegment, ReverseTurnsDirectionAndStations) {
  segment_.reverse();
  EXPECT_EQ(segment_.getStart(), Point2D(10, 0));
  EXPECT_EQ(segment_.getEnd(), Point2D(0, 0));
  EXPECT_DOUBLE_EQ(segment_.getDirection(), PI);
  EXPECT_EQ(segment_.getLength(), 10.0);
  EXPECT_NEAR(segment_.stationOf(Point2D(10, 0)), 0.0, kTol);
  EXPECT_NEAR(segment_.stationOf(Point2D(0, 0)), 10.0, kTol);
  // The right-hand side is now the upper side.
  EXPECT_NEAR(segment_.offsetOf(Point2D(5, 2)), 2.0, kTol);
}

// The result is a separate segment of the same kind. A positive distance follows the offset rule,
// so the copy lies at y = -1.
TEST_F(HorizontalSegment, MakeParallelShiftsToTheRight) {
  const std::unique_ptr<Segment2D> parallel = segment_.makeParallel(1);
  ASSERT_NE(parallel, nullptr);
  expectNear(parallel->getStart(), Point2D(0, -1));
  expectNear(parallel->getEnd(), Point2D(10, -1));
  EXPECT_DOUBLE_EQ(parallel->getLength(), 10.0);
  EXPECT_EQ(parallel->getKind(), 'T');
}

TEST_F(HorizontalSegment, CloneIsEqualAndIndependent) {
  std::unique_ptr<Segment2D> copy = segment_.clone();
  EXPECT_TRUE(copy->isEqual(segment_));
  EXPECT_TRUE(segment_.isEqual(*copy));
  // Moving the copy must leave the original's start at the origin, which shows that they share no
  // points.
  copy->translate(1.0, 0.0);
  EXPECT_FALSE(copy->isEqual(segment_));
  EXPECT_EQ(segment_.getStart(), Point2D(0, 0));
}

// The direction is (0.6, 0.8), so station 2.5 lies at (2.5, 3). Offset 1.5 to the right adds (1.2,
// -0.9), giving (3.7, 2.1), and converting back has to return both inputs.
TEST(LineSegment2D, DiagonalSegmentStationOffsetRoundTrip) {
  const LineSegment2D segment(Point2D(1, 1), Point2D(4, 5));
  EXPECT_DOUBLE_EQ(segment.getLength(), 5.0);
  EXPECT_NEAR(segment.getDirection(), std::atan2(4.0, 3.0), kTol);
  const Point2D p = segment.pointAt(2.5, 1.5);
  EXPECT_NEAR(segment.stationOf(p), 2.5, kTol);
  EXPECT_NEAR(segment.offsetOf(p), 1.5, kTol);
  // Right of travel from (1, 1) towards (4, 5) is down and to the right.
  EXPECT_GT(p.getX(), segment.pointAt(2.5, 0).getX());
  expectNear(segment.footPoint(p), segment.pointAt(2.5, 0));
  EXPECT_NEAR(segment.distanceTo(p), 1.5, kTol);
}

// Length and direction are correct after the ends are set one at a time. Straight down is reported
// as three quarters of a turn, not as a negative quarter.
TEST(LineSegment2D, SettersKeepTheInvariant) {
  LineSegment2D segment;
  EXPECT_EQ(segment.getLength(), 0.0);
  segment.setStart(Point2D(2, 2));
  segment.setEnd(Point2D(2, -1));
  EXPECT_EQ(segment.getLength(), 3.0);
  EXPECT_EQ(segment.getDirection(), THREE_HALVES_PI);
  expectNear(segment.pointAt(1, 0), Point2D(2, 1));
}

// Two equal ends define no direction, so 0 is used and pointAt walks along +x, from (3, 3) to (5,
// 3). The distance is then simply that to the point: 3 and 4 give 5.
TEST(LineSegment2D, EqualEndsGiveZeroLengthAndDirection) {
  const LineSegment2D segment(Point2D(3, 3), Point2D(3, 3));
  EXPECT_EQ(segment.getLength(), 0.0);
  EXPECT_EQ(segment.getDirection(), 0.0);
  EXPECT_EQ(segment.pointAt(2, 0), Point2D(5, 3));
  EXPECT_DOUBLE_EQ(segment.distanceTo(Point2D(6, 7)), 5.0);
}

// The steps build on one another: the translated segment is scaled about the origin, then turned a
// quarter counter-clockwise about its own start, which takes (8, 2) to (4, 6).
TEST(LineSegment2D, TransformsKeepTheInvariant) {
  LineSegment2D segment(Point2D(1, 0), Point2D(3, 0));
  segment.translate(Point2D(1, 1));
  EXPECT_EQ(segment.getStart(), Point2D(2, 1));
  EXPECT_EQ(segment.getEnd(), Point2D(4, 1));
  EXPECT_EQ(segment.getLength(), 2.0);

  segment.scale(2, ORIGIN);
  EXPECT_EQ(segment.getStart(), Point2D(4, 2));
  EXPECT_EQ(segment.getEnd(), Point2D(8, 2));
  EXPECT_EQ(segment.getLength(), 4.0);
  EXPECT_EQ(segment.getDirection(), 0.0);

  segment.rotate(HALF_PI, Point2D(4, 2));
  EXPECT_EQ(segment.getStart(), Point2D(4, 2));
  expectNear(segment.getEnd(), Point2D(4, 6));
  EXPECT_DOUBLE_EQ(segment.getLength(), 4.0);
  EXPECT_NEAR(segment.getDirection(), HALF_PI, kTol);
}

// Scaling by -1 mirrors the ends through the origin, so travel now runs along -x while the length
// stays 2. With a stale direction of 0, pointAt(2, 0) would give (1, 0) instead of the end (-3,
// 0).
TEST(LineSegment2D, NegativeScaleTurnsTheDirectionWithTheEnds) {
  LineSegment2D segment(Point2D(1, 0), Point2D(3, 0));
  segment.scale(-1, ORIGIN);
  EXPECT_EQ(segment.getStart(), Point2D(-1, 0));
  EXPECT_EQ(segment.getEnd(), Point2D(-3, 0));
  EXPECT_DOUBLE_EQ(segment.getDirection(), PI);
  expectNear(segment.pointAt(2, 0), segment.getEnd());
  EXPECT_NEAR(segment.stationOf(segment.getEnd()), 2.0, kTol);
}

// The box takes its corners from both ends, coordinate by coordinate. Equality respects order: the
// same two points reversed make a different segment.
TEST(LineSegment2D, BoundingBoxAndEquality) {
  const LineSegment2D a(Point2D(3, -1), Point2D(0, 4));
  const BoundingBox2D box = a.getBoundingBox();
  EXPECT_EQ(box.getMin(), Point2D(0, -1));
  EXPECT_EQ(box.getMax(), Point2D(3, 4));

  const LineSegment2D same(Point2D(3, -1), Point2D(0, 4));
  const LineSegment2D reversed(Point2D(0, 4), Point2D(3, -1));
  EXPECT_TRUE(a.hasSameEnds(same));
  EXPECT_TRUE(a.isEqual(same));
  EXPECT_FALSE(a.hasSameEnds(reversed));
  EXPECT_FALSE(a.isEqual(reversed));
}

// One pair of segments with its expected results. asSegments tells whether the crossing lies on
// both segments; crossing and angle describe the infinite lines and are filled in either way.
struct IntersectCase {
  const char* name;
  Point2D a0, a1, b0, b1;
  bool asSegments;
  Point2D crossing;
  double angle;
};

TEST(LineSegment2D, IntersectAsSegmentsAndAsLines) {
  const IntersectCase cases[] = {
      {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}, HALF_PI},
      {"apart, lines cross", {0, 0}, {1, 0}, {2, 1}, {2, 2}, false, {2, 0}, HALF_PI},
      {"touching at an end", {0, 0}, {2, 0}, {2, 0}, {3, 1}, true, {2, 0}, QUARTER_PI},
      {"crossing beyond the other's start", {0, 0}, {4, 0}, {1, 1}, {1, 2}, false, {1, 0}, HALF_PI},
      {"opposite directions count as one line", {0, 0}, {4, 4}, {4, 0}, {0, 4}, true, {2, 2}, HALF_PI},
      {"shallow angle", {0, 0}, {10, 0}, {0, -1}, {10, 1}, true, {5, 0}, std::atan(0.2)},
  };
  for (const IntersectCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LineSegment2D a(c.a0, c.a1);
    const LineSegment2D b(c.b0, c.b1);
    // Starting values that no case expects, so an output left unwritten is noticed.
    Point2D point(-99, -99);
    double angle = -1;
    // With false as the last argument the result tells whether the segments themselves meet, yet
    // point and angle are still set when only the lines cross.
    EXPECT_EQ(a.intersect(b, &point, &angle, false), c.asSegments);
    expectNear(point, c.crossing);
    EXPECT_NEAR(angle, c.angle, kTol);
    // With true, a crossing of the lines is enough. Null pointers are accepted for outputs the
    // caller does not want.
    EXPECT_TRUE(a.intersect(b, nullptr, nullptr, true));
    // Swapping the two segments must not change the answer.
    EXPECT_EQ(b.intersect(a, nullptr, nullptr, false), c.asSegments);
  }
}

// Neither opposite direction nor overlap on one line counts as a crossing, even when treated as
// infinite lines. The angle is set to 0 while the point keeps its old value, so callers must check
// the result before using the point.
TEST(LineSegment2D, ParallelSegmentsLeaveThePointUntouched) {
  const LineSegment2D a(Point2D(0, 0), Point2D(4, 0));
  const LineSegment2D reversedParallel(Point2D(5, 1), Point2D(1, 1));
  const LineSegment2D collinear(Point2D(2, 0), Point2D(6, 0));
  for (const LineSegment2D* other : {&reversedParallel, &collinear}) {
    Point2D point(7, 7);
    double angle = -1;
    EXPECT_FALSE(a.intersect(*other, &point, &angle, true));
    EXPECT_EQ(point, Point2D(7, 7));
    EXPECT_EQ(angle, 0.0);
  }
}

TEST(LineSegment2D, DegenerateSegmentNeverIntersects) {
  // Direction 0 by convention, so the angle test alone would let it through.
  const LineSegment2D dot(Point2D(1, 1), Point2D(1, 1));
  // This line passes straight through the dot at (1, 1), and still no intersection is reported.
  const LineSegment2D vertical(Point2D(1, 0), Point2D(1, 5));
  Point2D point(7, 7);
  EXPECT_FALSE(dot.intersect(vertical, &point, nullptr, true));
  EXPECT_EQ(point, Point2D(7, 7));
}

}  // namespace
