#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "units/UnitKeys.h"

class BaseDlp;
class BaseMaterial;
class BridgeModelInput;
class PageExchange;
class Span;

// What the reinforcement and cable pages share: their value fields with a range test, the lists
// they take from the model once, and the "None Defined" entry of an empty list.

enum class ValueRange { any, notNegative, positive };

// Exchanges a value-with-unit field. Saving: a text the converter cannot read fails with the
// converter's text, a value outside the range with the message.
void exchangeValueField(PageExchange& exchange, int id, std::string& text, UnitKey key, ValueRange range,
                        const std::string& message);
// A value field read for the owning dialog; the error text is cleared first.
double readValueField(const std::string& text, UnitKey key, ValueRange range, const std::string& message,
                      std::string& error);
// A plain decimal number at the start of the text; a text that is not a number reads as 0.
double readPlainNumber(const std::string& text);

// Opening the field's list offers its value in every unit of the key; typing and picking call
// `edited`.
void bindValueField(BaseDlp& page, int id, UnitKey key, const std::function<void()>& edited);

// The model's materials that pass the test, in model order; none without a model.
std::vector<const BaseMaterial*> materialsWhere(const BridgeModelInput* model,
                                                const std::function<bool(const BaseMaterial&)>& accept);
// The model's materials of that kind, in model order; none without a model.
template <class Kind>
std::vector<const BaseMaterial*> materialsOfClass(const BridgeModelInput* model) {
  return materialsWhere(
      model, [](const BaseMaterial& material) { return dynamic_cast<const Kind*>(&material) != nullptr; });
}
// The spans in connectivity order; none without a model or connectivity.
std::vector<const Span*> spansInOrder(const BridgeModelInput* model);
// The bar sizes the document's specification gives for the user's unit system.
std::vector<int> userBarSizes();

// Refills a list with the names, selecting `selection` when it is one of them; an empty list shows
// "None Defined" selected.
void fillNamedList(BaseDlp& page, int id, const std::vector<std::string>& names, int selection);
// "# " and the size, one entry per size.
void fillBarSizeList(BaseDlp& page, int id, const std::vector<int>& sizes);

template <class T>
int indexIn(const std::vector<T>& items, const T& item) {
  const auto at = std::find(items.begin(), items.end(), item);
  return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

template <class T>
T itemAt(const std::vector<T>& items, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                              : fallback;
}

template <class T>
std::vector<std::string> namesOf(const std::vector<const T*>& items) {
  std::vector<std::string> names;
  for (const T* item : items) names.push_back(item->getName());
  return names;
}
