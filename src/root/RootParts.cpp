#include "root/RootParts.h"

#include <memory>
#include <stdexcept>

#include "checks/SpecCheckDriver.h"
#include "exchange/FE_Driver.h"
#include "exchange/SAPinput.h"
#include "graphs/GraphManager.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "report/ReportManager.h"
#include "report/ResultInfo.h"
#include "root/DocumentSpecification.h"
#include "spec/Specification.h"
#include "structural/SplineModel.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

UnitsCfg* RootParts::createUserUnits(int preset) {
  auto* units = new UnitsCfg(preset);
  // The converter reads the user's units through this hook; it must follow every replacement.
  setUserUnitsCfg(units);
  return units;
}

void RootParts::copyUnits(UnitsCfg& target, const UnitsCfg& source) {
  target = source;
}

Specification* RootParts::createSpecification() {
  return new Specification();
}
BridgeModel* RootParts::createBridgeModel() {
  // The newest model is the open document's: its objects ask it for their geometry.
  auto* model = new BridgeModel();
  installBridgeGeometry(model);
  return model;
}
LoadManager* RootParts::createLoadManager() {
  return new LoadManager();
}
ResultInfo* RootParts::createResultInfo() {
  return new ResultInfo();
}
ReportManager* RootParts::createReportManager() {
  return new ReportManager();
}
GraphManager* RootParts::createGraphManager() {
  return new GraphManager();
}
SplineModel* RootParts::createSplineModel() {
  return new SplineModel(std::make_unique<FE_Driver>());
}
PrestressLossManager* RootParts::createPrestressLossManager() {
  return new PrestressLossManager();
}
PSdesigner* RootParts::createPSdesigner() {
  return new PSdesigner();
}
SpecCheckDriver* RootParts::createSpecCheckDriver() {
  return new SpecCheckDriver();
}

void RootParts::destroy(UnitsCfg* units) {
  // Never leave the converter pointing at a configuration that is gone.
  if (units != nullptr && getUserUnitsCfg() == units) setUserUnitsCfg(nullptr);
  delete units;
}
void RootParts::destroy(Specification* specification) {
  delete specification;
}
void RootParts::destroy(BridgeModel* model) {
  delete model;
}
void RootParts::destroy(LoadManager* loads) {
  delete loads;
}
void RootParts::destroy(ResultInfo* catalogue) {
  delete catalogue;
}
void RootParts::destroy(ReportManager* reports) {
  delete reports;
}
void RootParts::destroy(GraphManager* graphs) {
  delete graphs;
}
void RootParts::destroy(SplineModel* structure) {
  delete structure;
}
void RootParts::destroy(PrestressLossManager* losses) {
  delete losses;
}
void RootParts::destroy(PSdesigner* designer) {
  delete designer;
}
void RootParts::destroy(SpecCheckDriver* checks) {
  delete checks;
}

PersistentObject& RootParts::persistentOf(Specification& specification) {
  return specification;
}
PersistentObject& RootParts::persistentOf(BridgeModel& model) {
  return model;
}
PersistentObject& RootParts::persistentOf(LoadManager& loads) {
  return loads;
}

double RootParts::parseDefaultValue(const std::string& text) {
  const double value = unitConverter.parseValue(text, "");
  // The default texts are fixed; one that does not parse is a programming error, not user input.
  if (unitConverter.hasError()) throw std::logic_error("bad default value text: " + text);
  return value;
}

void RootParts::applyUnitSystemChange(BridgeModel& model) {
  model.recomputeReinforcement();
}
void RootParts::applySpecificationChange(BridgeModel& model) {
  model.recomputeMaterials();
}
void RootParts::buildFrames(BridgeModel& model) {
  model.buildFrames();
}
bool RootParts::hasPrestressCables(BridgeModel& model) {
  return model.hasPrestressCables();
}
void RootParts::assignCablesToFrames(BridgeModel& model) {
  model.assignCablesToFrames();
}
bool RootParts::needsPrestressDesign(BridgeModel& model) {
  return model.hasCableDesignForPjack();
}
void RootParts::prepareForAnalysis(BridgeModel& model) {
  model.prepareForAnalysis();
}
int RootParts::countSuperstructurePoints(BridgeModel& model) {
  return model.getNumBridgePoints(nullptr, 0);
}
void RootParts::provideData(BridgeModel& model, DataTransport& record) {
  model.provideData(record);
}

bool RootParts::isChangeApplied(Specification& specification) {
  return specification.isChangeApplied();
}
void RootParts::upgradeAfterLoad(Specification& specification) {
  specification.upgradeAfterLoad();
}

void RootParts::applySpecificationChange(LoadManager& loads) {
  loads.applySpecificationChange();
}
void RootParts::buildActiveLoadTypes(LoadManager& loads) {
  loads.buildActiveLoadTypes();
}
int RootParts::countActiveLoadTypes(LoadManager& loads) {
  return static_cast<int>(loads.getActiveLoadTypes().size());
}
void RootParts::buildLoadCombinations(LoadManager& loads) {
  loads.buildLoadCombinations();
}
void RootParts::buildLoadStages(LoadManager& loads) {
  loads.buildLoadStages();
}
void RootParts::createUnfactoredLoads(LoadManager& loads) {
  loads.createUnfactoredLoads();
}
void RootParts::computeUnfactoredLoads(LoadManager& loads) {
  loads.computeUnfactoredLoads();
}
int RootParts::countUnfactoredSteps(LoadManager& loads) {
  return loads.countUnfactoredSteps();
}
void RootParts::factorLoads(LoadManager& loads) {
  loads.factorLoads();
}
void RootParts::computeCamberAndHingeCurl(LoadManager& loads) {
  loads.computeCamberAndHingeCurl();
}
void RootParts::provideData(LoadManager& loads, DataTransport& record) {
  loads.provideData(record);
}
void RootParts::upgradeAfterLoad(LoadManager& loads) {
  loads.upgradeAfterLoad();
}

void RootParts::buildModel(SplineModel& structure) {
  structure.buildModel();
}
void RootParts::solve(SplineModel& structure) {
  structure.solve();
}
void RootParts::provideData(SplineModel& structure, DataTransport& record) {
  structure.provideData(record);
}
void RootParts::exportSAP(SplineModel& structure, const std::string& path, const SAPinput& parameters) {
  structure.writeSAPInput(path, parameters);
}
void RootParts::writeFEInput(SplineModel& structure, const std::string& path) {
  structure.writeInput(path);
}
void RootParts::writeFEInputAndResults(SplineModel& structure, const std::string& path) {
  structure.writeInputAndResults(path);
}

void RootParts::computeInitialLosses(PrestressLossManager& losses) {
  losses.computeInitialLosses();
}
void RootParts::computeLossesWithFE(PrestressLossManager& losses) {
  losses.computeLossesWithFE();
}
void RootParts::provideData(PrestressLossManager& losses, DataTransport& record) {
  losses.provideData(record);
}
void RootParts::design(PSdesigner& designer) {
  designer.design();
}
int RootParts::getStepCount(PSdesigner& designer) {
  return designer.getStepCount();
}
bool RootParts::isDesignSuccessful(PSdesigner& designer) {
  return designer.isDesignSuccessful();
}

void RootParts::prepareChecks(SpecCheckDriver& checks) {
  checks.prepareChecks();
}
void RootParts::runPSStressChecks(SpecCheckDriver& checks, const std::string& responseName) {
  checks.runPSStressChecks(responseName);
}
void RootParts::runLossStressChecks(SpecCheckDriver& checks) {
  checks.runLossStressChecks();
}
void RootParts::runSpecChecks(SpecCheckDriver& checks) {
  checks.runSpecChecks();
}
void RootParts::provideData(SpecCheckDriver& checks, DataTransport& record) {
  checks.provideData(record);
}

void RootParts::build(ResultInfo& catalogue) {
  catalogue.build();
}
void RootParts::copyStateFrom(ResultInfo& catalogue, const ResultInfo& old) {
  catalogue.copyStateFrom(old);
}

void installRootParts() {
  static RootParts parts;
  installAppParts(&parts);
  // Materials reach the document's specification through this.
  static DocumentSpecification specification;
  installSpecificationServices(&specification);
}
