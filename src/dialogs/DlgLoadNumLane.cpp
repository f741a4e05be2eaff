/*
 * Hosts a sheet with a superstructure and a substructure page for live load distribution inside a
 * dialog. The sheet and its pages belong to editor_, view_ puts them in the placeholder, and OK
 * closes the dialog only if the editor's commit succeeds.
 */
#include "dialogs/DlgLoadNumLane.h"

#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "ui/DlgInformation.h"
#include "ui/PageView.h"

// Without a bridge model the editor gets a null model input, but the load manager must exist.
// view_ is built on editor_.sheet, so editor_ has to be initialized first.
DlgLoadNumLane::DlgLoadNumLane(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent),
      editor_(*manager.getLoadManager(),
              manager.getBridgeModel() != nullptr ? manager.getBridgeModel()->getModelInput() : nullptr,
              notice),
      view_(std::make_unique<SheetView>(editor_.sheet)) {
  bind(kMoreInfoId, Notification::BN_CLICKED, [this] { onMoreInfo(); });
}

DlgLoadNumLane::~DlgLoadNumLane() = default;

DialogTemplate DlgLoadNumLane::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Live Load Distribution";
  dialog.width = 326;
  dialog.height = 256;
  dialog.controls = {
      controlAt(kPlaceholderId, ControlKind::tabPlaceholder, "Tab1", 7, 7, 312, 222),
      controlAt(kMoreInfoId, ControlKind::pushButton, "More Info", 7, 235, 50, 14),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 205, 235, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 269, 235, 50, 14),
  };
  return dialog;
}

bool DlgLoadNumLane::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  view_->embed(*this, kPlaceholderId);
  DlsLoadNumLane& sheet = editor_.sheet;
  sheet.setTabText(DlsLoadNumLane::kSuper, "Superstructure");
  sheet.setTabText(DlsLoadNumLane::kSub, "Substructure");
  // Both pages are brought up to date here, not just the one in front.
  for (DlpLoadNumLane* page : {&sheet.superPage, &sheet.subPage}) {
    page->refreshSelection();
    page->enableControls();
  }
  return true;
}

void DlgLoadNumLane::onMoreInfo() {
  DlgInformation information;
  information.setTopic(kHelpTopic);
  information.DoModal();
}

void DlgLoadNumLane::OnOK() {
  if (editor_.commit()) EndDialog(IDOK);
}
