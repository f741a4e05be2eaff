/*
 * Writes one table of influence line ordinates for each bridge point, with a row per load position
 * and a column for each of six force components. generate() walks the model's points, and
 * writePointTable() requests the lines of one point from the structural model and converts them
 * for display. Forces are printed as they come, while moments go through a length conversion.
 */
#include "reportgen/RGenInfluence.h"

#include <vector>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/TransportInfluence.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "units/UnitKeys.h"

RGenInfluence::RGenInfluence(ResultInfo* item) : ReportGenBase(item) {}

std::unique_ptr<ReportChapter> RGenInfluence::generate() {
  auto chapter = startChapter(ReportText::centre);
  const BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr) return chapter;
  int counter = 0;
  for (BridgePoint* point : model->getBridgePoints(nullptr, 1)) {
    if (point == nullptr) continue;
    // The progress advances on every fourth point, null ones not counted: ten points advance it at
    // the fourth and the eighth.
    if (++counter == 4) {
      advanceProgress("Writing Influence Lines...");
      counter = 0;
    }
    writePointTable(*chapter, *point);
  }
  return chapter;
}

void RGenInfluence::writePointTable(ReportChapter& chapter, BridgePoint& point) const {
  auto table = std::make_unique<ReportTable>(2, 7, 1, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setTitle(ReportText(point.getDescription(false, true, true, 30), tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);

  const load_case_report::UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);
  // A moment per unit force is a length, shown in the unit system's base length whatever the
  // user's length unit.
  load_case_report::UnitColumn moment =
      load_case_report::symbolUnitColumn(documentContext().userUnitSystem() == 0 ? "m" : "ft", 4);
  // The unit row below leaves the ordinate columns blank, so this column is needed for its
  // conversion and decimals, not for its symbol.
  moment.symbol.clear();
  table->setRow({"Step Distance", "AX", "VY", "VZ", "TX", "MY", "MZ"}, 1);
  table->setRow({location.symbol, "", "", "", "", "", ""}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  TransportInfluence request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(&point);
  documentContext().results().ask(request);
  const std::vector<double> positions = request.getPositions();
  std::vector<double> lines[6];
  // The index follows the headings: 0 to 2 are AX, VY and VZ, and 3 to 5 are TX, MY and MZ. The
  // test k >= 3 further down relies on this order to pick the moment conversion.
  for (int k = 0; k < 6; ++k) lines[k] = request.getInfluenceLine(k);

  // Force per unit force has no unit to convert.
  load_case_report::UnitColumn ordinate;
  ordinate.decimals = 4;
  table->reserveRows(2 + static_cast<int>(positions.size()));
  // The positions alone set the number of rows, so an answer without positions leaves a table with
  // just its headings.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::vector<std::string> cells;
    cells.reserve(6);
    // A line shorter than the positions prints dashes where it ends.
    for (int k = 0; k < 6; ++k)
      cells.push_back(load_case_report::valueCell(lines[k], i, k >= 3 ? moment : ordinate, 1.0, false));
    // The six ordinates fill columns 2 to 7, and the position is written into column 1 afterwards,
    // multiplied by the factor of the user's length unit.
    const int row = table->addRow(cells);
    table->setCellText(row, 1, formatReal(positions[i] * location.factor, location.decimals));
    table->setRowAlignment(row, ReportText::right);
  }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
