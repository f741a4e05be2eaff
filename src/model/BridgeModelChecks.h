#pragma once

#include <string>
#include <utility>

#include "units/UnitKeys.h"

class PrestressMaterial;

// Longest span, in the internal length unit: beyond it the nodes of the spans after it could no
// longer be told apart.
inline constexpr double kMaxSpanLength = 1.0e6;

// A value as a refusal shows it: in the user's unit of the quantity ("major_length", "stress")
// with the display decimals, unless those would hide it (a stress of -1 psf is "-0.00 ksi", a
// length of 1e308 ft three hundred digits long): then with six significant digits in that unit.
// "not a finite number" for an infinity or NaN.
std::string refusalValueText(double value, UnitKey quantity);
// The texts of a refused value and of the bound it breaks, as refusalValueText gives them; where
// those would print alike ("at least 0.10 ksi; it is 0.10 ksi"), both with as many more decimals
// as tell them apart.
std::pair<std::string, std::string> refusalValueTexts(double value, double bound, UnitKey quantity);
// A value typed as a bound itself can come out of the unit conversion a rounding error past it (a
// billion kips is not exactly 1e12 lb by way of the newton): within a relative 1e-12 past the bound,
// either sign, the value is the bound; any other value is itself.
double snappedToBound(double value, double bound);

// The lump-sum losses of a cable that applies them (UserLosses with ApplyUserLoss), owned by the
// cable named in owner ("prestress cable \"C1\""): not negative and at most the tensile strength
// of its material, or of the strongest steel while it has none. The refusal, or empty.
std::string userLossesProblem(double losses, const PrestressMaterial* material, const std::string& owner);
// The offsets of the bridge line from its horizontal alignment that the offset type takes: OffsetA
// for a constant one ('C'), OffsetA and OffsetB for a variable one ('V'). The refusal, or empty.
std::string alignmentOffsetProblem(char type, double offsetA, double offsetB);
