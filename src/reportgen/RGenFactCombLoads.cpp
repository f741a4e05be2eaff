/*
 * Builds a report chapter of combined span forces, with one section per load combination and stage
 * and, inside it, three tables per span, one for each case group. Control runs from generate()
 * through writeCombinationStage(), which walks the spans, to writeSpanTables(), which asks the
 * results store for a span's responses and prints a row for each non-null one. Column layouts and
 * point labels sit in mutable members that the const methods fill on demand, so generate() empties
 * them before it writes anything.
 */
#include "reportgen/RGenFactCombLoads.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportResponse.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/FactoredReport.h"
#include "units/UnitKeys.h"


RGenFactCombLoads::RGenFactCombLoads(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
}

std::unique_ptr<ReportChapter> RGenFactCombLoads::generate() {
  // The units or the model may have changed since an earlier chapter.
  laidOutCases_.clear();
  layouts_.clear();
  // The labels are keyed by the address of a point, so an entry left from an earlier run could
  // answer for a different point that now sits at the same address.
  locations_.clear();
  auto chapter = startChapter(ReportText::centre);
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return chapter;
  for (const LoadComb* combination : loads->getLoadCombs(MemberKind::span, LoadComb::kAllTypes)) {
    advanceProgress("Writing Combined Load Data...");
    if (combination == nullptr) continue;
    for (const LoadStage* stage : loads->getLoadStages(MemberKind::span, combination->getLoadCombTypeID()))
      if (stage != nullptr) writeCombinationStage(*chapter, MemberKind::span, *combination, *stage);
  }
  return chapter;
}

void RGenFactCombLoads::writeCombinationStage(ReportChapter& chapter, MemberKind memberKind,
                                              const LoadComb& combination, const LoadStage& stage) const {
  addSectionHeading(chapter, combination.getLoadCombName() + ", " + stage.getLoadStageName());
  // The heading is already in the chapter at this point, so a member kind other than span ends up
  // as a heading without tables.
  if (memberKind != MemberKind::span) return;
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return;
  for (Span* span : links->spansInOrder())
    writeSpanTables(chapter, *span, combination, stage);
}

void RGenFactCombLoads::writeSpanTables(ReportChapter& chapter, Span& span, const LoadComb& combination,
                                        const LoadStage& stage) const {
  const LoadManager* loads = documentContext().loadManager();
  const std::vector<LoadCase*> cases =
      loads != nullptr ? loads->getLoadCases(MemberKind::span) : std::vector<LoadCase*>();
  TransportResponse request;
  request.setProvider(ProviderKind::loadManager);
  request.setMember(&span, 1);
  documentContext().results().ask(request);
  const std::vector<CombinedResponse*> responses = request.getResponses();
  const load_case_report::UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);

  // The reference stays valid through the loop because the layouts change only inside layoutsOf()
  // and generate(), and neither is called from here on.
  const std::vector<factored_report::GroupLayout>& layouts = layoutsOf(cases);
  for (int group = 0; group <= 2; ++group) {
    const factored_report::GroupLayout& layout = layouts[static_cast<std::size_t>(group)];
    const std::vector<factored_report::PlacedCase>& placed = layout.cases;
    const int columnCount = layout.columnCount;

    // The last argument counts the two heading rows and one row per response; it is an upper
    // bound, since null responses are skipped below.
    auto table =
        std::make_unique<ReportTable>(2, columnCount, 1, 2, 11.0, 1.25, 4, 9, 9, 2 + static_cast<int>(responses.size()));
    table->setHeaderStyle(tableHeaderStyle);
    table->setBodyStyle(tableBodyStyle);
    table->setGridLines(false);
    // Only the first of the three tables carries the span's name, so the other two read as its
    // continuation.
    if (group == 0) {
      const std::string name = abbreviateText(span.getName(), getReportWidth(), "mid");
      table->setTitle(ReportText(name, tableTitleStyle));
      table->setTitleAlignment(name.size() > 65 ? ReportText::left : ReportText::centre);
    }

    std::vector<std::string> labels(static_cast<std::size_t>(columnCount));
    std::vector<std::string> units(static_cast<std::size_t>(columnCount));
    labels[0] = "Location";
    units[0] = location.symbol;
    for (const factored_report::PlacedCase& entry : placed) {
      for (std::size_t i = 0; i < entry.columns.size(); ++i) {
        // firstColumn counts table columns from 1 while the vectors count from 0. A case with
        // firstColumn 2 and two columns fills labels[1] and labels[2], and the second of these
        // gets the "assoc " prefix.
        const std::size_t at = static_cast<std::size_t>(entry.firstColumn - 1) + i;
        labels[at] = (i > 0 ? "assoc " : "") + entry.columns[i].label;
        units[at] = entry.columns[i].unit.symbol;
      }
    }
    table->setRow(labels, 1);
    table->setRow(units, 2);
    table->setRowAlignment(1, ReportText::right);
    table->setRowAlignment(2, ReportText::right);

    // These cells leave out the location column, so table column 2 is cells[0]; that is why the
    // index below subtracts 2 where the headings subtract 1.
    std::vector<std::string> cells(static_cast<std::size_t>(columnCount - 1));
    for (const CombinedResponse* response : responses) {
      // A point the provider answered nothing for has no row.
      if (response == nullptr) continue;
      // The previous row's strings were moved into the table and have unspecified contents, so
      // they are reset here. It also leaves blank cells for a case that has no response at this
      // point.
      std::fill(cells.begin(), cells.end(), std::string());
      for (const factored_report::PlacedCase& entry : placed) {
        const FactoredResponse* factored =
            response->findResponse(&combination, entry.loadCase, &stage);
        if (factored == nullptr) continue;
        const std::vector<double>& values = factored->getTotal();
        for (std::size_t i = 0; i < entry.columns.size(); ++i)
          cells[static_cast<std::size_t>(entry.firstColumn - 2) + i] =
              load_case_report::valueCell(values, i, entry.columns[i].unit, 1.0, false);
      }
      // The row goes in without its location, which setCellText() then writes into column 1.
      const int row = table->addRow(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end()));
      const BridgePoint* point = response->getPoint();
      table->setCellText(row, 1, point != nullptr ? locationOf(*point) : "---");
      table->setRowAlignment(row, ReportText::right);
    }

    if (group == 0) addBlankLines(chapter, 1);
    chapter.add(std::move(table));
  }
}

const std::vector<factored_report::GroupLayout>& RGenFactCombLoads::layoutsOf(const std::vector<LoadCase*>& cases) const {
  // The case lists are compared by pointer, so a changed order or number of cases triggers a new
  // layout. The test for empty layouts matters after generate() has cleared both members: an empty
  // case list would then equal laidOutCases_, yet the caller still indexes layouts 0 to 2.
  if (layouts_.empty() || cases != laidOutCases_) {
    layouts_.clear();
    for (int group = 0; group <= 2; ++group) layouts_.push_back(factored_report::layOutGroup(cases, group));
    laidOutCases_ = cases;
  }
  return layouts_;
}

const std::string& RGenFactCombLoads::locationOf(const BridgePoint& point) const {
  // try_emplace() stores an empty string only if the point is new, and the description is built
  // just in that case. Later insertions do not move the elements of an unordered_map, so returned
  // references hold until the map is cleared.
  const auto [entry, added] = locations_.try_emplace(&point);
  if (added) entry->second = point.getDescription(true, false, false, -1);
  return entry->second;
}
