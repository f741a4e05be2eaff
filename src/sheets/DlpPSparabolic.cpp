/*
 * Runs a dialog page for choosing one of six parabolic path types and entering three locations in
 * percent and three vertical offsets. The constructor seeds the members from a default
 * ParabolicPath, activation copies them into the controls, and DoDataExchange passes them through
 * the exchange with range tests. On screen a path type is a list position, in the model a
 * known-slope code, and pathTypeCodes translates between the two. Filling and enabling are
 * separate steps: updateControls works from the list's current selection, so the list must be
 * filled and set before it is called.
 */
#include "sheets/DlpPSparabolic.h"

#include <array>

#include "core/TextUtils.h"
#include "model/ParabolicPath.h"
#include "sheets/PageFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr const char* kPercentMessage = "Percentage must be between 0 and 100";
constexpr const char* kOffsetMessage = "Vertical distance to cable is negative";

DialogTemplate parabolicTemplate() {
  using Self = DlpPSparabolic;
  DialogTemplate page;
  page.id = 238;
  page.caption = "Parabolic Cable Path";
  page.width = 290;
  page.height = 150;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Path Type", 9, 9, 40, 8),
      controlAt(Self::IDC_PATH_TYPE, ControlKind::dropList, "", 52, 7, 110, 90),
      controlAt(-1, ControlKind::staticText, "Left Inflection Point", 9, 32, 80, 8),
      controlAt(-1, ControlKind::staticText, "(LLT)", 90, 32, 24, 8),
      controlAt(Self::IDC_LLT, ControlKind::edit, "", 116, 30, 40, 12),
      controlAt(-1, ControlKind::staticText, "%", 159, 32, 10, 8),
      controlAt(-1, ControlKind::staticText, "Low Inflection Point", 9, 50, 80, 8),
      controlAt(-1, ControlKind::staticText, "(LLP)", 90, 50, 24, 8),
      controlAt(Self::IDC_LLP, ControlKind::edit, "", 116, 48, 40, 12),
      controlAt(-1, ControlKind::staticText, "%", 159, 50, 10, 8),
      controlAt(-1, ControlKind::staticText, "Right Inflection Point", 9, 68, 80, 8),
      controlAt(-1, ControlKind::staticText, "(LRT)", 90, 68, 24, 8),
      controlAt(Self::IDC_LRT, ControlKind::edit, "", 116, 66, 40, 12),
      controlAt(-1, ControlKind::staticText, "%", 159, 68, 10, 8),
      controlAt(-1, ControlKind::staticText, "Left Vertical Offset", 9, 92, 80, 8),
      controlAt(-1, ControlKind::staticText, "(YLT)", 90, 92, 24, 8),
      controlAt(Self::IDC_YLT, ControlKind::dropDown, "", 116, 90, 70, 80),
      controlAt(-1, ControlKind::staticText, "Low Point Offset", 9, 110, 80, 8),
      controlAt(-1, ControlKind::staticText, "(YLP)", 90, 110, 24, 8),
      controlAt(Self::IDC_YLP, ControlKind::dropDown, "", 116, 108, 70, 80),
      controlAt(-1, ControlKind::staticText, "Right Vertical Offset", 9, 128, 80, 8),
      controlAt(-1, ControlKind::staticText, "(YRT)", 90, 128, 24, 8),
      controlAt(Self::IDC_YRT, ControlKind::dropDown, "", 116, 126, 70, 80),
  };
  return page;
}

// Which of LLT, LLP, LRT and YLP each known-slope code uses, by code.
constexpr std::array<std::array<bool, 4>, 6> kUsedParameters{{
    {true, true, true, true},      // YYY
    {false, true, false, true},    // NYN
    {false, true, true, true},     // NYY
    {true, true, false, true},     // YYN
    {false, false, false, false},  // NNY
    {false, false, false, false},  // YNN
}};

// The test comes after the exchange, so it applies to the value the exchange left behind. Both
// ends are allowed: 0 and 100 pass, 100.5 fails.
void exchangePercent(PageExchange& exchange, int id, double& value) {
  exchange.real(id, value);
  if (value < 0.0 || value > 100.0) BaseDlp::failValidation(exchange, kPercentMessage);
}

}  // namespace

std::vector<std::string> pathTypeTexts() {
  std::vector<std::string> texts;
  // List positions count from 0 but the texts count from 1, so position 2 reads "Path Type 3".
  for (int i = 1; i <= 6; ++i) texts.push_back("Path Type " + intToString(i));
  return texts;
}

// pathTypeCodes is filled before the body runs because toPathTypeIndex searches it. Code and
// position are equal with this order; a reordered list needs its codes reordered to match.
DlpPSparabolic::DlpPSparabolic() : NotifyingPage(parabolicTemplate()), pathTypeCodes{0, 1, 2, 3, 4, 5} {
  const ParabolicPath defaults;
  pathTypeIndex = toPathTypeIndex(defaults.getKnownSlope());
  llt = defaults.getLLT();
  llp = defaults.getLLP();
  lrt = defaults.getLRT();
  // Offsets are kept as text formatted in the minor length unit, while the percentages stay plain
  // numbers.
  yltText = unitConverter.formatValue(defaults.getYLT(), unit_key::kMinorLength);
  ylpText = unitConverter.formatValue(defaults.getYLP(), unit_key::kMinorLength);
  yrtText = unitConverter.formatValue(defaults.getYRT(), unit_key::kMinorLength);
  for (int id : {IDC_YLT, IDC_YLP, IDC_YRT})
    bindValueField(*this, id, unit_key::kMinorLength, [this] { notifyEdited(); });
  for (int id : {IDC_LLT, IDC_LLP, IDC_LRT}) bind(id, Notification::EN_CHANGE, [this] { notifyEdited(); });
  bind(IDC_PATH_TYPE, Notification::CBN_SELCHANGE, [this] { onPathTypeChanged(); });
}

DlpPSparabolic::~DlpPSparabolic() = default;

void DlpPSparabolic::DoDataExchange(PageExchange& exchange) {
  const Quiet quiet(*this);
  exchange.comboIndex(IDC_PATH_TYPE, pathTypeIndex);
  exchangeValueField(exchange, IDC_YLT, yltText, unit_key::kMinorLength, ValueRange::notNegative,
                     kOffsetMessage);
  exchangeValueField(exchange, IDC_YLP, ylpText, unit_key::kMinorLength, ValueRange::notNegative,
                     kOffsetMessage);
  exchangeValueField(exchange, IDC_YRT, yrtText, unit_key::kMinorLength, ValueRange::notNegative,
                     kOffsetMessage);
  exchangePercent(exchange, IDC_LLT, llt);
  exchangePercent(exchange, IDC_LLP, llp);
  exchangePercent(exchange, IDC_LRT, lrt);
}

bool DlpPSparabolic::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  if (!listAttached_) {
    // Attaching the picture list adds its entries and selects the first, once for the page's life.
    resetContent(IDC_PATH_TYPE);
    for (const std::string& text : pathTypeTexts()) addString(IDC_PATH_TYPE, text);
    // A provisional choice, which showPath replaces with pathTypeIndex further down.
    setCurSel(IDC_PATH_TYPE, 0);
    // Set before the callback runs, so isListAttached already answers true inside it.
    listAttached_ = true;
    // The callback is optional, and calling an empty std::function would throw.
    if (attachList_) attachList_();
  }
  showPath();
  return true;
}

void DlpPSparabolic::showPath() {
  // Held for the whole refill, because the location fields and the list have change handlers that
  // end in notifyEdited.
  const Quiet quiet(*this);
  setCurSel(IDC_PATH_TYPE, pathTypeIndex);
  setText(IDC_YLT, yltText);
  setText(IDC_YLP, ylpText);
  setText(IDC_YRT, yrtText);
  setText(IDC_LLT, realToString(llt));
  setText(IDC_LLP, realToString(llp));
  setText(IDC_LRT, realToString(lrt));
}

void DlpPSparabolic::updateControls() {
  const int selected = getCurSel(IDC_PATH_TYPE);
  // toKnownSlope turns position -1 into code 0, which would enable every parameter, so an empty
  // selection is handled before the lookup. The list is switched back on last because
  // disableControls turns it off too, and the user needs it to pick a type.
  if (selected < 0) {
    disableControls();
    enable(IDC_PATH_TYPE);
    return;
  }
  for (int id : {IDC_PATH_TYPE, IDC_YLT, IDC_YRT}) enable(id);
  const int code = toKnownSlope(selected);
  // A code outside 0 to 5 uses row 0, which keeps the index inside the table and leaves all four
  // parameters on. Position 3 gives code 3, the YYN row: LLT, LLP and YLP are enabled and LRT is
  // not.
  const auto& used = kUsedParameters[static_cast<std::size_t>(code >= 0 && code < 6 ? code : 0)];
  enable(IDC_LLT, used[0]);
  enable(IDC_LLP, used[1]);
  enable(IDC_LRT, used[2]);
  enable(IDC_YLP, used[3]);
}

void DlpPSparabolic::disableControls() {
  for (int id : {IDC_PATH_TYPE, IDC_YLT, IDC_YLP, IDC_YRT, IDC_LLT, IDC_LLP, IDC_LRT}) enable(id, false);
}

int DlpPSparabolic::toPathTypeIndex(int knownSlope) const {
  return indexIn(pathTypeCodes, knownSlope);
}

int DlpPSparabolic::toKnownSlope(int index) const {
  return itemAt(pathTypeCodes, index, 0);
}

// Goes by the list's current selection, not by pathTypeIndex. With nothing selected the answer is
// code 0, the same as for the first type.
int DlpPSparabolic::getPathType() const {
  return toKnownSlope(getCurSel(IDC_PATH_TYPE));
}

// Parses what the field holds at this moment, which may not have been through the 0 to 100 test.
// The member llt is a separate copy handled by DoDataExchange.
double DlpPSparabolic::getLLT() const {
  return readPlainNumber(getText(IDC_LLT));
}

double DlpPSparabolic::getLLP() const {
  return readPlainNumber(getText(IDC_LLP));
}

double DlpPSparabolic::getLRT() const {
  return readPlainNumber(getText(IDC_LRT));
}

void DlpPSparabolic::onPathTypeChanged() {
  notifyEdited();
  updateControls();
}
