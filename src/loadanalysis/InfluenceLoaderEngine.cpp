// The engine's answers to the loader's interface, handed to the rooms it owns: the lines and the
// selection to the selected line, a truck's extreme to the exact search in either direction, the
// walks to the stepped walk, the other components' responses to the companions.
#include "loadanalysis/InfluenceLoaderEngine.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "loadanalysis/SteppedTruckWalk.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

InfluenceLoaderEngine::InfluenceLoaderEngine() {
  search_.setRearSweepsLimited([this] { return limitsRearSweeps(); });
}

InfluenceLoaderEngine::~InfluenceLoaderEngine() = default;

// ---- Lines and selection

void InfluenceLoaderEngine::setSupportPositions(const std::vector<double>& positions) {
  line_.setSupportPositions(positions);
}

void InfluenceLoaderEngine::setInteriorSupportReach(double halfWidth) {
  interiorSupportReach_ = halfWidth;
}

void InfluenceLoaderEngine::clearInfluenceLines() {
  line_.clearInfluenceLines();
}

void InfluenceLoaderEngine::releaseInfluenceLines() {
  line_.releaseInfluenceLines();
}

void InfluenceLoaderEngine::addInfluenceLines(const std::vector<double>& positions,
                                              const std::vector<std::vector<double>>& lines) {
  line_.addInfluenceLines(positions, lines);
}

void InfluenceLoaderEngine::viewInfluenceLines(const std::vector<double>& positions,
                                               const std::vector<std::vector<double>>& lines) {
  line_.viewInfluenceLines(positions, lines);
}

void InfluenceLoaderEngine::selectLine(int component, live_search::LineMode lineMode,
                                       live_search::Sense extremeSense) {
  line_.selectLine(component, lineMode, extremeSense);
}

// ---- The exact search

bool InfluenceLoaderEngine::prepareSearch() {
  if (line_.selectedX().empty()) return false;
  // A truck with a reach about interior supports sees its mask; any other the whole line.
  maskNearInteriorSupports();
  if (!line_.reads().range.valid) line_.buildRangeTable();
  return true;
}

TruckResponse InfluenceLoaderEngine::loadTruck(LongTruck& truck) {
  TruckSets::checkTruck(truck);
  searchBothWays(truck, -std::numeric_limits<double>::infinity());
  return best_;
}

bool InfluenceLoaderEngine::searchBothWays(LongTruck& truck, double floor) {
  // Without any placement the default record is the answer: its fields as a new record's, the
  // lists emptied but keeping their room for the next record.
  best_.truck = nullptr;
  best_.forward = true;
  best_.value = 0.0;
  best_.axleResponses.clear();
  best_.axlePositions.clear();
  best_.axleCounted.clear();
  best_.factored = false;
  best_.factor = 1.0;
  if (!prepareSearch()) return false;
  // Forward first; reversed only where its recorded score is strictly higher. Each direction's
  // answer is the first of its placements by recorded score and leads, found whatever order its
  // sweeps take; a floor leaves out what records below it and changes nothing else, so the
  // reversed search finds every placement that ties or beats the forward one as its own search
  // finds it.
  sets_.read(truck, true);
  const ExactTruckSearch::ExactBest forward = search_.search(line_, sets_, floor);
  if (forward.found) {
    search_.record(line_, sets_, forward, best_);
    best_.truck = &truck;
    best_.forward = true;
  }
  if (sets_.mayBeSymmetric() && truck.isSymmetric()) return forward.found;
  sets_.read(truck, false);
  const ExactTruckSearch::ExactBest reversed =
      search_.search(line_, sets_, forward.found ? forward.score : floor);
  if (reversed.found && (!forward.found || reversed.score > forward.score)) {
    search_.record(line_, sets_, reversed, best_);
    best_.truck = &truck;
    best_.forward = false;
  }
  return forward.found || reversed.found;
}

bool InfluenceLoaderEngine::loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found) {
  TruckSets::checkTruck(truck);
  const double sign = line_.extremeSense() == live_search::Sense::greatest ? 1.0 : -1.0;
  double floor = -std::numeric_limits<double>::infinity();
  if (std::isfinite(bar) && !line_.selectedX().empty()) {
    // A placement's score is its recorded value (or its negative), so a floor at the bar would do;
    // a little below it costs nothing and leaves the bar's own rounding out of the question.
    prepareSearch();
    sets_.read(truck, true);
    const double slack = ExactTruckSearch::boundSlack(line_, sets_.front) +
                         (sets_.twoSets ? ExactTruckSearch::boundSlack(line_, sets_.rear) : 0.0);
    floor = sign * bar - 2.0 * slack - 1e-15 * std::fabs(bar);
  }
  if (searchBothWays(truck, floor)) {
    found = best_;
    return true;
  }
  // Nothing scores at the floor. Where the default record's 0.0 does not pass bar, neither does
  // the answer; otherwise the answer is the default record only where no placement exists at all.
  if (!(sign * bar < 0.0) || floor == -std::numeric_limits<double>::infinity()) {
    found = best_;
    return floor == -std::numeric_limits<double>::infinity();
  }
  searchBothWays(truck, -std::numeric_limits<double>::infinity());
  found = best_;
  return true;
}

TruckResponse InfluenceLoaderEngine::loadTruckOneWay(LongTruck& truck, bool forward) {
  TruckSets::checkTruck(truck);
  TruckResponse found;
  if (!prepareSearch()) return found;
  sets_.read(truck, forward);
  const ExactTruckSearch::ExactBest best =
      search_.search(line_, sets_, -std::numeric_limits<double>::infinity());
  if (!best.found) return found;
  search_.record(line_, sets_, best, found);
  found.truck = &truck;
  found.forward = forward;
  return found;
}

// ---- The stepped walk

SteppedTruckWalk& InfluenceLoaderEngine::steppedWalk() {
  if (!walk_) walk_ = std::make_unique<SteppedTruckWalk>(line_, sets_);
  return *walk_;
}

std::vector<TruckResponse> InfluenceLoaderEngine::placeAxleSet(LongTruck& truck, int axleSet, double step) {
  SteppedTruckWalk& walk = steppedWalk();
  walk.checkWalk(truck, step);
  if (!line_.reads().jumpsMade) line_.makeJumpNodes();
  return walk.placeAxleSet(truck, axleSet, step);
}

std::vector<TruckResponse> InfluenceLoaderEngine::placeTruck(LongTruck& truck, bool forward, double step) {
  SteppedTruckWalk& walk = steppedWalk();
  walk.checkWalk(truck, step);
  // Every walk rebuilds the weights, so a truck without a reach after a low boy sees the whole line.
  maskNearInteriorSupports();
  sets_.read(truck, forward);
  if (!line_.reads().jumpsMade) line_.makeJumpNodes();
  return walk.placeTruck(truck, forward, step);
}

// ---- Lanes and the other components

LaneResponse InfluenceLoaderEngine::loadLane(LaneLoad& lane) {
  LaneResponse response;
  response.lane = &lane;
  const std::vector<double>& Y = line_.selectedY();
  const std::size_t n = line_.selectedX().size();
  if (n < 2 || (n == 2 && Y[0] == 0.0 && Y[1] == 0.0)) return response;
  const SelectedLine::LaneSum& sum = line_.laneSum();
  response.regionStarts = sum.regionStarts;
  response.regionEnds = sum.regionEnds;
  response.value = lane.getLaneLoadValue() * sum.area;
  return response;
}

TruckResponse InfluenceLoaderEngine::loadTruckOnComponent(int component, LongTruck& truck,
                                                          const TruckResponse& chosen) {
  return companions_.truckOnComponent(line_, component, truck, chosen);
}

LaneResponse InfluenceLoaderEngine::loadLaneOnComponent(int component, LaneLoad& lane,
                                                        const LaneResponse& chosen) {
  return companions_.laneOnComponent(line_, component, lane, chosen);
}
