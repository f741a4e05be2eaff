/*
 * Supplies what the unit conversions look up: the units offered for a quantity, the display
 * decimals of a unit and the user's current configuration. A UnitsCfg holds one unit pointer per
 * quantity, filled by preset from a constant table; display names, unit lists and text lookup come
 * from that table and do not depend on the configuration. Decimals and the digit separator live in
 * a second, changeable table that all configurations share. Both tables are built from the unit
 * catalogue on first use. Precision entries are matched by address, so callers must pass the
 * catalogue's own units.
 */
#include "units/UnitsCfg.h"

#include <algorithm>
#include <utility>

#include "core/TextUtils.h"
#include "units/UnitCatalogue.h"

namespace {

// One row per quantity. The si and us units are the preset choices and also appear in units, whose
// order is the order of the selection list and of the text search.
struct QuantityInfo {
  const char* displayName;
  const UnitOfMeasure* si;
  const UnitOfMeasure* us;
  std::vector<const UnitOfMeasure*> units;
};

// Rows are found by position, so their order must follow the UnitQuantity numbers, and there must
// be kQuantityCount of them: the constructor indexes the table that far without a check. A new
// quantity needs its row at the matching place.
const std::vector<QuantityInfo>& quantityTable() {
  static const std::vector<QuantityInfo> table = [] {
    const UnitCatalogue& c = unitCatalogue();
    return std::vector<QuantityInfo>{
        {"Major Length", &c.meter, &c.foot, {&c.meter, &c.millimeter, &c.foot, &c.inch, &c.architectural}},
        {"Minor Length",
         &c.millimeter,
         &c.inch,
         {&c.millimeter, &c.meter, &c.inch, &c.foot, &c.architectural}},
        {"Area Quantity",
         &c.squareMeter,
         &c.squareFoot,
         {&c.squareMeter, &c.squareMillimeter, &c.squareInch, &c.squareFoot, &c.squareYard}},
        {"Volume Quantity",
         &c.cubicMeter,
         &c.cubicFoot,
         {&c.cubicMeter, &c.cubicMillimeter, &c.cubicInch, &c.cubicFoot, &c.cubicYard}},
        {"Inertia Quantity", &c.meter4, &c.foot4, {&c.millimeter4, &c.meter4, &c.inch4, &c.foot4}},
        {"Section Area",
         &c.squareMillimeter,
         &c.squareInch,
         {&c.squareMillimeter, &c.squareMeter, &c.squareInch, &c.squareFoot}},
        {"Section Modulus",
         &c.cubicMillimeter,
         &c.cubicInch,
         {&c.cubicMillimeter, &c.cubicMeter, &c.cubicInch, &c.cubicFoot}},
        {"Moment Of Inertia", &c.millimeter4, &c.inch4, {&c.millimeter4, &c.meter4, &c.inch4, &c.foot4}},
        {"Density, Unit Wt.",
         &c.kilogramPerCubicMeter,
         &c.kipPerCubicFoot,
         {&c.kilogramPerCubicMeter, &c.kilonewtonPerCubicMeter, &c.poundPerCubicFoot, &c.kipPerCubicFoot}},
        {"Density", &c.kilogramPerCubicMeter, &c.kilogramPerCubicMeter, {&c.kilogramPerCubicMeter}},
        {"Unit Weight",
         &c.kilonewtonPerCubicMeter,
         &c.kipPerCubicFoot,
         {&c.kilonewtonPerCubicMeter, &c.poundPerCubicFoot, &c.kipPerCubicFoot}},
        {"Force", &c.kilonewton, &c.kip, {&c.newton, &c.kilonewton, &c.pound, &c.kip}},
        {"Linear Force",
         &c.kilonewtonPerMeter,
         &c.kipPerFoot,
         {&c.newtonPerMillimeter, &c.kilonewtonPerMeter, &c.kipPerFoot, &c.poundPerFoot}},
        {"Stress",
         &c.megapascal,
         &c.ksi,
         {&c.megapascal, &c.kilopascal, &c.pascal, &c.psi, &c.ksi, &c.psf, &c.ksf}},
        {"Moment",
         &c.kilonewtonMeter,
         &c.kipFoot,
         {&c.newtonMeter, &c.kilonewtonMeter, &c.poundFoot, &c.poundInch, &c.kipFoot, &c.kipInch}},
        {"Linear Moment",
         &c.kilonewtonMeterPerMeter,
         &c.kipFootPerFoot,
         {&c.kilonewtonMeterPerMeter, &c.kipFootPerFoot, &c.poundFootPerFoot}},
        {"Angle", &c.degree, &c.degree, {&c.radian, &c.degree, &c.degreeMinuteSecond}},
        {"Bearing", &c.surveyorsBearing, &c.surveyorsBearing, {&c.surveyorsBearing}},
        {"Temperature", &c.degreeCelsius, &c.degreeFahrenheit, {&c.degreeCelsius, &c.degreeFahrenheit}},
        {"Per Length", &c.perMeter, &c.perFoot, {&c.perMeter, &c.perMillimeter, &c.perFoot, &c.perInch}},
        {"Stiffness Translation",
         &c.kilonewtonPerMeter,
         &c.kipPerFoot,
         {&c.kilonewtonPerMeter, &c.kipPerFoot}},
        {"Stiffness Rotation",
         &c.kilonewtonMeterPerRadian,
         &c.kipFootPerRadian,
         {&c.kilonewtonMeterPerRadian, &c.kipFootPerRadian}},
        {"Stiffness Coupling",
         &c.kilonewtonPerRadian,
         &c.kipPerRadian,
         {&c.kilonewtonPerRadian, &c.kipPerRadian}},
    };
  }();
  return table;
}

// Quantities whose unit is the same in every preset.
bool isPresetIndependent(int index) {
  // The rows of these three hold the same unit for SI and US, so the test makes a difference only
  // for other preset numbers, where it still gives them a unit.
  return index == UnitQuantity::density || index == UnitQuantity::angle || index == UnitQuantity::bearing;
}

// The entries are searched from the front and hold at most one per unit, which setUnitPrecision
// preserves. Units without an entry use defaultPrecision.
struct PrecisionTable {
  std::vector<std::pair<const UnitOfMeasure*, int>> entries;
  int defaultPrecision = 2;
  char separator = 0;
};

// Foot and inch, for example, have no entry and show 2 decimals. The 3 for the feet-inch form is a
// power of two: 2 to the 3rd gives eighths of an inch.
PrecisionTable makePrecisionTable() {
  const UnitCatalogue& c = unitCatalogue();
  PrecisionTable t;
  t.entries = {{&c.millimeter, 0},    {&c.meter, 3},
               {&c.architectural, 3}, {&c.kip, 1},
               {&c.kipFoot, 1},       {&c.psi, 0},
               {&c.kilopascal, 3},    {&c.radian, 4},
               {&c.degree, 4},        {&c.kipPerCubicFoot, 4},
               {&c.perMeter, 6},      {&c.perMillimeter, 6},
               {&c.perFoot, 6},       {&c.perInch, 6}};
  return t;
}

// One table for the whole program, so a change of decimals reaches all later formatting, whichever
// configuration is in use.
PrecisionTable& precisionTable() {
  static PrecisionTable table = makePrecisionTable();
  return table;
}

// Not owned. Whoever sets it must keep the object alive, or set null before destroying it.
UnitsCfg* userCfg = nullptr;

// Changeable through the pointer that getUserUnitsCfg returns, and such changes last until
// resetUserUnitsCfg.
UnitsCfg& fallbackCfg() {
  static UnitsCfg cfg(UnitsCfg::kPresetSI);
  return cfg;
}

}  // namespace

// The units start as null, so a preset number such as 5 sets only indices 9, 16 and 17.
UnitsCfg::UnitsCfg(int preset) {
  const std::vector<QuantityInfo>& table = quantityTable();
  for (int i = 0; i < kQuantityCount; ++i) {
    if (preset == kPresetSI || isPresetIndependent(i))
      units_[i] = table[i].si;
    else if (preset == kPresetUS)
      units_[i] = table[i].us;
  }
}

// Null can also mean a valid quantity that was never given a unit, so callers have to test the
// result.
const UnitOfMeasure* UnitsCfg::getUnit(int index) const {
  return isValidQuantity(index) ? units_[index] : nullptr;
}

// Stores the pointer as given: null clears the choice, and a unit outside the quantity's list is
// not refused.
void UnitsCfg::setUnit(int index, const UnitOfMeasure* unit) {
  if (isValidQuantity(index)) units_[index] = unit;
}

std::string UnitsCfg::getQuantityDisplayName(int index) {
  return isValidQuantity(index) ? std::string(quantityTable()[index].displayName) : std::string();
}

std::vector<const UnitOfMeasure*> UnitsCfg::getQuantityUnits(int index) {
  return isValidQuantity(index) ? quantityTable()[index].units : std::vector<const UnitOfMeasure*>();
}

// "KIP / FT3" is first reduced to "kip/ft3". Names are compared with that form, symbols with
// "kip/ft³". Text of blanks alone reduces to nothing and finds no unit.
const UnitOfMeasure* UnitsCfg::findQuantityUnit(int index, const std::string& text) {
  if (!isValidQuantity(index)) return nullptr;
  const std::string normalized = normalizeUnitText(text);
  if (normalized.empty()) return nullptr;
  // Typed "m2", "ft3" meet the catalogue symbols "m²", "ft³"; "mm4" is itself a symbol.
  std::string typed;
  // The superscripts are appended as strings because they take more than one byte in UTF-8. A
  // superscript that was typed as such passes through unchanged.
  for (char ch : normalized) {
    if (ch == '2')
      typed += "²";
    else if (ch == '3')
      typed += "³";
    else
      typed += ch;
  }
  // The first match wins, so two units of one list must differ in more than letter case and
  // blanks.
  for (const UnitOfMeasure* unit : quantityTable()[index].units) {
    if (normalizeUnitText(unit->getSymbol()) == typed || normalizeUnitText(unit->getName()) == normalized)
      return unit;
  }
  return nullptr;
}

// Lookup applies this to the typed text and to the catalogue's symbols and names alike; changing
// it for one side only would break the match.
std::string normalizeUnitText(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char ch : text) {
    if (isWhiteSpace(ch)) continue;
    result += toLowerCase(ch);
  }
  return result;
}

// Null gets the default decimals, which lets pickConversion ask without testing the unit.
int getUnitPrecision(const UnitOfMeasure* unit) {
  const PrecisionTable& t = precisionTable();
  for (const auto& [u, decimals] : t.entries)
    if (u == unit && unit != nullptr) return decimals;
  return t.defaultPrecision;
}

// Changes an existing entry in place and appends only when there is none. A second entry for a
// unit would never be read, as the search stops at the first.
void setUnitPrecision(const UnitOfMeasure* unit, int decimals) {
  if (unit == nullptr) return;
  PrecisionTable& t = precisionTable();
  for (auto& entry : t.entries) {
    if (entry.first == unit) {
      entry.second = decimals;
      return;
    }
  }
  t.entries.emplace_back(unit, decimals);
}

// The unit falls back to the default decimals. Removing one without an entry changes nothing.
void removeUnitPrecision(const UnitOfMeasure* unit) {
  auto& entries = precisionTable().entries;
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [unit](const auto& e) { return e.first == unit; }),
      entries.end());
}

// Built-in units come first, then added ones in the order they were first set.
std::vector<const UnitOfMeasure*> getPrecisionUnits() {
  std::vector<const UnitOfMeasure*> units;
  for (const auto& entry : precisionTable().entries) units.push_back(entry.first);
  return units;
}

int getDefaultPrecision() {
  return precisionTable().defaultPrecision;
}
// Takes effect at once for units without an entry; those with one keep their own decimals.
void setDefaultPrecision(int decimals) {
  precisionTable().defaultPrecision = decimals;
}
char getDigitGroupSeparator() {
  return precisionTable().separator;
}
void setDigitGroupSeparator(char separator) {
  precisionTable().separator = separator;
}
// Overwrites the table in place, which also drops entries added since the start.
void resetUnitPrecisions() {
  precisionTable() = makePrecisionTable();
}

void setUserUnitsCfg(UnitsCfg* cfg) {
  userCfg = cfg;
}

// Never null: the SI fallback stands in until a configuration is set, and again after null is set.
UnitsCfg* getUserUnitsCfg() {
  return userCfg != nullptr ? userCfg : &fallbackCfg();
}

// Assigns into the existing fallback object, so pointers to it handed out earlier remain valid and
// see the SI units again.
void resetUserUnitsCfg() {
  userCfg = nullptr;
  fallbackCfg() = UnitsCfg(UnitsCfg::kPresetSI);
}
