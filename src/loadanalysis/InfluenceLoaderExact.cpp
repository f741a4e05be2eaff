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

// A stretch with at most this many node candidates is searched placement by placement.
constexpr std::size_t kLeafCandidates = 8;
// A stretch with at most this many node candidates is swept whole.
constexpr std::size_t kSweptCandidates = 160;
// What rounding may add to a sum of axle reads, relative to the largest sum the set can make.
constexpr double kRoundingShare = 1e-12;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Beside a position by more than the node tolerance: an axle there reads one side of a jump.
constexpr double kSideStep = 4.0 * InfluenceLoaderEngine::kNodeTolerance;

}  // namespace

double InfluenceLoaderEngine::knotValueAt(const std::vector<Knot>& knots, double x, std::size_t& i) {
  while (i < knots.size() && knots[i].lead < x - kNodeTolerance) ++i;
  if (i < knots.size() && knots[i].lead <= x + kNodeTolerance && !std::isnan(knots[i].point))
    return knots[i].point;
  if (i < knots.size() && knots[i].lead <= x) ++i;
  if (i == 0) return 0.0;
  const Knot& k = knots[i - 1];
  return k.right + k.slope * (x - k.lead);
}

// ---- Reads

namespace {

// The reads of the nodes with the sign sought, block by block in one pass: each block's reads,
// their greatest and least from its start and to its end, and its own greatest and least; the
// nodes of the greatest and the least read over all (the first of equals).
template <int Mode, class NodeRecord>
void fillRangeBlocks(const NodeRecord* nodes, std::size_t n, std::size_t block,
                     double* reads, double* highBefore, double* lowBefore, double* highAfter, double* lowAfter,
                     double* blockHigh, double* blockLow, std::size_t& highNode, std::size_t& lowNode) {
  const auto read = [](double w) {
    if constexpr (Mode == 0) {
      return w > 0.0 ? w : 0.0;
    } else if constexpr (Mode == 1) {
      return w < 0.0 ? w : 0.0;
    } else if constexpr (Mode == 2) {
      return w;
    } else {
      // A mode that counts no sign reads nothing.
      (void)w;
      return 0.0;
    }
  };
  double highest = n > 0 ? read(nodes[0].weighted) : 0.0;
  double lowest = highest;
  std::size_t hn = 0;
  std::size_t ln = 0;
  for (std::size_t first = 0, b = 0; first < n; first += block, ++b) {
    const std::size_t past = std::min(n, first + block);
    double high = read(nodes[first].weighted);
    double low = high;
    for (std::size_t i = first; i < past; ++i) {
      const double v = read(nodes[i].weighted);
      reads[i] = v;
      if (v > highest) {
        highest = v;
        hn = i;
      }
      if (v < lowest) {
        lowest = v;
        ln = i;
      }
      high = std::max(high, v);
      low = std::min(low, v);
      highBefore[i] = high;
      lowBefore[i] = low;
    }
    blockHigh[b] = high;
    blockLow[b] = low;
    double after = reads[past - 1];
    double afterLow = after;
    for (std::size_t i = past; i-- > first;) {
      after = std::max(after, reads[i]);
      afterLow = std::min(afterLow, reads[i]);
      highAfter[i] = after;
      lowAfter[i] = afterLow;
    }
  }
  highNode = hn;
  lowNode = ln;
}

}  // namespace

void InfluenceLoaderEngine::buildRangeTable() {
  // The reads of the nodes, their greatest and least per block of nodes, and over 2^level blocks
  // from each block: a range of nodes is its whole blocks from the table and the nodes either
  // side of them one by one.
  const std::size_t n = selectedX().size();
  RangeTable& t = current_.reads.range;
  t.n = n;
  t.reads.resize(n);
  t.highNode = 0;
  t.lowNode = 0;
  const std::size_t blocks = (n + RangeTable::kBlock - 1) / RangeTable::kBlock;
  t.blocks = blocks;
  t.levels = blocks == 0 ? 0 : static_cast<int>(std::bit_width(blocks));
  t.high.resize(static_cast<std::size_t>(t.levels) * blocks);
  t.low.resize(static_cast<std::size_t>(t.levels) * blocks);
  t.highBefore.resize(n);
  t.lowBefore.resize(n);
  t.highAfter.resize(n);
  t.lowAfter.resize(n);
  const Node* nodes = current_.reads.nodes.data();
  const auto fill = [&]<int Mode>() {
    fillRangeBlocks<Mode>(nodes, n, RangeTable::kBlock, t.reads.data(), t.highBefore.data(), t.lowBefore.data(),
                          t.highAfter.data(), t.lowAfter.data(), t.high.data(), t.low.data(), t.highNode,
                          t.lowNode);
  };
  switch (lineMode_) {
    case 0:
      fill.template operator()<0>();
      break;
    case 1:
      fill.template operator()<1>();
      break;
    case 2:
      fill.template operator()<2>();
      break;
    default:
      fill.template operator()<3>();
      break;
  }
  for (int k = 1; k < t.levels; ++k) {
    const std::size_t half = std::size_t{1} << (k - 1);
    double* high = t.high.data() + static_cast<std::size_t>(k) * blocks;
    double* low = t.low.data() + static_cast<std::size_t>(k) * blocks;
    const double* highBelow = high - blocks;
    const double* lowBelow = low - blocks;
    for (std::size_t i = 0; i + (half << 1) <= blocks; ++i) {
      high[i] = std::max(highBelow[i], highBelow[i + half]);
      low[i] = std::min(lowBelow[i], lowBelow[i + half]);
    }
  }
  t.valid = true;
}

void InfluenceLoaderEngine::RangeTable::extremes(std::size_t lo, std::size_t hi, double& most,
                                                 double& least) const {
  const std::size_t loBlock = lo / kBlock;
  const std::size_t hiBlock = hi / kBlock;
  if (loBlock == hiBlock) {
    most = reads[lo];
    least = reads[lo];
    for (std::size_t i = lo + 1; i <= hi; ++i) {
      most = std::max(most, reads[i]);
      least = std::min(least, reads[i]);
    }
    return;
  }
  // From lo to the end of its block, from the start of hi's block to hi, and the blocks between.
  most = std::max(highAfter[lo], highBefore[hi]);
  least = std::min(lowAfter[lo], lowBefore[hi]);
  if (hiBlock > loBlock + 1) {
    const std::size_t first = loBlock + 1;
    const int k = static_cast<int>(std::bit_width(hiBlock - first)) - 1;
    const std::size_t span = std::size_t{1} << k;
    const double* h = high.data() + static_cast<std::size_t>(k) * blocks;
    const double* l = low.data() + static_cast<std::size_t>(k) * blocks;
    most = std::max({most, h[first], h[hiBlock - span]});
    least = std::min({least, l[first], l[hiBlock - span]});
  }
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
      const double w = current_.reads.nodes[k].weighted;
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
  const double v = current_.reads.nodes[i - 1].weighted + (x - X[i - 1]) * current_.reads.nodes[i - 1].slope;
  const bool sign = hasSign(v, lineMode_);
  counted = sign ? 1 : 0;
  return sign ? v : 0.0;
}

double InfluenceLoaderEngine::boundSlack(const AxleGroup& group) const {
  double weights = 0.0;
  for (double w : group.weights) weights += std::fabs(w);
  double largest = 0.0;
  if (current_.reads.range.n > 0)
    largest = std::max(std::fabs(current_.reads.range.reads[current_.reads.range.highNode]),
                       std::fabs(current_.reads.range.reads[current_.reads.range.lowNode]));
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
  const RangeTable& t = current_.reads.range;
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
    double most = 0.0;
    double least = 0.0;
    t.extremes(lo, hi, most, least);
    // Off an end of the line, or at it, the axle may read nothing.
    if (a <= X[0] + kNodeTolerance || b >= X[n - 1] - kNodeTolerance) {
      most = std::max(most, 0.0);
      least = std::min(least, 0.0);
    }
    const double w = set.scoreWeights[j];
    bound += w >= 0.0 ? w * most : w * least;
    // The nodes within reach: the candidates, give or take the ones at the tolerance.
    count += past - first;
  }
  if (candidates != nullptr) *candidates = count;
  return bound;
}

std::size_t InfluenceLoaderEngine::candidatesWithin(const ExactSet& set, double from, double to) const {
  std::size_t count = 0;
  for (const double offset : set.group->offsets)
    count += countNotAfter(to + offset) - countNotAfter(from + offset);
  return count;
}

void InfluenceLoaderEngine::mergeInPlace(std::vector<double>& values, std::size_t first) {
  // Both runs ascend; the merge goes through a buffer kept for its capacity.
  std::vector<double>& merged = mergeBuffer_;
  merged.resize(values.size());
  std::merge(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(first),
             values.begin() + static_cast<std::ptrdiff_t>(first), values.end(), merged.begin());
  values.swap(merged);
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

// ---- One axle set, swept

double InfluenceLoaderEngine::sweepTolerance(const ExactSet& set) const {
  // The sweep adds one rise per knot and is read afresh every few knots: its scores stay far
  // within this of the scores read at the knots. A knot stands for the placements within the node
  // tolerance of it, whose reads differ by the slope over that distance.
  double weights = 0.0;
  for (double w : set.scoreWeights) weights += std::fabs(w);
  return 1e3 * set.slack + 8.0 * weights * current_.reads.maxSlope * kNodeTolerance;
}

void InfluenceLoaderEngine::sweepSet(const ExactSet& set, double from, double to, std::vector<Knot>& knots) {
  // The sign sought fixed, so that a read is plain code.
  switch (lineMode_) {
    case 0:
      return sweepSetAs<0>(set, from, to, knots);
    case 1:
      return sweepSetAs<1>(set, from, to, knots);
    case 2:
      return sweepSetAs<2>(set, from, to, knots);
    default:
      return sweepSetAs<3>(set, from, to, knots);
  }
}

template <int Mode>
void InfluenceLoaderEngine::sweepSetAs(const ExactSet& set, double from, double to, std::vector<Knot>& knots) {
  const AxleGroup& group = *set.group;
  const std::size_t m = group.offsets.size();
  const std::size_t n = selectedX().size();
  if (m == 0 || n == 0) return;
  // Where the nodes stand, held apart from the lists the sweep writes.
  const double* X = selectedX().data();
  const Node* nodes = current_.reads.nodes.data();
  const double* offsets = group.offsets.data();
  const double* weights = set.scoreWeights.data();
  const auto read = [](double v) { return hasSign(v, Mode) ? v : 0.0; };
  // Each axle's next node and the interval it stands in (-1 before the line; n - 1 past it).
  sweepNext_.resize(m);
  sweepCurrent_.resize(m);
  sweepLead_.resize(m);
  std::size_t* next = sweepNext_.data();
  long* current = sweepCurrent_.data();
  // The lead at which each axle reaches its next node (+infinity past the line's end).
  double* reach = sweepLead_.data();
  const auto reachOf = [&](std::size_t j) { return next[j] < n ? X[next[j]] - offsets[j] : kInfinity; };
  const long last = static_cast<long>(n) - 1;
  // The score just after x and its slope, read afresh from where the axles stand.
  const auto readAfresh = [&](double x, double& value, double& slope) {
    value = 0.0;
    slope = 0.0;
    for (std::size_t j = 0; j < m; ++j) {
      const long i = current[j];
      if (i < 0 || i >= last) continue;
      const Node& node = nodes[i];
      value += weights[j] * read(node.weighted + (x + offsets[j] - node.x) * node.slope);
      slope += weights[j] * node.slope;
    }
  };
  for (std::size_t j = 0; j < m; ++j) {
    const std::size_t t = countNotAfter(from + offsets[j]);
    next[j] = t;
    current[j] = static_cast<long>(t) - 1;
    reach[j] = reachOf(j);
  }
  double value = 0.0;
  double slope = 0.0;
  readAfresh(from, value, slope);
  // Where the sweep starts: no candidate (it belongs to the stretch before), only the score after.
  knots.push_back({from, std::numeric_limits<double>::quiet_NaN(), value, slope});
  double x = from;
  std::size_t sinceRead = 0;
  constexpr std::size_t kReadAfresh = 64;
  for (;;) {
    double c = kInfinity;
    for (std::size_t j = 0; j < m; ++j) c = std::min(c, reach[j]);
    if (!(c <= to)) break;
    const double left = value + slope * (c - x);
    double point = left;
    double right = left;
    double rise = 0.0;
    // Every axle that reaches a node here (to the node tolerance) stands on it at this knot.
    for (std::size_t j = 0; j < m; ++j) {
      const std::size_t t0 = next[j];
      if (reach[j] > c + kNodeTolerance) continue;
      std::size_t t1 = t0;
      while (t1 + 1 < n && X[t1 + 1] == X[t0]) ++t1;
      const double w = weights[j];
      const bool high = w >= 0.0;
      const double before = t0 > 0 ? read(nodes[t0].weighted) : 0.0;
      const double slopeBefore = t0 > 0 ? nodes[t0 - 1].slope : 0.0;
      const double after = t1 < n - 1 ? read(nodes[t1].weighted) : 0.0;
      const double slopeAfter = t1 < n - 1 ? nodes[t1].slope : 0.0;
      double on = read(nodes[t0].weighted);
      for (std::size_t t = t0 + 1; t <= t1; ++t) {
        const double v = read(nodes[t].weighted);
        on = high ? std::max(on, v) : std::min(on, v);
      }
      if (t0 == 0 || t1 == n - 1) on = high ? std::max(on, 0.0) : std::min(on, 0.0);
      point += w * (on - before);
      right += w * (after - before);
      rise += w * (slopeAfter - slopeBefore);
      next[j] = t1 + 1;
      current[j] = static_cast<long>(t1);
      reach[j] = reachOf(j);
    }
    x = c;
    value = right;
    slope += rise;
    if (++sinceRead == kReadAfresh) {
      readAfresh(x, value, slope);
      sinceRead = 0;
    }
    knots.push_back({c, point, value, slope});
  }
}

template <class Bound, class Sweep>
void InfluenceLoaderEngine::searchStretches(const Bound& bound, const Sweep& sweep, double from, double to, double bar,
                                            double near) {
  // Best first: the stretch of lead positions (from, to] with the highest bound is split, or
  // swept when it holds few candidates. What a sweep finds, less what its scores may be off by,
  // the extreme reaches: a stretch whose bound falls below that is never swept.
  // Kept for its capacity; a sweep's own searches (bestSweptWithin) run while it is in use.
  std::vector<OpenStretch> heap;
  heap.swap(openStretches_);
  heap.clear();
  std::size_t count = 0;
  const double top = bound(from, to, count);
  if (top >= bar) heap.push_back({top, count, from, to});
  struct Restore {
    std::vector<OpenStretch>& heap;
    std::vector<OpenStretch>& kept;
    ~Restore() {
      if (heap.capacity() > kept.capacity()) heap.swap(kept);
    }
  } restore{heap, openStretches_};
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end());
    const OpenStretch s = heap.back();
    heap.pop_back();
    if (s.bound < bar) break;
    const double mid = s.from + 0.5 * (s.to - s.from);
    if (s.count > kSweptCandidates && mid > s.from && mid < s.to) {
      for (const auto& [lo, hi] : {std::pair{s.from, mid}, std::pair{mid, s.to}}) {
        std::size_t n = 0;
        const double b = bound(lo, hi, n);
        if (b < bar) continue;
        heap.push_back({b, n, lo, hi});
        std::push_heap(heap.begin(), heap.end());
      }
      continue;
    }
    bar = std::max(bar, sweep(s.from, s.to) - near);
  }
}

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchSweptSet(const ExactSet& set) {
  // A start that the extreme reaches: the set with each axle on the best node.
  const std::vector<double>& X = selectedX();
  const double peak = X[extremeSense_ == 0 ? current_.reads.range.highNode : current_.reads.range.lowNode];
  double start = -kInfinity;
  for (const double offset : set.group->offsets) start = std::max(start, scoreAt(set, peak - offset));
  std::vector<Knot>& knots = frontKnots_;
  knots.clear();
  const double near = 2.0 * sweepTolerance(set);
  searchStretches([&](double from, double to,
                      std::size_t& count) { return scoreBound(set, from, to, &count) + set.slack; },
                  [&](double from, double to) {
                    const std::size_t first = knots.size();
                    sweepSet(set, from, to, knots);
                    double most = -kInfinity;
                    for (std::size_t i = first; i < knots.size(); ++i)
                      if (!std::isnan(knots[i].point)) most = std::max(most, knots[i].point);
                    return most;
                  },
                  set.offBefore, set.offAfter, start, near);
  // The stretches were swept best first: the knots near the best are read afresh in order.
  std::sort(knots.begin(), knots.end(), [](const Knot& a, const Knot& b) { return a.lead < b.lead; });
  ExactBest best;
  double most = -kInfinity;
  for (const Knot& k : knots)
    if (!std::isnan(k.point)) most = std::max(most, k.point);
  for (const Knot& k : knots) {
    if (std::isnan(k.point) || k.point < most - near) continue;
    const double score = scoreAt(set, k.lead);
    if (!best.found || score > best.score) best = {true, score, k.lead, 0.0};
  }
  return best;
}

// ---- Whole trucks

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchTruck(double floor, bool inclusive) {
  ExactBest none;
  if (front_.empty() || selectedX().empty()) return none;
  if (!current_.reads.range.valid) buildRangeTable();
  prepareExactSet(front_, exactFront_);
  ExactBest best;
  if (lineMode_ < 0 || lineMode_ > 2) {
    // A mode that counts no sign reads nothing anywhere.
    best = {true, 0.0, exactFront_.firstLead, exactFront_.firstLead - front_.length - minSpacing_};
  } else if (!twoSets_ || rear_.empty()) {
    best = searchSweptSet(exactFront_);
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
                                                                              const ExactSet& rear,
                                                                              double floor, bool inclusive) {
  // The front set's lead at x1, the rear set's at x2 = x1 - D with D within [dMin, dMax] (the
  // spacing plus the front set's length). For each x1 the best rear placement stands in the
  // window [x1 - dMax, x1 - dMin]: at an end of it or with an axle on a node. The extreme over x1
  // then stands with a front axle on a node, or with a rear axle on a node and the spacing at an
  // end of its range: between those the best total changes linearly or rises to either side.
  if (!unlimitedSpacing_) return searchBoundedSpacing(front, rear, floor, inclusive);
  // Unlimited, the window reaches back past the start of the line (the rear set off it reads
  // nothing): the best rear placement for x1 is the best of the rear set up to x1 - dMin. The
  // front set is swept stretch by stretch where the bound reaches, the rear set where a stretch
  // needs it. Past the end of the line the front set reads nothing: that is one placement, the
  // front set just off the line with the rear set at its best anywhere.
  const double dMin = front_.length + minSpacing_;
  const double slack = front.slack + rear.slack;
  const double near = 2.0 * (sweepTolerance(front) + sweepTolerance(rear));
  std::vector<Knot>& F = frontKnots_;
  std::vector<Knot>& R = rearKnots_;
  const double aloneBest = bestSweptWithin(rear, rear.offBefore, rear.offAfter);
  // A start the extreme reaches: the front set gone, the rear set at its best; and each front
  // axle on the best node with the rear set at the least spacing.
  const std::vector<double>& X = selectedX();
  const double peak = X[extremeSense_ == 0 ? current_.reads.range.highNode : current_.reads.range.lowNode];
  double start = aloneBest - near;
  for (const double offset : front.group->offsets) {
    const double x1 = peak - offset;
    start = std::max(start, scoreAt(front, x1) + scoreAt(rear, x1 - dMin));
  }
  std::vector<double>& x1s = fronts_;
  std::vector<double>& totals = totals_;
  std::vector<double>& rearBest = windowMax_;
  x1s.clear();
  totals.clear();
  rearBest.clear();
  std::vector<double>& leads = outerCandidates_;
  double most = aloneBest;
  const auto sweepStretch = [&](double lo, double hi) {
    double leafMost = -kInfinity;
    // The rear set's best up to the stretch's first window.
    double running = bestSweptWithin(rear, rear.offBefore, std::max(rear.offBefore, lo - dMin));
    F.clear();
    R.clear();
    sweepSet(front, lo, hi, F);
    sweepSet(rear, lo - dMin, hi - dMin, R);
    leads.clear();
    for (const Knot& k : F)
      if (!std::isnan(k.point)) leads.push_back(k.lead);
    const std::size_t merged = leads.size();
    for (const Knot& k : R)
      if (!std::isnan(k.point)) leads.push_back(k.lead + dMin);
    mergeInPlace(leads, merged);
    leads.erase(std::unique(leads.begin(), leads.end()), leads.end());
    std::size_t fi = 0;
    std::size_t bi = 0;
    std::size_t added = 0;
    for (const double x1 : leads) {
      const double b = x1 - dMin;
      while (added < R.size() && R[added].lead <= b + kNodeTolerance) {
        if (!std::isnan(R[added].point)) running = std::max(running, R[added].point);
        ++added;
      }
      const double g = std::max(running, knotValueAt(R, b, bi));
      const double total = knotValueAt(F, x1, fi) + g;
      x1s.push_back(x1);
      totals.push_back(total);
      rearBest.push_back(g);
      most = std::max(most, total);
      leafMost = std::max(leafMost, total);
    }
    return leafMost;
  };
  const double from = std::min(front.offBefore, rear.offBefore + dMin);
  searchStretches(
      [&](double lo, double hi, std::size_t& count) {
        std::size_t frontCount = 0;
        const double bound = scoreBound(front, lo, hi, &frontCount) +
                             scoreBound(rear, std::min(rear.offBefore, hi - dMin), hi - dMin, nullptr);
        count = frontCount + candidatesWithin(rear, lo - dMin, hi - dMin);
        return bound + slack;
      },
      sweepStretch, from, front.offAfter, start, near);
  // The fronts near the best read afresh in order, each with the best rear placement of its
  // window read afresh.
  std::vector<std::size_t>& order = window_;
  order.clear();
  for (std::size_t c = 0; c < x1s.size(); ++c)
    if (totals[c] >= most - near) order.push_back(c);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x1s[a] < x1s[b]; });
  ExactBest best;
  const auto take = [&](double x1, double x2, double score) {
    const bool better = best.found ? score > best.score : (inclusive ? score >= floor : score > floor);
    if (better) best = {true, score, x1, x2};
  };
  const auto rearUpTo = [&](double b, double swept) {
    const double first = std::min(rear.offBefore, b);
    ExactBest r = searchSet(rear, first, b, swept - near);
    if (!r.found) r = searchSet(rear, first, b, -kInfinity);
    return r;
  };
  for (const std::size_t c : order) {
    const double x1 = x1s[c];
    const ExactBest r = rearUpTo(x1 - dMin, rearBest[c]);
    if (r.found) take(x1, r.lead, scoreAt(front, x1) + r.score);
  }
  if (aloneBest >= most - near) {
    const ExactBest r = rearUpTo(rear.offAfter, aloneBest);
    if (r.found) take(std::max(front.offAfter, r.lead + dMin), r.lead, r.score);
  }
  return best;
}

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::bestWithinWindow(const ExactSet& set, double from,
                                                                         double to) {
  // The window swept, and its ends and the knots near its best swept score read afresh: the
  // first of the best read so.
  std::vector<Knot>& knots = windowKnots_;
  knots.clear();
  sweepSet(set, from, to, knots);
  ExactBest best;
  const auto consider = [&](double lead) {
    const double score = scoreAt(set, lead);
    if (!best.found || score > best.score) best = {true, score, lead, 0.0};
  };
  double most = -kInfinity;
  for (const Knot& k : knots)
    if (!std::isnan(k.point)) most = std::max(most, k.point);
  const double near = 2.0 * sweepTolerance(set);
  consider(from);
  for (const Knot& k : knots)
    if (!std::isnan(k.point) && k.point >= most - near) consider(k.lead);
  consider(to);
  return best;
}

double InfluenceLoaderEngine::bestSweptWithin(const ExactSet& set, double from, double to) {
  // The best swept score of the set with its lead within (from, to], to itself read afresh, and
  // nothing (the set off the line before from) when from is off the line.
  std::vector<Knot>& knots = windowKnots_;
  double most = scoreAt(set, to);
  if (from <= set.offBefore) most = std::max(most, scoreAt(set, from));
  if (!(from < to)) return most;
  const double near = 2.0 * sweepTolerance(set);
  searchStretches(
      [&](double lo, double hi, std::size_t& count) { return scoreBound(set, lo, hi, &count) + set.slack; },
      [&](double lo, double hi) {
        knots.clear();
        sweepSet(set, lo, hi, knots);
        double leaf = -kInfinity;
        for (const Knot& k : knots)
          if (!std::isnan(k.point)) leaf = std::max(leaf, k.point);
        most = std::max(most, leaf);
        return leaf;
      },
      from, to, most, near);
  return most;
}

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchBoundedSpacing(const ExactSet& front,
                                                                             const ExactSet& rear,
                                                                             double floor, bool inclusive) {
  // As searchVariableSpacing, over the stretches of front leads whose bound (the front set's
  // over the stretch, the rear set's over every window of it) reaches a placement found at the
  // start: each axle of either set on the best node, the other set at the least spacing.
  const double dMin = front_.length + minSpacing_;
  const double dMax = front_.length + maxSpacing_;
  const double slack = front.slack + rear.slack;
  const std::vector<double>& X = selectedX();
  const double peak = X[extremeSense_ == 0 ? current_.reads.range.highNode : current_.reads.range.lowNode];
  double start = -kInfinity;
  for (const double offset : front.group->offsets) {
    const double x1 = peak - offset;
    start = std::max(start, scoreAt(front, x1) + scoreAt(rear, x1 - dMin));
  }
  for (const double offset : rear.group->offsets) {
    const double x2 = peak - offset;
    start = std::max(start, scoreAt(front, x2 + dMin) + scoreAt(rear, x2));
  }
  const double from = std::min(front.offBefore, rear.offBefore + dMin);
  const double to = std::max(front.offAfter, rear.offAfter + dMax);
  std::vector<Knot>& F = frontKnots_;
  std::vector<Knot>& R = rearKnots_;
  // Every front lead tried, with its swept total and the swept best of its window.
  std::vector<double>& x1s = fronts_;
  std::vector<double>& totals = totals_;
  std::vector<double>& rearBest = windowMax_;
  x1s.clear();
  totals.clear();
  rearBest.clear();
  std::vector<double>& leads = outerCandidates_;
  std::vector<std::size_t>& window = window_;
  double most = -kInfinity;
  const auto sweepStretch = [&](double sFrom, double sTo) {
    const Stretch s{sFrom, sTo};
    double leafMost = -kInfinity;
    F.clear();
    R.clear();
    sweepSet(front, s.from, s.to, F);
    sweepSet(rear, s.from - dMax - 2.0 * kNodeTolerance, s.to - dMin, R);
    leads.clear();
    // Each list comes in order: they are merged.
    for (const Knot& k : F)
      if (!std::isnan(k.point)) leads.push_back(k.lead);
    for (const double d : {dMin, dMax}) {
      const std::size_t merged = leads.size();
      for (const Knot& k : R)
        if (!std::isnan(k.point) && k.lead + d > s.from && k.lead + d <= s.to) leads.push_back(k.lead + d);
      mergeInPlace(leads, merged);
    }
    leads.erase(std::unique(leads.begin(), leads.end()), leads.end());
    window.clear();
    std::size_t head = 0;
    std::size_t added = 0;
    std::size_t fi = 0;
    std::size_t ai = 0;
    std::size_t bi = 0;
    for (const double x1 : leads) {
      const double b = x1 - dMin;
      const double a = x1 - dMax;
      while (added < R.size() && R[added].lead <= b + kNodeTolerance) {
        if (std::isnan(R[added].point)) {
          ++added;
          continue;
        }
        while (window.size() > head && R[window.back()].point <= R[added].point) window.pop_back();
        window.push_back(added++);
      }
      while (head < window.size() && R[window[head]].lead < a - kNodeTolerance) ++head;
      double g = std::max(knotValueAt(R, b, bi), knotValueAt(R, a, ai));
      if (head < window.size()) g = std::max(g, R[window[head]].point);
      const double total = knotValueAt(F, x1, fi) + g;
      x1s.push_back(x1);
      totals.push_back(total);
      rearBest.push_back(g);
      most = std::max(most, total);
      leafMost = std::max(leafMost, total);
    }
    return leafMost;
  };
  const double near = 2.0 * (sweepTolerance(front) + sweepTolerance(rear));
  searchStretches(
      [&](double lo, double hi, std::size_t& count) {
        std::size_t frontCount = 0;
        const double bound =
            scoreBound(front, lo, hi, &frontCount) + scoreBound(rear, lo - dMax, hi - dMin, nullptr);
        count = frontCount + candidatesWithin(rear, lo - dMin, hi - dMin) +
                candidatesWithin(rear, lo - dMax, hi - dMax);
        return bound + slack;
      },
      sweepStretch, from, to, start, near);
  // The stretches were swept best first: the fronts near the best are read afresh in order.
  std::vector<std::size_t>& order = window_;
  order.clear();
  for (std::size_t c = 0; c < x1s.size(); ++c)
    if (totals[c] >= most - near) order.push_back(c);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x1s[a] < x1s[b]; });
  ExactBest best;
  for (const std::size_t c : order) {
    const double x1 = x1s[c];
    const ExactBest r = bestWithinWindow(rear, x1 - dMax, x1 - dMin);
    if (!r.found) continue;
    const double score = scoreAt(front, x1) + r.score;
    const bool better = best.found ? score > best.score : (inclusive ? score >= floor : score > floor);
    if (better) best = {true, score, x1, r.lead};
  }
  return best;
}

InfluenceLoaderEngine::ExactBest InfluenceLoaderEngine::searchExclusiveSpans(const ExactSet& front,
                                                                             const ExactSet& rear,
                                                                             double floor, bool inclusive) {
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
  out.axleCounted.insert(out.axleCounted.end(), rearRecord_.axleCounted.begin(),
                         rearRecord_.axleCounted.end());
}

TruckResponse InfluenceLoaderEngine::loadTruck(LongTruck& truck, double /*step*/) {
  checkTruck(truck);
  // Without any placement the default record is the answer.
  best_ = TruckResponse();
  if (selectedX().empty()) return best_;
  // The low boy sees its mask; any other truck the whole line.
  maskNearInteriorSupports(truck);
  if (!current_.reads.range.valid) buildRangeTable();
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

TruckResponse InfluenceLoaderEngine::loadTruckOneWay(LongTruck& truck, bool forward) {
  checkTruck(truck);
  TruckResponse found;
  if (selectedX().empty()) return found;
  maskNearInteriorSupports(truck);
  if (!current_.reads.range.valid) buildRangeTable();
  readGroups(truck, forward);
  const ExactBest best = searchTruck(-kInfinity, true);
  if (!best.found) return found;
  recordExact(best, found);
  found.truck = &truck;
  found.forward = forward;
  return found;
}
