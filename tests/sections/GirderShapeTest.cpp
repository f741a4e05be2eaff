/*
 * Checks box, T and solid girder shapes against fixed metric results, hand formulas and an
 * independent calculation from their outline polygons. Each test sets dimensions, calls compute()
 * and then reads section properties, cell areas and girder spacings; a setter makes the earlier
 * results invalid until the next compute(). Shapes work in internal feet, so ft() brings metres in
 * and m(), m2() and m4() bring results back. The later tests cover interpolation between stations,
 * copying, saving and loading, and the refusal of bad documents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "geometry/Point2D.h"
#include "geometry/Polygon2D.h"
#include "sections/BoxGSolidShape.h"
#include "sections/GirderShape.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"
#include "support/SectionTestSupport.h"

namespace girder_shape_test {

using namespace section_test;

// Area, centroid and second moments of the outer loop less the cell loops, by the geometry
// library's polygon properties.
struct OutlineProperties {
  // All zero at the start because the values are built up as sums. The second moments are taken
  // about the centroid and not about the origin.
  double area = 0.0, cx = 0.0, cy = 0.0, ix = 0.0, iy = 0.0;
};

// Works in two passes, since the centroid of the whole has to be known before the moments of the
// loops can be shifted to it.
OutlineProperties outlineProperties(const BaseShape& shape) {
  std::vector<RegionProperties> loops;
  for (int i = 0; i < shape.getNumOutlines(); ++i) {
    const std::vector<double> xs = shape.getOutlineX(i, 0.0);
    const std::vector<double> ys = shape.getOutlineY(i, 0.0);
    Polygon2D polygon(static_cast<unsigned>(xs.size() - 1));  // the closing point repeats the first
    for (std::size_t k = 0; k + 1 < xs.size(); ++k)
      polygon.setVertex(static_cast<unsigned>(k), Point2D(xs[k], ys[k]));
    loops.push_back(polygon.getProperties());
  }
  OutlineProperties r;
  double sx = 0.0, sy = 0.0;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    // Loop 0 is the outer boundary and counts as material; every later loop is a void and is
    // subtracted.
    const double s = i == 0 ? 1.0 : -1.0;
    r.area += s * loops[i].area;
    sx += s * loops[i].area * loops[i].centroid.getX();
    sy += s * loops[i].area * loops[i].centroid.getY();
  }
  // Divides by the net area, so the shape needs more material than void.
  r.cx = sx / r.area;
  r.cy = sy / r.area;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const double s = i == 0 ? 1.0 : -1.0;
    const double dy = loops[i].centroid.getY() - r.cy;
    const double dx = loops[i].centroid.getX() - r.cx;
    // Parallel-axis theorem: each loop's own moment plus its area times the squared distance to
    // the common centroid, with the same sign as its area.
    r.ix += s * (loops[i].Ix + loops[i].area * dy * dy);
    r.iy += s * (loops[i].Iy + loops[i].area * dx * dx);
  }
  return r;
}

class GirderShapeTest : public ModelTest {};

// The tolerances follow the digits of the expected figures, while sums that must hold exactly,
// such as left plus right being the width of 12, are held to 1e-9.
TEST_F(GirderShapeTest, DefaultBoxGirderInSI) {
  BoxGirderShape box;
  const SectionProperties p = box.getSectionProperties(false);
  EXPECT_NEAR(m2(p.Area), 5.7219, 5e-4);
  EXPECT_NEAR(m(p.CG2left), 6.000, 5e-4);
  EXPECT_NEAR(m(p.CG2left + p.CG2right), 12.0, 1e-9);
  EXPECT_NEAR(m(p.CG2bottom), 0.8682, 5e-4);
  EXPECT_NEAR(m(p.CG2top + p.CG2bottom), 1.5, 1e-9);
  EXPECT_NEAR(m4(p.Ixx), 1.8068, 5e-4);
  EXPECT_NEAR(m4(p.Iyy), 62.201, 5e-3);
  EXPECT_NEAR(m4(p.Torsion), 5.308, 0.001 * 5.308);

  const std::vector<double> cells = box.getCellAreas();
  // Three interior webs make four cells. The layout is symmetrical, so the outer two agree with
  // each other and so do the inner two.
  const double expectedCells[] = {2.150, 2.499, 2.499, 2.150};
  ASSERT_EQ(cells.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(m2(cells[i]), expectedCells[i], 5e-4) << i;

  EXPECT_NEAR(m(box.getInteriorWebDistEqual()), 2.4912, 5e-5);
  const std::vector<double> dists = box.getInteriorWebDists();
  ASSERT_EQ(dists.size(), 3u);
  // The first distance is shorter than the equal pitch of 2.4912 because it is measured from
  // another reference at the exterior web; the following ones are the pitch itself.
  EXPECT_NEAR(m(dists[0]), 2.0088, 5e-5);
  EXPECT_EQ(dists[1], box.getInteriorWebDistEqual());
  EXPECT_EQ(box.getInteriorWebThicks(), std::vector<double>(3, box.getInteriorWebThickEqual()));

  const std::vector<double> spacings = box.getGirderSpacings();
  // One value for each of the five webs, exterior ones included. Together they share out the full
  // width: 2 x 2.263 + 3 x 2.491 is 12 within rounding.
  const double expectedSpacings[] = {2.263, 2.491, 2.491, 2.491, 2.263};
  ASSERT_EQ(spacings.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(m(spacings[i]), expectedSpacings[i], 5e-4) << i;
  EXPECT_NEAR(m(std::accumulate(spacings.begin(), spacings.end(), 0.0)), 12.0, 1e-9);

  // The outline polygons describe the same section.
  ASSERT_EQ(box.getNumOutlines(), 5);
  // Eight corners and the repeated closing point.
  EXPECT_EQ(box.getOutlineX(0, 0.0).size(), 9u);
  const OutlineProperties outline = outlineProperties(box);
  EXPECT_NEAR(outline.area, p.Area, 1e-9 * p.Area);
  // Outline coordinates are measured from the centroid, so the calculated one must come out at the
  // origin.
  EXPECT_NEAR(outline.cx, 0.0, 1e-9);
  EXPECT_NEAR(outline.cy, 0.0, 1e-9);
  EXPECT_NEAR(outline.ix, p.Ixx, 1e-9 * p.Ixx);
  EXPECT_NEAR(outline.iy, p.Iyy, 1e-9 * p.Iyy);
}

TEST_F(GirderShapeTest, SolidOutlinesDescribeTheirSections) {
  // Every single-loop shape: the polygon of its outline has its area, centroid and moments.
  BoxGSolidShape solidBox;
  BoxGSolidShape oneSided;
  oneSided.setOverhang(0, 0.0, 0.0, 0.0);              // a slant cut over the full depth on the left
  oneSided.setOverhang(1, ft(1.0), ft(0.3), ft(0.3));  // no wedge when both thicknesses agree
  // The setters only store dimensions; properties and outlines may be read again after this call.
  oneSided.compute();
  OctagonShape octagon;
  HexagonShape hexagon;
  RectangleShape rectangle;
  const BaseShape* shapes[] = {&solidBox, &oneSided, &octagon, &hexagon, &rectangle};
  for (const BaseShape* shape : shapes) {
    SCOPED_TRACE(shape->getClassName());
    const SectionProperties p = shape->getSectionProperties(false);
    const OutlineProperties outline = outlineProperties(*shape);
    EXPECT_NEAR(outline.area, p.Area, 1e-9 * p.Area);
    EXPECT_NEAR(outline.cx, 0.0, 1e-9);
    EXPECT_NEAR(outline.cy, 0.0, 1e-9);
    EXPECT_NEAR(outline.ix, p.Ixx, 1e-9 * p.Ixx);
    EXPECT_NEAR(outline.iy, p.Iyy, 1e-9 * p.Iyy);
  }
  // Six corners and the closing point: the corners that the removed overhang and wedge would have
  // added are gone.
  EXPECT_EQ(oneSided.getOutlineX(0, 0.0).size(), 7u);
}

// Compares the assembled section with its outline where fillets, leaning webs and cells meet in
// different ways, because a corner placed wrongly in either one makes the two disagree.
TEST_F(GirderShapeTest, BoxOutlinesMatchTheAssemblyForEveryCornerCase) {
  const struct {
    const char* name;
    double bottomFillet, topFilletWidth, slant, interiorWebs;
  } cases[] = {
      {"bottom fillets beside leaning webs", 0.15, 0.1, 0.6, 3},
      {"top fillet narrower than its offset on the leaning face", 0.0, 0.02, 0.6, 2},
      {"vertical webs with all fillets", 0.1, 0.1, 0.0, 1},
      {"single cell", 0.1, 0.1, 0.6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxGirderShape box;
    // For fillets, index 1 is the bottom and 0 the top, whereas for slants below the index is the
    // left or right side.
    box.setFillet(1, ft(c.bottomFillet), ft(c.bottomFillet));
    box.setFillet(0, ft(c.topFilletWidth), ft(0.1));
    box.setSlantDimension(0, ft(c.slant));
    box.setSlantDimension(1, ft(c.slant));
    // The table keeps all its numbers in one list of doubles, so the web count is converted back
    // here.
    box.setNumberOfInteriorWebs(static_cast<int>(c.interiorWebs));
    box.compute();
    const SectionProperties p = box.getSectionProperties(false);
    const OutlineProperties outline = outlineProperties(box);
    EXPECT_NEAR(outline.area, p.Area, 1e-9 * p.Area);
    EXPECT_NEAR(outline.cx, 0.0, 1e-9);
    EXPECT_NEAR(outline.cy, 0.0, 1e-9);
    EXPECT_NEAR(outline.ix, p.Ixx, 1e-9 * p.Ixx);
    EXPECT_NEAR(outline.iy, p.Iyy, 1e-9 * p.Iyy);
    // Each cell loop encloses that cell's area.
    const std::vector<double> cells = box.getCellAreas();
    // The first outline is the outer boundary, so there is one more outline than there are cells,
    // and cell i is found at outline i + 1.
    ASSERT_EQ(static_cast<int>(cells.size()) + 1, box.getNumOutlines());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::vector<double> xs = box.getOutlineX(static_cast<int>(i) + 1, 0.0);
      const std::vector<double> ys = box.getOutlineY(static_cast<int>(i) + 1, 0.0);
      Polygon2D polygon(static_cast<unsigned>(xs.size() - 1));
      for (std::size_t k = 0; k + 1 < xs.size(); ++k)
        polygon.setVertex(static_cast<unsigned>(k), Point2D(xs[k], ys[k]));
      EXPECT_NEAR(polygon.getProperties().area, cells[i], 1e-9 * cells[i]) << i;
    }
  }
}

// The same girder is entered with its lengths counted in four units. A formula with a constant
// tied to one unit would give a different torsion after scaling back.
TEST_F(GirderShapeTest, TorsionDoesNotDependOnTheLengthUnit) {
  // The default girder's dimensions, in metres, then expressed in feet, inches and millimetres.
  const BoxGirderShape reference;
  const double j = m4(reference.getSectionProperties(false).Torsion);
  for (double unit : {1.0, 0.3048, 0.0254, 0.001}) {
    SCOPED_TRACE(unit);
    BoxGirderShape scaled;
    // Converts a length in feet to a count of the chosen unit. For inches, 0.3048 / 0.0254 gives
    // 12; for the unit 0.3048 it gives 1, so that case repeats the reference girder.
    const double f = m(1.0) / unit;  // internal feet to the unit
    scaled.setWidth(reference.getWidth() * f);
    scaled.setDepth(reference.getDepth() * f);
    scaled.setSlabThick(0, reference.getSlabThick(0) * f);
    scaled.setSlabThick(1, reference.getSlabThick(1) * f);
    // The loop runs over left and right, but for the fillets the same two indices mean top and
    // bottom; both pairs are covered either way.
    for (int side : {0, 1}) {
      scaled.setOverhang(side, reference.getOverhangWidth(side) * f,
                         reference.getOverhangInsideThick(side) * f,
                         reference.getOverhangOutsideThick(side) * f);
      scaled.setSlantDimension(side, reference.getSlantDimension(side) * f);
      scaled.setExteriorWebThick(side, reference.getExteriorWebThick(side) * f);
      scaled.setFillet(side, reference.getFilletWidth(side) * f, reference.getFilletDepth(side) * f);
    }
    scaled.setInteriorWebThickEqual(reference.getInteriorWebThickEqual() * f);
    scaled.compute();
    const double jUnit = scaled.getSectionProperties(false).Torsion;
    // A torsion constant has the dimension of length to the fourth power, so the result is
    // multiplied by the unit to that power to return to metres.
    EXPECT_NEAR(jUnit * std::pow(unit, 4), j, 1e-9 * j);
  }
}

// With equal cells on both sides the shear flows in the middle web cancel, so the two-cell box
// twists like the single cell around it, for which Bredt's formula gives the answer by hand.
TEST_F(GirderShapeTest, SymmetricTwoCellBoxIsBredtsSingleCell) {
  BoxGirderShape box;
  box.setWidth(ft(6.0));
  box.setDepth(ft(2.0));
  box.setSlabThick(0, ft(0.25));
  box.setSlabThick(1, ft(0.2));
  box.setOverhang(0, 0.0, 0.0, 0.0);
  box.setOverhang(1, 0.0, 0.0, 0.0);
  box.setSlantDimension(0, 0.0);
  box.setSlantDimension(1, 0.0);
  box.setExteriorWebThick(0, ft(0.3));
  box.setExteriorWebThick(1, ft(0.3));
  box.setFillet(0, 0.0, 0.0);
  box.setNumberOfInteriorWebs(1);
  box.setInteriorWebThickEqual(ft(0.3));
  box.compute();
  // Mid-line cell 5.7 x 1.775: J = 4 A^2 / sum(s/t).
  const double a = 5.7 * 1.775;
  // The perimeter is divided wall by wall by its thickness: 28.5 for the bottom, 22.8 for the top
  // and 11.83 for both sides, 63.13 in all. The cell is 6 - 0.3 wide and 2 - 0.125 - 0.1 high
  // between mid-lines.
  const double delta = 5.7 / 0.2 + 5.7 / 0.25 + 2.0 * 1.775 / 0.3;
  EXPECT_NEAR(4.0 * a * a / delta, 6.4856, 5e-5);
  EXPECT_NEAR(m4(box.getSectionProperties(false).Torsion), 4.0 * a * a / delta, 1e-9);

  // Without the interior web it is that cell exactly, and the section a hollow rectangle.
  box.setNumberOfInteriorWebs(0);
  box.compute();
  const SectionProperties p = box.getSectionProperties(false);
  EXPECT_NEAR(m4(p.Torsion), 4.0 * a * a / delta, 1e-9);
  // The void is 6 - 2 x 0.3 = 5.4 wide and 2 - 0.25 - 0.2 = 1.55 high, so 12 - 8.37 = 3.63
  // remains.
  EXPECT_NEAR(m2(p.Area), 6.0 * 2.0 - 5.4 * 1.55, 1e-9);
  // Outer 6 x 2 about y = 1, void 5.4 x 1.55 about y = 0.975.
  const double yc = (12.0 * 1.0 - 8.37 * 0.975) / 3.63;
  // The rectangle and the void are each shifted to the common centroid before the void is
  // subtracted; leaving out the shifts would mix moments about different axes.
  const double ixx = 6.0 * 8.0 / 12.0 + 12.0 * (1.0 - yc) * (1.0 - yc) -
                     (5.4 * std::pow(1.55, 3) / 12.0 + 8.37 * (0.975 - yc) * (0.975 - yc));
  EXPECT_NEAR(m(p.CG2bottom), yc, 1e-9);
  EXPECT_NEAR(m4(p.Ixx), ixx, 1e-9);
  // Without interior webs both girders get the full distance between the exterior webs' centre
  // lines, 5.7, and not half of it each.
  const double bothEdges = 6.0 - 0.15 - 0.15;
  const std::vector<double> spacings = box.getGirderSpacings();
  ASSERT_EQ(spacings.size(), 2u);
  EXPECT_NEAR(m(spacings[0]), bothEdges, 1e-9);
  EXPECT_NEAR(m(spacings[1]), bothEdges, 1e-9);
}

TEST_F(GirderShapeTest, DefaultTGirderInSI) {
  TGirderShape tee;
  const SectionProperties p = tee.getSectionProperties(false);
  EXPECT_NEAR(m2(p.Area), 4.4709, 5e-4);
  EXPECT_NEAR(m(p.CG2left), 6.0, 1e-6);
  EXPECT_NEAR(m(p.CG2bottom), 1.0693, 5e-4);
  EXPECT_NEAR(m4(p.Ixx), 0.8941, 5e-4);
  EXPECT_NEAR(m4(p.Iyy), 55.236, 5e-3);
  // Open thin-walled sum: deck 10.2 x 0.205, two overhangs 0.9 x 0.2425, five stems 1.295 x 0.3.
  const double open = calcRectangleTorsion(10.2, 0.205, false) +
                      2.0 * calcRectangleTorsion(0.9, 0.2425, false) +
                      5.0 * calcRectangleTorsion(1.295, 0.3, false);
  // Confirms the hand sum first, so that a failure on the next line points to the shape and not to
  // the torsion helper.
  EXPECT_NEAR(open, 0.0858, 5e-4);
  EXPECT_NEAR(m4(p.Torsion), 0.0858, 0.005 * 0.0858);
  const std::vector<double> cells = tee.getCellAreas();
  // Five stems leave four spaces between them, and these are reported as cells although the
  // section is open underneath.
  ASSERT_EQ(cells.size(), 4u);
  for (double cell : cells) EXPECT_NEAR(m2(cell), 2.816, 5e-4);
  ASSERT_EQ(tee.getNumOutlines(), 2);
  EXPECT_EQ(tee.getOutlineX(0, 0.0).size(), 8u);
  EXPECT_EQ(tee.getOutlineX(1, 0.0).size(), 29u);
}

// A box given the T girder's slab, slant and fillet values has the same geometry, so area, bending
// and spacings must agree. Torsion must differ, because one is calculated as an open section and
// the other as closed cells.
TEST_F(GirderShapeTest, TGirderMatchesTheBoxOfTheSameFields) {
  TGirderShape tee;
  BoxGirderShape box;
  box.setSlabThick(1, tee.getSlabThick(1));
  box.setSlantDimension(0, tee.getSlantDimension(0));
  box.setSlantDimension(1, tee.getSlantDimension(1));
  box.setFillet(0, tee.getFilletWidth(0), tee.getFilletDepth(0));
  box.compute();
  const SectionProperties a = tee.getSectionProperties(false);
  const SectionProperties b = box.getSectionProperties(false);
  EXPECT_NEAR(a.Area, b.Area, 1e-12 * a.Area);
  EXPECT_NEAR(a.Ixx, b.Ixx, 1e-12 * a.Ixx);
  EXPECT_NEAR(a.CG2bottom, b.CG2bottom, 1e-12);
  EXPECT_EQ(tee.getCellAreas(), box.getCellAreas());
  EXPECT_EQ(tee.getGirderSpacings(), box.getGirderSpacings());
  EXPECT_NE(b.Torsion, a.Torsion);
  // Checked from both sides: the kinds of girder must match, however similar their dimensions are.
  EXPECT_FALSE(tee.canInterpolateWith(box));
  EXPECT_FALSE(box.canInterpolateWith(tee));

  // Without interior webs each spacing runs from its edge to the stem's foot plus half the soffit.
  tee.setNumberOfInteriorWebs(0);
  tee.compute();
  // The width left between the feet of the two exterior stems, after overhang and slant are taken
  // off on each side.
  const double r = tee.getWidth() - 2.0 * tee.getOverhangWidth(0) - 2.0 * tee.getSlantDimension(0);
  const std::vector<double> spacings = tee.getGirderSpacings();
  ASSERT_EQ(spacings.size(), 2u);
  EXPECT_NEAR(spacings[0], tee.getOverhangWidth(0) + tee.getSlantDimension(0) + r / 2.0, 1e-12);
}

TEST_F(GirderShapeTest, InteriorWebLayouts) {
  BoxGirderShape box;
  box.setInteriorWebType(GirderShape::SYMMETRICAL);
  box.setNumberOfInteriorWebs(1);
  box.setInteriorWebDistEqual(ft(1.0));  // ignored with one web
  box.compute();
  // The one web stands midway between the exterior webs' centre lines, here the middle.
  ASSERT_EQ(box.getInteriorWebDists().size(), 1u);
  // Distances start at the foot of the left web, so overhang and slant are added to reach the
  // web's position in the full width.
  EXPECT_NEAR(box.getOverhangWidth(0) + box.getSlantDimension(0) + box.getInteriorWebDists()[0],
              box.getWidth() / 2.0, 1e-12);
  const std::vector<double> spacings = box.getGirderSpacings();
  ASSERT_EQ(spacings.size(), 3u);
  EXPECT_NEAR(spacings[0], spacings[2], 1e-12);
  EXPECT_NEAR(box.getSectionProperties(false).CG2left, box.getWidth() / 2.0, 1e-9);

  box.setInteriorWebType(GirderShape::EQUAL);
  box.setNumberOfInteriorWebs(0);
  box.compute();
  EXPECT_TRUE(box.getInteriorWebDists().empty());
  EXPECT_TRUE(box.getInteriorWebThicks().empty());
  const std::vector<double> two = box.getGirderSpacings();
  ASSERT_EQ(two.size(), 2u);
  // Takes both overhangs and half of each exterior web from the width: 12 - 1.8 - 0.3 = 9.9, the
  // same for both girders.
  EXPECT_NEAR(m(two[0]), 12.0 - 0.9 - 0.9 - 0.15 - 0.15, 1e-9);
  EXPECT_EQ(two[0], two[1]);

  // INDIVIDUAL lists shorter than the web count: a clear error, never a read past the lists.
  box.setInteriorWebType(GirderShape::INDIVIDUAL);
  box.setNumberOfInteriorWebs(2);
  box.setInteriorWebThicks({ft(0.3)});
  box.setInteriorWebDists({ft(4.0)});
  EXPECT_EQ(errorOf([&] { box.compute(); }),
            "Box girder - fewer interior web thicknesses or distances than interior webs");
  // A failed compute() leaves the shape marked as not computed, so results of the earlier layout
  // cannot be read by mistake.
  EXPECT_FALSE(box.isComputed());
  EXPECT_EQ(errorOf([&] { box.getGirderSpacings(); }),
            "Programmer Error:\r\nBox girder - this shape data is not computed");
  TGirderShape tee;
  // Changing one dimension is enough to block the derived values until compute() is called again.
  tee.setWidth(ft(13.0));
  EXPECT_EQ(errorOf([&] { tee.getCellAreas(); }),
            "Programmer Error:\r\nT girder - this shape data is not computed");
}

TEST_F(GirderShapeTest, InterpolationOfGirders) {
  BoxGirderShape equal;
  BoxGirderShape symmetrical;
  symmetrical.setInteriorWebType(GirderShape::SYMMETRICAL);
  symmetrical.setWidth(ft(14.0));
  symmetrical.compute();
  ASSERT_TRUE(equal.canInterpolateWith(symmetrical));
  // Station 5 lies midway between 0 and 10, so every interpolated dimension is the plain average
  // of the two girders.
  const std::unique_ptr<BaseShape> mid = equal.createInterpolated(symmetrical, 0.0, 10.0, 5.0);
  const auto& girder = dynamic_cast<const BoxGirderShape&>(*mid);
  // The partners use different layout rules, and their averaged distances follow neither of them,
  // so the result has to list each web by itself.
  EXPECT_EQ(girder.getInteriorWebType(), GirderShape::INDIVIDUAL);
  // The widths of 12 and 14 average to 13.
  EXPECT_DOUBLE_EQ(girder.getWidth(), ft(13.0));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(girder.getInteriorWebDists()[i],
                     (equal.getInteriorWebDists()[i] + symmetrical.getInteriorWebDists()[i]) / 2.0);

  BoxGirderShape four;
  four.setNumberOfInteriorWebs(4);
  four.compute();
  // Webs are paired by position, so a girder with three cannot be matched to one with four.
  EXPECT_FALSE(equal.canInterpolateWith(four));

  four.setWidth(ft(11.0));  // uncomputed partner
  // Despite its name this girder has four webs. It must match its partner in number, so that the
  // only thing left to refuse is the partner's missing compute().
  BoxGirderShape three;
  three.setNumberOfInteriorWebs(4);
  three.compute();
  EXPECT_EQ(errorOf([&] { three.createInterpolated(four, 0.0, 1.0, 0.5); }),
            "Programmer Error:\r\nBox girder - that shape data is not computed");
  TGirderShape teeA;
  TGirderShape teeB;
  teeB.setDepth(ft(2.0));
  teeB.compute();
  const std::unique_ptr<BaseShape> tee = teeA.createInterpolated(teeB, 0.0, 1.0, 0.5);
  EXPECT_EQ(tee->getClassName(), "TGirder");
  // Depths of 1.5 and 2.0 give 1.75 halfway between the stations.
  EXPECT_DOUBLE_EQ(dynamic_cast<const TGirderShape&>(*tee).getDepth(), ft(1.75));
  teeB.setDepth(ft(2.5));
  EXPECT_EQ(errorOf([&] { teeA.createInterpolated(teeB, 0.0, 1.0, 0.5); }),
            "Programmer Error:\r\nT girder - that shape data is not computed");

  // The same girder at both stations is itself.
  const std::unique_ptr<BaseShape> same = equal.createInterpolated(equal, 3.0, 3.0, 3.0);
  // Start, end and target station are all 3, so the span is zero; the result must be the girder
  // itself and not the outcome of a division by that span.
  EXPECT_TRUE(same->equals(equal));
  EXPECT_EQ(dynamic_cast<const BoxGirderShape&>(*same).getGirderSpacings(), equal.getGirderSpacings());
}

TEST_F(GirderShapeTest, CopiesCarryDerivedValues) {
  BoxGirderShape box;
  box.setWidth(ft(13.0));
  box.compute();
  // No compute() is called on the copies. Their getters would report an error if the computed
  // state had not come along with the dimensions.
  BoxGirderShape copy(box);
  EXPECT_EQ(copy.getCellAreas(), box.getCellAreas());
  EXPECT_EQ(copy.getGirderSpacings(), box.getGirderSpacings());
  BoxGirderShape target;
  target.copyFrom(box);
  EXPECT_EQ(target.getGirderSpacings(), box.getGirderSpacings());
  // clone() returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
  std::unique_ptr<BoxGirderShape> clone(box.clone());
  EXPECT_EQ(clone->getCellAreas(), box.getCellAreas());
  // Only 0 and 1 are valid sides. Reading with another index gives -1, while setting with one
  // makes the shape uncomputed, so the mistake shows up at the next use.
  EXPECT_EQ(box.getOverhangWidth(2), -1.0);
  box.setSlantDimension(2, 1.0);
  EXPECT_FALSE(box.isComputed());
}

TEST_F(GirderShapeTest, GirdersRoundTripInBothSystems) {
  for (int units : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(units);
    // Selects the unit system together with a matching specification, so the defaults and the
    // saved numbers of each pass belong to that system.
    use(units, units == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    BoxGirderShape box;
    box.setInteriorWebType(GirderShape::INDIVIDUAL);
    box.compute();
    const std::string text = expectStableRoundTrip(box);
    EXPECT_NE(text.find("\"INDIVIDUAL\""), std::string::npos);
    BoxGirderShape loaded;
    persist_test::loadObject(text, loaded);
    // Loading also computes, so a shape read from a document can be used without a further call.
    EXPECT_TRUE(loaded.isComputed());
    EXPECT_EQ(loaded.getInteriorWebDists().size(), 3u);
    TGirderShape tee;
    expectStableRoundTrip(tee);
  }
  // Relies on the loop above ending with US units, which are still selected here and decide the
  // defaults of a new shape.
  TGirderShape us;  // the US token values
  EXPECT_DOUBLE_EQ(us.getSlabThick(1), 0.01 / 12.0);
  EXPECT_DOUBLE_EQ(us.getFilletWidth(0), 0.1 / 12.0);
}

// Each case damages one value of a document that is otherwise good and expects the error to name
// the key concerned.
TEST_F(GirderShapeTest, BadDocumentsAreRefusedByKey) {
  BoxGirderShape box;
  box.setInteriorWebType(GirderShape::INDIVIDUAL);
  box.compute();
  const std::string good = persist_test::saveObject(box);
  const struct {
    const char* from;
    const char* to;
    // The key is not always the one that was changed: with a count of 4 the thickness list still
    // holds three values, so it is that list that gets reported.
    const char* key;
  } cases[] = {
      {"<NumberOfInteriorWebs Type='I'> 3 <", "<NumberOfInteriorWebs Type='I'> -1 <", "NumberOfInteriorWebs"},
      {"<NumberOfInteriorWebs Type='I'> 3 <", "<NumberOfInteriorWebs Type='I'> 101 <",
       "NumberOfInteriorWebs"},
      {"<NumberOfInteriorWebs Type='I'> 3 <", "<NumberOfInteriorWebs Type='I'> 4 <", "InteriorWebThicks"},
      {"\"INDIVIDUAL\"", "\"UNEQUAL\"", "InteriorWebType"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = good;
    const auto at = text.find(c.from);
    // Without this check a change in how numbers are written would leave the text undamaged and
    // the case would test nothing.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string(c.from).size(), c.to);
    BoxGirderShape loaded;
    try {
      persist_test::loadObject(text, loaded);
      // Reached only if the damaged document was accepted; the macro records the failure and
      // returns from the test, so later cases are not run.
      FAIL() << "loaded";
    } catch (const PersistenceException& error) {
      EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
    }
  }
}

}  // namespace girder_shape_test
