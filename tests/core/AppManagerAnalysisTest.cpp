/*
 * AppManager's analysis runs here against fake parts that log each call with the object's type and
 * number, and against a message pump that counts progress runs and cancel polls. The tests compare
 * the order of calls, the stage left behind and the pump's counts after complete, cancelled,
 * failed and interrupted runs. The stage matters beyond the run itself, since it also decides
 * whether some results are handed out to data records. Objects are numbered per type, so "#2"
 * shows that an analysis made a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppManagerFakes.h"
#include "core/DataTransport.h"
#include "core/MessagePump.h"

namespace {

using Calls = std::vector<std::string>;

// A record with no data of its own; setting its provider number is enough to see where dispatch
// sends it.
struct Probe : DataTransport {
  std::string getClassName() const override { return "Probe"; }
};

class AnalysisTest : public ::testing::Test {
 protected:
  // The order of these members matters. They are destroyed in reverse, so the manager goes first,
  // while the parts and the pump it was working with still exist.
  FakeAppParts parts;
  RecordingPump pump;
  InstalledPump installed{pump};
  std::unique_ptr<AppManager> manager = std::make_unique<AppManager>(&parts);

  void SetUp() override {
    // The counts all differ, so a wrong total of progress steps points to the one that was missed
    // or counted twice.
    parts.superstructurePoints = 7;
    parts.unfactoredSteps = 5;
    parts.designSteps = 6;
    manager->reset();
    // The reset has already made the document's objects; clearing the log lets the expected calls
    // begin with the analysis.
    parts.clearCalls();
  }

  // Both flags are needed, because without cables the question whether a design is needed is not
  // asked at all.
  void withDesign() {
    parts.hasCables = true;
    parts.needsDesign = true;
  }

  // The provider that answers a record of the kind, or "" when none does.
  std::string providerOf(int kind) {
    Probe probe;
    probe.setProvider(kind);
    // The log is cleared first, so a test that still needs the earlier calls has to read them
    // before asking for a provider.
    parts.clearCalls();
    manager->dispatchTransport(&probe);
    if (parts.calls.empty()) return "";
    EXPECT_EQ(parts.calls.size(), 1u);
    const std::string& call = parts.calls.front();
    // rfind with position 0 matches at the start alone, which makes it a prefix test.
    EXPECT_EQ(call.rfind("provideData ", 0), 0u) << call;
    return call.substr(std::string("provideData ").size());
  }
};

TEST_F(AnalysisTest, WithoutCablesRunsEveryStageWithoutLossManagerOrDesigner) {
  manager->runAnalysis();

  EXPECT_EQ(parts.calls,
            (Calls{"buildFrames BridgeModel#1", "hasPrestressCables BridgeModel#1", "create SplineModel#1",
                   "create SpecCheckDriver#1", "prepareForAnalysis BridgeModel#1",
                   "buildActiveLoadTypes LoadManager#1", "countActiveLoadTypes LoadManager#1",
                   "buildLoadCombinations LoadManager#1", "buildLoadStages LoadManager#1",
                   "createUnfactoredLoads LoadManager#1", "countSuperstructurePoints BridgeModel#1",
                   "countUnfactoredSteps LoadManager#1", "buildModel SplineModel#1", "solve SplineModel#1",
                   "prepareChecks SpecCheckDriver#1", "computeUnfactoredLoads LoadManager#1",
                   "factorLoads LoadManager#1", "computeCamberAndHingeCurl LoadManager#1",
                   "runSpecChecks SpecCheckDriver#1"}));
  EXPECT_EQ(manager->getStage(), "spec_check");
  EXPECT_EQ(manager->getPrestressLossManager(), nullptr);
  EXPECT_EQ(manager->getPSdesigner(), nullptr);
  EXPECT_EQ(pump.begun, 1);
  EXPECT_EQ(pump.ended, 1);
  EXPECT_EQ(pump.beginText, "Analyzing Model...");
  // 13 fixed steps, 5 for the unfactored loads and 2 for each of the 7 superstructure points: 32.
  // The cancel tests come after the solution, the unfactored loads, the factoring and the
  // specification checks.
  EXPECT_EQ(pump.beginSteps, 13 + 5 + 2 * 7);
  // No cancel test after "unfactor" without a designer.
  EXPECT_EQ(pump.polls, 4);
}

TEST_F(AnalysisTest, WithDesignedCablesRunsLossesDesignAndStressChecks) {
  withDesign();
  manager->runAnalysis();

  // The losses are computed twice: once before the unfactored loads are created, and again after
  // the model is solved but before those loads are computed. The designer's steps are asked for
  // before buildModel, because the total must be known when the progress run begins.
  EXPECT_EQ(parts.calls, (Calls{"buildFrames BridgeModel#1",
                                "hasPrestressCables BridgeModel#1",
                                "assignCablesToFrames BridgeModel#1",
                                "create PrestressLossManager#1",
                                "needsPrestressDesign BridgeModel#1",
                                "create PSdesigner#1",
                                "create SplineModel#1",
                                "create SpecCheckDriver#1",
                                "prepareForAnalysis BridgeModel#1",
                                "buildActiveLoadTypes LoadManager#1",
                                "countActiveLoadTypes LoadManager#1",
                                "buildLoadCombinations LoadManager#1",
                                "buildLoadStages LoadManager#1",
                                "computeInitialLosses PrestressLossManager#1",
                                "createUnfactoredLoads LoadManager#1",
                                "countSuperstructurePoints BridgeModel#1",
                                "countUnfactoredSteps LoadManager#1",
                                "getStepCount PSdesigner#1",
                                "buildModel SplineModel#1",
                                "solve SplineModel#1",
                                "prepareChecks SpecCheckDriver#1",
                                "computeLossesWithFE PrestressLossManager#1",
                                "computeUnfactoredLoads LoadManager#1",
                                "design PSdesigner#1",
                                "isDesignSuccessful PSdesigner#1",
                                "factorLoads LoadManager#1",
                                "computeCamberAndHingeCurl LoadManager#1",
                                "runPSStressChecks '' SpecCheckDriver#1",
                                "runLossStressChecks SpecCheckDriver#1",
                                "runSpecChecks SpecCheckDriver#1"}));
  EXPECT_EQ(manager->getStage(), "spec_check");
  // The designer adds one cancel test, between the design and the factoring.
  EXPECT_EQ(pump.polls, 5);
  EXPECT_EQ(pump.ended, 1);
}

TEST_F(AnalysisTest, StepCountFollowsTheAnalysisObjects) {
  // Cables add 1 step to the 32, giving 33. A design adds its own 6 and 1 more, giving 40.
  const struct {
    bool cables;
    bool design;
    int steps;
  } cases[] = {
      {false, false, 13 + 5 + 14},
      {false, true, 13 + 5 + 14},  // without cables nobody asks for design
      {true, false, 13 + 5 + 14 + 1},
      {true, true, 13 + 5 + 14 + 1 + 6 + 1},
  };
  for (const auto& c : cases) {
    parts.hasCables = c.cables;
    parts.needsDesign = c.design;
    // One manager runs all the cases in turn, so objects left over from the case before would show
    // in the step count or the pointers.
    manager->runAnalysis();
    EXPECT_EQ(pump.beginSteps, c.steps) << c.cables << c.design;
    EXPECT_EQ(manager->countAnalysisSteps(), c.steps) << c.cables << c.design;
    EXPECT_EQ(manager->getPrestressLossManager() != nullptr, c.cables);
    EXPECT_EQ(manager->getPSdesigner() != nullptr, c.cables && c.design);
  }
}

TEST_F(AnalysisTest, CablesWithoutDesignStillGetTheStressChecks) {
  parts.hasCables = true;
  manager->runAnalysis();
  // These checks depend on the cables and not on a designer, so they run here too.
  EXPECT_NE(std::find(parts.calls.begin(), parts.calls.end(), "runPSStressChecks '' SpecCheckDriver#1"),
            parts.calls.end());
  EXPECT_NE(std::find(parts.calls.begin(), parts.calls.end(), "runLossStressChecks SpecCheckDriver#1"),
            parts.calls.end());
  EXPECT_EQ(manager->getStage(), "spec_check");
}

TEST_F(AnalysisTest, ACancelStopsAtTheStageOfTheLastFinishedStep) {
  // The cancel test comes after a step's work but before its stage is recorded. A cancel right
  // after the solution therefore leaves "started", although the solver has finished, and one after
  // the specification checks leaves "prestress". Without a design there is one poll fewer, so
  // "pjack" belongs to poll 3 instead of 4.
  const struct {
    bool design;
    int cancelAt;
    const char* stage;
    const char* lastCall;
  } cases[] = {
      {true, 1, "started", "solve SplineModel#1"},
      {true, 2, "fe", "computeUnfactoredLoads LoadManager#1"},
      {true, 3, "unfactor", "isDesignSuccessful PSdesigner#1"},
      {true, 4, "pjack", "factorLoads LoadManager#1"},
      {true, 5, "prestress", "runSpecChecks SpecCheckDriver#1"},
      {false, 1, "started", "solve SplineModel#1"},
      {false, 2, "fe", "computeUnfactoredLoads LoadManager#1"},
      {false, 3, "pjack", "factorLoads LoadManager#1"},
      {false, 4, "prestress", "runSpecChecks SpecCheckDriver#1"},
  };
  for (const auto& c : cases) {
    FakeAppParts scripted;
    scripted.hasCables = c.design;
    scripted.needsDesign = c.design;
    RecordingPump cancelling;
    cancelling.cancelAt = c.cancelAt;
    InstalledPump use(cancelling);
    {
      // The inner block destroys this manager while its parts and its pump still exist.
      AppManager local(&scripted);
      local.reset();
      local.runAnalysis();
      const std::string where = std::string(c.design ? "design " : "plain ") + std::to_string(c.cancelAt);
      EXPECT_EQ(local.getStage(), c.stage) << where;
      EXPECT_EQ(scripted.calls.back(), c.lastCall) << where;
      // No further poll follows the one that answered yes.
      EXPECT_EQ(cancelling.polls, c.cancelAt) << where;
      EXPECT_EQ(cancelling.begun, 1) << where;
      EXPECT_EQ(cancelling.ended, 1) << where;
    }
  }
  // The loop's pumps are gone by now, so the fixture's own pump is put back before anything else
  // uses it.
  installMessagePump(&pump);
}

// The cancel test dispatches window messages; one of them, at the chosen poll, closes the document.
class ClosingPump : public RecordingPump {
 public:
  AppManager* manager = nullptr;
  int closeAt = 1;
  bool isCancelRequested() override {
    // The base class counts the poll first, so closeAt counts from 1.
    const bool answer = RecordingPump::isCancelRequested();
    // The document is closed while runAnalysis is still waiting for this answer. The answer itself
    // is not turned into a cancel, so the analysis has to notice by itself that its objects are
    // gone.
    if (polls == closeAt) manager->clear();
    return answer;
  }
};

TEST_F(AnalysisTest, ADocumentClosedDuringTheCancelTestEndsTheAnalysis) {
  withDesign();
  ClosingPump closing;
  closing.manager = manager.get();
  installMessagePump(&closing);
  manager->runAnalysis();
  installMessagePump(&pump);

  // The report manager is the last object that clearing destroys. Had the analysis gone on to use
  // any part, that call would stand last instead.
  EXPECT_EQ(parts.calls.back(), "destroy ReportManager#1");
  EXPECT_EQ(closing.polls, 1);
  EXPECT_EQ(closing.ended, 1);
  EXPECT_EQ(manager->getStage(), "pending");
}

TEST_F(AnalysisTest, ADocumentClosedWhileTheDesignerPollsEndsTheAnalysis) {
  withDesign();
  // Makes the designer poll from within its own design call, so the document can close while that
  // call is still running.
  parts.designPolls = true;
  ClosingPump closing;
  closing.manager = manager.get();
  closing.closeAt = 3;  // after the solution, after the unfactored loads, then inside the design
  installMessagePump(&closing);
  manager->runAnalysis();
  installMessagePump(&pump);

  EXPECT_EQ(closing.polls, 3);
  EXPECT_EQ(closing.ended, 1);
  // After such a close the analysis must not even ask the destroyed designer whether it succeeded.
  EXPECT_EQ(parts.calls.back(), "destroy ReportManager#1");
  EXPECT_EQ(manager->getStage(), "pending");
  EXPECT_EQ(manager->getPSdesigner(), nullptr);
}

TEST_F(AnalysisTest, AFailedDesignEndsAtPjackWithoutFactoring) {
  withDesign();
  parts.designSucceeds = false;
  manager->runAnalysis();

  // "pjack" is recorded although the design failed. A cancel after factorLoads leaves the same
  // text, so the stage alone does not tell the two apart.
  EXPECT_EQ(manager->getStage(), "pjack");
  EXPECT_EQ(parts.calls.back(), "isDesignSuccessful PSdesigner#1");
  // The cancel test after the design is not reached.
  EXPECT_EQ(pump.polls, 2);
  EXPECT_EQ(pump.ended, 1);
}

TEST_F(AnalysisTest, NoActiveLoadsMeansNoAnalysisAndNoProgressRun) {
  parts.activeLoads = 0;
  manager->runAnalysis();

  // The loads are counted before the stage moves to "started", so a refused analysis still reads
  // as one that never ran.
  EXPECT_EQ(manager->getStage(), "pending");
  ASSERT_EQ(pump.messages.size(), 1u);
  EXPECT_EQ(pump.messages[0].text, "There are no active loads.\r\nAnalysis will not be performed.");
  EXPECT_TRUE(pump.messages[0].flush);
  EXPECT_EQ(pump.begun, 0);
  EXPECT_EQ(pump.ended, 0);
  EXPECT_EQ(parts.calls.back(), "countActiveLoadTypes LoadManager#1");
  // The objects made for the analysis stay until the next one.
  EXPECT_NE(manager->getSplineModel(), nullptr);
  EXPECT_NE(manager->getSpecCheckDriver(), nullptr);
}

TEST_F(AnalysisTest, AFailingServiceEndsTheProgressRunAndRestoresTheStatusText) {
  // buildLoadStages fails after the stage is set but before the progress run begins, hence
  // "started" with 0 runs. In the other rows the run has begun and must be ended exactly once. The
  // stage is that of the last step completed before the failure.
  const struct {
    const char* failing;
    const char* stage;
    int runs;  // progress runs started (and so finished)
  } cases[] = {
      {"buildLoadStages", "started", 0},   {"solve", "started", 1},
      {"computeUnfactoredLoads", "fe", 1}, {"factorLoads", "pjack", 1},
      {"runSpecChecks", "prestress", 1},
  };
  for (const auto& c : cases) {
    FakeAppParts scripted;
    scripted.throwOn = c.failing;
    // The solver changes the status text, so the later failures have something to restore.
    scripted.statusWhileSolving = "Solving FE model...";
    RecordingPump recording;
    recording.setStatusText("Idle");
    InstalledPump use(recording);
    {
      AppManager local(&scripted);
      local.reset();
      // The exception has to reach the caller; ending the run and restoring the text must not
      // swallow it.
      EXPECT_THROW(local.runAnalysis(), std::runtime_error) << c.failing;
      EXPECT_EQ(local.getStage(), c.stage) << c.failing;
      EXPECT_EQ(recording.begun, c.runs) << c.failing;
      EXPECT_EQ(recording.ended, c.runs) << c.failing;
      EXPECT_EQ(recording.getStatusText(), "Idle") << c.failing;
    }
  }
  installMessagePump(&pump);
}

TEST_F(AnalysisTest, ACompleteAnalysisAlsoRestoresTheStatusText) {
  pump.setStatusText("Idle");
  parts.statusWhileSolving = "Solving FE model...";
  manager->runAnalysis();
  EXPECT_EQ(pump.getStatusText(), "Idle");
  EXPECT_EQ(pump.ended, 1);
}

TEST_F(AnalysisTest, ASecondAnalysisReplacesTheFirstOnesObjects) {
  withDesign();
  manager->runAnalysis();
  parts.clearCalls();
  manager->runAnalysis();

  // The old objects are all destroyed, in this order, before the bridge model is touched again.
  // The bridge model itself belongs to the document and keeps number 1.
  const Calls expectedStart{"destroy PSdesigner#1", "destroy PrestressLossManager#1", "destroy SplineModel#1",
                            "destroy SpecCheckDriver#1", "buildFrames BridgeModel#1"};
  // Without this stop the range of five below could run past the end of a shorter log.
  ASSERT_GE(parts.calls.size(), expectedStart.size());
  EXPECT_EQ(Calls(parts.calls.begin(), parts.calls.begin() + 5), expectedStart);
  EXPECT_EQ(providerOf(4), "PrestressLossManager#2");
  EXPECT_EQ(providerOf(6), "SpecCheckDriver#2");
  EXPECT_EQ(providerOf(3), "SplineModel#2");
}

TEST_F(AnalysisTest, StageReachedFollowsTheStageOrder) {
  const char* listed[] = {"started", "fe", "unfactor", "pjack", "factor", "prestress", "spec_check"};
  // The argument is the index of the current stage in the list, with -1 for "pending", which the
  // list leaves out. Stages up to that index count as reached and later ones do not.
  const auto reachedUpTo = [&](int last) {
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(manager->stageReached(listed[i]), i <= last) << manager->getStage() << " / " << listed[i];
    // Texts outside the order always count as reached.
    for (const char* other : {"pending", "", "FE", "bogus"})
      EXPECT_TRUE(manager->stageReached(other)) << manager->getStage() << " / " << other;
  };

  reachedUpTo(-1);  // pending
  pump.cancelAt = 1;
  manager->runAnalysis();
  ASSERT_EQ(manager->getStage(), "started");
  reachedUpTo(0);

  pump.cancelAt = 0;
  // The poll count carries on from one run to the next, so it is cleared together with the cancel.
  pump.polls = 0;
  manager->runAnalysis();
  ASSERT_EQ(manager->getStage(), "spec_check");
  reachedUpTo(6);

  manager->resetStatus();
  reachedUpTo(-1);
}

TEST_F(AnalysisTest, DispatchRoutesEachKindToItsProvider) {
  // Kinds 0, 2, 7 and -1 have no provider in any state and must be ignored without a call.
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
  // The expected names stand in the same order as the kinds above; an empty string means that
  // nobody answers.
  const auto routes = [&](const std::vector<std::string>& expected, const char* state) {
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(providerOf(kinds[i]), expected[i]) << state << ", kind " << kinds[i];
  };

  // A new document: only the bridge model and the loads can answer.
  routes({"", "BridgeModel#1", "", "", "", "LoadManager#1", "", "", ""}, "new document");

  // Cancelled during the solution: the structural model exists but "fe" is not reached.
  withDesign();
  pump.cancelAt = 1;
  // Kinds 4 and 6 answer as soon as their objects exist, even after a cancel. Kind 3 also needs
  // the solved stage.
  manager->runAnalysis();
  routes(
      {"", "BridgeModel#1", "", "", "PrestressLossManager#1", "LoadManager#1", "SpecCheckDriver#1", "", ""},
      "cancelled");

  pump.cancelAt = 0;
  pump.polls = 0;
  manager->runAnalysis();
  routes({"", "BridgeModel#1", "", "SplineModel#2", "PrestressLossManager#2", "LoadManager#1",
          "SpecCheckDriver#2", "", ""},
         "analysed");

  // A bridge without cables has no loss manager to answer kind 4.
  parts.hasCables = false;
  manager->runAnalysis();
  routes({"", "BridgeModel#1", "", "SplineModel#3", "", "LoadManager#1", "SpecCheckDriver#3", "", ""},
         "analysed without cables");

  // Results that no longer count are not handed out.
  manager->resetStatus();
  // The structural model still exists after resetStatus; the stage alone keeps it from answering.
  EXPECT_EQ(providerOf(3), "");

  parts.clearCalls();
  // A null record is accepted and passed to nobody.
  manager->dispatchTransport(nullptr);
  EXPECT_TRUE(parts.calls.empty());
}

TEST_F(AnalysisTest, ClearedOrUnresetManagerAnswersNothingAndRunsNothing) {
  // Clearing removes the objects that reset made. An analysis started in this state returns at
  // once, without a call, a progress run or a change of stage.
  manager->clear();
  parts.clearCalls();
  for (int kind : {1, 3, 4, 5, 6}) EXPECT_EQ(providerOf(kind), "") << kind;
  manager->runAnalysis();
  EXPECT_TRUE(parts.calls.empty());
  EXPECT_EQ(manager->getStage(), "pending");
  EXPECT_EQ(pump.begun, 0);
}

}  // namespace
