/*
 * Runs the vehicle dialog as a layer over LoadVehicleEditor: control contents go into editor_, the
 * editor does the work, and the controls are filled again from it. New, Copy, Delete, selection
 * changes and OK first pass through commitFields(), which validates and stores, and they stop or
 * step back when it refuses. selectedVehicle and selectedEntry follow the highlighted lines, while
 * shownVehicle and shownEntry remember what the fields were filled from, so a refused change can
 * return there. Lists must be filled before fields, because the fields follow the highlighted
 * lines.
 */
#include "dialogs/DlgLoadVehicle.h"

#include <cstddef>
#include <vector>

#include "core/TextUtils.h"
#include "dialogs/LoadLibraryList.h"
#include "ui/MessageBoxService.h"

namespace {

// The entry's seven check boxes, in the order of LoadVehicleEditor::EntryValues.
constexpr int kEntryChecks[] = {DlgLoadVehicle::kTruckImpactId,  DlgLoadVehicle::kLaneImpactId,
                                DlgLoadVehicle::kNeglectAxlesId, DlgLoadVehicle::kPosMomId,
                                DlgLoadVehicle::kNegMomId,       DlgLoadVehicle::kShearId,
                                DlgLoadVehicle::kIntReacId};

// Gives addresses inside the caller's values, so one loop can read or write the flags; the vector
// must not outlive that object. The order has to match kEntryChecks position by position: index 2
// pairs neglectAxles with kNeglectAxlesId. A flag added here without its id there would make the
// loops index past the array's end.
std::vector<bool*> flagsOf(LoadVehicleEditor::EntryValues& values) {
  return {&values.impactOnTruck, &values.impactOnLane, &values.neglectAxles, &values.posMom,
          &values.negMom,        &values.shear,        &values.intReac};
}

}  // namespace

DlgLoadVehicle::DlgLoadVehicle(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager, notice) {
  bind(kSpecId, Notification::BN_CLICKED, [this] { onLibraryChoice(); });
  bind(kUserId, Notification::BN_CLICKED, [this] { onLibraryChoice(); });
  bind(kNameId, Notification::EN_CHANGE, [this] { onNameChange(); });
  bind(kActiveId, Notification::BN_CLICKED, [this] { onActiveClick(); });
  bind(kTruckId, Notification::CBN_SELCHANGE, [this] { onTruckOrLaneChange(kTruckId); });
  bind(kLaneId, Notification::CBN_SELCHANGE, [this] { onTruckOrLaneChange(kLaneId); });
  bind(kVehicleListId, Notification::LBN_SELCHANGE, [this] { onVehicleSelChange(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { onNew(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { onCopy(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { onDelete(); });
  bind(kEntryListId, Notification::LBN_SELCHANGE, [this] { onEntrySelChange(); });
  bind(kEntryNewId, Notification::BN_CLICKED, [this] { onEntryNew(); });
  bind(kEntryCopyId, Notification::BN_CLICKED, [this] { onEntryCopy(); });
  bind(kEntryDeleteId, Notification::BN_CLICKED, [this] { onEntryDelete(); });
}

DlgLoadVehicle::~DlgLoadVehicle() = default;

DialogTemplate DlgLoadVehicle::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Vehicle Definitions";
  dialog.width = 400;
  dialog.height = 246;
  // groupStart opens the radio group at this button, whose id DoDataExchange() passes to
  // exchange.radio() for the pair. The caption is a starting text that OnInitDialog() replaces
  // according to the specification type.
  ControlTemplate spec = controlAt(kSpecId, ControlKind::radioButton, "Spec - LRFD", 14, 18, 62, 10);
  spec.groupStart = true;
  ControlTemplate entries = controlAt(kEntryListId, ControlKind::listBox, "", 151, 19, 236, 64);
  entries.tabStops = {90, 100};
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "Vehicle Library", 7, 7, 130, 140),
      spec,
      controlAt(kUserId, ControlKind::radioButton, "User", 84, 18, 44, 10),
      controlAt(kVehicleListId, ControlKind::listBox, "", 14, 32, 116, 90),
      controlAt(kNewId, ControlKind::pushButton, "New", 14, 127, 36, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 54, 127, 36, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 94, 127, 36, 14),
      controlAt(-1, ControlKind::staticText, "Vehicle Name", 7, 154, 130, 8),
      controlAt(kNameId, ControlKind::edit, "", 7, 164, 130, 12),
      controlAt(kActiveId, ControlKind::checkBox, "Vehicle is active", 7, 182, 130, 10),
      controlAt(-1, ControlKind::staticText, "Vehicle Category", 7, 198, 130, 8),
      controlAt(kCategoryId, ControlKind::dropList, "", 7, 208, 130, 60),
      controlAt(-1, ControlKind::groupBox, "Vehicle Contents  (Enveloped Trucks / Lanes)", 145, 7, 248, 100),
      entries,
      controlAt(kEntryNewId, ControlKind::pushButton, "New", 151, 87, 40, 14),
      controlAt(kEntryCopyId, ControlKind::pushButton, "Copy", 196, 87, 40, 14),
      controlAt(kEntryDeleteId, ControlKind::pushButton, "Delete", 241, 87, 40, 14),
      controlAt(-1, ControlKind::groupBox, "Trucks / Lanes within Envelope", 145, 112, 248, 62),
      controlAt(-1, ControlKind::staticText, "Truck", 151, 126, 24, 8),
      controlAt(kTruckId, ControlKind::dropList, "", 177, 124, 130, 90),
      controlAt(kTruckImpactId, ControlKind::checkBox, "Truck Impact", 314, 125, 74, 10),
      controlAt(kNeglectAxlesId, ControlKind::checkBox, "Neglect Axles", 314, 139, 74, 10),
      controlAt(-1, ControlKind::staticText, "Lane", 151, 156, 24, 8),
      controlAt(kLaneId, ControlKind::dropList, "", 177, 154, 130, 90),
      controlAt(kLaneImpactId, ControlKind::checkBox, "Lane Impact", 314, 155, 74, 10),
      controlAt(-1, ControlKind::groupBox, "Special Application", 145, 179, 248, 40),
      controlAt(kPosMomId, ControlKind::checkBox, "Apply to Positive Moment", 151, 191, 115, 10),
      controlAt(kNegMomId, ControlKind::checkBox, "Apply to Negative Moment", 151, 204, 115, 10),
      controlAt(kShearId, ControlKind::checkBox, "Apply to Shear", 272, 191, 115, 10),
      controlAt(kIntReacId, ControlKind::checkBox, "Apply to Interior Reactions", 272, 204, 115, 10),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 285, 226, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 343, 226, 50, 14),
  };
  return dialog;
}

// Moves both positions together, so a later refused change falls back to this vehicle and not to
// an older one. The controls are not touched; the next fillVehicleList() highlights the line if
// isShown() accepts it.
void DlgLoadVehicle::setSelectedVehicle(int position) {
  editor_.selectedVehicle = editor_.shownVehicle = position;
}

bool DlgLoadVehicle::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  setControlText(kSpecId, specLibraryCaption(editor_.specType()));
  resetContent(kTruckId);
  for (const std::string& line : editor_.truckLines()) addString(kTruckId, line);
  setCurSel(kTruckId, 0);
  resetContent(kLaneId);
  for (const std::string& line : editor_.laneLines()) addString(kLaneId, line);
  setCurSel(kLaneId, 0);
  resetContent(kCategoryId);
  for (const std::string& text : LoadVehicleEditor::categoryTexts()) addString(kCategoryId, text);
  setCurSel(kCategoryId, editor_.categoryIndex);
  fullRefresh();
  return true;
}

void DlgLoadVehicle::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  // The editor answers "OK" for accepted input and otherwise the text of the problem. The checks
  // also run while the controls are being loaded, but a problem counts only when saving.
  const auto check = [&exchange](const std::string& problem) {
    if (exchange.isSaving() && problem != "OK") failValidation(exchange, problem);
  };
  exchange.radio(kSpecId, editor_.libraryChoice);
  exchange.text(kNameId, editor_.name);
  check(editor_.checkName());
  // On saving, this moves selectedVehicle to the newly highlighted line while shownVehicle still
  // holds the previous one; onVehicleSelChange() relies on that difference to undo a refused
  // change.
  exchange.listIndex(kVehicleListId, editor_.selectedVehicle);
  exchange.listIndex(kEntryListId, editor_.selectedEntry);
  exchange.check(kActiveId, editor_.active);
  check(editor_.checkEntries());
  exchange.comboIndex(kCategoryId, editor_.categoryIndex);
}

void DlgLoadVehicle::fillVehicleList() {
  resetContent(kVehicleListId);
  for (const std::string& line : editor_.vehicleLines()) addString(kVehicleListId, line);
  if (editor_.isShown(editor_.selectedVehicle)) setCurSel(kVehicleListId, editor_.selectedVehicle);
}

void DlgLoadVehicle::fillEntryList() {
  resetContent(kEntryListId);
  for (const std::string& line : editor_.entryLines()) addString(kEntryListId, line);
  if (editor_.isEntryOf(editor_.selectedVehicle, editor_.selectedEntry))
    setCurSel(kEntryListId, editor_.selectedEntry);
}

// Takes the highlighted line as the truth for both positions, so the vehicle list must be filled
// first. The closing showEntryFields() reads the entry list in the same way, so that list must be
// ready as well.
void DlgLoadVehicle::showControls() {
  editor_.selectedVehicle = editor_.shownVehicle = getCurSel(kVehicleListId);
  setControlText(kNameId, editor_.name);
  setCurSel(kCategoryId, editor_.categoryIndex);
  setChecked(kActiveId, editor_.active != 0);
  showEntryFields();
}

void DlgLoadVehicle::showEntryFields() {
  editor_.selectedEntry = editor_.shownEntry = getCurSel(kEntryListId);
  if (editor_.shownCount() == 0 || !editor_.isEntryOf(editor_.selectedVehicle, editor_.selectedEntry)) return;
  LoadVehicleEditor::EntryValues values = editor_.entryValues(editor_.selectedEntry);
  setCurSel(kTruckId, values.truck);
  setCurSel(kLaneId, values.lane);
  const std::vector<bool*> flags = flagsOf(values);
  for (std::size_t i = 0; i < flags.size(); ++i) setChecked(kEntryChecks[i], *flags[i]);
}

// Copy and the active box need just a valid line, whichever library is shown. Name, category,
// deletion and the entry controls also need showsUser(), and the User button needs at least one
// working vehicle.
void DlgLoadVehicle::enableControls() {
  enableControl(kUserId, editor_.workingCount() > 0);
  const bool selected = editor_.isShown(getCurSel(kVehicleListId));
  enableControl(kCopyId, selected);
  enableControl(kActiveId, selected);
  const bool user = editor_.showsUser();
  for (int id : {kDeleteId, kNameId, kCategoryId, kTruckId, kLaneId, kEntryNewId}) enableControl(id, user);
  for (int id : kEntryChecks) enableControl(id, user);
  const int entries = editor_.entryCount(editor_.selectedVehicle);
  const int entry = getCurSel(kEntryListId);
  // Valid entry positions run from 0 to entries - 1. A vehicle's last entry cannot be deleted: for
  // a user vehicle with entries 1 and entry 0, Copy is enabled and Delete is not; with entries 2,
  // both are.
  const bool entryShown = user && entry >= 0 && entry < entries;
  enableControl(kEntryCopyId, entryShown);
  enableControl(kEntryDeleteId, entryShown && entries > 1);
}

LoadVehicleEditor::EntryValues DlgLoadVehicle::entryFromControls() const {
  LoadVehicleEditor::EntryValues values;
  values.truck = getCurSel(kTruckId);
  values.lane = getCurSel(kLaneId);
  const std::vector<bool*> flags = flagsOf(values);
  for (std::size_t i = 0; i < flags.size(); ++i) *flags[i] = isChecked(kEntryChecks[i]);
  return values;
}

// The entry's lists and check boxes are read in either case; readControls decides only about
// active flag, name and category. Pass false after a successful UpdateData(true), which has
// already put those three in editor_, and true when no exchange has run, as in
// onTruckOrLaneChange(). The name is then trimmed but not checked here.
void DlgLoadVehicle::storeFields(bool readControls) {
  if (readControls) {
    editor_.active = isChecked(kActiveId) ? 1 : 0;
    editor_.name = trim(controlText(kNameId));
    editor_.categoryIndex = getCurSel(kCategoryId);
  }
  editor_.storeFields(entryFromControls());
}

bool DlgLoadVehicle::commitFields() {
  if (!UpdateData(true)) return false;
  storeFields(false);
  return true;
}

void DlgLoadVehicle::fullRefresh() {
  setChecked(kSpecId, editor_.libraryChoice == 0);
  setChecked(kUserId, editor_.libraryChoice == 1);
  editor_.showVehicle();
  fillVehicleList();
  fillEntryList();
  showControls();
  enableControls();
}

void DlgLoadVehicle::entryRefresh() {
  editor_.showVehicle();
  fillEntryList();
  showEntryFields();
  enableControls();
}

void DlgLoadVehicle::onLibraryChoice() {
  editor_.chooseLibrary(isChecked(kUserId) ? 1 : 0);
  fullRefresh();
}

void DlgLoadVehicle::onNameChange() {
  const std::string typed = controlText(kNameId);
  // The list line follows the typing, trimmed as storeFields() would trim it, but only when
  // renameSelected() answers true.
  if (editor_.renameSelected(typed))
    replaceListLine(*this, kVehicleListId, editor_.selectedVehicle, trim(typed));
}

void DlgLoadVehicle::onActiveClick() {
  editor_.setSelectedActive(isChecked(kActiveId));
}

void DlgLoadVehicle::onTruckOrLaneChange(int listId) {
  const std::string refusal =
      LoadVehicleEditor::emptyEntryRefusal(entryFromControls(), editor_.noTruck(), editor_.noLane());
  // After the message, the one list that was used goes back to the value stored for shownEntry,
  // provided that entry is valid. The code then continues, so storeFields() works on the restored
  // choice.
  if (!refusal.empty()) {
    dialogMessageBox().showMessage(refusal, MessageBoxService::Buttons::ok);
    if (editor_.isEntryOf(editor_.selectedVehicle, editor_.shownEntry)) {
      const LoadVehicleEditor::EntryValues was = editor_.entryValues(editor_.shownEntry);
      setCurSel(listId, listId == kTruckId ? was.truck : was.lane);
    }
  }
  storeFields(true);
  entryRefresh();
}

void DlgLoadVehicle::onVehicleSelChange() {
  if (commitFields()) {
    // Moved only after commitFields() has succeeded: until then shownVehicle names the vehicle
    // whose values the fields hold.
    editor_.shownVehicle = editor_.selectedVehicle;
    editor_.showVehicle();
    fillEntryList();
    showControls();
    enableControls();
  } else {
    editor_.selectedVehicle = editor_.shownVehicle;
    setCurSel(kVehicleListId, editor_.shownVehicle);
  }
}

void DlgLoadVehicle::onNew() {
  if (!commitFields()) return;
  editor_.newVehicle();
  fullRefresh();
}

void DlgLoadVehicle::onCopy() {
  if (!commitFields()) return;
  editor_.copyVehicle();
  fullRefresh();
}

void DlgLoadVehicle::onDelete() {
  if (!commitFields()) return;
  editor_.deleteVehicle();
  fullRefresh();
}

void DlgLoadVehicle::onEntrySelChange() {
  if (commitFields()) {
    editor_.shownEntry = editor_.selectedEntry;
    editor_.showVehicle();
    showEntryFields();
    enableControls();
  } else {
    editor_.selectedEntry = editor_.shownEntry;
    setCurSel(kEntryListId, editor_.shownEntry);
  }
}

void DlgLoadVehicle::onEntryNew() {
  // isShown() is asked first, so without a valid vehicle the fields are neither validated nor
  // stored.
  if (!editor_.isShown(editor_.selectedVehicle) || !commitFields()) return;
  editor_.newEntry();
  entryRefresh();
}

void DlgLoadVehicle::onEntryCopy() {
  if (!editor_.isShown(editor_.selectedVehicle) || !commitFields()) return;
  editor_.copyEntry();
  entryRefresh();
}

void DlgLoadVehicle::onEntryDelete() {
  if (!editor_.isShown(editor_.selectedVehicle) || !commitFields()) return;
  editor_.deleteEntry();
  entryRefresh();
}

void DlgLoadVehicle::OnOK() {
  if (!commitFields()) return;
  // Reached only when the exchange accepted the fields; a refusal returns above and leaves the
  // dialog open.
  editor_.commit();
  EndDialog(IDOK);
}
