#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class LoadComb;
class LoadStage;
class ReportChapter;
class Span;

// The combined span forces of every combination and stage: per span, the governing and
// associated components of the moment cases, of the shear cases and of the single-component
// cases at every result point.
class RGenFactCombLoads : public ReportGenBase {
 public:
  explicit RGenFactCombLoads(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenFactCombLoads"; }

  void writeCombinationStage(ReportChapter& chapter, const std::string& memberKind, const LoadComb& combination,
                             const LoadStage& stage) const;
  void writeSpanTables(ReportChapter& chapter, Span& span, const LoadComb& combination,
                       const LoadStage& stage) const;
};
