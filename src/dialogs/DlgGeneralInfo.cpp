/*
 * Puts a sheet of pages into a dialog and leaves the data to an editor. The constructor builds the
 * editor from the bridge model's input and the view over the editor's sheet. OnInitDialog embeds
 * the view at the placeholder before the sheet is filled and shown.
 */
#include "dialogs/DlgGeneralInfo.h"

#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "ui/PageView.h"

DlgGeneralInfo::DlgGeneralInfo(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent),
      editor_(*manager.getBridgeModel()->getModelInput(), notice),
      view_(std::make_unique<SheetView>(editor_.sheet)) {}

DlgGeneralInfo::~DlgGeneralInfo() = default;

DialogTemplate DlgGeneralInfo::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "General Information";
  dialog.width = 342;
  dialog.height = 266;
  dialog.controls = {
      controlAt(kPlaceholderId, ControlKind::tabPlaceholder, "Tab1", 7, 7, 328, 230),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 221, 244, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 285, 244, 50, 14),
  };
  return dialog;
}

bool DlgGeneralInfo::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  view_->embed(*this, kPlaceholderId);
  editor_.sheet.fillAndShow();
  return true;
}

void DlgGeneralInfo::OnOK() {
  // When commit returns false, EndDialog is skipped and the user stays in the dialog.
  if (editor_.commit()) EndDialog(IDOK);
}
