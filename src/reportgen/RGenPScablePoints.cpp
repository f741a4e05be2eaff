/*
 * Reports values of one prestress cable along the spans of the bridge, a table per span. The
 * generate method finds the frames that hold the chosen cable, and writeCableSpans requests the
 * data for each span and passes it to the virtual writeTable. The derived classes supply the kind
 * of data and the table: their writers, defined at the end, share spanTable and addPointRows. The
 * chapter is kept in a member while this runs, so that these writers can reach it.
 */
#include "reportgen/RGenPScablePoints.h"

#include <vector>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/TransportPrestress.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPSeccentric.h"
#include "reportgen/RGenPSforceCoef.h"
#include "reportgen/RGenPrestress.h"
#include "units/UnitKeys.h"

RGenPScablePoints::RGenPScablePoints(ResultInfo* item) : ReportGenBase(item) {}

RGenPScablePoints::~RGenPScablePoints() = default;

std::unique_ptr<ReportChapter> RGenPScablePoints::generate() {
  chapter_ = startChapter(ReportText::centre);
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeModelInput* input = model != nullptr ? model->getModelInput() : nullptr;
  const int index = getItem() != nullptr ? getItem()->getParameter() : -1;
  // The index is checked against the cable count before it is used. The move is needed because
  // chapter_ is a member and a unique_ptr cannot be copied; afterwards chapter_ is null, and a
  // table writer called then returns without doing anything.
  if (input == nullptr || index < 0 || index >= input->getNumPrestressCables()) return std::move(chapter_);
  const PrestressCable* chosen = input->getPrestressCable(index);
  // Cables are matched by address, not by name, so two cables with the same name are not confused.
  // The frame is looked up because its name goes into the table titles.
  for (BridgeFrame* frame : model->getFrames())
    if (frame != nullptr)
      for (PrestressCable* cable : frame->getCables())
        if (cable == chosen) writeCableSpans(*frame, *cable);
  return std::move(chapter_);
}

void RGenPScablePoints::writeCableSpans(BridgeFrame& frame, PrestressCable& cable) {
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr || chapter_ == nullptr) return;
  // One request object serves all spans. Provider and request are set anew before each ask, and
  // writeTable has to read the answer before the next turn replaces it.
  TransportPrestress request;
  for (Span* span : links->spansInOrder()) {
    request.setProvider(ProviderKind::prestressLosses);
    request.setRequest(&cable, span, dataKind(), 1);
    documentContext().results().ask(request);
    // With each name limited to 20, the title comes to at most 20 + 1 + 20 + 4 + 20 = 65
    // characters.
    writeTable(abbreviateText(frame.getName(), 20, "end") + " " + abbreviateText(cable.getName(), 20, "end") +
                   " in " + abbreviateText(span->getName(), 20, "end"),
               request);
  }
}

namespace {

// The table of one span: the location column and the value columns, title centred when short.
std::unique_ptr<ReportTable> spanTable(const std::string& title, int columns, std::size_t centredUpTo) {
  auto table = RGenPrestress::newTable(2, columns, 1, 2, 11.0);
  table->setTitle(ReportText(title, ReportGenBase::tableTitleStyle));
  // A title longer than the caller's limit starts at the left edge; one of exactly that length is
  // still centred.
  table->setTitleAlignment(title.size() > centredUpTo ? ReportText::left : ReportText::centre);
  return table;
}

// One row per point of the request: its short description, then the values.
void addPointRows(ReportTable& table, const TransportPrestress& request, int components,
                  const load_case_report::UnitColumn& unit) {
  const std::vector<BridgePoint*> points = request.getPoints();
  std::vector<std::vector<double>> values;
  // Components are fetched once each and then read across by point index, turning lists by
  // component into rows by point.
  for (int k = 0; k < components; ++k) values.push_back(request.getComponent(k));
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::vector<std::string> cells;
    for (const std::vector<double>& component : values)
      cells.push_back(load_case_report::valueCell(component, i, unit, 1.0, false));
    const int row = table.addRow(cells);
    // The value cells leave out the first column, so the point's description is written there
    // separately. A null point keeps its row with an empty description.
    table.setCellText(row, 1, points[i] != nullptr ? points[i]->getDescription(true, false, false, 0) : "");
    table.setRowAlignment(row, ReportText::right);
  }
}

}  // namespace

void RGenPSeccentric::writeEccentricityTable(const std::string& title, const TransportPrestress& request) {
  if (chapter() == nullptr) return;
  const load_case_report::UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  // Four columns, one for the location and three for the components, which must agree with the
  // count given to addPointRows.
  auto table = spanTable(title, 4, 45);
  table->setRow({"Location", "X", "Y", "Z"}, 1);
  table->setRow({length.symbol, length.symbol, length.symbol, length.symbol}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  addPointRows(*table, request, 3, length);
  addBlankLines(*chapter(), 2);
  chapter()->add(std::move(table));
}

void RGenPSforceCoef::writeForceCoefTable(const std::string& title, const TransportPrestress& request) {
  if (chapter() == nullptr) return;
  auto table = spanTable(title, 2, 20);
  table->setRow({"Location", "Coefficient"}, 1);
  // The location column carries the length unit although the coefficient beside it has none.
  table->setRow({load_case_report::userUnitColumn(unit_key::kMajorLength).symbol, ""}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  // Four decimals whatever the unit settings: the coefficient has no unit.
  addPointRows(*table, request, 1, load_case_report::UnitColumn{"", 1.0, 4});
  addBlankLines(*chapter(), 2);
  chapter()->add(std::move(table));
}
