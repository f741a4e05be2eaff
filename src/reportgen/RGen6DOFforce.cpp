/*
 * Builds tables of six force components at the points of the bridge's members. The constructor
 * works out from the item id which kinds of member are reported, generate() sets scaleFactor_, and
 * writeMemberTables() hands each member to writeMemberTable(). The scale travels through that
 * field and not as an argument, so it must be set before each round of tables; temperature sets it
 * twice within one chapter. Prestress differs from the other loads both in who is asked and in the
 * units printed.
 */
#include "reportgen/RGen6DOFforce.h"

#include <vector>

#include "core/DocumentContext.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Transport6DOF.h"
#include "model/TransportPrestress.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/PrestressCaseRequest.h"
#include "units/UnitKeys.h"

using load_case_report::LoadBranch;

namespace {

// The first item id of each branch's group of results; the forces follow the displacements.
int firstIdOf(LoadBranch branch) {
  // The constructor subtracts this number from the item's id, so each case has to name the id its
  // group counts from; -1 stands for no group.
  switch (branch) {
    case LoadBranch::dead:
      return result_item::number(result_item::kDeadLoadFeDisplacements);
    case LoadBranch::addedDead:
      return result_item::number(result_item::kAddedDeadLoadFeDisplacements);
    case LoadBranch::temperature:
      return result_item::number(result_item::kTemperatureLoadFeDisplacements);
    case LoadBranch::creep:
      return result_item::number(result_item::kCreepLoadFeDisplacements);
    case LoadBranch::prestress:
      return result_item::number(result_item::kPrestressFeDisplacements);
    case LoadBranch::userLoad:
      return result_item::number(result_item::kUserLoadFeDisplacements);
    case LoadBranch::none:
      break;
  }
  return -1;
}

}  // namespace

RGen6DOFforce::RGen6DOFforce(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
  const result_item::Id id = item != nullptr ? item->getId() : result_item::kUnset;
  // FE forces report every member, the unfactored span and column forces one kind each.
  const int offset = result_item::number(id) - firstIdOf(load_case_report::branchOf(id));
  // The offset is the item's place in its group, with the FE displacements at 0. Offset 2 turns
  // the columns off and offset 3 the spans, while any other value leaves both on. This holds only
  // as long as every load's group keeps its ids in the same order.
  spans_ = offset != 3;
  columns_ = offset != 2;
}

std::unique_ptr<ReportChapter> RGen6DOFforce::generate() {
  auto chapter = startChapter(ReportText::centre);
  const LoadBranch branch =
      load_case_report::branchOf(getItem() != nullptr ? getItem()->getId() : result_item::kUnset);
  const BridgeModel* model = documentContext().bridgeModel();
  const LoadManager* loads = documentContext().loadManager();
  // The field outlives the call, and the loads without a factor of their own rely on this 1.0.
  scaleFactor_ = 1.0;
  if (branch == LoadBranch::temperature) {
    addSectionHeading(*chapter, "Temperature Rise ( or T1)");
    scaleFactor_ = loads != nullptr ? loads->getTemperatureLoad() : 0.0;
    writeMemberTables(*chapter);
    addSectionHeading(*chapter, "Temperature Drop (or T2)");
    // The second round sends the same requests again; only the scale has changed.
    scaleFactor_ = loads != nullptr ? loads->getTemperatureLoad2() : 0.0;
    writeMemberTables(*chapter);
    return chapter;
  }
  if (branch == LoadBranch::creep)
    scaleFactor_ = model != nullptr && loads != nullptr ? load_case_report::creepScale(*model, *loads) : 0.0;
  writeMemberTables(*chapter);
  return chapter;
}

// With no model there are no tables, though headings already added stay in the chapter.
void RGen6DOFforce::writeMemberTables(ReportChapter& chapter) const {
  const BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr) return;
  for (BridgeObject* member : load_case_report::reportedMembers(*model, spans_, columns_))
    writeMemberTable(chapter, *member);
}

// Uses whatever scaleFactor_ holds at the time. Called before generate(), it works with the
// initial 1.0, for temperature and creep too.
void RGen6DOFforce::writeMemberTable(ReportChapter& chapter, BridgeObject& member) const {
  auto table = std::make_unique<ReportTable>(2, 7, 1, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);

  const ResultInfo* item = getItem();
  const LoadBranch branch = load_case_report::branchOf(item != nullptr ? item->getId() : result_item::kUnset);
  const int parameter = item != nullptr ? item->getParameter() : -1;
  const bool prestress = branch == LoadBranch::prestress;

  using load_case_report::UnitColumn;
  const UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);
  UnitColumn force;
  UnitColumn moment;
  if (prestress) {
    // A tendon's forces per jacking force are small numbers: always the base units with four
    // decimals, whatever the user's force unit.
    const bool si = documentContext().userUnitSystem() == 0;
    force = load_case_report::symbolUnitColumn(si ? "N" : "lb", 4);
    moment = load_case_report::symbolUnitColumn(si ? "N-m" : "lb-ft", 4);
    // The heading writes the product with a middle dot; the converter knows the unit by its hyphen.
    moment.symbol = si ? "N·m" : "lb·ft";
  } else {
    force = load_case_report::userUnitColumn(unit_key::kForce);
    moment = load_case_report::userUnitColumn(unit_key::kMoment);
  }
  // Components 0 to 2 are forces and 3 to 5 moments, in the order of the headings from AX to MZ.
  const UnitColumn units[6] = {force, force, force, moment, moment, moment};

  table->setTitle(ReportText(load_case_report::memberTitle(member, getReportWidth()), tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  table->setRow({"Location", "AX", "VY", "VZ", "TX", "MY", "MZ"}, 1);
  table->setRow({location.symbol, force.symbol, force.symbol, force.symbol, moment.symbol, moment.symbol,
                 moment.symbol},
                2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  std::vector<BridgePoint*> points;
  std::vector<double> components[6];
  if (prestress) {
    TransportPrestress request;
    // When the request is turned down, points stays empty and the table keeps only its headings.
    if (prestress_case::requestForces(parameter, member, request)) {
      points = request.getPoints();
      for (int k = 0; k < 6; ++k) components[k] = request.getComponent(k);
    }
  } else {
    Transport6DOF request;
    request.setProvider(ProviderKind::structuralModel);
    request.setMember(&member, 1);
    request.setLoadType(load_case_report::requestLoadType(branch));
    if (load_case_report::requestHasKey(branch)) request.setLoadKey(parameter, -1);
    documentContext().results().ask(request);
    // Points and components are matched by index alone, so both must come from the same answer.
    points = request.getPoints();
    for (int k = 0; k < 6; ++k) components[k] = request.getComponent(k);
  }

  for (std::size_t i = 0; i < points.size(); ++i) {
    std::vector<std::string> cells;
    for (int k = 0; k < 6; ++k)
      cells.push_back(load_case_report::valueCell(components[k], i, units[k], scaleFactor_, false));
    const int row = table->addRow(cells);
    // A null point still gets its row, with dashes as its location, so the values of the points
    // after it stay beside their own locations.
    table->setCellText(row, 1,
                       points[i] != nullptr ? points[i]->getDescription(true, false, false, 0) : "---");
    table->setRowAlignment(row, ReportText::right);
  }

  // The member's actual type decides, so the warning stands under every column table, whether the
  // item reports all members or columns only.
  if (dynamic_cast<const Column*>(&member) != nullptr) {
    ReportLine line;
    line.add(
        ReportText("These column forces should not be used for substructure analysis and design", noteStyle));
    ReportParagraph notes;
    notes.addLine(line);
    // The note belongs to the table and not to the chapter, so it has to be set before the table
    // is moved away below.
    table->setNotes(notes);
  }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
