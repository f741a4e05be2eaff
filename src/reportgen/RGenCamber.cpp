/*
 * Builds a chapter that opens with notes on how camber is formed and then gives one table for each
 * span. generate() decides from the active loads and the presence of prestress cables which notes
 * appear and whether tables follow. writeCamberTable() gets its four value columns from a single
 * request to the load manager, as one flat list read in blocks, and adds a warning below the table
 * where a section shape carries factors.
 */
#include "reportgen/RGenCamber.h"

#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "model/TransportDisplacement.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InactiveLoadNote.h"
#include "reportgen/LoadCaseReport.h"
#include "sections/BaseShape.h"
#include "units/UnitKeys.h"

namespace {

// The camber answer holds four blocks (camber, dead load, added dead load, prestress) of one
// value per quarter point.
constexpr std::size_t kBlockStride = 5;

// The line feed goes in ahead of the text, so blankLines sets the space above it: callers pass 2
// to start a group of lines and 1 to continue it.
void addNoteLine(ReportChapter& chapter, const std::string& text, int blankLines) {
  chapter.add(ReportLineFeed(blankLines, defaultReportStyle()));
  chapter.add(ReportText(text, defaultReportStyle()));
}

}  // namespace

std::unique_ptr<ReportChapter> RGenCamber::generate() {
  auto chapter = startChapter(ReportText::left);
  const LoadManager* loads = documentContext().loadManager();
  const BridgeModel* model = documentContext().bridgeModel();
  const bool dead = loads != nullptr && loads->isLoadTypeActive(0, -1);
  const bool addedDead = loads != nullptr && loads->isLoadTypeActive(1, -1);
  const bool prestress = model != nullptr && model->hasPrestressCables();

  // The multiplier in the text is 3 with cables and 4 without. No camber is computed here, the
  // values come from the load manager, so a change to the formula there has to be repeated in
  // these texts.
  const std::vector<std::string> notes =
      prestress ? std::vector<std::string>{"Camber is based on unfactored displacements",
                                           "and this equation:  (DL + ADL + PS) * 3",
                                           "PS displacements are after long term losses",
                                           "Positive camber indicates net downward deflection",
                                           "DL,ADL,PS displacements do not include creep"}
                : std::vector<std::string>{"Camber is based on unfactored displacements",
                                           "and this equation:  (DL + ADL) * 4",
                                           "Positive camber indicates net downward deflection",
                                           "DL,ADL displacements do not include creep"};
  for (std::size_t i = 0; i < notes.size(); ++i) addNoteLine(*chapter, notes[i], i == 0 ? 2 : 1);
  const std::string inactive = load_case_report::inactiveLoadNote(dead, addedDead);
  if (!inactive.empty()) addNoteLine(*chapter, inactive, 2);

  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  // The notes are already in the chapter at this point, so a bridge with none of the three loads
  // still gets them. One of the three is enough for the tables.
  if (links == nullptr || !(dead || addedDead || prestress)) return chapter;
  for (Span* span : links->spansInOrder())
    writeCamberTable(*chapter, *span);
  return chapter;
}

void RGenCamber::writeCamberTable(ReportChapter& chapter, Span& span) const {
  auto table = std::make_unique<ReportTable>(2, 5, 1, 2, 15.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setTitle(ReportText(abbreviateText(span.getName(), getReportWidth(), "mid"), tableTitleStyle));
  table->setTitleAlignment(ReportText::left);

  const load_case_report::UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);
  // Camber and displacements start as copies of the location column, so the whole table shares one
  // length unit and one factor. Only the decimals differ: 2 for camber, 3 for displacements.
  load_case_report::UnitColumn camber = location;
  camber.decimals = 2;
  load_case_report::UnitColumn displacement = location;
  displacement.decimals = 3;
  table->setRow({"Location", "Camber", "DL", "ADL", "PS"}, 1);
  table->setRow(std::vector<std::string>(5, location.symbol), 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  TransportDisplacement request;
  request.setProvider(ProviderKind::loadManager);
  request.setMember(&span);
  request.setLoadType(DisplacementLoad::camber);
  documentContext().results().ask(request);
  const std::vector<double> distances = request.getDistances();
  // Downward is negative in the answer and positive in the table.
  std::vector<double> values = request.getComponent(1);
  // This turns all four blocks at once, before any cell is read, so camber and its parts keep
  // matching signs: -0.05 becomes 0.05 in each.
  for (double& value : values) value = -value;

  static const char* const kLabels[] = {" (0.00L)", " (0.25L)", " (0.50L)", " (0.75L)", " (1.00L)"};
  for (std::size_t k = 0; k < distances.size(); ++k) {
    std::vector<std::string> cells{load_case_report::valueCell(values, k, camber, 1.0, false)};
    // The value of a block at point k is at k + block * 5. For the middle of the span, k = 2,
    // camber is at 2 and DL, ADL and PS are at 7, 12 and 17.
    for (std::size_t block = 1; block <= 3; ++block)
      cells.push_back(
          load_case_report::valueCell(values, k + block * kBlockStride, displacement, 1.0, false));
    const int row = table->addRow(cells);
    // The labels cover five points; the test on k keeps a longer answer from reading past them,
    // and such a row shows its distance alone.
    table->setCellText(
        row, 1, formatReal(distances[k] * location.factor, location.decimals) + (k < 5 ? kLabels[k] : ""));
    table->setRowAlignment(row, ReportText::right);
  }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));

  bool modified = false;
  // One shape with factors is enough to mark the span, and null shapes are passed over.
  for (const BaseShape* shape : span.getSectionShapes())
    modified = modified || (shape != nullptr && shape->hasFactors());
  // These lines are added to the chapter after the table, so they stand below the span they speak
  // of and ahead of the next one.
  if (modified)
    for (const char* line :
         {"This span has cracked section properties", "that affect camber calculations.  Camber",
          "should be based on the whole section"})
      addNoteLine(chapter, line, 1);
}
