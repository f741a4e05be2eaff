/*
 * Runs a settings page with two step lengths, one for influence values and one for moving a truck.
 * The member texts hold what the page shows: showValues copies them into the controls, and
 * DoDataExchange carries them through validation. The read methods go to the controls instead and
 * leave the members alone, so they see current input without an exchange. Resetting replaces the
 * texts and shows them again.
 */
#include "sheets/DlpControlLiveLoad.h"

#include "core/AppSettings.h"
#include "sheets/PositiveFields.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


DialogTemplate liveLoadTemplate() {
  using Self = DlpControlLiveLoad;
  DialogTemplate page;
  page.id = 272;
  page.caption = "Live Load";
  page.width = 250;
  page.height = 140;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Influence Step", 12, 14, 70, 8),
      controlAt(Self::IDC_INFLUENCE_STEP, ControlKind::dropDown, "", 90, 12, 80, 80),
      controlAt(-1, ControlKind::staticText, "Interval to use when creating influence values", 12, 30, 226,
                8),
      controlAt(-1, ControlKind::staticText, "Truck Step", 12, 54, 70, 8),
      controlAt(Self::IDC_TRUCK_STEP, ControlKind::dropDown, "", 90, 52, 80, 80),
      controlAt(-1, ControlKind::staticText, "Interval to use when moving a truck across an influence line",
                12, 70, 226, 8),
      controlAt(Self::IDC_RESET, ControlKind::pushButton, "Reset to Defaults", 160, 116, 80, 14),
  };
  return page;
}

}  // namespace

// Both steps start as zero texts, which are not positive, so real values have to be supplied
// before the page can validate.
DlpControlLiveLoad::DlpControlLiveLoad(const AppSettings* settings)
    : BaseDlp(liveLoadTemplate()),
      influenceStepText(zeroValueText(unit_key::kMajorLength)),
      truckStepText(zeroValueText(unit_key::kMajorLength)),
      settings_(settings) {
  for (int id : {IDC_INFLUENCE_STEP, IDC_TRUCK_STEP})
    bind(id, Notification::CBN_DROPDOWN, [this, id] { fillUnitField(*this, id, unit_key::kMajorLength); });
  bind(IDC_RESET, Notification::BN_CLICKED, [this] { OnReset(); });
}

DlpControlLiveLoad::~DlpControlLiveLoad() = default;

void DlpControlLiveLoad::DoDataExchange(PageExchange& exchange) {
  exchangePositiveValue(exchange, IDC_INFLUENCE_STEP, influenceStepText, unit_key::kMajorLength,
                        "Influence step size must be positive");
  // The step's rule, which a document holding the step is refused in too.
  exchangePositiveValue(exchange, IDC_TRUCK_STEP, truckStepText, unit_key::kMajorLength,
                        AppSettings::kTruckStepWords);
}

bool DlpControlLiveLoad::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  // The controls are refilled from the member texts on each activation, so a caller that sets the
  // texts earlier needs no further call.
  showValues();
  return true;
}

void DlpControlLiveLoad::showValues() {
  setText(IDC_INFLUENCE_STEP, influenceStepText);
  setText(IDC_TRUCK_STEP, truckStepText);
}

void DlpControlLiveLoad::enableControls() {
  for (int id : {IDC_INFLUENCE_STEP, IDC_TRUCK_STEP, IDC_RESET}) enable(id);
}

// The defaults arrive as internal numbers and are formatted into the user's units before display.
// Without settings the typed texts stay as they are.
void DlpControlLiveLoad::OnReset() {
  if (settings_ == nullptr) return;
  double influence = 0.0, truck = 0.0;
  settings_->getDefaultSteps(influence, truck);
  influenceStepText = unitConverter.formatValue(influence, unit_key::kMajorLength);
  truckStepText = unitConverter.formatValue(truck, unit_key::kMajorLength);
  showValues();
}

double DlpControlLiveLoad::readInfluenceStep(std::string& error) const {
  // The message matches the one in DoDataExchange, so both paths refuse a bad step in the same
  // words; change them together.
  return readPositiveValue(*this, IDC_INFLUENCE_STEP, unit_key::kMajorLength, "Influence step size must be positive", error);
}

// The step is returned even when error is set, so test the error first. The second rule is asked
// only when the first one passed, otherwise its answer would overwrite the first message.
double DlpControlLiveLoad::readTruckStep(std::string& error) const {
  const double step =
      readPositiveValue(*this, IDC_TRUCK_STEP, unit_key::kMajorLength, AppSettings::kTruckStepWords, error);
  // The step's rule, which a document holding the step is refused in too.
  if (error.empty()) error = AppSettings::truckStepProblem(step);
  return step;
}
