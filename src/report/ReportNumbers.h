#pragma once

#include <string>

#include "units/UnitKeys.h"

// Numbers of the echoes of the input (the input summary, the batch summary): the fixed decimals
// the report gives a value, and an exponent for a value so large that fixed notation would show
// digits no double holds. A value the input uses for "no limit" (1e308) would otherwise print as
// 309 digits. Every value of a sensible size keeps the text it always had.
namespace report_numbers {

// From this size on a value takes an exponent: past 15 significant digits fixed notation shows
// only the noise of the double, as core's shortest texts (realToString) decide too.
constexpr double kExponentFrom = 1e15;

// formatReal's fixed text with the decimals ("12.35"); from kExponentFrom on in size the same
// decimals with an exponent ("1.00E+308").
std::string fixedOrExponent(double value, int decimals);

// The internal value in the user's unit of the key, as the converter's formatValue gives it
// (decimals < 0: the unit's own); from kExponentFrom on in size in that unit, fixedOrExponent's
// text with the unit's symbol ("1.00E+308 ksi").
std::string valueText(double internal, UnitKey key, bool withSymbol = true, int decimals = -1);

}  // namespace report_numbers
