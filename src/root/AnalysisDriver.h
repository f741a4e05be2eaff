#pragma once

#include <string>
#include <vector>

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

// Asked before an analysis is started from a batch run: the message when the document gives it
// nothing to work on (no bridge, or a bridge without spans), else empty. The driver itself would
// solve an empty frame and pass every stage, which reads as success.
std::string nothingToAnalyse(const AppManager& manager);

// Whether the last analysis got as far as a solved FE model; one that stopped before (no active
// loads) has told the user why.
bool analysisWasPerformed(const AppManager& manager);

// What the last analysis produced, one line each, for the end of a batch run: only what exists.
// The report file is not among them; the batch says where it wrote it once it has.
std::vector<std::string> describeAnalysisProducts(const AppManager& manager);

// How an analysis without results ends for the user: one wording, which the batch log and the
// window (its box and its report's title page) both use.

// The words of a cancel.
inline constexpr const char* kAnalysisCanceled = "The analysis has been canceled";

// Why the analysis has no results, one message each as the batch logs them: a cancel says only
// that; otherwise what the engine reported on the way, in order, then the error that ended it
// (empty when none), said once though the engine reported it too.
std::vector<std::string> analysisStopReasons(std::vector<std::string> reported, const std::string& error,
                                             bool canceled);
// The reasons as one text, a blank line between two: what the manager keeps for the report.
std::string stopReasonText(const std::vector<std::string>& reasons);
