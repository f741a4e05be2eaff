#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "units/UnitKeys.h"

// The entry point through which value texts become internal numbers and internal numbers become
// value texts and unit factors. Code names a quantity by its `UnitKey` (the user's unit of that
// quantity); a unit symbol ("kN", "kip-ft", "ft-in", "°F") read from a file, typed by the user or
// taken from a unit goes through the ...Symbol forms. The two never mix, so a key cannot be
// passed as text. Every call parses its unit again and builds a transient UnitValue; the only
// state is the last error text and the masks.
class UnitConverter {
 public:
  constexpr UnitConverter() = default;

  // The error of a value text whose number lies nearer 0 than the least normal double: no value of
  // a bridge does.
  static constexpr const char* kSubnormalError =
      "The number is subnormal, nearer 0 than any value of a bridge (2.22507e-308)";

  // Finds the unit a text names: a key's text, a unit word, or a value with a unit ("35.0 m",
  // 5'-6"). Index -1 and an empty symbol with an empty error mean the text names no unit. Leaves
  // the converter's error text alone.
  std::string parseUnit(const std::string& text, int& index, std::string& symbol) const;
  // The quantity index of the key.
  static int getUnitType(UnitKey key);
  // The quantity index of a key's text (any letter case) as a unit text may hold it, or -1.
  static int getUnitTypeOfText(const std::string& text);

  // Symbol of the user's unit of the quantity, or of its newest mask.
  std::string getUserUnitSymbolForType(int index) const;
  std::string getUserUnitSymbol(UnitKey key) const;

  // The conversions clear the error text first; hasError then tells whether the call failed. A
  // failed call returns 0.0 ("0.0" for the formats).
  double toInternal(double x, UnitKey key);
  double toInternalSymbol(double x, const std::string& symbol);
  // A number, a number with a blank and a unit word, or a feet-inch or degree-minute-second
  // text. A plain number is in the user's unit of the key and a unit in the text must fit the
  // key's quantity.
  double parseValue(const std::string& text, UnitKey key);
  // The same in the unit the symbol names instead of the user's unit.
  double parseValueSymbol(const std::string& text, const std::string& symbol);
  // A value text that names its own unit ("35.0 m"); a text without unit is taken as internal.
  double parseValue(const std::string& text);
  double fromInternal(double x, UnitKey key);
  // fromInternalSymbol(1.0, symbol) is the factor from internal to the unit.
  double fromInternalSymbol(double x, const std::string& symbol);
  // decimals < 0: the unit's display decimals.
  std::string formatValue(double x, UnitKey key, bool withSymbol = true, int decimals = -1);
  std::string formatValueSymbol(double x, const std::string& symbol, bool withSymbol = true,
                                int decimals = -1);

  // Display decimals of the unit the symbol names; the default for a key or an unknown unit.
  int getDisplayPrecision(UnitKey key) const;
  int getDisplayPrecisionSymbol(const std::string& symbol) const;

  // A mask makes a key stand for the masked symbol instead of the user's unit until removed.
  void maskUnit(UnitKey key, const std::string& symbol);
  void unmaskUnit(UnitKey key);
  bool hasError() const { return error_.has_value() && !error_->empty(); }
  std::string getError() const { return error_.value_or(std::string()); }

  // Lengths 0/1, areas 2/5, volumes 3/6, inertias 4/7, linear force 12/20, heaviness 8/9/10.
  static bool areTypesCompatible(int a, int b);
  // No words, or one word that is a number.
  static bool isPlainNumber(const std::string& text);
  // The first word's value when it is a number, else 0.0 (±infinity when it does not fit).
  static double leadingNumber(const std::string& text);

  // Forgets the error text and every mask (for tests).
  void reset();

 private:
  // The conversions on a unit text: a key's text or a unit symbol.
  double toInternalText(double x, const std::string& unitText);
  double parseValueText(const std::string& text, const std::string& keyOrUnit);
  double fromInternalText(double x, const std::string& keyOrUnit);
  std::string formatValueText(double x, const std::string& keyOrUnit, bool withSymbol, int decimals);
  int getDisplayPrecisionText(const std::string& unitText) const;

  // Sets the error text (when none is set yet) for a value that is not finite or is subnormal
  // (kSubnormalError), and gives 0.0.
  double refuseNonFinite(double value);

  // Empty until the first error. Held in an optional so that the global converter is constant
  // initialised and can be used from any static initialiser, whatever the compiler.
  std::optional<std::string> error_;
  // Newest first.
  std::vector<std::pair<int, std::string>> masks_;
};

// The one converter of the program.
extern UnitConverter unitConverter;
