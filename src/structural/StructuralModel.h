#pragma once

#include <memory>
#include <string>

class ResultRouter;
class FE_Analysis;
class FE_DriverInterface;

// The analysis model of one analysis run: owns the FE analysis and the FE driver that names its
// objects and writes its exports. The base builds, solves and answers nothing.
class StructuralModel {
 public:
  // The driver is bound to the new analysis; a model cannot be made without one.
  explicit StructuralModel(std::unique_ptr<FE_DriverInterface> driver);
  StructuralModel(const StructuralModel&) = delete;
  StructuralModel& operator=(const StructuralModel&) = delete;
  virtual ~StructuralModel();

  virtual void buildModel() {}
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
