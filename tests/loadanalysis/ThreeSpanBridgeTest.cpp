// The unfactored results of a whole bridge solved by the structural model: the load at every
// result point is the finite-element answer of its case, and the bents' reactions with the
// abutments carry the whole load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/BasicLoad.h"
#include "loads/LoadFactors.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeBuilder.h"
#include "model/ConnectionHorz.h"
#include "model/TransportReac.h"
#include "structural/SplineModel.h"
#include "support/LoadAnalysisHarness.h"

namespace {

using load_harness::LoadAnalysisDocument;

// Downward, per foot of span.
constexpr double kLoad = 1500.0;

BasicLoad uniformDownwardLoad(double perLength) {
  BasicLoad load;
  load.setLoadType(BasicLoad::DISTRIBUTED);
  load.setLoadVector(BasicLoad::FORCE);
  load.setLoadDirection(BasicLoad::Y);
  load.setLoadSystem(BasicLoad::GLOBAL);
  load.setMagnitude(BasicLoad::BEGIN, -perLength);
  load.setMagnitude(BasicLoad::END, -perLength);
  load.setDistance(BasicLoad::BEGIN, 0.0);
  load.setDistance(BasicLoad::END, 1.0);
  load.setDistIsRatio(true);
  return load;
}

class ThreeSpanBridgeTest : public ::testing::Test {
 protected:
  ThreeSpanBridgeTest() {
    BridgeModel& model = doc_.model();
    bridge_ = bridge_test::buildThreeSpanBridge(model);
    // The builder's second bent meets the deck through a spring of one stiffness term that takes
    // no vertical load; pinned, both bents carry the deck.
    ConnectionHorz pin;
    pin.setConnectionType(ConnectionHorz::PIN);
    bridge_.bents[1]->setConnectionBack(pin);
    model.recomputeMaterials();

    // Only the user set loads the bridge.
    LoadManager& loads = doc_.loads();
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads.getVehicles(vehicles, flags);
    for (std::size_t i = 0; i < vehicles.size(); ++i) loads.setVehicleActive(static_cast<int>(i), false);
    loads.setLoadTypeActive(LoadType::kDeadLoad, false);
    loads.setLoadTypeActive(LoadType::kAddedDeadLoad, false);
    UserLoadSet set;
    set.setName("Deck load");
    loads.setUserLoadSets({&set});
    loads.getLoadFactors()->buildDefaults();
    UserLoadSet& placed = *loads.getUserLoadSets().front();
    for (Span* span : bridge_.spans) placed.insertPlacedBasicLoad({span}, uniformDownwardLoad(kLoad), -1);
    loads.buildActiveLoadTypes();

    model.buildFrames();
    model.prepareForAnalysis();
    SplineModel& structure = doc_.document().makeSplineModel();
    structure.buildModel(StructuralSources{&model, &loads, doc_.document().getAppSettings()});
    structure.solve();
    // From here on the structural model answers the finite-element requests.
    doc_.document().setStage(AnalysisStage::fe);
  }

  LoadAnalysisDocument doc_;
  bridge_test::ThreeSpanBridge bridge_{};
};

TEST_F(ThreeSpanBridgeTest, EveryPointHoldsTheForcesOfItsCaseAndTheSupportsCarryTheWholeLoad) {
  UnfactoredLoadResults& results = doc_.computeResults();
  ASSERT_EQ(doc_.loads().getActiveLoadTypes().size(), 1u);
  const LoadType& load = doc_.loads().load(0);
  ASSERT_EQ(load.getLoadTypeID(), LoadType::kUserLoad);

  // The finite-element answer for every point at once.
  Transport6DOF all;
  all.setProvider(ProviderKind::structuralModel);
  all.setMember(nullptr, 1);
  all.setLoadType(RequestLoad::userSet);
  all.setLoadKey(0, -1);
  ASSERT_TRUE(documentContext().results().ask(all));
  const std::vector<BridgePoint*> points = doc_.model().getBridgePoints(nullptr, 1);
  ASSERT_EQ(results.getPointCount(), static_cast<int>(points.size()));
  double largest = 0.0;
  for (BridgePoint* point : points) {
    SCOPED_TRACE(point->getDescription(true, true, true, 0));
    SixValues expected{};
    ASSERT_TRUE(all.getValues(point, expected));
    std::vector<double> values;
    results.findLoadResult(point, &load)->getValues(values);
    EXPECT_EQ(values, std::vector<double>(expected.begin(), expected.end()));
    largest = std::max(largest, std::abs(expected[5]));
  }
  // The case did load the bridge.
  EXPECT_GT(largest, 0.0);

  // Vertical equilibrium: the abutments take the end shears of the end spans, the bents the
  // axial forces at their column bottoms (the columns themselves are unloaded).
  double total = 0.0;
  for (const Span* span : bridge_.spans) total += kLoad * span->getLength();
  double carried = 0.0;
  for (Bent* bent : bridge_.bents) {
    SCOPED_TRACE(bent->getName());
    std::vector<double> bottom;
    std::vector<double> top;
    results.findReacResult(bent, &load)->getReactions(ColumnEnd::Bottom, bottom);
    results.findReacResult(bent, &load)->getReactions(ColumnEnd::Top, top);
    ASSERT_EQ(bottom.size(), 6u);
    // A report finds the same reactions through the load manager.
    TransportReac request;
    request.setProvider(ProviderKind::loadManager);
    request.setBridgeObject(bent);
    request.setLoad(ReactionLoad::user, 0);
    ASSERT_TRUE(documentContext().results().ask(request));
    EXPECT_EQ(request.getReactions(), results.findReacResult(bent, &load));
    // Compression in the columns.
    EXPECT_LT(bottom[0], 0.0);
    EXPECT_NEAR(top[0], bottom[0], 1e-6 * std::abs(bottom[0]));
    carried -= bottom[0];
  }
  const std::vector<BridgePoint*> first = doc_.model().getBridgePoints(bridge_.spans[0], 1);
  const std::vector<BridgePoint*> last = doc_.model().getBridgePoints(bridge_.spans[2], 1);
  std::vector<double> start;
  std::vector<double> end;
  results.findLoadResult(first.front(), &load)->getValues(start);
  results.findLoadResult(last.back(), &load)->getValues(end);
  // Upward reactions: positive shear at the start of the bridge, negative at its end.
  EXPECT_GT(start[1], 0.0);
  EXPECT_LT(end[1], 0.0);
  carried += start[1] - end[1];
  EXPECT_NEAR(carried, total, 1e-6 * total);
}

}  // namespace
