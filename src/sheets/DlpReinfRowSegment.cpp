/*
 * Runs a dialog page for one layout segment of a flexural row: its length plus the section at its
 * end, laid out by bar spacing or by pattern width. The length and layout choice are handled here,
 * while the section's other fields go through helpers of ReinfRowPage. The user enters one of
 * spacing and width, and updateDerived shows the other together with the row's bar count. That
 * count is display only and takes no part in DoDataExchange.
 */
#include "sheets/DlpReinfRowSegment.h"

#include "core/TextUtils.h"
#include "model/ReinfFlexRow.h"
#include "sheets/PageFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


DialogTemplate segmentTemplate() {
  using Self = DlpReinfRowSegment;
  DialogTemplate page;
  page.id = 280;
  page.caption = "Layout Segment";
  page.width = 290;
  page.height = 150;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Segment Length", 9, 9, 64, 8),
      controlAt(Self::IDC_LENGTH, ControlKind::dropDown, "", 76, 7, 70, 80),
      controlAt(-1, ControlKind::staticText, "Clear Cover", 9, 27, 64, 8),
      controlAt(Self::IDC_COVER, ControlKind::dropDown, "", 76, 25, 70, 80),
      controlAt(Self::IDC_NUMBER_LABEL, ControlKind::staticText, "Number of Bars:  XXXXXX", 9, 47, 137, 8),
      controlAt(Self::IDC_BY_SPACING, ControlKind::radioButton, "Bar Spacing", 9, 65, 64, 10),
      controlAt(Self::IDC_SPACING, ControlKind::dropDown, "", 76, 63, 70, 80),
      controlAt(Self::IDC_BY_WIDTH, ControlKind::radioButton, "Pattern Width", 9, 83, 64, 10),
      controlAt(Self::IDC_WIDTH, ControlKind::dropDown, "", 76, 81, 70, 80),
      controlAt(-1, ControlKind::staticText, "Pattern Offset", 9, 101, 64, 8),
      controlAt(Self::IDC_OFFSET, ControlKind::dropDown, "", 76, 99, 70, 80),
      controlAt(-1, ControlKind::staticText,
                "All data pertains to the end of this segment, except for the segment length.  For locations "
                "within the segment, data is interpolated but the number of bars remains constant.",
                156, 7, 128, 56),
  };
  // Index 5 is the "Bar Spacing" button, which opens the radio pair; keep it in step with the
  // order of the controls above.
  page.controls[5].groupStart = true;
  return page;
}

}  // namespace

DlpReinfRowSegment::DlpReinfRowSegment() : ReinfRowPage(segmentTemplate()) {
  const ReinfFlexRow defaults;
  numberOfBundles = defaults.getNumBundles();
  // Index 1 asks the default row for its first segment; index 0 is what the row's start page uses.
  layout = layoutIndex(defaults.getLayoutType(1));
  lengthText = unitConverter.formatValue(defaults.getLength(1), unit_key::kMajorLength);
  takeDefaults(1);
  bindValueField(*this, IDC_LENGTH, unit_key::kMajorLength, [this] { notifyEdited(); });
  for (int id : {IDC_BY_SPACING, IDC_BY_WIDTH})
    bind(id, Notification::BN_CLICKED, [this] { onLayoutChoice(); });
}

DlpReinfRowSegment::~DlpReinfRowSegment() = default;

void DlpReinfRowSegment::DoDataExchange(PageExchange& exchange) {
  const Quiet quiet(*this);
  // The order of the ids fixes the meaning of layout: 0 is spacing and 1 is width, as in
  // layoutIndex and showValues.
  exchange.radio({IDC_BY_SPACING, IDC_BY_WIDTH}, layout);
  exchangeValueField(exchange, IDC_LENGTH, lengthText, unit_key::kMajorLength, ValueRange::positive,
                     "Segment length must be positive");
  exchangeSection(exchange);
}

bool DlpReinfRowSegment::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  showNumberOfBundles();
  showValues();
  return true;
}

void DlpReinfRowSegment::showValues() {
  const Quiet quiet(*this);
  setText(IDC_LENGTH, lengthText);
  setCheck(IDC_BY_SPACING, layout == 0 ? 1 : 0);
  setCheck(IDC_BY_WIDTH, layout == 1 ? 1 : 0);
  showSection();
}

void DlpReinfRowSegment::enableControls() {
  for (int id : {IDC_LENGTH, IDC_COVER, IDC_BY_SPACING, IDC_BY_WIDTH, IDC_OFFSET}) enable(id);
  // Taken from the button, not from layout, which may still hold the choice from before a click.
  const bool bySpacing = getCheck(IDC_BY_SPACING) != 0;
  enable(IDC_SPACING, bySpacing);
  enable(IDC_WIDTH, !bySpacing);
}

void DlpReinfRowSegment::disableControls() {
  for (int id : {IDC_LENGTH, IDC_COVER, IDC_BY_SPACING, IDC_BY_WIDTH, IDC_SPACING, IDC_WIDTH, IDC_OFFSET})
    enable(id, false);
}

void DlpReinfRowSegment::updateDerived(int bundles, double spacing, double width) {
  numberOfBundles = bundles;
  showNumberOfBundles();
  // Just the field that is not the user's input is overwritten, so a value being typed is left
  // alone. By spacing, the width is replaced; by width, the spacing is. With neither button
  // checked, the count alone changes.
  if (getCheck(IDC_BY_SPACING) != 0)
    showDerivedValue(IDC_WIDTH, width);
  else if (getCheck(IDC_BY_WIDTH) != 0)
    showDerivedValue(IDC_SPACING, spacing);
}

// These codes belong to segments. "S" is position 0 here but position 1 on the row's start page,
// so the two pages' indexes must not be mixed.
int DlpReinfRowSegment::layoutIndex(const std::string& code) {
  return code == "S" ? 0 : code == "W" ? 1 : -1;
}

std::string DlpReinfRowSegment::layoutCode(int index) {
  return index == 0 ? "S" : index == 1 ? "W" : "?";
}

// With neither button checked, index -1 becomes "?", and error stays empty.
std::string DlpReinfRowSegment::readLayoutType(std::string& error) const {
  error.clear();
  return layoutCode(getCheck(IDC_BY_SPACING) != 0 ? 0 : getCheck(IDC_BY_WIDTH) != 0 ? 1 : -1);
}

void DlpReinfRowSegment::showNumberOfBundles() {
  // Replaces the template's placeholder text, so the wording and its two spaces are repeated here.
  setText(IDC_NUMBER_LABEL, "Number of Bars:  " + intToString(numberOfBundles));
}

void DlpReinfRowSegment::onLayoutChoice() {
  notifyEdited();
  enableControls();
}
