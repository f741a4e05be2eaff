/*
 * Shows the editor's loads as a list of check boxes and gives the checks back on OK. List lines
 * and editor entries are matched by position alone, so the order of the list must stay that of
 * entries().
 */
#include "dialogs/DlgLoadControl.h"

#include "core/AppManager.h"
#include "ui/CheckListBox.h"
#include "ui/MessageBoxService.h"

DlgLoadControl::DlgLoadControl(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(*manager.getLoadManager(), notice) {}

DlgLoadControl::~DlgLoadControl() = default;

DialogTemplate DlgLoadControl::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Load Control";
  dialog.width = 200;
  dialog.height = 170;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Apply these loads to the model:", 7, 7, 186, 8),
      controlAt(kListId, ControlKind::checkListBox, "", 7, 18, 186, 126),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 39, 150, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 111, 150, 50, 14),
  };
  return dialog;
}

CheckListBox& DlgLoadControl::list() const {
  // The cast is unchecked and relies on dialogTemplate making kListId a checkListBox.
  return *static_cast<CheckListBox*>(GetDlgItem(kListId));
}

bool DlgLoadControl::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  fillList();
  return true;
}

void DlgLoadControl::fillList() {
  resetContent(kListId);
  int line = 0;
  for (const LoadControlEditor::Entry& entry : editor_.entries()) {
    addString(kListId, entry.text);
    // The line is added first, so there is a row for its check to go on.
    list().setCheck(line++, entry.active);
  }
}

// One state per list line, in list order.
std::vector<int> DlgLoadControl::checks() const {
  std::vector<int> states;
  for (int line = 0; line < getCount(kListId); ++line) states.push_back(list().getCheck(line));
  return states;
}

void DlgLoadControl::OnOK() {
  const std::vector<int> states = checks();
  // The states are read once, so what commit receives is exactly what was checked. A problem
  // leaves the dialog open and nothing committed.
  const std::string problem = editor_.check(states);
  if (problem != "OK") {
    dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
    return;
  }
  editor_.commit(states);
  EndDialog(IDOK);
}
