/*
 * Checks area, centroid, second moments, perimeter, containment, distance and transforms for
 * polygons, rectangles and circles, mostly against values worked out by hand. Small helpers build
 * a polygon from a point list and compare a whole set of region properties, so that most tests
 * consist of tables of cases. Points on an outline count as inside, and distances are measured to
 * the outline even from the interior. Results from different shapes are also compared with each
 * other, such as a rectangle with the polygon of its corners. The last test works on the property
 * record itself, turning its axes and changing its sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "geometry/BoundingBox2D.h"
#include "geometry/Circle2D.h"
#include "geometry/GeometryMath.h"
#include "geometry/GeometryPrinters.h"
#include "geometry/Polygon2D.h"
#include "geometry/Rectangle2D.h"

namespace region_test {

constexpr double kTol = 1e-9;

// Sizes the polygon first and then fills it by index, because setVertex refuses an index at or
// beyond the count. The order of the list becomes the order of the outline, and an empty list
// gives a polygon without vertices.
Polygon2D makePolygon(std::initializer_list<Point2D> points) {
  Polygon2D polygon(static_cast<unsigned>(points.size()));
  unsigned i = 0;
  for (const Point2D& p : points) {
    polygon.setVertex(i++, p);
  }
  return polygon;
}

// Compares each coordinate separately, so a failure shows which axis is off. The checks are not
// fatal and the caller carries on.
void expectNear(const Point2D& actual, const Point2D& expected, double tol = kTol) {
  EXPECT_NEAR(actual.getX(), expected.getX(), tol);
  EXPECT_NEAR(actual.getY(), expected.getY(), tol);
}

// Filled by position in the tables, so reordering these fields would silently change the meaning
// of every row. The polar moment is left out because it follows from Ix + Iy.
struct Expected {
  double area, cx, cy, Ix, Iy, Ixy, perimeter;
};

void expectProperties(const RegionProperties& actual, const Expected& e) {
  EXPECT_NEAR(actual.area, e.area, kTol);
  expectNear(actual.centroid, Point2D(e.cx, e.cy));
  EXPECT_NEAR(actual.Ix, e.Ix, kTol);
  EXPECT_NEAR(actual.Iy, e.Iy, kTol);
  EXPECT_NEAR(actual.Ixy, e.Ixy, kTol);
  EXPECT_NEAR(actual.perimeter, e.perimeter, kTol);
  // The perpendicular-axis rule: the polar moment about the centroid is the sum of the two
  // in-plane moments.
  EXPECT_NEAR(actual.polarMoment, e.Ix + e.Iy, kTol);
}

// The initializer list does not own its points. Their backing array lives as long as the case that
// was braced in place, so a copy of a case must not outlive the original table.
struct PolygonCase {
  const char* name;
  std::initializer_list<Point2D> vertices;
  Expected expected;
};

// Closed-form values: rectangles b·h³/12 about the centroid, right triangles b·h³/36 and
// -b²h²/72, composite shapes by the parallel-axis rule.
TEST(Polygon2D, SectionPropertiesAgainstClosedForm) {
  // The L-shape splits into a 4 x 1 bar and a 1 x 2 bar with centroids (2, 0.5) and (0.5, 2),
  // which gives the common centroid (9/6, 6/6) = (1.5, 1). Shifting both to it, Ix = 1/3 + 1 + 2/3
  // + 2 = 4 and Ixy = -1 - 2 = -3. The perimeter of the square with a hole is 40 outside, 16
  // around the hole and 6 for the slit of length 3 walked twice.
  const PolygonCase cases[] = {
      {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, {4, 1, 1, 16.0 / 12, 16.0 / 12, 0, 8}},
      {"square counter-clockwise", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {4, 1, 1, 16.0 / 12, 16.0 / 12, 0, 8}},
      {"right triangle", {{0, 0}, {3, 0}, {0, 3}}, {4.5, 1, 1, 2.25, 2.25, -1.125, 6 + 3 * std::sqrt(2.0)}},
      {"triangle away from the axes",
       {{10, -5}, {16, -5}, {10, -2}},
       {9, 12, -4, 6 * 27.0 / 36, 3 * 216.0 / 36, -36.0 * 9 / 72, 9 + std::sqrt(45.0)}},
      {"L-shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, {6, 1.5, 1, 4, 8.5, -3, 14}},
      {"rectangle offset from the origin",
       {{5, 7}, {5, 9}, {11, 9}, {11, 7}},
       {12, 8, 8, 6 * 8.0 / 12, 2 * 216.0 / 12, 0, 16}},
      // A 10 x 10 square with a 4 x 4 hole, joined to the outline by a slit along y = 5 that is
      // run through in both directions.
      {"square with a hole",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {3, 5}, {3, 7}, {7, 7}, {7, 3}, {3, 3}, {3, 5}, {0, 5}},
       {84, 5, 5, (1e4 - 256) / 12, (1e4 - 256) / 12, 0, 40 + 16 + 6}},
  };
  for (const PolygonCase& c : cases) {
    // The checks sit in a shared helper, so without the case name a failure would not show which
    // row it came from.
    SCOPED_TRACE(c.name);
    expectProperties(makePolygon(c.vertices).getProperties(), c.expected);
  }
}

// Signed edge sums change sign when the outline is walked the other way; the reported area and
// moments must not.
TEST(Polygon2D, ReversedOrderGivesTheSameProperties) {
  const Polygon2D forward = makePolygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}});
  const Polygon2D backward = makePolygon({{0, 3}, {1, 3}, {1, 1}, {4, 1}, {4, 0}, {0, 0}});
  const RegionProperties a = forward.getProperties();
  const RegionProperties b = backward.getProperties();
  EXPECT_NEAR(a.area, b.area, kTol);
  EXPECT_NEAR(a.Ix, b.Ix, kTol);
  EXPECT_NEAR(a.Iy, b.Iy, kTol);
  EXPECT_NEAR(a.Ixy, b.Ixy, kTol);
  expectNear(a.centroid, b.centroid);
}

TEST(Polygon2D, CollinearVerticesHaveNoArea) {
  // The closing edge runs back over the other two, so the perimeter is 2√2 out and 2√2 back while
  // the enclosed area is zero.
  const Polygon2D line = makePolygon({{0, 0}, {1, 1}, {2, 2}});
  const RegionProperties properties = line.getProperties();
  EXPECT_EQ(properties.area, 0.0);
  EXPECT_NEAR(properties.perimeter, 4 * std::sqrt(2.0), kTol);
}

// Supplies a square of side 2 with one corner at the origin, listed clockwise. GoogleTest builds a
// new fixture object for each test, so a test may move or scale the square without affecting the
// others.
class UnitSquare : public ::testing::Test {
 protected:
  Polygon2D square_ = makePolygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
};

TEST_F(UnitSquare, Contains) {
  struct Case {
    Point2D p;
    bool inside;
  };
  // Edges and corners belong to the square, yet a point only 1e-9 beyond an edge does not, which
  // limits how generous a boundary tolerance can be.
  const Case cases[] = {
      {{1, 0.5}, true},
      {{2, 1}, true},
      {{0, 0}, true},
      {{2, 2}, true},
      {{2.5, 1}, false},
      {{1, 2 + 1e-9}, false},
      {{-1e-9, 1}, false},
      {{1, 2}, true},
      // Points on the diagonals: their rays pass through corners.
      {{1, 1}, true},
      {{0.5, 0.5}, true},
      {{1.5, 1.5}, true},
      {{0.5, 1.5}, true},
      {{1e-3, 1e-3}, true},
      {{1.999, 0.001}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(square_.contains(c.p), c.inside) << c.p.getX() << ", " << c.p.getY();
  }
}

TEST_F(UnitSquare, DistanceToBoundary) {
  // From (3, 3) the nearest boundary point is the corner (2, 2), at distance √2. The interior
  // point (1, 0.5) reports its distance 0.5 to the bottom edge, not zero.
  EXPECT_DOUBLE_EQ(square_.distanceTo(Point2D(3, 1)), 1.0);
  EXPECT_DOUBLE_EQ(square_.distanceTo(Point2D(3, 3)), std::sqrt(2.0));
  EXPECT_EQ(square_.distanceTo(Point2D(2, 2)), 0.0);
  EXPECT_DOUBLE_EQ(square_.distanceTo(Point2D(1, 0.5)), 0.5);
  EXPECT_DOUBLE_EQ(square_.distanceTo(Point2D(-1, 1)), 1.0);
}

TEST_F(UnitSquare, BoundingBoxAndTransforms) {
  BoundingBox2D box = square_.getBoundingBox();
  EXPECT_EQ(box.getMin(), Point2D(0, 0));
  EXPECT_EQ(box.getMax(), Point2D(2, 2));

  // The steps build on each other. Vertex 2 starts at (2, 2) and moves to (3, 1); doubling its
  // offset (2, 2) from (1, -1) gives (5, 3); the half turn reverses the offset (4, 4) and gives
  // (-3, -5). Doubling the lengths makes the area four times as large, 16.
  square_.translate(1, -1);
  EXPECT_EQ(square_.getVertex(0), Point2D(1, -1));
  square_.scale(2, Point2D(1, -1));
  EXPECT_EQ(square_.getVertex(2), Point2D(5, 3));
  square_.rotate(PI, Point2D(1, -1));
  expectNear(square_.getVertex(2), Point2D(-3, -5));
  EXPECT_NEAR(square_.getProperties().area, 16, kTol);
}

TEST(Polygon2D, RayThroughAVertexOfAConcaveOutline) {
  // An outline with a notch: the horizontal line y = 2 passes through the notch's corner.
  const Polygon2D notched = makePolygon({{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}});
  struct Case {
    Point2D p;
    bool inside;
  };
  // At y = 3 the notch spans x from 1 to 3: (2, 3) lies in it, (0.5, 3) is to its left and (3, 3)
  // is on its edge. For (1, 2) the level line touches the notch corner, where both edges go
  // upwards, so the corner must not change the parity of the crossings.
  const Case cases[] = {
      {{1, 2}, true}, {{3, 2}, true}, {{2, 3}, false}, {{0.5, 3}, true},  {{3.5, 3}, true},
      {{2, 1}, true}, {{2, 2}, true}, {{3, 3}, true},  {{1, 3.5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(notched.contains(c.p), c.inside) << c.p.getX() << ", " << c.p.getY();
  }
  // A ray that only touches a corner from one side does not cross there.
  const Polygon2D kite = makePolygon({{0, 0}, {4, 2}, {0, 4}});
  EXPECT_TRUE(kite.contains(Point2D(1, 2)));
  // At y = 3 the upper edge is at x = 2, so x = 3 is already outside.
  EXPECT_FALSE(kite.contains(Point2D(3, 3)));
}

TEST(Polygon2D, HoleIsOutsideAndSlitIsBoundary) {
  const Polygon2D withHole = makePolygon(
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {3, 5}, {3, 7}, {7, 7}, {7, 3}, {3, 3}, {3, 5}, {0, 5}});
  // The hole is part of the same outline, so its interior is outside the region. The slit is
  // walked in both directions, so it does not separate the area on either side, but a point on it
  // such as (1, 5) is still boundary and counts as contained.
  EXPECT_FALSE(withHole.contains(Point2D(5, 5)));
  EXPECT_FALSE(withHole.contains(Point2D(5, 6)));
  EXPECT_TRUE(withHole.contains(Point2D(8, 5)));
  EXPECT_TRUE(withHole.contains(Point2D(1, 1)));
  EXPECT_TRUE(withHole.contains(Point2D(1, 5)));
  EXPECT_TRUE(withHole.contains(Point2D(3, 4)));
  EXPECT_DOUBLE_EQ(withHole.distanceTo(Point2D(5, 5)), 2.0);
}

// With no vertices there is no outline to measure: containment is false, the box has no corners,
// and the distance is 0 wherever the point is.
TEST(Polygon2D, EmptyPolygon) {
  const Polygon2D empty(0);
  EXPECT_FALSE(empty.contains(Point2D(0, 0)));
  EXPECT_EQ(empty.distanceTo(Point2D(3, 4)), 0.0);
  EXPECT_FALSE(empty.getBoundingBox().hasMin());
  EXPECT_EQ(empty.getProperties().perimeter, 0.0);
}

TEST(Polygon2D, VertexIndexOutsideTheCountIsRefused) {
  Polygon2D triangle(3);
  // New vertices start at the origin, and valid indices end at the count minus one.
  EXPECT_EQ(triangle.getVertex(2), Point2D(0, 0));
  EXPECT_THROW(triangle.getVertex(3), std::out_of_range);
  EXPECT_THROW(triangle.setVertex(3, Point2D(1, 1)), std::out_of_range);
  const Rectangle2D rectangle(1, 1, ORIGIN, 0);
  EXPECT_THROW(rectangle.getVertex(4), std::out_of_range);
}

TEST(Polygon2D, CopiesOwnTheirVertices) {
  Polygon2D original = makePolygon({{0, 0}, {1, 0}, {0, 1}});
  Polygon2D copy(original);
  copy.setVertex(0, Point2D(-1, -1));
  EXPECT_EQ(original.getVertex(0), Point2D(0, 0));

  // Starts with more vertices than the source, so the assignment has to replace the count as well
  // as the points.
  Polygon2D assigned(5);
  assigned = original;
  EXPECT_EQ(assigned.getVertexCount(), 3u);
  EXPECT_EQ(assigned.getVertex(1), Point2D(1, 0));
  // Assigning a polygon to itself must keep its vertices; discarding the old ones before copying
  // would lose them.
  assigned = assigned;
  EXPECT_EQ(assigned.getVertex(2), Point2D(0, 1));

  // The clone is used through the base type and must keep its place after the original moves away
  // by (5, 5).
  const std::unique_ptr<Region2D> clone = original.clone();
  original.translate(5, 5);
  EXPECT_NEAR(clone->getProperties().area, 0.5, kTol);
  EXPECT_TRUE(clone->contains(Point2D(0.2, 0.2)));
  EXPECT_FALSE(original.contains(Point2D(0.2, 0.2)));
}

TEST(Polygon2D, CopyOfARectangleKeepsItsCorners) {
  const Rectangle2D rectangle(4, 2, Point2D(1, 1), 0);
  // Centre (1, 1) with size 4 x 2 puts the corners at x = -1 and 3, y = 0 and 2, counted
  // counter-clockwise from the lower left. The polygon has to receive these corners as vertices of
  // its own.
  const Polygon2D copy(rectangle);
  ASSERT_EQ(copy.getVertexCount(), 4u);
  EXPECT_EQ(copy.getVertex(0), Point2D(-1, 0));
  EXPECT_EQ(copy.getVertex(2), Point2D(3, 2));
  Polygon2D assigned(2);
  assigned = rectangle;
  ASSERT_EQ(assigned.getVertexCount(), 4u);
  EXPECT_EQ(assigned.getVertex(3), Point2D(-1, 2));
  EXPECT_NEAR(assigned.getProperties().area, 8, kTol);
}

TEST(Rectangle2D, CornersPropertiesAndQuarterTurn) {
  Rectangle2D rectangle(4, 2, ORIGIN, 0);
  EXPECT_EQ(rectangle.getVertex(0), Point2D(-2, -1));
  EXPECT_EQ(rectangle.getVertex(1), Point2D(2, -1));
  EXPECT_EQ(rectangle.getVertex(2), Point2D(2, 1));
  EXPECT_EQ(rectangle.getVertex(3), Point2D(-2, 1));
  // Ix = 4·2³/12 = 8/3 and Iy = 2·4³/12 = 32/3. The quarter turn below exchanges the two, since
  // the long side then runs along y.
  expectProperties(rectangle.getProperties(), {8, 0, 0, 8.0 / 3, 32.0 / 3, 0, 12});

  rectangle.rotate(HALF_PI, ORIGIN);
  EXPECT_DOUBLE_EQ(rectangle.getAngle(), HALF_PI);
  expectNear(rectangle.getVertex(0), Point2D(1, -2));
  expectNear(rectangle.getVertex(1), Point2D(1, 2));
  expectNear(rectangle.getVertex(2), Point2D(-1, 2));
  expectNear(rectangle.getVertex(3), Point2D(-1, -2));
  expectProperties(rectangle.getProperties(), {8, 0, 0, 32.0 / 3, 8.0 / 3, 0, 12});
}

TEST(Rectangle2D, RotatedRectangleMatchesThePolygonOfItsCorners) {
  for (double angle : {0.3, 1.0, 2.5, -0.7}) {
    SCOPED_TRACE(angle);
    const Rectangle2D rectangle(5, 1.5, Point2D(2, -3), angle);
    // Holds the same four corners, so both must report the same properties. The tilted angles give
    // a nonzero Ixy, which brings its sign into the comparison.
    const Polygon2D polygon(rectangle);
    const RegionProperties r = rectangle.getProperties();
    const RegionProperties p = polygon.getProperties();
    EXPECT_NEAR(r.area, p.area, kTol);
    expectNear(r.centroid, p.centroid);
    EXPECT_NEAR(r.Ix, p.Ix, kTol);
    EXPECT_NEAR(r.Iy, p.Iy, kTol);
    EXPECT_NEAR(r.Ixy, p.Ixy, kTol);
    EXPECT_NEAR(r.perimeter, p.perimeter, kTol);
    EXPECT_NEAR(r.polarMoment, p.polarMoment, kTol);
  }
}

TEST(Rectangle2D, FromTwoCorners) {
  // Any two opposite corners will do: here they are lower right and upper left, and the sizes
  // still come out positive.
  const Rectangle2D rectangle(Point2D(3, 1), Point2D(1, 4));
  EXPECT_EQ(rectangle.getCentre(), Point2D(2, 2.5));
  EXPECT_EQ(rectangle.getWidth(), 2.0);
  EXPECT_EQ(rectangle.getHeight(), 3.0);
  EXPECT_EQ(rectangle.getAngle(), 0.0);
  const BoundingBox2D box = rectangle.getBoundingBox();
  EXPECT_EQ(box.getMin(), Point2D(1, 1));
  EXPECT_EQ(box.getMax(), Point2D(3, 4));
}

TEST(Rectangle2D, EqualityComparesSizeOnly) {
  const Rectangle2D a(4, 2, ORIGIN, 0);
  // Position, angle and the order of the sides are ignored, so 4 x 2 equals 2 x 4.
  EXPECT_TRUE(a.isEqual(Rectangle2D(2, 4, Point2D(9, 9), 1.0)));
  EXPECT_TRUE(a.isEqual(Rectangle2D(4, 2, Point2D(-3, 0), 0.5)));
  EXPECT_FALSE(a.isEqual(Rectangle2D(4, 3, ORIGIN, 0)));
}

TEST(Rectangle2D, TransformsActOnCentreSizeAndAngle) {
  Rectangle2D rectangle(4, 2, Point2D(1, 0), 0);
  rectangle.scale(2, ORIGIN);
  EXPECT_EQ(rectangle.getCentre(), Point2D(2, 0));
  EXPECT_EQ(rectangle.getWidth(), 8.0);
  EXPECT_EQ(rectangle.getHeight(), 4.0);
  rectangle.translate(Point2D(-2, 1));
  EXPECT_EQ(rectangle.getCentre(), Point2D(0, 1));
  // Corners follow from centre, size and angle, so setting one has no effect. Corner 0 stays at (0
  // - 4, 1 - 2) = (-4, -1).
  rectangle.setVertex(0, Point2D(100, 100));
  EXPECT_EQ(rectangle.getVertex(0), Point2D(-4, -1));
  rectangle.rotate(-HALF_PI, Point2D(0, 0));
  // A turn by -π/2 from angle 0 is stored as 3π/2, within the range from 0 to 2π.
  EXPECT_DOUBLE_EQ(rectangle.getAngle(), THREE_HALVES_PI);
  expectNear(rectangle.getCentre(), Point2D(1, 0));
}

TEST(Rectangle2D, NegativeScaleKeepsAPositiveOutline) {
  Rectangle2D rectangle(4, 2, Point2D(1, 1), 0);
  // The factor mirrors the centre to (-1, -1), while width and height keep their positive size.
  // The rectangle then covers x from -3 to 1 and y from -2 to 0.
  rectangle.scale(-1, ORIGIN);
  const RegionProperties properties = rectangle.getProperties();
  EXPECT_DOUBLE_EQ(properties.perimeter, 12.0);
  EXPECT_DOUBLE_EQ(properties.area, 8.0);
  EXPECT_TRUE(rectangle.contains(Point2D(-2.5, -1.5)));
  EXPECT_FALSE(rectangle.contains(Point2D(1, 1)));
}

TEST(Rectangle2D, ContainsRotated) {
  const Rectangle2D rectangle(4, 2, ORIGIN, QUARTER_PI);
  struct Case {
    Point2D p;
    bool inside;
  };
  // The long axis lies along y = x. (1.2, 1.2) is about 1.70 along it, within the half width 2,
  // while (1.6, 1.6) is about 2.26 and falls outside. (1.5, 0) is about 1.06 across it, beyond the
  // half height 1.
  const Case cases[] = {
      {{0, 0}, true},     {{0.9, 0.1}, true},   {{1.2, 1.2}, true},  {{1.5, 0}, false},
      {{0, -1.5}, false}, {{-1.3, -1.3}, true}, {{1.6, 1.6}, false}, {{0.5, -0.5}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rectangle.contains(c.p), c.inside) << c.p.getX() << ", " << c.p.getY();
  }
  // Corners and edges belong to it.
  EXPECT_TRUE(rectangle.contains(rectangle.getVertex(1)));
  // Turned corners carry rounding from sine and cosine, so the boundary test has to tolerate a
  // tiny error.
  EXPECT_TRUE(rectangle.contains(rectangle.getVertex(1).midpoint(rectangle.getVertex(2))));
}

TEST(Circle2D, BoxDistanceAndContains) {
  const Circle2D circle(2, Point2D(1, 1));
  const BoundingBox2D box = circle.getBoundingBox();
  EXPECT_EQ(box.getMin(), Point2D(-1, -1));
  EXPECT_EQ(box.getMax(), Point2D(3, 3));
  EXPECT_DOUBLE_EQ(circle.distanceTo(Point2D(1, 1)), 2.0);
  // The distance to the centre is 5; subtracting the radius leaves 3. From inside, the difference
  // is taken the other way, so the centre itself is 2 away.
  EXPECT_DOUBLE_EQ(circle.distanceTo(Point2D(4, 5)), 3.0);
  EXPECT_DOUBLE_EQ(circle.distanceTo(Point2D(1, 2)), 1.0);
  EXPECT_TRUE(circle.contains(Point2D(3, 1)));
  EXPECT_TRUE(circle.contains(Point2D(1, 1)));
  EXPECT_FALSE(circle.contains(Point2D(2.5, 2.5)));
}

TEST(Circle2D, Properties) {
  const Circle2D circle(2, Point2D(1, 1));
  const RegionProperties properties = circle.getProperties();
  EXPECT_DOUBLE_EQ(properties.area, 4 * PI);
  // The second moment about a diameter is πr⁴/4, which is 16π/4 = 4π for radius 2; the polar
  // moment is twice that.
  EXPECT_DOUBLE_EQ(properties.Ix, 4 * PI);
  EXPECT_DOUBLE_EQ(properties.Iy, 4 * PI);
  EXPECT_EQ(properties.Ixy, 0.0);
  EXPECT_DOUBLE_EQ(properties.polarMoment, 8 * PI);
  EXPECT_DOUBLE_EQ(properties.perimeter, 4 * PI);
  EXPECT_EQ(properties.centroid, Point2D(1, 1));
}

TEST(Circle2D, ManySidedPolygonApproachesTheCircle) {
  const unsigned n = 720;
  Polygon2D polygon(n);
  for (unsigned i = 0; i < n; ++i) {
    // TWO_PI * i is evaluated first and in double, so i / n is not an integer division.
    polygon.setVertex(i, Point2D(3, -2).polarPoint(1.5, TWO_PI * i / n));
  }
  const RegionProperties circle = Circle2D(1.5, Point2D(3, -2)).getProperties();
  const RegionProperties approx = polygon.getProperties();
  // With 720 sides the step angle is about 0.0087, which makes the area short by roughly 1.3e-5
  // and the moments by twice that, well within the tolerance.
  EXPECT_NEAR(approx.area / circle.area, 1.0, 1e-4);
  EXPECT_NEAR(approx.Ix / circle.Ix, 1.0, 1e-4);
  EXPECT_NEAR(approx.Iy / circle.Iy, 1.0, 1e-4);
  EXPECT_NEAR(approx.Ixy, 0.0, 1e-9);
  expectNear(approx.centroid, Point2D(3, -2));
}

TEST(Circle2D, EqualityTransformsAndClone) {
  Circle2D circle(1, ORIGIN);
  EXPECT_TRUE(circle.isEqual(Circle2D(1, Point2D(5, 5))));
  EXPECT_FALSE(circle.isEqual(Circle2D(1.5, ORIGIN)));
  circle.translate(2, 0);
  circle.rotate(HALF_PI, ORIGIN);
  expectNear(circle.getCentre(), Point2D(0, 2));
  // The centre moves from (0, 2) to (0, -4), but the radius grows by the size of the factor only,
  // from 1 to 2. That puts (0, -2) exactly on the circle.
  circle.scale(-2, ORIGIN);
  expectNear(circle.getCentre(), Point2D(0, -4));
  EXPECT_EQ(circle.getRadius(), 2.0);
  EXPECT_TRUE(circle.contains(Point2D(0, -2)));
  const std::unique_ptr<Region2D> copy = circle.clone();
  circle.setRadius(10);
  EXPECT_NEAR(copy->getProperties().area, 4 * PI, kTol);
}

TEST(RegionProperties, RotateAxesAndNegate) {
  RegionProperties properties;
  properties.area = 6;
  properties.Ix = 4;
  properties.Iy = 8.5;
  properties.Ixy = -3;
  properties.polarMoment = 12.5;
  // Turns a copy, because the sign test at the end still needs the original values.
  RegionProperties turned = properties;
  turned.rotateAxes(0.4);
  // The invariants of the inertia tensor stay.
  EXPECT_NEAR(turned.Ix + turned.Iy, 12.5, kTol);
  // The determinant Ix·Iy - Ixy² is 34 - 9 = 25 and does not depend on the direction of the axes.
  EXPECT_NEAR(turned.Ix * turned.Iy - turned.Ixy * turned.Ixy, 4 * 8.5 - 9, kTol);
  EXPECT_EQ(turned.polarMoment, 12.5);
  turned.rotateAxes(-0.4);
  EXPECT_NEAR(turned.Ix, 4, kTol);
  EXPECT_NEAR(turned.Ixy, -3, kTol);

  // A quarter turn of the L-shape is the polygon with every vertex turned.
  Polygon2D shape = makePolygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}});
  RegionProperties expected = shape.getProperties();
  // A quarter turn swaps Ix and Iy and reverses the sign of Ixy, so the L-shape goes from (4, 8.5,
  // -3) to (8.5, 4, 3).
  expected.rotateAxes(HALF_PI);
  shape.rotate(HALF_PI, ORIGIN);
  const RegionProperties actual = shape.getProperties();
  EXPECT_NEAR(actual.Ix, expected.Ix, kTol);
  EXPECT_NEAR(actual.Iy, expected.Iy, kTol);
  EXPECT_NEAR(actual.Ixy, expected.Ixy, kTol);

  properties.negate();
  EXPECT_EQ(properties.area, -6);
  EXPECT_EQ(properties.Ix, -4);
  EXPECT_EQ(properties.Iy, -8.5);
  EXPECT_EQ(properties.Ixy, 3);
  EXPECT_EQ(properties.polarMoment, -12.5);
}

}  // namespace region_test
