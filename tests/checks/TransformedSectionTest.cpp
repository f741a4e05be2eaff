/*
 * Cracked and uncracked transformed sections are compared with closed forms worked in inches. Each
 * case builds a cross section, sets up a flexure section from it and passes that to compute with a
 * kind and three modular ratios. Kinds 0 to 2 are used for cracked sections, 3 and 5 for uncracked
 * ones. Results come back in feet and are scaled to inches before the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CheckSectionFixture.h"
#include "CheckTestUnits.h"
#include "checks/CrossSection.h"
#include "checks/FatigueCheck.h"
#include "checks/FlexureSection.h"
#include "checks/TransformedSection.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"

namespace {

using check_test::in2;
using check_test::inch;

// Dividing a result in ft3 or ft4 by these constants gives in3 or in4.
constexpr double kIn3 = 1.0 / (12.0 * 12.0 * 12.0);
constexpr double kIn4 = kIn3 / 12.0;

// Builds rectangular sections and keeps their cross sections alive until the test ends, because
// the flexure section is set up from a plain pointer.
class TransformedSectionTest : public CheckSectionTest {
 protected:
  // A rectangle b wide and h deep (inches) with bars (area in2, depth in) at mid-width.
  FlexureSection rectangleWith(double b, double h, const std::vector<std::pair<double, double>>& bars,
                               std::vector<PrestressReinforcing> tendons = {}) {
    auto section = std::make_unique<CrossSection>(nullptr, rectangle(inch(b), inch(h)), &concrete());
    std::vector<RebarReinforcing> layers;
    for (const auto& [area, depth] : bars) {
      layers.emplace_back();
      layers.back().set(in2(area), Point2D(inch(b / 2.0), inch(depth)), 1.0, 1.0);
    }
    section->setRebar(std::move(layers));
    section->setPrestress(std::move(tendons));
    FlexureSection flexure;
    flexure.setUp(section.get(), 1);
    // Moving the unique_ptr hands over ownership but leaves the cross section at the same address,
    // so the pointer given to setUp stays valid after the return.
    sections_.push_back(std::move(section));
    return flexure;
  }

  std::vector<std::unique_ptr<CrossSection>> sections_;
};

// The textbook singly reinforced cracked section: b 12 in, d 20 in, As 3 in2, n 8.
TEST_F(TransformedSectionTest, CrackedRectangleMatchesTheTextbookSection) {
  const FlexureSection flexure = rectangleWith(12.0, 24.0, {{3.0, 20.0}});
  TransformedSection cracked;
  cracked.compute(flexure, 0, 8.0, 8.0, 0.0);
  EXPECT_EQ(cracked.getKind(), 0);
  EXPECT_EQ(cracked.getNTension(), 8.0);
  EXPECT_EQ(cracked.getNCompression(), 8.0);

  // Closed form in inches: 12 x^2 / 2 = 24 (20 - x).
  const double x = (-24.0 + std::sqrt(24.0 * 24.0 + 2.0 * 12.0 * 24.0 * 20.0)) / 12.0;
  // The transformed steel is 8 x 3 = 24 in2. The axis comes to (-24 + 109.98) / 12 = 7.165 in, and
  // the inertia to about 1471 from the concrete plus 3954 from the steel.
  const double I = 12.0 * x * x * x / 3.0 + 24.0 * (20.0 - x) * (20.0 - x);
  EXPECT_NEAR(x, 7.165, 5e-4);
  EXPECT_NEAR(I, 5425.0, 0.5);
  EXPECT_NEAR(cracked.getX(), inch(x), 1e-12);
  EXPECT_NEAR(cracked.getI() / kIn4, I, 1e-8);
  EXPECT_NEAR(cracked.getS() / kIn3, 757.1, 0.05);
  EXPECT_NEAR(cracked.getSTension() / kIn3, 52.83, 0.005);
  // The modulus is divided by n as well, so a moment over it gives the stress in the bar itself
  // and not in the transformed concrete: 5425 / (12.835 x 8) = 52.83 in3.
  EXPECT_NEAR(cracked.getSTension() / kIn3, I / ((20.0 - x) * 8.0), 1e-8);
  EXPECT_EQ(cracked.getSCompression(), 0.0);
  EXPECT_EQ(cracked.getSPrestress(), 0.0);
}

TEST_F(TransformedSectionTest, CompressionBarsJoinTheCrackedSection) {
  const FlexureSection flexure = rectangleWith(12.0, 24.0, {{3.0, 20.0}, {1.0, 2.5}});
  TransformedSection cracked(1);
  cracked.compute(flexure, 1, 8.0, 8.0, 0.0);
  // 6 x^2 + (24 + 7) x - (24 x 20 + 7 x 2.5) = 0, the compression bars at n - 1.
  const double x = (-31.0 + std::sqrt(31.0 * 31.0 + 4.0 * 6.0 * 497.5)) / 12.0;
  // The concrete block is not reduced at the bars, so they count with n - 1 = 7 and not 8. The
  // axis moves up from 7.165 to 6.88 in.
  const double I = 12.0 * x * x * x / 3.0 + 24.0 * (20.0 - x) * (20.0 - x) + 7.0 * (x - 2.5) * (x - 2.5);
  EXPECT_NEAR(cracked.getX() * 12.0, x, 1e-10);
  EXPECT_NEAR(cracked.getI() / kIn4, I, 1e-8);
  // The compression bars lie above the axis: their modulus is negative.
  EXPECT_NEAR(cracked.getSCompression() / kIn3, I / ((2.5 - x) * 8.0), 1e-8);
  EXPECT_LT(cracked.getSCompression(), 0.0);
}

TEST_F(TransformedSectionTest, AnAxisBelowTheFlangeTakesTheOverhangsAsABlock) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  // A T girder 48 in wide, 24 in deep, 4 in slab, two 6 in webs, no interior web.
  auto tee = std::make_unique<TGirderShape>();
  tee->setWidth(4.0);
  tee->setDepth(2.0);
  tee->setSlabThick(0, inch(4.0));
  tee->setOverhang(0, inch(6.0), inch(4.0), inch(4.0));
  tee->setOverhang(1, inch(6.0), inch(4.0), inch(4.0));
  tee->setNumberOfInteriorWebs(0);
  tee->setExteriorWebThick(0, inch(6.0));
  tee->setExteriorWebThick(1, inch(6.0));
  tee->setFillet(0, 0.0, 0.0);
  tee->compute();
  CrossSection section(nullptr, std::move(tee), &concrete());
  RebarReinforcing bars;
  bars.set(in2(6.0), Point2D(2.0, inch(20.0)), 1.0, 1.0);
  section.setRebar({bars});
  section.setPrestress({});
  FlexureSection flexure;
  flexure.setUp(&section, 1);
  // The closed form below uses these three dimensions. The web width is the two 6 in webs
  // together, 12 in or 1 ft.
  ASSERT_NEAR(flexure.getB(), 4.0, 1e-12);
  ASSERT_NEAR(flexure.getBw(), 1.0, 1e-12);
  ASSERT_NEAR(flexure.getHf(), inch(4.0), 1e-12);

  TransformedSection cracked;
  cracked.compute(flexure, 2, 8.0, 8.0, 0.0);
  // 48 x 16 = 768 > 4^2 x 48 / 2 = 384: the axis lies in the web.
  // 12 x^2 / 2 + 36 x 4 (x - 2) = 48 (20 - x)  ->  x^2 + 32 x - 208 = 0.
  const double x = (-32.0 + std::sqrt(32.0 * 32.0 + 4.0 * 208.0)) / 2.0;
  // The inertia is that of a 48 in wide block down to the axis, less the 36 in beside the webs
  // below the slab. With x = (-32 + 43.08) / 2 = 5.54 in, that missing part is 1.54 in high.
  const double I =
      48.0 * x * x * x / 3.0 - 36.0 * std::pow(x - 4.0, 3) / 3.0 + 48.0 * (20.0 - x) * (20.0 - x);
  EXPECT_NEAR(cracked.getX() * 12.0, x, 1e-10);
  EXPECT_NEAR(cracked.getI() / kIn4, I, 1e-7);
}

TEST_F(TransformedSectionTest, NoTensionSteelGivesNoCrackedSection) {
  const FlexureSection bare = rectangleWith(12.0, 24.0, {});
  TransformedSection cracked;
  // Zeros stand for "no cracked section". A caller has to test for them before dividing by a
  // modulus.
  cracked.compute(bare, 0, 8.0, 8.0, 7.0);
  EXPECT_EQ(cracked.getI(), 0.0);
  EXPECT_EQ(cracked.getX(), 0.0);
  EXPECT_EQ(cracked.getS(), 0.0);
  EXPECT_EQ(cracked.getSTension(), 0.0);
  EXPECT_EQ(cracked.getSCompression(), 0.0);
  EXPECT_EQ(cracked.getSPrestress(), 0.0);
}

// Tendons alone leave the cracked axis on the compression face: every modulus is 0, none NaN.
TEST_F(TransformedSectionTest, TendonsAloneGiveZeroModuliRatherThanNaN) {
  PrestressMaterial strand;
  const FlexureSection flexure = rectangleWith(
      12.0, 24.0, {}, {PrestressReinforcing(in2(2.0), Point2D(inch(6.0), inch(18.0)), &strand, 1.0)});
  // If the tendon were not picked up, the section would be a bare one and the zeros below would
  // prove nothing.
  ASSERT_GT(flexure.getAps(), 0.0);
  TransformedSection cracked;
  cracked.compute(flexure, 2, 8.0, 8.0, 7.0);
  for (double value : {cracked.getX(), cracked.getI(), cracked.getS(), cracked.getSPrestress()}) {
    EXPECT_FALSE(std::isnan(value));
    EXPECT_EQ(value, 0.0);
  }
}

TEST_F(TransformedSectionTest, UncrackedSectionsTransformAboutTheGrossCentroid) {
  const FlexureSection bare = rectangleWith(12.0, 24.0, {});
  TransformedSection plain(5);
  plain.compute(bare, 5, 8.0, 8.0, 8.0);
  EXPECT_FALSE(plain.isCracked());
  // For plain concrete the result is the gross section: centroid at 12 in, inertia 12 x 24^3 / 12
  // = 13824 in4, modulus 1152 in3.
  EXPECT_NEAR(plain.getX(), inch(12.0), 1e-12);
  EXPECT_NEAR(plain.getI() / kIn4, 12.0 * 24.0 * 24.0 * 24.0 / 12.0, 1e-8);
  EXPECT_NEAR(plain.getS() / kIn3, 13824.0 / 12.0, 1e-8);
  EXPECT_EQ(plain.getSTension(), 0.0);

  // With 3 in2 at 20 in: (n - 1) As = 21 in2 joins the 288 in2 of concrete.
  const FlexureSection reinforced = rectangleWith(12.0, 24.0, {{3.0, 20.0}});
  TransformedSection uncracked;
  uncracked.compute(reinforced, 3, 8.0, 8.0, 8.0);
  const double x = (288.0 * 12.0 + 21.0 * 20.0) / 309.0;
  // The bars pull the axis down from 12 to 12.54 in. Both parts are then moved to that axis; the
  // bars' own inertia is neglected.
  const double I = 13824.0 + 288.0 * (12.0 - x) * (12.0 - x) + 21.0 * (20.0 - x) * (20.0 - x);
  EXPECT_NEAR(uncracked.getX() * 12.0, x, 1e-10);
  EXPECT_NEAR(uncracked.getI() / kIn4, I, 1e-7);
  EXPECT_NEAR(uncracked.getSTension() / kIn3, I / ((20.0 - x) * 8.0), 1e-8);
}

TEST_F(TransformedSectionTest, FatigueRecordsHoldTheirSectionsAnalyses) {
  const FlexureSection flexure = rectangleWith(12.0, 24.0, {{3.0, 20.0}});
  FatigueCheck check("FAT");
  check.reset();
  // The three sections get the same input and differ in kind alone, so the copy's kinds show that
  // each slot keeps its own result.
  for (int kind = 0; kind < 3; ++kind) check.getSection(kind).compute(flexure, kind, 8.0, 8.0, 0.0);
  const FatigueCheck copy = check;
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_EQ(copy.getSection(kind).getKind(), kind);
    EXPECT_NEAR(copy.getSection(kind).getI() / kIn4, 5425.0, 0.5);
  }
}

}  // namespace
