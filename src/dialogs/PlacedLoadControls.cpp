/*
 * Carries component checks, distance entries and load names between a dialog's controls, looked up
 * by id, and a PlacedLoadEditor. Line i of the check list stands for component i of the editor, so
 * fillComponents has to run before the checks are shown or read. Nothing is kept between calls:
 * the state is in the controls and in the editor passed in.
 */
#include "dialogs/PlacedLoadControls.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "app/UnitCombo.h"
#include "core/TextUtils.h"
#include "dialogs/PlacedLoadEditor.h"
#include "ui/CheckListBox.h"
#include "ui/DlgInformation.h"
#include "ui/MessageBoxService.h"
#include "units/UnitKeys.h"

namespace placed_load_controls {

namespace {

constexpr int kLoadsTopic = 2;

// The cast is unchecked, so the id must belong to a CheckListBox of this dialog.
CheckListBox& checkList(const Dialog& dialog, int id) {
  return *static_cast<CheckListBox*>(dialog.GetDlgItem(id));
}

}  // namespace

void fillComponents(Dialog& dialog, int id, const PlacedLoadEditor& loads) {
  CheckListBox& list = checkList(dialog, id);
  dialog.resetContent(id);
  const std::vector<std::string> lines = loads.componentLines();
  if (lines.empty()) {
    list.addPlaceholder(PlacedLoadEditor::kNoComponents);
    list.setEnabled(false);
    return;
  }
  // The lines go in first because the checks are set by line index.
  for (const std::string& line : lines) dialog.addString(id, line);
  showComponentChecks(dialog, id, loads);
}

void showComponentChecks(Dialog& dialog, int id, const PlacedLoadEditor& loads) {
  CheckListBox& list = checkList(dialog, id);
  for (std::size_t i = 0; i < loads.componentChecks.size(); ++i)
    list.setCheck(static_cast<int>(i), loads.componentChecks[i] != 0 ? 1 : 0);
}

// The loop runs over the editor's components and not the list's lines, so the placeholder is not
// read as a component. A box state other than 1 counts as 0.
std::vector<int> readComponentChecks(const Dialog& dialog, int id, const PlacedLoadEditor& loads) {
  std::vector<int> checks;
  const CheckListBox& list = checkList(dialog, id);
  for (std::size_t i = 0; i < loads.components().size(); ++i)
    checks.push_back(list.getCheck(static_cast<int>(i)) == 1 ? 1 : 0);
  return checks;
}

void fillDistanceDropdown(Dialog& dialog, int id, bool ratio) {
  auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
  if (combo == nullptr) return;
  if (!ratio) {
    fillUnitCombo(combo, unit_key::kMajorLength);
    return;
  }
  // The typed text is taken before clear(), which would drop it.
  const QString entry =
      QString::fromStdString(PlacedLoadEditor::ratioEntry(combo->currentText().toStdString()));
  // Handlers of the combo must not react to the short moment in which its list and text are empty.
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItem(entry);
  combo->setCurrentIndex(0);
  combo->setEditText(entry);
}

void showTypedName(Dialog& dialog, int listId, int line, int editId) {
  auto* list = static_cast<QListWidget*>(dialog.GetDlgItem(listId));
  if (list == nullptr || line < 0 || line >= list->count()) return;
  list->item(line)->setText(QString::fromStdString(trim(dialog.controlText(editId))));
}

void showLoadsInformation(Dialog& dialog) {
  DlgInformation information(&dialog);
  information.setTopic(kLoadsTopic);
  information.DoModal();
}

// The question is asked only after a change; No and Cancel both keep the window open.
bool mayCancel(bool modified) {
  return !modified || dialogMessageBox().showMessage("Cancel:  Exit this window and lose your changes?",
                                                     MessageBoxService::Buttons::yesNoCancel) ==
                          MessageBoxService::answerYes;
}

}  // namespace placed_load_controls
