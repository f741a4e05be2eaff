/*
 * Runs a dialog page for the start of a flexural row: where it begins, top or bottom, whether its
 * cover follows the member's profile, and how its bars are spread there. Members hold list
 * positions and button indexes, which static helpers translate to and from the model's letter
 * codes. Pattern width is an input in both layouts; of bar count and spacing, one is entered and
 * updateDerived fills in the other. The read functions work on the live controls, whereas
 * DoDataExchange passes the members through the exchange and applies the tests.
 */
#include "sheets/DlpReinfRowStart.h"

#include "core/TextUtils.h"
#include "model/ReinfFlexRow.h"
#include "model/Span.h"
#include "ui/ExchangeNumbers.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


DialogTemplate startTemplate() {
  using Self = DlpReinfRowStart;
  DialogTemplate page;
  page.id = 281;
  page.caption = "Rebar Group Start";
  page.width = 290;
  page.height = 150;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Starting Span", 9, 9, 64, 8),
      controlAt(Self::IDC_START_SPAN, ControlKind::dropList, "", 76, 7, 70, 80),
      controlAt(-1, ControlKind::staticText, "Distance into Span", 9, 27, 64, 8),
      controlAt(Self::IDC_LENGTH, ControlKind::dropDown, "", 76, 25, 70, 80),
      controlAt(-1, ControlKind::staticText, "Clear Cover", 9, 45, 64, 8),
      controlAt(Self::IDC_COVER, ControlKind::dropDown, "", 76, 43, 70, 80),
      controlAt(Self::IDC_TOP, ControlKind::radioButton, "Top Reinforcement", 156, 9, 100, 10),
      controlAt(Self::IDC_BOTTOM, ControlKind::radioButton, "Bottom Reinforcement", 156, 23, 100, 10),
      controlAt(Self::IDC_BY_NUMBER, ControlKind::radioButton, "Number of Bars", 9, 65, 64, 10),
      controlAt(Self::IDC_NUMBER, ControlKind::edit, "", 76, 63, 70, 12),
      controlAt(Self::IDC_BY_SPACING, ControlKind::radioButton, "Bar Spacing", 9, 83, 64, 10),
      controlAt(Self::IDC_SPACING, ControlKind::dropDown, "", 76, 81, 70, 80),
      controlAt(-1, ControlKind::staticText, "Pattern Width", 9, 101, 64, 8),
      controlAt(Self::IDC_WIDTH, ControlKind::dropDown, "", 76, 99, 70, 80),
      controlAt(-1, ControlKind::staticText, "Pattern Offset", 9, 119, 64, 8),
      controlAt(Self::IDC_OFFSET, ControlKind::dropDown, "", 76, 117, 70, 80),
      controlAt(Self::IDC_CONFORMS, ControlKind::checkBox, "Cover Conforms to Member Profile", 156, 45, 128,
                10),
      controlAt(
          -1, ControlKind::staticText,
          "Reinforcement can follow the member profile, or can extend in a straight line between segments",
          156, 63, 128, 32),
  };
  // Two radio pairs share the page, so each needs its own group start: index 6 is "Top
  // Reinforcement" and index 8 is "Number of Bars". Without the second mark the four buttons would
  // act as one group. Both indexes depend on the order of the controls above.
  page.controls[6].groupStart = true;
  page.controls[8].groupStart = true;
  return page;
}

}  // namespace

// The page keeps plain pointers to the model's spans and asks for their names again on activation,
// so the spans have to outlive it.
DlpReinfRowStart::DlpReinfRowStart(const BridgeModelInput* model)
    : ReinfRowPage(startTemplate()), spans(spansInOrder(model)) {
  const ReinfFlexRow defaults;
  rowLocation = rowLocationIndex(defaults.getRowLocation());
  conforms = conformsIndex(defaults.getConformsToProfile());
  numberOfBundles = defaults.getNumBundles();
  // Index 0 is the row's start; segments count from 1.
  layout = layoutIndex(defaults.getLayoutType(0));
  distanceText = unitConverter.formatValue(defaults.getLength(0), unit_key::kMajorLength);
  takeDefaults(0);

  const auto edited = [this] { notifyEdited(); };
  bindValueField(*this, IDC_LENGTH, unit_key::kMajorLength, edited);
  bind(IDC_START_SPAN, Notification::CBN_SELCHANGE, edited);
  for (int id : {IDC_TOP, IDC_BOTTOM, IDC_CONFORMS}) bind(id, Notification::BN_CLICKED, edited);
  bind(IDC_NUMBER, Notification::EN_CHANGE, edited);
  for (int id : {IDC_BY_NUMBER, IDC_BY_SPACING})
    bind(id, Notification::BN_CLICKED, [this] { onLayoutChoice(); });
}

DlpReinfRowStart::~DlpReinfRowStart() = default;

void DlpReinfRowStart::DoDataExchange(PageExchange& exchange) {
  const Quiet quiet(*this);
  exchange.radio({IDC_TOP, IDC_BOTTOM}, rowLocation);
  exchange.check(IDC_CONFORMS, conforms);
  exchange.comboIndex(IDC_START_SPAN, startSpanIndex);
  exchange.radio({IDC_BY_NUMBER, IDC_BY_SPACING}, layout);
  exchange.integer(IDC_NUMBER, numberOfBundles);
  // Tested in both layouts, even when the count field is disabled. In the spacing layout the field
  // holds the count that updateDerived wrote there.
  if (numberOfBundles < 1) failValidation(exchange, "Number of bundles must be positive");
  // Any sign is accepted because a negative distance is meaningful here, so there is no message to
  // give.
  exchangeValueField(exchange, IDC_LENGTH, distanceText, unit_key::kMajorLength, ValueRange::any, "");
  exchangeSection(exchange);
}

bool DlpReinfRowStart::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  // Passes -1 as the selection and leaves the choice to showValues, which sets startSpanIndex.
  fillNamedList(*this, IDC_START_SPAN, namesOf(spans), -1);
  showValues();
  return true;
}

void DlpReinfRowStart::showValues() {
  const Quiet quiet(*this);
  setCurSel(IDC_START_SPAN, startSpanIndex);
  setText(IDC_LENGTH, distanceText);
  setCheck(IDC_TOP, rowLocation == 0 ? 1 : 0);
  setCheck(IDC_BOTTOM, rowLocation == 1 ? 1 : 0);
  setCheck(IDC_BY_NUMBER, layout == 0 ? 1 : 0);
  setCheck(IDC_BY_SPACING, layout == 1 ? 1 : 0);
  setText(IDC_NUMBER, intToString(numberOfBundles));
  // conforms is already 0 or 1, so it serves directly as the check state, unlike the radio indexes
  // above.
  setCheck(IDC_CONFORMS, conforms);
  showSection();
}

void DlpReinfRowStart::enableControls() {
  for (int id : {IDC_TOP, IDC_BOTTOM, IDC_CONFORMS, IDC_START_SPAN, IDC_LENGTH, IDC_COVER, IDC_BY_NUMBER,
                 IDC_BY_SPACING, IDC_WIDTH, IDC_OFFSET})
    enable(id);
  // Exactly one of count and spacing is open at a time. If neither button is checked, spacing is
  // the open one.
  const bool byNumber = getCheck(IDC_BY_NUMBER) != 0;
  enable(IDC_NUMBER, byNumber);
  enable(IDC_SPACING, !byNumber);
}

void DlpReinfRowStart::disableControls() {
  for (int id : {IDC_TOP, IDC_BOTTOM, IDC_CONFORMS, IDC_START_SPAN, IDC_LENGTH, IDC_COVER, IDC_BY_NUMBER,
                 IDC_BY_SPACING, IDC_NUMBER, IDC_SPACING, IDC_WIDTH, IDC_OFFSET})
    enable(id, false);
}

void DlpReinfRowStart::updateDerived(int bundles, double spacing) {
  // Needed because the count field's EN_CHANGE is bound to notifyEdited, and a derived count is
  // not an edit by the user.
  const Quiet quiet(*this);
  numberOfBundles = bundles;
  // Writes to the field the user is not entering. With 12 bars by number, the 12 stays as typed
  // and the spacing is shown; by spacing, the count field is filled instead.
  if (getCheck(IDC_BY_NUMBER) != 0)
    showDerivedValue(IDC_SPACING, spacing);
  else if (getCheck(IDC_BY_SPACING) != 0)
    setText(IDC_NUMBER, intToString(bundles));
}

int DlpReinfRowStart::rowLocationIndex(const std::string& code) {
  return code == "T" ? 0 : code == "B" ? 1 : -1;
}

std::string DlpReinfRowStart::rowLocationCode(int index) {
  return index == 0 ? "T" : index == 1 ? "B" : "?";
}

// "N" is 0 and "S" is 1, matching the button order in DoDataExchange. A segment page gives "S"
// position 0, so translate through the code when passing a layout between pages.
int DlpReinfRowStart::layoutIndex(const std::string& code) {
  return code == "N" ? 0 : code == "S" ? 1 : -1;
}

std::string DlpReinfRowStart::layoutCode(int index) {
  return index == 0 ? "N" : index == 1 ? "S" : "?";
}

std::string DlpReinfRowStart::readRowLocation(std::string& error) const {
  error.clear();
  return rowLocationCode(getCheck(IDC_TOP) != 0 ? 0 : getCheck(IDC_BOTTOM) != 0 ? 1 : -1);
}

bool DlpReinfRowStart::readConforms(std::string& error) const {
  error.clear();
  return getCheck(IDC_CONFORMS) != 0;
}

// Null has two meanings: with an error text there are no spans at all, and with an empty error
// nothing is selected in the list.
const Span* DlpReinfRowStart::readStartSpan(std::string& error) const {
  error.clear();
  if (spans.empty()) {
    error = "No spans have been defined yet";
    return nullptr;
  }
  return spanAt(getCurSel(IDC_START_SPAN));
}

// Text that is not an integer gives 0 and an error. An integer below 1 also sets an error but is
// returned as it is, so "-3" yields -3; callers should go by error, not by the number.
int DlpReinfRowStart::readNumberOfBundles(std::string& error) const {
  error.clear();
  const std::optional<int> number = readExchangeInteger(getText(IDC_NUMBER));
  if (!number) {
    error = "Number of bars is not an integer number";
    return 0;
  }
  if (*number < 1) error = "Number of bundles must be positive";
  return *number;
}

std::string DlpReinfRowStart::readLayoutType(std::string& error) const {
  error.clear();
  return layoutCode(getCheck(IDC_BY_NUMBER) != 0 ? 0 : getCheck(IDC_BY_SPACING) != 0 ? 1 : -1);
}

// Uses the button's new state to swap the count and spacing fields, without waiting for an
// exchange.
void DlpReinfRowStart::onLayoutChoice() {
  notifyEdited();
  enableControls();
}
