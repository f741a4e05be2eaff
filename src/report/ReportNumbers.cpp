#include "report/ReportNumbers.h"

#include <algorithm>
#include <cmath>

#include "core/TextUtils.h"
#include "units/UnitConverter.h"

namespace report_numbers {

bool needsExponent(double value, int decimals) {
  const double size = std::fabs(value);
  if (!(size >= 1.0)) return false;
  const int places = std::max(decimals, 0);
  const int before = kSignificantDigits - places;  // digits the text may show before the point
  if (before <= 0) return true;
  const double bound = std::pow(10.0, before);  // exact: a power of ten up to 1e15
  if (size >= bound) return true;
  if (size < bound - 1.0) return false;
  // Within one of the bound, the rounding may carry onto it: count what the fixed text shows.
  const std::string text = formatReal(size, places);
  const std::size_t point = text.find('.');
  return static_cast<int>(point == std::string::npos ? text.size() : point) > before;
}

std::string fixedOrExponent(double value, int decimals) {
  return formatReal(value, decimals, needsExponent(value, decimals));
}

std::string valueText(double internal, UnitKey key, bool withSymbol, int decimals) {
  const double inUnit = unitConverter.fromInternal(internal, key);
  const std::string symbol = unitConverter.getUserUnitSymbol(key);
  const int places = decimals >= 0 ? decimals : unitConverter.getDisplayPrecisionSymbol(symbol);
  if (!needsExponent(inUnit, places)) return unitConverter.formatValue(internal, key, withSymbol, decimals);
  std::string text = formatReal(inUnit, places, true);
  if (withSymbol && !symbol.empty()) text += " " + symbol;
  return text;
}

}  // namespace report_numbers
