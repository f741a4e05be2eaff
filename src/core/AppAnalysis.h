#pragma once

#include <string>

class AppManager;
class SAPinput;

// The analysis sequence of the document. It calls the parts above core directly, so it lives at
// the top of the engine (src/root), which installs it once; AppManager forwards its analysis
// operations to it. Tests install their own.
class AppAnalysis {
 public:
  virtual ~AppAnalysis() = default;

  virtual void runAnalysis(AppManager& manager) = 0;
  // Progress steps of an analysis of the manager's current objects.
  virtual int countAnalysisSteps(AppManager& manager) = 0;

  virtual void writeFEInputAndResults(AppManager& manager, const std::string& path) = 0;
  virtual void writeFEInput(AppManager& manager, const std::string& path) = 0;
  virtual void exportSAP(AppManager& manager, const std::string& path, const SAPinput& parameters) = 0;
};

// The implementation AppManager uses when it is not given one. Not owned.
void installAppAnalysis(AppAnalysis* analysis);
AppAnalysis* getAppAnalysis();
