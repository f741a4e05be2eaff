/*
 * Shows the moving truck choices and passes them to and from the editor it owns. On opening, the
 * result points and trucks are listed from the editor; later the truck list is refilled when the
 * truck source changes, and the effect buttons are set again when the contribution changes. These
 * two handlers write to the editor at once, while the other choices reach it through
 * DoDataExchange. Location and step stay texts throughout and are checked only while saving.
 */
#include "sheets/DlgMovingSettings.h"

#include "app/UnitFieldList.h"
#include "units/UnitKeys.h"

namespace {


// Works on its own copy and returns it, so it can wrap a controlAt call inside the template's
// list. It marks the first button of each of the five radio sets; without the mark, neighbouring
// sets would not be told apart.
ControlTemplate firstOfGroup(ControlTemplate control) {
  control.groupStart = true;
  return control;
}

}  // namespace

DlgMovingSettings::DlgMovingSettings(const AppManager& manager, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager) {
  bind(IDC_SPEC_SOURCE, Notification::BN_CLICKED, [this] { OnTruckSource(); });
  bind(IDC_USER_SOURCE, Notification::BN_CLICKED, [this] { OnTruckSource(); });
  for (int id : {IDC_POSITIVE, IDC_NEGATIVE, IDC_ALL})
    bind(id, Notification::BN_CLICKED, [this] { OnContribution(); });
  // The lambda takes the ID by value because it runs long after this loop has ended.
  for (int id : {IDC_LOCATION, IDC_STEP})
    bind(id, Notification::CBN_DROPDOWN, [this, id] {
      // The list is built from the field's current text each time it opens, so its entries follow
      // what was typed last. The text has to be read before the list is emptied.
      const UnitFieldList list = unitFieldList(controlText(id), unit_key::kMajorLength);
      resetContent(id);
      for (const std::string& entry : list.entries) addString(id, entry);
      setCurSel(id, list.selected);
    });
}

DlgMovingSettings::~DlgMovingSettings() = default;

DialogTemplate DlgMovingSettings::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Moving Truck Settings";
  dialog.width = 290;
  dialog.height = 212;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Result Point", 7, 9, 50, 8),
      controlAt(IDC_POINT, ControlKind::dropList, "", 60, 7, 223, 120),
      controlAt(-1, ControlKind::groupBox, "Moving Truck", 7, 24, 140, 62),
      firstOfGroup(controlAt(IDC_SPEC_SOURCE, ControlKind::radioButton, "Spec - LRFD", 13, 36, 64, 10)),
      controlAt(IDC_USER_SOURCE, ControlKind::radioButton, "User", 80, 36, 50, 10),
      controlAt(-1, ControlKind::staticText, "Truck Name", 13, 52, 60, 8),
      controlAt(IDC_TRUCK, ControlKind::dropList, "", 13, 62, 127, 100),
      controlAt(-1, ControlKind::groupBox, "Truck Orientation", 153, 24, 130, 30),
      firstOfGroup(controlAt(IDC_FORWARD, ControlKind::radioButton, "Forward", 159, 37, 50, 10)),
      controlAt(IDC_REVERSE, ControlKind::radioButton, "Reverse", 215, 37, 50, 10),
      controlAt(-1, ControlKind::staticText, "Truck Location", 153, 60, 60, 8),
      controlAt(IDC_LOCATION, ControlKind::dropDown, "", 213, 58, 70, 80),
      controlAt(-1, ControlKind::staticText, "Truck Step Size", 153, 76, 60, 8),
      controlAt(IDC_STEP, ControlKind::dropDown, "", 213, 74, 70, 80),
      controlAt(-1, ControlKind::groupBox, "Degree of Freedom", 7, 92, 140, 90),
      firstOfGroup(controlAt(IDC_AXIAL, ControlKind::radioButton, "Axial", 13, 104, 60, 10)),
      controlAt(IDC_SHEAR_Y, ControlKind::radioButton, "Shear Y", 13, 116, 60, 10),
      controlAt(IDC_SHEAR_Z, ControlKind::radioButton, "Shear Z", 13, 128, 60, 10),
      controlAt(IDC_TORSION, ControlKind::radioButton, "Torsion", 13, 140, 60, 10),
      controlAt(IDC_MOMENT_Y, ControlKind::radioButton, "Moment Y", 13, 152, 60, 10),
      controlAt(IDC_MOMENT_Z, ControlKind::radioButton, "Moment Z", 13, 164, 60, 10),
      controlAt(-1, ControlKind::groupBox, "Contributions", 153, 92, 130, 48),
      firstOfGroup(controlAt(IDC_POSITIVE, ControlKind::radioButton, "Positive", 159, 104, 100, 10)),
      controlAt(IDC_NEGATIVE, ControlKind::radioButton, "Negative", 159, 116, 100, 10),
      controlAt(IDC_ALL, ControlKind::radioButton, "All  (+ and -)", 159, 128, 100, 10),
      controlAt(IDC_EFFECT_GROUP, ControlKind::groupBox, "Desired Effect", 153, 144, 130, 38),
      firstOfGroup(controlAt(IDC_MAXIMUM, ControlKind::radioButton, "Maximum", 159, 156, 100, 10)),
      controlAt(IDC_MINIMUM, ControlKind::radioButton, "Minimum", 159, 168, 100, 10),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 173, 191, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 233, 191, 50, 14),
  };
  return dialog;
}

bool DlgMovingSettings::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // The editor's caption replaces the text the template gave this button.
  setControlText(IDC_SPEC_SOURCE, editor_.specificationCaption());
  fillResultPoints();
  // This reads the source buttons to decide which trucks to list, so it must come after the base
  // has set up the window.
  fillTrucks();
  updateControls();
  return true;
}

void DlgMovingSettings::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  MovingSettingsEditor& e = editor_;
  exchange.comboIndex(IDC_POINT, e.resultPointIndex);
  // Each radio set is named by its first button and stored as an index: 0 is the specification's
  // trucks and 1 the user's, the same numbers fillTrucks writes.
  exchange.radio(IDC_SPEC_SOURCE, e.truckSource);
  exchange.comboIndex(IDC_TRUCK, e.truckIndex);
  exchange.text(IDC_LOCATION, e.locationText);
  // The text is already in the editor when it is checked. "OK" means it is good; other text is
  // shown as the failure.
  if (exchange.isSaving())
    if (const std::string problem = MovingSettingsEditor::checkLocation(e.locationText); problem != "OK")
      failValidation(exchange, problem);
  exchange.text(IDC_STEP, e.stepText);
  if (exchange.isSaving())
    if (const std::string problem = MovingSettingsEditor::checkStep(e.stepText); problem != "OK")
      failValidation(exchange, problem);
  exchange.radio(IDC_FORWARD, e.direction);
  exchange.radio(IDC_AXIAL, e.dofIndex);
  // The index counts Positive as 0, Negative as 1 and All as 2, which OnContribution has to match.
  exchange.radio(IDC_POSITIVE, e.contribution);
  exchange.radio(IDC_MAXIMUM, e.effect);
}

void DlgMovingSettings::fillResultPoints() {
  resetContent(IDC_POINT);
  const std::vector<std::string> entries = editor_.pointEntries();
  for (const std::string& entry : entries) addString(IDC_POINT, entry);
  // When the only entry is the notice that there are no points, that line is selected, since the
  // stored index refers to real points. A single real point still uses the stored index.
  setCurSel(IDC_POINT, entries.size() == 1 && entries.front() == MovingSettingsEditor::kNoPoints
                           ? 0
                           : editor_.resultPointIndex);
}

void DlgMovingSettings::fillTrucks() {
  resetContent(IDC_TRUCK);
  // The list is the checked source's, which the user may just have changed.
  if (isChecked(IDC_SPEC_SOURCE)) editor_.truckSource = 0;
  // With neither button checked, the editor keeps the source it had. The source must be settled
  // before truckEntries is called below.
  if (isChecked(IDC_USER_SOURCE)) editor_.truckSource = 1;
  for (const std::string& entry : editor_.truckEntries()) addString(IDC_TRUCK, entry);
  setCurSel(IDC_TRUCK, editor_.truckIndex);
}

void DlgMovingSettings::updateControls() {
  enableControl(IDC_USER_SOURCE, editor_.userTrucksAvailable());
  // The frame is switched together with its two buttons, so the whole group looks available or
  // not.
  for (int id : {IDC_EFFECT_GROUP, IDC_MAXIMUM, IDC_MINIMUM}) enableControl(id, editor_.effectEnabled());
}

// Nothing needs storing first: fillTrucks takes the new source from the buttons itself.
void DlgMovingSettings::OnTruckSource() {
  fillTrucks();
}

// Finds the checked button by counting those before it. With Negative checked, Positive is passed
// over, the count becomes 1 and the loop stops; with All checked it reaches 2.
void DlgMovingSettings::OnContribution() {
  int contribution = 0;
  for (int id : {IDC_POSITIVE, IDC_NEGATIVE, IDC_ALL}) {
    if (isChecked(id)) break;
    ++contribution;
  }
  editor_.chooseContribution(contribution);
  // The effect is read back from the editor after the contribution is chosen, and both buttons are
  // set so that exactly the matching one is checked. updateControls comes last because
  // effectEnabled is asked of the editor in its new state.
  setChecked(IDC_MAXIMUM, editor_.effect == 0);
  setChecked(IDC_MINIMUM, editor_.effect == 1);
  updateControls();
}
