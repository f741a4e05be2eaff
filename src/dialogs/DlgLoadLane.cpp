/*
 * Shows a library of lane loads, either the specification's or the user's, with the selected
 * lane's name and load beside the list. editor_ holds the lanes, the shown field values and the
 * current and previous list indexes. Moving in the list, New, Copy, Delete and OK first pass
 * through validateAndStore, which puts the fields back into the lane they belong to. Changes of
 * library, additions and deletions end in refresh, and OK commits after a check of the lanes.
 */
#include "dialogs/DlgLoadLane.h"

#include <QComboBox>

#include "app/UnitCombo.h"
#include "core/TextUtils.h"
#include "dialogs/LoadLibraryList.h"
#include "ui/MessageBoxService.h"

DlgLoadLane::DlgLoadLane(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager, notice) {
  bind(kSpecId, Notification::BN_CLICKED, [this] { onLibraryClicked(); });
  bind(kUserId, Notification::BN_CLICKED, [this] { onLibraryClicked(); });
  bind(kListId, Notification::LBN_SELCHANGE, [this] { onSelchangeLaneList(); });
  bind(kNameId, Notification::EN_CHANGE, [this] { onChangeLaneName(); });
  bind(kLoadId, Notification::CBN_EDITCHANGE, [this] { onEditchangeLaneLoad(); });
  bind(kLoadId, Notification::CBN_DROPDOWN,
       [this] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(kLoadId)), LoadLaneEditor::kLoadKey); });
  bind(kNewId, Notification::BN_CLICKED, [this] { onNewLane(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { onCopyLane(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { onDeleteLane(); });
}

DlgLoadLane::~DlgLoadLane() = default;

DialogTemplate DlgLoadLane::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Lane Definitions";
  dialog.width = 262;
  dialog.height = 150;
  ControlTemplate spec = controlAt(kSpecId, ControlKind::radioButton, "Spec - LRFD", 14, 18, 60, 10);
  spec.groupStart = true;
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "Lane Library", 7, 7, 120, 136),
      spec,
      controlAt(kUserId, ControlKind::radioButton, "User", 80, 18, 40, 10),
      controlAt(kListId, ControlKind::listBox, "", 14, 32, 106, 86),
      controlAt(kNewId, ControlKind::pushButton, "New", 14, 123, 33, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 50, 123, 33, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 87, 123, 33, 14),
      controlAt(-1, ControlKind::staticText, "Lane Name", 136, 10, 110, 8),
      controlAt(kNameId, ControlKind::edit, "", 136, 20, 118, 12),
      controlAt(kLoadCaptionId, ControlKind::staticText, "Lane Load", 136, 42, 110, 8),
      controlAt(kLoadId, ControlKind::dropDown, "", 136, 52, 118, 60),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 146, 129, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 204, 129, 50, 14),
  };
  return dialog;
}

bool DlgLoadLane::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  setControlText(kSpecId, specLibraryCaption(editor_.specType()));
  refresh();
  return true;
}

// The name is checked before the list index is read, and the load after it, so a failed load check
// can leave currentIndex already on the new line. Problems count only when saving.
void DlgLoadLane::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  const auto check = [&exchange](const std::string& problem) {
    if (exchange.isSaving() && problem != "OK") failValidation(exchange, problem);
  };
  exchange.radio(kSpecId, editor_.libraryIndex);
  exchange.text(kNameId, editor_.laneName);
  check(editor_.checkName());
  exchange.listIndex(kListId, editor_.currentIndex);
  exchange.text(kLoadId, editor_.laneLoad);
  check(editor_.checkLaneLoad());
}

bool DlgLoadLane::validateAndStore() {
  if (!UpdateData(true)) return false;
  const int current = editor_.currentIndex;
  editor_.currentIndex = editor_.previousIndex;
  editor_.storeSelectedLane();
  editor_.currentIndex = current;
  return true;
}

void DlgLoadLane::fillLaneList() {
  resetContent(kListId);
  for (const std::string& line : editor_.listLines()) addString(kListId, line);
  if (editor_.isShown(editor_.currentIndex)) setCurSel(kListId, editor_.currentIndex);
}

void DlgLoadLane::showLaneFields() {
  // Set before the texts, as a change notice from the name field renames the lane at currentIndex.
  editor_.currentIndex = getCurSel(kListId);
  setControlText(kNameId, editor_.laneName);
  setControlText(kLoadId, editor_.laneLoad);
}

// Reads the list selection and the User button, so both must be up to date before the call.
void DlgLoadLane::updateControls() {
  enableControl(kUserId, editor_.workingCount() > 0);
  enableControl(kCopyId, editor_.isShown(getCurSel(kListId)));
  const bool user = isChecked(kUserId);
  for (int id : {kDeleteId, kNameId, kLoadId}) enableControl(id, user);
  enableControl(kNewId, true);
}

void DlgLoadLane::refresh() {
  setChecked(kSpecId, editor_.libraryIndex == 0);
  setChecked(kUserId, editor_.libraryIndex == 1);
  editor_.showSelectedLane();
  fillLaneList();
  showLaneFields();
  updateControls();
}

void DlgLoadLane::onLibraryClicked() {
  editor_.chooseLibrary(isChecked(kUserId) ? 1 : 0);
  refresh();
}

// previousIndex is the lane being left until its fields are stored, and then catches up with the
// new one. If the fields are refused, the old line is selected again and the typed text stays for
// correction.
void DlgLoadLane::onSelchangeLaneList() {
  editor_.previousIndex = editor_.currentIndex;
  if (validateAndStore()) {
    editor_.previousIndex = editor_.currentIndex;
    editor_.showSelectedLane();
    showLaneFields();
    updateControls();
  } else {
    editor_.currentIndex = editor_.previousIndex;
    setCurSel(kListId, editor_.currentIndex);
  }
}

void DlgLoadLane::onChangeLaneName() {
  const std::string typed = controlText(kNameId);
  if (editor_.renameCurrent(typed)) replaceListLine(*this, kListId, editor_.currentIndex, trim(typed));
}

// Stores on each edit without the exchange, so a half-typed load raises no message. The controls
// are not rewritten, which leaves the typing undisturbed.
void DlgLoadLane::onEditchangeLaneLoad() {
  editor_.laneName = trim(controlText(kNameId));
  editor_.laneLoad = controlText(kLoadId);
  editor_.storeSelectedLane();
  editor_.showSelectedLane();
}

void DlgLoadLane::onNewLane() {
  if (!validateAndStore()) return;
  editor_.newLane();
  refresh();
}

void DlgLoadLane::onCopyLane() {
  if (!validateAndStore()) return;
  editor_.copyLane();
  refresh();
}

void DlgLoadLane::onDeleteLane() {
  if (!validateAndStore()) return;
  // A text from deleteLane is the reason for refusing, and the list is then left as it was.
  if (const std::string refusal = editor_.deleteLane(); !refusal.empty()) {
    dialogMessageBox().showMessage(refusal, MessageBoxService::Buttons::ok);
    return;
  }
  refresh();
}

void DlgLoadLane::OnOK() {
  if (!validateAndStore()) return;
  // The exchange has checked only the fields on show; this check goes to the editor's lanes before
  // the commit.
  if (const std::string problem = editor_.checkLanes(); problem != "OK") {
    dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
    return;
  }
  editor_.commit();
  EndDialog(IDOK);
}
