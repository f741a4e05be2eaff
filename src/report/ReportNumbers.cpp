#include "report/ReportNumbers.h"

#include <cmath>

#include "core/TextUtils.h"
#include "units/UnitConverter.h"

namespace report_numbers {

std::string fixedOrExponent(double value, int decimals) {
  return formatReal(value, decimals, std::fabs(value) >= kExponentFrom);
}

std::string valueText(double internal, UnitKey key, bool withSymbol, int decimals) {
  const double inUnit = unitConverter.fromInternal(internal, key);
  if (!(std::fabs(inUnit) >= kExponentFrom))
    return unitConverter.formatValue(internal, key, withSymbol, decimals);
  const std::string symbol = unitConverter.getUserUnitSymbol(key);
  const int places = decimals >= 0 ? decimals : unitConverter.getDisplayPrecisionSymbol(symbol);
  std::string text = fixedOrExponent(inUnit, places);
  if (withSymbol && !symbol.empty()) text += " " + symbol;
  return text;
}

}  // namespace report_numbers
