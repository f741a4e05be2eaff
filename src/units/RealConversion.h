#pragma once

#include <cstddef>
#include <ios>
#include <sstream>
#include <string>

#include "units/NumericConversion.h"

// The plain decimal form: fixed decimals, optional digit grouping, and a strict reading that
// names the first offending character. A value that prints as zero prints without a sign.
class RealConversion : public NumericConversion<double> {
 public:
  explicit RealConversion(int precision = 2, std::ios_base::fmtflags flags = std::ios_base::fixed,
                          char separator = 0);
  ~RealConversion() override = default;

  std::string toText(double value) override;
  // Blanks and separators are dropped first; an empty text reads as 0.0.
  double fromText(const std::string& text) override;

  // Deletes every space and every occurrence of the separator.
  std::string removeBlanks(const std::string& text) const;
  // Throws "Invalid character [c]" for the first character that breaks the number syntax.
  static void checkNumberSyntax(const std::string& text);

  // The value a standard number reading takes from the start of a word, whatever follows it:
  // for integers a sign and digits, for reals the longest real number; 0 when there is none.
  // Never depends on the locale.
  static double readLeadingNumber(const std::string& word, bool integer);

 protected:
  // The plain reading of a text that has already lost its blanks.
  double readNumber(const std::string& text);

  // The whole UTF-8 character that starts at pos (one byte when the bytes are no valid
  // sequence), so that messages never cut a character in two.
  static std::string characterAt(const std::string& text, std::size_t pos);
  [[noreturn]] static void throwInvalidCharacter(const std::string& text, std::size_t pos);
  [[noreturn]] static void throwInvalidData();
  // A whole-valued double as digits. Written from the double itself rather than through an
  // integer type, which a large value would overflow.
  static std::string wholeNumberText(double value);

 private:
  std::istringstream input_;
};
