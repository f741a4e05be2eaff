#pragma once

#include <string>

class AppManager;
class SAPinput;

// The analysis sequence of the document. It calls the parts above core directly, so it lives at
// the top of the engine (src/root), which fills it into the program's context once; AppManager
// forwards its analysis operations to it. Tests fill in their own.
class AppAnalysis {
 public:
  static constexpr const char* kServiceName = "analysis";

  virtual ~AppAnalysis() = default;

  virtual void runAnalysis(AppManager& manager) = 0;
  // Progress steps of an analysis of the manager's current objects.
  virtual int countAnalysisSteps(AppManager& manager) = 0;

  virtual void writeFEInputAndResults(AppManager& manager, const std::string& path) = 0;
  virtual void writeFEInput(AppManager& manager, const std::string& path) = 0;
  virtual void exportSAP(AppManager& manager, const std::string& path, const SAPinput& parameters) = 0;
};
