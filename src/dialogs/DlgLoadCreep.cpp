/*
 * Edits one strain value and the flag that makes its load active. DoDataExchange moves both
 * between controls and editor and validates them, and OnOK commits once that exchange succeeds.
 * The strain field is enabled only while the box is checked.
 */
#include "dialogs/DlgLoadCreep.h"

#include <QAbstractButton>

#include "core/AppManager.h"

DlgLoadCreep::DlgLoadCreep(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(*manager.getLoadManager(), notice) {
  bind(kActiveId, Notification::BN_CLICKED, [this] { updateControls(); });
}

DlgLoadCreep::~DlgLoadCreep() = default;

DialogTemplate DlgLoadCreep::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Creep and Shrinkage Load";
  dialog.width = 200;
  dialog.height = 96;
  dialog.controls = {
      controlAt(kActiveId, ControlKind::checkBox, "Creep and Shrinkage Load is active", 10, 8, 170, 10),
      controlAt(kStrainLabelId, ControlKind::staticText, "Creep and Shrinkage Strain (in/in)", 20, 28, 120,
                8),
      controlAt(kStrainId, ControlKind::edit, "", 140, 26, 50, 12),
      controlAt(-1, ControlKind::staticText, "Default value: 0.63\"/100'", 20, 46, 150, 8),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 45, 74, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 105, 74, 50, 14),
  };
  return dialog;
}

bool DlgLoadCreep::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // The click handler has not run yet, so the strain field's first state must be set here.
  updateControls();
  return true;
}

void DlgLoadCreep::updateControls() {
  const auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kActiveId));
  // A missing or different control counts as unchecked, which disables the field.
  enableControl(kStrainId, box != nullptr && box->isChecked());
}

void DlgLoadCreep::DoDataExchange(DataExchange& exchange) {
  exchange.text(kStrainId, editor_.strainText);
  exchange.check(kActiveId, editor_.active);
  // Both values are exchanged first, because readText works on the editor's text. Here an empty
  // string means no problem, not "OK" as in some of the other editors.
  editor_.readText();
  if (const std::string problem = editor_.check(); !problem.empty()) failValidation(exchange, problem);
}

void DlgLoadCreep::OnOK() {
  // UpdateData(true) runs DoDataExchange, and a failed validation returns before the commit.
  if (!UpdateData(true)) return;
  editor_.commit();
  EndDialog(IDOK);
}
