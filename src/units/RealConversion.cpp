/*
 * Writes doubles as decimal text and reads them back strictly. Writing goes through the inherited
 * output stream, then drops the sign of a zero and groups the digits. Reading removes blanks,
 * checks the syntax by hand so that an error can name its character, and only then lets the input
 * stream compute the value. Both streams are reused, so each call first resets what the previous
 * one left, and one instance must not convert on two threads at once.
 */
#include "units/RealConversion.h"

#include <charconv>
#include <locale>

#include "core/TextUtils.h"

namespace {

// Every flag the standard streams define; anything else in a caller's flags is dropped.
constexpr std::ios_base::fmtflags kStandardFlags =
    std::ios_base::boolalpha | std::ios_base::dec | std::ios_base::fixed | std::ios_base::hex |
    std::ios_base::internal | std::ios_base::left | std::ios_base::oct | std::ios_base::right |
    std::ios_base::scientific | std::ios_base::showbase | std::ios_base::showpoint | std::ios_base::showpos |
    std::ios_base::skipws | std::ios_base::unitbuf | std::ios_base::uppercase;

}  // namespace

RealConversion::RealConversion(int precision, std::ios_base::fmtflags flags, char separator) {
  setPrecision(precision);
  stream_.setf(flags & kStandardFlags);
  if (separator != 0) separator_ = separator;
  input_.imbue(std::locale::classic());
}

std::string RealConversion::toText(double value) {
  // Emptying the buffer keeps earlier output out of this text; precision and flags survive the
  // reset.
  stream_.clear();
  stream_.str(std::string());
  stream_ << value;
  return insertGroupSeparators(withoutZeroSign(stream_.str()), separator_);
}

std::string RealConversion::removeBlanks(const std::string& text) const {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // Only the space character is dropped; a tab stays and fails the syntax check later.
    if (c == ' ' || (separator_ != 0 && c == separator_)) continue;
    result += c;
  }
  return result;
}

std::string RealConversion::characterAt(const std::string& text, std::size_t pos) {
  if (pos >= text.size()) return std::string();
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  // The lead byte gives the length: the degree sign starts with 0xC2 and so takes two bytes.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (pos + length > text.size()) return text.substr(pos, 1);
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return text.substr(pos, 1);
  return text.substr(pos, length);
}

void RealConversion::throwInvalidCharacter(const std::string& text, std::size_t pos) {
  throw ConversionError("Invalid character [" + characterAt(text, pos) + "]");
}

void RealConversion::throwInvalidData() {
  throw ConversionError("Invalid numeric data");
}

// The rules run in a fixed order: exponent, sign, point, then other characters. "a-1" therefore
// reports the minus and not the "a". Text without digits, such as ".", passes here and is left for
// readNumber to refuse.
void RealConversion::checkNumberSyntax(const std::string& text) {
  std::string mantissa = text;
  const std::size_t exponent = mantissa.find_first_of("eE");
  if (exponent != std::string::npos) {
    const std::size_t lastExponent = mantissa.find_last_of("eE");
    if (lastExponent != exponent) throwInvalidCharacter(mantissa, lastExponent);
    const std::size_t point = mantissa.find('.', exponent + 1);
    if (point != std::string::npos) throwInvalidCharacter(mantissa, point);
    // The exponent obeys the same rules as a signed number, and the checks above leave it no
    // further "e" or point, so the recursion goes one level deep. For "1.5e-3" it checks "-3",
    // then "1.5" below.
    checkNumberSyntax(mantissa.substr(exponent + 1));
    mantissa.erase(exponent);
  }

  const std::size_t sign = mantissa.find_last_of("+-");
  if (sign != std::string::npos) {
    if (sign != 0) throwInvalidCharacter(mantissa, sign);
    mantissa.erase(0, 1);
  }

  const std::size_t point = mantissa.find('.');
  if (point != std::string::npos && mantissa.find('.', point + 1) != std::string::npos)
    throwInvalidCharacter(mantissa, mantissa.rfind('.'));

  const std::size_t bad = mantissa.find_first_not_of(".0123456789");
  if (bad != std::string::npos) throwInvalidCharacter(mantissa, bad);
}

double RealConversion::readNumber(const std::string& text) {
  // Empty text counts as zero, which lets an angle leave out the number before a mark.
  if (text.empty()) return 0.0;
  checkNumberSyntax(text);
  // The previous reading may have left the end-of-file or fail bit set, and str() does not clear
  // it; the next extraction would then fail.
  input_.clear();
  input_.str(text);
  double value = 0.0;
  input_ >> value;
  // Catches what the syntax check lets through: text without digits, or a number too large for a
  // double, such as "1e999".
  if (input_.fail()) throwInvalidData();
  return value;
}

double RealConversion::fromText(const std::string& text) {
  return readNumber(removeBlanks(text));
}

double RealConversion::readLeadingNumber(const std::string& word, bool integer) {
  std::size_t consumed = 0;
  // The leading :: selects the free function, which this method's own name would otherwise hide.
  return ::readLeadingNumber(word, integer, consumed);
}

std::string RealConversion::wholeNumberText(double value) {
  // The largest double has 309 digits before the point, so 400 bytes hold any finite value with
  // its sign. to_chars writes no terminating null, hence the string is built from the end pointer.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}
