#include "core/AppManager.h"

#include <cctype>
#include <stdexcept>

#include "core/AppAnalysis.h"
#include "core/AppSettings.h"
#include "core/CommandHistory.h"
#include "core/Persistence.h"
#include "core/ProgramVersion.h"

namespace {

AppParts* chooseParts(AppParts* parts) {
  // The manager's own context is not current yet: the parts come from the one that is.
  if (parts == nullptr) parts = documentContext().find<AppParts>();
  if (parts == nullptr) throw std::logic_error("AppManager needs an AppParts implementation");
  return parts;
}

const EnumMapping& userUnitSystemNames() {
  static const EnumMapping mapping({{0, "SI"}, {1, "US"}});
  return mapping;
}

}  // namespace

AppManager* getAppManager() {
  return documentContext().document();
}

AppManager::AppManager(AppParts* parts, AppAnalysis* analysis)
    : parts_(chooseParts(parts)), analysis_(analysis) {
  context_.makeCurrent();
  try {
    programVersion_ = std::make_unique<ProgramVersion>();
    commandHistory_ = std::make_unique<CommandHistory>(-1);
    settings_ = std::make_unique<AppSettings>(
        [this]() { return userUnitSystem_; },
        [this](const std::string& text) { return parts_->lifeCycle().parseDefaultValue(text); });
    userUnits_ = own(parts_->createUserUnits(1));
    userUnitSystem_ = 1;
    specification_ = own(parts_->createSpecification());
    refreshContext();
  } catch (...) {
    context_.resign();
    throw;
  }
}

AppManager::AppManager(const AppManager& other, CloneTag)
    : AppObject(other), parts_(other.parts_), analysis_(other.analysis_) {}

AppManager::~AppManager() {
  context_.results().withdrawAll();
  checkDriver_.reset();
  splineModel_.reset();
  designer_.reset();
  lossManager_.reset();
  reportManager_.reset();
  graphManager_.reset();
  resultInfo_.reset();
  loadManager_.reset();
  dropBridgeModel();
  specification_.reset();
  userUnits_.reset();
  settings_.reset();
  commandHistory_.reset();
  programVersion_.reset();
  context_.resign();
}

AppManager* AppManager::clone() const {
  return new AppManager(*this, CloneTag{});
}

void AppManager::reset() {
  clear();
  commandHistory_ = std::make_unique<CommandHistory>(-1);
  bridgeModel_ = own(parts_->createBridgeModel());
  refreshContext();
  loadManager_ = own(parts_->createLoadManager());
  resultInfo_ = own(parts_->createResultInfo());
  reportManager_ = own(parts_->createReportManager());
  graphManager_ = own(parts_->createGraphManager());
  if (bridgeModel_) parts_->lifeCycle().registerAnswers(context_.results(), *bridgeModel_);
  if (loadManager_) parts_->lifeCycle().registerAnswers(context_.results(), *loadManager_);
  if (resultInfo_) parts_->lifeCycle().build(*resultInfo_);
  settings_->applyCableStepDefault();
  settings_->applyStepDefaults();
  settings_->applyDesignDefaults();
}

void AppManager::clear() {
  context_.results().withdrawAll();
  dropBridgeModel();
  loadManager_.reset();
  designer_.reset();
  lossManager_.reset();
  splineModel_.reset();
  checkDriver_.reset();
  resultInfo_.reset();
  graphManager_.reset();
  reportManager_.reset();
  commandHistory_.reset();
  fieldLines_.clear();
  stage_ = AnalysisStage::pending;
  stopReason_.clear();
}

bool AppManager::isAsRead() const {
  return commandHistory_ == nullptr || (!commandHistory_->canUndo() && !commandHistory_->canRedo());
}

void AppManager::afterLoad() {
  if (programVersion_ == nullptr || programVersion_->getFileVersion().empty()) return;
  // The version only describes the document being read: forget it on every way out, so a
  // refused document does not make the next one look old.
  {
    struct ForgetVersion {
      ProgramVersion& version;
      ~ForgetVersion() { version.setFileVersion(""); }
    } forget{*programVersion_};
    if (loadManager_) parts_->lifeCycle().upgradeAfterLoad(*loadManager_);
    parts_->lifeCycle().upgradeAfterLoad(*specification_);
  }
  rebuildResultInfo();
}

void AppManager::setUnitsCfg(const UnitsCfg& units) {
  parts_->lifeCycle().copyUnits(*userUnits_, units);
}

void AppManager::setUserUnitSystem(int system) {
  userUnitSystem_ = system;
  if (bridgeModel_) parts_->lifeCycle().applyUnitSystemChange(*bridgeModel_);
}

void AppManager::replaceUserUnits(int preset) {
  // The new configuration exists before the old one goes, so the converter never lacks one.
  Owned<UnitsCfg> fresh = own(parts_->createUserUnits(preset));
  userUnits_ = std::move(fresh);
}

void AppManager::applySpecificationChange() {
  resetStatus();
  if (bridgeModel_) parts_->lifeCycle().applySpecificationChange(*bridgeModel_);
  if (loadManager_) parts_->lifeCycle().applySpecificationChange(*loadManager_);
  if (parts_->lifeCycle().isChangeApplied(*specification_)) rebuildResultInfo();
}

void AppManager::resetStatus() {
  setStage(AnalysisStage::pending);
}

void AppManager::setStage(AnalysisStage stage) {
  stage_ = stage;
  if (stage == AnalysisStage::pending) stopReason_.clear();
  routeStructuralResults();
}

void AppManager::routeStructuralResults() {
  // Finite-element results count from the stage "fe" on, and only while they do.
  if (splineModel_ && stageReached(AnalysisStage::fe))
    parts_->lifeCycle().registerAnswers(context_.results(), *splineModel_);
  else
    context_.results().withdraw(ProviderKind::structuralModel);
}

void AppManager::rebuildResultInfo() {
  // The old catalogue stays until the new one is built, so a failure keeps a usable catalogue.
  Owned<ResultInfo> fresh = own(parts_->createResultInfo());
  if (!fresh) return;
  parts_->lifeCycle().build(*fresh);
  if (resultInfo_) parts_->lifeCycle().copyStateFrom(*fresh, *resultInfo_);
  resultInfo_ = std::move(fresh);
}

namespace app_manager_persist {

// A version as the program writes it: three whole numbers joined by dots ("1.8.3").
bool isVersionText(const std::string& text) {
  int parts = 1;
  std::size_t digits = 0;
  for (const char c : text) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 9) {
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 3 && digits > 0;
}

}  // namespace app_manager_persist

void AppManager::persist(Persistence& persistence) {
  const bool loading = persistence.isLoading();

  std::string version = loading ? std::string() : programVersion_->getVersion();
  const bool versioned = !loading || persistence.holdsKey("OrvaleVersion");
  persistence.transferString("OrvaleVersion", version);
  // The version decides which upgrades a document goes through; a text that is no version would
  // be read as another ("1zzz" as 1.1.1, "1.2" as 1.2.2, an empty one as the oldest) and the
  // document taken through upgrades it never needed, or refused later naming something else.
  if (loading && versioned && !app_manager_persist::isVersionText(version))
    throw PersistenceException("OrvaleVersion (" +
                               (version.size() > 64 ? version.substr(0, 64) + "..." : version) +
                               ") is not a program version such as " + programVersion_->getVersion() +
                               ", at line " + std::to_string(persistence.lastLine()));
  // Documents without a version predate versioning: every upgrade step applies to them.
  if (loading) {
    const std::string written = version.empty() ? "0.0.0" : version;
    programVersion_->setFileVersion(written);
    // Every key of the document must be read by the time it is closed, bar those its version
    // wrote and this one no longer reads (each let stand by the object that owned it).
    persistence.readAsWholeDocument();
  }
  std::string versionDate = programVersion_->getVersionDate();
  persistence.transferString("OrvaleVrsDate", versionDate);

  AppObject::persist(persistence);

  persistence.transferEnum("UserUnitSystem", userUnitSystem_, userUnitSystemNames());
  if (loading) {
    // Fresh parts whose unit-dependent defaults follow the loaded unit system; keys an older
    // file lacks keep those defaults.
    replaceUserUnits(userUnitSystem_);
    reset();
    persistence.recordFieldLines(&fieldLines_);
  } else {
    // The lines were those of the file read; what is written now may stand elsewhere.
    fieldLines_.clear();
  }

  persistence.transferObject("AppSettings", *settings_);
  PartLifeCycle& hooks = parts_->lifeCycle();
  persistence.transferObject("Specification", hooks.persistentOf(*specification_));
  if (bridgeModel_) persistence.transferObject("BridgeModel", hooks.persistentOf(*bridgeModel_));
  if (loadManager_) persistence.transferObject("LoadManager", hooks.persistentOf(*loadManager_));
}

void AppManager::deleteAnalysisObjects() {
  context_.results().withdraw(ProviderKind::structuralModel);
  context_.results().withdraw(ProviderKind::prestressLosses);
  context_.results().withdraw(ProviderKind::codeChecks);
  designer_.reset();
  lossManager_.reset();
  splineModel_.reset();
  checkDriver_.reset();
}

void AppManager::refreshContext() {
  parts_->lifeCycle().fillContext(context_);
}

void AppManager::dropBridgeModel() {
  Owned<BridgeModel> gone = std::move(bridgeModel_);
  if (gone) refreshContext();
}

AppAnalysis& AppManager::analysis() {
  AppAnalysis* analysis = analysis_ != nullptr ? analysis_ : documentContext().find<AppAnalysis>();
  if (analysis == nullptr) throw std::logic_error("AppManager needs an AppAnalysis implementation");
  return *analysis;
}

void AppManager::runAnalysis() {
  analysis().runAnalysis(*this);
}

int AppManager::countAnalysisSteps() {
  return analysis().countAnalysisSteps(*this);
}

bool AppManager::stageReached(AnalysisStage stage) const {
  return stageAtOrBefore(stage, stage_);
}

void AppManager::writeFEInputAndResults(const std::string& path) {
  analysis().writeFEInputAndResults(*this, path);
}

void AppManager::writeFEInput(const std::string& path) {
  analysis().writeFEInput(*this, path);
}

void AppManager::exportSAP(const std::string& path, const SAPinput& parameters) {
  analysis().exportSAP(*this, path, parameters);
}

PrestressLossManager& AppManager::makePrestressLossManager() {
  return replace(lossManager_, parts_->createPrestressLossManager());
}
PSdesigner& AppManager::makePSdesigner() {
  return replace(designer_, parts_->createPSdesigner());
}
SplineModel& AppManager::makeSplineModel() {
  context_.results().withdraw(ProviderKind::structuralModel);
  SplineModel& made = replace(splineModel_, parts_->createSplineModel());
  routeStructuralResults();
  return made;
}
SpecCheckDriver& AppManager::makeSpecCheckDriver() {
  return replace(checkDriver_, parts_->createSpecCheckDriver());
}
