/*
 * Turns finished analysis results into text lines for a summary and computes no new design values.
 * The lines come in a fixed order: tendon stresses, prestress design, cambers, then hinge curl. A
 * part whose manager is null is left out, and the last two both hang on the load manager. Nearly
 * all numbers pass through the caller's formatter, which gets the internal value, its quantity and
 * the decimals. Only the dead-load moment beside each hinge-curl span is asked from the result
 * router here.
 */
#include "prestress/PrestressSummary.h"

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "prestress/SpanHingeCurl.h"
#include "prestress/TendonPrestressLoss.h"
#include "units/UnitKeys.h"

namespace {

// The largest dead-load moment about the vertical axis along the span, the scale hinge moments
// are judged by.
double deadLoadMoment(Span* span) {
  // These settings match the dead-load request in SpanHingeCurl::addStructuralRows, so the scale
  // and the hinge rows come from the same results. Change both together.
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setMember(span, 1);
  request.setLoadType(RequestLoad::dead);
  request.setLoadKey(1, -1);
  documentContext().results().ask(request);
  double largest = 0.0;
  // Signs are dropped, so values of -500 and 300 give 500. With no results the loop does not run
  // and the scale is 0.
  for (double value : request.getComponent(5)) largest = std::max(largest, std::fabs(value));
  return largest;
}

}  // namespace

std::vector<std::string> describePrestressResults(const AppManager& manager,
                                                  const SummaryValueText& valueText) {
  std::vector<std::string> lines;
  auto stress = [&](double value) { return valueText(value, unit_key::kStress, 2); };
  if (const PrestressLossManager* losses = manager.getPrestressLossManager()) {
    lines.push_back("Prestress after all losses:");
    for (const FramePrestressLoss* frame : losses->getFrameLosses())
      for (const TendonPrestressLoss* tendon : frame->getTendons())
        lines.push_back("  " + tendon->getCable()->getName() + ": mean stress " +
                        stress(tendon->getMeanStressAfterLosses()) + " (jacking stress " +
                        stress(tendon->getJackingStress()) + ")");
  }
  if (const PSdesigner* designer = manager.getPSdesigner()) {
    // The four lists are parallel: entry k of each value list belongs to design item k.
    const std::vector<FramePrestressLoss*> items = designer->getDesignItems();
    const std::vector<double> pjack = designer->getDesignedPjack();
    const std::vector<double> fc = designer->getDesignedFc();
    const std::vector<double> fci = designer->getDesignedFci();
    // A run that failed leaves its list empty.
    auto value = [&](const std::vector<double>& values, std::size_t k, UnitKey quantity, int decimals) {
      // The length is checked for each list separately, so an item can show a P-jack and still
      // read "not found" for f'c.
      return k < values.size() ? valueText(values[k], quantity, decimals) : std::string("not found");
    };
    lines.push_back("Prestress design, " + std::to_string(designer->getTrialCount()) + " trials:");
    for (std::size_t k = 0; k < items.size(); ++k)
      lines.push_back("  " + items[k]->getName() + ": P-jack " + value(pjack, k, unit_key::kForce, 1) +
                      ", f'c " + value(fc, k, unit_key::kStress, 2) + ", f'ci " +
                      value(fci, k, unit_key::kStress, 2));
  }
  const LoadManager* loads = manager.getLoadManager();
  if (loads == nullptr) return lines;

  // As the report's camber table gives them: downward positive, in the length unit of its stations,
  // the camber with 2 decimals and its parts with 3.
  const BridgeModel* model = manager.getBridgeModel();
  // This flag only picks the wording of the heading below; the PS part is printed for every span
  // either way.
  const bool prestress = model != nullptr && model->hasPrestressCables();
  std::vector<std::string> cambers;
  for (const Camber* camber : loads->getCambers()) {
    const auto* span = dynamic_cast<const Span*>(camber->getMember());
    const std::vector<double> vertical = camber->getTableRow(1);
    // The columns read are 2, 7, 12 and 17, so a row of at least 20 values keeps every read in
    // range. Cambers of members other than spans are skipped too.
    if (span == nullptr || vertical.size() < 20) continue;
    auto at = [&](std::size_t column, int decimals) {
      // The sign is flipped here because the summary counts downward as positive: a table value of
      // -0.5 is printed from 0.5.
      return valueText(-vertical[column], unit_key::kMajorLength, decimals);
    };
    cambers.push_back("  " + span->getName() + ": " + at(2, 2) + " (DL " + at(7, 3) + ", ADL " + at(12, 3) +
                      ", PS " + at(17, 3) + ")");
  }
  // The camber lines are gathered apart first, so the heading appears only when at least one span
  // gave a line.
  if (!cambers.empty()) {
    lines.push_back(std::string("Camber at mid-span: ") +
                    (prestress ? "(DL + ADL + PS) * 3" : "(DL + ADL) * 4") +
                    " of the unfactored displacements; positive camber indicates net downward deflection:");
    lines.insert(lines.end(), cambers.begin(), cambers.end());
  }

  const std::vector<HingeCurl*> curls = loads->getHingeCurls();
  if (!curls.empty()) lines.push_back("Hinge curl (AX, VY, VZ, TX, MY, MZ):");
  for (const HingeCurl* curl : curls) {
    auto* span = dynamic_cast<Span*>(curl->getSpan());
    if (span == nullptr) continue;
    lines.push_back("  " + span->getName() + " (dead-load moment up to " +
                    valueText(deadLoadMoment(span), unit_key::kMoment, 2) + "):");
    // Null for any other kind of HingeCurl, which has no load names; its rows are then labelled by
    // position, "row 1" for index 0.
    const auto* rows = dynamic_cast<const SpanHingeCurl*>(curl);
    for (int i = 0; i < curl->getRowCount(); ++i) {
      const std::vector<double> row = curl->getRow(i);
      // The loop below reads six values unchecked, and getRow may return an empty row.
      if (row.size() < 6) continue;
      std::string text = "    " + (rows ? rows->getRowLoad(i) : "row " + std::to_string(i + 1)) + ":";
      // The first three values (k = 0 to 2) are forces and the last three (k = 3 to 5) are
      // moments, in the order the heading names them.
      for (std::size_t k = 0; k < 6; ++k)
        text += (k == 0 ? " " : ", ") + valueText(row[k], k < 3 ? unit_key::kForce : unit_key::kMoment, 2);
      lines.push_back(text);
    }
  }
  return lines;
}
