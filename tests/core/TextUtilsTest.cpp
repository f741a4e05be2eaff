/*
 * Pins the exact results of the text helpers: numbered names, number texts, table lookup, words,
 * number formats, unit conversions, paths and abbreviations. Some functions have to agree with
 * each other: the parsers read what the checkers accept as long as it fits the type, and
 * formatReal and formatRealExact give the same text. The tests are independent of each other
 * except for the process locale. Those that switch it keep its name and restore it at the end,
 * because the comparison of readLeadingNumber with the C library needs the C locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/Gravity.h"
#include "core/TextUtils.h"

namespace {

using Words = std::vector<std::string>;

TEST(TextUtilsNames, FindInStringListSkipsOneIndex) {
  const Words list = {"Span 1", "Bent", "span 2", "Bent"};
  // Entries 1 and 3 both match and the first wins; -1 stands for no match.
  EXPECT_EQ(findInStringList("Bent", list), 1);
  EXPECT_EQ(findInStringList("Bent", list, 1), 3);  // the entry being renamed is not a clash
  EXPECT_EQ(findInStringList("Span 1", list, 0), -1);
  EXPECT_EQ(findInStringList("Span 2", list), -1);  // case matters
  EXPECT_EQ(findInStringList("", {}), -1);
}

TEST(TextUtilsNames, MakeUniqueNameTakesTheFirstFreeNumber) {
  // The name tried is the base, a blank and a number from 1 up, so the gap before "Span 3" is
  // filled.
  EXPECT_EQ(makeUniqueName("Span", {"Span 1", "Span 3"}), "Span 2");
  // Neither "Span" nor "Span1" equals "Span 1", so the number 1 is still free.
  EXPECT_EQ(makeUniqueName("Span", {"Span", "Span1"}), "Span 1");
  // An empty base gives the bare number, without a blank in front.
  EXPECT_EQ(makeUniqueName("", {"1"}), "2");
  EXPECT_EQ(makeUniqueName("Bent", {}), "Bent 1");
}

TEST(TextUtilsNames, StripTrailingNumber) {
  // One number goes, with the blanks around it: "Span 1 2" keeps "Span 1". Digits with a letter
  // behind them are no trailing number. Where nothing would be left, as for "12", the fallback
  // comes back.
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"Bent 12", "Bent"}, {"Bent12", "Bent"},       {"Span 1 2", "Span 1"}, {"12", "dflt"}, {"   ", "dflt"},
      {" 12", "dflt"},     {"Bent 12a", "Bent 12a"}, {"Bent 7  ", "Bent"},   {"", "dflt"},   {"Deck", "Deck"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stripTrailingNumber(c.text, "dflt"), c.result) << '"' << c.text << '"';
}

TEST(TextUtilsNumberTexts, IntegerAndRealTexts) {
  // The form decides here, not the size: the long row of nines passes, although it does not fit a
  // long long.
  for (const char* text : {"-7", "007", " 42 ", "+3", "99999999999999999999999"})
    EXPECT_TRUE(isIntegerText(text)) << text;
  for (const char* text : {"7.0", "7 x", "", "   ", "-", "0x10", "1e3"})
    EXPECT_FALSE(isIntegerText(text)) << text;

  for (const char* text : {"7", "-0.5", "1e-3", " .5 ", "5.", "+2E+10", "1e999", "1e-999"})
    EXPECT_TRUE(isRealText(text)) << text;
  // std::strtod would read "0x1p3", "inf" and "nan", but none of them counts as real text here.
  for (const char* text : {"1,5", "", " ", ".", "1e", "1e+", "e5", "1.2.3", "0x1p3", "inf", "nan", "- 1"})
    EXPECT_FALSE(isRealText(text)) << text;
}

TEST(TextUtilsNumberTexts, ParsersReadWhatTheCheckersAccept) {
  EXPECT_EQ(parseIntegerText(" -007 "), -7);
  // The smallest long long has no positive counterpart, so reading the digits as a positive number
  // and negating it afterwards would overflow.
  EXPECT_EQ(parseIntegerText("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_EQ(parseIntegerText("9223372036854775808"), std::nullopt);  // integer text, but too big
  EXPECT_EQ(parseIntegerText("7.0"), std::nullopt);

  EXPECT_EQ(parseRealText("+2.5e1"), 25.0);
  EXPECT_EQ(parseRealText(" -.125 "), -0.125);
  EXPECT_EQ(parseRealText("0.1"), 0.1);
  EXPECT_EQ(parseRealText("5."), 5.0);
  EXPECT_EQ(parseRealText("1e999"), std::nullopt);
  // The exponent alone does not tell the size: this is 1e396, still far above the largest double,
  // about 1.8e308.
  EXPECT_EQ(parseRealText("0.0001e400"), std::nullopt);
  // Too small is not an error as too large is: the value becomes 0. The next row is 1e-395, below
  // the smallest double as well.
  EXPECT_EQ(parseRealText("1e-999"), 0.0);
  EXPECT_EQ(parseRealText("100000e-400"), 0.0);
  EXPECT_EQ(parseRealText("nan"), std::nullopt);
  EXPECT_EQ(parseRealText("1,5"), std::nullopt);
}

TEST(TextUtilsTables, FindBracket) {
  const std::vector<double> table = {0, 1, 2, 3};
  const std::vector<double> repeated = {0, 1, 1, 2};
  // The results are the indexes of the two neighbours. On an entry, '-' takes the interval below
  // it and '+' the one above: 1 in {0, 1, 2, 3} gives 0,1 or 1,2. At the ends of the table the
  // side gives way to the only interval there is, and a value outside gives -1 for both.
  const struct {
    const std::vector<double>* table;
    double value;
    char side;
    int lower, upper;
  } cases[] = {
      {&table, 1.5, ' ', 1, 2},  {&table, 1, '-', 0, 1},    {&table, 1, '+', 1, 2},
      {&table, 1, ' ', 0, 1},    {&table, 0, '-', 0, 1},    {&table, 0, '+', 0, 1},
      {&table, 3, '+', 2, 3},    {&table, 3, '-', 2, 3},    {&table, 4, ' ', -1, -1},
      {&table, -1, '+', -1, -1}, {&repeated, 1, '+', 2, 3}, {&repeated, 1, '-', 0, 1},
      {&repeated, 1, 'x', 1, 2},  // without a side the last equal entry decides
  };
  for (const auto& c : cases) {
    // No row expects 99, so an output that findBracket leaves unwritten shows up.
    int lower = 99, upper = 99;
    findBracket(*c.table, c.value, lower, upper, c.side);
    EXPECT_EQ(lower, c.lower) << c.value << " side " << c.side;
    EXPECT_EQ(upper, c.upper) << c.value << " side " << c.side;
  }
}

TEST(TextUtilsTables, FindBracketOnDescendingAndShortTables) {
  int lower = 0, upper = 0;
  // In a descending table 1.5 lies between entry 1, which is 2, and entry 2, which is 1.
  findBracket(std::vector<double>{3, 2, 1}, 1.5, lower, upper, '+');
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 2);
  // Fewer than two entries form no interval, even when the value equals the only entry.
  for (const std::vector<double>& shortTable : {std::vector<double>{}, std::vector<double>{1.0}}) {
    findBracket(shortTable, 1.0, lower, upper, '+');
    EXPECT_EQ(lower, -1);
    EXPECT_EQ(upper, -1);
  }
  // NaN compares false with each entry, so it lies in no interval.
  findBracket(std::vector<double>{0, 1}, std::nan(""), lower, upper, '+');
  EXPECT_EQ(lower, -1);
}

TEST(TextUtilsWords, SplitAndTrim) {
  // The number is a minimum: two words are filled up with empty ones to four, while the call below
  // that asks for one still gets both of its words.
  EXPECT_EQ(splitWords("  a   bc", 4), (Words{"a", "bc", "", ""}));
  EXPECT_EQ(splitWords(" kip  ft ", 0), (Words{"kip", "ft"}));
  EXPECT_EQ(splitWords("a\tb c", 1), (Words{"a\tb", "c"}));  // only blanks separate
  EXPECT_EQ(splitWords("   ", 2), (Words{"", ""}));
  EXPECT_EQ(trimLeft("  a b  "), "a b  ");
  EXPECT_EQ(trimRight("  a b  "), "  a b");
  EXPECT_EQ(trimLeft("   "), "");
  EXPECT_EQ(trimRight(""), "");
  EXPECT_EQ(toLowerCase("KIP-Ft \xC3\x84"), "kip-ft \xC3\x84");
}

// Every row here is a form the program's reports and documents show.
TEST(TextUtilsNumberFormat, RealToString) {
  // Fifteen significant digits are shown: 0.1 + 0.2 is stored as 0.30000000000000004 and prints as
  // 0.3. The value before rounding picks the form: 999999999999999.9 is below 1e15 and keeps plain
  // digits although it rounds up to that, while 1e15 itself turns scientific. The ".0" is there
  // for 99999999999999.99 but no longer for 2e14.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.0"},
      {100, "100.0"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {0.05, "0.05"},
      {1.5e-5, "0.000015"},
      {1e-5, "1.0e-05"},
      {2.5e-7, "2.5e-07"},
      {2e14, "200000000000000"},
      {1e15, "1.0e+15"},
      {1.234e20, "1.234e+20"},
      {1e-300, "1.0e-300"},
      // further forms of the same rules
      {-0.0, "0.0"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789012345.6, "123456789012346"},
      {99999999999999.99, "100000000000000.0"},
      {999999999999999.9, "1000000000000000"},
      {-1.5e100, "-1.5e+100"},
      {5e-324, "4.94065645841247e-324"},
      {0.5, "0.5"},
      {1.0000000000000002, "1.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(realToString(c.value), c.text) << c.text;
}

TEST(TextUtilsNumberFormat, FormatReal) {
  // Halves go away from zero: 2.5 gives 3 and -0.125, which is stored exactly, gives -0.13, where
  // printf of glibc gives 2 and -0.12. The exponent has no padding zeros, so "%E" would not give
  // these texts either.
  const struct {
    double value;
    int decimals;
    bool scientific;
    const char* text;
  } cases[] = {
      {12.346, 2, false, "12.35"},
      {0.05, 3, false, "0.050"},
      {0.0004, 3, false, "0.000"},
      {7.6, 0, false, "8"},
      {2.5, 0, false, "3"},
      {-0.125, 2, false, "-0.13"},
      {12345.678, 2, true, "1.23E+4"},
      {0.00012346, 3, true, "1.235E-4"},
      {9.9996, 3, true, "1.000E+1"},
      {0.00096, 3, true, "0.960E-3"},
      // rounding works on the stored value: 1.005 is stored just below, 0.375 exactly
      {1.005, 2, false, "1.00"},
      {0.375, 2, false, "0.38"},
      {-2.5, 0, false, "-3"},
      {0.4, 0, false, "0"},
      {0, 2, false, "0.00"},
      {0, 2, true, "0.00E+0"},
      {999.96, 1, false, "1000.0"},
      {1e20, 1, false, "100000000000000000000.0"},
      {0.0004, 3, true, "4.000E-4"},
      {-1234.5, 1, true, "-1.2E+3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatReal(c.value, c.decimals, c.scientific), c.text)
        << c.value << ", " << c.decimals << (c.scientific ? ", scientific" : "");
}

// A sign is read as a direction: a value that prints as zero prints without one, and only then.
TEST(TextUtilsNumberFormat, AValueThatPrintsAsZeroHasNoSign) {
  // The decimals and the form decide together whether a value prints as zero. With three decimals
  // -0.0004 has only zeros in plain form, but in scientific form its mantissa is 4.000 and the
  // sign stays.
  const struct {
    double value;
    int decimals;
    bool scientific;
    const char* text;
  } cases[] = {
      {-0.0, 2, false, "0.00"},
      {-0.0, 0, false, "0"},
      {-0.0, 3, true, "0.000E+0"},
      {-0.004, 2, false, "0.00"},
      {-0.0049999, 2, false, "0.00"},
      {-0.4, 0, false, "0"},
      {-1e-300, 6, false, "0.000000"},
      {-5e-324, 30, false, "0.000000000000000000000000000000"},
      // Past the quick route's decimals the exact expansion gives the text, by the same rule.
      {-1e-40, 35, false, "0.00000000000000000000000000000000000"},
      // Rounding away from zero reaches the first digit: the value is no zero and keeps its sign.
      {-0.005, 2, false, "-0.01"},
      {-0.5, 0, false, "-1"},
      {-0.0004, 3, true, "-4.000E-4"},
      {-1e-300, 1, true, "-1.0E-300"},
      {-0.001, 3, false, "-0.001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(formatReal(c.value, c.decimals, c.scientific), c.text);
    // The exact function must give the same text when called by itself, so a change to rounding or
    // sign in one has to be made in both.
    EXPECT_EQ(formatRealExact(c.value, c.decimals, c.scientific), c.text);
  }
}

// The exponent follows the mantissa as it prints: one that rounds up to ten at the places shown
// moves to the next power ("1.00E+15", never "10.00E+14").
TEST(TextUtilsNumberFormat, AMantissaRoundingToTenMovesTheExponent) {
  // 999999999999999.0 is 9.99999999999999 times ten to the 14th. At two places the mantissa rounds
  // to 10.00, so it prints as 1.00 with exponent 15. 9.994e20 rounds to 9.99 and keeps its 20. The
  // step is upward for negative exponents too: -9.9996e-5 becomes -1.00E-4.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {999999999999999.0, 2, "1.00E+15"},
      {9.996e20, 2, "1.00E+21"},
      {-9.9996e-5, 2, "-1.00E-4"},
      {9.5e7, 0, "1E+8"},
      {9.4e7, 0, "9E+7"},
      {9.994e20, 2, "9.99E+20"},
      {1e15, 2, "1.00E+15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(formatReal(c.value, c.decimals, true), c.text);
    EXPECT_EQ(formatRealExact(c.value, c.decimals, true), c.text);
  }
}

// The rule for texts made by other means (streams, printf forms): the sign of an all-zero number
// goes, a blank takes its place where blanks pad the text, and nothing else changes.
TEST(TextUtilsNumberFormat, WithoutZeroSignTouchesOnlyZeros) {
  // In a padded text the width is kept: three blanks and "-0.00" are eight characters, and so are
  // four blanks and "0.00". Other text may follow after a blank, as in "-0.00 ft", but not
  // directly, as in "-0x0". "-0.0E" stays because its exponent has no digits.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"-0.00", "0.00"},
      {"-0", "0"},
      {"-0.", "0."},
      {"-0.000E+000", "0.000E+000"},
      {"-0.000e-05", "0.000e-05"},
      {"   -0.00", "    0.00"},
      {"-0.00 ft", "0.00 ft"},
      {"  -0.00 kip", "   0.00 kip"},
      {"0.00", "0.00"},
      {"-0.01", "-0.01"},
      {"-0.001", "-0.001"},
      {"-10.00", "-10.00"},
      {"-1E-9", "-1E-9"},
      {"-0.0E", "-0.0E"},
      {"-0x0", "-0x0"},
      {"-0'-0\"", "-0'-0\""},
      {"-inf", "-inf"},
      {"-nan", "-nan"},
      {"-", "-"},
      {"--0", "--0"},
      {"-0.0.0", "-0.0.0"},
      {"Span -0.00", "Span -0.00"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutZeroSign(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextUtilsNumberFormat, NonFiniteValuesGetAWord) {
  const double inf = std::numeric_limits<double>::infinity();
  // The words for infinity get no ".0" behind them.
  EXPECT_EQ(realToString(inf), "inf");
  EXPECT_EQ(realToString(-inf), "-inf");
  EXPECT_EQ(formatReal(std::nan(""), 2), "nan");
}

TEST(TextUtilsNumberFormat, TrimNumberZeros) {
  // One decimal stays behind the point, so "7.000" becomes "7.0", and one digit of the zeros in
  // front of it. Zeros of a whole number such as "120" count and stay, and so do those of an
  // exponent: "1.500E+10" loses only the two in its mantissa.
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"12.500", "12.5"},     {"7.000", "7.0"},         {"007.50", "7.5"}, {"00.5", "0.5"},
      {"0.5", "0.5"},         {"120", "120"},           {".500", ".500"},  {"-3.10", "-3.1"},
      {"1.0e+20", "1.0e+20"}, {"1.500E+10", "1.5E+10"}, {"0.00", "0.0"},   {"7.", "7."},
  };
  for (const auto& c : cases) EXPECT_EQ(trimNumberZeros(c.text), c.result) << c.text;
}

TEST(TextUtilsNumberFormat, LocaleWithDecimalCommaChangesNothing) {
  // With a null pointer setlocale only asks. The answer is copied at once, because a later
  // setlocale call may overwrite the library's own string.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* comma = nullptr;
  // Systems spell these names differently. For one that is not installed setlocale returns null
  // and leaves the locale as it is.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      comma = name;
      break;
    }
  }
  // The skip returns before the line that restores the locale, which is no loss: no call has
  // succeeded, so nothing was changed.
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(realToString(-2.5), "-2.5");
  EXPECT_EQ(realToString(1.234e20), "1.234e+20");
  EXPECT_EQ(formatReal(12.346, 2), "12.35");
  EXPECT_EQ(formatReal(12345.678, 2, true), "1.23E+4");
  EXPECT_TRUE(isRealText("-0.5"));
  EXPECT_FALSE(isRealText("1,5"));
  EXPECT_EQ(parseRealText("2.75"), 2.75);
  std::setlocale(LC_ALL, previous.c_str());
}

// The C library's own readers, in the C locale the process starts in, are the reference.
TEST(TextUtilsLeadingNumber, TakesWhatTheCConversionsTakeFromTheStart) {
  // std::strtod follows the decimal point of the current locale, so it can serve as the reference
  // only while this holds.
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  const char* texts[] = {"12.5kip", "7x",   "abc",  "",       "  -3.25 ft", "+4",     "-",     "+-5",
                         ".5",      ".",    "1e",   "1e+",    "1.5e3m",     "\t\n9",  "0x1Ap", "0x",
                         "1e400",   "1e-400", "-0", "12,5",   "inf",        "5 6",    "--1",   "00012"};
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    char* end = nullptr;
    const double real = std::strtod(text, &end);
    std::size_t consumed = 99;
    EXPECT_EQ(readLeadingNumber(text, false, consumed), real);
    // The count runs from the start of the text, blanks in front included: "  -3.25 ft" takes 7.
    // It is 0 where no number starts, as in "abc", and "1e+" takes 1, since an exponent without
    // digits is given back.
    EXPECT_EQ(consumed, static_cast<std::size_t>(end - text));
    // In base 10 the "x" ends the number: "0x1Ap" gives 0 from one character here, while
    // std::strtod reads it as hexadecimal 26 from four.
    const long whole = std::strtol(text, &end, 10);
    EXPECT_EQ(readLeadingNumber(text, true, consumed), static_cast<double>(whole));
    EXPECT_EQ(consumed, static_cast<std::size_t>(end - text));
  }
}

TEST(TextUtilsLeadingNumber, TheDoneCasesAlsoUnderADecimalComma) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // The "C" at the end is there on every system, so this test runs even where no locale with a
  // decimal comma is installed.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "C"})
    if (std::setlocale(LC_ALL, name)) break;
  const struct {
    const char* text;
    double value;
    std::size_t consumed;
  } cases[] = {{"12.5kip", 12.5, 4}, {"7x", 7.0, 1}, {"abc", 0.0, 0}, {"0.0006", 0.0006, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t consumed = 99;
    // A conversion that followed a decimal comma would stop at the point of "12.5kip" and give 12
    // from two characters.
    EXPECT_EQ(readLeadingNumber(c.text, false, consumed), c.value);
    EXPECT_EQ(consumed, c.consumed);
  }
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(TextUtilsConversions, AnglesAndDensities) {
  // 30 minutes are 0.5 and 36 seconds 0.01 of a degree, which makes 12.51.
  EXPECT_DOUBLE_EQ(dmsToDegrees(12, 30, 36), 12.51);
  EXPECT_DOUBLE_EQ(dmsToDegrees(-12, -30, -36), -12.51);
  // The sign of the degrees does not carry over: -12 + 0.5 is -11.5, so a negative angle needs all
  // its parts negative.
  EXPECT_DOUBLE_EQ(dmsToDegrees(-12, 30, 0), -11.5);  // parts add as they are
  // 150 lb/ft^3 concrete is 4.662143 slug/ft^3 at 32.174049 ft/s^2.
  EXPECT_NEAR(unitWeightToDensity(150.0), 4.662143, 1e-6);
  EXPECT_DOUBLE_EQ(densityToUnitWeight(unitWeightToDensity(150.0)), 150.0);
  // The weight is the density times gravity, so a density of 1 gives the constant itself.
  EXPECT_DOUBLE_EQ(densityToUnitWeight(1.0), kInternalGravity);
}

TEST(TextUtilsPaths, RemoveFileExtension) {
  // Only a point in the last part of the path counts, so "dir.x" stays whole, and only the last
  // extension goes. Both kinds of slash separate parts, even in one path. A point that starts the
  // name, as in ".profile", begins no extension.
  const struct {
    const char* path;
    const char* result;
  } cases[] = {
      {"C:\\dir.x\\file", "C:\\dir.x\\file"},
      {"C:\\dir\\report.txt.bak", "C:\\dir\\report.txt"},
      {".profile", ".profile"},
      {"", ""},
      {"bridge.orv", "bridge"},
      {"/home/eng/dir.x/file", "/home/eng/dir.x/file"},
      {"/home/eng/bridge.orv", "/home/eng/bridge"},
      {"/home/eng/.profile", "/home/eng/.profile"},
      {"C:\\dir/mixed.orv", "C:\\dir/mixed"},
      {"..", ".."},
      {"noext", "noext"},
  };
  for (const auto& c : cases) EXPECT_EQ(removeFileExtension(c.path), c.result) << c.path;
}

TEST(TextUtilsPaths, FileNameOfPath) {
  EXPECT_EQ(fileNameOfPath("C:\\dir\\bridge.orv"), "bridge.orv");
  EXPECT_EQ(fileNameOfPath("/home/eng/bridge.orv"), "bridge.orv");
  EXPECT_EQ(fileNameOfPath("C:\\dir/sub\\a.txt"), "a.txt");
  EXPECT_EQ(fileNameOfPath("bridge.orv"), "bridge.orv");
  // A path that ends in a separator has an empty file name.
  EXPECT_EQ(fileNameOfPath("C:\\dir\\"), "");
  EXPECT_EQ(fileNameOfPath(""), "");
}

TEST(TextUtilsAbbreviate, ModesAndLimits) {
  const std::string text = "abcdefghij";
  // The limit includes the three dots, so 7 leaves room for four characters of the text.
  EXPECT_EQ(abbreviateText(text, 7, "beg"), "...ghij");
  EXPECT_EQ(abbreviateText(text, 7, "mid"), "ab...ij");
  // Five characters are left to share, and the odd one goes to the end: two in front, three
  // behind.
  EXPECT_EQ(abbreviateText(text, 8, "mid"), "ab...hij");
  EXPECT_EQ(abbreviateText(text, 7, "end"), "abcd...");
  // Three places would hold only the dots, so the text is cut without them.
  EXPECT_EQ(abbreviateText(text, 3, "end"), "abc");
  EXPECT_EQ(abbreviateText(text, 10, "end"), text);
  EXPECT_EQ(abbreviateText(text, 11, "beg"), text);
  // A limit of 0 means no limit, and in the next row an unknown mode gives an empty text.
  EXPECT_EQ(abbreviateText(text, 0, "end"), text);
  EXPECT_EQ(abbreviateText(text, 7, "left"), "");
}

TEST(TextUtilsAbbreviate, NeverCutsAMultiByteCharacter) {
  // "Träger über Fluss" (17 characters, 19 bytes)
  const std::string text =
      "Tr\xC3\xA4ger \xC3\xBC"
      "ber Fluss";
  EXPECT_EQ(abbreviateText(text, 17, "end"), text);
  // The limit counts characters, not bytes: three of the text and three dots make 6, although the
  // result is 7 bytes long.
  EXPECT_EQ(abbreviateText(text, 6, "end"), "Tr\xC3\xA4...");
  EXPECT_EQ(abbreviateText(text, 13, "beg"),
            "...\xC3\xBC"
            "ber Fluss");
}

}  // namespace

TEST(TextUtils, ReplaceAllSearchesOnBehindTheInsertedText) {
  // Searching again inside the inserted "XX" would find "X" each time and never end.
  EXPECT_EQ(replaceAll("aXbXc", "X", "XX"), "aXXbXXc");
  // An empty search text would match at every position; the text comes back unchanged.
  EXPECT_EQ(replaceAll("abc", "", "z"), "abc");
  EXPECT_EQ(replaceAll("m\xc2\xb2", "\xc2\xb2", "2"), "m2");
}
