/*
 * Shows three temperatures and an on/off box, with the values held as texts in the editor member.
 * The exchange passes the control contents through the editor, which parses and checks them; OnOK
 * commits only after that exchange succeeds. The box also decides whether the three edits can be
 * used, both at start-up and after each click on it.
 */
#include "dialogs/DlgLoadTemperature.h"

#include <QAbstractButton>

#include "core/AppManager.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

DlgLoadTemperature::DlgLoadTemperature(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent),
      editor_(*manager.getLoadManager(), notice, unitConverter.getUserUnitSymbol(unit_key::kTemperature)) {
  bind(kActiveId, Notification::BN_CLICKED, [this] { updateControls(); });
}

DlgLoadTemperature::~DlgLoadTemperature() = default;

DialogTemplate DlgLoadTemperature::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Uniform Temperature Load";
  dialog.width = 190;
  dialog.height = 100;
  dialog.controls = {
      controlAt(kActiveId, ControlKind::checkBox, "Temperature Load", 10, 8, 120, 10),
      controlAt(-1, ControlKind::staticText, "High Temperature", 20, 28, 90, 8),
      controlAt(kHighId, ControlKind::edit, "", 110, 26, 60, 12),
      controlAt(-1, ControlKind::staticText, "Median Temperature", 20, 44, 90, 8),
      controlAt(kMedianId, ControlKind::edit, "", 110, 42, 60, 12),
      controlAt(-1, ControlKind::staticText, "Low Temperature", 20, 60, 90, 8),
      controlAt(kLowId, ControlKind::edit, "", 110, 58, 60, 12),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 40, 80, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 100, 80, 50, 14),
  };
  return dialog;
}

bool DlgLoadTemperature::OnInitDialog() {
  // The base set-up comes first, since updateControls takes its answer from the check box itself
  // and not from the editor.
  if (!BaseDlg::OnInitDialog()) return false;
  updateControls();
  return true;
}

void DlgLoadTemperature::updateControls() {
  const auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kActiveId));
  // A control that is missing or is not a button counts as unchecked, which leaves the three edits
  // disabled.
  const bool enabled = box != nullptr && box->isChecked();
  for (int id : {kHighId, kMedianId, kLowId}) enableControl(id, enabled);
}

void DlgLoadTemperature::DoDataExchange(DataExchange& exchange) {
  exchange.text(kHighId, editor_.highText);
  exchange.text(kMedianId, editor_.medianText);
  exchange.text(kLowId, editor_.lowText);
  exchange.check(kActiveId, editor_.active);
  // Parsing waits until the three texts and the flag have been exchanged, so the check judges them
  // together.
  editor_.readTexts();
  if (const std::string problem = editor_.check(); problem != "OK") failValidation(exchange, problem);
}

void DlgLoadTemperature::OnOK() {
  if (!UpdateData(true)) return;
  editor_.commit();
  EndDialog(IDOK);
}
