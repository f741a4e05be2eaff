// The per-cable data of the prestress summary: the notes on the cable's governing values, its
// input echoed, and what the loss computation derived for it.
#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "formulas/ConcreteSpecification.h"
#include "model/BridgeFrame.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "units/UnitKeys.h"

namespace {

using load_case_report::UnitColumn;

// The value in the unit with its decimals (the unit's own for none), optionally followed by the
// unit symbol.
std::string value(double internal, const UnitColumn& unit, bool symbol = true, int decimals = -1) {
  // A decimals of zero or more overrides the unit's own precision, so 0 is a real request for no
  // decimals, while the default -1 falls back to unit.decimals.
  const std::string number = formatReal(internal * unit.factor, decimals >= 0 ? decimals : unit.decimals);
  return symbol ? number + " " + unit.symbol : number;
}

// Only 0 and 1 have a name. Callers pass -1 when the cable has no prestress material, which lands
// on "Not set" along with every other value.
std::string relaxText(int kind) {
  return kind == 0 ? "Lowlax" : kind == 1 ? "Relieved" : "Not set";
}

std::string stressingEndText(int end) {
  switch (end) {
    case PrestressCable::BOTH:
      return "Both end stressing";
    case PrestressCable::BEGIN:
      return "Beginning end stressing";
    case PrestressCable::END:
      return "End stressing";
    default:
      // An unknown end code gives an empty text, so the cell that holds it stays blank and the
      // rest of its row still prints.
      return {};
  }
}

// Only the cable's name is shortened, to 40 characters; the frame's name goes into the title in
// full.
std::string cableTitle(const std::string& what, const PrestressCable& cable, const BridgeFrame& frame) {
  return what + " for " + abbreviateText(cable.getName(), 40, "end") + " in " + frame.getName();
}

}  // namespace

// Builds one table that shows fc and fci with a mark telling where each came from, then appends
// the explanation of the marks that were used. The specification argument is unnamed and plays no
// part; the minimum fci comes from the document's loss manager instead.
void RGenPrestress::writePrestressNotes(BridgeFrame* frame, PrestressCable* cable, const Specification*) {
  const TendonPrestressLoss* tendon = findTendonLoss(cable);
  // The chapter is touched only at the end of the method, so leaving here adds nothing to the
  // report.
  if (frame == nullptr || tendon == nullptr || !hasChapter()) return;
  const UnitColumn major = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn minor = load_case_report::userUnitColumn(unit_key::kMinorLength);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  const UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce);

  auto table = newTable(5, 6, 0, 0, 12.0);
  table->setColumnWidth(3, 20.0);
  table->setColumnWidth(4, 30.0);
  table->setTitle(ReportText(cableTitle("Prestress Notes", *cable, *frame), tableTitleStyle));
  table->setTitleAlignment(tableTitleAlignment);

  const PrestressMaterial* steel = cable->getMaterial();
  const ConcreteMaterial* concrete = frame->getMaterial();
  // Without a concrete material both strengths count as 0, so a positive designed or minimum value
  // wins the comparisons below.
  const double userFc = concrete != nullptr ? concrete->getFprimeC() : 0.0;
  const double userFci = concrete != nullptr ? concrete->getFci() : 0.0;
  const AppManager* document = documentContext().document();
  const PrestressLossManager* losses = document != nullptr ? document->getPrestressLossManager() : nullptr;
  const ConcreteSpecification* formulas = losses != nullptr ? losses->getConcreteSpecification() : nullptr;
  // If the document, its loss manager or the specification is missing, the minimum is 0 and cannot
  // displace a user fci of zero or more.
  const double minimumFci = formulas != nullptr ? formulas->getMinimumFci() : 0.0;

  // notes[k] records that mark (k+1) was used. Each place that sets a mark must set its flag too,
  // or the table shows a number with no explanation below it.
  bool notes[3] = {false, false, false};
  std::string fcShown, fcMark, fciShown, fciMark;
  // The fallback for fc when no designed value can be used: the user's strength with mark (1).
  auto userFcRule = [&] {
    fcShown = value(userFc, stress);
    fcMark = "  (1)";
    notes[0] = true;
  };
  // The fallback for fci is the larger of the user's value and the specification minimum. With a
  // minimum of 4.0 and a user value of 3.5 it shows 4.0 with mark (3); with 4.0 and 4.0 the user's
  // value is kept with mark (1).
  auto userFciRule = [&] {
    if (minimumFci > userFci) {
      fciShown = value(minimumFci, stress);
      fciMark = "  (3)";
      notes[2] = true;
    } else {
      fciShown = value(userFci, stress);
      fciMark = "  (1)";
      notes[0] = true;
    }
  };
  const PSdesigner* designer = document != nullptr ? document->getPSdesigner() : nullptr;
  // Declared outside the loop because the position of the matching design item is also the
  // position of its strengths in the designed fc and fci lists.
  std::size_t index = 0;
  bool designed = false;
  if (designer != nullptr) {
    const std::vector<FramePrestressLoss*> items = designer->getDesignItems();
    for (; index < items.size(); ++index) {
      const BridgeFrame* item = items[index]->getBridgeFrame();
      // A frame matches by identity or, failing that, by name, so a different object with the same
      // name is accepted. The first match ends the search and index stays on it.
      if (item == frame || (item != nullptr && item->getName() == frame->getName())) {
        designed = true;
        break;
      }
    }
  }
  // A strength whose design run failed has no designed value; it is shown as without design.
  const std::vector<double> designedFc = designed ? designer->getDesignedFc() : std::vector<double>{};
  // Both lists are read only after a match, which also proves that designer is not null; otherwise
  // they stay empty.
  const std::vector<double> designedFci = designed ? designer->getDesignedFci() : std::vector<double>{};
  // The size test guards against a list shorter than the list of design items. When it fails, fc
  // is shown as if there had been no design.
  if (designed && designer->isFcDesignSuccessful() && index < designedFc.size()) {
    // The designed fc is shown only when it exceeds the user's. A designed 6.0 against a user 5.0
    // prints 6.0 with mark (2); a designed 5.0 prints the user's 5.0 with mark (1).
    if (designedFc[index] > userFc) {
      fcShown = value(designedFc[index], stress);
      fcMark = " (2)";
      notes[1] = true;
    } else {
      fcShown = value(userFc, stress);
      fcMark = " (1)";
      notes[0] = true;
    }
  } else {
    userFcRule();
  }
  // The fc and fci designs succeed or fail separately, so one can carry a designed value while the
  // other falls back.
  if (designed && designer->isFciDesignSuccessful() && index < designedFci.size()) {
    // Here the rival is the specification minimum, and the user's fci is not consulted. A designed
    // 4.2 over a minimum of 4.0 prints 4.2 with mark (2); a designed 3.8 prints 4.0 with mark (3).
    if (designedFci[index] > minimumFci) {
      fciShown = value(designedFci[index], stress);
      fciMark = "  (2)";
      notes[1] = true;
    } else {
      fciShown = value(minimumFci, stress);
      fciMark = "  (3)";
      notes[2] = true;
    }
  } else {
    userFciRule();
  }

  // A cable without a prestress material still gets its row, with a zero strength and "Not set" as
  // its relax type.
  table->setBodyRow(1, {"Fpu: ", value(steel != nullptr ? steel->getFpu() : 0.0, stress), " ",
                        "Relax Type: ", relaxText(steel != nullptr ? steel->getRelaxType() : -1), " "});
  // The jacking force is the one held by the loss record, while the cable's own flag decides
  // whether it is labelled as designed or supplied.
  table->setBodyRow(2, {"PJack:", value(tendon->getPjack(), force),
                        cable->getDesignForPjack() ? " Designed" : " Supplied By User",
                        "Anchor Set: ", value(cable->getAnchorSet(), minor), " "});
  // Wobble is per unit of length, so it is divided by the length factor where a length would be
  // multiplied. With a factor of 1/12, an internal 0.0001 becomes 0.0012 per displayed unit.
  table->setBodyRow(3, {"Wobble:", formatReal(cable->getWobble() / major.factor, 6) + " /" + major.symbol, "",
                        "Coefficient of friction: ", formatReal(cable->getFrictionCoef(), 6), " "});
  table->setBodyRow(4, {"fc:", fcShown, fcMark, "fci: ", fciShown, fciMark});
  table->setBodyRow(
      5, {stressingEndText(cable->getStressingEnd()), "", "",
          "Immediate FC at Point of No Movement: ", formatReal(tendon->getLowPointRatio(), 4), ""});
  const int alignments[6] = {ReportText::left, ReportText::right, ReportText::left,
                             ReportText::left, ReportText::right, ReportText::left};
  // Table columns count from 1 and the array from 0, hence the shift by one.
  for (int column = 1; column <= 6; ++column) table->setColumnAlignment(column, alignments[column - 1]);
  const char* texts[3] = {"(1)  User supplied value", "(2)  Calculated from the design module",
                          "(3)  Halvern specification controls"};
  // Only marks in use get a line: with fc marked (2) and fci marked (3), the lines for (2) and (3)
  // follow and (1) is left out.
  for (int k = 0; k < 3; ++k) {
    if (!notes[k]) continue;
    const int row = table->addRow({texts[k], "", "", "", "", ""});
    table->setRowAlignment(row, ReportText::left);
  }
  chapter().add(std::move(table));
}

// Adds three tables in reading order: path offsets, cable properties and prestress material. The
// figures come from the cable itself; the loss record is looked up only to decide whether to write
// anything.
void RGenPrestress::writeInputCableProperties(BridgeFrame* frame, PrestressCable* cable) {
  if (frame == nullptr || cable == nullptr || findTendonLoss(cable) == nullptr || !hasChapter()) return;
  const UnitColumn major = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn minor = load_case_report::userUnitColumn(unit_key::kMinorLength);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  const UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce);
  addBlankLines(chapter(), 2);

  // The five initial rows are all header rows, and the path rows are appended below them. The one
  // header column holds the span name.
  auto offsets = newTable(5, 8, 1, 5, 12.0);
  offsets->setColumnWidth(1, 14.0);
  offsets->setTitle(ReportText(cableTitle("Input Cable Properties", *cable, *frame), tableTitleStyle));
  offsets->setTitleAlignment(tableTitleAlignment);
  offsets->setRow({"Cable Offsets", "", "", "", "", "", "", ""}, 1);
  offsets->setRow({"Span", "Path Type", "Left Infl.", "Left Vert.", "Low Infl.", "Low Point", "Right Infl.",
                   "Right Vert."},
                  2);
  offsets->setRow({"", "", "Point", "Offset", "Point", "Offset", "Point", "Offset"}, 3);
  offsets->setRow({"", "", "(LLT)", "(YLT)", "(LLP)", "(YLP)", "(LRT)", "(YRT)"}, 4);
  // The units stand in this header row, which is why the offsets below are formatted without a
  // symbol.
  offsets->setRow({"", "", "%", minor.symbol, "%", minor.symbol, "%", minor.symbol}, 5);
  for (int row = 1; row <= 5; ++row) offsets->setRowAlignment(row, ReportText::right);
  const std::vector<ParabolicPath> paths = cable->getCablePaths();
  for (const ParabolicPath& path : paths) {
    const int code = path.getKnownSlope();
    // Codes 0 to 5 are shown as types 1 to 6, so code 3 reads "Path Type 4". A code outside that
    // range leaves the type blank.
    const std::string type = code >= 0 && code <= 5 ? "Path Type " + std::to_string(code + 1) : std::string();
    // These seven cells fill table columns 2 to 8. The row leaves out the header column, which is
    // filled separately once the row number is known.
    std::vector<std::string> cells{type,
                                   formatReal(path.getLLT(), 2),
                                   value(path.getYLT(), minor, false),
                                   formatReal(path.getLLP(), 2),
                                   value(path.getYLP(), minor, false),
                                   formatReal(path.getLRT(), 2),
                                   value(path.getYRT(), minor, false)};
    // Indices into cells: LLT 1, LLP 3, YLP 4, LRT 5.
    std::vector<int> masked;
    // The slope code decides which inputs do not apply. Codes 4 and 5 keep only the two end
    // offsets, YLT and YRT, while code 0 and unknown codes keep every value.
    switch (code) {
      case 1:
        masked = {1, 5};
        break;
      case 2:
        masked = {1};
        break;
      case 3:
        masked = {5};
        break;
      case 4:
      case 5:
        masked = {1, 3, 4, 5};
        break;
      default:
        break;
    }
    // Masking comes after formatting and replaces the text only. For code 1 it hits cells 1 and 5,
    // which appear in table columns 3 and 7 because of the header column.
    for (int k : masked) cells[static_cast<std::size_t>(k)] = "NA";
    const int row = offsets->addRow(cells);
    offsets->setCellText(
        row, 1, path.getSpan() != nullptr ? abbreviateText(path.getSpan()->getName(), 20, "end") : "");
    offsets->setRowAlignment(row, ReportText::right);
  }
  // A cable without paths has no start or end to tell.
  if (!paths.empty()) {
    // The path order carries meaning: the first path gives the starting member and the last the
    // ending member. With a single path both are the same one.
    const ParabolicPath& first = paths.front();
    const ParabolicPath& last = paths.back();
    // The sentences allow 50 characters of the span name where the table column allows 20. A path
    // without a span leaves the name out but keeps the sentence.
    auto spanName = [](const ParabolicPath& path) {
      return path.getSpan() != nullptr ? abbreviateText(path.getSpan()->getName(), 50, "end") : std::string();
    };
    for (const std::string& text :
         {"Cable Starts in the member " + spanName(first),
          "The cable starts " + value(first.getXLT(), major) + " from the beginning of the member. (XLT)",
          "The cable ends in the member " + spanName(last),
          "The cable ends " + value(last.getXRT(), major) + " from the end of the member. (XRT)"}) {
      // Each sentence sits in the first cell after the header column, so the span column stays
      // empty beside it.
      const int row = offsets->addRow({text, "", "", "", "", "", ""});
      offsets->setRowAlignment(row, ReportText::left);
    }
  }
  chapter().add(std::move(offsets));

  // Shared by the two small tables below, which have the same five columns: label, value, spacer,
  // label, value.
  const int alignments[5] = {ReportText::left, ReportText::right, ReportText::centre, ReportText::left,
                             ReportText::right};
  auto properties = newTable(4, 5, 0, 1, 15.0);
  properties->setRow({"Cable Properties", "", "", "", ""}, 1);
  properties->setBodyRow(
      1, {"Wobble:", formatReal(cable->getWobble() / major.factor, 6) + " /" + major.symbol, "",
          "Coefficient of friction: ", formatReal(cable->getFrictionCoef(), 6)});
  // When the force is to be designed there is no input figure to echo, so the word "Design" takes
  // the place of the cable's own PJack.
  properties->setBodyRow(
      2, {"PJack:", cable->getDesignForPjack() ? std::string("Design") : value(cable->getPjack(), force), "",
          "Anchor Set: ", value(cable->getAnchorSet(), minor)});
  properties->setBodyRow(3, {stressingEndText(cable->getStressingEnd()), "", "", "", ""});
  for (int column = 1; column <= 5; ++column) properties->setColumnAlignment(column, alignments[column - 1]);
  chapter().add(std::move(properties));

  const PrestressMaterial* steel = cable->getMaterial();
  auto material = newTable(3, 5, 0, 1, 15.0);
  material->setRow({"Cable Prestress Material", "", "", "", ""}, 1);
  // A missing material leaves the name empty, the strengths at zero and the relax type "Not set",
  // so the table keeps its shape.
  material->setBodyRow(1, {"Material:", steel != nullptr ? abbreviateText(steel->getName(), 20, "end") : "",
                           "", "Relax Type: ", relaxText(steel != nullptr ? steel->getRelaxType() : -1)});
  material->setBodyRow(2, {"fpy: ", value(steel != nullptr ? steel->getFpy() : 0.0, stress), "",
                           "Fpu: ", value(steel != nullptr ? steel->getFpu() : 0.0, stress)});
  for (int column = 1; column <= 5; ++column) material->setColumnAlignment(column, alignments[column - 1]);
  chapter().add(std::move(material));
}

// Writes the results from the cable's loss record as a table, then the fixed notes on how to read
// them, then the messages the record carries.
void RGenPrestress::writeCalculatedCableProperties(BridgeFrame* frame, PrestressCable* cable) {
  const TendonPrestressLoss* tendon = findTendonLoss(cable);
  if (frame == nullptr || tendon == nullptr || !hasChapter()) return;
  const UnitColumn major = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const UnitColumn stress = load_case_report::userUnitColumn(unit_key::kStress);
  const UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce);
  const UnitColumn area = load_case_report::userUnitColumn(unit_key::kLength2);
  // One header row and eleven body rows. Body rows 3, 6 and 10 are never filled and act as gaps
  // between the groups, so a new line must take one of them or raise the row count.
  auto table = newTable(12, 5, 0, 1, 15.0);
  table->setColumnWidth(4, 25.0);
  // The caption is a header row here, not a table title, and so needs its own left alignment.
  table->setRow({cableTitle("Calculated Cable Properties", *cable, *frame), "", "", "", ""}, 1);
  table->setRowAlignment(1, ReportText::left);
  table->setBodyRow(1, {"Elastic Shortening Loss:", value(tendon->getImmediateLoss(), stress), "", "", ""});
  table->setBodyRow(2, {"Long Term Loss:", value(tendon->getLongTermLoss(), stress), "", "", ""});
  table->setBodyRow(4, {"PJack:", value(tendon->getPjack(), force),
                        cable->getDesignForPjack() ? "  Designed" : "  Supplied By User", "", ""});
  // The loss record's own flag tells whether the steel area was calculated or supplied,
  // independently of the jacking force flag above.
  table->setBodyRow(
      5, {"Area of PS:", value(tendon->getSteelArea(), area),
          tendon->getComputeSteelArea() ? "  Calculated By Program" : "  Supplied By User", "", ""});
  table->setBodyRow(7, {"Beginning Anchor Length: ", value(tendon->getBeginAnchorLength(), major), "",
                        "Point of No Movement: ", value(tendon->getLowPointDistance(), major)});
  table->setBodyRow(8, {"End Anchor Length: ", value(tendon->getEndAnchorLength(), major), "",
                        "Immediate FC at Point of No Movement: ", formatReal(tendon->getLowPointRatio(), 4)});
  table->setBodyRow(9, {"Cable Length: ", value(tendon->getLength(), major), "", "", ""});
  table->setBodyRow(11,
                    {"Ep: ", value(tendon->getEp(), stress), "", "fpj: ", value(tendon->getFpj(), stress)});
  const int alignments[5] = {ReportText::left, ReportText::right, ReportText::left, ReportText::left,
                             ReportText::right};
  for (int column = 1; column <= 5; ++column) table->setColumnAlignment(column, alignments[column - 1]);
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));

  // Captures this to reach the chapter; each call adds one separate text in the note style.
  auto text = [this](const std::string& line) { chapter().add(ReportText(line, noteStyle)); };
  addBlankLines(chapter(), 1);
  text("Notes:");
  // Adjacent string literals join into one, so the list holds six notes although it spans more
  // lines. A comma lost between two notes would silently merge them.
  for (const char* note : {"1)  All cable Lengths are measured along the path profile.",
                           "2)  Anchor lengths are measured from their respective ends.",
                           "3)  The point of no movement is measured from the beginning of the cable.",
                           "4)  Immediate results are before any calculations by the FE engine.  They "
                           "include the wobble, friction, and "
                           "anchor losses.",
                           "5)  Primary moments are the immediate effects plus any losses.  These moments "
                           "are before any FE calculations",
                           "6)  P/S Secondary Moment = P/S Response - Primary P/S Moment"}) {
    addBlankLines(chapter(), 1);
    text(note);
  }
  addBlankLines(chapter(), 3);
  // The record's messages follow the notes one by one, each after a blank line. With no messages
  // the section ends with the three blank lines.
  for (const std::string& warning : tendon->getMessages()) {
    addBlankLines(chapter(), 1);
    text(warning);
  }
}
