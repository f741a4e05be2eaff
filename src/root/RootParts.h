#pragma once

#include "core/AppParts.h"

// The real parts of the application root: every engine subsystem's own objects, created, called
// and deleted on the AppManager's behalf. Installed once by the program (installRootParts)
// before the AppManager is built.
class RootParts : public AppParts {
 public:
  UnitsCfg* createUserUnits(int preset) override;
  void copyUnits(UnitsCfg& target, const UnitsCfg& source) override;
  Specification* createSpecification() override;
  BridgeModel* createBridgeModel() override;
  LoadManager* createLoadManager() override;
  ResultInfo* createResultInfo() override;
  ReportManager* createReportManager() override;
  GraphManager* createGraphManager() override;
  SplineModel* createSplineModel() override;
  PrestressLossManager* createPrestressLossManager() override;
  PSdesigner* createPSdesigner() override;
  SpecCheckDriver* createSpecCheckDriver() override;

  void destroy(UnitsCfg* units) override;
  void destroy(Specification* specification) override;
  void destroy(BridgeModel* model) override;
  void destroy(LoadManager* loads) override;
  void destroy(ResultInfo* catalogue) override;
  void destroy(ReportManager* reports) override;
  void destroy(GraphManager* graphs) override;
  void destroy(SplineModel* structure) override;
  void destroy(PrestressLossManager* losses) override;
  void destroy(PSdesigner* designer) override;
  void destroy(SpecCheckDriver* checks) override;

  PersistentObject& persistentOf(Specification& specification) override;
  PersistentObject& persistentOf(BridgeModel& model) override;
  PersistentObject& persistentOf(LoadManager& loads) override;

  double parseDefaultValue(const std::string& text) override;

  void applyUnitSystemChange(BridgeModel& model) override;
  void applySpecificationChange(BridgeModel& model) override;
  void buildFrames(BridgeModel& model) override;
  bool hasPrestressCables(BridgeModel& model) override;
  void assignCablesToFrames(BridgeModel& model) override;
  bool needsPrestressDesign(BridgeModel& model) override;
  void prepareForAnalysis(BridgeModel& model) override;
  int countSuperstructurePoints(BridgeModel& model) override;
  void provideData(BridgeModel& model, DataTransport& record) override;

  bool isChangeApplied(Specification& specification) override;
  void upgradeAfterLoad(Specification& specification) override;

  void applySpecificationChange(LoadManager& loads) override;
  void buildActiveLoadTypes(LoadManager& loads) override;
  int countActiveLoadTypes(LoadManager& loads) override;
  void buildLoadCombinations(LoadManager& loads) override;
  void buildLoadStages(LoadManager& loads) override;
  void createUnfactoredLoads(LoadManager& loads) override;
  void computeUnfactoredLoads(LoadManager& loads) override;
  int countUnfactoredSteps(LoadManager& loads) override;
  void factorLoads(LoadManager& loads) override;
  void computeCamberAndHingeCurl(LoadManager& loads) override;
  void provideData(LoadManager& loads, DataTransport& record) override;
  void upgradeAfterLoad(LoadManager& loads) override;

  void buildModel(SplineModel& structure) override;
  void solve(SplineModel& structure) override;
  void provideData(SplineModel& structure, DataTransport& record) override;
  void exportSAP(SplineModel& structure, const std::string& path, const SAPinput& parameters) override;
  void writeFEInput(SplineModel& structure, const std::string& path) override;
  void writeFEInputAndResults(SplineModel& structure, const std::string& path) override;

  void computeInitialLosses(PrestressLossManager& losses) override;
  void computeLossesWithFE(PrestressLossManager& losses) override;
  void provideData(PrestressLossManager& losses, DataTransport& record) override;
  void design(PSdesigner& designer) override;
  int getStepCount(PSdesigner& designer) override;
  bool isDesignSuccessful(PSdesigner& designer) override;

  void prepareChecks(SpecCheckDriver& checks) override;
  void runPSStressChecks(SpecCheckDriver& checks, const std::string& responseName) override;
  void runLossStressChecks(SpecCheckDriver& checks) override;
  void runSpecChecks(SpecCheckDriver& checks) override;
  void provideData(SpecCheckDriver& checks, DataTransport& record) override;

  void build(ResultInfo& catalogue) override;
  void copyStateFrom(ResultInfo& catalogue, const ResultInfo& old) override;
};

// Installs the one RootParts of the program as the AppManager's parts (idempotent).
void installRootParts();
