#pragma once

#include "core/AppParts.h"

// The real parts of the application root: every engine subsystem's own objects, created,
// persisted and deleted on the AppManager's behalf. The program fills it into its context once
// (fillProgramContext) before the AppManager is built, together with the analysis driver.
class RootParts : public AppParts, public PartLifeCycle {
 public:
  PartLifeCycle& lifeCycle() override { return *this; }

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

  bool isChangeApplied(Specification& specification) override;
  void upgradeAfterLoad(Specification& specification) override;

  void applySpecificationChange(LoadManager& loads) override;
  void upgradeAfterLoad(LoadManager& loads) override;

  void build(ResultInfo& catalogue) override;
  void copyStateFrom(ResultInfo& catalogue, const ResultInfo& old) override;

  void registerAnswers(ResultRouter& router, BridgeModel& model) override;
  void registerAnswers(ResultRouter& router, LoadManager& loads) override;
  void registerAnswers(ResultRouter& router, SplineModel& structure) override;
  void fillContext(DocumentContext& context) override;
};

// Fills the one RootParts of the program in as the AppManager's parts and the one AnalysisDriver
// as its analysis (programContext(), or a guard's context for a test).
void fillProgramContext(DocumentContext& context);
