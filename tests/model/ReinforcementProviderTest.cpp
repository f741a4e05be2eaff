/*
 * Checks how reinforcement near a point of a span is gathered into one answer, and how rows and
 * stirrup groups are turned into lines for drawing. A request object carries the question in and
 * the result out: the provider picks the pieces that cover the point, lists them, and forms totals
 * and weighted averages. When nothing matches, the list is emptied but the totals keep their
 * previous values, so a caller has to look at the returned flag first. The drawing tests send a
 * row or a group through a line request and check the stations, heights and label that come back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/ReinforcementProvider.h"
#include "model/ReinforcementTestSupport.h"
#include "model/TransportLine.h"
#include "model/TransportReinfFlex.h"
#include "model/TransportReinfShear.h"
#include "sections/ReinfBundle.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "support/ModelEnvironment.h"

namespace reinforcement_provider_test {

constexpr double kM = 1.0 / 0.3048;
constexpr double kMm = kM / 1000.0;
// Passed to EXPECT_NEAR as an absolute bound, on areas in square feet.
constexpr double kRel = 1e-12;

class ReinforcementProviderTest : public ModelTest {
 protected:
  ReinforcementProviderTest() {
    strong_.setFy(500.0 * kMPa());
    strong_.compute();
  }
  // A function rather than a constant, so the converter is asked only when a test runs and not
  // during static initialisation.
  static double kMPa() { return unitConverter.parseValue("1.0 MPa"); }

  SpanRow spans_{{30 * kM}};
  SteelMaterial mild_;    // 420 MPa
  SteelMaterial strong_;  // 500 MPa
};

TEST_F(ReinforcementProviderTest, RowsOfALocationSumTheirBundles) {
  // Three bundles of a (one 25 bar each) and two of b (two 25 bars side by side).
  ReinfFlexRow first;
  first.setSpan(spans_.span(0));
  first.setMaterial(&mild_);
  first.setLayoutType(0, "N");
  first.setNumBundles(3);
  first.setWidth(0, 0.6 * kM);
  first.setSpacing(1, 0.3 * kM);
  first.setLength(1, 20 * kM);
  first.compute();
  ReinfFlexRow second;
  second.setSpan(spans_.span(0));
  second.setMaterial(&strong_);
  second.setLayoutType(0, "N");
  second.setNumBundles(2);
  second.setWidth(0, 1.0 * kM);
  // Two bundles 1.0 m apart would stand at -0.5 m and +0.5 m. The offset of 0.5 m, set for both
  // ends, moves them to 0 and 1.0 m.
  second.setSpacing(1, 1.0 * kM);
  second.setOffset(0, 0.5 * kM);
  second.setOffset(1, 0.5 * kM);
  second.setCover(0, 100 * kMm);
  second.setCover(1, 100 * kMm);
  // The bundle is changed and recomputed as a copy, then handed back, and the row is computed
  // again afterwards so that it works with the doubled bar area.
  ReinfBundle pair = *second.getBundle();
  pair.setBundleType("2H");
  pair.compute();
  second.setBundle(pair);
  second.compute();
  ReinfFlexRow top;
  top.setSpan(spans_.span(0));
  top.setMaterial(&mild_);
  top.setRowLocation("T");
  // The top row stands between the two bottom rows on purpose: it must be skipped, and index 1 of
  // the answer is then the second matching row, not the second entry of this list.
  std::vector<ReinfFlex*> rows = {&first, &top, &second};

  const double a = 510.0 * kMm * kMm;
  const double b = 2 * a;
  const double d = 28.702 * kMm;
  const double fy1 = mild_.getFy();
  const double fy2 = strong_.getFy();
  TransportReinfFlex request;
  request.setRowLocation("B");
  ASSERT_TRUE(provideReinfFlex(rows, spans_.span(0), 5 * kM, 0, request));
  EXPECT_TRUE(request.isFound());
  ASSERT_EQ(request.getNumRows(), 2);
  EXPECT_NEAR(request.getTotalArea(), 3 * a + 2 * b, kRel);
  // Across: the first row centred on 0, the second's bundles at 0 and 1.0 m.
  double across = 0.0;
  double fromFace = 0.0;
  request.getCentroid(across, fromFace);
  // The averages are weighted by area. With b = 2a the total is 7a, so the centroid lies 2a * 1.0
  // m / 7a = 0.286 m across.
  EXPECT_NEAR(across, (3 * a * 0.0 + b * 0.0 + b * 1.0 * kM) / (3 * a + 2 * b), 1e-12);
  const double z1 = 50 * kMm + d / 2;
  const double z2 = 100 * kMm + d / 2;
  // The bar centres lie 64.351 mm and 114.351 mm from the face, which gives (3 * 64.351 + 4 *
  // 114.351) / 7 = 92.9 mm. The pair lies side by side, so half of one bar diameter is added to
  // the cover, as for a single bar.
  EXPECT_NEAR(fromFace, (3 * a * z1 + 2 * b * z2) / (3 * a + 2 * b), 1e-12);
  // In numbers, (3 * 420 + 4 * 500) / 7 is about 465.7 MPa.
  EXPECT_NEAR(request.getYieldStrength(), (3 * a * fy1 + 2 * b * fy2) / (3 * a + 2 * b), 1e-6);
  // The two steels differ only in yield strength, so the weighted modulus must equal that of
  // either one.
  EXPECT_NEAR(request.getElasticModulus(), mild_.getElasticModulus(), 1e-3);
  EXPECT_NEAR(request.getRowBundleArea(1), b, kRel);
  std::vector<double> ys, zs;
  request.getRowCoordinates(1, ys, zs);
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_NEAR(ys[1], 1.0 * kM, 1e-12);

  // Nothing of that location: found false, no rows, the summary as it was.
  request.setRowLocation("X");
  EXPECT_FALSE(provideReinfFlex(rows, spans_.span(0), 5 * kM, 0, request));
  EXPECT_FALSE(request.isFound());
  EXPECT_EQ(request.getNumRows(), 0);
  EXPECT_NEAR(request.getTotalArea(), 3 * a + 2 * b, kRel);
  // Off the rows.
  request.setRowLocation("B");
  // At 25 m the point is past the first row's 20 m and past the second row's default length.
  EXPECT_FALSE(provideReinfFlex(rows, spans_.span(0), 25 * kM, 0, request));
  // Not a span.
  EXPECT_FALSE(provideReinfFlex(rows, &mild_, 5 * kM, 0, request));
  EXPECT_FALSE(provideReinfFlex(rows, nullptr, 5 * kM, 0, request));
}

TEST_F(ReinforcementProviderTest, APointAtARowsEndCountsOnlyOnItsSide) {
  ReinfFlexRow row;  // 0 to 10 m
  row.setSpan(spans_.span(0));
  row.setMaterial(&mild_);
  std::vector<ReinfFlex*> rows = {&row};
  ReinfShearStirrup group;  // 0 to 6 m
  group.setSpan(spans_.span(0));
  group.setMaterial(1, &mild_);
  std::vector<ReinfShear*> groups = {&group};
  // Side 1 looks at the point from behind, side 2 from ahead, and 0 accepts either. At 10 m the
  // row therefore counts for 1 and 0 but not for 2, while at its start at 0.0 it counts for 2 and
  // 0 but not for 1.
  const struct {
    double d;
    int side;
    bool flexure;
    bool shear;
  } cases[] = {
      {10 * kM, 1, true, false}, {10 * kM, 2, false, false}, {10 * kM, 0, true, false},
      {6 * kM, 1, true, true},   {6 * kM, 2, true, false},   {0.0, 1, false, false},
      {0.0, 2, true, true},      {0.0, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + " side " + std::to_string(c.side));
    TransportReinfFlex flexure;
    flexure.setRowLocation("B");
    EXPECT_EQ(provideReinfFlex(rows, spans_.span(0), c.d, c.side, flexure), c.flexure);
    TransportReinfShear shear;
    EXPECT_EQ(provideReinfShear(groups, spans_.span(0), c.d, c.side, shear), c.shear);
  }
}

TEST_F(ReinforcementProviderTest, StirrupGroupsGiveTheirEffectiveSpacing) {
  ReinfShearStirrup first;  // 2 legs of 16 at 450 mm
  first.setSpan(spans_.span(0));
  first.setMaterial(1, &mild_);
  ReinfShearStirrup second;  // 4 legs of 16 at 200 mm, stronger steel
  second.setSpan(spans_.span(0));
  second.setMaterial(1, &strong_);
  second.setNumVertLegs(1, 4);
  second.setSpacing(1, 200 * kMm);
  std::vector<ReinfShear*> groups = {&first, &second};

  const double ab = 199.0 * kMm * kMm;
  const double av1 = 2 * ab;
  const double av2 = 4 * ab;
  const double s1 = 450 * kMm;
  const double s2 = 200 * kMm;
  TransportReinfShear request;
  ASSERT_TRUE(provideReinfShear(groups, spans_.span(0), 3 * kM, 0, request));
  ASSERT_EQ(request.getNumSegments(), 2);
  // Each group contributes its leg area per unit length, and the equivalent spacing is the total
  // area divided by that sum. Per bar area this is 6 / (2 / 450 + 4 / 200) = 245.5 mm, closer to
  // the denser group than the plain mean of 325 mm.
  EXPECT_NEAR(request.getEquivalentSpacing(), (av1 + av2) / (av1 / s1 + av2 / s2), 1e-12);
  EXPECT_NEAR(request.getTotalAv(), av1 + av2, 1e-14);
  // Bundle area counts one bundle per group and ignores the number of legs, unlike Av above.
  EXPECT_NEAR(request.getTotalBundleArea(), 2 * ab, 1e-14);
  EXPECT_NEAR(request.getYieldStrength(), (av1 * mild_.getFy() + av2 * strong_.getFy()) / (av1 + av2), 1e-6);
  EXPECT_NEAR(request.getSegmentSpacing(1), s2, 1e-14);
  EXPECT_NEAR(request.getSegmentAv(0), av1, 1e-14);

  // Groups without legs: found, and the averages 0.0 rather than undefined.
  first.setNumVertLegs(1, 0);
  second.setNumVertLegs(1, 0);
  ASSERT_TRUE(provideReinfShear(groups, spans_.span(0), 3 * kM, 0, request));
  EXPECT_EQ(request.getEquivalentSpacing(), 0.0);
  EXPECT_EQ(request.getTotalAv(), 0.0);
  EXPECT_EQ(request.getYieldStrength(), 0.0);
  EXPECT_EQ(request.getElasticModulus(), 0.0);

  // Nothing at the point: the summary as it was.
  request.setTotalAv(7.0);
  EXPECT_FALSE(provideReinfShear(groups, spans_.span(0), 12 * kM, 0, request));
  EXPECT_EQ(request.getNumSegments(), 0);
  EXPECT_EQ(request.getTotalAv(), 7.0);
}

TEST_F(ReinforcementProviderTest, BarsWithoutAreaGiveZeroAverages) {
  ReinfFlexRow row;
  row.setSpan(spans_.span(0));
  row.setMaterial(&mild_);
  ReinfBundle empty = *row.getBundle();
  empty.setBarType("A");
  // A bundle of given area is the way to get a row that covers the point but weighs nothing in the
  // averages.
  empty.setBarArea(0.0);
  empty.compute();
  row.setBundle(empty);
  std::vector<ReinfFlex*> rows = {&row};
  TransportReinfFlex request;
  request.setRowLocation("B");
  ASSERT_TRUE(provideReinfFlex(rows, spans_.span(0), 1 * kM, 0, request));
  // Starting from -1.0 proves that getCentroid writes both values, even when the total area is 0.
  double across = -1.0;
  double fromFace = -1.0;
  request.getCentroid(across, fromFace);
  EXPECT_EQ(request.getTotalArea(), 0.0);
  EXPECT_EQ(request.getYieldStrength(), 0.0);
  EXPECT_EQ(across, 0.0);
  EXPECT_EQ(fromFace, 0.0);
}

TEST_F(ReinforcementProviderTest, LineRequestsOnlyForReinforcement) {
  RectangleShape shape;
  ReinfFlexRow row;
  ReinfShearStirrup group;
  // The object's type alone decides. The row and the group have no span here and are still
  // answered, while a material, a shape or a null pointer is turned down.
  const struct {
    BridgeObject* object;
    bool answered;
  } cases[] = {{&mild_, false}, {&shape, false}, {nullptr, false}, {&row, true}, {&group, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object != nullptr ? c.object->getClassName() : "none");
    TransportLine line;
    line.setBridgeObject(c.object);
    EXPECT_EQ(provideReinforcementLine(line), c.answered);
  }
  EXPECT_EQ(sideCharacter(1), '-');
  EXPECT_EQ(sideCharacter(2), '+');
  EXPECT_EQ(sideCharacter(0), '0');
  // A side outside the known values falls back to '0', the same as either side.
  EXPECT_EQ(sideCharacter(7), '0');
}

}  // namespace reinforcement_provider_test

namespace reinforcement_provider_test {

class ReinforcementDrawingTest : public ModelTest {};

TEST_F(ReinforcementDrawingTest, RowIsSampledEveryTenthOfASpanAndAtSegmentEnds) {
  SpanRow spans({40 * kM});
  RectangleShape rectangle;
  rectangle.setWidth(4.0 * kM);
  rectangle.setDepth(1.0 * kM);
  rectangle.compute();
  spans.span(0)->setSectionShapes({&rectangle, &rectangle}, {0.0, 40 * kM});
  ReinfFlexRow row;
  row.setName("Bottom");
  row.setSpan(spans.span(0));
  row.setLayoutType(0, "N");
  row.setNumBundles(2);
  row.setWidth(0, 1.0 * kM);
  row.setSpacing(1, 1.0 * kM);
  // The segments meet at 12 m, which is already a tenth point of the 40 m span (3 * 4 m), so the
  // joint adds no extra station.
  row.setLength(1, 12 * kM);
  row.appendSegment(1);
  row.setLength(2, 28 * kM);
  row.compute();
  TransportLine line;
  line.setBridgeObject(&row);
  ASSERT_TRUE(provideReinforcementLine(line));
  // Stations 0, 4, ..., 40 m: ten segments per bundle.
  const std::vector<Point3D> starts = line.getSegmentStarts();
  const std::vector<Point3D> ends = line.getSegmentEnds();
  ASSERT_EQ(starts.size(), 20u);
  // Heights are measured from the middle of the 1 m deep section: 50 mm of cover plus half a bar,
  // less 500 mm, puts the bars at about -435.6 mm.
  const double y = 50 * kMm + 28.702 * kMm / 2 - 0.5 * kM;
  for (std::size_t j = 0; j < 10; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(starts[j].getX(), 4.0 * kM * j, 1e-9);
    EXPECT_NEAR(ends[j].getX(), 4.0 * kM * (j + 1), 1e-9);
    EXPECT_NEAR(starts[j].getY(), y, 1e-9);
    EXPECT_NEAR(starts[j].getZ(), -0.5 * kM, 1e-9);
    // Segments are listed bundle by bundle, so the second bundle begins at index 10 and has the
    // same stations on the other side of the centre line.
    EXPECT_NEAR(starts[10 + j].getZ(), 0.5 * kM, 1e-9);
  }
  EXPECT_EQ(line.getLabelText(), "Bottom");
  EXPECT_NEAR(line.getLabelPoint().getX(), 0.0, 1e-12);

  // A row without a span has no place to be drawn, and filling a line from it must leave the line
  // empty instead of failing.
  ReinfFlexRow unplaced;
  TransportLine none;
  unplaced.fillTransportLine(none);
  EXPECT_TRUE(none.getSegmentStarts().empty());
}

TEST_F(ReinforcementDrawingTest, StirrupsStandAtTheirPlaces) {
  SpanRow spans({30 * kM});
  RectangleShape rectangle;
  spans.span(0)->setSectionShapes({&rectangle, &rectangle}, {0.0, 30 * kM});
  ReinfShearStirrup group;  // 14 two-leg hoops over 6 m
  group.setName("Stirrups");
  group.setSpan(spans.span(0));
  TransportLine line;
  line.setBridgeObject(&group);
  ASSERT_TRUE(provideReinforcementLine(line));
  const std::vector<Point3D> starts = line.getSegmentStarts();
  // A closed hoop of five points gives four line segments, so 14 hoops make 56.
  ASSERT_EQ(starts.size(), 14u * 4u);
  EXPECT_NEAR(starts.front().getX(), 0.075 * kM, 1e-9);
  EXPECT_NEAR(starts.back().getX(), 6.0 * kM - 0.075 * kM, 1e-9);
  EXPECT_EQ(line.getLabelText(), "Stirrups");
}

}  // namespace reinforcement_provider_test
