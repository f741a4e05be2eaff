/*
 * Sets the order of the prestress report and builds the design summary table; the other tables
 * come from builders that append to the same chapter. generate() starts the chapter and runs one
 * of two bodies according to the mode. The summary body writes notes for all cables first, then
 * tables cable by cable and frame by frame, and last the tables for all frames together. The
 * details body goes through the same frames and cables with the tendon geometry and FE input. The
 * design summary is static and takes its chapter as an argument, so another report can use it
 * without an object of this class.
 */
#include "reportgen/RGenPrestress.h"

#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/BridgeFrame.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesigner.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "spec/Specification.h"
#include "units/UnitKeys.h"

RGenPrestress::RGenPrestress(ResultInfo* item) : ReportGenBase(item) {}

RGenPrestress::~RGenPrestress() = default;

void RGenPrestress::setMode(const std::string& mode) {
  // Since unknown text is dropped here and the mode starts as Summary, generate() always finds one
  // of its two branches.
  if (mode == "Summary" || mode == "Details") mode_ = mode;
}

std::unique_ptr<ReportChapter> RGenPrestress::generate() {
  chapter_ = startChapter(ReportText::centre);
  if (mode_ == "Summary") {
    writeDesignSummary();
    writeSummary();
  } else if (mode_ == "Details") {
    writeDetails();
  }
  // Handing over the member empties it, so hasChapter() is false again and a line feed requested
  // later does nothing.
  return std::move(chapter_);
}

void RGenPrestress::writeLineFeed(int lines) {
  if (hasChapter()) addBlankLines(chapter(), lines);
}

void RGenPrestress::writeDesignSummary() {
  // Without a design summary the notes still start below the heading, not on its line.
  if (hasChapter() && !appendDesignSummary(chapter())) writeLineFeed(2);
}

bool RGenPrestress::appendDesignSummary(ReportChapter& chapter) {
  const AppManager* document = documentContext().document();
  const PSdesigner* designer = document != nullptr ? document->getPSdesigner() : nullptr;
  // Returns before the chapter is touched, so on false the caller decides what spacing to add.
  if (designer == nullptr) return false;

  auto table = RGenPrestress::newTable(2, 4, 0, 2, 11.0);
  table->setColumnWidth(1, 20.0);
  using load_case_report::UnitColumn;
  const UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  table->setTitle(ReportText("Prestress Design Summary", tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  table->setRow({"Frame", "P-jack", "f'c", "f'ci"}, 1);
  table->setRow({"", force.symbol, stress.symbol, stress.symbol}, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  const std::vector<FramePrestressLoss*> frames = designer->getDesignItems();
  const std::vector<double> pjack = designer->getDesignedPjack();
  const std::vector<double> fc = designer->getDesignedFc();
  const std::vector<double> fci = designer->getDesignedFci();
  // The jacking force decides the whole table: if it was not found, the f'c and f'ci results are
  // not shown either, and a single message replaces the frame rows. The table is added and true
  // returned in both cases.
  if (designer->isDesignSuccessful()) {
    const bool fcFound = designer->isFcDesignSuccessful();
    const bool fciFound = designer->isFciDesignSuccessful();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Not Found is the default that a successful stage overwrites. With P-jack and f'c found but
      // f'ci not, a row shows the name, two values and Not Found in the last cell.
      std::vector<std::string> cells{"", "Not Found", "Not Found", "Not Found"};
      cells[0] = abbreviateText(frames[i]->getName(), 20, "end");
      cells[1] = load_case_report::valueCell(pjack, i, force, 1.0, false);
      if (fcFound) cells[2] = load_case_report::valueCell(fc, i, stress, 1.0, false);
      if (fciFound) cells[3] = load_case_report::valueCell(fci, i, stress, 1.0, false);
      const int row = table->addRow(cells);
      table->setRowAlignment(row, ReportText::right);
    }
    table->addRow({"", "", "", ""});
    table->addRow(
        {"Note:  All final computations are based on user supplied values for f'c and f'ci.", "", "", ""});
    table->addRow(
        {"The design values for f'c and f'ci are meant to guide the user to a final description of the "
         "model.",
         "", "", ""});
  } else {
    const int row = table->addRow(
        {"Design P-jack was not found - other PS design data will also be invalid", "", "", ""});
    table->setRowAlignment(row, ReportText::right);
  }
  table->setColumnAlignment(1, ReportText::left);
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
  return true;
}

void RGenPrestress::writeSummary() {
  const Specification* specification = documentContext().specification();
  const std::vector<BridgeFrame*> frames = getPrestressedFrames();
  const std::size_t n = frames.size();
  // A pass of its own, so that the notes of all cables of all frames stand together before the
  // first table. A null cable asks getNextCable for the first one, and a null answer ends the
  // loop.
  for (BridgeFrame* frame : frames)
    for (PrestressCable* cable = getNextCable(frame, nullptr); cable != nullptr;
         cable = getNextCable(frame, cable))
      writePrestressNotes(frame, cable, specification);
  for (BridgeFrame* frame : frames) {
    // Displacements and responses per cable are written only when the frame has several cables;
    // with a single cable the tables at frame level have to serve.
    const bool multi = frame->getCables().size() > 1;
    for (PrestressCable* cable = getNextCable(frame, nullptr); cable != nullptr;
         cable = getNextCable(frame, cable)) {
      writeInputCableProperties(frame, cable);
      writeCalculatedCableProperties(frame, cable);
      writeCablePathTable(frame, cable, 1);
      writeCablePathTable(frame, cable, 0);
      writeForceCoefficients(frame, cable);
      writeTendonStressCheck(frame, cable);
      if (multi) {
        for (int phase : {0, 1}) {
          writePSDisplacements(frame, cable, phase);
          writePSResponse(frame, cable, phase, 1);
        }
      }
      writeLineFeed(4);
    }
    // Phase 0 is written before phase 1. Displacements are written for each frame, but the frame
    // response only when there are several frames. With one frame, its response appears only in
    // the tables for all frames at the end.
    for (int phase : {0, 1}) {
      writePSDisplacements(frame, nullptr, phase);
      if (n > 1) writePSResponse(frame, nullptr, phase, 0);
    }
    if (n > 1) writeSecondaryEffects(frame, 0);
    // The table of time-dependent losses belongs to LFD specifications; without a specification it
    // is left out.
    if (specification != nullptr && specification->getSpecType() == Specification::kLFD)
      writeTimeDependentLosses(frame);
    writeLineFeed(4);
  }
  // Scope 2 takes no frame, hence the null pointers. These calls stand outside the frame loop and
  // are made even when no frame holds a cable.
  writePSResponse(nullptr, nullptr, 0, 2);
  writeLineFeed(4);
  writePSResponse(nullptr, nullptr, 1, 2);
  writeLineFeed(4);
  writeSecondaryEffects(nullptr, 2);
  writeLineFeed(4);
}

void RGenPrestress::writeDetails() {
  const Specification* specification = documentContext().specification();
  for (BridgeFrame* frame : getPrestressedFrames()) {
    for (PrestressCable* cable = getNextCable(frame, nullptr); cable != nullptr;
         cable = getNextCable(frame, cable)) {
      // Each response is written twice, in global and then in local coordinates.
      writePrimaryResponse(frame, cable, 0, 0);
      writePrimaryResponse(frame, cable, 0, 1);
      // A cable without its loss object has no tendon tables; its chapter goes on.
      if (const TendonPrestressLoss* tendon = findTendonLoss(cable)) {
        const std::vector<TendonPointRecord>& points = tendon->getPointRecords();
        writeCableGeometry(frame, cable, points);
        writePathTangentVectors(frame, cable, points);
        writeSectionForceCoefficients(frame, cable, points);
        // The same points and anchors go in twice: first for the immediate load set, then for the
        // unit loss.
        writeFEInputData(frame, cable, points, tendon->getBeginAnchor(), tendon->getEndAnchor(), 0);
        writeFEInputData(frame, cable, points, tendon->getBeginAnchor(), tendon->getEndAnchor(), 1);
        writeAnchorSetCalculations(frame, cable);
      }
      writeLineFeed(4);
    }
    // Called for each frame whatever the specification, which is passed on even when null, so the
    // builder must cope with that.
    writeTimeDependentLossDetail(frame, specification);
    writePrimaryResponse(frame, nullptr, 1, 0);
    writePrimaryResponse(frame, nullptr, 1, 1);
    writeLineFeed(4);
  }
}
