/*
 * Sets up the locale and precision of the shared formatting stream and groups the integer digits
 * of finished number text.
 */
#include "units/NumericConversion.h"

#include <cstdlib>
#include <locale>

NumericConversionBase::NumericConversionBase() {
  stream_.imbue(std::locale::classic());
}

void NumericConversionBase::setPrecision(int n) {
  stream_.precision(std::abs(n));
}

// "-1234567.89" has its point at 8, so commas go in at 5 and 2, giving "-1,234,567.89".
std::string NumericConversionBase::insertGroupSeparators(const std::string& text, char separator) {
  if (separator == 0) return text;
  std::string result = text;
  const std::size_t point = result.find('.');
  const long p = static_cast<long>(point == std::string::npos ? result.size() : point);
  const long s = (!result.empty() && result[0] == '-') ? 1 : 0;
  // Going right to left keeps the positions still to visit unchanged by each insertion.
  for (long k = p - 3; k > s; k -= 3) result.insert(static_cast<std::size_t>(k), 1, separator);
  return result;
}
