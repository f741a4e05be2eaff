/*
 * Prints how factored loads add up at span points, as one table per response with a row for each
 * load and a closing combined row. generate() refreshes the unit columns and walks the spans;
 * writeSpan() fetches the responses of a span, lays out its load cases once, and then nests
 * points, combinations, stages and cases. The layouts copy their units from force_ and moment_, so
 * those two must be current before layOutCase() runs. The public writeResponseTable() works out a
 * layout and title for a single response and passes them to the private overload, which draws the
 * table.
 */
#include "reportgen/RGenFactoredLoads.h"

#include <iterator>
#include <vector>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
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

RGenFactoredLoads::RGenFactoredLoads(ResultInfo* item)
    : ReportGenBase(item),
      force_(load_case_report::userUnitColumn(unit_key::kForce)),
      moment_(load_case_report::userUnitColumn(unit_key::kMoment)) {}

std::unique_ptr<ReportChapter> RGenFactoredLoads::generate() {
  auto chapter = startChapter(ReportText::centre);
  // The constructor read these units too, but the user's choice may have changed between
  // construction and this call.
  force_ = load_case_report::userUnitColumn(unit_key::kForce);
  moment_ = load_case_report::userUnitColumn(unit_key::kMoment);
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return chapter;
  for (Span* span : links->spansInOrder())
    writeSpan(*chapter, *span);
  return chapter;
}

void RGenFactoredLoads::writeSpan(ReportChapter& chapter, Span& span) const {
  const LoadManager* loads = documentContext().loadManager();
  TransportResponse request;
  request.setProvider(ProviderKind::loadManager);
  request.setMember(&span, 1);
  documentContext().results().ask(request);
  const std::vector<CombinedResponse*> responses = request.getResponses();

  // Every point of a span applies the same combinations and cases: read them, and lay out each
  // case's columns and heading rows, once.
  std::vector<LoadComb*> combinations;
  std::vector<LoadCase*> cases;
  // The first response that has a point supplies the lists for the whole span. If there is none,
  // or no load manager, both lists stay empty and the loops below only advance the progress.
  for (const CombinedResponse* response : responses) {
    if (response == nullptr || response->getPoint() == nullptr || loads == nullptr) continue;
    combinations = loads->getLoadCombsAtPoint(response->getPoint(), LoadComb::kAllTypes);
    cases = loads->getLoadCasesAtPoint(*response->getPoint());
    break;
  }
  std::vector<CaseLayout> layouts;
  layouts.reserve(cases.size());
  // A null case still gets an entry, an empty one, so that layouts[k] always belongs to cases[k].
  for (const LoadCase* loadCase : cases) layouts.push_back(layOutCase(loadCase));

  // Starts as null so that the first response found builds a title; after that the title is
  // rebuilt only when the point's address changes.
  const BridgePoint* titledPoint = nullptr;
  std::string title;
  for (const CombinedResponse* response : responses) {
    // The step belongs to the point whether or not it holds anything, as the count announced.
    advanceProgress("Writing Factored Load Data...");
    if (response == nullptr) continue;
    for (const LoadComb* combination : combinations) {
      if (combination == nullptr) continue;
      // Service combinations pass 0 and all other types pass 1, so the stages have to be fetched
      // anew for each combination.
      const int finalOnly = combination->getLoadCombTypeID() != LoadComb::kService ? 1 : 0;
      for (const LoadStage* stage : response->getLoadStages(finalOnly)) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
          const FactoredResponse* factored = response->findResponse(combination, cases[k], stage);
          // Leaving before the heading is written keeps sections without a table out of the
          // chapter.
          if (factored == nullptr) continue;
          // The tables of a point share its description.
          if (&factored->getPoint() != titledPoint) {
            titledPoint = &factored->getPoint();
            title = titledPoint->getDescription(false, true, true, 30) + "     ";
          }
          addSectionHeading(chapter, combination->getLoadCombName() + ", " +
                                         factored->getLoadStage().getLoadStageName());
          // The response may belong to another load case than the one asked for. The prepared
          // columns would then not fit its values, so the layout is made from the response's own
          // case.
          if (&factored->getLoadCase() == cases[k])
            writeResponseTable(chapter, *factored, layouts[k], title);
          else
            writeResponseTable(chapter, *factored, layOutCase(&factored->getLoadCase()), title);
        }
      }
    }
  }
}

// Builds one column for the load type, one per value, an empty spacer and one for the control
// info, n + 3 in all. With three value columns the heading rows have six cells, the spacer at
// index 4 and the control info at index 5. A null case gives a layout without columns or headings.
RGenFactoredLoads::CaseLayout RGenFactoredLoads::layOutCase(const LoadCase* loadCase) const {
  CaseLayout layout;
  if (loadCase == nullptr) return layout;
  layout.columns = factored_report::caseColumns(*loadCase, force_, moment_);
  layout.priorityText = loadCase->getPriorityText();
  const std::size_t last = layout.columns.size() + 3;
  layout.labels.reserve(last);
  layout.units.reserve(last);
  layout.labels.push_back("Load Type");
  layout.units.emplace_back();
  for (const factored_report::CaseColumn& column : layout.columns) {
    layout.labels.push_back(column.label);
    layout.units.push_back(column.unit.symbol);
  }
  layout.labels.insert(layout.labels.end(), {"", "Control Info"});
  layout.units.insert(layout.units.end(), {"", ""});
  return layout;
}

// Serves callers that want a single table; it works out the layout and the point description on
// each call, which writeSpan() avoids by using the other overload.
void RGenFactoredLoads::writeResponseTable(ReportChapter& chapter, const FactoredResponse& response) const {
  const CaseLayout layout = layOutCase(&response.getLoadCase());
  writeResponseTable(chapter, response, layout,
                     response.getPoint().getDescription(false, true, true, 30) + "     ");
}

void RGenFactoredLoads::writeResponseTable(ReportChapter& chapter, const FactoredResponse& response,
                                           const CaseLayout& layout, const std::string& title) const {
  const std::vector<factored_report::CaseColumn>& columns = layout.columns;
  const int n = static_cast<int>(columns.size());
  // This is both the number of columns and, since the table counts from 1, the position of the
  // control info column.
  const int last = n + 3;
  const std::vector<FactoredLoad*> factoredLoads = response.getFactoredLoads(FactoredResponse::kAllLoads);

  // The last argument counts two heading rows, one row per load, then the blank row and the
  // combined row.
  auto table = std::make_unique<ReportTable>(2, last, 0, 2, 11.0, 1.25, 4, 9, 9,
                                             2 + static_cast<int>(factoredLoads.size()) + 2);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setTitle(ReportText(title + layout.priorityText, tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  table->setRow(layout.labels, 1);
  table->setRow(layout.units, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  // One row of texts, filled in place for every row of the table.
  std::vector<std::string> cells(static_cast<std::size_t>(last));
  // Writes cells[1] up to cells[n] and leaves the load type, the spacer and the control info to
  // the caller.
  const auto fillValues = [&columns, &cells](const std::vector<double>& values) {
    for (std::size_t i = 0; i < columns.size(); ++i)
      cells[i + 1] = load_case_report::valueCell(values, i, columns[i].unit, 1.0, false);
  };
  for (const FactoredLoad* load : factoredLoads) {
    cells.front() = load->getLoadType().getGenericName();
    fillValues(load->values());
    // addRow() moves the strings out and leaves their contents unspecified. The other cells are
    // assigned again for each load, but the spacer at index n + 1 is not, so it has to be cleared.
    cells[static_cast<std::size_t>(last - 2)].clear();
    cells.back() = load->getLabel();
    table->setRowAlignment(table->addRow(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end())),
                           ReportText::right);
  }
  // An empty range adds a row without texts, which sets the total apart from the loads above it.
  table->addRow(cells.begin(), cells.begin());
  // The total is the factoring's own: the report adds nothing up itself.
  cells.front() = "Combined";
  fillValues(response.getGroupValues(FactoredResponse::kAllLoads));
  // Stopping two cells before the end drops the spacer and the control info, because the total has
  // no label and those strings may hold leftovers from the last load.
  table->setRowAlignment(
      table->addRow(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end() - 2)),
      ReportText::right);
  // The first and last columns hold words rather than numbers, so they read from the left.
  table->setColumnAlignment(1, ReportText::left);
  table->setColumnAlignment(last, ReportText::left);

  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
