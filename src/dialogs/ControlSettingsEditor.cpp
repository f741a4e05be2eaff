/*
 * Loads the analysis settings into the sheet's two pages and writes them back when the user really
 * changed something. apply reads and checks the pages, compares them with the stored settings, and
 * only then sets the values and sends one notice. Three arrays of nine (stored values, read
 * values, field texts) and the remembered shownTexts_ are compared index by index, so they must
 * all keep the same order.
 */
#include "dialogs/ControlSettingsEditor.h"

#include "core/AppSettings.h"
#include "dialogs/ModelChangeNotice.h"

namespace {

using Live = DlpControlLiveLoad;
using Prestress = DlpControlPrestress;

// The stored values in the order of the texts: influence, truck and cable step, maximum and
// tolerance of P-jack, f'c and f'ci.
std::array<double, 9> storedValues(const AppSettings& settings) {
  return {settings.getInfluenceStep(), settings.getTruckStep(),     settings.getCableDiscretizationStep(),
          settings.getPSDPjack("max"), settings.getPSDPjack("tol"), settings.getPSDFpc("max"),
          settings.getPSDFpc("tol"),   settings.getPSDFci("max"),   settings.getPSDFci("tol")};
}

std::array<double, 9> readValuesInOrder(const ControlValues& values) {
  return {values.influenceStep, values.truckStep, values.cableStep, values.maxPjack, values.tolPjack,
          values.maxFpc,        values.tolFpc,    values.maxFci,    values.tolFci};
}

}  // namespace

// The sheet is declared before settings_ and so is built first, which is why it takes the
// parameter and not the member.
ControlSettingsEditor::ControlSettingsEditor(AppSettings& settings, ModelChangeNotice& notice)
    : sheet(&settings), settings_(settings), notice_(notice) {
  loadSettings();
}

void ControlSettingsEditor::loadSettings() {
  sheet.loadSettings(settings_);
  const DlpControlPrestress& p = sheet.prestressPage;
  // Taken straight after the load, before the user can type, as the reference against which
  // isChanged compares the field texts.
  shownTexts_ = {sheet.liveLoadPage.influenceStepText,
                 sheet.liveLoadPage.truckStepText,
                 p.cableStepText,
                 p.maxPjackText,
                 p.tolPjackText,
                 p.maxFpcText,
                 p.tolFpcText,
                 p.maxFciText,
                 p.tolFciText};
}

std::array<std::string, ControlSettingsEditor::kTextCount> ControlSettingsEditor::fieldTexts() const {
  const DlpControlPrestress& p = sheet.prestressPage;
  return {sheet.liveLoadPage.getText(Live::IDC_INFLUENCE_STEP),
          sheet.liveLoadPage.getText(Live::IDC_TRUCK_STEP),
          p.getText(Prestress::IDC_CABLE_STEP),
          p.getText(Prestress::IDC_MAX_PJACK),
          p.getText(Prestress::IDC_TOL_PJACK),
          p.getText(Prestress::IDC_MAX_FPC),
          p.getText(Prestress::IDC_TOL_FPC),
          p.getText(Prestress::IDC_MAX_FCI),
          p.getText(Prestress::IDC_TOL_FCI)};
}

std::string ControlSettingsEditor::checkTolerances(const ControlValues& values) {
  std::string error;
  // A tolerance equal to its maximum is refused too: 5 against 5 is an error. Each later test
  // overwrites the message, so if P-jack and f'ci both fail, the f'ci message is returned.
  if (values.tolPjack >= values.maxPjack) error = "P-jack tolerance is larger than the maximum";
  if (values.tolFpc >= values.maxFpc) error = "f'c tolerance is larger than the maximum";
  if (values.tolFci >= values.maxFci) error = "f'ci tolerance is larger than the maximum";
  return error;
}

std::string ControlSettingsEditor::readValues(ControlValues& values) const {
  const std::string error = sheet.readValues(values);
  return error.empty() ? checkTolerances(values) : error;
}

bool ControlSettingsEditor::isChanged(const ControlValues& values) const {
  if (values.evenSteps != settings_.getPSDIterations("even") ||
      values.failIterations != settings_.getPSDIterations("fail"))
    return true;
  const std::array<double, kTextCount> stored = storedValues(settings_);
  const std::array<double, kTextCount> read = readValuesInOrder(values);
  const std::array<std::string, kTextCount> texts = fieldTexts();
  // Both conditions are needed. A setting of 0.12345 shown as "0.123" reads back as a different
  // number, but its text is untouched, so it does not count. A length retyped in another unit has
  // a new text but, if it reads as the same number, does not count either.
  for (std::size_t i = 0; i < kTextCount; ++i)
    if (read[i] != stored[i] && texts[i] != shownTexts_[i]) return true;
  return false;
}

std::string ControlSettingsEditor::apply() {
  ControlValues values;
  // Every way out before the first setter leaves the settings untouched, so they are never half
  // written.
  if (const std::string error = readValues(values); !error.empty()) return error;
  if (!isChanged(values)) return "OK";
  settings_.setInfluenceStep(values.influenceStep);
  settings_.setTruckStep(values.truckStep);
  settings_.setCableDiscretizationStep(values.cableStep);
  settings_.setPSDIterations("even", values.evenSteps);
  settings_.setPSDIterations("fail", values.failIterations);
  settings_.setPSDPjack("max", values.maxPjack);
  settings_.setPSDPjack("tol", values.tolPjack);
  settings_.setPSDFpc("max", values.maxFpc);
  settings_.setPSDFpc("tol", values.tolFpc);
  settings_.setPSDFci("max", values.maxFci);
  settings_.setPSDFci("tol", values.tolFci);
  // Sent after the last setter, so that a listener finds the complete new settings.
  notice_.notifyModelChanged();
  return "OK";
}
