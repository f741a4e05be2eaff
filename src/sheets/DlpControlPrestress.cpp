/*
 * Runs a settings page for the cable step and for the limits of the jacking force and concrete
 * strength design. Seven quantities are held as texts in the user's units and two counts as plain
 * integers. Values flow from the members to the controls through showValues, and back through
 * DoDataExchange, which requires each of them to be positive. The read methods take a single value
 * directly from its control and leave the members untouched. Adding a field means extending the
 * constructor, exchange, display, enabling, reset and reading alike.
 */
#include "sheets/DlpControlPrestress.h"

#include "core/AppSettings.h"
#include "core/TextUtils.h"
#include "sheets/PositiveFields.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// A field has to use the same key wherever it is formatted, offered, validated or read. With
// different keys a number would be shown in one unit and read back in another.
constexpr UnitKey kLength = unit_key::kMajorLength;
constexpr UnitKey kForce = unit_key::kForce;
constexpr UnitKey kStress = unit_key::kStress;

DialogTemplate prestressTemplate() {
  using Self = DlpControlPrestress;
  DialogTemplate page;
  page.id = 271;
  page.caption = "Prestress";
  page.width = 256;
  page.height = 140;
  // The two counts are plain edit boxes, while the measured quantities are drop-downs whose lists
  // are filled when opened.
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Cable Discretization Step", 12, 10, 90, 8),
      controlAt(Self::IDC_CABLE_STEP, ControlKind::dropDown, "", 106, 8, 80, 80),
      controlAt(-1, ControlKind::groupBox, "P-jack Design", 7, 26, 244, 86),
      controlAt(-1, ControlKind::staticText, "Maximum P-jack", 12, 40, 58, 8),
      controlAt(Self::IDC_MAX_PJACK, ControlKind::dropDown, "", 71, 38, 58, 80),
      controlAt(-1, ControlKind::staticText, "Tolerance P-jack", 132, 40, 56, 8),
      controlAt(Self::IDC_TOL_PJACK, ControlKind::dropDown, "", 189, 38, 58, 80),
      controlAt(-1, ControlKind::staticText, "# Even P-jack Steps", 12, 58, 70, 8),
      controlAt(Self::IDC_EVEN_STEPS, ControlKind::edit, "", 93, 56, 36, 12),
      controlAt(-1, ControlKind::staticText, "# Failure Iterations", 132, 58, 70, 8),
      controlAt(Self::IDC_FAIL_ITERATIONS, ControlKind::edit, "", 211, 56, 36, 12),
      controlAt(-1, ControlKind::staticText, "Maximum f'c", 12, 76, 58, 8),
      controlAt(Self::IDC_MAX_FPC, ControlKind::dropDown, "", 71, 74, 58, 80),
      controlAt(-1, ControlKind::staticText, "Tolerance f'c", 132, 76, 56, 8),
      controlAt(Self::IDC_TOL_FPC, ControlKind::dropDown, "", 189, 74, 58, 80),
      controlAt(-1, ControlKind::staticText, "Maximum f'ci", 12, 94, 58, 8),
      controlAt(Self::IDC_MAX_FCI, ControlKind::dropDown, "", 71, 92, 58, 80),
      controlAt(-1, ControlKind::staticText, "Tolerance f'ci", 132, 94, 56, 8),
      controlAt(Self::IDC_TOL_FCI, ControlKind::dropDown, "", 189, 92, 58, 80),
      controlAt(Self::IDC_RESET, ControlKind::pushButton, "Reset to Defaults", 167, 120, 80, 14),
  };
  return page;
}

}  // namespace

// The zero texts, like the zero counts in the class, only give the members a defined start. Zero
// is not positive, so the owner or a reset has to supply real values before validation can pass.
DlpControlPrestress::DlpControlPrestress(const AppSettings* settings)
    : BaseDlp(prestressTemplate()),
      cableStepText(zeroValueText(kLength)),
      maxPjackText(zeroValueText(kForce)),
      tolPjackText(zeroValueText(kForce)),
      maxFpcText(zeroValueText(kStress)),
      tolFpcText(zeroValueText(kStress)),
      maxFciText(zeroValueText(kStress)),
      tolFciText(zeroValueText(kStress)),
      settings_(settings) {
  // The two counts are absent because they have no unit and no list to fill.
  const std::pair<int, UnitKey> fields[] = {
      {IDC_CABLE_STEP, kLength}, {IDC_MAX_PJACK, kForce}, {IDC_TOL_PJACK, kForce}, {IDC_MAX_FPC, kStress},
      {IDC_TOL_FPC, kStress},    {IDC_MAX_FCI, kStress},  {IDC_TOL_FCI, kStress}};
  for (auto [id, key] : fields)
    bind(id, Notification::CBN_DROPDOWN, [this, id, key] { fillUnitField(*this, id, key); });
  // Control ids are unique only within a page: the reset button and the cable step share their
  // numbers with the reset button and the influence step of the live load page.
  bind(IDC_RESET, Notification::BN_CLICKED, [this] { OnReset(); });
}

DlpControlPrestress::~DlpControlPrestress() = default;

// Each message is repeated in the matching read method, so that a field is refused in the same
// words on both paths. A change to one of them belongs in the other as well.
void DlpControlPrestress::DoDataExchange(PageExchange& exchange) {
  exchangePositiveValue(exchange, IDC_CABLE_STEP, cableStepText, kLength,
                        "Cable discretization step size must be positive");
  // The counts are exchanged as integers straight into the members, with no text member in
  // between.
  exchangePositiveCount(exchange, IDC_EVEN_STEPS, evenSteps, "# of even P-jack steps must be positive");
  exchangePositiveCount(exchange, IDC_FAIL_ITERATIONS, failIterations,
                        "# of failure iterations must be positive");
  exchangePositiveValue(exchange, IDC_MAX_PJACK, maxPjackText, kForce, "Maximum P-jack must be positive");
  exchangePositiveValue(exchange, IDC_TOL_PJACK, tolPjackText, kForce, "P-jack tolerance must be positive");
  exchangePositiveValue(exchange, IDC_MAX_FPC, maxFpcText, kStress, "Maximum f'c must be positive");
  exchangePositiveValue(exchange, IDC_TOL_FPC, tolFpcText, kStress, "f'c tolerance must be positive");
  exchangePositiveValue(exchange, IDC_MAX_FCI, maxFciText, kStress, "Maximum f'ci must be positive");
  exchangePositiveValue(exchange, IDC_TOL_FCI, tolFciText, kStress, "f'ci tolerance must be positive");
}

bool DlpControlPrestress::OnSetActive() {
  // If the base class refuses activation, the controls are left unfilled.
  if (!BaseDlp::OnSetActive()) return false;
  showValues();
  return true;
}

// Writes members to controls without checking them, so text typed since the last exchange is
// overwritten.
void DlpControlPrestress::showValues() {
  setText(IDC_CABLE_STEP, cableStepText);
  setText(IDC_EVEN_STEPS, intToString(evenSteps));
  setText(IDC_FAIL_ITERATIONS, intToString(failIterations));
  setText(IDC_MAX_PJACK, maxPjackText);
  setText(IDC_TOL_PJACK, tolPjackText);
  setText(IDC_MAX_FPC, maxFpcText);
  setText(IDC_TOL_FPC, tolFpcText);
  setText(IDC_MAX_FCI, maxFciText);
  setText(IDC_TOL_FCI, tolFciText);
}

// Covers the nine input fields and the reset button; the labels and the group box have no id of
// their own and are left alone.
void DlpControlPrestress::enableControls() {
  for (int id : {IDC_CABLE_STEP, IDC_MAX_PJACK, IDC_TOL_PJACK, IDC_EVEN_STEPS, IDC_FAIL_ITERATIONS,
                 IDC_MAX_FPC, IDC_TOL_FPC, IDC_MAX_FCI, IDC_TOL_FCI, IDC_RESET})
    enable(id);
}

void DlpControlPrestress::OnReset() {
  // Without settings there are no defaults, and the current input is kept.
  if (settings_ == nullptr) return;
  // These locals take the defaults in internal units, because the members hold formatted texts.
  double step = 0.0, maxPjack = 0.0, tolPjack = 0.0, maxFpc = 0.0, tolFpc = 0.0, maxFci = 0.0, tolFci = 0.0;
  settings_->getDefaultCableDiscretizationStep(step);
  // The two counts are passed as members directly, since they need no conversion. They are
  // therefore already changed when the texts below are formatted.
  settings_->getDefaultPSDSettings(evenSteps, failIterations, maxPjack, tolPjack, maxFpc, tolFpc, maxFci,
                                   tolFci);
  cableStepText = unitConverter.formatValue(step, kLength);
  maxPjackText = unitConverter.formatValue(maxPjack, kForce);
  tolPjackText = unitConverter.formatValue(tolPjack, kForce);
  maxFpcText = unitConverter.formatValue(maxFpc, kStress);
  tolFpcText = unitConverter.formatValue(tolFpc, kStress);
  maxFciText = unitConverter.formatValue(maxFci, kStress);
  tolFciText = unitConverter.formatValue(tolFci, kStress);
  // Nothing reaches the screen until this call, so it has to follow the last assignment.
  showValues();
}

// This and the following read methods return a number even when the check fails. The caller has to
// look at error before using it.
double DlpControlPrestress::readCableStep(std::string& error) const {
  return readPositiveValue(*this, IDC_CABLE_STEP, kLength, "Cable discretization step size must be positive",
                           error);
}

// Counts are read without a unit key and come back as integers.
int DlpControlPrestress::readEvenSteps(std::string& error) const {
  return readPositiveCount(*this, IDC_EVEN_STEPS, "# of even P-jack steps must be positive", error);
}

int DlpControlPrestress::readFailIterations(std::string& error) const {
  return readPositiveCount(*this, IDC_FAIL_ITERATIONS, "# of failure iterations must be positive", error);
}

double DlpControlPrestress::readMaxPjack(std::string& error) const {
  return readPositiveValue(*this, IDC_MAX_PJACK, kForce, "Maximum P-jack must be positive", error);
}

double DlpControlPrestress::readTolPjack(std::string& error) const {
  return readPositiveValue(*this, IDC_TOL_PJACK, kForce, "P-jack tolerance must be positive", error);
}

// Strengths and their tolerances share the stress key, so a tolerance is a difference in stress
// and not a ratio.
double DlpControlPrestress::readMaxFpc(std::string& error) const {
  return readPositiveValue(*this, IDC_MAX_FPC, kStress, "Maximum f'c must be positive", error);
}

double DlpControlPrestress::readTolFpc(std::string& error) const {
  return readPositiveValue(*this, IDC_TOL_FPC, kStress, "f'c tolerance must be positive", error);
}

double DlpControlPrestress::readMaxFci(std::string& error) const {
  return readPositiveValue(*this, IDC_MAX_FCI, kStress, "Maximum f'ci must be positive", error);
}

// The tolerance is checked only for being positive; it is not compared with the maximum.
double DlpControlPrestress::readTolFci(std::string& error) const {
  return readPositiveValue(*this, IDC_TOL_FCI, kStress, "f'ci tolerance must be positive", error);
}
