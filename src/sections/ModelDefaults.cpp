#include "sections/ModelDefaults.h"

#include <stdexcept>
#include <string>

#include "core/DocumentContext.h"
#include "units/UnitConverter.h"

int userUnitSystem() {
  return documentContext().userUnitSystem();
}

double defaultValue(const char* siText, const char* usText) {
  const std::string text = userUnitSystem() == kUnitSystemSI ? siText : usText;
  const double value = unitConverter.parseValue(text, "");
  if (unitConverter.hasError()) throw std::logic_error("bad default value text: " + text);
  return value;
}
