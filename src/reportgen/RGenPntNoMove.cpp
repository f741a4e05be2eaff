/*
 * Lists the points of no movement in a single two-column table, asking the model for the spans and
 * distances and printing each pair as a row, with the distance in the user's length unit.
 */
#include "reportgen/RGenPntNoMove.h"

#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "units/UnitKeys.h"

// This width also limits the span names in the table.
RGenPntNoMove::RGenPntNoMove(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
}

std::unique_ptr<ReportChapter> RGenPntNoMove::generate() {
  // The chapter is a local passed to the builder, so no state stays in the object between runs.
  auto chapter = startChapter(ReportText::left);
  writePointTable(*chapter);
  return chapter;
}

void RGenPntNoMove::writePointTable(ReportChapter& chapter) const {
  auto table = std::make_unique<ReportTable>(2, 2, 0, 2, 15.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setColumnWidth(1, 50.0);

  const load_case_report::UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  table->setRow({"Location", "Distance"}, 1);
  table->setRow({"", length.symbol}, 2);

  std::vector<Span*> spans;
  std::vector<double> distances;
  // The model fills both lists, and entry i of one belongs to entry i of the other. Without a
  // model both stay empty and the table has only its headings.
  if (const BridgeModel* model = documentContext().bridgeModel())
    model->getPointOfNoMovement(spans, distances);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // A null span keeps its row, with a blank name, so the distance is still shown.
    const std::string name = spans[i] != nullptr ? spans[i]->getName() : std::string();
    table->addRow({abbreviateText(name, getReportWidth(), "end"),
                   load_case_report::valueCell(distances, i, length, 1.0, false)});
  }
  table->setColumnAlignment(1, ReportText::left);
  table->setColumnAlignment(2, ReportText::right);
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
