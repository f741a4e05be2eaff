#pragma once

#include "core/AppAnalysis.h"

// The analysis of the document: the stages from the frames of the bridge model to the code
// checks, with a progress run and a cancel test between them, and the routing of data requests
// to the objects that answer them. It calls the parts the AppManager owns directly; the objects
// of one analysis are made through the manager, which owns them.
class AnalysisDriver : public AppAnalysis {
 public:
  void runAnalysis(AppManager& manager) override;
  int countAnalysisSteps(AppManager& manager) override;
  void dispatchTransport(AppManager& manager, DataTransport& record) override;

  void writeFEInputAndResults(AppManager& manager, const std::string& path) override;
  void writeFEInput(AppManager& manager, const std::string& path) override;
  void exportSAP(AppManager& manager, const std::string& path, const SAPinput& parameters) override;
};
