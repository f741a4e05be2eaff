/*
 * Checks how the load manager turns its activity switches into an ordered list of active loads,
 * and which dynamic load allowance it gives a vehicle. The list tests set switches, call
 * buildActiveLoadTypes and compare the (code, index) pairs that keysOf reads off, so a changed
 * switch is followed by a build before the list is read. The allowance tests ask getImpactFactor
 * with a length or a point, under user factors, specification factors or another mode. The fixture
 * gives each test a fresh LRFD document; tests of the LFD rule replace it through newDocument
 * before anything else.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ActiveLoadFixture.h"
#include "loads/LoadCombs.h"
#include "loads/LoadStages.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "spec/LiveLoadVehicle.h"
#include "units/UnitConverter.h"

namespace active_loads_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Keys = std::vector<std::pair<int, int>>;
using active_test::keysOf;

// Written out as numbers, so renumbering the load codes makes the comparisons fail instead of
// following along. In the pairs below, index -1 goes with the kinds that have no numbered entries,
// while LIVE and USER carry the zero-based position of the vehicle or set.
enum { DEAD = 0, ADDED = 1, LIVE = 2, PRESTRESS = 3, USER = 4, TEMPERATURE = 5, CREEP = 6 };

TEST_F(ActiveLoadTest, ListsEveryActiveLoadInItsOrder) {
  // LRFD: three default vehicles.
  setCables(true);
  addUserLoadSets({"A", "B", "C"});
  // Switching off the middle one of three leaves a gap: the list must show indices 0 and 2, not
  // renumber them to 0 and 1.
  loads().setUserLoadSetActive(1, false);
  loads().setVehicleActive(1, false);
  loads().setTemperatureActive(true);
  loads().setCreepActive(true);
  loads().buildActiveLoadTypes();
  // The order is not that of the codes: TEMPERATURE (5) and CREEP (6) stand ahead of LIVE (2).
  EXPECT_EQ(keysOf(loads().getActiveLoadTypes()), (Keys{{DEAD, 0},
                                                        {DEAD, 1},
                                                        {ADDED, -1},
                                                        {TEMPERATURE, -1},
                                                        {CREEP, -1},
                                                        {LIVE, 0},
                                                        {LIVE, 2},
                                                        {PRESTRESS, -1},
                                                        {USER, 0},
                                                        {USER, 2}}));
}

TEST_F(ActiveLoadTest, TheInitialDeadLoadComesOnlyWithPrestress) {
  // The fixture's model starts without cables, so the dead load is listed in one form only, index
  // 1.
  loads().buildActiveLoadTypes();
  EXPECT_EQ(keysOf(loads().getActiveLoadTypes()),
            (Keys{{DEAD, 1}, {ADDED, -1}, {LIVE, 0}, {LIVE, 1}, {LIVE, 2}}));
  EXPECT_FALSE(loads().isLoadTypeActive(PRESTRESS, -1));

  // Without the dead load neither form is built, even with prestress.
  setCables(true);
  loads().setLoadTypeActive(DEAD, false);
  // Prestress has no switch set here; it reads as active because the model now reports cables.
  EXPECT_TRUE(loads().isLoadTypeActive(PRESTRESS, -1));
  loads().buildActiveLoadTypes();
  EXPECT_EQ(keysOf(loads().getActiveLoadTypes()),
            (Keys{{ADDED, -1}, {LIVE, 0}, {LIVE, 1}, {LIVE, 2}, {PRESTRESS, -1}}));
}

TEST_F(ActiveLoadTest, NothingActiveGivesAnEmptyList) {
  loads().setLoadTypeActive(DEAD, false);
  loads().setLoadTypeActive(ADDED, false);
  for (int i = 0; i < 3; ++i) loads().setVehicleActive(i, false);
  // Index -1 asks about live load as a whole, which is inactive once each vehicle is off.
  EXPECT_FALSE(loads().isLoadTypeActive(LIVE, -1));
  loads().buildActiveLoadTypes();
  EXPECT_THAT(loads().getActiveLoadTypes(), IsEmpty());

  // No vehicles at all.
  loads().removeSpecificationVehicles();
  ASSERT_EQ(loads().getNumSpecVehicles(), 0);
  EXPECT_FALSE(loads().isLoadTypeActive(LIVE, -1));
  // Index 0 has no vehicle behind it now, and the query must still answer false.
  EXPECT_FALSE(loads().isLoadTypeActive(LIVE, 0));
}

TEST_F(ActiveLoadTest, RebuildingDropsWhatPointedIntoTheFormerList) {
  loads().buildActiveLoadTypes();
  loads().buildLoadCombinations();
  loads().buildLoadStages();
  ASSERT_NE(loads().getLoadCombs(), nullptr);
  // Establishes that a stage 2 exists, so the nulls below come from the rebuild and not from
  // stages that were missing all along.
  ASSERT_NE(loads().getLoadStage(2), nullptr);
  // Rebuilding the list discards combinations and stages; whoever needs them must build them again
  // afterwards, in the order used above.
  loads().buildActiveLoadTypes();
  EXPECT_EQ(loads().getLoadCombs(), nullptr);
  EXPECT_EQ(loads().getLoadStages(), nullptr);
  EXPECT_EQ(loads().getLoadStage(0), nullptr);
}

// Dynamic load allowance.

LiveLoadVehicle vehicleOf(const std::string& category) {
  LiveLoadVehicle vehicle;
  vehicle.setVehicleCategory(category);
  return vehicle;
}

constexpr double kTolerance = 1e-12;

TEST_F(ActiveLoadTest, UserImpactFactorsGoByCategory) {
  loads().setImpactApplication('U');
  // The factors are given in the order design, permit, fatigue.
  loads().setImpactFactors(1.4, 1.2, 1.1);
  struct Case {
    const char* category;
    double factor;
  };
  // The category match is case-sensitive: "design" misses "DESIGN" and gets 1.0, as does an empty
  // category.
  for (const Case& c :
       {Case{"DESIGN", 1.4}, Case{"PERMIT", 1.2}, Case{"FATIGUE", 1.1}, Case{"design", 1.0}, Case{"", 1.0}}) {
    SCOPED_TRACE(c.category);
    for (double length : {0.0, 30.0})
      EXPECT_EQ(loads().getImpactFactor(vehicleOf(c.category), length), c.factor);
  }
}

TEST_F(ActiveLoadTest, SpecificationImpactUnderLrfdIgnoresTheLength) {
  ASSERT_EQ(loads().getImpactApplication(), 'P');
  struct Case {
    const char* category;
    double factor;
  };
  // An unlisted category falls back to the design factor 1.33 here, whereas under user factors it
  // gets 1.0.
  for (const Case& c :
       {Case{"DESIGN", 1.33}, Case{"PERMIT", 1.25}, Case{"FATIGUE", 1.15}, Case{"OTHER", 1.33}}) {
    SCOPED_TRACE(c.category);
    for (double length : {0.0, 6.0, 60.0}) {
      EXPECT_NEAR(loads().getImpactFactor(vehicleOf(c.category), length), c.factor, kTolerance);
    }
  }
}

TEST_F(ActiveLoadTest, SpecificationImpactUnderLfdFollowsTheSpanLength) {
  newDocument(SpecKind::Lfd);
  // I = 50 / (L + 125), L in ft, at most 0.3.
  struct Case {
    double feet;
    double factor;
  };
  // The cap holds up to about 41.7 ft, where 50 / (L + 125) equals 0.3. At 20 ft the formula gives
  // 50 / 145 = 0.345, cut to 0.3; at 75 ft it gives 50 / 200 = 0.25, which stands.
  for (const Case& c : {Case{100.0, 1.0 + 50.0 / 225.0}, Case{20.0, 1.3}, Case{25.0, 1.3}, Case{75.0, 1.25},
                        Case{(80.0 + 120.0) / 2.0, 1.0 + 50.0 / 225.0}, Case{400.0, 1.0 + 50.0 / 525.0}}) {
    SCOPED_TRACE(c.feet);
    // getImpactFactor takes the length in internal units, so the feet of the table are converted
    // first.
    const double length = unitConverter.toInternalSymbol(c.feet, "ft");
    for (const char* category : {"DESIGN", "PERMIT"})
      EXPECT_NEAR(loads().getImpactFactor(vehicleOf(category), length), c.factor, 1e-9);
  }
}

TEST_F(ActiveLoadTest, SpecificationImpactAtAPointTakesTheSpanLengthThere) {
  newDocument(SpecKind::Lfd);
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(*manager_->getBridgeModel());
  // Works out the expected factor from an internal length, going back to feet because the
  // constants 50 and 125 belong to feet.
  const auto factorFor = [](double internalLength) {
    const double feet = unitConverter.fromInternalSymbol(internalLength, "ft");
    return 1.0 + std::min(0.3, 50.0 / (feet + 125.0));
  };
  // Member and distance are all that is set on the point, and the span length has to be found from
  // the member.
  const auto pointOn = [](BridgeObject* member, double distance) {
    BridgePoint point;
    point.setMember(member);
    point.setDistance(distance);
    return point;
  };
  const double middle = bridge.spans[1]->getLength();
  const double first = bridge.spans[0]->getLength();
  // A span point takes its own span; a bent point the mean of the spans on either side.
  EXPECT_NEAR(loads().getImpactFactor(vehicleOf("DESIGN"), pointOn(bridge.spans[1], 5.0)), factorFor(middle),
              1e-9);
  EXPECT_NEAR(loads().getImpactFactor(vehicleOf("DESIGN"), pointOn(bridge.bents[0], 0.0)),
              factorFor((first + middle) / 2.0), 1e-9);
}

TEST_F(ActiveLoadTest, AnotherModeGivesNoImpact) {
  // The lower-case 'p' shows that the mode is case-sensitive too: it does not select the
  // specification factors as 'P' does.
  for (char mode : {'N', ' ', 'p'}) {
    SCOPED_TRACE(mode);
    loads().setImpactApplication(mode);
    EXPECT_EQ(loads().getImpactFactor(vehicleOf("DESIGN"), 30.0), 1.0);
    EXPECT_EQ(loads().getImpactFactor(vehicleOf("PERMIT"), 30.0), 1.0);
  }
}

}  // namespace active_loads_test
