/*
 * Edits a list of placed loads in a working set that reaches the model through commit on OK. The
 * base class holds the list, the load fields and the handlers, and the derived dialog adds its
 * case flags through virtual hooks. Fields of one load pass from the controls to the editor and
 * then to the working set before another load is shown. Two indexes keep this straight:
 * currentIndex is the selected row, and previousIndex is the row whose data the fields still hold
 * while the selection moves.
 */
#include "dialogs/DlgLoadDead.h"

#include <QComboBox>

#include "app/UnitCombo.h"
#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/PlacedLoadControls.h"
#include "dialogs/PlacedLoadEditor.h"
#include "loads/BasicLoadSet.h"
#include "ui/MessageBoxService.h"

namespace {

void showMessage(const std::string& text) {
  dialogMessageBox().showMessage(text, MessageBoxService::Buttons::ok);
}

}  // namespace

DlgDeadLoadBase::DlgDeadLoadBase(DialogTemplate dialogTemplate, AppManager& manager,
                                 ModelChangeNotice& notice, DeadLoadEditor::Kind kind, QWidget* parent)
    : BaseDlg(std::move(dialogTemplate), parent), editor_(manager, notice, kind) {
  // The handlers run later through this, so their virtual calls, such as updateControls, reach the
  // derived dialog's overrides.
  bind(kLoadListId, Notification::LBN_SELCHANGE, [this] { onSelchangeLoadList(); });
  bind(kNameId, Notification::EN_CHANGE, [this] { onChangeLoadName(); });
  bind(kTypeId, Notification::CBN_SELCHANGE, [this] { onSelchangeLoadType(); });
  bind(kRatioId, Notification::BN_CLICKED, [this] { onRatioClicked(); });
  bind(kStartMagnitudeId, Notification::CBN_DROPDOWN,
       [this] { fillUnitField(kStartMagnitudeId, editor_.loads().magnitudeKey()); });
  bind(kEndMagnitudeId, Notification::CBN_DROPDOWN,
       [this] { fillUnitField(kEndMagnitudeId, editor_.loads().magnitudeKey()); });
  bind(kStartDistanceId, Notification::CBN_DROPDOWN, [this] { onDistanceDropdown(kStartDistanceId); });
  bind(kEndDistanceId, Notification::CBN_DROPDOWN, [this] { onDistanceDropdown(kEndDistanceId); });
  bind(kNewId, Notification::BN_CLICKED, [this] { onNewLoad(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { onCopyLoad(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { onDeleteLoad(); });
  bind(kMoreInfoId, Notification::BN_CLICKED, [this] { onMoreInfo(); });
}

DlgDeadLoadBase::~DlgDeadLoadBase() = default;

// Positions are offsets from top, so both dialogs share the block below headers of different
// height. With top 45 the button row starts at 45 + 157 = 202. The group box and the captions
// without handling of their own take the id -1.
std::vector<ControlTemplate> DlgDeadLoadBase::loadControls(int top, const std::string& listGroup) {
  const int y = top;
  return {
      controlAt(-1, ControlKind::groupBox, listGroup, 7, y, 110, 150),
      controlAt(kLoadListId, ControlKind::listBox, "", 13, y + 12, 98, 112),
      controlAt(kNewId, ControlKind::pushButton, "New", 13, y + 128, 30, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 46, y + 128, 30, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 79, y + 128, 30, 14),
      controlAt(-1, ControlKind::groupBox, "Load Data", 122, y, 196, 150),
      controlAt(-1, ControlKind::staticText, "Load Type", 128, y + 29, 60, 8),
      controlAt(kTypeId, ControlKind::dropList, "", 192, y + 27, 118, 60),
      controlAt(kStartMagnitudeCaptionId, ControlKind::staticText, "Start Magnitude", 128, y + 47, 62, 8),
      controlAt(kStartMagnitudeId, ControlKind::dropDown, "", 192, y + 45, 118, 60),
      controlAt(kEndMagnitudeCaptionId, ControlKind::staticText, "End Magnitude", 128, y + 65, 62, 8),
      controlAt(kEndMagnitudeId, ControlKind::dropDown, "", 192, y + 63, 118, 60),
      controlAt(kStartDistanceCaptionId, ControlKind::staticText, "Start Distance", 128, y + 83, 62, 8),
      controlAt(kStartDistanceId, ControlKind::dropDown, "", 192, y + 81, 118, 60),
      controlAt(kEndDistanceCaptionId, ControlKind::staticText, "End Distance", 128, y + 101, 62, 8),
      controlAt(kEndDistanceId, ControlKind::dropDown, "", 192, y + 99, 118, 60),
      controlAt(kRatioId, ControlKind::checkBox, "Locations are a ratio of member length", 128, y + 122, 180,
                10),
      controlAt(-1, ControlKind::staticText, "Load Name", 326, y, 110, 8),
      controlAt(kNameId, ControlKind::edit, "", 326, y + 10, 114, 12),
      controlAt(-1, ControlKind::staticText, "Bridge Component", 326, y + 29, 110, 8),
      controlAt(kComponentsId, ControlKind::checkListBox, "", 326, y + 39, 114, 111),
      controlAt(kMoreInfoId, ControlKind::pushButton, "More Info", 7, y + 157, 50, 14),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 334, y + 157, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 390, y + 157, 50, 14),
  };
}

void DlgDeadLoadBase::fillUnitField(int id, UnitKey key) {
  fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), key);
}

bool DlgDeadLoadBase::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // Replaces the note text that the template put there.
  setControlText(kNoteId, editor_.note());
  // The order matters. The editor's fields are loaded first, then the type, load and component
  // lists are filled, because showCaseFlags selects and checks rows in them. updateControls comes
  // last, as it reads the resulting selections and the ratio box.
  showSelectedLoad();
  fillLoadTypes();
  fillLoadList();
  fillComponentList();
  showCaseFlags();
  updateControls();
  return true;
}

void DlgDeadLoadBase::showSelectedLoad() {
  editor_.showSelectedLoad();
}

void DlgDeadLoadBase::fillLoadTypes() {
  resetContent(kTypeId);
  // Rows follow loadTypeCodes(), so a row index can be turned back into a type code, as
  // updateControls does.
  for (int code : PlacedLoadEditor::loadTypeCodes()) addString(kTypeId, PlacedLoadEditor::loadTypeName(code));
  setCurSel(kTypeId, 0);
}

void DlgDeadLoadBase::fillLoadList() {
  const PlacedLoadEditor& loads = editor_.loads();
  resetContent(kLoadListId);
  const std::vector<std::string> names = loads.loadNames(editor_.workingSet());
  if (names.empty()) {
    // The placeholder line is not a load. With the selection at -1, showLoadFields then sets
    // currentIndex to -1 too.
    addString(kLoadListId, PlacedLoadEditor::kNoLoads);
    setCurSel(kLoadListId, -1);
    return;
  }
  for (const std::string& name : names) addString(kLoadListId, name);
  if (loads.currentIndex >= 0 && loads.currentIndex < static_cast<int>(names.size()))
    setCurSel(kLoadListId, loads.currentIndex);
}

void DlgDeadLoadBase::fillComponentList() {
  placed_load_controls::fillComponents(*this, kComponentsId, editor_.loads());
}

void DlgDeadLoadBase::showCaseFlags() {
  setChecked(kActiveId, editor_.activeCheck != 0);
  showLoadFields();
}

// Copies the editor's fields to the controls. It takes the index from the list, so the list must
// already be filled and selected.
void DlgDeadLoadBase::showLoadFields() {
  PlacedLoadEditor& loads = editor_.loads();
  loads.currentIndex = getCurSel(kLoadListId);
  // Both indexes agree again here, so a following New, Copy, Delete or OK stores the fields into
  // the row on display.
  loads.previousIndex = loads.currentIndex;
  placed_load_controls::showComponentChecks(*this, kComponentsId, loads);
  setControlText(kNameId, loads.loadName);
  setCurSel(kTypeId, loads.loadTypeIndex);
  setControlText(kStartMagnitudeId, loads.startMagnitude);
  setControlText(kEndMagnitudeId, loads.endMagnitude);
  setControlText(kStartDistanceId, loads.startDistance);
  setControlText(kEndDistanceId, loads.endDistance);
  setChecked(kRatioId, loads.distIsRatio);
  // The initial dead load box exists only in the Dead Load dialog, hence the test of the kind.
  if (editor_.kind() == DeadLoadEditor::Kind::dead) setChecked(kInitialDeadLoadId, editor_.initialDeadLoad);
}

void DlgDeadLoadBase::readCaseControls() {
  editor_.activeCheck = isChecked(kActiveId) ? 1 : 0;
}

// Writes the fields to the working set under loads.currentIndex. With readControls true the
// controls are read first and without validation; with false the editor's fields are used as the
// data exchange left them.
void DlgDeadLoadBase::storeSelectedLoad(bool readControls) {
  PlacedLoadEditor& loads = editor_.loads();
  if (readControls) {
    readCaseControls();
    loads.loadName = trim(controlText(kNameId));
    loads.loadTypeIndex = getCurSel(kTypeId);
    loads.startMagnitude = controlText(kStartMagnitudeId);
    loads.endMagnitude = controlText(kEndMagnitudeId);
    loads.startDistance = controlText(kStartDistanceId);
    loads.endDistance = controlText(kEndDistanceId);
    loads.distIsRatio = isChecked(kRatioId);
    if (editor_.kind() == DeadLoadEditor::Kind::dead) editor_.initialDeadLoad = isChecked(kInitialDeadLoadId);
  }
  // The component checks come from the list box in both cases, as the data exchange does not carry
  // them.
  editor_.storeSelectedLoad(placed_load_controls::readComponentChecks(*this, kComponentsId, editor_.loads()));
}

// Validates the controls and stores them in the row they belong to. On failure it returns false
// before anything is stored.
bool DlgDeadLoadBase::validateAndStore() {
  if (!UpdateData(true)) return false;
  PlacedLoadEditor& loads = editor_.loads();
  const int current = loads.currentIndex;
  // The exchange has already set currentIndex to the new selection. If load 0 was edited and row 2
  // clicked, the fields are stored with the index at 0, and then it goes back to 2. Without the
  // swap, load 2 would receive load 0's data.
  loads.currentIndex = loads.previousIndex;
  storeSelectedLoad(false);
  loads.currentIndex = current;
  return true;
}

// Carries the case flags, name, selected row and type both ways, but magnitudes and distances only
// when saving; showLoadFields displays those. The ratio and initial dead load boxes are absent,
// because their click handlers keep the editor up to date.
void DlgDeadLoadBase::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  PlacedLoadEditor& loads = editor_.loads();
  const auto check = [&exchange](const std::string& problem) {
    if (problem != "OK") failValidation(exchange, problem);
  };
  exchangeCaseFields(exchange);
  exchange.text(kNameId, loads.loadName);
  // Runs before the list index is exchanged, so currentIndex still names the row being edited.
  if (exchange.isSaving()) check(loads.checkName());
  exchange.listIndex(kLoadListId, loads.currentIndex);
  exchange.comboIndex(kTypeId, loads.loadTypeIndex);
  if (!exchange.isSaving()) return;
  exchange.text(kStartMagnitudeId, loads.startMagnitude);
  check(loads.checkMagnitude(loads.startMagnitude));
  // The flag tells the start magnitude (false) from the end magnitude (true).
  check(loads.checkMagnitudeBound(loads.startMagnitude, false));
  exchange.text(kEndMagnitudeId, loads.endMagnitude);
  check(loads.checkMagnitude(loads.endMagnitude));
  check(loads.checkMagnitudeBound(loads.endMagnitude, true));
  exchange.text(kStartDistanceId, loads.startDistance);
  check(loads.checkDistance(loads.startDistance, "Load distance is negative"));
  exchange.text(kEndDistanceId, loads.endDistance);
  check(loads.checkDistance(loads.endDistance, "Ending load distance is negative"));
  // Needs both distances, so it follows their exchange.
  check(loads.checkEndAfterStart());
}

void DlgDeadLoadBase::updateControls() {
  const PlacedLoadEditor& loads = editor_.loads();
  const int selected = getCurSel(kLoadListId);
  const int count = editor_.workingSet().getNumPlacedBasicLoads();
  const int type = getCurSel(kTypeId);
  const std::vector<int>& codes = PlacedLoadEditor::loadTypeCodes();
  // Code 1 is a load with an end, and code 0 below is a point load. The range test comes first
  // because the selection can be -1.
  const bool distributed =
      type >= 0 && type < static_cast<int>(codes.size()) && codes[static_cast<std::size_t>(type)] == 1;
  // With no loads the list still has its placeholder line, but count is 0, so even row 0 fails the
  // test and the load fields stay disabled.
  const bool shown = selected >= 0 && selected < count;
  enableControl(kLoadListId, count > 0);
  enableControl(kComponentsId, shown && !loads.components().empty());
  std::vector<int> loadFields{kNameId,
                              kCopyId,
                              kDeleteId,
                              kStartMagnitudeCaptionId,
                              kStartDistanceCaptionId,
                              kStartMagnitudeId,
                              kStartDistanceId,
                              kTypeId,
                              kRatioId};
  if (editor_.kind() == DeadLoadEditor::Kind::dead) loadFields.push_back(kInitialDeadLoadId);
  for (int id : loadFields) enableControl(id, shown);
  // A point load has no end, so these need a distributed type as well as a selected load.
  for (int id : {kEndMagnitudeCaptionId, kEndDistanceCaptionId, kEndMagnitudeId, kEndDistanceId})
    enableControl(id, shown && distributed);
  const bool ratio = isChecked(kRatioId);
  const bool point =
      type >= 0 && type < static_cast<int>(codes.size()) && codes[static_cast<std::size_t>(type)] == 0;
  setControlText(kStartMagnitudeCaptionId, point ? "Load Magnitude" : "Start Magnitude");
  // A point load with the ratio box checked reads "Load Ratio", a distributed one "Start Ratio"
  // with "End Ratio" below.
  setControlText(kStartDistanceCaptionId, point ? (ratio ? "Load Ratio" : "Load Distance")
                                                : (ratio ? "Start Ratio" : "Start Distance"));
  setControlText(kEndDistanceCaptionId, ratio ? "End Ratio" : "End Distance");
}

// Brings the dialog in line after a load was added, copied or deleted. The list is refilled from
// the editor's currentIndex before showLoadFields reads the index back from the list; the other
// way round, the old selection would win.
void DlgDeadLoadBase::afterListChange() {
  showSelectedLoad();
  fillLoadList();
  showLoadFields();
  updateControls();
}

void DlgDeadLoadBase::onSelchangeLoadList() {
  PlacedLoadEditor& loads = editor_.loads();
  // Remembers the row being left, because validateAndStore replaces currentIndex with the row just
  // clicked.
  loads.previousIndex = loads.currentIndex;
  if (validateAndStore()) {
    loads.previousIndex = loads.currentIndex;
    // The old load is stored by now, so the editor's fields can be loaded with the new one.
    showSelectedLoad();
    showLoadFields();
    updateControls();
  } else {
    // The entries were refused: the selection goes back to the load they belong to, and the typed
    // texts stay for correction.
    loads.currentIndex = loads.previousIndex;
    setCurSel(kLoadListId, loads.currentIndex);
  }
}

void DlgDeadLoadBase::onChangeLoadName() {
  // currentIndex, not the list's selection, names the row for the typed name.
  placed_load_controls::showTypedName(*this, kLoadListId, editor_.loads().currentIndex, kNameId);
}

void DlgDeadLoadBase::onSelchangeLoadType() {
  PlacedLoadEditor& loads = editor_.loads();
  const int index = getCurSel(kTypeId);
  // Choosing the same type again must not run the change a second time.
  if (index == loads.loadTypeIndex) return;
  // The typed magnitudes are fetched first, so that changeLoadType works on them and not on older
  // texts.
  loads.startMagnitude = controlText(kStartMagnitudeId);
  loads.endMagnitude = controlText(kEndMagnitudeId);
  loads.changeLoadType(index);
  // The changed texts must be in the controls before the store, which reads the controls again and
  // would otherwise bring the old ones back.
  setControlText(kStartMagnitudeId, loads.startMagnitude);
  setControlText(kEndMagnitudeId, loads.endMagnitude);
  storeSelectedLoad(true);
  showSelectedLoad();
  showLoadFields();
  updateControls();
}

void DlgDeadLoadBase::onRatioClicked() {
  editor_.loads().distIsRatio = isChecked(kRatioId);
  // Stores without validation, then reloads the fields from the working set; updateControls
  // switches the captions between ratio and distance.
  storeSelectedLoad(true);
  showSelectedLoad();
  showLoadFields();
  updateControls();
}

void DlgDeadLoadBase::onDistanceDropdown(int id) {
  // The list offered depends on whether distances are ratios, so it is filled at each drop-down.
  placed_load_controls::fillDistanceDropdown(*this, id, editor_.loads().distIsRatio);
}

void DlgDeadLoadBase::onNewLoad() {
  // Without a component there is nothing to place a load on, so the message comes before any
  // validation.
  if (editor_.loads().components().empty()) {
    showMessage(PlacedLoadEditor::noComponentMessage());
    return;
  }
  // Keeps the entries of the load on display, which the new selection would replace in the fields.
  if (!validateAndStore()) return;
  editor_.loads().newLoad(editor_.workingSet());
  afterListChange();
}

void DlgDeadLoadBase::onCopyLoad() {
  if (!validateAndStore()) return;
  editor_.loads().copyLoad(editor_.workingSet());
  afterListChange();
}

void DlgDeadLoadBase::onDeleteLoad() {
  // Even the load about to be deleted must pass validation first.
  if (!validateAndStore()) return;
  editor_.loads().deleteLoad(editor_.workingSet());
  afterListChange();
}

void DlgDeadLoadBase::onMoreInfo() {
  placed_load_controls::showLoadsInformation(*this);
}

void DlgDeadLoadBase::OnOK() {
  // The fields are now in the working set. A refusal further down leaves them there, but the
  // commit has not run.
  if (!validateAndStore()) return;
  // The analysis would refuse a load on no member or off one: the dialog says so while it is open.
  const bool dead = editor_.kind() == DeadLoadEditor::Kind::dead;
  const BasicLoadSet& set = editor_.workingSet();
  // A set without a name goes by the name of its case.
  const std::string setName = !set.getName().empty() ? set.getName() : dead ? "Dead Load" : "Added Dead Load";
  // These two checks report success with an empty string, unlike the field checks, which return
  // "OK".
  if (const std::string problem = PlacedLoadEditor::placedLoadsProblem(set, setName); !problem.empty()) {
    showMessage(problem);
    return;
  }
  if (const std::string problem = editor_.emptyActiveCaseMessage(); !problem.empty()) {
    showMessage(problem);
    return;
  }
  editor_.commit();
  EndDialog(IDOK);
}

void DlgDeadLoadBase::OnCancel() {
  // mayCancel learns whether the editor has changes, and the dialog closes only if it agrees.
  if (placed_load_controls::mayCancel(editor_.isModified())) EndDialog(IDCANCEL);
}

// ---- Dead load

DlgLoadDead::DlgLoadDead(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : DlgDeadLoadBase(dialogTemplate(), manager, notice, DeadLoadEditor::Kind::dead, parent) {
  // The box is not part of the data exchange, so the flag is stored at the click. No other control
  // depends on it, and updateControls is not needed.
  bind(kInitialDeadLoadId, Notification::BN_CLICKED, [this] {
    editor().initialDeadLoad = isChecked(kInitialDeadLoadId);
    storeSelectedLoad(true);
  });
}

DialogTemplate DlgLoadDead::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Dead Load";
  dialog.width = 447;
  dialog.height = 222;
  dialog.controls = {
      controlAt(kActiveId, ControlKind::checkBox, "The Dead Load load case is active", 7, 7, 240, 10),
      controlAt(kNoteId, ControlKind::staticText, "Note:  Dead Loads are factored by the DC load factor", 7,
                19, 300, 8),
      controlAt(kSelfWeightId, ControlKind::checkBox, "Include the self weight of bridge members", 7, 31, 240,
                10),
  };
  for (ControlTemplate& control : loadControls(45, "Other Dead Loads"))
    dialog.controls.push_back(std::move(control));
  // Added apart from the shared block, as the other dialog has no such box. At 57 it fits between
  // the group's top at 45 and the type row at 45 + 27 = 72.
  dialog.controls.push_back(controlAt(kInitialDeadLoadId, ControlKind::checkBox,
                                      "Include this load as an initial dead load", 128, 57, 180, 10));
  return dialog;
}

void DlgLoadDead::showCaseFlags() {
  setChecked(kSelfWeightId, editor().selfWeightCheck != 0);
  // The base call also shows the fields of the selected load.
  DlgDeadLoadBase::showCaseFlags();
}

void DlgLoadDead::readCaseControls() {
  DlgDeadLoadBase::readCaseControls();
  editor().selfWeightCheck = isChecked(kSelfWeightId) ? 1 : 0;
}

// Called by DoDataExchange ahead of the load's own fields.
void DlgLoadDead::exchangeCaseFields(DataExchange& exchange) {
  exchange.check(kActiveId, editor().activeCheck);
  exchange.check(kSelfWeightId, editor().selfWeightCheck);
}
