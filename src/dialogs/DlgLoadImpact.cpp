/*
 * Lets the user choose between computed, user-specified and no dynamic load allowance, with three
 * vehicle factors for the user's choice. The exchange moves values between the controls and
 * editor_'s fields, and OK commits them once the exchange succeeds. The factor fields are enabled
 * only while the User button is checked, which is looked at on opening and at each click of a
 * radio button.
 */
#include "dialogs/DlgLoadImpact.h"

#include <QAbstractButton>

#include "core/AppManager.h"

// The load manager is dereferenced here, so it must exist before the dialog is opened.
DlgLoadImpact::DlgLoadImpact(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(*manager.getLoadManager(), notice) {
  for (int id : {kProgramId, kUserId, kNoneId})
    bind(id, Notification::BN_CLICKED, [this] { updateControls(); });
}

DlgLoadImpact::~DlgLoadImpact() = default;

DialogTemplate DlgLoadImpact::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Dynamic Load Allowance Control";
  dialog.width = 210;
  dialog.height = 130;
  dialog.controls = {
      controlAt(kProgramId, ControlKind::radioButton, "Program computed", 10, 10, 130, 10),
      controlAt(kUserId, ControlKind::radioButton, "User specified", 10, 24, 130, 10),
      controlAt(kNoneId, ControlKind::radioButton, "No dynamic load allowance", 10, 94, 130, 10),
      controlAt(-1, ControlKind::staticText, "Design Vehicle Factor", 24, 41, 90, 8),
      controlAt(kDesignId, ControlKind::edit, "", 118, 39, 40, 12),
      controlAt(-1, ControlKind::staticText, "Permit Vehicle Factor", 24, 57, 90, 8),
      controlAt(kPermitId, ControlKind::edit, "", 118, 55, 40, 12),
      controlAt(-1, ControlKind::staticText, "Fatigue Vehicle Factor", 24, 73, 90, 8),
      controlAt(kFatigueId, ControlKind::edit, "", 118, 71, 40, 12),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 50, 110, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 110, 110, 50, 14),
  };
  // The first radio button opens the group; the exchange names the same button for the choice.
  dialog.controls[0].groupStart = true;
  return dialog;
}

bool DlgLoadImpact::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  updateControls();
  return true;
}

void DlgLoadImpact::updateControls() {
  const auto* user = qobject_cast<QAbstractButton*>(GetDlgItem(kUserId));
  const bool enabled = user != nullptr && user->isChecked();
  for (int id : {kDesignId, kPermitId, kFatigueId}) enableControl(id, enabled);
}

// Each factor is checked right after it is exchanged, whichever radio button is chosen, so a bad
// value counts even while its field is disabled.
void DlgLoadImpact::DoDataExchange(DataExchange& exchange) {
  exchange.radio(kProgramId, editor_.choice);
  for (const auto& [id, value] :
       {std::pair{kDesignId, &editor_.design}, std::pair{kPermitId, &editor_.permit},
        std::pair{kFatigueId, &editor_.fatigue}}) {
    exchange.real(id, *value);
    if (const std::string problem = LoadImpactEditor::checkFactor(*value); problem != "OK")
      failValidation(exchange, problem);
  }
}

void DlgLoadImpact::OnOK() {
  if (!UpdateData(true)) return;
  editor_.commit();
  EndDialog(IDOK);
}
