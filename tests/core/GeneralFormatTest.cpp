/*
 * Compares formatGeneral with texts written by hand, then repeats one value under a global locale
 * whose decimal point is a comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "core/GeneralFormat.h"

// The texts printf "%g" gives in the C locale, written out by hand.
TEST(GeneralFormat, WritesSixSignificantDigitsWithoutTrailingZeros) {
  // Both switches to an exponent are covered: 123456 and 0.0001 stay plain, 1234567 and 1e-5 do
  // not.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},
      {100.0, "100"},
      {-2.5, "-2.5"},
      {1e-5, "1e-05"},
      {0.0, "0"},
      {123456.0, "123456"},
      {1234567.0, "1.23457e+06"},
      {0.0001, "0.0001"},
      {2.0 / 3.0, "0.666667"},
      {-1e-12, "-1e-12"},
      {-0.0, "0"},
      {1e100, "1e+100"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.value), c.text) << c.text;
}

TEST(GeneralFormat, IgnoresTheProcessLocale) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The new locale owns the facet and deletes it.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::string text = formatGeneral(0.5);
  // Put back before the check, so later tests don't inherit the comma.
  std::locale::global(saved);
  EXPECT_EQ(text, "0.5");
}
