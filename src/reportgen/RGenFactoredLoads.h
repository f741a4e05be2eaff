#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"
#include "reportgen/FactoredReport.h"
#include "reportgen/LoadCaseReport.h"

class FactoredResponse;
class LoadCase;
class ReportChapter;
class Span;

// How every load combination is assembled at every span result point: for each combination,
// stage and load case, the factored contribution of every load with how it was factored, and
// the combination's total.
class RGenFactoredLoads : public ReportGenBase {
 public:
  explicit RGenFactoredLoads(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenFactoredLoads"; }

  void writeSpan(ReportChapter& chapter, Span& span) const;
  void writeResponseTable(ReportChapter& chapter, const FactoredResponse& response) const;

 private:
  // What every table of one load case shares: its value columns and its two heading rows.
  struct CaseLayout {
    std::vector<factored_report::CaseColumn> columns;
    std::vector<std::string> labels;
    std::vector<std::string> units;
    std::string priorityText;
  };
  CaseLayout layOutCase(const LoadCase* loadCase) const;
  // The table titled with title followed by the case's priority text.
  void writeResponseTable(ReportChapter& chapter, const FactoredResponse& response, const CaseLayout& layout,
                          const std::string& title) const;

  // The user's force and moment units, looked up once per chapter for its many tables.
  load_case_report::UnitColumn force_;
  load_case_report::UnitColumn moment_;
};
