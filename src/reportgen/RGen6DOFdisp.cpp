/*
 * Builds one table of locations and six displacement components for each reported member.
 * generate() chooses the scale by load branch, writeMemberTables() walks through the members, and
 * writeMemberTable() asks the loss manager for prestress and the structural model for the other
 * loads. Either answer is copied into a DisplacementAnswer, so the loop that writes the rows does
 * not depend on who gave it. The scale is applied only when a value is turned into a cell.
 */
#include "reportgen/RGen6DOFdisp.h"

#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPrestress.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/PrestressCaseRequest.h"
#include "units/UnitKeys.h"

using load_case_report::LoadBranch;

namespace {

// Entry i of distances belongs to entry i of each component list. All lists stay empty when a
// prestress request is turned down, which leaves a table of headings.
struct DisplacementAnswer {
  std::vector<double> distances;
  std::vector<double> components[6];
};

}  // namespace

RGen6DOFdisp::RGen6DOFdisp(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
}

std::unique_ptr<ReportChapter> RGen6DOFdisp::generate() {
  auto chapter = startChapter(ReportText::centre);
  addBlankLines(*chapter, 2);
  chapter->add(ReportText("FE Displacement is in Global Coordinate System", tableBodyStyle));

  const LoadBranch branch =
      load_case_report::branchOf(getItem() != nullptr ? getItem()->getId() : result_item::kUnset);
  const BridgeModel* model = documentContext().bridgeModel();
  const LoadManager* loads = documentContext().loadManager();
  if (branch == LoadBranch::temperature) {
    addSectionHeading(*chapter, "Temperature Rise (or T1)");
    writeMemberTables(*chapter, loads != nullptr ? loads->getTemperatureLoad() : 0.0);
    addSectionHeading(*chapter, "Temperature Drop (or T2)");
    writeMemberTables(*chapter, loads != nullptr ? loads->getTemperatureLoad2() : 0.0);
  } else if (branch == LoadBranch::creep) {
    // The creep factor needs both the model and the load manager; with the load manager absent the
    // scale is 0.0 and the tables are still written.
    writeMemberTables(
        *chapter, model != nullptr && loads != nullptr ? load_case_report::creepScale(*model, *loads) : 0.0);
  } else {
    writeMemberTables(*chapter, 1.0);
  }
  return chapter;
}

// Without a model the chapter keeps its headings and the coordinate note but gets no tables.
void RGen6DOFdisp::writeMemberTables(ReportChapter& chapter, double scale) const {
  const BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr) return;
  for (BridgeObject* member : load_case_report::reportedMembers(*model, true, true))
    writeMemberTable(chapter, *member, scale);
}

// The load is read from the item, while the scale is left to the caller. Anyone calling this
// directly must pass the scale that fits the item's branch, since nothing here compares the two.
void RGen6DOFdisp::writeMemberTable(ReportChapter& chapter, BridgeObject& member, double scale) const {
  auto table = std::make_unique<ReportTable>(2, 7, 1, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);

  using load_case_report::UnitColumn;
  const UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);
  // Translations use the minor length unit and locations the major one, so a row can mix two
  // length units, each shown by its own symbol in the second heading row.
  const UnitColumn translation = load_case_report::userUnitColumn(unit_key::kMinorLength, 3);
  const UnitColumn rotation = load_case_report::userUnitColumn(unit_key::kAngle, 3);
  // Indexed by component like the answer's lists: 0 to 2 are translations, 3 to 5 rotations.
  const UnitColumn units[6] = {translation, translation, translation, rotation, rotation, rotation};

  table->setTitle(ReportText(load_case_report::memberTitle(member, getReportWidth()), tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  table->setRow({"Location", "X", "Y", "Z", "XX", "YY", "ZZ"}, 1);
  table->setRow({location.symbol, translation.symbol, translation.symbol, translation.symbol, rotation.symbol,
                 rotation.symbol, rotation.symbol},
                2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  const ResultInfo* item = getItem();
  const LoadBranch branch = load_case_report::branchOf(item != nullptr ? item->getId() : result_item::kUnset);
  const int parameter = item != nullptr ? item->getParameter() : -1;
  DisplacementAnswer answer;
  if (branch == LoadBranch::prestress) {
    // The structural model keys its tendon cases by load set, not by catalogue entry: the loss
    // manager answers for the cable and loss state the entry names.
    TransportPrestress request;
    if (prestress_case::requestDisplacements(parameter, member, request)) {
      answer.distances = request.getPositions();
      for (int k = 0; k < 6; ++k) answer.components[k] = request.getComponent(k);
    }
  } else {
    TransportDisplacement request;
    request.setProvider(ProviderKind::structuralModel);
    request.setMember(&member);
    request.setLoadType(load_case_report::requestLoadType(branch));
    if (load_case_report::requestHasKey(branch)) request.setLoadKey(parameter, -1);
    documentContext().results().ask(request);
    answer.distances = request.getDistances();
    for (int k = 0; k < 6; ++k) answer.components[k] = request.getComponent(k);
  }

  // The location texts are made from the whole list in one call. The loop below reads stations[i]
  // unchecked, so there has to be one text for each distance.
  const std::vector<std::string> stations = load_case_report::stationCells(answer.distances, location, member);
  for (std::size_t i = 0; i < answer.distances.size(); ++i) {
    std::vector<std::string> cells;
    for (int k = 0; k < 6; ++k)
      cells.push_back(load_case_report::valueCell(answer.components[k], i, units[k], scale, true));
    const int row = table->addRow(cells);
    // The row is added with the six components only; its location goes into column 1 afterwards,
    // through the row number addRow() returned.
    table->setCellText(row, 1, stations[i]);
    table->setRowAlignment(row, ReportText::right);
  }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
