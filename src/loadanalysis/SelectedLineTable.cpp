// The stations of a selected line's positions and the exact search's range table of its reads:
// which records make one station and the lead tolerances at them, and the greatest and the least
// reads and slopes over blocks of nodes, made once per selection and weighting.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "loadanalysis/LineModeReads.h"
#include "loadanalysis/RangeTableReads.h"
#include "loadanalysis/SelectedLine.h"

namespace station_table {

using line_mode_reads::signedRead;
using live_search::LineMode;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The bounds look this many roundings of the line's largest coordinate past the leads they bound.
constexpr double kStationRoundings = 8.0;
// Records at most this many units in the last place of the larger of their coordinates apart make
// one station.
constexpr double kStationUlps = 2.0;

// Whether records at a and b (a <= b) stand plainly apart: farther than twice the rounding
// oneStation allows, so that they make two stations without its exact test.
inline bool apartPlainly(double a, double b) {
  const double d = b - a;
  const double m = std::max(std::fabs(a), std::fabs(b));
  // A unit in the last place of m is at most m times epsilon.
  return d > 2.0 * kStationUlps * std::numeric_limits<double>::epsilon() * m;
}

// Whether records at a and b (a <= b) make one station: only the rounding of their own coordinates
// tells them apart.
inline bool oneStation(double a, double b) {
  if (apartPlainly(a, b)) [[likely]]
    return false;
  const double d = b - a;
  const double m = std::max(std::fabs(a), std::fabs(b));
  return d == 0.0 || d <= kStationUlps * (std::nextafter(m, kInfinity) - m);
}

// The greatest and the least of each entry's pair from the level below, over 2^level blocks.
inline void fillLevels(double* high, double* low, std::size_t blocks, int levels) {
  for (int k = 1; k < levels; ++k) {
    const std::size_t half = std::size_t{1} << (k - 1);
    double* up = high + static_cast<std::size_t>(k) * blocks;
    double* down = low + static_cast<std::size_t>(k) * blocks;
    const double* upBelow = up - blocks;
    const double* downBelow = down - blocks;
    for (std::size_t i = 0; i + (half << 1) <= blocks; ++i) {
      up[i] = std::max(upBelow[i], upBelow[i + half]);
      down[i] = std::min(downBelow[i], downBelow[i + half]);
    }
  }
}

// The first level of the table in one pass over the nodes, block by block: the greatest and the
// least raw read and slope of the read with the sign sought of each block and of each run of kSub
// nodes in it; then the steps at the stations. Entries of the upper levels that no range reaches
// are left as they are. Each figure takes its nodes in their order along the line.
template <LineMode Mode, class NodeRecord, class Table>
void fillRangeTable(const NodeRecord* nodes, std::size_t n, Table& t) {
  constexpr std::size_t kBlock = Table::kBlock;
  constexpr std::size_t kSub = Table::kSub;
  t.stepNodes.clear();
  t.risesThrough.clear();
  t.fallsThrough.clear();
  if (n == 0) {
    t.highest = 0.0;
    t.lowest = 0.0;
    t.signKept = true;
    return;
  }
  const std::uint32_t* lastOf = t.lastOf.data();
  // Whether node i's read has the sign sought, carried from one node to the next.
  bool signedAt = signedRead<Mode>(nodes[0].weighted) == nodes[0].weighted;
  bool signKept = true;
  // Node i of a run, and the interval after it, as intervalSlopes reads it: none within a station.
  // Node i + 1 exists (the caller takes the last node on its own).
  const auto take = [&](std::size_t i, double& high, double& low, double& most, double& least) {
    const double w = nodes[i].weighted;
    high = std::max(high, w);
    low = std::min(low, w);
    signKept &= signedAt;
    const double w1 = nodes[i + 1].weighted;
    const bool signedNext = signedRead<Mode>(w1) == w1;
    const double slope = nodes[i].slope;
    const bool kept = signedAt && signedNext;
    double up = kept ? slope : std::max(slope, 0.0);
    double down = kept ? slope : std::min(slope, 0.0);
    if (lastOf[i] != i) {
      up = -kInfinity;
      down = kInfinity;
    }
    most = std::max(most, up);
    least = std::min(least, down);
    signedAt = signedNext;
  };
  double highest = nodes[0].weighted;
  double lowest = highest;
  for (std::size_t first = 0, b = 0; first < n; first += kBlock, ++b) {
    const std::size_t past = std::min(n, first + kBlock);
    double high = nodes[first].weighted;
    double low = high;
    double slopeMost = -kInfinity;
    double slopeLeast = kInfinity;
    for (std::size_t q0 = first; q0 < past; q0 += kSub) {
      double qHigh = nodes[q0].weighted;
      double qLow = qHigh;
      double qSlopeMost = -kInfinity;
      double qSlopeLeast = kInfinity;
      if (q0 + kSub < n) [[likely]] {
        // A whole run with a node after it.
        for (std::size_t k = 0; k < kSub; ++k) take(q0 + k, qHigh, qLow, qSlopeMost, qSlopeLeast);
      } else {
        // The last run: its last node ends the line, with no interval after it.
        for (std::size_t i = q0; i + 1 < n; ++i) take(i, qHigh, qLow, qSlopeMost, qSlopeLeast);
        const double w = nodes[n - 1].weighted;
        qHigh = std::max(qHigh, w);
        qLow = std::min(qLow, w);
        signKept &= signedAt;
      }
      const std::size_t q = q0 / kSub;
      t.subHigh[q] = qHigh;
      t.subLow[q] = qLow;
      t.subSlopeHigh[q] = qSlopeMost;
      t.subSlopeLow[q] = qSlopeLeast;
      high = std::max(high, qHigh);
      low = std::min(low, qLow);
      slopeMost = std::max(slopeMost, qSlopeMost);
      slopeLeast = std::min(slopeLeast, qSlopeLeast);
    }
    highest = std::max(highest, high);
    lowest = std::min(lowest, low);
    t.high[b] = high;
    t.low[b] = low;
    t.slopeBlockHigh[b] = slopeMost;
    t.slopeBlockLow[b] = slopeLeast;
  }
  t.highest = highest;
  t.lowest = lowest;
  t.signKept = signKept;
  // The read steps onto the line at its first node and at each later record of a station (the
  // interval before it lies within the station): those records are among the ones that stand
  // within twice the rounding of the one before (setStationTolerances), in order.
  double rises = 0.0;
  double falls = 0.0;
  const auto step = [&](std::size_t i, double by) {
    rises += std::max(by, 0.0);
    falls += std::max(-by, 0.0);
    t.stepNodes.push_back(i);
    t.risesThrough.push_back(rises);
    t.fallsThrough.push_back(falls);
  };
  step(0, signedRead<Mode>(nodes[0].weighted));
  for (const std::uint32_t i : t.nearRecords)
    if (lastOf[i - 1] != i - 1)
      step(i, signedRead<Mode>(nodes[i].weighted) - signedRead<Mode>(nodes[i - 1].weighted));
}

}  // namespace station_table

void SelectedLine::setStationTolerances(Stations& t) const {
  // Records stand at one station when only the rounding of their own coordinates tells them apart:
  // at most kStationUlps units in the last place of the larger apart (records at one position, a
  // jump, among them), wherever the line's other records lie. Decided here once per selected
  // positions (a selection's, which its tables under either weighting read, or the lines' own,
  // which every whole line's table reads), record by record, so that the search finds a
  // station's ends in one step and never by value.
  //
  // A lead stands on a station when it lies within the station's tolerance of where an axle
  // reaches it. A lead x - o is one rounding off (half a unit in the last place of the lead, at
  // most epsilon times the largest coordinate the axles reach); two leads that meet in exact
  // arithmetic, two. tol, two roundings of the line's largest coordinate, covers that for axles no
  // farther from their lead than the line is long. Where stations stand closer than four times
  // tol, a station's tolerance is a quarter of the way to the nearest: a lead then stands on one
  // station at most, and every station is reached at a lead of its own, so that no record's read
  // is passed over; two leads that meet only within the rounding may then be read as two, each a
  // placement a rounding from the other (what the line reads there differs by its slope times that
  // rounding). Where an axle's offset is so much longer than the records are apart that x - o
  // rounds several stations onto one lead, that axle reads them as one station, from before at
  // the first record and from after at the last (the sweep and firstReachedWith alike): what
  // placements as near that lead as one likes read. The bounds look gap, four tolerances, past
  // their leads. Knots carry the leads the sweep made them at, and the two-set sweeps read them by
  // index (mergeVertices), never by a lead worked out again; the supports of exclusive spans are
  // compared exactly (leadLimit_, trailFloor_). Lines whose records are farther apart than four
  // tolerances (every line the structure gives, records at least 1e-6 ft apart) meet none of
  // this: their stations are their jumps and every tolerance is tol.
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  const double scale = n == 0 ? 0.0 : std::max(std::fabs(X.front()), std::fabs(X.back()));
  t.gap = station_table::kStationRoundings * std::numeric_limits<double>::epsilon() * scale;
  t.tol = 0.25 * t.gap;
  t.knotTol = t.tol;
  t.firstOf.resize(n);
  t.lastOf.resize(n);
  std::uint32_t* firstOf = t.firstOf.data();
  std::uint32_t* lastOf = t.lastOf.data();
  const double close = 4.0 * t.tol;
  bool closeStations = false;
  // First every record its own station, the records that stand too near the one before them for
  // the plain test of oneStation (a jump, records ulps apart) noted; then those decided exactly,
  // and each run of them joined to the record before the run.
  std::vector<std::uint32_t>& near = t.nearRecords;
  near.clear();
  std::iota(firstOf, firstOf + n, std::uint32_t{0});
  std::iota(lastOf, lastOf + n, std::uint32_t{0});
  const double* x = X.data();
  for (std::size_t i = 1; i < n; ++i) {
    const bool apart = station_table::apartPlainly(x[i - 1], x[i]);
    if (!apart) [[unlikely]]
      near.push_back(static_cast<std::uint32_t>(i));
    closeStations |= apart && x[i] - x[i - 1] < close;
  }
  std::size_t runFirst = 0;
  std::size_t runLast = 0;
  bool inRun = false;
  const auto endRun = [&] {
    if (!inRun) return;
    for (std::size_t k = runFirst; k <= runLast; ++k) lastOf[k] = static_cast<std::uint32_t>(runLast);
    inRun = false;
  };
  for (const std::uint32_t i : near) {
    if (!station_table::oneStation(X[i - 1], X[i])) {
      closeStations |= X[i] - X[i - 1] < close;
      continue;
    }
    firstOf[i] = firstOf[i - 1];
    if (inRun && runLast + 1 == i) {
      runLast = i;
      continue;
    }
    endRun();
    runFirst = i - 1;
    runLast = i;
    inRun = true;
  }
  endRun();
  t.tols.clear();
  if (!closeStations) return;
  t.tols.assign(n, t.tol);
  for (std::size_t first = 0; first < n;) {
    const std::size_t last = t.lastOf[first];
    double sep = station_table::kInfinity;
    if (first > 0) sep = X[first] - X[first - 1];
    if (last + 1 < n) sep = std::min(sep, X[last + 1] - X[last]);
    const double tol = std::min(t.tol, 0.25 * sep);
    t.knotTol = std::min(t.knotTol, tol);
    for (std::size_t i = first; i <= last; ++i) t.tols[i] = tol;
    first = last + 1;
  }
}

void SelectedLine::buildRangeTable() {
  // The greatest and the least raw read per block of nodes, and over 2^level blocks from each
  // block: a range of nodes is its whole blocks from the table and the nodes either side of them
  // one by one. The same for the slopes of the read between stations; and the steps at the
  // stations summed, for the linear bounds. The vectors keep their capacity from one selection
  // to the next: every entry read is written here.
  const std::size_t n = selectedX().size();
  makeReads();
  RangeTable& t = current_.reads.range;
  t.n = n;
  t.mode = lineMode_;
  // The stations of the selected positions, decided with their read index (makeReadIndex).
  const Stations& stations = current_.viewsLine ? lineCells_.stations : current_.stations;
  t.firstOf = stations.firstOf;
  t.lastOf = stations.lastOf;
  t.nearRecords = stations.nearRecords;
  t.tol = stations.tol;
  t.tols = stations.tols;
  t.knotTol = stations.knotTol;
  t.gap = stations.gap;
  const std::size_t blocks = (n + RangeTable::kBlock - 1) / RangeTable::kBlock;
  t.blocks = blocks;
  t.levels = blocks == 0 ? 0 : static_cast<int>(std::bit_width(blocks));
  const std::size_t entries = static_cast<std::size_t>(t.levels) * blocks;
  t.high.resize(entries);
  t.low.resize(entries);
  t.slopeBlockHigh.resize(entries);
  t.slopeBlockLow.resize(entries);
  const std::size_t runs = (n + RangeTable::kSub - 1) / RangeTable::kSub;
  t.subHigh.resize(runs);
  t.subLow.resize(runs);
  t.subSlopeHigh.resize(runs);
  t.subSlopeLow.resize(runs);
  const Node* nodes = current_.reads.nodes.data();
  line_mode_reads::withMode(
      lineMode_, [&]<live_search::LineMode Mode>() { station_table::fillRangeTable<Mode>(nodes, n, t); });
  station_table::fillLevels(t.high.data(), t.low.data(), blocks, t.levels);
  station_table::fillLevels(t.slopeBlockHigh.data(), t.slopeBlockLow.data(), blocks, t.levels);
  t.valid = true;
}

// The searches read the table through Node records; made here for readers of the table elsewhere.
template double SelectedLine::RangeTable::rangeRead<true, SelectedLine::Node>(const SelectedLine::Node*,
                                                                              std::size_t, std::size_t) const;
template double SelectedLine::RangeTable::rangeRead<false, SelectedLine::Node>(const SelectedLine::Node*,
                                                                               std::size_t,
                                                                               std::size_t) const;
template void SelectedLine::RangeTable::slopes<SelectedLine::Node>(const SelectedLine::Node*, std::size_t,
                                                                   std::size_t, double&, double&) const;

void SelectedLine::RangeTable::stepsBefore(std::size_t k, double& rises, double& falls) const {
  // The last step node before k; the steps are few (the first node and the stations).
  const auto at = std::lower_bound(stepNodes.begin(), stepNodes.end(), k);
  if (at == stepNodes.begin()) {
    rises = 0.0;
    falls = 0.0;
    return;
  }
  const std::size_t j = static_cast<std::size_t>(at - stepNodes.begin()) - 1;
  rises = risesThrough[j];
  falls = fallsThrough[j];
}
