// The exact extreme of a truck on the selected line. What an axle set gives is piecewise linear in
// the position of its lead axle, with a break wherever some axle stands on a node: its extreme is
// reached, or approached from one side, with an axle on a node. The search reads the set afresh at
// every such lead (each axle keeps its place on the line from one to the next), and passes over a
// stretch of leads only where a bound shows that it cannot hold a better placement; a two-set
// sweep passes over a vertex's rear reads (or all its vertices, or a middle below a floor) only
// where the most its sets' knots read, with their rounding, cannot make or tie the best.
#include "loadanalysis/ExactTruckSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

#include "loadanalysis/ExactTruckSearchReads.h"
#include "loadanalysis/LineModeReads.h"
#include "loadanalysis/RangeTableReads.h"
#include "spec/LongTruck.h"

namespace loader_exact {

using line_mode_reads::signedRead;
using line_mode_reads::withMode;
using live_search::LineMode;

// A stretch with at most this many node candidates is swept whole.
constexpr std::size_t kSweptCandidates = 160;
// A stretch with at most this many candidates is bounded linearly too.
constexpr std::size_t kLinearCandidates = 8 * kSweptCandidates;
// What rounding may add to a sum of axle reads, relative to the largest sum the set can make.
constexpr double kRoundingShare = 1e-12;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// No stretch narrower than this many lead tolerances is split: within it the sweep takes every
// knot in turn.
constexpr double kNarrowestTolerances = 64.0;
// The score of swept knots at lead x from both sides: a knot's own where x stands within the
// tolerance of it, else the straight line between the knots either side. i is where the reading
// of ascending leads has got to. The knots cover x. spread is how far the set's record at x may
// stand from that: 0.0 on a knot; between two, the rise from one to the other, within which the
// record lies (the score is linear there) however the positions of its axles round.
template <class Knots>
inline void knotValueAt(const Knots& knots, double x, double tol, std::size_t& i, double& before,
                        double& after, double& spread) {
  const std::size_t n = knots.size();
  spread = 0.0;
  while (i < n && knots[i].lead < x - tol) ++i;
  if (i < n && knots[i].lead <= x + tol) {
    before = knots[i].before;
    after = knots[i].after;
    return;
  }
  if (i == 0 || i == n) {
    before = after = i == 0 ? knots.front().before : knots.back().after;
    return;
  }
  const auto& a = knots[i - 1];
  const auto& b = knots[i];
  const double t = (x - a.lead) / (b.lead - a.lead);
  before = after = a.after + (b.before - a.after) * t;
  spread = std::fabs(b.before - a.after);
}

}  // namespace loader_exact

using loader_exact::kInfinity;

// ---- Reads

namespace loader_exact {

// signedRead for a mode known only when the line is read.
inline double signedReadIn(live_search::LineMode mode, double v) {
  return withMode(mode, [&]<LineMode Mode>() { return signedRead<Mode>(v); });
}

}  // namespace loader_exact

double ExactTruckSearch::rearLimitAt(const ExactSet& rear, double support) const {
  // The rear set's lead axle stands at the support at most, and on no record past it however near
  // (its position is its lead, with no rounding). A station at the support whose last record lies
  // past it stands on both sides: the lead may reach it only arriving from before, at its first
  // record.
  const std::vector<double>& X = selectedX();
  const double offset = rear.group->offsets.empty() ? 0.0 : rear.group->offsets.front();
  const long at = lastReached(support, offset, support + offset);
  if (at < 0) return support;
  const long first = stationFirst(at);
  const long last = stationLast(at);
  if (X[last] - offset > support) return std::min(support, X[first] - offset);
  return support;
}

// Out of line: every sweep asks them once per axle as it starts, and the sweeps are made
// with the reads of their knots and the growth of their knots inlined.
long ExactTruckSearch::lastReached(double lead, double offset, double limit) const {
  // Decided in lead positions, as the sweep's cursors decide it, each station within its own
  // tolerance: the position the index finds only starts the look, so that a lead within rounding
  // of a station never reads another.
  const std::vector<double>& X = selectedX();
  const long n = static_cast<long>(X.size());
  const RangeTable& t = reads().range;
  long at = static_cast<long>(countNotAfter(lead + offset + 2.0 * t.tol)) - 1;
  while (at >= 0 && (X[at] - offset > lead + t.tolAt(static_cast<std::size_t>(at)) || X[at] > limit)) --at;
  while (at + 1 < n && X[at + 1] - offset <= lead + t.tolAt(static_cast<std::size_t>(at + 1)) &&
         X[at + 1] <= limit)
    ++at;
  return at;
}

long ExactTruckSearch::firstReachedWith(long at, double lead, double offset) const {
  // The stations before at's that the axle reaches within their tolerance of the lead too: the
  // sweep reads them as one with at's (the lead's rounding tells them apart no better).
  const std::vector<double>& X = selectedX();
  const RangeTable& t = reads().range;
  long first = stationFirst(at);
  while (first > 0) {
    const long before = stationFirst(first - 1);
    if (X[before] - offset < lead - t.tolAt(static_cast<std::size_t>(before))) break;
    first = before;
  }
  return first;
}

double ExactTruckSearch::boundSlack(const SelectedLine& line, const AxleGroup& group) {
  double weights = 0.0;
  for (double w : group.weights) weights += std::fabs(w);
  double largest = 0.0;
  const RangeTable& t = line.reads().range;
  if (t.n > 0)
    largest = std::max(std::fabs(loader_exact::signedReadIn(t.mode, t.highest)),
                       std::fabs(loader_exact::signedReadIn(t.mode, t.lowest)));
  return loader_exact::kRoundingShare * weights * largest + std::numeric_limits<double>::denorm_min();
}

void ExactTruckSearch::prepareExactSet(const AxleGroup& group, ExactSet& set) const {
  const double sign = extremeSense() == live_search::Sense::greatest ? 1.0 : -1.0;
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
  set.reachKept = false;
}

double ExactTruckSearch::scoreBound(const ExactSet& set, double from, double to,
                                    std::size_t* candidates) const {
  const AxleGroup& group = *set.group;
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  const RangeTable& t = reads().range;
  const double gap = t.gap;
  double bound = 0.0;
  std::size_t count = 0;
  set.reachKept = false;
  set.reachFirst.resize(group.offsets.size());
  set.reachPast.resize(group.offsets.size());
  for (std::size_t j = 0; j < group.offsets.size(); ++j) {
    const double offset = group.offsets[j];
    const double a = from + offset;
    const double b = to + offset;
    // Wholly off the line the axle reads nothing.
    if (n == 0 || b < X[0] - gap || a > X[n - 1] + gap) continue;
    // The nodes within reach, and the one either side of them: a read between two nodes lies
    // between theirs.
    // Whole stations: an axle on one reads its first or its last record.
    std::size_t first = countBefore(a - gap);
    std::size_t past = countNotAfter(b + gap);
    if (first < n) first = t.firstOf[first];
    if (past > 0 && past < n) past = t.lastOf[past - 1] + 1;
    set.reachFirst[j] = first;
    set.reachPast[j] = past;
    const std::size_t lo = first > 0 ? first - 1 : 0;
    const std::size_t hi = std::min(past, n - 1);
    // The greatest read where the weight counts for the score, else the least (the sign part of a
    // read never falls as the read rises).
    const double w = set.scoreWeights[j];
    const Node* nodes = reads().nodes.data();
    double read = loader_exact::signedReadIn(
        t.mode, w >= 0.0 ? t.rangeRead<true>(nodes, lo, hi) : t.rangeRead<false>(nodes, lo, hi));
    // Off an end of the line, or at it, the axle may read nothing.
    if (a <= X[0] + gap || b >= X[n - 1] - gap) read = w >= 0.0 ? std::max(read, 0.0) : std::min(read, 0.0);
    bound += w * read;
    // The nodes within reach: the candidates, give or take the ones at the tolerance.
    count += past - first;
  }
  set.reachKept = true;
  set.reachFrom = from;
  set.reachTo = to;
  if (candidates != nullptr) *candidates = count;
  return bound;
}

void ExactTruckSearch::linearBound(const ExactSet& set, double from, double to, double& start,
                                   double& rise) const {
  // Each axle reads at most what it reads at its first position, plus its steepest rise times
  // the way it moves on, plus every step up on the way (and the least for a weight that counts
  // against the score). Positions within the tolerance of a station read the station: they may
  // stand that far ahead of where the slope would put them.
  const AxleGroup& group = *set.group;
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  const RangeTable& t = reads().range;
  const double gap = t.gap;
  start = 0.0;
  rise = 0.0;
  if (n == 0) return;
  // The nodes within reach as the plain bound of the same leads found them.
  const bool kept = set.reachKept && set.reachFrom == from && set.reachTo == to;
  for (std::size_t j = 0; j < group.offsets.size(); ++j) {
    const double a = from + group.offsets[j];
    const double b = to + group.offsets[j];
    if (b < X[0] - gap || a > X[n - 1] + gap) continue;
    double before = 0.0;
    double after = 0.0;
    readSides(from, group.offsets[j], before, after);
    std::size_t first = set.reachFirst[j];
    std::size_t past = set.reachPast[j];
    if (!kept) {
      first = countBefore(a - gap);
      past = countNotAfter(b + gap);
      if (first < n) first = t.firstOf[first];
      if (past > 0 && past < n) past = t.lastOf[past - 1] + 1;
    }
    double most = 0.0;
    double least = 0.0;
    if (first < past || first == 0 || past >= n) {
      const std::size_t lo = first > 0 ? first - 1 : 0;
      const std::size_t hi = std::min(past, n - 1);
      t.slopes(reads().nodes.data(), lo, hi, most, least);
    } else {
      t.slopes(reads().nodes.data(), first - 1, first - 1, most, least);
    }
    // Off the line the read is flat.
    if (a < X[0] + gap || b > X[n - 1] - gap) {
      most = std::max(most, 0.0);
      least = std::min(least, 0.0);
    }
    double risesToPast = 0.0;
    double fallsToPast = 0.0;
    double risesToFirst = 0.0;
    double fallsToFirst = 0.0;
    t.stepsBefore(past, risesToPast, fallsToPast);
    t.stepsBefore(first, risesToFirst, fallsToFirst);
    double rises = risesToPast - risesToFirst;
    double falls = fallsToPast - fallsToFirst;
    if (b >= X[n - 1] - gap) {
      const double last = reads().nodes[n - 1].weighted;
      const double signedLast = live_search::hasSign(last, lineMode()) ? last : 0.0;
      rises += std::max(-signedLast, 0.0);
      falls += std::max(signedLast, 0.0);
    }
    if (!(most >= -kInfinity) || most == -kInfinity) most = 0.0;
    if (least == kInfinity) least = 0.0;
    const double w = set.scoreWeights[j];
    const double margin = 2.0 * gap * std::max(std::fabs(most), std::fabs(least));
    if (w >= 0.0) {
      start += w * (std::max(before, after) + rises + margin);
      rise += w * most;
    } else {
      start += w * (std::min(before, after) - falls - margin);
      rise += w * least;
    }
  }
}

std::size_t ExactTruckSearch::candidatesWithin(const ExactSet& set, double from, double to) const {
  std::size_t count = 0;
  for (const double offset : set.group->offsets)
    count += countNotAfter(to + offset) - countNotAfter(from + offset);
  return count;
}

void ExactTruckSearch::mergeInPlace(std::vector<double>& values, std::size_t first) {
  // Both runs ascend; the merge goes through a buffer kept for its capacity.
  std::vector<double>& merged = mergeBuffer_;
  merged.resize(values.size());
  std::merge(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(first),
             values.begin() + static_cast<std::ptrdiff_t>(first), values.end(), merged.begin());
  values.swap(merged);
}

std::vector<ExactTruckSearch::Vertex>& ExactTruckSearch::mergeVertices(
    const LargePageVector<Knot>& front, double lo, double hi, const LargePageVector<Knot>& atMin, double dMin,
    const LargePageVector<Knot>* atMax, double dMax) {
  // Each vertex carries the knots it comes from, so that the sweeps read them as they were made:
  // a rear knot moved on by a spacing and back again may lie a rounding of the sum off its lead,
  // farther than any tolerance of the line where the spacing is longer than the line.
  //
  // The three runs ascend (a sweep's knots do, and a moved lead keeps their order), so they are
  // merged in one pass: the least lead first, and of equal leads the front knot, then the knot
  // moved on by dMin, then the one moved on by dMax, each run in its own order. The moved knots
  // within [lo, hi] stand together in their run.
  const auto movedRun = [&](const LargePageVector<Knot>* knots, double d, std::size_t& first,
                            std::size_t& past) {
    first = past = 0;
    if (knots == nullptr) return;
    const std::size_t n = knots->size();
    while (first < n && !((*knots)[first].lead + d >= lo)) ++first;
    past = first;
    while (past < n && (*knots)[past].lead + d <= hi) ++past;
  };
  std::size_t a = 0;
  std::size_t aPast = 0;
  std::size_t b = 0;
  std::size_t bPast = 0;
  movedRun(&atMin, dMin, a, aPast);
  movedRun(atMax, dMax, b, bPast);
  const std::size_t fPast = front.size();
  std::size_t f = 0;
  // Room for every knot, written in place (a vertex is left unset as the room grows).
  std::vector<Vertex>& vertices = pairVertices_;
  const std::size_t most = fPast + (aPast - a) + (bPast - b);
  if (vertices.size() < most) vertices.resize(most);
  Vertex* out = vertices.data();
  std::size_t kept = 0;
  // One vertex per lead, with every knot that puts it there; but two knots of one set that the
  // spacing's rounding moves onto one lead (knots a few roundings of the line apart, a spacing
  // longer than they are) stay two vertices, each read as its knot was made.
  const auto add = [&](double lead, int frontKnot, int nearKnot, int farKnot) {
    if (kept > 0) {
      Vertex& w = out[kept - 1];
      if (w.lead == lead && !(w.front >= 0 && frontKnot >= 0) && !(w.near >= 0 && nearKnot >= 0) &&
          !(w.far >= 0 && farKnot >= 0)) {
        if (w.front < 0) w.front = frontKnot;
        if (w.near < 0) w.near = nearKnot;
        if (w.far < 0) w.far = farKnot;
        return;
      }
    }
    out[kept++] = Vertex(lead, frontKnot, nearKnot, farKnot);
  };
  double fLead = f < fPast ? front[f].lead : kInfinity;
  double aLead = a < aPast ? atMin[a].lead + dMin : kInfinity;
  double bLead = b < bPast ? (*atMax)[b].lead + dMax : kInfinity;
  while (f < fPast || a < aPast || b < bPast) {
    if (f < fPast && fLead <= aLead && fLead <= bLead) {
      add(fLead, static_cast<int>(f), -1, -1);
      ++f;
      fLead = f < fPast ? front[f].lead : kInfinity;
    } else if (a < aPast && aLead <= bLead) {
      add(aLead, -1, static_cast<int>(a), -1);
      ++a;
      aLead = a < aPast ? atMin[a].lead + dMin : kInfinity;
    } else {
      add(bLead, -1, -1, static_cast<int>(b));
      ++b;
      bLead = b < bPast ? (*atMax)[b].lead + dMax : kInfinity;
    }
  }
  vertices.resize(kept);
  return vertices;
}

// ---- One axle set, swept

void ExactTruckSearch::sweepSet(const ExactSet& set, double from, double to, LargePageVector<Knot>& knots) {
  // The sign sought fixed, whether the stations have tolerances of their own (stations that stand
  // close), and whether a support limits the set (exclusive spans), so that a read is plain code.
  const bool close = !reads().range.tols.empty();
  const bool limited = leadLimit_ != kInfinity || trailFloor_ != -kInfinity;
  const auto as = [&]<live_search::LineMode Mode>() {
    if (close)
      return limited ? sweepSetAs<Mode, true, true>(set, from, to, knots)
                     : sweepSetAs<Mode, true, false>(set, from, to, knots);
    return limited ? sweepSetAs<Mode, false, true>(set, from, to, knots)
                   : sweepSetAs<Mode, false, false>(set, from, to, knots);
  };
  line_mode_reads::withMode(lineMode(), as);
}

template <live_search::LineMode Mode, bool Close, bool Limited>
void ExactTruckSearch::sweepSetAs(const ExactSet& set, double from, double to, LargePageVector<Knot>& knots) {
  const AxleGroup& group = *set.group;
  const std::size_t m = group.offsets.size();
  const long n = static_cast<long>(selectedX().size());
  if (m == 0 || n == 0) return;
  // The records stand where the selected positions do and hold where the next one stands: the
  // sweep reads nothing else of the line.
  const Node* nodes = reads().nodes.data();
  const double* offsets = group.offsets.data();
  const double* weights = set.scoreWeights.data();
  sweepCursors_.resize(m);
  AxleCursor* cursors = sweepCursors_.data();
  const RangeTable& range = reads().range;
  // Each station's tolerance: tol, unless stations stand close.
  const double tolAll = range.tol;
  const double* tols = range.tols.data();
  const auto tolAt = [&](long i) {
    if constexpr (Close)
      return tols[i];
    else
      return tolAll;
  };
  // The lead axle stands on no record past the limit: it never reaches one. The last stands on
  // none before the floor: past one it reads the line from it. Both are infinite unless Limited.
  const double limit = leadLimit_;
  const double floor = trailFloor_;
  // Where the axle reaches the next station, and within what of it a lead stands on it.
  const auto aim = [&](AxleCursor& c, std::size_t j) {
    if (c.next < n && !(Limited && j == 0 && nodes[c.next].x > limit)) {
      c.reach = nodes[c.next].x - offsets[j];
      c.reachTol = tolAt(c.next);
    } else {
      c.reach = kInfinity;
      c.reachTol = 0.0;
    }
  };
  // What axle j reads from where its cursor stands until it moves on: before the line nothing,
  // on its station (up to stay) the node on the side it comes from, past it the line from the
  // station's last node, past the line's end nothing.
  // hold reads it once the cursor has aimed at the next station (aim), settle aims too.
  const auto hold = [&](AxleCursor& c, std::size_t j) {
    const double offset = offsets[j];
    if (c.first < 0) {
      c.stay = kInfinity;
      c.onBefore = 0.0;
      c.onAfter = 0.0;
      c.between = false;
      return;
    }
    const double w = weights[j];
    const Node& node = nodes[c.last];
    c.stay = Limited && j + 1 == m && node.x < floor ? -kInfinity : node.x - offset + tolAt(c.last);
    c.onBefore = c.first > 0 ? w * line_mode_reads::signedRead<Mode>(nodes[c.first].weighted) : 0.0;
    c.between = c.last < n - 1;
    c.onAfter = c.between ? w * line_mode_reads::signedRead<Mode>(node.weighted) : 0.0;
    c.x = node.x;
    c.weighted = node.weighted;
    c.slope = node.slope;
  };
  const auto settle = [&](AxleCursor& c, std::size_t j) {
    aim(c, j);
    hold(c, j);
  };
  for (std::size_t j = 0; j < m; ++j) {
    AxleCursor& c = cursors[j];
    const long at = lastReached(from, offsets[j], j == 0 ? limit : kInfinity);
    if (at < 0) {
      c.first = -1;
      c.last = -1;
      c.next = 0;
    } else {
      c.first = firstReachedWith(at, from, offsets[j]);
      c.last = stationLast(at);
      c.next = c.last + 1;
    }
    settle(c, j);
  }
  // The lead at which the next axle reaches a station: the least reach after a knot, found as
  // the knot is read.
  double soonest = kInfinity;
  // The score at lead x from both sides, every axle moved on to the last station it reaches
  // within the station's tolerance: on it, it reads the node on the side it comes from. Stations
  // stand more than four of their tolerances apart, so where the lead is no coarser than the
  // records a knot moves an axle on by one station at most, and every station has a knot of its
  // own. An axle that reads nothing adds 0.0, which leaves the sums as they are (they start at
  // +0.0 and so are never -0.0).
  //
  // Where every station has the one tolerance, x plus it is the same for every axle: an axle
  // past the line's end reaches nothing (+infinity), whatever is added to x.
  const auto reaches = [&](const AxleCursor& c, double x, double xTol) {
    if constexpr (Close)
      return c.reach <= x + c.reachTol;
    else
      return c.reach <= xTol;
  };
  const auto evaluate = [&](double x) {
    double before = 0.0;
    double after = 0.0;
    double next = kInfinity;
    const double xTol = x + tolAll;
    for (std::size_t j = 0; j < m; ++j) {
      AxleCursor& c = cursors[j];
      if (reaches(c, x, xTol)) {
        // Stations the axle reaches at one lead within their tolerance (the rounding of x - o
        // where the offset is far longer than the records are apart) it reads as one: from before
        // the first record of the first, from after the last of the last.
        c.first = c.next;
        do {
          c.last = stationLast(c.next);
          c.next = c.last + 1;
          aim(c, j);
        } while (reaches(c, x, xTol));
        hold(c, j);
      }
      next = std::min(next, c.reach);
      if (x <= c.stay) {
        before += c.onBefore;
        after += c.onAfter;
      } else if (c.between) {
        const double v =
            weights[j] * line_mode_reads::signedRead<Mode>(c.weighted + (x + offsets[j] - c.x) * c.slope);
        before += v;
        after += v;
      }
    }
    soonest = next;
    return Knot{x, before, after};
  };
  knots.push_back(evaluate(from));
  double last = from;
  while (soonest <= to) {
    const double c = soonest;
    knots.push_back(evaluate(c));
    last = c;
  }
  if (to > last + range.knotTol) knots.push_back(evaluate(to));
}

template <class Bound, class Sweep>
void ExactTruckSearch::searchStretches(std::vector<OpenStretch>& heap, const Bound& bound, const Sweep& sweep,
                                       double from, double to, double floor, const ExactBest& best,
                                       double minWidth) {
  // Best first: the stretch of leads with the highest bound is split, or swept when it holds few
  // candidates or is narrow. A stretch whose bound cannot reach what the sweeps found is never
  // swept. Of stretches with equal bounds the one that starts first comes out first (OpenStretch),
  // whatever order they went in: the sweeps' order follows the stretches alone.
  heap.clear();
  const double narrowest = std::max(minWidth, loader_exact::kNarrowestTolerances * reads().range.tol);
  std::size_t count = 0;
  double part = 0.0;
  const double top = bound(from, to, count, part);
  if (mayImprove(best, top, from, floor)) heap.push_back({top, count, from, to, part});
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end());
    const OpenStretch s = heap.back();
    heap.pop_back();
    if (!mayImprove(best, s.bound, s.from, floor)) continue;
    const double mid = s.from + 0.5 * (s.to - s.from);
    if (s.count > loader_exact::kSweptCandidates && s.to - s.from > narrowest && mid > s.from && mid < s.to) {
      for (const auto& [lo, hi] : {std::pair{s.from, mid}, std::pair{mid, s.to}}) {
        std::size_t k = 0;
        double p = 0.0;
        const double b = bound(lo, hi, k, p);
        if (!mayImprove(best, b, lo, floor)) continue;
        heap.push_back({b, k, lo, hi, p});
        std::push_heap(heap.begin(), heap.end());
      }
      continue;
    }
    sweep(s.from, s.to, s.part);
  }
}

ExactTruckSearch::ExactBest ExactTruckSearch::searchSingle(const ExactSet& set, double lo, double hi,
                                                           bool loAfterOnly, bool hiBeforeOnly,
                                                           double floor) {
  ExactBest best;
  if (set.group->offsets.empty() || selectedX().empty() || !(lo <= hi)) return best;
  LargePageVector<Knot>& knots = singleKnots_;
  // The sweep sums a set's reads in axle order as its record does, so the two differ only where
  // they read the line otherwise (records a few roundings apart). The search compares the knots as
  // summed, and reads the best one's record: where that gives the sum, it is the answer; where not,
  // the search is made again reading the record of every knot that would come before the best as
  // summed, and compares those on their records.
  bool recordEach = false;
  const auto consider = [&](double score, double lead, bool after) {
    if (!improves(best, score, lead, 0.0, after, false, floor)) return;
    if (!recordEach) {
      best = {true, score, lead, 0.0, after, false};
      return;
    }
    const double recorded = recordedSetScore(set, lead, after);
    if (improves(best, recorded, lead, 0.0, after, false, floor))
      best = {true, recorded, lead, 0.0, after, false};
  };
  const auto search = [&] {
    searchStretches(
        singleHeap_,
        [&](double a, double b, std::size_t& count, double&) {
          const double bound = scoreBound(set, a, b, &count) + set.slack;
          // The linear bound only where the plain one does not settle the stretch, and near the
          // leaves, where the stretch is narrow enough for it to tell.
          if (!mayImprove(best, bound, a, floor) || count > loader_exact::kLinearCandidates) return bound;
          double start = 0.0;
          double rise = 0.0;
          linearBound(set, a, b, start, rise);
          return std::min(bound, start + std::max(0.0, rise * (b - a)) + set.slack);
        },
        [&](double a, double b, double) {
          knots.clear();
          sweepSet(set, a, b, knots);
          for (const Knot& k : knots) {
            if (!(loAfterOnly && k.lead == lo)) consider(k.before, k.lead, false);
            if (!(hiBeforeOnly && k.lead == hi)) consider(k.after, k.lead, true);
          }
        },
        lo, hi, floor, best, 0.0);
  };
  search();
  if (best.found && recordedSetScore(set, best.lead, best.frontAfter) != best.score) {
    recordEach = true;
    best = ExactBest();
    search();
  }
  return best;
}

// ---- Whole trucks

ExactTruckSearch::ExactBest ExactTruckSearch::searchTruck(double floor, bool inclusive) {
  ExactBest none;
  if (sets().front.empty() || selectedX().empty()) return none;
  prepareExactSet(sets().front, exactFront_);
  ExactBest best;
  if (lineMode() != live_search::LineMode::positivePart &&
      lineMode() != live_search::LineMode::negativePart && lineMode() != live_search::LineMode::wholeLine) {
    // A mode that counts no sign reads nothing anywhere.
    best = {
        true,  0.0,  exactFront_.firstLead, exactFront_.firstLead - sets().front.length - sets().minSpacing,
        false, false};
  } else if (!sets().twoSets || sets().rear.empty()) {
    best = searchSingle(exactFront_, exactFront_.offBefore, exactFront_.offAfter, false, false, floor);
  } else {
    prepareExactSet(sets().rear, exactRear_);
    if (sets().exclusiveSpan)
      best = searchExclusiveSpans(exactFront_, exactRear_, floor);
    else if (sets().unlimitedSpacing)
      best = searchUnlimitedSpacing(exactFront_, exactRear_, floor);
    else
      best = searchBoundedSpacing(exactFront_, exactRear_, floor);
  }
  if (!best.found || (inclusive ? best.score < floor : best.score <= floor)) return none;
  return best;
}

void ExactTruckSearch::WholeKnots::index() {
  const std::size_t n = knots.size();
  best.resize(n);
  for (std::size_t i = 0; i < n; ++i) best[i] = std::max(knots[i].before, knots[i].after);
  blocks = (n + kBlock - 1) / kBlock;
  blockBest.resize(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t start = b * kBlock;
    const std::size_t end = std::min(n, start + kBlock);
    std::size_t top = start;
    for (std::size_t i = start + 1; i < end; ++i)
      if (best[i] > best[top]) top = i;
    blockBest[b] = top;
  }
  levels = blocks == 0 ? 0 : static_cast<int>(std::bit_width(blocks));
  runHigh.resize(static_cast<std::size_t>(levels) * blocks);
  for (std::size_t b = 0; b < blocks; ++b) runHigh[b] = best[blockBest[b]];
  for (int k = 1; k < levels; ++k) {
    const std::size_t half = std::size_t{1} << (k - 1);
    double* up = runHigh.data() + static_cast<std::size_t>(k) * blocks;
    const double* below = up - blocks;
    for (std::size_t b = 0; b + (half << 1) <= blocks; ++b) up[b] = std::max(below[b], below[b + half]);
  }
}

double ExactTruckSearch::WholeKnots::highest(double from, double to) const {
  const std::size_t n = knots.size();
  if (n == 0) return 0.0;
  // The score between two knots lies between theirs: the knots either side of the stretch count.
  std::size_t lo = static_cast<std::size_t>(
      std::lower_bound(knots.begin(), knots.end(), from, [](const Knot& k, double x) { return k.lead < x; }) -
      knots.begin());
  if (lo > 0) --lo;
  lo = std::min(lo, n - 1);
  std::size_t hi = static_cast<std::size_t>(
      std::upper_bound(knots.begin(), knots.end(), to, [](double x, const Knot& k) { return x < k.lead; }) -
      knots.begin());
  hi = std::max(lo, std::min(hi, n - 1));
  const std::size_t loBlock = lo / kBlock;
  const std::size_t hiBlock = hi / kBlock;
  double most = best[lo];
  if (hiBlock <= loBlock + 1) {
    for (std::size_t i = lo + 1; i <= hi; ++i) most = std::max(most, best[i]);
    return most;
  }
  for (std::size_t i = lo + 1; i < (loBlock + 1) * kBlock; ++i) most = std::max(most, best[i]);
  for (std::size_t i = hiBlock * kBlock; i <= hi; ++i) most = std::max(most, best[i]);
  const std::size_t first = loBlock + 1;
  const int k = static_cast<int>(std::bit_width(hiBlock - first)) - 1;
  const std::size_t span = std::size_t{1} << k;
  const double* h = runHigh.data() + static_cast<std::size_t>(k) * blocks;
  return std::max({most, h[first], h[hiBlock - span]});
}

// The search of a truck whose rear set follows the front set within a range of spacings. The front
// set's lead at x1, the rear set's at x2 = x1 - D with D within [dMin, dMax] (the spacing plus the
// front set's length). The total is linear on each cell that the knots of either set and the band's
// edges cut, so its extreme stands at a vertex: a front knot with the rear set at its best in the
// window [x1 - dMax, x1 - dMin] (a knot inside it or an end), or a rear knot at an end of the
// window. Stretches of front leads are bounded (bound), and those that may hold a better placement
// swept: a wide one with the window's best kept in a queue as x1 rises (sweepWide), a narrow one
// with the middle its windows share searched once (sweepNarrow).
struct ExactTruckSearch::BoundedSpacing {
  ExactTruckSearch& exact;
  const ExactSet& front;
  const ExactSet& rear;
  const double floor;
  const double tol;
  // How near a knot's lead a lead reads the knot (the least of the stations' tolerances).
  const double knotTol;
  const double dMin;
  const double dMax;
  const bool fixed;
  const double slack;
  // How far a record may stand from the straight line between two knots it is read between: the
  // rounding of its axles' positions (a few roundings of the line's largest coordinate, as the
  // bounds allow) times the steepest slope of the line, for every axle. Where the knots rise less
  // than that, their rise bounds it (spread).
  const double interpolation;
  // The knots of the stretch being swept: the front set's, the rear set's at the window's near end
  // (or all of the window, for a wide stretch) and at its far end.
  LargePageVector<Knot>& frontKnots;
  LargePageVector<Knot>& rearKnots;
  LargePageVector<Knot>& farKnots;
  ExactBest best;
  // Whether the rear set's knots over the leads still asked for are made (middleBest), and the
  // candidates of the middles searched one by one before.
  bool allRearMade = false;
  std::size_t middleCandidates = 0;
  // The knots the sweeps have made so far. The rear set's part of a stretch's bound is each rear
  // axle's best read over the whole window: where the window is wide, every axle finds the
  // line's peak in it, far above what the set reaches with its axles spaced out, and the search
  // sweeps stretch after stretch to find no better. Once the sweeps have made a share of what
  // one sweep of the rear set over the whole line makes, the rear set is swept whole and its own
  // best over the window's leads bounds it (rearWhole).
  std::size_t sweptKnots = 0;
  double rearWholeSlack = 0.0;
  // The stretch of front leads being swept, and the rear set's leads swept whole.
  std::pair<double, double> sweeping{0.0, 0.0};
  double rearFrom = 0.0;
  double rearTo = 0.0;
  static constexpr std::size_t kWholeShare = 4;

  BoundedSpacing(ExactTruckSearch& e, const ExactSet& frontSet, const ExactSet& rearSet, double least)
      : exact(e),
        front(frontSet),
        rear(rearSet),
        floor(least),
        tol(e.reads().range.tol),
        knotTol(e.reads().range.knotTol),
        dMin(e.sets().front.length + e.sets().minSpacing),
        dMax(std::max(dMin, e.sets().front.length + e.sets().maxSpacing)),
        fixed(!(dMax > dMin)),
        slack(frontSet.slack + rearSet.slack),
        interpolation(interpolationOf(e, frontSet, rearSet)),
        frontKnots(e.frontKnots_),
        rearKnots(e.rearKnots_),
        farKnots(e.farKnots_) {}

  static double bestSide(const Knot& k) { return std::max(k.before, k.after); }

  static double interpolationOf(const ExactTruckSearch& e, const ExactSet& frontSet,
                                const ExactSet& rearSet) {
    double weights = 0.0;
    for (const ExactSet* set : {&frontSet, &rearSet})
      for (const double w : set->scoreWeights) weights += std::fabs(w);
    return e.reads().range.gap * e.reads().maxSlope * weights;
  }

  // A vertex the sweep sums near the best (its sets' parts summed) is compared on what its record
  // reads: the sums' slack covers how far apart the two may be, and spread what a read between
  // knots may add. Even a vertex read from knots alone may read otherwise than its record: a knot
  // carried to a lead within its tolerance is read as made, the record at that lead.
  void consider(double frontPart, double rearPart, double x1, double x2, bool frontAfter, bool rearAfter,
                double spread = 0.0) {
    const double score = frontPart + rearPart;
    if (score + (slack + std::min(spread, interpolation)) < (best.found ? best.score : floor)) return;
    const ExactBest placement{true, 0.0, x1, x2, frontAfter, rearAfter};
    const double recorded = exact.recordedScore(placement);
    if (improves(best, recorded, x1, x2, frontAfter, rearAfter, floor)) {
      best = placement;
      best.score = recorded;
    }
  }

  // The vertices with their front leads within [lo, hi], in order and once each: the front knots,
  // and the rear knots of atMin moved on by dMin and of atMax (where given) by dMax, each with the
  // knots that put it there (exact.mergeVertices).
  std::vector<Vertex>& vertexLeads(double lo, double hi, const LargePageVector<Knot>& atMin,
                                   const LargePageVector<Knot>* atMax) {
    return exact.mergeVertices(frontKnots, lo, hi, atMin, dMin, atMax, dMax);
  }

  // The value of the knots at a vertex: the knot the vertex carries, read as it was made, or where
  // it carries none, the knots read at the lead (knotValueAt), i the reading's place.
  static void valueAt(const LargePageVector<Knot>& knots, int carried, double x, double tol, std::size_t& i,
                      double& before, double& after, double& spread) {
    if (carried >= 0) {
      i = static_cast<std::size_t>(carried);
      before = knots[i].before;
      after = knots[i].after;
      spread = 0.0;
      return;
    }
    loader_exact::knotValueAt(knots, x, tol, i, before, after, spread);
  }

  // Where valueAt leaves the reading's place i, without the reads.
  static void moveOn(const LargePageVector<Knot>& knots, int carried, double x, double tol, std::size_t& i) {
    if (carried >= 0) {
      i = static_cast<std::size_t>(carried);
      return;
    }
    while (i < knots.size() && knots[i].lead < x - tol) ++i;
  }

  // The rear lead recorded for a vertex at x of the rear set's knots: x, unless the vertex carries a
  // knot that x lies farther from than a knot's tolerance (the rounding of adding the spacing and
  // taking it off again), whose own lead it is then.
  double leadOf(const LargePageVector<Knot>& knots, int carried, double x) const {
    return exact.carriedLead(knots, carried, x);
  }

  // A bound on every placement with the front lead within [lo, hi], and the stretch's candidates;
  // the front set's plain bound over the stretch too, where frontOut is given.
  double bound(double lo, double hi, std::size_t& count, double* frontOut = nullptr) const {
    // Whatever bound is returned, a caller only asks whether it may improve on the best (a stretch
    // that cannot is dropped), and orders those that may by it: a stretch left out by a looser
    // bound than the plain one is left out by the plain one too (a sum rounds no lower for a
    // larger term), and so is never split nor swept. The rear set's caps cost nothing, its bound
    // over the window a range query per axle: that is read only where the caps leave the stretch in.
    std::size_t frontCount = 0;
    const double frontPart = exact.scoreBound(front, lo, hi, &frontCount);
    if (frontOut != nullptr) *frontOut = frontPart;
    double rearCap = rearAnywhere;
    if (allRearMade) rearCap = std::min(rearCap, rearWhole(lo - dMax, hi - dMin));
    if (!mayImprove(best, frontPart + rearCap + slack, lo, floor)) return frontPart + rearCap + slack;
    const double rearPart = std::min(rearCap, exact.scoreBound(rear, lo - dMax, hi - dMin, nullptr));
    const double plain = frontPart + rearPart;
    // A stretch the plain bound leaves out is never split nor swept: its count is not read.
    if (!mayImprove(best, plain + slack, lo, floor)) return plain + slack;
    // The count only says whether the stretch is split (more than kSweptCandidates) and whether
    // the linear bounds are read (at most kLinearCandidates): past that the front set's alone
    // decides both.
    if (frontCount > loader_exact::kLinearCandidates) {
      count = frontCount;
      return plain + slack;
    }
    count = frontCount + exact.candidatesWithin(rear, lo - dMin, hi - dMin) +
            (fixed ? 0 : exact.candidatesWithin(rear, lo - dMax, hi - dMax));
    // Each set's linear bound, at the corners of the stretch's band: the total is at most linear
    // in both leads there.
    if (count > loader_exact::kLinearCandidates) return plain + slack;
    double frontStart = 0.0;
    double frontRise = 0.0;
    double rearStart = 0.0;
    double rearRise = 0.0;
    exact.linearBound(front, lo, hi, frontStart, frontRise);
    exact.linearBound(rear, lo - dMax, hi - dMin, rearStart, rearRise);
    const double w = hi - lo;
    const double band = dMax - dMin;
    const double corners =
        std::max({rearRise * band, frontRise * w + rearRise * (w + band), 0.0, frontRise * w + rearRise * w});
    return std::min(plain, frontStart + rearStart + corners) + slack;
  }

  // The rear set's best knot with its lead within [lo, hi], the first of equals: the knots of one
  // sweep over the rear set's leads still asked for, made at the first ask, read block by block.
  // The values between two knots lie between theirs, and the window's ends are the near and far
  // sweeps' own knots, so the knots within it hold its best.
  ExactBest middleBest(double lo, double hi) {
    makeWholeRear();
    // Knots made past the ends of the leads swept are the sweep's own ends, not the line's.
    if (!rearHolds(lo, hi)) makeWholeRear(true);
    const LargePageVector<Knot>& all = exact.wholeRear_.knots;
    const auto& values = exact.wholeRear_.best;
    const auto& blockBest = exact.wholeRear_.blockBest;
    constexpr std::size_t kMiddleBlock = WholeKnots::kBlock;
    const auto byLead = [](const Knot& k, double x) { return k.lead < x; };
    const std::size_t first =
        static_cast<std::size_t>(std::lower_bound(all.begin(), all.end(), lo, byLead) - all.begin());
    const std::size_t past =
        static_cast<std::size_t>(std::upper_bound(all.begin() + static_cast<std::ptrdiff_t>(first), all.end(),
                                                  hi, [](double x, const Knot& k) { return x < k.lead; }) -
                                 all.begin());
    ExactBest middle;
    if (first >= past) return middle;
    std::size_t top = first;
    std::size_t i = first + 1;
    // Knot by knot to the first whole block, block by block, then knot by knot to the end.
    for (; i < past && i % kMiddleBlock != 0; ++i)
      if (values[i] > values[top]) top = i;
    for (; i + kMiddleBlock <= past; i += kMiddleBlock)
      if (values[blockBest[i / kMiddleBlock]] > values[top]) top = blockBest[i / kMiddleBlock];
    for (; i < past; ++i)
      if (values[i] > values[top]) top = i;
    const Knot& k = all[top];
    return {true, values[top], k.lead, 0.0, k.after > k.before, false};
  }

  // Whether a sweep of the rear set may start at from and make past it the knots a sweep from
  // before the line makes: no axle reaches a record within the lead tolerance after from (a sweep
  // takes the reaches within it into the knot before, so one starting among them would group
  // them otherwise).
  bool cleanRearStart(double from) const {
    for (const double offset : rear.group->offsets)
      if (exact.lastReached(from - tol, offset) != exact.lastReached(from, offset)) return false;
    return true;
  }

  // The rear set's knots over the leads every later sweep and bound of the search may ask for,
  // made once per search (and over all its leads where asked, everyLead). The stretches still to
  // search and the one being swept hold every front lead that will be swept or bounded: their
  // windows, and a margin, are all the rear set's leads read from here on; the rest of the line is
  // left unswept.
  void makeWholeRear(bool everyLead = false) {
    if (allRearMade && !everyLead) return;
    double lo = sweeping.first;
    double hi = sweeping.second;
    for (const OpenStretch& s : exact.pairHeap_) {
      if (!mayImprove(best, s.bound, s.from, floor)) continue;
      lo = std::min(lo, s.from);
      hi = std::max(hi, s.to);
    }
    double from = lo - dMax - 32.0 * tol;
    double to = std::min(rear.offAfter, hi - dMin + 32.0 * tol);
    if (everyLead || !exact.rearSweepsLimited() ||
        !(from > rear.offBefore && to > from && cleanRearStart(from)))
      from = rear.offBefore;
    if (everyLead || !exact.rearSweepsLimited() || !(to > from)) to = rear.offAfter;
    rearFrom = from;
    rearTo = to;
    WholeKnots& whole = exact.wholeRear_;
    whole.knots.clear();
    exact.sweepSet(rear, from, to, whole.knots);
    whole.index();
    // A sweep that starts between two knots reads an axle that has just reached a station on the
    // station for a few lead tolerances, where the line between the knots has moved on: what it
    // reads there may stand above that line by the steepest slope over that way.
    double weights = 0.0;
    for (const double w : rear.scoreWeights) weights += std::fabs(w);
    rearWholeSlack = 16.0 * tol * exact.reads().maxSlope * weights;
    allRearMade = true;
  }

  // A bound on the rear set's score with its lead within [lo, hi] (a few lead tolerances wider,
  // as the sweeps read): its best over the knots there, and what a sweep starting between them
  // may read above them. The bound's slack covers the rounding of the sums.
  double rearWhole(double lo, double hi) const {
    const double margin = 8.0 * tol;
    if (!rearHolds(lo - margin, hi + margin)) return kInfinity;
    return exact.wholeRear_.highest(lo - margin, hi + margin) + rearWholeSlack;
  }

  // Whether the rear set's knots hold every knot with its lead within [lo, hi], and the knots
  // either side, as a sweep over all its leads makes them.
  bool rearHolds(double lo, double hi) const {
    return (rearFrom == rear.offBefore || rearFrom < lo) && (rearTo == rear.offAfter || hi < rearTo);
  }

  // Counts the knots a sweep made, and sweeps the rear set whole once the sweeps have made a share
  // of what that makes.
  void countSwept(std::size_t knots) {
    sweptKnots += knots;
    if (allRearMade) return;
    if (sweptKnots * kWholeShare > exact.selectedX().size() * rear.group->offsets.size()) makeWholeRear();
  }

  // The rear set's best with its lead within [lo, hi], the middle of the windows of the narrow
  // stretch [from, to]: searched on its own (left out where it cannot lift a total to the best)
  // while the middles asked for hold fewer candidates than the whole line, then read from the
  // rear set's knots over all its leads. A search whose stretches stay near one place of a long
  // line never sweeps all of it; one that asks for many middles sweeps it once.
  // frontPart is the front set's plain bound over the stretch (scoreBound), as its bound read it,
  // and front what the front set reads at most at its vertices (frontMost). A middle below the
  // best by more than front and the sums' rounding makes no total that makes or ties it: the
  // search leaves it out (a floor leaves out what scores below it and changes nothing else).
  ExactBest middleOf(double frontPart, double front, double lo, double hi) {
    if (!allRearMade) {
      middleCandidates += exact.candidatesWithin(rear, lo, hi);
      if (middleCandidates <= exact.selectedX().size() * rear.group->offsets.size()) {
        const double frontBound = frontPart + slack;
        double needed = (best.found ? best.score : floor) - frontBound;
        if (best.found) {
          constexpr double kMargin = 16.0 * std::numeric_limits<double>::epsilon();
          const double margin = kMargin * (std::fabs(front) + std::fabs(best.score)) + slack +
                                std::numeric_limits<double>::denorm_min();
          needed = std::max(needed, (best.score - front) - margin);
        }
        return exact.searchSingle(rear, lo, hi, false, false, needed);
      }
    }
    return middleBest(lo, hi);
  }

  // The most a set adds at any vertex of a sweep: the best side of each of its knots made for
  // the sweep (near, and far where given) and the middle's best where found; and the largest size
  // of those. A read between two knots lies between theirs but for the rounding of the
  // interpolation (t within [0, 1]), two units in the last place of the larger at most.
  struct SetMost {
    double most;
    double size;
  };
  static SetMost mostOf(const LargePageVector<Knot>& near, const LargePageVector<Knot>* farKnots,
                        const ExactBest& middle) {
    SetMost r{middle.found ? middle.score : -kInfinity, middle.found ? std::fabs(middle.score) : 0.0};
    for (const LargePageVector<Knot>* knots : {&near, farKnots}) {
      if (knots == nullptr) continue;
      for (const Knot& k : *knots) {
        r.most = std::max(r.most, bestSide(k));
        r.size = std::max({r.size, std::fabs(k.before), std::fabs(k.after)});
      }
    }
    return r;
  }

  // Whether a vertex whose front read is at most f holds no total that makes or ties the best:
  // f and the rear set's most fall short of it by more than 16 epsilon of their size, which
  // covers the interpolation's rounding and the sums'. Its rear reads are then passed over, and
  // the places of the readings moved on as a read moves them (moveOn), so that every later
  // vertex reads as before.
  bool fallsShort(const SetMost& rearMost, double f) const {
    constexpr double kMargin = 16.0 * std::numeric_limits<double>::epsilon();
    return best.found && (f + rearMost.most) + kMargin * (std::fabs(f) + rearMost.size) + slack +
                                 std::numeric_limits<double>::denorm_min() <
                             best.score;
  }

  // What the front set reads at most at any vertex of the stretch being swept (frontKnots): their
  // best side and the interpolation's rounding.
  double frontMost() const {
    const SetMost f = mostOf(frontKnots, nullptr, ExactBest());
    return f.most + 4.0 * std::numeric_limits<double>::epsilon() * f.size;
  }

  // In the sweeps below, a vertex's front lead x1 has the rear set's window of leads from farEnd
  // (x1 - dMax) to nearEnd (x1 - dMin). The front knots read at x1 give frontBefore, frontAfter
  // and frontSpread (valueAt); the rear knots at the window's near and far ends give nearBefore,
  // nearAfter, nearSpread and farBefore, farAfter, farSpread; frontAt, nearAt and farAt are where
  // those readings of ascending leads have got to.
  // A stretch narrower than the window: the windows of all its front leads share a middle, whose
  // best is found once (middleOf); only the knots at the window's two ends, which leave it and
  // enter it as x1 rises, are swept.
  void sweepNarrow(double lo, double hi, double frontPart) {
    farKnots.clear();
    exact.sweepSet(rear, lo - dMax - 2.0 * tol, hi - dMax + 4.0 * tol, farKnots);
    exact.sweepSet(rear, lo - dMin - 4.0 * tol, hi - dMin + 2.0 * tol, rearKnots);
    const double front = frontMost();
    const ExactBest middle = middleOf(frontPart, front, hi - dMax + 4.0 * tol, lo - dMin - 4.0 * tol);
    // The best far knot from each on, the first of equals.
    std::vector<std::size_t>& farBest = exact.window_;
    farBest.resize(farKnots.size());
    for (std::size_t i = farKnots.size(); i-- > 0;)
      farBest[i] = i + 1 < farKnots.size() && bestSide(farKnots[farBest[i + 1]]) > bestSide(farKnots[i])
                       ? farBest[i + 1]
                       : i;
    const SetMost rearMost = mostOf(rearKnots, &farKnots, middle);
    // No vertex can make or tie the best where the front set's most cannot.
    if (fallsShort(rearMost, front)) return;
    std::size_t frontAt = 0;
    std::size_t nearAt = 0;
    std::size_t farAt = 0;
    std::size_t farPassed = 0;
    std::size_t added = 0;
    bool nearFound = false;
    std::size_t nearBest = 0;
    for (const Vertex& v : vertexLeads(lo, hi, rearKnots, &farKnots)) {
      const double x1 = v.lead;
      double frontBefore = 0.0;
      double frontAfter = 0.0;
      double frontSpread = 0.0;
      valueAt(frontKnots, v.front, x1, knotTol, frontAt, frontBefore, frontAfter, frontSpread);
      const double nearEnd = x1 - dMin;
      const double farEnd = x1 - dMax;
      while (farPassed < farKnots.size() && farKnots[farPassed].lead <= farEnd + tol) ++farPassed;
      for (; added < rearKnots.size() && rearKnots[added].lead < nearEnd - tol; ++added)
        if (!nearFound || bestSide(rearKnots[added]) > bestSide(rearKnots[nearBest])) {
          nearFound = true;
          nearBest = added;
        }
      const double frontBest = std::max(frontBefore, frontAfter);
      if (fallsShort(rearMost, frontBest + std::min(frontSpread, interpolation))) {
        moveOn(rearKnots, v.near, nearEnd, knotTol, nearAt);
        moveOn(farKnots, v.far, farEnd, knotTol, farAt);
        continue;
      }
      const double nearRearLead = leadOf(rearKnots, v.near, nearEnd);
      const double farRearLead = leadOf(farKnots, v.far, farEnd);
      double nearBefore = 0.0;
      double nearAfter = 0.0;
      double nearSpread = 0.0;
      valueAt(rearKnots, v.near, nearEnd, knotTol, nearAt, nearBefore, nearAfter, nearSpread);
      double farBefore = 0.0;
      double farAfter = 0.0;
      double farSpread = 0.0;
      valueAt(farKnots, v.far, farEnd, knotTol, farAt, farBefore, farAfter, farSpread);
      consider(frontBefore, std::max(farBefore, farAfter), x1, farRearLead, false, farAfter > farBefore,
               frontSpread + farSpread);
      consider(frontAfter, farAfter, x1, farRearLead, true, true, frontSpread + farSpread);
      if (farPassed < farKnots.size()) {
        const Knot& k = farKnots[farBest[farPassed]];
        consider(frontBest, bestSide(k), x1, k.lead, frontAfter > frontBefore, k.after > k.before,
                 frontSpread);
      }
      if (middle.found)
        consider(frontBest, middle.score, x1, middle.lead, frontAfter > frontBefore, middle.frontAfter,
                 frontSpread);
      if (nearFound) {
        const Knot& k = rearKnots[nearBest];
        consider(frontBest, bestSide(k), x1, k.lead, frontAfter > frontBefore, k.after > k.before,
                 frontSpread);
      }
      consider(frontBefore, nearBefore, x1, nearRearLead, false, false, frontSpread + nearSpread);
      consider(frontAfter, std::max(nearBefore, nearAfter), x1, nearRearLead, true, nearAfter > nearBefore,
               frontSpread + nearSpread);
    }
  }

  // A stretch as wide as the window or wider: the rear set swept over every window of it, the
  // best knot inside the window kept in a queue of knots of falling scores as x1 rises.
  void sweepWide(double lo, double hi) {
    exact.sweepSet(rear, lo - dMax - 2.0 * tol, hi - dMin + 2.0 * tol, rearKnots);
    std::vector<std::size_t>& queue = exact.queue_;
    queue.clear();
    std::size_t head = 0;
    std::size_t added = 0;
    std::size_t frontAt = 0;
    std::size_t nearAt = 0;
    std::size_t farAt = 0;
    const SetMost rearMost = mostOf(rearKnots, nullptr, ExactBest());
    // No vertex can make or tie the best where the front set's most cannot.
    if (fallsShort(rearMost, frontMost())) return;
    for (const Vertex& v : vertexLeads(lo, hi, rearKnots, fixed ? nullptr : &rearKnots)) {
      const double x1 = v.lead;
      double frontBefore = 0.0;
      double frontAfter = 0.0;
      double frontSpread = 0.0;
      valueAt(frontKnots, v.front, x1, knotTol, frontAt, frontBefore, frontAfter, frontSpread);
      const double nearEnd = x1 - dMin;
      const double farEnd = x1 - dMax;
      if (!fixed) {
        while (added < rearKnots.size() && rearKnots[added].lead < nearEnd - tol) {
          const double entering = bestSide(rearKnots[added]);
          while (queue.size() > head && bestSide(rearKnots[queue.back()]) < entering) queue.pop_back();
          queue.push_back(added++);
        }
        while (head < queue.size() && rearKnots[queue[head]].lead <= farEnd + tol) ++head;
      }
      if (fallsShort(rearMost, std::max(frontBefore, frontAfter) + std::min(frontSpread, interpolation))) {
        moveOn(rearKnots, v.near, nearEnd, knotTol, nearAt);
        if (!fixed) moveOn(rearKnots, v.far, farEnd, knotTol, farAt);
        continue;
      }
      const double nearRearLead = leadOf(rearKnots, v.near, nearEnd);
      const double farRearLead = leadOf(rearKnots, v.far, farEnd);
      double nearBefore = 0.0;
      double nearAfter = 0.0;
      double nearSpread = 0.0;
      valueAt(rearKnots, v.near, nearEnd, knotTol, nearAt, nearBefore, nearAfter, nearSpread);
      if (fixed) {
        // One spacing: the sets move together, every axle arriving from the same side.
        consider(frontBefore, nearBefore, x1, nearRearLead, false, false, frontSpread + nearSpread);
        consider(frontAfter, nearAfter, x1, nearRearLead, true, true, frontSpread + nearSpread);
        continue;
      }
      double farBefore = 0.0;
      double farAfter = 0.0;
      double farSpread = 0.0;
      valueAt(rearKnots, v.far, farEnd, knotTol, farAt, farBefore, farAfter, farSpread);
      // At the window's far end the rear set may arrive from after it only with the front set
      // arriving from after too, or from before it (the spacing shrinks from its greatest); at the
      // near end the other way round. Inside, either set from either side.
      consider(frontBefore, std::max(farBefore, farAfter), x1, farRearLead, false, farAfter > farBefore,
               frontSpread + farSpread);
      consider(frontAfter, farAfter, x1, farRearLead, true, true, frontSpread + farSpread);
      if (head < queue.size()) {
        const Knot& k = rearKnots[queue[head]];
        consider(std::max(frontBefore, frontAfter), bestSide(k), x1, k.lead, frontAfter > frontBefore,
                 k.after > k.before, frontSpread);
      }
      consider(frontBefore, nearBefore, x1, nearRearLead, false, false, frontSpread + nearSpread);
      consider(frontAfter, std::max(nearBefore, nearAfter), x1, nearRearLead, true, nearAfter > nearBefore,
               frontSpread + nearSpread);
    }
  }

  // frontPart: the front set's plain bound over the stretch, as its bound read it.
  void sweep(double lo, double hi, double frontPart) {
    sweeping = {lo, hi};
    // A stretch bounded before the rear set was swept whole may be settled now.
    if (allRearMade) {
      std::size_t count = 0;
      if (!mayImprove(best, bound(lo, hi, count), lo, floor)) return;
    }
    frontKnots.clear();
    rearKnots.clear();
    exact.sweepSet(front, lo, hi, frontKnots);
    if (!fixed && hi - lo < (dMax - dMin) - 16.0 * tol) {
      sweepNarrow(lo, hi, frontPart);
      countSwept(frontKnots.size() + rearKnots.size() + farKnots.size());
      return;
    }
    sweepWide(lo, hi);
    countSwept(frontKnots.size() + rearKnots.size());
  }

  // A bound on the rear set's score wherever its lead stands, and how it is found: its leads
  // split, the stretch of the highest bound first, until that stretch holds few candidates; no
  // stretch is swept. Every lead lies in one of the stretches, each within its bound: the highest
  // bounds them all. The window of a stretch of front leads is never narrower than the spacing's
  // range, so each rear axle's best read over it often finds the line's peak, each its own; the
  // set's score is far below that sum wherever the axles stand apart, and this bound says so.
  double rearAnywhere = kInfinity;
  static constexpr std::size_t kAnywhereCandidates = loader_exact::kSweptCandidates / 20;
  static constexpr int kAnywhereSplits = 400;
  void boundRearAnywhere() {
    std::vector<OpenStretch>& heap = exact.rearHeap_;
    heap.clear();
    std::size_t count = 0;
    heap.push_back({exact.scoreBound(rear, rear.offBefore, rear.offAfter, &count) + rear.slack, count,
                    rear.offBefore, rear.offAfter, 0.0});
    // A set of one axle needs no split: its bound over all its leads is its best read over every
    // node (or nothing, off the line's ends), and of any split some stretch puts the axle on the
    // node of that read (the first one off the line's start) while none reads more. The splits
    // would end at the first bound to the bit.
    if (rear.group->offsets.size() == 1) {
      rearAnywhere = heap.front().bound;
      return;
    }
    for (int split = 0; split < kAnywhereSplits; ++split) {
      const OpenStretch& top = heap.front();
      const double mid = top.from + 0.5 * (top.to - top.from);
      if (top.count <= kAnywhereCandidates || !(mid > top.from && mid < top.to)) break;
      std::pop_heap(heap.begin(), heap.end());
      const OpenStretch s = heap.back();
      heap.pop_back();
      for (const auto& [a, b] : {std::pair{s.from, mid}, std::pair{mid, s.to}}) {
        std::size_t k = 0;
        heap.push_back({exact.scoreBound(rear, a, b, &k) + rear.slack, k, a, b, 0.0});
        std::push_heap(heap.begin(), heap.end());
      }
    }
    rearAnywhere = heap.front().bound;
  }

  ExactBest run() {
    boundRearAnywhere();
    const double from = std::min(front.offBefore, rear.offBefore + dMin);
    const double to = std::max(front.offAfter, rear.offAfter + dMax);
    exact.searchStretches(
        exact.pairHeap_,
        [this](double lo, double hi, std::size_t& count, double& frontPart) {
          return bound(lo, hi, count, &frontPart);
        },
        [this](double lo, double hi, double frontPart) { sweep(lo, hi, frontPart); }, from, to, floor, best,
        0.0);
    return best;
  }
};

ExactTruckSearch::ExactBest ExactTruckSearch::searchBoundedSpacing(const ExactSet& front,
                                                                   const ExactSet& rear, double floor) {
  return BoundedSpacing(*this, front, rear, floor).run();
}

ExactTruckSearch::ExactBest ExactTruckSearch::searchUnlimitedSpacing(const ExactSet& front,
                                                                     const ExactSet& rear, double floor) {
  // The rear set anywhere at least dMin behind the front set, off the line behind it too. The
  // best rear placement up to x1 - dMin reaches the rear set's own best at some lead b: past
  // b + dMin the answer is that best and the front set's best placement beyond. Before it the
  // front leads are taken in order, stretch by stretch, carrying the rear set's best behind.
  const double tol = reads().range.tol;
  const double dMin = sets().front.length + sets().minSpacing;
  const double slack = front.slack + rear.slack;
  ExactBest best;
  const ExactBest rearBest = searchSingle(rear, rear.offBefore, rear.offAfter, false, false, -kInfinity);
  if (!rearBest.found) return best;
  // As BoundedSpacing::consider: compared on what the record reads.
  const double interpolation = BoundedSpacing::interpolationOf(*this, front, rear);
  const auto consider = [&](double frontPart, double rearPart, double x1, double x2, bool frontAfter,
                            bool rearAfter, double spread = 0.0) {
    const double score = frontPart + rearPart;
    if (score + (slack + std::min(spread, interpolation)) < (best.found ? best.score : floor)) return;
    const ExactBest placement{true, 0.0, x1, x2, frontAfter, rearAfter};
    const double recorded = recordedScore(placement);
    if (improves(best, recorded, x1, x2, frontAfter, rearAfter, floor)) {
      best = placement;
      best.score = recorded;
    }
  };
  // Past the rear set's best: the front set arrives there from after it (from before, the rear
  // set would stand closer than the least spacing where it arrives from after its lead).
  const double beyond = rearBest.lead + dMin;
  {
    const ExactBest f = searchSingle(front, beyond, std::max(front.offAfter, beyond), true, false,
                                     floor - rearBest.score - slack);
    if (f.found) consider(f.score, rearBest.score, f.lead, rearBest.lead, f.frontAfter, rearBest.frontAfter);
  }
  // Before it: the rear set's best over the leads up to covered, carried along.
  const double from = std::min(front.offBefore, rear.offBefore + dMin);
  if (!(from < beyond)) return best;
  ExactBest behind{true, 0.0, from - dMin - 2.0 * tol, 0.0, false, false};
  double covered = behind.lead;
  const auto carry = [&](const ExactBest& r) {
    if (r.found && r.score > behind.score) behind = r;
  };
  LargePageVector<Knot>& frontKnots = frontKnots_;
  LargePageVector<Knot>& rearKnots = rearKnots_;
  const double knotTol = reads().range.knotTol;
  const auto sweepStretch = [&](double lo, double hi) {
    frontKnots.clear();
    rearKnots.clear();
    sweepSet(front, lo, hi, frontKnots);
    sweepSet(rear, covered, hi - dMin + 2.0 * tol, rearKnots);
    std::size_t added = 0;
    std::size_t frontAt = 0;
    std::size_t nearAt = 0;
    for (const Vertex& v : mergeVertices(frontKnots, lo, hi, rearKnots, dMin, nullptr, dMin)) {
      const double x1 = v.lead;
      double frontBefore = 0.0;
      double frontAfter = 0.0;
      double frontSpread = 0.0;
      BoundedSpacing::valueAt(frontKnots, v.front, x1, knotTol, frontAt, frontBefore, frontAfter,
                              frontSpread);
      const double nearEnd = x1 - dMin;
      const double nearRearLead = carriedLead(rearKnots, v.near, nearEnd);
      for (; added < rearKnots.size() && rearKnots[added].lead < nearEnd - tol; ++added) {
        const Knot& k = rearKnots[added];
        carry({true, std::max(k.before, k.after), k.lead, 0.0, k.after > k.before, false});
      }
      double nearBefore = 0.0;
      double nearAfter = 0.0;
      double nearSpread = 0.0;
      BoundedSpacing::valueAt(rearKnots, v.near, nearEnd, knotTol, nearAt, nearBefore, nearAfter, nearSpread);
      consider(std::max(frontBefore, frontAfter), behind.score, x1, behind.lead, frontAfter > frontBefore,
               behind.frontAfter, frontSpread);
      consider(frontBefore, nearBefore, x1, nearRearLead, false, false, frontSpread + nearSpread);
      consider(frontAfter, std::max(nearBefore, nearAfter), x1, nearRearLead, true, nearAfter > nearBefore,
               frontSpread + nearSpread);
    }
    for (; added < rearKnots.size() && rearKnots[added].lead <= hi - dMin - 2.0 * tol; ++added) {
      const Knot& k = rearKnots[added];
      carry({true, std::max(k.before, k.after), k.lead, 0.0, k.after > k.before, false});
    }
    covered = hi - dMin - 2.0 * tol;
  };
  // In order of the front leads, so that the rear set's best behind is carried from one stretch
  // to the next: a stretch passed over still carries it, searched where its bound reaches it.
  struct Pending {
    double lo;
    double hi;
  };
  std::vector<Pending> stack{{from, beyond}};
  // A rear placement carried behind counts only with a front placement ahead of it, which adds at
  // most frontAll: one that falls short of the best by more than that (and the sums' rounding)
  // cannot make or tie the best, so the carried best need not be found below that.
  const double frontAll = scoreBound(front, from, beyond, nullptr) + slack;
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    std::size_t count = 0;
    const double rearUpTo =
        std::max(behind.score, scoreBound(rear, covered, std::max(covered, p.hi - dMin), nullptr));
    const double bound = scoreBound(front, p.lo, p.hi, &count) + rearUpTo + slack;
    const double mid = p.lo + 0.5 * (p.hi - p.lo);
    if (!mayImprove(best, bound, p.lo, floor)) {
      const double upTo = p.hi - dMin - 2.0 * tol;
      if (upTo > covered) {
        const double needed = (best.found ? best.score : floor) - frontAll - slack;
        carry(searchSingle(rear, covered, upTo, false, false, std::max(behind.score, needed)));
        covered = upTo;
      }
      continue;
    }
    count += candidatesWithin(rear, p.lo - dMin, p.hi - dMin);
    if (count > loader_exact::kSweptCandidates && p.hi - p.lo > loader_exact::kNarrowestTolerances * tol &&
        mid > p.lo && mid < p.hi) {
      stack.push_back({mid, p.hi});
      stack.push_back({p.lo, mid});
      continue;
    }
    sweepStretch(p.lo, p.hi);
  }
  return best;
}

ExactTruckSearch::ExactBest ExactTruckSearch::searchExclusiveSpans(const ExactSet& front,
                                                                   const ExactSet& rear, double floor) {
  // The sets stand on either side of a support: the rear set's lead axle at or before it (arriving
  // there from before), the front set's last axle at or past it (from after). Before the first
  // support the rear set stands off the line behind the front set, past the last the front set
  // off the line ahead of the rear set.
  std::vector<double> supports;
  supports.push_back(-kInfinity);
  for (double s : line_->supportPositions())
    if (std::isfinite(s)) supports.push_back(s);
  std::sort(supports.begin() + 1, supports.end());
  supports.push_back(kInfinity);
  const double length = sets().front.length;
  const double gap = length + std::max(0.0, sets().minSpacing);
  const double slack = front.slack + rear.slack;
  ExactBest best;
  // Each pair of the sets' own bests is compared on what its record reads, as one placement.
  const auto consider = [&](ExactBest placement) {
    placement.score = recordedScore(placement);
    if (improves(best, placement.score, placement.lead, placement.rearLead, placement.frontAfter,
                 placement.rearAfter, floor))
      best = placement;
  };
  for (const double s : supports) {
    const double bar = best.found ? best.score : floor;
    if (s == -kInfinity) {
      const ExactBest f = searchSingle(front, front.offBefore, front.offAfter, false, false, bar - slack);
      if (f.found) consider({true, 0.0, f.lead, std::min(rear.offBefore, f.lead - gap), f.frontAfter, false});
      continue;
    }
    if (s == kInfinity) {
      const ExactBest r = searchSingle(rear, rear.offBefore, rear.offAfter, false, false, bar - slack);
      if (r.found) consider({true, 0.0, std::max(front.offAfter, r.lead + gap), r.lead, false, r.frontAfter});
      continue;
    }
    const double frontFrom = s + length;
    const double frontTo = std::max(front.offAfter, frontFrom);
    const double rearTo = rearLimitAt(rear, s);
    const double rearFrom = std::min(rear.offBefore, rearTo);
    const double rearBound = scoreBound(rear, rearFrom, rearTo, nullptr);
    if (scoreBound(front, frontFrom, frontTo, nullptr) + rearBound + 2.0 * slack < bar) continue;
    // The front set's last axle stands on no record before the support, however near.
    trailFloor_ = s;
    const ExactBest f = searchSingle(front, frontFrom, frontTo, true, false, bar - rearBound - slack);
    trailFloor_ = -kInfinity;
    if (!f.found) continue;
    // The rear set's lead axle stands on no record past the support, however near.
    leadLimit_ = s;
    const ExactBest r = searchSingle(rear, rearFrom, rearTo, false, true, bar - f.score - slack);
    leadLimit_ = kInfinity;
    if (!r.found) continue;
    ExactBest placement{true, 0.0, f.lead, r.lead, f.frontAfter, r.frontAfter};
    placement.rearLimit = s;
    placement.frontFloor = s;
    consider(placement);
  }
  return best;
}
