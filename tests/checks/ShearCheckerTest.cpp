/*
 * Drives the shear checker from its inputs to its records, together with the holders that carry
 * those records on. A shared fixture builds a beam with different steel on each face, a design and
 * a point. Tests that judge load cases create a checker from the current specification and call
 * setInputs, computeCapacities and checkCombination in that order, then read getResults. That call
 * hands out a reference to the checker's own data, so values needed after a later change are
 * copied first. The frame tests add a tendon to the model, since the vertical prestress comes from
 * the frame holding the point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CheckSectionFixture.h"
#include "CheckTestUnits.h"
#include "checks/CrossSection.h"
#include "checks/FlexureSection.h"
#include "checks/Reinforcing.h"
#include "checks/ShearChecker.h"
#include "checks/ShearDesignInfo.h"
#include "checks/ShearSkewResults.h"
#include "formulas/ConcreteSpecLFD.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PrestressSpecLFD.h"
#include "model/BridgeFrame.h"
#include "model/PrestressCable.h"
#include "model/TransportPrestress.h"
#include "model/TransportShearCheck.h"
#include "sections/PrestressMaterial.h"

namespace shear_checker_test {

using check_test::in2;
using check_test::inch;
using check_test::ksi;

// Absolute tolerance for values near the size of inches or square inches. Stresses are compared
// with 1e-6 instead: 4 ksi is 4 x 1000 x 144 = 576 000 lb/ft2 internally, where 1e-9 is close to
// the round-off of a double.
constexpr double kTol = 1e-9;

// One bar layer at a point of the section. The y coordinate runs down from the top face, so y = 40
// in of a 44 in beam lies 4 in above the bottom.
RebarReinforcing layerAt(double area, double x, double y, double fy, double Es) {
  RebarReinforcing layer;
  layer.set(area, Point2D(x, y), fy, Es);
  return layer;
}

// A 12 x 44 in rectangular beam with 3 in2 of bars 4 in above the bottom and 1 in2 4 in below
// the top, all of 60 ksi; f'c 4 ksi.
class ShearCheckerTest : public CheckSectionTest {
 protected:
  // The order matters: the specification and units come first, then the concrete, then the section
  // built on that concrete, then the two faces, and last the design, whose section data need the
  // point and its span.
  void SetUp() override {
    CheckSectionTest::SetUp();
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    concrete().setFprimeC(ksi(4.0));
    // Recomputes what the material derives from f'c; the section made next uses this concrete.
    concrete().compute();
    section_ = std::make_unique<CrossSection>(nullptr, rectangle(inch(12.0), inch(44.0)), &concrete());
    section_->setRebar({layerAt(in2(3.0), inch(6.0), inch(40.0), ksi(60.0), ksi(29000.0)),
                        layerAt(in2(1.0), inch(6.0), inch(4.0), ksi(60.0), ksi(29000.0))});
    section_->setPrestress({});
    // The sign names the face in tension: 1 takes the 3 in2 of bottom bars, -1 the 1 in2 of top
    // bars.
    bottom_.setUp(section_.get(), 1);
    top_.setUp(section_.get(), -1);
    span_ = buildSpan(rectangle(inch(12.0), inch(44.0)));
    point_.setMember(span_);
    // This point lies on the span but is made here, not by the model's layout, so no frame lists
    // it and its vertical prestress is zero.
    point_.setDistance(50.0);
    design_.setPoint(&point_);
    design_.computeSectionData();
  }

  // Feeds the checker distinct values where a test reads them back: 1000, 2000 and 3000 arrive as
  // Vd, Mmax and Vi, so a swapped argument would show. The last value is the flexural resistance
  // factor.
  void setInputs(ShearChecker& checker) {
    // The first value of a face is its effective depth de.
    ShearFlexureValues bottomFace{inch(40.0), 0.0, 0.0, 0.0};
    ShearFlexureValues topFace{inch(40.0), 0.0, 0.0, 0.0};
    checker.setInputs(&point_, top_, bottom_, &design_, topFace, bottomFace, 0.0, 0.0, 0.0, 0.0, 0.0, 1000.0,
                      2000.0, 3000.0, 0.9);
  }

  // The span under one tendon: its points laid out and its one frame built.
  BridgeFrame* frameUnderATendon() {
    // The cable has to be in the model before the frames are built, because they are formed from
    // the tendons; the model takes ownership of it.
    input().insertPrestressCable(std::make_unique<PrestressCable>(), -1);
    model().computeBridgePoints();
    model().buildFrames();
    // Any count other than one gives null, which the callers assert against, so a test stops
    // before it uses a wrong frame.
    if (model().getNumFrames() != 1) return nullptr;
    return model().getFrames()[0];
  }

  // Declared before the two faces that are set up from its raw pointer, so it is destroyed after
  // them. The same holds for the point and the design below.
  std::unique_ptr<CrossSection> section_;
  FlexureSection top_;
  FlexureSection bottom_;
  Span* span_ = nullptr;
  BridgePoint point_;
  ShearDesignInfo design_;
};

// Reads every input back for both faces. Only the tension steel differs between them, so a single
// loop with one expected area per face covers the rest.
TEST_F(ShearCheckerTest, InputsComeFromSectionsDesignAndGeneralData) {
  ShearChecker checker(environment().manager().getSpecification());
  setInputs(checker);
  const ShearCheckResults& r = checker.getResults();
  EXPECT_EQ(r.point, &point_);
  EXPECT_NE(dynamic_cast<const ConcreteSpecLRFD*>(checker.getFormulas()), nullptr);
  EXPECT_FALSE(checker.isPrestressed());
  struct Side {
    const char* what;
    const ShearSectionInput& input;
    double As;  // in2
  };
  // The effective depth of the steel is 40 in on either side: the bottom bars are 40 in below the
  // top, and the top bars are 44 - 4 = 40 in above the bottom.
  const Side sides[] = {{"top", r.topInput, 1.0}, {"bottom", r.bottomInput, 3.0}};
  for (const Side& s : sides) {
    SCOPED_TRACE(s.what);
    const ShearSectionInput& in = s.input;
    EXPECT_EQ(in.point, &point_);
    // Mode 0, the full section, is what a checker gets when no mode is passed.
    EXPECT_EQ(in.mode, 0);
    EXPECT_NEAR(in.As / in2(1.0), s.As, kTol);
    EXPECT_NEAR(in.h / inch(1.0), 44.0, kTol);
    EXPECT_NEAR(in.ds / inch(1.0), 40.0, kTol);
    EXPECT_NEAR(in.fc, ksi(4.0), 1e-6);
    EXPECT_NEAR(in.de / inch(1.0), 40.0, kTol);
    EXPECT_EQ(in.phiFlexure, 0.9);
    // The default general data: box girder, seismic zone 4, 90 degree stirrups, grouted ducts.
    EXPECT_EQ(in.structureKind, 0);
    EXPECT_TRUE(in.seismic);
    EXPECT_NEAR(in.stirrupAngle, std::numbers::pi / 2.0, 1e-12);
    EXPECT_EQ(in.ductGrouting, 0);
    EXPECT_EQ(in.densityKind, 0);
    // The model input was made under SI units.
    EXPECT_NEAR(in.crackSpacingLimit, check_test::mm(600.0), kTol);
    // The design's stirrups: none yet, default spacing and steel.
    EXPECT_NEAR(in.webWidth / inch(1.0), 12.0, kTol);
    EXPECT_EQ(in.stirrupArea, 0.0);
    EXPECT_NEAR(in.stirrupSpacing / inch(1.0), 6.0, kTol);
    EXPECT_NEAR(in.stirrupYield, ksi(60.0), 1e-6);
    EXPECT_NEAR(in.Acp / in2(1.0), 12.0 * 44.0, kTol);
    // A rectangle under the box girder structure type: a solid section all the same.
    EXPECT_FALSE(in.girderSection);
    // With no Ao given, it is derived as 0.85 Aoh; AoGiven stays false to tell the derived value
    // from an entered one.
    EXPECT_NEAR(in.Ao, 0.85 * in.Aoh, kTol);
    EXPECT_FALSE(in.AoGiven);
    // No cables in the model: no vertical prestress.
    EXPECT_EQ(in.Vp, 0.0);
    EXPECT_EQ(in.Vd, 1000.0);
    EXPECT_EQ(in.Mmax, 2000.0);
    EXPECT_EQ(in.Vi, 3000.0);
  }
}

// ppr = Aps fpy / (Aps fpy + As fy) of each side's own steel.
TEST_F(ShearCheckerTest, PartialPrestressRatioOfEachSide) {
  // The strand is declared ahead of the section because the tendon steel holds its address.
  PrestressMaterial strand;
  auto prestressed = std::make_unique<CrossSection>(nullptr, rectangle(inch(12.0), inch(44.0)), &concrete());
  prestressed->setRebar({layerAt(in2(3.0), inch(6.0), inch(40.0), ksi(60.0), ksi(29000.0)),
                         layerAt(in2(1.0), inch(6.0), inch(4.0), ksi(60.0), ksi(29000.0))});
  // The strand lies below mid-depth, yet its 1.5 in2 count in the ratio of both faces; only the
  // bars differ. With fpy of 243 ksi, for example, the bottom would give 364.5 / (364.5 + 180) =
  // 0.669 and the top 364.5 / (364.5 + 60) = 0.859.
  prestressed->setPrestress({PrestressReinforcing(in2(1.5), Point2D(inch(6.0), inch(36.0)), &strand, 1.0)});
  FlexureSection top, bottom;
  top.setUp(prestressed.get(), -1);
  bottom.setUp(prestressed.get(), 1);
  ShearChecker checker(environment().manager().getSpecification());
  ShearFlexureValues face{inch(40.0), 0.0, 0.0, 0.0};
  checker.setInputs(&point_, top, bottom, &design_, face, face, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.9);
  const double fpy = strand.getFpy();
  // A zero yield stress would make both expected ratios zero and the comparison empty.
  ASSERT_GT(fpy, 0.0);
  const double prestress = 1.5 * fpy;
  EXPECT_NEAR(checker.getResults().bottomInput.ppr, prestress / (prestress + 3.0 * ksi(60.0)), 1e-12);
  EXPECT_NEAR(checker.getResults().topInput.ppr, prestress / (prestress + 1.0 * ksi(60.0)), 1e-12);
  // Reinforced concrete has none.
  setInputs(checker);
  // The ratio left by the prestressed section must not survive a second setInputs on the same
  // checker.
  EXPECT_EQ(checker.getResults().bottomInput.ppr, 0.0);
}

// The sign of the moment, not of the shear or the case name, picks the face. The zero moment of
// "M+" counts as positive and goes to the bottom.
TEST_F(ShearCheckerTest, EachCaseIsCheckedOnTheSideItsMomentBends) {
  ShearChecker checker(environment().manager().getSpecification());
  setInputs(checker);
  // Has to follow setInputs and precede the combinations, which judge their cases against these
  // capacities.
  checker.computeCapacities();
  const double kip = 1000.0;
  // The lists run in parallel, one entry per case: the second holds the moments and the fourth the
  // torsions.
  checker.checkCombination("STR-I", {100.0 * kip, -90.0 * kip, 80.0 * kip, 70.0 * kip},
                           {200.0 * kip, -300.0 * kip, 0.0, -50.0 * kip}, {0.0, 0.0, 0.0, 0.0},
                           {0.0, 0.0, 0.0, 0.0}, {"V+", "V-", "M+", "M-"}, false);
  // A second combination appends to the records, so the case name "V+" appears twice and only the
  // index tells the two apart.
  checker.checkCombination("EXT-I", {10.0 * kip}, {-1.0 * kip}, {0.0}, {0.0}, {"V+"}, true);
  const ShearCheckResults& r = checker.getResults();
  EXPECT_EQ(r.caseNames, (std::vector<std::string>{"V+", "V-", "M+", "M-", "V+"}));
  EXPECT_EQ(r.caseSigns, (std::vector<std::string>{"+", "-", "+", "-", "-"}));
  // Both lists grow with each case, whichever specification is in force, so one index fits names,
  // signs and records alike.
  ASSERT_EQ(r.lrfdChecks.size(), 5u);
  ASSERT_EQ(r.lfdChecks.size(), 5u);
  // The longitudinal capacity is the side's tension steel at the stirrup yield stress.
  const double bottomSteel = 3.0 * 60.0 * kip, topSteel = 1.0 * 60.0 * kip;
  // 3 in2 x 60 ksi = 180 kip for the bottom and 1 in2 x 60 ksi = 60 kip for the top. The fifth
  // case has a moment of -1 kip-ft and so uses the top steel.
  const double expected[] = {bottomSteel, topSteel, bottomSteel, topSteel, topSteel};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const ShearCheckLRFD& c = r.lrfdChecks[i];
    const std::string name = i < 4 ? "STR-I" : "EXT-I";
    EXPECT_EQ(c.name, name);
    // The combination's name replaces titles such as "Nominal Shear Check" in every check, the
    // unused LFD ones included.
    for (const ResultCheck* check : c.checks()) EXPECT_EQ(check->getName(), name);
    for (const ResultCheck* check : r.lfdChecks[i].checks()) EXPECT_EQ(check->getName(), name);
    EXPECT_NEAR(c.longitudinal.getValue(), expected[i], 1e-6);
    // No stirrups yet: the minimum fails and the table without stirrups serves.
    EXPECT_TRUE(c.minimumStirrups.isNG());
    EXPECT_EQ(c.tableText, "Without Tranv Reinf");
  }
  // The last argument of checkCombination marks an extreme event, which raises the shear factor
  // from 0.9 to 1.0.
  EXPECT_EQ(r.lrfdChecks[4].phiV, 1.0);
  EXPECT_EQ(r.lrfdChecks[0].phiV, 0.9);
  // Under LRFD the LFD records stay empty.
  EXPECT_TRUE(r.lfdChecks[0].strength.isNotChecked());

  // This copy is the reference for what follows: r refers to the checker's own results, which
  // takeResults empties.
  ShearCheckResults copy;
  checker.copyResults(copy);
  EXPECT_EQ(copy.caseNames, r.caseNames);
  EXPECT_EQ(copy.lrfdChecks.size(), 5u);
  // Taken rather than copied: the same records, and the checker holds none after.
  ShearCheckResults taken;
  checker.takeResults(taken);
  EXPECT_EQ(taken.caseNames, copy.caseNames);
  EXPECT_EQ(taken.caseSigns, copy.caseSigns);
  ASSERT_EQ(taken.lrfdChecks.size(), 5u);
  ASSERT_EQ(taken.lfdChecks.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(taken.lrfdChecks[i].name, copy.lrfdChecks[i].name);
    EXPECT_EQ(taken.lrfdChecks[i].longitudinal.getValue(), copy.lrfdChecks[i].longitudinal.getValue());
    EXPECT_EQ(taken.lrfdChecks[i].minimumStirrups.getStatus(),
              copy.lrfdChecks[i].minimumStirrups.getStatus());
    EXPECT_EQ(taken.lrfdChecks[i].nominalShear.getName(), copy.lrfdChecks[i].nominalShear.getName());
  }
  EXPECT_TRUE(checker.getResults().caseNames.empty());
  EXPECT_TRUE(checker.getResults().lrfdChecks.empty());
  EXPECT_TRUE(checker.getResults().lfdChecks.empty());
  // The next point starts afresh.
  setInputs(checker);
  EXPECT_TRUE(checker.getResults().caseNames.empty());
  EXPECT_TRUE(checker.getResults().lrfdChecks.empty());
}

// In mode 1 the torsion is still found to apply but is neither judged nor added to the shear. Note
// the two different outcomes: the torsion check is not applicable, while the longitudinal check is
// simply not checked.
TEST_F(ShearCheckerTest, GirderCheckerLeavesTorsionAndLongitudinalSteelAlone) {
  ShearChecker checker(environment().manager().getSpecification(), 1);
  setInputs(checker);
  EXPECT_EQ(checker.getResults().topInput.mode, 1);
  EXPECT_EQ(checker.getResults().bottomInput.mode, 1);
  checker.computeCapacities();
  checker.checkCombination("STR-I", {100000.0}, {200000.0}, {0.0}, {500000.0}, {"V+"}, false);
  const ShearCheckLRFD& c = checker.getResults().lrfdChecks.at(0);
  EXPECT_TRUE(c.torsionApplies);
  EXPECT_TRUE(c.nominalTorsion.isNotApplicable());
  EXPECT_EQ(c.nominalTorsion.getRemark(), "Not Checked");
  EXPECT_TRUE(c.longitudinal.isNotChecked());
  // Exact equality holds because the demand passes through unchanged, with no torsion term
  // combined into it.
  EXPECT_EQ(c.VuEffective, 100000.0);
  EXPECT_TRUE(c.nominalShear.isChecked());

  // The same case on the full section checks the torsion.
  ShearChecker full(environment().manager().getSpecification());
  setInputs(full);
  full.computeCapacities();
  full.checkCombination("STR-I", {100000.0}, {200000.0}, {0.0}, {500000.0}, {"V+"}, false);
  EXPECT_TRUE(full.getResults().lrfdChecks.at(0).nominalTorsion.isChecked());
  EXPECT_FALSE(full.getResults().lrfdChecks.at(0).nominalTorsion.isNotApplicable());
  EXPECT_TRUE(full.getResults().lrfdChecks.at(0).longitudinal.isChecked());
  // A girder's checker keeps its mode once its results are taken.
  ShearCheckResults taken(1);
  checker.takeResults(taken);
  EXPECT_EQ(taken.lrfdChecks.size(), 1u);
  EXPECT_EQ(checker.getResults().topInput.mode, 1);
  EXPECT_EQ(checker.getResults().bottomInput.mode, 1);
}

// The fixture's section is kept and only the specification changes, so the choice of formulas
// rests on the specification and on the absence of strands.
TEST_F(ShearCheckerTest, LoadFactorDesignChecksReinforcedConcrete) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  design_.update(0.5, "Steel", 0.0, true);  // first trial: 1 in2 of stirrups at 6 in
  ShearChecker checker(environment().manager().getSpecification());
  setInputs(checker);
  EXPECT_NE(dynamic_cast<const ConcreteSpecLFD*>(checker.getFormulas()), nullptr);
  checker.computeCapacities();
  checker.checkCombination("GROUP I", {50000.0}, {100000.0}, {0.0}, {0.0}, {"V+"}, false);
  const ShearCheckResults& r = checker.getResults();
  EXPECT_EQ(r.bottomCapacityLFD.kind, 0);
  EXPECT_DOUBLE_EQ(r.bottomCapacityLFD.phi, 0.85);
  // Vc = 2 sqrt(4000) 12 40; Vs = 1 x 60000 x 40 / 6 = 400 000 lb exceeds 8 sqrt(f'c) bw d =
  // 242 864 lb, so the concrete limit stands.
  const double root = std::sqrt(4000.0);
  const ShearCheckLFD& c = r.lfdChecks.at(0);
  EXPECT_NEAR(c.Vc, 2.0 * root * 12.0 * 40.0, 1e-6);
  EXPECT_EQ(r.bottomCapacityLFD.governingText, "Concrete");
  EXPECT_NEAR(r.bottomCapacityLFD.Vs, 8.0 * root * 12.0 * 40.0, 1e-6);
  // Vc and the limited Vs add up to (2 + 8) sqrt(f'c) bw d = 303 579 lb; 0.85 of that is 258 042
  // lb, well above the 50 000 lb demand.
  EXPECT_NEAR(c.phiVn, 0.85 * 10.0 * root * 12.0 * 40.0, 1e-6);
  EXPECT_TRUE(c.strength.isOK());
  EXPECT_EQ(c.strength.getName(), "GROUP I");
  // Under LFD the LRFD records stay empty.
  EXPECT_TRUE(r.lrfdChecks.at(0).nominalShear.isNotChecked());
}

// The formulas serve the trials of every point while the specification's kind and units stay;
// under LFD a prestressed section takes the prestressed formulas and back.
TEST_F(ShearCheckerTest, FormulasAreKeptUnlessTheirKindChanges) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  ShearChecker checker(environment().manager().getSpecification());
  checker.createFormulas(false);
  // Comparing addresses shows whether the object was kept. Once the kind changes, a new object
  // could land at an old address, so the loop below tests the types instead.
  const ConcreteSpecification* reinforced = checker.getFormulas();
  ASSERT_NE(dynamic_cast<const ConcreteSpecLFD*>(reinforced), nullptr);
  checker.createFormulas(false);
  EXPECT_EQ(checker.getFormulas(), reinforced);
  // Goes to prestressed, back, and there again, so that each direction of the change is covered.
  for (const bool prestressed : {true, false, true}) {
    SCOPED_TRACE(prestressed);
    checker.createFormulas(prestressed);
    EXPECT_EQ(checker.isPrestressed(), prestressed);
    EXPECT_EQ(dynamic_cast<const PrestressSpecLFD*>(checker.getFormulas()) != nullptr, prestressed);
    EXPECT_EQ(dynamic_cast<const ConcreteSpecLFD*>(checker.getFormulas()) != nullptr, !prestressed);
  }

  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  ShearChecker lrfd(environment().manager().getSpecification());
  lrfd.createFormulas(false);
  const ConcreteSpecification* made = lrfd.getFormulas();
  lrfd.createFormulas(true);
  // LRFD has one set of formulas for both kinds of section, so only the prestressed flag changes.
  EXPECT_EQ(lrfd.getFormulas(), made);
  EXPECT_TRUE(lrfd.isPrestressed());
  EXPECT_NE(dynamic_cast<const ConcreteSpecLRFD*>(lrfd.getFormulas()), nullptr);
}

TEST_F(ShearCheckerTest, GirderShareDividesTheSectionQuantities) {
  ShearChecker checker(environment().manager().getSpecification(), 1);
  setInputs(checker);
  // Taken by value, because divideDemands changes the checker's inputs in place.
  const ShearSectionInput before = checker.getResults().bottomInput;
  // A count of zero leaves the quantities as they are instead of dividing by it.
  checker.divideDemands(0);
  EXPECT_EQ(checker.getResults().bottomInput.As, before.As);
  checker.divideDemands(4);
  // Steel area, gross area and the three demands are shared among the girders, 1000 / 4 = 250 for
  // Vd, while the web width and the stirrups are left undivided.
  for (const ShearSectionInput* in : {&checker.getResults().topInput, &checker.getResults().bottomInput}) {
    EXPECT_EQ(in->Vd, 250.0);
    EXPECT_EQ(in->Mmax, 500.0);
    EXPECT_EQ(in->Vi, 750.0);
    EXPECT_EQ(in->webWidth, before.webWidth);
    EXPECT_EQ(in->stirrupArea, before.stirrupArea);
  }
  EXPECT_NEAR(checker.getResults().bottomInput.As, before.As / 4.0, 1e-15);
  EXPECT_NEAR(checker.getResults().bottomInput.halfGrossArea, before.halfGrossArea / 4.0, 1e-15);
}

TEST_F(ShearCheckerTest, CopyTakesOnlyTheSpecification) {
  ShearChecker checker(environment().manager().getSpecification(), 1);
  setInputs(checker);
  // The source has mode 1, formulas and a point; the copy starts in mode 0 with none of them.
  const ShearChecker copy(checker);
  EXPECT_EQ(copy.getFormulas(), nullptr);
  EXPECT_EQ(copy.getResults().topInput.mode, 0);
  EXPECT_EQ(copy.getResults().point, nullptr);
  // Starting with no specification and mode 1 makes both effects of the assignment visible: the
  // mode falls back to 0, and the specification arrives, as createFormulas then works.
  ShearChecker assigned(nullptr, 1);
  assigned = checker;
  EXPECT_EQ(assigned.getFormulas(), nullptr);
  EXPECT_EQ(assigned.getResults().bottomInput.mode, 0);
  assigned.createFormulas(false);
  EXPECT_NE(dynamic_cast<const ConcreteSpecLRFD*>(assigned.getFormulas()), nullptr);
  // Without a specification no formulas are made, and the call returns normally.
  ShearChecker none(nullptr);
  none.createFormulas(true);
  EXPECT_EQ(none.getFormulas(), nullptr);
}

// The frame found for every point of the span against the frame's own listing, after new points
// (made again at whatever addresses come free) and after the frame's end moved to midspan.
TEST_F(ShearCheckerTest, TheFrameHoldingAPointFollowsNewPointsAndAMovedFrameEnd) {
  BridgeFrame* frame = frameUnderATendon();
  ASSERT_NE(frame, nullptr);
  // Compares the lookup with the frame's listing for each point of the span. The points are read
  // anew on each call, since a new layout replaces them and old pointers would be stale.
  auto expectAsListed = [&](const char* stage, std::size_t held) {
    SCOPED_TRACE(stage);
    std::vector<BridgePoint*> listed;
    frame->getBridgePoints(listed, true, 0);
    std::size_t found = 0;
    for (BridgePoint* point : span_->getBridgePoints()) {
      const bool inFrame = std::find(listed.begin(), listed.end(), point) != listed.end();
      EXPECT_EQ(ShearChecker::findPrestressFrame(point), inFrame ? frame : nullptr) << point->getDistance();
      found += ShearChecker::findPrestressFrame(point) != nullptr ? 1 : 0;
    }
    // The count keeps the loop from passing merely because lookup and listing are both empty.
    EXPECT_EQ(found, held);
  };
  const std::size_t before = span_->getBridgePoints().size();
  expectAsListed("as laid out", before);

  // The edit comes before the new points, which the model's revision does not tell.
  span_->setEvenResults(2 * std::max(span_->getEvenResults(), 1));
  expectAsListed("edited, old points", before);
  model().computeBridgePoints();
  const std::size_t more = span_->getBridgePoints().size();
  // The even results were raised to at least 1 and then doubled, so the layout must now hold more
  // points; otherwise the next stage would repeat the first.
  ASSERT_GT(more, before);
  expectAsListed("more points", more);

  // The extent is edited as a copy and takes effect through setExtent. The points keep their
  // addresses here, so the lookup has to notice the moved end itself.
  FrameExtent half = frame->getExtent();
  half.endDist = 0.5 * span_->getLength();
  frame->setExtent(half);
  // Counts the expected points without asking the frame. At exactly midspan the side decides: with
  // the end at 50 ft, a point at 50 ft on side 2 is outside, and one on another side is inside.
  std::size_t upToMidspan = 0;
  for (BridgePoint* point : span_->getBridgePoints())
    upToMidspan += point->getDistance() < half.endDist ||
                   (point->getDistance() == half.endDist && point->getSide() != 2);
  // If the moved end excluded no point, the last comparison could not tell the new extent from the
  // old.
  ASSERT_LT(upToMidspan, more);
  expectAsListed("frame ends at midspan", upToMidspan);
}

TEST_F(ShearCheckerTest, VerticalPrestressComesFromTheFrameHoldingThePoint) {
  BridgeFrame* frame = frameUnderATendon();
  ASSERT_NE(frame, nullptr);
  const std::vector<BridgePoint*> points = span_->getBridgePoints();
  // With three or more points, the middle index falls on an interior point: index 1 of 3.
  ASSERT_GE(points.size(), 3u);
  BridgePoint* at = points[points.size() / 2];
  EXPECT_EQ(ShearChecker::findPrestressFrame(at), model().getFrames()[0]);
  EXPECT_EQ(ShearChecker::findPrestressFrame(&point_), nullptr);

  int asked = 0;
  // Stands in for the prestress results and counts the requests. Of the six values only the second
  // should reach Vp; the others differ from it, so a wrong pick would show.
  results().answer<TransportPrestress>(ProviderKind::prestressLosses, [&](TransportPrestress& request) {
    ++asked;
    EXPECT_EQ(request.getObject(), model().getFrames()[0]);
    EXPECT_EQ(request.getMember(), span_);
    EXPECT_EQ(request.getDataKind(), 12);
    EXPECT_EQ(request.getPointListSelector(), 1);
    for (BridgePoint* p : request.getPoints())
      request.setValues(p, SixValues{1.0, -4321.0, 2.0, 3.0, 4.0, 5.0});
  });
  ShearChecker checker(environment().manager().getSpecification());
  ShearFlexureValues face{inch(40.0), 0.0, 0.0, 0.0};
  checker.setInputs(at, top_, bottom_, &design_, face, face, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
  // Both faces share one request, and the negative sign of the value is kept.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(checker.getResults().topInput.Vp, -4321.0);
  EXPECT_EQ(checker.getResults().bottomInput.Vp, -4321.0);

  // A point outside every frame has none, and nothing is asked.
  setInputs(checker);
  // The point has changed, so the earlier -4321 must give way to zero.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(checker.getResults().bottomInput.Vp, 0.0);
}

TEST_F(ShearCheckerTest, SkewResultsHandOutPresentGirdersOnly) {
  ShearSkewResults skew(&point_);
  ShearCheckResults results(1);
  results.caseNames = {"V+"};
  ShearDesignInfo girderDesign = design_;
  girderDesign.setGirderSide(1);
  skew.setGirder(results, girderDesign, 1, true);
  skew.setGirder(results, girderDesign, 2, false);
  // Girder 3 is passed as present, yet nothing is stored for it, as the null design info further
  // down confirms.
  skew.setGirder(results, girderDesign, 3, true);

  const ShearSkewResultsBase& base = skew;
  EXPECT_EQ(base.getPoint(), &point_);
  // These cover an index below the range, a slot never filled, a girder stored as absent and an
  // index past the end. Each still reports the point, so a caller can tell where results are
  // lacking.
  for (int girder : {-1, 0, 2, 3}) {
    SCOPED_TRACE(girder);
    const ShearResults none = base.getShearResults(girder);
    EXPECT_FALSE(none.hasResults());
    EXPECT_EQ(none.getSectionCheck(), nullptr);
    EXPECT_EQ(none.getDesignInfo(), nullptr);
    EXPECT_EQ(none.getPoint(), &point_);
  }
  const ShearResults present = base.getShearResults(1);
  ASSERT_TRUE(present.hasResults());
  EXPECT_EQ(present.getSectionCheck()->caseNames, results.caseNames);
  EXPECT_EQ(present.getDesignInfo()->getGirderSide(), 1);
  // The results point into the skew object's own record and are valid only while it lives.
  EXPECT_EQ(present.getDesignInfo(), skew.getDesignInfo(1));
  EXPECT_EQ(skew.getDesignInfo(3), nullptr);
  EXPECT_NE(skew.getDesignInfo(0), nullptr);

  ShearSkewResults copy(skew);
  EXPECT_TRUE(copy.getShearResults(1).hasResults());
  // Copying duplicates the records, so the copy does not depend on the source.
  EXPECT_NE(copy.getShearResults(1).getSectionCheck(), present.getSectionCheck());
  ShearSkewResults assigned;
  assigned = skew;
  // Self-assignment must leave the point and the girder records intact.
  assigned = assigned;
  EXPECT_EQ(assigned.getPoint(), &point_);
  EXPECT_EQ(assigned.getShearResults(1).getSectionCheck()->caseNames, results.caseNames);

  // The span transport filters the skewed sections by girder.
  TransportShearCheck transport(span_);
  // The transport is given a plain pointer to the local object, which has to stay alive while the
  // transport is queried.
  transport.setSkewResults({&skew});
  EXPECT_EQ(transport.getShearResults(1, 1, nullptr).size(), 1u);
}

}  // namespace shear_checker_test
