/*
 * Converts between a length in feet and its feet-inch text. Writing rounds once, in feet, then
 * peels off feet, inches and a reduced fraction. Reading checks the start of the text and the
 * place of the slash, then walks the characters once, sorting digits into separate strings that
 * become numbers only at the end. Non-finite values when writing, and texts without marks when
 * reading, go to RealConversion instead.
 */
#include "units/ArchitecturalConversion.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr char kFootMark = '\'';
constexpr char kInchMark = '"';

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits only, so the reading cannot meet a locale's decimal point. A digit run too long for a
// double is refused: an infinite length must never reach the model.
double digitsValue(const std::string& digits) {
  // An absent part counts as zero, so 6" needs no feet and 5' no inches.
  if (digits.empty()) return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec != std::errc()) throw ConversionError("Invalid numeric data");
  return value;
}

}  // namespace

ArchitecturalConversion::ArchitecturalConversion() : RealConversion(2, std::ios_base::fixed, 0) {}

std::string ArchitecturalConversion::toText(double feet) {
  // An infinity or NaN would make the integer casts below undefined.
  if (!std::isfinite(feet)) return RealConversion::toText(feet);

  const bool negative = feet < 0;
  const double x = std::fabs(feet);
  // The cap keeps the shift inside 64 bits however large the precision is.
  const int p = getPrecision() > 30 ? 30 : getPrecision();
  std::int64_t denominator = std::int64_t{1} << p;
  // Half the finest step rounds to the nearest fraction instead of cutting.
  const double r = x + 0.5 / (12.0 * static_cast<double>(denominator));
  // With p = 2, 5.54 feet leaves 6.48 inches; the added eighth makes 6.605, so 6 inches remain and
  // 0.605 * 4 is cut to 2/4, then reduced to 1/2. Rounding before the split lets 11.9 inches carry
  // into the next foot instead of printing as 12.
  const double wholeFeet = std::trunc(r);
  const double inches = (r - wholeFeet) * 12.0;
  const int wholeInches = static_cast<int>(inches);
  std::int64_t numerator = 0;
  if (denominator > 1) {
    numerator = static_cast<std::int64_t>(static_cast<double>(denominator) * (inches - wholeInches));
    // Zero stays even however often it is halved, so without the first test the loop would not
    // end.
    while (numerator != 0 && numerator % 2 == 0) {
      numerator /= 2;
      denominator /= 2;
    }
  }

  // Less than half the finest fraction prints as 0'-0", which has no direction.
  std::string text = negative && (wholeFeet != 0.0 || wholeInches != 0 || numerator != 0) ? "-" : "";
  text += wholeNumberText(wholeFeet);
  text += "'-";
  text += std::to_string(wholeInches);
  if (numerator != 0) {
    text += ' ';
    text += std::to_string(numerator);
    text += '/';
    text += std::to_string(denominator);
  }
  text += kInchMark;
  return text;
}

double ArchitecturalConversion::fromText(const std::string& text) {
  if (text.find(kFootMark) == std::string::npos && text.find(kInchMark) == std::string::npos)
    return RealConversion::fromText(text);

  std::size_t first = text.find_first_not_of(' ');
  first = text.find_first_not_of("+-", first);
  if (first == std::string::npos || !isDigit(text[first])) throwInvalidCharacter(text, first);

  const std::size_t slash = text.find('/');
  const bool hasFraction = slash != std::string::npos;
  std::size_t numeratorMarker = 0;
  if (hasFraction) {
    const std::size_t lastBeforeSlash =
        slash == 0 ? std::string::npos : text.find_last_not_of(' ', slash - 1);
    if (lastBeforeSlash == std::string::npos || slash + 1 == text.size()) throwInvalidData();
    // The blank before the numerator separates it from the inches: in 5'-6 1/2" it is the one
    // after the 6.
    const std::size_t blank = text.rfind(' ', lastBeforeSlash);
    numeratorMarker = blank == std::string::npos ? 0 : blank;
  }
  const std::size_t firstFootMark = text.find(kFootMark);

  std::string mainDigits, feetDigits, numeratorDigits, denominatorDigits;
  std::string* current = &mainDigits;
  bool negative = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      *current += c;
    } else if (c == kFootMark) {
      feetDigits = mainDigits;
      mainDigits.clear();
      current = &mainDigits;
    } else if (c == kInchMark) {
      const std::size_t next = text.find_first_not_of(' ', i + 1);
      if (next != std::string::npos) throwInvalidCharacter(text, next);
      break;
    } else if (c == ' ') {
      if (hasFraction && i == numeratorMarker) current = &numeratorDigits;
    } else if (c == '/') {
      // With no blank before it, as in 5'-1/2", the numerator was collected as inches and has to
      // be moved.
      if (numeratorDigits.empty()) {
        numeratorDigits = mainDigits;
        mainDigits.clear();
      }
      current = &denominatorDigits;
    } else if (c == '+') {
      continue;
    } else if (c == '-') {
      // A sign only counts in front of the feet; "5-6'" is read as 56 feet.
      if (current->empty() && (firstFootMark == std::string::npos || i < firstFootMark)) negative = true;
    } else {
      throwInvalidCharacter(text, i);
    }
  }

  // A twelfth taken as a double and multiplied, as the stored values were always computed.
  constexpr double kInchInFeet = 1.0 / 12.0;
  const double denominator = digitsValue(denominatorDigits);
  double inches = digitsValue(mainDigits);
  if (denominator != 0.0) inches += digitsValue(numeratorDigits) / denominator;
  const double value = digitsValue(feetDigits) + inches * kInchInFeet;
  // Each digit run is finite by itself, but their sum can still overflow.
  if (!std::isfinite(value)) throwInvalidData();
  // The sign covers the whole length: -5'-6" is -5.5, not -4.5.
  return negative ? -value : value;
}
