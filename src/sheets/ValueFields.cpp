/*
 * Converts between field texts and numbers, with and without units, through the shared unit
 * converter. The converter keeps its error as state, so it is asked right after each parse whose
 * failure matters. The kept functions compare first and fall back to the newly read number, which
 * protects stored digits that the display drops.
 */
#include "sheets/ValueFields.h"

#include <algorithm>
#include <limits>

#include "app/UnitFieldList.h"
#include "core/TextUtils.h"
#include "ui/BaseDlp.h"
#include "ui/ExchangeNumbers.h"
#include "units/UnitConverter.h"

std::string zeroValueText(UnitKey key) {
  return unitConverter.formatValue(0.0, key, true);
}

bool readValueText(const std::string& text, UnitKey key, double& value, std::string& error) {
  value = unitConverter.parseValue(text, key);
  if (!unitConverter.hasError()) return true;
  error = unitConverter.getError();
  return false;
}

double valueOfText(const std::string& text, UnitKey key) {
  return unitConverter.parseValue(text, key);
}

double keptValue(const std::string& text, const std::string& shownText, double storedValue, UnitKey key) {
  return text == shownText ? storedValue : unitConverter.parseValue(text, key);
}

double keptReal(double read, double stored) {
  // A stored 2.0 / 3 is written as 0.666666666666667, which reads back as a slightly different
  // number; comparing after the same round trip still recognises it as untouched.
  return readExchangeReal(exchangeRealText(stored)) == read ? stored : read;
}

void fillUnitField(BaseDlp& page, int id, UnitKey key) {
  // The entries are built from the field's text, so it must be read before the content is reset.
  const UnitFieldList list = unitFieldList(page.getText(id), key);
  page.resetContent(id);
  for (const std::string& entry : list.entries) page.addString(id, entry);
  page.setCurSel(id, list.selected);
}

int leadingInteger(const std::string& text, bool* trailing) {
  std::size_t consumed = 0;
  const double value = readLeadingNumber(text, true, consumed);
  if (trailing != nullptr) *trailing = consumed < text.size();
  // Clamping comes before the cast because converting a double outside the int range is undefined:
  // 3000000000 becomes 2147483647.
  return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}
