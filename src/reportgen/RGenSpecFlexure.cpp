/*
 * Builds the flexure chapter by running a list of table passes for the bottom face and then the
 * top, each pass writing a table for every span. The passes take their sections from sectionsOf(),
 * which leads through answer() to a request made on first use and kept in all_ or data_ until the
 * next generate(). Every table is opened by startTable(), filled row by row and handed over by
 * finishTable(). Both of these write through chapter_, which is set only while generate() runs, so
 * the write methods depend on being called from there.
 */
#include "reportgen/RGenSpecFlexure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "checks/FlexDesignInfo.h"
#include "checks/FlexureFaceResults.h"
#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "formulas/StrengthCheck.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportBeamSpecCheck.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenSpecFlexureCells.h"
#include "spec/Specification.h"
#include "units/UnitKeys.h"

using flexure_report::cell, flexure_report::keyed, flexure_report::plain;

namespace {

constexpr int kFlexureArial = 4;
// Compared with the specification's type in isLfd(), which decides whether the reinforcing ratios
// are written and which labels and values two of the Details tables use.
constexpr int kLfd = 1;

// Groups a face's results by the member their point belongs to, keeping list order within a
// member. The map is ordered by pointer, which does not affect the report because it is only
// searched, never walked.
std::map<const BridgeObject*, std::vector<RGenSpecFlexure::Section>> bySpan(
    const std::vector<FlexureFaceResults*>& list) {
  std::map<const BridgeObject*, std::vector<RGenSpecFlexure::Section>> index;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const FlexureFaceResults* results = list[i];
    // Skipped entries still count in i, so position remains the place in the driver's list. The
    // point is tested here because the table rows later dereference it without a test.
    if (results == nullptr || results->getPoint() == nullptr) continue;
    index[results->getPoint()->getMember()].push_back({i, results});
  }
  return index;
}

std::string locationOf(const FlexureFaceResults& results) {
  return results.getPoint()->getDescription(true, false, false, -1);
}

}  // namespace

RGenSpecFlexure::RGenSpecFlexure(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
}

RGenSpecFlexure::~RGenSpecFlexure() = default;

// An unknown text is ignored without notice, so mode_ holds one of two values and generate() can
// treat anything but "Summary" as "Details".
void RGenSpecFlexure::setMode(std::string mode) {
  if (mode == "Summary" || mode == "Details") mode_ = std::move(mode);
}

std::unique_ptr<ReportChapter> RGenSpecFlexure::generate() {
  // Every chapter reads the driver's lists as they are now.
  all_ = Answer();
  data_ = Answer();
  reportStatus("Writing Flexure Spec Check Data...");
  auto chapter = startChapter(ReportText::centre);
  chapter_ = chapter.get();
  const std::vector<Span*> spans = load_case_report::documentSpans();
  using Pass = void (RGenSpecFlexure::*)(const Span&, std::string, bool&);
  // The order of this list is the order of the table groups in the chapter. Summary has one pass;
  // Details has seven, or eight under LFD, where the ratios come just before the strength
  // calculations.
  std::vector<Pass> passes;
  if (mode_ == "Summary") {
    passes = {&RGenSpecFlexure::writeStrengthAnalysis};
  } else {
    passes = {&RGenSpecFlexure::writeSectionData, &RGenSpecFlexure::writeMaterialProperties,
              &RGenSpecFlexure::writeReinforcementData, &RGenSpecFlexure::writePrestressData};
    if (isLfd()) passes.push_back(&RGenSpecFlexure::writeReinforcingRatios);
    passes.insert(passes.end(),
                  {&RGenSpecFlexure::writeStrengthCalculations, &RGenSpecFlexure::writeStressStrain,
                   &RGenSpecFlexure::writeReinforcingLimits});
  }
  for (const char* face : {"B", "T"}) {
    for (const Pass pass : passes) {
      // Reset for each pass and face, so the group heading is printed with the first span's table
      // and later spans follow under it. Without spans no heading is written either.
      bool firstTable = true;
      for (const Span* span : spans) (this->*pass)(*span, face, firstTable);
    }
  }
  // The caller owns the chapter from here on, so the borrowed pointer must not outlive this call.
  chapter_ = nullptr;
  return chapter;
}

bool RGenSpecFlexure::isLfd() const {
  // A document without a specification counts as not LFD.
  const Specification* specification = documentContext().specification();
  return specification != nullptr && specification->getSpecType() == kLfd;
}

const RGenSpecFlexure::Answer& RGenSpecFlexure::answer(const std::string& request) {
  // Any request name other than "flex_all" shares data_. A third name would get whatever was asked
  // first, so it needs an Answer of its own.
  Answer& answer = request == "flex_all" ? all_ : data_;
  if (answer.asked) return answer;
  // Set before asking, so a request that yields empty lists is not repeated for every table.
  answer.asked = true;
  TransportBeamSpecCheck transport;
  transport.setProvider(ProviderKind::codeChecks);
  transport.setRequest(request);
  documentContext().results().ask(transport);
  // The index holds pointers to the driver's records, not copies, so those records must last until
  // the chapter is written.
  answer.top = bySpan(transport.getTopFlexure());
  answer.bottom = bySpan(transport.getBottomFlexure());
  for (const FlexDesignInfo* design : transport.getFlexureDesign())
    if (design != nullptr) answer.designs.emplace(design->getPoint(), design);  // the first per point
  return answer;
}

const std::vector<RGenSpecFlexure::Section>& RGenSpecFlexure::sectionsOf(const Span& span,
                                                                         const std::string& face,
                                                                         const std::string& request) {
  // Static, because a reference to it is returned for a span without sections. Such a span still
  // gets its table, with the header rows alone.
  static const std::vector<Section> none;
  const Answer& found = answer(request);
  const auto& index = face == "T" ? found.top : found.bottom;
  const auto entry = index.find(&span);
  return entry != index.end() ? entry->second : none;
}

const FlexDesignInfo* RGenSpecFlexure::designAt(const BridgePoint* point) {
  const Answer& found = answer("flex_all");
  const auto entry = found.designs.find(point);
  return entry != found.designs.end() ? entry->second : nullptr;
}

// The heading and blank lines go into the chapter at once, while the table stays with the caller
// until finishTable(). Finish one table before starting the next, or the headings separate from
// their tables.
std::unique_ptr<ReportTable> RGenSpecFlexure::startTable(
    const Span& span, const std::string& face, bool& firstTable, const std::string& name, int columns,
    double columnWidth, const std::vector<std::vector<std::string>>& headerRows) {
  const int headers = static_cast<int>(headerRows.size());
  if (firstTable) {
    addBlankLines(*chapter_, 2);
    ReportText heading((face == "B" ? "Bottom Flexure - " : "Top Flexure - ") + name, tableTitleStyle);
    heading.setAlignment(ReportText::centre);
    chapter_->add(heading);
    firstTable = false;
  } else {
    addBlankLines(*chapter_, 1);
  }
  auto table = std::make_unique<ReportTable>(headers, columns, 1, headers, columnWidth, 1.25, kFlexureArial, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setTitle(ReportText(abbreviateText(span.getName(), getReportWidth(), "mid"), tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  for (int row = 1; row <= headers; ++row) {
    // Table rows count from 1 and the vector from 0.
    table->setRow(headerRows[static_cast<std::size_t>(row - 1)], row);
    table->setRowAlignment(row, ReportText::right);
  }
  return table;
}

// Takes over the table. Its blank line separates the first table from the group heading and adds
// to the one startTable() puts before later tables.
void RGenSpecFlexure::finishTable(std::unique_ptr<ReportTable> table) {
  addBlankLines(*chapter_, 1);
  chapter_->add(std::move(table));
}

int RGenSpecFlexure::findControllingCheck(const std::vector<const StrengthCheck*>& checks) {
  if (checks.empty()) return -1;
  int controlling = 0;
  double smallest = 9.9e9;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const StrengthCheck& check = *checks[i];
    // Checks judged neither OK nor NG cannot control, however small their ratio. With 1.8 OK, -0.9
    // NG and 0.5 not applicable, the magnitudes compared are 1.8 and 0.9, and index 1 is returned.
    if (!check.isOK() && !check.isNG()) continue;
    const double magnitude = std::fabs(check.getRatio());
    if (magnitude < smallest) {
      controlling = static_cast<int>(i);
      smallest = magnitude;
    }
  }
  return controlling;
}

void RGenSpecFlexure::writeStrengthAnalysis(const Span& span, std::string flexureFace, bool& firstTable) {
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn area = keyed(unit_key::kLength2);
  const flexure_report::UnitColumn phi = plain(1.0, 2);
  const flexure_report::UnitColumn moment = keyed(unit_key::kMoment);
  auto table =
      startTable(span, flexureFace, firstTable, "Strength Analysis", 9, 9.0,
                 {{"", "", "", "", "Strength", "Factored", "Bending", "", ""},
                  {"", "Load", "Input", "Design", "Reduction", "Moment", "Strength", "Ratio", ""},
                  {"Location", "Comb.", "As", "As", "(phi)", "Mu", "PhiMn", "PhiMn/Mu", "   Remarks"},
                  {location.symbol, "", area.symbol, area.symbol, "", moment.symbol, moment.symbol, "", ""}});
  table->setColumnWidth(5, 10.0);
  for (int column = 6; column <= 8; ++column) table->setColumnWidth(column, 11.0);

  bool replacedMu = false;
  for (const Section& section : sectionsOf(span, flexureFace, "flex_all")) {
    const FlexureFaceResults& results = *section.results;
    const std::string place = locationOf(results);
    std::vector<const StrengthCheck*> checks;
    // The addresses outlive the loop only if the getters return references to the results' own
    // lists. Since the earliest of equal ratios controls, this list wins ties over the additional
    // checks.
    for (const StrengthCheck& check : results.getStrengthChecks()) checks.push_back(&check);
    for (const StrengthCheck& check : results.getMoreStrengthChecks()) checks.push_back(&check);
    if (checks.empty()) {
      // A section without checks still appears, as two explanatory rows that both carry its
      // location.
      for (const char* text : {"Control not found", "Applied loads do not produce tension on this face"}) {
        const int row = table->addRow({"", "", "", "", text, "", "", ""});
        table->setCellText(row, 1, place);
        table->setRowAlignment(row, ReportText::right);
      }
      continue;
    }
    // The index cannot be -1 here, since the empty list was dealt with above.
    const StrengthCheck& check = *checks[static_cast<std::size_t>(findControllingCheck(checks))];

    // Without a design record the areas are unknown: shown as such, and the verdict read as for
    // the user's steel rather than claiming a design or a missing section capacity.
    const FlexDesignInfo* design = designAt(results.getPoint());
    const double inputArea = design != nullptr ? design->getModelArea(flexureFace) : 0.0;
    // An input area of zero or less means the steel was designed. With an input area of 2.5 the
    // design area is printed as zero and a passing check reads "OK" instead of "Des".
    const bool designed = design != nullptr && inputArea <= 0.0;
    const double designArea = designed ? design->getCurrentArea(flexureFace) : 0.0;

    std::string remark = check.getRemark();
    if (designed && check.getRatio() < 1.0 && check.isNG()) {
      if (!remark.empty()) remark += ", ";
      remark += "Insufficient section capacity";
    }
    const std::string controlText = check.getControlText();
    std::string momentText;
    if (controlText.empty()) {
      momentText = cell(check.getFactoredMoment(), moment);
    } else {
      // With a control text the limit takes the place of Mu and gets an asterisk, which the remark
      // and the footnote below the rows explain. The ratio still comes from getRatio().
      momentText = cell(check.getLimit(), moment) + " *";
      replacedMu = true;
    }
    // Capped from above only: 250 prints as 99.99, while a negative ratio keeps its value.
    std::string ratio = formatReal(std::min(check.getRatio(), 99.99), 2);
    if (check.isOK())
      ratio += designed ? " Des" : " OK";
    else if (check.isNG())
      ratio += " NG";
    else if (check.isNotApplicable())
      ratio += " NA";
    else
      ratio += " ??";
    std::string remarks = "   ";
    if (!controlText.empty()) {
      remarks += "* " + controlText + " controls";
      if (!remark.empty()) remarks += ", ";
    }
    remarks += remark;

    // Dashes mean there is no design record; question marks mean a record whose design area is
    // infinite.
    std::string designText = "---";
    if (design != nullptr)
      designText = designArea == std::numeric_limits<double>::infinity() ? "???" : cell(designArea, area);
    const int row = table->addRow({check.getName(), design != nullptr ? cell(inputArea, area) : "---",
                                   designText, cell(check.getResistanceFactor(), phi), momentText,
                                   cell(check.getValue(), moment), ratio, remarks});
    table->setCellText(row, 1, place);
    table->setRowAlignment(row, ReportText::right);
    table->setColumnAlignment(9, ReportText::left);
  }
  if (replacedMu) {
    const int row = table->addRow({"*  Controlling moment has replaced Mu for these cases"});
    table->setRowAlignment(row, ReportText::left);
  }
  finishTable(std::move(table));
}
