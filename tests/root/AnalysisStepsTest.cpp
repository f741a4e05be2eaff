// The progress bar of a real analysis: the steps the stages report add up to the count the run
// was started with, so the bar and the batch percentage reach their end with the analysis and not
// before.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

namespace {

class StepCountingPump : public MessagePump {
 public:
  void beginProgress(int stepCount, std::string text) override {
    ++runs;
    announced = stepCount;
    MessagePump::beginProgress(stepCount, std::move(text));
  }
  void stepProgress(std::string text) override {
    ++steps;
    // The stage is the text up to its place in parentheses; empty texts keep the stage shown.
    if (!text.empty()) stage = text.substr(0, text.find("  ("));
    ++stepsByStage[stage];
    MessagePump::stepProgress(std::move(text));
  }

  int runs = 0;
  int announced = -1;
  int steps = 0;
  std::string stage;
  std::map<std::string, int> stepsByStage;
};

TEST(AnalysisSteps, TheExampleReportsExactlyTheStepsItsRunWasStartedWith) {
  StepCountingPump pump;
  {
    ProgramGuard program(pump);
    fillProgramContext(program.context());
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    loadDocument(*manager, (std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv").string());
    manager->runAnalysis();
    ASSERT_EQ(manager->getStage(), AnalysisStage::specCheck);
    EXPECT_EQ(manager->countAnalysisSteps(), pump.announced);
    manager.reset();
    resetUserUnitsCfg();
  }
  EXPECT_EQ(pump.runs, 1);
  EXPECT_EQ(pump.steps, pump.announced);
  // The live-load searches at the points and at the bents' columns are most of the run; a count
  // that left the bents out ended the bar with this stage.
  EXPECT_GT(pump.stepsByStage["Computing Live Load"], pump.steps / 2);
  EXPECT_GT(pump.stepsByStage["Performing Specification Checks"], 0);
}

}  // namespace
