/*
 * Pins down two ways of bounding points: the plain Range compares points by their distance from
 * the origin, while the 2-D and 3-D boxes treat each coordinate on its own. The tests cover
 * building, extending, containment and clamping, including boxes that have no limits yet. One test
 * drives a box through a Range reference to show that the box rules still apply there.
 */
#include <gtest/gtest.h>

#include "geometry/BoundingBox2D.h"
#include "geometry/BoundingBox3D.h"
#include "geometry/GeometryPrinters.h"

namespace {

// The limits lie at distances 5 and about 1.41, so the constructor has to swap them. (-4, 0) at
// distance 4 is inside, (0, 1) is too near and (6, 0) too far. Clamping returns the limit point
// itself, not the input scaled to that distance: (10, 0) becomes (0, -6).
TEST(Range, OrdersByDistanceFromOrigin) {
  Range<Point2D> range(Point2D(3, 4), Point2D(1, 1));
  EXPECT_EQ(range.getMin(), Point2D(1, 1));
  EXPECT_EQ(range.getMax(), Point2D(3, 4));
  // Inside by magnitude even though it lies nowhere near the segment between the limits.
  EXPECT_TRUE(range.contains(Point2D(-4, 0)));
  EXPECT_FALSE(range.contains(Point2D(0, 1)));
  EXPECT_FALSE(range.contains(Point2D(6, 0)));
  range.extend(Point2D(0, -6));
  EXPECT_EQ(range.getMax(), Point2D(0, -6));
  Point2D far(10, 0);
  range.clamp(far);
  EXPECT_EQ(far, Point2D(0, -6));
  Point2D near(0, 0);
  range.clamp(near);
  EXPECT_EQ(near, Point2D(1, 1));
}

// Replacement needs a strictly smaller or larger distance. (1, 0) ties with the minimum at 1 and
// (-5, 0) with the maximum at 5, so the first points stay.
TEST(Range, EqualMagnitudeDoesNotReplaceALimit) {
  Range<Point2D> range(Point2D(0, 1), Point2D(0, 5));
  range.extend(Point2D(1, 0));
  range.extend(Point2D(-5, 0));
  EXPECT_EQ(range.getMin(), Point2D(0, 1));
  EXPECT_EQ(range.getMax(), Point2D(0, 5));
}

// A missing limit excludes nothing. getMin still answers the origin, so only hasMin tells an empty
// box from one that really starts there.
TEST(BoundingBox2D, EmptyBoxContainsEverything) {
  const BoundingBox2D box;
  EXPECT_FALSE(box.hasMin());
  EXPECT_FALSE(box.hasMax());
  EXPECT_TRUE(box.contains(Point2D(1e300, -1e300)));
  EXPECT_EQ(box.getMin(), Point2D(0, 0));
}

// The first point becomes both limits. There is no tolerance, so a millionth away is already
// outside.
TEST(BoundingBox2D, FirstExtendMakesADegenerateBox) {
  BoundingBox2D box;
  box.extend(Point2D(2, 3));
  EXPECT_EQ(box.getMin(), Point2D(2, 3));
  EXPECT_EQ(box.getMax(), Point2D(2, 3));
  EXPECT_TRUE(box.contains(Point2D(2, 3)));
  EXPECT_FALSE(box.contains(Point2D(2, 3.000001)));
  EXPECT_FALSE(box.contains(Point2D(1.999999, 3)));
}

// The limits need not be either of the given points: (0, 10) and (5, 0) give (0, 0) and (5, 10),
// each coordinate sorted separately.
TEST(BoundingBox2D, CornersSortedWhateverTheOrder) {
  const BoundingBox2D a(Point2D(0, 10), Point2D(5, 0));
  EXPECT_EQ(a.getMin(), Point2D(0, 0));
  EXPECT_EQ(a.getMax(), Point2D(5, 10));
  const BoundingBox2D b(Point2D(5, -1), Point2D(-3, 4));
  EXPECT_EQ(b.getMin(), Point2D(-3, -1));
  EXPECT_EQ(b.getMax(), Point2D(5, 4));
}

// Limits are inclusive and exact; even 1e-12 beyond a face counts as outside.
TEST(BoundingBox2D, FacesAndCornersBelongToTheBox) {
  const BoundingBox2D box(Point2D(0, 0), Point2D(5, 5));
  struct Case {
    Point2D p;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0}, true},       {{5, 5}, true},          {{0, 2.5}, true}, {{5, 0}, true},    {{2, 3}, true},
      {{-1e-12, 2}, false}, {{2, 5 + 1e-12}, false}, {{6, 1}, false},  {{-1, -1}, false}, {{2, -0.5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.contains(c.p), c.inside) << c.p.getX() << ", " << c.p.getY();
  }
}

// The origin reported by an empty box must not be merged as a real corner, or the minimum here
// would drop from (1, 2) to (0, 0).
TEST(BoundingBox2D, UnionWithEmptyBoxes) {
  BoundingBox2D box(Point2D(1, 2), Point2D(3, 4));
  box.extend(BoundingBox2D());
  EXPECT_EQ(box.getMin(), Point2D(1, 2));
  EXPECT_EQ(box.getMax(), Point2D(3, 4));

  BoundingBox2D empty;
  empty.extend(box);
  EXPECT_TRUE(empty.hasMin());
  EXPECT_EQ(empty.getMin(), Point2D(1, 2));
  EXPECT_EQ(empty.getMax(), Point2D(3, 4));
}

TEST(BoundingBox2D, UnionIsComponentWise) {
  BoundingBox2D box(Point2D(0, 0), Point2D(2, 2));
  // Neither corner of the other box is beyond this one's corners by magnitude alone.
  box.extend(BoundingBox2D(Point2D(-1, 1), Point2D(1, 3)));
  // The x of this minimum comes from the other box and the y from the original one, so the result
  // is a corner of neither.
  EXPECT_EQ(box.getMin(), Point2D(-1, 0));
  EXPECT_EQ(box.getMax(), Point2D(2, 3));
}

// Each coordinate is limited separately: (-1, 9) moves in both and becomes (0, 5), while (6, 1)
// changes only in x.
TEST(BoundingBox2D, ClampsEachCoordinateOntoTheBox) {
  const BoundingBox2D box(Point2D(0, 0), Point2D(5, 5));
  struct Case {
    Point2D p;
    Point2D expected;
  };
  const Case cases[] = {
      {{6, 1}, {5, 1}}, {{6, 6}, {5, 5}},  {{-2, 3}, {0, 3}},
      {{2, 3}, {2, 3}}, {{-1, 9}, {0, 5}}, {{5, 0}, {5, 0}},
  };
  for (const Case& c : cases) {
    Point2D p = c.p;
    box.clamp(p);
    EXPECT_EQ(p, c.expected) << c.p.getX() << ", " << c.p.getY();
  }
  // With no limits set, clamping has nothing to move the point to.
  Point2D untouched(7, -7);
  BoundingBox2D().clamp(untouched);
  EXPECT_EQ(untouched, Point2D(7, -7));
}

// By distance, the limits would be (3, 0) and (0, 4). Getting (0, 0) and (3, 4) shows that the
// calls through the base reference reach the box versions.
TEST(BoundingBox2D, WorksThroughTheRangeInterface) {
  BoundingBox2D box;
  Range<Point2D>& range = box;
  range.extend(Point2D(0, 4));
  range.extend(Point2D(3, 0));
  EXPECT_EQ(box.getMin(), Point2D(0, 0));
  EXPECT_EQ(box.getMax(), Point2D(3, 4));
  EXPECT_TRUE(range.contains(Point2D(3, 4)));
  EXPECT_FALSE(range.contains(Point2D(1, 5)));
  Point2D p(4, 2);
  range.clamp(p);
  EXPECT_EQ(p, Point2D(3, 2));
}

TEST(BoundingBox3D, ComponentWiseRules) {
  BoundingBox3D box(Point3D(1, 5, -2), Point3D(-1, 0, 4));
  EXPECT_EQ(box.getMin(), Point3D(-1, 0, -2));
  EXPECT_EQ(box.getMax(), Point3D(1, 5, 4));
  EXPECT_TRUE(box.contains(Point3D(1, 5, 4)));
  EXPECT_TRUE(box.contains(Point3D(0, 0, 0)));
  EXPECT_FALSE(box.contains(Point3D(0, 0, 4.5)));
  box.extend(Point3D(0, 0, 10));
  EXPECT_EQ(box.getMax(), Point3D(1, 5, 10));
  // Only the x minimum falls, to -3; the existing 0 and -2 are already lower than the other box's
  // y and z.
  box.extend(BoundingBox3D(Point3D(-3, 1, 1), Point3D(-2, 1, 1)));
  EXPECT_EQ(box.getMin(), Point3D(-3, 0, -2));
  Point3D p(9, -9, 3);
  box.clamp(p);
  EXPECT_EQ(p, Point3D(1, 0, 3));
}

}  // namespace
