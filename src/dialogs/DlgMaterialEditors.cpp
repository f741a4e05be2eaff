/*
 * Builds the edit dialogs of the four material kinds and moves their contents between the controls
 * and an editor object that checks and computes the values. A dialog adds its own rows to the
 * common ones, and its own fields to the base class's data exchange. Concrete does the most: an
 * edit of a strength or of the unit weight runs a chain of recompute methods, and a ticked "User
 * Specified" box stops the one it belongs to. The chain has a fixed order, because the moduli are
 * computed from the unit weight text as it stands in its control.
 */
#include "dialogs/DlgMaterialEditors.h"

#include <QAbstractButton>
#include <QComboBox>

#include "app/UnitCombo.h"
#include "units/UnitKeys.h"

namespace {

// Shared by the steel, prestress and arbitrary dialogs; concrete has a note of its own because its
// rupture modulus is computed as well.
const char* const kShearNote =
    "The shear modulus may be user specified or computed using spec equations "
    "and data such as the elastic "
    "modulus and Poisson's ratio.";

}  // namespace

// ---- concrete

DlgMaterialConcrete::DlgMaterialConcrete(QWidget* parent)
    : BaseDlgMaterial(dialogTemplate(), editor_, parent) {
  // The box id is captured by value, since the loop variable is gone by the time a click arrives.
  for (int box : {kUserWcId, kUserEcId, kUserEciId, kUserFrId})
    bind(box, Notification::BN_CLICKED, [this, box] { OnUserBox(box); });
  // f'c enters the unit weight, Ec and Fr directly, and Eci through the unit weight. The unit
  // weight must come first: both moduli read the text it leaves in kWcId.
  bind(kFcId, Notification::CBN_EDITCHANGE, [this] {
    recomputeUnitWeightEc();
    recomputeElasticModulus();
    recomputeInitialModulus();
    recomputeRupture();
  });
  bind(kFciId, Notification::CBN_EDITCHANGE, [this] { recomputeInitialModulus(); });
  // A typed unit weight changes the two moduli but not Fr, which is computed from f'c alone.
  bind(kWcId, Notification::CBN_EDITCHANGE, [this] {
    recomputeElasticModulus();
    recomputeInitialModulus();
  });
  // The unit weight is left out of this loop because its list offers heaviness units, not stress
  // units.
  for (int id : {kFcId, kFciId, kEciId, kFrId})
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), unit_key::kStress); });
  bind(kWcId, Notification::CBN_DROPDOWN,
       [this] { fillHeavinessCombo(qobject_cast<QComboBox*>(GetDlgItem(kWcId))); });
}

DlgMaterialConcrete::~DlgMaterialConcrete() = default;

DialogTemplate DlgMaterialConcrete::dialogTemplate() {
  // The common rows are interleaved with concrete's own, not just followed by them. Positions 0 to
  // 4 are used below, so commonRows must return at least five rows, and a new order there reorders
  // this dialog.
  const std::vector<Row> common = commonRows("Elastic Modulus (Ec)", kUserEcId, "User Specified (Ec)");
  const std::vector<Row> rows = {
      {-1, "Concrete Strength (f'c)", kFcId, ControlKind::dropDown},
      {-1, "Initial Strength (fci)", kFciId, ControlKind::dropDown},
      common[0],
      {kWcLabelId, "Unit Weight (for Ec, Eci)", kWcId, ControlKind::dropDown, kUserWcId,
       "User Specified (wc)"},
      common[1],
      {-1, "Initial Modulus (Eci)", kEciId, ControlKind::dropDown, kUserEciId, "User Specified (Eci)"},
      {-1, "Modulus of Rupture (Fr)", kFrId, ControlKind::dropDown, kUserFrId, "User Specified (Fr)"},
      common[2],
      common[3],
      common[4],
  };
  return materialTemplate(kTemplateId, "Concrete Material", rows,
                          "The elastic, shear, and rupture modulus may be user specified or "
                          "computed using spec "
                          "equations and data such as f'c, fci, and Poisson's ratio.",
                          {controlAt(kWarningId, ControlKind::staticText, "", 7, 2, 286, 8)}, 14);
}

bool DlgMaterialConcrete::OnInitDialog() {
  if (!BaseDlgMaterial::OnInitDialog()) return false;
  // The template is static and carries the US wording, so the caption can follow the unit system
  // only once the controls exist.
  setControlText(kWcLabelId, MaterialEditor::isSI() ? "Density (for Ec, Eci)" : "Unit Weight (for Ec, Eci)");
  setControlText(kWarningId, "");
  return true;
}

void DlgMaterialConcrete::DoDataExchange(DataExchange& exchange) {
  BaseDlgMaterial::DoDataExchange(exchange);
  const bool checking = exchange.isSaving();
  // The position in this array is also the index into boundConcrete and the argument of
  // exchangeConcrete, so the order must match the editor's numbering: 0 is f'c, 2 is the unit
  // weight.
  const int ids[ConcreteMaterialEditor::kConcreteTextCount] = {kFcId, kFciId, kWcId, kEciId, kFrId};
  for (int text = 0; text < ConcreteMaterialEditor::kConcreteTextCount; ++text) {
    exchange.text(ids[text], editor_.boundConcrete[static_cast<std::size_t>(text)]);
    // Parsing and checking happen only on the way out of the dialog; loading just shows the bound
    // text.
    if (checking) failUnlessOk(exchange, editor_.exchangeConcrete(text));
  }
  const int boxes[ConcreteMaterialEditor::kFlagCount] = {kUserWcId, kUserEcId, kUserEciId, kUserFrId};
  for (int flag = 0; flag < ConcreteMaterialEditor::kFlagCount; ++flag)
    exchange.check(boxes[flag], editor_.boundFlags[static_cast<std::size_t>(flag)]);
}

// A computed value's field is open for typing only while its box is ticked; otherwise the next
// recompute would overwrite what was typed.
void DlgMaterialConcrete::updateControls() {
  enableControl(kWcId, isChecked(kUserWcId));
  if (isChecked(kUserEcId)) {
    enableControl(kModulusId, true);
    // The label speaks of computed values, so it is emptied once Ec is the user's own.
    setControlText(kWarningId, "");
  } else {
    enableControl(kModulusId, false);
  }
  enableControl(kEciId, isChecked(kUserEciId));
  enableControl(kFrId, isChecked(kUserFrId));
  BaseDlgMaterial::updateControls();
}

void DlgMaterialConcrete::OnUserBox(int boxId) {
  if (!ready()) return;
  // Ticking a box computes nothing: the last computed text stays as the starting point for the
  // user's own value. Unticking replaces that text at once.
  if (!isChecked(boxId)) {
    if (boxId == kUserWcId) {
      // A computed unit weight also moves both moduli, in the same order as after an edit of f'c.
      recomputeUnitWeightEc();
      recomputeElasticModulus();
      recomputeInitialModulus();
    } else if (boxId == kUserEcId) {
      recomputeElasticModulus();
    } else if (boxId == kUserEciId) {
      recomputeInitialModulus();
    } else {
      recomputeRupture();
    }
  }
  updateControls();
}

void DlgMaterialConcrete::showLive(int targetId, const LiveValue& value, bool showWarning) {
  setControlText(targetId, value.text);
  // A missing warning and an empty one differ: a missing one leaves the label as it is, an empty
  // one clears it.
  if (showWarning && value.warning) setControlText(kWarningId, *value.warning);
}

void DlgMaterialConcrete::recomputeUnitWeightEc() {
  if (!ready() || isChecked(kUserWcId)) return;
  const LiveValue wc = ConcreteMaterialEditor::liveUnitWeightEc(controlText(kFcId));
  // Remembered because recomputeElasticModulus, which runs next, writes to the same label and may
  // have to put this text back.
  if (wc.warning) wcWarning_ = *wc.warning;
  showLive(kWcId, wc, true);
  updateControls();
}

void DlgMaterialConcrete::recomputeElasticModulus() {
  if (!ready() || isChecked(kUserEcId)) return;
  // With a computed unit weight, f'c is also passed by address as the third argument; with a
  // user's unit weight that argument is null.
  const std::string fc = controlText(kFcId);
  LiveValue ec =
      ConcreteMaterialEditor::liveModulus(fc, controlText(kWcId), isChecked(kUserWcId) ? nullptr : &fc);
  // The modulus formula's silence must not wipe the capping of a computed wc out of sight: the
  // label keeps it until the modulus has a warning of its own.
  if (ec.warning && ec.warning->empty() && !isChecked(kUserWcId)) ec.warning = wcWarning_;
  showLive(kModulusId, ec, true);
  // The new Ec is in its control and handed to the base class before the shear modulus is
  // recomputed.
  setComputedModulus(ec.text, ec.value);
  recomputeShearModulus();
  updateControls();
}

// Uses the same formula as Ec, but with fci in the place of f'c.
void DlgMaterialConcrete::recomputeInitialModulus() {
  if (!ready() || isChecked(kUserEciId)) return;
  // The initial modulus keeps the warning of the final one.
  showLive(kEciId, ConcreteMaterialEditor::liveModulus(controlText(kFciId), controlText(kWcId)), false);
  recomputeShearModulus();
  updateControls();
}

void DlgMaterialConcrete::recomputeRupture() {
  if (!ready() || isChecked(kUserFrId)) return;
  showLive(kFrId, ConcreteMaterialEditor::liveRupture(controlText(kFcId)), false);
  updateControls();
}

// ---- steel

DlgMaterialSteel::DlgMaterialSteel(QWidget* parent) : BaseDlgMaterial(dialogTemplate(), editor_, parent) {
  bind(kFyId, Notification::CBN_DROPDOWN,
       [this] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(kFyId)), unit_key::kStress); });
}

DlgMaterialSteel::~DlgMaterialSteel() = default;

DialogTemplate DlgMaterialSteel::dialogTemplate() {
  std::vector<Row> rows = commonRows("Elastic Modulus");
  rows.push_back({-1, "Yield Strength (fy)", kFyId, ControlKind::dropDown});
  return materialTemplate(kTemplateId, "Reinforcing Steel Material", rows, kShearNote);
}

void DlgMaterialSteel::DoDataExchange(DataExchange& exchange) {
  BaseDlgMaterial::DoDataExchange(exchange);
  exchange.text(kFyId, editor_.boundFy);
  if (exchange.isSaving()) failUnlessOk(exchange, editor_.exchangeFy());
}

// ---- prestress

DlgMaterialPrestress::DlgMaterialPrestress(QWidget* parent)
    : BaseDlgMaterial(dialogTemplate(), editor_, parent) {
  for (int id : {kFpuId, kFpyId})
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), unit_key::kStress); });
}

DlgMaterialPrestress::~DlgMaterialPrestress() = default;

DialogTemplate DlgMaterialPrestress::dialogTemplate() {
  std::vector<Row> rows = commonRows("Elastic Modulus (Ep)");
  rows.push_back({-1, "Ultimate Strength (fpu)", kFpuId, ControlKind::dropDown});
  rows.push_back({-1, "Yield Strength (fpy)", kFpyId, ControlKind::dropDown});
  std::vector<ControlTemplate> relaxation = {
      controlAt(-1, ControlKind::groupBox, "Strain Relaxation", 7, 2, 286, 26),
      controlAt(kLowLaxId, ControlKind::radioButton, "Low-Lax Strand", 17, 13, 100, 10),
      controlAt(kRelievedId, ControlKind::radioButton, "Stress Relieved Strand", 140, 13, 120, 10),
  };
  // Starts the radio group at "Low-Lax Strand", so the two strand types exclude each other.
  relaxation[1].groupStart = true;
  return materialTemplate(kTemplateId, "Prestress Steel Material", rows, kShearNote, relaxation, 32);
}

void DlgMaterialPrestress::DoDataExchange(DataExchange& exchange) {
  BaseDlgMaterial::DoDataExchange(exchange);
  const bool checking = exchange.isSaving();
  exchange.text(kFpuId, editor_.boundFpu);
  if (checking) failUnlessOk(exchange, editor_.exchangeFpu());
  exchange.text(kFpyId, editor_.boundFpy);
  if (checking) failUnlessOk(exchange, editor_.exchangeFpy());
  // Only the first button's id is given; the second belongs to the same group, which the template
  // starts at the first.
  exchange.radio(kLowLaxId, editor_.boundRelax);
}

// ---- arbitrary

DlgMaterialArbitrary::DlgMaterialArbitrary(QWidget* parent)
    : BaseDlgMaterial(dialogTemplate(), editor_, parent) {}

DlgMaterialArbitrary::~DlgMaterialArbitrary() = default;

// Adds no rows and no exchange of its own, so the base class moves whatever this dialog edits.
DialogTemplate DlgMaterialArbitrary::dialogTemplate() {
  return materialTemplate(kTemplateId, "Arbitrary Material", commonRows("Elastic Modulus"), kShearNote);
}
