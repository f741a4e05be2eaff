/*
 * Turns an angle in degrees into degree, minute and second text and reads such text back. Writing
 * splits the value, lets the base class format the seconds with the instance's precision, and then
 * carries any rounding upwards. Reading strips blanks, takes off a leading minus, looks for the
 * three kinds of mark in order and adds up the parts in degrees.
 */
#include "units/DMSAngleConversion.h"

#include <cmath>
#include <cstring>

#include "core/Constants.h"

namespace {

// The degree sign is UTF-8, two bytes; the other marks are single ASCII characters.
constexpr const char* kDegreeMarks[] = {kDegreeSign, "^", "d", "D", nullptr};
constexpr const char* kMinuteMarks[] = {"'", "m", "M", nullptr};
constexpr const char* kSecondMarks[] = {"\"", "s", "S", nullptr};

}  // namespace

DMSAngleConversion::DMSAngleConversion() : RealConversion(2, std::ios_base::fixed, 0) {}

std::string DMSAngleConversion::toText(double degrees) {
  if (!std::isfinite(degrees)) return RealConversion::toText(degrees);

  const bool negative = degrees < 0;
  const double a = std::fabs(degrees);
  double wholeDegrees = std::trunc(a);
  const double minutes = (a - wholeDegrees) * 60.0;
  int wholeMinutes = static_cast<int>(minutes);
  const double seconds = (minutes - wholeMinutes) * 60.0;

  // The call is qualified because a plain toText would dispatch back to the angle form and
  // recurse.
  std::string secondsText = RealConversion::toText(seconds);
  // Rounding can reach a full minute; the carry keeps "60" out of the text.
  if (secondsText.compare(0, 2, "60") == 0) {
    secondsText = "0";
    // With two decimals, 29.9999999 splits into 59 minutes and "60.00" seconds; both carries turn
    // it into 30°0'0".
    if (++wholeMinutes == 60) {
      wholeMinutes = 0;
      wholeDegrees += 1.0;
    }
  }

  // An angle that rounds to 0°0'0.00" has no direction.
  const bool zero = wholeDegrees == 0.0 && wholeMinutes == 0 &&
                    secondsText.find_first_not_of("0.") == std::string::npos;
  std::string text;
  if (negative && !zero) text += '-';
  text += wholeNumberText(wholeDegrees);
  text += kDegreeSign;
  text += std::to_string(wholeMinutes);
  text += '\'';
  text += secondsText;
  text += '"';
  return text;
}

// The earliest position wins, whatever the order of the list, which must end in nullptr.
// markLength stays untouched when nothing is found.
std::size_t DMSAngleConversion::findMark(const std::string& text, std::size_t pos, const char* const* marks,
                                         std::size_t& markLength) {
  for (std::size_t i = pos; i < text.size(); ++i) {
    for (const char* const* mark = marks; *mark != nullptr; ++mark) {
      const std::size_t length = std::strlen(*mark);
      if (text.compare(i, length, *mark) == 0) {
        markLength = length;
        return i;
      }
    }
  }
  return std::string::npos;
}

double DMSAngleConversion::fromText(const std::string& input) {
  std::string text = removeBlanks(input);
  if (text.empty()) return 0.0;

  // readNumber accepts exponents, so they have to be refused here.
  const std::size_t exponent = text.find_first_of("eE");
  if (exponent != std::string::npos) throwInvalidCharacter(text, exponent);

  bool negative = false;
  // Searching from the end also catches a second minus, as in "--5".
  const std::size_t minus = text.rfind('-');
  if (minus != std::string::npos) {
    if (minus != 0) throwInvalidCharacter(text, minus);
    text.erase(0, 1);
    negative = true;
  }

  static constexpr const char* const* kMarkKinds[] = {kDegreeMarks, kMinuteMarks, kSecondMarks};
  static constexpr double kDivisors[] = {1.0, 60.0, 3600.0};
  double value = 0.0;
  double remainderDivisor = 1.0;
  std::size_t pos = 0;
  for (int kind = 0; kind < 3; ++kind) {
    std::size_t markLength = 0;
    const std::size_t mark = findMark(text, pos, kMarkKinds[kind], markLength);
    // An absent kind is skipped: 12°15" gives 12 + 15/3600.
    if (mark == std::string::npos) continue;
    value += readNumber(text.substr(pos, mark - pos)) / kDivisors[kind];
    remainderDivisor *= 60.0;
    pos = mark + markLength;
  }
  // After a degree mark alone, an unmarked tail counts as minutes: 12°30 gives 12 + 30/60 = 12.5.
  if (pos < text.size()) value += readNumber(text.substr(pos)) / remainderDivisor;

  // The sign covers the whole sum, so -12°30' is -12.5 and not -11.5.
  return negative ? -value : value;
}
