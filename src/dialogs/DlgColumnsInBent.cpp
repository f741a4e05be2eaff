/*
 * Holds two small questions: how many columns a new bent gets, and which line of a list is meant.
 * Each dialog keeps its answer in its editor, where the caller reads it after OK. The count is
 * checked when the controls are exchanged, while the list choice is guarded by enabling OK only
 * for a line the editor accepts.
 */
#include "dialogs/DlgColumnsInBent.h"

#include "ui/SpinButton.h"

DlgColumnsInBent::DlgColumnsInBent(QWidget* parent) : BaseDlg(dialogTemplate(), parent) {}

DlgColumnsInBent::~DlgColumnsInBent() = default;

DialogTemplate DlgColumnsInBent::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "How many column in this bent?";
  dialog.width = 170;
  dialog.height = 62;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Create a", 12, 14, 34, 8),
      controlAt(kCountId, ControlKind::edit, "", 48, 12, 44, 12),
      controlAt(kSpinId, ControlKind::spinButton, "", 92, 12, 10, 12),
      controlAt(-1, ControlKind::staticText, "column bent", 98, 14, 60, 8),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 24, 40, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 96, 40, 50, 14),
  };
  return dialog;
}

// Valid only while the control exists, because the pointer is dereferenced untested. The cast
// relies on the template making kSpinId a spin button.
SpinButton& DlgColumnsInBent::spin() const {
  return *static_cast<SpinButton*>(GetDlgItem(kSpinId));
}

bool DlgColumnsInBent::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // The arrows run from 1 to 1000 and wrap, so a step up from 1000 gives 1. A typed number is
  // judged by the editor's check in the exchange.
  spin().setRange(1, 1000);
  spin().setWrap(true);
  return true;
}

void DlgColumnsInBent::DoDataExchange(DataExchange& exchange) {
  exchange.integer(kCountId, editor_.count);
  // The check follows the exchange so that it sees the number just read.
  if (const std::string problem = editor_.check(); problem != "OK") failValidation(exchange, problem);
}

DlgSelection::DlgSelection(QWidget* parent) : BaseDlg(dialogTemplate(), parent) {
  bind(kListId, Notification::LBN_SELCHANGE, [this] { OnSelChange(); });
  bind(kListId, Notification::LBN_DBLCLK, [this] { OnDoubleClick(); });
}

DlgSelection::~DlgSelection() = default;

DialogTemplate DlgSelection::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Make a Selection";
  dialog.width = 186;
  dialog.height = 120;
  dialog.controls = {
      controlAt(kListId, ControlKind::listBox, "", 7, 7, 172, 88),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 36, 100, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 100, 100, 50, 14),
  };
  return dialog;
}

bool DlgSelection::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  if (!caption_.empty()) setWindowTitle(QString::fromStdString(caption_));
  resetContent(kListId);
  // Lines go in unsorted, so a line's position is also the item's index in the editor.
  for (const std::string& text : editor_.texts()) addString(kListId, text);
  setCurSel(kListId, -1);
  updateOkButton();
  return true;
}

void DlgSelection::updateOkButton() {
  enableControl(IDOK, editor_.isChoosable(getCurSel(kListId)));
}

void DlgSelection::OnSelChange() {
  // Stored on each change of selection, so the OK button needs no handler of its own here.
  editor_.chosenLine = getCurSel(kListId);
  updateOkButton();
}

// A double click closes the dialog without going through the OK button, so it has to repeat the
// test that otherwise keeps that button disabled.
void DlgSelection::OnDoubleClick() {
  const int line = getCurSel(kListId);
  if (!editor_.isChoosable(line)) return;
  editor_.chosenLine = line;
  EndDialog(IDOK);
}
