// The bent text file's bent cap, girder lines, load cases and live-load reactions, with reactions
// answered by fakes: the cap weight and its correction, the rows of every load, the live-load
// reaction sets and the one-lane rows.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "exchange/BentLoadsFixture.h"
#include "exchange/BentModelFixture.h"
#include "exchange/CavorelCreator.h"
#include "exchange/GoldenLines.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "model/PrestressCable.h"
#include "model/TransportReac.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ModelEnvironment.h"
#include "support/ReactionFakes.h"

namespace cavorel_loads_test {

using namespace bent_test;
using reaction_fakes::EntryValues;
using reaction_fakes::FakeReactionProvider;
using reaction_fakes::TableLiveReactions;

constexpr double kPi = 3.14159265358979323846;

// The rows after a keyword line up to the closing line, both excluded.
Lines inside(const Lines& lines, const std::string& keyword, const std::string& closing) {
  Lines found = block(lines, keyword, closing);
  // Without a keyword line and a line after it there is nothing between them, and the iterators
  // below would cross.
  if (found.size() < 2) return {};
  return Lines(found.begin() + 1, found.end() - 1);
}

// Common ground of the load tests. Temperature, creep and the specification's own vehicles are
// switched off, which leaves dead and added dead load; a test adds whatever else it needs. Trucks,
// lanes and vehicles belong to the fixture, since the load manager and the vehicles are given
// plain pointers.
class CavorelLoadsTest : public BentLoadsTest {
 protected:
  CavorelLoadsTest() {
    loads().setTemperatureActive(false);
    loads().setCreepActive(false);
    useVehicles({});
  }

  LongTruck* truck(const std::string& name) {
    trucks_.push_back(std::make_unique<LongTruck>());
    trucks_.back()->setName(name);
    return trucks_.back().get();
  }
  LaneLoad* lane(const std::string& name) {
    lanes_.push_back(std::make_unique<LaneLoad>());
    lanes_.back()->setName(name);
    return lanes_.back().get();
  }
  // One entry of a vehicle. Either pointer may be null, for a lane without a truck or a truck
  // without a lane.
  struct Entry {
    LongTruck* truck;
    LaneLoad* lane;
  };
  LiveLoadVehicle* vehicle(const std::string& name, const std::string& category,
                           const std::vector<Entry>& entries) {
    vehicles_.push_back(std::make_unique<LiveLoadVehicle>());
    LiveLoadVehicle& v = *vehicles_.back();
    v.setName(name);
    v.setVehicleCategory(category);
    // The entries keep their order, and their position is the entry number under which the fakes
    // are given live reactions.
    for (const Entry& e : entries)
      v.addEnvelopeVehicle(e.truck, false, e.lane, false, false, true, true, true, true);
    return &v;
  }

  // A two-column bent (4 ft circles, 20 ft, at -6 and 6 ft) of the given skew.
  Bent* twoColumnBent(double skewDegrees = 0.0) {
    concrete_ = model().concrete("Deck Concrete");
    pier_ = model().circle("Pier", 4.0);
    Bent* bent = model().bent("Bent 2", skewDegrees);
    model().column(bent, "Left", -6.0, 20.0, pier_, concrete_);
    model().column(bent, "Right", 6.0, 20.0, pier_, concrete_);
    return bent;
  }

  Lines written(Bent* bent, BaseShape* cap, bool removeCapWeight = true, double capWidth = 7.5) {
    CavorelCreator creator;
    // The cap weight is taken off unless a test asks to keep it, so most expected dead loads are
    // already reduced.
    creator.setup(bent, cap, capWidth, removeCapWeight, 0.0);
    Lines lines;
    creator.write(lines);
    return lines;
  }

};

// The hand-checked file of a box cap at a 15 degree skew: the cap, its weight, the girder lines,
// the dead and added dead rows and one design entry's reaction sets.
TEST_F(CavorelLoadsTest, BoxCapFileMatchesItsGolden) {
  Bent* bent = twoColumnBent(15.0);
  BoxGirderShape* box = model().boxGirder("Box Cap");
  LongTruck* designTruck = truck("HL-93 Design Truck");
  LaneLoad* designLane = lane("HL-93 Design Lane");
  const std::vector<int> index =
      useVehicles({vehicle("LRFD Design Vehicle", "DESIGN", {{designTruck, designLane}})});
  // The fakes are not passed to the writer; the object only has to exist while the export runs.
  FakeReactionProvider fakes;
  // The first list holds the forces at the column bottoms, the second those at the tops: axial
  // force, two shears, torsion and two moments. Top and bottom differ in each test that has to
  // show which end was read.
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({-1100.0, 12.0, 22.0, 0.0, -30.0, -35.0}),
                 kips({-1000.0, 10.0, 20.0, 0.0, 40.0, 50.0}));
  fakes.setFixed(ReactionLoad::addedDead, -1, bent, kips({-210.0, 1.0, 2.0, 0.0, -3.0, -4.0}),
                 kips({-200.0, 1.0, 2.0, 0.0, 3.0, 4.0}));
  TableLiveReactions& live = fakes.setLive(index[0], bent);
  const std::vector<const LoadCase*> cases = columnCases();
  // Each load case gets its own axial force through c, and the two ends are 0.5 kip apart through
  // e, so rows that are swapped or repeated change the golden file.
  for (std::size_t k = 0; k < cases.size(); ++k)
    for (const ColumnEnd end : kColumnEnds) {
      const double e = end == ColumnEnd::Top ? 0.5 : 0.0;
      const double c = static_cast<double>(k);
      live.set(end, 0, cases[k],
               EntryValues{kips({-60.0 - c - e, 4.0 + c, 5.0 + e, 2.0, 3.0}),
                           kips({-20.0 - e, 1.0, 1.5, 0.5, 0.25})});
    }
  const Lines lines = written(bent, box);
  exchange_test::expectGoldenFile("cavorel-box-cap.cvl", exchange_test::joinedLines(lines));
}

TEST_F(CavorelLoadsTest, BoxCapBlockGirderLinesAndDeadLoadRows) {
  Bent* bent = twoColumnBent(15.0);
  BoxGirderShape* box = model().boxGirder("Box Cap");
  FakeReactionProvider fakes;
  // The bottom axial force of -1100 must not turn up anywhere: the vertical load comes from the
  // tops.
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({-1100.0, 0.0, 0.0, 0.0, 0.0, 0.0}),
                 kips({-1000.0, 10.0, 20.0, 0.0, 40.0, 50.0}));
  fakes.setFixed(ReactionLoad::addedDead, -1, bent, kips({-210.0, 0.0, 0.0, 0.0, 0.0, 0.0}),
                 kips({-200.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  const Lines lines = written(bent, box);
  const Lines cap = block(lines, "BENT_CAP", "END_BENT_CAP");
  ASSERT_GE(cap.size(), 11u) << shown(lines);
  // Stations along the 40 ft cap: the overhang ends at 6 ft, the slanted web at 7 ft, and 33, 34
  // and 40 mirror them. 7 and 33 appear twice because the section changes there from BCxsReg to
  // BCxs and back. The count of 8 is the number of these rows, and 0.2618 is 15 degrees in
  // radians.
  const Lines head = {"BENT_CAP",
                      "SKEWANG , 0.2618",
                      "BENTCAP , 40.0000 , Deck_Concrete , 8",
                      "                0.0000000 , BCxs-LfOut",
                      "                6.0000 , BCxs-LfIn",
                      "                7.0000 , BCxsReg",
                      "                7.0000 , BCxs",
                      "                33.0000 , BCxs",
                      "                33.0000 , BCxsReg",
                      "                34.0000 , BCxs-RtIn",
                      "                40.0000 , BCxs-RtOut"};
  EXPECT_EQ(Lines(cap.begin(), cap.begin() + 11), head);
  const long capAt = indexOf(lines, "BENT_CAP");
  // The cap type stands just before the block and the deck just after it, both outside the part
  // that block() returns.
  EXPECT_EQ(lines[static_cast<std::size_t>(capAt) - 1], "BCTYPE, INTEGRATED");
  const long endAt = indexOf(lines, "END_BENT_CAP");
  EXPECT_EQ(lines[static_cast<std::size_t>(endAt) + 1], "DECK_DEF , 0.0000000 , 40.0000");
  const long girders = indexOf(lines, "GIRDER_LOCATIONS");
  ASSERT_GE(girders, 0);
  // The four webs: 7, then 7 + 9.5 = 16.5, 16.5 + 9 = 25.5, and 40 - 7 = 33.
  EXPECT_EQ(lines[static_cast<std::size_t>(girders) + 1], "    7.0000 , 16.5000 , 25.5000 , 33.0000");
  // 172 ft2 x 7.5 ft x 0.150 kcf = 193.5 kip taken off the dead load only.
  EXPECT_TRUE(
      holds(lines,
            "     DL_SDC1,       SDC,   3  ,   -806.5000  ,     0      ,     0      ,    N/A      ,    "
            "N/A      ,      ,"));
  EXPECT_TRUE(
      holds(lines,
            "     DL_SDW1,       SDW,   3  ,   -200.0000  ,     0      ,     0      ,    N/A      ,    "
            "N/A      ,      ,"));
  // The top forces turned by 15 degrees (cosine 0.9659, sine 0.2588). Shears of 10 and 20 give 20
  // x 0.9659 + 10 x 0.2588 = 21.9067 and, with its sign reversed, 10 x 0.9659 - 20 x 0.2588 =
  // 4.4829. Moments of 40 and 50 give, also reversed, 40 x 0.9659 - 50 x 0.2588 = 25.6961, and 50
  // x 0.9659 + 40 x 0.2588 = 58.6491.
  EXPECT_TRUE(
      holds(lines, "     DL_SDC1,       SDC,   4  , N/A ,  21.9067  , -25.6961  , -4.4829  , 58.6491, TOP,"));
  // Forces that print as zero carry no sign, which the other program would read as a direction.
  EXPECT_TRUE(
      holds(lines,
            "     DL_SDC1,       SDC,   4  , N/A ,  0.0000000  , 0.0000000  , 0.0000000  , 0.0000000, BOT,"));
}

TEST_F(CavorelLoadsTest, LegendLinesHaveTheirLengths) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  const Lines lines = written(bent, cap);
  const long at = indexOf(lines, "// Load Case Table 1 for Vertical Load Analysis");
  // At least 1, not 0, because the line before the title is read as well.
  ASSERT_GE(at, 1);
  // Reads a line by its distance from the title; the distance may be negative.
  const auto line = [&](long offset) { return lines[static_cast<std::size_t>(at + offset)]; };
  EXPECT_EQ(line(-1), "//" + std::string(124, '='));
  EXPECT_EQ(line(1), "//" + std::string(124, '-') + " ");
  EXPECT_EQ(line(2).size(), 123u);
  EXPECT_EQ(line(2),
            "//   0            1     2       3              4            5            6              7       "
            "     8      9          10  ");
  EXPECT_EQ(line(3).size(), 126u);
  EXPECT_EQ(line(3).back(), ' ');
  EXPECT_EQ(line(4), "//" + std::string(126, '='));
  EXPECT_EQ(line(6), "//" + std::string(126, '-'));
  const Lines legend = inside(lines, "LIVE_LOAD_CASES", "END_LIVE_LOAD_CASES");
  ASSERT_EQ(legend.size(), 15u) << shown(legend);
  EXPECT_EQ(legend[0], "//" + std::string(79, '-'));
  EXPECT_EQ(legend[14], legend[0]);
  for (std::size_t i = 2; i < 14; ++i) {
    if (i == 3) continue;
    SCOPED_TRACE(legend[i]);
    EXPECT_EQ(legend[i].size(), 81u);
  }
  // First and last of the ten governing cases, in the order in which the live reaction rows
  // follow: M marks the force that governs and X those that go with it.
  EXPECT_EQ(legend[4], "// Ax+,                [   M ,       X ,         X ,         X ,         X      ]");
  EXPECT_EQ(legend[13], "// Tran Shear  Vz-,    [   X ,       X ,         X ,         X ,         M      ]");
}

TEST_F(CavorelLoadsTest, RectangleCapSpreadsTheLoadAlongItsLength) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  FakeReactionProvider fakes;
  // A cap that is no box gets an even load over its length: -300 / 30 = -10 kip per foot and, for
  // the added dead load, -45 / 30 = -1.5. The bottom values of -310 and -60 would give other
  // numbers.
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({-310.0, 0, 0, 0, 0, 0}), kips({-300.0, 0, 0, 0, 0, 0}));
  fakes.setFixed(ReactionLoad::addedDead, -1, bent, kips({-60.0, 0, 0, 0, 0, 0}),
                 kips({-45.0, 0, 0, 0, 0, 0}));
  const Lines kept = written(bent, cap, false);
  EXPECT_TRUE(
      holds(kept,
            "     DL_SDC1,       SDC,   2  ,   -10.0000  ,     0      ,     0      ,    N/A      ,    N/A "
            "     ,      , 0. ,30.0000"));
  EXPECT_TRUE(
      holds(kept,
            "     DL_SDW1,       SDW,   2  ,   -1.5000  ,     0      ,     0      ,    N/A      ,    N/A "
            "     ,      , 0. ,30.0000"));
  EXPECT_EQ(block(kept, "BENTCAP", "INFLENCELINEPTS, EQUAL SPACE,  1"),
            (Lines{"BENTCAP , 30.0000 , Deck_Concrete , 2", "                0.0000000 , Cap",
                   "                30.0000 , Cap", "INFLENCELINEPTS, EQUAL SPACE,  1"}));
  // A rectangle has no webs, so the girder line just gives the two ends of the cap.
  EXPECT_EQ(inside(kept, "GIRDER_LOCATIONS", "END_LOAD_CASES")[0], "  0   , 30.0000");
  // Removed: 30 ft x 5 ft x 7.5 ft x 0.150 kcf = 168.75 kip, or 5.625 kip/ft.
  EXPECT_TRUE(holds(written(bent, cap, true),
                    "     DL_SDC1,       SDC,   2  ,   -4.3750  ,     0      ,     0      ,  "
                    "  N/A      ,    N/A      ,      , 0. ,30.0000"));
  // No table 2 rows for a cap that is no box.
  EXPECT_EQ(
      indexOf(
          kept,
          "     DL_SDC1,       SDC,   4  , N/A ,  0.0000000  , 0.0000000  , 0.0000000  , 0.0000000, TOP,"),
      -1);
}

TEST_F(CavorelLoadsTest, CapWeightComesFromTheCapSection) {
  // The model's first shape is the columns' circle; the cap weight is the box cap's.
  Bent* bent = twoColumnBent();
  // The 172 ft2 of this section are two overhangs of 6 x 0.75, two slanted parts of 1 x 3.5 and 26
  // x 6 between them. Taking the 4 ft circle by mistake would remove only about 14.1 kip instead
  // of 193.5.
  BoxGirderShape* box = model().boxGirder("Box Cap");
  BoxGirderShape* open = model().boxGirder("Open Left", false);
  FakeReactionProvider fakes;
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({0, 0, 0, 0, 0, 0}), kips({-1000.0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(holds(written(bent, box),
                    "     DL_SDC1,       SDC,   3  ,   -806.5000  ,     0      ,     0      ,    "
                    "N/A      ,    N/A      ,      ,"));
  // Without the left overhang the drops keep their values: (0, 0.5), (1, 5.5), (33, 5.5), (34, 0.5),
  // (40, 0), 183.5 ft2 and 206.4375 kip.
  EXPECT_TRUE(holds(written(bent, open),
                    "     DL_SDC1,       SDC,   3  ,   -793.5625  ,     0      ,     0      ,    "
                    "N/A      ,    N/A      ,      ,"));
  EXPECT_TRUE(holds(written(bent, box, false),
                    "     DL_SDC1,       SDC,   3  ,   -1000.0000  ,     0      ,     0      ,"
                    "    N/A      ,    N/A      ,      ,"));
}

TEST_F(CavorelLoadsTest, ModelWithoutConcreteStopsTheExport) {
  // The column has a material, so the export gets past that check and fails on the cap, whose
  // concrete must come from the model.
  SteelMaterial* steel = model().steel("Grade 60");
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  Bent* bent = model().bent("Bent");
  model().column(bent, "Steel Column", 0.0, 20.0, cap, steel);
  CavorelCreator creator;
  creator.setup(bent, cap, 7.5, true, 0.0);
  Lines lines{"kept"};
  try {
    creator.write(lines);
    ADD_FAILURE() << "written";
  } catch (const MsgErrException& error) {
    EXPECT_EQ(error.getText(), "The model has no concrete material for the bent cap");
  }
  // As with other failures, the caller's lines stay untouched.
  EXPECT_EQ(lines, Lines{"kept"});
}

TEST_F(CavorelLoadsTest, WhichLoadsGiveRows) {
  Bent* bent = twoColumnBent();
  BoxGirderShape* box = model().boxGirder("Box Cap");
  FakeReactionProvider fakes;
  // Gives every kind of load a reaction that is not zero, so a row can be absent only because its
  // load is switched off or the analysis stage is too low.
  for (int kind : {ReactionLoad::dead, ReactionLoad::addedDead, ReactionLoad::temperature,
                   ReactionLoad::creep, ReactionLoad::prestress})
    fakes.setFixed(kind, kind == ReactionLoad::dead ? 1 : -1, bent, kips({-1, 1, 1, 0, 1, 1}),
                   kips({-1, 1, 1, 0, 1, 1}));
  auto rowNames = [&]() {
    std::vector<std::string> names;
    // Load rows start with five blanks, the girder line and the one-lane rows with four, so this
    // test keeps the load rows only.
    for (const std::string& line : inside(written(bent, box), "GIRDER_LOCATIONS", "END_LOAD_CASES"))
      if (line.rfind("     ", 0) == 0) {
        const std::size_t first = line.find(',');
        const std::size_t second = line.find(',', first + 1);
        // Joins the load name with the first digit of the third field, the row type: DL_SDC1 with
        // type 3 becomes DL_SDC13. Type 3 is the vertical load, type 4 the forces at top and
        // bottom, hence two of them for each load.
        names.push_back(line.substr(5, first - 5) + line.substr(line.find_first_not_of(' ', second + 1), 1));
      }
    return names;
  };
  loads().setTemperatureActive(true);
  loads().setCreepActive(true);
  // Prestress rows need a cable in the model as well as the pjack stage.
  model().input().insertPrestressCable(std::make_unique<PrestressCable>(), -1);
  environment().manager().setStage(AnalysisStage::pjack);
  // Temperature and creep give no vertical row, only the two rows of column forces.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"DL_SDC13", "DL_SDC14", "DL_SDC14", "DL_SDW13", "DL_SDW14",
                                                  "DL_SDW14", "PRESTR13", "PRESTR14", "PRESTR14", "TEMPER14",
                                                  "TEMPER14", "CREEP14", "CREEP14"}));
  SCOPED_TRACE("short of pjack");
  environment().manager().setStage(AnalysisStage::unfactor);
  // Thirteen rows less the three of prestress.
  EXPECT_EQ(rowNames().size(), 10u);
  SCOPED_TRACE("only temperature and creep");
  // Types 0 and 1 are dead and added dead load. With both off there are no rows at all, although
  // temperature and creep are still active.
  loads().setLoadTypeActive(0, false);
  loads().setLoadTypeActive(1, false);
  EXPECT_TRUE(rowNames().empty());
  SCOPED_TRACE("short of unfactor");
  loads().setLoadTypeActive(0, true);
  environment().manager().setStage(AnalysisStage::fe);
  // The dead load is active again but has no reaction values at this stage, and the result is an
  // empty table.
  fakes.setFixed(ReactionLoad::dead, 1, bent, {}, {});
  EXPECT_TRUE(rowNames().empty());
}

// The five values of each live row from a truck (AX -50, VY 2, VZ 3, MY 4, MZ 5 kip, kip-ft) at
// skews of 0 and 90 degrees.
TEST_F(CavorelLoadsTest, LiveRowsTurnIntoTheBentsAxes) {
  const struct {
    double skew;
    // At 0 degrees the row reads AX, MZ, VY, MY and VZ, with AX, VY and MY reversed in sign. At 90
    // degrees each moment and shear gives way to its partner: MY, VZ, MZ, VY, now all positive,
    // while the axial force stays as it was.
    const char* row;
  } cases[] = {{0.0, "Ax+ ,  50.0000,  5.0000,  -2.0000,  -4.0000,  3.0000"},
               {90.0, "Ax+ ,  50.0000,  4.0000,  3.0000,  5.0000,  2.0000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skew);
    Bent* bent = twoColumnBent(c.skew);
    RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
    // The vehicles of the previous pass drop out of the list here, so the index is the same in
    // both passes.
    const std::vector<int> index =
        useVehicles({vehicle("User Vehicle", "DESIGN", {{truck("Truck"), nullptr}})});
    FakeReactionProvider fakes;
    TableLiveReactions& live = fakes.setLive(index[0], bent);
    const LoadCase* axPlus = columnCases()[0];  // AX '-': priority AX, MY, MZ, VY, VZ
    live.set(ColumnEnd::Top, 0, axPlus, EntryValues{kips({-50.0, 4.0, 5.0, 2.0, 3.0}), {}});
    const Lines rows = inside(written(bent, cap), "   TOP", "   BOT");
    // A heading and one row for each of the ten governing cases.
    ASSERT_EQ(rows.size(), 11u) << shown(rows);
    EXPECT_EQ(rows[0], "              TRUCK_REACTION");
    EXPECT_EQ(rows[1], c.row);
    // A case without values is written as zeros; it is not left out.
    EXPECT_EQ(rows[2], "Ax- ,  0.0000000,  0.0000000,  0.0000000,  0.0000000,  0.0000000");
  }
}

TEST_F(CavorelLoadsTest, RidersReplaceTheLaneWhenTheyGovern) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  // The word Rider in the truck name is the only thing that sets the first vehicle apart from the
  // second; both share the lane and get the same reactions.
  LongTruck* rider = truck("HS 20-44 Moment Rider (+)");
  LongTruck* other = truck("HS 20-44 Truck");
  LaneLoad* riderLane = lane("HS 20-44 Lane");
  const std::vector<int> index =
      useVehicles({vehicle("With Rider", "DESIGN", {{rider, nullptr}, {nullptr, riderLane}}),
                   vehicle("No Rider", "DESIGN", {{other, nullptr}, {nullptr, riderLane}})});
  const struct {
    double rider;
    // A rider of 35 exceeds the lane's 30 and takes its place in the lane row; a rider of 28 does
    // not, and the 30 stays. The sign turns on the way to the file.
    const char* row;
  } cases[] = {{35.0, "Ax- ,  -35.0000,  0.0000000,  0.0000000,  0.0000000,  0.0000000"},
               {28.0, "Ax- ,  -30.0000,  0.0000000,  0.0000000,  0.0000000,  0.0000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rider);
    FakeReactionProvider fakes;
    const LoadCase* axMinus = columnCases()[1];  // AX '+'
    for (int v = 0; v < 2; ++v) {
      TableLiveReactions& live = fakes.setLive(index[static_cast<std::size_t>(v)], bent);
      // Entry 0 is the truck and entry 1 the lane, so the writer has to compare across two entries
      // of one vehicle.
      live.set(ColumnEnd::Top, 0, axMinus, EntryValues{kips({c.rider, 0, 0, 0, 0}), kips({0, 0, 0, 0, 0})});
      live.set(ColumnEnd::Top, 1, axMinus, EntryValues{{}, kips({30.0, 0, 0, 0, 0})});
    }
    const Lines rows = inside(written(bent, cap), "   TOP", "   BOT");
    // The rider entry is not written; the lane entry is, once per vehicle; the other truck too.
    ASSERT_EQ(rows.size(), 33u) << shown(rows);
    EXPECT_EQ(rows[0], "              LANE_REACTION");
    EXPECT_EQ(rows[2], c.row);
    EXPECT_EQ(rows[11], "              TRUCK_REACTION");
    EXPECT_EQ(rows[22], "              LANE_REACTION");
    // The vehicle without a rider keeps its lane value of 30 in both passes, even against a truck
    // of 35.
    EXPECT_EQ(rows[24], "Ax- ,  -30.0000,  0.0000000,  0.0000000,  0.0000000,  0.0000000");
  }
}

TEST_F(CavorelLoadsTest, KindLinesAndLaneOnlyEntries) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  const std::vector<int> index = useVehicles(
      {vehicle("LRFD Design Vehicle", "DESIGN",
               {{truck("HL-93 Design Tandem"), lane("HL-93 Design Lane")}, {nullptr, lane("Lane only")}}),
       vehicle("LRFD Permit Vehicle", "PERMIT", {{nullptr, lane("Permit lane")}})});
  FakeReactionProvider fakes;
  // No values are set, yet the vehicles count as answered, so their rows appear as zeros instead
  // of being reported missing.
  fakes.setLive(index[0], bent);
  fakes.setLive(index[1], bent);
  const Lines rows = inside(written(bent, cap), "   TOP", "   BOT");
  // Kind line, truck and lane rows of the tandem entry, the rows of the lane-only entry, then kind
  // line and lane rows of the permit vehicle: 46 in all. The lane-only entry has no kind line of
  // its own.
  ASSERT_EQ(rows.size(), 1u + 22u + 11u + 1u + 11u) << shown(rows);
  EXPECT_EQ(rows[0], "            DESIGN_TANDEM");
  EXPECT_EQ(rows[1], "              TRUCK_REACTION");
  EXPECT_EQ(rows[12], "              LANE_REACTION");
  EXPECT_EQ(rows[23], "              LANE_REACTION");
  EXPECT_EQ(rows[34], "            PERMIT_VEHICLE");
  EXPECT_EQ(rows[35], "              LANE_REACTION");
}

// The one-lane rows of the load cases: the design entry of the largest 1.33 truck + lane load,
// then the permit and the fatigue truck, each vehicle from its own values.
TEST_F(CavorelLoadsTest, OneLaneRows) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  LongTruck* permitTruck = truck("Permit Truck");
  const std::vector<int> index =
      useVehicles({vehicle("Permit", "PERMIT", {{permitTruck, nullptr}}),
                   vehicle("Design", "DESIGN", {{truck("T1"), lane("L1")}, {truck("T2"), lane("L2")}}),
                   vehicle("Fatigue", "FATIGUE", {{nullptr, lane("L3")}}),
                   vehicle("Second Design", "DESIGN", {{truck("T3"), lane("L4")}})});
  FakeReactionProvider fakes;
  const LoadCase* axPlus = columnCases()[0];
  fakes.setLive(index[0], bent).set(ColumnEnd::Bottom, 0, axPlus, EntryValues{kips({-90.0, 0, 0, 0, 0}), {}});
  TableLiveReactions& design = fakes.setLive(index[1], bent);
  // Decides the design entry: 1.33 x 60 + 20 = 99.8 against 1.33 x 50 + 20 = 86.5 for the other,
  // so T1 and L1 are written, and without the factor.
  design.set(ColumnEnd::Bottom, 0, axPlus, EntryValues{kips({-60.0, 0, 0, 0, 0}), kips({-20.0, 0, 0, 0, 0})});
  design.set(ColumnEnd::Bottom, 1, axPlus, EntryValues{kips({-50.0, 0, 0, 0, 0}), kips({-20.0, 0, 0, 0, 0})});
  fakes.setLive(index[2], bent).set(ColumnEnd::Bottom, 0, axPlus, EntryValues{{}, kips({-70.0, 0, 0, 0, 0})});
  // The second design vehicle would reach 1.33 x 99 = 131.67 and must still not be chosen: the
  // rows come from the first one.
  fakes.setLive(index[3], bent).set(ColumnEnd::Bottom, 0, axPlus, EntryValues{kips({-99.0, 0, 0, 0, 0}), {}});
  const std::string tail = " ,    N/A      ,    N/A      ,    N/A      ,    N/A      ,      ,";
  const Lines lines = written(bent, cap);
  // The values are those of the column bottoms. The fatigue vehicle has a lane only, so its truck
  // row shows zero and not the lane's -70.
  const Lines expected = {"    //DV P15 Long Deck , PERM , 0  ,  -90.0000" + tail,
                          "    //Design Truck , TRUK , 0  ,  -60.0000" + tail,
                          "    //Design Lane  , LANE , 0  ,  -20.0000" + tail,
                          "    //HL-93 Fatigue Truck , FATG , 0  ,  0.0000000" + tail};
  Lines found;
  for (const std::string& line : lines)
    if (line.rfind("    //", 0) == 0) found.push_back(line);
  EXPECT_EQ(found, expected);
}

TEST_F(CavorelLoadsTest, MissingReactionsAreReportedOnceAndLeftOut) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  // Neither this vehicle nor the dead load is given to the fakes, so both are looked up and not
  // found.
  useVehicles({vehicle("Design", "DESIGN", {{truck("T1"), lane("L1")}})});
  FakeReactionProvider fakes;
  fakes.setFixed(ReactionLoad::addedDead, -1, bent, kips({-60.0, 0, 0, 0, 0, 0}),
                 kips({-45.0, 0, 0, 0, 0, 0}));
  RecordingPump pump;
  const Lines lines = written(bent, cap);
  // One message for each load, not for each row or column end, and the export still completes.
  EXPECT_EQ(pump.all, (std::vector<std::string>{
                          "No reactions were found for Dead Load at Bent 2; its rows are left out.",
                          "No reactions were found for Design at Bent 2; its rows are left out."}));
  const Lines rows = inside(lines, "GIRDER_LOCATIONS", "END_LOAD_CASES");
  // The girder line and the added dead load are left; the dead load has no row, not even one of
  // zeros.
  ASSERT_EQ(rows.size(), 2u) << shown(rows);
  EXPECT_EQ(rows[1].substr(0, 12), "     DL_SDW1");
  EXPECT_EQ(inside(lines, "   TOP", "   BOT"), Lines{});
}

// The live-load data both bent files start from: the active vehicles, and the user's trucks and
// lanes of their entries, each once, in the order of first use.
TEST_F(CavorelLoadsTest, CollectedLiveLoadData) {
  std::vector<LiveLoadVehicle*> defaults;
  std::vector<int> flags;
  loads().getVehicles(defaults, flags);
  ASSERT_FALSE(defaults.empty());
  LongTruck* standard = defaults.front()->getLongTruck(0);
  ASSERT_NE(standard, nullptr);
  const Specification* specification = environment().manager().getSpecification();
  // Makes sure the truck really is one of the specification's, since the check that it stays out
  // of the user's trucks rests on that.
  ASSERT_TRUE(specification->isSpecTruck(standard));
  LongTruck* shared = truck("Shared");
  LongTruck* second = truck("Second");
  LaneLoad* lane1 = lane("Lane 1");
  const std::vector<int> index =
      useVehicles({vehicle("A", "DESIGN", {{shared, lane1}, {shared, nullptr}, {standard, nullptr}}),
                   vehicle("Off", "DESIGN", {{truck("Unused"), nullptr}}),
                   vehicle("B", "PERMIT", {{second, lane1}, {shared, nullptr}})});
  // Switched off but still in the list, so the indices that remain have a gap, and a position
  // among the active vehicles cannot pass for a load manager index.
  loads().setVehicleActive(index[1], false);
  const bent_export::LiveLoadData data = bent_export::collectLiveLoadData(&loads(), specification);
  ASSERT_EQ(data.vehicles.size(), 2u);
  EXPECT_EQ(data.vehicles[0]->getName(), "A");
  EXPECT_EQ(data.vehicles[1]->getName(), "B");
  EXPECT_EQ(data.vehicleIndices, (std::vector<int>{index[0], index[2]}));
  // Shared is used three times and counts once, standard belongs to the specification, and Unused
  // hangs on a vehicle that is off. Second follows because its first use is in B.
  ASSERT_EQ(data.userTrucks.size(), 2u);
  EXPECT_EQ(data.userTrucks[0]->getName(), "Shared");
  EXPECT_EQ(data.userTrucks[1]->getName(), "Second");
  ASSERT_EQ(data.userLanes.size(), 1u);
  EXPECT_EQ(data.userLanes[0]->getName(), "Lane 1");

  // Leaves only the specification's vehicles, all switched off, so nothing is collected.
  useVehicles({});
  const bent_export::LiveLoadData none = bent_export::collectLiveLoadData(&loads(), specification);
  EXPECT_TRUE(none.vehicles.empty());
  EXPECT_TRUE(none.userTrucks.empty());
  EXPECT_TRUE(none.userLanes.empty());
}

}  // namespace cavorel_loads_test
