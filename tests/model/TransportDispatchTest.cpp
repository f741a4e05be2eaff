/*
 * Follows a force request from the analysis through the application manager to the structural
 * model. The fake parts play both roles: they send a request from solve and another from
 * computeUnfactoredLoads, and provideData fills whichever ones reach it. Both records are kept, so
 * that after the run the unanswered one can be compared with the answered one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/AppManager.h"
#include "core/AppManagerFakes.h"
#include "model/Transport6DOF.h"
#include "model/TransportFakePoints.h"

namespace {

using transport_test::FakeBridge;

// A structural model that answers every Transport6DOF it is handed, and an analysis that asks
// for forces while it solves (stage "started") and again once the solution is in (stage "fe").
class AnsweringParts : public FakeAppParts {
 public:
  FakeBridge* bridge = nullptr;
  std::unique_ptr<Transport6DOF> duringSolve;
  std::unique_ptr<Transport6DOF> afterSolve;

  void provideData(SplineModel& structure, DataTransport& record) override {
    FakeAppParts::provideData(structure, record);
    // Other record classes pass through here too; the static_cast below is valid only after this
    // check.
    if (record.getClassName() != "Transport6DOF") return;
    auto& forces = static_cast<Transport6DOF&>(record);
    forces.setLoadCase(3);
    // Each point gets 1 to 6, so component k reads k + 1 throughout.
    for (BridgePoint* point : forces.getPoints()) forces.setValues(point, {1, 2, 3, 4, 5, 6});
  }
  void solve(SplineModel& structure) override {
    FakeAppParts::solve(structure);
    // The record is kept whether or not it was answered.
    duringSolve = request();
  }
  void computeUnfactoredLoads(LoadManager& loads) override {
    FakeAppParts::computeUnfactoredLoads(loads);
    afterSolve = request();
  }

 private:
  std::unique_ptr<Transport6DOF> request() {
    auto forces = std::make_unique<Transport6DOF>();
    forces->setMember(bridge->spanA(), 1);
    forces->setLoadType(2);
    forces->setProvider(3);
    getAppManager()->dispatchTransport(forces.get());
    return forces;
  }
};

TEST(TransportDispatch, StructuralRequestsAreAnsweredOnlyFromTheStageFe) {
  FakeBridge bridge;
  AnsweringParts parts;
  // Must be set before the run, because request() dereferences it.
  parts.bridge = &bridge;
  RecordingPump pump;
  InstalledPump installed(pump);
  {
    // The manager ends with this block, while the records live on in parts, which is declared
    // outside it.
    AppManager manager(&parts);
    manager.reset();
    manager.runAnalysis();
    ASSERT_EQ(manager.getStage(), "spec_check");
  }

  ASSERT_NE(parts.duringSolve, nullptr);
  ASSERT_NE(parts.afterSolve, nullptr);
  const Transport6DOF& early = *parts.duringSolve;
  // -1 shows that provideData never saw this record, since it would have set 3.
  EXPECT_EQ(early.getLoadCase(), -1);
  // The points are there all the same: setMember fetched them before the dispatch, and the values
  // stay at zero.
  EXPECT_EQ(early.getPoints(), bridge.points(0, 4));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(early.getComponent(k), std::vector<double>(5, 0.0)) << k;

  const Transport6DOF& late = *parts.afterSolve;
  EXPECT_EQ(late.getLoadCase(), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(late.getComponent(k), std::vector<double>(5, k + 1.0)) << k;
}

}  // namespace
