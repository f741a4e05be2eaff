/*
 * Builds the shear check chapter of a report and supplies the row selection, labels, unit
 * formatting and table layout that its span tables share. The generator starts a chapter, keeps a
 * plain pointer to it in chapter_, and runs one table writer after another over the document's
 * spans, with the mode, the specification and the presence of prestress cables deciding which
 * writers run. A check section is turned into rows by the selection functions, which keep pointers
 * into the section's results instead of copies. Forces for a row come from a separate lookup by
 * combination name. Headings and tables reach the report only while chapter_ is set.
 */
#include "reportgen/RGenSpecShear.h"

#include <cmath>
#include <stdexcept>

#include "checks/ShearCheckResults.h"
#include "checks/ShearDesignInfo.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/ShearResults.h"
#include "model/Span.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Every combination at the final stage, summed over all load groups.
constexpr int kAllLimitStates = LoadComb::kAllTypes;
constexpr int kAllGroups = 4;
constexpr int kFinalStage = 2;

// What an empty chapter says. The girder checks run only at points of spans of a box or T girder
// shape whose support at that half of the span is skewed.
constexpr const char* kNoSkewDesign =
    "No skew shear design: no span of a box or T girder section has a skewed support.";
constexpr const char* kNoShearChecks = "No shear checks: no span point has shear check results.";

// Wraps the text in a ReportLine of its own, so each call puts one more line into the notes.
void addShearNoteLine(ReportParagraph& notes, const std::string& text, const TextStyle& style) {
  ReportLine line;
  line.add(ReportText(text, style));
  notes.addLine(line);
}

// The positions in checks() are fixed: 2 is shear, 3 torsion and 4 longitudinal. Shear leaves the
// switch and shares the final return, so a value outside the enum would also be judged by shear.
const ResultCheck* decidingCheck(const ShearCheckLRFD& check, RGenSpecShear::Deciding deciding) {
  const auto checks = check.checks();
  switch (deciding) {
    case RGenSpecShear::Deciding::torsion:
      return checks[3];
    case RGenSpecShear::Deciding::longitudinal:
      return checks[4];
    case RGenSpecShear::Deciding::shear:
      break;
  }
  return checks[2];
}

// The sign and name lists are separate from the check list and may be shorter; an index past the
// end gives an empty text instead of an out-of-range read.
std::string textAt(const std::vector<std::string>& texts, std::size_t index) {
  return index < texts.size() ? texts[index] : std::string();
}

}  // namespace

// ----- combination forces ----------------------------------------------------------------------

SectionForces::SectionForces(BridgePoint* point) {
  // With no point, response_ stays null and the map empty, so a later fill() returns at once and
  // leaves the forces as they were.
  if (point == nullptr) return;
  TransportResponse request;
  request.setProvider(ProviderKind::loadManager);
  request.setPoint(point, 0);
  documentContext().results().ask(request);
  const std::vector<CombinedResponse*> responses = request.getResponses();
  // Only the first response is used. The pointer is kept after the local request is gone, so it
  // relies on the response being held elsewhere for as long as this object is used.
  response_ = responses.empty() ? nullptr : responses.front();
  if (response_ == nullptr) return;
  for (const LoadComb* combination : response_->getLoadCombinations(kAllLimitStates))
    if (combination != nullptr) combinations_[combination->getLoadCombName()] = combination;
}

// forces is both input and output: comb must be set beforehand, and the other fields are
// overwritten only once the combination is found. On an early return they keep the caller's
// values.
void SectionForces::fill(const std::string& action, ShearForces& forces) const {
  const auto named = combinations_.find(forces.comb);
  if (response_ == nullptr || named == combinations_.end()) return;
  const LoadComb* combination = named->second;
  double minShear = 0.0, minMoment = 0.0, minSecond = 0.0, maxShear = 0.0, maxMoment = 0.0, maxSecond = 0.0;
  double axial = 0.0, torsion = 0.0;
  response_->getShearValues(combination, minShear, minMoment, minSecond, maxShear, maxMoment, maxSecond,
                            axial, torsion, kAllGroups, kFinalStage);
  // Set before the action is looked at, so an action outside the four known ones still reports
  // found, with Nu and Tu filled and Vu, Mu and Vx untouched.
  forces.found = true;
  forces.Nu = axial;
  forces.Tu = torsion;
  // Shear actions take all three values from the same end of the range: "V+" reads the max set and
  // "V-" the min set, so the moment printed is the one returned alongside that shear.
  if (action == "V+" || action == "V-") {
    const bool positive = action == "V+";
    forces.Vu = positive ? maxShear : minShear;
    forces.Mu = positive ? maxMoment : minMoment;
    forces.Vx = positive ? maxSecond : minSecond;
    return;
  }
  // Moment actions need a second query, which returns each extreme moment with its accompanying
  // shear. Vx is not written on this path and keeps the value it came in with.
  double leastMoment = 0.0, shearWithLeast = 0.0, greatestMoment = 0.0, shearWithGreatest = 0.0;
  response_->getMomentValues(combination, leastMoment, shearWithLeast, greatestMoment, shearWithGreatest,
                             kAllGroups, kFinalStage);
  if (action == "M+") {
    forces.Mu = greatestMoment;
    forces.Vu = shearWithGreatest;
  } else if (action == "M-") {
    forces.Mu = leastMoment;
    forces.Vu = shearWithLeast;
  }
}

// ----- the generator ---------------------------------------------------------------------------

RGenSpecShear::RGenSpecShear(int kind, ResultInfo* item, int girder)
    : ReportGenBase(item), kind_(kind), girder_(girder) {
  // makeSpanTable passes this width to abbreviateText, so it also governs how far span names are
  // shortened in table titles.
  setReportWidth(70);
}

void RGenSpecShear::setMode(std::string mode) {
  if (mode == "Summary" || mode == "Details") mode_ = std::move(mode);
}

// Runs each table type over all spans before the next type starts, so the chapter is grouped by
// table and not by span. Ownership of the finished chapter goes to the caller.
std::unique_ptr<ReportChapter> RGenSpecShear::generate() {
  reportStatus("Writing Shear Spec Check Data...");
  std::unique_ptr<ReportChapter> chapter = startChapter(ReportText::centre);
  // The writers add through this pointer, so it has to be set before the first pass runs.
  chapter_ = chapter.get();
  const std::vector<Span*> spans = load_case_report::documentSpans();
  const bool lrfd = specType() == Specification::kLRFD;
  const bool lfd = specType() == Specification::kLFD;

  const bool cables =
      documentContext().bridgeModel() != nullptr && documentContext().bridgeModel()->hasPrestressCables();

  // Each pass prints its group heading once, above the first span that has results.
  const auto pass = [&spans](const auto& write) {
    // Passed to the writers by reference; writeGroupHeading clears it after printing. A span that
    // writes nothing leaves it true, so the next span with results gets the heading.
    bool firstTable = true;
    for (Span* span : spans) write(*span, firstTable);
  };
  // Every span's table of these passes carries the whole heading.
  const auto headedPass = [&spans](const auto& write) {
    for (Span* span : spans) {
      bool firstTable = true;
      write(*span, firstTable);
    }
  };

  if (mode_ == "Summary") {
    const std::string filter = "Control";
    // The skew summary covers girders 0 and 1 whatever girder_ holds; only the Details branch uses
    // girder_. For kind 0 the single 0 just makes the loop run once.
    const std::vector<int> girders = kind_ == 1 ? std::vector<int>{0, 1} : std::vector<int>{0};
    for (int girder : girders) {
      pass([&](Span& span, bool& first) { writeShearCapacity(span, filter, kind_, girder, first); });
      pass([&](Span& span, bool& first) { writeMaxMinChecks(span, filter, kind_, girder, first); });
      // Torsion and longitudinal tables exist only for LRFD at full width, which is why their
      // writers take neither a kind nor a girder.
      if (lrfd && kind_ == 0) {
        pass([&](Span& span, bool& first) { writeTorsionCheck(span, filter, first); });
        pass([&](Span& span, bool& first) { writeLongitudinalCheck(span, filter, first); });
      }
    }
  } else {
    const std::string filter = "All";
    const auto bothFaces = [&](const auto& write) {
      // The face is the outer loop and each pass starts with a fresh heading flag. Two spans come
      // out as face 0 span 1, face 0 span 2, face 1 span 1, face 1 span 2, with a heading for each
      // face.
      for (int face : {0, 1}) pass([&](Span& span, bool& first) { write(span, face, first); });
    };
    bothFaces([&](Span& span, int face, bool& first) {
      writeSectionProperties(span, face, kind_, girder_, first);
    });
    pass([&](Span& span, bool& first) { writeConcreteProperties(span, kind_, girder_, first); });
    bothFaces([&](Span& span, int face, bool& first) {
      writeReinforcementProperties(span, face, kind_, girder_, first);
    });
    if (cables)
      bothFaces([&](Span& span, int face, bool& first) {
        writePrestressProperties(span, face, kind_, girder_, first);
      });
    if (lrfd)
      bothFaces([&](Span& span, int face, bool& first) {
        writeTorsionProperties(span, face, kind_, girder_, first);
      });
    bothFaces(
        [&](Span& span, int face, bool& first) { writeSectionOutput(span, face, kind_, girder_, first); });
    // This table needs both conditions: the LFD specification and a model with prestress cables.
    if (lfd && cables)
      bothFaces([&](Span& span, int face, bool& first) {
        writePrestressSectionOutput(span, face, kind_, girder_, first);
      });
    if (lrfd) pass([&](Span& span, bool& first) { writeThetaBeta(span, filter, kind_, girder_, first); });
    pass([&](Span& span, bool& first) { writeShearCapacity(span, filter, kind_, girder_, first); });
    pass([&](Span& span, bool& first) { writeMaxMinChecks(span, filter, kind_, girder_, first); });
    if (lfd && cables)
      pass([&](Span& span, bool& first) { writeDetailShearCapacityLFD(span, kind_, girder_, first); });
    if (lrfd)
      pass([&](Span& span, bool& first) { writeDetailShearCapacity(span, filter, kind_, girder_, first); });
    if (lrfd && kind_ == 0) {
      headedPass([&](Span& span, bool& first) { writeTorsionCheck(span, filter, first); });
      headedPass([&](Span& span, bool& first) { writeLongitudinalCheck(span, filter, first); });
      headedPass([&](Span& span, bool& first) { writeDetailLongitudinalCheck(span, filter, first); });
    }
  }
  // A chapter with nothing under its title says so, rather than ending a report on a bare title.
  if (chapter->getChildCount() == 2) {
    chapter->add(ReportLineFeed(2, defaultReportStyle()));
    chapter->add(ReportText(kind_ == 1 ? kNoSkewDesign : kNoShearChecks, defaultReportStyle()));
    chapter->add(ReportLineFeed(1, defaultReportStyle()));
  }
  // The caller owns the chapter from here on, so the pointer is dropped. With it null,
  // writeGroupHeading and addTable do nothing, and setChapter is needed before a writer is called
  // directly.
  chapter_ = nullptr;
  return chapter;
}

// ----- row selection and labels ----------------------------------------------------------------

RowSelection& RGenSpecShear::selectRows(const ShearCheckResults& section, const std::string& filter,
                                        Deciding deciding, RowSelection& rows) {
  // Clears what an earlier section left, so one RowSelection can be reused from section to
  // section.
  rows = RowSelection();
  const std::vector<ShearCheckLRFD>& checks = section.lrfdChecks;
  std::vector<std::size_t> chosen;
  if (filter == "Control") {
    std::vector<const ResultCheck*> deciders;
    // One entry is pushed per check, even a null one, so that the index returned by
    // findControllingRow is also the index into checks.
    for (const ShearCheckLRFD& check : checks) deciders.push_back(decidingCheck(check, deciding));
    const int controlling = findControllingRow(deciders);
    // Only an empty list gives -1 and therefore no row. When no check is judged the result is 0,
    // so the section still shows its first combination.
    if (controlling >= 0) chosen.push_back(static_cast<std::size_t>(controlling));
  } else {
    for (std::size_t k = 0; k < checks.size(); ++k) chosen.push_back(k);
  }
  for (std::size_t k : chosen) {
    const std::string sign = textAt(section.caseSigns, k);
    rows.signs.push_back(sign);
    rows.actions.push_back(textAt(section.caseNames, k));
    // Points into the section's own vector: the rows are valid only while the section lives and
    // its check list is not changed.
    rows.checks.push_back(&checks[k]);
    // A "+" row has its top fiber in compression and reads the bottom side's capacities. Any other
    // sign, an empty one included, falls to the top side.
    rows.signData.push_back(sign == "+" ? &section.bottomCapacityLRFD : &section.topCapacityLRFD);
  }
  rows.count = static_cast<int>(chosen.size());
  return rows;
}

// The LFD counterpart of selectRows. It fills only the LFD lists and leaves the LRFD lists empty,
// so a caller must read the pair that matches its call.
RowSelection& RGenSpecShear::selectRowsLFD(const ShearCheckResults& section, const std::string& filter,
                                           RowSelection& rows) {
  rows = RowSelection();
  const std::vector<ShearCheckLFD>& checks = section.lfdChecks;
  std::vector<std::size_t> chosen;
  if (filter == "Control") {
    std::vector<const ResultCheck*> deciders;
    // There is no choice of deciding check here: the first one always ranks the LFD rows.
    for (const ShearCheckLFD& check : checks) deciders.push_back(check.checks()[0]);
    const int controlling = findControllingRow(deciders);
    if (controlling >= 0) chosen.push_back(static_cast<std::size_t>(controlling));
  } else {
    for (std::size_t k = 0; k < checks.size(); ++k) chosen.push_back(k);
  }
  for (std::size_t k : chosen) {
    const std::string sign = textAt(section.caseSigns, k);
    rows.signs.push_back(sign);
    rows.actions.push_back(textAt(section.caseNames, k));
    rows.checksLFD.push_back(&checks[k]);
    rows.signDataLFD.push_back(sign == "+" ? &section.bottomCapacityLFD : &section.topCapacityLFD);
  }
  rows.count = static_cast<int>(chosen.size());
  return rows;
}

int RGenSpecShear::findControllingRow(const std::vector<const ResultCheck*>& checks) {
  if (checks.empty()) return -1;
  int controlling = 0;
  // A starting value above ordinary ratios. A judged ratio of this size or larger never replaces
  // it, and the result then stays at row 0.
  double reference = 9.9e9;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const ResultCheck* check = checks[i];
    // Null entries and checks that are neither OK nor NG, such as not applicable ones, cannot
    // control.
    if (check == nullptr || !(check->isOK() || check->isNG())) continue;
    // The strict comparison keeps the first of equal values. Ratios 1.20, -0.90 and 0.90 give row
    // 1: 0.90 is below 1.20, and the third does not beat the second.
    if (std::abs(check->getRatio()) < std::abs(reference)) {
      reference = check->getRatio();
      controlling = static_cast<int>(i);
    }
  }
  return controlling;
}

std::string RGenSpecShear::formatRatio(const ResultCheck& check, int decimals, bool okMark) {
  // Caps large ratios to keep the column narrow: an OK check of 250 with two decimals and okMark
  // set prints "99.99 OK". Only the upper end is limited.
  const double ratio = check.getRatio() > 99.99 ? 99.99 : check.getRatio();
  std::string text = formatReal(ratio, decimals);
  if (check.isOK())
    text += okMark ? " OK" : " Des";
  else if (check.isNG())
    text += " NG";
  else if (check.isNotApplicable())
    text += " NA";
  else
    text += " ??";
  return text;
}

// The letters are explained by the note from addFiberNote, so both must change together. A missing
// or unknown sign shows as "(?)".
void RGenSpecShear::appendFiberMark(std::string& label, const std::string& sign) {
  label += sign == "+" ? " (T)" : sign == "-" ? " (B)" : " (?)";
}

// The action matters only when all combinations are listed; under any other filter the label stays
// as it is. An unknown action adds no prefix.
void RGenSpecShear::prefixAction(std::string& label, const std::string& action, const std::string& filter) {
  if (filter != "All") return;
  if (action == "V+")
    label = "v+ " + label;
  else if (action == "V-")
    label = "v- " + label;
  else if (action == "M+")
    label = "f+ " + label;
  else if (action == "M-")
    label = "f- " + label;
}

// Marks the side for skew results only, with any nonzero side as "(LT)". addSkewSideNote explains
// the marks under the same kind 1 condition.
void RGenSpecShear::getSkewSideMark(std::string& text, int kind, const ShearDesignInfo& design) {
  if (kind != 1) return;
  text += design.getGirderSide() != 0 ? "(LT)" : "(RT)";
}

// The "(1)" refers to the footnote written by addTorsionNote, which appears only for LRFD at full
// width.
void RGenSpecShear::appendTorsionMark(std::string& text, bool flag) {
  if (flag) text += "(1)";
}

// A number outside 0 to 2 gives an empty name, so the heading built from it ends after its fixed
// part.
std::string RGenSpecShear::getGirderName(int girder) {
  switch (girder) {
    case 0:
      return "Obtuse Exterior Girder";
    case 1:
      return "Obtuse First Interior Girder";
    case 2:
      return "Acute Exterior Girder";
    default:
      return {};
  }
}

std::string RGenSpecShear::getFaceNote(int face) {
  return face != 0 ? " (Compression Fiber at Top)" : " (Compression Fiber at Bottom)";
}

// The compressed fiber and the side read are opposite: face 1 is titled "Compression Fiber at Top"
// and returns bottomInput. The reference is into the section, which must outlive its use.
const ShearSectionInput& RGenSpecShear::getFaceCheck(const ShearCheckResults& section, int face) {
  return face != 0 ? section.bottomInput : section.topInput;
}

// Same pairing as getFaceCheck, with "+" standing for face 1. Any text other than "+" returns the
// top input.
const ShearSectionInput& RGenSpecShear::getFaceCheckBySign(const ShearCheckResults& section,
                                                           const std::string& sign) {
  return sign == "+" ? section.bottomInput : section.topInput;
}

bool RGenSpecShear::anyShearResults(const std::vector<ShearResults>& results) {
  for (const ShearResults& entry : results)
    if (entry.hasResults()) return true;
  return false;
}

// Asks for the response anew on each call. For several rows at one section, keep a single
// SectionForces and call its fill().
void RGenSpecShear::fillCombinationForces(BridgePoint* point, const std::string& action,
                                          ShearForces& forces) {
  SectionForces(point).fill(action, forces);
}

void RGenSpecShear::addFiberNote(ReportParagraph& notes) {
  addShearNoteLine(notes, "Note: (T) = Top fiber in compression, (B) = Bottom fiber in compression.", noteStyle);
}

// Uses the same LRFD and kind 0 condition as the torsion tables in generate; without a
// specification no note is added.
void RGenSpecShear::addTorsionNote(ReportParagraph& notes, const Specification* specification, int kind) {
  if (specification != nullptr && specification->getSpecType() == Specification::kLRFD && kind == 0)
    addShearNoteLine(notes, "  (1)  Includes Torsion.", noteStyle);
}

void RGenSpecShear::addSkewSideNote(ReportParagraph& notes, int kind) {
  if (kind == 1) addShearNoteLine(notes, "    (LT)(RT)  Indicates side of bridge for skew design.", noteStyle);
}

void RGenSpecShear::addFaceOfSupportNote(ReportParagraph& notes) {
  addShearNoteLine(notes, "    No adjustment is made for the shear check near the face of supports.", noteStyle);
}

// ----- the common layout of a span table --------------------------------------------------------

std::string RGenSpecShear::Unit::format(double value) const {
  return formatReal(value * factor, decimals);
}

RGenSpecShear::Unit RGenSpecShear::unitOf(UnitKey key) {
  const load_case_report::UnitColumn column = load_case_report::userUnitColumn(key);
  return Unit{column.symbol, column.factor, column.decimals};
}

RGenSpecShear::Unit RGenSpecShear::unitOf(UnitKey key, int decimals) {
  Unit unit = unitOf(key);
  unit.decimals = decimals;
  return unit;
}

// Dividing the factors converts the quotient. With an area factor of 1 and a length factor of 1/12
// the result is 12, so an internal 0.05 prints as 0.6. The decimals are those of the area.
RGenSpecShear::Unit RGenSpecShear::areaPerLength() {
  const Unit area = unitOf(unit_key::kLength2);
  const Unit length = unitOf(unit_key::kMajorLength);
  return Unit{area.symbol + "/" + length.symbol, area.factor / length.factor, area.decimals};
}

RGenSpecShear::Unit RGenSpecShear::plain(int decimals) {
  return Unit{std::string(), 1.0, decimals};
}

// Returns -1 when the document has no specification, so callers can compare the type without a
// null check.
int RGenSpecShear::specType() {
  const Specification* specification = documentContext().specification();
  return specification != nullptr ? specification->getSpecType() : -1;
}

// The request must go through ask() before its results are read, because that call is what fills
// it. Nothing is cached here; each call asks again.
std::vector<ShearResults> RGenSpecShear::requestResults(Span& span, int kind, int girder) {
  TransportShearCheck request(&span);
  documentContext().results().ask(request);
  return request.getShearResults(kind, girder, nullptr);
}

// The number of header rows follows from the size of header, so adding a line there needs no other
// change. Table rows count from 1 while the vector counts from 0.
std::unique_ptr<ReportTable> RGenSpecShear::makeSpanTable(
    const Span& span, int columns, double defaultWidth, std::initializer_list<std::pair<int, double>> widths,
    const std::vector<std::vector<std::string>>& header, int leftBeyond) const {
  const int headerRows = static_cast<int>(header.size());
  auto table = std::make_unique<ReportTable>(headerRows, columns, 1, headerRows, defaultWidth, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  for (const auto& [column, width] : widths) table->setColumnWidth(column, width);
  const std::string title = abbreviateText(span.getName(), getReportWidth(), "mid");
  table->setTitle(ReportText(title, tableTitleStyle));
  // Measured on the shortened title. With leftBeyond 40, a title of 52 characters goes left and
  // one of exactly 40 stays centred; the default 0 centres every title.
  const bool left = leftBeyond > 0 && static_cast<int>(title.size()) > leftBeyond;
  table->setTitleAlignment(left ? ReportText::left : ReportText::centre);
  for (int row = 1; row <= headerRows; ++row) {
    table->setRow(header[static_cast<std::size_t>(row - 1)], row);
    table->setRowAlignment(row, ReportText::right);
  }
  return table;
}

// Call this only once the span is known to have something to print: the first call writes the
// heading and clears the flag, and later calls add just a line feed. Without a chapter the flag
// stays as it was.
void RGenSpecShear::writeGroupHeading(const std::vector<std::string>& lines, bool& firstTable) {
  if (chapter_ == nullptr) return;
  if (!firstTable) {
    chapter_->add(ReportLineFeed(1, defaultReportStyle()));
    return;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    chapter_->add(ReportLineFeed(i == 0 ? 2 : 1, defaultReportStyle()));
    ReportText line(lines[i], tableTitleStyle);
    line.setAlignment(ReportText::centre);
    chapter_->add(line);
  }
  firstTable = false;
}

// The girder name is joined directly to skew, so that text must bring its own trailing space or
// separator.
std::string RGenSpecShear::firstHeading(int kind, int girder, const std::string& fullWidth,
                                        const std::string& skew) {
  return kind == 1 ? skew + getGirderName(girder) : fullWidth;
}

// Keep to the two texts "All" and "Control": here anything but "All" reads as controlling, while
// selectRows lists every row for anything but "Control".
std::string RGenSpecShear::filterNote(const std::string& filter) {
  return filter == "All" ? " (All Load Combinations)" : " (Controlling Load Combinations)";
}

// For example, STR-I with sign "-" and action "V+" becomes "v+ STR-I (B)" under "All" and "STR-I
// (B)" under "Control". A row past the end of the lists gets "(?)" and no action.
std::string RGenSpecShear::label(const std::string& name, const RowSelection& rows, std::size_t row,
                                 const std::string& filter) {
  std::string text = name;
  appendFiberMark(text, row < rows.signs.size() ? rows.signs[row] : std::string());
  prefixAction(text, row < rows.actions.size() ? rows.actions[row] : std::string(), filter);
  return text;
}

// The cells leave out the location, which is written into column 1 afterwards from the result's
// point, or as "---" when there is none.
void RGenSpecShear::addSectionRow(ReportTable& table, const ShearResults& results,
                                  const std::vector<std::string>& cells) {
  const int row = table.addRow(cells);
  const BridgePoint* point = results.getPoint();
  table.setCellText(row, 1, point != nullptr ? point->getDescription(true, false, false, -1) : "---");
  table.setRowAlignment(row, ReportText::right);
}

// Passes one cell fewer than the table has columns, since addSectionRow supplies the location: a
// table of 7 columns gets 6 dashes.
void RGenSpecShear::addPlaceholderRow(ReportTable& table, const ShearResults& results) {
  addSectionRow(table, results,
                std::vector<std::string>(static_cast<std::size_t>(table.getColumns() - 1), "---"));
}

void RGenSpecShear::addBlankRow(ReportTable& table) {
  const int row = table.addRow(std::vector<std::string>{});
  table.setCellText(row, 1, "");
  table.setRowAlignment(row, ReportText::right);
}

// Takes over the table. With no chapter set, the table is simply destroyed on return.
void RGenSpecShear::addTable(std::unique_ptr<ReportTable> table) {
  if (chapter_ == nullptr) return;
  chapter_->add(ReportLineFeed(1, defaultReportStyle()));
  chapter_->add(std::move(table));
}

// Entries without results or without a section check are skipped before cells is called, so the
// callback can rely on a real section input. If all are skipped, the table gains no rows.
void RGenSpecShear::addFaceRows(
    ReportTable& table, const std::vector<ShearResults>& results, int face,
    const std::function<std::vector<std::string>(const ShearSectionInput&)>& cells) {
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    addSectionRow(table, entry, cells(getFaceCheck(*entry.getSectionCheck(), face)));
  }
}

// The notes must be attached first, because addTable takes the table away.
void RGenSpecShear::addTableWithFiberNote(std::unique_ptr<ReportTable> table) {
  ReportParagraph notes;
  addFiberNote(notes);
  table->setNotes(notes);
  addTable(std::move(table));
}
