/*
 * Moves the analysis control settings between AppSettings and the two pages. Loading turns
 * lengths, forces and stresses into texts with the unit converter, while reading asks the pages to
 * parse them back into a plain ControlValues. The sheet itself never writes the settings, so
 * storing what was read is left to the caller.
 */
#include "sheets/DlsControl.h"

#include "core/AppSettings.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

DlsControl::DlsControl(const AppSettings* settings)
    : PageSheet("Control"), liveLoadPage(settings), prestressPage(settings) {
  addPage(liveLoadPage);
  addPage(prestressPage);
}

DlsControl::~DlsControl() = default;

// Fills page members only and touches no control. The two iteration counts carry no unit, so they
// are assigned without the converter.
void DlsControl::loadSettings(const AppSettings& settings) {
  liveLoadPage.influenceStepText =
      unitConverter.formatValue(settings.getInfluenceStep(), unit_key::kMajorLength);
  liveLoadPage.truckStepText = unitConverter.formatValue(settings.getTruckStep(), unit_key::kMajorLength);
  DlpControlPrestress& p = prestressPage;
  p.cableStepText = unitConverter.formatValue(settings.getCableDiscretizationStep(), unit_key::kMajorLength);
  p.evenSteps = settings.getPSDIterations("even");
  p.failIterations = settings.getPSDIterations("fail");
  p.maxPjackText = unitConverter.formatValue(settings.getPSDPjack("max"), unit_key::kForce);
  p.tolPjackText = unitConverter.formatValue(settings.getPSDPjack("tol"), unit_key::kForce);
  p.maxFpcText = unitConverter.formatValue(settings.getPSDFpc("max"), unit_key::kStress);
  p.tolFpcText = unitConverter.formatValue(settings.getPSDFpc("tol"), unit_key::kStress);
  p.maxFciText = unitConverter.formatValue(settings.getPSDFci("max"), unit_key::kStress);
  p.tolFciText = unitConverter.formatValue(settings.getPSDFci("tol"), unit_key::kStress);
}

std::string DlsControl::readValues(ControlValues& values) const {
  std::string error;
  // Once error holds a text the later operations are skipped, so the first message survives. If
  // the cable step is refused, the influence and truck steps are already in values while evenSteps
  // and all later fields keep what the caller passed in; values is complete only when the returned
  // text is empty.
  const auto read = [&error](auto&& operation) {
    if (error.empty()) operation();
  };
  const DlpControlPrestress& p = prestressPage;
  read([&] { values.influenceStep = liveLoadPage.readInfluenceStep(error); });
  read([&] { values.truckStep = liveLoadPage.readTruckStep(error); });
  read([&] { values.cableStep = p.readCableStep(error); });
  read([&] { values.evenSteps = p.readEvenSteps(error); });
  read([&] { values.failIterations = p.readFailIterations(error); });
  read([&] { values.maxPjack = p.readMaxPjack(error); });
  read([&] { values.tolPjack = p.readTolPjack(error); });
  read([&] { values.maxFpc = p.readMaxFpc(error); });
  read([&] { values.tolFpc = p.readTolFpc(error); });
  read([&] { values.maxFci = p.readMaxFci(error); });
  read([&] { values.tolFci = p.readTolFci(error); });
  return error;
}
