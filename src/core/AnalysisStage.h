#pragma once

#include <optional>
#include <string_view>

// The stages an analysis passes, in their order. `pending` is no stage reached yet (nothing
// analysed, or the results made void by an edit), so every stage counts as reached from it on:
// a requirement of `pending` is always met.
enum class AnalysisStage { pending, started, fe, unfactor, pjack, factor, prestress, specCheck };

// Whether `stage` lies at or before `current` in the order above.
constexpr bool stageAtOrBefore(AnalysisStage stage, AnalysisStage current) {
  return static_cast<int>(stage) <= static_cast<int>(current);
}

// The stage's text: "pending", "started", "fe", "unfactor", "pjack", "factor", "prestress",
// "spec_check".
std::string_view analysisStageText(AnalysisStage stage);
// The stage of one of those texts; nothing for any other text.
std::optional<AnalysisStage> analysisStageFromText(std::string_view text);
