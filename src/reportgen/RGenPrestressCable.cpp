// The per-cable tables of the prestress summary: where the cable runs in each span, its immediate
// force coefficients and the stress checks of its steel.
#include <memory>
#include <vector>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "formulas/ResultCheck.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/TransportPrestress.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "units/UnitKeys.h"

namespace {

// Starts a table with two heading rows and one header column. Because of the header column, addRow
// fills from column 2 on, and the callers put the location into column 1 with setCellText.
std::unique_ptr<ReportTable> pointTable(int columns, const std::string& title) {
  auto table = RGenPrestress::newTable(2, columns, 1, 2, 11.0);
  table->setTitle(ReportText(title, ReportGenBase::tableTitleStyle));
  table->setTitleAlignment(RGenPrestress::tableTitleAlignment);
  return table;
}

// A null point gives a blank location, so its row and values are kept.
std::string location(const BridgePoint* point) {
  return point != nullptr ? point->getDescription(true, false, false, 0) : std::string();
}

}  // namespace

// Walks all spans in connectivity order and passes over those outside the frame or without points
// of the cable. For each span left, it asks the loss provider for the data kind at the cable's
// points and hands the answer to the given member function. With spans S1 to S4, a frame holding
// S2 and S3 and a cable with points only in S2, one table is written. The callers here use kind 0
// for offsets, 1 for eccentricities and 2 for force coefficients.
void RGenPrestress::forEachCableSpan(BridgeFrame* frame, PrestressCable* cable, int dataKind,
                                     void (RGenPrestress::*write)(const std::string&,
                                                                  const TransportPrestress&),
                                     const std::string& prefix) {
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  // A cable without its loss object has nothing to show.
  if (frame == nullptr || cable == nullptr || links == nullptr || findTendonLoss(cable) == nullptr) return;
  // One request serves all spans and is set anew before each question, so a writer must be done
  // with it when it returns and must not keep a reference to it.
  TransportPrestress request;
  request.setProvider(ProviderKind::prestressLosses);
  std::vector<BridgePoint*> points;
  for (Span* span : links->spansInOrder()) {
    // The frame test comes first, so points are gathered only for the frame's own spans. The
    // gathered list is then used for this span alone.
    if (!isSpanInFrame(*frame, span, *model) || !getCablePointsInSpan(*span, *cable, points)) continue;
    request.setRequestAtPoints(cable, span, points, dataKind, 1);
    documentContext().results().ask(request);
    // The prefix must end in a space. For a frame F1, cable C1 and span S1 the offsets table is
    // titled Cable Path Offset for F1 C1 in S1.
    const std::string title = prefix + frame->getName() + " " + abbreviateText(cable->getName(), 20, "end") +
                              " in " + abbreviateText(span->getName(), 20, "end");
    (this->*write)(title, request);
  }
}

void RGenPrestress::writeCablePathTable(BridgeFrame* frame, PrestressCable* cable, int offsets) {
  // The argument is not the data kind: 1 asks for kind 0 and 0 asks for kind 1. The title is
  // chosen in the same branch, so the two must be changed together. Any other argument writes
  // nothing.
  if (offsets == 1)
    forEachCableSpan(frame, cable, 0, &RGenPrestress::writeCablePathRows, "Cable Path Offset for ");
  else if (offsets == 0)
    forEachCableSpan(frame, cable, 1, &RGenPrestress::writeCablePathRows, "Cable Path Eccentricities for ");
}

void RGenPrestress::writeCablePathRows(const std::string& title, const TransportPrestress& request) {
  if (!hasChapter()) return;
  auto table = pointTable(4, title);
  // Four decimals whatever the unit's display precision: offsets are read to the millimetre.
  const load_case_report::UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength, 4);
  table->setRow({"Location", "X", "Y", "Z"}, 1);
  table->setRow({length.symbol, length.symbol, length.symbol, length.symbol}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  const std::vector<BridgePoint*> points = request.getPoints();
  // Components 0, 1 and 2 are the X, Y and Z columns, each in the order of the points, so one
  // index i picks a whole row.
  const std::vector<double> components[3] = {request.getComponent(0), request.getComponent(1),
                                             request.getComponent(2)};
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::vector<std::string> cells;
    for (const std::vector<double>& values : components)
      cells.push_back(load_case_report::valueCell(values, i, length, 1.0, false));
    // The three cells land in columns 2 to 4, and the location follows in column 1.
    const int row = table->addRow(cells);
    table->setCellText(row, 1, location(points[i]));
    table->setRowAlignment(row, ReportText::right);
  }
  // The blank lines must go in before the table, as they separate it from what the chapter already
  // holds.
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

void RGenPrestress::writeForceCoefficients(BridgeFrame* frame, PrestressCable* cable) {
  forEachCableSpan(frame, cable, 2, &RGenPrestress::writeForceCoefficientRows,
                   "Immediate Force Coefficient for ");
}

void RGenPrestress::writeForceCoefficientRows(const std::string& title, const TransportPrestress& request) {
  if (!hasChapter()) return;
  auto table = pointTable(2, title);
  table->setRow({"Location", "FC"}, 1);
  // The length unit belongs to the location column; the coefficient is a plain number and gets no
  // unit.
  table->setRow({load_case_report::userUnitColumn(unit_key::kMajorLength).symbol, ""}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  const std::vector<BridgePoint*> points = request.getPoints();
  const std::vector<double> coefficients = request.getComponent(0);
  // An empty symbol, a factor of 1 and four decimals: the coefficient is printed unscaled, so
  // 0.87654 appears as 0.8765.
  const load_case_report::UnitColumn plain{"", 1.0, 4};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int row = table->addRow({load_case_report::valueCell(coefficients, i, plain, 1.0, false)});
    table->setCellText(row, 1, location(points[i]));
    table->setRowAlignment(row, ReportText::right);
  }
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

// Writes one table for the whole cable, not one per span, because the checks are read from the
// tendon's loss object and need no request at points. Without that object, a frame or a chapter,
// nothing is written.
void RGenPrestress::writeTendonStressCheck(BridgeFrame* frame, PrestressCable* cable) {
  const TendonPrestressLoss* tendon = findTendonLoss(cable);
  if (tendon == nullptr || frame == nullptr || !hasChapter()) return;
  // There is no header column here, so addRow takes all seven cells, with the check's name first.
  auto table = RGenPrestress::newTable(2, 7, 0, 2, 15.0);
  table->setColumnWidth(1, 22.0);
  table->setColumnWidth(4, 9.5);
  table->setColumnWidth(5, 9.5);
  // Column 6 stays empty and only keeps the comment apart from the status.
  table->setColumnWidth(6, 2.0);
  table->setTitle(ReportText("Prestress Tendon Stress Check for " +
                                 abbreviateText(cable->getName(), 40, "end") + " in " + frame->getName(),
                             tableTitleStyle));
  table->setTitleAlignment(tableTitleAlignment);
  const load_case_report::UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  table->setRow({"Spec Name", "Stress", "Stress Limit", "Ratio", "Status", "", "Comment"}, 1);
  table->setRow({"", stress.symbol, stress.symbol, "", "", "", ""}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  for (const ResultCheck& check : tendon->getChecks()) {
    // A check that was never made (not applicable, or not checked) did not pass either.
    const std::string status = check.isNG() ? "NG" : check.isOK() ? "OK" : "NA";
    // Value and limit are scaled to the user's stress unit. The ratio is not, since it has no
    // unit, and it has two decimals whatever the stress precision.
    const int row =
        table->addRow({check.getName(), formatReal(check.getValue() * stress.factor, stress.decimals),
                       formatReal(check.getLimit() * stress.factor, stress.decimals),
                       formatReal(check.getRatio(), 2), status, "", check.getRemark()});
    table->setRowAlignment(row, ReportText::right);
  }
  table->setColumnAlignment(1, ReportText::left);
  table->setColumnAlignment(7, ReportText::left);
  // Reached even when the tendon has no checks, in which case the table shows its headings only.
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}
