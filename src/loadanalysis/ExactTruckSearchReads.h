/*
 * Turns a lead into influence values and sums them into the score a placement is compared on.
 * rawSides finds the value just before and just after an axle, readSide picks one and drops it if
 * its sign does not suit the line mode, and addSetReads weights and totals these over a set. The
 * two score functions run that same sum without writing a response. All of it reads the line and
 * sets currently selected on the search, so those must be set first.
 */
#pragma once

// What the exact search reads of one axle, and of a set as a record reads it, at a lead: the
// station it stands on and the side it arrives from. Inline where the sweeps and the records
// read them, at every knot and every candidate.
#include <cstddef>
#include <limits>
#include <vector>

#include "loadanalysis/ExactTruckSearch.h"

inline void ExactTruckSearch::rawSides(double lead, double offset, SideReads& reads, double limit,
                                       double floor) const {
  const std::vector<double>& X = selectedX();
  const long n = static_cast<long>(X.size());
  reads = SideReads();
  if (n == 0) return;
  const long at = lastReached(lead, offset, limit);
  if (at < 0) return;
  // Where several stations share the position, the before side reads the first and the after side
  // the last, which keeps a jump in the line.
  const long first = firstReachedWith(at, lead, offset);
  const long last = stationLast(at);
  const Node* nodes = line_->reads().nodes.data();
  // A station below floor does not count as stood on, even within tolerance; the axle is then read
  // on the slope beyond it.
  if (lead <= X[last] - offset + line_->reads().range.tolAt(static_cast<std::size_t>(last)) &&
      X[last] >= floor) {
    // On the station: the side the axle comes from; past an end of the line it reads nothing.
    if (first != 0) reads = {nodes[first].weighted, reads.after, true, false};
    if (last != n - 1) {
      reads.after = nodes[last].weighted;
      reads.onAfter = true;
    }
    return;
  }
  if (last == n - 1) return;
  // With a node at x 10, value 2 and slope 0.5, lead 8 and offset 4 put the axle at 12 and give 3
  // on both sides.
  const double v = nodes[last].weighted + (lead + offset - nodes[last].x) * nodes[last].slope;
  reads = {v, v, true, true};
}

inline double ExactTruckSearch::readSide(double lead, double offset, bool after, int& counted, double limit,
                                         double floor) const {
  SideReads reads;
  rawSides(lead, offset, reads, limit, floor);
  const double v = after ? reads.after : reads.before;
  counted = 0;
  if (!(after ? reads.onAfter : reads.onBefore) || !live_search::hasSign(v, lineMode())) return 0.0;
  counted = 1;
  return v;
}

inline void ExactTruckSearch::readSides(double lead, double offset, double& before, double& after) const {
  SideReads reads;
  rawSides(lead, offset, reads);
  before = live_search::hasSign(reads.before, lineMode()) ? reads.before : 0.0;
  after = live_search::hasSign(reads.after, lineMode()) ? reads.after : 0.0;
}

// The running total is passed in so that a second set continues the same floating-point sum;
// adding separate subtotals could round differently. Limit binds only the first axle and floor
// only the last, so a one-axle set gets both.
inline double ExactTruckSearch::addSetReads(const AxleGroup& group, double lead, bool after, double total,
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

inline double ExactTruckSearch::recordedScore(const ExactBest& placement) const {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  double total = addSetReads(sets().front, placement.lead, placement.frontAfter, 0.0, kNone,
                             placement.frontFloor, nullptr, 0);
  if (sets().twoSets && !sets().rear.empty())
    total = addSetReads(sets().rear, placement.rearLead, placement.rearAfter, total, placement.rearLimit,
                        -kNone, nullptr, 0);
  // Negated for the other sense, so a larger score is better either way: a total of -7 scores 7.
  return extremeSense() == live_search::Sense::greatest ? total : -total;
}

inline double ExactTruckSearch::recordedSetScore(const ExactSet& set, double lead, bool after) const {
  const double total = addSetReads(*set.group, lead, after, 0.0, leadLimit_, trailFloor_, nullptr, 0);
  return extremeSense() == live_search::Sense::greatest ? total : -total;
}
