#include "app/UnitFieldList.h"

#include <cctype>
#include <optional>
#include <utility>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "units/ArchiStation.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"
#include "units/UnitOfMeasure.h"
#include "units/UnitsCfg.h"

namespace {

using UnitList = std::vector<const UnitOfMeasure*>;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return toLowerCase(a) == toLowerCase(b);
}

// The common start: an empty text is zero.
std::string startText(const std::string& text) {
  return text.empty() ? std::string("0") : text;
}

// The common end: every unit of every group in order, the selection on the last entry that reads
// like the text, or on the text added at the end.
UnitFieldList finish(std::string text, const std::vector<std::pair<double, UnitList>>& groups) {
  UnitFieldList list;
  list.text = std::move(text);
  for (const auto& [value, units] : groups) {
    for (const UnitOfMeasure* unit : units) {
      std::string entry = unitConverter.formatValueSymbol(value, unit->getSymbol(), true, -1);
      if (equalsIgnoringCase(entry, list.text)) list.selected = static_cast<int>(list.entries.size());
      list.entries.push_back(std::move(entry));
    }
  }
  if (list.selected < 0) {
    list.selected = static_cast<int>(list.entries.size());
    list.entries.push_back(list.text);
  }
  return list;
}

UnitList unitsOf(UnitKey key) {
  return UnitsCfg::getQuantityUnits(UnitConverter::getUnitType(key));
}

// The value of the text in the key's quantity, or nothing when the converter refuses it.
std::optional<double> parsed(const std::string& text, UnitKey key) {
  const double value = unitConverter.parseValue(text, key);
  if (unitConverter.hasError()) return std::nullopt;
  return value;
}

}  // namespace

double leadingNumberOf(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  // An exponent counts only with its digits: "2e" is 2 followed by a letter.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  return parseRealText(std::string_view(text).substr(start, i - start)).value_or(0.0);
}

UnitFieldList unitFieldList(const std::string& typed, UnitKey key) {
  if (key == unit_key::kHeaviness) return heavinessFieldList(typed);
  std::string text = startText(typed);
  double value = 0.0;
  if (const std::optional<double> read = parsed(text, key)) {
    value = *read;
  } else {
    // Unreadable: the leading number stands, as an internal value shown in the user's unit.
    value = leadingNumberOf(text);
    text = unitConverter.formatValue(value, key, false, -1);
  }
  return finish(std::move(text), {{value, unitsOf(key)}});
}

UnitFieldList stationFieldList(const std::string& typed) {
  std::string text = startText(typed);
  ArchiStation station;
  station.setText(text);
  // The typed text stays for the user to correct; the list shows station 0.
  if (!station.isValid()) station.setStation(0.0, station.getPlusSign());
  return finish(std::move(text), {{station.getStationValue(), unitsOf(unit_key::kMajorLength)}});
}

UnitFieldList heavinessFieldList(const std::string& typed) {
  std::string text = startText(typed);
  std::optional<double> density = parsed(text, unit_key::kDensity);
  std::optional<double> unitWeight = parsed(text, unit_key::kUnitWeight);
  const bool si = documentContext().userUnitSystem() == 0;
  if (density && !unitWeight) {
    unitWeight = densityToUnitWeight(*density);
  } else if (unitWeight && !density) {
    density = unitWeightToDensity(*unitWeight);
  } else {
    // A plain number reads as either; an unreadable text as its leading number. The user's unit
    // system decides which quantity it is.
    const double value = density ? (si ? *density : *unitWeight) : leadingNumberOf(text);
    if (si) {
      density = value;
      unitWeight = densityToUnitWeight(value);
      text = unitConverter.formatValue(value, unit_key::kDensity, false, -1);
    } else {
      unitWeight = value;
      density = unitWeightToDensity(value);
      text = unitConverter.formatValue(value, unit_key::kUnitWeight, false, -1);
    }
  }
  return finish(std::move(text),
                {{*density, unitsOf(unit_key::kDensity)}, {*unitWeight, unitsOf(unit_key::kUnitWeight)}});
}
