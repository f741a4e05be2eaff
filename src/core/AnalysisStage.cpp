/*
 * Converts stages to texts and back through one table indexed by enum value.
 */
#include "core/AnalysisStage.h"

#include <array>
#include <cstddef>

namespace analysis_stage {

// The order must match the enumerators: specCheck is 7, so "spec_check" stands last.
constexpr std::array<std::string_view, 8> kTexts{"pending", "started", "fe",        "unfactor",
                                                 "pjack",   "factor",  "prestress", "spec_check"};

}  // namespace analysis_stage

std::string_view analysisStageText(AnalysisStage stage) {
  // A value past the table throws std::out_of_range.
  return analysis_stage::kTexts.at(static_cast<std::size_t>(stage));
}

std::optional<AnalysisStage> analysisStageFromText(std::string_view text) {
  for (std::size_t i = 0; i < analysis_stage::kTexts.size(); ++i)
    if (analysis_stage::kTexts[i] == text) return static_cast<AnalysisStage>(i);
  return std::nullopt;
}
