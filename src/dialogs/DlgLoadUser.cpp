/*
 * Edits user load sets and the loads inside them, with the working state in a UserLoadSetEditor
 * and the per-load part in the PlacedLoadEditor it hands out. Leaving a set or load, adding,
 * copying, deleting and OK go through commitFields: the exchange reads the controls and checks
 * them, and only then are the fields stored. Changes of type, vector or ratio store without those
 * checks, then reload the fields from the editor. The lists must be filled before the show methods
 * run, because these take the current set and load from the list selection. OnOK checks the placed
 * loads of each set before it commits.
 */
#include "dialogs/DlgLoadUser.h"

#include <QComboBox>

#include "app/UnitCombo.h"
#include "core/TextUtils.h"
#include "dialogs/PlacedLoadControls.h"
#include "dialogs/PlacedLoadEditor.h"
#include "loads/BasicLoad.h"
#include "loads/UserLoadSet.h"
#include "ui/MessageBoxService.h"

namespace {

using Field = UserLoadSetEditor::Field;

// Replaces the contents and selects the first entry; the show methods later move the selection to
// the load's own value.
void fillList(Dialog& dialog, int id, const std::vector<std::string>& texts) {
  dialog.resetContent(id);
  for (const std::string& text : texts) dialog.addString(id, text);
  dialog.setCurSel(id, 0);
}

// Keeps the order of the codes, so a position in the combo box equals the position in the code
// list. indexOf and codeAt depend on that match.
std::vector<std::string> codeNamesOf(const std::vector<int>& codes, std::string (*name)(int)) {
  std::vector<std::string> names;
  for (int code : codes) names.push_back(name(code));
  return names;
}

}  // namespace

DlgLoadUser::DlgLoadUser(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager, notice) {
  // The selected index is read when the notice arrives, not when it is bound, so the line renamed
  // is the current one.
  bind(kSetNameId, Notification::EN_CHANGE,
       [this] { renameLine(kSetListId, editor_.selectedSet, kSetNameId); });
  bind(kLoadNameId, Notification::EN_CHANGE,
       [this] { renameLine(kLoadListId, editor_.loads().currentIndex, kLoadNameId); });
  bind(kTypeId, Notification::CBN_SELCHANGE, [this] { onLoadTypeChange(); });
  bind(kVectorId, Notification::CBN_SELCHANGE, [this] { onLoadVectorChange(); });
  // Filled on opening and not once at the start, because the units on offer depend on the load
  // type and vector chosen at that moment.
  bind(kStartMagnitudeId, Notification::CBN_DROPDOWN, [this] { fillMagnitudeDropdown(kStartMagnitudeId); });
  bind(kEndMagnitudeId, Notification::CBN_DROPDOWN, [this] { fillMagnitudeDropdown(kEndMagnitudeId); });
  bind(kStartDistanceId, Notification::CBN_DROPDOWN, [this] {
    placed_load_controls::fillDistanceDropdown(*this, kStartDistanceId, editor_.loads().distIsRatio);
  });
  bind(kEndDistanceId, Notification::CBN_DROPDOWN, [this] {
    placed_load_controls::fillDistanceDropdown(*this, kEndDistanceId, editor_.loads().distIsRatio);
  });
  bind(kRatioId, Notification::BN_CLICKED, [this] { onRatioClick(); });
  bind(kSetListId, Notification::LBN_SELCHANGE, [this] { onSetSelChange(); });
  bind(kLoadListId, Notification::LBN_SELCHANGE, [this] { onLoadSelChange(); });
  bind(kNewSetId, Notification::BN_CLICKED, [this] { onNewSet(); });
  bind(kCopySetId, Notification::BN_CLICKED, [this] { onCopySet(); });
  bind(kDeleteSetId, Notification::BN_CLICKED, [this] { onDeleteSet(); });
  bind(kNewLoadId, Notification::BN_CLICKED, [this] { onNewLoad(); });
  bind(kCopyLoadId, Notification::BN_CLICKED, [this] { onCopyLoad(); });
  bind(kDeleteLoadId, Notification::BN_CLICKED, [this] { onDeleteLoad(); });
  bind(kMoreInfoId, Notification::BN_CLICKED, [this] { placed_load_controls::showLoadsInformation(*this); });
}

DlgLoadUser::~DlgLoadUser() = default;

DialogTemplate DlgLoadUser::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "User Defined Load Sets";
  dialog.width = 447;
  dialog.height = 240;
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "User Load Sets", 7, 7, 110, 102),
      controlAt(kSetListId, ControlKind::listBox, "", 13, 19, 98, 68),
      controlAt(kNewSetId, ControlKind::pushButton, "New", 13, 90, 30, 14),
      controlAt(kCopySetId, ControlKind::pushButton, "Copy", 46, 90, 30, 14),
      controlAt(kDeleteSetId, ControlKind::pushButton, "Delete", 79, 90, 30, 14),
      controlAt(-1, ControlKind::groupBox, "Loads within the Load Set", 7, 113, 110, 102),
      controlAt(kLoadListId, ControlKind::listBox, "", 13, 125, 98, 68),
      controlAt(kNewLoadId, ControlKind::pushButton, "New", 13, 196, 30, 14),
      controlAt(kCopyLoadId, ControlKind::pushButton, "Copy", 46, 196, 30, 14),
      controlAt(kDeleteLoadId, ControlKind::pushButton, "Delete", 79, 196, 30, 14),
      controlAt(-1, ControlKind::staticText, "Load Set Name", 124, 9, 60, 8),
      controlAt(kSetNameId, ControlKind::edit, "", 192, 7, 126, 12),
      controlAt(kActiveId, ControlKind::checkBox, "Load Set is active", 192, 23, 126, 10),
      controlAt(-1, ControlKind::staticText, "Load Name", 124, 43, 60, 8),
      controlAt(kLoadNameId, ControlKind::edit, "", 192, 41, 126, 12),
      controlAt(-1, ControlKind::groupBox, "Load Data", 122, 60, 196, 155),
      controlAt(-1, ControlKind::staticText, "Load Type", 128, 76, 60, 8),
      controlAt(kTypeId, ControlKind::dropList, "", 192, 74, 58, 60),
      controlAt(kVectorId, ControlKind::dropList, "", 253, 74, 58, 60),
      controlAt(-1, ControlKind::staticText, "Load Direction", 128, 94, 60, 8),
      controlAt(kSystemId, ControlKind::dropList, "", 192, 92, 58, 60),
      controlAt(kDirectionId, ControlKind::dropList, "", 253, 92, 58, 60),
      controlAt(kStartMagnitudeCaptionId, ControlKind::staticText, "Start Magnitude", 128, 114, 62, 8),
      controlAt(kStartMagnitudeId, ControlKind::dropDown, "", 192, 112, 119, 60),
      controlAt(kEndMagnitudeCaptionId, ControlKind::staticText, "End Magnitude", 128, 132, 62, 8),
      controlAt(kEndMagnitudeId, ControlKind::dropDown, "", 192, 130, 119, 60),
      controlAt(kStartDistanceCaptionId, ControlKind::staticText, "Start Distance", 128, 150, 62, 8),
      controlAt(kStartDistanceId, ControlKind::dropDown, "", 192, 148, 119, 60),
      controlAt(kEndDistanceCaptionId, ControlKind::staticText, "End Distance", 128, 168, 62, 8),
      controlAt(kEndDistanceId, ControlKind::dropDown, "", 192, 166, 119, 60),
      controlAt(kRatioId, ControlKind::checkBox, "Locations are a ratio of member length", 128, 190, 180, 10),
      controlAt(-1, ControlKind::staticText, "Bridge Component", 326, 9, 110, 8),
      controlAt(kComponentsId, ControlKind::checkListBox, "", 326, 19, 114, 196),
      controlAt(kMoreInfoId, ControlKind::pushButton, "More Info", 7, 221, 50, 14),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 334, 221, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 390, 221, 50, 14),
  };
  return dialog;
}

bool DlgLoadUser::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // The editor's fields are loaded first, then the combos and lists are filled, and only then are
  // selections and texts shown. Setting a selection in a combo that is still empty would have
  // nothing to select.
  editor_.showLoadSet();
  fillCombos();
  fillSetList();
  fillLoadList();
  fillComponentList();
  showSetControls();
  enableControls();
  return true;
}

void DlgLoadUser::fillCombos() {
  fillList(*this, kTypeId, codeNamesOf(PlacedLoadEditor::loadTypeCodes(), &PlacedLoadEditor::loadTypeName));
  fillList(*this, kVectorId,
           codeNamesOf(UserLoadSetEditor::loadVectorCodes(), &UserLoadSetEditor::loadVectorName));
  fillList(*this, kDirectionId,
           codeNamesOf(UserLoadSetEditor::directionCodes(), &UserLoadSetEditor::directionName));
  fillList(*this, kSystemId, codeNamesOf(UserLoadSetEditor::systemCodes(), &UserLoadSetEditor::systemName));
}

void DlgLoadUser::fillSetList() {
  resetContent(kSetListId);
  // With no sets the list holds one placeholder line. Leaving it unselected makes getCurSel return
  // -1, which the other methods read as no set.
  if (editor_.setCount() == 0) {
    addString(kSetListId, UserLoadSetEditor::kNoSets);
    setCurSel(kSetListId, -1);
    return;
  }
  for (const std::string& name : editor_.setNames()) addString(kSetListId, name);
  if (editor_.holdsSet(editor_.selectedSet)) setCurSel(kSetListId, editor_.selectedSet);
}

// Refills the loads of the selected set and restores the current one. A missing set and a set
// without loads both end in an unselected placeholder line.
void DlgLoadUser::fillLoadList() {
  resetContent(kLoadListId);
  setCurSel(kLoadListId, -1);
  if (editor_.setCount() == 0) {
    addString(kLoadListId, PlacedLoadEditor::kNoLoads);
    return;
  }
  // At least one set exists at this point, so index 0 is valid when the selected index no longer
  // is.
  if (!editor_.holdsSet(editor_.selectedSet)) editor_.selectedSet = 0;
  const PlacedLoadEditor& loads = editor_.loads();
  const std::vector<std::string> names = loads.loadNames(editor_.set(editor_.selectedSet));
  if (names.empty()) {
    addString(kLoadListId, PlacedLoadEditor::kNoLoads);
    return;
  }
  for (const std::string& name : names) addString(kLoadListId, name);
  // The current index may come from a longer list, for instance before a deletion; out of range,
  // the selection stays at -1.
  if (loads.currentIndex >= 0 && loads.currentIndex < static_cast<int>(names.size()))
    setCurSel(kLoadListId, loads.currentIndex);
}

void DlgLoadUser::fillComponentList() {
  placed_load_controls::fillComponents(*this, kComponentsId, editor_.loads());
}

// Takes the selected set from the list and not the other way round, so fillSetList must have run
// first. With the placeholder showing, selectedSet becomes -1.
void DlgLoadUser::showSetControls() {
  editor_.selectedSet = getCurSel(kSetListId);
  setControlText(kSetNameId, editor_.setName);
  setChecked(kActiveId, editor_.activeCheck != 0);
  showLoadControls();
}

void DlgLoadUser::showLoadControls() {
  PlacedLoadEditor& loads = editor_.loads();
  loads.currentIndex = getCurSel(kLoadListId);
  // From here both indices name the load on screen. onLoadSelChange goes back to previousIndex
  // when the fields are refused.
  loads.previousIndex = loads.currentIndex;
  placed_load_controls::showComponentChecks(*this, kComponentsId, loads);
  setControlText(kLoadNameId, loads.loadName);
  setCurSel(kTypeId, loads.loadTypeIndex);
  // The editor keeps codes while the combo boxes work with positions, so the vector, direction and
  // system are translated on the way out and again in readControls.
  setCurSel(kVectorId, UserLoadSetEditor::indexOf(UserLoadSetEditor::loadVectorCodes(), loads.loadVector));
  setCurSel(kDirectionId,
            UserLoadSetEditor::indexOf(UserLoadSetEditor::directionCodes(), loads.loadDirection));
  setCurSel(kSystemId, UserLoadSetEditor::indexOf(UserLoadSetEditor::systemCodes(), loads.loadSystem));
  setControlText(kStartMagnitudeId, loads.startMagnitude);
  setControlText(kEndMagnitudeId, loads.endMagnitude);
  setControlText(kStartDistanceId, loads.startDistance);
  setControlText(kEndDistanceId, loads.endDistance);
  setChecked(kRatioId, loads.distIsRatio);
}

// Hands the current selections and the ratio box to the editor, which decides the states, and
// applies its answer to groups of controls. Call it after the controls have been filled, as it
// reads them and not the stored load. The captions come from the same answer.
void DlgLoadUser::enableControls() {
  const UserLoadSetEditor::ControlState state =
      editor_.controlState(getCurSel(kSetListId), getCurSel(kLoadListId), getCount(kLoadListId),
                           getCurSel(kTypeId), getCurSel(kVectorId), isChecked(kRatioId));
  enableControl(kSetListId, state.setList);
  for (int id : {kSetNameId, kActiveId, kCopySetId, kDeleteSetId, kLoadListId, kNewLoadId})
    enableControl(id, state.setFields);
  enableControl(kDeleteLoadId, state.loadDelete);
  enableControl(kComponentsId, state.components);
  for (int id : {kLoadNameId, kCopyLoadId, kStartMagnitudeCaptionId, kStartDistanceCaptionId,
                 kStartMagnitudeId, kStartDistanceId, kVectorId, kDirectionId})
    enableControl(id, state.loadFields);
  for (int id : {kTypeId, kRatioId, kSystemId}) enableControl(id, state.typeRatioSystem);
  for (int id : {kEndMagnitudeCaptionId, kEndDistanceCaptionId, kEndMagnitudeId, kEndDistanceId})
    enableControl(id, state.endFields);
  setControlText(kStartMagnitudeCaptionId, state.startMagnitudeCaption);
  setControlText(kStartDistanceCaptionId, state.startDistanceCaption);
  setControlText(kEndDistanceCaptionId, state.endDistanceCaption);
}

// Copies the controls into the editor's fields without checking them. The list selections are left
// to the exchange and the component checks to storeFields.
void DlgLoadUser::readControls() {
  PlacedLoadEditor& loads = editor_.loads();
  editor_.setName = trim(controlText(kSetNameId));
  editor_.activeCheck = isChecked(kActiveId) ? 1 : 0;
  loads.loadName = trim(controlText(kLoadNameId));
  loads.loadTypeIndex = getCurSel(kTypeId);
  loads.loadVector = UserLoadSetEditor::codeAt(UserLoadSetEditor::loadVectorCodes(), getCurSel(kVectorId));
  loads.loadDirection =
      UserLoadSetEditor::codeAt(UserLoadSetEditor::directionCodes(), getCurSel(kDirectionId));
  loads.loadSystem = UserLoadSetEditor::codeAt(UserLoadSetEditor::systemCodes(), getCurSel(kSystemId));
  loads.startMagnitude = controlText(kStartMagnitudeId);
  loads.endMagnitude = controlText(kEndMagnitudeId);
  loads.startDistance = controlText(kStartDistanceId);
  loads.endDistance = controlText(kEndDistanceId);
  loads.distIsRatio = isChecked(kRatioId);
}

// Pass true when no exchange has just run, so that the controls are read first. commitFields
// passes false because DoDataExchange has already read them.
void DlgLoadUser::storeFields(bool fromControls) {
  if (fromControls) readControls();
  editor_.storeFields(placed_load_controls::readComponentChecks(*this, kComponentsId, editor_.loads()));
}

void DlgLoadUser::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  if (!exchange.isSaving()) return;
  // The whole exchange reads first; the focus then goes to the field the checks refuse.
  PlacedLoadEditor& loads = editor_.loads();
  readControls();
  // Both selections move to the clicked lines here, before the checks. That is why the selection
  // handlers have to put them back when the checks fail.
  editor_.selectedSet = getCurSel(kSetListId);
  loads.currentIndex = getCurSel(kLoadListId);
  const UserLoadSetEditor::Problem problem = editor_.checkFields();
  if (problem.ok()) return;
  // Exchanging the refused field once more makes it the last control touched before the failure is
  // raised. The value is a copy, so this second read leaves the editor's text alone.
  const auto focus = [&exchange](int id, std::string value) { exchange.text(id, value); };
  switch (problem.field) {
    case Field::setName:
      focus(kSetNameId, editor_.setName);
      break;
    case Field::loadName:
      focus(kLoadNameId, loads.loadName);
      break;
    case Field::loadType: {
      // A local copy again, so that the exchange does not write to the editor's index.
      int index = loads.loadTypeIndex;
      exchange.comboIndex(kTypeId, index);
      break;
    }
    case Field::startMagnitude:
      focus(kStartMagnitudeId, loads.startMagnitude);
      break;
    case Field::endMagnitude:
      focus(kEndMagnitudeId, loads.endMagnitude);
      break;
    case Field::startDistance:
      focus(kStartDistanceId, loads.startDistance);
      break;
    case Field::endDistance:
    // A problem without a field of its own shares the end distance, so a control is named in that
    // case too.
    case Field::none:
      focus(kEndDistanceId, loads.endDistance);
      break;
  }
  failValidation(exchange, problem.message);
}

// Returns false with nothing stored when a check fails; callers must then leave the sets and loads
// as they are.
bool DlgLoadUser::commitFields() {
  if (!UpdateData(true)) return false;
  storeFields(false);
  return true;
}

// For changes inside one set: the set list is left as it is, while the loads and their fields are
// shown again.
void DlgLoadUser::refreshLoad() {
  editor_.showLoadSet();
  fillLoadList();
  showLoadControls();
  enableControls();
}

// For changes to the sets themselves. The set list comes first, then the loads of the set now
// selected; showSetControls follows because it reads both selections.
void DlgLoadUser::refreshSets() {
  fillSetList();
  editor_.showLoadSet();
  fillLoadList();
  showSetControls();
  enableControls();
}

void DlgLoadUser::renameLine(int listId, int line, int editId) {
  // The line shows the typed name at once; the set or load takes it at the next store.
  if (listId == kSetListId && !editor_.holdsSet(line)) return;
  // An unselected list means the placeholder is showing, and its text must not be replaced by a
  // typed name.
  if (listId == kLoadListId && getCurSel(kLoadListId) < 0) return;
  placed_load_controls::showTypedName(*this, listId, line, editId);
}

void DlgLoadUser::fillMagnitudeDropdown(int id) {
  // Type and vector come from the combo boxes, so the units match what is on screen even before a
  // store.
  const int type = UserLoadSetEditor::codeAt(PlacedLoadEditor::loadTypeCodes(), getCurSel(kTypeId));
  const int vector = UserLoadSetEditor::codeAt(UserLoadSetEditor::loadVectorCodes(), getCurSel(kVectorId));
  fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), PlacedLoadEditor::magnitudeKey(type, vector));
}

void DlgLoadUser::onLoadTypeChange() {
  PlacedLoadEditor& loads = editor_.loads();
  const int index = getCurSel(kTypeId);
  // Picking the entry that is already in force changes nothing, so the magnitudes are left alone.
  if (index == loads.loadTypeIndex) return;
  // The texts on screen may be newer than the editor's, so they are handed over before the type
  // changes.
  loads.startMagnitude = controlText(kStartMagnitudeId);
  loads.endMagnitude = controlText(kEndMagnitudeId);
  editor_.changeLoadType(index);
  // The magnitudes must be back in the controls before storeFields(true), which reads the controls
  // again and would otherwise bring the old texts back.
  setControlText(kStartMagnitudeId, loads.startMagnitude);
  setControlText(kEndMagnitudeId, loads.endMagnitude);
  storeFields(true);
  editor_.showLoadSet();
  showLoadControls();
  enableControls();
}

void DlgLoadUser::onLoadVectorChange() {
  PlacedLoadEditor& loads = editor_.loads();
  const int index = getCurSel(kVectorId);
  // Compares codes and not positions, since the editor keeps the vector as a code.
  if (UserLoadSetEditor::codeAt(UserLoadSetEditor::loadVectorCodes(), index) == loads.loadVector) return;
  loads.startMagnitude = controlText(kStartMagnitudeId);
  loads.endMagnitude = controlText(kEndMagnitudeId);
  loads.loadTypeIndex = getCurSel(kTypeId);
  editor_.changeLoadVector(index);
  setControlText(kStartMagnitudeId, loads.startMagnitude);
  setControlText(kEndMagnitudeId, loads.endMagnitude);
  // A settlement also chose the type, the direction, the system and the ratio mode.
  setCurSel(kTypeId, loads.loadTypeIndex);
  // For these two vectors the controls still show the old direction, system and ratio mode. They
  // are updated before the store, because readControls would otherwise overwrite the editor's new
  // choices with them.
  if (loads.loadVector == BasicLoad::DISPLACEMENT || loads.loadVector == BasicLoad::ROTATION) {
    setCurSel(kDirectionId,
              UserLoadSetEditor::indexOf(UserLoadSetEditor::directionCodes(), loads.loadDirection));
    setCurSel(kSystemId, UserLoadSetEditor::indexOf(UserLoadSetEditor::systemCodes(), loads.loadSystem));
    setChecked(kRatioId, loads.distIsRatio);
  }
  storeFields(true);
  editor_.showLoadSet();
  showLoadControls();
  enableControls();
}

void DlgLoadUser::onRatioClick() {
  editor_.loads().distIsRatio = isChecked(kRatioId);
  // Stored without the field checks, so a half-filled load does not block the click. The reload
  // then shows the distances as the editor holds them.
  storeFields(true);
  editor_.showLoadSet();
  showLoadControls();
  enableControls();
}

void DlgLoadUser::onSetSelChange() {
  if (commitFields()) {
    // shownSet keeps naming the set on screen until the commit has succeeded, and only then
    // follows the selection.
    editor_.shownSet = editor_.selectedSet;
    editor_.showLoadSet();
    fillLoadList();
    showSetControls();
    enableControls();
  } else {
    // The exchange has already moved selectedSet to the clicked line, so the index and the
    // highlight both return to the set still shown. Resetting only the list would leave the editor
    // on the other set.
    editor_.selectedSet = editor_.shownSet;
    setCurSel(kSetListId, editor_.shownSet);
  }
}

void DlgLoadUser::onLoadSelChange() {
  PlacedLoadEditor& loads = editor_.loads();
  if (commitFields()) {
    loads.previousIndex = loads.currentIndex;
    editor_.showLoadSet();
    showLoadControls();
    enableControls();
  } else {
    // Same return as for the sets, with previousIndex as the load to go back to.
    loads.currentIndex = loads.previousIndex;
    setCurSel(kLoadListId, loads.previousIndex);
  }
}

// Returns true when it has refused, after telling the user why, so callers can stop on it. New
// sets and new loads both ask here first.
bool DlgLoadUser::refuseWithoutComponents() {
  if (!editor_.loads().components().empty()) return false;
  dialogMessageBox().showMessage(PlacedLoadEditor::noComponentMessage(), MessageBoxService::Buttons::ok);
  return true;
}

void DlgLoadUser::onNewSet() {
  // The component test runs before the commit, so a model without components gives that one
  // message and no complaint about the fields.
  if (refuseWithoutComponents() || !commitFields()) return;
  editor_.newSet();
  refreshSets();
}

void DlgLoadUser::onCopySet() {
  if (!commitFields()) return;
  editor_.copySet();
  refreshSets();
}

void DlgLoadUser::onDeleteSet() {
  if (!commitFields()) return;
  editor_.deleteSet();
  refreshSets();
}

void DlgLoadUser::onNewLoad() {
  // The tests run from left to right: without a valid set the fields are not even checked, and
  // nothing is added.
  if (refuseWithoutComponents() || !editor_.holdsSet(editor_.selectedSet) || !commitFields()) return;
  editor_.newLoad();
  refreshLoad();
}

void DlgLoadUser::onCopyLoad() {
  if (!editor_.holdsSet(editor_.selectedSet) || !commitFields()) return;
  editor_.copyLoad();
  refreshLoad();
}

void DlgLoadUser::onDeleteLoad() {
  if (!editor_.holdsSet(editor_.selectedSet) || !commitFields()) return;
  // The display is rebuilt only if the editor reports a deletion.
  if (editor_.deleteLoad()) refreshLoad();
}

void DlgLoadUser::OnOK() {
  // The fields on screen are stored first, so that the loop below sees the latest values.
  if (!commitFields()) return;
  // The analysis would refuse a load on no member or off one: the dialog says so while it is open.
  for (int i = 0; i < editor_.setCount(); ++i) {
    const UserLoadSet& set = editor_.set(i);
    // A set without a name is called by its position counted from one, so the set at index 0
    // appears as "User Load Set 1".
    const std::string setName = !set.getName().empty() ? set.getName() : "User Load Set " + std::to_string(i + 1);
    // The first problem found ends the loop: the user sees one message, the dialog stays open and
    // commit is not reached.
    if (const std::string problem = PlacedLoadEditor::placedLoadsProblem(set, setName); !problem.empty()) {
      dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
      return;
    }
  }
  editor_.commit();
  EndDialog(IDOK);
}

void DlgLoadUser::OnCancel() {
  // The dialog closes only if mayCancel agrees, and it is told whether the editor holds changes.
  if (placed_load_controls::mayCancel(editor_.isModified())) EndDialog(IDCANCEL);
}
