/*
 * Edits a cable frame's allowable tension factor and the user's lump-sum losses. Members and
 * controls hold the values separately: showProperties copies members to controls, DoDataExchange
 * passes them through the exchange, and the getters read what the controls hold now. The check box
 * decides whether the losses field can be edited, through updateControls.
 */
#include "sheets/DlpPSframeProps.h"

#include "core/TextUtils.h"
#include "sheets/PageFields.h"
#include "sheets/ValueFields.h"
#include "units/UnitKeys.h"

namespace {

constexpr UnitKey kStressKey = unit_key::kStress;

DialogTemplate frameTemplate() {
  using Self = DlpPSframeProps;
  DialogTemplate page;
  page.id = 285;
  page.caption = "Frame Properties";
  page.width = 290;
  page.height = 150;
  page.controls = {
      controlAt(-1, ControlKind::groupBox, "Losses", 7, 4, 276, 48),
      controlAt(Self::IDC_USER_LOSSES, ControlKind::checkBox, "User Defined Losses", 13, 16, 100, 12),
      controlAt(Self::IDC_LOSSES, ControlKind::dropDown, "", 13, 32, 80, 80),
      controlAt(-1, ControlKind::staticText, "Estimated or lump sum losses.", 100, 34, 150, 8),
      controlAt(-1, ControlKind::staticText, "Allowable Tension Factor", 9, 64, 90, 8),
      controlAt(Self::IDC_ALLOW_TENSION, ControlKind::edit, "", 100, 62, 50, 12),
      controlAt(-1, ControlKind::staticText,
                "Modifies allowable tension under final conditions (DL+LL+PS).  A value of 0.0 signifies no "
                "allowable tension.",
                9, 82, 270, 20),
  };
  return page;
}

}  // namespace

DlpPSframeProps::DlpPSframeProps() : NotifyingPage(frameTemplate()) {
  // The click only refreshes the enabled state; this handler sends no edit notice to the owner.
  bind(IDC_USER_LOSSES, Notification::BN_CLICKED, [this] { updateControls(); });
  bind(IDC_LOSSES, Notification::CBN_DROPDOWN, [this] { fillUnitField(*this, IDC_LOSSES, kStressKey); });
}

DlpPSframeProps::~DlpPSframeProps() = default;

void DlpPSframeProps::DoDataExchange(PageExchange& exchange) {
  exchange.real(IDC_ALLOW_TENSION, allowTension);
  // The factor has no unit and uses the plain real exchange, so its sign is tested separately.
  if (allowTension < 0.0) failValidation(exchange, "Allowable tension ratio is negative");
  exchange.check(IDC_USER_LOSSES, applyUserLoss);
  exchangeValueField(exchange, IDC_LOSSES, userLossesText, kStressKey, ValueRange::notNegative,
                     "User losses are negative");
}

// Fills the controls only if the base accepts the activation.
bool DlpPSframeProps::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  showProperties();
  return true;
}

// Sets texts and the tick but enables nothing itself; the losses field follows the tick only
// through updateControls.
void DlpPSframeProps::showProperties() {
  setText(IDC_ALLOW_TENSION, realToString(allowTension));
  setCheck(IDC_USER_LOSSES, applyUserLoss);
  setText(IDC_LOSSES, userLossesText);
}

void DlpPSframeProps::updateControls() {
  enable(IDC_ALLOW_TENSION);
  enable(IDC_USER_LOSSES);
  // Reads the check box itself, not applyUserLoss, so a click takes effect before any exchange has
  // run.
  enable(IDC_LOSSES, getCheck(IDC_USER_LOSSES) != 0);
}

void DlpPSframeProps::disableControls() {
  // The check box is disabled too, otherwise a click on it would enable the losses field again.
  for (int id : {IDC_ALLOW_TENSION, IDC_USER_LOSSES, IDC_LOSSES}) enable(id, false);
}

double DlpPSframeProps::getAllowTension(std::string& error) const {
  error.clear();
  const double value = readPlainNumber(getText(IDC_ALLOW_TENSION));
  // A factor of 0.0 passes, as it means no allowable tension. A negative one is returned along
  // with the error.
  if (value < 0.0) error = "Allowable tension ratio is negative";
  return value;
}

bool DlpPSframeProps::getApplyUserLoss(std::string& error) const {
  error.clear();
  return getCheck(IDC_USER_LOSSES) != 0;
}

// The losses are read and checked even when the box is unticked; getApplyUserLoss tells whether
// they count.
double DlpPSframeProps::getUserLosses(std::string& error) const {
  return readValueField(getText(IDC_LOSSES), kStressKey, ValueRange::notNegative, "User losses are negative",
                        error);
}
