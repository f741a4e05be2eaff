// The frame tables of the long-term losses: the losses by kind at each location of the frame,
// and the concrete stresses at the tendons they were worked out from.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "prestress/FramePrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "spec/Specification.h"
#include "units/UnitKeys.h"

namespace {

using load_case_report::UnitColumn;

// Starts a table with two header columns, for span and location, and two heading rows. The column
// count includes those two, so 8 columns leave 6 for values.
std::unique_ptr<ReportTable> lossTable(int columns, const std::string& title) {
  auto table = RGenPrestress::newTable(2, columns, 2, 2, 11.0);
  table->setTitle(ReportText(title, ReportGenBase::tableTitleStyle));
  table->setTitleAlignment(RGenPrestress::tableTitleAlignment);
  return table;
}

// Appends the location's row: its values, then the span (named where it changes) and location.
void addLocationRow(ReportTable& table, const BridgePoint* point, const std::vector<std::string>& values,
                    std::string& previousSpan) {
  // A missing point, or a point without a member, gives an empty span name.
  std::string span = point != nullptr && point->getMember() != nullptr
                         ? abbreviateText(point->getMember()->getName(), 20, "end")
                         : std::string();
  // The name appears on the first row of a run only: points in A, A, B read "A", "", "B". An empty
  // name is remembered too, so a row without a member makes the next row name its span again. The
  // caller starts previousSpan empty and passes the same string for the whole table, with the
  // points grouped by span.
  if (span == previousSpan)
    span.clear();
  else
    previousSpan = span;
  // The values come without the two header columns, which are then filled by number: 1 for the
  // span and 2 for the location.
  const int row = table.addRow(values);
  table.setCellText(row, 1, span);
  table.setCellText(row, 2, point != nullptr ? point->getDescription(true, false, false, 0) : std::string());
  table.setRowAlignment(row, ReportText::right);
}

// Converts from the internal unit to the one in the heading, then formats. Values have to arrive
// unconverted, or the factor would be applied twice.
std::string number(double internal, const UnitColumn& unit) {
  return formatReal(internal * unit.factor, unit.decimals);
}

}  // namespace

// Writes one row for each point of the frame, with the losses by kind, their total and the
// record's message, and closes with a row of values that hold for the whole frame.
void RGenPrestress::writeTimeDependentLosses(BridgeFrame* frame) {
  const FramePrestressLoss* losses = findFrameLoss(frame);
  // The frame is tested here because its name goes into the title; without a loss object or a
  // chapter no table is started.
  if (frame == nullptr || losses == nullptr || !hasChapter()) return;
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  auto table = lossTable(8, "Time Dependent Losses (All Paths in " + frame->getName() + ")");
  // Column 4 holds "Elastic Shortening", the longest heading, and is set wider than the 11.0 used
  // for the rest.
  table->setColumnWidth(4, 17.0);
  table->setRow(
      {"Span", "Location", "Shrinkage", "Elastic Shortening", "Creep", "Relaxation", "Total", "Error"}, 1);
  table->setRow(
      {"", length.symbol, stress.symbol, stress.symbol, stress.symbol, stress.symbol, stress.symbol, ""}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  std::vector<BridgePoint*> points;
  frame->getBridgePoints(points, true, 1);
  const std::map<const BridgePoint*, TimeDependentLoss>& records = losses->getTimeDependentLosses();
  // Two heading rows, one row for each point and the closing summary row.
  table->reserveRows(3 + static_cast<int>(points.size()));
  std::string previousSpan;
  // Stands in for points that have no record, so they keep their row. It lives outside the loop
  // because the reference below may be bound to it.
  const TimeDependentLoss none;
  for (const BridgePoint* point : points) {
    const auto found = records.find(point);
    const TimeDependentLoss& loss = found != records.end() ? found->second : none;
    // Summed before conversion and rounding, so it can differ from the sum of the printed cells:
    // four losses of 1.004 each print as 1.00 at two decimals, while their total prints as 4.02.
    const double total =
        loss.shrinkageLoss + loss.elasticShorteningLoss + loss.creepLoss + loss.relaxationLoss;
    addLocationRow(*table, point,
                   {number(loss.shrinkageLoss, stress), number(loss.elasticShorteningLoss, stress),
                    number(loss.creepLoss, stress), number(loss.relaxationLoss, stress),
                    number(total, stress), loss.message},
                   previousSpan);
  }
  // The six cells fill the value columns, with a blank after each text: fcir lands in column 3,
  // fcds in column 5 and the average loss in column 7. The header columns of this row stay unset.
  const int row = table->addRow({"fcir = " + number(losses->getFcir(), stress), "",
                                 "fcds = " + number(losses->getFcds(), stress), "",
                                 "Average Loss = " + number(losses->getAverageLoss(), stress), ""});
  table->setRowAlignment(row, ReportText::right);
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}

// Writes the tendon-level stresses behind the losses. The column set depends on the specification
// type, and headings, column count and row values have to change together.
void RGenPrestress::writeTimeDependentLossDetail(BridgeFrame* frame, const Specification* specification) {
  const FramePrestressLoss* losses = findFrameLoss(frame);
  const BridgeModel* model = documentContext().bridgeModel();
  if (frame == nullptr || losses == nullptr || model == nullptr || !hasChapter()) return;
  // A null specification is allowed and leads to the short, three-column form.
  const bool lfd = specification != nullptr && specification->getSpecType() == Specification::kLFD;
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  // The count is the two header columns plus the values pushed below: 2 + 3 for LFD, 2 + 1
  // otherwise.
  auto table = lossTable(lfd ? 5 : 3, "Time Dependent Loss Detail values for Frame " + frame->getName());
  if (lfd) {
    table->setRow({"Span", "Location", "fcir", "fcdg", "FR"}, 1);
    table->setRow({"", length.symbol, stress.symbol, stress.symbol, stress.symbol}, 2);
  } else {
    table->setRow({"Span", "Location", "fcir"}, 1);
    table->setRow({"", length.symbol, stress.symbol}, 2);
  }
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  // Every superstructure point of the bridge: those outside the frame read as zeros.
  const std::vector<BridgePoint*> points = model->getBridgePoints(frame, 0);
  const std::map<const BridgePoint*, TendonLevelStress>& records = losses->getLossDetails();
  table->reserveRows(2 + static_cast<int>(points.size()));
  std::string previousSpan;
  // Supplies the row of a point that the loss details do not hold, and has to outlive the
  // references bound to it in the loop.
  const TendonLevelStress none;
  for (const BridgePoint* point : points) {
    const auto found = records.find(point);
    const TendonLevelStress& detail = found != records.end() ? found->second : none;
    // The value under fcir is common to both forms and comes first.
    std::vector<std::string> values{number(detail.prestressStress, stress)};
    // These two follow in heading order, fcdg and then FR. Pushing them for the short form would
    // give the row more values than the table has columns for.
    if (lfd) {
      values.push_back(number(detail.addedDeadLoadStress, stress));
      values.push_back(number(detail.stressReserve, stress));
    }
    addLocationRow(*table, point, values, previousSpan);
  }
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}
