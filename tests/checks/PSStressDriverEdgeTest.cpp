// The prestress stress checks at their edges: a stress right at its limit, and a point that the
// superstructure's list holds twice.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../prestress/PrestressFixture.h"
#include "checks/SpecCheckDriver.h"
#include "core/AppManager.h"
#include "formulas/PointStressChecks.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/TransportPSResults.h"
#include "model/TransportResponse.h"
#include "prestress/PrestressLossManager.h"

namespace prestress_test {
namespace ps_stress_driver_edge_test {

// Every service combination gives M+ = M, M- = -M/2 and the axial force P.
class BendingResponse : public CombRespSpan {
 public:
  BendingResponse(const BridgePoint& point, std::vector<LoadComb*> service, double moment, double axial = 0.0)
      : CombRespSpan(point), service_(std::move(service)), moment_(moment), axial_(axial) {}
  void compute() override {}
  void recomputeLoadType(int) override {}
  std::vector<LoadComb*> getLoadCombinations(int type) const override {
    return type == 0 ? service_ : std::vector<LoadComb*>{};
  }
  void getNamedCombination(const LoadComb*, int, std::string, double& minMoment, double& maxMoment,
                           double& minShear, double& maxShear, double& minAxial) const override {
    minShear = maxShear = 0.0;
    minAxial = axial_;
    minMoment = -0.5 * moment_;
    maxMoment = moment_;
  }

 private:
  std::vector<LoadComb*> service_;
  double moment_;
  double axial_;
};

constexpr std::size_t kFinalCompression = 3;  // "Final Comp  (All Loads)"
constexpr std::size_t kFinalTension = 4;      // "Final Tens  (All Loads)"

class PSStressDriverEdgeTest : public PrestressTest {
 protected:
  // One span with one tendon and its losses; every point's response bends it by moment_, a point
  // asked for again by secondMoment_.
  void prestressedSpan() {
    addSpans({100.0});
    addCable(CableInput{});
    layOut();
    environment().manager().makePrestressLossManager().computeInitialLosses();
    service_.push_back(std::make_unique<LoadComb>("SER-I", "SER-I", "SER", LoadComb::kService));
    service_.push_back(std::make_unique<LoadComb>("SER-III", "SER-III", "SER", LoadComb::kService));
    documentContext().results().answer<TransportResponse>(
        ProviderKind::loadManager, [this](TransportResponse& request) {
          const std::vector<LoadComb*> service{service_[0].get(), service_[1].get()};
          for (BridgePoint* point : request.getPoints()) {
            const bool again = asked_[point]++ > 0;
            made_.push_back(
                std::make_unique<BendingResponse>(*point, service, again ? secondMoment_ : moment_, axial_));
            request.setResponse(point, made_.back().get());
          }
        });
  }

  std::vector<ResultCheck> checksAt(BridgePoint* point) {
    TransportPSResults request;
    request.setProvider(ProviderKind::codeChecks);
    request.setPoint(point);
    documentContext().results().ask(request);
    const PointStressChecks* record = request.getResult();
    return record != nullptr ? record->getChecks() : std::vector<ResultCheck>{};
  }

  std::vector<ResultCheck> runAt(BridgePoint* point, double moment, double axial = 0.0) {
    moment_ = moment;
    axial_ = axial;
    asked_.clear();
    SpecCheckDriver driver;
    driver.prepareChecks();
    driver.runPSStressChecks(std::string());
    return checksAt(point);
  }

  // A moment and an axial force whose fibre stress (top for compression, bottom for tension) is
  // the limit to the last bit. Not every value is the rounded result of some moment, so the
  // search steps the moment one representable value at a time around the closed form, for a few
  // small axial forces.
  static bool loadsAtLimit(const BridgePoint* point, double limit, bool topFibre, double& M, double& P) {
    double top = 0.0, bottom = 0.0;
    SpecCheckDriver::getFibreStresses(point, 1.0, 0.0, top, bottom);
    const double perMoment = topFibre ? top : bottom;
    SpecCheckDriver::getFibreStresses(point, 0.0, 1.0, top, bottom);
    const double perAxial = topFibre ? top : bottom;
    for (int k = 0; k < 200; ++k) {
      P = 0.01 * k;
      const double start = (limit - P * perAxial) / perMoment;
      for (int direction : {1, -1}) {
        M = start;
        for (int step = 0; step < 64; ++step) {
          SpecCheckDriver::getFibreStresses(point, M, P, top, bottom);
          if ((topFibre ? top : bottom) == limit) return true;
          M = std::nextafter(M, direction > 0 ? std::numeric_limits<double>::infinity() : 0.0);
        }
      }
    }
    return false;
  }

  double moment_ = 0.0;
  double secondMoment_ = 0.0;
  double axial_ = 0.0;
  std::vector<std::unique_ptr<LoadComb>> service_;
  std::map<const BridgePoint*, int> asked_;
  std::vector<std::unique_ptr<BendingResponse>> made_;
};

TEST_F(PSStressDriverEdgeTest, AStressEqualToItsLimitPassesAndTheNextOneFails) {
  prestressedSpan();
  BridgePoint* point = spanPoints(1)[spanPoints(1).size() / 2];
  // The limits the driver uses at the point.
  const std::vector<ResultCheck> probe = runAt(point, 1.0e5);
  ASSERT_EQ(probe.size(), 6u);
  struct Row {
    const char* what;
    std::size_t row;
    bool topFibre;
  } rows[] = {{"compression", kFinalCompression, true}, {"tension", kFinalTension, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const double limit = probe[r.row].getLimit();
    ASSERT_NE(limit, 0.0);
    ASSERT_EQ(limit > 0.0, r.topFibre);
    double M = 0.0, P = 0.0;
    ASSERT_TRUE(loadsAtLimit(point, limit, r.topFibre, M, P));
    const std::vector<ResultCheck> at = runAt(point, M, P);
    ASSERT_EQ(at.size(), 6u);
    EXPECT_EQ(at[r.row].getValue(), limit);
    EXPECT_EQ(at[r.row].getLimit(), limit);
    EXPECT_TRUE(at[r.row].isOK());
    EXPECT_FALSE(at[r.row].isNG());
    // One representable step beyond the limit fails.
    const std::vector<ResultCheck> beyond =
        runAt(point, std::nextafter(M, std::numeric_limits<double>::infinity()), P);
    ASSERT_EQ(beyond.size(), 6u);
    ASSERT_NE(beyond[r.row].getValue(), limit);
    EXPECT_TRUE(beyond[r.row].isNG());
  }
}

TEST_F(PSStressDriverEdgeTest, APointListedTwiceHandsOutItsFirstRecord) {
  prestressedSpan();
  Span* span = spans_[0];
  BridgePoint* point = spanPoints(1)[3];
  // The point comes again at the end of the superstructure's list (the list does not own it);
  // its second visit sees twice the moment.
  model_->registerBridgePoints({point}, span, 0);
  moment_ = 1.0e6;
  secondMoment_ = 2.0e6;
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.runPSStressChecks(std::string());

  const std::vector<BridgePoint*> listed = model_->getBridgePoints(nullptr, 0);
  ASSERT_EQ(driver.getPSStressResults().size(), listed.size());
  const PointStressChecks* first = nullptr;
  for (const auto& record : driver.getPSStressResults())
    if (record->getPoint() == point && first == nullptr) first = record.get();
  const PointStressChecks* second = driver.getPSStressResults().back().get();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(second->getPoint(), point);
  ASSERT_NE(first, second);
  ASSERT_NE(first->getChecks()[kFinalCompression].getValue(), second->getChecks()[kFinalCompression].getValue());

  TransportPSResults request;
  request.setProvider(ProviderKind::codeChecks);
  request.setPoint(point);
  ASSERT_TRUE(documentContext().results().ask(request));
  EXPECT_EQ(request.getResult(), first);
  // 8 x 6 ft: c 3 ft, I 144 ft4.
  EXPECT_NEAR(request.getResult()->getChecks()[kFinalCompression].getValue(), moment_ * 3.0 / 144.0,
              1e-9 * moment_);
}

}  // namespace ps_stress_driver_edge_test
}  // namespace prestress_test
