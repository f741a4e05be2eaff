/*
 * Checks the specification object: the truck and lane libraries it builds for LRFD and LFD, its
 * change protocol, its storage and upgrade, and its limit state and rebar tables. Expected loads
 * are written in the units of the design codes and scaled by constants defined here, so an error
 * in the program's own unit conversion cannot hide itself. A change is marked, applied and reset
 * in that order, and applying it rebuilds the libraries. Trucks and lanes are then looked up by
 * name. The rebar functions are static and need no specification object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "core/ProgramVersion.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ProgramGuard.h"
#include "support/SpecificationParts.h"
#include "units/UnitTestFixture.h"

namespace {

using V = std::vector<double>;

// Independent constants: internal units are feet and pounds.
constexpr double kKip = 1000.0;
constexpr double kFt = 1.0;
// A kilonewton in pounds: 1000 N at about 4.448 N per pound gives roughly 224.8 lb.
constexpr double kKN = 1000.0 / 4.4482216152605;
constexpr double kM = 1.0 / 0.3048;
constexpr double kIn = 1.0 / 12.0;
constexpr double kMm = kM / 1000.0;
constexpr double kIn2 = kIn * kIn;
constexpr double kMm2 = kMm * kMm;

// Compares a list with expected figures multiplied by a unit scale. The tolerance is relative, so
// an expected zero, such as the position of the front axle, must match exactly. A size mismatch
// leaves this helper before the loop can index past the end, but the calling test goes on.
void expectValues(const V& actual, const V& expected, double scale) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i] * scale, 1e-9 * std::fabs(expected[i] * scale)) << "entry " << i;
}

// Keeps library order, so comparing the result with a list of names checks the order as well as
// the contents.
std::vector<std::string> names(const std::vector<LongTruck*>& trucks) {
  std::vector<std::string> list;
  for (const LongTruck* t : trucks) list.push_back(t->getName());
  return list;
}

// Axle set 0 stands for the whole truck, with the axles of all its groups; single groups are
// numbered from 1.
double total(const LongTruck* truck) {
  double sum = 0.0;
  for (double w : truck->getAxleWeights(0)) sum += w;
  return sum;
}

class SpecificationTest : public UserUnitsTest {
 protected:
  // The whole protocol, as the specification dialog runs it.
  static void change(Specification& spec, int type, int units) {
    // The comparison has to come before applyChange, which replaces the type it is compared with.
    spec.markChangePending(type != spec.getSpecType());
    spec.applyChange(type, units);
    spec.resetChange();
  }
};

// The order matters: it is compared entry by entry with the library, in US units and again in SI.
const std::vector<std::string> kLRFDTrucks = {"HL-93 Design Truck",
                                              "HL-93 Design Tandem",
                                              "HL-93 Contraflexure",
                                              "HL-93 Low Boy",
                                              "HL-93 LL deflection",
                                              "HL-93 Fatigue Truck",
                                              "Fatigue Permit Truck",
                                              "DV P15 Long Deck",
                                              "DV P13",
                                              "DV P11",
                                              "DV P9",
                                              "DV P7",
                                              "DV P5",
                                              "H-10 Truck",
                                              "H-5 Truck",
                                              "Legal Truck - Type 3",
                                              "Legal Truck - Type 3S2",
                                              "Legal Truck - Type 3-3",
                                              "P5 LRFR",
                                              "P7 LRFR",
                                              "P9 LRFR",
                                              "P11 LRFR",
                                              "P13 LRFR",
                                              "P15 LRFR",
                                              "P5 ANNUAL",
                                              "P15 DUAL",
                                              "Cooper E80"};

TEST_F(SpecificationTest, NewSpecificationIsLRFDInUSWithItsLibraries) {
  Specification spec;
  EXPECT_EQ(spec.getSpecType(), Specification::kLRFD);
  EXPECT_EQ(spec.getSpecUnit(), Specification::kUS);
  // 'X' means that no change is under way; the same marker returns after resetChange.
  EXPECT_EQ(spec.getChangeMarker(), 'X');
  EXPECT_EQ(names(spec.getSpecTrucks()), kLRFDTrucks);
  ASSERT_EQ(spec.getSpecLanes().size(), 2u);
  EXPECT_EQ(spec.getSpecLanes()[0]->getName(), "HL-93 Design Lane");
  EXPECT_EQ(spec.getSpecLanes()[1]->getName(), "HL-93 Contraflexure Lane");
}

// AASHTO LRFD 3.6.1.2 to 3.6.1.4 in US units.
TEST_F(SpecificationTest, LRFDDesignLoadsMatchTheCode) {
  Specification spec;
  const LongTruck* truck = spec.findTruck("HL-93 Design Truck");
  ASSERT_NE(truck, nullptr);
  expectValues(truck->getAxleWeights(0), {8.0, 32.0, 32.0}, kKip);
  // Positions run backwards from the front axle at 0. The variable gap between the groups is taken
  // at its minimum, so the third axle stands at -28 although the gap may grow to 30 ft.
  expectValues(truck->getAxlePositions(0), {0.0, -14.0, -28.0}, kFt);
  EXPECT_NEAR(truck->getMaxSpacing(1), 30.0 * kFt, 1e-12);

  const LongTruck* tandem = spec.findTruck("HL-93 Design Tandem");
  expectValues(tandem->getAxleWeights(0), {25.0, 25.0}, kKip);
  expectValues(tandem->getAxlePositions(0), {0.0, -4.0}, kFt);

  const LongTruck* contra = spec.findTruck("HL-93 Contraflexure");
  // Two design trucks in a row at 90 %: 0.9 x 8 = 7.2 and 0.9 x 32 = 28.8 kips. The contraflexure
  // lane below follows the same rule, 0.9 x 0.64 = 0.576.
  expectValues(contra->getAxleWeights(0), {7.2, 28.8, 28.8, 7.2, 28.8, 28.8}, kKip);
  // The gap between the two trucks starts at 50 ft and has no upper limit.
  EXPECT_NEAR(contra->getMinSpacing(1), 50.0 * kFt, 1e-12);
  EXPECT_TRUE(contra->isMaxSpacingInfinite(1));

  const LongTruck* fatigue = spec.findTruck("HL-93 Fatigue Truck");
  // The rear spacing is fixed at 30 ft, so there is a single axle set and no gap to vary: 14 + 30
  // puts the last axle at -44.
  EXPECT_EQ(fatigue->getNumAxleSets(), 1);
  expectValues(fatigue->getAxlePositions(0), {0.0, -14.0, -44.0}, kFt);

  EXPECT_NEAR(spec.findLane("HL-93 Design Lane")->getLaneLoadValue(), 0.64 * kKip, 1e-9);
  EXPECT_NEAR(spec.findLane("HL-93 Contraflexure Lane")->getLaneLoadValue(), 0.576 * kKip, 1e-9);

  for (const char* name : {"Legal Truck - Type 3", "Legal Truck - Type 3S2", "Legal Truck - Type 3-3"})
    EXPECT_GT(total(spec.findTruck(name)), 0.0) << name;
  EXPECT_NEAR(total(spec.findTruck("Legal Truck - Type 3")), 50.0 * kKip, 1e-9);
  EXPECT_NEAR(total(spec.findTruck("Legal Truck - Type 3S2")), 72.0 * kKip, 1e-9);
  EXPECT_NEAR(total(spec.findTruck("Legal Truck - Type 3-3")), 80.0 * kKip, 1e-9);
  const LongTruck* cooper = spec.findTruck("Cooper E80");
  EXPECT_EQ(cooper->getNumAxles(0), 20);
  // All 20 axles form one group, which needs one spacing fewer than it has axles.
  EXPECT_EQ(cooper->getAxleSet(1)->getAxleSpacings().size(), 19u);
}

// In SI the design lane is 9.3 N/mm and every two-group truck keeps its spacing counts.
TEST_F(SpecificationTest, SILibraryHasTheSameTrucksWithWellFormedGroups) {
  Specification spec;
  change(spec, Specification::kLRFD, Specification::kSI);
  EXPECT_EQ(names(spec.getSpecTrucks()), kLRFDTrucks);
  // 9.3 N/mm equals 9.3 kN/m, about 637 lb/ft. This is close to the US value of 640 but not equal,
  // so a library that was merely left in US units would fail here.
  EXPECT_NEAR(spec.findLane("HL-93 Design Lane")->getLaneLoadValue(), 9.3 * kKN / kM, 1e-9);
  for (const LongTruck* truck : spec.getSpecTrucks()) {
    SCOPED_TRACE(truck->getName());
    // A group of n axles has n - 1 spacings, and a truck of m groups has m - 1 gaps between them.
    // Adding one to the size, rather than subtracting one from the count, keeps the unsigned
    // arithmetic clear of wrapping at zero.
    for (int n = 1; n <= truck->getNumAxleSets(); ++n)
      EXPECT_EQ(truck->getAxleSet(n)->getAxleSpacings().size() + 1,
                static_cast<std::size_t>(truck->getNumAxles(n)));
    EXPECT_EQ(truck->getMinSpacings().size() + 1, static_cast<std::size_t>(truck->getNumAxleSets()));
  }
  EXPECT_EQ(spec.findTruck("Cooper E80")->getNumAxles(0), 20);
}

TEST_F(SpecificationTest, LFDLibrary) {
  Specification spec;
  // Collects the marker after each step of the protocol: 'X' idle, '-' pending, '+' applied, then
  // 'X' again after the reset.
  std::vector<char> markers{spec.getChangeMarker()};
  spec.markChangePending(true);
  markers.push_back(spec.getChangeMarker());
  EXPECT_TRUE(spec.isChangePending());
  spec.applyChange(Specification::kLFD, Specification::kUS);
  markers.push_back(spec.getChangeMarker());
  EXPECT_TRUE(spec.isChangeApplied());
  // The type flag outlives applyChange, so dependent parts can still ask whether the code changed;
  // resetChange clears it.
  EXPECT_TRUE(spec.isTypeChanged());
  spec.resetChange();
  markers.push_back(spec.getChangeMarker());
  EXPECT_EQ(markers, (std::vector<char>{'X', '-', '+', 'X'}));
  EXPECT_FALSE(spec.isTypeChanged());

  const std::vector<LongTruck*> trucks = spec.getSpecTrucks();
  ASSERT_EQ(trucks.size(), 13u);
  EXPECT_EQ(trucks.front()->getName(), "HS 20-44");
  EXPECT_EQ(trucks.back()->getName(), "Legal Truck - Type 3-3");
  ASSERT_EQ(spec.getSpecLanes().size(), 1u);
  EXPECT_EQ(spec.getSpecLanes()[0]->getName(), "HS 20-44 Lane");
  EXPECT_NEAR(spec.getSpecLanes()[0]->getLaneLoadValue(), 640.0, 1e-9);
  // The LRFD trucks must be gone after the switch, as the new library replaces the old one and is
  // not added to it.
  EXPECT_EQ(spec.findTruck("HL-93 Design Truck"), nullptr);

  const LongTruck* hs = spec.findTruck("HS 20-44");
  expectValues(hs->getAxleWeights(0), {8.0, 32.0, 32.0}, kKip);
  expectValues(hs->getAxlePositions(0), {0.0, -14.0, -28.0}, kFt);
  EXPECT_NEAR(hs->getMaxSpacing(1), 30.0, 1e-12);
  expectValues(spec.findTruck("HS 20-44 Moment Rider (+)")->getAxleWeights(0), {18.0}, kKip);
  expectValues(spec.findTruck("HS 20-44 Shear Rider")->getAxleWeights(0), {26.0}, kKip);
  const LongTruck* rider = spec.findTruck("HS 20-44 Moment Rider (-)");
  // The negative moment rider may have its axles any distance apart, from 0 upwards, and is marked
  // as exclusive to a span. The count below shows that no other LFD truck carries that mark.
  EXPECT_TRUE(rider->isExclusiveSpan());
  EXPECT_TRUE(rider->isMaxSpacingInfinite(1));
  EXPECT_EQ(rider->getMinSpacing(1), 0.0);
  int exclusive = 0;
  for (const LongTruck* t : trucks) exclusive += t->isExclusiveSpan() ? 1 : 0;
  EXPECT_EQ(exclusive, 1);

  // The 3-3 legal truck is the AASHTO legal load reversed.
  const LongTruck* legal = spec.findTruck("Legal Truck - Type 3-3");
  expectValues(legal->getAxleWeights(0), {14.0, 14.0, 16.0, 12.0, 12.0, 12.0}, kKip);
  expectValues(legal->getAxleSet(1)->getAxleSpacings(), {4.0, 16.0, 15.0, 4.0, 15.0}, kFt);
  EXPECT_NEAR(total(spec.findTruck("Legal Truck - Type 3")), 50.0 * kKip, 1e-9);
  EXPECT_NEAR(total(spec.findTruck("Legal Truck - Type 3S2")), 72.0 * kKip, 1e-9);
  EXPECT_NEAR(total(legal), 80.0 * kKip, 1e-9);
}

// Other objects may hold pointers to library trucks and lanes, so a change of units must refill
// the existing objects and not replace them. The pointer lists are compared before and after for
// that reason.
TEST_F(SpecificationTest, UnitChangeRefillsTheSameObjects) {
  Specification spec;
  const std::vector<LongTruck*> before = spec.getSpecTrucks();
  const std::vector<LaneLoad*> lanesBefore = spec.getSpecLanes();
  LongTruck* design = spec.findTruck("HL-93 Design Truck");
  EXPECT_NEAR(design->getAxleWeights(1)[0], 8.0 * kKip, 1e-9);
  change(spec, Specification::kLRFD, Specification::kSI);
  EXPECT_EQ(spec.getSpecTrucks(), before);
  EXPECT_EQ(spec.getSpecLanes(), lanesBefore);
  // The SI texts are rounded values of their own, not conversions: 35 kN is about 7868 lb against
  // 8000 lb, and 4.3 m is about 14.1 ft against 14 ft.
  EXPECT_NEAR(design->getAxleWeights(1)[0], 35.0 * kKN, 1e-9);
  EXPECT_NEAR(design->getMinSpacing(1), 4.3 * kM, 1e-9);
  change(spec, Specification::kLRFD, Specification::kUS);
  EXPECT_NEAR(spec.findLane("HL-93 Design Lane")->getLaneLoadValue(), 0.64 * kKip, 1e-9);
  EXPECT_EQ(spec.getSpecLanes(), lanesBefore);
  // Building again without a change keeps objects, order and values.
  const V weights = design->getAxleWeights(0);
  spec.buildVehicleLibrary();
  spec.buildLaneLibrary();
  EXPECT_EQ(spec.getSpecTrucks(), before);
  EXPECT_EQ(design->getAxleWeights(0), weights);
}

TEST_F(SpecificationTest, AddSpecTruckRefillsByName) {
  Specification spec;
  LongTruck* tandem = spec.findTruck("HL-93 Design Tandem");
  // Alters the direction and the span flag first, so the refill has something to undo.
  tandem->reverse();
  tandem->setExclusiveSpan(true);
  const std::size_t count = spec.getSpecTrucks().size();
  // The fifth argument, the axle weights of the second group, is empty, so the truck gets one
  // group. The gap limits 7 and 8 and the second group's spacing 9 are then dropped.
  LongTruck* again = spec.addSpecTruck("HL-93 Design Tandem", V{1.0, 2.0}, V{3.0}, 7.0, 8.0, V{}, V{9.0});
  EXPECT_EQ(again, tandem);
  EXPECT_EQ(spec.getSpecTrucks().size(), count);
  EXPECT_EQ(again->getNumAxleSets(), 1);
  EXPECT_TRUE(again->getMinSpacings().empty());
  // Refilled as the table defines it: front group first, not spanning alone, whatever the
  // truck was before.
  EXPECT_TRUE(again->isForward());
  EXPECT_FALSE(again->isExclusiveSpan());
  EXPECT_EQ(again->getAxleWeights(0), (V{1.0, 2.0}));
  EXPECT_EQ(again->getAxlePositions(0), (V{0.0, -3.0}));
  // Two groups of one axle each, 2 to 3 apart. The second axle is placed at the smaller gap, -2.
  // An unknown name appends a new truck at the end of the library.
  LongTruck* added = spec.addSpecTruck("Mine", V{1.0}, V{}, 2.0, 3.0, V{4.0}, V{});
  EXPECT_EQ(spec.getSpecTrucks().back(), added);
  EXPECT_EQ(added->getAxlePositions(0), (V{0.0, -2.0}));
  EXPECT_TRUE(spec.isSpecTruck(added));
  // Membership goes by object and not by content: a copy of a library truck does not belong to the
  // library.
  LongTruck outside(*added);
  EXPECT_FALSE(spec.isSpecTruck(&outside));
  EXPECT_FALSE(spec.isSpecTruck(nullptr));
  spec.clearLibraries();
  EXPECT_TRUE(spec.getSpecTrucks().empty());
  EXPECT_TRUE(spec.getSpecLanes().empty());
}

TEST_F(SpecificationTest, TypeChangeBuildsTheOtherLibraryAndUnknownTypesBuildNothing) {
  Specification spec;
  change(spec, Specification::kLFD, Specification::kSI);
  EXPECT_EQ(spec.getSpecTrucks().size(), 13u);
  EXPECT_NEAR(spec.findTruck("HS 20-44")->getAxleWeights(1)[0], 8.0 * kKip, 1e-9);  // US texts in SI too
  change(spec, Specification::kLRFD, Specification::kUS);
  EXPECT_EQ(names(spec.getSpecTrucks()), kLRFDTrucks);
  // No library belongs to type 7, so both lists end up empty and no trucks of the previous code
  // stay behind.
  change(spec, 7, Specification::kUS);
  EXPECT_TRUE(spec.getSpecTrucks().empty());
  EXPECT_TRUE(spec.getSpecLanes().empty());
}

TEST_F(SpecificationTest, PersistRebuildsTheLibrariesOfTheStoredCode) {
  Specification lfd;
  change(lfd, Specification::kLFD, Specification::kSI);
  lfd.setName("Code");
  const std::string document = persist_test::saveObject(lfd, "Specification");
  EXPECT_EQ(document.find("HS 20-44"), std::string::npos) << "libraries are never stored";
  // Starts as LRFD in US units, so the loaded type, units and library sizes differ from what the
  // object had before.
  Specification loaded;
  persist_test::loadObject(document, loaded, "Specification");
  EXPECT_EQ(loaded.getName(), "Code");
  EXPECT_EQ(loaded.getSpecType(), Specification::kLFD);
  EXPECT_EQ(loaded.getSpecUnit(), Specification::kSI);
  EXPECT_EQ(loaded.getSpecTrucks().size(), 13u);
  EXPECT_EQ(loaded.getSpecLanes().size(), 1u);
}

TEST_F(SpecificationTest, UnknownStoredTypeOrUnitIsRefused) {
  Specification spec;
  const std::string document = persist_test::saveObject(spec, "Specification");
  struct Case {
    std::string from, to, message;
  };
  // Each row swaps one stored name for an unknown one. The expected message stops before the line
  // number, and only that prefix is compared.
  for (const auto& [from, to, message] : std::vector<Case>{
           {"\"LRFD\"", "\"LRFR\"", "Enum mapping failure for Specification.SpecType (\"LRFR\") at line "},
           {"\"US\"", "\"UK\"", "Enum mapping failure for Specification.SpecUnit (\"UK\") at line "}}) {
    SCOPED_TRACE(to);
    std::string bad = document;
    const std::size_t at = bad.find(from);
    ASSERT_NE(at, std::string::npos) << document;
    bad.replace(at, from.size(), to);
    Specification loaded;
    try {
      persist_test::loadObject(bad, loaded, "Specification");
      // Without this, a load that accepts the bad name and throws nothing would let the test pass.
      ADD_FAILURE() << "accepted " << bad;
    } catch (const PersistenceException& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message);
    }
  }
}

TEST_F(SpecificationTest, ObsoleteLongDeckTrucksGoOnlyFromOldLRFDDocuments) {
  SpecificationParts parts;
  ProgramGuard program;
  program.parts(parts);
  AppManager manager;
  struct Case {
    const char* version;
    int type;
    bool removed;
  };
  // Both conditions must hold for a removal: an LRFD specification and a file version old enough.
  // 0.7.6 qualifies and 0.7.8 no longer does.
  const Case cases[] = {{"0.7.6", Specification::kLRFD, true},
                        {"0.7.8", Specification::kLRFD, false},
                        {"0.7.6", Specification::kLFD, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " type " + std::to_string(c.type));
    Specification spec;
    change(spec, c.type, Specification::kUS);
    // The current libraries have no truck of this name, so the test adds one with a single dummy
    // axle. "Kept" is built the same way, which shows that the removal goes by name.
    spec.addSpecTruck("DV P9 Long Deck", V{1.0}, V{}, 0.0, 0.0, V{}, V{});
    spec.addSpecTruck("Kept", V{1.0}, V{}, 0.0, 0.0, V{}, V{});
    // The file version must be set before the upgrade, which decides by it.
    manager.getProgramVersion()->setFileVersion(c.version);
    spec.upgradeAfterLoad();
    EXPECT_EQ(spec.findTruck("DV P9 Long Deck") == nullptr, c.removed);
    EXPECT_NE(spec.findTruck("Kept"), nullptr);
  }
  manager.getProgramVersion()->setFileVersion("");
}

TEST_F(SpecificationTest, LimitStates) {
  struct Case {
    int type;
    const char* state;
    const char* kind;
    bool isLimitState;
    bool usedForStress;
  };
  // The stress flag depends on the kind of stress as well as on the state: for type 0, SER-III
  // counts in tension but not in compression. The same state can also differ between codes: STR-I
  // is a limit state for type 0 but not for type 1. The unknown type 5 answers STR-I as type 1
  // does.
  const Case cases[] = {
      {0, "SER-III", "TENSION", true, true},    {0, "SER-III", "COMPRESSION", true, false},
      {0, "STR-I", "COMPRESSION", true, true},  {0, "GRP-I", "TENSION", false, true},
      {0, "SER-I", "TENSION", true, false},     {0, "FAT", "COMPRESSION", true, false},
      {0, "FAT1", "COMPRESSION", true, false},  {0, "FAT1", "TENSION", true, true},
      {0, "SER-II", "OTHER", true, true},       {1, "STR-I", "COMPRESSION", false, true},
      {1, "SER-II", "COMPRESSION", true, true}, {1, "GRP-IP3D", "TENSION", true, true},
      {1, "SER-VII", "TENSION", false, true},   {1, "SER-IX", "COMPRESSION", true, true},
      {5, "STR-I", "COMPRESSION", false, true},
  };
  Specification spec;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.state + " " + c.kind);
    // A change rebuilds the libraries, so it runs only where the type differs from that of the row
    // before.
    if (spec.getSpecType() != c.type) change(spec, c.type, Specification::kUS);
    // Both outputs start as the opposite of the expected answer, so a call that leaves one unset
    // fails.
    bool isLimitState = !c.isLimitState, usedForStress = !c.usedForStress;
    spec.checkLimitState(c.state, c.kind, isLimitState, usedForStress);
    EXPECT_EQ(isLimitState, c.isLimitState);
    EXPECT_EQ(usedForStress, c.usedForStress);
  }
}

TEST_F(SpecificationTest, BarSizes) {
  // System 1 holds the US sizes and system 0 the metric ones. Both lists have 11 entries that pair
  // up by position, 3 with 10 and 18 with 57, which the conversions below rely on.
  EXPECT_EQ(Specification::getBarSizes(1), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18}));
  EXPECT_EQ(Specification::getBarSizes(0), (std::vector<int>{10, 13, 16, 19, 22, 25, 29, 32, 36, 43, 57}));
  EXPECT_TRUE(Specification::getBarSizes(2).empty());
}

TEST_F(SpecificationTest, RebarLookup) {
  // The kind names the input to search by: "B" the bar size, "A" the area, "D" the nominal
  // diameter. The other values are filled in from the row found.
  struct Case {
    int system;
    const char* kind;
    int size;
    double area, nominal;  // given (internal)
    int expectedSize;
    double expectedArea, expectedNominal, expectedOutside;  // internal
  };
  // Diameter in mm of a round bar of 500 mm2, from d = sqrt(4A / pi), about 25.23.
  const double round500 = std::sqrt(2000.0 / std::numbers::pi);
  // Without a matching row the size is 0, and the missing diameter or area is that of a plain
  // round bar, with the outside diameter equal to the nominal one. The match allows a small
  // difference and then returns the area of the row: 509.7 mm2 finds 510, while 500 mm2 or 0.80
  // in2 against 0.79 finds nothing.
  const Case cases[] = {
      {1, "B", 5, 0.0, 0.0, 5, 0.31 * kIn2, 0.625 * kIn, 0.69 * kIn},
      {0, "A", 0, 500.0 * kMm2, 0.0, 0, 500.0 * kMm2, round500 * kMm, round500 * kMm},
      {0, "A", 0, 510.0 * kMm2, 0.0, 25, 510.0 * kMm2, 25.4 * kMm, 28.702 * kMm},
      {0, "A", 0, 387.0 * kMm2, 0.0, 22, 387.0 * kMm2, 22.23 * kMm, 25.4 * kMm},
      {1, "A", 0, 0.79 * kIn2, 0.0, 8, 0.79 * kIn2, 1.0 * kIn, 1.13 * kIn},
      {1, "D", 0, 0.0, 0.375 * kIn, 3, 0.11 * kIn2, 0.375 * kIn, 0.44 * kIn},
      {0, "D", 0, 0.0, 28.65 * kMm, 29, 645.0 * kMm2, 28.65 * kMm, 31.75 * kMm},
      // A US bar after a change to SI finds its soft-converted row: #8 is 0.79 in2 = 509.7 mm2.
      {0, "A", 0, 0.79 * kIn2, 0.0, 25, 510.0 * kMm2, 25.4 * kMm, 28.702 * kMm},
      {1, "A", 0, 0.80 * kIn2, 0.0, 0, 0.80 * kIn2, std::sqrt(4.0 * 0.80 / std::numbers::pi) * kIn,
       std::sqrt(4.0 * 0.80 / std::numbers::pi) * kIn},
      {1, "D", 0, 0.0, 0.9 * kIn, 0, std::numbers::pi * 0.81 / 4.0 * kIn2, 0.9 * kIn, 0.9 * kIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.system) + c.kind + " size " + std::to_string(c.size) + " area " +
                 std::to_string(c.area) + " d " + std::to_string(c.nominal));
    // Size, area and diameter are both input and output, so the call works on copies and the row
    // keeps its given values.
    int size = c.size;
    double area = c.area, nominal = c.nominal, outside = -1.0;
    Specification::lookupRebar(c.system, c.kind, size, area, nominal, outside);
    EXPECT_EQ(size, c.expectedSize);
    EXPECT_NEAR(area, c.expectedArea, 1e-9 * c.expectedArea);
    EXPECT_NEAR(nominal, c.expectedNominal, 1e-9 * c.expectedNominal);
    EXPECT_NEAR(outside, c.expectedOutside, 1e-9 * c.expectedOutside);
  }
  // Unknown size, kind or system: nothing changes.
  for (auto [system, kind, size] :
       std::vector<std::tuple<int, const char*, int>>{{1, "B", 12}, {1, "X", 5}, {2, "B", 5}}) {
    // Distinct starting values show that a failed lookup writes none of the four, unlike an
    // unmatched area or diameter, which still yields a round bar.
    int s = size;
    double a = 1.0, d = 2.0, o = 3.0;
    Specification::lookupRebar(system, kind, s, a, d, o);
    EXPECT_EQ(s, size);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(o, 3.0);
  }
}

// Size 10 exists in both systems and means different bars, which is why the source system matters.
// The round trip at the end passes it explicitly: US 10 goes to 32 and back to 10.
TEST_F(SpecificationTest, BarSizeConversion) {
  struct Case {
    int size, from, to, expected;
  };
  // Three arguments: only the source rows are searched.
  const Case known[] = {{10, 0, 1, 3}, {10, 1, 0, 32}, {3, 1, 0, 10}, {57, 0, 1, 18}, {18, 1, 0, 57},
                        {5, 1, 1, 5},  {13, 0, 0, 13}, {12, 1, 0, 0}, {3, 0, 1, 0},   {5, 1, 2, 0}};
  // Size 10 read as metric becomes 3, but read as US it becomes 32. A size missing from the source
  // list gives 0, as 12 does in US, and so does an unknown target system.
  for (const Case& c : known) {
    SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
    EXPECT_EQ(Specification::convertBarSize(c.size, c.from, c.to), c.expected);
  }
  // Two arguments: a size already in the target list stays.
  const std::pair<std::pair<int, int>, int> twoArgs[] = {{{3, 0}, 10},  {{57, 1}, 18}, {{10, 0}, 10},
                                                         {{10, 1}, 10}, {{12, 0}, 0},  {{32, 1}, 10}};
  // With no source given, the target list is tried first: 10 stays 10 for either target, although
  // US 10 would be 32 in metric. 57 is not a US size and converts to 18; 12 is in neither list and
  // gives 0.
  for (auto [in, expected] : twoArgs) {
    SCOPED_TRACE(std::to_string(in.first) + " to " + std::to_string(in.second));
    EXPECT_EQ(Specification::convertBarSize(in.first, in.second), expected);
  }
  // Every bar goes there and back in each system.
  for (int system : {0, 1})
    for (int size : Specification::getBarSizes(system))
      EXPECT_EQ(Specification::convertBarSize(Specification::convertBarSize(size, system, 1 - system),
                                              1 - system, system),
                size);
}

}  // namespace
