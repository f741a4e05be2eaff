// The details mode's tables of one cable, section by section along it, as the loss computation
// left them before the FE run: geometry and stresses, tangent vectors, force coefficients, the FE
// input and the anchor-set calculation. A long cable has thousands of sections, so each row is
// built once from the tendon's own records and the rows are reserved up front.
#include <memory>
#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "model/BridgeFrame.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/TransportPrestress.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "units/UnitKeys.h"

namespace {

using load_case_report::UnitColumn;

// A table over the cable's sections: one header column, the given header rows, a left title of
// the caption, the frame and the cable.
std::unique_ptr<ReportTable> sectionTable(int rows, int columns, int headerRows, double width,
                                          const std::string& caption, const BridgeFrame& frame,
                                          const PrestressCable& cable, const std::string& note = {}) {
  // The row count passed in includes the header rows, so callers add their header count to the
  // number of sections. The single header column is the span column, which row data leaves out.
  auto table = RGenPrestress::newTable(rows, columns, 1, headerRows, width);
  // The caption and the frame name are joined directly, so a caption must end with its own space.
  // The note, if there is one, brings its leading space itself.
  table->setTitle(
      ReportText(caption + frame.getName() + " " + abbreviateText(cable.getName(), 30, "end") + note,
                 ReportGenBase::tableTitleStyle));
  table->setTitleAlignment(RGenPrestress::tableTitleAlignment);
  return table;
}

// The span column: a member's name only where it changes from the row above, a blank below it.
class SpanColumn {
 public:
  // Must be called once per row, from top to bottom, since the answer depends on the previous
  // call. Rows in members A, A, B give "A", a blank and "B".
  std::string next(const BridgePoint* point) {
    const std::string name = memberName(point);
    // The comparison uses the shortened names, so two members whose names shorten to the same text
    // read as one. As previous_ starts empty, a first point without a member also gives the blank.
    if (name == previous_) return " ";
    previous_ = name;
    return name;
  }
  // The anchor row always names its member.
  std::string first(const BridgePoint* point) {
    // Storing the name here makes a following next() on the same member return the blank instead
    // of repeating it.
    previous_ = memberName(point);
    return previous_;
  }

 private:
  static std::string memberName(const BridgePoint* point) {
    // A missing point and a point without a member both give an empty name.
    return point != nullptr && point->getMember() != nullptr
               ? abbreviateText(point->getMember()->getName(), 20, "end")
               : std::string();
  }
  std::string previous_;
};

std::string pointLocation(const BridgePoint* point) {
  return point != nullptr ? point->getDescription(true, false, false, 0) : std::string();
}

// Converts and rounds without adding the symbol, because the tables here show their units in a
// header row or in the title.
std::string unitNumber(double internal, const UnitColumn& unit) {
  return formatReal(internal * unit.factor, unit.decimals);
}

// " (unit loss =  20.00 ksi )": the stress step the unit-loss load set takes off the cable.
std::string unitLossNote(const PrestressCable& cable) {
  // Without a loss record the note still appears, with a unit loss of zero.
  const TendonPrestressLoss* tendon = RGenPrestress::findTendonLoss(&cable);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  return " (unit loss =  " + unitNumber(tendon != nullptr ? tendon->getUnitLoss() : 0.0, stress) + " " +
         stress.symbol + " )";
}

}  // namespace

// Writes one row per point record, with the length and the angle each shown both for the section
// and as a running total.
void RGenPrestress::writeCableGeometry(BridgeFrame* frame, PrestressCable* cable,
                                       const std::vector<TendonPointRecord>& points) {
  if (frame == nullptr || cable == nullptr || !hasChapter()) return;
  const int n = static_cast<int>(points.size());
  auto table =
      sectionTable(n + 4, 11, 3, 11.0, "Immediate PS Section Properties Before FE for ", *frame, *cable);
  for (int column : {6, 7, 8, 10}) table->setColumnWidth(column, 9.5);
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  const UnitColumn angle = load_case_report::userUnitColumn(unit_key::kAngle);
  table->setRow({"", "", "", "   Cable Point", "", "", "Cable Stress", "CABLE", "CUMM", "ANGLE.", "CUMM."},
                1);
  table->setRow({"Span", "Location", "X", "Y", "Z", "BEGIN", "END", "LENGTH", "LENGTH", "CHANGE", "ANGLE"},
                2);
  table->setRow({"", length.symbol, length.symbol, length.symbol, length.symbol, stress.symbol, stress.symbol,
                 length.symbol, length.symbol, angle.symbol, angle.symbol},
                3);
  for (int row = 1; row <= 3; ++row) table->setRowAlignment(row, ReportText::right);
  // The group heading sits in column 4, the middle of the X, Y and Z columns 3 to 5, so centring
  // it there makes it read as a heading over all three.
  table->setCellAlignment(1, 4, ReportText::centre);
  // The totals are kept in internal units and converted only for display, so rounding in the
  // printed cells does not build up.
  double cumulativeLength = 0.0;
  double cumulativeAngle = 0.0;
  SpanColumn spans;
  // Ten cells for an eleven-column table, as the span column is set separately. The vector is
  // reused for each row, so each pass must assign every cell or the previous row's text would
  // show.
  std::vector<std::string> cells(10);
  for (int k = 0; k < n; ++k) {
    const TendonPointRecord& record = points[static_cast<std::size_t>(k)];
    // The section's own share is added before its row is written. Lengths of 2, 3 and 4 therefore
    // print totals of 2, 5 and 9.
    cumulativeLength += record.tributaryLength;
    cumulativeAngle += record.deviationAngle;
    cells[0] = pointLocation(record.point);
    cells[1] = unitNumber(record.position.getX(), length);
    cells[2] = unitNumber(record.position.getY(), length);
    cells[3] = unitNumber(record.position.getZ(), length);
    // The back side of the point goes under BEGIN and the forward side under END.
    cells[4] = unitNumber(record.backStress, stress);
    cells[5] = unitNumber(record.forwardStress, stress);
    cells[6] = unitNumber(record.tributaryLength, length);
    cells[7] = unitNumber(cumulativeLength, length);
    cells[8] = unitNumber(record.deviationAngle, angle);
    cells[9] = unitNumber(cumulativeAngle, angle);
    // Two row counts are in play: body rows start after the headers, while alignment and cell text
    // count from the top of the table. For k = 0 that is body row 1 and table row 4.
    table->setBodyRow(k + 1, cells);
    table->setRowAlignment(k + 4, ReportText::right);
    table->setCellText(k + 4, 1, spans.next(record.point));
  }
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

// Writes the cable's direction on both sides of each point, so a change of direction at a point
// shows as a difference between the two groups of three columns.
void RGenPrestress::writePathTangentVectors(BridgeFrame* frame, PrestressCable* cable,
                                            const std::vector<TendonPointRecord>& points) {
  if (frame == nullptr || cable == nullptr || !hasChapter()) return;
  const int n = static_cast<int>(points.size());
  auto table =
      sectionTable(n + 3, 8, 3, 11.0, "Path Tangent Vectors for Cable Sections for ", *frame, *cable);
  // Direction cosines are shown like lengths, to six decimals whatever the user's precision.
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength, 6);
  table->setRow({"", "", "", "Beginning Cable Vector", "", "", "Ending Cable Vector", ""}, 1);
  table->setRow({"Span", "Location", "X", "Y", "Z", "X", "Y", "Z"}, 2);
  table->setRow({"", length.symbol, length.symbol, length.symbol, length.symbol, length.symbol, length.symbol,
                 length.symbol},
                3);
  table->setRowAlignment(1, ReportText::left);
  table->setRowAlignment(2, ReportText::right);
  table->setRowAlignment(3, ReportText::right);
  SpanColumn spans;
  // The location and two vectors of three components make seven cells; the span column is the
  // eighth.
  std::vector<std::string> cells(7);
  for (int k = 0; k < n; ++k) {
    const TendonPointRecord& record = points[static_cast<std::size_t>(k)];
    cells[0] = pointLocation(record.point);
    // The back direction fills the beginning vector and the forward direction the ending one, in
    // the order of the headings.
    cells[1] = unitNumber(record.backDirection.getX(), length);
    cells[2] = unitNumber(record.backDirection.getY(), length);
    cells[3] = unitNumber(record.backDirection.getZ(), length);
    cells[4] = unitNumber(record.forwardDirection.getX(), length);
    cells[5] = unitNumber(record.forwardDirection.getY(), length);
    cells[6] = unitNumber(record.forwardDirection.getZ(), length);
    table->setBodyRow(k + 1, cells);
    table->setRowAlignment(k + 4, ReportText::right);
    table->setCellText(k + 4, 1, spans.next(record.point));
  }
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

// Sets the immediate and the unit-loss force ratios side by side for both sides of each point. The
// title states the unit loss that the second of each pair refers to.
void RGenPrestress::writeSectionForceCoefficients(BridgeFrame* frame, PrestressCable* cable,
                                                  const std::vector<TendonPointRecord>& points) {
  if (frame == nullptr || cable == nullptr || !hasChapter()) return;
  const int n = static_cast<int>(points.size());
  auto table = sectionTable(n + 3, 6, 3, 12.0, "Section Force Coefficients for ", *frame, *cable,
                            unitLossNote(*cable));
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  // A factor of 1 and no symbol let unitNumber print the bare ratio, with seven decimals whatever
  // the user's settings.
  const UnitColumn coefficient{"", 1.0, 7};
  table->setRow({"", "", "", "Beginning of Section", "", "End of Section"}, 1);
  table->setRow({"Span", "Location", "Immediate", "Unit Loss", "Immediate", "Unit Loss"}, 2);
  table->setRow({"", length.symbol, "Force Coef.", "Force Coef.", "Force Coef.", "Force Coef."}, 3);
  for (int row = 1; row <= 3; ++row) table->setRowAlignment(row, ReportText::right);
  SpanColumn spans;
  std::vector<std::string> cells(5);
  for (int k = 0; k < n; ++k) {
    const TendonPointRecord& record = points[static_cast<std::size_t>(k)];
    cells[0] = pointLocation(record.point);
    // The cells run by side first and load set second: both back ratios, then both forward ratios.
    // This must match the two heading rows above.
    cells[1] = unitNumber(record.immediateBackRatio, coefficient);
    cells[2] = unitNumber(record.reducedBackRatio, coefficient);
    cells[3] = unitNumber(record.immediateForwardRatio, coefficient);
    cells[4] = unitNumber(record.reducedForwardRatio, coefficient);
    table->setBodyRow(k + 1, cells);
    table->setRowAlignment(k + 4, ReportText::right);
    table->setCellText(k + 4, 1, spans.next(record.point));
  }
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

// Writes the six load components of either load set at the begin anchor, at each point and at the
// end anchor. A data value of 0 selects the immediate loads and any other value the unit-loss
// loads.
void RGenPrestress::writeFEInputData(BridgeFrame* frame, PrestressCable* cable,
                                     const std::vector<TendonPointRecord>& points,
                                     const TendonPointRecord& begin, const TendonPointRecord& end, int data) {
  if (frame == nullptr || cable == nullptr || !hasChapter()) return;
  const int n = static_cast<int>(points.size());
  const bool immediate = data == 0;
  // The size is two header rows, two anchor rows and n points. With three points that makes seven
  // rows: the begin anchor in body row 1, the points in 2 to 4 and the end anchor in 5.
  auto table = sectionTable(n + 4, 8, 2, 13.0,
                            immediate ? "Immediate FE Input Data for " : "Unit Loss FE Input Data for ",
                            *frame, *cable, immediate ? std::string() : unitLossNote(*cable));
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  // The forces are per unit jacking force; the moments carry the lever arm's length.
  const UnitColumn force{"", 1.0, 7};
  const UnitColumn moment{length.symbol, length.factor, 7};
  table->setRow({"", "Location", "AX", "VY", "VZ", "TX", "MY", "MZ"}, 1);
  table->setRow({"", length.symbol, "", "", "", length.symbol, length.symbol, length.symbol}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  SpanColumn spans;
  std::vector<std::string> cells(7);
  // Shares cells and spans with the calls below through its captures, so the calls must follow the
  // printed order of the rows.
  auto write = [&](int bodyRow, const TendonPointRecord& record, bool anchor) {
    const SixValues& values = immediate ? record.immediateLoad : record.reducedLoad;
    cells[0] = pointLocation(record.point);
    // The first three components are forces and the last three moments, which decides the unit.
    // Cell 0 holds the location, so component k goes into cell k + 1.
    for (int k = 0; k < 6; ++k)
      cells[static_cast<std::size_t>(k + 1)] =
          unitNumber(values[static_cast<std::size_t>(k)], k < 3 ? force : moment);
    table->setBodyRow(bodyRow, cells);
    table->setRowAlignment(bodyRow + 2, ReportText::right);
    // Only the begin anchor forces its member name; a first point in the same member then shows a
    // blank.
    table->setCellText(bodyRow + 2, 1, anchor ? spans.first(record.point) : spans.next(record.point));
  };
  write(1, begin, true);
  for (int k = 0; k < n; ++k) write(k + 2, points[static_cast<std::size_t>(k)], false);
  // The end anchor uses the ordinary rule, so its member is named only when it differs from that
  // of the row above.
  write(n + 2, end, false);
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

// Asks the result router for the anchor-set series of the cable and prints them step by step, with
// stresses before and after anchoring for both jackings.
void RGenPrestress::writeAnchorSetCalculations(BridgeFrame* frame, PrestressCable* cable) {
  if (frame == nullptr || cable == nullptr || !hasChapter()) return;
  // The table starts with its three header rows alone and grows by one row per step. It has no
  // header column, so the step index is an ordinary cell.
  auto table = RGenPrestress::newTable(3, 6, 0, 3, 18.0);
  // "First" and " Jacking" (and "Second" and " Jacking") read as one heading over their pair.
  table->setCellAlignments(1, 3, 1, ReportText::right);
  table->setCellAlignments(1, 4, 1, ReportText::left);
  table->setCellAlignments(1, 5, 1, ReportText::right);
  table->setCellAlignments(1, 6, 1, ReportText::left);
  table->setTitle(ReportText("Immediate Anchor Set Calculations for " + frame->getName() + " " +
                                 abbreviateText(cable->getName(), 30, "end"),
                             tableTitleStyle));
  table->setTitleAlignment(tableTitleAlignment);
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength, 3);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  table->setRow({"Cable Step Index", "Cable Length", "First", " Jacking", "Second", " Jacking"}, 1);
  table->setRow({"", "", "Before Anchor", "After Anchor", "Before Anchor", "After Anchor"}, 2);
  table->setRow({"", length.symbol, stress.symbol, stress.symbol, stress.symbol, stress.symbol}, 3);

  TransportPrestress request;
  request.setProvider(ProviderKind::prestressLosses);
  // The request has to be complete before it is handed to ask, and the series are read from the
  // same object afterwards.
  request.setRequest(cable, nullptr, 13, 1);
  documentContext().results().ask(request);
  const TransportPrestress::AnchorSetSeries series = request.getAnchorSetSeries();
  std::size_t steps = 0;
  // The longest of the four stress series sets the number of rows; the length series, number 4, is
  // not counted. Sizes of 5, 5, 3 and 0 give five rows, and if all four are empty only the
  // headings are printed.
  for (std::size_t list = 0; list < 4; ++list) steps = std::max(steps, series[list].size());
  auto cell = [](const std::vector<double>& values, std::size_t i, const UnitColumn& unit) {
    // A series that ends early shows "N/A" in its remaining rows, which also keeps the index
    // within bounds.
    return i < values.size() ? unitNumber(values[i], unit) : std::string("N/A");
  };
  table->reserveRows(3 + static_cast<int>(steps));
  // Steps are numbered from 0. Series 4 holds the cable lengths, 0 and 1 the first jacking before
  // and after anchoring, and 2 and 3 the second.
  for (std::size_t i = 0; i < steps; ++i)
    table->addRow({std::to_string(i), cell(series[4], i, length), cell(series[0], i, stress),
                   cell(series[1], i, stress), cell(series[2], i, stress), cell(series[3], i, stress)});
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}
