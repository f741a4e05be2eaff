#pragma once

#include <memory>
#include <string>

class AppSettings;
class BridgeModel;
class FE_Analysis;
class FE_DriverInterface;
class LoadManager;
class ResultRouter;

// What a structural model is built from: the document's bridge, the loads to apply to it and the
// settings of the analysis (the influence step). Any may be missing: a missing bridge builds an
// empty frame, missing loads apply none.
struct StructuralSources {
  const BridgeModel* bridge = nullptr;
  const LoadManager* loads = nullptr;
  const AppSettings* settings = nullptr;
};

// The analysis model of one analysis run: owns the FE analysis and the FE driver that names its
// objects and writes its exports. The base builds, solves and answers nothing.
class StructuralModel {
 public:
  // The driver is bound to the new analysis; a model cannot be made without one.
  explicit StructuralModel(std::unique_ptr<FE_DriverInterface> driver);
  StructuralModel(const StructuralModel&) = delete;
  StructuralModel& operator=(const StructuralModel&) = delete;
  virtual ~StructuralModel();

  virtual void buildModel(const StructuralSources& sources) { (void)sources; }
  virtual void clearModel() {}
  virtual void solve() {}
  virtual std::string getClassName() const { return "StructuralModel"; }
  // Registers the requests the model answers once its solution counts.
  virtual void answerRequests(ResultRouter& router) { (void)router; }

  FE_Analysis& getAnalysis() { return *analysis_; }
  const FE_Analysis& getAnalysis() const { return *analysis_; }
  FE_DriverInterface& getDriver() { return *driver_; }

 protected:
  // Declared in this order so that the driver goes before the analysis it points to.
  std::unique_ptr<FE_Analysis> analysis_;
  std::unique_ptr<FE_DriverInterface> driver_;
};
