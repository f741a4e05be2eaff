#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/AnalysisStage.h"
#include "core/AppObject.h"
#include "core/AppParts.h"
#include "core/DocumentContext.h"
#include "core/FieldLines.h"
#include "core/ResultRouter.h"

class AppAnalysis;
class AppSettings;
class SAPinput;
class CommandHistory;
class ProgramVersion;

// The root of the document's data and the one object through which every subsystem reaches the
// model, the loads, the specification, the user units, the settings, the command history, the
// result catalogue, the report and graph managers and the objects of the current analysis.
// The newest manager is the open document: its context is the one documentContext() answers with.
// The parts that live above core are created, persisted and deleted through an AppParts
// implementation, which also fills the context's services from them and registers what they
// answer with the context's result router; the analysis is an AppAnalysis. The top of the engine
// fills both into the program's context (programContext()), below every document's.
class AppManager : public AppObject {
 public:
  // Uses the given parts implementation, or else the one of the context in effect now (the
  // program's, or a guard's over it); throws std::logic_error when neither exists. Makes its
  // context the open document's before it creates any part, so the parts' constructors can
  // already reach it. The analysis is the given one, or else the one its context answers with
  // when an analysis operation is called.
  explicit AppManager(AppParts* parts = nullptr, AppAnalysis* analysis = nullptr);
  ~AppManager() override;
  AppManager(const AppManager&) = delete;
  AppManager& operator=(const AppManager&) = delete;

  std::string getClassName() const override { return "AppManager"; }
  // Carries the name only and owns no parts; it does not become the open document.
  AppManager* clone() const override;
  void persist(Persistence& persistence) override;

  // Document life cycle.
  void reset();
  void clear();
  void afterLoad();

  ProgramVersion* getProgramVersion() const { return programVersion_.get(); }
  CommandHistory* getCommandHistory() const { return commandHistory_.get(); }
  AppSettings* getAppSettings() const { return settings_.get(); }
  UnitsCfg* getUnitsCfg() const { return userUnits_.get(); }
  int getUserUnitSystem() const { return userUnitSystem_; }
  Specification* getSpecification() const { return specification_.get(); }
  BridgeModel* getBridgeModel() const { return bridgeModel_.get(); }
  LoadManager* getLoadManager() const { return loadManager_.get(); }
  SplineModel* getSplineModel() const { return splineModel_.get(); }
  PrestressLossManager* getPrestressLossManager() const { return lossManager_.get(); }
  PSdesigner* getPSdesigner() const { return designer_.get(); }
  SpecCheckDriver* getSpecCheckDriver() const { return checkDriver_.get(); }
  ResultInfo* getResultInfo() const { return resultInfo_.get(); }
  ReportManager* getReportManager() const { return reportManager_.get(); }
  GraphManager* getGraphManager() const { return graphManager_.get(); }
  bool isBatchMode() const { return batchMode_; }
  AppParts& getParts() const { return *parts_; }
  // What this document's objects reach outside their own folder.
  DocumentContext& context() { return context_; }
  const DocumentContext& context() const { return context_; }

  // The line of the document file that the object's field was read from (see FieldLines), while
  // the document is as it was read; 0 once anything has been done to it (an undone edit may have
  // put other objects in place), after a save, and for what no file held.
  template <class T>
  int fieldLine(const T* object, const std::string& path) const {
    return isAsRead() ? fieldLines_.lineOf(object, path) : 0;
  }

  // Copies the unit choices into the user units; the user unit system is left alone.
  void setUnitsCfg(const UnitsCfg& units);
  // 0 SI, 1 US.
  void setUserUnitSystem(int system);
  void applySpecificationChange();
  // The results of the last analysis no longer count.
  void resetStatus();
  void rebuildResultInfo();
  // There is no way back: batch runs stay batch runs.
  void setBatchMode() { batchMode_ = true; }

  // Analysis: forwarded to the AppAnalysis; each throws std::logic_error when there is none.
  void runAnalysis();
  int countAnalysisSteps();
  AnalysisStage getStage() const { return stage_; }
  // `pending` always counts as reached.
  bool stageReached(AnalysisStage stage) const;
  // Why the last analysis has no results (it failed, was cancelled or was refused), as the user
  // was told; empty when nobody said. Whoever ran it sets it; it goes with the stage pending.
  const std::string& getStopReason() const { return stopReason_; }
  void setStopReason(std::string reason) { stopReason_ = std::move(reason); }

  // Files of the structural model; they need a completed finite-element solution and report an
  // error through reportError otherwise.
  void writeFEInputAndResults(const std::string& path);
  void writeFEInput(const std::string& path);
  void exportSAP(const std::string& path, const SAPinput& parameters);
  // The names the document's file commands know these two by.
  void saveFEResults(const std::string& path) { writeFEInputAndResults(path); }
  void saveFEInput(const std::string& path) { writeFEInput(path); }

  // For the analysis: the stage it has passed, and the objects that live for one analysis,
  // made through the parts and owned here. The structural model's answers are registered once
  // the stage `fe` is reached and withdrawn when the stage falls back before it.
  void setStage(AnalysisStage stage);
  void deleteAnalysisObjects();
  PrestressLossManager& makePrestressLossManager();
  PSdesigner& makePSdesigner();
  SplineModel& makeSplineModel();
  SpecCheckDriver& makeSpecCheckDriver();

 private:
  struct CloneTag {};
  AppManager(const AppManager& other, CloneTag);

  template <class Part>
  using Owned = std::unique_ptr<Part, PartDeleter<Part>>;
  template <class Part>
  Owned<Part> own(Part* part) {
    return Owned<Part>(part, PartDeleter<Part>{parts_});
  }
  // The slot takes the new part; the old one goes once the new one is in place.
  template <class Part>
  Part& replace(Owned<Part>& slot, Part* made) {
    slot = own(made);
    return *slot;
  }

  bool isAsRead() const;
  void replaceUserUnits(int preset);
  void routeStructuralResults();
  AppAnalysis& analysis();
  // The parts fill the context's services again from the document's parts as they are now.
  void refreshContext();
  // The model leaves the context before it is deleted.
  void dropBridgeModel();

  AppParts* parts_ = nullptr;
  AppAnalysis* analysis_ = nullptr;
  // Declared before the parts, so it outlives them: their destructors may still reach it.
  DocumentContext context_{*this};
  FieldLines fieldLines_;
  std::unique_ptr<ProgramVersion> programVersion_;
  std::unique_ptr<CommandHistory> commandHistory_;
  std::unique_ptr<AppSettings> settings_;
  Owned<UnitsCfg> userUnits_;
  int userUnitSystem_ = 1;
  Owned<Specification> specification_;
  Owned<BridgeModel> bridgeModel_;
  Owned<LoadManager> loadManager_;
  AnalysisStage stage_ = AnalysisStage::pending;
  std::string stopReason_;
  Owned<SplineModel> splineModel_;
  Owned<PrestressLossManager> lossManager_;
  Owned<PSdesigner> designer_;
  Owned<SpecCheckDriver> checkDriver_;
  Owned<ResultInfo> resultInfo_;
  Owned<ReportManager> reportManager_;
  Owned<GraphManager> graphManager_;
  bool batchMode_ = false;
};

// The open document's manager (documentContext().document()), or null while none is open.
AppManager* getAppManager();
