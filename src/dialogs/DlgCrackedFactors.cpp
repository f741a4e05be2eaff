/*
 * Lets the user scale a section's gross area, two moments of inertia and torsion constant by
 * factors, and shows the resulting cracked values. The four rows share one index across the
 * control ids, the unit keys and the factors, so their orders must agree. Typing a factor stores
 * it and refreshes the shown values at once, while the rule that factors are positive is applied
 * when the dialog saves. Callers set and read the factors by name, which factorIndex turns into
 * the row.
 */
#include "dialogs/DlgCrackedFactors.h"

#include <QAbstractButton>
#include <QComboBox>

#include "app/UnitCombo.h"
#include "core/TextUtils.h"
#include "dialogs/ShapeEditor.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// The torsion constant is shown as a moment of inertia, like the two moments.
constexpr std::array<UnitKey, 4> kRowKeys = {unit_key::kArea, unit_key::kInertia, unit_key::kInertia,
                                             unit_key::kInertia};

// Returns the name's position in shapeFactorKeys, or -1 if it is not there. The position is used
// directly in factors_, so the key order has to be the order of the rows.
int factorIndex(const std::string& name) {
  const auto& keys = shapeFactorKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (name == keys[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

DlgCrackedFactors::DlgCrackedFactors(QWidget* parent) : BaseDlg(dialogTemplate(), parent) {
  for (int row = 0; row < 4; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // The row and ids are captured by value because the handlers run long after the loop has
    // ended.
    bind(kFactorIds[r], Notification::EN_CHANGE, [this, row] { OnChangeFactor(row); });
    for (int id : {kGrossIds[r], kCrackedIds[r]})
      bind(id, Notification::CBN_DROPDOWN,
           [this, id, r] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), kRowKeys[r]); });
  }
  // The click flips the flag instead of reading the box. The two agree because OnInitDialog sets
  // the box from the flag before the first click.
  bind(kShowCrackedId, Notification::BN_CLICKED, [this] { showCracked_ = !showCracked_; });
}

DlgCrackedFactors::~DlgCrackedFactors() = default;

DialogTemplate DlgCrackedFactors::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  // The question marks stand until OnInitDialog puts the shape's name into the title.
  dialog.caption = "Cracked Section Factors for ???";
  dialog.width = 330;
  dialog.height = 196;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText,
                "Cracked Properties - The user may adjust the computed properties based on the gross "
                "section by applying a cracked section factor.  The resulting cracked section properties "
                "are then used in the FE model and subsequent specification checks.",
                7, 7, 316, 26),
      controlAt(-1, ControlKind::staticText,
                "For superstructure sections, camber calculations will be affected by cracked properties if "
                "they are applied.",
                7, 36, 316, 18),
      controlAt(-1, ControlKind::centredStaticText, "Gross Properties", 50, 60, 90, 8),
      controlAt(-1, ControlKind::centredStaticText, "Cracked Section Factors", 148, 60, 80, 8),
      controlAt(-1, ControlKind::centredStaticText, "Cracked Properties", 234, 60, 90, 8),
  };
  const char* const labels[4] = {"Area", "Ixx", "Iyy", "Torsion"};
  for (std::size_t r = 0; r < 4; ++r) {
    // Rows are 16 units apart, at 72, 88, 104 and 120. The last one ends at 132 with its 12 unit
    // edit field, just above the text at 138, so a fifth row would need the lower controls moved.
    const int y = 72 + 16 * static_cast<int>(r);
    dialog.controls.push_back(controlAt(-1, ControlKind::staticText, labels[r], 7, y + 2, 40, 8));
    dialog.controls.push_back(controlAt(kGrossIds[r], ControlKind::readOnlyDropDown, "", 50, y, 90, 80));
    dialog.controls.push_back(controlAt(-1, ControlKind::centredStaticText, "X", 142, y + 2, 8, 8));
    dialog.controls.push_back(controlAt(kFactorIds[r], ControlKind::edit, "", 160, y, 56, 12));
    dialog.controls.push_back(controlAt(-1, ControlKind::centredStaticText, "=", 222, y + 2, 8, 8));
    dialog.controls.push_back(controlAt(kCrackedIds[r], ControlKind::readOnlyDropDown, "", 234, y, 90, 80));
  }
  dialog.controls.push_back(controlAt(-1, ControlKind::staticText,
                                      "The user can choose to show the gross or cracked section properties "
                                      "when working in the Cross Section Dialog, but internal computations "
                                      "use the cracked properties.",
                                      7, 138, 316, 18));
  dialog.controls.push_back(
      controlAt(kShowCrackedId, ControlKind::checkBox, "Show cracked properties", 7, 160, 120, 10));
  dialog.controls.push_back(controlAt(IDOK, ControlKind::defaultPushButton, "OK", 216, 175, 50, 14));
  dialog.controls.push_back(controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 273, 175, 50, 14));
  return dialog;
}

// A name that is not a factor key is ignored.
void DlgCrackedFactors::setFactor(const std::string& name, double value) {
  if (const int i = factorIndex(name); i >= 0) factors_[static_cast<std::size_t>(i)] = value;
}

// An unknown name gives 0, which cannot be mistaken for an accepted factor because the dialog
// saves only positive ones.
double DlgCrackedFactors::getFactor(const std::string& name) const {
  const int i = factorIndex(name);
  return i >= 0 ? factors_[static_cast<std::size_t>(i)] : 0.0;
}

bool DlgCrackedFactors::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  setWindowTitle(QString::fromStdString("Cracked Section Factors for " + shapeName_));
  if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kShowCrackedId))) box->setChecked(showCracked_);
  showProperties();
  return true;
}

void DlgCrackedFactors::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  for (std::size_t r = 0; r < 4; ++r) {
    exchange.real(kFactorIds[r], factors_[r]);
    // Tested only while saving, so opening the dialog never complains about the factors it was
    // given. Writing the test as "not greater than 0" refuses 0 and negative numbers and also NaN,
    // which "less than or equal to 0" would let through.
    if (exchange.isSaving() && !(factors_[r] > 0.0)) failValidation(exchange, "Factor must be positive");
  }
}

// Recomputes the rows from the gross values and current factors, so a gross area of 400 with a
// factor of 0.5 shows 200 as cracked. The gross values are never changed, and repeated calls
// therefore do not multiply up.
void DlgCrackedFactors::showProperties() {
  const std::array<double, 4> gross = {gross_.Area, gross_.Ixx, gross_.Iyy, gross_.Torsion};
  for (std::size_t r = 0; r < 4; ++r) {
    const std::array<std::pair<int, double>, 2> shown = {
        {{kGrossIds[r], gross[r]}, {kCrackedIds[r], gross[r] * factors_[r]}}};
    for (const auto& [id, value] : shown) {
      // Each box is emptied and given one selected line, which also removes the unit choices that
      // dropping it down had put there.
      resetContent(id);
      addString(id, unitConverter.formatValue(value, kRowKeys[r], true, -1));
      setCurSel(id, 0);
    }
  }
}

void DlgCrackedFactors::OnChangeFactor(int row) {
  // Typed factors follow the keystrokes unchecked, as atof reads them: the check waits for OK.
  std::size_t consumed = 0;
  // Typing 0.35 passes through 0 and 0.3 on the way, and the cracked value follows each step. A
  // check here would interrupt the user at the first 0.
  factors_[static_cast<std::size_t>(row)] =
      readLeadingNumber(controlText(kFactorIds[static_cast<std::size_t>(row)]), false, consumed);
  // This rewrites the gross and cracked boxes but not the factor fields, so the text being typed
  // is left alone and the change handler does not set itself off again.
  showProperties();
}
