#pragma once

#include <string>
#include <vector>

#include "units/UnitKeys.h"

// What a value field with a unit offers when its list opens: the value typed, converted into every
// unit the program knows for its quantity, with the symbol, and which entry matches the text. The
// list is rebuilt from the current text every time, so the fields keep no state of their own.
// Unreadable text never fails here: the field falls back to its leading number (or station 0),
// and the dialog's exchange rejects a bad text later with the converter's error.
struct UnitFieldList {
  // The text part after the fill ("0" for an empty one, the fallback's text for an unreadable one).
  std::string text;
  std::vector<std::string> entries;
  // The entry to select: the last one that reads like the text (letter case ignored), or else the
  // text itself, added at the end.
  int selected = -1;
};

// A field of the quantity (minor length, force, ...); a heaviness is the density field.
UnitFieldList unitFieldList(const std::string& text, UnitKey key);
// A station field: the station as a plain length in every length unit.
UnitFieldList stationFieldList(const std::string& text);
// The density or unit-weight field: every density unit, then every unit-weight unit. A plain
// number is a density with SI user units and a unit weight with US ones.
UnitFieldList heavinessFieldList(const std::string& text);

// The number a text starts with, read as the C library's conversion reads it but never by the
// locale: leading white space skipped, then sign, digits, point and exponent ("12.5kip" gives
// 12.5); 0 when the text does not start with a number or its value does not fit.
double leadingNumberOf(const std::string& text);
