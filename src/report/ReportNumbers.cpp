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

namespace {

// formatReal's text with an exponent, its mantissa between 1 and 10. formatReal takes the
// exponent from the value rounded to the decimals, so a mantissa that only rounds up to ten at
// its own decimals comes out as "10.00E+14" (999999999999999 with two): carried into the
// exponent here, "1.00E+15".
std::string exponentText(double value, int decimals) {
  std::string text = formatReal(value, decimals, true);
  const std::size_t first = text.front() == '-' ? 1 : 0;
  const std::size_t mark = text.find('E');
  if (mark == std::string::npos || text.compare(first, 2, "10") != 0) return text;
  const int exponent = std::stoi(text.substr(mark + 1)) + 1;
  const int places = std::max(decimals, 0);
  return text.substr(0, first) + "1" +
         (places > 0 ? "." + std::string(static_cast<std::size_t>(places), '0') : "") + "E" +
         (exponent >= 0 ? "+" : "") + std::to_string(exponent);
}

}  // namespace

std::string fixedOrExponent(double value, int decimals) {
  return needsExponent(value, decimals) ? exponentText(value, decimals) : formatReal(value, decimals);
}

std::string valueText(double internal, UnitKey key, bool withSymbol, int decimals) {
  const double inUnit = unitConverter.fromInternal(internal, key);
  const std::string symbol = unitConverter.getUserUnitSymbol(key);
  const int places = decimals >= 0 ? decimals : unitConverter.getDisplayPrecisionSymbol(symbol);
  if (!needsExponent(inUnit, places)) return unitConverter.formatValue(internal, key, withSymbol, decimals);
  std::string text = exponentText(inUnit, places);
  if (withSymbol && !symbol.empty()) text += " " + symbol;
  return text;
}

}  // namespace report_numbers
