#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Shared text and number helpers. They keep no state, throw nothing of their own and never
// depend on the process locale: number texts look the same whatever locale Qt or the
// environment has set. Unless a function says otherwise only the blank (' ') counts as white
// space, and both '/' and '\' separate folders in the path helpers.

// The C library's isspace in the C locale (blank, tab, line feed, vertical tab, form feed,
// carriage return), which strtol and strtod skip before a number; the locale never changes it.
constexpr bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Letter A to Z to a to z; every other byte unchanged.
constexpr char toLowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Index of the first entry equal to text (case-sensitive), not counting the entry at
// skipIndex; -1 when there is none.
int findInStringList(const std::string& text, const std::vector<std::string>& list, int skipIndex = -1);

// The first of base + " " + k, k = 1, 2, ..., that is not in existing; k alone for an empty base.
std::string makeUniqueName(const std::string& base, const std::vector<std::string>& existing);

// "Bent 12" and "Bent12" give "Bent"; the default when nothing would be left.
std::string stripTrailingNumber(const std::string& text, const std::string& defaultText);

// Whether the text, blanks trimmed at both ends, is a whole decimal number (sign and leading
// zeros allowed; a number out of range still counts).
bool isIntegerText(const std::string& text);

// Whether the text, blanks trimmed at both ends, is a decimal real number (sign, point and
// exponent allowed; a number out of range still counts). Hexadecimal forms, "inf" and "nan" are
// not real texts.
bool isRealText(const std::string& text);

// Locale-independent readers for texts that isIntegerText / isRealText accept: the value, or
// nothing when the text is no number or its value does not fit. A real too small to represent
// reads as zero.
std::optional<long long> parseIntegerText(std::string_view text);
std::optional<double> parseRealText(std::string_view text);

// What a C conversion (strtol in base 10 for an integer, strtod for a real) takes from the start
// of a text, whatever follows: white space, a sign, then the longest number ("12.5kip" gives
// 12.5, "7x" gives 7, "1e" gives 1, a real may be hexadecimal as strtod allows). consumed is the
// count of characters read, white space and sign included; 0 (and the value 0) when no number
// starts the text. A number too large gives +-infinity for a real and the largest long for an
// integer, as the C functions give them.
double readLeadingNumber(std::string_view text, bool integer, std::size_t& consumed);

// Indices of the two neighbouring entries of an ascending table that enclose value.
// A value strictly between two entries gives those two. A value equal to an entry gives the
// interval to its left for side '-', the next interval holding a rise to its right for side
// '+', and for any other side the interval ending at the last equal entry (the first interval
// for entry 0). A value outside the table and equal to no entry gives -1 and -1, as does a table
// of fewer than two entries.
void findBracket(std::span<const double> table, double value, int& lower, int& upper, char side);

// The blank-separated words of the text, padded with empty words up to minCount.
std::vector<std::string> splitWords(const std::string& text, int minCount = 0);

std::string trimLeft(const std::string& text);
std::string trimRight(const std::string& text);
// Blanks trimmed at both ends.
std::string trim(const std::string& text);

std::string intToString(long long value);

// At most 15 significant digits: "0.0", "100.0", "0.000015", "200000000000000", "1.0e-05",
// "1.234e+20", "1.0e-300".
std::string realToString(double value);

// "12.500" gives "12.5", "7.000" gives "7.0", "007.50" gives "7.5"; a text without '.' stays.
std::string trimNumberZeros(const std::string& text);

// A number text that shows nothing but zeros ("-0.00", "-0", "-0.000E+000", "  -0.00 ft")
// without its minus sign: a reader takes a sign for a direction, and a value that prints as
// zero has none. Blanks in front keep the text's width (the sign becomes a blank); every other
// text ("-0.01", "-1E-9", "-inf", words) comes back as it is. formatReal, formatGeneral and
// the unit conversions apply it, so every number the program shows or prints follows it.
std::string withoutZeroSign(std::string text);

// Fixed number of decimals, rounded half away from zero on the exact value of the double
// ("12.35", "-0.01", "8"); scientific adds an exponent taken from the rounded value
// ("1.23E+4", "1.235E-4"). A value that rounds to zero has no sign ("0.00" for -0.004).
std::string formatReal(double value, int decimals, bool scientific = false);
// The same texts, always worked out on the full decimal expansion of the double: the reference
// that formatReal's quicker route is checked against.
std::string formatRealExact(double value, int decimals, bool scientific = false);

// Letters A to Z to a to z; every other byte unchanged.
std::string toLowerCase(const std::string& text);

// Every occurrence of from replaced by to, searching on behind each inserted text; an empty
// from changes nothing.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to);

// degrees + minutes / 60 + seconds / 3600: a negative angle needs all three parts negative.
double dmsToDegrees(int degrees, int minutes, double seconds);

// Mass density times, respectively unit weight over, the gravity of the internal unit system.
double densityToUnitWeight(double density);
double unitWeightToDensity(double unitWeight);

// "C:\dir\report.txt.bak" gives "C:\dir\report.txt"; a dot in a folder name or a leading dot
// of the name (".../.profile") is no extension.
std::string removeFileExtension(const std::string& path);

// Everything after the last '/' or '\'; the path itself when it has none.
std::string fileNameOfPath(const std::string& path);

// The text shortened to maxLength with "..." at the start ("beg"), middle ("mid") or end
// ("end"); an unknown mode gives the empty text.
std::string abbreviateText(const std::string& text, int maxLength, const std::string& mode);
