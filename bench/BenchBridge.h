// What the benchmarks that time a whole bridge share: the program's one document manager, the
// continuous bridge of 100 ft spans on two-column bents they run on, its FE solve, and the HL-93
// loads the moving-load engine places on it. Each benchmark keeps only what it measures.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "model/BridgeModelInput.h"

class AppManager;
class BaseShape;
class BridgeModel;
class BridgePoint;
class InfluenceLoader;
class LaneLoad;
class LongTruck;
class Span;
class SplineModel;

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// Made on first use, in US units; each bridge resets it to a fresh document.
AppManager& manager();

// Computes the shape and hands it to the model; the pointer stays valid while the model holds it.
template <class Shape>
BaseShape* addShape(BridgeModelInput& input, std::unique_ptr<Shape> shape) {
  shape->compute();
  BaseShape* made = shape.get();
  input.insertSectionShape(std::move(shape), -1);
  return made;
}

// What a benchmark may change in the bridge. The defaults are the bridge of the moving-load and
// checks benchmarks.
struct BridgeLayout {
  double spanLength = 100.0;
  int resultsPerSpan = 20;
  // Each bent's two columns stand this far either side of its axis.
  double columnOffset = 12.0;
  // A pin at the first abutment instead of its default connection.
  bool pinnedStart = false;
  // Runs last, on the finished bridge and its spans in order: tendons, bar rows, settings.
  std::function<void(BridgeModel&, const std::vector<Span*>&)> finish;
};

// A fresh document with a bridge of n spans: a solid 30 x 6 ft rectangular girder, abutments at
// the ends, a bent of two round 5 ft columns between each two spans, one concrete.
BridgeModel& buildBridge(int spans, const BridgeLayout& layout = {});

// A finish for the layout: one strand material and a tendon on a single parabolic path in every
// span (ordinates 2, 4.5 and 2 ft), stressed alternately at both ends and at the start, with the
// cables discretised every 2 ft.
void addParabolicTendons(BridgeModel& model, const std::vector<Span*>& spans);

// The document's analysis up to the solved FE model, as the analysis driver runs it; only the FE
// build and solve are timed.
std::unique_ptr<SplineModel> solve(BridgeModel& model, double& seconds);

struct SolvedBridge {
  BridgeModel* model = nullptr;
  std::unique_ptr<SplineModel> structure;
  // The quickest of the rounds: the machine may be shared, and that round is the least disturbed.
  double feSeconds = 0.0;
};

// The bridge built and solved `rounds` times; the last document and its solve are kept.
SolvedBridge solveBest(int spans, int rounds);

// The result points along the spans, in order.
std::vector<BridgePoint*> spanPoints(const BridgeModel& model);

// The support positions along the bridge, which the loader needs to place the lane.
void placeSupports(InfluenceLoader& loader, const BridgeModel& model);

// The document's HL-93 design truck, tandem and lane.
struct HL93 {
  LongTruck* truck = nullptr;
  LongTruck* tandem = nullptr;
  LaneLoad* lane = nullptr;
};
HL93 designLoads();

// The influence components the engine places loads on.
constexpr int kVY = 1;
constexpr int kMZ = 5;

}  // namespace bench
