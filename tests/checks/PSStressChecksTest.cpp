// The concrete stress checks of a prestressed frame's points at transfer and at service.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../prestress/PrestressFixture.h"
#include "checks/SpecCheckDriver.h"
#include "core/AppManager.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PointStressChecks.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/GeneralData.h"
#include "model/TransportPSResults.h"
#include "model/TransportResponse.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PrestressLossManager.h"

namespace prestress_test {
namespace {

// Every service combination gives M+ = M, M- = -M/2 and no axial force, whatever the name and
// stage asked for.
class BendingResponse : public CombRespSpan {
 public:
  BendingResponse(const BridgePoint& point, std::vector<LoadComb*> service, double moment)
      : CombRespSpan(point), service_(std::move(service)), moment_(moment) {}
  void compute() override {}
  void recomputeLoadType(int) override {}
  std::vector<LoadComb*> getLoadCombinations(int type) const override {
    // Only type 0 has combinations; other types get an empty list, so the checks see just the two
    // service combinations.
    return type == 0 ? service_ : std::vector<LoadComb*>{};
  }
  void getNamedCombination(const LoadComb*, int, std::string, double& minMoment, double& maxMoment,
                           double& minShear, double& maxShear, double& minAxial) const override {
    minShear = maxShear = minAxial = 0.0;
    // With M = 1,000,000 the negative case is -500,000. Its fibre stresses are half as large and
    // of opposite sign, so the positive moment governs both compression at the top and tension at
    // the bottom, which is why the expected labels all read M+.
    minMoment = -0.5 * moment_;
    maxMoment = moment_;
  }

 private:
  std::vector<LoadComb*> service_;
  double moment_;
};

// Answers load requests with fixed bending on a one-span bridge, so the expected stresses can be
// worked out by hand. A test calls prestressedSpan first, changes settings next, then prepares and
// runs the driver, and only then reads a point's record.
class PSStressChecksTest : public PrestressTest {
 protected:
  // One span with one tendon, its losses set up, and every point's response bending it by M.
  void prestressedSpan(double moment) {
    addSpans({100.0});
    cable_ = addCable(CableInput{});
    layOut();
    environment().manager().makePrestressLossManager().computeInitialLosses();
    service_.push_back(std::make_unique<LoadComb>("SER-I", "SER-I", "SER", LoadComb::kService));
    service_.push_back(std::make_unique<LoadComb>("SER-III", "SER-III", "SER", LoadComb::kService));
    // The handler runs when loads are asked for, not here. It reaches service_ and responses_
    // through this, so the fixture must be alive at each request.
    documentContext().results().answer<TransportResponse>(
        ProviderKind::loadManager, [this, moment](TransportResponse& request) {
          for (BridgePoint* point : request.getPoints()) {
            // The map owns one response for each point and the request gets a raw pointer. Asking
            // again for the same point returns the object made the first time.
            auto& made = responses_[point];
            if (!made)
              made = std::make_unique<BendingResponse>(
                  *point, std::vector<LoadComb*>{service_[0].get(), service_[1].get()}, moment);
            request.setResponse(point, made.get());
          }
        });
  }

  GeneralData& general() { return *model_->getModelInput()->getGeneralData(); }

  // The checks of the point, asked for as a report asks.
  const PointStressChecks* checksAt(BridgePoint* point) {
    // The result of ask is not looked at, so callers test the pointer for null. The record lives
    // in the driver's result list, so the driver must outlive its use.
    TransportPSResults request;
    request.setProvider(ProviderKind::codeChecks);
    request.setPoint(point);
    documentContext().results().ask(request);
    return request.getResult();
  }

  PrestressCable* cable_ = nullptr;
  // The responses hold raw pointers to these combinations. Members are destroyed in reverse order,
  // so declaring them before responses_ keeps them alive longer.
  std::vector<std::unique_ptr<LoadComb>> service_;
  std::map<const BridgePoint*, std::unique_ptr<BendingResponse>> responses_;
};

TEST_F(PSStressChecksTest, EveryPointOfTheFrameGetsTheSixChecksNamedByCombinationAndFibre) {
  // 8 x 6 ft: c 3 ft, I 144 ft4; 1000 kip-ft give 20.83 ksf at either face.
  const double M = 1.0e6;
  prestressedSpan(M);
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.runPSStressChecks(std::string());
  ASSERT_EQ(driver.getPSStressResults().size(), model_->getBridgePoints(nullptr, 0).size());

  BridgePoint* middle = spanPoints(1)[spanPoints(1).size() / 2];
  const PointStressChecks* record = checksAt(middle);
  ASSERT_NE(record, nullptr);
  const std::vector<ResultCheck> checks = record->getChecks();
  const std::vector<std::string> labels = record->getLabels();
  ASSERT_EQ(checks.size(), 6u);
  const double f = M * 3.0 / 144.0;
  const FramePrestressLoss& frame =
      *environment().manager().getPrestressLossManager()->findFrameLossAtPoint(middle);
  const ConcreteSpecLRFD formulas(environment().manager().getSpecification());
  double density = 0.0, unitWeight = 0.0;
  frame.getDensityAndUnitWeight(density, unitWeight);
  // The rows follow the order of the record's checks. Limits come from the formula class itself,
  // so the test pins which formula and strength each check uses, not the formulas' numbers: the
  // transfer rows take getFci, the later formulas getFprimeC.
  struct Row {
    const char* name;
    double stress;
    double limit;
    const char* label;
  } rows[] = {
      {"Initial Comp  (Stage 1)", f, formulas.getInitialCompressionLimit(frame.getFci()), "SER-I M+ top"},
      {"Initial Tens  (Stage 1)", -f, formulas.getInitialTensionLimit(frame.getFci(), unitWeight, 0),
       "SER-III M+ bot"},
      {"Final Comp  (Permanent)", f, formulas.getPermanentCompressionLimit(frame.getFprimeC()),
       "SER-I M+ top"},
      {"Final Comp  (All Loads)", f, formulas.getServiceCompressionLimit(frame.getFprimeC(), 1.0),
       "SER-I M+ top"},
      {"Final Tens  (All Loads)", -f,
       formulas.getServiceTensionLimit(frame.getFprimeC(), unitWeight, false,
                                       general().isModerateCorrosion() ? 1 : 0) *
           cable_->getAllowTension(),
       "SER-III M+ bot"},
      {"Final Tens  (DL + ADL + PS)", -f, 0.0, "SER-III M+ bot"},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(checks[i].getName(), row.name);
    EXPECT_NEAR(checks[i].getValue(), row.stress, 1e-6 * f);
    EXPECT_NEAR(checks[i].getLimit(), row.limit, 1e-9 * kKsi);
    EXPECT_EQ(labels[i], row.label);
    // Compression is positive and tension negative. A positive limit is an upper bound, a zero or
    // negative one a lower bound: in the last row about -20,833 lies below 0, so the check must
    // fail.
    const bool passes = row.limit > 0.0 ? row.stress <= row.limit : row.stress >= row.limit;
    EXPECT_EQ(checks[i].isOK(), passes);
  }
  // Tension at transfer with bonded tendons asks for bars to carry it.
  EXPECT_EQ(checks[1].getRemark(), "Check As to resist tension (5.9.2.3.1b)");
  // The designer's calls replace the results and leave the bridge's own call's count alone.
  driver.runPSStressChecks("respPjack");
  EXPECT_EQ(driver.getPSStressResults().size(), model_->getBridgePoints(nullptr, 0).size());
}

TEST_F(PSStressChecksTest, UnbondedTendonsAndNoAllowedTension) {
  prestressedSpan(1.0e6);
  general().setBonding("UnBonded");
  cable_->setAllowTension(0.0);
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.runPSStressChecks(std::string());
  const PointStressChecks* record = checksAt(spanPoints(1)[3]);
  ASSERT_NE(record, nullptr);
  const std::vector<ResultCheck> checks = record->getChecks();
  ASSERT_EQ(checks.size(), 6u);
  EXPECT_EQ(checks[1].getRemark(), "");
  // The tension limit is multiplied by the tendon's allowed-tension factor, here 0, so it becomes
  // zero whatever the formula gives.
  EXPECT_EQ(checks[4].getLimit(), 0.0);
  // A check that does not apply keeps its place in the list, so the count stays six and the other
  // indices do not shift.
  EXPECT_TRUE(checks[5].isNotApplicable());
  EXPECT_EQ(checks[5].getRemark(), "Not Checked");
  EXPECT_EQ(checks[5].getValue(), 0.0);
}

}  // namespace
}  // namespace prestress_test
