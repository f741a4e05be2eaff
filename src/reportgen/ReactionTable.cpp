/*
 * Prepares a reaction table for its callers by sizing and styling it and writing both heading
 * rows, then returns it with the unit of each value column.
 */
#include "reportgen/ReactionTable.h"

#include "report/ReportGenBase.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "units/UnitKeys.h"

namespace load_case_report {

ReactionTable startReactionTable(const std::vector<std::string>& labelHeadings) {
  // Two label headings give 2 + 6 = 8 columns, the length that both heading rows below reach as
  // well.
  const int columns = static_cast<int>(labelHeadings.size()) + 6;
  ReactionTable made;
  made.table = std::make_unique<ReportTable>(2, columns, 0, 2, 11.0, 1.25, 4, 9, 9);
  ReportTable& table = *made.table;
  table.setHeaderStyle(ReportGenBase::tableHeaderStyle);
  table.setBodyStyle(ReportGenBase::tableBodyStyle);
  table.setGridLines(false);

  const UnitColumn force = userUnitColumn(unit_key::kForce);
  const UnitColumn moment = userUnitColumn(unit_key::kMoment);
  made.units = {force, force, force, moment, moment, moment};
  std::vector<std::string> names = labelHeadings;
  // Empty symbols under the labels shift the six units right, so that each stands beneath its own
  // value column.
  std::vector<std::string> symbols(labelHeadings.size(), "");
  for (const char* name : {"AX", "VY", "VZ", "TX", "MY", "MZ"}) names.emplace_back(name);
  for (const UnitColumn& unit : made.units) symbols.push_back(unit.symbol);
  table.setRow(names, 1);
  table.setRow(symbols, 2);
  table.setRowAlignment(1, ReportText::right);
  table.setRowAlignment(2, ReportText::right);
  return made;
}

}  // namespace load_case_report
