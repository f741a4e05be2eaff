/*
 * Checks how a truck of axle groups is built, measured, reversed, compared with its mirror image,
 * joined to another truck and stored, with a short check of the lane load at the end. Trucks are
 * built group by group; fixed spacings lie inside a group and a minimum-to-maximum range lies
 * between neighbouring groups. Two builder functions return a fresh truck by value, so a test can
 * change its own without affecting another. The storage tests save an object to a string and load
 * that into a newly constructed object, then compare getters or expect a PersistenceException.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

namespace {

using V = std::vector<double>;

// 8, 32 | 14 and 32, the rear gap 14 to 30.
LongTruck designTruck() {
  LongTruck truck;
  truck.setName("Design");
  // The 5 to 9 range has no group ahead of it to be measured from, so it is dropped; the truck's
  // only range is the 14 to 30 given with the second group.
  truck.addAxleSet(V{8.0, 32.0}, V{14.0}, 5.0, 9.0);
  truck.addAxleSet(V{32.0}, V{}, 14.0, 30.0);
  return truck;
}

// Equal groups on either side of a single range, so the truck reads the same from both ends. The
// unbounded marker on the first group is discarded like any first range.
LongTruck tandems() {
  LongTruck truck;
  truck.addAxleSet(V{25.0, 25.0}, V{4.0}, 0.0, LongTruck::kUnboundedSpacing);
  truck.addAxleSet(V{25.0, 25.0}, V{4.0}, 26.0, 40.0);
  return truck;
}

TEST(LongTruckTest, NewTruckIsEmptyAndForward) {
  LongTruck truck;
  EXPECT_EQ(truck.getNumAxleSets(), 0);
  EXPECT_EQ(truck.getNumAxles(0), 0);
  // An empty truck still yields one position, 0, so the size of this list is not an axle count.
  EXPECT_EQ(truck.getAxlePositions(0), V{0.0});
  EXPECT_TRUE(truck.isForward());
  EXPECT_FALSE(truck.isExclusiveSpan());
  EXPECT_TRUE(truck.isSymmetric());
}

TEST(LongTruckTest, RangeIsRecordedOnlyFromTheSecondGroup) {
  LongTruck truck;
  truck.addAxleSet(V{10.0}, V{}, 5.0, 9.0);
  EXPECT_TRUE(truck.getMinSpacings().empty());
  EXPECT_TRUE(truck.getMaxSpacings().empty());
  truck.addAxleSet(V{10.0}, V{}, 4.3, 9.0);
  EXPECT_EQ(truck.getMinSpacings(), V{4.3});
  EXPECT_EQ(truck.getMaxSpacings(), V{9.0});
  // Ranges the truck does not have read as 0, never past the list.
  EXPECT_EQ(truck.getMinSpacing(2), 0.0);
  // Ranges count from 1, so 0 lies before the first one just as 2 lies past the last.
  EXPECT_EQ(truck.getMaxSpacing(0), 0.0);
  EXPECT_FALSE(truck.isMaxSpacingInfinite(5));
}

TEST(LongTruckTest, PositionsOfAllAndOfOneGroup) {
  const LongTruck truck = designTruck();
  EXPECT_EQ(truck.getNumAxles(0), 3);
  EXPECT_EQ(truck.getNumAxles(1), 2);
  EXPECT_EQ(truck.getAxleWeights(0), (V{8.0, 32.0, 32.0}));
  // Index 0 means the whole truck, while groups count from 1. Positions run backwards from the
  // front axle, with the variable gap at its minimum: 0, 0 - 14, -14 - 14.
  EXPECT_EQ(truck.getAxlePositions(0), (V{0.0, -14.0, -28.0}));
  EXPECT_EQ(truck.getAxlePositions(1), (V{0.0, -14.0}));
  EXPECT_EQ(truck.getAxlePositions(2), V{0.0});
  EXPECT_EQ(truck.getFirstSetAxlePositions(50.0), (V{50.0, 36.0}));
  // The fixed 14 still applies inside the first group and only the variable gap is replaced: 100 -
  // 14 = 86, then 86 - 30 = 56.
  EXPECT_EQ(truck.getAxlePositionsWithGap(100.0, 30.0), (V{100.0, 86.0, 56.0}));
  EXPECT_EQ(truck.getAxlePositionsWithGaps(100.0, V{20.0}), (V{100.0, 86.0, 66.0}));
  EXPECT_EQ(truck.getAxleSet(2)->getAxleSpan(), 0.0);
  EXPECT_EQ(truck.getAxleSet(1)->getAxleSpan(), 14.0);
}

TEST(LongTruckTest, ReversalAndItsUndoing) {
  LongTruck truck = designTruck();
  truck.reverse();
  EXPECT_FALSE(truck.isForward());
  // Reversal swaps the group order and also the axles within each group: 8, 32 | 32 becomes 32 |
  // 32, 8. The positions stay equal only because the fixed spacing and the minimum gap are both
  // 14.
  EXPECT_EQ(truck.getAxleWeights(1), V{32.0});
  EXPECT_EQ(truck.getAxleWeights(2), (V{32.0, 8.0}));
  EXPECT_EQ(truck.getAxlePositions(0), (V{0.0, -14.0, -28.0}));
  truck.reverse();
  const LongTruck original = designTruck();
  EXPECT_TRUE(truck.isForward());
  EXPECT_EQ(truck.getAxleWeights(0), original.getAxleWeights(0));
  EXPECT_EQ(truck.getAxlePositions(0), original.getAxlePositions(0));
  EXPECT_EQ(truck.getMinSpacings(), original.getMinSpacings());
  EXPECT_EQ(truck.getMaxSpacings(), original.getMaxSpacings());
}

TEST(LongTruckTest, SymmetryNeedsTheSameLoadBothWays) {
  struct Case {
    const char* what;
    LongTruck truck;
    bool symmetric;
  };
  std::vector<Case> cases;
  cases.push_back({"design truck", designTruck(), false});
  cases.push_back({"two tandems", tandems(), true});
  {
    LongTruck t;
    t.addAxleSet(V{20.0, 30.0, 20.0}, V{10.0, 15.0}, 0.0, 0.0);
    // The weights mirror but the spacings do not: from the rear they read 15 and 10.
    cases.push_back({"20 30 20 at 10 and 15", t, false});
  }
  {
    LongTruck t;
    t.addAxleSet(V{20.0, 30.0, 20.0}, V{12.0, 12.0}, 0.0, 0.0);
    cases.push_back({"20 30 20 at 12 and 12", t, true});
  }
  {
    LongTruck t;
    t.addAxleSet(V{10.0}, V{}, 0.0, 0.0);
    cases.push_back({"one axle", t, true});
  }
  {
    // Same positions at the minimum gap, but the variable gap sits behind a different axle.
    LongTruck t;
    t.addAxleSet(V{10.0}, V{}, 0.0, 0.0);
    // With the gap at 4 both directions give 0, -4, -8. Opened to 20, forward gives 0, -20, -24
    // but reversed gives 0, -4, -24.
    t.addAxleSet(V{10.0, 10.0}, V{4.0}, 4.0, 20.0);
    cases.push_back({"variable gap off centre", t, false});
  }
  {
    // Three groups whose ranges differ front and back.
    LongTruck t;
    t.addAxleSet(V{10.0}, V{}, 0.0, 0.0);
    t.addAxleSet(V{10.0}, V{}, 10.0, 20.0);
    t.addAxleSet(V{10.0}, V{}, 10.0, 30.0);
    cases.push_back({"ranges differ", t, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.truck.isSymmetric(), c.symmetric);
  }
}

TEST(LongTruckTest, UnboundedMarkerIsExactlyMinusNinePointNine) {
  LongTruck truck;
  truck.addAxleSet(V{10.0}, V{}, 0.0, 0.0);
  truck.addAxleSet(V{10.0}, V{}, 15.0, LongTruck::kUnboundedSpacing);
  // A maximum of 0 below the minimum of 15 is kept as an ordinary number, not taken as unbounded.
  truck.addAxleSet(V{10.0}, V{}, 15.0, 0.0);
  EXPECT_TRUE(truck.isMaxSpacingInfinite(1));
  EXPECT_EQ(truck.getMaxSpacing(1), -9.9);
  EXPECT_FALSE(truck.isMaxSpacingInfinite(2));
}

TEST(LongTruckTest, AppendTruckAddsItsGroupsAndRanges) {
  LongTruck truck = designTruck();
  truck.setExclusiveSpan(true);
  truck.appendTruck(tandems(), 50.0, 60.0);
  EXPECT_EQ(truck.getNumAxleSets(), 4);
  // The joining range 50 to 60 falls between the truck's own 14 and the appended truck's 26, which
  // keeps one range fewer than groups.
  EXPECT_EQ(truck.getMinSpacings(), (V{14.0, 50.0, 26.0}));
  EXPECT_EQ(truck.getMaxSpacings(), (V{30.0, 60.0, 40.0}));
  EXPECT_EQ(truck.getName(), "Design");
  EXPECT_TRUE(truck.isExclusiveSpan());
  LongTruck self = tandems();
  // Here the source is the very object being extended, and its two groups must be added exactly
  // once.
  self.appendTruck(self, 1.0, 2.0);
  EXPECT_EQ(self.getNumAxleSets(), 4);
}

TEST(LongTruckTest, SaveAndLoadReproduceTheTruck) {
  LongTruck truck = designTruck();
  // Reversed and exclusive both differ from a new truck's defaults, so flags left out of the
  // document would show up after loading.
  truck.reverse();
  truck.setExclusiveSpan(true);
  LongTruck loaded;
  persist_test::loadObject(persist_test::saveObject(truck), loaded);
  EXPECT_EQ(loaded.getName(), "Design");
  EXPECT_EQ(loaded.getNumAxleSets(), 2);
  EXPECT_EQ(loaded.getAxleWeights(0), truck.getAxleWeights(0));
  EXPECT_EQ(loaded.getAxlePositions(0), truck.getAxlePositions(0));
  EXPECT_EQ(loaded.getAxleSet(1)->getName(), "");
  EXPECT_EQ(loaded.getMinSpacings(), truck.getMinSpacings());
  EXPECT_EQ(loaded.getMaxSpacings(), truck.getMaxSpacings());
  EXPECT_FALSE(loaded.isForward());
  EXPECT_TRUE(loaded.isExclusiveSpan());

  LongTruck unbounded;
  unbounded.addAxleSet(V{1.0}, V{}, 0.0, 0.0);
  unbounded.addAxleSet(V{1.0}, V{}, 3.0, LongTruck::kUnboundedSpacing);
  LongTruck back;
  persist_test::loadObject(persist_test::saveObject(unbounded), back);
  EXPECT_TRUE(back.isMaxSpacingInfinite(1));
}

// A document whose ranges do not pair with the groups, or whose group has a spacing too many or
// too few, is refused naming the truck. The API can build such trucks, so they can be saved.
TEST(LongTruckTest, StoredListsThatDoNotPairAreRefused) {
  std::vector<std::pair<const char*, LongTruck>> cases;
  {
    LongTruck t;
    t.addAxleSet(V{10.0}, V{}, 0.0, 0.0);
    // One group allows no range, so this one has nothing behind it to pair with.
    t.addSpacingRange(1.0, 2.0);
    cases.push_back({"range without a following group", t});
  }
  {
    LongTruck t;
    t.addAxleSet(V{10.0, 10.0}, V{}, 0.0, 0.0);
    cases.push_back({"two axles without a spacing", t});
  }
  {
    LongTruck t;
    // A group needs one spacing fewer than its axles, so a single axle takes none.
    t.addAxleSet(V{10.0}, V{4.0, 5.0}, 0.0, 0.0);
    cases.push_back({"one axle with two spacings", t});
  }
  for (auto& [what, truck] : cases) {
    SCOPED_TRACE(what);
    truck.setName("Bad <one>");
    const std::string document = persist_test::saveObject(truck);
    LongTruck loaded;
    try {
      persist_test::loadObject(document, loaded);
      // Without this, a load that throws nothing would let the case pass unnoticed.
      ADD_FAILURE() << "accepted " << document;
    } catch (const PersistenceException& e) {
      EXPECT_NE(std::string(e.what()).find("\"Bad <one>\""), std::string::npos) << e.what();
    }
  }
}

TEST(LaneLoadTest, SaveAndLoad) {
  LaneLoad lane;
  lane.setName("Lane");
  lane.setLaneLoadValue(640.0);
  LaneLoad loaded;
  persist_test::loadObject(persist_test::saveObject(lane), loaded);
  EXPECT_EQ(loaded.getName(), "Lane");
  EXPECT_EQ(loaded.getLaneLoadValue(), 640.0);
  LaneLoadFactory lanes;
  LongTruckFactory trucks;
  // The test takes ownership of what the factories create. The differing arguments show that the
  // resulting class does not depend on the string passed.
  std::unique_ptr<PersistentObject> a(lanes.create("Anything"));
  std::unique_ptr<PersistentObject> b(trucks.create(""));
  EXPECT_EQ(a->getClassName(), "LaneLoad");
  EXPECT_EQ(b->getClassName(), "LongTruck");
}

}  // namespace
