// The check driver over a post-tensioned two-span bridge: every span point has its stress, flexure
// and shear records, and the flexure and shear results equal those of the checkers run alone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../prestress/PrestressFixture.h"
#include "DriverRunFixture.h"
#include "checks/SpecCheckDriver.h"
#include "core/AppManager.h"
#include "formulas/PointStressChecks.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/TransportResponse.h"
#include "prestress/PrestressLossManager.h"
#include "sections/SteelMaterial.h"

namespace prestress_test {
namespace {

using driver_run::DemandResponse;

class SpecCheckDriverPrestressedRunTest : public PrestressTest {
 protected:
  // Two 100 ft spans with one tendon over both, four bars at either face and stirrups over each
  // whole span.
  void buildBridge() {
    addSpans({100.0, 100.0});
    CableInput tendon;
    tendon.lastSpan = 2;
    tendon.endDepth = 2.0;
    tendon.lowDepth = 5.0;
    addCable(tendon);
    BridgeModelInput& input = *model_->getModelInput();
    auto steel = std::make_unique<SteelMaterial>();
    steel->setName("Mild steel");
    steel->compute();
    SteelMaterial* mild = steel.get();
    input.insertMaterial(std::move(steel), -1);
    for (Span* span : spans_) {
      for (const char* face : {"T", "B"}) {
        auto row = std::make_unique<ReinfFlexRow>();
        row->setSpan(span);
        row->setMaterial(mild);
        row->setRowLocation(face);
        row->setLayoutType(0, "N");
        row->setNumBundles(4);
        row->setWidth(0, 4.0);
        row->setStartDistance(0.0);
        row->setLength(1, 100.0);
        row->compute();
        input.insertReinforcementFlexure(std::move(row), -1);
      }
      auto group = std::make_unique<ReinfShearStirrup>();
      group->setSpan(span);
      for (int i = 0; i < group->getNumSegments(); ++i) group->setMaterial(i, mild);
      group->setStartDistance(0.0);
      group->setLength(1, 100.0);
      group->setNumVertLegs(1, 4);
      group->setSpacing(1, 1.0);
      group->compute();
      input.insertReinforcementShear(std::move(group), -1);
    }
    layOut();
    environment().manager().makePrestressLossManager().computeInitialLosses();
    for (const char* name : {"STR-I", "STR-II"})
      combinations_.push_back(std::make_unique<LoadComb>(name, name, "STR", LoadComb::kStrength));
    documentContext().results().answer<TransportResponse>(
        ProviderKind::loadManager, [this](TransportResponse& request) {
          const std::vector<LoadComb*> strength{combinations_[0].get(), combinations_[1].get()};
          for (BridgePoint* point : request.getPoints()) {
            auto& made = responses_[point];
            // Ten times the reinforced bridge's demands suit the larger section.
            if (!made) made = std::make_unique<DemandResponse>(*point, strength, point->getDistance(), 10.0);
            request.setResponse(point, made.get());
          }
        });
  }

  std::vector<std::unique_ptr<LoadComb>> combinations_;
  std::map<const BridgePoint*, std::unique_ptr<DemandResponse>> responses_;
};

TEST_F(SpecCheckDriverPrestressedRunTest, EverySpanPointHasItsRecordsAndTheCheckersOwnResults) {
  buildBridge();
  ASSERT_EQ(documentContext().loadManager(), nullptr);
  SpecCheckDriver driver;
  driver.prepareChecks();
  // As the analysis runs them: the stress checks, the tendon checks (which size the tendon's
  // steel), then the span checks.
  driver.runPSStressChecks(std::string());
  driver.runLossStressChecks();
  driver.runSpecChecks();

  const std::vector<BridgePoint*> points = model_->getBridgePoints(nullptr, 0);
  ASSERT_EQ(driver.getPSStressResults().size(), points.size());
  ASSERT_EQ(driver.getTopFlexure().size(), points.size());
  ASSERT_EQ(driver.getShearResults().size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(driver.getPSStressResults()[i]->getPoint(), points[i]);
    EXPECT_EQ(driver.getTopFlexure()[i]->getPoint(), points[i]);
    EXPECT_EQ(driver.getShearResults()[i]->point, points[i]);
  }

  const Specification& specification = *documentContext().specification();
  for (int s = 1; s <= 2; ++s) {
    const std::vector<BridgePoint*> onSpan = spanPoints(s);
    for (std::size_t index : {std::size_t{2}, onSpan.size() / 2, onSpan.size() - 3}) {
      BridgePoint* point = onSpan[index];
      SCOPED_TRACE("span " + std::to_string(s) + " at " + std::to_string(point->getDistance()));
      driver_run::expectCheckersAloneAt(driver, point, *responses_.at(point), specification);
      // The tendon takes part: the face it lies nearer to counts its stress at nominal strength.
      const FlexureFaceResults* bottom = nullptr;
      for (const auto& face : driver.getBottomFlexure())
        if (face->getPoint() == point && bottom == nullptr) bottom = face.get();
      ASSERT_NE(bottom, nullptr);
      EXPECT_GT(bottom->getCapacity().fps, 0.0);
    }
  }
}

}  // namespace
}  // namespace prestress_test
