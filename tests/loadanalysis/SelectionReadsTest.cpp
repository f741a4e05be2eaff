// The reads of selections across sets of lines: the whole lines of one set read one index where
// it stands, so every selection must let go of it when its lines go, and a selection kept past
// them must read what it read before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LoaderTestSupport.h"
#include "spec/LaneLoad.h"

namespace selection_reads_test {

using namespace loader_test;

// Two equal spans: moments at c in the first span on kMZ, and the shear at the middle support
// on kVY, sampled every spacing feet, with a fourth line mixing the two.
struct TwoSpans {
  std::vector<double> supports;
  std::vector<double> positions;
  std::vector<std::vector<double>> lines;
};

TwoSpans twoSpans(double L, double c, double spacing) {
  TwoSpans bridge;
  bridge.supports = {0.0, L, 2.0 * L};
  const Line moment = sample(2.0 * L, [&](double x) { return twoSpanMoment(L, c, x); }, spacing);
  bridge.positions = moment.x;
  bridge.lines.assign(6, std::vector<double>(moment.x.size(), 0.0));
  bridge.lines[kMZ] = moment.y;
  for (std::size_t i = 0; i < moment.x.size(); ++i) {
    const double x = moment.x[i];
    // The shear just past the middle support, and the reactions' share of it beyond.
    bridge.lines[kVY][i] = x <= L ? twoSpanSupportMoment(L, x) / L - x / L : twoSpanSupportMoment(L, x) / L;
    bridge.lines[0][i] = 0.5 * moment.y[i] - 3.0 * bridge.lines[kVY][i];
  }
  return bridge;
}

// The reads of the selected line at a few positions, as an axle finds them from afar.
std::vector<double> readsAt(const InfluenceLoaderEngine& engine, const std::vector<double>& positions) {
  const double length = positions.back();
  std::vector<double> reads;
  for (const double f : {0.0, 0.013, 0.37, 0.5, 0.77, 1.0}) {
    int start = -1;
    int counted = 0;
    reads.push_back(engine.ordinateAt(f * length, start, counted));
  }
  return reads;
}

class SelectionReadsTest : public LibraryTest {};

// One engine views three sets of lines in turn, of other lengths and position counts, releasing
// each before the next as the live-load search does, and searches whole lines (with the low
// boy's mask, whose reads share the index of the line), sign parts, and the whole lines again
// after others; every answer is the one a fresh engine gives on the same lines, to the bit.
TEST_F(SelectionReadsTest, WholeLinesOfEachSetOfLinesReadThatSetAlone) {
  const TwoSpans sets[] = {twoSpans(100.0, 40.0, 1.0), twoSpans(60.0, 21.0, 0.25), twoSpans(140.0, 70.0, 2.0)};
  struct Search {
    int component;
    LineMode mode;
    Sense sense;
    const char* truck;
  };
  const Search searches[] = {
      {kMZ, LineMode::wholeLine, Sense::greatest, "HL-93 Design Truck"},
      {kMZ, LineMode::wholeLine, Sense::least, live_search::kLowBoyName},
      {kMZ, LineMode::positivePart, Sense::greatest, "HL-93 Design Tandem"},
      {kVY, LineMode::wholeLine, Sense::least, "HL-93 Design Truck"},
      {kMZ, LineMode::negativePart, Sense::least, live_search::kLowBoyName},
      {0, LineMode::wholeLine, Sense::greatest, live_search::kLowBoyName},
      {kMZ, LineMode::wholeLine, Sense::least, "HL-93 Design Tandem"},
      {kVY, LineMode::wholeLine, Sense::greatest, live_search::kLowBoyName},
      {kVY, LineMode::negativePart, Sense::least, "HL-93 Design Truck"},
      {kMZ, LineMode::wholeLine, Sense::greatest, live_search::kLowBoyName},
  };
  InfluenceLoaderEngine viewing;
  for (int round = 0; round < 2; ++round) {
    for (const TwoSpans& set : sets) {
      viewing.releaseInfluenceLines();
      viewing.setSupportPositions(set.supports);
      viewing.viewInfluenceLines(set.positions, set.lines);
      for (const Search& s : searches) {
        SCOPED_TRACE(std::string(s.truck) + ", component " + std::to_string(s.component) + ", mode " +
                     std::to_string(static_cast<int>(s.mode)) + ", lines of " +
                     std::to_string(set.positions.size()) + " positions, round " + std::to_string(round));
        InfluenceLoaderEngine fresh;
        fresh.setSupportPositions(set.supports);
        fresh.addInfluenceLines(set.positions, set.lines);
        viewing.selectLine(s.component, s.mode, s.sense);
        fresh.selectLine(s.component, s.mode, s.sense);
        expectSameTruckRecord(viewing.loadTruck(entryTruck(viewing, truck(s.truck))), fresh.loadTruck(entryTruck(fresh, truck(s.truck))));
        EXPECT_EQ(readsAt(viewing, set.positions), readsAt(fresh, set.positions));
        EXPECT_EQ(viewing.getSelectedWeights(), fresh.getSelectedWeights());
        double least = 0.0;
        double greatest = 0.0;
        double freshLeast = 0.0;
        double freshGreatest = 0.0;
        viewing.selectedOrdinateRange(least, greatest);
        fresh.selectedOrdinateRange(freshLeast, freshGreatest);
        EXPECT_EQ(least, freshLeast);
        EXPECT_EQ(greatest, freshGreatest);
        EXPECT_EQ(viewing.loadLane(lane("HL-93 Design Lane")).value, fresh.loadLane(lane("HL-93 Design Lane")).value);
      }
    }
  }
}

// A whole line selected, then its lines cleared and the caller's lines changed and viewed again
// on other positions: the selection kept reads and searches what it did before, under the low
// boy's mask and without it, and the next lines read their own index.
TEST_F(SelectionReadsTest, AWholeLineKeptPastItsLinesReadsAsBefore) {
  TwoSpans first = twoSpans(100.0, 40.0, 1.0);
  const TwoSpans next = twoSpans(60.0, 21.0, 0.25);
  LongTruck& design = truck("HL-93 Design Truck");
  LongTruck& lowBoy = truck(live_search::kLowBoyName);
  for (const bool maskedLast : {false, true}) {
    SCOPED_TRACE(maskedLast ? "cleared under the low boy's mask" : "cleared under the whole line's weights");
    InfluenceLoaderEngine engine;
    engine.setSupportPositions(first.supports);
    engine.viewInfluenceLines(first.positions, first.lines);
    engine.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
    const TruckResponse designBefore = engine.loadTruck(entryTruck(engine, design));
    const TruckResponse lowBoyBefore = engine.loadTruck(entryTruck(engine, lowBoy));
    if (!maskedLast) engine.loadTruck(entryTruck(engine, design));
    const std::vector<double> readsBefore = readsAt(engine, first.positions);

    engine.clearInfluenceLines();
    const std::vector<double> kept = first.lines[kMZ];
    for (double& y : first.lines[kMZ]) y = -y;
    EXPECT_EQ(engine.getSelectedOrdinates(), kept);
    EXPECT_EQ(readsAt(engine, first.positions), readsBefore);
    expectSameTruckRecord(engine.loadTruck(entryTruck(engine, lowBoy)), lowBoyBefore);
    expectSameTruckRecord(engine.loadTruck(entryTruck(engine, design)), designBefore);
    for (double& y : first.lines[kMZ]) y = -y;

    // New lines, on more positions than the first: their whole lines read their own index.
    engine.releaseInfluenceLines();
    engine.setSupportPositions(next.supports);
    engine.viewInfluenceLines(next.positions, next.lines);
    InfluenceLoaderEngine fresh;
    fresh.setSupportPositions(next.supports);
    fresh.addInfluenceLines(next.positions, next.lines);
    for (const int component : {kMZ, kVY}) {
      engine.selectLine(component, LineMode::wholeLine, Sense::least);
      fresh.selectLine(component, LineMode::wholeLine, Sense::least);
      expectSameTruckRecord(engine.loadTruck(entryTruck(engine, lowBoy)), fresh.loadTruck(entryTruck(fresh, lowBoy)));
      expectSameTruckRecord(engine.loadTruck(entryTruck(engine, design)), fresh.loadTruck(entryTruck(fresh, design)));
      EXPECT_EQ(readsAt(engine, next.positions), readsAt(fresh, next.positions));
    }
  }
}

// What a selection's first read reads, made at that read: the node records and the read index of
// a selection are made by the first truck search, walk or point read, not by the selection, so a
// history of selections that only lanes read, masks set aside and taken up again, lines summed
// over a whole line not yet read, and lines cleared, must leave the engine reading exactly what a
// fresh engine reads on the same selection, whichever read comes first.
TEST_F(SelectionReadsTest, ASelectionsFirstReadReadsWhatAFreshSelectionReads) {
  const TwoSpans set = twoSpans(100.0, 40.0, 1.0);
  LongTruck& design = truck("HL-93 Design Truck");
  LongTruck& lowBoy = truck(live_search::kLowBoyName);
  LaneLoad& designLane = lane("HL-93 Design Lane");
  using Step = std::function<void(InfluenceLoaderEngine&)>;
  const auto select = [](int component, LineMode mode, Sense sense) {
    return Step([=](InfluenceLoaderEngine& e) { e.selectLine(component, mode, sense); });
  };
  const Step laneOnly = [&](InfluenceLoaderEngine& e) { e.loadLane(designLane); };
  const Step lowBoySearch = [&](InfluenceLoaderEngine& e) { e.loadTruck(entryTruck(e, lowBoy)); };
  const Step designSearch = [&](InfluenceLoaderEngine& e) { e.loadTruck(entryTruck(e, design)); };
  const std::vector<std::vector<double>> zeros(6, std::vector<double>(set.positions.size(), 0.0));
  const Step sumNothing = [&](InfluenceLoaderEngine& e) { e.addInfluenceLines(set.positions, zeros); };
  const Step clear = [](InfluenceLoaderEngine& e) { e.clearInfluenceLines(); };
  struct History {
    const char* name;
    std::vector<Step> steps;
    // The selection read at the end.
    int component;
    LineMode mode;
    Sense sense;
  };
  const History histories[] = {
      {"selected, nothing read before", {select(kMZ, LineMode::wholeLine, Sense::greatest)}, kMZ,
       LineMode::wholeLine, Sense::greatest},
      {"a sign part that lanes read, taken up again after others",
       {select(kMZ, LineMode::positivePart, Sense::greatest), laneOnly,
        select(kVY, LineMode::negativePart, Sense::least), laneOnly,
        select(kMZ, LineMode::wholeLine, Sense::greatest), laneOnly,
        select(kMZ, LineMode::positivePart, Sense::greatest)},
       kMZ, LineMode::positivePart, Sense::greatest},
      {"the whole line set aside unread under the low boy's mask, then taken up",
       {select(kMZ, LineMode::wholeLine, Sense::least), lowBoySearch,
        select(kMZ, LineMode::negativePart, Sense::least), laneOnly,
        select(kMZ, LineMode::wholeLine, Sense::least)},
       kMZ, LineMode::wholeLine, Sense::least},
      {"the mask and the whole line exchanged twice",
       {select(kVY, LineMode::wholeLine, Sense::least), lowBoySearch, designSearch, lowBoySearch,
        select(kVY, LineMode::wholeLine, Sense::least)},
       kVY, LineMode::wholeLine, Sense::least},
      {"lines summed over a whole line not yet read",
       {select(kMZ, LineMode::wholeLine, Sense::greatest), laneOnly, sumNothing}, kMZ, LineMode::wholeLine,
       Sense::greatest},
      {"lines summed over a sign part not yet read",
       {select(kVY, LineMode::negativePart, Sense::least), laneOnly, sumNothing}, kVY, LineMode::negativePart,
       Sense::least},
      {"lines cleared under a sign part not yet read",
       {select(kMZ, LineMode::negativePart, Sense::least), laneOnly, clear}, kMZ, LineMode::negativePart,
       Sense::least},
      {"lines cleared under a whole line not yet read",
       {select(kVY, LineMode::wholeLine, Sense::least), clear}, kVY, LineMode::wholeLine, Sense::least},
  };
  // Each read that may come first, and what it gives.
  struct Reads {
    std::vector<double> points;
    TruckResponse axleSet;
    std::vector<TruckResponse> walk;
    TruckResponse search;
    TruckResponse lowBoyAfter;
  };
  const auto readPoints = [&](InfluenceLoaderEngine& e, Reads& r) { r.points = readsAt(e, set.positions); };
  const auto readAxleSet = [&](InfluenceLoaderEngine& e, Reads& r) {
    std::vector<int> starts;
    r.axleSet = e.evaluateAxleSet({8.0, 32.0, 32.0}, {0.0, -14.0, -28.0}, 61.5, starts);
  };
  const auto walk = [&](InfluenceLoaderEngine& e, Reads& r) { r.walk = e.placeAxleSet(design, 1, kDefaultStep); };
  const auto search = [&](InfluenceLoaderEngine& e, Reads& r) { r.search = e.loadTruck(entryTruck(e, design)); };
  const std::vector<std::pair<const char*, std::function<void(InfluenceLoaderEngine&, Reads&)>>> reads = {
      {"points", readPoints}, {"an axle set", readAxleSet}, {"a walk", walk}, {"a search", search}};
  for (const History& history : histories) {
    for (std::size_t first = 0; first < reads.size(); ++first) {
      SCOPED_TRACE(std::string(history.name) + ", first read: " + reads[first].first);
      InfluenceLoaderEngine engine;
      engine.setSupportPositions(set.supports);
      engine.viewInfluenceLines(set.positions, set.lines);
      for (const Step& step : history.steps) step(engine);
      InfluenceLoaderEngine fresh;
      fresh.setSupportPositions(set.supports);
      fresh.addInfluenceLines(set.positions, set.lines);
      fresh.selectLine(history.component, history.mode, history.sense);
      Reads got;
      Reads expected;
      for (std::size_t k = 0; k < reads.size(); ++k) {
        reads[(first + k) % reads.size()].second(engine, got);
        reads[(first + k) % reads.size()].second(fresh, expected);
      }
      got.lowBoyAfter = engine.loadTruck(entryTruck(engine, lowBoy));
      expected.lowBoyAfter = fresh.loadTruck(entryTruck(fresh, lowBoy));
      EXPECT_EQ(got.points, expected.points);
      expectSameTruckRecord(got.axleSet, expected.axleSet);
      ASSERT_EQ(got.walk.size(), expected.walk.size());
      for (std::size_t i = 0; i < got.walk.size(); ++i) expectSameTruckRecord(got.walk[i], expected.walk[i]);
      expectSameTruckRecord(got.search, expected.search);
      expectSameTruckRecord(got.lowBoyAfter, expected.lowBoyAfter);
      EXPECT_NE(got.search.value, 0.0);
    }
  }
}

}  // namespace selection_reads_test
