/*
 * Checks RealConversion in both directions: numbers written with a chosen precision and separator,
 * and texts read back or refused with a message. Several tests run a table of cases through one
 * conversion object, whose settings persist between calls. The last test replaces the global
 * locale and must put it back before it checks its results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <string>

#include "units/RealConversion.h"

namespace conversion_real_test {

// What a failing read says, or "" when it succeeds.
std::string readError(RealConversion& conversion, const std::string& text) {
  try {
    // The value is dropped because only a throw matters here.
    conversion.fromText(text);
  } catch (const ConversionError& error) {
    return error.what();
  }
  return std::string();
}

TEST(ConversionRealTest, WritesFixedDecimalsWithGrouping) {
  struct Case {
    double value;
    int precision;
    const char* expected;
  };
  // The sign must not count as a digit: -999 stays whole, while -123456 gets one comma.
  const Case cases[] = {
      {1234567.891, 2, "1,234,567.89"},
      {-123456, 0, "-123,456"},
      {-123456, 2, "-123,456.00"},
      {999.5, 1, "999.5"},
      {2.0, 0, "2"},
      {-999, 0, "-999"},
      {100000, 0, "100,000"},
  };
  RealConversion conversion(2, std::ios_base::fixed, ',');
  for (const Case& c : cases) {
    // The object is shared by all cases, so without this the previous precision would carry over.
    conversion.setPrecision(c.precision);
    EXPECT_EQ(conversion.toText(c.value), c.expected) << c.value << " at " << c.precision;
  }
}

TEST(ConversionRealTest, PrecisionAndSeparatorAreTheConversionsState) {
  RealConversion conversion;
  EXPECT_EQ(conversion.toText(3.14159), "3.14");
  conversion.setPrecision(-3);  // a negative count means its absolute value
  EXPECT_EQ(conversion.getPrecision(), 3);
  EXPECT_EQ(conversion.toText(3.14159), "3.142");
  conversion.setSeparator('\'');
  EXPECT_EQ(conversion.toText(1234.5), "1'234.500");
  // Zero turns grouping off.
  conversion.setSeparator(0);
  EXPECT_EQ(conversion.toText(1234.5), "1234.500");
  // Every call starts from an empty text, however long the previous one was.
  EXPECT_EQ(conversion.toText(1e12), "1000000000000.000");
  EXPECT_EQ(conversion.toText(1), "1.000");
}

TEST(ConversionRealTest, ReadsPlainNumbers) {
  struct Case {
    const char* text;
    double expected;
  };
  // Blanks are dropped even inside a number, and a text with nothing left reads as 0 instead of
  // failing.
  const Case cases[] = {
      {"", 0.0},   {"   ", 0.0}, {"1 234.5", 1234.5}, {"1.5e-3", 0.0015}, {"+5", 5.0},  {"-2.5", -2.5},
      {"5.", 5.0}, {".5", 0.5},  {"1E2", 100.0},      {"2e+3", 2000.0},   {" 7 ", 7.0}, {"-1e-2", -0.01},
  };
  RealConversion conversion;
  for (const Case& c : cases) EXPECT_EQ(conversion.fromText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ConversionRealTest, SeparatorIsDroppedWhenReading) {
  // Setting the comma here is what lets it through; a default conversion refuses "1,2" in the
  // table below.
  RealConversion conversion(2, std::ios_base::fixed, ',');
  EXPECT_EQ(conversion.fromText("1,234.5"), 1234.5);
  EXPECT_EQ(conversion.fromText("-1,234,567"), -1234567.0);
}

TEST(ConversionRealTest, ReportsTheOffendingCharacter) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A character that cannot stand where it is gets named. Texts that lack digits, or exceed a
  // double as 1e999 does, get the general message.
  const Case cases[] = {
      {"12a", "Invalid character [a]"},
      {"1e2e3", "Invalid character [e]"},
      {"1e2E3", "Invalid character [E]"},  // the last exponent letter is the one named
      {"1e2.5", "Invalid character [.]"},
      {"5-", "Invalid character [-]"},
      {"+-5", "Invalid character [-]"},
      {"-+5", "Invalid character [+]"},
      {"1e5+", "Invalid character [+]"},
      {"1.2.3", "Invalid character [.]"},
      {"1,2", "Invalid character [,]"},
      {"0x1A", "Invalid character [x]"},
      {"inf", "Invalid character [i]"},
      {"45\xC2\xB0", "Invalid character [\xC2\xB0]"},  // a whole UTF-8 character, never half of one
      {"-", "Invalid numeric data"},
      {".", "Invalid numeric data"},
      {"e5", "Invalid numeric data"},
      {"1e", "Invalid numeric data"},
      {"1e999", "Invalid numeric data"},
  };
  RealConversion conversion;
  for (const Case& c : cases) EXPECT_EQ(readError(conversion, c.text), c.message) << '"' << c.text << '"';
}

// A locale whose decimal point is a comma, as a desktop environment may set it.
struct CommaPoint : std::numpunct<char> {
  // A conversion that followed this locale would write 1234.5 as 1.234,50.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The byte value 3, not the digit: groups of three.
  std::string do_grouping() const override { return "\3"; }
};

TEST(ConversionRealTest, TextsDoNotFollowTheGlobalLocale) {
  // The new locale owns the facet and deletes it, so no delete is needed here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  RealConversion conversion;
  const std::string written = conversion.toText(1234.5);
  double read = 0.0;
  std::string error;
  // Caught so that a throw cannot skip restoring the locale below, which would affect later tests
  // in the process.
  try {
    read = conversion.fromText("1.5");
  } catch (const ConversionError& e) {
    error = e.what();
  }
  std::locale::global(previous);
  EXPECT_EQ(written, "1234.50");
  EXPECT_EQ(read, 1.5);
  EXPECT_EQ(error, "");
}

}  // namespace conversion_real_test
