/*
 * Parses each text into its target, the failing one included, and leaves the targets after it
 * untouched.
 */
#include "dialogs/ReinfTexts.h"

#include "core/TextUtils.h"
#include "units/UnitConverter.h"

std::string parseEntryTexts(std::initializer_list<ReinfTextField> fields) {
  for (const ReinfTextField& field : fields) {
    *field.value = unitConverter.parseValue(field.text, field.key);
    if (unitConverter.hasError()) return unitConverter.getError();
  }
  return {};
}
