/*
 * Reports the shear at the hinges inside spans for up to three loads: dead load, added dead load
 * and prestress. generate() finds out which of them are present, adds a note if there is one about
 * inactive loads, and has writeHingeTable() write a table for each span with hinges. The hinge
 * results arrive as a plain list of numbers that are matched to loads by order alone, so both
 * methods take the load flags from readLoadFlags().
 */
#include "reportgen/RGenHingeReaction.h"

#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "model/TransportHinge.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InactiveLoadNote.h"
#include "reportgen/LoadCaseReport.h"
#include "units/UnitKeys.h"

namespace {

// Each flag decides whether its load gets a row and whether values are taken from the results for
// it. All start as false, so a missing load manager or model counts as a load that is not there.
struct LoadFlags {
  bool dead = false;
  bool addedDead = false;
  bool prestress = false;
};

LoadFlags readLoadFlags() {
  LoadFlags flags;
  if (const LoadManager* loads = documentContext().loadManager()) {
    flags.dead = loads->isLoadTypeActive(0, -1);
    flags.addedDead = loads->isLoadTypeActive(1, -1);
  }
  // Prestress is judged by the cables in the model, not by the load manager's active load types.
  if (const BridgeModel* model = documentContext().bridgeModel())
    flags.prestress = model->hasPrestressCables();
  return flags;
}

}  // namespace

std::unique_ptr<ReportChapter> RGenHingeReaction::generate() {
  auto chapter = startChapter(ReportText::left);
  const LoadFlags flags = readLoadFlags();
  const std::string note = load_case_report::inactiveLoadNote(flags.dead, flags.addedDead);
  // The note goes in ahead of the early return below, so a chapter without any table can still
  // carry it.
  if (!note.empty()) {
    addBlankLines(*chapter, 2);
    chapter->add(ReportText(note, defaultReportStyle()));
  }
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr || !(flags.dead || flags.addedDead || flags.prestress)) return chapter;
  for (Span* span : links->spansInOrder())
    if (span->getNumHinges() != 0) writeHingeTable(*chapter, *span);
  return chapter;
}

void RGenHingeReaction::writeHingeTable(ReportChapter& chapter, Span& span) const {
  const int hinges = span.getNumHinges();
  // generate() already skips such spans, but the method is public and can be called directly.
  if (hinges == 0) return;
  TransportHinge request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(&span);
  documentContext().results().ask(request);
  const std::vector<double> values = request.getComponent(1);
  // Nothing has been added to the chapter yet, so a span without results leaves neither blank
  // lines nor an empty table.
  if (values.empty()) return;

  auto table = std::make_unique<ReportTable>(3, 3, 1, 3, 20.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setTitle(ReportText(abbreviateText(span.getName(), getReportWidth(), "mid"), tableTitleStyle));
  table->setTitleAlignment(ReportText::left);

  const load_case_report::UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce, 1);
  // The table keeps three columns in either case; with one hinge the third is filled with blanks.
  const bool two = hinges > 1;
  table->setRow({"Loads", "Hinge 1", two ? "Hinge 2" : " "}, 1);
  table->setRow({" ", "     VY", two ? "     VY" : " "}, 2);
  table->setRow({" ", force.symbol, two ? force.symbol : " "}, 3);
  for (int row = 1; row <= 3; ++row) table->setRowAlignment(row, ReportText::right);

  const LoadFlags flags = readLoadFlags();
  // Moves on only when a value is used, so a load that is absent takes up no place in the list.
  // With two hinges, dead load and prestress but no added dead load, DL reads values 0 and 1 and
  // PS reads 2 and 3. The order of the list below must therefore match the order of the results.
  std::size_t index = 0;
  for (const auto& [label, present] :
       {std::pair{"DL", flags.dead}, std::pair{"ADL", flags.addedDead}, std::pair{"PS", flags.prestress}}) {
    if (!present) continue;
    // One value per hinge and load; a shorter answer prints dashes rather than another load's.
    std::vector<std::string> cells{load_case_report::valueCell(values, index++, force, 1.0, false)};
    cells.push_back(two ? load_case_report::valueCell(values, index++, force, 1.0, false) : " ");
    const int row = table->addRow(cells);
    table->setCellText(row, 1, label);
    table->setRowAlignment(row, ReportText::right);
  }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
