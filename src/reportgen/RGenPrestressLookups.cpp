// The six-component response table the prestress report's builders share, and the lookups from
// the bridge model to the prestress loss objects.
#include <algorithm>
#include <memory>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PrestressLossManager.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "units/UnitKeys.h"

// Turns six parallel value lists into one table: the vector at position k fills the column of
// component k, and entry i of each vector belongs to points[i]. The callers therefore have to pass
// lists that come from the same answered request, in the order AX, VY, VZ, TX, MY, MZ.
void RGenPrestress::writeResponseTable(const std::string& title, const std::vector<BridgePoint*>& points,
                                       const std::vector<double>& c0, const std::vector<double>& c1,
                                       const std::vector<double>& c2, const std::vector<double>& c3,
                                       const std::vector<double>& c4, const std::vector<double>& c5) {
  // The finished table goes into chapter() at the end, so nothing is built when there is no
  // chapter to take it.
  if (!hasChapter()) return;
  auto table = RGenPrestress::newTable(2, 7, 1, 2, 11.0);
  table->setTitle(ReportText(title, tableTitleStyle));
  table->setTitleAlignment(tableTitleAlignment);
  using load_case_report::UnitColumn;
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce);
  const UnitColumn moment = load_case_report::userUnitColumn(unit_key::kMoment);
  // Index k picks both a component and its unit, so this order has to follow the column labels: 0
  // to 2 are forces and 3 to 5 are moments. For k = 3 the value is TX, shown in the moment unit.
  const UnitColumn* units[6] = {&force, &force, &force, &moment, &moment, &moment};
  table->setRow({"Location", "AX", "VY", "VZ", "TX", "MY", "MZ"}, 1);
  table->setRow(
      {length.symbol, force.symbol, force.symbol, force.symbol, moment.symbol, moment.symbol, moment.symbol},
      2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  const std::vector<double>* components[6] = {&c0, &c1, &c2, &c3, &c4, &c5};
  // Two heading rows plus one row for each point.
  table->reserveRows(2 + static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::vector<std::string> cells;
    cells.reserve(6);
    for (int k = 0; k < 6; ++k)
      cells.push_back(load_case_report::valueCell(*components[k], i, *units[k], 1.0, false));
    // Six values go into a table of seven columns, because the first one is the header column; the
    // location text is set there separately.
    const int row = table->addRow(cells);
    // A null point keeps its row with an empty location. Skipping it would be harmless to the
    // index i, but its values would vanish from the table.
    table->setCellText(row, 1, points[i] != nullptr ? points[i]->getDescription(true, false, false, 0) : "");
    table->setRowAlignment(row, ReportText::right);
  }
  // The table is handed over by move, so it has to be complete before this step and must not be
  // used after it.
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

// Reads the points and components straight from the request, so the result router must have
// answered it before this call; writePSResponse and writeSecondaryEffects call ask first.
void RGenPrestress::writeForceResponseTable(const std::string& title, const Transport6DOF& request) {
  writeResponseTable(title, request.getPoints(), request.getComponent(0), request.getComponent(1),
                     request.getComponent(2), request.getComponent(3), request.getComponent(4),
                     request.getComponent(5));
}

// The same unpacking for requests that name a frame or a cable; these also have to be answered
// before they get here.
void RGenPrestress::writePrestressResponseTable(const std::string& title, const TransportPrestress& request) {
  writeResponseTable(title, request.getPoints(), request.getComponent(0), request.getComponent(1),
                     request.getComponent(2), request.getComponent(3), request.getComponent(4),
                     request.getComponent(5));
}

// Sets what the prestress tables have in common. Title and title alignment are left to the caller,
// and the header column count is part of columns: with 7 columns and 1 header column, 6 remain for
// values.
std::unique_ptr<ReportTable> RGenPrestress::newTable(int rows, int columns, int headerColumns, int headerRows,
                                                     double columnWidth) {
  auto table =
      std::make_unique<ReportTable>(rows, columns, headerColumns, headerRows, columnWidth, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  return table;
}

// Keeps the model's frame order and leaves out frames without cables. Without a model the list is
// empty, so a caller can loop over it without a test.
std::vector<BridgeFrame*> RGenPrestress::getPrestressedFrames() {
  std::vector<BridgeFrame*> frames;
  if (const BridgeModel* model = documentContext().bridgeModel())
    for (BridgeFrame* frame : model->getFrames())
      if (frame != nullptr && !frame->getCables().empty()) frames.push_back(frame);
  return frames;
}

// Steps through a frame's cables without keeping a position: null asks for the first cable, and
// null comes back at the end. With cables A and B, null gives A, A gives B and B gives null. A
// cable that is not in the frame also ends the walk. The walk relies on a cable being listed once,
// since the search stops at the first match.
PrestressCable* RGenPrestress::getNextCable(const BridgeFrame* frame, const PrestressCable* cable) {
  if (frame == nullptr) return nullptr;
  // One local list serves both ends of the search, so the iterators compared below belong to the
  // same vector.
  const std::vector<PrestressCable*> cables = frame->getCables();
  if (cables.empty()) return nullptr;
  if (cable == nullptr) return cables.front();
  const auto found = std::find(cables.begin(), cables.end(), cable);
  // The first test has to come before found + 1, because an end iterator must not be advanced.
  if (found == cables.end() || found + 1 == cables.end()) return nullptr;
  return *(found + 1);
}

// Null means that there is no document, no loss manager or no loss object for the frame; the
// report writers take it as the sign to write nothing.
FramePrestressLoss* RGenPrestress::findFrameLoss(const BridgeFrame* frame) {
  const AppManager* document = documentContext().document();
  const PrestressLossManager* losses = document != nullptr ? document->getPrestressLossManager() : nullptr;
  return losses != nullptr ? losses->findFrameLoss(frame) : nullptr;
}

// Searches the tendons of each frame in turn and returns the first one that refers to this very
// cable object; names are not compared.
TendonPrestressLoss* RGenPrestress::findTendonLoss(const PrestressCable* cable) {
  const AppManager* document = documentContext().document();
  const PrestressLossManager* losses = document != nullptr ? document->getPrestressLossManager() : nullptr;
  // A null cable is turned away before the search, as it would otherwise match a tendon whose
  // getCable() is null.
  if (losses == nullptr || cable == nullptr) return nullptr;
  for (const FramePrestressLoss* frame : losses->getFrameLosses())
    for (TendonPrestressLoss* tendon : frame->getTendons())
      if (tendon->getCable() == cable) return tendon;
  return nullptr;
}

// Follows the span order from the frame's first span to its last, both included. For a frame from
// span 2 to span 4, span 3 is found on the second step, while span 5 gives false once span 4 has
// been passed over.
bool RGenPrestress::isSpanInFrame(const BridgeFrame& frame, const Span* span, const BridgeModel& model) {
  const auto [begSpan, begDist, begBrak, endSpan, endDist, endBrak] = frame.getExtent();
  const BridgeConnectivity* links = model.getConnectivity();
  if (links == nullptr) return false;
  // A broken span order never ends the walk by itself.
  const Span* current = begSpan;
  for (int step = 0; step < 5000 && current != nullptr; ++step) {
    // This test comes before the one for the end span; the other way round, the frame's last span
    // would count as outside.
    if (current == span) return true;
    if (current == endSpan) return false;
    current = links->getSpanAhedOfSpan(current);
  }
  return false;
}

// Replaces the contents of points, so results from an earlier span never carry over. The matches
// keep the span's point order, and false means that the list is empty.
bool RGenPrestress::getCablePointsInSpan(const Span& span, const PrestressCable& cable,
                                         std::vector<BridgePoint*>& points) {
  points.clear();
  for (BridgePoint* point : span.getBridgePoints())
    if (point != nullptr && cable.containsPoint(*point)) points.push_back(point);
  return !points.empty();
}
