// What one point's vehicle found on a case's first component, kept for later points whose inputs are
// the same: found only where every input is equal bit for bit, and the last few lines kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "loadanalysis/LiveCaseMemo.h"
#include "spec/LiveLoadVehicle.h"

namespace {

struct Inputs {
  const LiveLoadVehicle* vehicle = nullptr;
  int component = 5;
  char sign = '+';
  live_search::PointFlags flags{true, false};
  double impactFactor = 1.33;
  std::vector<double> supports{0.0, 100.0, 200.0};
  std::vector<double> positions{0.0, 50.0, 100.0, 150.0, 200.0};
  std::vector<double> line{0.0, 1.0, 0.0, -0.5, 0.0};

  LiveCaseMemo::Key key(LiveCaseMemo& memo) const {
    LiveCaseMemo::Key k;
    k.vehicle = vehicle;
    k.component = component;
    k.sign = sign;
    k.flags = flags;
    k.impactFactor = impactFactor;
    k.supports = memo.share(supports);
    k.positions = memo.share(positions);
    k.line = &line;
    k.lineHash = LiveCaseMemo::hashOf(line);
    return k;
  }
};

LiveCaseMemo::Found foundWith(double value) {
  LiveCaseMemo::Found found;
  found.truck.value = value;
  found.truck.axlePositions = {value, value - 14.0};
  found.truck.axleResponses = {0.5 * value, 0.25 * value};
  found.truck.axleCounted = {1, 1};
  found.lane.value = 2.0 * value;
  found.lane.regionStarts = {0.0};
  found.lane.regionEnds = {100.0};
  found.truckBare.value = value / 1.33;
  found.laneBare.value = 2.0 * value;
  return found;
}

// The records kept come back whole, from a copy of the inputs in other storage.
TEST(LiveCaseMemoTest, EqualInputsFindTheRecordsKept) {
  LiveLoadVehicle vehicle;
  Inputs kept;
  kept.vehicle = &vehicle;
  LiveCaseMemo memo;
  LiveCaseMemo::Found found;
  EXPECT_FALSE(memo.find(kept.key(memo), found));
  memo.keep(kept.key(memo), foundWith(30.0));
  const Inputs again = kept;
  ASSERT_TRUE(memo.find(again.key(memo), found));
  EXPECT_EQ(found.truck.value, 30.0);
  EXPECT_EQ(found.truck.axlePositions, (std::vector<double>{30.0, 16.0}));
  EXPECT_EQ(found.truck.axleResponses, (std::vector<double>{15.0, 7.5}));
  EXPECT_EQ(found.truck.axleCounted, (std::vector<int>{1, 1}));
  EXPECT_EQ(found.lane.value, 60.0);
  EXPECT_EQ(found.lane.regionEnds, std::vector<double>{100.0});
  EXPECT_EQ(found.truckBare.value, 30.0 / 1.33);
  EXPECT_EQ(found.laneBare.value, 60.0);
}

// Any input that differs, by as little as a sign of zero or the last bit of one figure, finds
// nothing, and records kept for it stand apart from the first.
TEST(LiveCaseMemoTest, InputsThatDifferAnywhereFindNothing) {
  LiveLoadVehicle vehicle;
  LiveLoadVehicle another;
  Inputs base;
  base.vehicle = &vehicle;
  struct Change {
    const char* what;
    void (*apply)(Inputs&, const LiveLoadVehicle*);
  };
  const Change changes[] = {
      {"vehicle", [](Inputs& in, const LiveLoadVehicle* other) { in.vehicle = other; }},
      {"component", [](Inputs& in, const LiveLoadVehicle*) { in.component = 4; }},
      {"sign", [](Inputs& in, const LiveLoadVehicle*) { in.sign = '-'; }},
      {"negative-moment flag", [](Inputs& in, const LiveLoadVehicle*) { in.flags.negativeMoment = false; }},
      {"interior-support flag", [](Inputs& in, const LiveLoadVehicle*) { in.flags.interiorSupport = true; }},
      {"allowance, last bit", [](Inputs& in, const LiveLoadVehicle*) { in.impactFactor = std::nextafter(1.33, 2.0); }},
      {"a support", [](Inputs& in, const LiveLoadVehicle*) { in.supports[1] = 100.5; }},
      {"one support fewer", [](Inputs& in, const LiveLoadVehicle*) { in.supports.pop_back(); }},
      {"a position, last bit", [](Inputs& in, const LiveLoadVehicle*) { in.positions[3] = std::nextafter(150.0, 0.0); }},
      {"an ordinate, last bit", [](Inputs& in, const LiveLoadVehicle*) { in.line[1] = std::nextafter(1.0, 2.0); }},
      {"a zero of the other sign", [](Inputs& in, const LiveLoadVehicle*) { in.line[2] = -0.0; }},
      {"a longer line", [](Inputs& in, const LiveLoadVehicle*) {
         in.positions.push_back(250.0);
         in.line.push_back(0.0);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    LiveCaseMemo memo;
    memo.keep(base.key(memo), foundWith(30.0));
    Inputs other = base;
    change.apply(other, &another);
    LiveCaseMemo::Found found;
    EXPECT_FALSE(memo.find(other.key(memo), found));
    memo.keep(other.key(memo), foundWith(40.0));
    ASSERT_TRUE(memo.find(other.key(memo), found));
    EXPECT_EQ(found.truck.value, 40.0);
    ASSERT_TRUE(memo.find(base.key(memo), found));
    EXPECT_EQ(found.truck.value, 30.0);
  }
}

// One more input than the memo keeps lines, each of the vehicle on a line of its own.
std::vector<Inputs> oneMoreLineThanKept(const LiveLoadVehicle& vehicle) {
  std::vector<Inputs> inputs(LiveCaseMemo::kLines + 1);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].vehicle = &vehicle;
    inputs[i].line[1] = 1.0 + static_cast<double>(i);
  }
  return inputs;
}

// The memo holds the lines used last only: a bridge of many points keeps a few lines' records.
TEST(LiveCaseMemoTest, TheLineUsedLongestAgoMakesRoom) {
  LiveLoadVehicle vehicle;
  LiveCaseMemo memo;
  const std::vector<Inputs> inputs = oneMoreLineThanKept(vehicle);
  for (std::size_t i = 0; i < LiveCaseMemo::kLines; ++i) memo.keep(inputs[i].key(memo), foundWith(static_cast<double>(i)));
  EXPECT_EQ(memo.lineCount(), LiveCaseMemo::kLines);
  // The first line used again: the second is now the one used longest ago.
  LiveCaseMemo::Found found;
  ASSERT_TRUE(memo.find(inputs[0].key(memo), found));
  memo.keep(inputs.back().key(memo), foundWith(99.0));
  EXPECT_EQ(memo.lineCount(), LiveCaseMemo::kLines);
  EXPECT_TRUE(memo.find(inputs[0].key(memo), found));
  EXPECT_FALSE(memo.find(inputs[1].key(memo), found));
  ASSERT_TRUE(memo.find(inputs.back().key(memo), found));
  EXPECT_EQ(found.truck.value, 99.0);
  // The records of a vehicle kept twice for one line: the first stays.
  memo.keep(inputs[0].key(memo), foundWith(-1.0));
  ASSERT_TRUE(memo.find(inputs[0].key(memo), found));
  EXPECT_EQ(found.truck.value, 0.0);
}

// A point remembers where its line was found; once that line has made room for another, the place
// holds the other line and must not give its records to the point: the line is compared again.
TEST(LiveCaseMemoTest, APlaceTakenByAnotherLineFindsNothing) {
  LiveLoadVehicle vehicle;
  LiveCaseMemo memo;
  const std::vector<Inputs> inputs = oneMoreLineThanKept(vehicle);
  LiveCaseMemo::Place first;
  LiveCaseMemo::Key key = inputs[0].key(memo);
  key.place = &first;
  memo.keep(key, foundWith(0.0));
  ASSERT_NE(first.line, 0u);
  LiveCaseMemo::Found found;
  ASSERT_TRUE(memo.find(key, found));
  EXPECT_EQ(found.truck.value, 0.0);
  // Every other line kept after it: the first, used longest ago, gives its place to the last.
  for (std::size_t i = 1; i < inputs.size(); ++i) {
    LiveCaseMemo::Place place;
    LiveCaseMemo::Key other = inputs[i].key(memo);
    other.place = &place;
    memo.keep(other, foundWith(static_cast<double>(i)));
    if (i + 1 == inputs.size()) {
      EXPECT_EQ(place.slot, first.slot);
    }
  }
  EXPECT_FALSE(memo.find(key, found));
  // The same place asked for by the last line's own key finds the last line's records.
  LiveCaseMemo::Key last = inputs.back().key(memo);
  LiveCaseMemo::Place stale = first;
  last.place = &stale;
  ASSERT_TRUE(memo.find(last, found));
  EXPECT_EQ(found.truck.value, static_cast<double>(LiveCaseMemo::kLines));
}

// A line that takes the place of another takes up the room of the other's records: it finds its
// own records only, whole, however many and however long the other's were.
TEST(LiveCaseMemoTest, ALineInAPlaceTakenUpFindsItsOwnRecordsOnly) {
  LiveLoadVehicle vehicle;
  LiveCaseMemo memo;
  const std::vector<Inputs> inputs = oneMoreLineThanKept(vehicle);
  // The first line with three cases, its records' lists longer than the last line's.
  LiveCaseMemo::Found longer = foundWith(5.0);
  longer.truck.axlePositions = {5.0, -9.0, -23.0, -37.0};
  longer.truck.axleResponses = {1.0, 2.0, 3.0, 4.0};
  longer.truck.axleCounted = {1, 0, 1, 1};
  longer.lane.regionStarts = {0.0, 120.0};
  longer.lane.regionEnds = {60.0, 180.0};
  for (const int component : {5, 4, 3}) {
    Inputs kept = inputs[0];
    kept.component = component;
    memo.keep(kept.key(memo), longer);
  }
  for (std::size_t i = 1; i < inputs.size(); ++i) memo.keep(inputs[i].key(memo), foundWith(static_cast<double>(i)));
  LiveCaseMemo::Found found;
  EXPECT_FALSE(memo.find(inputs[0].key(memo), found));
  // The last line, in the first one's place, has its one case.
  for (const int component : {4, 3}) {
    SCOPED_TRACE(component);
    Inputs other = inputs.back();
    other.component = component;
    EXPECT_FALSE(memo.find(other.key(memo), found));
  }
  ASSERT_TRUE(memo.find(inputs.back().key(memo), found));
  const LiveCaseMemo::Found expected = foundWith(static_cast<double>(LiveCaseMemo::kLines));
  EXPECT_EQ(found.truck.value, expected.truck.value);
  EXPECT_EQ(found.truck.axlePositions, expected.truck.axlePositions);
  EXPECT_EQ(found.truck.axleResponses, expected.truck.axleResponses);
  EXPECT_EQ(found.truck.axleCounted, expected.truck.axleCounted);
  EXPECT_EQ(found.lane.regionStarts, expected.lane.regionStarts);
  EXPECT_EQ(found.lane.regionEnds, expected.lane.regionEnds);
  EXPECT_EQ(found.truckBare.axlePositions, expected.truckBare.axlePositions);
  // A second case of the last line goes after its first, not over it.
  Inputs second = inputs.back();
  second.component = 4;
  memo.keep(second.key(memo), foundWith(-7.0));
  ASSERT_TRUE(memo.find(second.key(memo), found));
  EXPECT_EQ(found.truck.value, -7.0);
  ASSERT_TRUE(memo.find(inputs.back().key(memo), found));
  EXPECT_EQ(found.truck.value, expected.truck.value);
}

// Long lines are kept fewer, so that the memo's size stays bounded, and the longest (a fine
// influence step) not at all.
TEST(LiveCaseMemoTest, LongLinesAreKeptFewerAndTheLongestNot) {
  LiveLoadVehicle vehicle;
  LiveCaseMemo memo;
  Inputs longest;
  longest.vehicle = &vehicle;
  longest.positions.assign(LiveCaseMemo::kLongestLine / sizeof(double) + 1, 0.0);
  longest.line.assign(longest.positions.size(), 0.0);
  memo.keep(longest.key(memo), foundWith(1.0));
  LiveCaseMemo::Found kept;
  EXPECT_FALSE(memo.find(longest.key(memo), kept));
  EXPECT_EQ(memo.lineCount(), 0u);
  // Lines of the longest kept: as many fit as the bytes allow, then the oldest makes room.
  const std::size_t length = LiveCaseMemo::kLongestLine / sizeof(double);
  const std::size_t fit = LiveCaseMemo::kLineBytes / LiveCaseMemo::kLongestLine;
  std::vector<Inputs> inputs(fit + 1);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].vehicle = &vehicle;
    inputs[i].positions.assign(length, 0.0);
    for (std::size_t k = 0; k < length; ++k) inputs[i].positions[k] = static_cast<double>(k);
    inputs[i].line.assign(length, 0.0);
    inputs[i].line[1] = 1.0 + static_cast<double>(i);
    memo.keep(inputs[i].key(memo), foundWith(static_cast<double>(i)));
    EXPECT_EQ(memo.lineCount(), std::min(i + 1, fit));
  }
  LiveCaseMemo::Found found;
  EXPECT_FALSE(memo.find(inputs[0].key(memo), found));
  ASSERT_TRUE(memo.find(inputs[fit].key(memo), found));
  EXPECT_EQ(found.truck.value, static_cast<double>(fit));
}

}  // namespace
