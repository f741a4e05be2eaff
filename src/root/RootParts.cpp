#include "root/RootParts.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "checks/SpecCheckDriver.h"
#include "core/AppAnalysis.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "exchange/FE_Driver.h"
#include "graphs/GraphManager.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/ModelSpanOrder.h"
#include "prestress/PSStressCheckRunner.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "report/ReportManager.h"
#include "report/ResultInfo.h"
#include "reportgen/ReportGeneratorTable.h"
#include "root/AnalysisDriver.h"
#include "root/RootLoadAnalysisFactory.h"
#include "sections/ModelRevision.h"
#include "spec/DocumentSpecification.h"
#include "spec/Specification.h"
#include "structural/SplineModel.h"
#include "structural/TendonLoadSource.h"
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
  return new BridgeModel();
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
namespace {

// The designer's trials are judged by the check driver of the analysis it runs in.
class AnalysisStressChecks : public PSStressCheckRunner {
 public:
  void runPSStressChecks(const std::string& responseName) override {
    const AppManager* document = documentContext().document();
    if (SpecCheckDriver* checks = document != nullptr ? document->getSpecCheckDriver() : nullptr)
      checks->runPSStressChecks(responseName);
  }
};

}  // namespace

PSdesigner* RootParts::createPSdesigner() {
  // It answers for whichever document it is reached through, so one serves all.
  static AnalysisStressChecks checks;
  return new PSdesigner(&checks);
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
  const double value = unitConverter.parseValue(text);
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

bool RootParts::isChangeApplied(Specification& specification) {
  return specification.isChangeApplied();
}
void RootParts::upgradeAfterLoad(Specification& specification) {
  specification.upgradeAfterLoad();
}

void RootParts::applySpecificationChange(LoadManager& loads) {
  loads.applySpecificationChange();
}
void RootParts::upgradeAfterLoad(LoadManager& loads) {
  loads.upgradeAfterLoad();
}

void RootParts::build(ResultInfo& catalogue) {
  catalogue.buildTree();
}
void RootParts::copyStateFrom(ResultInfo& catalogue, const ResultInfo& old) {
  catalogue.copySelection(old);
}

void RootParts::registerAnswers(ResultRouter& router, BridgeModel& model) {
  model.answerRequests(router);
}
void RootParts::registerAnswers(ResultRouter& router, LoadManager& loads) {
  loads.answerRequests(router);
}
void RootParts::registerAnswers(ResultRouter& router, SplineModel& structure) {
  structure.answerRequests(router);
}

namespace {

// The tendons' equivalent loads of the current analysis: the loss manager of the document the
// structural model is built for; none outside an analysis of a bridge with cables.
class LossManagerTendonLoads : public TendonLoadSource {
 public:
  std::vector<BasicLoadSet*> getTendonLoadSets() override {
    PrestressLossManager* losses = documentContext().prestressLossManager();
    return losses != nullptr ? losses->getTendonLoadSets() : std::vector<BasicLoadSet*>{};
  }
};

}  // namespace

void RootParts::fillContext(DocumentContext& context) {
  // Both answer for whichever document they are reached through, so one of each serves all.
  static DocumentSpecification specification;
  static LossManagerTendonLoads tendonLoads;
  static RootLoadAnalysisFactory loadAnalysis;
  context.set<SpecificationServices>(&specification);
  context.set<LoadAnalysisFactory>(&loadAnalysis);
  context.set<TendonLoadSource>(&tendonLoads);
  // The document's own model answers for its geometry, never a model made beside it.
  BridgeModel* model = context.bridgeModel();
  context.set<BridgeGeometry>(model);
  SpanOrder* order = model != nullptr ? model->getSpanOrder() : nullptr;
  // Walks along the old order are no longer the bridge's.
  if (context.set<SpanOrder>(order) != order) bumpModelRevision();
}

void fillProgramContext(DocumentContext& context) {
  static RootParts parts;
  static AnalysisDriver analysis;
  context.set<AppParts>(&parts);
  context.set<AppAnalysis>(&analysis);
  installReportGenerators(context);
}
