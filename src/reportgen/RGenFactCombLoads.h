#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "loads/MemberKind.h"
#include "report/ReportGenBase.h"
#include "reportgen/FactoredReport.h"

class BridgePoint;
class LoadCase;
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

  void writeCombinationStage(ReportChapter& chapter, MemberKind memberKind, const LoadComb& combination,
                             const LoadStage& stage) const;
  void writeSpanTables(ReportChapter& chapter, Span& span, const LoadComb& combination,
                       const LoadStage& stage) const;

 private:
  // Every span and combination lays out the same cases and labels the same points: both are
  // worked out once per chapter, not once per table.
  const std::vector<factored_report::GroupLayout>& layoutsOf(const std::vector<LoadCase*>& cases) const;
  const std::string& locationOf(const BridgePoint& point) const;

  mutable std::vector<LoadCase*> laidOutCases_;
  mutable std::vector<factored_report::GroupLayout> layouts_;
  mutable std::unordered_map<const BridgePoint*, std::string> locations_;
};
