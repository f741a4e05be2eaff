// The exact search's records and its choice between the truck's two directions. A placement is
// chosen on the value its record gives: every axle's read times its weight, summed in one total
// in axle order. The sweeps sum the same reads by set and from knot to knot, a rounding or so
// apart (and, where they read between knots on a line steeper than its positions' rounding, more):
// a placement that they find near the best is read again as it would be recorded and compared on
// that, so that the value returned is the one the choice was made on, and a search never returns
// less than a placement it recorded.
#include <cmath>
#include <limits>

#include "loadanalysis/InfluenceLoaderEngine.h"
#include "spec/LongTruck.h"

double InfluenceLoaderEngine::addSetReads(const AxleGroup& group, double lead, bool after, double total,
                                          double limit, double floor, TruckResponse* out,
                                          std::size_t at) const {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const std::size_t m = group.weights.size();
  for (std::size_t j = 0; j < m; ++j) {
    int counted = 0;
    const double contribution =
        group.weights[j] *
        readSide(lead, group.offsets[j], after, counted, j == 0 ? limit : kNone, j + 1 == m ? floor : -kNone);
    total += contribution;
    if (out != nullptr) {
      out->axleResponses[at + j] = contribution;
      out->axlePositions[at + j] = lead + group.offsets[j];
      out->axleCounted[at + j] = counted;
    }
  }
  return total;
}

double InfluenceLoaderEngine::recordedScore(const ExactBest& placement) const {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  double total =
      addSetReads(front_, placement.lead, placement.frontAfter, 0.0, kNone, placement.frontFloor, nullptr, 0);
  if (twoSets_ && !rear_.empty())
    total = addSetReads(rear_, placement.rearLead, placement.rearAfter, total, placement.rearLimit, -kNone,
                        nullptr, 0);
  return extremeSense_ == live_search::Sense::greatest ? total : -total;
}

double InfluenceLoaderEngine::recordedSetScore(const ExactSet& set, double lead, bool after) const {
  const double total = addSetReads(*set.group, lead, after, 0.0, leadLimit_, trailFloor_, nullptr, 0);
  return extremeSense_ == live_search::Sense::greatest ? total : -total;
}

void InfluenceLoaderEngine::recordExact(const ExactBest& best, TruckResponse& out) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const bool rear = twoSets_ && !rear_.empty();
  const std::size_t m = front_.weights.size() + (rear ? rear_.weights.size() : 0);
  out.truck = nullptr;
  out.forward = true;
  out.factored = false;
  out.factor = 1.0;
  out.axleResponses.resize(m);
  out.axlePositions.resize(m);
  out.axleCounted.resize(m);
  // Summed as recordedScore sums it: the value is the one the placement was chosen on.
  double total = addSetReads(front_, best.lead, best.frontAfter, 0.0, kNone, best.frontFloor, &out, 0);
  if (rear)
    total = addSetReads(rear_, best.rearLead, best.rearAfter, total, best.rearLimit, -kNone, &out,
                        front_.weights.size());
  out.value = total;
}

TruckResponse InfluenceLoaderEngine::loadTruck(LongTruck& truck) {
  checkTruck(truck);
  searchBothWays(truck, -std::numeric_limits<double>::infinity());
  return best_;
}

bool InfluenceLoaderEngine::mayBeSymmetric() const {
  // Reversed, a truck of one or two sets of axles has its last axle first: where the first and the
  // last weigh differently, the weights do not read the same both ways.
  if (numSets_ == 1 && !front_.weights.empty()) return front_.weights.front() == front_.weights.back();
  if (numSets_ == 2 && !front_.weights.empty() && !rear_.weights.empty())
    return front_.weights.front() == rear_.weights.back();
  return true;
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
  if (selectedX().empty()) return false;
  // A truck with a reach about interior supports sees its mask; any other the whole line.
  maskNearInteriorSupports();
  if (!current_.reads.range.valid) buildRangeTable();
  // Forward first; reversed only where its recorded score is strictly higher. Each direction's
  // answer is the first of its placements by recorded score and leads, found whatever order its
  // sweeps take; a floor leaves out what records below it and changes nothing else, so the
  // reversed search finds every placement that ties or beats the forward one as its own search
  // finds it.
  readGroups(truck, true);
  const ExactBest forward = searchTruck(floor, true);
  if (forward.found) {
    recordExact(forward, best_);
    best_.truck = &truck;
    best_.forward = true;
  }
  if (mayBeSymmetric() && truck.isSymmetric()) return forward.found;
  readGroups(truck, false);
  const ExactBest reversed = searchTruck(forward.found ? forward.score : floor, true);
  if (reversed.found && (!forward.found || reversed.score > forward.score)) {
    recordExact(reversed, best_);
    best_.truck = &truck;
    best_.forward = false;
  }
  return forward.found || reversed.found;
}

bool InfluenceLoaderEngine::loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found) {
  checkTruck(truck);
  const double sign = extremeSense_ == live_search::Sense::greatest ? 1.0 : -1.0;
  double floor = -std::numeric_limits<double>::infinity();
  if (std::isfinite(bar) && !selectedX().empty()) {
    // A placement's score is its recorded value (or its negative), so a floor at the bar would do;
    // a little below it costs nothing and leaves the bar's own rounding out of the question.
    maskNearInteriorSupports();
    if (!current_.reads.range.valid) buildRangeTable();
    readGroups(truck, true);
    const double slack = boundSlack(front_) + (twoSets_ ? boundSlack(rear_) : 0.0);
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
  checkTruck(truck);
  TruckResponse found;
  if (selectedX().empty()) return found;
  maskNearInteriorSupports();
  if (!current_.reads.range.valid) buildRangeTable();
  readGroups(truck, forward);
  const ExactBest best = searchTruck(-std::numeric_limits<double>::infinity(), true);
  if (!best.found) return found;
  recordExact(best, found);
  found.truck = &truck;
  found.forward = forward;
  return found;
}
