/*
 * Writes the input summary chapter from the bridge model and the document's settings. generate()
 * creates the chapter, keeps a plain pointer to it in chapter_ and calls the section writers in
 * the order in which their sections appear. addLineFeed(), addSectionTitle() and
 * writeControlInfo() add their content through that pointer, so it has to be set before they run.
 * The remaining helpers give tables, titles, units and names a common form.
 */
#include "reportgen/RGenInputSummary.h"

#include <cstddef>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/NamedObject.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ConnectionHorz.h"
#include "model/GeneralID.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportNumbers.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr int kArial = 4;
constexpr int kTablePointSize = 9;
constexpr double kRowHeight = 1.25;
constexpr std::size_t kRemarkLineLength = 60;

// Byte offsets where the characters of a UTF-8 text start, so that lengths count characters and
// a cut never falls inside one.
std::vector<std::size_t> characterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  // Continuation bytes in UTF-8 have the form 10xxxxxx, so masking them with 0xC0 gives 0x80. The
  // letter é is stored as C3 A9, and only the offset of C3 is recorded.
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

// Codes that match no constant give the unknown texts; writeControlInfo() passes -1 for both when
// there is no specification.
std::string specificationText(int type, int units) {
  std::string text = type == Specification::kLRFD  ? "LRFD"
                     : type == Specification::kLFD ? "LFD"
                                                   : "Unknown Spec";
  text += units == Specification::kSI ? " - SI" : units == Specification::kUS ? " - US" : " - Unknown Units";
  return text;
}

std::string unitSystemText(int system) {
  return system == 0 ? "SI units" : system == 1 ? "US units" : "Unknown Units";
}

using Row = std::vector<std::string>;

// One empty cell for each of the three columns of the control table, used there to separate groups
// of rows.
const Row kBlankRow{"", "", ""};

}  // namespace

RGenInputSummary::RGenInputSummary(ResultInfo* item) : ReportGenBase(item) {}

RGenInputSummary::~RGenInputSummary() = default;

// The style is built on the first call and then shared, so the returned reference stays valid for
// later calls.
const TextStyle& RGenInputSummary::lineFeedStyle() {
  static const TextStyle style(kArial, 9, 0, 0);
  return style;
}

ReportTable RGenInputSummary::makeTable(int rows, int columns, int headerColumns, int headerRows,
                                        double columnWidth) {
  ReportTable table(rows, columns, headerColumns, headerRows, columnWidth, kRowHeight, kArial,
                    kTablePointSize, kTablePointSize);
  table.setHeaderStyle(tableHeaderStyle);
  table.setBodyStyle(tableBodyStyle);
  table.setGridLines(false);
  return table;
}

ReportText RGenInputSummary::makeSectionTitle(const std::string& text) {
  ReportText title(text, tableTitleStyle);
  title.setAlignment(ReportText::centre);
  return title;
}

RGenInputSummary::UnitColumn RGenInputSummary::UnitColumn::of(UnitKey key) {
  UnitColumn column;
  column.symbol = unitConverter.getUserUnitSymbol(key);
  // The key, not the symbol: a symbol shared by two quantities ("kN/m") names the first of them.
  column.factor = unitConverter.fromInternal(1.0, key);
  // The precision is looked up by symbol, so quantities that share a symbol also share their
  // number of decimals.
  column.decimals = unitConverter.getDisplayPrecisionSymbol(column.symbol);
  return column;
}

std::string RGenInputSummary::UnitColumn::number(double value) const {
  return report_numbers::fixedOrExponent(value * factor, decimals);
}

// Fills each line with up to 60 characters, breaking at the last blank within reach, or inside a
// word if there is none. Each pass removes at least one byte from the rest, so the loop ends.
// Empty remarks give no lines at all, which writeControlInfo() uses to tell whether there are any.
std::vector<std::string> RGenInputSummary::splitRemarks(const std::string& remarks) {
  std::vector<std::string> lines;
  std::string rest = remarks;
  while (true) {
    const std::vector<std::size_t> starts = characterStarts(rest);
    if (starts.size() <= kRemarkLineLength) break;
    // The first byte after the first 60 characters.
    const std::size_t limit = starts[kRemarkLineLength];
    // The search covers just the first 60 characters. In a 70-letter plain text with blanks at
    // offsets 20 and 55, the first line takes the 55 characters before offset 55, the blank is
    // dropped, and 14 characters remain for the next line.
    const std::size_t blank = rest.rfind(' ', limit - 1);
    if (blank != std::string::npos) {
      lines.push_back(rest.substr(0, blank));
      rest.erase(0, blank + 1);
    } else {
      // Without a blank nothing is dropped: a single word of 70 letters becomes lines of 60 and
      // 10. The limit is the start of a character, so no multi-byte character is split.
      lines.push_back(rest.substr(0, limit));
      rest.erase(0, limit);
    }
  }
  if (!rest.empty()) lines.push_back(rest);
  return lines;
}

// Returns the new row's number so that the caller can go on to change that row.
int RGenInputSummary::addRightAlignedRow(ReportTable& table, const std::vector<std::string>& cells) {
  const int row = table.addRow(cells);
  table.setRowAlignment(row, ReportText::right);
  return row;
}

void RGenInputSummary::setRightAlignedRow(ReportTable& table, int row,
                                          const std::vector<std::string>& cells) {
  table.setRow(cells, row);
  table.setRowAlignment(row, ReportText::right);
}

// A missing object gives an empty text, so callers can pass an optional reference without testing
// it first.
std::string RGenInputSummary::shortName(const NamedObject* object, int length) {
  return object != nullptr ? abbreviateText(object->getName(), length, "end") : std::string();
}

// The caller supplies the text for a code outside the six known types, so each table can word it
// in its own way.
std::string RGenInputSummary::horizontalConnectionText(int type, const std::string& unknown) {
  switch (type) {
    case ConnectionHorz::FIX:
      return "Fix";
    case ConnectionHorz::PIN:
      return "Pin";
    case ConnectionHorz::ROLLER:
      return "Roller";
    case ConnectionHorz::FREE:
      return "Free";
    case ConnectionHorz::SLIDER:
      return "Slider";
    case ConnectionHorz::SPRING:
      return "Spring";
    default:
      return unknown;
  }
}

// Gives null as long as no chapter has been started. A section writer that returns on a null
// document therefore never reaches chapter_ before it is set.
AppManager* RGenInputSummary::document() const {
  return chapter_ != nullptr ? documentContext().document() : nullptr;
}

void RGenInputSummary::addLineFeed(int count) {
  chapter_->add(ReportLineFeed(count, lineFeedStyle()));
}

// Sets only the title; the caller still has to add the table to the chapter.
void RGenInputSummary::addTitledTable(ReportTable& table, const std::string& title) {
  table.setTitle(makeSectionTitle(title));
  table.setTitleAlignment(ReportText::centre);
  table.setTitleHeadsSection(true);
}

void RGenInputSummary::addSectionTitle(const std::string& text) {
  addLineFeed(4);
  chapter_->add(makeSectionTitle(text));
}

std::unique_ptr<ReportChapter> RGenInputSummary::generate() {
  std::unique_ptr<ReportChapter> chapter = startChapter(ReportText::centre);
  // This pointer does not own the chapter. Ownership passes to the caller on return while chapter_
  // keeps pointing at it, so it is usable only as long as the caller keeps the chapter alive.
  chapter_ = chapter.get();
  reportStatus("Writing Input Summary...");

  writeControlInfo();
  writeAlignmentHorz();
  writeAlignmentVert();
  writeShapes();
  writeMaterials();
  writeStiffnesses();
  writeSpans();
  writeColumnTypes();
  writeBents();
  writeSupports();
  writeFlexureReinforcement();
  writeShearReinforcement();
  writeDeadLoad();
  writeAddedDeadLoad();
  writeTemperatureLoad();
  writeCreepShrinkageLoad();
  writeDynamicLoadAllowance();
  writeLiveLoadLanes();
  writeTrucks();
  writeLanes();
  writeVehicles();
  writeUserLoads();
  return chapter;
}

void RGenInputSummary::writeControlInfo() {
  AppManager* manager = document();
  if (manager == nullptr) return;

  addSectionTitle("Top Level / Control Information");
  ReportTable table = makeTable(1, 3, 0, 0, 11.0);

  // A missing GeneralID is replaced by empty values, which the tests below treat like fields that
  // were left blank.
  const GeneralID* general = manager->getBridgeModel()->getModelInput()->getGeneralID();
  const BridgeIdentity identity = general != nullptr ? general->getIdentity() : BridgeIdentity();
  const BridgeLocation location = general != nullptr ? general->getLocation() : BridgeLocation();
  const std::string userName = general != nullptr ? general->getUserName() : std::string();
  const std::vector<std::string> remarks = splitRemarks(general != nullptr ? general->getUserRemarks() : "");

  // These three flags control the blank rows between the groups, so that one appears only with
  // content on both sides. With a bridge name and a user name but no location, the first separator
  // is written and the second is not.
  const bool hasIdentity =
      !identity.Name.empty() || !identity.Description.empty() || !identity.Number.empty();
  const bool hasLocation = !location.District.empty() || !location.County.empty() ||
                           !location.Route.empty() || !location.PostMile.empty();
  const bool hasUser = !userName.empty() || !remarks.empty();

  // An empty value adds no row, so fields left blank do not show up as bare labels.
  const auto labelRow = [&table](const std::string& label, const std::string& value) {
    if (!value.empty()) table.addRow(Row{label, value, ""});
  };
  labelRow("Bridge Name:", identity.Name);
  labelRow("Bridge Description:", identity.Description);
  labelRow("Bridge Number:", identity.Number);
  if (hasIdentity && (hasLocation || hasUser)) table.addRow(kBlankRow);
  labelRow("Bridge District:", location.District);
  labelRow("Bridge County:", location.County);
  labelRow("Bridge Route:", location.Route);
  labelRow("Post mile/meter:", location.PostMile);
  if (hasLocation && hasUser) table.addRow(kBlankRow);
  labelRow("User's Name:", userName);
  // Only the first line of the remarks carries the label; the lines after it leave that column
  // empty.
  for (std::size_t i = 0; i < remarks.size(); ++i)
    table.addRow(Row{i == 0 ? "Comments:" : "", remarks[i], ""});
  if (hasIdentity || hasLocation || hasUser) {
    table.addRow(kBlankRow);
    table.addRow(kBlankRow);
  }

  const Specification* specification = manager->getSpecification();
  table.addRow(Row{"Specification:",
                   specificationText(specification != nullptr ? specification->getSpecType() : -1,
                                     specification != nullptr ? specification->getSpecUnit() : -1),
                   ""});
  table.addRow(Row{"Input/Output Units:", unitSystemText(manager->getUserUnitSystem()), ""});

  // Only the settings the engineer changed from the defaults of the unit system are shown.
  const AppSettings& settings = *manager->getAppSettings();
  // These variables start with the current settings and are then passed to the getDefault calls,
  // which put the defaults in their place. A value that such a call leaves untouched still equals
  // its setting and so is not listed as changed.
  double influenceStep = settings.getInfluenceStep();
  double truckStep = settings.getTruckStep();
  double cableStep = settings.getCableDiscretizationStep();
  int evenSteps = settings.getPSDIterations("even");
  int failIterations = settings.getPSDIterations("fail");
  double maxPjack = settings.getPSDPjack("max");
  double tolPjack = settings.getPSDPjack("tol");
  double maxFpc = settings.getPSDFpc("max");
  double tolFpc = settings.getPSDFpc("tol");
  double maxFci = settings.getPSDFci("max");
  double tolFci = settings.getPSDFci("tol");
  settings.getDefaultSteps(influenceStep, truckStep);
  settings.getDefaultCableDiscretizationStep(cableStep);
  settings.getDefaultPSDSettings(evenSteps, failIterations, maxPjack, tolPjack, maxFpc, tolFpc, maxFci,
                                 tolFci);

  std::vector<Row> changed;
  // Setting and default are compared as stored, and only the setting is turned into display units
  // for the row.
  const auto real = [&changed](const char* label, double value, double defaultValue, UnitKey key) {
    if (Math::compare(value, "!=", defaultValue))
      changed.push_back(Row{"", label, report_numbers::valueText(value, key, true, -1)});
  };
  const auto integer = [&changed](const char* label, int value, int defaultValue) {
    if (value != defaultValue) changed.push_back(Row{"", label, intToString(value)});
  };
  real("Influence Step Size:", settings.getInfluenceStep(), influenceStep, unit_key::kMajorLength);
  real("Truck Step Size:", settings.getTruckStep(), truckStep, unit_key::kMajorLength);
  real("Cable Discretization Size:", settings.getCableDiscretizationStep(), cableStep,
       unit_key::kMajorLength);
  integer("Even Pjack steps:", settings.getPSDIterations("even"), evenSteps);
  integer("Fail Iterations:", settings.getPSDIterations("fail"), failIterations);
  real("Maximum P-jack:", settings.getPSDPjack("max"), maxPjack, unit_key::kForce);
  real("Tolerance P-jack:", settings.getPSDPjack("tol"), tolPjack, unit_key::kForce);
  real("Maximum f'c:", settings.getPSDFpc("max"), maxFpc, unit_key::kStress);
  real("Tolerance f'c:", settings.getPSDFpc("tol"), tolFpc, unit_key::kStress);
  real("Maximum f'ci:", settings.getPSDFci("max"), maxFci, unit_key::kStress);
  real("Tolerance f'ci:", settings.getPSDFci("tol"), tolFci, unit_key::kStress);
  if (!changed.empty()) {
    table.addRow(kBlankRow);
    table.addRow(kBlankRow);
    // The rows are collected with an empty first cell because it is not known beforehand which
    // will come first. If only the truck step differs from its default, its row is the one that
    // carries this label.
    changed.front().front() = "Control Values";
    for (const Row& row : changed) table.addRow(row);
  }

  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(2, ReportText::left);
  table.setColumnAlignment(3, ReportText::right);
  // These widths replace the uniform 11 given to makeTable(), so that the middle column has room
  // for names and remark lines; together they come to 66.
  table.setColumnWidth(1, 22.0);
  table.setColumnWidth(2, 33.0);
  table.setColumnWidth(3, 11.0);
  addLineFeed(2);
  chapter_->add(table);
}
