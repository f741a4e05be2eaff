/*
 * Checks what trial (300), design (401), permit (501) and prestress (600) cards become in the
 * document. Small helpers punch the fields into card lines, mostly after three span cards, since
 * loads and cables refer to spans by number. An ImportDocument reads the lines and returns its
 * messages, and the tests then look at the load sets, trucks, lanes, vehicles and cables made.
 * Order matters throughout: line numbers in messages, load sets, trucks and vehicles are all
 * checked by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/HXWTestSupport.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/UserLoadSet.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "sections/PrestressMaterial.h"
#include "spec/AxleSet.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"

namespace hxw_loads_test {

using hxw_test::card;
using hxw_test::ImportDocument;
using Lines = std::vector<std::string>;

// Three spans of 100, 120 and 100 ft.
Lines spans() {
  return {card("100", {{9, " 1"}, {17, "G"}, {18, "1000"}}),
          card("100", {{9, " 2"}, {17, "G"}, {18, "1200"}}),
          card("100", {{9, " 3"}, {17, "G"}, {18, "1000"}})};
}

Lines withSpans(const Lines& cards) {
  Lines lines = spans();
  lines.insert(lines.end(), cards.begin(), cards.end());
  return lines;
}

// Blank begin and end distances are the default and make a distributed load cover the whole span.
// The arguments must have the full width of their fields, such as " 2" for the two columns of the
// trial number, or the digits land in the wrong columns.
std::string trial(const std::string& number, const std::string& span, const std::string& magnitude,
                  const std::string& form, const std::string& begin = "    ", const std::string& end = "    ",
                  const std::string& name = "") {
  return card("300",
              {{9, number}, {11, span}, {13, magnitude}, {20, form}, {21, begin}, {25, end}, {46, name}});
}

// Trial 0 goes to the dead load, trial 1 to the added dead load, and the higher numbers each to a
// user load set of their own. " 2" and "02" are one number, so both cards land in "Trial 2".
TEST(HXWloadsTest, TrialNumbersChooseTheLoadSets) {
  ImportDocument document;
  const Lines messages = document.read(withSpans({
      trial(" 2", " 1", "0001000", "U", "    ", "    ", "TWO A"),
      trial(" 0", " 1", "0002000", "U"),
      trial(" 5", " 2", "0003000", "U", "    ", "    ", "FIVE"),
      trial(" 1", " 3", "0004000", "U"),
      trial("02", " 3", "0005000", "U", "    ", "    ", "TWO B"),
      trial(" 0", " 2", "0006000", "U"),
  }));
  EXPECT_TRUE(messages.empty());
  LoadManager& loads = document.loads();
  const DeadLoadSet& dead = *loads.getDeadLoadSet();
  ASSERT_EQ(dead.getNumPlacedBasicLoads(), 2);
  // The cards of trial 0 are the second and the sixth: they collect in one set in file order,
  // although other trials stand between them.
  EXPECT_DOUBLE_EQ(dead.getBasicLoad(0).getMagnitude(BasicLoad::BEGIN), -2000.0);
  EXPECT_DOUBLE_EQ(dead.getBasicLoad(1).getMagnitude(BasicLoad::BEGIN), -6000.0);
  EXPECT_TRUE(dead.getIncludeSelfWeight());
  const AddedDeadLoad& added = *loads.getAddedDeadLoad();
  ASSERT_EQ(added.getNumPlacedBasicLoads(), 1);
  EXPECT_DOUBLE_EQ(added.getBasicLoad(0).getMagnitude(BasicLoad::END), -4000.0);
  // The card names span 3, which is index 2 in the model.
  EXPECT_EQ(added.getBridgeObjects(0), std::vector<BridgeObject*>{document.input().getSpan(2)});
  // The cards say nothing about wearing, so these are the values an imported document is left
  // with.
  EXPECT_TRUE(added.getIncludeWearing());
  EXPECT_DOUBLE_EQ(added.getWearingLoad(), 0.0);
  EXPECT_DOUBLE_EQ(added.getWearingWidth(), 10.0);
  const std::vector<UserLoadSet*> sets = loads.getUserLoadSets();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0]->getName(), "Trial 2");
  EXPECT_EQ(sets[1]->getName(), "Trial 5");
  EXPECT_TRUE(loads.isUserLoadSetActive(0));
  EXPECT_TRUE(loads.isUserLoadSetActive(1));
  ASSERT_EQ(sets[0]->getNumPlacedBasicLoads(), 2);
  EXPECT_EQ(sets[0]->getBasicLoad(0).getName(), "TWO A");
  EXPECT_EQ(sets[0]->getBasicLoad(1).getName(), "TWO B");

  // Trials 0 and 1 alone must not leave an empty user load set behind.
  ImportDocument deadOnly;
  deadOnly.read(withSpans({trial(" 0", " 1", "0001000", "U"), trial(" 1", " 1", "0001000", "U")}));
  EXPECT_TRUE(deadOnly.loads().getUserLoadSets().empty());
}

// Magnitudes in kip (or kip/ft) with the sign reversed; distances in ft. Tolerance 1e-9.
TEST(HXWloadsTest, TrialCardFormsGiveTheirLoads) {
  // The fields begin and end are the magnitudes at the two ends of the load. For "left", 0001500
  // from 0100 to 0500 gives -1500 at 10 ft, falling to 0 at 50 ft; "right" is the reverse, and its
  // blank distances run from 0 to 120 ft, the length of span 2. A point load uses the begin values
  // and leaves the end ones at zero.
  struct Case {
    const char* what;
    std::string card;
    int type;
    double begin, end, distanceBegin, distanceEnd;
  } const cases[] = {
      {"point", trial(" 2", " 1", "0012500", "P", "0250"), BasicLoad::POINT, -12500.0, 0.0, 25.0, 0.0},
      {"uniform on span 2", trial(" 2", " 2", "0001500", "U"), BasicLoad::DISTRIBUTED, -1500.0, -1500.0, 0.0,
       120.0},
      {"left", trial(" 2", " 2", "0001500", "L", "0100", "0500"), BasicLoad::DISTRIBUTED, -1500.0, 0.0, 10.0,
       50.0},
      {"right", trial(" 2", " 2", "0001500", "R"), BasicLoad::DISTRIBUTED, 0.0, -1500.0, 0.0, 120.0},
      {"lower-case point", trial(" 2", " 1", "0012500", "p", "0250"), BasicLoad::POINT, -12500.0, 0.0, 25.0,
       0.0},
      {"blank form", trial(" 2", " 1", "0001500", " "), BasicLoad::DISTRIBUTED, 0.0, 0.0, 0.0, 100.0},
      {"letters", trial(" 2", " 1", "00AB500", "U"), BasicLoad::DISTRIBUTED, 0.0, 0.0, 0.0, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportDocument document;
    document.read(withSpans({c.card}));
    const std::vector<UserLoadSet*> sets = document.loads().getUserLoadSets();
    // A blank form or letters among the digits still make a load, of zero magnitude, so there is
    // one set in every case and load 0 can be read.
    ASSERT_EQ(sets.size(), 1u);
    const BasicLoad load = sets[0]->getBasicLoad(0);
    EXPECT_EQ(load.getLoadType(), c.type);
    EXPECT_NEAR(load.getMagnitude(BasicLoad::BEGIN), c.begin, 1e-9);
    EXPECT_NEAR(load.getMagnitude(BasicLoad::END), c.end, 1e-9);
    EXPECT_NEAR(load.getDistance(BasicLoad::BEGIN), c.distanceBegin, 1e-9);
    EXPECT_NEAR(load.getDistance(BasicLoad::END), c.distanceEnd, 1e-9);
    EXPECT_EQ(load.getLoadDirection(), BasicLoad::Y);
    EXPECT_EQ(load.getLoadVector(), BasicLoad::FORCE);
    EXPECT_FALSE(load.getDistIsRatio());
  }
}

// The load is kept although span 4 does not exist. With no span there is no length to fill, so the
// blank end distance stays 0.
TEST(HXWloadsTest, TrialOnASpanNotImportedStandsOnNoMember) {
  ImportDocument document;
  const Lines messages = document.read(withSpans({trial(" 3", " 4", "0001000", "U")}));
  const std::vector<UserLoadSet*> sets = document.loads().getUserLoadSets();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_TRUE(sets[0]->getBridgeObjects(0).empty());
  EXPECT_DOUBLE_EQ(sets[0]->getBasicLoad(0).getDistance(BasicLoad::END), 0.0);
  EXPECT_EQ(messages,
            Lines{"Line 4, card 300: span 4 names no imported span; the load of \"Trial 3\" stands on "
                  "no member."});
}

// AASHTO Standard Specifications Art. 3.7, HS20-44: axles 8, 32, 32 kip at 14 ft; lane 0.64 kip/ft
// with 18 kip for moment and 26 kip for shear.
const std::string kHS20 = card("401", {{9, "10080140032014003200064001800260"}});

// Spacings in ft; tolerance 1e-9.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  // A failed ASSERT leaves only this helper, not the calling test; here it keeps the loop from
  // reading past the end of the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

// The two lists run in parallel: active[i] tells whether list[i] is in use.
struct Vehicles {
  std::vector<LiveLoadVehicle*> list;
  std::vector<int> active;
};

Vehicles vehicles(LoadManager& loads) {
  Vehicles v;
  loads.getVehicles(v.list, v.active);
  return v;
}

// Finds the specification's own design vehicle, or -1. The search stops at specCount because the
// vehicle made from a design card has the same name and stands behind the specification's.
int specDesignVehicle(const Vehicles& v, int specCount) {
  for (int i = 0; i < specCount; ++i)
    if (v.list[static_cast<std::size_t>(i)]->getName() == "LFD Design Vehicle") return i;
  return -1;
}

// The card reads, from column 9, as 1, 0080, 140, 0320, 140, 0320, 00640, 0180, 0260: the number,
// three axles with two spacings between them, the lane load, the moment load and the shear load.
// Axles and concentrated loads are in tenths of a kip, so 0080 becomes 8000 and 0180 becomes
// 18000; spacings are in tenths of a foot, so 140 is 14 ft; 00640 is taken as 640.
TEST(HXWloadsTest, DesignCardMakesTheTruckRidersLaneAndVehicle) {
  ImportDocument document;
  LoadManager& loads = document.loads();
  const int specCount = loads.getNumSpecVehicles();
  // The index is taken before the card is read and used again afterwards, which holds because new
  // vehicles are added at the end.
  const int spec = specDesignVehicle(vehicles(loads), specCount);
  ASSERT_GE(spec, 0);
  ASSERT_TRUE(vehicles(loads).active[static_cast<std::size_t>(spec)]);
  EXPECT_TRUE(document.read({kHS20}).empty());

  const std::vector<LongTruck*> trucks = loads.getUserTrucks();
  ASSERT_EQ(trucks.size(), 4u);
  EXPECT_EQ(trucks[0]->getName(), "User Designed Truck - LL 1");
  ASSERT_EQ(trucks[0]->getNumAxleSets(), 1);
  EXPECT_EQ(trucks[0]->getAxleSet(1)->getAxleWeights(), (std::vector<double>{8000.0, 32000.0, 32000.0}));
  expectNear(trucks[0]->getAxleSet(1)->getAxleSpacings(), {14.0, 14.0});
  EXPECT_EQ(trucks[1]->getName(), "User Designed Truck - LL 1 Moment Rider (+)");
  EXPECT_EQ(trucks[1]->getAxleWeights(1), std::vector<double>{18000.0});
  EXPECT_EQ(trucks[2]->getName(), "User Designed Truck - LL 1 Moment Rider (-)");
  // For negative moment the concentrated load comes twice, as two axle sets of one axle each with
  // a spacing of 0 between them; the other riders have a single load.
  ASSERT_EQ(trucks[2]->getNumAxleSets(), 2);
  EXPECT_EQ(trucks[2]->getAxleWeights(2), std::vector<double>{18000.0});
  EXPECT_EQ(trucks[2]->getMinSpacings(), std::vector<double>{0.0});
  EXPECT_EQ(trucks[2]->getMaxSpacings(), std::vector<double>{0.0});
  EXPECT_TRUE(trucks[2]->isExclusiveSpan());
  EXPECT_FALSE(trucks[1]->isExclusiveSpan());
  EXPECT_EQ(trucks[3]->getName(), "User Designed Truck - LL 1 Shear Rider (+)");
  EXPECT_EQ(trucks[3]->getAxleWeights(1), std::vector<double>{26000.0});
  const std::vector<LaneLoad*> lanes = loads.getUserLanes();
  ASSERT_EQ(lanes.size(), 1u);
  EXPECT_EQ(lanes[0]->getName(), "User Designed Lane Load - LL 1");
  EXPECT_NEAR(lanes[0]->getLaneLoadValue(), 640.0, 1e-9);

  const Vehicles after = vehicles(loads);
  ASSERT_EQ(static_cast<int>(after.list.size()), specCount + 1);
  // Live load 1 replaces the specification's design vehicle: the old one stays in the list but is
  // switched off, and the new one is active.
  EXPECT_FALSE(after.active[static_cast<std::size_t>(spec)]);
  const LiveLoadVehicle& vehicle = *after.list.back();
  EXPECT_TRUE(after.active.back());
  EXPECT_EQ(vehicle.getName(), "LFD Design Vehicle");
  EXPECT_EQ(vehicle.getVehicleCategory(), "DESIGN");
  // The expected envelope, in order: the truck alone, the lane alone, then the lane with each
  // rider, limited to the effect that rider is for. The pointers are compared, so a truck or lane
  // of equal values does not pass.
  struct Entry {
    LongTruck* truck;
    LaneLoad* lane;
    bool pos, neg, shear;
  } const entries[] = {{trucks[0], nullptr, false, false, false},
                       {nullptr, lanes[0], false, false, false},
                       {trucks[1], lanes[0], true, false, false},
                       {trucks[2], lanes[0], false, true, false},
                       {trucks[3], lanes[0], false, false, true}};
  ASSERT_EQ(vehicle.getNumEnvelopeVehicles(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Entry& e = entries[i];
    EXPECT_EQ(vehicle.getLongTruck(i), e.truck);
    EXPECT_EQ(vehicle.getLaneLoad(i), e.lane);
    EXPECT_TRUE(vehicle.getImpactOnTruck(i));
    EXPECT_TRUE(vehicle.getImpactOnLane(i));
    EXPECT_FALSE(vehicle.getNeglectAxles(i));
    EXPECT_EQ(vehicle.getApplyToPosMom(i), e.pos);
    EXPECT_EQ(vehicle.getApplyToNegMom(i), e.neg);
    EXPECT_EQ(vehicle.getApplyToShear(i), e.shear);
    EXPECT_FALSE(vehicle.getApplyToIntReac(i));
  }

  ImportDocument second;
  // Index 8 is column 9, the live load number. With number 2 the specification's design vehicle
  // stays active beside the new one.
  std::string two = kHS20;
  two[8] = '2';
  second.read({two});
  const Vehicles v = vehicles(second.loads());
  EXPECT_TRUE(v.active[static_cast<std::size_t>(spec)]);
  EXPECT_EQ(second.loads().getUserTrucks()[0]->getName(), "User Designed Truck - LL 2");
}

TEST(HXWloadsTest, PartialAndBlankDesignCardsAndPermitCards) {
  {
    SCOPED_TRACE("only a lane load");
    ImportDocument document;
    document.read({card("401", {{9, "1"}, {28, "00640"}})});
    EXPECT_TRUE(document.loads().getUserTrucks().empty());
    ASSERT_EQ(document.loads().getUserLanes().size(), 1u);
    const LiveLoadVehicle& vehicle = *vehicles(document.loads()).list.back();
    // Without axles or concentrated loads the envelope shrinks to the lane alone, instead of
    // keeping entries with nothing in them.
    ASSERT_EQ(vehicle.getNumEnvelopeVehicles(), 1);
    EXPECT_EQ(vehicle.getLaneLoad(0), document.loads().getUserLanes()[0]);
    EXPECT_EQ(vehicle.getLongTruck(0), nullptr);
  }
  {
    SCOPED_TRACE("only the moment load");
    ImportDocument document;
    document.read({card("401", {{9, "1"}, {33, "0180"}})});
    // The moment load alone gives the positive and the negative rider but no lane, so both entries
    // carry a truck only.
    ASSERT_EQ(document.loads().getUserTrucks().size(), 2u);
    EXPECT_TRUE(document.loads().getUserLanes().empty());
    const LiveLoadVehicle& vehicle = *vehicles(document.loads()).list.back();
    ASSERT_EQ(vehicle.getNumEnvelopeVehicles(), 2);
    EXPECT_EQ(vehicle.getLaneLoad(0), nullptr);
    EXPECT_EQ(vehicle.getLaneLoad(1), nullptr);
    EXPECT_TRUE(vehicle.getApplyToPosMom(0));
    EXPECT_TRUE(vehicle.getApplyToNegMom(1));
  }
  {
    SCOPED_TRACE("a blank design card numbered 1");
    ImportDocument document;
    const Vehicles before = vehicles(document.loads());
    const Lines messages = document.read({card("401", {{9, "1"}})});
    const Vehicles after = vehicles(document.loads());
    EXPECT_EQ(after.list.size(), before.list.size());
    // Number 1 would switch off the specification's design vehicle, but a card without loads must
    // not, or the document would be left with no design vehicle in use.
    EXPECT_EQ(after.active, before.active);
    EXPECT_TRUE(document.loads().getUserTrucks().empty());
    EXPECT_EQ(messages, Lines{"Line 1, card 401: the design card carries no load; the card is skipped."});
  }
  {
    SCOPED_TRACE("a permit card of three axles");
    ImportDocument document;
    document.read(
        {card("501", {{9, "3"}, {10, "0200"}, {14, "140"}, {17, "0400"}, {21, "160"}, {24, "0400"}})});
    const std::vector<LongTruck*> trucks = document.loads().getUserTrucks();
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_EQ(trucks[0]->getName(), "User Designed Permit Truck - LL 3");
    // A permit truck has six axles and five spacings whatever the card fills in; the blank ones
    // stay as zeros.
    EXPECT_EQ(trucks[0]->getAxleWeights(1), (std::vector<double>{20000.0, 40000.0, 40000.0, 0.0, 0.0, 0.0}));
    expectNear(trucks[0]->getAxleSet(1)->getAxleSpacings(), {14.0, 16.0, 0.0, 0.0, 0.0});
    const Vehicles v = vehicles(document.loads());
    const LiveLoadVehicle& vehicle = *v.list.back();
    EXPECT_EQ(vehicle.getName(), "USER Designed Permit Vehicle");
    EXPECT_EQ(vehicle.getVehicleCategory(), "PERMIT");
    ASSERT_EQ(vehicle.getNumEnvelopeVehicles(), 1);
    EXPECT_EQ(vehicle.getLongTruck(0), trucks[0]);
    EXPECT_TRUE(v.active.back());
  }
}

// Two design cards of one number make trucks of one name; each vehicle keeps its own.
TEST(HXWloadsTest, EachVehicleTakesTheTrucksOfItsOwnCard) {
  // Each card has one axle and so makes one truck. The two trucks of a pair share a name, and a
  // vehicle that looked its truck up by name would get the first one's axle: 8000 instead of 16000
  // for the second card.
  ImportDocument document;
  const Lines messages =
      document.read({card("401", {{9, "2"}, {10, "0080"}}), card("401", {{9, "2"}, {10, "0160"}}),
                     card("501", {{9, "1"}, {10, "0100"}}), card("501", {{9, "1"}, {10, "0300"}})});
  const std::vector<LongTruck*> trucks = document.loads().getUserTrucks();
  ASSERT_EQ(trucks.size(), 4u);
  const Vehicles v = vehicles(document.loads());
  ASSERT_GE(v.list.size(), 4u);
  const std::size_t n = v.list.size();
  const double firstAxles[] = {8000.0, 16000.0, 10000.0, 30000.0};
  // The last four vehicles stand in card order, as do the trucks, so vehicle n - 4 + i must hold
  // truck i.
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const LongTruck* truck = v.list[n - 4 + i]->getLongTruck(0);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck, trucks[i]);
    EXPECT_DOUBLE_EQ(truck->getAxleWeights(1)[0], firstAxles[i]);
  }
  EXPECT_EQ(messages,
            (Lines{"Line 2, card 401: live load number 2 is used again; its vehicle takes the trucks and "
                   "lane of this card.",
                   "Line 4, card 501: permit truck number 1 is used again; its vehicle takes the truck "
                   "of this card."}));
}

// The extra punches are laid over the finished card, with columns counted from 1, so they can also
// replace what the first three fields wrote.
std::string prestress(const std::string& trial, const std::string& frame, const std::string& span,
                      std::initializer_list<hxw_test::Punch> more = {}) {
  std::string line = card("600", {{9, trial}, {11, frame}, {14, span}});
  for (const hxw_test::Punch& p : more)
    line.replace(static_cast<std::size_t>(p.column - 1), p.text.size(), p.text);
  return line;
}

// Cards of the same trial and frame join into one cable, one path a card, even when two of them
// name the same span, as for trial 2. The last card names span 4, which does not exist; its path
// is skipped and no cable "Trial 3 Frame 5" is made, so there are 3 cables.
TEST(HXWloadsTest, PrestressCardsMakeCablesOfPaths) {
  ImportDocument document;
  const Lines messages = document.read(withSpans({
      prestress(" 1", "2", " 1", {{34, "0050"}, {42, "25"}}),
      prestress(" 1", "2", " 2"),
      prestress(" 1", "2", " 3", {{38, "0050"}}),
      prestress(" 2", "2", " 1", {{47, "243"}}),
      prestress(" 2", "2", " 1"),
      prestress(" 3", "4", " 1"),
      prestress(" 3", "5", " 4"),
  }));
  const BridgeModelInput& input = document.input();
  ASSERT_EQ(input.getNumPrestressCables(), 3);
  const PrestressCable& first = *input.getPrestressCable(0);
  EXPECT_EQ(first.getName(), "Trial 1 Frame 2");
  ASSERT_EQ(first.getNumCablePaths(), 3);
  // The type follows the place of the path in its cable: first, between, last.
  const int types[] = {ParabolicPath::BEGIN, ParabolicPath::MIDDLE, ParabolicPath::END};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first.getCablePaths()[static_cast<std::size_t>(i)].getSpanType(), types[i]);
    EXPECT_EQ(first.getCablePaths()[static_cast<std::size_t>(i)].getSpan(), input.getSpan(i));
  }
  EXPECT_DOUBLE_EQ(first.getCablePaths()[0].getXLT(), 5.0);
  ASSERT_NE(first.getMaterial(), nullptr);
  EXPECT_EQ(first.getMaterial()->getName(), "Prestress 2");
  const PrestressCable& second = *input.getPrestressCable(1);
  EXPECT_EQ(second.getName(), "Trial 2 Frame 2");
  // Both cables are of frame 2 and share one material object, although a card of trial 2 punches
  // column 47 and those of trial 1 leave it blank.
  EXPECT_EQ(second.getMaterial(), first.getMaterial());
  EXPECT_EQ(second.getNumCablePaths(), 2);
  const PrestressCable& third = *input.getPrestressCable(2);
  EXPECT_EQ(third.getName(), "Trial 3 Frame 4");
  ASSERT_NE(third.getMaterial(), nullptr);
  EXPECT_EQ(third.getMaterial()->getName(), "Prestress 0");
  // The cards give no inflection points: the paths are kept for the user to correct.
  const auto refused = [](int line, const std::string& cable) {
    return "Line " + std::to_string(line) +
           ", card 600: first inflection point (LLT, 0.00 ft) >= Low inflection point (LLP, 0.00 ft); the path "
           "of \"" +
           cable + "\" is kept; the analysis refuses it until it is corrected.";
  };
  EXPECT_EQ(messages,
            (Lines{refused(5, "Trial 1 Frame 2"), refused(7, "Trial 2 Frame 2"),
                   refused(8, "Trial 2 Frame 2"), refused(9, "Trial 3 Frame 4"),
                   "Line 10, card 600: span 4 names no imported span; the path of \"Trial 3 Frame 5\" is "
                   "skipped."}));

  ImportDocument none;
  none.read(spans());
  EXPECT_EQ(none.input().getNumPrestressCables(), 0);
}

// The cases show an order of choice. Nonzero LLT or LRT decides first; with both 0, a YLP other
// than 0 gives YYN; after that XRT comes before XLT, which is why both ends inside give YNN and
// not NNY.
TEST(HXWloadsTest, KnownSlopeCodes) {
  struct Case {
    const char* what;
    // The punches live as long as the array of cases: a list that initialises a member of an
    // aggregate directly keeps its elements alive with it.
    std::initializer_list<hxw_test::Punch> punches;
    int code;
  } const cases[] = {
      {"LLT 10, LLP 50, LRT 0", {{16, "10"}, {18, "50"}, {20, "00"}, {26, "0400"}}, ParabolicPath::YYN},
      {"LLT 0, LRT 10", {{16, "00"}, {20, "10"}, {26, "0400"}}, ParabolicPath::NYY},
      {"both 0, YLP not 0", {{26, "0400"}}, ParabolicPath::YYN},
      {"both 0, YLP 0, XRT 5.0 ft", {{38, "0050"}}, ParabolicPath::YNN},
      {"both 0, YLP 0, XLT 5.0 ft", {{34, "0050"}}, ParabolicPath::NNY},
      {"both 0, YLP 0, both ends inside", {{34, "0050"}, {38, "0050"}}, ParabolicPath::YNN},
      {"LLT 10, LRT 10", {{16, "10"}, {20, "10"}}, ParabolicPath::YYY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportDocument document;
    document.read(withSpans({prestress(" 1", "1", " 1", c.punches)}));
    ASSERT_EQ(document.input().getNumPrestressCables(), 1);
    EXPECT_EQ(document.input().getPrestressCable(0)->getCablePaths()[0].getKnownSlope(), c.code);
  }
}

}  // namespace hxw_loads_test
