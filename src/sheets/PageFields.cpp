/*
 * Turns the text of value-with-unit fields into numbers and checks them against a range, both
 * while a page exchanges its data and when a dialog reads a field directly. Model and
 * specification lookups gather the entries that the list fillers then show. The functions keep no
 * state of their own: results and errors pass through arguments and return values.
 */
#include "sheets/PageFields.h"

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "sections/BaseMaterial.h"
#include "sections/ModelDefaults.h"
#include "sections/SpecificationServices.h"
#include "sheets/ValueFields.h"
#include "ui/BaseDlp.h"

namespace {

// A NaN fails both comparisons, so only `any` lets it through.
bool inRange(double value, ValueRange range) {
  switch (range) {
    case ValueRange::any:
      return true;
    case ValueRange::notNegative:
      return value >= 0.0;
    case ValueRange::positive:
      return value > 0.0;
  }
  return true;
}

}  // namespace

void exchangeValueField(PageExchange& exchange, int id, std::string& text, UnitKey key, ValueRange range,
                        const std::string& message) {
  exchange.text(id, text);
  if (!exchange.isSaving()) return;
  double value = 0.0;
  std::string error;
  // The range is tested only once the text has been read, so an unreadable text reports the
  // converter's error and not a range failure on the initial 0.0.
  if (!readValueText(text, key, value, error))
    BaseDlp::failValidation(exchange, error);
  else if (!inRange(value, range))
    BaseDlp::failValidation(exchange, message);
}

double readValueField(const std::string& text, UnitKey key, ValueRange range, const std::string& message,
                      std::string& error) {
  error.clear();
  double value = 0.0;
  if (!readValueText(text, key, value, error)) return value;
  // The value is returned even when it breaks the range, so the caller must look at `error` before
  // using it.
  if (!inRange(value, range)) error = message;
  return value;
}

double readPlainNumber(const std::string& text) {
  std::size_t consumed = 0;
  return readLeadingNumber(text, false, consumed);
}

void bindValueField(BaseDlp& page, int id, UnitKey key, const std::function<void()>& edited) {
  page.bind(id, Notification::CBN_DROPDOWN, [&page, id, key] { fillUnitField(page, id, key); });
  page.bind(id, Notification::CBN_EDITCHANGE, edited);
  page.bind(id, Notification::CBN_SELCHANGE, edited);
}

std::vector<const BaseMaterial*> materialsWhere(const BridgeModelInput* model,
                                                const std::function<bool(const BaseMaterial&)>& accept) {
  std::vector<const BaseMaterial*> materials;
  if (model == nullptr) return materials;
  // Null and rejected materials leave no gap: if only material 2 passes, it becomes entry 0, so an
  // index into the result is not a model index.
  for (int i = 0; i < model->getNumMaterials(); ++i)
    if (const BaseMaterial* material = model->getMaterial(i); material != nullptr && accept(*material))
      materials.push_back(material);
  return materials;
}

std::vector<const Span*> spansInOrder(const BridgeModelInput* model) {
  if (model == nullptr || model->getConnectivity() == nullptr) return {};
  const std::vector<Span*> order = model->getConnectivity()->spansInOrder();
  return std::vector<const Span*>(order.begin(), order.end());
}

std::vector<int> userBarSizes() {
  return documentContext().get<SpecificationServices>().getBarSizes(userUnitSystem());
}

void fillNamedList(BaseDlp& page, int id, const std::vector<std::string>& names, int selection) {
  page.resetContent(id);
  if (names.empty()) {
    // This entry sits at index 0 just as a real name would, so a selection of 0 alone does not
    // prove that something is defined.
    page.addString(id, "None Defined");
    page.setCurSel(id, 0);
    return;
  }
  for (const std::string& name : names) page.addString(id, name);
  // An index outside the names, such as the -1 that indexIn gives, selects nothing here.
  if (selection >= 0 && selection < static_cast<int>(names.size())) page.setCurSel(id, selection);
}

void fillBarSizeList(BaseDlp& page, int id, const std::vector<int>& sizes) {
  page.resetContent(id);
  for (int size : sizes) page.addString(id, "# " + intToString(size));
}
