/*
 * Lets the user pick a bent, a cap section, a cap width and the cap weight option, and hands them
 * to the editor that the getters in the header read from. Opening the dialog copies the editor's
 * state into the controls and fills both lists in the editor's order. OK copies the controls back,
 * has the editor check them and closes only if the answer is "OK". List positions double as
 * indices into the editor's bents and cap shapes, so the lists must keep that order.
 */
#include "dialogs/DlgBentExport.h"

#include <QAbstractButton>
#include <QComboBox>

#include "app/UnitCombo.h"
#include "model/Bent.h"
#include "sections/BaseShape.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

DlgBentExport::DlgBentExport(AppManager& manager, std::string programName, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager, std::move(programName)) {
  // The unit choices are filled in when the list drops down, so opening the dialog sets just the
  // formatted width as text.
  bind(kCapWidthId, Notification::CBN_DROPDOWN,
       [this] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(kCapWidthId)), unit_key::kMajorLength); });
}

DlgBentExport::~DlgBentExport() = default;

DialogTemplate DlgBentExport::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Bent Information";
  dialog.width = 230;
  dialog.height = 150;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Choose a bent", 10, 12, 70, 8),
      controlAt(kBentId, ControlKind::dropList, "", 90, 10, 130, 80),
      controlAt(-1, ControlKind::staticText, "Cap section", 10, 30, 70, 8),
      controlAt(kCapShapeId, ControlKind::dropList, "", 90, 28, 130, 80),
      controlAt(-1, ControlKind::staticText, "Cap Width", 10, 48, 70, 8),
      controlAt(kCapWidthId, ControlKind::dropDown, "", 90, 46, 80, 80),
      controlAt(kSkewId, ControlKind::edit, "0", 180, 46, 40, 12),
      controlAt(kRemoveWeightId, ControlKind::checkBox, "Remove Cap Weight from Dead Load Reaction", 10, 66,
                210, 10),
      controlAt(kWarningId, ControlKind::staticText, "Warning", 10, 84, 210, 32),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 55, 126, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 125, 126, 50, 14),
  };
  return dialog;
}

bool DlgBentExport::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  if (QWidget* skew = GetDlgItem(kSkewId)) skew->hide();
  setControlText(kCapWidthId, unitConverter.formatValue(editor_.capWidth, unit_key::kMajorLength));
  setControlText(kWarningId, editor_.warningText());
  if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kRemoveWeightId)))
    box->setChecked(editor_.removeCapWeight);
  fillLists();
  updateOkButton();
  return true;
}

// Line i is bent i or shape i of the editor, which is what OnOK relies on when it passes the
// positions on. Sorting or skipping a line here would export a different bent. An empty collection
// leaves its list without a selection.
void DlgBentExport::fillLists() {
  resetContent(kBentId);
  for (const Bent* bent : editor_.bents()) addString(kBentId, bent->getName());
  resetContent(kCapShapeId);
  for (const BaseShape* shape : editor_.capShapes()) addString(kCapShapeId, shape->getName());
  if (!editor_.bents().empty()) setCurSel(kBentId, 0);
  if (!editor_.capShapes().empty()) setCurSel(kCapShapeId, 0);
}

void DlgBentExport::updateOkButton() {
  enableControl(IDOK, editor_.canExport());
}

void DlgBentExport::OnOK() {
  const int bent = getCurSel(kBentId);
  const int shape = getCurSel(kCapShapeId);
  // A width that does not read counts as 0; the check below names it.
  editor_.capWidth = unitConverter.parseValue(controlText(kCapWidthId), unit_key::kMajorLength);
  if (unitConverter.hasError()) editor_.capWidth = 0.0;
  // A missing check box counts as not checked.
  const auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kRemoveWeightId));
  editor_.removeCapWeight = box != nullptr && box->isChecked();
  // The result is the text "OK" or the message to show. On a message the dialog stays open, with
  // the width and the weight option already stored but the bent and shape not yet chosen.
  if (const std::string problem = editor_.check(bent, shape); problem != "OK") {
    dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
    return;
  }
  editor_.choose(bent, shape);
  EndDialog(IDOK);
}
