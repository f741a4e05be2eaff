#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/AppManager.h"
#include "model/Transport6DOF.h"
#include "model/TransportFakePoints.h"
#include "root/AnalysisDriver.h"
#include "root/AnalysisFakes.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

namespace {

using transport_test::FakeBridge;

// Forces of span A asked of the structural model through the application root.
struct ForceRequests {
  FakeBridge* bridge = nullptr;
  std::unique_ptr<Transport6DOF> duringSolve;
  std::unique_ptr<Transport6DOF> afterSolve;

  std::unique_ptr<Transport6DOF> request() {
    auto forces = std::make_unique<Transport6DOF>();
    forces->setMember(bridge->spanA(), 1);
    forces->setLoadType(RequestLoad::addedDead);
    forces->setProvider(ProviderKind::structuralModel);
    documentContext().results().ask(*forces);
    return forces;
  }
};

// The one set of requests of the test below; the fake parts reach it from wherever the
// analysis calls them.
ForceRequests requests;

// A structural model that asks for forces while it solves (stage "started"); the loads ask again
// once the solution is in (stage "fe").
class AnsweringModel : public FakeSplineModel {
 public:
  using FakeSplineModel::FakeSplineModel;
  void solve() override {
    FakeSplineModel::solve();
    requests.duringSolve = requests.request();
  }
};

class RequestingLoads : public FakeLoadManager {
 public:
  using FakeLoadManager::FakeLoadManager;
  void computeUnfactoredLoads() override {
    FakeLoadManager::computeUnfactoredLoads();
    requests.afterSolve = requests.request();
  }
};

class AnsweringParts : public FakeAnalysedParts {
 public:
  explicit AnsweringParts(AnalysisScript& script) : FakeAnalysedParts(script), script_(script) {}
  SplineModel* createSplineModel() override { return new AnsweringModel(script_); }
  LoadManager* createLoadManager() override { return new RequestingLoads(script_); }
  // The structural model's one answer: every Transport6DOF it is asked.
  void registerAnswers(ResultRouter& router, SplineModel& structure) override {
    FakeAnalysedParts::registerAnswers(router, structure);
    router.answer<Transport6DOF>(ProviderKind::structuralModel, [](Transport6DOF& forces) {
      forces.setLoadCase(3);
      for (BridgePoint* point : forces.getPoints()) forces.setValues(point, {1, 2, 3, 4, 5, 6});
    });
  }
  using FakeAnalysedParts::registerAnswers;

 private:
  AnalysisScript& script_;
};

TEST(TransportDispatch, StructuralRequestsAreAnsweredOnlyFromTheStageFe) {
  // Its points stand in for the document's, so it overlays the document's context once that is open.
  std::optional<FakeBridge> bridge;
  requests = ForceRequests{};
  AnalysisScript script;
  AnsweringParts parts(script);
  AnalysisDriver driver;
  ProgressRecordingPump pump;
  ProgramGuard pumpScope(pump);
  {
    AppManager manager(&parts, &driver);
    bridge.emplace();
    requests.bridge = &*bridge;
    manager.reset();
    manager.runAnalysis();
    ASSERT_EQ(manager.getStage(), AnalysisStage::specCheck);
  }
  resetUserUnitsCfg();

  ASSERT_NE(requests.duringSolve, nullptr);
  ASSERT_NE(requests.afterSolve, nullptr);
  const Transport6DOF& early = *requests.duringSolve;
  EXPECT_EQ(early.getLoadCase(), -1);
  EXPECT_EQ(early.getPoints(), bridge->points(0, 4));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(early.getComponent(k), std::vector<double>(5, 0.0)) << k;

  const Transport6DOF& late = *requests.afterSolve;
  EXPECT_EQ(late.getLoadCase(), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(late.getComponent(k), std::vector<double>(5, k + 1.0)) << k;
  requests = ForceRequests{};
}

}  // namespace
