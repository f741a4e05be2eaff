// Feeds arbitrary bytes to the value-text parser as a value text (with quantity keys, a unit
// word and no key) and as a unit text, under both unit presets. Any accepted value must be
// finite and must format without trouble.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace {

void checkAccepted(double value) {
  if (!unitConverter.hasError() && !std::isfinite(value)) std::abort();
}

void exercise(const std::string& text) {
  static const char* const keys[] = {"",      "major_length", "minor_length", "angle", "bearing",
                                     "force", "heaviness",    "temperature",  "ft-in", "dms"};
  for (const char* key : keys) {
    const double value = unitConverter.parseValue(text, key);
    checkAccepted(value);
    if (!unitConverter.hasError() && key[0] != '\0') {
      const std::string shown = unitConverter.formatValue(value, key, true, -1);
      (void)shown;
    }
  }
  // The text as the unit side of each conversion.
  checkAccepted(unitConverter.parseValue("12.5", text));
  checkAccepted(unitConverter.toInternal(3.0, text));
  checkAccepted(unitConverter.fromInternal(3.0, text));
  (void)unitConverter.formatValue(3.0, text, true, -1);
  (void)unitConverter.getDisplayPrecision(text);
  int index = -1;
  std::string symbol;
  (void)unitConverter.parseUnit(text, index, symbol);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static UnitsCfg us(UnitsCfg::kPresetUS);
  const std::string text(reinterpret_cast<const char*>(data), size);
  setUserUnitsCfg(&us);
  exercise(text);
  resetUserUnitsCfg();  // the SI preset
  exercise(text);
  unitConverter.reset();
  return 0;
}
