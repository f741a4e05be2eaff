#pragma once

#include <string>

#include "units/UnitKeys.h"

// Numbers of the echoes of the input (the input summary, the batch summary): the fixed decimals
// the report gives a value, and an exponent for a value so large that fixed notation would show
// digits no double holds. A value the input uses for "no limit" (1e308) would otherwise print as
// 309 digits, and one of 1.2345678901234567e14 with two decimals as 17 digits whose last two no
// double holds. Every value of a sensible size keeps the text it always had.
namespace report_numbers {

// Significant digits a double holds: every decimal text of this many digits reads back as a
// double that prints as the same text. Fixed notation may show this many and no more.
constexpr int kSignificantDigits = 15;

// Whether the fixed text with the decimals would show more than kSignificantDigits significant
// digits: the digits before the point of the value rounded to the decimals, plus the decimals.
// So the bound is 10^(15 - decimals) in size: 1e15 with no decimals, 1e13 with two, 1e7 with
// eight; a value whose rounding carries it onto the bound counts as on it (9999999999999.996
// with two decimals shows "10000000000000.00"). A value below 1 never needs one (its decimals
// are the caller's choice), nor does a NaN; an infinity prints as "inf" whichever is asked.
bool needsExponent(double value, int decimals);

// formatReal's fixed text with the decimals ("12.35"); where needsExponent, the same decimals
// with an exponent ("1.00E+308", "1.23E+14").
std::string fixedOrExponent(double value, int decimals);

// The internal value in the user's unit of the key, as the converter's formatValue gives it
// (decimals < 0: the unit's own); where needsExponent for the value in that unit and those
// decimals, fixedOrExponent's text with the unit's symbol ("1.00E+308 ksi").
std::string valueText(double internal, UnitKey key, bool withSymbol = true, int decimals = -1);

}  // namespace report_numbers
