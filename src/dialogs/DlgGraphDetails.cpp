#include "dialogs/DlgGraphDetails.h"

#include "ui/CheckTreeCtrl.h"
#include "ui/MessageBoxService.h"

DlgGraphDetails::DlgGraphDetails(ResultInfo* root, GraphSelectionStore& store, GraphDetailsPages& pages,
                                 QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(root, store, pages) {
  tree().onCheckBoxClicked = [this] { OnClickTree(); };
}

DlgGraphDetails::~DlgGraphDetails() = default;

DialogTemplate DlgGraphDetails::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Graph Details";
  dialog.width = 420;
  dialog.height = 240;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Available Graphs:", 7, 7, 150, 8),
      controlAt(kTreeId, ControlKind::checkTree, "", 7, 18, 150, 215),
      controlAt(kSheetPlaceholderId, ControlKind::tabPlaceholder, "Tab1", 164, 7, 249, 204),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 295, 219, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 363, 219, 50, 14),
  };
  return dialog;
}

CheckTreeCtrl& DlgGraphDetails::tree() const {
  return *static_cast<CheckTreeCtrl*>(GetDlgItem(kTreeId));
}

bool DlgGraphDetails::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  const bool filled = editor_.fillTree(tree().rules());
  tree().rebuild();
  tree().setEnabled(filled);
  // Whole rows only, as the lists of the sheet beside it: the tree's height comes down to the
  // last row that fits.
  CheckTreeCtrl& list = tree();
  const int row = list.topLevelItemCount() > 0 ? list.sizeHintForRow(0) : 0;
  const int frame = 2 * list.frameWidth();
  if (row > 0 && list.height() - frame >= row)
    list.resize(list.width(), (list.height() - frame) / row * row + frame);
  return true;
}

void DlgGraphDetails::OnClickTree() {
  editor_.onCheckBoxClick(tree().rules());
}

void DlgGraphDetails::OnOK() {
  if (const std::string problem = editor_.commit(tree().rules()); problem != "OK") {
    dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
    return;
  }
  EndDialog(IDOK);
}
