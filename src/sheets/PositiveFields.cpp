#include "sheets/PositiveFields.h"

#include "sheets/ValueFields.h"
#include "ui/BaseDlp.h"
#include "units/UnitConverter.h"

namespace {

// A number nearer 0 than the least normal one is not positive under a field's rule either: the
// field's own words say what it takes, as the document's check of the same value does, where the
// converter's would only say the number is too small.
std::string ruleOrReadingError(const std::string& error, const std::string& message) {
  return error == UnitConverter::kSubnormalError ? message : error;
}

}  // namespace

void exchangePositiveValue(PageExchange& exchange, int id, std::string& text, UnitKey key,
                           const std::string& message) {
  exchange.text(id, text);
  if (!exchange.isSaving()) return;
  double value = 0.0;
  std::string error;
  if (!readValueText(text, key, value, error))
    BaseDlp::failValidation(exchange, ruleOrReadingError(error, message));
  if (!(value > 0.0)) BaseDlp::failValidation(exchange, message);
}

void exchangePositiveCount(PageExchange& exchange, int id, int& count, const std::string& message) {
  exchange.integer(id, count);
  if (count < 1) BaseDlp::failValidation(exchange, message);
}

double readPositiveValue(const BaseDlp& page, int id, UnitKey key, const std::string& message,
                         std::string& error) {
  error.clear();
  double value = 0.0;
  if (!readValueText(page.getText(id), key, value, error))
    error = ruleOrReadingError(error, message);
  else if (!(value > 0.0))
    error = message;
  return value;
}

int readPositiveCount(const BaseDlp& page, int id, const std::string& message, std::string& error) {
  error.clear();
  const int count = leadingInteger(page.getText(id));
  if (count <= 0) error = message;
  return count;
}
