/*
 * Checks the closed-form section functions, the composite builder and the behaviour that the solid
 * shapes share against values worked out by hand. The function tests pass plain numbers to a
 * formula and compare area, moments, torsion or centroid distances. The composite tests feed such
 * results into one accumulator and read back the combined section. The shape tests follow the
 * state of an object: changing a dimension makes it unreadable until compute() runs, while
 * stiffness factors leave both that state and the gross values alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/MessagePump.h"
#include "sections/CompositeProperty3D.h"
#include "sections/SectionProperties.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"

namespace section_primitives_test {

// Absolute, so it only suits results of modest size like the ones here, the largest being 18.
// Values quoted to a few digits need their own wider tolerance.
constexpr double kTol = 1e-12;
const double kPi = std::acos(-1.0);

TEST(SectionPrimitives, RectangleAgainstClosedForm) {
  // 2.5 x 1.2: J by the solid-rectangle series, 2.5*1.2^3/3 - 3.36*1.2^4/16*(1 - 1.2^4/(12*2.5^4)).
  const SectionProperties p = calcRectangleProperties(2.5, 1.2, false);
  EXPECT_NEAR(p.Area, 3.0, kTol);
  EXPECT_NEAR(p.Ixx, 0.36, kTol);
  EXPECT_NEAR(p.Iyy, 1.5625, kTol);
  EXPECT_NEAR(p.Torsion, 1.00647, 5e-6);
  EXPECT_NEAR(p.CG2left, 1.25, kTol);
  EXPECT_NEAR(p.CG2right, 1.25, kTol);
  EXPECT_NEAR(p.CG2top, 0.6, kTol);
  EXPECT_NEAR(p.CG2bottom, 0.6, kTol);
}

TEST(SectionPrimitives, RectangleTorsion) {
  // Either order of the sides; a square of side s gives 0.140833 s^4 (handbook 0.1406 s^4).
  EXPECT_EQ(calcRectangleTorsion(1.0, 2.0, false), calcRectangleTorsion(2.0, 1.0, false));
  for (double s : {0.5, 1.0, 3.0}) {
    SCOPED_TRACE(s);
    const double j = calcRectangleTorsion(s, s, false);
    // The tolerance grows with s^4 because J does: for s = 3 the factor is 81. The constant is the
    // series with both sides equal, 1/3 - 3.36/16 * (1 - 1/12) = 0.140833.
    EXPECT_NEAR(j, std::pow(s, 4) * (1.0 / 3.0 - 3.36 * 11.0 / 192.0), 1e-12 * std::pow(s, 4));
    EXPECT_NEAR(j / std::pow(s, 4), 0.140833, 1e-6);
    EXPECT_NEAR(j / std::pow(s, 4), 0.1406, 0.002 * 0.1406);
  }
  // Thin wall: L s^3 / 3.
  EXPECT_NEAR(calcRectangleTorsion(0.2, 3.0, true), 3.0 * 0.008 / 3.0, kTol);
}

TEST(SectionPrimitives, RightTriangleCorners) {
  const double a = 3.0, b = 6.0;
  // The corner number says where the right angle sits, clockwise from bottom left: 1 bottom left,
  // 2 top left, 3 top right, 4 bottom right. The centroid lies a third of each leg from that
  // corner, so corner 2 gives left = 3/3 = 1 and bottom = 6 - 6/3 = 4.
  const struct {
    int corner;
    double left, bottom;
  } cases[] = {{1, 1.0, 2.0}, {2, 1.0, 4.0}, {3, 2.0, 4.0}, {4, 2.0, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    const SectionProperties p = calcRightTriangleProperties(c.corner, a, b);
    EXPECT_NEAR(p.Area, 9.0, kTol);
    EXPECT_NEAR(p.Ixx, a * b * b * b / 36.0, kTol);  // b h^3 / 36 about the centroid
    EXPECT_NEAR(p.Iyy, b * a * a * a / 36.0, kTol);
    EXPECT_EQ(p.Torsion, 0.0);
    EXPECT_NEAR(p.CG2left, c.left, kTol);
    EXPECT_NEAR(p.CG2right, a - c.left, kTol);
    EXPECT_NEAR(p.CG2bottom, c.bottom, kTol);
    EXPECT_NEAR(p.CG2top, b - c.bottom, kTol);
  }
}

TEST(SectionPrimitives, QuarterEllipseCentroidAndMoments) {
  const double a = 2.0, b = 1.0;
  const double e = 4.0 * a / (3.0 * kPi), g = 4.0 * b / (3.0 * kPi);
  // Corners are numbered as for the triangle. The centroid lies e = 0.849 and g = 0.424 from the
  // two straight edges, so corner 3, at the top right, measures 2 - e from the left and 1 - g from
  // the bottom.
  const struct {
    int corner;
    double left, bottom;
  } cases[] = {{1, e, g}, {2, e, b - g}, {3, a - e, b - g}, {4, a - e, g}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    const SectionProperties p = calcQuarterEllipseProperties(c.corner, a, b);
    EXPECT_NEAR(p.Area, kPi * a * b / 4.0, kTol);
    // Quarter of the ellipse's own moment, moved to the quarter's centroid.
    EXPECT_NEAR(p.Ixx, kPi * a * b * b * b / 16.0 - p.Area * g * g, kTol);
    EXPECT_NEAR(p.Iyy, kPi * a * a * a * b / 16.0 - p.Area * e * e, kTol);
    EXPECT_NEAR(p.CG2left, c.left, kTol);
    EXPECT_NEAR(p.CG2bottom, c.bottom, kTol);
    EXPECT_NEAR(p.CG2left + p.CG2right, a, kTol);
    EXPECT_NEAR(p.CG2bottom + p.CG2top, b, kTol);
  }
  // A quarter circle of radius 1: centroid 4/(3 pi) from both straight edges.
  const SectionProperties q = calcQuarterEllipseProperties(1, 1.0, 1.0);
  EXPECT_NEAR(q.CG2left, 0.424413, 1e-6);
}

TEST(SectionPrimitives, PolarTorsion) {
  // The estimate is A^4 / (40 Ip), with the area first and the polar moment second: 2^4 / (40 * 4)
  // = 0.1.
  EXPECT_NEAR(calcPolarTorsion(2.0, 4.0), 16.0 / 160.0, kTol);
}

TEST(CompositeProperty3D, OneRectangleIsItself) {
  const SectionProperties rect = calcRectangleProperties(2.0, 3.0, false);
  CompositeProperty3D composite;
  composite.clear();
  // The two coordinates place the part's centroid, not its corner. At (1, 1.5) the 2 x 3 rectangle
  // has its lower left corner on the origin, so the composite's left and bottom distances equal
  // the rectangle's own.
  composite.add(rect, 1.0, 1.5);
  const SectionProperties p = composite.compute();
  EXPECT_NEAR(p.Area, rect.Area, kTol);
  EXPECT_NEAR(p.Ixx, rect.Ixx, kTol);
  EXPECT_NEAR(p.Iyy, rect.Iyy, kTol);
  EXPECT_NEAR(p.Torsion, rect.Torsion, kTol);
  EXPECT_NEAR(p.CG2left, 1.0, kTol);
  EXPECT_NEAR(p.CG2right, 1.0, kTol);
  EXPECT_NEAR(p.CG2bottom, 1.5, kTol);
  EXPECT_NEAR(p.CG2top, 1.5, kTol);
}

TEST(CompositeProperty3D, HollowAndCancellingSections) {
  // A 4 x 2 box with a centred 2 x 1 hole: I = (4*8 - 2*1)/12 about the common centroid.
  CompositeProperty3D composite;
  composite.add(calcRectangleProperties(4.0, 2.0, false), 2.0, 1.0);
  composite.subtract(calcRectangleProperties(2.0, 1.0, false), 2.0, 1.0);
  SectionProperties p = composite.compute();
  EXPECT_NEAR(p.Area, 6.0, kTol);
  EXPECT_NEAR(p.Ixx, (4.0 * 8.0 - 2.0 * 1.0) / 12.0, kTol);
  EXPECT_NEAR(p.Iyy, (2.0 * 64.0 - 1.0 * 8.0) / 12.0, kTol);

  // A hole off centre moves the centroid away from it: (8*2 - 1*3.5)/7.
  composite.clear();
  composite.add(calcRectangleProperties(4.0, 2.0, false), 2.0, 1.0);
  composite.subtract(calcRectangleProperties(1.0, 1.0, false), 3.5, 1.0);
  p = composite.compute();
  EXPECT_NEAR(p.CG2left, (8.0 * 2.0 - 1.0 * 3.5) / 7.0, kTol);

  // Holes that cancel the solids: area 0 and the centroid at the origin, not a division by zero.
  composite.clear();
  composite.add(calcRectangleProperties(1.0, 1.0, false), 5.0, 7.0);
  composite.subtract(calcRectangleProperties(1.0, 1.0, false), 5.0, 7.0);
  p = composite.compute();
  // Exact comparison is right here: the added and subtracted areas are the same number, so they
  // cancel without rounding, and the result is set to zero instead of being divided by that area.
  EXPECT_EQ(p.Area, 0.0);
  EXPECT_EQ(p.CG2left, 0.0);
  EXPECT_EQ(p.CG2bottom, 0.0);
}

class BaseShapeTest : public ModelTest {};

TEST_F(BaseShapeTest, FactorsScaleOnlyWhatTheyName) {
  RectangleShape shape;
  EXPECT_FALSE(shape.hasFactors());
  // An unknown name reads as 0, whereas a known factor starts at 1. Setting an unknown name is
  // ignored without an error, so a misspelt name leaves the shape unscaled.
  EXPECT_EQ(shape.getFactor("B"), 0.0);
  shape.setFactor("B", 7.0);
  EXPECT_FALSE(shape.hasFactors());
  shape.setFactor("A", 0.5);
  EXPECT_TRUE(shape.hasFactors());
  EXPECT_TRUE(shape.isComputed());  // factors act on reading only
  const SectionProperties gross = shape.getSectionProperties(false);
  const SectionProperties cracked = shape.getSectionProperties(true);
  // Only the reported copy is scaled. The gross values stay as computed, so factors do not
  // compound from one read to the next.
  EXPECT_EQ(cracked.Area, 0.5 * gross.Area);
  EXPECT_EQ(cracked.Ixx, gross.Ixx);
  EXPECT_EQ(cracked.CG2top, gross.CG2top);
  shape.setFactor("A", 1.0);
  shape.setFactor("Ix", 0.5);
  shape.setFactor("Iy", 0.25);
  shape.setFactor("T", 0.1);
  const SectionProperties scaled = shape.getSectionProperties(true);
  EXPECT_EQ(scaled.Ixx, 0.5 * gross.Ixx);
  EXPECT_EQ(scaled.Iyy, 0.25 * gross.Iyy);
  EXPECT_EQ(scaled.Torsion, 0.1 * gross.Torsion);
  shape.setFactor("Ix", 1.0);
  shape.setFactor("Iy", 1.0);
  // With the others back at 1, torsion alone decides the answer, and a reduction of one percent
  // already counts as a factor.
  shape.setFactor("T", 0.99);
  EXPECT_TRUE(shape.hasFactors());
}

TEST_F(BaseShapeTest, UncomputedShapeRefusesToAnswer) {
  RectangleShape shape;
  shape.setWidth(3.0);
  // One reader per pass, because the first throw leaves the try block and would hide the others.
  // If a reader does not throw, FAIL() ends the test.
  for (int call = 0; call < 3; ++call) {
    SCOPED_TRACE(call);
    try {
      if (call == 0) shape.getSectionProperties(false);
      if (call == 1) shape.getNumOutlines();
      if (call == 2) shape.getOutlineX(0, 0.0);
      FAIL() << "no error";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), "Programmer Error:\r\nBase shape data is not computed");
    }
  }
  shape.compute();
  EXPECT_NEAR(shape.getSectionProperties(false).Area, 3.0 * shape.getDepth(), 1e-12);
}

TEST_F(BaseShapeTest, OutlineCopiesWithOffset) {
  RectangleShape shape;
  const std::vector<double> stored = shape.getOutlineX(0, 0.0);
  // The offset is applied to a returned copy. If it were added to the stored points, the later
  // read with offset 0 would come back shifted by 3.
  const std::vector<double> moved = shape.getOutlineX(0, 3.0);
  ASSERT_EQ(moved.size(), stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(moved[i], stored[i] + 3.0);
  EXPECT_EQ(shape.getOutlineX(0, 0.0), stored);
  // The rectangle has a single outline, so index 1 is already out of range.
  EXPECT_THROW(shape.getOutlineY(1, 0.0), MsgErrException);
}

TEST_F(BaseShapeTest, FactorsInterpolateAndRefuseToExtrapolate) {
  RectangleShape a;
  RectangleShape b;
  b.setFactor("A", 0.5);
  RectangleShape result;
  result.interpolateFactors(a, b, 0.0, 10.0, 5.0);
  // Linear between the two positions: 1 + (0.5 - 1) * 5 / 10 = 0.75.
  EXPECT_DOUBLE_EQ(result.getFactor("A"), 0.75);
  EXPECT_DOUBLE_EQ(result.getFactor("Ix"), 1.0);
  try {
    result.interpolateFactors(a, b, 0.0, 10.0, 11.0);
    FAIL() << "extrapolated";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Performed extrapolation in Math::interpolate");
  }
  try {
    a.createInterpolated(b, 0.0, 10.0, 11.0);
    FAIL() << "extrapolated";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Performed extrapolation in Math::interpolate");
  }
}

TEST_F(BaseShapeTest, ShapeInterpolatedWithItselfIsACopy) {
  OctagonShape a;
  a.setFactor("Iy", 0.7);
  a.compute();
  // Both ends and the target lie at 2, a span of zero length. Linear interpolation would divide by
  // 2 - 2 = 0, so this case has to yield a copy.
  const std::unique_ptr<BaseShape> same = a.createInterpolated(a, 2.0, 2.0, 2.0);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->getClassName(), "Octagon");
  EXPECT_TRUE(same->equals(a));
  EXPECT_EQ(same->getFactor("Iy"), 0.7);
  EXPECT_TRUE(same->isComputed());
}

}  // namespace section_primitives_test
