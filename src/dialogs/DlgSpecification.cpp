/*
 * Runs the design specification dialog: a drop list picks the specification and three edit fields
 * hold the factors, while SpecificationEditor keeps the values and their rules. Values pass
 * through DoDataExchange in both directions, and OnOK commits them after a confirmation if the
 * editor calls for one.
 */
#include "dialogs/DlgSpecification.h"

#include "ui/MessageBoxService.h"

DlgSpecification::DlgSpecification(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager, notice) {
  bind(kChoiceId, Notification::CBN_SELCHANGE, [this] { updateControls(); });
}

DlgSpecification::~DlgSpecification() = default;

DialogTemplate DlgSpecification::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Design Specification";
  dialog.width = 220;
  dialog.height = 150;
  dialog.controls = {
      controlAt(kChoiceId, ControlKind::dropList, "", 7, 7, 140, 60),
      controlAt(-1, ControlKind::groupBox, "LRFD Eta Factors", 7, 26, 140, 62),
      controlAt(-1, ControlKind::staticText, "Ductility", 15, 40, 60, 8),
      controlAt(kDuctilityId, ControlKind::edit, "", 80, 38, 60, 12),
      controlAt(-1, ControlKind::staticText, "Redundancy", 15, 56, 60, 8),
      controlAt(kRedundancyId, ControlKind::edit, "", 80, 54, 60, 12),
      controlAt(-1, ControlKind::staticText, "Importance", 15, 72, 60, 8),
      controlAt(kImportanceId, ControlKind::edit, "", 80, 70, 60, 12),
      controlAt(-1, ControlKind::staticText,
                "The design specification is used to generate default components and properties.  It "
                "determines the method of loading and the equations used to compute capacities.",
                7, 96, 206, 40),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 163, 7, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 163, 24, 50, 14),
  };
  return dialog;
}

bool DlgSpecification::OnInitDialog() {
  // The choices exist before the exchange selects one.
  fillChoices();
  if (!BaseDlg::OnInitDialog()) return false;
  updateControls();
  return true;
}

void DlgSpecification::fillChoices() {
  resetContent(kChoiceId);
  for (const std::string& text : SpecificationEditor::choiceTexts()) addString(kChoiceId, text);
  // An index of -1 leaves the list without a selection while the editor has no choice.
  setCurSel(kChoiceId, editor_.hasChoice() ? editor_.choice : -1);
}

// Goes by the row selected on screen, not by editor_.choice, because the choice is updated only by
// an exchange and would still be the old one when the selection has just changed.
void DlgSpecification::updateControls() {
  const bool enabled = SpecificationEditor::factorsEnabled(getCurSel(kChoiceId));
  for (int id : {kDuctilityId, kRedundancyId, kImportanceId}) enableControl(id, enabled);
}

void DlgSpecification::DoDataExchange(DataExchange& exchange) {
  exchange.comboIndex(kChoiceId, editor_.choice);
  // Pairs a field with its check, so a problem is reported right after that field was exchanged
  // and before the next one is touched.
  const auto factor = [&exchange](int id, double& value, std::string (*check)(double)) {
    exchange.real(id, value);
    if (const std::string problem = check(value); problem != "OK") failValidation(exchange, problem);
  };
  factor(kDuctilityId, editor_.ductility, &SpecificationEditor::checkDuctility);
  factor(kRedundancyId, editor_.redundancy, &SpecificationEditor::checkRedundancy);
  factor(kImportanceId, editor_.importance, &SpecificationEditor::checkImportance);
}

// The fields are read first because hasChoice() and needsConfirmation() judge the new values. Each
// early return leaves the dialog open with nothing committed; answering No has the same effect as
// Cancel.
void DlgSpecification::OnOK() {
  if (!UpdateData(true)) return;
  if (!editor_.hasChoice()) return;
  if (editor_.needsConfirmation() &&
      dialogMessageBox().showMessage(SpecificationEditor::kChangeQuestion,
                                     MessageBoxService::Buttons::yesNoCancel) != MessageBoxService::answerYes)
    return;
  editor_.commit();
  EndDialog(IDOK);
}
