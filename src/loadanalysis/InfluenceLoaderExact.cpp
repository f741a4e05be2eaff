// The exact extreme of a truck on the selected line: every placement that can be the extreme is
// one with an axle on a node, and a stretch of placements is passed over only where a bound shows
// it cannot hold a better one.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "loadanalysis/InfluenceLoaderEngine.h"
#include "spec/LongTruck.h"

namespace {

// A position this close to a node stands on it.
constexpr double kNodeTolerance = 1e-10;
// A stretch with at most this many node candidates is searched placement by placement.
constexpr std::size_t kLeafCandidates = 8;
// What rounding may add to a sum of axle reads, relative to the largest sum the set can make.
constexpr double kRoundingShare = 1e-12;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Beside a position by more than the node tolerance: an axle there reads one side of a jump.
constexpr double kSideStep = 4.0 * kNodeTolerance;

}  // namespace

// ---- Reads

void InfluenceLoaderEngine::buildRangeTable() {
  const std::size_t n = selectedX().size();
  RangeTable& t = range_;
  t.n = n;
  t.levels = n == 0 ? 0 : static_cast<int>(std::bit_width(n));
  t.high.resize(static_cast<std::size_t>(t.levels) * n);
  t.low.resize(static_cast<std::size_t>(t.levels) * n);
  t.highNode = 0;
  t.lowNode = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = nodes_[i].weighted;
    const double v = hasSign(w, lineMode_) ? w : 0.0;
    t.high[i] = v;
    t.low[i] = v;
    if (v > t.high[t.highNode]) t.highNode = i;
    if (v < t.low[t.lowNode]) t.lowNode = i;
  }
  for (int k = 1; k < t.levels; ++k) {
    const std::size_t half = std::size_t{1} << (k - 1);
    double* high = t.high.data() + static_cast<std::size_t>(k) * n;
    double* low = t.low.data() + static_cast<std::size_t>(k) * n;
    const double* highBelow = high - n;
    const double* lowBelow = low - n;
    for (std::size_t i = 0; i + (half << 1) <= n; ++i) {
      high[i] = std::max(highBelow[i], highBelow[i + half]);
      low[i] = std::min(lowBelow[i], lowBelow[i + half]);
    }
  }
  t.valid = true;
}

double InfluenceLoaderEngine::readAt(double x, bool preferHigh, int& counted) const {
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  counted = 0;
  if (n == 0 || x < X[0] - kNodeTolerance || x > X[n - 1] + kNodeTolerance) return 0.0;
  const std::size_t i = countBefore(x - kNodeTolerance);
  if (i < n && X[i] <= x + kNodeTolerance) {
    // On one node, or on several at one position: the side that favours the search. Past an end
    // of the line it reads nothing, so at an end that is a side too.
    bool have = false;
    double best = 0.0;
    std::size_t k = i;
    for (; k < n && X[k] <= x + kNodeTolerance; ++k) {
      const double w = nodes_[k].weighted;
      const bool sign = hasSign(w, lineMode_);
      const double v = sign ? w : 0.0;
      if (!have || (preferHigh ? v > best : v < best)) {
        best = v;
        counted = sign ? 1 : 0;
        have = true;
      }
    }
    if ((i == 0 || k == n) && (preferHigh ? 0.0 > best : 0.0 < best)) {
      best = 0.0;
      counted = 0;
    }
    return best;
  }
  // Inside the interval before node i (i is neither the first node nor past the last here).
  const double v = nodes_[i - 1].weighted + (x - X[i - 1]) * nodes_[i - 1].slope;
  const bool sign = hasSign(v, lineMode_);
  counted = sign ? 1 : 0;
  return sign ? v : 0.0;
}

double InfluenceLoaderEngine::boundSlack(const AxleGroup& group) const {
  double weights = 0.0;
  for (double w : group.weights) weights += std::fabs(w);
  double largest = 0.0;
  if (range_.n > 0)
    largest = std::max(std::fabs(range_.high[range_.highNode]), std::fabs(range_.low[range_.lowNode]));
  return kRoundingShare * weights * largest + std::numeric_limits<double>::denorm_min();
}

void InfluenceLoaderEngine::prepareExactSet(const AxleGroup& group, ExactSet& set) const {
  const double sign = extremeSense_ == 0 ? 1.0 : -1.0;
  set.group = &group;
  set.scoreWeights.resize(group.weights.size());
  for (std::size_t j = 0; j < group.weights.size(); ++j) set.scoreWeights[j] = sign * group.weights[j];
  const std::vector<double>& X = selectedX();
  double front = 0.0;
  double rear = 0.0;
  if (!group.offsets.empty()) {
    front = *std::max_element(group.offsets.begin(), group.offsets.end());
    rear = *std::min_element(group.offsets.begin(), group.offsets.end());
  }
  set.firstLead = X.empty() ? 0.0 : X.front() - front;
  set.lastLead = X.empty() ? 0.0 : X.back() - rear;
  set.offBefore = set.firstLead - 1.0;
  set.offAfter = set.lastLead + 1.0;
  set.slack = boundSlack(group);
}

double InfluenceLoaderEngine::scoreAt(const ExactSet& set, double x) const {
  const AxleGroup& group = *set.group;
  double score = 0.0;
  for (std::size_t j = 0; j < group.offsets.size(); ++j) {
    const double w = set.scoreWeights[j];
    int counted = 0;
    score += w * readAt(x + group.offsets[j], w >= 0.0, counted);
  }
  return score;
}

double InfluenceLoaderEngine::scoreBound(const ExactSet& set, double from, double to,
                                         std::size_t* candidates) const {
  const AxleGroup& group = *set.group;
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  const RangeTable& t = range_;
  double bound = 0.0;
  std::size_t count = 0;
  for (std::size_t j = 0; j < group.offsets.size(); ++j) {
    const double offset = group.offsets[j];
    const double a = from + offset;
    const double b = to + offset;
    // Wholly off the line the axle reads nothing.
    if (n == 0 || b < X[0] - kNodeTolerance || a > X[n - 1] + kNodeTolerance) continue;
    // The nodes within reach, and the one either side of them: a read between two nodes lies
    // between theirs.
    const std::size_t first = countBefore(a - kNodeTolerance);
    const std::size_t past = countNotAfter(b + kNodeTolerance);
    const std::size_t lo = first > 0 ? first - 1 : 0;
    const std::size_t hi = std::min(past, n - 1);
    const int k = static_cast<int>(std::bit_width(hi - lo + 1)) - 1;
    const std::size_t span = std::size_t{1} << k;
    const double* high = t.high.data() + static_cast<std::size_t>(k) * n;
    const double* low = t.low.data() + static_cast<std::size_t>(k) * n;
    double most = std::max(high[lo], high[hi + 1 - span]);
    double least = std::min(low[lo], low[hi + 1 - span]);
    // Off an end of the line, or at it, the axle may read nothing.
    if (a <= X[0] + kNodeTolerance || b >= X[n - 1] - kNodeTolerance) {
      most = std::max(most, 0.0);
      least = std::min(least, 0.0);
    }
    const double w = set.scoreWeights[j];
    bound += w >= 0.0 ? w * most : w * least;
    if (candidates != nullptr) count += countNotAfter(b) - countNotAfter(a);
  }
  if (candidates != nullptr) *candidates = count;
  return bound;
}

// ---- One axle set

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchSet(const ExactSet& set, double from, double to,
                                                                  double floor) {
  ExactBest best;
  const AxleGroup& group = *set.group;
  const std::vector<double>& X = selectedX();
  if (group.offsets.empty() || X.empty() || !(from <= to)) return best;
  // Candidates come in order of their lead positions: the first of equal scores stays.
  const auto consider = [&](double lead) {
    const double score = scoreAt(set, lead);
    if (best.found ? score > best.score : score >= floor) {
      best.found = true;
      best.score = score;
      best.lead = lead;
    }
  };
  consider(from);
  // Stretches of lead positions (from, to], searched from the first: the stack holds the later
  // halves under the earlier ones.
  std::vector<Stretch>& stack = stretches_;
  const std::size_t base = stack.size();
  stack.push_back({from, to});
  std::vector<double>& leads = leadCandidates_;
  while (stack.size() > base) {
    const Stretch s = stack.back();
    stack.pop_back();
    std::size_t count = 0;
    const double bound = scoreBound(set, s.from, s.to, &count) + set.slack;
    if (best.found ? bound <= best.score : bound < floor) continue;
    const double mid = s.from + 0.5 * (s.to - s.from);
    if (count > kLeafCandidates && mid > s.from && mid < s.to) {
      stack.push_back({mid, s.to});
      stack.push_back({s.from, mid});
      continue;
    }
    // Every lead that puts an axle on a node within the stretch.
    const std::size_t start = leads.size();
    for (const double offset : group.offsets) {
      const std::size_t past = countNotAfter(s.to + offset);
      for (std::size_t t = countNotAfter(s.from + offset); t < past; ++t) leads.push_back(X[t] - offset);
    }
    if (s.to == to) leads.push_back(to);
    std::sort(leads.begin() + static_cast<std::ptrdiff_t>(start), leads.end());
    double last = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = start; i < leads.size(); ++i) {
      if (leads[i] == last) continue;
      last = leads[i];
      consider(last);
    }
    leads.resize(start);
  }
  return best;
}

// ---- Whole trucks

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchTruck(double floor, bool inclusive) {
  ExactBest none;
  if (front_.empty() || selectedX().empty()) return none;
  if (!range_.valid) buildRangeTable();
  prepareExactSet(front_, exactFront_);
  ExactBest best;
  if (!twoSets_ || rear_.empty()) {
    // A start that the extreme reaches: the set with each axle on the best node.
    const std::vector<double>& X = selectedX();
    const double peak = X[extremeSense_ == 0 ? range_.highNode : range_.lowNode];
    double start = floor;
    for (const double offset : front_.offsets) start = std::max(start, scoreAt(exactFront_, peak - offset));
    best = searchSet(exactFront_, exactFront_.firstLead, exactFront_.lastLead, start);
    best.rearLead = 0.0;
  } else {
    prepareExactSet(rear_, exactRear_);
    best = exclusiveSpan_ ? searchExclusiveSpans(exactFront_, exactRear_, floor, inclusive)
                          : searchVariableSpacing(exactFront_, exactRear_, floor, inclusive);
  }
  if (!best.found || (inclusive ? best.score < floor : best.score <= floor)) return none;
  return best;
}

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchVariableSpacing(const ExactSet& front,
                                                                              const ExactSet& rear, double floor,
                                                                              bool inclusive) {
  // The front set's lead at x1, the rear set's at x2 = x1 - D with D within [dMin, dMax] (the
  // spacing plus the front set's length). For each x1 the best rear placement stands in the
  // window [x1 - dMax, x1 - dMin]: at an end of it or with an axle on a node. The extreme over x1
  // then stands with a front axle on a node, or with a rear axle on a node and the spacing at an
  // end of its range: between those the best total changes linearly or rises to either side.
  const double dMin = front_.length + minSpacing_;
  const bool unlimited = unlimitedSpacing_;
  const double dMax = unlimited ? kInfinity : front_.length + maxSpacing_;
  const double slack = front.slack + rear.slack;
  ExactBest best;
  const auto beats = [&](double score) {
    if (best.found) return score > best.score;
    return inclusive ? score >= floor : score > floor;
  };
  const auto rearWindow = [&](double x1, double& a, double& b) {
    b = x1 - dMin;
    a = unlimited ? std::min(rear.offBefore, b) : x1 - dMax;
  };
  const auto tryFront = [&](double x1) {
    const double f = scoreAt(front, x1);
    double a = 0.0;
    double b = 0.0;
    rearWindow(x1, a, b);
    const double bar = best.found ? best.score : floor;
    if (f + scoreBound(rear, a, b, nullptr) + slack < bar) return;
    const ExactBest r = searchSet(rear, a, b, bar - f - slack);
    if (r.found && beats(f + r.score)) best = {true, f + r.score, x1, r.lead};
  };
  // Starts that the extreme reaches: an axle of either set on the best node, the other set at
  // the least spacing.
  const std::vector<double>& X = selectedX();
  const double peak = X[extremeSense_ == 0 ? range_.highNode : range_.lowNode];
  double start = inclusive ? floor : std::nextafter(floor, kInfinity);
  for (const double offset : front.group->offsets) {
    const double x1 = peak - offset;
    start = std::max(start, scoreAt(front, x1) + scoreAt(rear, x1 - dMin));
  }
  for (const double offset : rear.group->offsets) {
    const double x2 = peak - offset;
    start = std::max(start, scoreAt(front, x2 + dMin) + scoreAt(rear, x2));
  }
  floor = start;
  inclusive = true;

  const double from = std::min(front.firstLead, rear.firstLead + dMin) - 1.0;
  const double to = std::max(front.lastLead, rear.lastLead + (unlimited ? dMin : dMax));
  std::vector<Stretch>& stack = outerStretches_;
  stack.clear();
  stack.push_back({from, to});
  std::vector<double>& leads = outerCandidates_;
  while (!stack.empty()) {
    const Stretch s = stack.back();
    stack.pop_back();
    std::size_t frontCount = 0;
    std::size_t nearCount = 0;
    std::size_t farCount = 0;
    double bound = scoreBound(front, s.from, s.to, &frontCount) + slack;
    const double nearFrom = s.from - dMin;
    const double nearTo = s.to - dMin;
    if (unlimited) {
      bound += scoreBound(rear, std::min(rear.offBefore, nearFrom), nearTo, nullptr);
      scoreBound(rear, nearFrom, nearTo, &nearCount);
    } else {
      bound += scoreBound(rear, s.from - dMax, nearTo, nullptr);
      scoreBound(rear, nearFrom, nearTo, &nearCount);
      scoreBound(rear, s.from - dMax, s.to - dMax, &farCount);
    }
    if (best.found ? bound <= best.score : bound < floor) continue;
    const std::size_t count = frontCount + nearCount + farCount;
    const double mid = s.from + 0.5 * (s.to - s.from);
    if (count > kLeafCandidates && mid > s.from && mid < s.to) {
      stack.push_back({mid, s.to});
      stack.push_back({s.from, mid});
      continue;
    }
    leads.clear();
    for (const double offset : front.group->offsets) {
      const std::size_t past = countNotAfter(s.to + offset);
      for (std::size_t t = countNotAfter(s.from + offset); t < past; ++t) leads.push_back(X[t] - offset);
    }
    for (const double offset : rear.group->offsets) {
      const std::size_t past = countNotAfter(nearTo + offset);
      for (std::size_t t = countNotAfter(nearFrom + offset); t < past; ++t) leads.push_back(X[t] - offset + dMin);
      if (unlimited) continue;
      const std::size_t farPast = countNotAfter(s.to - dMax + offset);
      for (std::size_t t = countNotAfter(s.from - dMax + offset); t < farPast; ++t)
        leads.push_back(X[t] - offset + dMax);
    }
    std::sort(leads.begin(), leads.end());
    double last = std::numeric_limits<double>::quiet_NaN();
    for (const double lead : leads) {
      if (lead == last) continue;
      last = lead;
      tryFront(lead);
    }
  }
  if (unlimited) {
    // The front set gone past the end of the line, the rear set anywhere behind it.
    const double bar = best.found ? best.score : floor;
    const ExactBest r = searchSet(rear, rear.offBefore, rear.lastLead, bar - slack);
    if (r.found && beats(r.score)) best = {true, r.score, std::max(front.offAfter, r.lead + dMin), r.lead};
  }
  return best;
}

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchExclusiveSpans(const ExactSet& front,
                                                                             const ExactSet& rear, double floor,
                                                                             bool inclusive) {
  // The sets stand on either side of a support: the rear set's lead axle at or before it, the
  // front set's last axle at or past it. Before the first support the rear set may stand off the
  // line behind, past the last the front set off the line ahead.
  std::vector<double> supports;
  supports.push_back(-kInfinity);
  for (double s : supportPositions_)
    if (std::isfinite(s)) supports.push_back(s);
  std::sort(supports.begin() + 1, supports.end());
  supports.push_back(kInfinity);
  const double length = front_.length;
  const double slack = front.slack + rear.slack;
  ExactBest best;
  for (const double s : supports) {
    double frontFrom = front.offBefore;
    double frontTo = front.offAfter;
    // At a support the sets stand just either side of it: where the line jumps there, the rear
    // set's lead axle reads the side before it and the front set's last axle the side after.
    if (s == kInfinity) {
      frontFrom = front.offAfter;
    } else if (s != -kInfinity) {
      frontFrom = s + length + kSideStep;
      frontTo = std::max(frontTo, frontFrom);
    }
    double rearFrom = rear.offBefore;
    double rearTo = rear.offBefore;
    if (s == kInfinity) {
      rearTo = rear.offAfter;
    } else if (s != -kInfinity) {
      rearTo = s - kSideStep;
      rearFrom = std::min(rearFrom, rearTo);
    }
    const double bar = best.found ? best.score : floor;
    const double rearBound = scoreBound(rear, rearFrom, rearTo, nullptr);
    if (scoreBound(front, frontFrom, frontTo, nullptr) + rearBound + slack < bar) continue;
    const ExactBest f = searchSet(front, frontFrom, frontTo, bar - rearBound - slack);
    if (!f.found) continue;
    const ExactBest r = searchSet(rear, rearFrom, rearTo, bar - f.score - slack);
    if (!r.found) continue;
    const double total = f.score + r.score;
    const bool better = best.found ? total > best.score : (inclusive ? total >= floor : total > floor);
    if (better) best = {true, total, f.lead, r.lead};
  }
  return best;
}

void InfluenceLoaderEngine::recordSet(const AxleGroup& group, double lead, TruckResponse& out) const {
  const double sign = extremeSense_ == 0 ? 1.0 : -1.0;
  const std::size_t m = group.weights.size();
  out.truck = nullptr;
  out.forward = true;
  out.factored = false;
  out.factor = 1.0;
  out.axleResponses.resize(m);
  out.axlePositions.resize(m);
  out.axleCounted.resize(m);
  double value = 0.0;
  for (std::size_t j = 0; j < m; ++j) {
    const double w = group.weights[j];
    const double position = lead + group.offsets[j];
    int counted = 0;
    const double contribution = w * readAt(position, sign * w >= 0.0, counted);
    out.axleResponses[j] = contribution;
    out.axlePositions[j] = position;
    out.axleCounted[j] = counted;
    value += contribution;
  }
  out.value = value;
}

void InfluenceLoaderEngine::recordExact(const ExactBest& best, TruckResponse& out) {
  recordSet(front_, best.lead, out);
  if (!twoSets_ || rear_.empty()) return;
  recordSet(rear_, best.rearLead, rearRecord_);
  out.value += rearRecord_.value;
  out.axleResponses.insert(out.axleResponses.end(), rearRecord_.axleResponses.begin(),
                           rearRecord_.axleResponses.end());
  out.axlePositions.insert(out.axlePositions.end(), rearRecord_.axlePositions.begin(),
                           rearRecord_.axlePositions.end());
  out.axleCounted.insert(out.axleCounted.end(), rearRecord_.axleCounted.begin(), rearRecord_.axleCounted.end());
}

TruckResponse InfluenceLoaderEngine::loadTruck(LongTruck& truck, double /*step*/) {
  checkTruck(truck);
  // Without any placement the default record is the answer.
  best_ = TruckResponse();
  if (selectedX().empty()) return best_;
  // The low boy sees its mask; any other truck the whole line.
  maskNearInteriorSupports(truck);
  if (!range_.valid) buildRangeTable();
  // Forward first; reversed only where strictly better. Within one direction the first of equal
  // placements by lead position stays.
  readGroups(truck, true);
  const ExactBest forward = searchTruck(-kInfinity, true);
  if (forward.found) {
    recordExact(forward, best_);
    best_.truck = &truck;
    best_.forward = true;
  }
  if (truck.isSymmetric()) return best_;
  readGroups(truck, false);
  const ExactBest reversed = searchTruck(forward.found ? forward.score : -kInfinity, !forward.found);
  if (reversed.found) {
    recordExact(reversed, best_);
    best_.truck = &truck;
    best_.forward = false;
  }
  return best_;
}
