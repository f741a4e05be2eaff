#include "core/AppManager.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "core/AppSettings.h"
#include "core/CommandHistory.h"
#include "core/DataTransport.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/ProgramVersion.h"

namespace {

AppManager* theManager = nullptr;

AppParts* chooseParts(AppParts* parts) {
  if (parts == nullptr) parts = getAppParts();
  if (parts == nullptr) throw std::logic_error("AppManager needs an AppParts implementation");
  return parts;
}

const EnumMapping& userUnitSystemNames() {
  static const EnumMapping mapping({{0, "SI"}, {1, "US"}});
  return mapping;
}

// The order in which an analysis passes its stages; "pending" is deliberately not in it.
constexpr std::array<std::string_view, 7> kStageOrder{"started", "fe",        "unfactor",  "pjack",
                                                      "factor",  "prestress", "spec_check"};

int stageIndex(std::string_view stage) {
  for (std::size_t i = 0; i < kStageOrder.size(); ++i)
    if (kStageOrder[i] == stage) return static_cast<int>(i);
  return -1;
}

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

constexpr const char* kNotAnalyzed =
    "The model has not been analyzed.\r\n\r\n"
    "Analyze the model by clicking the\r\n"
    "analyze button.";

}  // namespace

AppManager* getAppManager() {
  return theManager;
}

AppManager::AppManager(AppParts* parts) : parts_(chooseParts(parts)) {
  theManager = this;
  try {
    programVersion_ = std::make_unique<ProgramVersion>();
    commandHistory_ = std::make_unique<CommandHistory>(-1);
    settings_ = std::make_unique<AppSettings>();
    userUnits_ = own(parts_->createUserUnits(1));
    userUnitSystem_ = 1;
    specification_ = own(parts_->createSpecification());
  } catch (...) {
    theManager = nullptr;
    throw;
  }
}

AppManager::AppManager(const AppManager& other, CloneTag) : AppObject(other), parts_(other.parts_) {}

AppManager::~AppManager() {
  checkDriver_.reset();
  splineModel_.reset();
  designer_.reset();
  lossManager_.reset();
  reportManager_.reset();
  graphManager_.reset();
  resultInfo_.reset();
  loadManager_.reset();
  bridgeModel_.reset();
  specification_.reset();
  userUnits_.reset();
  settings_.reset();
  commandHistory_.reset();
  programVersion_.reset();
  if (theManager == this) theManager = nullptr;
}

AppManager* AppManager::clone() const {
  return new AppManager(*this, CloneTag{});
}

void AppManager::reset() {
  clear();
  commandHistory_ = std::make_unique<CommandHistory>(-1);
  bridgeModel_ = own(parts_->createBridgeModel());
  loadManager_ = own(parts_->createLoadManager());
  resultInfo_ = own(parts_->createResultInfo());
  reportManager_ = own(parts_->createReportManager());
  graphManager_ = own(parts_->createGraphManager());
  parts_->build(*resultInfo_);
  settings_->applyCableStepDefault();
  settings_->applyStepDefaults();
  settings_->applyDesignDefaults();
}

void AppManager::clear() {
  bridgeModel_.reset();
  loadManager_.reset();
  designer_.reset();
  lossManager_.reset();
  splineModel_.reset();
  checkDriver_.reset();
  resultInfo_.reset();
  graphManager_.reset();
  reportManager_.reset();
  commandHistory_.reset();
  stage_ = "pending";
}

void AppManager::afterLoad() {
  if (programVersion_ == nullptr || programVersion_->getFileVersion().empty()) return;
  if (loadManager_) parts_->upgradeAfterLoad(*loadManager_);
  parts_->upgradeAfterLoad(*specification_);
  programVersion_->setFileVersion("");
  rebuildResultInfo();
}

void AppManager::setUnitsCfg(const UnitsCfg& units) {
  parts_->copyUnits(*userUnits_, units);
}

void AppManager::setUserUnitSystem(int system) {
  userUnitSystem_ = system;
  if (bridgeModel_) parts_->applyUnitSystemChange(*bridgeModel_);
}

void AppManager::replaceUserUnits(int preset) {
  // The new configuration exists before the old one goes, so the converter never lacks one.
  Owned<UnitsCfg> fresh = own(parts_->createUserUnits(preset));
  userUnits_ = std::move(fresh);
}

void AppManager::applySpecificationChange() {
  resetStatus();
  if (bridgeModel_) parts_->applySpecificationChange(*bridgeModel_);
  if (loadManager_) parts_->applySpecificationChange(*loadManager_);
  if (parts_->isChangeApplied(*specification_)) rebuildResultInfo();
}

void AppManager::resetStatus() {
  stage_ = "pending";
}

void AppManager::rebuildResultInfo() {
  // The old catalogue stays until the new one is built, so a failure keeps a usable catalogue.
  Owned<ResultInfo> fresh = own(parts_->createResultInfo());
  parts_->build(*fresh);
  if (resultInfo_) parts_->copyStateFrom(*fresh, *resultInfo_);
  resultInfo_ = std::move(fresh);
}

void AppManager::persist(Persistence& persistence) {
  const bool loading = persistence.isLoading();

  std::string version = loading ? std::string() : programVersion_->getVersion();
  persistence.transferString("OrvaleVersion", version);
  // Documents without a version predate versioning: every upgrade step applies to them.
  if (loading) programVersion_->setFileVersion(version.empty() ? "0.0.0" : version);
  std::string versionDate = programVersion_->getVersionDate();
  persistence.transferString("OrvaleVrsDate", versionDate);

  AppObject::persist(persistence);

  persistence.transferEnum("UserUnitSystem", userUnitSystem_, userUnitSystemNames());
  if (loading) {
    // Fresh parts whose unit-dependent defaults follow the loaded unit system; keys an older
    // file lacks keep those defaults.
    replaceUserUnits(userUnitSystem_);
    reset();
  }

  persistence.transferObject("AppSettings", *settings_);
  persistence.transferObject("Specification", parts_->persistentOf(*specification_));
  if (bridgeModel_) persistence.transferObject("BridgeModel", parts_->persistentOf(*bridgeModel_));
  if (loadManager_) persistence.transferObject("LoadManager", parts_->persistentOf(*loadManager_));
}

void AppManager::deleteAnalysisObjects() {
  designer_.reset();
  lossManager_.reset();
  splineModel_.reset();
  checkDriver_.reset();
}

void AppManager::runAnalysis() {
  stage_ = "pending";
  deleteAnalysisObjects();
  if (!bridgeModel_ || !loadManager_) return;

  AppParts& parts = *parts_;
  parts.buildFrames(*bridgeModel_);
  if (parts.hasPrestressCables(*bridgeModel_)) {
    parts.assignCablesToFrames(*bridgeModel_);
    lossManager_ = own(parts.createPrestressLossManager());
    if (parts.needsPrestressDesign(*bridgeModel_)) designer_ = own(parts.createPSdesigner());
  }
  splineModel_ = own(parts.createSplineModel());
  checkDriver_ = own(parts.createSpecCheckDriver());
  parts.prepareForAnalysis(*bridgeModel_);

  parts.buildActiveLoadTypes(*loadManager_);
  if (parts.countActiveLoadTypes(*loadManager_) == 0) {
    reportMessage("There are no active loads.\r\nAnalysis will not be performed.", true);
    return;
  }

  stage_ = "started";
  parts.buildLoadCombinations(*loadManager_);
  parts.buildLoadStages(*loadManager_);
  if (lossManager_) parts.computeInitialLosses(*lossManager_);
  parts.createUnfactoredLoads(*loadManager_);

  AnalysisProgress progress(countAnalysisSteps(), "Analyzing Model...");
  // The cancel test dispatches window messages, so the document may have been cleared while it
  // ran (in the driver's own test or in a service that polls it); an analysis whose objects are
  // gone stops there.
  auto vanished = [this]() { return !bridgeModel_ || !loadManager_ || !splineModel_ || !checkDriver_; };
  auto stopHere = [&vanished]() { return cancelRequested() || vanished(); };

  parts.buildModel(*splineModel_);
  parts.solve(*splineModel_);
  if (stopHere()) return;

  stage_ = "fe";
  parts.prepareChecks(*checkDriver_);
  if (lossManager_) parts.computeLossesWithFE(*lossManager_);
  parts.computeUnfactoredLoads(*loadManager_);
  if (stopHere()) return;

  stage_ = "unfactor";
  if (designer_) {
    parts.design(*designer_);
    // The designer polls the cancel test once per trial.
    if (vanished() || !designer_) return;
    if (!parts.isDesignSuccessful(*designer_)) {
      stage_ = "pjack";
      return;
    }
    if (stopHere()) return;
  }

  stage_ = "pjack";
  parts.factorLoads(*loadManager_);
  if (stopHere()) return;

  parts.computeCamberAndHingeCurl(*loadManager_);
  stage_ = "factor";
  if (lossManager_) {
    parts.runPSStressChecks(*checkDriver_, std::string());
    parts.runLossStressChecks(*checkDriver_);
  }

  stage_ = "prestress";
  parts.runSpecChecks(*checkDriver_);
  if (stopHere()) return;

  progress.finish();
  stage_ = "spec_check";
}

int AppManager::countAnalysisSteps() {
  const int points = bridgeModel_ ? parts_->countSuperstructurePoints(*bridgeModel_) : 0;
  const int unfactored = loadManager_ ? parts_->countUnfactoredSteps(*loadManager_) : 0;
  int steps = 13 + unfactored + 2 * points;
  if (designer_) steps += 1 + parts_->getStepCount(*designer_);
  if (lossManager_) steps += 1;
  return steps;
}

bool AppManager::stageReached(std::string stage) const {
  return stageIndex(stage) <= stageIndex(stage_);
}

void AppManager::dispatchTransport(DataTransport* record) {
  if (record == nullptr) return;
  switch (record->getProvider()) {
    case 1:
      if (bridgeModel_) parts_->provideData(*bridgeModel_, *record);
      break;
    case 3:
      if (splineModel_ && stageReached("fe")) parts_->provideData(*splineModel_, *record);
      break;
    case 4:
      if (lossManager_) parts_->provideData(*lossManager_, *record);
      break;
    case 5:
      if (loadManager_) parts_->provideData(*loadManager_, *record);
      break;
    case 6:
      if (checkDriver_) parts_->provideData(*checkDriver_, *record);
      break;
    default:
      break;
  }
}

SplineModel& AppManager::solvedStructure() {
  if (!splineModel_ || !stageReached("fe")) reportError(kNotAnalyzed, false);
  return *splineModel_;
}

void AppManager::writeFEInputAndResults(const std::string& path) {
  parts_->writeFEInputAndResults(solvedStructure(), path);
}

void AppManager::writeFEInput(const std::string& path) {
  parts_->writeFEInput(solvedStructure(), path);
}

void AppManager::exportSAP(const std::string& path, const SAPinput& parameters) {
  parts_->exportSAP(solvedStructure(), path, parameters);
}
