/*
 * Extends the placed-load dialog of DlgDeadLoadBase with a wearing surface, made of a check box, a
 * load and a deck width. The base class drives the flow and calls these overrides when it shows
 * the case, updates the controls, stores a load or exchanges data. The values travel between the
 * three controls and the editor's wearing fields.
 */
#include "dialogs/DlgLoadAddedDL.h"

#include "core/AppManager.h"
#include "units/UnitKeys.h"

// The mask's unit is chosen once, here: unit system 0 gives kPa, another one psf. The base class
// and its editor are constructed before the mask is.
DlgLoadAddedDL::DlgLoadAddedDL(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : DlgDeadLoadBase(dialogTemplate(), manager, notice, DeadLoadEditor::Kind::added, parent),
      stressMask_(unit_key::kStress, manager.getUserUnitSystem() == 0 ? "kPa" : "psf") {
  bind(kWearingId, Notification::BN_CLICKED, [this] { updateControls(); });
  bind(kWearingLoadId, Notification::CBN_DROPDOWN,
       [this] { fillUnitField(kWearingLoadId, unit_key::kStress); });
  bind(kDeckWidthId, Notification::CBN_DROPDOWN,
       [this] { fillUnitField(kDeckWidthId, unit_key::kMajorLength); });
}

DlgLoadAddedDL::~DlgLoadAddedDL() = default;

DialogTemplate DlgLoadAddedDL::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Additional Dead Load";
  dialog.width = 447;
  dialog.height = 269;
  dialog.controls = {
      controlAt(kActiveId, ControlKind::checkBox, "The Additional Dead Load load case is active", 7, 7, 240,
                10),
      controlAt(kNoteId, ControlKind::staticText,
                "Note:  Additional Dead Loads are factored by the DW load factor", 7, 19, 300, 8),
      controlAt(-1, ControlKind::groupBox, "Wearing Surface", 7, 31, 433, 44),
      controlAt(kWearingId, ControlKind::checkBox,
                "Apply a wearing surface at a constant deck width to the entire length of the bridge.", 13,
                42, 400, 10),
      controlAt(-1, ControlKind::staticText, "Wearing Surface", 13, 58, 60, 8),
      controlAt(kWearingLoadId, ControlKind::dropDown, "", 75, 56, 90, 60),
      controlAt(-1, ControlKind::staticText, "Deck Width", 180, 58, 50, 8),
      controlAt(kDeckWidthId, ControlKind::dropDown, "", 232, 56, 90, 60),
      controlAt(-1, ControlKind::staticText,
                "Other user-defined loads that make up the Additional Dead Load load case:", 7, 80, 400, 8),
  };
  // The shared block starts at 92, below the heading at 80. Its button row ends at 92 + 157 + 14 =
  // 263, inside the height of 269.
  for (ControlTemplate& control : loadControls(92, "Additional Dead Loads"))
    dialog.controls.push_back(std::move(control));
  return dialog;
}

void DlgLoadAddedDL::showCaseFlags() {
  setChecked(kWearingId, editor().wearingCheck != 0);
  setControlText(kWearingLoadId, editor().wearingText);
  setControlText(kDeckWidthId, editor().deckWidthText);
  DlgDeadLoadBase::showCaseFlags();
}

void DlgLoadAddedDL::updateControls() {
  DlgDeadLoadBase::updateControls();
  // The wearing surface belongs to the whole case, not to a selected load, so its check box stays
  // enabled even when the list is empty. The two fields follow the check.
  enableControl(kWearingId, true);
  const bool wearing = isChecked(kWearingId);
  enableControl(kWearingLoadId, wearing);
  enableControl(kDeckWidthId, wearing);
}

// Reached through storeSelectedLoad(true), so these texts go to the editor without being checked.
void DlgLoadAddedDL::readCaseControls() {
  DlgDeadLoadBase::readCaseControls();
  editor().wearingCheck = isChecked(kWearingId) ? 1 : 0;
  editor().wearingText = controlText(kWearingLoadId);
  editor().deckWidthText = controlText(kDeckWidthId);
}

void DlgLoadAddedDL::exchangeCaseFields(DataExchange& exchange) {
  DeadLoadEditor& editor = this->editor();
  exchange.check(kActiveId, editor.activeCheck);
  exchange.check(kWearingId, editor.wearingCheck);
  exchange.text(kWearingLoadId, editor.wearingText);
  // Checked right after its own exchange, so that on saving the check sees the text just typed.
  if (const std::string problem = editor.checkWearingLoad(); problem != "OK")
    failValidation(exchange, problem);
  exchange.text(kDeckWidthId, editor.deckWidthText);
  if (const std::string problem = editor.checkDeckWidth(); problem != "OK") failValidation(exchange, problem);
}
