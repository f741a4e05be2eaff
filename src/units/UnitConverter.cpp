#include "units/UnitConverter.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "core/Constants.h"
#include "core/TextUtils.h"
#include "units/UnitCatalogue.h"
#include "units/UnitValue.h"
#include "units/UnitsCfg.h"

constinit UnitConverter unitConverter;

namespace {

const std::vector<std::pair<std::string, int>>& keyTable() {
  static const std::vector<std::pair<std::string, int>> keys = {
      {unit_key::kMajorLength.text(), 0},
      {unit_key::kMinorLength.text(), 1},
      {unit_key::kArea.text(), 2},
      {unit_key::kVolume.text(), 3},
      {unit_key::kInertia.text(), 4},
      {unit_key::kLength2.text(), 5},
      {unit_key::kLength3.text(), 6},
      {unit_key::kLength4.text(), 7},
      {unit_key::kDensity.text(), 9},
      {unit_key::kUnitWeight.text(), 10},
      {unit_key::kHeaviness.text(), 8},
      {unit_key::kForce.text(), 11},
      {unit_key::kLinearForce.text(), 12},
      {unit_key::kStress.text(), 13},
      {unit_key::kMoment.text(), 14},
      {unit_key::kLinearMoment.text(), 15},
      {unit_key::kAngle.text(), 16},
      {unit_key::kBearing.text(), 17},
      {unit_key::kTemperature.text(), 18},
      {unit_key::kPerLength.text(), 19},
      {unit_key::kStiffnessTranslation.text(), 20},
      {unit_key::kStiffnessRotation.text(), 21},
      {unit_key::kStiffnessCoupling.text(), 22},
  };
  return keys;
}

// Lower-case unit words and the quantity each implies; the first equal entry wins, so the
// second "kn/m" and "kip/ft" (stiffness translation) are reached only through their key.
const std::vector<std::pair<std::string, int>>& unitWordTable() {
  static const std::vector<std::pair<std::string, int>> words = {
      {"mm", 1},          {"in", 1},        {"m", 0},        {"ft", 0},      {"ft-in", 0},
      {"rad", 16},        {"deg", 16},      {"dms", 16},     {"mpa", 13},    {"kpa", 13},
      {"pa", 13},         {"psi", 13},      {"ksi", 13},     {"psf", 13},    {"ksf", 13},
      {"n", 11},          {"kn", 11},       {"lb", 11},      {"kip", 11},    {"n/mm", 12},
      {"kn/m", 12},       {"kip/ft", 12},   {"lb/ft", 12},   {"n-m", 14},    {"kn-m", 14},
      {"lb-ft", 14},      {"lb-in", 14},    {"kip-ft", 14},  {"kip-in", 14}, {"kn-m/m", 15},
      {"kip-ft/ft", 15},  {"lb-ft/ft", 15}, {"kg/m3", 9},    {"kn/m3", 10},  {"lb/ft3", 10},
      {"kip/ft3", 10},    {"m2", 2},        {"mm2", 2},      {"in2", 2},     {"ft2", 2},
      {"yd2", 2},         {"m3", 3},        {"mm3", 3},      {"in3", 3},     {"ft3", 3},
      {"yd3", 3},         {"mm4", 4},       {"m4", 4},       {"in4", 4},     {"ft4", 4},
      {"oc", 18},         {"of", 18},       {"bearing", 17}, {"/m", 19},     {"/mm", 19},
      {"/ft", 19},        {"/in", 19},      {"kn/m", 20},    {"kip/ft", 20}, {"kn-m/rad", 21},
      {"kip-ft/rad", 21}, {"kn/rad", 22},   {"kip/rad", 22},
  };
  return words;
}

constexpr int kBearingQuantity = 17;

bool startsWithNumberCharacter(const std::string& word) {
  if (word.empty()) return false;
  const char first = word.front();
  return (first >= '0' && first <= '9') || first == '.' || first == '+' || first == '-';
}

// The words left after the numbers of a text: the first holds the foot mark, the last the inch
// mark, one of them a fraction bar, and none a degree sign (those belong to the angle forms).
bool isSpacedFeetInchText(const std::vector<std::string>& words) {
  if (words.size() < 2) return false;
  if (words.front().find('\'') == std::string::npos || words.back().find('"') == std::string::npos)
    return false;
  bool fraction = false;
  for (const std::string& word : words) {
    if (word.find(kDegreeSign) != std::string::npos) return false;
    if (word.find('/') != std::string::npos) fraction = true;
  }
  return fraction;
}

}  // namespace

int UnitConverter::getUnitType(UnitKey key) {
  return getUnitTypeOfText(key.text());
}

int UnitConverter::getUnitTypeOfText(const std::string& text) {
  const std::string lowered = toLowerCase(text);
  for (const auto& [name, index] : keyTable())
    if (name == lowered) return index;
  return -1;
}

std::string UnitConverter::parseUnit(const std::string& text, int& index, std::string& symbol) const {
  index = -1;
  symbol.clear();
  std::vector<std::string> words = splitWords(text);
  if (words.empty()) return "Unit information does not exist:  " + text;
  // One pass: erasing the numbers one by one would shift the words behind them each time.
  std::erase_if(words, [](const std::string& word) { return isRealText(word); });
  if (words.empty()) return std::string();

  // A feet-inch text with a fraction of an inch spans words ("5'-6 1/2\""): it names the
  // feet-inch form as a whole, as the one-word form does.
  if (isSpacedFeetInchText(words)) {
    index = 0;
    symbol = "ft-in";
    return std::string();
  }

  const std::string& typed = words.front();
  std::string w = toLowerCase(typed);
  const int keyIndex = getUnitTypeOfText(w);
  if (keyIndex != -1) {
    index = keyIndex;
    return std::string();
  }

  if (w == std::string(kDegreeSign) + "f")
    w = "of";
  else if (w == std::string(kDegreeSign) + "c")
    w = "oc";

  w = replaceAll(w, "²", "2");
  w = replaceAll(w, "³", "3");
  w = replaceAll(w, "·", "-");
  const bool hasDegree = w.find(kDegreeSign) != std::string::npos;
  const bool hasApostrophe = w.find('\'') != std::string::npos;
  const bool hasDoubleQuote = w.find('"') != std::string::npos;
  if (hasDegree && hasApostrophe && hasDoubleQuote) {
    w = "dms";
  } else if (hasApostrophe && hasDoubleQuote) {
    w = "ft-in";
  } else if (hasDegree) {
    // A degree sign written onto the number ("45°", "45°30'") is a degree-minute-second text;
    // read as a plain number it would give 0. Standing alone ("45 °") it names the degree.
    w = startsWithNumberCharacter(w) ? "dms" : "deg";
  }

  for (const auto& [word, wordIndex] : unitWordTable()) {
    if (word != w) continue;
    index = wordIndex;
    symbol = typed;
    if (index == 16) {
      if (w == "dms") symbol = "dms";
      if (w == "deg") symbol = "degree";
    } else if (index == 0 && w == "ft-in") {
      symbol = "ft-in";
    } else if (index == 14 || index == 15 || index == 21) {
      symbol = replaceAll(symbol, "-", "·");
      symbol = replaceAll(symbol, ".", "·");
    }
    return std::string();
  }
  return "Unit not recognized:  " + text;
}

std::string UnitConverter::getUserUnitSymbolForType(int index) const {
  for (const auto& [maskIndex, maskSymbol] : masks_)
    if (maskIndex == index) return maskSymbol;
  const UnitsCfg* cfg = getUserUnitsCfg();
  const UnitOfMeasure* unit = cfg != nullptr ? cfg->getUnit(index) : nullptr;
  return unit != nullptr ? unit->getSymbol() : std::string();
}

std::string UnitConverter::getUserUnitSymbol(UnitKey key) const {
  return getUserUnitSymbolForType(getUnitType(key));
}

bool UnitConverter::areTypesCompatible(int a, int b) {
  auto groupOf = [](int index) {
    switch (index) {
      case UnitQuantity::majorLength:
      case UnitQuantity::minorLength:
        return 1;
      case UnitQuantity::area:
      case UnitQuantity::length2:
        return 2;
      case UnitQuantity::volume:
      case UnitQuantity::length3:
        return 3;
      case UnitQuantity::inertia:
      case UnitQuantity::length4:
        return 4;
      case UnitQuantity::linearForce:
      case UnitQuantity::stiffnessTranslation:
        return 5;
      case UnitQuantity::heaviness:
      case UnitQuantity::density:
      case UnitQuantity::unitWeight:
        return 6;
      default:
        return 0;
    }
  };
  const int group = groupOf(a);
  return group != 0 && group == groupOf(b);
}

bool UnitConverter::isPlainNumber(const std::string& text) {
  const std::vector<std::string> words = splitWords(text);
  return words.empty() || (words.size() == 1 && isRealText(words.front()));
}

double UnitConverter::leadingNumber(const std::string& text) {
  const std::vector<std::string> words = splitWords(text);
  if (words.empty() || !isRealText(words.front())) return 0.0;
  if (const std::optional<double> value = parseRealText(words.front())) return *value;
  // A number too large for a double, as the C library reads it.
  const bool negative = words.front().front() == '-';
  return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

double UnitConverter::toInternal(double x, UnitKey key) {
  return toInternalText(x, key.text());
}

double UnitConverter::toInternalSymbol(double x, const std::string& symbol) {
  return toInternalText(x, symbol);
}

double UnitConverter::toInternalText(double x, const std::string& unitText) {
  error_.reset();
  int index = -1;
  std::string symbol;
  error_ = parseUnit(unitText, index, symbol);
  if (hasError()) return 0.0;

  UnitValue value(index, 0.0);
  if (symbol.empty()) symbol = getUserUnitSymbolForType(index);
  if (symbol.empty())
    value.setValue(x);
  else
    error_ = value.setFromUnitText(x, symbol);
  return refuseNonFinite(value.getValue());
}

double UnitConverter::parseValue(const std::string& text, UnitKey key) {
  return parseValueText(text, key.text());
}

double UnitConverter::parseValueSymbol(const std::string& text, const std::string& symbol) {
  return parseValueText(text, symbol);
}

double UnitConverter::parseValue(const std::string& text) {
  return parseValueText(text, std::string());
}

double UnitConverter::parseValueText(const std::string& text, const std::string& keyOrUnit) {
  error_.reset();
  int index = -1;
  std::string symbol;
  if (keyOrUnit.empty()) {
    error_ = parseUnit(text, index, symbol);
  } else {
    int textIndex = -1;
    std::string textSymbol;
    if (!isPlainNumber(text)) {
      error_ = parseUnit(text, textIndex, textSymbol);
      // A quadrant bearing ("N 45°0'0.00\" E") is letters around an angle, words that name no
      // unit or the wrong one ("N" the newton); under the bearing's key such a text is read
      // whole in the bearing form, as it was written.
      if ((hasError() || (textIndex != -1 && textIndex != kBearingQuantity)) &&
          getUnitTypeOfText(keyOrUnit) == kBearingQuantity) {
        error_.reset();
        UnitValue value(kBearingQuantity, 0.0);
        error_ = value.parseText(text, &unitCatalogue().surveyorsBearing);
        return refuseNonFinite(value.getValue());
      }
      if (hasError()) return 0.0;
    }
    error_ = parseUnit(keyOrUnit, index, symbol);
    if (hasError()) return 0.0;
    if (!textSymbol.empty() && !symbol.empty() && textSymbol != symbol)
      error_ = "Units don't match:  " + textSymbol + " and " + symbol;
    if (textIndex != -1 && textIndex != index && !areTypesCompatible(textIndex, index))
      error_ = "Unit types don't match:  " + text + " and " + keyOrUnit;
    if (symbol.empty()) symbol = textSymbol;
  }
  if (hasError()) return 0.0;

  UnitValue value(index, 0.0);
  if (symbol == "dms" || symbol == "ft-in") {
    // A number without marks is in the named text form's unit, not in the display unit.
    error_ = value.parseText(text, value.findUnit(symbol));
  } else {
    // "kip" or "ft 12" hold no leading number; read as 0 they would pass for a typed zero.
    // A text without words is an empty field and stays 0.0 without error.
    const std::vector<std::string> words = splitWords(text);
    if (!words.empty() && !isRealText(words.front())) {
      error_ = "Missing value";
      return 0.0;
    }
    const double x = leadingNumber(text);
    if (symbol.empty()) symbol = getUserUnitSymbolForType(index);
    if (symbol.empty())
      value.setValue(x);
    else
      error_ = value.setFromUnitText(x, symbol);
  }
  return refuseNonFinite(value.getValue());
}

double UnitConverter::fromInternal(double x, UnitKey key) {
  return fromInternalText(x, key.text());
}

double UnitConverter::fromInternalSymbol(double x, const std::string& symbol) {
  return fromInternalText(x, symbol);
}

double UnitConverter::fromInternalText(double x, const std::string& keyOrUnit) {
  error_.reset();
  int index = -1;
  std::string symbol;
  error_ = parseUnit(keyOrUnit, index, symbol);
  if (hasError()) return 0.0;

  const UnitValue value(index, x);
  if (symbol.empty()) symbol = getUserUnitSymbolForType(index);
  if (symbol.empty()) return value.valueIn(value.getUnit());
  const UnitOfMeasure* unit = value.findUnit(symbol);
  if (unit == nullptr) {
    // A unit word that the quantity lacks ("oF") must not pass for an infinite value.
    error_ = "Invalid units string " + symbol;
    return 0.0;
  }
  return value.valueIn(unit);
}

std::string UnitConverter::formatValue(double x, UnitKey key, bool withSymbol, int decimals) {
  return formatValueText(x, key.text(), withSymbol, decimals);
}

std::string UnitConverter::formatValueSymbol(double x, const std::string& symbol, bool withSymbol,
                                             int decimals) {
  return formatValueText(x, symbol, withSymbol, decimals);
}

std::string UnitConverter::formatValueText(double x, const std::string& keyOrUnit, bool withSymbol,
                                           int decimals) {
  error_.reset();
  int index = -1;
  std::string symbol;
  error_ = parseUnit(keyOrUnit, index, symbol);
  if (hasError()) return "0.0";

  UnitValue value(index, x);
  if (decimals >= 0) value.setPrecision(decimals);
  if (symbol.empty()) symbol = getUserUnitSymbolForType(index);
  if (symbol.empty()) return value.formatInUserUnit(withSymbol);
  return value.formatInUnitNamed(symbol, withSymbol);
}

int UnitConverter::getDisplayPrecision(UnitKey key) const {
  return getDisplayPrecisionText(key.text());
}

int UnitConverter::getDisplayPrecisionSymbol(const std::string& symbol) const {
  return getDisplayPrecisionText(symbol);
}

int UnitConverter::getDisplayPrecisionText(const std::string& unitText) const {
  int index = -1;
  std::string symbol;
  parseUnit(unitText, index, symbol);
  return getUnitPrecision(UnitsCfg::findQuantityUnit(index, symbol));
}

void UnitConverter::maskUnit(UnitKey key, const std::string& symbol) {
  const int index = getUnitType(key);
  if (index == -1) {
    error_ = "Unknown unit type while masking";
    return;
  }
  masks_.insert(masks_.begin(), {index, symbol});
}

void UnitConverter::unmaskUnit(UnitKey key) {
  const int index = getUnitType(key);
  if (index == -1) {
    error_ = "Unknown unit type while un-masking";
    return;
  }
  for (auto it = masks_.begin(); it != masks_.end(); ++it) {
    if (it->first == index) {
      masks_.erase(it);
      return;
    }
  }
  error_ = "Unable to find unit type to unmask";
}

void UnitConverter::reset() {
  error_.reset();
  masks_.clear();
}

double UnitConverter::refuseNonFinite(double value) {
  // No length, force, ratio or temperature of a bridge lies nearer 0 than the least normal number:
  // such a value is a typing slip of the exponent, and a division by it overflows.
  if (value != 0.0 && std::fabs(value) < DBL_MIN) {
    if (!hasError()) error_ = kSubnormalError;
    return 0.0;
  }
  if (std::isfinite(value)) return value;
  // An overflowing number, or a heaviness unit of neither kind: never hand on an infinite value.
  if (!hasError()) error_ = "Invalid numeric data";
  return 0.0;
}
