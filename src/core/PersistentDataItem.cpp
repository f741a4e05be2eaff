#include "core/PersistentDataItem.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "core/PersistentObject.h"
#include "core/PersistentTextEncoding.h"
#include "core/TextUtils.h"

namespace {

std::string_view skipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  return text.substr(i);
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

// A leading '+' is accepted as stream extraction does; from_chars knows only '-'.
std::string_view dropPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

// The power of ten of the leading digit of a decimal number text ("0.05" gives -2, "3e4" gives 4):
// whether a value out of the double range is too large or too small. Far exponents saturate.
long decimalExponent(std::string_view number) {
  std::size_t i = 0;
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
  long position = 0;
  bool found = false;
  long integerDigits = 0;
  for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
    if (found || number[i] != '0') {
      found = true;
      ++integerDigits;
    }
  }
  if (found) position = integerDigits - 1;
  if (i < number.size() && number[i] == '.') {
    long zeros = 0;
    for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
      if (found) continue;
      if (number[i] == '0') {
        ++zeros;
      } else {
        found = true;
        position = -(zeros + 1);
      }
    }
  }
  long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) negative = number[i++] == '-';
    constexpr long kFar = 1000000;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
      exponent = std::min(kFar, exponent * 10 + (number[i] - '0'));
    if (negative) exponent = -exponent;
  }
  return position + exponent;
}

// Whether nothing but white space follows a value: "98,42", "9.84e1ft" or "0x62" read up to the
// first character that is no part of a number would pass for another number than the one meant.
bool isBlankTail(std::string_view tail) {
  return skipSpace(tail).empty();
}

}  // namespace

PersistentDataItem::PersistentDataItem(int kind, std::string name, std::uint64_t address)
    : kind_(kind), address_(address), name_(std::move(name)) {}

PersistentDataItem::PersistentDataItem(std::string name, const PersistentObject& object)
    : kind_(kObject), name_(std::move(name)), value_(object.getClassName()) {}

void PersistentDataItem::setKind(int kind) {
  switch (kind) {
    case '*':
      kind_ = kReference;
      break;
    case 'A':
    case 'T':
      kind_ = kBlock;
      break;
    case 'F':
      kind_ = kReal;
      break;
    case '}':
      kind_ = kBlockEnd;
      break;
    default:
      kind_ = kind;
      break;
  }
}

void PersistentDataItem::setValue(std::string value) {
  value_ = std::move(value);
  if (kind_ == kString) count_ = static_cast<int>(value_.size());
}

std::string PersistentDataItem::intText(int value) {
  return intToString(value);
}

std::string PersistentDataItem::realTextDigits(double value, int digits) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                    std::clamp(digits, 1, 17));
  std::string text(buffer, result.ptr);
  // The documents have always carried three exponent digits ("1e+020").
  const auto e = text.find('e');
  if (e != std::string::npos) {
    const std::size_t exponentDigits = text.size() - (e + 2);
    if (exponentDigits < 3) text.insert(e + 2, 3 - exponentDigits, '0');
  }
  return text;
}

std::string PersistentDataItem::realText(double value) {
  // Seventeen significant digits tell every double apart; fewer do for most, and the fewest of
  // 15, 16 and 17 that read back bit for bit is written.
  for (int digits = 15; digits < 17; ++digits) {
    std::string text = realTextDigits(value, digits);
    if (!std::isfinite(value)) return text;
    const std::optional<double> back = parseReal(text);
    if (back && std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(value)) return text;
  }
  return realTextDigits(value, 17);
}

std::string PersistentDataItem::boolText(bool value) {
  return value ? "true" : "false";
}

std::string PersistentDataItem::charText(char value) {
  const auto byte = static_cast<unsigned char>(value);
  if (byte > ' ' && byte < 0x7F && value != '&' && value != '<' && value != '>') return std::string(1, value);
  static const char kDigits[] = "0123456789ABCDEF";
  return std::string{'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string PersistentDataItem::identifierText(std::uint64_t identifier) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, identifier, 16);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (text.size() < 8) text.insert(0, 8 - text.size(), '0');
  return text;
}

std::optional<int> PersistentDataItem::parseInt(std::string_view text) {
  text = dropPlus(skipSpace(text));
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return std::nullopt;
  if (!isBlankTail(text.substr(static_cast<std::size_t>(result.ptr - text.data())))) return std::nullopt;
  return value;
}

namespace {

enum class RealReading { kFinite, kNonFinite, kMalformed };

// The significant digits of a decimal number text, without leading or trailing zeros ("0.0150e3"
// gives "15").
std::string significantDigits(std::string_view number) {
  std::string digits;
  for (char c : number) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (digits.empty() && c == '0') continue;
    digits.push_back(c);
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

// Whether the text after a number is how older Windows C runtimes wrote an infinity or NaN
// ("1.#INF", "-1.#IND", "1.#QNAN", "1.#SNAN"): read as far as "1." it would pass for a one.
bool isLegacyNonFiniteTail(std::string_view tail) {
  if (tail.empty() || tail[0] != '#') return false;
  std::string word;
  for (std::size_t i = 1; i < tail.size() && word.size() < 4; ++i) {
    const char c = tail[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) break;
    word.push_back(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c));
  }
  for (const char* name : {"INF", "IND", "QNAN", "SNAN", "NAN"})
    if (word.starts_with(name)) return true;
  return false;
}

RealReading readReal(std::string_view text, double& value) {
  text = dropPlus(skipSpace(text));
  value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  const std::string_view number(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
  const std::string_view tail = text.substr(number.size());
  if (result.ec == std::errc::result_out_of_range) {
    const bool negative = text[0] == '-';
    if (decimalExponent(number) < 0) {
      value = negative ? -0.0 : 0.0;
      return RealReading::kFinite;
    }
    // Fifteen digits can round the largest doubles past the range ("1.79769313486232e+308");
    // such a text still stands for the largest value. Anything larger (1e400) stands for no
    // double at all: it would read as the largest one and run through every result.
    if (decimalExponent(number) == 308 && significantDigits(number) <= "179769313486232") {
      value = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
      if (isLegacyNonFiniteTail(tail)) return RealReading::kNonFinite;
      return isBlankTail(tail) ? RealReading::kFinite : RealReading::kMalformed;
    }
    return isBlankTail(tail) || isLegacyNonFiniteTail(tail) ? RealReading::kNonFinite : RealReading::kMalformed;
  }
  if (result.ec != std::errc()) return RealReading::kMalformed;
  if (isLegacyNonFiniteTail(tail)) return RealReading::kNonFinite;
  if (!isBlankTail(tail)) return RealReading::kMalformed;
  if (!std::isfinite(value)) return RealReading::kNonFinite;
  return RealReading::kFinite;
}

}  // namespace

std::optional<double> PersistentDataItem::parseReal(std::string_view text) {
  double value = 0;
  if (readReal(text, value) != RealReading::kFinite) return std::nullopt;
  return value;
}

bool PersistentDataItem::isNonFiniteRealText(std::string_view text) {
  double value = 0;
  return readReal(text, value) == RealReading::kNonFinite;
}

bool PersistentDataItem::isIntegerBeyondRange(std::string_view text) {
  text = dropPlus(skipSpace(text));
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Digits only, past even a long long: find where they end.
    std::size_t i = text[0] == '-' ? 1 : 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return isBlankTail(text.substr(i));
  }
  if (result.ec != std::errc()) return false;
  if (!isBlankTail(text.substr(static_cast<std::size_t>(result.ptr - text.data())))) return false;
  return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max();
}

std::optional<bool> PersistentDataItem::parseBool(std::string_view text) {
  text = skipSpace(text);
  for (const bool value : {true, false}) {
    const std::string_view word = value ? "true" : "false";
    if (text.starts_with(word) && isBlankTail(text.substr(word.size()))) return value;
  }
  return std::nullopt;
}

std::optional<char> PersistentDataItem::parseChar(std::string_view text) {
  text = skipSpace(text);
  if (text.empty()) return std::nullopt;
  if (text.size() >= 4 && text[0] == '\\' && text[1] == 'x' && isHexDigit(text[2]) && isHexDigit(text[3]))
    return static_cast<char>(hexValue(text[2]) * 16 + hexValue(text[3]));
  if (static_cast<unsigned char>(text[0]) >= 0x80) {
    // A single-byte character that an older version stored and the reader turned into UTF-8.
    char32_t codePoint = 0;
    if (decodeUtf8(text, codePoint) > 0) {
      if (const auto byte = unicodeToWindows1252(codePoint)) return static_cast<char>(*byte);
    }
  }
  return text[0];
}

bool PersistentDataItem::isSingleCharText(std::string_view text) {
  text = skipSpace(text);
  if (text.empty()) return false;
  std::size_t used = 1;
  if (text.size() >= 4 && text[0] == '\\' && text[1] == 'x' && isHexDigit(text[2]) && isHexDigit(text[3])) {
    used = 4;
  } else if (static_cast<unsigned char>(text[0]) >= 0x80) {
    char32_t codePoint = 0;
    const int length = decodeUtf8(text, codePoint);
    if (length > 0 && unicodeToWindows1252(codePoint)) used = static_cast<std::size_t>(length);
  }
  return isBlankTail(text.substr(used));
}

std::optional<std::uint64_t> PersistentDataItem::parseIdentifier(std::string_view text) {
  text = skipSpace(text);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && isHexDigit(text[2]))
    text.remove_prefix(2);
  std::uint64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (result.ec != std::errc()) return std::nullopt;
  // "0000000Z" names no object: read up to the "Z" it would name none, silently.
  if (!skipSpace(text.substr(static_cast<std::size_t>(result.ptr - text.data()))).empty()) return std::nullopt;
  return value;
}
