/*
 * Lays out and runs the part common to the material dialogs. The static helpers build the template
 * from rows, and the constructor wires the controls to live recomputation. During the exchange
 * each text passes between its control and the editor's bound texts, where the editor checks it on
 * saving. The shear modulus is derived from the modulus and Poisson fields for as long as its box
 * is unticked, and nothing is derived until OnInitDialog has set ready_.
 */
#include "dialogs/BaseDlgMaterial.h"

#include <QComboBox>

#include "app/UnitCombo.h"
#include "units/UnitKeys.h"

BaseDlgMaterial::BaseDlgMaterial(DialogTemplate dialogTemplate, MaterialEditor& editor, QWidget* parent)
    : BaseDlg(std::move(dialogTemplate), parent), editor_(editor) {
  // Ticking the box leaves the shown G as the starting value for the user's own; unticking it
  // replaces that value at once with the computed one.
  bind(kUserShearId, Notification::BN_CLICKED, [this] {
    if (!ready()) return;
    if (!isChecked(kUserShearId)) recomputeShearModulus();
    updateControls();
  });
  bind(kModulusId, Notification::CBN_EDITCHANGE, [this] { recomputeShearModulus(); });
  bind(kPoissonId, Notification::EN_CHANGE, [this] { recomputeShearModulus(); });
  bind(kHeavinessId, Notification::CBN_DROPDOWN,
       [this] { fillHeavinessCombo(qobject_cast<QComboBox*>(GetDlgItem(kHeavinessId))); });
  for (int id : {kModulusId, kShearId})
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), unit_key::kStress); });
}

BaseDlgMaterial::~BaseDlgMaterial() = default;

std::vector<BaseDlgMaterial::Row> BaseDlgMaterial::commonRows(const std::string& modulusLabel,
                                                              int modulusCheckId,
                                                              const std::string& modulusCheckLabel) {
  return {
      {kHeavinessLabelId, "Unit Weight", kHeavinessId, ControlKind::dropDown},
      {-1, modulusLabel, kModulusId, ControlKind::dropDown, modulusCheckId, modulusCheckLabel},
      {-1, "Shear Modulus (G)", kShearId, ControlKind::dropDown, kUserShearId, "User Specified (G)"},
      {-1, "Poisson's Ratio", kPoissonId, ControlKind::edit},
      {kCoefficientLabelId, "Temperature Coeff", kCoefficientId, ControlKind::edit},
  };
}

// Rows are 16 units apart whatever the kind of field, so the 80 units of a drop-down do not push
// the next row down. The y of an extra control counts from the end of the rows. Five rows without
// extras end at 24 + 5 * 16 = 104, which puts the note at 106, the buttons at 128 and the height
// at 149.
DialogTemplate BaseDlgMaterial::materialTemplate(int id, const std::string& caption,
                                                 const std::vector<Row>& rows, const std::string& note,
                                                 std::vector<ControlTemplate> extra, int extraHeight) {
  DialogTemplate dialog;
  dialog.id = id;
  dialog.caption = caption;
  dialog.width = 300;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Label", 7, 9, 95, 8),
      controlAt(kNameId, ControlKind::edit, "", 105, 7, 100, 12),
  };
  int y = 24;
  for (const Row& row : rows) {
    dialog.controls.push_back(controlAt(row.labelId, ControlKind::staticText, row.label, 7, y + 2, 95, 8));
    dialog.controls.push_back(
        controlAt(row.fieldId, row.kind, "", 105, y, 100, row.kind == ControlKind::edit ? 12 : 80));
    if (row.checkId != 0)
      dialog.controls.push_back(
          controlAt(row.checkId, ControlKind::checkBox, row.checkLabel, 212, y + 1, 84, 10));
    y += 16;
  }
  for (ControlTemplate& control : extra) {
    control.y += y;
    dialog.controls.push_back(std::move(control));
  }
  y += extraHeight;
  dialog.controls.push_back(controlAt(-1, ControlKind::staticText, note, 7, y + 2, 286, 18));
  y += 24;
  dialog.controls.push_back(controlAt(IDOK, ControlKind::defaultPushButton, "OK", 186, y, 50, 14));
  dialog.controls.push_back(controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 243, y, 50, 14));
  dialog.height = y + 21;
  return dialog;
}

bool BaseDlgMaterial::OnInitDialog() {
  // The base fills the controls first. Setting ready_ before that would let the change
  // notifications recompute G from half-filled fields.
  if (!BaseDlg::OnInitDialog()) return false;
  setControlText(kHeavinessLabelId, MaterialEditor::isSI() ? "Density" : "Unit Weight");
  ready_ = true;
  updateControls();
  return true;
}

void BaseDlgMaterial::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  const bool checking = exchange.isSaving();
  // A reference, so each check sees the text that the line before it has just read from the
  // control.
  MaterialEditor::Texts& bound = editor_.boundTexts;
  exchange.text(kNameId, bound[MaterialEditor::kName]);
  if (checking) failUnlessOk(exchange, editor_.exchangeName());
  exchange.text(kHeavinessId, bound[MaterialEditor::kHeaviness]);
  if (checking) failUnlessOk(exchange, editor_.exchangeHeaviness());
  exchange.text(kModulusId, bound[MaterialEditor::kModulus]);
  if (checking) failUnlessOk(exchange, editor_.exchangeModulus());
  exchange.text(kShearId, bound[MaterialEditor::kShear]);
  if (checking) failUnlessOk(exchange, editor_.exchangeShear());
  exchange.text(kPoissonId, bound[MaterialEditor::kPoisson]);
  if (checking) failUnlessOk(exchange, editor_.exchangePoisson());
  exchange.text(kCoefficientId, bound[MaterialEditor::kCoefficient]);
  if (checking) failUnlessOk(exchange, editor_.exchangeCoefficient());
  exchange.check(kUserShearId, editor_.boundUserG);
}

void BaseDlgMaterial::updateControls() {
  enableControl(kShearId, isChecked(kUserShearId));
}

void BaseDlgMaterial::recomputeShearModulus() {
  if (!ready() || isChecked(kUserShearId)) return;
  // A value that cannot be computed leaves the field empty, and OK refuses it.
  const std::string modulus = controlText(kModulusId);
  // The unrounded modulus counts only while the field still reads exactly as the dialog wrote it.
  // After one typed character the texts differ, the value is dropped, and G follows the typed text
  // alone.
  const std::optional<double> computed =
      computedModulus_ && modulus == computedModulusText_ ? computedModulus_ : std::nullopt;
  setControlText(kShearId, editor_.shownShearModulus(modulus, controlText(kPoissonId), computed));
  updateControls();
}
