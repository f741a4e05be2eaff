#include "sheets/PositiveFields.h"

#include "sheets/ValueFields.h"
#include "ui/BaseDlp.h"

void exchangePositiveValue(PageExchange& exchange, int id, std::string& text, UnitKey key,
                           const std::string& message) {
  exchange.text(id, text);
  if (!exchange.isSaving()) return;
  double value = 0.0;
  std::string error;
  if (!readValueText(text, key, value, error)) BaseDlp::failValidation(exchange, error);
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
  if (readValueText(page.getText(id), key, value, error) && !(value > 0.0)) error = message;
  return value;
}

int readPositiveCount(const BaseDlp& page, int id, const std::string& message, std::string& error) {
  error.clear();
  const int count = leadingInteger(page.getText(id));
  if (count <= 0) error = message;
  return count;
}
