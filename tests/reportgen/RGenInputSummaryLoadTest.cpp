/*
 * Checks the load tables of the input summary cell by cell, along with their alignments, column
 * widths and titles. A test sets up loads through the fixture, generates a chapter into chapter_,
 * finds a table in it by title with titled or run, and compares its rows with literal texts. Table
 * pointers point into chapter_ and end with the next generation. The axle texts are checked by
 * calling RGenInputSummary directly, without a chapter.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeBuilder.h"
#include "report/TextWriter.h"
#include "reportgen/InputSummaryFixture.h"
#include "reportgen/InputSummarySection.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ReportDump.h"

namespace rgen_input_summary_load_test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
using test_support::allRows;
using test_support::rowAlignments;

class RGenInputSummaryLoadTest : public InputSummaryTest {
 protected:
  // The table with the title, and the element right after it when asked; null when missing.
  const ReportTable* titled(const std::string& title, int after = 0) {
    // Needs a chapter in chapter_, which run or the test itself must have generated. The result
    // belongs to that chapter.
    const std::vector<ReportElement*> children = chapter_->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const auto* table = dynamic_cast<const ReportTable*>(children[i]);
      const auto* text = table != nullptr ? dynamic_cast<const ReportText*>(table->getTitle()) : nullptr;
      // The first table with the title is used; untitled tables and other elements are passed
      // over.
      if (text == nullptr || text->getText() != title) continue;
      if (i + after >= children.size()) return nullptr;
      // Gives null as well when the element found is not a table, for instance blank lines.
      return dynamic_cast<const ReportTable*>(children[i + after]);
    }
    return nullptr;
  }
  // Generates a new chapter on each call, which ends the life of tables returned earlier. To look
  // at a second table of the same chapter, call titled instead.
  const ReportTable& run(const std::string& title, int after = 0) {
    chapter_ = generate();
    const ReportTable* table = titled(title, after);
    EXPECT_NE(table, nullptr) << title;
    // Stands in for a missing table, so that the failure is reported above and the caller's checks
    // can go on without a null reference. It is static because the function returns a reference.
    static const ReportTable empty(1, 1, 0, 0, 1.0, 1.0, 4, 9, 9);
    return table != nullptr ? *table : empty;
  }
  // Makes a load in global Y from 2 m to 8 m; tests change the fields that matter to them. Point
  // loads pass 0 as the end magnitude, which the tables show as "NA".
  static BasicLoad load(const std::string& name, int type, int vector, double begin, double end) {
    BasicLoad made;
    made.setName(name);
    made.setLoadType(type);
    made.setLoadVector(vector);
    made.setLoadSystem(BasicLoad::GLOBAL);
    made.setLoadDirection(BasicLoad::Y);
    made.setMagnitude(BasicLoad::BEGIN, begin);
    made.setMagnitude(BasicLoad::END, end);
    made.setDistance(BasicLoad::BEGIN, internal(2.0, "m"));
    made.setDistance(BasicLoad::END, internal(8.0, "m"));
    return made;
  }
  // The caller owns the truck. Each inner list is one axle set and must hold at least one weight,
  // since the number of spacings is the size less one and would wrap around for an empty list.
  // Axles in a set are 4 m apart, sets 5 m to 9 m.
  static LongTruck* truck(const std::string& name, const std::vector<std::vector<double>>& sets) {
    auto* made = new LongTruck();
    made->setName(name);
    for (const std::vector<double>& weights : sets)
      made->addAxleSet(weights, std::vector<double>(weights.size() - 1, internal(4.0, "m")),
                       internal(5.0, "m"), internal(9.0, "m"));
    return made;
  }

  // Kept as a member because the tests hold pointers to tables inside it.
  std::unique_ptr<ReportChapter> chapter_;
};

// The lines the text report writes for the table, its title first.
std::vector<std::string> writtenLines(const ReportTable& table) {
  std::stringbuf text;
  TextWriter writer;
  // The writer owns the stream, but the buffer is a local of this function and can still be read
  // once the writer is closed.
  writer.attach(std::make_unique<std::ostream>(&text));
  table.accept(writer);
  // Closed before the buffer is read, so that nothing the writer still holds is missing from the
  // lines.
  writer.close();
  std::vector<std::string> lines;
  std::istringstream in(text.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(RGenInputSummaryLoadTest, StatusTables) {
  const struct {
    const char* what;
    int units;
    // The flag means self weight for the dead load and wearing surface for the added dead load;
    // the temperature and creep cases do not depend on it.
    bool active, flag;
    const char* title;
    Rows rows;
  } cases[] = {
      {"inactive dead load, self weight",
       ModelEnvironment::kSI,
       false,
       true,
       "Dead Load",
       {{"Dead load is not active", "Self weight is applied"}}},
      {"active dead load without self weight",
       ModelEnvironment::kSI,
       true,
       false,
       "Dead Load",
       {{"Dead load is active", "Self weight is not considered"}}},
      {"added dead load without wearing surface",
       ModelEnvironment::kSI,
       true,
       false,
       "Added Dead Load",
       {{"Additional dead load is active", "Wearing surface is not considered"}}},
      {"added dead load with wearing surface, SI",
       ModelEnvironment::kSI,
       false,
       true,
       "Added Dead Load",
       {{"Additional dead load is not active", "", "", "Wearing surface is applied", ""},
        {"Wearing Surface:", "1.500 kpa", "", "Deck Width:", "12.000 m"}}},
      {"inactive temperature",
       ModelEnvironment::kUS,
       false,
       false,
       "Temperature Load",
       {{"Temperature load is not active", "", "", "", "", "", "", ""}}},
      {"temperature, US",
       ModelEnvironment::kUS,
       true,
       false,
       "Temperature Load",
       {{"Temperature load is active", "", "", "", "", "", "", ""},
        {"Upper Temperature:", "95.0 °F", "", "Med Temperature:", "60.0 °F", "",
         "Lower Temperature:", "25.0 °F"}}},
      {"temperature, SI",
       ModelEnvironment::kSI,
       true,
       false,
       "Temperature Load",
       {{"Temperature load is active", "", "", "", "", "", "", ""},
        {"Upper Temperature:", "35.0 °C", "", "Med Temperature:", "15.6 °C", "",
         "Lower Temperature:", "-3.9 °C"}}},
      {"creep, SI",
       ModelEnvironment::kSI,
       true,
       false,
       "Creep and Shrinkage Load",
       {{"Creep and Shrinkage load is active", "", "", "", "", "", "", ""},
        {"Creep and Shrinkage (strain)", "-0.00025000 in/in", "", "", "", "", "", ""}}},
      {"creep, US",
       ModelEnvironment::kUS,
       true,
       false,
       "Creep and Shrinkage Load",
       {{"Creep and Shrinkage load is active", "", "", "", "", "", "", ""},
        {"Creep and Shrinkage (strain)", "-0.00025000 in/in", "", "", "", "", "", ""}}},
      {"inactive creep",
       ModelEnvironment::kSI,
       false,
       false,
       "Creep and Shrinkage Load",
       {{"Creep and Shrinkage load is not active", "", "", "", "", "", "", ""}}},
  };
  // Each case sets all the load states again, so none depends on what the case before it left
  // behind in the shared document.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.units, c.units == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    DeadLoadSet dead = *loads().getDeadLoadSet();
    dead.setIncludeSelfWeight(c.flag);
    loads().setDeadLoadSet(dead);
    AddedDeadLoad added = *loads().getAddedDeadLoad();
    added.setIncludeWearing(c.flag);
    // Converted after the units are chosen for the case; the SI case with the wearing surface then
    // reads "1.500 kpa" and "12.000 m".
    added.setWearingLoad(internal(1.5, "kpa"));
    added.setWearingWidth(internal(12.0, "m"));
    loads().setAddedDeadLoad(added);
    loads().setLoadTypeActive(0, c.active);
    loads().setLoadTypeActive(1, c.active);
    loads().setTemperatureActive(c.active);
    // A rise of 35 and a fall of 35 about a medium of 60, in degrees Fahrenheit: the US rows show
    // 95, 60 and 25. In SI the sums are converted as temperatures: (95 - 32) / 1.8 = 35.0, (60 -
    // 32) / 1.8 = 15.6 and (25 - 32) / 1.8 = -3.9 °C.
    loads().setTemperatureLoad(35.0);
    loads().setTemperatureLoad1(60.0);
    loads().setTemperatureLoad2(-35.0);
    loads().setCreepActive(c.active);
    // A strain has no dimension, so the SI and US cases expect the same text, "in/in" included.
    loads().setCreepLoad(-0.00025);

    const ReportTable& table = run(c.title);
    EXPECT_EQ(allRows(table), c.rows);
    EXPECT_EQ(table.getHeaderRows(), 1);
    const std::string title = c.title;
    // Dead load: no column alignments; the others left-align columns 1 and 4 after the body row.
    const std::string header(static_cast<std::size_t>(table.getColumns()), 'L');
    EXPECT_EQ(rowAlignments(table, 1), header);
    // The tables with a second row have at least five columns, so the index 3 below exists; the
    // two-column status tables stop at one row.
    if (table.getRows() > 1) {
      std::string body(static_cast<std::size_t>(table.getColumns()), 'R');
      body[0] = body[3] = 'L';
      EXPECT_EQ(rowAlignments(table, 2), body);
    }
    const std::vector<double> widths = table.getColumnWidths();
    // A status line of two texts alone: the first column reaches to where the text report puts the
    // second, so that on paper, where an empty column has no width, the two stay apart.
    const bool twoTexts = title == "Dead Load" || (title == "Added Dead Load" && !c.flag);
    const double first = twoTexts ? (title == "Dead Load" ? 51.0 : 62.0)
                         : title == "Creep and Shrinkage Load" ? 20.0
                                                               : 15.0;
    // The list of widths has one entry more than the table has columns, the first being the space
    // before the table, so index 1 is the first column.
    EXPECT_EQ(widths.at(1), first);
    if (twoTexts) {
      // In the text report the second text stands where it stood after the active state's text.
      std::string line = c.rows[0][0];
      // Pads the status text to the column where the second text begins: 51 + 1 = 52 characters
      // for the dead load, 62 + 1 = 63 for the added dead load. An active and an inactive load
      // must therefore put the second text in the same place.
      line.resize(static_cast<std::size_t>(first) + 1, ' ');
      line += c.rows[0][1];
      EXPECT_EQ(writtenLines(table).at(1).substr(0, line.size()), line);
    }
    const auto* heading = dynamic_cast<const ReportText*>(table.getTitle());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(table.getTitleAlignment(), ReportText::centre);
  }
}

TEST_F(RGenInputSummaryLoadTest, DynamicLoadAllowanceModes) {
  const struct {
    char mode;
    Rows rows;
  } cases[] = {
      {'P', {{"", ""}, {"Program Computed Load", ""}}},
      {'U',
       {{"", ""},
        {"User Specified Load", ""},
        {"Design Vehicle Factor:", "1.330"},
        {"Permit Vehicle Factor:", "1.250"},
        {"Fatigue Vehicle Factor:", "1.150"}}},
      {'N', {{"", ""}, {"No Dynamic Load Allowance", ""}}},
      {'\0', {{"", ""}, {"No Dynamic Load Allowance", ""}}},
  };
  // Set once for all the modes: the factors stay stored, yet the rows show them for 'U' alone. A
  // mode of zero reads the same as 'N'.
  loads().setImpactFactors(1.33, 1.25, 1.15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    loads().setImpactApplication(c.mode);
    const ReportTable& table = run("Dynamic Load Allowance Control");
    EXPECT_EQ(allRows(table), c.rows);
    // There is no header row: the first row is an empty one in the body, the second names the
    // mode, and factor rows, if there are any, begin at row 3.
    EXPECT_EQ(table.getHeaderRows(), 0);
    EXPECT_EQ(table.getTitleAlignment(), ReportText::left);
    EXPECT_EQ(table.getColumnWidths(), (std::vector<double>{8.0, 20.0, 8.0}));
    EXPECT_EQ(rowAlignments(table, 2), "LL");
    // Runs for the mode 'U' alone, since the other tables end at row 2.
    for (int row = 3; row <= table.getRows(); ++row) EXPECT_EQ(rowAlignments(table, row), "LR");
  }
}

TEST_F(RGenInputSummaryLoadTest, LaneCountsComputedOrGiven) {
  // Adds the single-lane text to the superstructure row; the substructure row stays blank in that
  // column.
  loads().setSingleLane(1);
  {
    // The reference is kept in a block of its own, because the next call of run replaces the
    // chapter that the table belongs to.
    const ReportTable& table = run("Number of Live Load Lanes");
    EXPECT_EQ(allRows(table),
              (Rows{{"Member Type", "Vehicle Types", "Force Effects", "Component", "Distance", "# Lanes"},
                    {"Superstructure", "Program computed using cross section properties", "", "", "",
                     "Single lane Formula used"},
                    {"Substructure", "Program computed using cross section properties", "", "", "", ""}}));
    EXPECT_EQ(table.getColumnWidths(), (std::vector<double>{11.0, 15.0, 25.0, 15.0, 11.0, 11.0, 11.0}));
  }
  std::vector<Span*> spans = addSpans(2);
  addBent(spans[0], spans[1], false);
  Bent* bent = input().getBent(0);
  LaneDistrib design;
  design.vehicleCategories = {"DESIGN", "PERMIT"};
  design.forceApplications = {"M+", "V"};
  // Without a bridge object the entry is shown as "Begin" with no distance.
  LaneLayInfo begin;
  begin.numLanes = 2.0;
  LaneLayInfo later;
  later.bridgeObject = spans[1];
  later.distance = internal(12.5, "m");
  later.numLanes = 3.25;
  design.entries = {begin, later};
  LaneDistrib odd;
  // The word "all" is not a known vehicle category, so next to another one it reads "Unknown,
  // Design". As a force effect it gives "All Effects", the same text as an empty list.
  odd.vehicleCategories = {"all", "DESIGN"};
  odd.entries = {begin};
  LaneDistrib sub;
  sub.forceApplications = {"all"};
  // The copy keeps the distance of 12.5 m, but the expected row leaves it blank, because a
  // distance is printed for a span and not for a bent.
  LaneLayInfo atBent = later;
  atBent.bridgeObject = bent;
  sub.entries = {begin, atBent};
  loads().getLaneLayout()->setDistributions("super", {design, odd});
  loads().getLaneLayout()->setDistributions("sub", {sub});

  const ReportTable& table = run("Number of Live Load Lanes");
  Rows rows = allRows(table);
  // The heading row was compared in full above. With distributions given, the rows that speak of
  // program-computed lanes are replaced by the user's, and a note follows them.
  rows.erase(rows.begin());
  // A distribution names its member type, vehicles and effects on its first row; further entries
  // leave these three cells blank.
  EXPECT_EQ(rows, (Rows{{"Superstructure", "Design, Permit", "M+, V", "Begin", "", "2.0000"},
                        {"", "", "", "Span 2", "12.500 m", "3.2500"},
                        {"Superstructure", "Unknown, Design", "All Effects", "Begin", "", "2.0000"},
                        {"Substructure", "All Vehicles", "All Effects", "Begin", "", "2.0000"},
                        {"", "", "", "Bent 2", "", "3.2500"},
                        {"", "", "", "", "", ""},
                        {"When vehicle types and force effects are not found in the above list of user "
                         "defined lane numbers,",
                         "", "", "", "", ""},
                        {"the program computes the lane distribution using cross section properties.", "", "",
                         "", "", ""},
                        {"", "", "", "", "", ""}}));
  EXPECT_EQ(rowAlignments(table, 2), "LLLLRR");
  // Row 1 is the heading, rows 2 to 6 are the entries and row 7 is blank, so row 8 is the first
  // line of the note.
  EXPECT_EQ(rowAlignments(table, 8), "LLLLCC") << "note rows keep the body's own alignment";
}

TEST_F(RGenInputSummaryLoadTest, TruckAxlesAgainstTheLibrary) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  const std::vector<LongTruck*> library = manager().getSpecification()->getSpecTrucks();
  // Gathers the axle texts of the library trucks with the given name, one row per axle, by joining
  // the three parallel lists.
  const auto axles = [&library](const std::string& name) {
    Rows rows;
    for (const LongTruck* candidate : library) {
      if (candidate->getName() != name) continue;
      std::vector<std::string> numbers, weights, spacings;
      RGenInputSummary::getTruckAxleTexts(*candidate, numbers, weights, spacings);
      for (std::size_t a = 0; a < numbers.size(); ++a) rows.push_back({numbers[a], weights[a], spacings[a]});
    }
    return rows;
  };
  // A spacing stands on the row of the axle before the gap, so the last axle has none. A gap that
  // may vary is written as a range, here 14 to 30 ft.
  EXPECT_EQ(axles("HL-93 Design Truck"), (Rows{{"1:", "8.0 kip", "14.00 ft"},
                                               {"2:", "32.0 kip", "14.00 ft to 30.00 ft"},
                                               {"3:", "32.0 kip", ""}}));
  const Rows contraflexure = axles("HL-93 Contraflexure");
  ASSERT_GE(contraflexure.size(), 4u);
  // The gap after the third axle has no upper limit, which is written as "Infinity". The weight of
  // 28.8 kip is 0.9 times the 32 kip of the design truck.
  EXPECT_EQ(contraflexure[2], (Row{"3:", "28.8 kip", "50.00 ft to Infinity"}));

  std::unique_ptr<LongTruck> twoSets(truck("Two sets", {{1.0, 2.0}, {3.0, 4.0, 5.0}}));
  std::vector<std::string> numbers, weights, spacings;
  RGenInputSummary::getTruckAxleTexts(*twoSets, numbers, weights, spacings);
  EXPECT_EQ(numbers, (Row{"1:", "2:", "3:", "4:", "5:"}));
  // Axles are numbered on through both sets. The 4 m inside a set read 13.12 ft, and the gap of 5
  // m to 9 m between the sets, 16.40 ft to 29.53 ft, stands on the last axle of the first set.
  EXPECT_EQ(spacings, (Row{"13.12 ft", "16.40 ft to 29.53 ft", "13.12 ft", "13.12 ft", ""}));
  // The lists still hold the five axles of the truck before, so this call shows that old entries
  // do not remain.
  LongTruck empty;
  RGenInputSummary::getTruckAxleTexts(empty, numbers, weights, spacings);
  EXPECT_TRUE(numbers.empty() && weights.empty() && spacings.empty()) << "the lists are cleared";
}

TEST_F(RGenInputSummaryLoadTest, TrucksAndLanesSpecFirstThenUser) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  std::unique_ptr<LongTruck> user(truck("My truck", {{internal(10.0, "kip"), internal(20.0, "kip")}}));
  // A truck without axles gives no rows at all, so its name must not turn up in the table.
  LongTruck withoutAxles;
  withoutAxles.setName("No axles");
  // 31 characters, two of them of two bytes: cut by characters, never inside one.
  const std::string longName = "Schwertransport Überführung Süd";
  std::unique_ptr<LongTruck> accented(truck(longName, {{internal(5.0, "kip")}}));
  loads().setUserTrucks({user.get(), &withoutAxles, accented.get()}, {-1, -1, -1});
  LaneLoad lane;
  lane.setName("My lane");
  lane.setLaneLoadValue(internal(0.5, "kip/ft"));
  loads().setUserLanes({&lane}, {-1});

  const ReportTable& trucks = run("Live Load Truck Definitions");
  const Rows truckRows = allRows(trucks);
  EXPECT_EQ(truckRows.front(), (Row{"Truck Name", "Spec/User", "Axle", "Axle Weight", "Axle Spacing"}));
  EXPECT_EQ(truckRows[1], (Row{"HL-93 Design Truck", "Spec", "1:", "8.0 kip", "14.00 ft"}));
  // Two axles of the first truck and one of the last make three rows; the truck without axles adds
  // none. The long name is cut to 27 characters and three dots, 30 in all, where counting bytes
  // would cut it earlier.
  EXPECT_EQ((Rows(truckRows.end() - 3, truckRows.end())),
            (Rows{{"My truck", "User", "1:", "10.0 kip", "13.12 ft"},
                  {"", "", "2:", "20.0 kip", ""},
                  {"Schwertransport Überführung...", "User", "1:", "5.0 kip", ""}}));
  EXPECT_EQ(test_support::reportDump(trucks).find("No axles"), std::string::npos);
  EXPECT_EQ(trucks.getColumnWidths(), (std::vector<double>{11.0, 25.0, 11.0, 13.0, 13.0, 30.0}));
  EXPECT_EQ(rowAlignments(trucks, 2), "LRRRR");

  // Reads the chapter that run has just generated, so the truck table above stays valid.
  const Rows laneRows = allRows(*titled("Live Load Lane Definitions"));
  EXPECT_EQ(laneRows.front(), (Row{"Lane Name", "Spec/User", "", "Lane Load"}));
  EXPECT_EQ(laneRows[1][1], "Spec");
  EXPECT_EQ(laneRows.back(), (Row{"My lane", "User", "", "0.50 kip/ft"}));
}

TEST_F(RGenInputSummaryLoadTest, VehicleTables) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  const std::vector<LongTruck*> library = manager().getSpecification()->getSpecTrucks();
  LaneLoad lane;
  lane.setName("A lane load with a long name here");
  loads().setUserLanes({&lane}, {-1});
  // The vehicles refer to the manager's lane, so the pointer is fetched back after the lane is
  // handed over.
  LaneLoad* ownLane = loads().getUserLanes().at(0);
  switchOffLoads();
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads().getVehicles(vehicles, flags);
  // The number of vehicles before the two new ones are added. It is used as an index later: the
  // vehicle without entries has table spec, the one with entries table spec + 1.
  const std::size_t spec = vehicles.size();
  ASSERT_EQ(static_cast<int>(spec), loads().getNumSpecVehicles());
  LiveLoadVehicle empty;
  empty.setName("Empty");
  empty.setVehicleCategory("FATIGUE");
  LiveLoadVehicle user;
  user.setName("Library trucks");
  user.setVehicleCategory("OTHER");
  // Of the flags, the truck impact and the one for shears are set, which gives "Yes" under truck
  // impact and "Apply only to shears".
  user.addEnvelopeVehicle(library.at(0), true, nullptr, false, false, false, false, true, false);
  // A lane without a truck, shown as "No Truck". With several flags set, the texts of the special
  // application are joined by a comma.
  user.addEnvelopeVehicle(nullptr, false, ownLane, true, true, true, false, false, true);
  // With no flag set, the special application stays blank.
  user.addEnvelopeVehicle(library.at(0), false, ownLane, false, false, false, false, false, false);
  vehicles.push_back(&empty);
  vehicles.push_back(&user);
  // The flags follow the order of the vehicles: 1 is printed as "(Active)", 0 as "(Not Active)".
  flags.push_back(1);
  flags.push_back(0);
  loads().setVehicles(vehicles, flags);

  chapter_ = generate();
  const ReportTable* first = titled("Live Load Vehicle Definitions");
  ASSERT_NE(first, nullptr);
  std::vector<const ReportTable*> tables;
  const std::vector<ReportElement*> children = chapter_->getChildren();
  // Vehicle tables are recognised by their eight columns and the last heading in row 3, since the
  // first of them alone has a title. The column count is tested before the cell is read, so
  // narrower tables are never asked for column 8.
  for (const ReportElement* child : children)
    if (const auto* table = dynamic_cast<const ReportTable*>(child);
        table != nullptr && table->getColumns() == 8 && table->getCell(3, 8).text == "Application")
      tables.push_back(table);
  // An assertion that ends the test, because the tables are indexed by spec below.
  ASSERT_EQ(tables.size(), spec + 2);
  EXPECT_EQ(tables.front(), first);
  for (std::size_t v = 1; v < tables.size(); ++v) EXPECT_EQ(tables[v]->getTitle(), nullptr) << v;

  const ReportTable& withoutEntries = *tables[spec];
  EXPECT_EQ(allRows(withoutEntries),
            (Rows{{"Empty     (Active)", "", "Category:  Fatigue", "", "", "", "", ""},
                  {"", "", "", "Truck", "Neglect", "Lane", "", "Special"},
                  {"Truck", "Lane", "Spec/User", "Impact", "Axles", "Impact", "", "Application"}}));
  EXPECT_EQ(rowAlignments(withoutEntries, 1), "LLLLLLLL");
  // The first row, with the name and the category, is left-aligned; the column headings are
  // right-aligned, even over the two columns whose entries are left-aligned.
  EXPECT_EQ(rowAlignments(withoutEntries, 3), "RRRRRRRR");
  EXPECT_EQ(withoutEntries.getColumnWidths(),
            (std::vector<double>{11.0, 25.0, 15.0, 11.0, 8.0, 8.0, 8.0, 4.0, 11.0}));

  const ReportTable& entries = *tables[spec + 1];
  Rows rows = allRows(entries);
  EXPECT_EQ(rows.front(),
            (Row{"Library trucks     (Not Active)", "", "Category:  Unknown", "", "", "", "", ""}));
  // Drops the name row and the two heading rows, leaving the entries.
  rows.erase(rows.begin(), rows.begin() + 3);
  const std::string truckName = library.at(0)->getName();
  // "User" tells where the vehicle comes from and not the truck: the library truck is listed as
  // "User" here too. The lane name is cut to 21 characters and three dots.
  EXPECT_EQ(rows, (Rows{{truckName, "No Lane", "User", "Yes", "No", "No", "", "Apply only to shears"},
                        {"No Truck", "A lane load with a lo...", "User", "No", "Yes", "Yes", "",
                         "Apply only to (+) moments, interior reactions"},
                        {truckName, "A lane load with a lo...", "User", "No", "No", "No", "", ""}}));
  EXPECT_EQ(rowAlignments(entries, 4), "LLRRRRRL");
  EXPECT_EQ(allRows(*tables[0]).at(3)[2], "Spec");
}

TEST_F(RGenInputSummaryLoadTest, PlacedLoadTables) {
  std::vector<Span*> spans = addSpans(3);
  spans[0]->setName("A span with a long name");
  DeadLoadSet dead = *loads().getDeadLoadSet();
  // Leaves just the loads inserted below, whatever the document held before.
  dead.clearPlacedBasicLoads();
  BasicLoad initial = load("Initial dead load", BasicLoad::DISTRIBUTED, BasicLoad::FORCE,
                           internal(-2.0, "kN/m"), internal(-3.0, "kN/m"));
  initial.setSpecialCode("initialDL");
  // The dead load table still shows this load as "Gravity", and its magnitudes of -2 and -3 kN/m
  // as 2.00 and 3.00.
  initial.setLoadSystem(BasicLoad::LOCAL);
  dead.insertPlacedBasicLoad({spans[0], spans[1], spans[2]}, initial, -1);
  // Placed on no member, so the last column is blank, and not marked as initial dead load, so that
  // column says "No".
  dead.insertPlacedBasicLoad(
      {}, load("Barrier", BasicLoad::POINT, BasicLoad::FORCE, internal(-5.0, "kN"), 0.0), -1);
  loads().setDeadLoadSet(dead);
  // An inactive dead load changes the status line but does not hide the table of placed loads.
  loads().setLoadTypeActive(0, false);

  // A set with nothing placed gets no table, not even its name.
  UserLoadSet none;
  none.setName("Nothing placed");
  UserLoadSet jacks;
  jacks.setName("Jacking loads of the second stage");
  // Longer than the 30 characters a title keeps: it is shown as 27 characters and three dots, and
  // that is the title to search for below.
  ASSERT_EQ(jacks.getName().size(), 33u);
  BasicLoad force =
      load("Jack force at the pier top", BasicLoad::POINT, BasicLoad::FORCE, internal(250.0, "kN"), 0.0);
  force.setLoadDirection(BasicLoad::Z);
  jacks.insertPlacedBasicLoad({spans[1]}, force, -1);
  BasicLoad ratio = load("Ratio", BasicLoad::DISTRIBUTED, BasicLoad::MOMENT, internal(1.0, "kN·m/m"),
                         internal(2.0, "kN·m/m"));
  // The distances are then fractions of the member and are printed as they stand, 0.250 and 0.750
  // with the word "ratio".
  ratio.setDistIsRatio(true);
  ratio.setDistance(BasicLoad::BEGIN, 0.25);
  ratio.setDistance(BasicLoad::END, 0.75);
  // Expected to match no known axes, so the direction is printed as "?".
  ratio.setLoadSystem(4);
  ratio.setLoadDirection(7);
  jacks.insertPlacedBasicLoad({spans[1]}, ratio, -1);
  BasicLoad settle = load("Settle", BasicLoad::POINT, BasicLoad::DISPLACEMENT, internal(-12.0, "mm"), 0.0);
  jacks.insertPlacedBasicLoad({spans[2]}, settle, -1);
  // A distributed rotation has no name among the load types, so that column shows "?" while the
  // magnitudes still appear in degrees.
  BasicLoad odd = load("Spread rotation", BasicLoad::DISTRIBUTED, BasicLoad::ROTATION, internal(0.5, "deg"),
                       internal(1.0, "deg"));
  odd.setLoadDirection(BasicLoad::X);
  jacks.insertPlacedBasicLoad({spans[2]}, odd, -1);
  loads().setUserLoadSets({&none, &jacks});
  // Sets are counted from 0, so this switches off the second one, the set with the loads.
  loads().setUserLoadSetActive(1, false);

  chapter_ = generate();
  const ReportTable* status = titled("Dead Load");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(allRows(*status).at(0).at(0), "Dead load is not active");
  // The table right after the status table, which has no title of its own and cannot be found by
  // name.
  const ReportTable* deadTable = titled("Dead Load", 1);
  ASSERT_NE(deadTable, nullptr);
  EXPECT_EQ(deadTable->getTitle(), nullptr);
  EXPECT_EQ(
      allRows(*deadTable),
      (Rows{{"Load", "Start", "End", "Start", "End", "Init", "", "Load", "Applied"},
            {"Name", "Magnitude", "Magnitude", "Distance", "Distance", "DL", "Load Type", "Direction", "To"},
            {"Initial dead load", "2.00 kN/m", "3.00 kN/m", "2.000 m", "8.000 m", "Yes", "Distributed Force",
             "Gravity", "A span with a lon..."},
            {"", "", "", "", "", "", "", "", "Span 2"},
            {"", "", "", "", "", "", "", "", "Span 3"},
            {"Barrier", "5.00 kN", "NA", "2.000 m", "NA", "No", "Concentrated Force", "Gravity", ""}}));
  EXPECT_EQ(rowAlignments(*deadTable, 1), "LRRRRCLLL");
  EXPECT_EQ(rowAlignments(*deadTable, 3), "LRRRRCLLL");
  EXPECT_EQ(deadTable->getColumnWidths(),
            (std::vector<double>{11.0, 11.0, 16.0, 16.0, 11.0, 11.0, 4.0, 18.0, 11.0, 11.0}));

  EXPECT_EQ(test_support::reportDumpChildren(*chapter_).find("Nothing placed"), std::string::npos);
  const ReportTable* user = titled("Jacking loads of the second...");
  ASSERT_NE(user, nullptr);
  // The status line and two rows of headings, so the loads begin at the fourth row.
  EXPECT_EQ(user->getHeaderRows(), 3);
  const Rows rows = allRows(*user);
  EXPECT_EQ(rows[0], (Row{"User load is not active", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(rows[1], (Row{"Load", "Start", "End", "Start", "End", "", "", "Load", "Applied"}));
  EXPECT_EQ(rows[2], (Row{"Name", "Magnitude", "Magnitude", "Distance", "Distance", "", "Load Type",
                          "Direction", "To"}));
  // Unlike in the dead load table, the sign is kept: the settlement reads "-12 mm" and its
  // direction is named by the global axis. The column for initial dead load stays empty.
  EXPECT_EQ((Rows(rows.begin() + 3, rows.end())),
            (Rows{{"Jack force at the...", "250.00 kN", "NA", "2.000 m", "NA", "", "Concentrated Force",
                   "Global Z", "Span 2"},
                  {"Ratio", "1.00 kN·m/m", "2.00 kN·m/m", "0.250 ratio", "0.750 ratio", "",
                   "Distributed Moment", "?", "Span 2"},
                  {"Settle", "-12 mm", "NA", "2.000 m", "NA", "", "Settlement(Dis)", "Global Y", "Span 3"},
                  {"Spread rotation", "0.5000 °", "1.0000 °", "2.000 m", "8.000 m", "", "?", "Global X",
                   "Span 3"}}));
  const std::vector<ReportElement*> children = chapter_->getChildren();
  // Starts at 1 because the element before the table is looked at. A user load table is set off by
  // two blank lines.
  for (std::size_t i = 1; i < children.size(); ++i)
    if (children[i] == user) {
      EXPECT_EQ(test_support::reportDump(*children[i - 1]), "feed 2 [4 9pt w0]\n");
    }
}

TEST_F(RGenInputSummaryLoadTest, WithoutUserSetsNoUserTables) {
  // Adds no user load set, so there must be no table after those of the vehicles.
  switchOffLoads();
  chapter_ = generate();
  const std::vector<const ReportTable*> tables = test_support::tablesOf(*chapter_);
  ASSERT_FALSE(tables.empty());
  // The vehicle tables close the chapter.
  EXPECT_EQ(tables.back()->getCell(3, 8).text, "Application");
}

}  // namespace rgen_input_summary_load_test
