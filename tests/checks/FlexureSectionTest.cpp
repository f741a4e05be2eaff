/*
 * Checks how a cross-section is turned into the numbers that flexure needs for one face: width,
 * depth, flange and web sizes, and steel areas with their depths. A test builds a CrossSection,
 * gives it rebar and prestress, calls setUp with a face number and reads the getters. Both kinds
 * of steel must be set beforehand, even as empty lists, because setUp raises an error otherwise.
 * Lengths are in internal feet, and depths run from the compression face, so the same bar has a
 * different depth for another face.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CheckSectionFixture.h"
#include "CheckTestUnits.h"
#include "checks/CrossSection.h"
#include "checks/FlexureException.h"
#include "checks/FlexureSection.h"
#include "checks/Reinforcing.h"
#include "core/MessagePump.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"

namespace flexure_section_test {

using check_test::inch;
using ::testing::HasSubstr;

constexpr double kTol = 1e-12;

// The default strengths 1.0 and 2.0 are plain numbers without physical meaning, good enough where
// areas and depths are examined; the test of the strengths passes distinct values.
RebarReinforcing layerAt(double area, double x, double y, double fy = 1.0, double Es = 2.0) {
  RebarReinforcing layer;
  layer.set(area, Point2D(x, y), fy, Es);
  return layer;
}

class FlexureSectionTest : public CheckSectionTest {
 protected:
  // An 8 wide, 4 deep rectangle (internal feet) of the test's concrete with the given steel.
  CrossSection rectangleSection(std::vector<RebarReinforcing> layers = {},
                                std::vector<PrestressReinforcing> tendons = {}) {
    CrossSection section(nullptr, rectangle(8.0, 4.0), &concrete());
    // Both setters run even for empty lists. They mark the steel as updated, and without that
    // setUp raises a programmer error when it reads it.
    section.setRebar(std::move(layers));
    section.setPrestress(std::move(tendons));
    return section;
  }
};

TEST_F(FlexureSectionTest, RectangleDimensionsAndPropertiesFollowTheFace) {
  const CrossSection section = rectangleSection();
  struct Case {
    int face;
    double b, h, I, yc, yt;
  };
  const double Ixx = 8.0 * 64.0 / 12.0;
  const double Iyy = 4.0 * 512.0 / 12.0;
  const Case cases[] = {
      {1, 8.0, 4.0, Ixx, 2.0, 2.0},
      {-1, 8.0, 4.0, Ixx, 2.0, 2.0},
      {2, 4.0, 8.0, Iyy, 4.0, 4.0},
      {-2, 4.0, 8.0, Iyy, 4.0, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    FlexureSection flexure;
    flexure.setUp(&section, c.face);
    EXPECT_NEAR(flexure.getB(), c.b, kTol);
    EXPECT_NEAR(flexure.getH(), c.h, kTol);
    EXPECT_EQ(flexure.getHf(), 0.0);
    EXPECT_EQ(flexure.getBw(), 0.0);
    EXPECT_NEAR(flexure.getTensionFlangeArea(), 8.0, kTol);
    EXPECT_EQ(flexure.getMinExteriorWeb(), 0.0);
    EXPECT_NEAR(flexure.getAg(), 32.0, kTol);
    EXPECT_NEAR(flexure.getI(), c.I, 1e-9);
    EXPECT_NEAR(flexure.getYc(), c.yc, kTol);
    EXPECT_NEAR(flexure.getYt(), c.yt, kTol);
    EXPECT_EQ(flexure.getCrossSection(), &section);
    EXPECT_EQ(flexure.getMaterial(), &concrete());
    EXPECT_EQ(flexure.getFc(), concrete().getFprimeC());
    EXPECT_EQ(flexure.getEc(), concrete().getElasticModulus());
    EXPECT_EQ(flexure.getUnitWeight(), concrete().getUnitWeight());
    // Zero stands for a modulus of rupture the user has not given. Once one is set on the
    // material, a newly set up section reports it, 5000 below.
    EXPECT_EQ(flexure.getFr(), 0.0);
    EXPECT_FALSE(flexure.hasPrestress());
  }
  concrete().setFrByUser(true);
  concrete().setFr(5000.0);
  concrete().compute();
  FlexureSection flexure;
  flexure.setUp(&section, 1);
  EXPECT_EQ(flexure.getFr(), 5000.0);
}

TEST_F(FlexureSectionTest, GirderFlangesAndWebsFollowTheFace) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  // The default box: 40 ft wide, 3 ft overhangs and 2 ft slants each side, 8 in top and 6 in
  // bottom slab, three 12 in interior webs; the right exterior web made 14 in.
  auto box = std::make_unique<BoxGirderShape>();
  box->setExteriorWebThick(1, inch(14.0));
  box->compute();
  CrossSection section(nullptr, std::move(box), &concrete());
  section.setRebar({});
  section.setPrestress({});

  FlexureSection positive;
  positive.setUp(&section, 1);
  EXPECT_NEAR(positive.getH(), 5.0, kTol);
  EXPECT_NEAR(positive.getB(), 40.0, kTol);
  EXPECT_NEAR(positive.getHf(), inch(8.0), kTol);
  // In positive bending the bottom slab is in tension, and its width is 40 - 2 x 3 - 2 x 2 = 30
  // ft. The web width below sums the three interior webs, 3 x 1 ft, and the exterior ones, 1 ft
  // and 14 in, to 5.17 ft.
  EXPECT_NEAR(positive.getTensionFlangeArea(), inch(6.0) * 30.0, kTol);
  EXPECT_NEAR(positive.getBw(), 3.0 + 1.0 + inch(14.0), kTol);
  EXPECT_NEAR(positive.getMinExteriorWeb(), 1.0, kTol);

  FlexureSection negative;
  negative.setUp(&section, -1);
  // Turning the section over exchanges the slabs: the bottom one, 30 ft by 6 in, is now the
  // compression flange and the 40 ft top slab the tension flange. The webs do not change.
  EXPECT_NEAR(negative.getB(), 30.0, kTol);
  EXPECT_NEAR(negative.getHf(), inch(6.0), kTol);
  EXPECT_NEAR(negative.getTensionFlangeArea(), inch(8.0) * 40.0, kTol);
  EXPECT_NEAR(negative.getBw(), positive.getBw(), kTol);

  // Individual interior webs add up one by one.
  auto individual = std::make_unique<BoxGirderShape>();
  individual->setInteriorWebType(GirderShape::INDIVIDUAL);
  individual->setInteriorWebThicks({inch(10.0), inch(11.0), inch(13.0)});
  individual->setInteriorWebDists({8.0, 8.0, 8.0});
  individual->compute();
  CrossSection webs(nullptr, std::move(individual), &concrete());
  webs.setRebar({});
  webs.setPrestress({});
  FlexureSection three;
  three.setUp(&webs, 1);
  EXPECT_NEAR(three.getBw(), inch(10.0 + 11.0 + 13.0) + 2.0, kTol);
}

TEST_F(FlexureSectionTest, SectionsTheFlexureCodeCannotTakeAreRefused) {
  auto expectRefusal = [](const CrossSection& section, int face, bool single, const std::string& message) {
    FlexureSection flexure;
    try {
      flexure.setUp(&section, face, single);
      ADD_FAILURE() << "no exception for " << message;
    } catch (const FlexureException& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  const CrossSection plain = rectangleSection();
  expectRefusal(plain, 1, true, "Single girder design has not been implemented");

  CrossSection box(nullptr, std::make_unique<BoxGirderShape>(), &concrete());
  box.setRebar({});
  box.setPrestress({});
  expectRefusal(box, 2, false, "Strong axis bending has not been implemented for Box Girders");
  expectRefusal(box, -2, false, "Strong axis bending has not been implemented for Box Girders");
  // This section and the ones built after it have no rebar or prestress set. The expected messages
  // thus also require setUp to judge shape and material before it reads the steel, which would
  // raise the programmer error instead.
  CrossSection tee(nullptr, std::make_unique<TGirderShape>(), &concrete());
  expectRefusal(tee, 2, false, "Strong axis bending has not been implemented for Box Girders");

  auto octagon = std::make_unique<OctagonShape>();
  octagon->compute();
  CrossSection eight(nullptr, std::move(octagon), &concrete());
  expectRefusal(eight, 1, false, "Flexure has not been implemented for Octagon shapes");

  SteelMaterial steel;
  CrossSection wrongMaterial(nullptr, rectangle(1.0, 1.0), &steel);
  expectRefusal(wrongMaterial, 1, false, "Missing or invalid cross section material");
  CrossSection noMaterial(nullptr, rectangle(1.0, 1.0), nullptr);
  expectRefusal(noMaterial, 1, false, "Missing or invalid cross section material");
  expectRefusal(plain, 0, false, "Unknown flexure face 0");
}

TEST_F(FlexureSectionTest, LayersSplitIntoTensionAndCompressionByThirdsOfTheDepth) {
  const double h = 4.0;
  struct Case {
    const char* name;
    int face;
    std::vector<RebarReinforcing> layers;
    double As, ds, dt, Asc, dsc;
    std::size_t kept;
  };
  // With h = 4, tension steel lies deeper than 2h/3 = 2.667 and compression steel above h/3 =
  // 1.333. A layer exactly on a third is kept but counts on neither side, and one on or outside a
  // face is dropped. A tension layer without area still sets ds and dt, though it is not kept. For
  // face 2 the depth runs from x = 8: the bar at x = 1 has depth 7 and is the tension steel.
  const std::vector<Case> cases = {
      {"two tension layers",
       1,
       {layerAt(1.0, 4.0, 0.8 * h), layerAt(1.0, 4.0, 0.9 * h)},
       2.0,
       0.85 * h,
       0.9 * h,
       0.0,
       0.0,
       2},
      {"the thirds themselves",
       1,
       {layerAt(1.0, 4.0, h / 3.0), layerAt(1.0, 4.0, 2.0 * h / 3.0)},
       0.0,
       0.0,
       0.0,
       0.0,
       0.0,
       2},
      {"on and beyond the faces",
       1,
       {layerAt(1.0, 4.0, 0.0), layerAt(1.0, 4.0, h), layerAt(1.0, 4.0, -1.0)},
       0.0,
       0.0,
       0.0,
       0.0,
       0.0,
       0},
      {"a tension layer without area",
       1,
       {layerAt(0.0, 4.0, 0.95 * h)},
       0.0,
       0.95 * h,
       0.95 * h,
       0.0,
       0.0,
       0},
      {"both sides",
       1,
       {layerAt(3.0, 4.0, 0.9 * h), layerAt(1.0, 4.0, 0.1 * h), layerAt(1.0, 4.0, 0.2 * h)},
       3.0,
       0.9 * h,
       0.9 * h,
       2.0,
       0.15 * h,
       3},
      {"compression at the bottom",
       -1,
       {layerAt(2.0, 4.0, 0.1 * h), layerAt(1.0, 4.0, 0.9 * h)},
       2.0,
       0.9 * h,
       0.9 * h,
       1.0,
       0.1 * h,
       2},
      {"bending about the vertical axis",
       2,
       {layerAt(2.0, 7.0, 2.0), layerAt(1.0, 1.0, 2.0)},
       1.0,
       7.0,
       7.0,
       2.0,
       1.0,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CrossSection section = rectangleSection(c.layers);
    FlexureSection flexure;
    flexure.setUp(&section, c.face);
    EXPECT_NEAR(flexure.getAs(), c.As, kTol);
    EXPECT_NEAR(flexure.getDs(), c.ds, kTol);
    EXPECT_NEAR(flexure.getDt(), c.dt, kTol);
    EXPECT_NEAR(flexure.getAsc(), c.Asc, kTol);
    EXPECT_NEAR(flexure.getDsc(), c.dsc, kTol);
    EXPECT_EQ(flexure.getRebarLayers().size(), c.kept);
    for (const RebarReinforcing& layer : flexure.getRebarLayers())
      EXPECT_NEAR(layer.getDepth(), FlexureSection::getDepthOf(layer, c.face, flexure.getH()), kTol);
  }
}

TEST_F(FlexureSectionTest, SteelStrengthsComeFromTheLastLayerOfEachSide) {
  const CrossSection section =
      rectangleSection({layerAt(1.0, 4.0, 3.5, 10.0, 20.0), layerAt(1.0, 4.0, 3.0, 11.0, 21.0),
                        layerAt(1.0, 4.0, 0.5, 12.0, 22.0)});
  FlexureSection flexure;
  flexure.setUp(&section, 1);
  // The order of the list decides, not the depth: both layers at 3.5 and 3.0 are tension steel,
  // and the later one supplies 11 and 21 although it is the shallower.
  EXPECT_EQ(flexure.getFy(), 11.0);
  EXPECT_EQ(flexure.getEs(), 21.0);
  EXPECT_EQ(flexure.getFyc(), 12.0);
  EXPECT_EQ(flexure.getEsc(), 22.0);
}

TEST_F(FlexureSectionTest, TrialTensionAreasReplaceTheDeepestLayer) {
  const CrossSection section = rectangleSection(
      {layerAt(1.0, 4.0, 3.6), layerAt(1.0, 2.0, 3.6), layerAt(2.0, 4.0, 3.2), layerAt(0.5, 4.0, 0.4)});
  FlexureSection flexure;
  flexure.setUp(&section, 1);
  const double ds = flexure.getDs();
  EXPECT_NEAR(ds, (3.6 + 3.6 + 2.0 * 3.2) / 4.0, kTol);
  // The trial area becomes As as a whole, while the other tension layers keep their entries; As is
  // therefore no longer the sum of the list. ds stays at 13.6 / 4 = 3.4 and dt at 3.6, as both
  // were found in setUp.
  flexure.setTensionRebarArea(5.0);
  EXPECT_EQ(flexure.getAs(), 5.0);
  EXPECT_EQ(flexure.getDs(), ds);
  EXPECT_NEAR(flexure.getDt(), 3.6, kTol);
  EXPECT_NEAR(flexure.getAsc(), 0.5, kTol);
  const auto& layers = flexure.getRebarLayers();
  ASSERT_EQ(layers.size(), 4u);
  // The first of the two deepest layers gave way, at the tension centroid's depth.
  EXPECT_EQ(layers[0].getArea(), 5.0);
  EXPECT_EQ(layers[0].getDepth(), ds);
  EXPECT_EQ(layers[1].getArea(), 1.0);
  EXPECT_EQ(layers[2].getArea(), 2.0);

  // The trial layer sits at ds now, so the next trial replaces the other 3.6 layer.
  flexure.setTensionRebarArea(0.0);
  // Trials on one object build on each other: the 5.0 from the first stays in the list when the
  // second is set. A zero area leaves the replaced layer in place with area 0, so the number of
  // layers does not change.
  EXPECT_EQ(flexure.getRebarLayers().size(), 4u);
  EXPECT_EQ(flexure.getRebarLayers()[0].getArea(), 5.0);
  EXPECT_EQ(flexure.getRebarLayers()[1].getArea(), 0.0);

  const CrossSection bare = rectangleSection();
  FlexureSection empty;
  empty.setUp(&bare, 1);
  // Without a layer to replace, a zero area adds nothing, while a positive one creates the first
  // layer.
  empty.setTensionRebarArea(0.0);
  EXPECT_TRUE(empty.getRebarLayers().empty());
  empty.setTensionRebarArea(2.5);
  ASSERT_EQ(empty.getRebarLayers().size(), 1u);
  EXPECT_EQ(empty.getRebarLayers()[0].getArea(), 2.5);
}

TEST_F(FlexureSectionTest, TendonsInsideTheDepthWithAMaterialMakeThePrestressingSteel) {
  PrestressMaterial strand;
  PrestressMaterial bars;
  bars.setRelaxType(PrestressMaterial::BARS);
  bars.setFpu(200.0);
  bars.setFpy(180.0);
  bars.setElasticModulus(300.0);
  bars.compute();
  // Three of the entries probe what counts. A tendon needs a material and a depth strictly inside
  // the section to count at all; one without area passes that test and so can still name the
  // steel, but it is not kept among the tendons.
  const std::vector<PrestressReinforcing> tendons = {
      PrestressReinforcing(1.0, Point2D(2.0, 3.0), &strand, 10.0),
      PrestressReinforcing(3.0, Point2D(6.0, 3.4), &bars, 10.0),
      PrestressReinforcing(5.0, Point2D(4.0, 3.8), nullptr, 10.0),  // no material: left out
      PrestressReinforcing(5.0, Point2D(4.0, 4.0), &strand, 10.0),  // on the bottom face: left out
      PrestressReinforcing(0.0, Point2D(4.0, 1.0), &strand, 10.0),  // no area: not kept
  };
  const CrossSection section = rectangleSection({}, tendons);
  EXPECT_TRUE(section.hasPrestress());
  FlexureSection flexure;
  flexure.setUp(&section, 1);
  EXPECT_TRUE(flexure.hasPrestress());
  EXPECT_NEAR(flexure.getAps(), 4.0, kTol);
  EXPECT_NEAR(flexure.getDp(), (1.0 * 3.0 + 3.0 * 3.4) / 4.0, kTol);
  ASSERT_EQ(flexure.getTendons().size(), 2u);
  EXPECT_NEAR(flexure.getTendons()[1].getDepth(), 3.4, kTol);
  // The last tendon counted names the steel: the strand without area.
  EXPECT_EQ(flexure.getSteelKind(), PrestressMaterial::LOWLAX);
  EXPECT_EQ(flexure.getFpu(), strand.getFpu());
  EXPECT_EQ(flexure.getFpy(), strand.getFpy());
  EXPECT_EQ(flexure.getEp(), strand.getElasticModulus());

  FlexureSection upside;
  upside.setUp(&section, -1);
  // Seen from the other face, dp becomes 4 - 3.3 = 0.7. That is within the upper third, yet the
  // tendons still count: they are not split into tension and compression by thirds as bars are.
  EXPECT_NEAR(upside.getDp(), 4.0 - (1.0 * 3.0 + 3.0 * 3.4) / 4.0, kTol);
  EXPECT_NEAR(upside.getTendons()[0].getDepth(), 1.0, kTol);
}

TEST_F(FlexureSectionTest, SteelReadBeforeItsUpdateIsAProgrammerError) {
  CrossSection section(nullptr, rectangle(8.0, 4.0), &concrete());
  auto expectError = [](auto read, const std::string& text) {
    try {
      read();
      ADD_FAILURE() << "no error for " << text;
    } catch (const MsgErrException& e) {
      EXPECT_THAT(e.getText(), HasSubstr("Programmer Error"));
      EXPECT_THAT(e.getText(), HasSubstr(text));
    }
  };
  expectError([&] { section.getPrestress(); }, "CrossSection - Prestress has not been updated");
  expectError([&] { section.hasPrestress(); }, "CrossSection - Prestress has not been updated");
  expectError([&] { section.getRebar(); }, "CrossSection - Flex reinf has not been updated");
  FlexureSection flexure;
  // setUp asks for the prestress first, so that message appears while both kinds of steel are
  // missing. After an empty list has settled the prestress, the same call stops at the rebar.
  expectError([&] { flexure.setUp(&section, 1); }, "CrossSection - Prestress has not been updated");
  section.setPrestress({});
  EXPECT_FALSE(section.hasPrestress());
  expectError([&] { flexure.setUp(&section, 1); }, "CrossSection - Flex reinf has not been updated");
}

TEST_F(FlexureSectionTest, CopiesAndClearKeepWhatTheyShould) {
  const CrossSection section = rectangleSection({layerAt(1.0, 4.0, 3.5)});
  // Copying a cross-section clones its shape, so the two do not share one object.
  CrossSection copy = section;
  EXPECT_NE(copy.getShape(), section.getShape());
  EXPECT_EQ(copy.getShape()->getClassName(), "Rectangle");
  copy = rectangleSection({});
  EXPECT_TRUE(copy.getRebar().empty());

  FlexureSection flexure;
  flexure.setUp(&section, 1);
  const FlexureSection kept = flexure;
  // clear resets dimensions and steel but leaves the pointer to the cross-section. The copy made
  // before it owns its layers and keeps them.
  flexure.clear();
  EXPECT_EQ(flexure.getH(), 0.0);
  EXPECT_EQ(flexure.getAs(), 0.0);
  EXPECT_TRUE(flexure.getRebarLayers().empty());
  EXPECT_EQ(flexure.getCrossSection(), &section);
  EXPECT_EQ(kept.getH(), 4.0);
  EXPECT_EQ(kept.getRebarLayers().size(), 1u);
  EXPECT_TRUE(kept.isNonComposite());
  EXPECT_FALSE(kept.isComposite());
  EXPECT_FALSE(kept.isPartiallyPrestressed());
}

}  // namespace flexure_section_test
