#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadModelFixture.h"
#include "fe/FE_Analysis.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportInfluence.h"
#include "structural/SplineSpan.h"

namespace {

// Closed-form two-span continuous beam, spans L, uniform load w = 1 per unit length.
constexpr double kL = load_test::kSpan;
constexpr double kSupportMoment = -kL * kL / 8.0;  // over the middle support
constexpr double kEndShear = 3.0 * kL / 8.0;       // at the end support
constexpr double kInnerShear = -5.0 * kL / 8.0;    // beside the middle support
constexpr double kTolerance = 1.0e-6;              // relative

// Mz over the middle support for a unit load at a from the outer end of either span.
double supportMomentInfluence(double a) {
  return -a * (kL * kL - a * a) / (4.0 * kL * kL);
}

void expectRelative(double actual, double expected, double scale) {
  EXPECT_NEAR(actual, expected, kTolerance * scale) << "expected " << expected;
}

}  // namespace

// The pier sits on the centroid line, so every support is a plain pin.
class FESolutionTest : public LoadModelTest {
 protected:
  std::unique_ptr<SplineModel> solved() {
    auto model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
    model->buildModel(input(false, 0.0), sources());
    model->solve();
    return model;
  }

  // The six components at a result point of span s for a request load.
  SixValues forces(SplineModel& model, int s, double distance, int loadType, int key = 0) {
    BridgePoint point;
    point.setMember(&spans[s]);
    point.setDistance(distance);
    Transport6DOF request;
    request.setPoint(&point);
    request.setLoadType(loadType);
    request.setLoadKey(key, 0);
    model.provideData(request);
    return request.getPointValues();
  }
};

TEST_F(FESolutionTest, TheUnitLoadGivesTheContinuousBeamsMomentAndShears) {
  auto model = solved();
  const SixValues atPier = forces(*model, 0, kL, 0);
  expectRelative(atPier[5], kSupportMoment, std::abs(kSupportMoment));
  expectRelative(atPier[1], kInnerShear, std::abs(kInnerShear));
  const SixValues atEnd = forces(*model, 0, 0.0, 0);
  expectRelative(atEnd[1], kEndShear, std::abs(kEndShear));
  // The second span mirrors the first.
  const SixValues pierSide2 = forces(*model, 1, 0.0, 0);
  expectRelative(pierSide2[5], kSupportMoment, std::abs(kSupportMoment));
  const SixValues farEnd = forces(*model, 1, kL, 0);
  expectRelative(std::abs(farEnd[1]), kEndShear, kEndShear);
}

TEST_F(FESolutionTest, TheInfluenceLineOfTheSupportMomentIsTheClosedForm) {
  setLiveLoad(true);
  auto model = solved();
  BridgePoint point;
  point.setMember(&spans[0]);
  point.setDistance(kL);
  TransportInfluence request;
  request.setPoint(&point);
  model->provideData(request);
  const std::vector<double> positions = request.getPositions();
  const std::vector<double> line = request.getInfluenceLine(5);
  ASSERT_FALSE(positions.empty());
  ASSERT_EQ(line.size(), positions.size());
  const double peak = std::abs(supportMomentInfluence(kL / std::sqrt(3.0)));
  // The second span's positions follow the first's; a span outside a bridge model measures
  // them from its own start.
  bool secondSpan = false;
  bool sawMidspan = false;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double p = positions[i];
    SCOPED_TRACE("position " + std::to_string(i) + " at " + std::to_string(p));
    if (p > kL || (i > 0 && p < positions[i - 1])) secondSpan = true;
    const double s = p > kL ? p - kL : p;
    const double a = secondSpan ? kL - s : s;
    expectRelative(line[i], supportMomentInfluence(a), peak);
    if (std::abs(s - kL / 2) < 1.0e-5) {
      sawMidspan = true;
      EXPECT_NEAR(line[i], -9.375, 9.375 * 1.0e-5);
    }
  }
  EXPECT_TRUE(sawMidspan);
}

TEST_F(FESolutionTest, WearingSurfaceIsItsWeightTimesItsWidthOnEverySpan) {
  loads().setLoadTypeActive(1, true);
  AddedDeadLoad& added = *loads().getAddedDeadLoad();
  added.setIncludeWearing(true);
  added.setWearingLoad(0.5);
  added.setWearingWidth(12.0);
  auto model = solved();
  // -6.0 per unit length: six times the unit load's moment.
  expectRelative(forces(*model, 0, kL, 2)[5], 6.0 * kSupportMoment, 6.0 * std::abs(kSupportMoment));
  expectRelative(forces(*model, 1, kL, 2)[1], -6.0 * kEndShear, 6.0 * kEndShear);
}

TEST_F(FESolutionTest, InitialDeadLoadsAreInBothDeadLoadCasesOtherDeadLoadsOnlyInTheFullOne) {
  loads().setLoadTypeActive(0, true);
  setCables(true);
  DeadLoadSet& dead = *loads().getDeadLoadSet();
  dead.setIncludeSelfWeight(true);
  BasicLoad initial = load_test::distributedLoad(-2.0, -2.0);
  initial.setSpecialCode("initialDL");
  dead.insertPlacedBasicLoad({&spans[0], &spans[1]}, initial, -1);
  dead.insertPlacedBasicLoad({&spans[0], &spans[1]}, load_test::distributedLoad(-3.0, -3.0), -1);
  auto model = solved();
  // Self weight: unit weight 0.15 on the 8 x 2 deck.
  const double selfWeight = 0.15 * 16.0;
  const double full = selfWeight + 5.0;
  const double initialOnly = selfWeight + 2.0;
  expectRelative(forces(*model, 0, kL, 1, 1)[5], full * kSupportMoment, full * std::abs(kSupportMoment));
  expectRelative(forces(*model, 0, kL, 1, 0)[5], initialOnly * kSupportMoment,
                 initialOnly * std::abs(kSupportMoment));
}

TEST_F(FESolutionTest, AUserSetOnOneSpanAndRequestsRoutedByMember) {
  std::vector<UserLoadSet*> sets = userSets({"Span 2 only"});
  sets[0]->insertPlacedBasicLoad({&spans[1]}, load_test::distributedLoad(-1.0, -1.0), -1);
  auto model = solved();
  // One span of two loaded: half the support moment of both spans loaded.
  expectRelative(forces(*model, 0, kL, 5, 0)[5], kSupportMoment / 2.0, std::abs(kSupportMoment) / 2.0);

  // A displacement request for one span is that span's alone; without a member every span
  // adds its nodes.
  const std::size_t nodes1 = model->getSpans()[0]->getNodes().size();
  const std::size_t nodes2 = model->getSpans()[1]->getNodes().size();
  TransportDisplacement one;
  one.setMember(&spans[1]);
  one.setLoadType(0);
  model->provideData(one);
  EXPECT_EQ(one.getNodeTexts().size(), nodes2);
  TransportDisplacement all;
  all.setLoadType(0);
  model->provideData(all);
  EXPECT_EQ(all.getNodeTexts().size(), nodes1 + nodes2);
  // Midspan of span 2 under its own load moves down.
  EXPECT_LT(one.getComponent(1)[nodes2 / 2], 0.0);
}
