/*
 * Drives a shear design record two ways and compares it with values worked by hand. The section
 * tests build a span from a shape, put a point on it and have the record compute its web, stirrup
 * and torsion data from the span and from canned stirrup answers. The trial tests feed the record
 * one ratio after another and follow its state, stirrup area and web width. Both rest on the
 * environment's unit system, which decides the default steel, spacing, web step and first trial
 * area, so it has to be chosen before the record computes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CheckSectionFixture.h"
#include "CheckTestUnits.h"
#include "checks/ShearDesignInfo.h"
#include "model/TransportReinfShear.h"
#include "sections/GirderShape.h"
#include "sections/SectionProperties.h"

namespace shear_design_info_test {

using check_test::in2;
using check_test::inch;
using check_test::ksi;
using check_test::mm;
using check_test::mm2;
using check_test::MPa;

// An absolute tolerance in the unit of the compared value. Moduli and yields are far too large for
// it to mean much, so most of those comparisons are relative.
constexpr double kTol = 1e-9;

class ShearDesignInfoTest : public CheckSectionTest {
 protected:
  // Stirrups of total leg area av at the point, as the model would report them.
  void answerStirrups(double av, double spacing, double bundle, double fy, double Es) {
    // The lambda copies the arguments because it runs when the record asks for stirrups, after
    // this helper has returned. Call the helper before designAt, which does the asking.
    results().answer<TransportReinfShear>(ProviderKind::bridgeModel, [=](TransportReinfShear& request) {
      request.setFound(true);
      request.setTotalAv(av);
      request.setEquivalentSpacing(spacing);
      request.setTotalBundleArea(bundle);
      request.setYieldStrength(fy);
      request.setElasticModulus(Es);
    });
  }

  // The shape is moved into the span, so a test must read anything it needs from the shape first.
  // The point has to be set before computeSectionData, which reads the section there.
  ShearDesignInfo designAt(std::unique_ptr<BaseShape> shape) {
    Span* span = buildSpan(std::move(shape));
    ShearDesignInfo design;
    design.setPoint(pointOn(span, 50.0));
    design.computeSectionData();
    return design;
  }
};

// Everything is in internal units, feet and square feet. Acp and Aoh are areas, pcp and ph the
// perimeters that go with them.
struct Torsion {
  double Acp, pcp, Aoh, ph, grossArea, minExteriorWeb, minSlab;
};

Torsion torsionOf(const ShearDesignInfo& design) {
  // Zeroed first, so a field left unwritten reads as zero rather than as an indeterminate value.
  Torsion t{};
  design.getTorsionProperties(t.Acp, t.pcp, t.Aoh, t.ph, t.grossArea, t.minExteriorWeb, t.minSlab);
  return t;
}

TEST_F(ShearDesignInfoTest, RectangleWithoutStirrupsTakesDefaultsInEitherUnitSystem) {
  struct Case {
    int units;
    SpecKind spec;
    double fy, Es, s, webStep;
  };
  // The section is 48 x 36 in in both rows. Only the defaults change, to round values of each
  // system: 6 in against 150 mm of spacing, 1 in against 25 mm of web step.
  const Case cases[] = {
      {ModelEnvironment::kUS, SpecKind::LrfdUS, ksi(60.0), ksi(29000.0), inch(6.0), inch(1.0)},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, MPa(420.0), MPa(200000.0), mm(150.0), mm(25.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    environment().manager().reset();
    use(c.units, c.spec);
    const ShearDesignInfo design = designAt(rectangle(inch(48.0), inch(36.0)));
    EXPECT_FALSE(design.hasStirrups());
    EXPECT_EQ(design.getState(), "init");
    // Without stirrups the area starts at zero and the record still asks for trials, which are to
    // find the area.
    EXPECT_TRUE(design.needsIteration());
    EXPECT_EQ(design.getStirrupArea(), 0.0);
    EXPECT_EQ(design.getInitialStirrupArea(), 0.0);
    // Dividing by one inch makes the comparison in inches. The web of a solid rectangle is its
    // full width.
    EXPECT_NEAR(design.getWebWidth() / inch(1.0), 48.0, kTol);
    EXPECT_NEAR(design.getInitialWebWidth() / inch(1.0), 48.0, kTol);
    EXPECT_TRUE(check_test::nearRelative(design.getStirrupYield(), c.fy, 1e-12));
    EXPECT_TRUE(check_test::nearRelative(design.getStirrupModulus(), c.Es, 1e-12));
    EXPECT_TRUE(check_test::nearRelative(design.getStirrupSpacing(), c.s, 1e-12));
    EXPECT_TRUE(check_test::nearRelative(design.getWebStep(), c.webStep, 1e-12));
    // The stirrup cover is 2 in in both systems: Aoh = 44 x 32, ph = 152 in.
    const Torsion t = torsionOf(design);
    // The outer pair is 48 x 36 = 1728 in2 and 2 x (48 + 36) = 168 in.
    EXPECT_NEAR(t.Acp / in2(1.0), 1728.0, kTol);
    EXPECT_NEAR(t.pcp / inch(1.0), 168.0, kTol);
    EXPECT_NEAR(t.Aoh / in2(1.0), 1408.0, kTol);
    EXPECT_NEAR(t.ph / inch(1.0), 152.0, kTol);
    // A rectangle has its gross area as a girder has: the 48 x 36 in section.
    EXPECT_NEAR(t.grossArea / in2(1.0), 1728.0, kTol);
    EXPECT_EQ(t.minExteriorWeb, 0.0);
    EXPECT_EQ(t.minSlab, 0.0);
    // A solid section: the torsion checks take its Acp and pcp, not a girder's walls.
    EXPECT_FALSE(design.isGirderSection());
  }
}

// Default US girders: 40 ft wide, 5 ft deep, 36 in overhangs, webs of 12 in (two exterior, three
// interior). The box has 24 in slants and slabs of 8 and 6 in.
TEST_F(ShearDesignInfoTest, GirdersSumTheirWebsAndTakeTheTrapezoidForTorsion) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  struct Case {
    const char* what;
    std::unique_ptr<BaseShape> shape;
    double slant, minSlab;  // ft
  };
  // The T runs through the box formulas with a slant and a slab of 0.01 in, nearly zero, so one
  // set of expectations serves both shapes.
  Case cases[] = {{"box", std::make_unique<BoxGirderShape>(), 2.0, 0.5},
                  {"T", std::make_unique<TGirderShape>(), inch(0.01), inch(0.01)}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read before the move below, which leaves c.shape null.
    const double gross = c.shape->getSectionProperties(false).Area;
    const ShearDesignInfo design = designAt(std::move(c.shape));
    // Five webs of 12 in add up to 5 ft.
    EXPECT_NEAR(design.getWebWidth(), 5.0, kTol);
    const Torsion t = torsionOf(design);
    EXPECT_NEAR(t.grossArea, gross, kTol);
    EXPECT_GT(t.grossArea, 0.0);
    EXPECT_NEAR(t.minExteriorWeb, 1.0, kTol);
    EXPECT_NEAR(t.minSlab, c.minSlab, kTol);
    // Two 3 ft overhangs leave a top of 34 ft, and the box slants cut the bottom to 30 ft. Its Acp
    // is then (34 + 30) / 2 x 5 = 160 ft2 and its pcp 64 + 2 x sqrt(29), about 74.77 ft.
    const double top = 40.0 - 6.0, bottom = top - 2.0 * c.slant, H = 5.0, cover = 2.0 / 12.0;
    EXPECT_NEAR(t.Acp, (top + bottom) / 2.0 * H, kTol);
    const double pcp = top + bottom + 2.0 * std::sqrt(H * H + c.slant * c.slant);
    EXPECT_NEAR(t.pcp, pcp, kTol);
    // The cover comes off both ends of the top and bottom widths and off the depth twice. The
    // perimeter loses eight covers, two for each of the four sides, even where the webs slant.
    EXPECT_NEAR(t.Aoh, (top + bottom - 4.0 * cover) / 2.0 * (H - 2.0 * cover), kTol);
    EXPECT_NEAR(t.ph, pcp - 8.0 * cover, kTol);
    EXPECT_TRUE(design.isGirderSection());
  }

  auto individual = std::make_unique<BoxGirderShape>();
  individual->setInteriorWebType(GirderShape::INDIVIDUAL);
  individual->setInteriorWebThicks({inch(10.0), inch(11.0), inch(13.0)});
  individual->setInteriorWebDists({8.0, 8.0, 8.0});
  // Only one exterior web is thickened. The other keeps 12 in, so the sum is 60 in while the least
  // exterior web stays at 12 in.
  individual->setExteriorWebThick(1, inch(14.0));
  individual->compute();
  const ShearDesignInfo design = designAt(std::move(individual));
  EXPECT_NEAR(design.getWebWidth() / inch(1.0), 10.0 + 11.0 + 13.0 + 12.0 + 14.0, kTol);
  EXPECT_NEAR(torsionOf(design).minExteriorWeb / inch(1.0), 12.0, kTol);
}

TEST_F(ShearDesignInfoTest, UserStirrupsAreCheckedButNeverRedesigned) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  // Each value differs from its US default (60 ksi, 29000 ksi, 6 in), so a match shows that it
  // came from the answer.
  answerStirrups(in2(0.62), inch(9.0), in2(0.31), ksi(75.0), ksi(29500.0));
  ShearDesignInfo design = designAt(rectangle(inch(48.0), inch(36.0)));
  EXPECT_TRUE(design.hasStirrups());
  EXPECT_FALSE(design.needsIteration());
  EXPECT_NEAR(design.getStirrupArea(), in2(0.62), kTol);
  EXPECT_NEAR(design.getInitialStirrupArea(), in2(0.62), kTol);
  EXPECT_NEAR(design.getStirrupSpacing(), inch(9.0), kTol);
  EXPECT_NEAR(design.getBarArea(), in2(0.31), kTol);
  EXPECT_EQ(design.getStirrupYield(), ksi(75.0));
  EXPECT_EQ(design.getStirrupModulus(), ksi(29500.0));

  // A failing ratio of 0.5 would normally start a redesign. With stirrups from the model the call
  // changes nothing and records nothing, whatever the last flag says.
  design.update(0.5, "Vc + Vs + Vp", 0.0, true);
  design.update(0.5, "Vc + Vs + Vp", 0.0, false);
  EXPECT_EQ(design.getState(), "init");
  EXPECT_TRUE(design.getRatioHistory().empty());
  EXPECT_NEAR(design.getStirrupArea(), in2(0.62), kTol);

  // A girder copy is designed all the same.
  ShearDesignInfo girder = design;
  // Restarting drops the claim to model stirrups but keeps their 0.62 in2 as the area the trials
  // start from.
  girder.restartDesign();
  EXPECT_FALSE(girder.hasStirrups());
  EXPECT_EQ(girder.getState(), "design");
  EXPECT_TRUE(girder.needsIteration());
  // Its first trial grows the area even under the concrete limit: only later trials widen the web.
  girder.update(0.5, "Concrete", in2(2.0), true);
  // A failing trial scales the area by 1.2 / ratio: 0.62 x 1.2 / 0.5 = 1.488 in2.
  EXPECT_NEAR(girder.getStirrupArea(), in2(0.62) * 1.2 / 0.5, kTol);
  EXPECT_NEAR(girder.getWebWidth(), inch(48.0), kTol);
}

TEST_F(ShearDesignInfoTest, StirrupsFoundWithoutLegAreaCountAsNone) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  // The answer says found, but its leg area is zero. The rest of it is then ignored too: the bar
  // area stays zero and the spacing is the default 6 in, not 9 in.
  answerStirrups(0.0, inch(9.0), in2(0.31), ksi(75.0), ksi(29500.0));
  const ShearDesignInfo design = designAt(rectangle(inch(48.0), inch(36.0)));
  EXPECT_FALSE(design.hasStirrups());
  EXPECT_EQ(design.getBarArea(), 0.0);
  EXPECT_NEAR(design.getStirrupSpacing(), inch(6.0), kTol);
}

TEST_F(ShearDesignInfoTest, PointOffTheSpansKeepsZeros) {
  ShearDesignInfo design;
  // A default point lies on no span, so not even the unit system's defaults are filled in: the
  // spacing stays 0 instead of 6 in.
  BridgePoint point;
  design.setPoint(&point);
  design.computeSectionData();
  EXPECT_EQ(design.getWebWidth(), 0.0);
  EXPECT_EQ(design.getStirrupSpacing(), 0.0);
  EXPECT_EQ(torsionOf(design).Acp, 0.0);
  EXPECT_EQ(design.getState(), "init");
  EXPECT_TRUE(design.needsIteration());
}

// The trial sequence without the model: the unit system decides the first trial area.
class ShearDesignTrialTest : public CheckSectionTest {};

TEST_F(ShearDesignTrialTest, PassingWithoutStirrupsIsSolvedWithNone) {
  ShearDesignInfo design;
  EXPECT_EQ(design.getMaxTrials(), 80);
  EXPECT_EQ(design.getRatioTolerance(), 1.00001);
  // The ratio is far above the tolerance band, yet the design is solved at once: with zero area
  // there is no steel left to take away.
  design.update(1.7, "Vc + Vs + Vp", 0.0, true);
  EXPECT_EQ(design.getState(), "solved");
  EXPECT_EQ(design.getStirrupArea(), 0.0);
  EXPECT_FALSE(design.needsIteration());
  EXPECT_EQ(design.getRatioHistory(), std::vector<double>{1.7});
  // A solved design takes no further trials.
  design.update(0.5, "Vc + Vs + Vp", 0.0, true);
  EXPECT_EQ(design.getRatioHistory().size(), 1u);
}

TEST_F(ShearDesignTrialTest, FailingSectionGrowsThenStepsBySecant) {
  struct Case {
    int units;
    SpecKind spec;
    double first;
  };
  // The first area is one square inch or one square millimetre. A fixed start is needed because
  // scaling a zero area would leave it at zero.
  const Case cases[] = {{ModelEnvironment::kUS, SpecKind::LrfdUS, in2(1.0)},
                        {ModelEnvironment::kSI, SpecKind::LrfdSI, mm2(1.0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    use(c.units, c.spec);
    ShearDesignInfo design;
    design.setWebWidth(1.0);
    design.update(0.4, "Vc + Vs + Vp", 0.0, true);
    EXPECT_EQ(design.getState(), "design");
    EXPECT_TRUE(check_test::nearRelative(design.getStirrupArea(), c.first, 1e-12));
    design.update(0.8, "Vc + Vs + Vp", 0.0, true);
    // Growth is by 1.2 / 0.8 = 1.5, so the secant that follows lands at 1.25 times the first area.
    const double second = c.first * 1.2 / 0.8;
    EXPECT_TRUE(check_test::nearRelative(design.getStirrupArea(), second, 1e-12));
    design.update(1.2, "Vc + Vs + Vp", 0.0, true);
    // Through (0.8, first) and (1.2, second) at 1.0: halfway.
    EXPECT_TRUE(check_test::nearRelative(design.getStirrupArea(), (c.first + second) / 2.0, 1e-12));
    EXPECT_TRUE(design.needsIteration());
    // The ratio lies within 1.0 to 1.00001, so the area that produced it is kept.
    design.update(1.000004, "Vc + Vs + Vp", 0.0, true);
    EXPECT_EQ(design.getState(), "solved");
    EXPECT_FALSE(design.needsIteration());
    EXPECT_TRUE(check_test::nearRelative(design.getStirrupArea(), (c.first + second) / 2.0, 1e-12));
    // The solving trial is recorded as well, which makes four entries. The web keeps its width
    // because no trial was under the concrete limit.
    EXPECT_EQ(design.getStirrupAreaHistory().size(), 4u);
    EXPECT_EQ(design.getWebWidthHistory(), std::vector<double>(4, 1.0));
  }
}

TEST_F(ShearDesignTrialTest, RatiosAtTheEndsOfTheToleranceBandSolve) {
  for (double ratio : {1.0, 1.00001}) {
    SCOPED_TRACE(ratio);
    ShearDesignInfo design;
    // This failing trial gives the record some stirrup area, so the next ratio is judged by the
    // band and not by the rule for passing without stirrups.
    design.update(0.5, "Vc + Vs + Vp", 0.0, true);
    design.update(ratio, "Vc + Vs + Vp", 0.0, true);
    EXPECT_EQ(design.getState(), "solved");
  }
  ShearDesignInfo beyond;
  beyond.update(0.5, "Vc + Vs + Vp", 0.0, true);
  // Just past the band the section passes but has more steel than it needs, so the design goes on.
  beyond.update(1.00002, "Vc + Vs + Vp", 0.0, true);
  EXPECT_EQ(beyond.getState(), "design");
}

TEST_F(ShearDesignTrialTest, ConcreteLimitWidensTheWebOrCapsTheArea) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  ShearDesignInfo design;
  Span* span = buildSpan(rectangle(inch(12.0), inch(36.0)));
  design.setPoint(pointOn(span, 50.0));
  design.computeSectionData();
  // The first failing trial has no stirrups yet: the concrete limit cannot apply.
  design.update(0.3, "Concrete", in2(5.0), true);
  EXPECT_NEAR(design.getStirrupArea(), in2(1.0), kTol);
  EXPECT_NEAR(design.getWebWidth(), inch(12.0), kTol);
  // A later failing trial under the concrete limit: 1 in wider, the area at the limit.
  design.update(0.6, "Concrete", in2(2.5), true);
  EXPECT_NEAR(design.getWebWidth(), inch(13.0), kTol);
  EXPECT_NEAR(design.getStirrupArea(), in2(2.5), kTol);
  // Passing: the secant through (0.6, 1) and (1.4, 2.5) would give 1.75; the limit caps it.
  design.update(1.4, "Concrete", in2(1.2), true);
  EXPECT_NEAR(design.getStirrupArea(), in2(1.2), kTol);
  EXPECT_NEAR(design.getWebWidth(), inch(13.0), kTol);
  // Under the steel term the secant stands.
  ShearDesignInfo steel;
  // The areas run from 1 in2 to 1.2 / 0.6 = 2 in2, then back along the secant to 1.5 in2.
  steel.update(0.3, "Vc + Vs + Vp", 0.0, true);
  steel.update(0.6, "Vc + Vs + Vp", 0.0, true);
  steel.update(1.4, "Vc + Vs + Vp", 0.0, true);
  EXPECT_TRUE(check_test::nearRelative(steel.getStirrupArea(), in2(1.0 + 1.0 * 0.4 / 0.8), 1e-12));
}

TEST_F(ShearDesignTrialTest, EightyTrialsEndTheDesign) {
  ShearDesignInfo design;
  int trials = 0;
  // The bound of 1000 makes a design that would not stop fail the test instead of hanging it.
  while (design.needsIteration() && trials < 1000) {
    design.update(0.1, "Vc + Vs + Vp", 0.0, true);
    ++trials;
  }
  EXPECT_EQ(trials, 80);
  // Running out of trials leaves the state at design, so the end of iteration alone does not mean
  // a solution was found.
  EXPECT_EQ(design.getState(), "design");
  EXPECT_EQ(design.getRatioHistory().size(), 80u);
}

TEST_F(ShearDesignTrialTest, NoJudgedCheckMeansNotApplicable) {
  ShearDesignInfo design;
  // The false flag marks that no check was judged. The zero ratio is then not taken as a failure
  // and does not enter the history.
  design.update(0.0, "", 0.0, false);
  EXPECT_EQ(design.getState(), "notApplic");
  EXPECT_FALSE(design.needsIteration());
  EXPECT_TRUE(design.getRatioHistory().empty());
}

TEST_F(ShearDesignTrialTest, CopiesCarryTheHistories) {
  ShearDesignInfo design;
  design.setGirderFactor1(0.8);
  design.setGirderFactor2(1.1);
  design.setGirderSide(1);
  design.update(0.5, "Vc + Vs + Vp", 0.0, true);
  const ShearDesignInfo copy = design;
  EXPECT_EQ(copy.getRatioHistory(), design.getRatioHistory());
  EXPECT_EQ(copy.getStirrupArea(), design.getStirrupArea());
  EXPECT_EQ(copy.getGirderFactor1(), 0.8);
  EXPECT_EQ(copy.getGirderFactor2(), 1.1);
  EXPECT_EQ(copy.getGirderSide(), 1);
  // Fresh records show the defaults, side 2 and factor 1.0, so the copied 1 and 0.8 cannot have
  // come from construction.
  EXPECT_EQ(ShearDesignInfo().getGirderSide(), 2);
  EXPECT_EQ(ShearDesignInfo().getGirderFactor1(), 1.0);
}

}  // namespace shear_design_info_test
