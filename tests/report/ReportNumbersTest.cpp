// The number rule of the input and batch summaries: fixed decimals as the report gives them, and
// an exponent exactly where the fixed text would show more significant digits than a double
// holds, a bound that falls as the decimals rise. Every value of a sensible size keeps its text.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "report/ReportNumbers.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace report_numbers_test {

TEST(ReportNumbersTest, AnExponentWhereTheFixedTextWouldShowMoreThanFifteenDigits) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      // No decimals: fifteen digits before the point, then an exponent.
      {999999999999999.0, 0, "999999999999999"},
      {999999999999999.4, 0, "999999999999999"},
      {999999999999999.5, 0, "1E+15"},  // rounds onto the bound: sixteen digits
      {1e15, 0, "1E+15"},
      {-1e15, 0, "-1E+15"},
      {123456.5, 0, "123457"},
      {1e15, -1, "1E+15"},  // decimals below 0 are none
      // One decimal: fourteen before the point.
      {99999999999999.9, 1, "99999999999999.9"},
      {1e14, 1, "1.0E+14"},
      {-1.5e14, 1, "-1.5E+14"},
      // Two decimals: thirteen before the point. 1.234e14 once printed 17 digits.
      {9999999999999.99, 2, "9999999999999.99"},
      {-9999999999999.99, 2, "-9999999999999.99"},
      {9999999999999.996, 2, "1.00E+13"},
      {1e13, 2, "1.00E+13"},
      {1.234e14, 2, "1.23E+14"},
      {-1.234e14, 2, "-1.23E+14"},
      {999999999999999.0, 2, "1.00E+15"},
      // Three and eight decimals: twelve and seven before the point.
      {999999999999.999, 3, "999999999999.999"},
      {1e12, 3, "1.000E+12"},
      {1e15, 3, "1.000E+15"},
      {-2.5e12, 3, "-2.500E+12"},
      {9999999.99999999, 8, "9999999.99999999"},
      {1e7, 8, "1.00000000E+7"},
      // Fifteen decimals leave no digit before the point; a value below 1 shows what the caller
      // asked for.
      {1.5, 15, "1.500000000000000E+0"},
      {0.5, 15, "0.500000000000000"},
      // Ordinary values of a bridge, zero and the smallest sizes: fixed as always.
      {0.0, 2, "0.00"},
      {-0.0, 2, "0.00"},
      {-0.004, 2, "0.00"},
      {1312.336, 2, "1312.34"},
      {-63294.25, 1, "-63294.3"},
      {0.95, 3, "0.950"},
      {161.2349, 2, "161.23"},
      {6.0e-6, 8, "0.00000600"},
      {1e-300, 8, "0.00000000"},
      // A mantissa that rounds up to ten carries into the exponent.
      {9.996e20, 2, "1.00E+21"},
      {-9.9996e15, 3, "-1.000E+16"},
      {99999999999999.97, 1, "1.0E+14"},
      {9.99999e299, 0, "1E+300"},
      {9.996e15, 3, "9.996E+15"},
      // The input's "no limit" and the largest double.
      {1e308, 2, "1.00E+308"},
      {-1e308, 3, "-1.000E+308"},
      {std::numeric_limits<double>::max(), 2, "1.80E+308"},
      {kNaN, 2, "nan"},
      {kInf, 2, "inf"},
      {-kInf, 0, "-inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.decimals) + " decimals");
    EXPECT_EQ(report_numbers::fixedOrExponent(c.value, c.decimals), c.text);
  }
}

// In the user's unit: the bound applies to the value converted, with the decimals given or the
// unit's own; below it the converter's own text, symbol and all.
TEST(ReportNumbersTest, ValuesInTheirUnitTakeTheExponentByTheirDecimals) {
  ModelEnvironment environment(ModelEnvironment::kUS, SpecKind::LrfdUS);
  const auto internal = [](double value, const char* unit) {
    return unitConverter.toInternalSymbol(value, unit);
  };
  const struct {
    double value;
    const char* unit;
    UnitKey key;
    bool withSymbol;
    int decimals;
    const char* text;  // nullptr: the converter's own text
  } cases[] = {
      {1e300, "kip-ft", unit_key::kMoment, true, -1, "1.0E+300 kip·ft"},
      {1e300, "kip-ft", unit_key::kMoment, true, 0, "1E+300 kip·ft"},
      {-2.5e20, "ft", unit_key::kMajorLength, false, 1, "-2.5E+20"},
      // A length in feet with two decimals: from 1e13 on.
      {1.234e14, "ft", unit_key::kMajorLength, true, 2, "1.23E+14 ft"},
      {1e13, "ft", unit_key::kMajorLength, true, 2, "1.00E+13 ft"},
      {9.9e12, "ft", unit_key::kMajorLength, true, 2, nullptr},
      // A moment with the unit's one decimal: from 1e14 on.
      {2e14, "kip-ft", unit_key::kMoment, true, -1, "2.0E+14 kip·ft"},
      {-5e13, "kip-ft", unit_key::kMoment, true, -1, nullptr},
      {1234.5, "kip-ft", unit_key::kMoment, true, -1, nullptr},
      {49.2126, "ft", unit_key::kMajorLength, true, 1, nullptr},
      {161.23, "ksi", unit_key::kStress, true, 2, nullptr},
      // A stress held in pounds per square foot, shown in ksi with two decimals: from 1e13 on.
      {1.2345678901234567e14, "ksi", unit_key::kStress, true, 2, "1.23E+14 ksi"},
      {9876543210987.65, "ksi", unit_key::kStress, true, 2, nullptr},
      {0.0, "kip", unit_key::kForce, false, -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + c.unit + " with " + std::to_string(c.decimals) +
                 " decimals");
    const double value = internal(c.value, c.unit);
    const std::string expected =
        c.text != nullptr ? c.text : unitConverter.formatValue(value, c.key, c.withSymbol, c.decimals);
    EXPECT_EQ(report_numbers::valueText(value, c.key, c.withSymbol, c.decimals), expected);
  }
  EXPECT_EQ(report_numbers::valueText(internal(49.2126, "ft"), unit_key::kMajorLength, true, 1), "49.2 ft");
}

}  // namespace report_numbers_test
