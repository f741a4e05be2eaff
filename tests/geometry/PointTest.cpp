/*
 * Pins down the numeric ground rules of the geometry code: angle constants, reduction of angles to
 * the half-open range from 0 to 2π, rounding to a step, and then the point and vector arithmetic
 * in two and three dimensions. The direction, polar and rotation tests rely on the angle range
 * that the earlier tests establish. Each test builds its own values, so there is no shared state
 * and no required order. Plain equality is used where a result must match under ==, and a
 * tolerance where sine, cosine or division may round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "geometry/BoundingBox2D.h"
#include "geometry/BoundingBox3D.h"
#include "geometry/GeometryMath.h"
#include "geometry/GeometryPrinters.h"
#include "geometry/Point2D.h"
#include "geometry/Point3D.h"

namespace point_test {

constexpr double kTol = 1e-12;

TEST(AngleConstants, MatchArcTangentValues) {
  // The arc tangent of 1 is π/4. Multiples are formed in long double and narrowed once at the end,
  // so the expected constants do not collect double rounding where long double is the wider type.
  const long double quarter = std::atan(1.0L);
  EXPECT_EQ(PI, static_cast<double>(4 * quarter));
  EXPECT_EQ(QUARTER_PI, static_cast<double>(quarter));
  EXPECT_EQ(HALF_PI, static_cast<double>(2 * quarter));
  EXPECT_EQ(THREE_HALVES_PI, static_cast<double>(6 * quarter));
  EXPECT_EQ(TWO_PI, static_cast<double>(8 * quarter));
  EXPECT_EQ(DEG_TO_RAD, static_cast<double>(quarter / 45));
  EXPECT_EQ(RAD_TO_DEG, static_cast<double>(45 / quarter));
}

TEST(NormalizeAngle, BringsAnglesIntoOneTurn) {
  struct Case {
    double angle;
    double expected;
  };
  // 7π loses three full turns and leaves π; -π/2 gains one turn and becomes 3π/2.
  const Case cases[] = {
      {0.0, 0.0},
      {TWO_PI, 0.0},
      {-TWO_PI, 0.0},
      {7 * PI, PI},
      {-HALF_PI, 3 * HALF_PI},
      {HALF_PI, HALF_PI},
      {1e6 * TWO_PI + 1.0, 1.0},
      {-0.0, 0.0},
  };
  for (const Case& c : cases) {
    const double result = normalizeAngle(c.angle);
    // Near a million turns, about 6.28e6, neighbouring doubles are roughly 9.3e-10 apart, so the
    // input itself cannot carry the extra 1.0 more precisely than this tolerance.
    EXPECT_NEAR(result, c.expected, 1e-9) << c.angle;
    EXPECT_GE(result, 0.0) << c.angle;
    EXPECT_LT(result, TWO_PI) << c.angle;
    // Negative zero compares equal to 0.0 and passes the range checks, so only the sign bit
    // reveals it.
    EXPECT_FALSE(std::signbit(result)) << c.angle;
  }
}

TEST(NormalizeAngle, TinyNegativeAngleDoesNotComeOutAsFullTurn) {
  // Adding 2π to -1e-18 rounds to exactly 2π, because doubles there are about 9e-16 apart. The
  // result must still stay below the excluded upper end.
  const double result = normalizeAngle(-1e-18);
  EXPECT_GE(result, 0.0);
  EXPECT_LT(result, TWO_PI);
}

TEST(NormalizeAngle, RefusesNonFiniteAngles) {
  EXPECT_THROW(normalizeAngle(std::numeric_limits<double>::infinity()), std::domain_error);
  EXPECT_THROW(normalizeAngle(-std::numeric_limits<double>::infinity()), std::domain_error);
  EXPECT_THROW(normalizeAngle(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
  EXPECT_THROW(Point2D(1, 2).polarPoint(1.0, std::numeric_limits<double>::infinity()), std::domain_error);
}

TEST(RoundToMultiple, RoundsHalvesAwayFromZeroAndIgnoresStepSign) {
  struct Case {
    double value, step, expected;
  };
  // 7 by -2 is 3.5 steps in size, which rounds to 4 steps and gives 8. A step of 0 yields 0 rather
  // than a division by zero. 0.49999999999999994 is the largest double below one half; adding 0.5
  // to it rounds up to 1, so a plain floor(x + 0.5) would give the wrong answer.
  const Case cases[] = {
      {2.5, 1, 3},        {-2.5, 1, -3}, {7, -2, 8},  {7, 0, 0},
      {2.4, 1, 2},        {-0.4, 1, 0},  {13, 5, 15}, {0.49999999999999994, 1, 0},
      {1.26, 0.25, 1.25},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(roundToMultiple(c.value, c.step), c.expected) << c.value << " by " << c.step;
  }
}

TEST(Point2D, DirectionToFollowsAxesExactly) {
  const Point2D p(1, 1);
  // A point has no direction to itself; the agreed answer is 0.
  EXPECT_EQ(p.directionTo(p), 0.0);
  EXPECT_EQ(p.directionTo(Point2D(1, 5)), HALF_PI);
  EXPECT_EQ(p.directionTo(Point2D(1, -5)), THREE_HALVES_PI);
  EXPECT_DOUBLE_EQ(p.directionTo(Point2D(-3, 1)), PI);
  EXPECT_DOUBLE_EQ(p.directionTo(Point2D(2, 0)), 7 * QUARTER_PI);
  EXPECT_DOUBLE_EQ(p.directionTo(Point2D(0, 2)), 3 * QUARTER_PI);
  // Just below the x axis: never negative and never a full turn.
  const double below = p.directionTo(Point2D(2, 1 - 1e-17));
  EXPECT_GE(below, 0.0);
  EXPECT_LT(below, TWO_PI);
}

TEST(Point2D, DistancesAndSimpleConstructions) {
  const Point2D a(1, 2);
  const Point2D b(4, -2);
  EXPECT_DOUBLE_EQ(a.distanceTo(b), 5.0);
  EXPECT_DOUBLE_EQ(a.squaredDistanceTo(b), 25.0);
  // Each coordinate difference is 2e200, whose square overflows a double, so the distance cannot
  // be taken as the root of a plain sum of squares.
  EXPECT_DOUBLE_EQ(Point2D(1e200, 1e200).distanceTo(Point2D(-1e200, -1e200)), std::sqrt(8.0) * 1e200);
  EXPECT_EQ(a.offsetBy(2, 3), Point2D(3, 5));
  EXPECT_EQ(a + b, Point2D(5, 0));
  EXPECT_EQ(a.midpoint(b), Point2D(2.5, 0));
  const Point2D fromCoord = Point2D(a + b) / 2.0;
  EXPECT_EQ(fromCoord, Point2D(2.5, 0));
}

TEST(Point2D, PolarPointNormalisesTheAngle) {
  const Point2D p(1, 1);
  const Point2D down = p.polarPoint(2, -HALF_PI);
  const Point2D alsoDown = p.polarPoint(2, THREE_HALVES_PI);
  // Both angles mean straight down. Reducing them to one range before taking sine and cosine lets
  // the two results compare equal, even though each coordinate is only near its ideal value.
  EXPECT_EQ(down, alsoDown);
  EXPECT_NEAR(down.getX(), 1.0, kTol);
  EXPECT_NEAR(down.getY(), -1.0, kTol);
}

TEST(Point2D, RotateByZeroOrAboutItselfIsBitExact) {
  Point2D p(0.1, 0.7);
  // Subtracting the centre and adding it back would already disturb the value: 0.1 - 5 + 5 is not
  // 0.1 in doubles. A zero angle therefore has to leave the point alone.
  p.rotate(0.0, Point2D(5, 5));
  EXPECT_EQ(p, Point2D(0.1, 0.7));
  p.rotate(1.0, Point2D(0.1, 0.7));
  EXPECT_EQ(p, Point2D(0.1, 0.7));
  // A full turn is normalised to 0 before the sine and cosine are taken.
  p.rotate(TWO_PI, Point2D(3, 3));
  EXPECT_NEAR(p.getX(), 0.1, kTol);
  EXPECT_NEAR(p.getY(), 0.7, kTol);
}

TEST(Point2D, RotationIsCounterClockwise) {
  const Point2D q = Point2D(1, 0).rotated(HALF_PI, ORIGIN);
  EXPECT_NEAR(q.getX(), 0.0, kTol);
  EXPECT_NEAR(q.getY(), 1.0, kTol);
  Point2D r(3, 1);
  // The offset from the centre is (1, 0); a clockwise quarter turn makes it (0, -1), which lands
  // on (2, 0).
  r.rotate(-HALF_PI, Point2D(2, 1));
  EXPECT_NEAR(r.getX(), 2.0, kTol);
  EXPECT_NEAR(r.getY(), 0.0, kTol);
}

TEST(Point2D, ScaleKeepsTheCentreFixed) {
  EXPECT_EQ(Point2D(3, -2).scaled(2.5, ORIGIN), Point2D(7.5, -5));
  EXPECT_EQ(Point2D(3, -2).scaled(2.5, Point2D(3, -2)), Point2D(3, -2));
  Point2D p(4, 5);
  // The offset (2, 4) from the centre triples to (6, 12), and adding the centre back gives (8,
  // 13).
  p.scale(3, Point2D(2, 1));
  EXPECT_EQ(p, Point2D(8, 13));
}

TEST(Point2D, TranslateAndBoundingBox) {
  Point2D p(1, 2);
  p.translate(Point2D(0.5, -1));
  EXPECT_EQ(p, Point2D(1.5, 1));
  // Moving through the base reference must change the same point that p names.
  GeometryElement2D& element = p;
  element.translate(1.0, 1.0);
  EXPECT_EQ(p, Point2D(2.5, 2));
  const BoundingBox2D box = p.getBoundingBox();
  // These are fatal checks, so the corners are not read from a box that has none.
  ASSERT_TRUE(box.hasMin());
  ASSERT_TRUE(box.hasMax());
  EXPECT_EQ(box.getMin(), p);
  EXPECT_EQ(box.getMax(), p);
}

TEST(CartesianCoord3D, VectorArithmetic) {
  using Vec = CartesianCoord3D<double>;
  const Vec from(1, 2, 3);
  const Vec to(4, 6, 3);
  const Vec v(from, to);
  EXPECT_EQ(v.getX(), 3);
  EXPECT_EQ(v.getY(), 4);
  EXPECT_EQ(v.getZ(), 0);
  EXPECT_DOUBLE_EQ(v.getLength(), 5.0);
  Vec sum = from + to;
  sum += Vec(1, 1, 1);
  EXPECT_EQ(Point3D(sum / 2.0), Point3D(3, 4.5, 3.5));
  EXPECT_EQ(Point3D(to - from), Point3D(v));
  EXPECT_EQ(Point3D(v * 2.0), Point3D(6, 8, 0));
  EXPECT_DOUBLE_EQ(from.dotProduct(to), 4 + 12 + 9);
}

TEST(CartesianCoord3D, CrossProductIsRightHanded) {
  using Vec = CartesianCoord3D<double>;
  EXPECT_EQ(Point3D(Vec(1, 0, 0).crossProduct(Vec(0, 1, 0))), Point3D(0, 0, 1));
  EXPECT_EQ(Point3D(Vec(0, 1, 0).crossProduct(Vec(0, 0, 1))), Point3D(1, 0, 0));
  EXPECT_EQ(Point3D(Vec(0, 0, 1).crossProduct(Vec(1, 0, 0))), Point3D(0, 1, 0));
  const Vec a(2, -1, 3);
  const Vec b(-4, 5, 1);
  const Vec c = a.crossProduct(b);
  // The x component is -1·1 - 3·5 = -16. With small integers all products are exact, so the
  // perpendicularity checks below can demand exactly 0.
  EXPECT_EQ(Point3D(c), Point3D(-16, -14, 6));
  EXPECT_EQ(c.dotProduct(a), 0.0);
  EXPECT_EQ(c.dotProduct(b), 0.0);
}

TEST(CartesianCoord3D, NormalizeLeavesZeroAndUnitVectorsBitExact) {
  CartesianCoord3D<double> v(3, 4, 0);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.getX(), 0.6);
  EXPECT_DOUBLE_EQ(v.getY(), 0.8);
  EXPECT_EQ(v.getZ(), 0.0);
  CartesianCoord3D<double> zero;
  // The length is 0, and dividing by it would turn the components into NaN.
  zero.normalize();
  EXPECT_EQ(Point3D(zero), Point3D(0, 0, 0));
  CartesianCoord3D<double> unit(0, 0, -1);
  unit.normalize();
  EXPECT_EQ(Point3D(unit), Point3D(0, 0, -1));
  const CartesianCoord3D<double> w(0, 10, 0);
  EXPECT_EQ(Point3D(w.getUnitVector()), Point3D(0, 1, 0));
  EXPECT_EQ(w.getY(), 10);
}

TEST(CartesianCoord3D, AngleBetweenVectors) {
  using Vec = CartesianCoord3D<double>;
  EXPECT_DOUBLE_EQ(Vec(1, 0, 0).angleTo(Vec(0, 2, 0)), HALF_PI);
  // No angle is defined with a zero vector; 0 is the agreed result in both argument orders.
  EXPECT_EQ(Vec(1, 0, 0).angleTo(Vec(0, 0, 0)), 0.0);
  EXPECT_EQ(Vec(0, 0, 0).angleTo(Vec(1, 1, 1)), 0.0);
  EXPECT_DOUBLE_EQ(Vec(1, 1, 0).angleTo(Vec(1, 0, 0)), QUARTER_PI);
  // Parallel and opposite vectors whose cosine rounds past ±1.
  const Vec skew(0.1, 0.2, 0.3);
  const Vec same = skew * 3.0;
  const Vec opposite = skew * -3.0;
  // Close to a cosine of ±1, a rounding error of 1e-16 in the cosine already shifts the angle by
  // about 1.5e-8, hence the wider tolerance.
  EXPECT_NEAR(skew.angleTo(same), 0.0, 1e-7);
  EXPECT_NEAR(skew.angleTo(opposite), PI, 1e-7);
  for (double k : {0.7, 1.3, 3.1, 7.9, 11.0}) {
    const Vec a(0.1 * k, 0.7 * k, 0.3 * k);
    const Vec b(-0.1, -0.7, -0.3);
    EXPECT_FALSE(std::isnan(a.angleTo(b)));
    EXPECT_NEAR(a.angleTo(b), PI, 1e-7) << k;
  }
}

TEST(Point3D, DistancesMidpointAndBox) {
  const Point3D a(1, 2, 3);
  const Point3D b(3, 5, 9);
  EXPECT_DOUBLE_EQ(a.distanceTo(b), 7.0);
  EXPECT_DOUBLE_EQ(a.squaredDistanceTo(b), 49.0);
  EXPECT_EQ(a.midpoint(b), Point3D(2, 3.5, 6));
  const BoundingBox3D box = b.getBoundingBox();
  EXPECT_EQ(box.getMin(), b);
  EXPECT_EQ(box.getMax(), b);
  const Point3D sum = a + b;
  EXPECT_EQ(sum, Point3D(4, 7, 12));
}

}  // namespace point_test
