#pragma once

#include <string>

// The text printf "%g" gives in the C locale, whatever the process locale: six significant
// digits, no trailing zeros, an exponent of at least two digits below 1e-4 and from 1e6 on
// ("0.5", "100", "-2.5", "1e-05"); a negative zero prints as "0".
std::string formatGeneral(double value);
