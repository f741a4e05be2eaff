#pragma once

// What the reports of factored loads share: the component labels and the value columns a load
// case's priority list gives.

#include <string>
#include <vector>

#include "reportgen/LoadCaseReport.h"

class LoadCase;

namespace factored_report {

// "AX" ... "MZ" for components 0 to 5; empty for any other.
std::string componentLabel(int component);

// One column per entry of the case's priority list: the label with its maximise sign, the
// user's unit of the component, its factor and decimals (below 0: the unit's precision).
struct CaseColumn {
  std::string label;
  load_case_report::UnitColumn unit;
};
std::vector<CaseColumn> caseColumns(const LoadCase& loadCase, int decimals);
// The same with the force and moment columns already looked up.
std::vector<CaseColumn> caseColumns(const LoadCase& loadCase, const load_case_report::UnitColumn& force,
                                    const load_case_report::UnitColumn& moment);

// The combined-loads tables' groups: 0 moment cases (MZ and its companion), 1 shear cases (VY and
// two companions), 2 cases of one component; -1 for a case that fits none.
int caseGroup(const LoadCase& loadCase);

// The cases of one group laid out in a table: each takes its columns from column 2 on, in list
// order, moment and shear cases followed by a blank column. The table holds at least 8 columns
// and widens to what its cases need rather than lose one.
struct PlacedCase {
  const LoadCase* loadCase = nullptr;
  int firstColumn = 0;
  std::vector<CaseColumn> columns;
};
struct GroupLayout {
  std::vector<PlacedCase> cases;
  int columnCount = 8;
};
GroupLayout layOutGroup(const std::vector<LoadCase*>& cases, int group);

}  // namespace factored_report
