#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/AnalysisStage.h"

class AppManager;
class BridgePoint;
class FlexureFaceResults;
class ResultCheck;
struct ShearCheckResults;

// The net behind every input rule: an analysis whose results hold a number that is not finite
// (an infinity or a NaN, from an input far outside its range) fails naming the first such result,
// instead of handing the reports and the batch summary "inf" and "nan" as if it had succeeded.
//
// The results are read in the order the analysis makes them, so the first one found is where the
// fault entered and not one of its consequences: the unfactored results of each load at every
// result point (the structural model's answers, the live-load envelopes of every load case),
// camber and hinge curl, the factored responses of every combination, stage and load case, the
// prestress stress checks, then the code checks. Each value is looked at once, which costs far
// less than making it.
struct NonFiniteResult {
  // What the value is and where, in the report's words: "the unfactored MZ of \"Dead Load\" at
  // Span 1  (12.30 ft)".
  std::string what;
  double value = 0.0;
  // The last stage whose results are all finite: what a failed analysis may still show.
  AnalysisStage lastSoundStage = AnalysisStage::started;
};

// The first result of the manager's analysis that is not finite; nothing when every one is.
std::optional<NonFiniteResult> findNonFiniteResult(const AppManager& manager);

// The first value that is not finite among the code-check records of span points, in the order
// given: the flexure faces (each its strength, service and fatigue checks and its capacity) and
// the shear records (each case's checks).
std::optional<NonFiniteResult> findNonFiniteCheck(const std::vector<FlexureFaceResults*>& faces,
                                                  const std::vector<ShearCheckResults*>& shear);

// The user's message of the result: what it is, where, and what to look at.
std::string nonFiniteResultMessage(const NonFiniteResult& result);

// Called by the analysis once it has made every result, before it counts as complete: when a result
// is not finite, the analysis goes back to the last stage whose results are sound and fails with
// nonFiniteResultMessage (reportError), like any other failed analysis.
void refuseNonFiniteResults(AppManager& manager);
