// The load sections of the input summary that are not live loads: the dead, added dead,
// temperature and creep loads, the dynamic load allowance, and the placed loads of the dead,
// added dead and user load sets.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/NamedObject.h"
#include "core/TextUtils.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportNumbers.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenInputSummary.h"
#include "sections/BridgeObject.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;

// Longest load name and bridge object name in the placed-load table. The names of user load sets
// are cut to maxNameLength_ instead, as they stand in a title and not in a column.
constexpr int kLoadNameLength = 20;
// These codes are what isLoadTypeActive is asked with, so they have to agree with the numbering
// LoadManager uses; a different value would report the state of another load type.
constexpr int kDeadLoadCode = 0;
constexpr int kAddedDeadLoadCode = 1;
constexpr int kTemperatureCode = 5;
constexpr int kCreepCode = 6;

// The three temperatures are readings on the user's scale, converted with its offset (45 °F is
// 7.2 °C), as the temperature dialog shows them; the stored rise and fall are differences from
// the median, so each reading is the median plus its difference before the conversion.
double shownTemperature(double internal) {
  return unitConverter.fromInternal(internal, unit_key::kTemperature);
}

// The type text and the quantity of the magnitudes; no quantity for a vector outside the list.
struct LoadKind {
  std::string text;
  // Empty when the load vector is unknown. There is then no unit to convert with, and
  // writePlacedLoads leaves the converted magnitude cells blank.
  std::optional<UnitKey> key;
};

// Chooses by vector first, since that fixes the kind of quantity, then by type. A force that is a
// POINT load uses kForce, while a DISTRIBUTED one uses kLinearForce because its magnitude is per
// length. A type that is neither still gets a unit along with its "?", so its magnitudes are
// printed.
LoadKind loadKind(int type, int vector) {
  const bool point = type == BasicLoad::POINT;
  const bool distributed = type == BasicLoad::DISTRIBUTED;
  switch (vector) {
    case BasicLoad::FORCE:
      if (point) return {"Concentrated Force", unit_key::kForce};
      if (distributed) return {"Distributed Force", unit_key::kLinearForce};
      return {"?", unit_key::kForce};
    case BasicLoad::MOMENT:
      if (point) return {"Concentrated Moment", unit_key::kMoment};
      if (distributed) return {"Distributed Moment", unit_key::kLinearMoment};
      return {"?", unit_key::kMoment};
    // A distributed settlement has no name of its own; its magnitudes read as the point one's.
    case BasicLoad::DISPLACEMENT:
      return {point ? "Settlement(Dis)" : "?", unit_key::kMinorLength};
    case BasicLoad::ROTATION:
      return {point ? "Settlement(Rot)" : "?", unit_key::kAngle};
    default:
      return {"?", std::nullopt};
  }
}

// Joins the axis system and the axis, each judged separately: GLOBAL with Y gives "Global Y", an
// unknown system with Z gives "? Z", and an unknown direction leaves the system text alone.
std::string directionText(const BasicLoad& load) {
  const int system = load.getLoadSystem();
  std::string text = system == BasicLoad::LOCAL ? "Local" : system == BasicLoad::GLOBAL ? "Global" : "?";
  switch (load.getLoadDirection()) {
    case BasicLoad::X:
      return text + " X";
    case BasicLoad::Y:
      return text + " Y";
    case BasicLoad::Z:
      return text + " Z";
    default:
      return text;
  }
}

}  // namespace

// Prints the status table first and the placed loads after it. A set without placed loads still
// gets its status, because writePlacedLoads returns early on its own. The kind "dead" is what
// turns on the "Init DL" column there.
void RGenInputSummary::writeDeadLoad() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const LoadManager& loads = *manager->getLoadManager();
  const DeadLoadSet* set = loads.getDeadLoadSet();
  if (set == nullptr) return;
  const bool active = loads.isLoadTypeActive(kDeadLoadCode, -1);
  writeDeadLoadStatus(*set, "Dead Load", active);
  writePlacedLoads(*set, "Dead Load", active, "dead");
}

// Follows the same two steps as writeDeadLoad, but the kind "added" leaves the "Init DL" column
// blank. The status needs the AddedDeadLoad itself for its wearing surface values.
void RGenInputSummary::writeAddedDeadLoad() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const LoadManager& loads = *manager->getLoadManager();
  const AddedDeadLoad* set = loads.getAddedDeadLoad();
  if (set == nullptr) return;
  const bool active = loads.isLoadTypeActive(kAddedDeadLoadCode, -1);
  writeAddedDeadLoadStatus(*set, "Added Dead Load", active);
  writePlacedLoads(*set, "Added Dead Load", active, "added");
}

// There are no placed loads for temperature, so the status table is the whole section. It is
// written for an inactive load too, then without the three readings.
void RGenInputSummary::writeTemperatureLoad() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  writeTemperatureStatus("Temperature Load",
                         manager->getLoadManager()->isLoadTypeActive(kTemperatureCode, -1));
}

void RGenInputSummary::writeCreepShrinkageLoad() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  writeCreepShrinkageStatus("Creep and Shrinkage Load",
                            manager->getLoadManager()->isLoadTypeActive(kCreepCode, -1));
}

// Starts a status table: the title, then the status texts in row 1, aligned left. The callers pass
// one cell for each column. The table is returned without being added to the chapter, so that a
// caller can still add rows and set widths before it hands the table to addStatusTable.
ReportTable RGenInputSummary::makeStatusTable(int columns, double columnWidth, const std::string& title,
                                              const std::vector<std::string>& statusRow) {
  ReportTable table = makeTable(1, columns, 0, 1, columnWidth);
  addTitledTable(table, title);
  table.setRow(statusRow, 1);
  table.setRowAlignment(1, ReportText::left);
  return table;
}

// Last step of a status section: the blank lines first, then the finished table. chapter_ is used
// here without a test, so it has to be set before a status writer gets this far.
void RGenInputSummary::addStatusTable(const ReportTable& table) {
  addLineFeed(2);
  chapter_->add(table);
}

namespace {

// The width of the first column of a status line of two texts: the second stands where the text
// report has always put it after the active state's text. Two texts with empty columns between
// them would print one blank apart: the printed report gives an empty column no width.
constexpr double kDeadLoadStateWidth = 51.0;
// Used only for the two-text line without a wearing surface; the five-column table with one keeps
// its even columns.
constexpr double kAddedDeadLoadStateWidth = 62.0;

}  // namespace

// Needs no AppManager, as the set and the active flag carry everything that is printed.
void RGenInputSummary::writeDeadLoadStatus(const DeadLoadSet& set, std::string title, bool active) {
  if (chapter_ == nullptr) return;
  ReportTable table = makeStatusTable(
      2, 15.0, title,
      {active ? "Dead load is active" : "Dead load is not active",
       set.getIncludeSelfWeight() ? "Self weight is applied" : "Self weight is not considered"});
  // makeStatusTable gave both columns the width 15.0, so the first is widened here, before the
  // table is added.
  table.setColumnWidth(1, kDeadLoadStateWidth);
  addStatusTable(table);
}

// Has two layouts. Without a wearing surface one line of two texts is enough. With one, a second
// row holds two pairs of label and value with an empty column between them, which makes 2 + 1 + 2
// = 5 columns.
void RGenInputSummary::writeAddedDeadLoadStatus(const AddedDeadLoad& set, std::string title, bool active) {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const std::string state = active ? "Additional dead load is active" : "Additional dead load is not active";
  if (!set.getIncludeWearing()) {
    ReportTable table = makeStatusTable(2, 15.0, title, {state, "Wearing surface is not considered"});
    table.setColumnWidth(1, kAddedDeadLoadStateWidth);
    addStatusTable(table);
    return;
  }
  ReportTable table = makeStatusTable(5, 15.0, title, {state, "", "", "Wearing surface is applied", ""});
  // The user unit system 0 is SI. The same string selects the conversion and the decimals and is
  // printed behind the number, so the three can't disagree.
  const std::string pressure = manager->getUserUnitSystem() == 0 ? "kpa" : "psf";
  // Converting 1.0 gives the factor from the internal unit to the shown one, and the load is
  // multiplied by it: with a factor f, a stored load w prints as w times f. This holds because a
  // pressure scale has no offset, unlike temperature.
  const std::string load =
      report_numbers::fixedOrExponent(set.getWearingLoad() * unitConverter.fromInternalSymbol(1.0, pressure),
                                      unitConverter.getDisplayPrecisionSymbol(pressure)) +
      " " + pressure;
  addRightAlignedRow(table, {"Wearing Surface:", load, "", "Deck Width:",
                             UnitColumn::of(unit_key::kMajorLength).withSymbol(set.getWearingWidth())});
  // Columns 1 and 4 hold the labels and are set left once the right-aligned row is in.
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(4, ReportText::left);
  addStatusTable(table);
}

// Eight columns hold three pairs of label and value with an empty column between the pairs. The
// status row fills the seven unused ones with blanks.
void RGenInputSummary::writeTemperatureStatus(std::string title, bool active) {
  AppManager* manager = document();
  if (manager == nullptr) return;
  ReportTable table = makeStatusTable(
      8, 15.0, title,
      {active ? "Temperature load is active" : "Temperature load is not active", "", "", "", "", "", "", ""});
  if (active) {
    const LoadManager& loads = *manager->getLoadManager();
    const std::string symbol = " " + unitConverter.getUserUnitSymbol(unit_key::kTemperature);
    // getTemperatureLoad1 is the median, and the other two getters give differences that are added
    // to it, so a fall has to be negative to end below the median. The sum is made before the
    // conversion because each conversion applies the offset: 45 °F plus 18 is 63 °F or 17.2 °C,
    // whereas converting 45 and 18 separately and adding gives 7.2 - 7.8 = -0.6.
    const double median = shownTemperature(loads.getTemperatureLoad1());
    const double upper = shownTemperature(loads.getTemperatureLoad1() + loads.getTemperatureLoad());
    const double lower = shownTemperature(loads.getTemperatureLoad1() + loads.getTemperatureLoad2());
    addRightAlignedRow(table, {"Upper Temperature:", report_numbers::fixedOrExponent(upper, 1) + symbol, "",
                               "Med Temperature:", report_numbers::fixedOrExponent(median, 1) + symbol, "",
                               "Lower Temperature:", report_numbers::fixedOrExponent(lower, 1) + symbol});
  }
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(4, ReportText::left);
  addStatusTable(table);
}

// Writes the status line in both states and the strain only when the load is active. Eight
// decimals are asked for since strains are small: a fixed form with three would turn 0.0002 into
// 0.000.
void RGenInputSummary::writeCreepShrinkageStatus(std::string title, bool active) {
  AppManager* manager = document();
  if (manager == nullptr) return;
  ReportTable table = makeStatusTable(
      8, 20.0, title,
      {active ? "Creep and Shrinkage load is active" : "Creep and Shrinkage load is not active", "", "", "",
       "", "", "", ""});
  // The strain is a ratio and reads the same in both unit systems.
  if (active)
    addRightAlignedRow(
        table, {"Creep and Shrinkage (strain)",
                report_numbers::fixedOrExponent(manager->getLoadManager()->getCreepLoad(), 8) + " in/in", "",
                "", "", "", "", ""});
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(4, ReportText::left);
  addStatusTable(table);
}

// The first body row names the mode, and the factors follow only when the user specified them. The
// table is built here and not with makeStatusTable, as its title is set directly and its mode text
// is a body row.
void RGenInputSummary::writeDynamicLoadAllowance() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const LoadManager& loads = *manager->getLoadManager();
  ReportTable table = makeTable(1, 2, 0, 0, 8.0);
  table.setColumnWidth(1, 20.0);
  table.setTitle(ReportText("Dynamic Load Allowance Control", tableTitleStyle));
  table.setTitleAlignment(ReportText::left);

  // 'P' and 'U' are the two modes with a text of their own; every other character reads as no
  // allowance.
  const char mode = loads.getImpactApplication();
  double design = 0.0;
  double permit = 0.0;
  double fatigue = 0.0;
  // The three factors are output arguments. They are fetched in every mode but printed only for
  // 'U'.
  loads.getImpactFactors(design, permit, fatigue);
  const std::string modeText = mode == 'P'   ? "Program Computed Load"
                               : mode == 'U' ? "User Specified Load"
                                             : "No Dynamic Load Allowance";
  // addRow returns the number of the new row, which the alignment call needs.
  table.setRowAlignment(table.addRow(Cells{modeText, ""}), ReportText::left);
  if (mode == 'U') {
    addRightAlignedRow(table, {"Design Vehicle Factor:", report_numbers::fixedOrExponent(design, 3)});
    addRightAlignedRow(table, {"Permit Vehicle Factor:", report_numbers::fixedOrExponent(permit, 3)});
    addRightAlignedRow(table, {"Fatigue Vehicle Factor:", report_numbers::fixedOrExponent(fatigue, 3)});
    table.setColumnAlignment(1, ReportText::left);
  }
  addLineFeed(2);
  chapter_->add(table);
}

// Writes one table for each user load set. A set without placed loads leaves no trace in the
// report, not even its title or state, because writePlacedLoads returns before it builds anything.
void RGenInputSummary::writeUserLoads() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const LoadManager& loads = *manager->getLoadManager();
  const std::vector<UserLoadSet*> sets = loads.getUserLoadSets();
  for (std::size_t i = 0; i < sets.size(); ++i) {
    // A null entry is skipped but still counted: the index given to isUserLoadSetActive is the
    // position in the full list. With a null at 1, the next set is still asked for as 2.
    if (sets[i] == nullptr) continue;
    writePlacedLoads(*sets[i], abbreviateText(sets[i]->getName(), maxNameLength_, "end"),
                     loads.isUserLoadSetActive(static_cast<int>(i)), "user");
  }
}

// Shared by the three kinds of set. "user" adds a title, a state row, signed magnitudes and a
// direction; "dead" fills the "Init DL" column; any other kind, such as "added", gets neither. The
// title and the active flag are read only for "user", since the dead and added dead loads have had
// both printed in their status tables.
void RGenInputSummary::writePlacedLoads(const BasicLoadSet& set, std::string title, bool active,
                                        std::string kind) {
  if (chapter_ == nullptr) return;
  const int count = set.getNumPlacedBasicLoads();
  if (count < 1) return;
  const bool user = kind == "user";
  const bool dead = kind == "dead";
  // Two rows of column headings, and for user loads the state row above them. The counter below
  // has to end on this number: it runs 1, 2, 3 for user loads and 1, 2 for the others.
  const int headerRows = user ? 3 : 2;
  ReportTable table = makeTable(headerRows, 9, 0, headerRows, 11.0);
  if (user) {
    addTitledTable(table, title);
  }
  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  int row = 1;
  if (user) {
    table.setRow(
        Cells{active ? "User load is active" : "User load is not active", "", "", "", "", "", "", "", ""},
        row);
    table.setRowAlignment(row++, ReportText::left);
  }
  setRightAlignedRow(table, row++,
                     {"Load", "Start", "End", "Start", "End", dead ? "Init" : "", "", "Load", "Applied"});
  setRightAlignedRow(table, row,
                     {"Name", "Magnitude", "Magnitude", "Distance", "Distance", dead ? "DL" : "", "Load Type",
                      "Direction", "To"});

  for (int i = 0; i < count; ++i) {
    const BasicLoad load = set.getBasicLoad(i);
    const LoadKind loadType = loadKind(load.getLoadType(), load.getLoadVector());
    // Dead and added dead loads are stored as downward components; the table shows their size.
    const double sign = user ? 1.0 : -1.0;
    const auto magnitude = [&](int end) {
      if (!loadType.key) return std::string();
      return UnitColumn::of(*loadType.key).withSymbol(sign * load.getMagnitude(end));
    };
    const auto distance = [&](int end) {
      // A ratio has no unit, so it must not pass through the length conversion. One flag covers
      // both ends of the load.
      if (load.getDistIsRatio()) return report_numbers::fixedOrExponent(load.getDistance(end), 3) + " ratio";
      return length.withSymbol(load.getDistance(end));
    };
    const bool point = load.getLoadType() == BasicLoad::POINT;
    const std::vector<BridgeObject*> objects = set.getBridgeObjects(i);
    // A point load acts at one place, so its end magnitude and end distance read "NA". The load's
    // own row also carries the first object it is applied to, or a blank when there is none.
    addRightAlignedRow(table, {abbreviateText(load.getName(), kLoadNameLength, "end"),
                               magnitude(BasicLoad::BEGIN), point ? "NA" : magnitude(BasicLoad::END),
                               distance(BasicLoad::BEGIN), point ? "NA" : distance(BasicLoad::END),
                               dead ? yesNoText(load.getSpecialCode() == "initialDL") : "", loadType.text,
                               user ? directionText(load) : "Gravity",
                               objects.empty() ? "" : shortName(objects.front(), kLoadNameLength)});
    // Starts at 1 because the first object already stands in the row above. A load on three
    // objects takes three rows, the last two blank except for "Applied To".
    for (std::size_t k = 1; k < objects.size(); ++k)
      addRightAlignedRow(table, {"", "", "", "", "", "", "", "", shortName(objects[k], kLoadNameLength)});
  }

  table.setColumnAlignment(1, ReportText::left);
  // Column 6 holds the yes or no of the initial dead load. It stays in the table for the other
  // kinds with blank cells, so that all rows have nine cells and the column numbers here fit every
  // kind.
  table.setColumnAlignment(6, ReportText::centre);
  for (const int column : {7, 8, 9}) table.setColumnAlignment(column, ReportText::left);
  table.setColumnWidth(2, 16.0);
  table.setColumnWidth(3, 16.0);
  table.setColumnWidth(6, 4.0);
  table.setColumnWidth(7, 18.0);
  // Only a user table needs its own space above; the other kinds follow their status table, which
  // was already set off by addStatusTable.
  if (user) addLineFeed(2);
  chapter_->add(table);
}
