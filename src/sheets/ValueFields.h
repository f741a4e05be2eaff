#pragma once

#include <string>

#include "units/UnitKeys.h"

class BaseDlp;

// The value-with-unit fields of the pages: a text holding a number and its unit symbol, parsed by
// the program's converter for the field's quantity key.

// 0 in the user's unit of the key, with the unit symbol.
std::string zeroValueText(UnitKey key);
// The internal value; false with the converter's own error text when the text does not read.
bool readValueText(const std::string& text, UnitKey key, double& value, std::string& error);
// The internal value whatever the text: an unreadable one counts as the converter's answer (0).
double valueOfText(const std::string& text, UnitKey key);
// A field read back for storing: while its text is still the one its stored value was shown with,
// the stored value stays as it was, so that a value shown rounded and left alone is never rounded
// by a store; any other text is read in the key (an unreadable one counts as the converter's 0).
double keptValue(const std::string& text, const std::string& shownText, double storedValue, UnitKey key);
// A real exchanged by a field without a unit (15 significant digits): the stored number while
// the read one is what the stored number's own text reads as, so a field left alone never moves a
// number that needs more digits; else the read one.
double keptReal(double read, double stored);
// The field's list about to open: the typed value offered in every unit of the key.
void fillUnitField(BaseDlp& page, int id, UnitKey key);
// What a C conversion reads as a whole number at the start of the text (strtol), clamped to the
// 32-bit range; `trailing` tells whether characters follow it.
int leadingInteger(const std::string& text, bool* trailing = nullptr);
