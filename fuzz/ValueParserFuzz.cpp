// Feeds arbitrary bytes to the value-text parser as a value text (with quantity keys, a unit
// symbol and no key) and as a unit symbol, under both unit presets. Any accepted value must be
// finite and must format without trouble.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "units/UnitConverter.h"
#include "units/UnitKeys.h"
#include "units/UnitsCfg.h"

namespace {

void checkAccepted(double value) {
  if (!unitConverter.hasError() && !std::isfinite(value)) std::abort();
}

void exercise(const std::string& text) {
  checkAccepted(unitConverter.parseValue(text));
  for (const UnitKey key :
       {unit_key::kMajorLength, unit_key::kMinorLength, unit_key::kAngle, unit_key::kBearing,
        unit_key::kForce, unit_key::kHeaviness, unit_key::kTemperature}) {
    const double value = unitConverter.parseValue(text, key);
    checkAccepted(value);
    if (!unitConverter.hasError()) {
      const std::string shown = unitConverter.formatValue(value, key, true, -1);
      (void)shown;
    }
  }
  for (const char* symbol : {"ft-in", "dms"}) checkAccepted(unitConverter.parseValueSymbol(text, symbol));
  // The text as the unit side of each conversion.
  checkAccepted(unitConverter.parseValueSymbol("12.5", text));
  checkAccepted(unitConverter.toInternalSymbol(3.0, text));
  checkAccepted(unitConverter.fromInternalSymbol(3.0, text));
  (void)unitConverter.formatValueSymbol(3.0, text, true, -1);
  (void)unitConverter.getDisplayPrecisionSymbol(text);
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
