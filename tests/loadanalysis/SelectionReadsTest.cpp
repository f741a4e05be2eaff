// The reads of selections across sets of lines: the whole lines of one set read one index where
// it stands, so every selection must let go of it when its lines go, and a selection kept past
// them must read what it read before.
#include <gtest/gtest.h>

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
      {kMZ, LineMode::wholeLine, Sense::least, InfluenceLoaderEngine::kLowBoyName},
      {kMZ, LineMode::positivePart, Sense::greatest, "HL-93 Design Tandem"},
      {kVY, LineMode::wholeLine, Sense::least, "HL-93 Design Truck"},
      {kMZ, LineMode::negativePart, Sense::least, InfluenceLoaderEngine::kLowBoyName},
      {0, LineMode::wholeLine, Sense::greatest, InfluenceLoaderEngine::kLowBoyName},
      {kMZ, LineMode::wholeLine, Sense::least, "HL-93 Design Tandem"},
      {kVY, LineMode::wholeLine, Sense::greatest, InfluenceLoaderEngine::kLowBoyName},
      {kVY, LineMode::negativePart, Sense::least, "HL-93 Design Truck"},
      {kMZ, LineMode::wholeLine, Sense::greatest, InfluenceLoaderEngine::kLowBoyName},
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
        expectSameTruckRecord(viewing.loadTruck(truck(s.truck)), fresh.loadTruck(truck(s.truck)));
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
  LongTruck& lowBoy = truck(InfluenceLoaderEngine::kLowBoyName);
  for (const bool maskedLast : {false, true}) {
    SCOPED_TRACE(maskedLast ? "cleared under the low boy's mask" : "cleared under the whole line's weights");
    InfluenceLoaderEngine engine;
    engine.setSupportPositions(first.supports);
    engine.viewInfluenceLines(first.positions, first.lines);
    engine.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
    const TruckResponse designBefore = engine.loadTruck(design);
    const TruckResponse lowBoyBefore = engine.loadTruck(lowBoy);
    if (!maskedLast) engine.loadTruck(design);
    const std::vector<double> readsBefore = readsAt(engine, first.positions);

    engine.clearInfluenceLines();
    const std::vector<double> kept = first.lines[kMZ];
    for (double& y : first.lines[kMZ]) y = -y;
    EXPECT_EQ(engine.getSelectedOrdinates(), kept);
    EXPECT_EQ(readsAt(engine, first.positions), readsBefore);
    expectSameTruckRecord(engine.loadTruck(lowBoy), lowBoyBefore);
    expectSameTruckRecord(engine.loadTruck(design), designBefore);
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
      expectSameTruckRecord(engine.loadTruck(lowBoy), fresh.loadTruck(lowBoy));
      expectSameTruckRecord(engine.loadTruck(design), fresh.loadTruck(design));
      EXPECT_EQ(readsAt(engine, next.positions), readsAt(fresh, next.positions));
    }
  }
}

}  // namespace selection_reads_test
