/*
 * Keeps four section texts in step with their fields, all read and written under one length key.
 * The texts come from a default row, from the page exchange or from a value the dialog derived.
 * User edits go on to the owning dialog, while the page's own writes are silenced.
 */
#include "sheets/ReinfRowPage.h"

#include "model/ReinfFlexRow.h"
#include "sheets/PageFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr UnitKey kSectionKey = unit_key::kMinorLength;

}  // namespace

ReinfRowPage::ReinfRowPage(DialogTemplate pageTemplate) : NotifyingPage(std::move(pageTemplate)) {
  for (int id : {IDC_COVER, IDC_SPACING, IDC_WIDTH, IDC_OFFSET})
    bindValueField(*this, id, kSectionKey, [this] { notifyEdited(); });
}

// Only the members change here; the fields keep their old texts until showSection or a loading
// exchange.
void ReinfRowPage::takeDefaults(int row) {
  const ReinfFlexRow defaults;
  coverText = unitConverter.formatValue(defaults.getCover(row), kSectionKey);
  spacingText = unitConverter.formatValue(defaults.getSpacing(row), kSectionKey);
  widthText = unitConverter.formatValue(defaults.getWidth(row), kSectionKey);
  offsetText = unitConverter.formatValue(defaults.getOffset(row), kSectionKey);
}

void ReinfRowPage::exchangeSection(PageExchange& exchange) {
  exchangeValueField(exchange, IDC_COVER, coverText, kSectionKey, ValueRange::notNegative,
                     "Cover is negative");
  exchangeValueField(exchange, IDC_SPACING, spacingText, kSectionKey, ValueRange::notNegative,
                     "Spacing is negative");
  exchangeValueField(exchange, IDC_WIDTH, widthText, kSectionKey, ValueRange::notNegative,
                     "Pattern width is negative");
  // An offset may be negative, so `any` accepts it and the message is never used.
  exchangeValueField(exchange, IDC_OFFSET, offsetText, kSectionKey, ValueRange::any, "");
}

void ReinfRowPage::showSection() {
  // Must stand before the first setText: it holds until the method returns, so these writes do not
  // notify the owner.
  const Quiet quiet(*this);
  setText(IDC_COVER, coverText);
  setText(IDC_SPACING, spacingText);
  setText(IDC_WIDTH, widthText);
  setText(IDC_OFFSET, offsetText);
}

void ReinfRowPage::showDerivedValue(int id, double value) {
  const Quiet quiet(*this);
  // Pass only IDC_SPACING or IDC_WIDTH, since any other id would overwrite the width text.
  std::string& member = id == IDC_SPACING ? spacingText : widthText;
  member = unitConverter.formatValue(value, kSectionKey);
  setText(id, member);
}
