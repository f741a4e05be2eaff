// The tendon's losses, its anchor checks and its answers to prestress requests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "model/BPcomputer.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/TendonPrestressLoss.h"

namespace prestress_test {
namespace {

class TendonAnswersTest : public PrestressTest {
 protected:
  // The frame of the spans with the given cables, its tendons built.
  FramePrestressLoss& frameWith(const std::vector<CableInput>& inputs) {
    if (spans_.empty()) addSpans({100.0});
    for (const CableInput& in : inputs) cables.push_back(addCable(in));
    BridgeFrame* frame = layOut();
    formulas_ = std::make_unique<ConcreteSpecLRFD>(environment().manager().getSpecification());
    frameLoss_ = std::make_unique<FramePrestressLoss>(frame, formulas_.get());
    frameLoss_->compute(frame, formulas_.get(), 0);
    frameLoss_->buildLoadSets(sets_);
    return *frameLoss_;
  }
  TendonPrestressLoss& tendon(std::size_t i) { return *frameLoss_->getTendons().at(i); }

  std::vector<PrestressCable*> cables;
  std::unique_ptr<ConcreteSpecLRFD> formulas_;
  std::unique_ptr<FramePrestressLoss> frameLoss_;
  std::vector<BasicLoadSet*> sets_;
};

TEST_F(TendonAnswersTest, MemberForcesInterpolateBetweenTheTwoLoadCases) {
  FakeStructure fe;
  CableInput in;
  in.pjack = 2.0e6;
  frameWith({in});
  TendonPrestressLoss& t = tendon(0);
  struct Row {
    int kind;
    double userLossKsi;
    double pjack;
    double fraction;  // of the way from the immediate to the reduced case
    double scale;
  };
  const Row rows[] = {
      {4, 20.0, 2.0e6, 0.0, 2.0e6},  // before long-term losses: the immediate case
      {8, 20.0, 2.0e6, 1.0, 2.0e6},  // 20 ksi: exactly the reduced case
      {8, 10.0, 2.0e6, 0.5, 2.0e6}, {7, 10.0, 2.0e6, 0.5, 1.0},
      {3, 20.0, 2.0e6, 0.0, 1.0},   {3, 20.0, 5.0e5, 0.0, 1.0},  // per unit jacking force
      {4, 20.0, 5.0e5, 0.0, 5.0e5},
  };
  cables[0]->setApplyUserLoss(true);
  for (const Row& row : rows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind) + " loss " + std::to_string(row.userLossKsi) + " Pjack " +
                 std::to_string(row.pjack));
    cables[0]->setUserLosses(row.userLossKsi * kKsi);
    t.computeLongTermLoss();
    t.setPjack(row.pjack);
    const TransportPrestress answer = askTendon(t, row.kind);
    const std::vector<BridgePoint*> points = answer.getPoints();
    ASSERT_FALSE(points.empty());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const SixValues a = FakeStructure::tendonValues(0, points[i]->getDistance());
      const SixValues b = FakeStructure::tendonValues(1, points[i]->getDistance());
      for (int k = 0; k < 6; ++k) {
        const double expected = (a[k] + (b[k] - a[k]) * row.fraction) * row.scale;
        EXPECT_NEAR(answer.getComponent(k)[i], expected, 1e-9 * std::fabs(expected)) << i << " " << k;
      }
    }
  }
  // Every answer above came from one pair of requests; a new build asks again, once.
  EXPECT_EQ(fe.tendonForceRequests, 2);
  frameLoss_->buildLoadSets(sets_);
  askTendon(t, 4);
  askTendon(t, 8);
  EXPECT_EQ(fe.tendonForceRequests, 4);
}

TEST_F(TendonAnswersTest, DisplacementsComeAtTheModelsPositions) {
  FakeStructure fe;
  CableInput in;
  in.pjack = 3.0e5;
  frameWith({in});
  TendonPrestressLoss& t = tendon(0);
  cables[0]->setApplyUserLoss(true);
  cables[0]->setUserLosses(5.0 * kKsi);
  t.computeLongTermLoss();
  for (int kind : {5, 9}) {
    SCOPED_TRACE(kind);
    TransportPrestress request;
    request.setRequest(t.getCable(), spans_[0], kind, 0);
    t.provideData(request);
    const std::vector<double> positions = request.getPositions();
    ASSERT_EQ(positions.size(), 3u);
    const double fraction = kind == 5 ? 0.0 : 0.25;
    for (std::size_t i = 0; i < 3; ++i) {
      const SixValues a = FakeStructure::tendonValues(0, positions[i]);
      const SixValues b = FakeStructure::tendonValues(1, positions[i]);
      for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(request.getComponent(k)[i], (a[k] + (b[k] - a[k]) * fraction) * 3.0e5, 1e-6) << i << k;
    }
  }
}

TEST_F(TendonAnswersTest, GeometryRatiosAndStressHistoryAtThePoints) {
  FakeStructure fe;
  CableInput in;
  in.endDepth = 1.5;
  in.lowDepth = 4.5;
  in.wobble = 0.0002;
  frameWith({in});
  TendonPrestressLoss& t = tendon(0);
  const double L = 100.0;
  auto depth = [&](double x) { return 1.5 + 3.0 - 12.0 / (L * L) * (x - L / 2.0) * (x - L / 2.0); };
  const TransportPrestress below = askTendon(t, 0);
  const TransportPrestress eccentric = askTendon(t, 1);
  const TransportPrestress ratio = askTendon(t, 2);
  const std::vector<BridgePoint*> points = below.getPoints();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = points[i]->getDistance();
    SCOPED_TRACE(x);
    EXPECT_NEAR(below.getComponent(1)[i], depth(x), 1e-9);
    // X, Y, Z of the offset from the centroid in components 0 to 2.
    EXPECT_NEAR(eccentric.getComponent(1)[i], kGirderDepth / 2.0 - depth(x), 1e-9);
    EXPECT_NEAR(eccentric.getComponent(0)[i], 0.0, 1e-9);
    EXPECT_NEAR(eccentric.getComponent(2)[i], 0.0, 1e-9);
    // Wobble only (the angle term is tiny on this flat a parabola): about e^-Kx.
    EXPECT_NEAR(ratio.getComponent(0)[i], std::exp(-0.0002 * x), 2e-3);
  }
  // Stressed at the begin: the low point is the dead end.
  EXPECT_NEAR(t.getLowPointDistance(), t.getLength(), 1e-9);
  EXPECT_NEAR(t.getLowPointRatio(), ratio.getComponent(0).back(), 1e-3);

  TransportPrestress history;
  history.setRequestAtPoints(t.getCable(), spans_[0], {}, 13, 0);
  t.provideData(history);
  const TransportPrestress::AnchorSetSeries series = history.getAnchorSetSeries();
  const std::size_t n = t.getPointRecords().size();
  EXPECT_EQ(series[0].size(), n);
  EXPECT_EQ(series[1].size(), n);
  EXPECT_TRUE(series[2].empty());
  EXPECT_TRUE(series[3].empty());
  EXPECT_EQ(series[4], t.getCumulativeLengths());
  EXPECT_NEAR(series[4].back(), t.getLength(), 1e-12);
}

TEST_F(TendonAnswersTest, SteelAreaMakesTheGoverningAnchorCheckReadItsLimit) {
  struct Row {
    int end;
    const char* notApplicable;  // the anchor-length check of the side not stressed
    const char* remark;
  };
  const Row rows[] = {
      {PrestressCable::BOTH, nullptr, nullptr},
      {PrestressCable::BEGIN, "End Tendon At End of Anch Length", "No End Stressing, Not Checking"},
      {PrestressCable::END, "Begin Tendon At End of Anch Length", "No Begining Stressing, Not Checking"},
  };
  const std::vector<std::string> names = {"Max Jacking",
                                          "Begin of Tendon At Anchor",
                                          "Begin Tendon At End of Anch Length",
                                          "End of Tendon At Anchor",
                                          "End Tendon At End of Anch Length",
                                          "Stress at Service"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.end);
    start(SpecKind::LrfdUS);
    cables.clear();
    CableInput in;
    in.stressingEnd = row.end;
    in.wobble = 0.0002;
    in.friction = 0.2;
    in.lowDepth = 4.5;
    in.anchorSet = 0.375 * kInch;
    in.pjack = 1.5e6;
    frameWith({in});
    TendonPrestressLoss& t = tendon(0);
    t.checkAnchorZones();
    ASSERT_GT(t.getSteelArea(), 0.0);
    EXPECT_TRUE(t.getComputeSteelArea());
    const std::vector<ResultCheck> checks = t.getChecks();
    ASSERT_EQ(checks.size(), names.size());
    double largest = 0.0;
    for (std::size_t i = 0; i + 1 < checks.size(); ++i) {
      const ResultCheck& check = checks[i];
      SCOPED_TRACE(check.getName());
      EXPECT_EQ(check.getName(), names[i]);
      if (row.notApplicable && check.getName() == row.notApplicable) {
        EXPECT_TRUE(check.isNotApplicable());
        EXPECT_EQ(check.getRemark(), row.remark);
        continue;
      }
      EXPECT_TRUE(check.isOK());
      EXPECT_GT(check.getLimit(), 0.0);
      EXPECT_LE(check.getValue(), check.getLimit() * (1.0 + 1e-12));
      largest = std::max(largest, check.getValue() / check.getLimit());
      if (i > 0) {
        EXPECT_EQ(check.getRemark(), "Immediate after anchor set");
      }
    }
    // The smallest area that keeps every anchor stress within its limit: one check sits on it.
    EXPECT_NEAR(largest, 1.0, 1e-12);
    EXPECT_EQ(checks.back().getName(), "Stress at Service");
    EXPECT_EQ(checks.back().getRemark(), "Was not checked");
    // Max jacking reads Pjack over the area.
    EXPECT_NEAR(checks[0].getValue(), 1.5e6 / t.getSteelArea(), 1e-6);
  }
}

TEST_F(TendonAnswersTest, NoJackingForceGivesNoSteelAndZeroStresses) {
  CableInput in;
  in.pjack = 0.0;
  in.stressingEnd = PrestressCable::BOTH;
  in.wobble = 0.0002;
  frameWith({in});
  TendonPrestressLoss& t = tendon(0);
  t.checkAnchorZones();
  EXPECT_EQ(t.getSteelArea(), 0.0);
  for (const ResultCheck& check : t.getChecks()) {
    SCOPED_TRACE(check.getName());
    EXPECT_EQ(check.getValue(), 0.0);
    EXPECT_FALSE(std::isnan(check.getRatio()));
  }
}

TEST_F(TendonAnswersTest, TheFirstCablesUserLossesReachEveryTendonOfTheFrame) {
  CableInput first, second;
  first.pjack = 1.0e6;
  second.pjack = 2.0e6;
  frameWith({first, second});
  cables[0]->setApplyUserLoss(true);
  cables[0]->setUserLosses(25.0 * kKsi);
  cables[1]->setApplyUserLoss(false);
  cables[1]->setUserLosses(5.0 * kKsi);
  for (TendonPrestressLoss* t : frameLoss_->getTendons()) {
    t->computeLongTermLoss();
    EXPECT_NEAR(t->getLongTermLoss(), 25.0 * kKsi, 1e-6);
  }
  // Without, the specification's lump sum (20 ksi for LRFD in US units).
  cables[0]->setApplyUserLoss(false);
  for (TendonPrestressLoss* t : frameLoss_->getTendons()) {
    t->computeLongTermLoss();
    EXPECT_NEAR(t->getLongTermLoss(), 20.0 * kKsi, 1.0);
  }
}


TEST_F(TendonAnswersTest, MeanStressAfterAllLossesIsTheDiagramLessTheLossesScaledToTheSteel) {
  // Without friction and anchor set the tendon keeps the jacking stress along its length.
  CableInput in;
  in.pjack = 1.5e6;
  frameWith({in});
  cables[0]->setApplyUserLoss(true);
  cables[0]->setUserLosses(25.0 * kKsi);
  TendonPrestressLoss& t = tendon(0);
  t.computeLongTermLoss();
  const double fpj = t.getJackingStress();
  ASSERT_GT(fpj, 100.0 * kKsi);
  EXPECT_NEAR(t.getMeanStressAfterLosses(), fpj - 25.0 * kKsi - t.getImmediateLoss(), 1e-6 * fpj);
  // Once the anchor checks size the steel, its own stress is the jacking force over its area.
  t.checkAnchorZones();
  const double jackingOverArea = t.getChecks().front().getValue();
  ASSERT_GT(jackingOverArea, 0.0);
  EXPECT_NEAR(t.getMeanStressAfterLosses(), jackingOverArea * (fpj - 25.0 * kKsi - t.getImmediateLoss()) / fpj,
              1e-6 * fpj);

  // With friction from the begin the stress falls along the tendon: the mean lies between its
  // ends.
  start(SpecKind::LrfdUS);
  cables.clear();
  in.friction = 0.2;
  in.wobble = 0.0002;
  in.lowDepth = 4.5;
  frameWith({in});
  TendonPrestressLoss& rubbed = tendon(0);
  const auto& records = rubbed.getPointRecords();
  ASSERT_GT(records.size(), 2u);
  const double first = records.front().forwardStress;
  const double last = records.back().backStress;
  ASSERT_GT(first, last);
  EXPECT_LT(rubbed.getMeanStressAfterLosses(), first);
  EXPECT_GT(rubbed.getMeanStressAfterLosses(), last);
}

// The record at a point asked about again: the same point object moved along the span, and the
// path laid out again with more points, against a point object new to the tendon each time.
TEST_F(TendonAnswersTest, TheRecordAtAPointFollowsTheEditedPointAndANewPath) {
  FakeStructure fe;
  addSpans({100.0, 100.0});
  CableInput in;
  in.firstSpan = 1;
  in.lastSpan = 2;
  frameWith({in});
  TendonPrestressLoss& t = tendon(0);
  BridgePoint asked;
  std::vector<std::unique_ptr<BridgePoint>> fresh;  // kept, so no address comes twice
  struct Place {
    int span;
    double distance;
    int side;
  };
  const Place places[] = {{1, 0.0, 0}, {1, 0.0, 1},  {1, 0.0, 2},   {1, 33.3, 0}, {1, 100.0, 1},
                          {2, 0.0, 2}, {2, 51.0, 0}, {2, 100.0, 0}, {1, 33.3, 0}};
  // How many of the places the path holds: the same on either path.
  auto expectSameRecords = [&](const char* stage) -> int {
    SCOPED_TRACE(stage);
    int onPath = 0;
    for (const Place& place : places) {
      SCOPED_TRACE("span " + std::to_string(place.span) + " at " + std::to_string(place.distance) + " side " +
                   std::to_string(place.side));
      asked.setMember(spans_[static_cast<std::size_t>(place.span - 1)]);
      asked.setDistance(place.distance);
      asked.setSide(place.side);
      fresh.push_back(std::make_unique<BridgePoint>(asked));
      TendonPointRecord again, first;
      const bool foundAgain = t.findPointRecord(asked, again);
      EXPECT_EQ(foundAgain, t.findPointRecord(*fresh.back(), first));
      if (!foundAgain) continue;
      ++onPath;
      EXPECT_EQ(again.point, first.point);
      EXPECT_EQ(again.position.getY(), first.position.getY());
      EXPECT_EQ(TendonPrestressLoss::sectionStress(again), TendonPrestressLoss::sectionStress(first));
    }
    return onPath;
  };
  const int onFirstPath = expectSameRecords("first path");
  // All but the three at the path's two ends, where it starts a little inside the spans.
  EXPECT_EQ(onFirstPath, 5);
  TendonPointRecord atMidspan;
  asked.setMember(spans_[0]);
  asked.setDistance(50.0);
  asked.setSide(0);
  ASSERT_TRUE(t.findPointRecord(asked, atMidspan));
  EXPECT_NEAR(atMidspan.point->getDistance(), 50.0, 0.5);
  const std::size_t records = t.getPointRecords().size();

  // A path point every half foot: the record at a place is another one.
  environment().manager().getAppSettings()->setCableDiscretizationStep(0.5);
  frameLoss_->buildLoadSets(sets_);
  ASSERT_GT(t.getPointRecords().size(), records);
  TendonPointRecord newMidspan;
  asked.setMember(spans_[0]);
  asked.setDistance(50.0);
  asked.setSide(0);
  ASSERT_TRUE(t.findPointRecord(asked, newMidspan));
  // The stretch holding midspan is that of the path point there.
  EXPECT_EQ(newMidspan.point->getMember(), spans_[0]);
  EXPECT_NEAR(newMidspan.point->getDistance(), 50.0, 0.25);
  bool inNewPath = false;
  for (const TendonPointRecord& record : t.getPointRecords())
    inNewPath = inNewPath || record.point == newMidspan.point;
  EXPECT_TRUE(inNewPath);
  EXPECT_EQ(expectSameRecords("new path"), onFirstPath);
}

}  // namespace
}  // namespace prestress_test
