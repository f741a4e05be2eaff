#include "root/AnalysisDriver.h"

#include <string>
#include <vector>

#include "checks/SpecCheckDriver.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "loads/LoadManager.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesignInfo.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "root/ResultFiniteness.h"
#include "structural/SplineModel.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// The progress run of one analysis. Whatever way the analysis ends -- complete, cancelled,
// failed design or an exception from a service -- the run is finished and the status text the
// user saw before is shown again.
class AnalysisProgress {
 public:
  AnalysisProgress(int steps, const std::string& text) : statusText_(currentStatusText()) {
    startProgress(steps, text);
  }
  AnalysisProgress(const AnalysisProgress&) = delete;
  AnalysisProgress& operator=(const AnalysisProgress&) = delete;
  ~AnalysisProgress() { finish(); }

  void finish() {
    if (finished_) return;
    finished_ = true;
    finishProgress();
    if (currentStatusText() != statusText_) reportStatus(statusText_);
  }

 private:
  std::string statusText_;
  bool finished_ = false;
};

// Which designed frame the jacking-force design failed for, and the stress check that decided it
// at the largest force tried: the designer's own words are general, and a batch run gets none of
// them.
std::string describePjackFailure(const PSdesigner& designer) {
  std::string text;
  bool tried = false;
  const std::vector<const PSdesignInfo*> history = designer.getDesignHistory();
  for (const FramePrestressLoss* frame : designer.getDesignItems()) {
    const PSdesignInfo* deciding = nullptr;
    bool passed = false;
    for (const PSdesignInfo* trial : history) {
      if (trial->getFrameLoss() != frame || trial->getDesignType() != "pjack") continue;
      if (trial->getStatus() != "fail") passed = true;
      if (deciding == nullptr || trial->getPjack() > deciding->getPjack()) deciding = trial;
    }
    if (passed) continue;
    std::string line = "Design for P-jack failed for " + (frame ? frame->getName() : std::string("a frame"));
    if (deciding == nullptr) {
      // The settings left no room for a single trial: the refused one is named, whichever it is.
      std::string refusal = designer.checkSettings();
      refusal = refusal.substr(0, refusal.find("\r\n"));
      if (!refusal.empty()) refusal[0] = toLowerCase(refusal[0]);
      text += (text.empty() ? "" : "\r\n") + line + ": no P-jack was tried; " +
              (refusal.empty() ? std::string("check the design settings (PSDmaxPjack, PSDtolPjack).") : refusal);
      continue;
    }
    tried = true;
    line += ": at the largest P-jack tried, " + unitConverter.formatValue(deciding->getPjack(), unit_key::kForce) +
            ", the stress check \"" + deciding->getStressCheck() + "\"";
    if (!deciding->getLoadCase().empty()) line += " (" + deciding->getLoadCase() + ")";
    if (const BridgePoint* point = deciding->getLocation())
      line += " still fails at " + point->getDescription(false, true, true, 0);
    else
      line += " still fails";
    line += ", by " + unitConverter.formatValue(deciding->getStressDifference(), unit_key::kStress) + ".";
    text += (text.empty() ? "" : "\r\n") + line;
  }
  // The window shows the designer's own advice; a batch run does not.
  if (tried && documentContext().isBatchMode())
    text += "\r\n\r\nThe model may hold the frame against shortening, or the cable may run through a "
            "compression zone; otherwise the maximum design P-jack (PSDmaxPjack) may be too low.";
  return text;
}

constexpr const char* kNotAnalyzed =
    "The model has not been analyzed.\r\n\r\n"
    "Analyze the model by clicking the\r\n"
    "analyze button.";

SplineModel& solvedStructure(AppManager& manager) {
  if (manager.getSplineModel() == nullptr || !manager.stageReached(AnalysisStage::fe)) reportError(kNotAnalyzed, false);
  return *manager.getSplineModel();
}

}  // namespace

void AnalysisDriver::runAnalysis(AppManager& manager) {
  manager.setStage(AnalysisStage::pending);
  manager.deleteAnalysisObjects();
  BridgeModel* model = manager.getBridgeModel();
  LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr) return;

  model->buildFrames();
  PrestressLossManager* losses = nullptr;
  if (model->hasPrestressCables()) {
    model->assignCablesToFrames();
    losses = &manager.makePrestressLossManager();
    if (model->hasCableDesignForPjack()) manager.makePSdesigner();
  }
  SplineModel& structure = manager.makeSplineModel();
  SpecCheckDriver& checks = manager.makeSpecCheckDriver();
  model->prepareForAnalysis();

  loads->buildActiveLoadTypes();
  if (loads->getActiveLoadTypes().empty()) {
    reportMessage("There are no active loads.\r\nAnalysis will not be performed.", true);
    return;
  }

  manager.setStage(AnalysisStage::started);
  loads->buildLoadCombinations();
  loads->buildLoadStages();
  if (losses) losses->computeInitialLosses();
  loads->createUnfactoredLoads();

  AnalysisProgress progress(countAnalysisSteps(manager), "Analyzing Model...");
  // The cancel test dispatches window messages, so the document may have been cleared while it
  // ran (in the driver's own test or in a service that polls it); an analysis whose objects are
  // gone stops there. Nothing below touches an object of the manager after such a test without
  // asking again.
  auto vanished = [&]() {
    return manager.getBridgeModel() != model || manager.getLoadManager() != loads ||
           manager.getSplineModel() != &structure || manager.getSpecCheckDriver() != &checks ||
           manager.getPrestressLossManager() != losses;
  };
  auto stopHere = [&vanished]() { return cancelRequested() || vanished(); };

  structure.buildModel(StructuralSources{model, loads, manager.getAppSettings()});
  structure.solve();
  if (stopHere()) return;

  manager.setStage(AnalysisStage::fe);
  checks.prepareChecks();
  if (losses) losses->computeLossesWithFE();
  loads->computeUnfactoredLoads();
  if (stopHere()) return;

  manager.setStage(AnalysisStage::unfactor);
  if (PSdesigner* designer = manager.getPSdesigner()) {
    designer->design();
    // The designer polls the cancel test once per trial.
    if (vanished() || manager.getPSdesigner() != designer) return;
    if (!designer->isDesignSuccessful()) {
      manager.setStage(AnalysisStage::pjack);
      if (const std::string failure = describePjackFailure(*designer); !failure.empty())
        reportMessage(failure, true);
      return;
    }
    if (stopHere()) return;
  }

  manager.setStage(AnalysisStage::pjack);
  loads->factorLoads();
  if (stopHere()) return;

  loads->computeCamberAndHingeCurl();
  manager.setStage(AnalysisStage::factor);
  if (losses) {
    checks.runPSStressChecks(std::string());
    checks.runLossStressChecks();
  }

  manager.setStage(AnalysisStage::prestress);
  checks.runSpecChecks();
  if (stopHere()) return;

  // Whatever an input rule missed: a result that is not finite fails the analysis here, naming it.
  refuseNonFiniteResults(manager);
  progress.finish();
  manager.setStage(AnalysisStage::specCheck);
}

int AnalysisDriver::countAnalysisSteps(AppManager& manager) {
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  const int points = model ? model->getNumBridgePoints(nullptr, 0) : 0;
  const int unfactored = loads ? loads->countUnfactoredSteps() : 0;
  // The model's build (1), load (5), solve (1) and solved (4) steps, the reactions' head (1); then
  // the unfactored loads, and the factoring and the code checks at every point.
  int steps = 12 + unfactored + 2 * points;
  if (const PSdesigner* designer = manager.getPSdesigner()) steps += 1 + designer->getStepCount();
  if (manager.getPrestressLossManager()) steps += 1;
  return steps;
}

void AnalysisDriver::writeFEInputAndResults(AppManager& manager, const std::string& path) {
  solvedStructure(manager).writeInputAndResults(path);
}

void AnalysisDriver::writeFEInput(AppManager& manager, const std::string& path) {
  solvedStructure(manager).writeInput(path);
}

void AnalysisDriver::exportSAP(AppManager& manager, const std::string& path, const SAPinput& parameters) {
  solvedStructure(manager).writeSAPInput(path, parameters);
}

std::string nothingToAnalyse(const AppManager& manager) {
  const BridgeModel* model = manager.getBridgeModel();
  const BridgeConnectivity* links = model ? model->getConnectivity() : nullptr;
  if (links == nullptr || links->getFirstSpan() == nullptr)
    return "The bridge has no spans: there is nothing to analyse.";
  return {};
}

bool analysisWasPerformed(const AppManager& manager) {
  return manager.getStage() != AnalysisStage::pending && manager.stageReached(AnalysisStage::fe) && manager.getSplineModel() != nullptr;
}

std::vector<std::string> describeAnalysisProducts(const AppManager& manager) {
  std::vector<std::string> lines{"Analysis finished:"};
  if (!analysisWasPerformed(manager)) {
    lines.push_back("  nothing was produced: the analysis did not reach the FE solution");
    return lines;
  }
  const FE_Analysis& solution = manager.getSplineModel()->getAnalysis();
  lines.push_back("  FE model solved: " + std::to_string(solution.getLoadCases().size()) + " load cases of " +
                  std::to_string(solution.getNumEquations()) + " equations");
  if (manager.stageReached(AnalysisStage::factor)) {
    const BridgeModel* model = manager.getBridgeModel();
    const int points = model ? model->getNumBridgePoints(nullptr, 0) : 0;
    lines.push_back("  load-side steps run at " + std::to_string(points) +
                    " result points (unfactored loads, factoring, camber and hinge curl)");
  } else if (manager.getStage() == AnalysisStage::pjack) {
    lines.push_back("  the prestress design failed, so the loads were not factored");
  }
  if (manager.stageReached(AnalysisStage::specCheck))
    lines.push_back(
        "  code checks run at every result point of the spans (flexure, shear and, with "
        "prestress, the concrete and tendon stresses)");
  return lines;
}

std::vector<std::string> analysisStopReasons(std::vector<std::string> reported, const std::string& error,
                                             bool canceled) {
  if (canceled) return {kAnalysisCanceled};
  std::erase_if(reported,
                [&error](const std::string& message) { return message.empty() || message == error; });
  if (!error.empty()) reported.push_back(error);
  return reported;
}

std::string stopReasonText(const std::vector<std::string>& reasons) {
  std::string text;
  for (const std::string& reason : reasons) text += (text.empty() ? "" : "\r\n\r\n") + reason;
  return text;
}
