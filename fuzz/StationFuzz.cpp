// Feeds one text to every reader of station and bearing texts: the station and bearing values
// and the feet-inch, degree-minute-second and bearing conversions. Besides crashes and hangs it
// checks that a station accepted once prints a text that reads back as the same station (for
// stations a double still holds to the hundredth; far beyond any alignment that stops).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"
#include "units/ArchitecturalConversion.h"
#include "units/BearingConversion.h"
#include "units/DMSAngleConversion.h"
#include "units/UnitCatalogue.h"
#include "units/UnitsCfg.h"

namespace {

void readConversion(NumericConversion<double>& conversion, const std::string& text) {
  try {
    const double value = conversion.fromText(text);
    conversion.toText(value);
  } catch (const ConversionError&) {
  }
}

void checkStation(const std::string& text) {
  ArchiStation station;
  station.setText(text);
  if (!station.isValid() || !(station.getStationValue() < 1e12)) return;
  const std::string printed = station.getText(true);
  ArchiStation again;
  again.setText(printed);
  if (!again.isValid() || again.getText(true) != printed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  static UnitsCfg us(UnitsCfg::kPresetUS);
  static UnitsCfg si(UnitsCfg::kPresetSI);
  // Lengths shown in feet and inches: the station text must still read back.
  static UnitsCfg feetInch = [] {
    UnitsCfg cfg(UnitsCfg::kPresetUS);
    cfg.setUnit(0, &unitCatalogue().architectural);
    return cfg;
  }();
  for (UnitsCfg* cfg : {&us, &si, &feetInch}) {
    setUserUnitsCfg(cfg);
    checkStation(text);
  }
  resetUserUnitsCfg();

  ArchiBearing bearing;
  bearing.setBearing(text);
  if (bearing.isValid() && !(bearing.getAzimuth() >= 0.0 && bearing.getAzimuth() < 360.0)) std::abort();

  static ArchitecturalConversion feetInchForm;
  static DMSAngleConversion dms;
  static BearingConversion quadrant;
  for (int precision : {0, 4, 30}) {
    feetInchForm.setPrecision(precision);
    dms.setPrecision(precision);
    quadrant.setPrecision(precision);
    readConversion(feetInchForm, text);
    readConversion(dms, text);
    readConversion(quadrant, text);
  }
  return 0;
}
