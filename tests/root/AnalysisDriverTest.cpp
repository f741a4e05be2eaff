/*
 * Runs the real analysis driver through a real manager over fake parts, and checks which services
 * run, in what order, and what state is left behind. A test sets answers in the shared script,
 * calls runAnalysis on the manager, then reads the calls the fakes wrote to that script, the stage
 * reached and the counts kept by the recording pump. Script answers have to be set before the run
 * that reads them. Variants cover cables and design, cancelling, closing the document in mid-run,
 * failing services, repeated runs, the routing of result requests and the file commands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/DataTransport.h"
#include "core/MessagePump.h"
#include "exchange/SAPinput.h"
#include "root/AnalysisDriver.h"
#include "root/AnalysisFakes.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

namespace {

using Calls = std::vector<std::string>;

// One document with fake analysed parts, analysed by the real driver.
struct AnalysedDocument {
  // The manager receives pointers to the parts and the driver, so both are declared before it and
  // are destroyed after it. The reset makes the document's bridge model and load manager; without
  // it the manager has nothing to analyse.
  explicit AnalysedDocument(AnalysisScript& script) : parts(script), manager(&parts, &driver) {
    manager.reset();
  }
  FakeAnalysedParts parts;
  AnalysisDriver driver;
  AppManager manager;
};

class AnalysisTest : public ::testing::Test {
 protected:
  // Declared first because the fakes hold a reference to it and still write a "destroy" entry when
  // they go; it has to outlive the document.
  AnalysisScript script;
  ProgressRecordingPump pump;
  // Declared after the pump it refers to, so the guard is gone before the pump is.
  ProgramGuard pumpScope{pump};
  std::unique_ptr<AnalysedDocument> document;
  AppManager* manager = nullptr;

  void SetUp() override {
    // Three different numbers, so that each one's share in the progress step total can be told
    // apart.
    script.superstructurePoints = 7;
    script.unfactoredSteps = 5;
    script.designSteps = 6;
    document = std::make_unique<AnalysedDocument>(script);
    manager = &document->manager;
    // Drops the "create" entries of the document's own parts. The serials are kept, so those parts
    // remain #1 and a later one of the same kind becomes #2.
    script.clearCalls();
  }
  void TearDown() override {
    // The document goes while the script and the guarded pump still exist, since the destructors
    // of the fakes record into the script.
    document.reset();
    resetUserUnitsCfg();
  }

  // Both flags are needed: without cables the model is never asked whether it needs design, so
  // needsDesign alone changes nothing.
  void withDesign() {
    script.hasCables = true;
    script.needsDesign = true;
  }

  // The provider that answers a record of the kind, or "" when none does.
  std::string providerOf(ProviderKind kind) {
    // Works by side effect: the fake that is reached records "provideData" with its id, and the id
    // is cut out of that entry, so "provideData SplineModel#2" yields "SplineModel#2". The
    // recorded calls are cleared first, so a test must finish checking an analysis's calls before
    // it asks for a provider.
    Probe probe;
    probe.setProvider(kind);
    script.clearCalls();
    const bool answered = manager->context().results().ask(probe);
    // The router's return value has to agree with the recording: true exactly when a fake was
    // reached.
    EXPECT_EQ(answered, !script.calls.empty());
    if (script.calls.empty()) return "";
    EXPECT_EQ(script.calls.size(), 1u);
    const std::string& call = script.calls.front();
    EXPECT_EQ(call.rfind("provideData ", 0), 0u) << call;
    return call.substr(std::string("provideData ").size());
  }
};

TEST_F(AnalysisTest, WithoutCablesRunsEveryStageWithoutLossManagerOrDesigner) {
  manager->runAnalysis();

  // The frames and the active loads come first; the finite-element solution comes before the
  // checks are prepared and the unfactored loads computed; the loads are factored next and the
  // code checks run last.
  EXPECT_TRUE(
      script.inOrder({"buildFrames BridgeModel#1", "create SplineModel#1", "prepareForAnalysis BridgeModel#1",
                      "buildActiveLoadTypes LoadManager#1", "getActiveLoadTypes LoadManager#1",
                      "buildLoadCombinations LoadManager#1", "createUnfactoredLoads LoadManager#1",
                      "buildModel SplineModel#1", "solve SplineModel#1",
                      "computeUnfactoredLoads LoadManager#1", "factorLoads LoadManager#1",
                      "computeCamberAndHingeCurl LoadManager#1", "runSpecChecks SpecCheckDriver#1"}));
  // Kept apart from the long chain because these pairs fix only their own order. The check driver,
  // for instance, must exist before prepareForAnalysis, but may be created before or after the
  // spline model.
  EXPECT_TRUE(script.inOrder({"create SpecCheckDriver#1", "prepareForAnalysis BridgeModel#1"}));
  EXPECT_TRUE(script.inOrder({"buildLoadStages LoadManager#1", "createUnfactoredLoads LoadManager#1"}));
  EXPECT_TRUE(script.inOrder({"solve SplineModel#1", "prepareChecks SpecCheckDriver#1"}));
  // Needed besides the chain, which tolerates unlisted calls anywhere, even after its last entry.
  EXPECT_EQ(script.calls.back(), "runSpecChecks SpecCheckDriver#1");
  for (const char* absent :
       {"assignCablesToFrames BridgeModel#1", "needsPrestressDesign BridgeModel#1",
        "runPSStressChecks '' SpecCheckDriver#1", "runLossStressChecks SpecCheckDriver#1"})
    EXPECT_FALSE(script.called(absent)) << absent;
  EXPECT_EQ(manager->getStage(), AnalysisStage::specCheck);
  EXPECT_EQ(manager->getPrestressLossManager(), nullptr);
  EXPECT_EQ(manager->getPSdesigner(), nullptr);
  EXPECT_EQ(pump.begun, 1);
  EXPECT_EQ(pump.ended, 1);
  EXPECT_EQ(pump.beginText, "Analyzing Model...");
  // 31 steps: 12 that do not depend on the script, 5 from unfactoredSteps and two for each of the
  // 7 superstructure points.
  EXPECT_EQ(pump.beginSteps, 12 + 5 + 2 * 7);
  // No cancel test after "unfactor" without a designer.
  EXPECT_EQ(pump.polls, 4);
}

TEST_F(AnalysisTest, WithDesignedCablesRunsLossesDesignAndStressChecks) {
  // Must come before the run, since the fakes read these flags when the driver asks them.
  withDesign();
  manager->runAnalysis();

  EXPECT_TRUE(script.inOrder({"hasPrestressCables BridgeModel#1", "assignCablesToFrames BridgeModel#1",
                              "create PrestressLossManager#1", "needsPrestressDesign BridgeModel#1",
                              "create PSdesigner#1", "prepareForAnalysis BridgeModel#1"}));
  // Initial losses before the unfactored loads exist, losses with the solution after it; the
  // design needs the unfactored loads and the losses, and the factoring needs the design.
  EXPECT_TRUE(script.inOrder(
      {"buildLoadStages LoadManager#1", "computeInitialLosses PrestressLossManager#1",
       "createUnfactoredLoads LoadManager#1", "getStepCount PSdesigner#1", "buildModel SplineModel#1",
       "solve SplineModel#1", "computeLossesWithFE PrestressLossManager#1", "design PSdesigner#1",
       "isDesignSuccessful PSdesigner#1", "factorLoads LoadManager#1",
       "computeCamberAndHingeCurl LoadManager#1", "runPSStressChecks '' SpecCheckDriver#1",
       "runLossStressChecks SpecCheckDriver#1", "runSpecChecks SpecCheckDriver#1"}));
  // A separate chain, because the unfactored loads and the losses with the solution are both
  // needed by the design, while their order between themselves is left open.
  EXPECT_TRUE(script.inOrder({"computeUnfactoredLoads LoadManager#1", "design PSdesigner#1"}));
  EXPECT_EQ(script.calls.back(), "runSpecChecks SpecCheckDriver#1");
  EXPECT_EQ(manager->getStage(), AnalysisStage::specCheck);
  // One more than without a designer: the extra cancel test follows the design.
  EXPECT_EQ(pump.polls, 5);
  EXPECT_EQ(pump.ended, 1);
}

TEST_F(AnalysisTest, StepCountFollowsTheAnalysisObjects) {
  const struct {
    bool cables, design;
    int steps;
  } cases[] = {
      {false, false, 12 + 5 + 14},
      {false, true, 12 + 5 + 14},  // without cables nobody asks for design
      {true, false, 12 + 5 + 14 + 1},
      {true, true, 12 + 5 + 14 + 1 + 6 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cables) + std::to_string(c.design));
    script.hasCables = c.cables;
    script.needsDesign = c.design;
    manager->runAnalysis();
    EXPECT_EQ(pump.beginSteps, c.steps);
    // Counting again after the run must give the total announced at its start, because the loss
    // manager and the designer it depends on are still there.
    EXPECT_EQ(manager->countAnalysisSteps(), c.steps);
    EXPECT_EQ(manager->getPrestressLossManager() != nullptr, c.cables);
    EXPECT_EQ(manager->getPSdesigner() != nullptr, c.cables && c.design);
  }
}

TEST_F(AnalysisTest, CablesWithoutDesignStillGetTheStressChecks) {
  script.hasCables = true;
  manager->runAnalysis();
  EXPECT_TRUE(script.called("runPSStressChecks '' SpecCheckDriver#1"));
  EXPECT_TRUE(script.called("runLossStressChecks SpecCheckDriver#1"));
  EXPECT_FALSE(script.called("create PSdesigner#1"));
  EXPECT_EQ(manager->getStage(), AnalysisStage::specCheck);
}

TEST_F(AnalysisTest, ACancelStopsAtTheStageOfTheLastFinishedStep) {
  // The cancel test comes after a step's work but before its stage is set, so the stage lags
  // behind the last call. With cancelAt 1 the model is already solved, yet the stage is still
  // started, not fe. Without a designer there is no poll after the design, so the third poll is
  // the one after factorLoads.
  const struct {
    bool design;
    int cancelAt;
    AnalysisStage stage;
    const char* lastCall;
  } cases[] = {
      {true, 1, AnalysisStage::started, "solve SplineModel#1"},
      {true, 2, AnalysisStage::fe, "computeUnfactoredLoads LoadManager#1"},
      {true, 3, AnalysisStage::unfactor, "isDesignSuccessful PSdesigner#1"},
      {true, 4, AnalysisStage::pjack, "factorLoads LoadManager#1"},
      {true, 5, AnalysisStage::prestress, "runSpecChecks SpecCheckDriver#1"},
      {false, 1, AnalysisStage::started, "solve SplineModel#1"},
      {false, 2, AnalysisStage::fe, "computeUnfactoredLoads LoadManager#1"},
      {false, 3, AnalysisStage::pjack, "factorLoads LoadManager#1"},
      {false, 4, AnalysisStage::prestress, "runSpecChecks SpecCheckDriver#1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.design ? "design " : "plain ") + std::to_string(c.cancelAt));
    // A fresh script and pump for each case, so serials start at #1 and the poll count at 0.
    AnalysisScript scripted;
    scripted.hasCables = c.design;
    scripted.needsDesign = c.design;
    ProgressRecordingPump cancelling;
    cancelling.cancelAt = c.cancelAt;
    {
      ProgramGuard cancellingScope(cancelling);
      AnalysedDocument local(scripted);
      local.manager.runAnalysis();
      EXPECT_EQ(local.manager.getStage(), c.stage);
      // Checked while the local document is alive; its destruction would append "destroy" entries
      // and change the last call.
      EXPECT_EQ(scripted.calls.back(), c.lastCall);
      // After the poll that answered yes, the driver must not ask again.
      EXPECT_EQ(cancelling.polls, c.cancelAt);
      EXPECT_EQ(cancelling.begun, 1);
      EXPECT_EQ(cancelling.ended, 1);
    }
  }
}

// The cancel test dispatches window messages; one of them, at the chosen poll, closes the document.
class ClosingPump : public ProgressRecordingPump {
 public:
  AppManager* manager = nullptr;
  AnalysisScript* script = nullptr;
  int closeAt = 1;
  bool isCancelRequested() override {
    // The base counts the poll first, so closeAt 1 means the very first one.
    const bool answer = ProgressRecordingPump::isCancelRequested();
    if (polls == closeAt) {
      // The marker goes in before clear(), so the "destroy" entries that clear() causes come after
      // it.
      script->calls.push_back("close");
      manager->clear();
    }
    // With cancelAt left at 0 this is false: the driver is not told of a cancel and has to notice
    // by itself that its document was closed during the call.
    return answer;
  }
};

// Nothing but the destruction of the document's objects follows the close.
void expectNothingRanAfterTheClose(const AnalysisScript& script) {
  const int close = script.indexOf("close");
  // Stops here when nothing was closed; otherwise -1 would become index 0 in the loop, and the
  // whole recording would be checked.
  ASSERT_GE(close, 0);
  for (std::size_t i = static_cast<std::size_t>(close) + 1; i < script.calls.size(); ++i)
    EXPECT_EQ(script.calls[i].rfind("destroy ", 0), 0u) << script.calls[i];
}

TEST_F(AnalysisTest, ADocumentClosedDuringTheCancelTestEndsTheAnalysis) {
  withDesign();
  ClosingPump closing;
  closing.manager = manager;
  closing.script = &script;
  {
    ProgramGuard closingScope(closing);
    manager->runAnalysis();
  }

  expectNothingRanAfterTheClose(script);
  // The first poll follows the solution. No second one may come, although the answer was "not
  // cancelled".
  EXPECT_EQ(closing.polls, 1);
  EXPECT_EQ(closing.ended, 1);
  // The close took the stage back to pending, and the returning analysis must not set a stage over
  // it.
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
}

TEST_F(AnalysisTest, ADocumentClosedWhileTheDesignerPollsEndsTheAnalysis) {
  withDesign();
  // Makes the fake designer poll inside design(), so the close destroys the designer while its own
  // method is still running.
  script.designPolls = true;
  ClosingPump closing;
  closing.manager = manager;
  closing.script = &script;
  closing.closeAt = 3;  // after the solution, after the unfactored loads, then inside the design
  {
    ProgramGuard closingScope(closing);
    manager->runAnalysis();
  }

  EXPECT_EQ(closing.polls, 3);
  EXPECT_EQ(closing.ended, 1);
  // This also rules out isDesignSuccessful, which would otherwise be the next call, on an object
  // that is gone.
  expectNothingRanAfterTheClose(script);
  EXPECT_TRUE(script.inOrder({"design PSdesigner#1", "close"}));
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  EXPECT_EQ(manager->getPSdesigner(), nullptr);
}

TEST_F(AnalysisTest, AFailedDesignEndsAtPjackWithoutFactoring) {
  withDesign();
  script.designSucceeds = false;
  manager->runAnalysis();

  // A failed design still moves the stage to pjack, whereas a cancel right after a design leaves
  // it at unfactor, with the same last call.
  EXPECT_EQ(manager->getStage(), AnalysisStage::pjack);
  EXPECT_EQ(script.calls.back(), "isDesignSuccessful PSdesigner#1");
  EXPECT_FALSE(script.called("factorLoads LoadManager#1"));
  // The cancel test after the design is not reached.
  EXPECT_EQ(pump.polls, 2);
  EXPECT_EQ(pump.ended, 1);
}

TEST_F(AnalysisTest, NoActiveLoadsMeansNoAnalysisAndNoProgressRun) {
  script.activeLoads = 0;
  manager->runAnalysis();

  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  ASSERT_EQ(pump.messages.size(), 1u);
  EXPECT_EQ(pump.messages[0].text, "There are no active loads.\r\nAnalysis will not be performed.");
  EXPECT_TRUE(pump.messages[0].flush);
  EXPECT_EQ(pump.begun, 0);
  EXPECT_EQ(pump.ended, 0);
  // The run stops at the question itself, so the load combinations are not built.
  EXPECT_EQ(script.calls.back(), "getActiveLoadTypes LoadManager#1");
  // The objects made for the analysis stay until the next one.
  EXPECT_NE(manager->getSplineModel(), nullptr);
  EXPECT_NE(manager->getSpecCheckDriver(), nullptr);
}

TEST_F(AnalysisTest, AFailingServiceEndsTheProgressRunAndRestoresTheStatusText) {
  // Where the failure falls decides the row: buildLoadStages runs before the progress run is
  // begun, so none may be ended either; the other services fail inside it, and it must be ended
  // exactly once.
  const struct {
    const char* failing;
    AnalysisStage stage;
    int runs;  // progress runs started (and so finished)
  } cases[] = {
      {"buildLoadStages", AnalysisStage::started, 0},   {"solve", AnalysisStage::started, 1},
      {"computeUnfactoredLoads", AnalysisStage::fe, 1}, {"factorLoads", AnalysisStage::pjack, 1},
      {"runSpecChecks", AnalysisStage::prestress, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    AnalysisScript scripted;
    ProgressRecordingPump recording;
    recording.setStatusText("Idle");
    {
      ProgramGuard recordingScope(recording);
      AnalysedDocument local(scripted);
      // Compared with the operation name without the part's id. The call is recorded first and
      // then throws.
      scripted.throwOn = c.failing;
      // The fake sets this text before it records "solve", so even the case in which solve itself
      // throws has a changed status to restore.
      scripted.statusWhileSolving = "Solving FE model...";
      EXPECT_THROW(local.manager.runAnalysis(), std::runtime_error);
      EXPECT_EQ(local.manager.getStage(), c.stage);
      EXPECT_EQ(recording.begun, c.runs);
      EXPECT_EQ(recording.ended, c.runs);
      EXPECT_EQ(recording.getStatusText(), "Idle");
    }
  }
}

TEST_F(AnalysisTest, ACompleteAnalysisAlsoRestoresTheStatusText) {
  pump.setStatusText("Idle");
  script.statusWhileSolving = "Solving FE model...";
  manager->runAnalysis();
  EXPECT_EQ(pump.getStatusText(), "Idle");
  EXPECT_EQ(pump.ended, 1);
}

TEST_F(AnalysisTest, ASecondAnalysisReplacesTheFirstOnesObjects) {
  withDesign();
  manager->runAnalysis();
  script.clearCalls();
  manager->runAnalysis();

  // The old objects go before the new frames are built. The bridge model belongs to the document,
  // not to one analysis, and so is still #1.
  const Calls expectedStart{"destroy PSdesigner#1", "destroy PrestressLossManager#1", "destroy SplineModel#1",
                            "destroy SpecCheckDriver#1", "buildFrames BridgeModel#1"};
  // Guards the iterator arithmetic below, which takes the first five calls.
  ASSERT_GE(script.calls.size(), expectedStart.size());
  EXPECT_EQ(Calls(script.calls.begin(), script.calls.begin() + 5), expectedStart);
  EXPECT_EQ(providerOf(ProviderKind::structuralModel), "SplineModel#2");
}

TEST_F(AnalysisTest, StageReachedFollowsTheStageOrder) {
  const AnalysisStage listed[] = {AnalysisStage::started, AnalysisStage::fe,        AnalysisStage::unfactor,
                                  AnalysisStage::pjack,   AnalysisStage::factor,    AnalysisStage::prestress,
                                  AnalysisStage::specCheck};
  // The argument is the index in the list of the last stage reached: that one and those before it
  // must count as reached, the later ones not; -1 stands for none.
  const auto reachedUpTo = [&](int last) {
    const std::string now(analysisStageText(manager->getStage()));
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(manager->stageReached(listed[i]), i <= last) << now << " / " << analysisStageText(listed[i]);
    // Nothing reached yet counts as reached at every stage.
    EXPECT_TRUE(manager->stageReached(AnalysisStage::pending)) << now;
  };

  reachedUpTo(-1);  // pending
  pump.cancelAt = 1;
  manager->runAnalysis();
  ASSERT_EQ(manager->getStage(), AnalysisStage::started);
  reachedUpTo(0);

  // Zero means never cancel, so this run goes to the end.
  pump.cancelAt = 0;
  pump.polls = 0;
  manager->runAnalysis();
  ASSERT_EQ(manager->getStage(), AnalysisStage::specCheck);
  reachedUpTo(6);

  manager->resetStatus();
  reachedUpTo(-1);
}

TEST_F(AnalysisTest, DispatchRoutesEachKindToItsProvider) {
  // Expected answers are listed in this order. Numbers without a provider, among them -1, are
  // included to show that they are refused with no answer.
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
  const auto routes = [&](const std::vector<std::string>& expected, const char* state) {
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(providerOf(static_cast<ProviderKind>(kinds[i])), expected[i])
          << state << ", kind " << kinds[i];
  };

  // A new document: only the bridge model and the loads can answer.
  routes({"", "BridgeModel#1", "", "", "", "LoadManager#1", "", "", ""}, "new document");

  // Cancelled during the solution: the structural model exists but "fe" is not reached. The loss
  // manager and the check driver register no answers yet.
  withDesign();
  pump.cancelAt = 1;
  manager->runAnalysis();
  routes({"", "BridgeModel#1", "", "", "", "LoadManager#1", "", "", ""}, "cancelled");

  pump.cancelAt = 0;
  pump.polls = 0;
  manager->runAnalysis();
  // The cancelled run had already made SplineModel#1, so the one answering here is #2, and the
  // next analysis makes #3.
  routes({"", "BridgeModel#1", "", "SplineModel#2", "", "LoadManager#1", "", "", ""}, "analysed");

  script.hasCables = false;
  manager->runAnalysis();
  routes({"", "BridgeModel#1", "", "SplineModel#3", "", "LoadManager#1", "", "", ""},
         "analysed without cables");

  // Results that no longer count are not handed out; the unanswered requests were reported.
  manager->resetStatus();
  EXPECT_EQ(providerOf(ProviderKind::structuralModel), "");
  bool reported = false;
  // A Probe for the structural model has by now gone unanswered three times: in the new document,
  // after the cancel and after resetStatus.
  for (const ResultRouter::Unanswered& entry : manager->context().results().unanswered())
    if (entry.kind == ProviderKind::structuralModel && entry.record == "Probe") reported = entry.count >= 3;
  EXPECT_TRUE(reported);

  // A new document's parts answer from the start.
  manager->reset();
  EXPECT_EQ(providerOf(ProviderKind::bridgeModel), "BridgeModel#2");
  EXPECT_EQ(providerOf(ProviderKind::loadManager), "LoadManager#2");
}

TEST_F(AnalysisTest, ProviderKindsKeepTheirNumbers) {
  // The routing test casts plain integers to kinds, so its table of expected answers relies on
  // these numbers.
  EXPECT_EQ(static_cast<int>(ProviderKind::none), 0);
  EXPECT_EQ(static_cast<int>(ProviderKind::bridgeModel), 1);
  EXPECT_EQ(static_cast<int>(ProviderKind::structuralModel), 3);
  EXPECT_EQ(static_cast<int>(ProviderKind::prestressLosses), 4);
  EXPECT_EQ(static_cast<int>(ProviderKind::loadManager), 5);
  EXPECT_EQ(static_cast<int>(ProviderKind::codeChecks), 6);
}

TEST_F(AnalysisTest, ClearedOrUnresetManagerAnswersNothingAndRunsNothing) {
  manager->clear();
  // Removes the "destroy" entries left by clear(), so that the recording can be checked for being
  // empty after the run.
  script.clearCalls();
  for (int kind : {1, 3, 4, 5, 6}) EXPECT_EQ(providerOf(static_cast<ProviderKind>(kind)), "") << kind;
  manager->runAnalysis();
  EXPECT_TRUE(script.calls.empty());
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  EXPECT_EQ(pump.begun, 0);
}

TEST_F(AnalysisTest, FileCommandsNeedASolvedStructuralModel) {
  const SAPinput parameters;
  const std::string notAnalyzed =
      "The model has not been analyzed.\r\n\r\nAnalyze the model by clicking the\r\nanalyze button.";
  // A try block instead of EXPECT_THROW, because the text shown to the user is compared too.
  try {
    manager->writeFEInput("model.fe");
    FAIL() << "no error before an analysis";
  } catch (const MsgErrException& error) {
    EXPECT_EQ(error.getText(), notAnalyzed);
  }
  EXPECT_THROW(manager->writeFEInputAndResults("model.fe"), MsgErrException);
  EXPECT_THROW(manager->exportSAP("model.s2k", parameters), MsgErrException);
  EXPECT_THROW(manager->saveFEInput("model.ofe"), MsgErrException);
  EXPECT_THROW(manager->saveFEResults("model_FE.out"), MsgErrException);

  manager->runAnalysis();
  script.clearCalls();
  manager->writeFEInput("in.fe");
  manager->writeFEInputAndResults("out.fe");
  manager->exportSAP("model.s2k", parameters);
  manager->saveFEInput("doc.ofe");
  manager->saveFEResults("doc_FE.out");
  // Compares the whole recording, so extra calls would fail as well. The two save commands end in
  // the same model operations as the two write commands, just with other paths.
  EXPECT_EQ(script.calls,
            (Calls{"writeFEInput in.fe SplineModel#1", "writeFEInputAndResults out.fe SplineModel#1",
                   "exportSAP model.s2k SplineModel#1", "writeFEInput doc.ofe SplineModel#1",
                   "writeFEInputAndResults doc_FE.out SplineModel#1"}));

  // Results that no longer count cannot be written either.
  manager->resetStatus();
  EXPECT_THROW(manager->writeFEInput("in.fe"), MsgErrException);
}

}  // namespace
