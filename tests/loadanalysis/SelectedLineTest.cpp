// The selected line, the ordinate under an axle, the walk of one axle set, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "LoaderTestSupport.h"
#include "core/Math.h"
#include "core/MessagePump.h"
#include "spec/LaneLoad.h"

namespace {

using namespace loader_test;
using Values = std::vector<double>;

void expectValues(const Values& actual, const Values& expected, double tolerance = 1e-12) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

double read(const InfluenceLoaderEngine& engine, double x, int* countedOut = nullptr) {
  int start = -1;
  int counted = -1;
  const double value = engine.ordinateAt(x, start, counted);
  if (countedOut) *countedOut = counted;
  return value;
}

// Two positive regions with a negative one between, ending on zero.
const Line kRegions{{0.0, 10.0, 20.0, 30.0, 40.0}, {2.0, -2.0, -2.0, 4.0, 0.0}};
const double kCrossing = 20.0 + 10.0 * 2.0 / 6.0;

TEST(SelectedLineTest, EachLineModeKeepsItsSignWithTheZeroCrossings) {
  struct Case {
    int mode;
    Values x;
    Values y;
  } cases[] = {
      {0, {0.0, 5.0, kCrossing, 30.0, 40.0}, {2.0, 0.0, 0.0, 4.0, 0.0}},
      {1, {0.0, 5.0, 10.0, 20.0, kCrossing}, {0.0, 0.0, -2.0, -2.0, 0.0}},
      {2, kRegions.x, kRegions.y},
  };
  auto engine = loaderOn(kRegions, {0.0, 40.0});
  for (const Case& c : cases) {
    SCOPED_TRACE("line mode " + std::to_string(c.mode));
    engine->selectLine(kMZ, lineModeOf(c.mode), Sense::greatest);
    expectValues(engine->getSelectedPositions(), c.x);
    expectValues(engine->getSelectedOrdinates(), c.y);
    expectValues(engine->getSelectedWeights(), Values(c.x.size(), 1.0));
  }
}

// A sign part record by record: every record of the sign sought, a zero wherever the line
// crosses into it or out of it, and a zero at the start of a line that starts off it (not on
// zero).
void signPartByRecords(const Values& x, const Values& y, int mode, Values& X, Values& Y) {
  const auto has = [mode](double v) { return mode == 0 ? v > 0.0 : v < 0.0; };
  X.clear();
  Y.clear();
  bool before = has(y[0]);
  if (before || y[0] != 0.0) {
    X.push_back(x[0]);
    Y.push_back(before ? y[0] : 0.0);
  }
  for (std::size_t i = 1; i < x.size(); ++i) {
    const bool now = has(y[i]);
    if (now != before) {
      X.push_back(Math::interpolate(y[i - 1], y[i], x[i - 1], x[i], 0.0));
      Y.push_back(0.0);
    }
    if (now) {
      X.push_back(x[i]);
      Y.push_back(y[i]);
    }
    before = now;
  }
}

// Lines of few values with many zeros, runs of one record, jumps (equal positions) and both
// ends on either side: each sign part is the one made record by record, to the bit.
TEST(SelectedLineTest, ASignPartIsTheLineRecordByRecordWhateverItsRuns) {
  std::mt19937 random(180);
  std::uniform_int_distribution<int> value(-3, 3);
  std::uniform_int_distribution<int> gap(0, 3);
  std::uniform_int_distribution<int> length(2, 40);
  const double gaps[] = {0.0, 0.25, 1.0, 7.5};
  for (int trial = 0; trial < 300; ++trial) {
    Line line;
    const int n = length(random);
    double at = -10.0;
    for (int i = 0; i < n; ++i) {
      at += i == 0 ? 0.0 : gaps[gap(random)];
      const int v = value(random);
      line.x.push_back(at);
      // Three draws in seven land on zero, the others on 2.2 or 3.3 of either sign.
      line.y.push_back(std::abs(v) <= 1 && v != 0 ? 0.0 : v * 1.1);
    }
    auto engine = loaderOn(line, {line.x.front(), line.x.back()});
    for (int mode : {0, 1}) {
      SCOPED_TRACE("trial " + std::to_string(trial) + ", mode " + std::to_string(mode));
      Values X;
      Values Y;
      signPartByRecords(line.x, line.y, mode, X, Y);
      const bool any =
          std::any_of(line.y.begin(), line.y.end(), [&](double v) { return mode == 0 ? v > 0.0 : v < 0.0; });
      engine->selectLine(kMZ, lineModeOf(mode), Sense::greatest);
      if (any && X.size() >= 2) {
        EXPECT_EQ(engine->getSelectedPositions(), X);
        EXPECT_EQ(engine->getSelectedOrdinates(), Y);
      } else {
        // Nothing of the sign: the zero line.
        const Values ordinates = engine->getSelectedOrdinates();
        EXPECT_TRUE(std::all_of(ordinates.begin(), ordinates.end(), [](double v) { return v == 0.0; }));
      }
    }
  }
}

// The low boy's mask: a position is weighted where it stands within the half-width of an
// interior support (the supports listed but the first and the last), the half-width itself
// included, whatever the order of the supports, where their reaches overlap, and past a support
// that is not a number. The half-width is the one an entry's selection gives the low boy.
TEST(SelectedLineTest, TheMaskWeightsEveryPositionWithinTheHalfWidthOfAnInteriorSupport) {
  // One axle set of two axles 6 ft apart: the half-width is 6 ft.
  LongTruck lowBoy = makeTruck(live_search::kLowBoyName, {25.0, 25.0}, {6.0});
  const double halfWidth = 6.0;
  Line line;
  for (int i = 0; i <= 100; ++i) line.x.push_back(i);
  // Just past the reaches of 40 and 70 ft, and just within.
  for (const double edge : {34.0, 46.0, 64.0, 76.0}) {
    line.x.push_back(std::nextafter(edge, 0.0));
    line.x.push_back(std::nextafter(edge, 100.0));
  }
  std::sort(line.x.begin(), line.x.end());
  for (const double x : line.x) line.y.push_back(1.0 + x / 100.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Values supports;
    Values interior;
  } cases[] = {
      {"two apart", {0.0, 40.0, 70.0, 100.0}, {40.0, 70.0}},
      {"listed out of order", {0.0, 70.0, 40.0, 100.0}, {40.0, 70.0}},
      {"reaches overlapping", {0.0, 40.0, 45.0, 100.0}, {40.0, 45.0}},
      {"one not a number", {0.0, nan, 40.0, 100.0}, {40.0}},
      {"none interior", {0.0, 100.0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto engine = loaderOn(line, c.supports);
    engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
    engine->setInteriorSupportReach(live_search::interiorSupportReach(lowBoy));
    engine->maskNearInteriorSupports();
    const Values weights = engine->getSelectedWeights();
    ASSERT_EQ(weights.size(), line.x.size());
    for (std::size_t j = 0; j < line.x.size(); ++j) {
      const double x = line.x[j];
      const bool near = std::any_of(c.interior.begin(), c.interior.end(),
                                    [&](double s) { return std::fabs(x - s) <= halfWidth; });
      EXPECT_EQ(weights[j], near ? 1.0 : 0.0) << "x = " << x;
    }
  }
}

TEST(SelectedLineTest, AnAxleBetweenTwoRegionsReadsNothingAndIsNotCounted) {
  auto engine = loaderOn(kRegions, {0.0, 40.0});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  struct Case {
    double x;
    double value;
    int counted;
  } cases[] = {
      {2.5, 1.0, 1}, {15.0, 0.0, 0}, {kCrossing, 0.0, 0}, {35.0, 2.0, 1}, {-1.0, 0.0, 0}, {41.0, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("x = " + std::to_string(c.x));
    int counted = -1;
    EXPECT_NEAR(read(*engine, c.x, &counted), c.value, 1e-12);
    EXPECT_EQ(counted, c.counted);
  }
}

TEST(SelectedLineTest, ALineOfNothingSelectsTheZeroLineOverTheWholeLength) {
  const Line tiny{{10.0, 20.0, 50.0}, {1e-9, -5e-9, 0.0}};
  auto engine = loaderOn(tiny, {10.0, 50.0});
  LongTruck truck = makeTruck("Pair", {10.0, 20.0}, {4.0});
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE("line mode " + std::to_string(mode));
    engine->selectLine(kMZ, lineModeOf(mode), Sense::greatest);
    // From 0.0, not from the first position.
    expectValues(engine->getSelectedPositions(), {0.0, 50.0});
    expectValues(engine->getSelectedOrdinates(), {0.0, 0.0});
    expectValues(engine->getSelectedWeights(), {1.0, 1.0});
    for (const TruckResponse& placement : engine->placeTruck(truck, true, kDefaultStep))
      EXPECT_EQ(placement.value, 0.0);
    EXPECT_EQ(engine->loadTruck(truck).value, 0.0);
    const LaneResponse loaded = engine->loadLane(lane);
    EXPECT_EQ(loaded.value, 0.0);
    EXPECT_TRUE(loaded.regionStarts.empty());
  }
  // A sign the line lacks gives the zero line too.
  const Line positive{{0.0, 10.0, 20.0}, {0.0, 3.0, 0.0}};
  auto onPositive = loaderOn(positive, {0.0, 20.0});
  onPositive->selectLine(kMZ, LineMode::negativePart, Sense::least);
  expectValues(onPositive->getSelectedPositions(), {0.0, 20.0});
  expectValues(onPositive->getSelectedOrdinates(), {0.0, 0.0});
  // A line wholly before 0.0: the zero line from its first position, ascending, and every load on
  // it zero.
  const Line before{{-80.0, -50.0, -20.0}, {0.0, 2.0, 0.0}};
  auto onBefore = loaderOn(before, {-80.0, -20.0});
  onBefore->selectLine(kMZ, LineMode::negativePart, Sense::least);
  expectValues(onBefore->getSelectedPositions(), {-80.0, -20.0});
  expectValues(onBefore->getSelectedOrdinates(), {0.0, 0.0});
  EXPECT_EQ(onBefore->loadTruck(truck).value, 0.0);
  EXPECT_EQ(onBefore->loadLane(lane).value, 0.0);
}

TEST(SelectedLineTest, WithoutLinesNothingIsSelectedAndEveryLoadIsZero) {
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({0.0, 100.0});
  engine.selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  EXPECT_TRUE(engine.getSelectedPositions().empty());
  LongTruck truck = makeTruck("Pair", {10.0, 20.0}, {4.0});
  EXPECT_TRUE(engine.placeTruck(truck, true, kDefaultStep).empty());
  const TruckResponse best = engine.loadTruck(truck);
  EXPECT_EQ(best.value, 0.0);
  EXPECT_EQ(best.truck, nullptr);
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  EXPECT_EQ(engine.loadLane(lane).value, 0.0);
}

TEST(SelectedLineTest, LinesOfSeveralPointsAddUpAndClearingKeepsTheSelection) {
  const Line first{{0.0, 10.0, 20.0}, {0.0, 1.0, 0.0}};
  const Line second{{0.0, 10.0, 20.0}, {0.0, 2.0, -1.0}};
  auto engine = loaderOn(first, {0.0, 20.0});
  engine->addInfluenceLines(second.x, sixLines(second, kMZ));
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  expectValues(engine->getSelectedOrdinates(), {0.0, 3.0, -1.0});
  engine->clearInfluenceLines();
  expectValues(engine->getSelectedPositions(), {0.0, 10.0, 20.0});
  EXPECT_TRUE(engine->getSelectedWeights().empty());
  // New lines after clearing stand on their own.
  engine->addInfluenceLines(second.x, sixLines(second, kMZ));
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  expectValues(engine->getSelectedOrdinates(), second.y);
}

TEST(SelectedLineTest, AWholeViewedLineIsSearchedWhereItStandsAndReleasedWithoutACopy) {
  std::vector<std::vector<double>> lines = sixLines(kRegions, kMZ);
  InfluenceLoaderEngine viewing;
  viewing.setSupportPositions({0.0, 40.0});
  viewing.viewInfluenceLines(kRegions.x, lines);
  viewing.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  EXPECT_EQ(viewing.selectedOrdinates().data(), lines[kMZ].data());
  // Taken up again after another selection, it still reads the caller's line.
  viewing.selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  viewing.selectLine(kMZ, LineMode::wholeLine, Sense::least);
  EXPECT_EQ(viewing.selectedOrdinates().data(), lines[kMZ].data());

  // The same search on the engine's own copy of the lines, to the last bit.
  auto owning = loaderOn(kRegions, {0.0, 40.0});
  owning->selectLine(kMZ, LineMode::wholeLine, Sense::least);
  LongTruck truck = makeTruck("pair", {8.0, 32.0}, {14.0});
  const TruckResponse viewed = viewing.loadTruck(truck);
  const TruckResponse owned = owning->loadTruck(truck);
  EXPECT_EQ(viewed.value, owned.value);
  EXPECT_EQ(viewed.axlePositions, owned.axlePositions);
  EXPECT_LT(viewed.value, 0.0);

  // Clearing keeps the selection to be read, though the caller's lines change after.
  viewing.clearInfluenceLines();
  lines[kMZ].assign(lines[kMZ].size(), 9.0);
  expectValues(viewing.getSelectedOrdinates(), kRegions.y);
  expectValues(viewing.getSelectedPositions(), kRegions.x);

  // Releasing lets the selection go with the lines.
  viewing.viewInfluenceLines(kRegions.x, lines);
  viewing.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  viewing.releaseInfluenceLines();
  EXPECT_TRUE(viewing.getSelectedPositions().empty());
  EXPECT_TRUE(viewing.getSelectedOrdinates().empty());
}

// The responses on the other components are kept for the same placement asked again (the
// case's extreme with the allowance and without): asked on new lines, or with another lane load,
// they are read afresh.
TEST(SelectedLineTest, AResponseOnAnotherComponentAskedAgainReadsTheLinesHeldThen) {
  std::vector<std::vector<double>> lines = sixLines(kRegions, kMZ);
  lines[kVY] = {1.0, 2.0, 3.0, 4.0, 5.0};
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({0.0, 40.0});
  engine.viewInfluenceLines(kRegions.x, lines);
  engine.selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck truck = makeTruck("pair", {8.0, 32.0}, {14.0});
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  const TruckResponse placed = engine.loadTruck(truck);
  const LaneResponse loaded = engine.loadLane(lane);
  ASSERT_EQ(placed.axlePositions.size(), 2u);
  ASSERT_FALSE(loaded.regionStarts.empty());
  const TruckResponse truckFirst = engine.loadTruckOnComponent(kVY, truck, placed);
  const LaneResponse laneFirst = engine.loadLaneOnComponent(kVY, lane, loaded);
  EXPECT_EQ(engine.loadTruckOnComponent(kVY, truck, placed).value, truckFirst.value);
  EXPECT_EQ(engine.loadLaneOnComponent(kVY, lane, loaded).value, laneFirst.value);

  // Another lane load over the same regions.
  lane.setLaneLoadValue(1280.0);
  EXPECT_EQ(engine.loadLaneOnComponent(kVY, lane, loaded).value, 2.0 * laneFirst.value);
  lane.setLaneLoadValue(640.0);

  // The same placement and loading on lines of twice the ordinates.
  engine.releaseInfluenceLines();
  std::vector<std::vector<double>> doubled = lines;
  for (double& y : doubled[kVY]) y *= 2.0;
  engine.viewInfluenceLines(kRegions.x, doubled);
  const TruckResponse truckAgain = engine.loadTruckOnComponent(kVY, truck, placed);
  EXPECT_EQ(truckAgain.value, 2.0 * truckFirst.value);
  for (std::size_t i = 0; i < truckAgain.axleResponses.size(); ++i)
    EXPECT_EQ(truckAgain.axleResponses[i], 2.0 * truckFirst.axleResponses[i]) << "axle " << i;
  EXPECT_EQ(engine.loadLaneOnComponent(kVY, lane, loaded).value, 2.0 * laneFirst.value);
}

// Each placement and loading is read on every line at its first ask and kept, two of each: every
// component reads its own line, whatever order the components, the placements and the trucks are
// asked in, and a placement that made room for others is read again as it was.
TEST(SelectedLineTest, EachComponentReadsItsOwnLineWhateverOrderThePlacementsAreAskedIn) {
  // A jump at 20 ft, and a different shape on every line.
  const Values x = {0.0, 10.0, 20.0, 20.0, 30.0, 40.0};
  std::vector<std::vector<double>> lines(6);
  for (std::size_t k = 0; k < lines.size(); ++k)
    for (std::size_t i = 0; i < x.size(); ++i)
      lines[k].push_back((static_cast<double>(k) + 1.0) * std::sin(0.1 * x[i] + static_cast<double>(k)) +
                         (i == 3 ? static_cast<double>(k) - 2.5 : 0.0));
  // What a line reads at a: between the records around it, on a jump the record after it.
  const auto ordinate = [&](const Values& y, double a) {
    const std::size_t u = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), a) - x.begin());
    if (x[u - 1] == a) return y[u - 1];
    return y[u - 1] + (a - x[u - 1]) * (y[u] - y[u - 1]) / (x[u] - x[u - 1]);
  };
  // The area under a line from a to b, interval by interval.
  const auto area = [&](const Values& y, double a, double b) {
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      const double lo = std::max(a, x[i]);
      const double hi = std::min(b, x[i + 1]);
      if (!(hi > lo)) continue;
      const auto on = [&](double at) { return y[i] + (at - x[i]) * (y[i + 1] - y[i]) / (x[i + 1] - x[i]); };
      total += (hi - lo) * (on(lo) + on(hi)) / 2.0;
    }
    return total;
  };
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({0.0, 40.0});
  engine.viewInfluenceLines(x, lines);
  engine.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  LongTruck pair = makeTruck("pair", {8.0, 32.0}, {14.0});
  LongTruck heavier = makeTruck("heavier", {16.0, 32.0}, {14.0});
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  struct Placement {
    LongTruck* truck;
    bool forward;
    Values at;
    std::vector<int> counted;
  };
  const Placement placements[] = {
      {&pair, true, {25.0, 11.0}, {1, 1}},    {&pair, true, {34.0, 20.0}, {1, 1}},
      {&heavier, true, {25.0, 11.0}, {1, 1}}, {&pair, false, {25.0, 11.0}, {1, 1}},
      {&pair, true, {25.0, 11.0}, {0, 1}},    {&pair, true, {25.0, 11.0}, {1, 1}},
  };
  const std::vector<std::pair<Values, Values>> loadings = {
      {{5.0}, {35.0}}, {{2.0, 22.0}, {12.0, 38.0}}, {{12.5}, {17.5}}, {{5.0}, {35.0}}};
  for (int round = 0; round < 2; ++round) {
    for (const Placement& p : placements) {
      TruckResponse chosen;
      chosen.axlePositions = p.at;
      chosen.axleCounted = p.counted;
      chosen.axleResponses = {0.0, 0.0};
      chosen.forward = p.forward;
      // Reversed, the truck's last axle leads.
      Values weights = p.truck->getAxleWeights(1);
      if (!p.forward) std::reverse(weights.begin(), weights.end());
      for (int step = 0; step < 6; ++step) {
        // Upwards in the first round, downwards in the second.
        const int component = round == 0 ? step : 5 - step;
        SCOPED_TRACE(p.truck->getName() + (p.forward ? "" : " reversed") + " at " + std::to_string(p.at[0]) +
                     " counted " + std::to_string(p.counted[0]) + ", component " + std::to_string(component));
        const Values& y = lines[static_cast<std::size_t>(component)];
        Values expected(2, 0.0);
        for (std::size_t i = 0; i < 2; ++i)
          if (p.counted[i]) expected[i] = weights[i] * ordinate(y, p.at[i]);
        const TruckResponse response = engine.loadTruckOnComponent(component, *p.truck, chosen);
        expectValues(response.axleResponses, expected, 1e-7);
        EXPECT_NEAR(response.value, expected[0] + expected[1], 1e-7);
      }
    }
    for (const auto& [starts, ends] : loadings) {
      LaneResponse chosen;
      chosen.regionStarts = starts;
      chosen.regionEnds = ends;
      for (int step = 0; step < 6; ++step) {
        const int component = round == 0 ? step : 5 - step;
        SCOPED_TRACE("lane from " + std::to_string(starts[0]) + ", component " + std::to_string(component));
        double expected = 0.0;
        for (std::size_t k = 0; k < starts.size(); ++k)
          expected += 640.0 * area(lines[static_cast<std::size_t>(component)], starts[k], ends[k]);
        EXPECT_NEAR(engine.loadLaneOnComponent(component, lane, chosen).value, expected, 1e-6);
      }
    }
  }
}

TEST(SelectedLineTest, AnAxleOnAJumpTakesTheSideTheSearchWants) {
  // Shear at mid-span: +1/2 just before, -1/2 just after.
  const Line jump{{0.0, 10.0, 10.0, 20.0}, {0.0, 0.5, -0.5, 0.0}};
  auto engine = loaderOn(jump, {0.0, 20.0}, kVY);
  struct Case {
    int sense;
    double expected;
  } cases[] = {{0, 0.5}, {1, -0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE("sense " + std::to_string(c.sense));
    engine->selectLine(kVY, LineMode::wholeLine, senseOf(c.sense));
    for (int start : {-1, 0, 1, 2, 3}) {
      int from = start;
      int counted = 0;
      EXPECT_EQ(engine->ordinateAt(10.0, from, counted), c.expected) << "search from " << start;
    }
  }
}

TEST(SelectedLineTest, PositionsWithinTheToleranceOfAnEndReadTheEndOrdinate) {
  const Line line{{0.0, 10.0, 20.0}, {3.0, 5.0, 7.0}};
  auto engine = loaderOn(line, {0.0, 20.0});
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  struct Case {
    double x;
    double expected;
  } cases[] = {
      {-1e-11, 3.0}, {20.0 + 1e-11, 7.0}, {-1e-9, 0.0}, {20.0 + 1e-9, 0.0}, {10.0 + 1e-11, 5.0}, {15.0, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("x = " + std::to_string(c.x));
    EXPECT_EQ(read(*engine, c.x), c.expected);
  }
}

TEST(SelectedLineTest, AnAxleMovedAnyNumberOfNodesOnOrBackReadsTheLineThere) {
  // An axle carries its search start from one read to the next, and a read a few nodes on or
  // back finds its node from there: every move, across a jump and up to either end, must read
  // what the line holds at the new place, whatever node it came from.
  Line line;
  for (int i = 0; i < 40; ++i) {
    line.x.push_back(2.0 * i + (i % 3 == 0 ? 0.5 : 0.0));
    line.y.push_back(static_cast<double>((i * 7) % 11) - 5.0);
    // A jump: two ordinates at one position.
    if (i == 20) {
      line.x.push_back(line.x.back());
      line.y.push_back(9.0);
    }
  }
  auto engine = loaderOn(line, {0.0, line.x.back()});
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  // The line between nodes i and i + 1, worked out afresh.
  const auto expected = [&](double x) {
    std::size_t i = 0;
    while (i + 2 < line.x.size() && line.x[i + 1] <= x) ++i;
    const double x0 = line.x[i];
    const double x1 = line.x[i + 1];
    return line.y[i] + (x - x0) * (line.y[i + 1] - line.y[i]) / (x1 - x0);
  };
  const std::vector<double> weights{1.0};
  const std::vector<double> offsets{0.0};
  std::vector<int> starts{-1};
  const std::size_t count = line.x.size();
  for (std::size_t from = 0; from + 1 < count; ++from) {
    for (int move = -12; move <= 12; ++move) {
      const long to = static_cast<long>(from) + move;
      if (to < 0 || to + 1 >= static_cast<long>(count)) continue;
      // A third of the way into the interval after each node (none has no length but the jump's).
      const std::size_t t = static_cast<std::size_t>(to);
      if (line.x[t + 1] == line.x[t]) continue;
      const double at = line.x[t] + (line.x[t + 1] - line.x[t]) / 3.0;
      const double before = line.x[from] + (line.x[from + 1] - line.x[from]) / 3.0;
      SCOPED_TRACE("from node " + std::to_string(from) + " on by " + std::to_string(move));
      engine->evaluateAxleSet(weights, offsets, before, starts);
      const TruckResponse moved = engine->evaluateAxleSet(weights, offsets, at, starts);
      std::vector<int> fresh{-1};
      EXPECT_EQ(moved.value, engine->evaluateAxleSet(weights, offsets, at, fresh).value);
      EXPECT_NEAR(moved.value, expected(at), 1e-12);
    }
  }
}

TEST(SelectedLineTest, BothSensesOfAWholeLineAnswerAsEachAloneWhateverWasSearchedBefore) {
  // The greatest and the least truck on one whole line, searched one after the other with
  // another line's search between them as a point's load cases do, must each be what an engine
  // searching it alone finds, to the last bit: on a smooth line, and on one whose shear jump puts
  // two nodes at one position.
  const auto f = [](double x) { return std::sin(x / 11.0) * (1.0 + x / 40.0); };
  Line smooth;
  for (double x = 0.0; x <= 150.0; x += 1.3) {
    smooth.x.push_back(x);
    smooth.y.push_back(f(x));
  }
  Line jump = smooth;
  jump.x.insert(jump.x.begin() + 50, jump.x[49]);
  jump.y.insert(jump.y.begin() + 50, jump.y[49] - 1.5);
  LongTruck three = makeTruck("Three", {8.0, 32.0, 32.0}, {14.0, 30.0});
  LongTruck two = makeTruck("Two", {25.0, 25.0}, {4.0});
  const auto engineOn = [](const Line& line) {
    auto engine = std::make_unique<InfluenceLoaderEngine>();
    engine->setSupportPositions({0.0, 75.0, line.x.back()});
    std::vector<std::vector<double>> lines = sixLines(line, kMZ);
    for (std::size_t i = 0; i < line.x.size(); ++i) lines[kVY][i] = std::cos(line.x[i] / 7.0);
    engine->addInfluenceLines(line.x, lines);
    return engine;
  };
  for (const Line* line : {&smooth, &jump}) {
    for (int first : {0, 1}) {
      SCOPED_TRACE(std::string(line == &smooth ? "smooth" : "jump") + ", sense " + std::to_string(first) + " first");
      const int second = 1 - first;
      auto both = engineOn(*line);
      for (LongTruck* truck : {&three, &two}) {
        SCOPED_TRACE(truck->getName());
        both->selectLine(kMZ, LineMode::wholeLine, senseOf(first));
        const TruckResponse firstFound = both->loadTruck(*truck);
        both->selectLine(kVY, LineMode::wholeLine, Sense::greatest);
        both->loadTruck(*truck);
        both->selectLine(kMZ, LineMode::wholeLine, senseOf(second));
        const TruckResponse secondFound = both->loadTruck(*truck);
        for (const auto& [sense, found] : {std::pair{first, &firstFound}, std::pair{second, &secondFound}}) {
          auto alone = engineOn(*line);
          alone->selectLine(kMZ, LineMode::wholeLine, senseOf(sense));
          expectSameTruckRecord(*found, alone->loadTruck(*truck));
        }
        EXPECT_GT(std::max(firstFound.value, secondFound.value), 0.0);
        EXPECT_LT(std::min(firstFound.value, secondFound.value), 0.0);
      }
    }
  }
}

std::vector<double> leads(const std::vector<TruckResponse>& placements) {
  std::vector<double> result;
  for (const TruckResponse& p : placements) result.push_back(p.axlePositions.at(0));
  return result;
}

TEST(SelectedLineTest, OneAxleWalksTheNodesAndEvenlyAcrossWideGaps) {
  // Gaps of 2.5 and 1.5 steps: two points a third apart, then one in the middle.
  const Line line{{0.0, 12.5, 20.0}, {1.0, 2.0, 1.0}};
  auto engine = loaderOn(line, {0.0, 20.0});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck single = makeTruck("Single", {10.0}, {});
  const std::vector<TruckResponse> placements = engine->placeAxleSet(single, 1, kDefaultStep);
  expectValues(leads(placements), {0.0, 12.5 / 3.0, 25.0 / 3.0, 12.5, 16.25, 20.0});
  EXPECT_EQ(placements[3].value, 20000.0);
  EXPECT_EQ(placements[3].truck, nullptr);
}

TEST(SelectedLineTest, WalkedValuesAreTheirAxlesReadAgainToTheLastBit) {
  // A walk reads the line its own quick way and hands out what each axle reads anew: the two
  // must agree exactly, across sign changes, zero stretches, a jump and gaps wider than the step.
  Line line;
  const auto f = [](double x) { return std::sin(x / 9.0) * (1.0 + x / 50.0); };
  for (double x = 0.0; x < 80.0; x += 0.7) {
    line.x.push_back(x);
    line.y.push_back(f(x));
    if (line.x.size() == 58) {
      line.x.push_back(x);
      line.y.push_back(f(x) + 0.8);
    }
  }
  for (double x = 80.0; x <= 125.0; x += 4.5) {
    line.x.push_back(x);
    line.y.push_back(f(x));
  }
  LongTruck single = makeTruck("Single", {32.0}, {});
  LongTruck three = makeTruck("Three", {8.0, 32.0, 32.0}, {14.0, 4.0});
  auto engine = loaderOn(line, {0.0, 60.0, 125.0});
  for (int mode : {0, 1, 2}) {
    for (LongTruck* truck : {&single, &three}) {
      for (bool forward : {true, false}) {
        SCOPED_TRACE(truck->getName() + " mode " + std::to_string(mode) +
                     (forward ? " forward" : " reversed"));
        engine->selectLine(kMZ, lineModeOf(mode), mode == 1 ? Sense::least : Sense::greatest);
        const std::vector<TruckResponse> placements = engine->placeTruck(*truck, forward, 3.0);
        ASSERT_GT(placements.size(), 10u);
        for (const TruckResponse& p : placements) {
          double sum = 0.0;
          for (double r : p.axleResponses) sum += r;
          EXPECT_EQ(p.value, sum) << "lead " << p.axlePositions.at(0);
        }
      }
    }
  }
}

TEST(SelectedLineTest, SeveralAxlesWalkToTheirLastAxleOnTheEndAndRefineOnlyPeaks) {
  LongTruck pair = makeTruck("Pair", {10.0, 10.0}, {1.0});
  {
    // Past the last coarse placement the pair reads nothing, so that placement (30 kip) is a
    // peak: refined, it puts both axles on the line, front on its end (10 x 3 + 10 x 2).
    SCOPED_TRACE("two coarse placements: the last is refined against the nothing past it");
    auto engine = loaderOn(Line{{0.0, 2.0}, {1.0, 3.0}}, {0.0, 2.0});
    engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
    const std::vector<TruckResponse> placements = engine->placeAxleSet(pair, 1, kDefaultStep);
    expectValues(leads(placements), {0.0, 2.0, 3.0});
    EXPECT_DOUBLE_EQ(placements[1].value, 50.0 * kKip);
  }
  {
    SCOPED_TRACE("a plateau is no peak");
    // Rising onto the level line and leaving it are peaks; the level stretch between is not.
    auto engine = loaderOn(Line{{0.0, 100.0}, {1.0, 1.0}}, {0.0, 100.0});
    engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
    Values level;
    for (double x : leads(engine->placeAxleSet(pair, 1, 10.0)))
      if (x >= 20.0 && x <= 90.0) level.push_back(x);
    expectValues(level, {20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0});
  }
  {
    SCOPED_TRACE("a peak between coarse placements is found and kept in order");
    const Line peak = sample(100.0, [](double x) { return simpleMoment(100.0, 33.0, x); });
    auto engine = loaderOn(peak, {0.0, 100.0});
    engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
    const std::vector<TruckResponse> placements = engine->placeAxleSet(pair, 1, kDefaultStep);
    const Values walk = leads(placements);
    EXPECT_EQ(walk.back(), 101.0);
    EXPECT_TRUE(std::is_sorted(walk.begin(), walk.end()));
    double best = 0.0;
    for (const TruckResponse& p : placements) best = std::max(best, p.value);
    // Best: the rear axle on the peak, the front one down the gentler slope.
    const double exact = 10000.0 * (simpleMoment(100.0, 33.0, 33.0) + simpleMoment(100.0, 33.0, 34.0));
    EXPECT_NEAR(best, exact, exact * 1e-12);
  }
}

TEST(SelectedLineTest, AWholeTruckIsPacedByTheStepInBothDirections) {
  // Driven backwards this truck leads with its single axle: its trace must still stand a step
  // apart, not on the line's nodes (0.6 m here, far closer than the step). The walk only shows the
  // truck: its extremes come near the exact search's in either direction, never beyond them.
  const double L = 60.0;
  const double node = 0.6 / 0.3048;
  const Line line = sample(
      3.0 * L, [L](double x) { return threeSpanMidMoment(L, x); }, node);
  auto engine = loaderOn(line, {0.0, L, 2.0 * L, line.x.back()});
  LongTruck truck = makeTruck("Tractor", {8.0, 32.0}, {14.0});
  addSet(truck, {32.0}, {}, 14.0, 30.0);
  const double step = 7.3;
  for (const Sense sense : {Sense::greatest, Sense::least}) {
    for (bool forward : {true, false}) {
      SCOPED_TRACE(std::string(sense == Sense::greatest ? "greatest" : "least") +
                   (forward ? " forward" : " reversed"));
      engine->selectLine(kMZ, LineMode::wholeLine, sense);
      const std::vector<TruckResponse> placements = engine->placeTruck(truck, forward, step);
      const Values walk = leads(placements);
      ASSERT_GT(walk.size(), 30u);
      EXPECT_TRUE(std::is_sorted(walk.begin(), walk.end()));
      // About 240 ft of travel; only the refined peaks split a step in two.
      EXPECT_LT(walk.size(), 50u);
      std::size_t paced = 0;
      for (std::size_t i = 1; i < walk.size(); ++i) {
        EXPECT_LE(walk[i] - walk[i - 1], step + 1e-9) << "lead " << walk[i];
        if (std::fabs(walk[i] - walk[i - 1] - step) < 1e-9) ++paced;
      }
      EXPECT_GE(paced, (walk.size() - 1) * 3 / 5);
      double best = sense == Sense::greatest ? -1e300 : 1e300;
      for (const TruckResponse& p : placements)
        best = sense == Sense::greatest ? std::max(best, p.value) : std::min(best, p.value);
      const double exact = engine->loadTruckOneWay(truck, forward).value;
      EXPECT_NEAR(best, exact, std::fabs(exact) * 0.01);
      if (sense == Sense::greatest)
        EXPECT_LE(best, exact * (1.0 + 1e-12));
      else
        EXPECT_GE(best, exact * (1.0 + 1e-12));
    }
  }
}

TEST(SelectedLineTest, WholeLinesShareTheirReadIndexOnlyWhileTheLinesStand) {
  // Every whole line of one set of lines stands on the same positions and reads through one
  // index; lines on other positions must not read through it. Each answer is a fresh engine's.
  const auto linesOn = [](double length, double spacing, double shift) {
    const Line base = sample(
        length, [&](double x) { return simpleMoment(length, 0.4 * length + shift, x); }, spacing);
    std::vector<std::vector<double>> lines(6, std::vector<double>(base.x.size(), 0.0));
    lines[kMZ] = base.y;
    for (std::size_t i = 0; i < base.x.size(); ++i) lines[kVY][i] = base.x[i] < 0.3 * length ? -0.3 : 0.7;
    return std::make_pair(base.x, lines);
  };
  LongTruck truck = makeTruck("Three", {8.0, 32.0, 32.0}, {14.0, 14.0});
  const auto sets = {linesOn(100.0, 1.0, 0.0), linesOn(37.0, 0.35, 3.0), linesOn(160.0, 2.5, -7.0)};
  InfluenceLoaderEngine shared;
  shared.setSupportPositions({0.0, 160.0});
  for (const auto& [x, lines] : sets) {
    shared.clearInfluenceLines();
    shared.addInfluenceLines(x, lines);
    InfluenceLoaderEngine fresh;
    fresh.setSupportPositions({0.0, 160.0});
    fresh.addInfluenceLines(x, lines);
    for (int component : {kMZ, kVY, kMZ}) {
      for (const Sense sense : {Sense::greatest, Sense::least}) {
        SCOPED_TRACE("lines over " + std::to_string(x.back()) + " ft, component " +
                     std::to_string(component));
        shared.selectLine(component, LineMode::wholeLine, sense);
        fresh.selectLine(component, LineMode::wholeLine, sense);
        const TruckResponse found = shared.loadTruck(truck);
        const TruckResponse expected = fresh.loadTruck(truck);
        EXPECT_EQ(found.value, expected.value);
        EXPECT_EQ(found.axlePositions, expected.axlePositions);
        const double at = 0.37 * x.back();
        int sharedStart = -1;
        int freshStart = -1;
        int counted = 0;
        const double read = shared.ordinateAt(at, sharedStart, counted);
        EXPECT_EQ(read, fresh.ordinateAt(at, freshStart, counted));
      }
    }
  }
}

// The bounds of the exact search take the greatest or the least raw read of the nodes within an
// axle's reach, and the steepest rise and fall of the read over the intervals after them, from
// the search's table: for every range of nodes, whatever its length and however it falls on the
// table's runs and blocks, exactly those of the nodes themselves (no interval within a station
// or after the last node). One engine takes lines long and short in turn, so a table made over
// the room of a longer one is read too.
TEST(SelectedLineTest, TheSearchTableGivesTheExtremesOfEveryRangeOfNodes) {
  std::mt19937 random(180);
  std::uniform_real_distribution<double> ordinate(-5.0, 5.0);
  std::uniform_real_distribution<double> spacing(0.2, 1.8);
  LongTruck axle = makeTruck("One", {10.0}, {});
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({0.0});
  for (const std::size_t n : {300, 1, 2, 3, 4, 5, 7, 8, 9, 31, 32, 33, 36, 63, 64, 65, 97, 131, 260, 289}) {
    Line line;
    double x = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      // Every seventh record a jump: a second record where the one before stands.
      if (i % 7 != 6) x += spacing(random);
      line.x.push_back(x);
      line.y.push_back(ordinate(random));
    }
    engine.clearInfluenceLines();
    engine.addInfluenceLines(line.x, sixLines(line, kMZ));
    for (const LineMode mode : {LineMode::wholeLine, LineMode::positivePart}) {
      engine.selectLine(kMZ, mode, Sense::greatest);
      engine.loadTruck(axle);
      const SelectedLine& view = engine.selectedLine();
      const auto& reads = view.reads();
      ASSERT_TRUE(reads.range.valid);
      const std::size_t count = view.selectedX().size();
      const auto* nodes = reads.nodes.data();
      const auto& X = view.selectedX();
      for (std::size_t lo = 0; lo < count; ++lo) {
        double high = -std::numeric_limits<double>::infinity();
        double low = std::numeric_limits<double>::infinity();
        double rise = -std::numeric_limits<double>::infinity();
        double fall = std::numeric_limits<double>::infinity();
        for (std::size_t hi = lo; hi < count; ++hi) {
          high = std::max(high, nodes[hi].weighted);
          low = std::min(low, nodes[hi].weighted);
          // Every line the engine selects keeps its sign sought, so an interval's slope is the
          // line's own; records at one position are one station.
          if (hi + 1 < count && X[hi + 1] != X[hi]) {
            rise = std::max(rise, nodes[hi].slope);
            fall = std::min(fall, nodes[hi].slope);
          }
          double most = reads.range.rangeRead<true>(nodes, lo, hi);
          double least = reads.range.rangeRead<false>(nodes, lo, hi);
          if (most != high || least != low)
            FAIL() << count << " nodes, nodes " << lo << " to " << hi << ": " << most << " / " << least
                   << " for " << high << " / " << low;
          reads.range.slopes(nodes, lo, hi, most, least);
          if (most != rise || least != fall)
            FAIL() << count << " nodes, intervals after nodes " << lo << " to " << hi << ": " << most << " / "
                   << least << " for " << rise << " / " << fall;
        }
      }
    }
  }
}

// The stations of a whole line (records a rounding apart read as one) are the lines' own, decided
// once for their positions: a whole line kept past its lines is searched on its own copy of them,
// and lines on other positions on theirs.
TEST(SelectedLineTest, AWholeLineKeptPastItsLinesIsSearchedOnItsOwnStations) {
  const auto lineWithStation = [](double length, double at) {
    Line line = sample(length, [&](double x) { return simpleMoment(length, 0.4 * length, x); }, 0.5);
    // A jump at `at`, its two records one rounding apart.
    const auto where = std::lower_bound(line.x.begin(), line.x.end(), at);
    const std::size_t i = static_cast<std::size_t>(where - line.x.begin());
    line.x.insert(line.x.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::nextafter(line.x[i], 1e9));
    line.y.insert(line.y.begin() + static_cast<std::ptrdiff_t>(i) + 1, line.y[i] + 3.0);
    return line;
  };
  LongTruck truck = makeTruck("Three", {8.0, 32.0, 32.0}, {14.0, 14.0});
  const Line first = lineWithStation(60.0, 24.0);
  const Line second = lineWithStation(90.5, 61.0);
  const auto fresh = [&](const Line& line) {
    auto engine = loaderOn(line, {0.0, line.x.back()});
    engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
    return engine->loadTruck(truck);
  };
  const TruckResponse onFirst = fresh(first);
  const TruckResponse onSecond = fresh(second);
  auto engine = loaderOn(first, {0.0, first.x.back()});
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "on the lines" : "kept past them");
    const TruckResponse found = engine->loadTruck(truck);
    EXPECT_EQ(found.value, onFirst.value);
    EXPECT_EQ(found.axlePositions, onFirst.axlePositions);
    engine->clearInfluenceLines();
  }
  engine->addInfluenceLines(second.x, sixLines(second, kMZ));
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  const TruckResponse found = engine->loadTruck(truck);
  EXPECT_EQ(found.value, onSecond.value);
  EXPECT_EQ(found.axlePositions, onSecond.axlePositions);
}

// Records make one station where they stand at most two units in the last place of the larger of
// their coordinates apart, wherever the line's other records lie: pairs 0 to 4 ulps apart at
// every place along lines of odd and even length, at 0.5 ft, 1,000 ft and 76,175 ft, beside a
// record far away, and runs of several records ulps apart.
TEST(SelectedLineTest, RecordsMakeOneStationExactlyWhereOnlyTheirRoundingTellsThemApart) {
  LongTruck axle = makeTruck("One", {10.0}, {});
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({0.0});
  const auto ulpsApart = [](double a, double b) {
    const double m = std::max(std::fabs(a), std::fabs(b));
    return (b - a) / (std::nextafter(m, 1e300) - m);
  };
  for (const double origin : {0.5, 1000.0, 76175.0}) {
    for (const std::size_t count : {6, 7}) {
      for (std::size_t at = 0; at + 1 < count; ++at) {
        for (int ulps = 0; ulps <= 4; ++ulps) {
          Line line;
          for (std::size_t i = 0; i < count; ++i) line.x.push_back(origin + 3.0 * static_cast<double>(i));
          // Record at + 1 moved to ulps units past record at; a run of three where at + 2 follows it.
          double x = line.x[at];
          for (int k = 0; k < ulps; ++k) x = std::nextafter(x, 1e300);
          line.x[at + 1] = x;
          if (at + 2 < count && ulps == 1) line.x[at + 2] = std::nextafter(x, 1e300);
          if (count == 7) line.x.back() = 1e6;
          for (std::size_t i = 0; i < count; ++i) line.y.push_back(1.0 + 0.1 * static_cast<double>(i));
          engine.clearInfluenceLines();
          engine.addInfluenceLines(line.x, sixLines(line, kMZ));
          engine.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
          engine.loadTruck(axle);
          const SelectedLine& view = engine.selectedLine();
          const auto& range = view.reads().range;
          ASSERT_EQ(range.firstOf.size(), count);
          for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("record " + std::to_string(i) + " of " + std::to_string(count) + ", pair at " +
                         std::to_string(at) + ", " + std::to_string(ulps) + " ulps, at " +
                         std::to_string(origin));
            const bool joinedBefore = i > 0 && ulpsApart(line.x[i - 1], line.x[i]) <= 2.0;
            const bool joinedAfter = i + 1 < count && ulpsApart(line.x[i], line.x[i + 1]) <= 2.0;
            EXPECT_EQ(range.firstOf[i] != i, joinedBefore);
            EXPECT_EQ(range.lastOf[i] != i, joinedAfter);
          }
        }
      }
    }
  }
}

// A placement or a loading read on another component finds each position by the lines' read index
// where a whole line has made it, and by halves where it has not: on a jump, on and a rounding
// either side of a position, at the ends and within their tolerance, and inside a cluster of
// positions closer than the index's cells, both read the same to the bit.
TEST(SelectedLineTest, ResponsesOnAnotherComponentReadTheSameWithAndWithoutTheLinesIndex) {
  Line line;
  for (int i = 0; i <= 100; ++i) {
    line.x.push_back(i);
    // A jump at 40 ft, two records at one position.
    if (i == 40) line.x.push_back(40.0);
    // Thirty records a rounding apart at 70 ft, inside one cell of the index.
    if (i == 70)
      for (int k = 1; k < 30; ++k) line.x.push_back(70.0 + k * 1e-9);
  }
  // The line on the other component: curved, so that a read between the wrong records is wrong,
  // and stepping up at the jump.
  const auto shear = [](double x, bool after) { return (after ? 0.5 : -0.2) + 0.01 * (x - 50.0) * (x - 50.0) / 50.0; };
  std::vector<std::vector<double>> lines(6, std::vector<double>(line.x.size(), 0.0));
  for (std::size_t i = 0; i < line.x.size(); ++i) {
    const double x = line.x[i];
    lines[kMZ][i] = std::sin(x / 9.0);
    lines[kVY][i] = shear(x, x > 40.0 || (x == 40.0 && line.x[i - 1] == 40.0));
  }
  LongTruck one = makeTruck("One", {10.0}, {});
  const double below = std::nextafter(40.0, 0.0);
  const double above = std::nextafter(40.0, 100.0);
  const Values at = {0.0,  -5e-11, 100.0 + 5e-11, 100.0, 0.3,  below,  40.0,   above,       39.9999999, 55.5,
                     70.0, 70.0 + 7e-9, 70.0 + 15.5e-9, 70.0 + 29e-9, 70.0 + 3e-8, 69.99, 99.999, -1.0, 101.0};
  // indexed: a whole line searched first makes the lines' index; plain: only a sign part.
  InfluenceLoaderEngine indexed;
  InfluenceLoaderEngine plain;
  for (InfluenceLoaderEngine* engine : {&indexed, &plain}) {
    engine->setSupportPositions({0.0, 100.0});
    engine->addInfluenceLines(line.x, lines);
  }
  indexed.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  indexed.loadTruck(one);
  for (InfluenceLoaderEngine* engine : {&indexed, &plain}) engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  for (std::size_t i = 0; i < at.size(); ++i) {
    SCOPED_TRACE("at " + std::to_string(at[i]));
    TruckResponse chosen;
    chosen.axlePositions = {at[i]};
    chosen.axleCounted = {1};
    chosen.axleResponses = {0.0};
    const TruckResponse truck = indexed.loadTruckOnComponent(kVY, one, chosen);
    EXPECT_EQ(truck.value, plain.loadTruckOnComponent(kVY, one, chosen).value);
    LaneResponse regions;
    regions.regionStarts = {at[i], at[(i + 5) % at.size()]};
    regions.regionEnds = {at[(i + 3) % at.size()], at[(i + 11) % at.size()]};
    for (std::size_t k = 0; k < 2; ++k)
      if (regions.regionEnds[k] < regions.regionStarts[k]) std::swap(regions.regionStarts[k], regions.regionEnds[k]);
    EXPECT_EQ(indexed.loadLaneOnComponent(kVY, lane, regions).value,
              plain.loadLaneOnComponent(kVY, lane, regions).value);
  }
  // The reads are the line's: a few by hand.
  TruckResponse chosen;
  chosen.axleCounted = {1};
  chosen.axleResponses = {0.0};
  for (const auto& [x, ordinate] : std::vector<std::pair<double, double>>{
           {55.5, (shear(55.0, true) + shear(56.0, true)) / 2.0}, {40.0, shear(40.0, true)},
           {100.0, shear(100.0, true)}, {101.0, 0.0}}) {
    chosen.axlePositions = {x};
    EXPECT_NEAR(indexed.loadTruckOnComponent(kVY, one, chosen).value, 10.0 * kKip * ordinate, 1e-9 * kKip) << x;
  }
}

TEST(SelectedLineTest, TiesKeepTheForwardRunAndTheEarlierPlacement) {
  // On a level line every placement with both axles on it is equally good.
  auto engine = loaderOn(Line{{0.0, 100.0}, {1.0, 1.0}}, {0.0, 100.0});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck uneven = makeTruck("Uneven", {10.0, 20.0}, {4.0});
  ASSERT_FALSE(uneven.isSymmetric());
  const TruckResponse best = engine->loadTruck(uneven);
  EXPECT_EQ(best.value, 30000.0);
  EXPECT_TRUE(best.forward);
  EXPECT_GE(best.axlePositions[0], 4.0);
  EXPECT_LE(best.axlePositions[0], 5.0);
}

// ---- Refusals

bool refused(const std::function<void()>& action, const std::string& word) {
  try {
    action();
  } catch (const MsgErrException& error) {
    EXPECT_NE(error.getText().find(word), std::string::npos) << error.getText();
    return true;
  }
  return false;
}

TEST(SelectedLineTest, AStepThatWouldNeverEndTheWalkIsRefusedNamingTheSetting) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto engine = loaderOn(sample(100.0, [](double x) { return simpleMoment(100.0, 50.0, x); }), {0.0, 100.0});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck pair = makeTruck("Pair", {10.0, 20.0}, {4.0});
  for (double step : {0.0, -5.0, nan, inf, -inf, 1e-5}) {
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_TRUE(refused([&] { engine->placeTruck(pair, false, step); }, "\"TruckStep\""));
    EXPECT_TRUE(refused([&] { engine->placeAxleSet(pair, 1, step); }, "\"TruckStep\""));
  }
  // A step that walks a little under the bound still works.
  EXPECT_FALSE(refused([&] { engine->placeTruck(pair, true, 1e-3); }, "\"TruckStep\""));
}

TEST(SelectedLineTest, ATruckWithoutFiniteSpacingsIsRefusedNamingIt) {
  auto engine = loaderOn(sample(100.0, [](double x) { return simpleMoment(100.0, 50.0, x); }), {0.0, 100.0});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck endless = makeTruck("Endless", {10.0}, {});
  addSet(endless, {10.0}, {}, 5.0, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(refused([&] { engine->loadTruck(endless); }, "\"Endless\""));
  LongTruck broken = makeTruck("Broken", {10.0, 10.0}, {std::numeric_limits<double>::quiet_NaN()});
  EXPECT_TRUE(refused([&] { engine->loadTruck(broken); }, "\"Broken\""));
}

TEST(SelectedLineTest, MalformedLinesAreRefusedAndTheHeldLinesStay) {
  const Line good{{0.0, 10.0, 20.0}, {0.0, 1.0, 0.0}};
  auto engine = loaderOn(good, {0.0, 20.0});
  const auto six = [](std::size_t n) { return std::vector<std::vector<double>>(6, Values(n, 0.0)); };
  std::vector<std::vector<double>> shortLine = six(3);
  shortLine[2].pop_back();
  std::vector<std::vector<double>> longLine = six(3);
  longLine[4].push_back(0.0);
  std::vector<std::vector<double>> notFinite = six(3);
  notFinite[kMZ][1] = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> notANumber = six(3);
  notANumber[5][2] = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::vector<double>> belowAll = six(3);
  belowAll[0][0] = -std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    Values positions;
    std::vector<std::vector<double>> lines;
  } cases[] = {
      {"a line shorter than its positions", {0.0, 10.0, 20.0}, shortLine},
      {"a line longer than its positions", {0.0, 10.0, 20.0}, longLine},
      {"descending positions", {0.0, 20.0, 10.0}, six(3)},
      {"a position that is not a number", {0.0, std::numeric_limits<double>::quiet_NaN(), 20.0}, six(3)},
      {"an ordinate that is not finite", {0.0, 10.0, 20.0}, notFinite},
      {"an ordinate that is not a number", {0.0, 10.0, 20.0}, notANumber},
      {"an ordinate of minus infinity", {0.0, 10.0, 20.0}, belowAll},
      {"five lines", {0.0, 10.0, 20.0}, std::vector<std::vector<double>>(5, Values(3, 0.0))},
      {"positions of another count than the held ones", {0.0, 20.0}, six(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(refused([&] { engine->addInfluenceLines(c.positions, c.lines); }, "Influence lines"));
    engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
    expectValues(engine->getSelectedPositions(), good.x);
    expectValues(engine->getSelectedOrdinates(), good.y);
  }
  // Equal positions are a jump, not a descent.
  InfluenceLoaderEngine fresh;
  EXPECT_FALSE(refused([&] { fresh.addInfluenceLines({0.0, 10.0, 10.0}, six(3)); }, "Influence lines"));
}

TEST(SelectedLineTest, TheBaseLoaderAnswersLikeAnEngineWithoutLines) {
  InfluenceLoader inert;
  inert.setSupportPositions({0.0, 100.0});
  inert.addInfluenceLines({0.0, 100.0}, std::vector<std::vector<double>>(6, Values(2, 1.0)));
  inert.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  EXPECT_TRUE(inert.getSelectedPositions().empty());
  LongTruck pair = makeTruck("Pair", {10.0, 20.0}, {4.0});
  EXPECT_TRUE(inert.placeTruck(pair, true, kDefaultStep).empty());
  EXPECT_EQ(inert.loadTruck(pair).value, 0.0);
  TruckResponse chosen;
  chosen.value = 5.0;
  chosen.axleResponses = {2.0, 3.0};
  const TruckResponse companion = inert.loadTruckOnComponent(kVY, pair, chosen);
  EXPECT_EQ(companion.value, 0.0);
  expectValues(companion.axleResponses, {0.0, 0.0});
}

}  // namespace
