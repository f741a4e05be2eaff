// The tendon's stress at service: its stress after all losses plus the modular ratio times the
// concrete tension at the tendon (less it times the compression there) under the service
// combinations' "ALL_LOADS" extremes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/TransportResponse.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/TendonPrestressLoss.h"

namespace prestress_test {
namespace {

// The same named-combination values at the points it is given, nothing elsewhere; only for the
// final PS stage's "ALL_LOADS".
class ServiceResponse : public CombRespSpan {
 public:
  ServiceResponse(const BridgePoint& point, LoadComb* combination, double axial, double moment)
      : CombRespSpan(point), combination_(combination), axial_(axial), moment_(moment) {}
  void compute() override {}
  void recomputeLoadType(int) override {}
  std::vector<LoadComb*> getLoadCombinations(int type) const override {
    return type == 0 ? std::vector<LoadComb*>{combination_} : std::vector<LoadComb*>{};
  }
  void getNamedCombination(const LoadComb*, int stageId, std::string name, double& minMoment,
                           double& maxMoment, double& minShear, double& maxShear,
                           double& minAxial) const override {
    minMoment = maxMoment = minShear = maxShear = minAxial = 0.0;
    if (stageId != 1 || name != "ALL_LOADS") return;
    minMoment = -moment_;
    maxMoment = moment_;
    minAxial = axial_;
  }

 private:
  LoadComb* combination_;
  double axial_;
  double moment_;
};

class TendonServiceStressTest : public PrestressTest {
 protected:
  TendonPrestressLoss& tendonOf(const CableInput& in) {
    addSpans({100.0});
    PrestressCable* cable = addCable(in);
    cable->setApplyUserLoss(true);
    cable->setUserLosses(20.0 * kKsi);
    BridgeFrame* frame = layOut();
    formulas_ = std::make_unique<ConcreteSpecLRFD>(environment().manager().getSpecification());
    frameLoss_ = std::make_unique<FramePrestressLoss>(frame, formulas_.get());
    frameLoss_->compute(frame, formulas_.get(), 0);
    frameLoss_->buildLoadSets(sets_);
    TendonPrestressLoss& t = *frameLoss_->getTendons().at(0);
    t.computeImmediateLoss();
    t.computeLongTermLoss();
    return t;
  }

  // The load manager's answer: the scripted values at the chosen points (all when none is chosen).
  void answerResponses(double axial, double moment, const BridgePoint* only) {
    combination_ = std::make_unique<LoadComb>("SER-I", "SER-I", "SER", LoadComb::kService);
    documentContext().results().answer<TransportResponse>(
        ProviderKind::loadManager, [=, this](TransportResponse& request) {
          for (BridgePoint* point : request.getPoints()) {
            auto& made = responses_[point];
            if (!made) {
              const bool chosen = only == nullptr || only == point;
              made = std::make_unique<ServiceResponse>(*point, combination_.get(), chosen ? axial : 0.0,
                                                       chosen ? moment : 0.0);
            }
            request.setResponse(point, made.get());
          }
        });
  }

  std::unique_ptr<ConcreteSpecLRFD> formulas_;
  std::unique_ptr<FramePrestressLoss> frameLoss_;
  std::vector<BasicLoadSet*> sets_;
  std::unique_ptr<LoadComb> combination_;
  std::map<const BridgePoint*, std::unique_ptr<ServiceResponse>> responses_;
};

TEST_F(TendonServiceStressTest, TheLargestStressAddsTheConcreteStressAtTheTendonTimesTheModularRatio) {
  // A straight tendon 1.5 ft below the centroid of the 8 x 6 ft girder, no friction and no anchor
  // set, so its stress before the losses is the same everywhere.
  CableInput in;
  in.endDepth = in.lowDepth = 4.5;
  TendonPrestressLoss& t = tendonOf(in);
  BridgePoint* middle = spanPoints(1)[spanPoints(1).size() / 2];
  // N -500 kip and M +-2000 kip-ft at mid-span: the axial force compresses the concrete at the
  // tendon by 500 / 48 ksf; the sagging moment stretches it by 1.5 x 2000 / 144 ksf, which is
  // larger, so the steel gains the difference times n.
  answerResponses(-500000.0, 2.0e6, middle);
  t.checkAnchorZones();
  t.checkServiceStress();

  const TendonPointRecord& record = t.getPointRecords().front();
  const double jacked = 0.5 * (record.backStress + record.forwardStress);
  const double n = steel_->getElasticModulus() / concrete_->getElasticModulus();
  const double tension = 1.5 * 2.0e6 / 144.0 - 500000.0 / 48.0;
  ASSERT_GT(tension, 0.0);
  const double expected = jacked - t.getImmediateLoss() - 20.0 * kKsi + n * tension;
  const ResultCheck check = t.getChecks().back();
  EXPECT_EQ(check.getName(), "Stress at Service");
  EXPECT_NEAR(check.getValue() / kKsi, expected / kKsi, 1e-6);
  EXPECT_EQ(check.getRemark(), middle->getDescription(true, false, true, 30) + " at SER-I");
  EXPECT_NEAR(check.getLimit(), formulas_->getServiceStressLimit(steel_->getFpy(), steel_->getRelaxType()),
              1e-6);
  EXPECT_EQ(check.isOK(), expected <= check.getLimit());
}

TEST_F(TendonServiceStressTest, AxialCompressionAloneShortensTheSteel) {
  // 500 kip of compression and no moment at every point: the concrete around the tendon shortens
  // by 500 / 48 ksf / Ec and the bonded steel with it.
  CableInput in;
  in.endDepth = in.lowDepth = 4.5;
  TendonPrestressLoss& t = tendonOf(in);
  answerResponses(-500000.0, 0.0, nullptr);
  t.checkAnchorZones();
  t.checkServiceStress();
  const TendonPointRecord& record = t.getPointRecords().front();
  const double jacked = 0.5 * (record.backStress + record.forwardStress);
  const double n = steel_->getElasticModulus() / concrete_->getElasticModulus();
  const double expected = jacked - t.getImmediateLoss() - 20.0 * kKsi - n * 500000.0 / 48.0;
  EXPECT_NEAR(t.getChecks().back().getValue() / kKsi, expected / kKsi, 1e-6);
}

TEST_F(TendonServiceStressTest, NoTensionInTheSteelLeavesTheValueZeroAndNoRemark) {
  CableInput in;
  TendonPrestressLoss& t = tendonOf(in);
  // An axial compression far beyond the prestress at every point shortens the steel more than
  // it was stretched: its stress comes out negative.
  answerResponses(-1.0e10, 0.0, nullptr);
  t.checkAnchorZones();
  t.checkServiceStress();
  const ResultCheck check = t.getChecks().back();
  EXPECT_EQ(check.getValue(), 0.0);
  EXPECT_EQ(check.getRemark(), "");
  EXPECT_TRUE(check.isOK());
}

}  // namespace
}  // namespace prestress_test
