/*
 * Checks the concrete solid shapes from their default dimensions through interpolation, saving and
 * loading. Shapes are built under the current unit system, changed through setters, recomputed and
 * then read for properties and outline points. Lengths are held in feet; ft() converts metres on
 * the way in, and m(), m2() and m4() convert results back for comparison with metric values.
 * Loading has to leave a shape computed, since properties and outlines cannot be read otherwise.
 * The last tests cover the arbitrary shape, whose properties are entered directly, and the solid
 * box girder, which raises a notice when stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/PersistenceException.h"
#include "sections/ArbitraryShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"
#include "support/SectionTestSupport.h"

namespace solid_shape_test {

using namespace section_test;

const double kPi = std::acos(-1.0);

class SolidShapeTest : public ModelTest {};

TEST_F(SolidShapeTest, DefaultsInSIAgainstIndependentValues) {
  const RectangleShape rectangle;
  const OctagonShape octagon;
  const HexagonShape hexagon;
  const OblongShape oblong;
  const CircleShape circle;
  // The regular octagon of depth 1.7 m: side a = 1.7 / (1 + sqrt 2), area 2 (1 + sqrt 2) a^2.
  const double a = 1.7 / (1.0 + std::sqrt(2.0));
  const double octagonArea = 2.0 * (1.0 + std::sqrt(2.0)) * a * a;
  const double r = 0.85;
  const struct {
    const char* name;
    const BaseShape* shape;
    double area, ixx, iyy, torsion, halfWidth, halfDepth;
    double tolerance;  // relative, for values quoted to four or five figures
    // Outlines are closed by repeating the first point, so the count is one more than the corners:
    // 4 + 1 for the rectangle, 18 + 1 for the oblong. The circle's area is still the exact pi r^2,
    // not that of its 16-sided outline, hence its tight tolerance.
    std::size_t points;
  } cases[] = {
      {"rectangle", &rectangle, 3.0, 0.36, 1.5625, 1.0065, 1.25, 0.6, 5e-5, 5},
      {"octagon", &octagon, octagonArea, 0.4572, 0.4572, 0.8984, 0.85, 0.85, 1e-4, 9},
      {"hexagon", &hexagon, 2.5029, 0.50233, 0.50235, 0.9765, 0.9815, 0.85, 5e-5, 7},
      {"oblong", &oblong, 5.1598, 1.1060, 4.1379, 3.3792, 1.7, 0.85, 5e-5, 19},
      {"circle", &circle, kPi * r * r, kPi * std::pow(r, 4) / 4.0, kPi * std::pow(r, 4) / 4.0,
       kPi * std::pow(r, 4) / 2.0, r, r, 1e-12, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SectionProperties p = c.shape->getSectionProperties(false);
    EXPECT_NEAR(m2(p.Area), c.area, c.tolerance * c.area);
    EXPECT_NEAR(m4(p.Ixx), c.ixx, c.tolerance * c.ixx);
    EXPECT_NEAR(m4(p.Iyy), c.iyy, c.tolerance * c.iyy);
    EXPECT_NEAR(m4(p.Torsion), c.torsion, c.tolerance * c.torsion);
    EXPECT_NEAR(m(p.CG2left), c.halfWidth, 1e-9);
    EXPECT_NEAR(m(p.CG2right), c.halfWidth, 1e-9);
    EXPECT_NEAR(m(p.CG2top), c.halfDepth, 1e-9);
    EXPECT_NEAR(m(p.CG2bottom), c.halfDepth, 1e-9);
    ASSERT_EQ(c.shape->getNumOutlines(), 1);
    const std::vector<double> xs = c.shape->getOutlineX(0, 0.0);
    const std::vector<double> ys = c.shape->getOutlineY(0, 0.0);
    ASSERT_EQ(xs.size(), c.points);
    ASSERT_EQ(ys.size(), c.points);
    EXPECT_NEAR(xs.front(), xs.back(), 1e-12);
    EXPECT_NEAR(ys.front(), ys.back(), 1e-12);
  }
  // Ties the closed form used in the circle row to an independently quoted number, since that row
  // computes its expected values itself.
  EXPECT_NEAR(kPi * std::pow(r, 4) / 4.0, 0.40998, 5e-6);
}

TEST_F(SolidShapeTest, PolarEstimateReplacesTorsionEvenWithoutCuts) {
  OblongShape round;
  round.setWidth(ft(1.7));
  round.setDepth(ft(1.7));
  round.compute();
  const SectionProperties p = round.getSectionProperties(false);
  const double r = 0.85;
  EXPECT_NEAR(m2(p.Area), kPi * r * r, 1e-9);
  EXPECT_NEAR(m4(p.Ixx), kPi * std::pow(r, 4) / 4.0, 1e-9);
  // The estimate A^4 / (40 Ip) gives 2.2698^4 / (40 * 0.81996) = 0.8093, while the exact circle
  // value, pi r^4 / 2, is 0.8200. An oblong as wide as it is deep therefore differs from a
  // CircleShape in torsion, though area and moments agree.
  EXPECT_NEAR(m4(p.Torsion), 0.8093, 1e-4);

  OctagonShape uncut;
  uncut.setWidth(ft(2.5));
  uncut.setDepth(ft(1.2));
  uncut.setFilletWidth(0.0);
  uncut.setFilletDepth(ft(0.3));  // one leg alone cuts nothing
  uncut.compute();
  const SectionProperties q = uncut.getSectionProperties(false);
  EXPECT_NEAR(m2(q.Area), 3.0, 1e-9);
  EXPECT_NEAR(m4(q.Ixx), 0.36, 1e-9);
  // Area and moments match the 2.5 x 1.2 rectangle, but torsion follows the estimate: 3^4 / (40 *
  // (0.36 + 1.5625)) = 1.0533, against 1.0065 from the rectangle series.
  EXPECT_NEAR(m4(q.Torsion), 1.0533, 1e-4);
  // The point count does not depend on the cuts, so an uncut octagon still has 8 + 1 points rather
  // than the rectangle's 5.
  EXPECT_EQ(uncut.getOutlineX(0, 0.0).size(), 9u);
}

TEST_F(SolidShapeTest, InterpolationPairs) {
  auto rectangle = std::make_shared<RectangleShape>();
  auto octagon = std::make_shared<OctagonShape>();
  auto hexagon = std::make_shared<HexagonShape>();
  auto oblong = std::make_shared<OblongShape>();  // 18 points
  auto circle = std::make_shared<CircleShape>();  // 16 points
  auto circle18 = std::make_shared<CircleShape>();
  circle18->setNumberOfPoints(18);
  circle18->compute();
  auto arbitrary = std::make_shared<ArbitraryShape>();
  auto solidBox = std::make_shared<BoxGSolidShape>();
  // The result takes the class that can describe both partners: a rectangle gives way to a hexagon
  // or octagon, and a hexagon to an octagon, in either order. For round shapes equal point counts
  // are not the rule: the 18-point oblong pairs with the 16-point circle and refuses the 18-point
  // one. Round and straight-sided shapes do not mix.
  const struct {
    std::shared_ptr<BaseShape> self, partner;
    bool accepted;
    const char* result;
  } cases[] = {
      {rectangle, rectangle, true, "Rectangle"}, {rectangle, octagon, true, "Octagon"},
      {rectangle, hexagon, true, "Hexagon"},     {octagon, rectangle, true, "Octagon"},
      {octagon, hexagon, true, "Octagon"},       {octagon, octagon, true, "Octagon"},
      {hexagon, octagon, true, "Octagon"},       {hexagon, rectangle, true, "Hexagon"},
      {hexagon, hexagon, true, "Hexagon"},       {oblong, oblong, true, "Oblong"},
      {oblong, circle, true, "Oblong"},          {circle, oblong, true, "Oblong"},
      {circle, circle, true, "Circle"},          {oblong, circle18, false, nullptr},
      {circle18, oblong, false, nullptr},        {rectangle, circle, false, nullptr},
      {circle, hexagon, false, nullptr},         {oblong, octagon, false, nullptr},
      {rectangle, arbitrary, false, nullptr},    {arbitrary, rectangle, false, nullptr},
      {octagon, solidBox, false, nullptr},       {solidBox, rectangle, false, nullptr},
      {solidBox, solidBox, true, "BoxGSolid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.self->getClassName() + " with " + c.partner->getClassName());
    EXPECT_EQ(c.self->canInterpolateWith(*c.partner), c.accepted);
    // Refused pairs have no result class, so their null name must not reach the comparison below.
    if (!c.accepted) continue;
    // At the partner's own position the result has the partner's geometry.
    const std::unique_ptr<BaseShape> at = c.self->createInterpolated(*c.partner, 0.0, 10.0, 10.0);
    EXPECT_EQ(at->getClassName(), c.result);
    EXPECT_TRUE(at->isComputed());
    const SectionProperties got = at->getSectionProperties(false);
    const SectionProperties want = c.partner->getSectionProperties(false);
    // Torsion need not agree at this point. An octagon brought to the rectangle's dimensions stays
    // an octagon and keeps the polar estimate, 1.0533 instead of 1.0065 for the default rectangle.
    EXPECT_NEAR(got.Area, want.Area, 1e-9 * want.Area);
    EXPECT_NEAR(got.Ixx, want.Ixx, 1e-9 * want.Ixx);
    EXPECT_NEAR(got.Iyy, want.Iyy, 1e-9 * want.Iyy);
    // And this shape's at its own.
    const std::unique_ptr<BaseShape> back = c.self->createInterpolated(*c.partner, 0.0, 10.0, 0.0);
    EXPECT_NEAR(back->getSectionProperties(false).Area, c.self->getSectionProperties(false).Area,
                1e-9 * c.self->getSectionProperties(false).Area);
  }
}

TEST_F(SolidShapeTest, OctagonReachesTheHexagon) {
  OctagonShape octagon;
  HexagonShape hexagon;
  const std::unique_ptr<BaseShape> shape = octagon.createInterpolated(hexagon, 0.0, 10.0, 10.0);
  // The reference cast throws if the result is any other class. It refers into the object owned by
  // the unique_ptr, which must outlive it.
  const auto& result = dynamic_cast<const OctagonShape&>(*shape);
  EXPECT_DOUBLE_EQ(result.getFilletWidth(), hexagon.getProjection());
  // A hexagon is an octagon whose corner cuts reach half the depth, 0.85 m for a depth of 1.7 m,
  // so that the vertical sides shrink to nothing.
  EXPECT_DOUBLE_EQ(result.getFilletDepth(), hexagon.getDepth() / 2.0);
  // Halfway, every dimension is the mean.
  const std::unique_ptr<BaseShape> half = octagon.createInterpolated(hexagon, 0.0, 10.0, 5.0);
  const auto& mid = dynamic_cast<const OctagonShape&>(*half);
  // In metres this is (1.7 + 1.963) / 2 = 1.8315.
  EXPECT_DOUBLE_EQ(mid.getWidth(), (octagon.getWidth() + hexagon.getWidth()) / 2.0);
}

TEST_F(SolidShapeTest, LoadedShapesAreComputedAndStable) {
  for (int units : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(units);
    // The units must be chosen before a shape is built, because its constructor takes the defaults
    // of the current system.
    use(units, units == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    RectangleShape rectangle;
    rectangle.setFactor("Ix", 0.7);
    rectangle.compute();
    const std::string text = expectStableRoundTrip(rectangle);
    RectangleShape loaded;
    // The target starts out with a wrong width and no valid results, so the checks below pass only
    // if loading both replaces the width and recomputes the outline.
    loaded.setWidth(1.0);  // uncomputed before the load
    persist_test::loadObject(text, loaded);
    EXPECT_TRUE(loaded.isComputed());
    EXPECT_EQ(loaded.getOutlineX(0, 0.0).size(), 5u);
    EXPECT_EQ(loaded.getFactor("Ix"), 0.7);
    EXPECT_NEAR(loaded.getWidth(), rectangle.getWidth(), 1e-13 * rectangle.getWidth());
    OctagonShape octagon;
    expectStableRoundTrip(octagon);
    HexagonShape hexagon;
    expectStableRoundTrip(hexagon);
    OblongShape oblong;
    expectStableRoundTrip(oblong);
    CircleShape circle;
    expectStableRoundTrip(circle);
    ArbitraryShape arbitrary;
    expectStableRoundTrip(arbitrary);
    BoxGSolidShape solidBox;
    BoxGSolidShape loadedBox;
    persist_test::loadObject(expectStableRoundTrip(solidBox), loadedBox);
    EXPECT_TRUE(loadedBox.isComputed());
  }
  // US defaults are their own texts, not converted SI ones.
  RectangleShape us;
  EXPECT_DOUBLE_EQ(us.getWidth(), 8.0);
  CircleShape circle;
  EXPECT_DOUBLE_EQ(circle.getDiameter(), 5.5);
}

TEST_F(SolidShapeTest, PointCountsFromADocumentAreBounded) {
  // An oblong needs at least 4 points and a circle at least 3. The cases at the top show 10000
  // accepted and 10001 refused.
  const struct {
    const char* name;
    int points;
    bool accepted;
  } cases[] = {{"Oblong", 3, false}, {"Oblong", 4, true},     {"Oblong", 10001, false}, {"Circle", 2, false},
               {"Circle", 3, true},  {"Circle", 10000, true}, {"Circle", -5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.points));
    std::unique_ptr<BaseShape> shape;
    if (std::string(c.name) == "Oblong")
      shape = std::make_unique<OblongShape>();
    else
      shape = std::make_unique<CircleShape>();
    std::string text = persist_test::saveObject(*shape);
    // The edit looks for the default count as it is written in the saved text. If a default
    // changes, the search finds nothing and the assertion stops the test before an unedited
    // document is loaded.
    const std::string stored = std::string(c.name) == "Oblong" ? "> 18 <" : "> 16 <";
    const auto at = text.find(stored);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, stored.size(), "> " + std::to_string(c.points) + " <");
    // Cloning gives a load target of the right class without branching on the name again.
    std::unique_ptr<BaseShape> loaded(shape->clone());
    try {
      persist_test::loadObject(text, *loaded);
      EXPECT_TRUE(c.accepted);
      EXPECT_EQ(loaded->getOutlineX(0, 0.0).size(), static_cast<std::size_t>(c.points + 1));
    } catch (const PersistenceException& error) {
      EXPECT_FALSE(c.accepted);
      EXPECT_NE(std::string(error.what()).find("NumberOfPoints"), std::string::npos) << error.what();
    }
  }
}

TEST_F(SolidShapeTest, ArbitraryFigure) {
  ArbitraryShape shape;
  const SectionProperties p = shape.getSectionProperties(false);
  EXPECT_EQ(p.Area, 10.0);
  EXPECT_EQ(p.Torsion, 10.0);
  EXPECT_EQ(p.CG2top, 0.0);
  // The default figure is a square whose own moment equals the default of 10: b^4 / 12 = 10, so b
  // = 120^(1/4) = 3.3098.
  const double b = std::pow(120.0, 0.25);
  EXPECT_NEAR(b, 3.3098, 1e-4);
  std::vector<double> xs = shape.getOutlineX(0, 0.0);
  std::vector<double> ys = shape.getOutlineY(0, 0.0);
  // Four sides of four segments plus the closing point. The outline starts at the lower left
  // corner, centred on the origin, and its second point lies a quarter along the bottom side,
  // pushed out by 5% of b.
  ASSERT_EQ(xs.size(), 17u);
  EXPECT_NEAR(xs[0], -b / 2.0, 1e-12);
  EXPECT_NEAR(xs[1], -b / 2.0 + b / 4.0, 1e-12);
  EXPECT_NEAR(ys[1], -b / 2.0 - 0.05 * b, 1e-12);
  EXPECT_NEAR(xs[16], -b / 2.0, 1e-12);

  // The figure's rectangle has the two moments: b h^3 / 12 = Ixx, h b^3 / 12 = Iyy.
  SectionProperties q = p;
  q.Ixx = 2.0;
  q.Iyy = 8.0;
  shape.setSectionProperties(q);
  // Entering properties directly also marks the shape as uncomputed, because the figure is derived
  // from the moments and would otherwise be stale.
  EXPECT_THROW(shape.getSectionProperties(false), MsgErrException);
  shape.compute();
  xs = shape.getOutlineX(0, 0.0);
  ys = shape.getOutlineY(0, 0.0);
  const double width = -2.0 * xs[0];
  const double height = -2.0 * ys[0];
  // The sides follow from the moments: width / height = sqrt(8 / 2) = 2, so height^4 = 12, height
  // = 1.861 and width = 3.722.
  EXPECT_NEAR(width * std::pow(height, 3) / 12.0, 2.0, 1e-12);
  EXPECT_NEAR(height * std::pow(width, 3) / 12.0, 8.0, 1e-12);
  EXPECT_NEAR(ys[1], -height / 2.0 - 0.05 * height, 1e-12);  // the shorter side sets the wave

  // An odd number above one drops to the even number below it, and anything under 2, negatives
  // included, gives one straight segment per side. The total is four times that plus one: 5
  // becomes 4 and gives 17 points, 3 becomes 2 and gives 9.
  const struct {
    int wiggles;
    std::size_t points;
  } counts[] = {{5, 17}, {4, 17}, {3, 9}, {2, 9}, {1, 5}, {0, 5}, {-3, 5}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.wiggles);
    shape.setNumberOfWiggles(c.wiggles);
    shape.compute();
    EXPECT_EQ(shape.getOutlineX(0, 0.0).size(), c.points);
  }
  shape.setDisplayShape(false);
  shape.compute();
  EXPECT_EQ(shape.getNumOutlines(), 1);
  // Hiding the figure still leaves one outline, reduced to two points with x = 0, so code that
  // reads outline 0 keeps working. The entered properties are unaffected.
  EXPECT_EQ(shape.getOutlineX(0, 0.0), (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(shape.getSectionProperties(false).Iyy, 8.0);
}

TEST_F(SolidShapeTest, ArbitraryShapesInterpolateTheirValues) {
  ArbitraryShape a;
  ArbitraryShape b;
  SectionProperties p = b.getSectionProperties(false);
  p.Area = 30.0;
  b.setSectionProperties(p);
  b.compute();
  ASSERT_TRUE(a.canInterpolateWith(b));
  const std::unique_ptr<BaseShape> mid = a.createInterpolated(b, 0.0, 2.0, 1.0);
  // The entered values themselves are interpolated: 10 + (30 - 10) * 1 / 2 = 20.
  EXPECT_DOUBLE_EQ(mid->getSectionProperties(false).Area, 20.0);
  b.setNumberOfWiggles(6);
  b.compute();
  // Being of the same class is not enough: a different number of wiggles makes the pair
  // incompatible.
  EXPECT_FALSE(a.canInterpolateWith(b));
}

TEST_F(SolidShapeTest, SolidBoxGirderNoticeAndGeometry) {
  BoxGSolidShape first;
  BoxGSolidShape second;
  second.setOverhang(0, 0.0, 0.0, 0.0);
  second.setOverhang(1, 0.0, 0.0, 0.0);
  second.setSlantDimension(0, 0.0);
  second.setSlantDimension(1, 0.0);
  // The valid sides are 0 and 1. Reading side 2 gives -1, and writing to it has no effect on the
  // geometry, as the plain rectangle found below confirms.
  EXPECT_EQ(second.getOverhangWidth(2), -1.0);
  second.setOverhang(2, 5.0, 5.0, 5.0);
  EXPECT_FALSE(second.isComputed());
  second.compute();
  // No overhangs and no slants: the plain rectangle, with its own torsion constant.
  const SectionProperties p = second.getSectionProperties(false);
  const SectionProperties rect = calcRectangleProperties(second.getWidth(), second.getDepth(), false);
  EXPECT_NEAR(p.Area, rect.Area, 1e-9);
  EXPECT_NEAR(p.Ixx, rect.Ixx, 1e-9);
  EXPECT_NEAR(p.Torsion, rect.Torsion, 1e-9);
  // Unlike the octagon, this outline drops the points it does not need: 4 + 1 without overhangs
  // and slants, against 8 + 1 for the default girder.
  EXPECT_EQ(second.getOutlineX(0, 0.0).size(), 5u);
  EXPECT_EQ(first.getOutlineX(0, 0.0).size(), 9u);

  const std::string notice =
      "The solid box girder shape is no longer supported.\r\n\r\nPlease remove all solid box girder shapes "
      "from your\r\nmodel, and save your new model.";
  // Created before the first save, so that notices from saving as well as loading are recorded.
  RecordingPump pump;
  const std::string a = persist_test::saveObject(first);
  const std::string b = persist_test::saveObject(second);
  BoxGSolidShape loadedA;
  BoxGSolidShape loadedB;
  persist_test::loadObject(a, loadedA);
  persist_test::loadObject(b, loadedB);
  // Two saves and two loads give four notices, so the text is repeated for each object and not
  // shown just once. The round trip at the end of the test comes after this count and does not
  // disturb it.
  ASSERT_EQ(pump.all.size(), 4u);
  for (const std::string& text : pump.all) EXPECT_EQ(text, notice);
  EXPECT_TRUE(loadedB.isComputed());
  EXPECT_NEAR(loadedB.getSectionProperties(false).Area, p.Area, 1e-12 * p.Area);
  expectStableRoundTrip(first);
}

}  // namespace solid_shape_test
