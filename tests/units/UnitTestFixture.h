#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "units/UnitConverter.h"
#include "units/UnitKeys.h"
#include "units/UnitsCfg.h"

// Installs a preset as the user's unit configuration and restores the process-wide unit state
// (configuration hook, converter error and masks, precision table) afterwards.
class UserUnitsTest : public ::testing::Test {
 protected:
  void useSI() { setUserUnitsCfg(&si_); }
  void useUS() { setUserUnitsCfg(&us_); }

  void SetUp() override { useUS(); }
  void TearDown() override {
    resetUserUnitsCfg();
    unitConverter.reset();
    resetUnitPrecisions();
  }

  UnitsCfg si_{UnitsCfg::kPresetSI};
  UnitsCfg us_{UnitsCfg::kPresetUS};
};

// The unit of a row of a conversion table: a key, or a unit symbol as a file or the user gives it
// ("" for a value text that names its own unit).
using KeyOrSymbol = std::variant<UnitKey, const char*>;

inline std::string unitName(const KeyOrSymbol& unit) {
  if (const UnitKey* key = std::get_if<UnitKey>(&unit)) return key->text();
  return std::get<const char*>(unit);
}

// The value text read by the converter's form for the row's unit.
inline double parseIn(UnitConverter& conv, const std::string& text, const KeyOrSymbol& unit) {
  if (const UnitKey* key = std::get_if<UnitKey>(&unit)) return conv.parseValue(text, *key);
  const char* symbol = std::get<const char*>(unit);
  return *symbol == '\0' ? conv.parseValue(text) : conv.parseValueSymbol(text, symbol);
}
