#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "units/UnitKeys.h"

// The entry point through which value texts become internal numbers and internal numbers become
// value texts and unit factors. A unit is named either by a quantity key ("force",
// "major_length": the user's unit of that quantity) or by a unit symbol ("kN", "kip-ft",
// "ft-in", "°F": that unit). Every call parses its unit text again and builds a transient
// UnitValue; the only state is the last error text and the masks.
class UnitConverter {
 public:
  constexpr UnitConverter() = default;

  // Finds the unit a text names: a key, a unit word, or a value with a unit ("35.0 m", 5'-6").
  // Index -1 and an empty symbol with an empty error mean the text names no unit. Leaves the
  // converter's error text alone.
  std::string parseUnit(const std::string& text, int& index, std::string& symbol) const;
  // The quantity index of a key (any letter case), or -1.
  static int getUnitType(const std::string& key);

  // Symbol of the user's unit of the quantity, or of its newest mask.
  std::string getUserUnitSymbolForType(int index) const;
  std::string getUserUnitSymbol(const std::string& key) const;

  // These four clear the error text first; hasError then tells whether the call failed. A
  // failed call returns 0.0 ("0.0" for formatValue).
  double toInternal(double x, const std::string& unitText);
  // A number, a number with a blank and a unit word, or a feet-inch or degree-minute-second
  // text. With a key, a plain number is in the user's unit of the key and a unit in the text must
  // fit the key's quantity; without one, a text without unit is taken as internal.
  double parseValue(const std::string& text, const std::string& keyOrUnit = std::string());
  // fromInternal(1.0, symbol) is the factor from internal to the unit.
  double fromInternal(double x, const std::string& keyOrUnit);
  // decimals < 0: the unit's display decimals.
  std::string formatValue(double x, const std::string& keyOrUnit, bool withSymbol = true, int decimals = -1);

  // Display decimals of the unit the text names; the default for a key or an unknown unit.
  int getDisplayPrecision(const std::string& unitText) const;

  // A mask makes a key stand for the masked symbol instead of the user's unit until removed.
  void maskUnit(const std::string& key, const std::string& symbol);
  void unmaskUnit(const std::string& key);

  // The same by a key of the user's unit configuration.
  static int getUnitType(UnitKey key) { return getUnitType(key.text()); }
  std::string getUserUnitSymbol(UnitKey key) const { return getUserUnitSymbol(key.text()); }
  double toInternal(double x, UnitKey key) { return toInternal(x, key.text()); }
  double parseValue(const std::string& text, UnitKey key) { return parseValue(text, key.text()); }
  double fromInternal(double x, UnitKey key) { return fromInternal(x, key.text()); }
  std::string formatValue(double x, UnitKey key, bool withSymbol = true, int decimals = -1) {
    return formatValue(x, key.text(), withSymbol, decimals);
  }
  int getDisplayPrecision(UnitKey key) const { return getDisplayPrecision(key.text()); }
  void maskUnit(UnitKey key, const std::string& symbol) { maskUnit(key.text(), symbol); }
  void unmaskUnit(UnitKey key) { unmaskUnit(key.text()); }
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
  // Sets the error text (when none is set yet) for a value that is not finite, and gives 0.0.
  double refuseNonFinite(double value);

  // Empty until the first error. Held in an optional so that the global converter is constant
  // initialised and can be used from any static initialiser, whatever the compiler.
  std::optional<std::string> error_;
  // Newest first.
  std::vector<std::pair<int, std::string>> masks_;
};

// The one converter of the program.
extern UnitConverter unitConverter;
