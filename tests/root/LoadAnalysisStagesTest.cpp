/*
 * Runs the analysis driver over a two-span bridge with a real load manager among scripted fakes,
 * then checks what was recorded. One script feeds the driver's fake parts; the other collects the
 * load objects' calls, each beside the stage text that its currentStage callback gives. Call
 * order, the stage of single calls and the progress steps are all checked while the manager is
 * alive, since the load manager is reached through it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loads/LoadAnalysisFakes.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "loads/LoadManager.h"
#include "root/AnalysisDriver.h"
#include "root/AnalysisFakes.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

namespace load_analysis_stages_test {

using ::testing::IsEmpty;
using namespace analysis_fakes;

// The driver's stages with the real load manager: the document's other analysed parts are the
// root's fakes, the load-analysis objects this folder's.
class LoadManagerParts : public FakeAnalysedParts {
 public:
  using FakeAnalysedParts::FakeAnalysedParts;
  LoadManager* createLoadManager() override { return new LoadManager(); }
};

// Puts back, on every way out of a test, what it changed: the stage reading of the script (before
// the document goes, whose fakes still report) and the user units.
struct StageReading {
  Script& script;
  ~StageReading() { script.currentStage = nullptr; }
};
struct UserUnitsReset {
  ~UserUnitsReset() { resetUserUnitsCfg(); }
};

class StepRecordingPump : public ProgressRecordingPump {
 public:
  void stepProgress(std::string text) override { steps.push_back(std::move(text)); }
  std::vector<std::string> steps;
};

TEST(LoadAnalysisStagesTest, TheDriverRunsTheLoadStepsStageByStage) {
  AnalysisScript driverScript;
  Script script;
  StepRecordingPump pump;
  ProgramGuard pumpScope(pump);
  UserUnitsReset unitsReset;
  {
    LoadManagerParts parts(driverScript);
    AnalysisDriver driver;
    AppManager manager(&parts, &driver);
    FakeFactory factory(script);
    manager.reset();
    TwoSpanBridge bridge = buildTwoSpanBridge(*manager.getBridgeModel());
    driverScript.superstructurePoints = static_cast<int>(bridge.spanPoints.size());

    // Declared after the manager and so destroyed before it: the callback set next holds a
    // reference to the manager and must be gone when the manager's destructor runs.
    StageReading reading{script};
    script.currentStage = [&manager]() { return std::string(analysisStageText(manager.getStage())); };
    manager.runAnalysis();
    EXPECT_EQ(manager.getStage(), AnalysisStage::specCheck);

    // Built in this order.
    std::vector<std::string> order{"create unfactored", "compute unfactored"};
    for (const BridgePoint* point : bridge.spanPoints)
      order.push_back("create span response " + labelOf(*point));
    for (const char* member : {"Span 1", "Span 2", "Column 1", "Column 2"})
      order.push_back("create camber " + std::string(member));
    // Below index 0, so that a call at the very front still counts as later.
    int previous = -1;
    for (const std::string& call : order) {
      SCOPED_TRACE(call);
      // Only the first occurrence counts; other calls may lie between two expected ones.
      const auto found = std::find(script.calls.begin(), script.calls.end(), call);
      ASSERT_NE(found, script.calls.end());
      EXPECT_GT(found - script.calls.begin(), previous);
      previous = static_cast<int>(found - script.calls.begin());
    }
    // Each in its stage.
    auto stageOf = [&script](const std::string& call) {
      const auto found = std::find(script.calls.begin(), script.calls.end(), call);
      // The two lists run in parallel, so a call's position is also that of its stage. The text
      // "none" makes a call that never came fail the comparison instead of reading past the end.
      return found == script.calls.end()
                 ? std::string("none")
                 : script.stages[static_cast<std::size_t>(found - script.calls.begin())];
    };
    EXPECT_EQ(stageOf("create unfactored"), "started");
    EXPECT_EQ(stageOf("compute unfactored"), "fe");
    EXPECT_EQ(stageOf("compute span response " + labelOf(*bridge.spanPoints[0])), "pjack");
    EXPECT_EQ(stageOf("compute camber Column 2"), "pjack");
    EXPECT_EQ(stageOf("compute hinge curl Span 2"), "pjack");
    LoadManager& loads = *manager.getLoadManager();
    EXPECT_NE(loads.getLoadCombs(), nullptr);
    EXPECT_NE(loads.getLoadStage(2), nullptr);
    EXPECT_EQ(loads.getHingeCurls().size(), 1u);
    EXPECT_THAT(loads.getPjackResponses(), IsEmpty()) << "no design, no P-jack responses";

    // One factoring step per superstructure point.
    std::vector<std::string> factoring;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // both blanks before the parenthesis belong to the text.
    for (const std::string& step : pump.steps)
      if (step.rfind("Factoring Loads  (", 0) == 0) factoring.push_back(step);
    EXPECT_EQ(factoring.size(), bridge.spanPoints.size());
  }
}

}  // namespace load_analysis_stages_test
