#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ActiveLoadFixture.h"
#include "LoadAnalysisFakes.h"
#include "core/MessagePump.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCombs.h"
#include "loads/LoadStages.h"
#include "support/ProgramGuard.h"

namespace load_manager_analysis_test {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace analysis_fakes;

// Keeps the texts of the progress steps.
class StepPump : public MessagePump {
 public:
  void stepProgress(std::string text) override { steps.push_back(std::move(text)); }
  std::vector<std::string> steps;
};

class LoadAnalysisStepsTest : public ActiveLoadTest {
 protected:
  LoadAnalysisStepsTest() : factory_(script_), pumpScope_(pump_) {}
  // The fakes the document owns report to the script: the document goes first.
  ~LoadAnalysisStepsTest() override { manager_.reset(); }

  BridgeModel& model() { return *manager_->getBridgeModel(); }
  // The calls logged since the last look, which clears them.
  std::vector<std::string> takeCalls() {
    std::vector<std::string> calls = std::move(script_.calls);
    script_.calls.clear();
    return calls;
  }
  // Position of a call in the log, or -1.
  int at(const std::string& call) const {
    const auto found = std::find(script_.calls.begin(), script_.calls.end(), call);
    return found == script_.calls.end() ? -1 : static_cast<int>(found - script_.calls.begin());
  }
  // The names of the members of the manager's cambers, in order.
  std::vector<std::string> camberMembers() {
    std::vector<std::string> names;
    for (const Camber* camber : loads().getCambers()) names.push_back(nameOf(camber->getMember()));
    return names;
  }

  Script script_;
  FakeFactory factory_;
  StepPump pump_;
  ProgramGuard pumpScope_;
};

TEST_F(LoadAnalysisStepsTest, FactoringMakesAResponseAtEverySpanPointWithOneStepPerPoint) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  // A superstructure point on a column gets its progress step but no response.
  std::vector<BridgePoint*> stray = makePoints(bridge.columns[0], {5.0});
  model().registerBridgePoints(stray, bridge.columns[0], 1);
  model().registerBridgePoints(stray, bridge.columns[0], 0);
  std::vector<BridgePoint*> points = bridge.spanPoints;
  points.push_back(stray[0]);

  loads().factorLoads();

  ASSERT_EQ(pump_.steps.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    // Two blanks before the bracket.
    EXPECT_EQ(pump_.steps[i],
              "Factoring Loads  (" + points[i]->getDescription(true, true, true, 30) + ")...");
  }
  EXPECT_THAT(pump_.steps[0], ::testing::HasSubstr("Span 1"));

  const std::vector<CombRespSpan*> responses = loads().getSpanResponses();
  ASSERT_EQ(responses.size(), points.size());
  for (std::size_t i = 0; i < bridge.spanPoints.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(responses[i], nullptr);
    EXPECT_EQ(responses[i]->getPoint(), bridge.spanPoints[i]);
    // Made, then computed before the next point's response is made.
    const std::string label = labelOf(*bridge.spanPoints[i]);
    EXPECT_EQ(at("compute span response " + label), at("create span response " + label) + 1);
  }
  EXPECT_EQ(responses.back(), nullptr);
  EXPECT_THAT(script_.calls, Not(Contains("create span response " + labelOf(*stray[0]))));
}

TEST_F(LoadAnalysisStepsTest, RefactoringReplacesTheFormerResponses) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  loads().factorLoads();
  const std::string first = labelOf(*bridge.spanPoints[0]);
  takeCalls();
  loads().factorLoads();
  ASSERT_GE(at("destroy span response " + first), 0);
  EXPECT_LT(at("destroy span response " + first), at("create span response " + first));
  EXPECT_EQ(loads().getSpanResponses().size(), bridge.spanPoints.size());
}

TEST_F(LoadAnalysisStepsTest, PjackDesignRespondsAtEveryPointAndUpdatesOnlyPrestress) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  loads().createUnfactoredLoads();
  loads().setUpPjackDesign();

  ASSERT_THAT(pump_.steps, ElementsAre("Setting up Pjack design..."));
  const std::vector<CombRespPjack*> responses = loads().getPjackResponses();
  ASSERT_EQ(responses.size(), bridge.spanPoints.size());
  for (std::size_t i = 0; i < responses.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(responses[i], nullptr);
    EXPECT_EQ(responses[i]->getPoint(), bridge.spanPoints[i]);
    EXPECT_GE(at("compute pjack response " + labelOf(*bridge.spanPoints[i])), 0);
  }

  // One iteration of the designer's loop: the unfactored prestress, then every P-jack response,
  // all for load type 3, and nothing made or deleted.
  takeCalls();
  loads().recomputeUnfactoredPrestress();
  loads().recomputePjackPrestress();
  std::vector<std::string> expected{"recompute unfactored 3"};
  for (const BridgePoint* point : bridge.spanPoints)
    expected.push_back("recompute pjack response " + labelOf(*point) + " 3");
  EXPECT_EQ(takeCalls(), expected);
  EXPECT_EQ(loads().getPjackResponses(), responses);
  // The span responses are the factoring's alone.
  EXPECT_THAT(loads().getSpanResponses(), IsEmpty());
}

TEST_F(LoadAnalysisStepsTest, CamberForEverySpanThenEveryColumnAndHingeCurlForHingedSpans) {
  buildTwoSpanBridge(model());
  loads().computeCamberAndHingeCurl();

  EXPECT_THAT(camberMembers(), ElementsAre("Span 1", "Span 2", "Column 1", "Column 2"));
  ASSERT_EQ(loads().getHingeCurls().size(), 1u);
  EXPECT_EQ(nameOf(loads().getHingeCurls()[0]->getSpan()), "Span 2");
  // Each object is computed as soon as it is made; the hinge curl follows its span's camber.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"create camber Span 1", "compute camber Span 1",
                                                   "create camber Span 2", "compute camber Span 2",
                                                   "create hinge curl Span 2", "compute hinge curl Span 2",
                                                   "create camber Column 1", "compute camber Column 1",
                                                   "create camber Column 2", "compute camber Column 2"}));

  // Again: the former objects go, last first, before new ones are made.
  loads().computeCamberAndHingeCurl();
  const std::vector<std::string> again = takeCalls();
  ASSERT_GE(again.size(), 5u);
  EXPECT_EQ(
      std::vector<std::string>(again.begin(), again.begin() + 5),
      (std::vector<std::string>{"destroy camber Column 2", "destroy camber Column 1", "destroy camber Span 2",
                                "destroy camber Span 1", "destroy hinge curl Span 2"}));
  EXPECT_THAT(camberMembers(), ElementsAre("Span 1", "Span 2", "Column 1", "Column 2"));
}

TEST_F(LoadAnalysisStepsTest, AModelWithoutSpansGivesNoResponsesCambersOrHingeCurls) {
  loads().factorLoads();
  loads().setUpPjackDesign();
  loads().computeCamberAndHingeCurl();
  EXPECT_THAT(loads().getSpanResponses(), IsEmpty());
  EXPECT_THAT(loads().getPjackResponses(), IsEmpty());
  EXPECT_THAT(loads().getCambers(), IsEmpty());
  EXPECT_THAT(loads().getHingeCurls(), IsEmpty());
  EXPECT_THAT(pump_.steps, ElementsAre("Setting up Pjack design..."));
}

TEST_F(LoadAnalysisStepsTest, TheDriversHooksRebuildCombinationsAndStages) {
  loads().buildActiveLoadTypes();
  loads().buildLoadCombinations();
  loads().buildLoadStages();
  const LoadCombs* combs = loads().getLoadCombs();
  ASSERT_NE(combs, nullptr);
  ASSERT_NE(loads().getLoadStages(), nullptr);
  EXPECT_FALSE(combs->getLoadCombs(4).empty());
  EXPECT_NE(loads().getLoadStage(2), nullptr);
  loads().rebuildLoadStages();
  loads().rebuildLoadCombs();
  EXPECT_NE(loads().getLoadStage(2), nullptr);
  EXPECT_FALSE(loads().getLoadCombs()->getLoadCombs(4).empty());
}

TEST_F(LoadAnalysisStepsTest, UnfactoredStepsComeFromTheUnfactoredLoadsOfThisAnalysis) {
  script_.unfactoredSteps = 17;
  EXPECT_EQ(loads().countUnfactoredSteps(), 0);
  BridgePoint point;
  LoadType dead(0, 1);
  EXPECT_EQ(loads().getUnfactoredLoad(point, dead), nullptr);
  loads().createUnfactoredLoads();
  EXPECT_EQ(loads().countUnfactoredSteps(), 17);
  loads().computeUnfactoredLoads();
  loads().createUnfactoredLoads();
  // The former results go before new ones are made.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"create unfactored", "compute unfactored",
                                                   "destroy unfactored", "create unfactored"}));
}

// Rebuilding the active loads drops every object that points into the former list, so an
// analysis that stops there for want of active loads leaves no stale results behind.
TEST_F(LoadAnalysisStepsTest, RebuildingTheActiveLoadsDropsEverythingBuiltOnThem) {
  buildTwoSpanBridge(model());
  loads().buildActiveLoadTypes();
  loads().buildLoadCombinations();
  loads().buildLoadStages();
  loads().createUnfactoredLoads();
  loads().setUpPjackDesign();
  loads().factorLoads();
  loads().computeCamberAndHingeCurl();
  takeCalls();

  loads().setLoadTypeActive(0, false);
  loads().setLoadTypeActive(1, false);
  for (int i = 0; i < 3; ++i) loads().setVehicleActive(i, false);
  loads().buildActiveLoadTypes();
  ASSERT_THAT(loads().getActiveLoadTypes(), IsEmpty());

  EXPECT_EQ(loads().getLoadCombs(), nullptr);
  EXPECT_EQ(loads().getLoadStages(), nullptr);
  EXPECT_EQ(loads().getUnfactoredLoads(), nullptr);
  EXPECT_THAT(loads().getSpanResponses(), IsEmpty());
  EXPECT_THAT(loads().getPjackResponses(), IsEmpty());
  EXPECT_THAT(script_.calls, Contains("destroy unfactored"));
  EXPECT_THAT(script_.calls, Contains("destroy span response Span 1@0"));
  EXPECT_THAT(script_.calls, Contains("destroy pjack response Span 1@0"));
  // The cambers rest on the finite-element results, not on the list: they stay.
  EXPECT_EQ(loads().getCambers().size(), 4u);
}

}  // namespace load_manager_analysis_test
