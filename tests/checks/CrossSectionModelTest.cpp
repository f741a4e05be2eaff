/*
 * Checks that a cross section and a flexural design record pick up the right steel from a bridge
 * span, and that the flexure section built on them gets matching areas and depths. A typical test
 * builds a span and a point on it, then either registers handlers on results() that answer
 * transport requests or puts real objects into input(). Data flows from
 * FlexDesignInfo::loadFromModel() through CrossSection::updateRebar() and updatePrestress() into
 * FlexureSection::setUp(), so the updates come before setUp(). The last test sets its layers by
 * hand instead, to compare unit systems.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CheckSectionFixture.h"
#include "CheckTestUnits.h"
#include "checks/CrossSection.h"
#include "checks/FlexDesignInfo.h"
#include "checks/FlexureSection.h"
#include "model/PrestressCable.h"
#include "model/ReinfFlexRow.h"
#include "model/SpanGeometry.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPrestress.h"
#include "model/TransportReinfFlex.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"

namespace {

using check_test::inch;
using check_test::ksi;
using check_test::mm;
using check_test::MPa;

// Absolute, in feet or square feet. It absorbs the rounding of positions that are added to span
// coordinates and subtracted again.
constexpr double kTol = 1e-9;

class CrossSectionModelTest : public CheckSectionTest {
 protected:
  // The raw pointer is taken before ownership moves to input(); tests use it to tell the cables
  // apart, and must not delete it.
  PrestressCable* addCable() {
    auto cable = std::make_unique<PrestressCable>();
    PrestressCable* made = cable.get();
    input().insertPrestressCable(std::move(cable), -1);
    return made;
  }
};

TEST_F(CrossSectionModelTest, TakesTheShapeAndMaterialAtThePoint) {
  Span* span = buildSpan(rectangle(8.0, 4.0));
  CrossSection section(pointOn(span, 30.0));
  ASSERT_NE(section.getShape(), nullptr);
  EXPECT_EQ(section.getShape()->getClassName(), "Rectangle");
  EXPECT_EQ(section.getMaterial(), modelConcrete_);
  EXPECT_EQ(section.getPoint(), &point_);

  // Without a point, shape and material are null, so callers have to test them before use.
  const CrossSection none;
  EXPECT_EQ(none.getShape(), nullptr);
  EXPECT_EQ(none.getMaterial(), nullptr);
}

// Two requests work together here: TransportPSreinf gives the steel at the point, then
// TransportPrestress is asked per tendon for the force of its cable.
TEST_F(CrossSectionModelTest, TendonsLandAtTheirSectionPositionWithTheirEffectiveForce) {
  Span* span = buildSpan(rectangle(8.0, 4.0));
  PrestressCable* first = addCable();
  PrestressCable* second = addCable();
  PrestressMaterial strand;
  BridgePoint* point = pointOn(span, 30.0);
  const Point3D top = spanPoint(*span, 30.0, "top");

  int forceRequests = 0;
  results().answer<TransportPSreinf>(ProviderKind::prestressLosses, [&](TransportPSreinf& request) {
    EXPECT_EQ(request.getPoint(), point);
    request.setFound(true);
    // The tendon pointers are null on purpose: the section has to work from the parallel lists of
    // materials, locations, areas and cables alone.
    request.setTendons({nullptr, nullptr, nullptr});
    request.setMaterials({&strand, &strand, &strand});
    // 0.5 right of the axis and 1.5 down; 1.25 left and 3.0 down; the third has no steel.
    request.setLocations({Point3D(top.getX(), top.getY() - 1.5, top.getZ() + 0.5),
                          Point3D(top.getX(), top.getY() - 3.0, top.getZ() - 1.25), top});
    // The zero area drops the third tendon before its force is requested. Its cable is `first`
    // again, so asking for it would raise forceRequests to 3.
    request.setAreas({0.01, 0.02, 0.0});
    request.setCables({first, second, first});
  });
  results().answer<TransportPrestress>(ProviderKind::prestressLosses, [&](TransportPrestress& request) {
    ++forceRequests;
    EXPECT_EQ(request.getDataKind(), 8);
    EXPECT_EQ(request.getMember(), span);
    ASSERT_EQ(request.getPoints().size(), 1u);
    EXPECT_EQ(request.getPoints()[0], point);
    // The axial value is negative for a stressed cable, and the section reports it with the sign
    // turned: -500000 becomes an effective force of 500000.
    const double axial = request.getObject() == first ? -500000.0 : 0.0;
    // The other five values are nonzero so that reading the wrong component would show, above all
    // for the second cable, whose force must be 0.
    request.setValues(point, SixValues{axial, 1.0, 2.0, 3.0, 4.0, 5.0});
  });

  CrossSection section(point);
  section.updatePrestress();
  const auto& tendons = section.getPrestress();
  ASSERT_EQ(tendons.size(), 2u);
  EXPECT_EQ(forceRequests, 2);
  // Section x runs from the left edge, so the offset from the axis is added to half the width of
  // 8: 0.5 + 4.0 = 4.5. Section y is the depth below the top.
  EXPECT_NEAR(tendons[0].getLocation().getX(), 0.5 + 4.0, kTol);
  EXPECT_NEAR(tendons[0].getLocation().getY(), 1.5, kTol);
  EXPECT_EQ(tendons[0].getArea(), 0.01);
  EXPECT_EQ(tendons[0].getMaterial(), &strand);
  EXPECT_EQ(tendons[0].getEffectiveForce(), 500000.0);
  EXPECT_NEAR(tendons[1].getLocation().getX(), -1.25 + 4.0, kTol);
  EXPECT_NEAR(tendons[1].getLocation().getY(), 3.0, kTol);
  EXPECT_EQ(tendons[1].getEffectiveForce(), 0.0);
  EXPECT_TRUE(section.hasPrestress());

  FlexureSection flexure;
  // A design record without a point adds no bar area; the call only completes the section before
  // setUp().
  section.updateRebar(FlexDesignInfo());
  flexure.setUp(&section, 1);
  EXPECT_NEAR(flexure.getAps(), 0.03, kTol);
  // The depth is weighted by area: (0.015 + 0.06) / 0.03 = 2.5, between the tendons at 1.5 and
  // 3.0.
  EXPECT_NEAR(flexure.getDp(), (0.01 * 1.5 + 0.02 * 3.0) / 0.03, kTol);
}

TEST_F(CrossSectionModelTest, NoTendonsWithoutCablesOffSpansOrWhenNoneIsFound) {
  Span* span = buildSpan(rectangle(8.0, 4.0));
  // The counter tells a request that was never sent from one that was answered with nothing; both
  // leave the tendon list empty.
  int asked = 0;
  bool found = false;
  PrestressMaterial strand;
  results().answer<TransportPSreinf>(ProviderKind::prestressLosses, [&](TransportPSreinf& request) {
    ++asked;
    request.setFound(found);
    // Steel is filled in although found is false, so an empty result proves that the flag decides
    // and not the lists.
    request.setMaterials({&strand});
    request.setLocations({Point3D()});
    request.setAreas({1.0});
  });
  CrossSection section(pointOn(span, 10.0));
  section.updatePrestress();
  EXPECT_TRUE(section.getPrestress().empty());
  EXPECT_EQ(asked, 0);  // the bridge has no cables

  addCable();
  section.updatePrestress();
  EXPECT_TRUE(section.getPrestress().empty());
  EXPECT_EQ(asked, 1);

  // This point belongs to no span. The bridge has a cable by now, yet `asked` stays at 1, so the
  // section gives up before sending a request.
  BridgePoint loose;
  CrossSection offSpan(&loose, rectangle(1.0, 1.0), &concrete());
  offSpan.updatePrestress();
  offSpan.updateRebar(FlexDesignInfo());
  EXPECT_TRUE(offSpan.getPrestress().empty());
  EXPECT_TRUE(offSpan.getRebar().empty());
  EXPECT_EQ(asked, 1);
}

TEST_F(CrossSectionModelTest, FacesWithoutModelBarsTakeTheDefaultCoverAndSteel) {
  struct Case {
    int unitSystem;
    SpecKind spec;
    double cover, fy, Es;
  };
  // The two defaults are rounded separately in each system and are not conversions of each other:
  // 75 mm is about 0.246 ft, while 3 in is 0.25 ft.
  const Case cases[] = {
      {ModelEnvironment::kSI, SpecKind::LrfdSI, mm(75.0), MPa(420.0), MPa(200000.0)},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, inch(3.0), ksi(60.0), ksi(29000.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitSystem);
    // The unit system is switched before the span is built and the design loaded, because the
    // defaults depend on it.
    use(c.unitSystem, c.spec);
    environment().manager().reset();
    Span* span = buildSpan(rectangle(8.0, 4.0));
    FlexDesignInfo design;
    design.setPoint(pointOn(span, 50.0));
    design.loadFromModel();
    for (const char* face : {"T", "B"}) {
      SCOPED_TRACE(face);
      // Starting at -1 makes the test fail if getLocation() leaves its outputs untouched, since 0
      // is a valid offset.
      double offset = -1.0, cover = -1.0;
      design.getLocation(face, offset, cover);
      EXPECT_EQ(offset, 0.0);
      EXPECT_NEAR(cover, c.cover, 1e-12);
      EXPECT_TRUE(check_test::nearRelative(design.getYieldStrength(face), c.fy, 1e-9));
      EXPECT_TRUE(check_test::nearRelative(design.getModulus(face), c.Es, 1e-9));
      EXPECT_EQ(design.getCurrentArea(face), 0.0);
      EXPECT_FALSE(design.isFromModel(face));
    }
    // Both faces are still without steel of their own, so a design run has to follow.
    EXPECT_TRUE(design.needsIteration());

    CrossSection section(design.getPoint());
    section.updateRebar(design);
    const auto& layers = section.getRebar();
    // Layers without area are kept, unlike tendons without area, because they carry the position
    // and strength that the design starts from. In US units they lie at 4.0 - 0.25 = 3.75 and at
    // 0.25.
    ASSERT_EQ(layers.size(), 2u);
    // "B" first, at the depth less the cover, then "T" at the cover; both on the axis.
    EXPECT_NEAR(layers[0].getLocation().getY(), 4.0 - c.cover, 1e-12);
    EXPECT_NEAR(layers[1].getLocation().getY(), c.cover, 1e-12);
    EXPECT_NEAR(layers[0].getLocation().getX(), 4.0, 1e-12);
    EXPECT_EQ(layers[0].getArea(), 0.0);
    EXPECT_TRUE(check_test::nearRelative(layers[1].getYieldStrength(), c.fy, 1e-9));
  }
}

TEST_F(CrossSectionModelTest, ModelBarsOfAFaceAreKeptAndTheOtherFaceIsDesigned) {
  Span* span = buildSpan(rectangle(8.0, 4.0));
  results().answer<TransportReinfFlex>(ProviderKind::bridgeModel, [](TransportReinfFlex& request) {
    // The handler is asked once per face by row location; refusing "T" sends that face to the
    // defaults while "B" keeps the model's bars.
    if (request.getRowLocation() != "B") return request.setFound(false);
    request.setFound(true);
    request.setTotalArea(0.05);
    request.setCentroid(-0.5, 0.25);
    request.setYieldStrength(7.0e6);
    request.setElasticModulus(4.0e9);
  });
  FlexDesignInfo design;
  design.setPoint(pointOn(span, 50.0));
  design.loadFromModel();
  EXPECT_TRUE(design.isFromModel("B"));
  EXPECT_FALSE(design.isFromModel("T"));
  EXPECT_EQ(design.getModelArea("B"), 0.05);
  EXPECT_EQ(design.getCurrentArea("B"), 0.05);
  EXPECT_EQ(design.getYieldStrength("B"), 7.0e6);
  EXPECT_EQ(design.getModulus("B"), 4.0e9);
  double offset = 0.0, cover = 0.0;
  design.getLocation("B", offset, cover);
  EXPECT_EQ(offset, -0.5);
  EXPECT_EQ(cover, 0.25);
  // The top face still gets the metric default. The value is about 4.2e9, so 1e-3 is a tight
  // tolerance here.
  EXPECT_NEAR(design.getModulus("T"), MPa(200000.0), 1e-3);

  CrossSection section(design.getPoint());
  section.updateRebar(design);
  // The centroid offset is added to half the width, 4.0 - 0.5 = 3.5, and the cover is measured up
  // from the bottom, 4.0 - 0.25 = 3.75.
  EXPECT_NEAR(section.getRebar()[0].getLocation().getX(), 3.5, 1e-12);
  EXPECT_NEAR(section.getRebar()[0].getLocation().getY(), 3.75, 1e-12);
  EXPECT_EQ(section.getRebar()[0].getArea(), 0.05);

  // The model face keeps its state and area whatever the checks report.
  design.update("B", 0.2, true, true, 1.0, 2.0);
  EXPECT_EQ(design.getState("B"), "init");
  EXPECT_EQ(design.getCurrentArea("B"), 0.05);
  EXPECT_TRUE(design.getTrialAreas("B").empty());
  // A false third argument means that no check applied, which settles the face. The bottom stays
  // "init" but needs no iteration because its bars come from the model.
  design.update("T", 0.0, false, false, 0.0, 0.0);
  EXPECT_EQ(design.getState("T"), "notApplic");
  EXPECT_FALSE(design.needsIteration());
}

// The model's own answer: three single 25 bars across the bottom, 50 mm clear of the soffit.
TEST_F(CrossSectionModelTest, BarsOfTheModelReachTheSectionThroughTheModelsAnswer) {
  // No handler is registered here: the row goes into input() and the request is answered from it,
  // so this covers the path that the previous test replaces.
  Span* span = buildSpan(rectangle(8.0, 4.0));
  auto steel = std::make_unique<SteelMaterial>();
  SteelMaterial* mild = steel.get();
  input().insertMaterial(std::move(steel), -1);
  auto row = std::make_unique<ReinfFlexRow>();
  row->setSpan(span);
  row->setMaterial(mild);
  row->setRowLocation("B");
  row->setLayoutType(0, "N");
  row->setNumBundles(3);
  row->setWidth(0, 2.0);
  row->setSpacing(1, 1.0);
  row->setLength(1, 60.0);
  // The row is computed after its setters and before it is handed over, because the raw `row` can
  // no longer be used after the move.
  row->compute();
  input().insertReinforcementFlexure(std::move(row), -1);

  FlexDesignInfo design;
  design.setPoint(pointOn(span, 20.0));
  design.loadFromModel();
  ASSERT_TRUE(design.isFromModel("B"));
  EXPECT_FALSE(design.isFromModel("T"));
  // One bar has 510 mm2, so the three give 1530 mm2, about 0.01647 square feet.
  const double bar = check_test::mm2(510.0);
  EXPECT_NEAR(design.getModelArea("B"), 3.0 * bar, 1e-15);
  EXPECT_TRUE(check_test::nearRelative(design.getYieldStrength("B"), MPa(420.0), 1e-9));
  double offset = 1.0, cover = 0.0;
  design.getLocation("B", offset, cover);
  EXPECT_NEAR(offset, 0.0, 1e-12);
  // The cover reaches to the bar centre, not to its surface: 50 + 14.351 = 64.351 mm.
  EXPECT_NEAR(cover, mm(50.0 + 28.702 / 2.0), 1e-12);

  CrossSection section(design.getPoint());
  section.updateRebar(design);
  section.updatePrestress();
  FlexureSection flexure;
  // Face 1 puts the bottom steel in tension and measures depths from the top, so the bottom bars
  // become As and the top layer Asc.
  flexure.setUp(&section, 1);
  EXPECT_NEAR(flexure.getAs(), 3.0 * bar, 1e-15);
  EXPECT_NEAR(flexure.getDs(), 4.0 - cover, 1e-12);
  // The top face has no bars yet: its layer, without area, is the compression fallback.
  EXPECT_NEAR(flexure.getAsc(), 0.0, 1e-15);
  EXPECT_NEAR(flexure.getDsc(), mm(75.0), 1e-12);
}

TEST_F(CrossSectionModelTest, BoxGirderBarsSitInTheMiddleOfTheirSlab) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  environment().manager().reset();
  // The shape is created after the switch to US units. Its slabs are 8 in and 6 in thick, so the
  // bars lie 4 in and 3 in from their faces; the 4 in differs from the usual 3 in default.
  Span* span = buildSpan(std::make_unique<BoxGirderShape>());
  FlexDesignInfo design;
  design.setPoint(pointOn(span, 50.0));
  design.loadFromModel();
  double offset = 0.0, cover = 0.0;
  design.getLocation("T", offset, cover);
  EXPECT_NEAR(cover, inch(8.0) / 2.0, 1e-12);
  design.getLocation("B", offset, cover);
  EXPECT_NEAR(cover, inch(6.0) / 2.0, 1e-12);
}

TEST_F(CrossSectionModelTest, PointsOffASpanLoadNothing) {
  FlexDesignInfo design;
  BridgePoint loose;
  design.setPoint(&loose);
  design.loadFromModel();
  // The 7.0 values show that a known face overwrites the outputs even when nothing was loaded.
  double offset = 7.0, cover = 7.0;
  design.getLocation("T", offset, cover);
  EXPECT_EQ(cover, 0.0);
  EXPECT_EQ(design.getYieldStrength("T"), 0.0);
  // An unknown face answers 0 and leaves the outputs alone.
  design.getLocation("X", offset, cover);
  // This 0 was written by the "T" call above; the call for "X" did not touch it.
  EXPECT_EQ(offset, 0.0);
  EXPECT_EQ(design.getCurrentArea("X"), 0.0);
  EXPECT_EQ(design.getState("X"), "");
}

// The same girder entered in metric and in inch-pound values is the same section inside.
TEST_F(CrossSectionModelTest, TheSameSectionInSIAndUSUnitsGivesTheSameDepthsAndAreas) {
  struct Entry {
    int unitSystem;
    SpecKind spec;
    const char *width, *depth, *area, *topY, *bottomY, *tendonY, *tendonArea;
  };
  // Both rows describe one girder: 2438.4 mm is 8 ft, 645.16 mm2 is 1 in2 and 1143.0 mm is 45 in.
  const Entry entries[] = {
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "2438.4 mm", "1219.2 mm", "645.16 mm2", "76.2 mm",
       "1143.0 mm", "1066.8 mm", "1290.32 mm2"},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, "8.0 ft", "4.0 ft", "1.0 in2", "3.0 in", "45.0 in", "42.0 in",
       "2.0 in2"},
  };
  std::vector<FlexureSection> sections;
  PrestressMaterial strand;
  std::vector<std::unique_ptr<CrossSection>> crossSections;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.unitSystem);
    use(e.unitSystem, e.spec);
    // The text carries its unit and is parsed into internal units. The error flag is read right
    // after each parse, so a bad entry is reported with its own text.
    auto value = [](const char* text) {
      const double v = unitConverter.parseValue(text);
      EXPECT_FALSE(unitConverter.hasError()) << text;
      return v;
    };
    auto section =
        std::make_unique<CrossSection>(nullptr, rectangle(value(e.width), value(e.depth)), &concrete());
    RebarReinforcing top, bottom;
    top.set(value(e.area), Point2D(value(e.width) / 2.0, value(e.topY)), 1.0, 1.0);
    bottom.set(2.0 * value(e.area), Point2D(value(e.width) / 2.0, value(e.bottomY)), 1.0, 1.0);
    section->setRebar({top, bottom});
    section->setPrestress({PrestressReinforcing(
        value(e.tendonArea), Point2D(value(e.width) / 2.0, value(e.tendonY)), &strand, 1.0)});
    // The push order gives indices 0 and 1 for the metric section with faces 1 and -1, and 2 and 3
    // for the US one; the comparison below relies on it.
    for (int face : {1, -1}) {
      sections.emplace_back();
      sections.back().setUp(section.get(), face);
    }
    // Ownership is kept until the end of the test, so the address passed to setUp() stays valid.
    // Moving the unique_ptr does not move the section.
    crossSections.push_back(std::move(section));
  }
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const FlexureSection& si = sections[i];
    // The same face of the other unit system lies two entries further on.
    const FlexureSection& us = sections[i + 2];
    const double pairs[][2] = {
        {si.getH(), us.getH()},     {si.getB(), us.getB()},     {si.getAs(), us.getAs()},
        {si.getDs(), us.getDs()},   {si.getDt(), us.getDt()},   {si.getAsc(), us.getAsc()},
        {si.getDsc(), us.getDsc()}, {si.getAps(), us.getAps()}, {si.getDp(), us.getDp()},
        {si.getAg(), us.getAg()},   {si.getI(), us.getI()},     {si.getYt(), us.getYt()}};
    for (const auto& pair : pairs) {
      // Each value must be positive, or two sections that both failed to fill it would agree at 0.
      EXPECT_GT(pair[1], 0.0);
      EXPECT_TRUE(check_test::nearRelative(pair[0], pair[1], 1e-9)) << pair[0] << " " << pair[1];
    }
  }
}

}  // namespace
