#pragma once

// What the flexure span tables share: a column's unit, factor and decimals, and its cells.

#include <string>

#include "core/TextUtils.h"
#include "reportgen/LoadCaseReport.h"

namespace flexure_report {

using load_case_report::UnitColumn;

// The user's unit of the quantity key, its factor from internal units and its decimals (the
// unit's display precision unless given).
inline UnitColumn keyed(UnitKey key, int decimals = -1) {
  return load_case_report::userUnitColumn(key, decimals);
}

// A column without a quantity: no unit text, the factor and decimals the table gives.
inline UnitColumn plain(double factor, int decimals) {
  UnitColumn column;
  column.factor = factor;
  column.decimals = decimals;
  return column;
}

inline std::string cell(double value, const UnitColumn& column) {
  return formatReal(value * column.factor, column.decimals);
}

inline std::string yesNo(bool value) {
  return value ? "Yes" : "No";
}

}  // namespace flexure_report
