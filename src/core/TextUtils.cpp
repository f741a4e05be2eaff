#include "core/TextUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <unordered_set>

#include "core/Gravity.h"

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// What strtol / strtod would skip and read, checked without them so that neither the locale's
// decimal point nor the C library's extra forms (hexadecimal, inf, nan) can slip in.
struct NumberSyntax {
  bool ok = false;
  bool negative = false;
  std::string_view body;    // the number without its sign
  long long exponent = 0;   // the written exponent of a real, saturated
  int leadingPosition = 0;  // decimal point position of the first non-zero digit
  bool allZero = true;
};

std::string_view skipCSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  return text.substr(i);
}

NumberSyntax scanInteger(std::string_view text) {
  NumberSyntax syntax;
  text = skipCSpace(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) syntax.negative = text[i++] == '-';
  const std::size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  syntax.ok = i > start && i == text.size();
  syntax.body = text.substr(start);
  return syntax;
}

NumberSyntax scanReal(std::string_view text) {
  NumberSyntax syntax;
  text = skipCSpace(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) syntax.negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t point = std::string_view::npos;
  int digitCount = 0;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i]))
      ++digitCount;
    else if (text[i] == '.' && point == std::string_view::npos)
      point = i;
    else
      break;
  }
  if (digitCount == 0) return syntax;
  const std::size_t mantissaEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    const std::size_t exponentStart = j;
    long long exponent = 0;
    while (j < text.size() && isDigit(text[j])) {
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      ++j;
    }
    // strtod leaves an incomplete exponent unread, so such a text is not read whole.
    if (j == exponentStart) return syntax;
    syntax.exponent = negativeExponent ? -exponent : exponent;
    i = j;
  }
  syntax.ok = i == text.size();
  syntax.body = text.substr(start);
  // Where the first non-zero digit stands: value = 0.d... * 10^(leadingPosition + exponent).
  if (point == std::string_view::npos) point = mantissaEnd;
  for (std::size_t k = start; k < mantissaEnd; ++k) {
    if (text[k] == '.' || text[k] == '0') continue;
    syntax.allZero = false;
    syntax.leadingPosition = k < point ? static_cast<int>(point - k) : -static_cast<int>(k - point - 1);
    break;
  }
  return syntax;
}

// The exact decimal expansion of a finite, positive double: value = 0.digits * 10^pointPosition,
// digits without leading or trailing zeros. Asking for at least as many digits as the value has
// gives the expansion without any rounding.
struct DecimalExpansion {
  std::string digits;
  int pointPosition = 0;
};

// At least the number of significant digits of the exact expansion, less one. The value is
// m * 2^-k with m < 2^53, or an integer of at most 309 digits; m * 2^-k = m * 5^k / 10^k, and
// m * 5^k has at most 16 + 1 + k * log10(5) digits (log10(5) < 0.699). No double has more than 767.
int exactPrecision(double value) {
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);
  const int fractionBits = 53 - binaryExponent;
  if (fractionBits <= 0) return 309;
  return std::min(770, 18 + fractionBits * 699 / 1000);
}

DecimalExpansion exactDecimal(double value) {
  std::array<char, 800> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, exactPrecision(value));
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const auto e = text.find('e');
  DecimalExpansion expansion;
  expansion.digits.reserve(e);
  for (std::size_t i = 0; i < e; ++i)
    if (isDigit(text[i])) expansion.digits.push_back(text[i]);
  const auto lastNonZero = expansion.digits.find_last_not_of('0');
  expansion.digits.resize(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  expansion.pointPosition = exponent + 1;
  return expansion;
}

// Keeps the first `kept` digits, rounding half away from zero on the exact expansion: the value
// rounds up exactly when the first dropped digit is 5 or more. A carry into a new leading digit
// moves the point one place. Fewer than one kept digit leaves no digits, unless the value rounds
// up to one unit of the last kept place.
DecimalExpansion roundDigits(const DecimalExpansion& exact, int kept) {
  DecimalExpansion rounded;
  rounded.pointPosition = exact.pointPosition;
  if (kept < 0) return rounded;
  if (kept == 0) {
    if (!exact.digits.empty() && exact.digits[0] >= '5') {
      rounded.digits = "1";
      ++rounded.pointPosition;
    }
    return rounded;
  }
  const auto keptSize = static_cast<std::size_t>(kept);
  rounded.digits = exact.digits.substr(0, keptSize);
  rounded.digits.resize(keptSize, '0');
  if (exact.digits.size() > keptSize && exact.digits[keptSize] >= '5') {
    std::size_t i = keptSize;
    while (i > 0 && rounded.digits[i - 1] == '9') rounded.digits[--i] = '0';
    if (i == 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      ++rounded.pointPosition;
    } else {
      ++rounded.digits[i - 1];
    }
  }
  return rounded;
}

// The digit string of |value| rounded to `decimals` places after the point, and the position of
// the point in it, as the C library's fcvt gives them. A zero value has no digits and the point
// at 0; a value that rounds to zero has no digits and keeps the point position of its value.
DecimalExpansion fixedDigits(double value, int decimals) {
  if (value == 0.0) return {};
  const DecimalExpansion exact = exactDecimal(std::fabs(value));
  return roundDigits(exact, exact.pointPosition + decimals);
}

double powerOfTen(int exponent) {
  // Read from text so the factor is the correctly rounded double of 10^exponent.
  const std::string text = "1e" + std::to_string(exponent);
  double factor = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), factor);
  return factor;
}

double divideByPowerOfTen(double value, int exponent) {
  if (exponent >= -300 && exponent <= 300) return value / powerOfTen(exponent);
  // 10^exponent itself would overflow or underflow: divide in two steps.
  const int half = exponent / 2;
  return value / powerOfTen(half) / powerOfTen(exponent - half);
}

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// Character starts in a UTF-8 text: every byte that is not a continuation byte.
std::vector<std::size_t> characterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || i == 0) starts.push_back(i);
  return starts;
}

// Reports print every number through formatReal, so it takes to_chars' correctly rounded text
// and keeps the exact expansion above for the only values where that text can differ: to_chars
// rounds exact halfway values to even, formatReal away from zero.
constexpr int kFastDecimals = 30;
// The longest fixed text of the fast path: 309 integer digits, the point, the decimals, a sign,
// "E", the exponent's sign and digits.
constexpr std::size_t kFastTextSize = 309 + 1 + kFastDecimals + 1 + 8;

// A value is exactly halfway between two neighbours at `decimals` places when value * 2 * 10^d
// is an odd integer; 5^d being odd, that is when value * 2^(d+1) is one. The scaling is exact.
bool isHalfway(double magnitude, int decimals) {
  const double scaled = std::ldexp(magnitude, decimals + 1);
  // From 2^53 on every double is an even integer.
  if (!(scaled < 9007199254740992.0)) return false;
  const auto whole = static_cast<std::int64_t>(scaled);
  return static_cast<double>(whole) == scaled && (whole & 1) == 1;
}

// |value| at `decimals` places into [first, last); null when only the exact path gives the text.
char* fastFixedText(double magnitude, int decimals, char* first, char* last) {
  if (isHalfway(magnitude, decimals)) return nullptr;
  const auto result = std::to_chars(first, last, magnitude, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? result.ptr : nullptr;
}

// The exponent of the scientific form: that of the leading digit of the value rounded to
// `decimals` places, or of the value itself when it rounds to zero. False when it takes the
// exact expansion to tell (a value so close below a power of ten that 17 digits round up to it).
bool fastExponent(std::string_view rounded, double magnitude, int& exponent) {
  const auto point = rounded.find('.');
  const std::string_view whole = rounded.substr(0, point);
  if (whole != "0") {
    exponent = static_cast<int>(whole.size()) - 1;
    return true;
  }
  if (point != std::string_view::npos) {
    const auto leading = rounded.find_first_not_of('0', point + 1);
    if (leading != std::string_view::npos) {
      exponent = -static_cast<int>(leading - point);
      return true;
    }
  }
  if (magnitude == 0.0) {
    exponent = 0;
    return true;
  }
  std::array<char, 40> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, 17);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const auto e = text.find('e');
  if (text.substr(0, e) == "1.00000000000000000") return false;
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  return true;
}

}  // namespace

int findInStringList(const std::string& text, const std::vector<std::string>& list, int skipIndex) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<int>(i) == skipIndex) continue;
    if (list[i] == text) return static_cast<int>(i);
  }
  return -1;
}

std::string makeUniqueName(const std::string& base, const std::vector<std::string>& existing) {
  const std::unordered_set<std::string> taken(existing.begin(), existing.end());
  for (long long k = 1;; ++k) {
    std::string candidate = base.empty() ? intToString(k) : base + " " + intToString(k);
    if (!taken.count(candidate)) return candidate;
  }
}

std::string stripTrailingNumber(const std::string& text, const std::string& defaultText) {
  const std::string s = trimRight(text);
  if (s.empty()) return defaultText;
  long long i = static_cast<long long>(s.size()) - 1;
  while (i >= 0 && s[static_cast<std::size_t>(i)] != ' ' && isDigit(s[static_cast<std::size_t>(i)])) --i;
  if (i < 0) return defaultText;
  const std::string rest = trimRight(s.substr(0, static_cast<std::size_t>(i) + 1));
  return rest.empty() ? defaultText : rest;
}

bool isIntegerText(const std::string& text) {
  return scanInteger(trimBlanks(text)).ok;
}

bool isRealText(const std::string& text) {
  return scanReal(trimBlanks(text)).ok;
}

std::optional<long long> parseIntegerText(std::string_view text) {
  const NumberSyntax syntax = scanInteger(trimBlanks(text));
  if (!syntax.ok) return std::nullopt;
  // Read the digits as a negative number so that the smallest value fits as well.
  std::string digits = syntax.negative ? "-" : "";
  digits.append(syntax.body);
  long long value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<double> parseRealText(std::string_view text) {
  const NumberSyntax syntax = scanReal(trimBlanks(text));
  if (!syntax.ok) return std::nullopt;
  double value = 0.0;
  const auto result = std::from_chars(syntax.body.data(), syntax.body.data() + syntax.body.size(), value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large fails; too small is zero, as strtod gives it.
    if (!syntax.allZero && syntax.leadingPosition + syntax.exponent > 0) return std::nullopt;
    value = 0.0;
  } else if (result.ec != std::errc() || result.ptr != syntax.body.data() + syntax.body.size()) {
    return std::nullopt;
  }
  return syntax.negative ? -value : value;
}

double readLeadingNumber(std::string_view text, bool integer, std::size_t& consumed) {
  consumed = 0;
  std::size_t pos = 0;
  while (pos < text.size() && isWhiteSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  double value = 0.0;
  const char* end = first;
  if (integer) {
    while (end != last && *end >= '0' && *end <= '9') ++end;
    if (end == first) return 0.0;
    long long whole = 0;
    if (std::from_chars(first, end, whole).ec == std::errc::result_out_of_range)
      return negative ? static_cast<double>(std::numeric_limits<long>::min())
                      : static_cast<double>(std::numeric_limits<long>::max());
    value = static_cast<double>(whole);
  } else {
    const bool hex = last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X');
    std::from_chars_result result{first, std::errc::invalid_argument};
    if (hex) result = std::from_chars(first + 2, last, value, std::chars_format::hex);
    // "0x" without hexadecimal digits is the number 0 followed by an "x".
    if (!hex || result.ptr == first + 2) result = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars takes no sign of its own here; a second sign is no number.
    if (result.ptr == first || *first == '+' || *first == '-') return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
      // Too large overflows to infinity, too small underflows to zero, as strtod gives them.
      const std::string_view digits(first, static_cast<std::size_t>(result.ptr - first));
      const std::size_t exponent = digits.find_first_of(hex ? "pP" : "eE");
      const bool large = exponent == std::string_view::npos || digits[exponent + 1] != '-';
      value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    end = result.ptr;
  }
  consumed = static_cast<std::size_t>(end - text.data());
  return negative ? -value : value;
}

void findBracket(std::span<const double> table, double value, int& lower, int& upper, char side) {
  lower = upper = -1;
  const int n = static_cast<int>(table.size());
  if (n < 2) return;
  for (int i = 1; i < n; ++i) {
    const double a = table[i - 1];
    const double b = table[i];
    if ((a < value && value < b) || (b < value && value < a)) {
      lower = i - 1;
      upper = i;
      return;
    }
  }
  const int last = n - 1;
  for (int i = 0; i < n; ++i) {
    if (table[i] != value) continue;
    lower = i == 0 ? 0 : i - 1;
    upper = i == 0 ? 1 : i;
    if (upper == last) return;
    if (side == '-') return;
    if (side == '+') {
      if (i > 0) {
        ++lower;
        ++upper;
        if (upper == last) return;
      }
      // Step over a run of equal entries to the interval where the table rises again.
      while (table[lower] == table[upper]) {
        ++lower;
        ++upper;
        if (upper == last) return;
      }
    }
  }
}

std::vector<std::string> splitWords(const std::string& text, int minCount) {
  std::vector<std::string> words;
  const std::string_view s = trimBlanks(text);
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(s.find(' ', i), s.size());
    words.emplace_back(s.substr(i, end - i));
    i = end;
  }
  while (static_cast<int>(words.size()) < minCount) words.emplace_back();
  return words;
}

std::string trimLeft(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimRight(const std::string& text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string trim(const std::string& text) {
  return std::string(trimBlanks(text));
}

std::string intToString(long long value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string realToString(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (value == 0.0) return "0.0";
  const double magnitude = std::fabs(value);
  const DecimalExpansion exact = exactDecimal(magnitude);
  DecimalExpansion rounded = roundDigits(exact, 15);
  const auto lastNonZero = rounded.digits.find_last_not_of('0');
  rounded.digits.resize(lastNonZero + 1);

  std::string text = value < 0 ? "-" : "";
  if (1e-5 < magnitude && magnitude < 1e15) {
    const int point = rounded.pointPosition;
    std::string integerPart;
    std::string fraction;
    if (point > 0) {
      const auto p = static_cast<std::size_t>(point);
      integerPart = rounded.digits.substr(0, p);
      integerPart.resize(p, '0');
      if (rounded.digits.size() > p) fraction = rounded.digits.substr(p);
    } else {
      integerPart = "0";
      fraction = std::string(static_cast<std::size_t>(-point), '0') + rounded.digits;
    }
    text += integerPart;
    // From 1e14 on all fifteen significant digits stand before the point, and none is shown.
    if (exact.pointPosition < 15) text += "." + (fraction.empty() ? std::string("0") : fraction);
    return text;
  }
  const int exponent = rounded.pointPosition - 1;
  text += rounded.digits[0];
  text += '.';
  text += rounded.digits.size() > 1 ? rounded.digits.substr(1) : std::string("0");
  text += exponent < 0 ? "e-" : "e+";
  const std::string exponentDigits = intToString(std::abs(exponent));
  if (exponentDigits.size() < 2) text += '0';
  text += exponentDigits;
  return text;
}

std::string trimNumberZeros(const std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) return text;
  std::string result = text;
  if (point > 0) {
    // Only the mantissa loses zeros: the exponent of "1.0e+20" is part of the value.
    const auto exponent = result.find_first_of("eE", point);
    std::string mantissa = result.substr(0, exponent);
    const std::string tail = exponent == std::string::npos ? std::string() : result.substr(exponent);
    while (mantissa.size() > point + 2 && mantissa.back() == '0') mantissa.pop_back();
    result = mantissa + tail;
  }
  // Leading zeros go, but one digit stays before the point.
  const auto newPoint = result.find('.');
  std::size_t leadingZeros = 0;
  while (leadingZeros < newPoint && result[leadingZeros] == '0') ++leadingZeros;
  if (newPoint > 0) result.erase(0, std::min(leadingZeros, newPoint - 1));
  return result;
}

std::string withoutZeroSign(std::string text) {
  const std::size_t sign = text.find_first_not_of(' ');
  if (sign == std::string::npos || text[sign] != '-') return text;
  std::size_t end = sign + 1;
  int zeros = 0;
  int points = 0;
  for (; end < text.size(); ++end) {
    if (text[end] == '0')
      ++zeros;
    else if (text[end] == '.')
      ++points;
    else
      break;
  }
  // Any other digit makes the value nonzero, and "-." or "-0.0.0" is no number at all.
  if (zeros == 0 || points > 1 || (end < text.size() && isDigit(text[end]))) return text;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t digits = end + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    end = digits;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end == digits) return text;
  }
  // The number must end here: "-0x1" or "-0'-6\"" are other texts.
  if (end < text.size() && text[end] != ' ') return text;
  if (sign > 0)
    text[sign] = ' ';
  else
    text.erase(0, 1);
  return text;
}

std::string formatRealExact(double value, int decimals, bool scientific) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  // Past 1100 places every double has only zeros left to show.
  decimals = std::clamp(decimals, 0, 1100);
  DecimalExpansion fixed = fixedDigits(value, decimals);
  int exponent = 0;
  if (scientific) {
    exponent = value != 0.0 ? fixed.pointPosition - 1 : fixed.pointPosition;
    fixed = fixedDigits(divideByPowerOfTen(value, exponent), decimals);
    // A mantissa that rounds up to ten at these places is one at the next power.
    if (value != 0.0 && fixed.pointPosition > 1) fixed = fixedDigits(divideByPowerOfTen(value, ++exponent), decimals);
  }
  std::string text = value < 0 ? "-" : "";
  const std::string& digits = fixed.digits;
  const int point = fixed.pointPosition;
  const auto places = static_cast<std::size_t>(decimals);
  if (decimals == 0) {
    text += digits.empty() ? std::string("0") : digits;
  } else if (point > 0) {
    const auto p = static_cast<std::size_t>(point);
    text += digits.substr(0, p);
    text += '.';
    text += digits.substr(p, places);
  } else {
    text += "0.";
    if (digits.empty())
      text.append(places, '0');
    else
      text += std::string(static_cast<std::size_t>(-point), '0') + digits;
  }
  if (scientific) {
    text += 'E';
    if (exponent >= 0) text += '+';
    text += intToString(exponent);
  }
  return value < 0 ? withoutZeroSign(std::move(text)) : text;
}

std::string formatReal(double value, int decimals, bool scientific) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (decimals > kFastDecimals) return formatRealExact(value, decimals, scientific);
  decimals = std::max(decimals, 0);
  std::array<char, kFastTextSize> buffer{};
  char* const last = buffer.data() + buffer.size();
  char* first = buffer.data();
  if (value < 0) *first++ = '-';
  const double magnitude = std::fabs(value);
  char* end = fastFixedText(magnitude, decimals, first, last);
  if (end == nullptr) return formatRealExact(value, decimals, scientific);
  if (!scientific) {
    std::string text(buffer.data(), end);
    return value < 0 ? withoutZeroSign(std::move(text)) : text;
  }

  int exponent = 0;
  if (!fastExponent(std::string_view(first, static_cast<std::size_t>(end - first)), magnitude, exponent))
    return formatRealExact(value, decimals, scientific);
  end = fastFixedText(std::fabs(divideByPowerOfTen(value, exponent)), decimals, first, last);
  if (end == nullptr) return formatRealExact(value, decimals, scientific);
  // A mantissa that rounds up to ten at these places ("10.00") is one at the next power.
  if (end - first > 1 && first[1] != '.') {
    end = fastFixedText(std::fabs(divideByPowerOfTen(value, ++exponent)), decimals, first, last);
    if (end == nullptr) return formatRealExact(value, decimals, scientific);
  }
  *end++ = 'E';
  if (exponent >= 0) *end++ = '+';
  end = std::to_chars(end, last, exponent).ptr;
  // A nonzero mantissa never shows only zeros, and -0.0 took no sign above.
  return std::string(buffer.data(), end);
}

std::string toLowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = toLowerCase(c);
  return result;
}

double dmsToDegrees(int degrees, int minutes, double seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

double densityToUnitWeight(double density) {
  return density * kInternalGravity;
}

double unitWeightToDensity(double unitWeight) {
  return unitWeight / kInternalGravity;
}

std::string removeFileExtension(const std::string& path) {
  for (std::size_t i = path.size(); i-- > 0;) {
    if (isSeparator(path[i])) return path;
    if (path[i] != '.') continue;
    // A name that starts with its only dot (".profile"), or is all dots, has no extension.
    std::size_t nameStart = i;
    while (nameStart > 0 && !isSeparator(path[nameStart - 1])) --nameStart;
    bool onlyDotsBefore = true;
    for (std::size_t j = nameStart; j < i; ++j)
      if (path[j] != '.') onlyDotsBefore = false;
    return onlyDotsBefore ? path : path.substr(0, i);
  }
  return path;
}

std::string fileNameOfPath(const std::string& path) {
  const auto last = path.find_last_of("/\\");
  return last == std::string::npos ? path : path.substr(last + 1);
}

std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty() || text.empty()) return text;
  std::string result = text;
  std::size_t position = 0;
  while ((position = result.find(from, position)) != std::string::npos) {
    result.replace(position, from.size(), to);
    position += to.size();
  }
  return result;
}

std::string abbreviateText(const std::string& text, int maxLength, const std::string& mode) {
  // Lengths count characters, so a multi-byte character is never cut in two.
  const std::vector<std::size_t> starts = characterStarts(text);
  const int length = static_cast<int>(starts.size());
  if (maxLength <= 0 || length <= maxLength) return text;
  auto firstChars = [&](int count) { return text.substr(0, starts[static_cast<std::size_t>(count)]); };
  auto lastChars = [&](int count) { return text.substr(starts[static_cast<std::size_t>(length - count)]); };
  const int k = maxLength - 3;
  if (k <= 0) return firstChars(maxLength);
  if (mode == "beg") return "..." + lastChars(k);
  if (mode == "mid") return firstChars(k / 2) + "..." + lastChars(k - k / 2);
  if (mode == "end") return firstChars(k) + "...";
  return {};
}
