/*
 * Reports the concrete stress checks point by point: a fixed legend, then one table per frame of
 * the model. For each result point of a frame a request goes to the code-check provider, and the
 * checks in its answer become table rows under a heading that locates the point. The checks are
 * not recomputed here; values, limits, differences and statuses are printed as the answer holds
 * them, with stresses scaled to the user's unit. Only the number of decimals is decided here, row
 * by row.
 */
#include "reportgen/RGenPSstress.h"

#include <vector>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "formulas/PointStressChecks.h"
#include "formulas/ResultCheck.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/TransportPSResults.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "units/UnitKeys.h"

namespace {

// The check's status as a reader can trust it: a check not evaluated never reads as passed.
std::string statusText(int status) {
  switch (status) {
    case 1:
      return "NA";
    case 2:
      return "OK";
    case 3:
      return "NG";
    default:
      return "?";
  }
}

}  // namespace

RGenPSstress::RGenPSstress(ResultInfo* item) : ReportGenBase(item) {}

// Compares the printed texts, not the numbers, because the reader sees only the texts. With 2
// decimals, a failing value of 0.002 against a limit of 0 gives 0.00 twice; at 3 decimals the
// texts are 0.002 and 0.000, so 3 is returned. A difference that still does not show after four
// extra decimals falls back to the column's own decimals.
int RGenPSstress::rowDecimals(const ResultCheck& check, double factor, int decimals) {
  constexpr int kMostExtraDecimals = 4;
  // Rows that do not fail keep the column's decimals, even when value and limit print alike.
  if (!check.isNG()) return decimals;
  const double value = check.getValue() * factor;
  const double limit = check.getLimit() * factor;
  if (formatReal(value, decimals) != formatReal(limit, decimals)) return decimals;
  for (int more = decimals + 1; more <= decimals + kMostExtraDecimals; ++more)
    if (formatReal(value, more) != formatReal(limit, more)) return more;
  return decimals;
}

RGenPSstress::~RGenPSstress() = default;

std::unique_ptr<ReportChapter> RGenPSstress::generate() {
  chapter_ = startChapter(ReportText::centre);
  // The legend cites the LRFD articles whatever the specification: the checks are the same.
  const char* legend[11] = {"Prestress Check - LRFD 5.9.2.3",
                            "Temporary Stresses Before Losses",
                            "     Initial Comp (stage 1) - 5.9.2.3.1a",
                            "     Initial Tens (stage 1) - 5.9.2.3.1b",
                            "Stresses at Service Limit State After Losses",
                            "     Final Comp 5.9.2.3.2a",
                            "           (Permanent) : DL, ADL, PS",
                            "           (ALL LOADS) : DL,ADL,PS,LL,TU",
                            "     Final Tens 5.9.2.3.2b",
                            "           (ALL LOADS) : DL,ADL,PS,LL,TU",
                            "           (DL+ADL+PS) : DL,ADL,PS"};
  // The first legend line is set two line feeds below the heading, the others one below the line
  // before. The bound must match the array size.
  for (int line = 0; line < 11; ++line) {
    addBlankLines(*chapter_, line == 0 ? 2 : 1);
    chapter_->add(ReportText(legend[line], defaultReportStyle()));
  }
  // Without a model the chapter holds the legend alone.
  if (const BridgeModel* model = documentContext().bridgeModel())
    for (const BridgeFrame* frame : model->getFrames())
      if (frame != nullptr) writeFrameStressChecks(*frame);
  return std::move(chapter_);
}

void RGenPSstress::writeFrameStressChecks(const BridgeFrame& frame) {
  if (chapter_ == nullptr) return;
  using load_case_report::UnitColumn;
  const UnitColumn length = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  auto table = RGenPrestress::newTable(3, 8, 1, 3, 11.0);
  table->setColumnWidth(7, 13.0);
  table->setTitle(ReportText(abbreviateText(frame.getName(), getReportWidth(), "end"), tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  table->setRow({"", "Check", "Actual", "Allowable", "Difference", "", "", ""}, 1);
  table->setRow({"Location", "Type", "Stress", "Stress", "in Stress", "Status", "Control", "Comments"}, 2);
  table->setRow({length.symbol, "", stress.symbol, stress.symbol, stress.symbol, "", "", ""}, 3);
  for (int row = 1; row <= 3; ++row) table->setRowAlignment(row, ReportText::right);

  std::vector<BridgePoint*> points;
  frame.getBridgePoints(points, true, 1);
  bool results = false;
  for (BridgePoint* point : points) {
    // A new request for each point, so that no answer of an earlier point can be taken for this
    // one's.
    TransportPSResults request;
    request.setProvider(ProviderKind::codeChecks);
    request.setPoint(point);
    documentContext().results().ask(request);
    const PointStressChecks* found = request.getResult();
    if (found == nullptr) continue;
    // Set before the test for empty checks: a frame whose points answered but hold no checks still
    // gets its table, with the headings only.
    results = true;
    const std::vector<ResultCheck> checks = found->getChecks();
    const std::vector<std::string> labels = found->getLabels();
    if (checks.empty()) continue;
    table->setRowAlignment(table->addRow({"", "", "", "", "", "", ""}), ReportText::right);
    // The table has one header column, so the seven cells passed to addRow fill columns 2 to 8.
    // The location goes into column 1 separately, on a heading row of its own above the point's
    // checks.
    const int heading = table->addRow({"", "", "", "", "", "", ""});
    table->setCellText(heading, 1, point->getDescription(false, true, true, 30));
    table->setRowAlignment(heading, ReportText::left);
    for (std::size_t k = 0; k < checks.size(); ++k) {
      const ResultCheck& check = checks[k];
      // One precision serves the value, the limit and the difference of a row, so the three
      // figures can be compared with each other.
      const int decimals = rowDecimals(check, stress.factor, stress.decimals);
      // There may be fewer labels than checks; a check without a label leaves its Control cell
      // blank.
      const int row = table->addRow(
          {check.getName(), formatReal(check.getValue() * stress.factor, decimals),
           formatReal(check.getLimit() * stress.factor, decimals),
           formatReal(check.getDifference() * stress.factor, decimals), statusText(check.getStatus()),
           k < labels.size() ? labels[k] : std::string(), check.getRemark()});
      table->setRowAlignment(row, ReportText::right);
    }
  }
  // Nothing has been added to the chapter yet, so a frame without results leaves neither a table
  // nor blank lines.
  if (!results) return;
  table->setColumnAlignment(1, ReportText::left);
  table->setColumnAlignment(2, ReportText::left);
  table->setColumnAlignment(6, ReportText::centre);
  table->setColumnAlignment(7, ReportText::left);
  table->setColumnAlignment(8, ReportText::left);
  table->setColumnWidth(2, 28.0);
  addBlankLines(*chapter_, 2);
  chapter_->add(std::move(table));
}
