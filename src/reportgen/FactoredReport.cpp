/*
 * Turns a load case's component priority list into labelled value columns with units, sorts cases
 * into table groups by the shape of that list, and sets the cases of one group side by side. The
 * layout calls the grouping test first and builds columns just for the cases that pass it, so the
 * columns and their positions come from the same priority list. Nothing is kept between calls.
 */
#include "reportgen/FactoredReport.h"

#include <algorithm>

#include "loads/LoadCase.h"
#include "units/UnitKeys.h"

namespace factored_report {

std::string componentLabel(int component) {
  static const char* const kLabels[] = {"AX", "VY", "VZ", "TX", "MY", "MZ"};
  return component >= 0 && component <= 5 ? kLabels[component] : std::string();
}

std::vector<CaseColumn> caseColumns(const LoadCase& loadCase, int decimals) {
  // The user's units are looked up once per table, not once per cell.
  return caseColumns(loadCase, load_case_report::userUnitColumn(unit_key::kForce, decimals),
                     load_case_report::userUnitColumn(unit_key::kMoment, decimals));
}

std::vector<CaseColumn> caseColumns(const LoadCase& loadCase, const load_case_report::UnitColumn& force,
                                    const load_case_report::UnitColumn& moment) {
  const std::vector<int> priority = loadCase.getDOFpriority();
  const std::vector<char> signs = loadCase.getDOFmaximize();
  std::vector<CaseColumn> columns;
  columns.reserve(priority.size());
  for (std::size_t i = 0; i < priority.size(); ++i) {
    CaseColumn column;
    column.label = componentLabel(priority[i]);
    // A case read from a document may carry fewer signs than components.
    const char sign = i < signs.size() ? signs[i] : ' ';
    if (sign != ' ' && sign != '\0') column.label += sign;
    // Components 0 to 2 (AX, VY, VZ) print in the force unit, 3 to 5 (TX, MY, MZ) in the moment
    // unit.
    column.unit = priority[i] >= 3 ? moment : force;
    columns.push_back(std::move(column));
  }
  return columns;
}

int caseGroup(const LoadCase& loadCase) {
  const std::vector<int> priority = loadCase.getDOFpriority();
  if (priority.size() == 2 && priority[0] == LoadCase::kMZ) return 0;
  if (priority.size() == 3 && priority[0] == LoadCase::kVY) return 1;
  if (priority.size() == 1) return 2;
  return -1;
}

GroupLayout layOutGroup(const std::vector<LoadCase*>& cases, int group) {
  constexpr int kMinimumColumns = 8;
  GroupLayout layout;
  int next = 2;
  int lastValueColumn = 1;
  for (const LoadCase* loadCase : cases) {
    if (loadCase == nullptr || caseGroup(*loadCase) != group) continue;
    PlacedCase entry{loadCase, next, caseColumns(*loadCase, 2)};
    const int count = static_cast<int>(entry.columns.size());
    // Taken before the separator is added: two cases of group 0 fill columns 2-3 and 5-6, so the
    // last value column is 6 and the minimum of 8 holds; a third case fills 8-9 and widens the
    // table to 9.
    lastValueColumn = next + count - 1;
    next += count + (group == 2 ? 0 : 1);
    layout.cases.push_back(std::move(entry));
  }
  // A blank column after the last case needs no room of its own.
  layout.columnCount = std::max(kMinimumColumns, lastValueColumn);
  return layout;
}

}  // namespace factored_report
