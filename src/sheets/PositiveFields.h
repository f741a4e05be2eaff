#pragma once

#include <string>

#include "units/UnitKeys.h"

class BaseDlp;
class PageExchange;

// Value-with-unit fields and counts that must be greater than 0, as the analysis settings hold
// them: checked on leaving a page with one sentence, and read by the owning dialog with another.
// A number nearer 0 than the least normal one is refused in the field's sentence, not in the unit
// converter's words.

// Exchanges the text; when saving, the converter's error or `message` for a value not above 0
// fails the exchange.
void exchangePositiveValue(PageExchange& exchange, int id, std::string& text, UnitKey key,
                           const std::string& message);
// Exchanges the count as an integer; when saving, a count below 1 fails with `message`.
void exchangePositiveCount(PageExchange& exchange, int id, int& count, const std::string& message);
// The control's text parsed for the key (internal units); the error text is the converter's, or
// `message` when the value is not above 0.
double readPositiveValue(const BaseDlp& page, int id, UnitKey key, const std::string& message,
                         std::string& error);
// The leading whole number of the control's text (none reads 0); `message` when not above 0.
int readPositiveCount(const BaseDlp& page, int id, const std::string& message, std::string& error);
