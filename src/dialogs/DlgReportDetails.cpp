/*
 * Shows the report chapters as a tree of check boxes. The editor fills the tree's rules on opening
 * and reads the ticks back only in OnOK, so Cancel stores nothing.
 */
#include "dialogs/DlgReportDetails.h"

#include "ui/CheckTreeCtrl.h"

DlgReportDetails::DlgReportDetails(ResultInfo* root, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(root) {}

DlgReportDetails::~DlgReportDetails() = default;

DialogTemplate DlgReportDetails::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Report Details";
  dialog.width = 250;
  dialog.height = 230;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Available Reports:", 7, 7, 180, 8),
      controlAt(kTreeId, ControlKind::checkTree, "", 7, 18, 180, 205),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 193, 18, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 193, 36, 50, 14),
  };
  return dialog;
}

CheckTreeCtrl& DlgReportDetails::tree() const {
  // The cast is unchecked, so the template must keep kTreeId as a checkTree control.
  return *static_cast<CheckTreeCtrl*>(GetDlgItem(kTreeId));
}

bool DlgReportDetails::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  const bool filled = editor_.fillTree(tree().rules());
  // Rebuilt after filling so that the widget shows the new rules; an unfilled tree is then
  // disabled.
  tree().rebuild();
  tree().setEnabled(filled);
  return true;
}

void DlgReportDetails::OnOK() {
  editor_.storeChecks(tree().rules());
  EndDialog(IDOK);
}
