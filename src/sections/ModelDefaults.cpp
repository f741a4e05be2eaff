#include "sections/ModelDefaults.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "core/DocumentContext.h"
#include "units/UnitConverter.h"

int userUnitSystem() {
  return documentContext().userUnitSystem();
}

double defaultValue(const char* siText, const char* usText) {
  const std::string text = userUnitSystem() == kUnitSystemSI ? siText : usText;
  // Read without a key, a text's value is fixed by the text alone (its unit, or none: internal),
  // so each is read once per thread (a table of the thread's own needs no lock) rather than at
  // every material and shape made.
  thread_local std::unordered_map<std::string, double> known;
  if (const auto found = known.find(text); found != known.end()) {
    // The converter's error text is left cleared, as a read leaves it.
    unitConverter.parseValue("0");
    return found->second;
  }
  const double value = unitConverter.parseValue(text);
  if (unitConverter.hasError()) throw std::logic_error("bad default value text: " + text);
  known.emplace(text, value);
  return value;
}
