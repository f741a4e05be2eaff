#pragma once

#include "core/AppAnalysis.h"

// The analysis of the document: the stages from the frames of the bridge model to the code
// checks, with a progress run and a cancel test between them. It calls the parts the AppManager
// owns directly; the objects of one analysis are made through the manager, which owns them (and
// registers what they answer with the document's result router).
class AnalysisDriver : public AppAnalysis {
 public:
  void runAnalysis(AppManager& manager) override;
  int countAnalysisSteps(AppManager& manager) override;

  void writeFEInputAndResults(AppManager& manager, const std::string& path) override;
  void writeFEInput(AppManager& manager, const std::string& path) override;
  void exportSAP(AppManager& manager, const std::string& path, const SAPinput& parameters) override;
};
