#pragma once

// The table the bent and abutment reaction chapters print: label columns, then the three forces
// and three moments of a support in the user's force and moment units.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reportgen/LoadCaseReport.h"

class ReportTable;

namespace load_case_report {

struct ReactionTable {
  std::unique_ptr<ReportTable> table;
  // The units of AX, VY, VZ, TX, MY and MZ, in that order.
  std::array<UnitColumn, 6> units;
};

// A table with its two heading rows written: the label headings, then AX to MZ, and beneath them
// the unit symbols over the value columns. The body rows are the caller's.
ReactionTable startReactionTable(const std::vector<std::string>& labelHeadings);

}  // namespace load_case_report
