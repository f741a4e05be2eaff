/*
 * Checks the flexural strength code against hand calculations: moment capacity, neutral axis,
 * resistance factor, minimum moment and rebar design, under LRFD and LFD. A test builds sections
 * through the fixture, gives them to a checker with setSections, runs checkStrength or designRebar
 * and reads the face results back. Values are written in kips and inches and converted to internal
 * pounds and feet on the way in, and back on the way out. Since specification() reads the current
 * environment, a test that switches codes calls use() before it builds its checker. Face results
 * live inside the checker, so a reference to them shows the latest check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FlexureFixture.h"
#include "checks/FlexureChecker.h"
#include "checks/FlexureException.h"
#include "checks/SectionLayer.h"
#include "model/PrestressCable.h"
#include "sections/GirderShape.h"

namespace {

using namespace flexure_test;
using check_test::nearRelative;

class FlexureCheckerTest : public FlexureTest {
 protected:
  // One strength check of the bottom face only; the top face has no section.
  const FlexureFaceResults& checkBottom(FlexureChecker& checker, const FlexureSection& bottom, double MuKipIn,
                                        bool extremeEvent = false, double fcpe = 0.0) {
    // Each call starts from setSections, and tests that call this helper repeatedly on one checker
    // rely on it: element 0 of the strength checks has to belong to the call just made. The null
    // top section leaves the second moment, the one for the bottom face, as the one tested.
    checker.setSections(nullptr, &bottom, 1);
    checker.checkStrength("STRENGTH I", 0.0, kipIn(MuKipIn), 0.0, 0.0, fcpe, extremeEvent);
    return checker.getBottom();
  }
};

// b 12 in, d 20 in, As 3 in2, fy 60 ksi, f'c 4 ksi (AASHTO LRFD 5.6.3; Standard Specifications
// 8.16.3): a = 180 / 40.8 = 4.412 in, c = 5.190 in, Mn = 180 (20 - a/2) = 3202.9 kip-in,
// et = 0.003 (20 - c) / c = 0.00856, phi 0.90, phi Mn 2882.6 kip-in.
TEST_F(FlexureCheckerTest, ReinforcedRectangleByBothMethodsUnderBothCodes) {
  const double a = 180.0 / (0.85 * 4.0 * 12.0);
  const double c = a / 0.85;
  const double Mn = 180.0 * (20.0 - a / 2.0);
  const double et = 0.003 * (20.0 - c) / c;
  // Balanced steel ratio: 0.85 beta1 f'c / fy = 0.04817, times 87 / (87 + 60) = 0.5918, gives
  // 0.02851. The LFD ceiling is three quarters of it, 0.02138, and the 3 / 240 = 0.0125 of this
  // section stays below, hence limit code 'P'.
  const double rhoB = 0.85 * 0.85 * 4.0 / 60.0 * 87.0 / (87.0 + 60.0);
  EXPECT_NEAR(Mn, 3202.9, 0.05);
  EXPECT_NEAR(0.9 * Mn, 2882.6, 0.05);
  EXPECT_NEAR(et, 0.00856, 5e-6);
  EXPECT_NEAR(0.75 * rhoB, 0.02138, 5e-6);

  struct Case {
    SpecKind spec;
    int method;
  };
  const Case cases[] = {{SpecKind::LrfdUS, FlexureChecker::StrainCompatibilityMethod},
                        {SpecKind::LrfdUS, FlexureChecker::ClosedForm},
                        {SpecKind::Lfd, FlexureChecker::StrainCompatibilityMethod},
                        {SpecKind::Lfd, FlexureChecker::ClosedForm}};
  constexpr double kTol = 1e-4;  // 0.01 %
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << specKindName(k.spec) << " method " << k.method);
    use(ModelEnvironment::kUS, k.spec);
    FlexureChecker checker(specification(), k.method);
    const FlexureSection section = referenceRectangle();
    const FlexureFaceResults& bottom = checkBottom(checker, section, 2000.0);
    const FlexureCapacity& capacity = bottom.getCapacity();
    EXPECT_EQ(bottom.getFormulaFamily(), k.spec == SpecKind::Lfd ? 1 : 0);
    EXPECT_EQ(capacity.blockShape, 'R');
    EXPECT_TRUE(nearRelative(inInches(capacity.a), a, kTol));
    EXPECT_TRUE(nearRelative(inInches(capacity.c), c, kTol));
    EXPECT_TRUE(nearRelative(inKipIn(capacity.Mn), Mn, kTol));
    EXPECT_TRUE(nearRelative(capacity.epsT, et, kTol));
    EXPECT_NEAR(capacity.beta1, 0.85, 1e-9);
    EXPECT_EQ(capacity.limitCode, 'P');
    ASSERT_EQ(bottom.getStrengthChecks().size(), 1u);
    const StrengthCheck& check = bottom.getStrengthChecks()[0];
    EXPECT_EQ(check.getName(), "STRENGTH I");
    EXPECT_NEAR(check.getResistanceFactor(), 0.90, 1e-12);
    EXPECT_TRUE(nearRelative(inKipIn(check.getValue()), 0.9 * Mn, kTol));
    EXPECT_EQ(inKipIn(check.getFactoredMoment()), 2000.0);
    EXPECT_TRUE(check.isOK());
    EXPECT_TRUE(check.getRemark().empty());
    if (k.spec == SpecKind::Lfd) {
      EXPECT_NEAR(capacity.rho, 3.0 / 240.0, 1e-12);
      EXPECT_NEAR(capacity.rhoBalanced, rhoB, 1e-9);
    } else {
      EXPECT_TRUE(nearRelative(inInches(capacity.de), 20.0, 1e-12));
    }
  }
}

// The default box (b 480 in, hf 8 in, bw 60 in, 60 in deep) with 250 in2 at d 56 in: the flange
// overhangs carry 0.85 x 4 x 420 x 8 = 11 424 kip, the web the remaining 3576 kip over
// a = 3576 / (0.85 x 4 x 60) = 17.53 in; c = 20.62 in, et = 0.00515, and
// Mn = 11 424 (56 - 4) + 3576 (56 - a/2) = 762 961 kip-in. Under LFD the flange steel is
// 190.4 in2 and rho = 0.00930 exceeds 0.75 rho_b = 0.75 (60/480)(0.02851 + 190.4/3360) = 0.00799.
TEST_F(FlexureCheckerTest, FlangedBoxByBothMethodsUnderBothCodes) {
  const double flange = 0.85 * 4.0 * 420.0 * 8.0;
  const double web = 250.0 * 60.0 - flange;
  const double a = web / (0.85 * 4.0 * 60.0);
  const double c = a / 0.85;
  const double Mn = flange * (56.0 - 4.0) + web * (56.0 - a / 2.0);
  EXPECT_NEAR(a, 17.53, 5e-3);
  EXPECT_NEAR(Mn, 762961.0, 0.5);
  const double rhoB = 0.85 * 0.85 * 4.0 / 60.0 * 87.0 / 147.0;
  // Restates the balanced ratio for the full flange width. The overhangs balance 11 424 / 60 =
  // 190.4 in2, or 190.4 / 3360 = 0.0567 on the web; with 0.0285 that makes 0.0852, and times 60 /
  // 480 it becomes 0.01065.
  const double rhoBFlanged = 60.0 / 480.0 * (rhoB + flange / 60.0 / (60.0 * 56.0));
  EXPECT_NEAR(0.75 * rhoBFlanged, 0.00799, 5e-6);

  struct Case {
    SpecKind spec;
    int method;
    char limit;
  };
  // The same steel meets one code's limit and exceeds the other's: et 0.00515 is just above the
  // 0.005 of a tension-controlled LRFD section, while rho = 250 / (480 x 56) = 0.0093 is above the
  // LFD ceiling of 0.00799.
  const Case cases[] = {{SpecKind::LrfdUS, FlexureChecker::StrainCompatibilityMethod, 'P'},
                        {SpecKind::LrfdUS, FlexureChecker::ClosedForm, 'P'},
                        {SpecKind::Lfd, FlexureChecker::StrainCompatibilityMethod, 'F'},
                        {SpecKind::Lfd, FlexureChecker::ClosedForm, 'F'}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << specKindName(k.spec) << " method " << k.method);
    use(ModelEnvironment::kUS, k.spec);
    // section() takes ownership of the shape, so each run needs a box of its own, computed before
    // it is handed over. The 480 passed with it merely places the bars at mid-width; the flange
    // width comes from the shape.
    auto box = std::make_unique<BoxGirderShape>();
    box->compute();
    const FlexureSection boxSection = section(std::move(box), 480.0, {{250.0, 56.0}});
    FlexureChecker checker(specification(), k.method);
    const FlexureFaceResults& bottom = checkBottom(checker, boxSection, 100000.0);
    const FlexureCapacity& capacity = bottom.getCapacity();
    // The block is T-shaped because the flange alone cannot carry the force: spread over 480 in,
    // 15 000 kip would need 15 000 / (0.85 x 4 x 480) = 9.19 in, more than the 8 in slab, so the
    // web takes the rest.
    EXPECT_EQ(capacity.blockShape, 'T');
    EXPECT_TRUE(nearRelative(inInches(capacity.a), a, 1e-4));
    EXPECT_TRUE(nearRelative(inInches(capacity.c), c, 1e-4));
    EXPECT_TRUE(nearRelative(inKipIn(capacity.Mn), Mn, 1e-4));
    EXPECT_TRUE(nearRelative(capacity.epsT, 0.003 * (56.0 - c) / c, 1e-4));
    EXPECT_EQ(capacity.limitCode, k.limit);
    if (k.spec == SpecKind::Lfd) {
      EXPECT_TRUE(nearRelative(inIn2(capacity.flangeSteelArea), flange / 60.0, 1e-9));
      EXPECT_TRUE(nearRelative(capacity.rhoBalanced, rhoBFlanged, 1e-9));
    }
  }
}

// A face's strength serves every combination checked on its sections, and no further: new
// sections or another method give what a new checker gives, to the last bit.
TEST_F(FlexureCheckerTest, TheStrengthOfAFaceFollowsItsSectionsAndTheMethod) {
  const FlexureSection light = referenceRectangle();
  const FlexureSection heavy = rectangleSection(12.0, 24.0, {{4.5, 20.0}, {1.0, 2.0}});
  // Compares with a new checker on the same section and method, without tolerance, so both must
  // run the same arithmetic. It reads the last check of each list because the used checker may
  // hold several combinations. A failed ASSERT leaves the lambda, not the test.
  auto expectSameAsFresh = [&](const FlexureChecker& used, const FlexureSection& section, int method) {
    FlexureChecker fresh(specification(), method);
    checkBottom(fresh, section, 2000.0);
    const std::vector<StrengthCheck>& expected = fresh.getBottom().getStrengthChecks();
    const std::vector<StrengthCheck>& checks = used.getBottom().getStrengthChecks();
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back().getValue(), expected.back().getValue());
    EXPECT_EQ(checks.back().getResistanceFactor(), expected.back().getResistanceFactor());
    EXPECT_EQ(used.getBottom().getCapacity().Mn, fresh.getBottom().getCapacity().Mn);
    EXPECT_EQ(used.getBottom().getCapacity().c, fresh.getBottom().getCapacity().c);
  };
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  checker.setSections(nullptr, &light, 1);
  for (const char* name : {"STRENGTH I", "STRENGTH II"})
    checker.checkStrength(name, 0.0, kipIn(2000.0), 0.0, 0.0, 0.0, false);
  expectSameAsFresh(checker, light, FlexureChecker::StrainCompatibilityMethod);

  checker.setSections(nullptr, &heavy, 1);
  checker.checkStrength("STRENGTH I", 0.0, kipIn(2000.0), 0.0, 0.0, 0.0, false);
  expectSameAsFresh(checker, heavy, FlexureChecker::StrainCompatibilityMethod);

  // The sections stay in place here; the change of method alone must make the next check drop the
  // strain compatibility strength and compute a new one.
  checker.setMethod(FlexureChecker::ClosedForm);
  checker.checkStrength("STRENGTH I", 0.0, kipIn(2000.0), 0.0, 0.0, 0.0, false);
  expectSameAsFresh(checker, heavy, FlexureChecker::ClosedForm);
  EXPECT_NE(checker.getBottom().getCapacity().Mn, 0.0);
}

// A negative moment puts the top face in tension and a positive one the bottom, and strengths and
// limits of the top face carry a negative sign. A face whose moment has the other sign still gets
// an entry, marked not applicable with phi 0, so the lists of both faces stay equally long.
TEST_F(FlexureCheckerTest, EachFaceIsTestedOnlyWhenItsMomentPutsItInTension) {
  // Bars of 3 in2 4 in below the top and 4 in above the bottom: the faces mirror each other.
  const FlexureSection top = rectangleSection(12.0, 24.0, {{3.0, 4.0}, {3.0, 20.0}}, {}, -1);
  const FlexureSection bottom = rectangleSection(12.0, 24.0, {{3.0, 4.0}, {3.0, 20.0}}, {}, 1);
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  checker.setSections(&top, &bottom, 1);
  EXPECT_EQ(checker.getTop().getFace(), -1);
  EXPECT_EQ(checker.getBottom().getFace(), 1);
  checker.checkStrength("STRENGTH I", kipIn(-500.0), kipIn(800.0), 0.0, 0.0, 0.0, false);

  // Without cables Mcr = 0.75 x 1.6 x 0.24 sqrt(4) x 1152 in3 = 663.55 kip-in: the top face's
  // minimum (663.55 against 1.33 x 500) is above 500 and governs; the bottom one is tested on 800.
  const StrengthCheck& t = checker.getTop().getStrengthChecks().at(0);
  const StrengthCheck& b = checker.getBottom().getStrengthChecks().at(0);
  EXPECT_LT(t.getValue(), 0.0);
  EXPECT_GT(b.getValue(), 0.0);
  EXPECT_TRUE(nearRelative(t.getValue(), -b.getValue(), 1e-9));
  EXPECT_NEAR(inKipIn(t.getLimit()), -663.552, 1e-6);
  EXPECT_EQ(t.getControlText(), "1.0 Mcr");
  // The cracking moment of 663.55 is below the applied 800, so no minimum governs: the limit is
  // the moment itself and the control text stays empty.
  EXPECT_NEAR(inKipIn(b.getLimit()), 800.0, 1e-9);
  EXPECT_EQ(b.getControlText(), "");
  EXPECT_TRUE(t.isOK());
  EXPECT_TRUE(b.isOK());
  EXPECT_TRUE(checker.getBottom().getCapacity().compressionSteelUsed);

  checker.checkStrength("STRENGTH II", kipIn(10.0), kipIn(800.0), 0.0, 0.0, 0.0, false);
  ASSERT_EQ(checker.getTop().getStrengthChecks().size(), 2u);
  const StrengthCheck& idle = checker.getTop().getStrengthChecks()[1];
  EXPECT_EQ(idle.getStatus(), ResultCheck::NotApplicable);
  EXPECT_EQ(idle.getRemark(), "Applied loads do not produce tension on this face");
  EXPECT_EQ(idle.getResistanceFactor(), 0.0);

  FlexureFaceResults topOut, bottomOut;
  checker.getResults(&topOut, &bottomOut);
  EXPECT_EQ(topOut.getStrengthChecks().size(), 2u);
  EXPECT_EQ(bottomOut.getFace(), 1);
  // A null pointer skips that face. What getResults hands out is a copy: the bottom one keeps its
  // two checks after clearResults empties the checker.
  checker.getResults(nullptr, &bottomOut);
  checker.clearResults();
  EXPECT_TRUE(checker.getTop().getStrengthChecks().empty());
  EXPECT_TRUE(checker.getBottom().getStrengthChecks().empty());
  EXPECT_EQ(bottomOut.getStrengthChecks().size(), 2u);

  // The third argument selects the bending axis, and the face numbers follow from it: 2 gives -2
  // and 2, although these two sections were set up for faces -1 and 1.
  checker.setSections(&top, &bottom, 2);
  EXPECT_EQ(checker.getTop().getFace(), -2);
  EXPECT_EQ(checker.getBottom().getFace(), 2);
}

TEST_F(FlexureCheckerTest, LfdMinimumOfOnePointTwoCrackingMomentGoverns) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  const FlexureSection section = referenceRectangle();
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  // A first run to measure phi Mn, 2882.6 kip-in. It is taken as a plain number because the
  // setSections call below replaces the results. The ratio expected later holds if the strength
  // depends on neither fcpe nor the applied moment.
  const double phiMn = checkBottom(checker, section, 1000.0).getStrengthChecks()[0].getValue();
  const double fr = checker.getBottom().getCapacity().fr;
  EXPECT_NEAR(inKsi(fr), 7.5 * std::sqrt(4000.0) / 1000.0, 1e-9);

  // The case phi Mn 900, Mu 800, 1.2 Mcr 1000 scaled to this section: fcpe is chosen so that
  // 1.2 Mcr = phi Mn / 0.9, and Mu = 0.8 of that.
  const double S = section.getI() / section.getYt();
  const double limit = phiMn / 0.9;
  // Solves 1.2 S (fr + fcpe) = limit for fcpe. With limit = 2882.6 / 0.9 = 3202.9 kip-in and S =
  // 1152 in3, 3202.9 / 1.2 / 1152 = 2.317 ksi, and taking off fr = 0.474 leaves 1.843 ksi.
  const double fcpe = limit / 1.2 / S - fr;
  checker.setSections(nullptr, &section, 1);
  // The moment, 0.8 x 3202.9 = 2562 kip-in, is below the strength of 2882.6 and would pass by
  // itself. The check fails on the minimum: 2882.6 / 3202.9 = 0.9.
  checker.checkStrength("GROUP I", 0.0, 0.8 * limit, 0.0, 0.0, fcpe, false);
  const StrengthCheck& check = checker.getBottom().getStrengthChecks().at(0);
  EXPECT_NEAR(check.getLimit(), limit, 1e-9 * limit);
  EXPECT_NEAR(check.getRatio(), 0.9, 1e-9);
  EXPECT_TRUE(check.isNG());
  EXPECT_EQ(check.getControlText(), "1.2 Mcr");
  EXPECT_NEAR(checker.getBottom().getCapacity().fcpe, fcpe, 1e-12);
}

TEST_F(FlexureCheckerTest, OverReinforcedSectionsExceedTheLimitsAndExtremeEventsUseFullStrength) {
  // 10 in2 in the reference rectangle: c = 600 / (0.85 x 0.85 x 4 x 12) = 17.3 in by the yield
  // force, so the bars stay elastic and et falls below 0.002.
  struct Case {
    SpecKind spec;
    bool extremeEvent;
    double phi;
  };
  // The resistance factor is what separates the cases. With et below 0.002 LRFD takes the
  // compression-controlled 0.75, an extreme event raises it to 1.0, and LFD keeps 0.90 either way.
  // The limit code and the remark are the same in the four runs.
  const Case cases[] = {{SpecKind::LrfdUS, false, 0.75},
                        {SpecKind::LrfdUS, true, 1.0},
                        {SpecKind::Lfd, false, 0.90},
                        {SpecKind::Lfd, true, 0.90}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << specKindName(k.spec) << " extreme " << k.extremeEvent);
    use(ModelEnvironment::kUS, k.spec);
    FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
    const FlexureSection section = rectangleSection(12.0, 24.0, {{10.0, 20.0}});
    const FlexureFaceResults& bottom = checkBottom(checker, section, 100.0, k.extremeEvent);
    const StrengthCheck& check = bottom.getStrengthChecks().at(0);
    // By hand, 10 x 29 000 x 0.003 (20 - c) / c = 34.68 c gives c = 13.13 in, so et = 0.003 x 6.87
    // / 13.13 = 0.00157, short of the yield strain 60 / 29 000 = 0.00207.
    EXPECT_LT(bottom.getCapacity().epsT, 0.002);
    EXPECT_EQ(check.isExtremeEvent(), k.extremeEvent);
    EXPECT_EQ(bottom.isExtremeEvent(), k.extremeEvent);
    EXPECT_NEAR(check.getResistanceFactor(), k.phi, 1e-12);
    EXPECT_EQ(bottom.getCapacity().limitCode, 'F');
    EXPECT_EQ(check.getRemark(), "Reinforcing limits exceeded");
    // The capacity test decides the status: the strength is ample.
    EXPECT_TRUE(check.isOK());
  }
}

TEST_F(FlexureCheckerTest, FaceWithoutSteelIsNotGood) {
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  const FlexureSection plain = rectangleSection(12.0, 24.0, {});
  const StrengthCheck& check = checkBottom(checker, plain, 100.0).getStrengthChecks().at(0);
  EXPECT_TRUE(check.isNG());
  EXPECT_EQ(check.getRemark(), "Input section has no reinforcing");
  EXPECT_EQ(check.getValue(), 0.0);
  EXPECT_EQ(checker.designCapacity(const_cast<FlexureFaceResults&>(checker.getBottom())), 0.0);
}

// S = 15 x 20^2 / 6 = 1000 in3, f'c 4 ksi, fr = 0.24 sqrt(4) = 0.48 ksi.
TEST_F(FlexureCheckerTest, LrfdCrackingMomentWithAndWithoutPrestress) {
  const FlexureSection section = rectangleSection(15.0, 20.0, {{1.0, 17.0}});
  ASSERT_NEAR(section.getI() / section.getYt() * 1728.0, 1000.0, 1e-9);
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);

  // Reinforced: 0.75 x 1.6 x 0.48 x 1000 = 576 kip-in; 1.33 x 500 = 665 is larger, so 1.0 Mcr.
  const FlexureFaceResults& reinforced = checkBottom(checker, section, 500.0);
  // These values have to be read before the next checkBottom, because reinforced and bonded refer
  // to the same results object inside the checker.
  EXPECT_NEAR(inKipIn(reinforced.getCapacity().Mcr), 576.0, 1e-6);
  EXPECT_NEAR(inKsi(reinforced.getCapacity().fr), 0.48, 1e-12);
  EXPECT_NEAR(inKipIn(reinforced.getStrengthChecks()[0].getLimit()), 576.0, 1e-6);
  EXPECT_EQ(reinforced.getStrengthChecks()[0].getControlText(), "1.0 Mcr");

  // Bonded tendons in the bridge, fcpe 1.0 ksi: (1.6 x 0.48 + 1.1 x 1.0) x 1000 = 1868 kip-in,
  // above 1.33 x 1000 = 1330, which becomes the limit.
  input().insertPrestressCable(std::make_unique<PrestressCable>(), -1);
  // The section itself holds no tendon. The cable now in the input selects the prestressed
  // formula, and a checker built before it was inserted has to notice. The factor 0.75 of the
  // reinforced case drops out and fcpe enters with 1.1.
  const FlexureFaceResults& bonded = checkBottom(checker, section, 1000.0, false, ksi(1.0));
  EXPECT_NEAR(inKipIn(bonded.getCapacity().Mcr), 1868.0, 1e-6);
  const StrengthCheck& check = bonded.getStrengthChecks()[0];
  EXPECT_NEAR(inKipIn(check.getLimit()), 1330.0, 1e-6);
  EXPECT_EQ(check.getControlText(), "1.33 Mu");
}

// LRFD design on the reference rectangle. Tension-controlled area (et 0.005, c = 3d/8 = 7.5 in):
// 0.85 x 4 x 12 x 0.85 x 7.5 / 60 = 4.335 in2, phi Mn = 0.9 x 260.1 (20 - 3.1875) = 3935.6;
// at et 0.004 (c = 8.571 in): 4.954 in2, phi 0.75 + 0.15 x 2/3 = 0.85, phi Mn 4132.9 kip-in.
TEST_F(FlexureCheckerTest, LrfdDesignFindsTheAreaOfEachStrainLimit) {
  const double areaTension = 0.85 * 4.0 * 12.0 * 0.85 * 7.5 / 60.0;
  // From the strain triangle at et 0.004, c / d = 0.003 / (0.003 + 0.004), so c = 8.571 in. The
  // steel that balances this block is the largest area the design accepts for a reinforced
  // section.
  const double cCompression = 0.003 / 0.007 * 20.0;
  const double areaCompression = 0.85 * 4.0 * 12.0 * 0.85 * cCompression / 60.0;
  EXPECT_NEAR(areaTension, 4.335, 5e-4);
  EXPECT_NEAR(areaCompression, 4.954, 5e-4);
  const double tolerance = 0.0049;

  for (int method : {FlexureChecker::StrainCompatibilityMethod, FlexureChecker::ClosedForm}) {
    SCOPED_TRACE(method);
    const FlexureSection top = rectangleSection(12.0, 24.0, {{3.0, 4.0}}, {}, -1);
    const FlexureSection bottom = referenceRectangle();
    FlexureChecker checker(specification(), method);
    checker.setSections(&top, &bottom, 1);

    double lower = -1.0, trial = -1.0;
    // The design answers with a pair of areas that bracket the solution, not with the exact area.
    // 3900 is under the 3935.6 carried at et 0.005, so the bracket runs from 0 to that area; 4000
    // below lies between 3935.6 and 4132.9 and moves it up one step.
    EXPECT_TRUE(checker.designRebar(kipIn(3900.0), lower, trial, 0.9));
    EXPECT_NEAR(inIn2(checker.getAreaTolerance()), 0.0049, 1e-12);
    EXPECT_EQ(lower, 0.0);
    EXPECT_NEAR(inIn2(trial), areaTension, tolerance);

    EXPECT_TRUE(checker.designRebar(kipIn(4000.0), lower, trial, 0.9));
    EXPECT_NEAR(inIn2(lower), areaTension, tolerance);
    EXPECT_NEAR(inIn2(trial), areaCompression, tolerance);

    // A negative moment designs the top face, here the mirror of the bottom one.
    EXPECT_TRUE(checker.designRebar(kipIn(-4000.0), lower, trial, 0.9));
    EXPECT_NEAR(inIn2(trial), areaCompression, tolerance);

    // Beyond the compression-controlled area the reinforced section cannot be designed.
    EXPECT_FALSE(checker.designRebar(kipIn(20000.0), lower, trial, 0.9));
    EXPECT_NEAR(inIn2(lower), areaCompression, tolerance);

    // A zero moment needs no steel and also returns false, so the return value alone does not tell
    // this case from a moment that is too large; the areas do.
    EXPECT_FALSE(checker.designRebar(0.0, lower, trial, 0.9));
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(trial, 0.0);

    // The strengths at the worked areas.
    struct Area {
      double area;
      double phi;
      double phiMn;
    };
    for (const Area& at : {Area{areaTension, 0.90, 3935.6}, Area{areaCompression, 0.85, 4132.9}}) {
      SCOPED_TRACE(at.area);
      // setTensionRebarArea changes the section it is called on. Each area is therefore tried on a
      // copy, and bottom keeps its 3 in2.
      FlexureSection designed = bottom;
      designed.setTensionRebarArea(in2(at.area));
      const StrengthCheck& check = checkBottom(checker, designed, 3000.0).getStrengthChecks().at(0);
      EXPECT_NEAR(check.getResistanceFactor(), at.phi, 1e-4);
      EXPECT_TRUE(nearRelative(inKipIn(check.getValue()), at.phiMn, 1e-4));
    }
  }
}

// Under LFD the design takes the largest area within 0.75 rho_b: 0.02138 x 12 x 20 = 5.131 in2,
// a = 5.131 x 60 / 40.8 = 7.546 in, phi Mn = 0.9 x 307.9 x (20 - 3.773) = 4496 kip-in.
TEST_F(FlexureCheckerTest, LfdDesignTakesTheLargestAreaWithinTheLimit) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  const double rhoB = 0.85 * 0.85 * 4.0 / 60.0 * 87.0 / (87.0 + 60.0);
  const double areaMax = 0.75 * rhoB * 240.0;
  EXPECT_NEAR(areaMax, 5.131, 5e-4);
  const double a = areaMax * 60.0 / 40.8;
  const double phiMn = 0.9 * areaMax * 60.0 * (20.0 - a / 2.0);
  EXPECT_NEAR(phiMn, 4496.0, 0.5);

  const FlexureSection bottom = referenceRectangle();
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  checker.setSections(nullptr, &bottom, 1);
  double lower = -1.0, trial = -1.0;
  // The 20 kip-in on either side of phi Mn is wider than the area tolerance can shift it: 0.0049 x
  // 0.9 x 60 x (20 - 7.546) is about 3.3 kip-in.
  EXPECT_TRUE(checker.designRebar(kipIn(phiMn - 20.0), lower, trial, 0.9));
  EXPECT_EQ(lower, 0.0);
  EXPECT_NEAR(inIn2(trial), areaMax, 0.0049);
  EXPECT_FALSE(checker.designRebar(kipIn(phiMn + 20.0), lower, trial, 0.9));
  EXPECT_NEAR(inIn2(trial), areaMax, 0.0049);
}

TEST_F(FlexureCheckerTest, PrestressedSectionsUseTheirOwnFactorsAndLimits) {
  const double Pe = 0.6 * ksi(270.0) * in2(3.06);
  const FlexureSection section = rectangleSection(60.0, 48.0, {}, {tendon(60.0, 3.06, 40.0, Pe)});

  // LRFD: prestressed kind 1 (0.95 when tension-controlled); the limits are not judged.
  FlexureChecker lrfd(specification(), FlexureChecker::StrainCompatibilityMethod);
  const FlexureFaceResults& face = checkBottom(lrfd, section, 20000.0);
  const FlexureCapacity& capacity = face.getCapacity();
  EXPECT_GT(capacity.epsT, 0.005);
  EXPECT_NEAR(face.getStrengthChecks()[0].getResistanceFactor(), 0.95, 1e-12);
  EXPECT_EQ(capacity.limitCode, 'X');
  EXPECT_GT(inKsi(capacity.fps), 255.0);
  EXPECT_EQ(capacity.fps, capacity.fsuStar);
  // 0.0086 x 28 500 = 245 ksi, beyond the strand's yield strength of 243, so the tendons must have
  // left their elastic range at ultimate strength.
  EXPECT_GT(capacity.tendonStrain, 0.0086);
  EXPECT_FALSE(capacity.layers.empty());
  EXPECT_TRUE(nearRelative(inInches(capacity.de), 40.0, 1e-12));

  // The tendons alone carry a small moment; a large one takes the tension flange area at once.
  double lower = -1.0, trial = -1.0;
  // False with both areas 0 means here that no bars are needed: the tendons provide roughly 0.95 x
  // 30 871 = 29 300 kip-in, well above 10 000.
  EXPECT_FALSE(lrfd.designRebar(kipIn(10000.0), lower, trial, 0.95));
  EXPECT_EQ(lower, 0.0);
  EXPECT_EQ(trial, 0.0);
  lrfd.designRebar(kipIn(1.0e6), lower, trial, 0.95);
  EXPECT_EQ(trial, section.getTensionFlangeArea());
  EXPECT_NEAR(inIn2(trial), 60.0 * 48.0 / 4.0, 1e-9);
  EXPECT_GT(lower, 0.0);

  // LFD with tendons takes the prestressed formulas and their factor 0.95.
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  for (int method : {FlexureChecker::StrainCompatibilityMethod, FlexureChecker::ClosedForm}) {
    SCOPED_TRACE(method);
    FlexureChecker lfd(specification(), method);
    const FlexureFaceResults& lfdFace = checkBottom(lfd, section, 20000.0);
    EXPECT_EQ(lfdFace.getFormulaFamily(), 1);
    EXPECT_NEAR(lfdFace.getStrengthChecks()[0].getResistanceFactor(), 0.95, 1e-12);
    EXPECT_EQ(lfdFace.getCapacity().limitCode, 'P');
    EXPECT_TRUE(nearRelative(inKipIn(lfdFace.getCapacity().Mn), 30871.0, 0.05));
  }
}

TEST_F(FlexureCheckerTest, RefusalsCarryTheirMessages) {
  Specification unknown;
  unknown.applyChange(2, Specification::kUS);
  PrestressMaterial weak;
  weak.setFpu(ksi(230.0));
  weak.compute();
  const FlexureSection weakStrand = rectangleSection(
      60.0, 48.0, {}, {PrestressReinforcing(in2(1.0), Point2D(inch(30.0), inch(40.0)), &weak, 1000.0)});

  struct Case {
    const char* message;
    std::function<void()> run;
  };
  // The refusals come at different stages: biaxial analysis and the unknown code in the
  // constructor, the weak strand after construction, when its section is checked, and the single
  // girder in setUp. Each entry therefore performs its whole sequence inside run, under the try
  // block below.
  const Case cases[] = {
      {"Flexure analysis using biaxial formulas not implemented",
       [&] { FlexureChecker(specification(), FlexureChecker::Biaxial); }},
      {"Unknown Specification", [&] { FlexureChecker(unknown, FlexureChecker::StrainCompatibilityMethod); }},
      {"Stress/Strain curve not available for the given Prestress material",
       [&] {
         FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
         checkBottom(checker, weakStrand, 1000.0);
       }},
      {"undefined PrestressType", [] { SectionLayer::strandStress(4, 0.01); }},
      {"Single girder design has not been implemented",
       [&] {
         FlexureSection single;
         single.setUp(crossSections_.front().get(), 1, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.run();
      // Getting here means that nothing was thrown, which has to count as a failure or a lost
      // refusal would pass unnoticed. An exception of another type escapes the catch and fails the
      // test as well.
      ADD_FAILURE() << "no exception";
    } catch (const FlexureException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
