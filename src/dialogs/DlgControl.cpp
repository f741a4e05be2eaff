/*
 * Shows the live load and prestress settings on two pages embedded in the dialog. The editor owns
 * the sheet, loads the settings into it at opening, and checks and writes them on OK. The dialog
 * closes only if the exchanges, the page check and the editor's apply all succeed.
 */
#include "dialogs/DlgControl.h"

#include "core/AppManager.h"
#include "ui/MessageBoxService.h"
#include "ui/PageView.h"

// The view refers to the editor's sheet, so editor_ must stay declared before view_.
DlgControl::DlgControl(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent),
      editor_(*manager.getAppSettings(), notice),
      view_(std::make_unique<SheetView>(editor_.sheet)) {}

// Defined here because the header only declares SheetView, and unique_ptr needs the full type to
// delete it.
DlgControl::~DlgControl() = default;

DialogTemplate DlgControl::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Internal Control Settings";
  dialog.width = 276;
  dialog.height = 196;
  dialog.controls = {
      controlAt(kPlaceholderId, ControlKind::tabPlaceholder, "Tab1", 7, 7, 262, 162),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 155, 175, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 219, 175, 50, 14),
  };
  return dialog;
}

bool DlgControl::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // The pages are embedded first, then the settings are loaded, and only then are values shown and
  // controls enabled from them.
  view_->embed(*this, kPlaceholderId);
  editor_.loadSettings();
  editor_.sheet.liveLoadPage.showValues();
  editor_.sheet.prestressPage.showValues();
  editor_.sheet.liveLoadPage.enableControls();
  editor_.sheet.prestressPage.enableControls();
  return true;
}

bool DlgControl::validateAndApply() {
  // The first failure stops the chain, so apply never runs on input that was not read.
  if (!UpdateData(true) || !editor_.sheet.validateActivePage()) return false;
  if (const std::string problem = editor_.apply(); problem != "OK") {
    dialogMessageBox().showMessage(problem);
    return false;
  }
  return true;
}

void DlgControl::OnOK() {
  if (validateAndApply()) EndDialog(IDOK);
}
