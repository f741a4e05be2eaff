/*
 * Trims the field text, hands it to the core parsers and refuses some values they accept but a
 * field may not hold; nullopt stands for each refusal.
 */
#include "ui/ExchangeNumbers.h"

#include <cmath>
#include <limits>

#include "core/TextUtils.h"

namespace {

// Blanks and tabs around the number, as the window framework skips them.
std::string withoutBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // For a tab, a blank, 42 and a blank, first is 2 and the last is 3, so two characters stay.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<int> readExchangeInteger(const std::string& text) {
  const std::optional<long long> read = parseIntegerText(withoutBlanks(text));
  if (!read || *read < std::numeric_limits<int>::min() || *read > std::numeric_limits<int>::max())
    return std::nullopt;
  // The number 0 no longer shows a sign, so the text decides: "0" passes, "-0" does not.
  if (*read == 0) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] != '0') return std::nullopt;
  }
  return static_cast<int>(*read);
}

std::optional<double> readExchangeReal(const std::string& text) {
  const std::optional<double> read = parseRealText(withoutBlanks(text));
  if (!read || !std::isfinite(*read)) return std::nullopt;
  return read;
}

std::string exchangeIntegerText(int value) {
  return intToString(value);
}

std::string exchangeRealText(double value) {
  return realToString(value);
}
