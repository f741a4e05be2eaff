/*
 * Builds a chapter of reaction tables with one row for each end of the bridge whose substructure
 * type is not 1. generate() picks a scale from the item's load branch and calls writeTable() once,
 * or twice for temperature, where only the scale differs between the two calls. writeTable() looks
 * up the ends afresh, asks the document's results for six values at each end's point and turns
 * them into cells with that scale. It reads the branch from the item again, so scale and request
 * must both follow from the same item id.
 */
#include "reportgen/RGen6DOFabutReac.h"

#include <utility>
#include <vector>

#include "core/DocumentContext.h"
#include "loads/LoadManager.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "model/Transport6DOF.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/ReactionTable.h"

using load_case_report::LoadBranch;

namespace {

using Abutments = std::vector<std::pair<std::string, BridgePoint*>>;

// The ends of the bridge that rest on a support rather than a bent, with the superstructure's
// point there.
Abutments abutmentsOf(const BridgeModel* model) {
  // A missing model, connectivity, substructure or span, or a span without points, leaves an end
  // out, so the list holds zero, one or two entries. With type 1 at the first substructure and
  // another type at the last, it holds "Last Abutment" alone.
  Abutments abutments;
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return abutments;
  const Substructure* first = links->getFirstSubstructure();
  if (first != nullptr && first->getSubstructureType() != 1)
    if (const Span* span = links->getSpanAhedOfSub(first)) {
      const std::vector<BridgePoint*> points = span->getBridgePoints();
      if (!points.empty()) abutments.emplace_back("First Abutment", points.front());
    }
  const Substructure* last = links->getLastSubstructure();
  if (last != nullptr && last->getSubstructureType() != 1)
    if (const Span* span = links->getSpanBackOfSub(last)) {
      const std::vector<BridgePoint*> points = span->getBridgePoints();
      // The span behind the last substructure ends there, hence its last point, where the first
      // abutment takes the first. If both lookups give the same span, its two end points serve the
      // two rows.
      if (!points.empty()) abutments.emplace_back("Last Abutment", points.back());
    }
  return abutments;
}

}  // namespace

RGen6DOFabutReac::RGen6DOFabutReac(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
}

std::unique_ptr<ReportChapter> RGen6DOFabutReac::generate() {
  auto chapter = startChapter(ReportText::centre);
  const LoadBranch branch =
      load_case_report::branchOf(getItem() != nullptr ? getItem()->getId() : result_item::kUnset);
  const BridgeModel* model = documentContext().bridgeModel();
  const LoadManager* loads = documentContext().loadManager();
  if (branch == LoadBranch::temperature) {
    addSectionHeading(*chapter, "Temperature Rise (or T1)");
    // Without a load manager the scale is 0.0, but the table is still written.
    writeTable(*chapter, loads != nullptr ? loads->getTemperatureLoad() : 0.0);
    addSectionHeading(*chapter, "Temperature Drop (or T2)");
    writeTable(*chapter, loads != nullptr ? loads->getTemperatureLoad2() : 0.0);
  } else if (branch == LoadBranch::creep) {
    writeTable(*chapter,
               model != nullptr && loads != nullptr ? load_case_report::creepScale(*model, *loads) : 0.0);
  } else {
    writeTable(*chapter, 1.0);
  }
  return chapter;
}

void RGen6DOFabutReac::writeTable(ReportChapter& chapter, double scale) const {
  auto [table, units] = load_case_report::startReactionTable({"Abutment"});

  const ResultInfo* item = getItem();
  const LoadBranch branch = load_case_report::branchOf(item != nullptr ? item->getId() : result_item::kUnset);
  const bool prestress = branch == LoadBranch::prestress;
  for (const auto& [label, point] : abutmentsOf(documentContext().bridgeModel())) {
    Transport6DOF request;
    request.setPoint(point);
    if (prestress) {
      // The substructure carries only the secondary effects; the loss manager has them after
      // the long-term losses.
      request.setProvider(ProviderKind::prestressLosses);
      request.setLoadType(RequestLoad::secondaryPrestress);
    } else {
      request.setProvider(ProviderKind::structuralModel);
      request.setLoadType(load_case_report::requestLoadType(branch));
      if (load_case_report::requestHasKey(branch)) request.setLoadKey(item->getParameter(), -1);
    }
    std::vector<std::string> cells{label};
    if (documentContext().results().ask(request) && !request.getPoints().empty()) {
      const SixValues values = request.getPointValues();
      // valueCell() takes a vector and an index, so the values are copied into one; k then selects
      // the component and its unit together.
      const std::vector<double> list(values.begin(), values.end());
      for (std::size_t k = 0; k < 6; ++k)
        cells.push_back(load_case_report::valueCell(list, k, units[k], scale, false));
    } else {
      // The label already fills one cell, so growing to seven adds six dashes, one per component.
      // An end without an answer thus keeps its row.
      cells.resize(7, "---");
    }
    const int row = table->addRow(cells);
    table->setRowAlignment(row, ReportText::right);
  }
  table->setColumnWidth(1, 20.0);
  table->setColumnAlignment(1, ReportText::left);
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
