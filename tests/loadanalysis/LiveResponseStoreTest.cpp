// The store of the truck and lane records the live loads keep for the report: each list read back
// is the list added, bit for bit, while equal lists are kept once and no room is left over.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/LargePages.h"
#include "loadanalysis/LiveResponseStore.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

namespace {

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::vector<std::uint64_t> bitsOf(const std::vector<double>& values) {
  std::vector<std::uint64_t> bits;
  for (double value : values) bits.push_back(bitsOf(value));
  return bits;
}

void expectSame(const TruckResponse& read, const TruckResponse& added) {
  EXPECT_EQ(read.truck, added.truck);
  EXPECT_EQ(read.forward, added.forward);
  EXPECT_EQ(bitsOf(read.value), bitsOf(added.value));
  EXPECT_EQ(bitsOf(read.axleResponses), bitsOf(added.axleResponses));
  EXPECT_EQ(bitsOf(read.axlePositions), bitsOf(added.axlePositions));
  EXPECT_EQ(read.axleCounted, added.axleCounted);
  EXPECT_EQ(read.factored, added.factored);
  EXPECT_EQ(bitsOf(read.factor), bitsOf(added.factor));
}

void expectSame(const LaneResponse& read, const LaneResponse& added) {
  EXPECT_EQ(read.lane, added.lane);
  EXPECT_EQ(bitsOf(read.value), bitsOf(added.value));
  EXPECT_EQ(bitsOf(read.regionStarts), bitsOf(added.regionStarts));
  EXPECT_EQ(bitsOf(read.regionEnds), bitsOf(added.regionEnds));
  EXPECT_EQ(read.factored, added.factored);
  EXPECT_EQ(bitsOf(read.factor), bitsOf(added.factor));
}

TruckResponse truckAt(LongTruck* truck, double lead, double share) {
  TruckResponse response;
  response.truck = truck;
  response.forward = lead > 50.0;
  response.axlePositions = {lead, lead - 14.0, lead - 28.0};
  response.axleCounted = {1, 0, 1};
  response.axleResponses = {8.0 * share, 0.0, 32.0 * share};
  response.value = 40.0 * share;
  return response;
}

LaneResponse laneOver(LaneLoad* lane, std::vector<double> starts, std::vector<double> ends, double value) {
  LaneResponse response;
  response.lane = lane;
  response.regionStarts = std::move(starts);
  response.regionEnds = std::move(ends);
  response.value = value;
  return response;
}

}  // namespace

// A case's lists as the live loads keep them: the other components on the first one's placement
// and stretches, the records with the allowance factored; and lists that differ only in a sign
// bit, a NaN's payload or a flag, in a figure of a record or in the record itself, and records of
// no figures that differ in their flags alone.
TEST(LiveResponseStoreTest, EveryListReadBackIsTheListAddedBitForBit) {
  LongTruck truck;
  LaneLoad lane;
  TruckResponse first = truckAt(&truck, 60.0, 1.0);
  TruckResponse other = truckAt(&truck, 60.0, 0.25);
  TruckResponse factored = first;
  factored.applyFactor(1.33);
  TruckResponse negativeZero = truckAt(&truck, 60.0, 1.0);
  negativeZero.axleResponses[1] = -0.0;
  TruckResponse nan = truckAt(&truck, 20.0, 1.0);
  nan.axleResponses[1] = std::numeric_limits<double>::quiet_NaN();
  nan.value = std::numeric_limits<double>::quiet_NaN();
  TruckResponse flags = truckAt(&truck, 20.0, 1.0);
  flags.axleCounted = {1, 1, 1};
  const LaneResponse stretches = laneOver(&lane, {0.0, 100.0, 200.0}, {50.0, 150.0, 250.0}, 12.5);
  LaneResponse laneFactored = stretches;
  laneFactored.applyFactor(1.33);
  const LaneResponse negativeStart = laneOver(&lane, {-0.0, 100.0, 200.0}, {50.0, 150.0, 250.0}, 12.5);
  TruckResponse zero = first;
  zero.value = 0.0;
  TruckResponse minusZero = first;
  minusZero.value = -0.0;
  TruckResponse backward = zero;
  backward.forward = !zero.forward;
  LaneResponse flagged = stretches;
  flagged.factored = true;
  LaneResponse otherFactor = flagged;
  otherFactor.factor = std::nextafter(1.0, 2.0);
  // Records of no figures: their flags are all that tells them apart.
  TruckResponse emptyBackwardFactored;
  emptyBackwardFactored.forward = false;
  emptyBackwardFactored.factored = true;
  LaneResponse emptyFactored;
  emptyFactored.factored = true;

  const std::vector<std::vector<TruckResponse>> truckLists = {
      {first, other}, {factored, other}, {negativeZero, nan, flags}, {}, {TruckResponse(), first},
      {zero, other}, {minusZero, other}, {backward, other}, {first, other}, {TruckResponse(), emptyBackwardFactored}};
  const std::vector<std::vector<LaneResponse>> laneLists = {
      {stretches, stretches}, {laneFactored}, {negativeStart, LaneResponse()}, {}, {stretches},
      {flagged}, {otherFactor}, {stretches}, {stretches, flagged}, {LaneResponse(), emptyFactored}};
  LiveResponseStore store;
  for (std::size_t i = 0; i < truckLists.size(); ++i) EXPECT_EQ(store.add(truckLists[i], laneLists[i]), i);
  store.seal();
  // Lists added after sealing are kept as well.
  EXPECT_EQ(store.add({other}, {negativeStart}), truckLists.size());
  ASSERT_EQ(store.size(), truckLists.size() + 1);

  for (std::size_t i = 0; i < truckLists.size(); ++i) {
    SCOPED_TRACE(i);
    // Whatever the caller's lists held before is replaced.
    std::vector<TruckResponse> trucks(7, nan);
    std::vector<LaneResponse> lanes(5, stretches);
    store.read(i, trucks, lanes);
    ASSERT_EQ(trucks.size(), truckLists[i].size());
    ASSERT_EQ(lanes.size(), laneLists[i].size());
    for (std::size_t k = 0; k < trucks.size(); ++k) expectSame(trucks[k], truckLists[i][k]);
    for (std::size_t k = 0; k < lanes.size(); ++k) expectSame(lanes[k], laneLists[i][k]);
    // The values alone are those of the lists, bit for bit, in place of what the caller held.
    std::vector<double> truckValues(9, 1.0);
    std::vector<double> laneValues(9, 1.0);
    store.readValues(i, truckValues, laneValues);
    ASSERT_EQ(truckValues.size(), truckLists[i].size());
    ASSERT_EQ(laneValues.size(), laneLists[i].size());
    for (std::size_t k = 0; k < truckValues.size(); ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(truckValues[k]), std::bit_cast<std::uint64_t>(truckLists[i][k].value));
    for (std::size_t k = 0; k < laneValues.size(); ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(laneValues[k]), std::bit_cast<std::uint64_t>(laneLists[i][k].value));
  }
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  store.read(truckLists.size(), trucks, lanes);
  ASSERT_EQ(trucks.size(), 1u);
  expectSame(trucks[0], other);
  ASSERT_EQ(lanes.size(), 1u);
  expectSame(lanes[0], negativeStart);

  // A number never given leaves the caller's lists as they were.
  store.read(store.size(), trucks, lanes);
  EXPECT_EQ(trucks.size(), 1u);
  EXPECT_EQ(lanes.size(), 1u);
  std::vector<double> values(3, 2.0);
  store.readValues(store.size(), values, values);
  EXPECT_EQ(values, std::vector<double>(3, 2.0));
  store.clear();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(store.heldBytes(), 0u);
}

// A long bridge keeps these records at every point for every vehicle: the figures of equal lists
// are kept once, and a sealed store holds exactly what it keeps, however it grew.
TEST(LiveResponseStoreTest, EqualListsAreKeptOnceAndASealedStoreKeepsNoSpareRoom) {
  LongTruck truck;
  LaneLoad lane;
  // What one entry of one truck and one lane holds without any figures, and an entry of no records.
  LiveResponseStore bare;
  bare.add({TruckResponse()}, {LaneResponse()});
  bare.seal();
  const std::size_t perEntry = bare.heldBytes();
  LiveResponseStore empty;
  empty.add({}, {});
  empty.seal();
  const std::size_t entryAlone = empty.heldBytes();
  ASSERT_GT(entryAlone, 0u);
  ASSERT_GT(perEntry, entryAlone);

  std::vector<double> starts;
  std::vector<double> ends;
  for (int k = 0; k < 100; ++k) {
    starts.push_back(200.0 * k);
    ends.push_back(200.0 * k + 100.0);
  }
  const LaneResponse stretches = laneOver(&lane, starts, ends, 10.0);
  const TruckResponse placed = truckAt(&truck, 60.0, 1.0);
  // Three axles' responses and positions, their flags, and the hundred stretches.
  const std::size_t oneSet = (3 + 3 + 200) * sizeof(double) + 3 * sizeof(int);
  // Equal lists of records are kept once as well: four entries, one truck and one lane record.
  LiveResponseStore four;
  for (int i = 0; i < 4; ++i) four.add({placed}, {stretches});
  four.seal();
  EXPECT_EQ(four.heldBytes(), oneSet + perEntry + 3 * entryAlone);

  // Fifty entries on lists of their own (the responses and flags shared), added one by one.
  LiveResponseStore grown;
  for (int k = 0; k < 50; ++k)
    grown.add({truckAt(&truck, 60.0 + k, 1.0)}, {laneOver(&lane, {1.0 * k, 100.0 + k}, {50.0 + k, 150.0 + k}, 1.0)});
  grown.seal();
  const std::size_t figures = 50 * 3 * sizeof(double) + 3 * sizeof(double) + 3 * sizeof(int) + 50 * 4 * sizeof(double);
  EXPECT_EQ(grown.heldBytes(), figures + 50 * perEntry);
}

// The vehicles of one point fill their stores side by side on one worker, case by case, and the
// next point's stores take up the working lists the sealed ones gave back: each store keeps its
// own lists only, none of another's, and a store copied while it is filled goes on apart.
TEST(LiveResponseStoreTest, StoresFilledSideBySideAndOneAfterAnotherKeepTheirOwnLists) {
  LongTruck truck;
  LaneLoad lane;
  const auto trucksOf = [&](int store, int entry) {
    return std::vector<TruckResponse>{truckAt(&truck, 10.0 * store + entry, 1.0 + store),
                                      truckAt(&truck, 60.0, 0.5)};
  };
  const auto lanesOf = [&](int store, int entry) {
    return std::vector<LaneResponse>{laneOver(&lane, {1.0 * store}, {100.0 + entry}, 2.0 * store + entry)};
  };
  const auto expectHolds = [&](const LiveResponseStore& store, int which, int entries) {
    SCOPED_TRACE(which);
    ASSERT_EQ(store.size(), static_cast<std::size_t>(entries));
    for (int e = 0; e < entries; ++e) {
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      store.read(static_cast<std::size_t>(e), trucks, lanes);
      const std::vector<TruckResponse> addedTrucks = trucksOf(which, e);
      const std::vector<LaneResponse> addedLanes = lanesOf(which, e);
      ASSERT_EQ(trucks.size(), addedTrucks.size());
      ASSERT_EQ(lanes.size(), addedLanes.size());
      for (std::size_t k = 0; k < trucks.size(); ++k) expectSame(trucks[k], addedTrucks[k]);
      for (std::size_t k = 0; k < lanes.size(); ++k) expectSame(lanes[k], addedLanes[k]);
    }
  };
  // Two points of three vehicles each, the second point's stores filled after the first's sealed.
  for (int point = 0; point < 2; ++point) {
    SCOPED_TRACE(point);
    std::vector<LiveResponseStore> stores(3);
    for (int e = 0; e < 6; ++e)
      for (int v = 0; v < 3; ++v) stores[static_cast<std::size_t>(v)].add(trucksOf(3 * point + v, e), lanesOf(3 * point + v, e));
    // Read while filled, and copied: the copy and the original go on each with its own lists.
    expectHolds(stores[0], 3 * point, 6);
    LiveResponseStore copy = stores[1];
    copy.add(trucksOf(3 * point + 1, 6), lanesOf(3 * point + 1, 6));
    for (LiveResponseStore& store : stores) store.seal();
    copy.seal();
    for (int v = 0; v < 3; ++v) expectHolds(stores[static_cast<std::size_t>(v)], 3 * point + v, 6);
    expectHolds(copy, 3 * point + 1, 7);
  }
}

namespace {

// A sealed store copied, moved, and the original let go: each holder reads the lists added.
TEST(LiveResponseStoreTest, ASealedStoreCopiedOrMovedReadsItsListsWhenTheOriginalIsGone) {
  LongTruck truck;
  LaneLoad lane;
  const std::vector<TruckResponse> trucks = {truckAt(&truck, 60.0, 1.0), truckAt(&truck, 74.0, -0.5)};
  const std::vector<LaneResponse> lanes = {laneOver(&lane, {0.0, 90.0}, {40.0, 130.0}, 3.5)};
  const auto expectHolds = [&](const LiveResponseStore& store) {
    ASSERT_EQ(store.size(), 2u);
    for (std::size_t e = 0; e < 2; ++e) {
      std::vector<TruckResponse> readTrucks;
      std::vector<LaneResponse> readLanes;
      store.read(e, readTrucks, readLanes);
      ASSERT_EQ(readTrucks.size(), trucks.size());
      ASSERT_EQ(readLanes.size(), lanes.size());
      for (std::size_t k = 0; k < trucks.size(); ++k) expectSame(readTrucks[k], trucks[k]);
      expectSame(readLanes[0], lanes[0]);
    }
  };
  auto original = std::make_unique<LiveResponseStore>();
  original->add(trucks, lanes);
  original->add(trucks, lanes);
  original->seal();
  LiveResponseStore copy = *original;
  LiveResponseStore assigned;
  assigned.add({truckAt(&truck, 1.0, 1.0)}, {});
  assigned.seal();
  assigned = *original;
  const std::size_t held = original->heldBytes();
  original.reset();
  expectHolds(copy);
  expectHolds(assigned);
  EXPECT_EQ(copy.heldBytes(), held);

  LiveResponseStore moved = std::move(copy);
  expectHolds(moved);
  // What a store was moved from holds nothing, and takes lists again.
  EXPECT_EQ(copy.size(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(copy.heldBytes(), 0u);
  copy.add(trucks, lanes);
  copy.seal();
  EXPECT_EQ(copy.size(), 1u);
  // A copy sealed again after more lists keeps them all, the original its own.
  assigned.add(trucks, lanes);
  assigned.seal();
  EXPECT_EQ(assigned.size(), 3u);
  expectHolds(moved);
}

// The stores of an analysis sealed one after another into one arena, as the points' searches seal
// theirs, many to a page: each reads its own lists after the arena and the stores sealed beside it
// are gone, and a copy reads them after the store itself is gone.
TEST(LiveResponseStoreTest, StoresSealedIntoAnArenaReadTheirListsWhenTheArenaIsGone) {
  LongTruck truck;
  LaneLoad lane;
  const auto trucksOf = [&](int store) {
    return std::vector<TruckResponse>{truckAt(&truck, 0.5 * store, 1.0), truckAt(&truck, 60.0, -0.25 * store)};
  };
  const auto lanesOf = [&](int store) {
    std::vector<double> starts;
    std::vector<double> ends;
    for (int k = 0; k < 40; ++k) {
      starts.push_back(store + 100.0 * k);
      ends.push_back(store + 100.0 * k + 50.0);
    }
    return std::vector<LaneResponse>{laneOver(&lane, starts, ends, 1.0 + store)};
  };
  const auto expectHolds = [&](const LiveResponseStore& store, int which) {
    SCOPED_TRACE(which);
    ASSERT_EQ(store.size(), 2u);
    for (std::size_t e = 0; e < 2; ++e) {
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      store.read(e, trucks, lanes);
      const std::vector<TruckResponse> added = trucksOf(which + static_cast<int>(e));
      ASSERT_EQ(trucks.size(), added.size());
      for (std::size_t k = 0; k < added.size(); ++k) expectSame(trucks[k], added[k]);
      ASSERT_EQ(lanes.size(), 1u);
      expectSame(lanes[0], lanesOf(which + static_cast<int>(e))[0]);
    }
  };
  auto arena = std::make_unique<large_pages::BlockArena>();
  // Enough stores that most of them share pages of the arena.
  constexpr int kStores = 6000;
  std::vector<LiveResponseStore> stores(kStores);
  for (int s = 0; s < kStores; ++s) {
    LiveResponseStore& store = stores[static_cast<std::size_t>(s)];
    store.add(trucksOf(s), lanesOf(s));
    store.add(trucksOf(s + 1), lanesOf(s + 1));
    store.seal(arena.get());
  }
  ASSERT_GE(arena->pagesMapped(), 2u);
  LiveResponseStore copy = stores[kStores - 2];
  arena.reset();
  // Every other store let go: those left beside them on their pages still read their own.
  for (int s = 0; s < kStores; s += 2) stores[static_cast<std::size_t>(s)].clear();
  for (int s = 1; s < kStores; s += 2) expectHolds(stores[static_cast<std::size_t>(s)], s);
  stores.clear();
  expectHolds(copy, kStores - 2);
  // A store sealed into an arena and given more lists keeps them all.
  copy.add(trucksOf(kStores), lanesOf(kStores));
  copy.seal();
  ASSERT_EQ(copy.size(), 3u);
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  copy.read(0, trucks, lanes);
  expectSame(trucks[1], trucksOf(kStores - 2)[1]);
  copy.read(2, trucks, lanes);
  expectSame(trucks[0], trucksOf(kStores)[0]);
  expectSame(lanes[0], lanesOf(kStores)[0]);
}

// A case's records with the allowance follow those without: where a factored record's responses
// are those of the record at its place before, each times its factor, they are kept once; every
// list reads back as added, bit for bit, whether its figures were kept once or not (a factor that
// rounds, a sign of zero, a NaN, a placement of its own, a record factored twice).
TEST(LiveResponseStoreTest, FactoredResponsesOfTheRecordsAddedBeforeAreKeptOnceAndReadBackBitForBit) {
  LongTruck truck;
  const auto factoredBy = [](TruckResponse response, double factor) {
    response.applyFactor(factor);
    return response;
  };
  TruckResponse bare = truckAt(&truck, 60.0, 1.0);
  bare.axleResponses = {0.1, -0.0, 7.3, std::numeric_limits<double>::quiet_NaN()};
  bare.axlePositions = {60.0, 46.0, 32.0, 18.0};
  bare.axleCounted = {1, 0, 1, 1};
  const TruckResponse elsewhere = truckAt(&truck, 20.0, 0.5);
  const double factor = 1.33;
  TruckResponse offByAnUlp = factoredBy(bare, factor);
  offByAnUlp.axleResponses[2] = std::nextafter(offByAnUlp.axleResponses[2], 0.0);
  const TruckResponse twice = factoredBy(factoredBy(bare, factor), factor);

  const std::vector<std::vector<TruckResponse>> lists = {
      {bare, elsewhere},
      // Both records the ones before factored: kept once each.
      {factoredBy(bare, factor), factoredBy(elsewhere, factor)},
      // Factored again, of records kept once: kept on their own.
      {factoredBy(factoredBy(bare, factor), factor)},
      {bare, elsewhere, bare},
      // A figure an ulp off, another placement, a record beyond those before.
      {offByAnUlp, factoredBy(truckAt(&truck, 21.0, 0.5), factor), factoredBy(bare, factor)},
      {bare},
      {twice},
  };
  LiveResponseStore store;
  for (const auto& list : lists) store.add(list, {});
  store.seal();
  ASSERT_EQ(store.size(), lists.size());
  for (std::size_t i = 0; i < lists.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<TruckResponse> trucks;
    std::vector<LaneResponse> lanes;
    store.read(i, trucks, lanes);
    ASSERT_EQ(trucks.size(), lists[i].size());
    for (std::size_t k = 0; k < trucks.size(); ++k) expectSame(trucks[k], lists[i][k]);
  }

  // The factored figures cost nothing where they are kept once: the same lists with the second
  // list's responses unlike any other keep two lists' figures more.
  LiveResponseStore apart;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    std::vector<TruckResponse> list = lists[i];
    if (i == 1)
      for (TruckResponse& response : list) response.axleResponses.back() = 12345.0;
    apart.add(list, {});
  }
  apart.seal();
  EXPECT_EQ(apart.heldBytes(),
            store.heldBytes() + (bare.axleResponses.size() + elsewhere.axleResponses.size()) * sizeof(double));
}

}  // namespace
