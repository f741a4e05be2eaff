/*
 * Follows the application root from construction through reset, analysis, clear and destruction by
 * comparing the exact calls it makes on FakeAppParts and FakeAnalysis. The expected lists name
 * parts by kind and serial, so a changed order, a missed deletion or an unwanted replacement shows
 * up as a difference. Several tests empty the call log just before the operation they measure, to
 * keep the setup out of it. The fixture passes both doubles to the manager, while the plain TEST
 * cases leave out one or both to reach the lookup in the program context or a program that lacks
 * some parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppManagerFakes.h"
#include "core/AppSettings.h"
#include "core/CommandHistory.h"
#include "core/DataTransport.h"
#include "core/MessagePump.h"
#include "core/ProgramVersion.h"
#include "support/ProgramGuard.h"

namespace {

using Calls = std::vector<std::string>;

// liveParts walks a set ordered by pointer, so its order varies with the addresses; sorting a copy
// makes it comparable.
std::vector<std::string> sorted(std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Does nothing when run or undone; it only gives the history an entry that could be undone.
class EditCommand : public Command {
 public:
  void execute() override {}
  void undo() override {}
};

class AppManagerTest : public ::testing::Test {
 protected:
  // The parts outlive the manager, so they can see that it leaves nothing behind.
  FakeAppParts parts;
  // Declared before the manager as well, since the manager is given its address and is destroyed
  // first.
  FakeAnalysis analysis;
  std::unique_ptr<AppManager> manager = std::make_unique<AppManager>(&parts, &analysis);

  // With the default flags FakeAnalysis makes all four analysis objects. A failing ASSERT in here
  // leaves only this helper, and the calling test carries on.
  void analyseWithEveryObject() {
    manager->runAnalysis();
    ASSERT_EQ(manager->getStage(), AnalysisStage::specCheck);
  }
};

TEST_F(AppManagerTest, ConstructionRegistersFirstThenMakesUnitsAndSpecification) {
  EXPECT_EQ(getAppManager(), manager.get());
  // The flag starts true and drops to false for good once a part is created while no manager is
  // registered, so it covers both creations below.
  EXPECT_TRUE(parts.everyCreateSawManager);
  EXPECT_EQ(parts.calls, (Calls{"create UnitsCfg#1", "create Specification#1"}));
  // The preset handed to createUserUnits matches the initial unit system, 1.
  EXPECT_EQ(parts.lastPreset, 1);
  EXPECT_EQ(manager->getUserUnitSystem(), 1);
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  EXPECT_EQ(manager->getClassName(), "AppManager");
  EXPECT_EQ(manager->getName(), "");
  EXPECT_FALSE(manager->isBatchMode());
  ASSERT_NE(manager->getProgramVersion(), nullptr);
  EXPECT_EQ(manager->getProgramVersion()->getVersion(), "1.8.3");
  EXPECT_NE(manager->getCommandHistory(), nullptr);
  EXPECT_NE(manager->getAppSettings(), nullptr);
  EXPECT_EQ(FakeAppParts::id(manager->getUnitsCfg()), "UnitsCfg#1");
  EXPECT_EQ(FakeAppParts::id(manager->getSpecification()), "Specification#1");
  // The casts give the pointers one common type, which the braced list of the loop needs.
  for (const void* absent : {static_cast<const void*>(manager->getBridgeModel()),
                             static_cast<const void*>(manager->getLoadManager()),
                             static_cast<const void*>(manager->getResultInfo()),
                             static_cast<const void*>(manager->getReportManager()),
                             static_cast<const void*>(manager->getGraphManager()),
                             static_cast<const void*>(manager->getSplineModel()),
                             static_cast<const void*>(manager->getPrestressLossManager()),
                             static_cast<const void*>(manager->getPSdesigner()),
                             static_cast<const void*>(manager->getSpecCheckDriver())})
    EXPECT_EQ(absent, nullptr);

  manager->setBatchMode();
  EXPECT_TRUE(manager->isBatchMode());
}

TEST_F(AppManagerTest, DestructionDeletesEveryPartInOrderAndUnregisters) {
  manager->reset();
  analyseWithEveryObject();
  parts.clearCalls();

  // This is the reset of the unique_ptr, which deletes the manager; the arrow call above is the
  // manager's own reset, which makes a document.
  manager.reset();

  // Analysis objects go first, then reports, graphs and results, then loads and bridge, with the
  // specification and units last. The order differs from the one a reset uses.
  EXPECT_EQ(parts.calls, (Calls{"destroy SpecCheckDriver#1", "destroy SplineModel#1", "destroy PSdesigner#1",
                                "destroy PrestressLossManager#1", "destroy ReportManager#1",
                                "destroy GraphManager#1", "destroy ResultInfo#1", "destroy LoadManager#1",
                                "destroy BridgeModel#1", "destroy Specification#1", "destroy UnitsCfg#1"}));
  EXPECT_EQ(getAppManager(), nullptr);
  EXPECT_TRUE(parts.liveParts().empty());
}

TEST_F(AppManagerTest, ResetMakesTheDocumentPartsThenBuildsTheCatalogueAndSetsDefaults) {
  manager->reset();

  // The log was not cleared, so the two creations of the constructor lead it. The catalogue is
  // built only after all five document parts exist.
  EXPECT_EQ(parts.calls, (Calls{"create UnitsCfg#1", "create Specification#1", "create BridgeModel#1",
                                "create LoadManager#1", "create ResultInfo#1", "create ReportManager#1",
                                "create GraphManager#1", "build ResultInfo#1"}));
  // The US defaults, cable step first, then influence and truck steps, then the design values.
  EXPECT_EQ(parts.parsedTexts, (Calls{"0.5 ft", "2.0 ft", "5.0 ft", "40000.0 kip", "10.0 kip", "8.0  ksi",
                                      "0.25 ksi", "8.0  ksi", "0.25 ksi"}));
  // The fake parser returns just the leading number and ignores the unit, so "0.5 ft" becomes 0.5.
  EXPECT_EQ(manager->getAppSettings()->getCableDiscretizationStep(), 0.5);
  EXPECT_EQ(manager->getAppSettings()->getPSDIterations("even"), 4);
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
}

TEST_F(AppManagerTest, ASecondResetReplacesTheDocumentAndKeepsWhatOutlivesIt) {
  // Choosing system 0 before the reset makes the defaults below differ from those of the previous
  // test and shows that a reset keeps the choice.
  manager->setUserUnitSystem(0);
  manager->reset();
  analyseWithEveryObject();
  manager->getCommandHistory()->add(std::make_unique<EditCommand>());
  // These addresses are kept to prove that the very same objects survive, not equal replacements.
  UnitsCfg* units = manager->getUnitsCfg();
  Specification* specification = manager->getSpecification();
  ProgramVersion* version = manager->getProgramVersion();
  AppSettings* settings = manager->getAppSettings();
  parts.clearCalls();
  parts.parsedTexts.clear();

  manager->reset();

  // The whole old document is destroyed before the first new part is created. Here the bridge and
  // loads go ahead of the analysis objects, unlike in destruction.
  EXPECT_EQ(parts.calls,
            (Calls{"destroy BridgeModel#1", "destroy LoadManager#1", "destroy PSdesigner#1",
                   "destroy PrestressLossManager#1", "destroy SplineModel#1", "destroy SpecCheckDriver#1",
                   "destroy ResultInfo#1", "destroy GraphManager#1", "destroy ReportManager#1",
                   "create BridgeModel#2", "create LoadManager#2", "create ResultInfo#2",
                   "create ReportManager#2", "create GraphManager#2", "build ResultInfo#2"}));
  // System 0 selects the metric texts: the first is "0.15 m" where system 1 gives "0.5 ft".
  EXPECT_EQ(parts.parsedTexts, (Calls{"0.15 m", "0.6 m", "1.5 m", "180000.0 kN", "45.0 kN", "56.0  MPa",
                                      "1.75 MPa", "56.0  MPa", "1.75 MPa"}));
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  EXPECT_EQ(manager->getUserUnitSystem(), 0);
  EXPECT_EQ(manager->getUnitsCfg(), units);
  EXPECT_EQ(manager->getSpecification(), specification);
  EXPECT_EQ(manager->getProgramVersion(), version);
  EXPECT_EQ(manager->getAppSettings(), settings);
  ASSERT_NE(manager->getCommandHistory(), nullptr);
  // The command added before the reset can no longer be undone, although a history is still there.
  EXPECT_FALSE(manager->getCommandHistory()->canUndo());
}

TEST_F(AppManagerTest, ClearLeavesOnlyVersionSettingsUnitsAndSpecification) {
  manager->reset();
  analyseWithEveryObject();

  manager->clear();

  EXPECT_EQ(sorted(parts.liveParts()), (Calls{"Specification#1", "UnitsCfg#1"}));
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  // A clear leaves no history at all, whereas a reset leaves an empty one, so callers must expect
  // null between the two.
  EXPECT_EQ(manager->getCommandHistory(), nullptr);
  EXPECT_EQ(manager->getBridgeModel(), nullptr);
  EXPECT_EQ(manager->getLoadManager(), nullptr);
  EXPECT_EQ(manager->getSplineModel(), nullptr);
  EXPECT_EQ(manager->getPrestressLossManager(), nullptr);
  EXPECT_EQ(manager->getPSdesigner(), nullptr);
  EXPECT_EQ(manager->getSpecCheckDriver(), nullptr);
  EXPECT_EQ(manager->getResultInfo(), nullptr);
  EXPECT_EQ(manager->getReportManager(), nullptr);
  EXPECT_EQ(manager->getGraphManager(), nullptr);
  EXPECT_NE(manager->getProgramVersion(), nullptr);
  EXPECT_NE(manager->getAppSettings(), nullptr);
  EXPECT_NE(manager->getUnitsCfg(), nullptr);
  EXPECT_NE(manager->getSpecification(), nullptr);

  // A cleared manager can be cleared again and reset again.
  manager->clear();
  manager->reset();
  // Serials keep counting across a clear, so #2 shows a newly made bridge.
  EXPECT_EQ(FakeAppParts::id(manager->getBridgeModel()), "BridgeModel#2");
}

TEST_F(AppManagerTest, UnitChoicesAndUnitSystemChangeSeparately) {
  // Made directly and not through parts, so it is not among the live parts and the manager must
  // never destroy it.
  const UnitsCfg preset(99);
  parts.clearCalls();

  manager->setUnitsCfg(preset);
  EXPECT_EQ(parts.calls, (Calls{"copyUnits UnitsCfg#1"}));
  // The caller's own object is the source of the copy, while the manager's UnitsCfg#1 stays in
  // place as the target.
  EXPECT_EQ(parts.copiedFrom, &preset);
  EXPECT_EQ(manager->getUserUnitSystem(), 1);

  // Without a bridge model there is nothing to follow the unit system.
  parts.clearCalls();
  manager->setUserUnitSystem(0);
  EXPECT_EQ(manager->getUserUnitSystem(), 0);
  EXPECT_TRUE(parts.calls.empty());

  manager->reset();
  parts.clearCalls();
  manager->setUserUnitSystem(1);
  EXPECT_EQ(parts.calls, (Calls{"applyUnitSystemChange BridgeModel#1"}));
  // Switching the system keeps the existing units object; a load, by contrast, makes a new one.
  EXPECT_EQ(FakeAppParts::id(manager->getUnitsCfg()), "UnitsCfg#1");
}

TEST_F(AppManagerTest, ApplyingASpecificationChangeRebuildsTheCatalogueOnlyOnceApplied) {
  manager->reset();
  manager->runAnalysis();
  ASSERT_EQ(manager->getStage(), AnalysisStage::specCheck);

  parts.clearCalls();
  parts.changeApplied = false;
  manager->applySpecificationChange();
  // The results are dropped to pending even though the specification answers that no change was
  // applied. The list below holds no destroy, so the analysis objects themselves stay alive.
  EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  EXPECT_EQ(parts.calls,
            (Calls{"applySpecificationChange BridgeModel#1", "applySpecificationChange LoadManager#1",
                   "isChangeApplied Specification#1"}));

  parts.clearCalls();
  parts.changeApplied = true;
  manager->applySpecificationChange();
  // The replacement is created and built first, then takes over state from the old catalogue,
  // which must live until that copy is done. The copy entry names the source before the target.
  EXPECT_EQ(parts.calls,
            (Calls{"applySpecificationChange BridgeModel#1", "applySpecificationChange LoadManager#1",
                   "isChangeApplied Specification#1", "create ResultInfo#2", "build ResultInfo#2",
                   "copyStateFrom ResultInfo#1 ResultInfo#2", "destroy ResultInfo#1"}));
  EXPECT_EQ(FakeAppParts::id(manager->getResultInfo()), "ResultInfo#2");
}

TEST_F(AppManagerTest, ASpecificationChangeBeforeAnyDocumentTouchesOnlyTheSpecification) {
  parts.clearCalls();
  parts.changeApplied = true;
  // With no bridge model or load manager their steps are skipped, yet the applied change still
  // makes and builds a catalogue.
  manager->applySpecificationChange();
  // There is no old catalogue to copy from.
  EXPECT_EQ(parts.calls,
            (Calls{"isChangeApplied Specification#1", "create ResultInfo#1", "build ResultInfo#1"}));
}

TEST_F(AppManagerTest, AfterLoadUpgradesOnlyWhenALoadLeftAFileVersion) {
  manager->reset();
  parts.clearCalls();
  manager->afterLoad();
  EXPECT_TRUE(parts.calls.empty());

  // Imitates what a load leaves behind. An empty file version, as in the first call above, makes
  // afterLoad do nothing.
  manager->getProgramVersion()->setFileVersion("0.0.0");
  manager->afterLoad();
  // The catalogue is rebuilt here without asking isChangeApplied, which would answer false. Loads
  // are upgraded before the specification.
  EXPECT_EQ(parts.calls, (Calls{"upgradeAfterLoad LoadManager#1", "upgradeAfterLoad Specification#1",
                                "create ResultInfo#2", "build ResultInfo#2",
                                "copyStateFrom ResultInfo#1 ResultInfo#2", "destroy ResultInfo#1"}));
  EXPECT_EQ(manager->getProgramVersion()->getFileVersion(), "");
}

// A document refused while it is repaired must not leave its version behind, or the next
// document would be read as one of that version.
TEST_F(AppManagerTest, AFailedUpgradeStillForgetsTheFileVersion) {
  manager->reset();
  manager->getProgramVersion()->setFileVersion("0.7.7");
  // The fake throws from the load manager, the first part to be upgraded, so forgetting the
  // version cannot depend on the later steps being reached.
  parts.upgradeFails = true;
  EXPECT_THROW(manager->afterLoad(), std::runtime_error);
  EXPECT_EQ(manager->getProgramVersion()->getFileVersion(), "");
}

TEST_F(AppManagerTest, ACloneCarriesTheNameOnly) {
  manager->reset();
  manager->setName("Bridge.orv");
  parts.clearCalls();

  // The clone comes back as a raw pointer that the caller must delete.
  std::unique_ptr<AppManager> copy(manager->clone());
  EXPECT_EQ(copy->getName(), "Bridge.orv");
  EXPECT_EQ(copy->getBridgeModel(), nullptr);
  EXPECT_EQ(copy->getProgramVersion(), nullptr);
  EXPECT_EQ(getAppManager(), manager.get());
  copy.reset();
  // Destroying the copy must not unregister the original, which is still the global manager.
  EXPECT_EQ(getAppManager(), manager.get());
  EXPECT_TRUE(parts.calls.empty());
}

TEST_F(AppManagerTest, AnalysisOperationsForwardToTheAnalysis) {
  manager->reset();
  const SAPinput parameters(1);
  manager->runAnalysis();
  EXPECT_EQ(manager->countAnalysisSteps(), 42);
  manager->writeFEInput("in.fe");
  manager->writeFEInputAndResults("out.fe");
  manager->exportSAP("model.s2k", parameters);
  // The two save calls end in the same analysis calls as the two write calls, so each of those
  // appears twice in the log.
  manager->saveFEInput("doc.ofe");
  manager->saveFEResults("doc_FE.out");
  EXPECT_EQ(analysis.calls, (Calls{"runAnalysis", "countAnalysisSteps", "writeFEInput in.fe",
                                   "writeFEInputAndResults out.fe", "exportSAP model.s2k SAPinput#1",
                                   "writeFEInput doc.ofe", "writeFEInputAndResults doc_FE.out"}));
  // The stage was set by runAnalysis; counting and writing leave it alone.
  EXPECT_EQ(manager->getStage(), AnalysisStage::specCheck);
}

TEST(AppManagerAnalysis, TheProgramsAnalysisServesAManagerBuiltWithoutOne) {
  FakeAppParts parts;
  {
    // The refusals below mean something only if no analysis is registered for the program
    // beforehand.
    ASSERT_EQ(programContext().find<AppAnalysis>(), nullptr);
    AppManager manager(&parts);
    manager.reset();
    // Document operations need no analysis; the analysis operations refuse without one.
    EXPECT_THROW(manager.runAnalysis(), std::logic_error);
    EXPECT_THROW(manager.countAnalysisSteps(), std::logic_error);
    // A refused run leaves the stage as it was.
    EXPECT_EQ(manager.getStage(), AnalysisStage::pending);

    FakeAnalysis analysis;
    {
      // Filled in after the document was built, still below it.
      ProgramGuard program;
      // The manager already exists, so this works only because the analysis is looked up when an
      // operation is called.
      program.analysis(analysis);
      manager.runAnalysis();
    }
    // The guard has ended and taken the analysis with it; the manager must not have remembered it
    // from the successful run.
    EXPECT_THROW(manager.runAnalysis(), std::logic_error);
    EXPECT_EQ(analysis.calls, (Calls{"runAnalysis"}));
    // Objects made during the run belong to the manager and stay after the analysis is withdrawn.
    EXPECT_EQ(FakeAppParts::id(manager.getSplineModel()), "SplineModel#1");
  }
  EXPECT_TRUE(parts.liveParts().empty());
}

TEST(AppManagerParts, TheProgramsPartsServeAManagerBuiltWithoutThem) {
  EXPECT_THROW(AppManager manager, std::logic_error);
  // A constructor that throws must not leave a half-made manager registered.
  EXPECT_EQ(getAppManager(), nullptr);

  FakeAppParts parts;
  {
    // Declared before the manager so that the parts remain registered until the manager has been
    // destroyed.
    ProgramGuard program;
    program.parts(parts);
    AppManager manager;
    EXPECT_EQ(&manager.getParts(), &parts);
    EXPECT_EQ(parts.calls, (Calls{"create UnitsCfg#1", "create Specification#1"}));
  }
  EXPECT_TRUE(parts.liveParts().empty());
  EXPECT_EQ(programContext().find<AppParts>(), nullptr);
}

// A program without the layers above the bridge model: its parts answer null for what it lacks.
class ModelOnlyParts : public FakeAppParts {
 public:
  // A null answer never enters the live set, so nothing is expected to be destroyed for it.
  LoadManager* createLoadManager() override { return nullptr; }
  ResultInfo* createResultInfo() override { return nullptr; }
  ReportManager* createReportManager() override { return nullptr; }
  GraphManager* createGraphManager() override { return nullptr; }
};

TEST(AppManagerParts, APartTheProgramDoesNotHaveIsLeftOut) {
  ModelOnlyParts parts;
  // Forces the branch that rebuilds the catalogue. It must notice the null result, since the
  // fake's build would read the id of a part that does not exist.
  parts.changeApplied = true;
  {
    AppManager manager(&parts);
    manager.reset();
    EXPECT_EQ(FakeAppParts::id(manager.getBridgeModel()), "BridgeModel#1");
    EXPECT_EQ(manager.getLoadManager(), nullptr);
    EXPECT_EQ(manager.getResultInfo(), nullptr);
    // A changed specification would rebuild the catalogue; there is none to rebuild.
    manager.applySpecificationChange();
    EXPECT_EQ(manager.getResultInfo(), nullptr);

    PartProbe probe;
    // The provider kind selects which registered answer the request is sent to.
    probe.setProvider(ProviderKind::bridgeModel);
    EXPECT_TRUE(manager.context().results().ask(probe));
    EXPECT_EQ(probe.answeredBy, "BridgeModel#1");
    PartProbe unanswered;
    unanswered.setProvider(ProviderKind::loadManager);
    // No load manager means no answer registered for its kind, and ask reports that by returning
    // false.
    EXPECT_FALSE(manager.context().results().ask(unanswered));
  }
  EXPECT_TRUE(parts.liveParts().empty());
}

}  // namespace
