#pragma once

#include <optional>
#include <string>

// How a dialog's or page's number fields read what was typed, the same for the window dialogs and
// the widget-free pages, and never by the locale.
inline constexpr const char* kEnterIntegerMessage = "Please enter an integer.";
inline constexpr const char* kEnterNumberMessage = "Please enter a number.";

// Blanks and tabs around an optional sign and digits. Refused: an empty text, anything after the
// digits, a value out of range, and a text whose value is 0 unless it starts with the digit 0
// ("-0" and "+0" are refused as the window framework refuses them).
std::optional<int> readExchangeInteger(const std::string& text);
// A decimal real number with blanks around it; infinities and non-numbers are refused.
std::optional<double> readExchangeReal(const std::string& text);
// What a loading exchange shows: the integer in decimal, the real with up to 15 significant digits.
std::string exchangeIntegerText(int value);
std::string exchangeRealText(double value);
