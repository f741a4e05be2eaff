/*
 * Builds the chapter that traces a prestress design: the shared summary table first, then a table
 * with one row per recorded trial. generate() starts the chapter in a member, the two writers
 * append to it, and the finished chapter is handed over at the end. The history table keeps the
 * records in their stored order and treats a run of equal design types as one stage, adding
 * closing rows where the type changes. Forces and stresses are scaled to the user's units as they
 * are printed.
 */
#include "reportgen/RGenPShistory.h"

#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/BridgePoint.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesignInfo.h"
#include "prestress/PSdesigner.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "units/UnitKeys.h"

namespace {

std::string frameName(const FramePrestressLoss* frame) {
  return frame != nullptr ? abbreviateText(frame->getName(), 20, "end") : std::string();
}

}  // namespace

RGenPShistory::RGenPShistory(ResultInfo* item) : ReportGenBase(item) {}

// Defined here because the header only forward-declares ReportChapter, and destroying the
// unique_ptr member needs the complete type.
RGenPShistory::~RGenPShistory() = default;

std::unique_ptr<ReportChapter> RGenPShistory::generate() {
  // The chapter must exist before the writers run, since both do nothing while chapter_ is null.
  chapter_ = startChapter(ReportText::centre);
  writeDesignSummary();
  writeDesignHistory();
  // The explicit move is needed because chapter_ is a member. It leaves chapter_ null, so a writer
  // called afterwards adds nothing until generate() runs again.
  return std::move(chapter_);
}

void RGenPShistory::writeDesignSummary() {
  if (chapter_ != nullptr) RGenPrestress::appendDesignSummary(*chapter_);
}

void RGenPShistory::writeDesignHistory() {
  const AppManager* document = documentContext().document();
  const PSdesigner* designer = document != nullptr ? document->getPSdesigner() : nullptr;
  if (designer == nullptr || chapter_ == nullptr) return;
  const std::vector<const PSdesignInfo*> history = designer->getDesignHistory();
  // An empty history adds no table, and returning here is what makes history.front() valid further
  // down.
  if (history.empty()) return;

  using load_case_report::UnitColumn;
  const UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  auto table = RGenPrestress::newTable(2, 11, 0, 2, 11.0);
  const double widths[11] = {11.0, 5.0, 9.0, 8.0, 8.0, 9.0, 3.0, 7.0, 17.0, 14.0, 20.0};
  for (int column = 1; column <= 11; ++column) table->setColumnWidth(column, widths[column - 1]);
  table->setTitle(ReportText("Prestress Design History", tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  table->setRow({"Frame", "Design", "P-jack", "f'c", "f'ci", "Diff in", "", "Controlling Info", "",
                 "Controlling", "Controlling"},
                1);
  table->setRow({"", "Target", force.symbol, stress.symbol, stress.symbol, "Stress", "", "Status", "Location",
                 "Case", "Stress Check"},
                2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  // The four lists are read by one index: entry j of each value list belongs to frame j.
  const std::vector<FramePrestressLoss*> frames = designer->getDesignItems();
  const std::vector<double> pjack = designer->getDesignedPjack();
  const std::vector<double> fc = designer->getDesignedFc();
  const std::vector<double> fci = designer->getDesignedFci();
  // The closing rows of a stage: each design frame's value found, or the stage's failure.
  auto closeStage = [&](const std::string& target) {
    for (std::size_t j = 0; j < frames.size(); ++j) {
      std::vector<std::string> cells(11);
      cells[0] = frameName(frames[j]);
      cells[1] = target;
      // Each target reads its own success flag and fills its own column: for fpc that is f'c in
      // column 4, while P-jack and f'ci stay blank. The flag covers the whole stage, so its frames
      // all get the same status, and on failure the value cell stays blank too.
      if (target == "pjack") {
        const bool found = designer->isDesignSuccessful();
        if (found) cells[2] = load_case_report::valueCell(pjack, j, force, 1.0, false);
        cells[7] = found ? "Designed value" : "Unable to design P-jack";
      } else if (target == "fpc") {
        const bool found = designer->isFcDesignSuccessful();
        if (found) cells[3] = load_case_report::valueCell(fc, j, stress, 1.0, false);
        cells[7] = found ? "Designed value" : "Unable to design f'c";
      } else if (target == "fci") {
        const bool found = designer->isFciDesignSuccessful();
        if (found) cells[4] = load_case_report::valueCell(fci, j, stress, 1.0, false);
        cells[7] = found ? "Designed value" : "Unable to design f'ci";
      }
      table->setRowAlignment(table->addRow(cells), ReportText::right);
    }
  };
  std::string previous = history.front()->getDesignType();
  for (std::size_t i = 0; i < history.size(); ++i) {
    const PSdesignInfo& record = *history[i];
    // With the types pjack, pjack, fpc, the third record closes pjack: one row per design frame, a
    // blank row, and only then the fpc trial itself. The stage closed is the previous one, not the
    // one this record begins.
    if (i > 0 && record.getDesignType() != previous) {
      closeStage(previous);
      table->addRow(std::vector<std::string>(11));
    }
    // A trial no check applied to has no controlling location.
    const BridgePoint* location = record.getLocation();
    const int row = table->addRow(
        {frameName(record.getFrameLoss()), record.getDesignType(),
         formatReal(record.getPjack() * force.factor, force.decimals),
         formatReal(record.getFc() * stress.factor, stress.decimals),
         formatReal(record.getFci() * stress.factor, stress.decimals),
         formatReal(record.getStressDifference() * stress.factor, stress.decimals), "", record.getStatus(),
         location != nullptr ? location->getDescription(true, false, true, 20) : std::string(),
         record.getLoadCase(), record.getStressCheck()});
    table->setRowAlignment(row, ReportText::right);
    previous = record.getDesignType();
  }
  if (previous == "fci") closeStage(previous);
  // The text columns are set left. Columns 3 to 6 hold the figures, which are right-aligned by
  // their rows, and column 7 is an empty spacer.
  for (int column : {1, 2, 8, 9, 10, 11}) table->setColumnAlignment(column, ReportText::left);
  addBlankLines(*chapter_, 2);
  chapter_->add(std::move(table));
}
