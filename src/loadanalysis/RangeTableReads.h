#pragma once

// The exact search's queries of the range table of a selected line (SelectedLine::RangeTable):
// the greatest and the least read over a range of nodes, and the steepest slopes, inline where
// the bounds read them at every stretch.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "loadanalysis/LineModeReads.h"
#include "loadanalysis/SelectedLine.h"

namespace range_table {

using line_mode_reads::signedRead;
using live_search::LineMode;

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The steepest rise (up) and fall (down) of the read with the sign sought along the interval
// after node i of n: none (up -infinity, down +infinity) within a station or past the last node.
template <LineMode Mode, class NodeRecord>
[[gnu::always_inline]] inline void intervalSlopes(const NodeRecord* nodes, std::size_t i, std::size_t n,
                                                  const std::uint32_t* lastOf, double& up, double& down) {
  up = -kInfinity;
  down = kInfinity;
  if (i + 1 < n && lastOf[i] == i) {
    const double w = nodes[i].weighted;
    const double w1 = nodes[i + 1].weighted;
    const double slope = nodes[i].slope;
    if (signedRead<Mode>(w) == w && signedRead<Mode>(w1) == w1) {
      up = slope;
      down = slope;
    } else {
      // The sign sought ends inside the interval: the read follows the line or stays at 0.
      up = std::max(slope, 0.0);
      down = std::min(slope, 0.0);
    }
  }
}

}  // namespace range_table

namespace range_table {

// The greatest of high and the least of low over the nodes lo to hi into up and down: the nodes
// either side of the whole runs of kSub read one by one (node(i) takes node i), a fixed few of
// them, each index held within them (at lo or hi where they are fewer); the whole runs from the
// runs' entries (high and low) where they fill at most a block's worth, a fixed few of them read
// the same way; more, the runs either side of their whole blocks and the blocks from the blocks'
// levels. The greatest and the least of a set of values are the same whatever their order and
// however often each is taken, so no loop's end is left to be guessed.
template <class Table, class Node>
[[gnu::always_inline]] inline void takeRange(const Table& t, std::size_t lo, std::size_t hi,
                                             const double* high, const double* low, const double* blockHigh,
                                             const double* blockLow, double& up, double& down,
                                             const Node& node) {
  constexpr std::size_t kBlock = Table::kBlock;
  constexpr std::size_t kSub = Table::kSub;
  constexpr std::size_t kRunsPerBlock = kBlock / kSub;
  // The whole runs within [lo, hi] are [a, b); fewer than kSub nodes stand before them and after.
  const std::size_t a = (lo + kSub - 1) / kSub;
  const std::size_t b = (hi + 1) / kSub;
  const std::size_t before = std::min(a * kSub, hi + 1) - lo;
  const std::size_t beforeLast = std::max(before, std::size_t{1}) - 1;
  const std::size_t afterFrom = std::max(a, b) * kSub;
  const std::size_t after = hi + 1 > afterFrom ? hi + 1 - afterFrom : 0;
  const std::size_t afterLast = std::max(after, std::size_t{1}) - 1;
  for (std::size_t k = 0; k + 1 < kSub; ++k) node(lo + std::min(k, beforeLast));
  for (std::size_t k = 0; k + 1 < kSub; ++k) node(hi - std::min(k, afterLast));
  // Runs [p, q), 1 to kRunsPerBlock of them: their own entries, the first few from p on and the
  // last few up to q, each index held within them.
  const auto takeRuns = [&](std::size_t p, std::size_t q) __attribute__((always_inline)) {
    const std::size_t last = q - p - 1;
    for (std::size_t k = 0; 2 * k < kRunsPerBlock; ++k) {
      const std::size_t from = p + std::min(k, last);
      const std::size_t to = q - 1 - std::min(k, last);
      up = std::max({up, high[from], high[to]});
      down = std::min({down, low[from], low[to]});
    }
  };
  if (b <= a) return;
  if (b - a <= kRunsPerBlock) {
    takeRuns(a, b);
    return;
  }
  // The runs before the first whole block and after the last, and the blocks between.
  const std::size_t firstBlock = (a + kRunsPerBlock - 1) / kRunsPerBlock;
  const std::size_t pastBlock = b / kRunsPerBlock;
  if (a < firstBlock * kRunsPerBlock) takeRuns(a, firstBlock * kRunsPerBlock);
  if (pastBlock * kRunsPerBlock < b) takeRuns(pastBlock * kRunsPerBlock, b);
  if (firstBlock < pastBlock) {
    const int k = static_cast<int>(std::bit_width(pastBlock - firstBlock)) - 1;
    const std::size_t span = std::size_t{1} << k;
    const double* h = blockHigh + static_cast<std::size_t>(k) * t.blocks;
    const double* l = blockLow + static_cast<std::size_t>(k) * t.blocks;
    up = std::max({up, h[firstBlock], h[pastBlock - span]});
    down = std::min({down, l[firstBlock], l[pastBlock - span]});
  }
}

// RangeTable::slopes for the sign sought fixed: the slopes of the intervals after the nodes, each
// read as intervalSlopes reads it (none after the last node, none within a station).
template <LineMode Mode, class NodeRecord, class Table>
void tableSlopes(const Table& t, const NodeRecord* nodes, std::size_t lo, std::size_t hi, double& mostOut,
                 double& leastOut) {
  // Kept in locals while the nodes are read, written through the references once.
  double most = -kInfinity;
  double least = kInfinity;
  const std::size_t n = t.n;
  const std::uint32_t* lastOf = t.lastOf.data();
  const bool signKept = t.signKept;
  const auto node = [&](std::size_t i) __attribute__((always_inline)) {
    double up = -kInfinity;
    double down = kInfinity;
    if (signKept) {
      // The read's slope is the line's own along every interval outside the stations.
      if (i + 1 < n && lastOf[i] == i) {
        up = nodes[i].slope;
        down = up;
      }
    } else {
      intervalSlopes<Mode>(nodes, i, n, lastOf, up, down);
    }
    most = std::max(most, up);
    least = std::min(least, down);
  };
  takeRange(t, lo, hi, t.subSlopeHigh.data(), t.subSlopeLow.data(), t.slopeBlockHigh.data(),
            t.slopeBlockLow.data(), most, least, node);
  mostOut = most;
  leastOut = least;
}

}  // namespace range_table

template <class NodeRecord>
void SelectedLine::RangeTable::slopes(const NodeRecord* nodes, std::size_t lo, std::size_t hi, double& most,
                                      double& least) const {
  line_mode_reads::withMode(mode, [&]<live_search::LineMode Mode>() {
    range_table::tableSlopes<Mode>(*this, nodes, lo, hi, most, least);
  });
}

namespace range_table {

// RangeTable::rangeRead: the greatest (Most) or the least raw read of nodes lo to hi, the table's
// reads taken in the order takeRange takes them, the other side's left out. A bound needs one side
// of each axle: the one its weight counts for the score.
template <bool Most, class NodeRecord, class Table>
double rangeRead(const Table& t, const NodeRecord* nodes, std::size_t lo, std::size_t hi) {
  const double* runs = Most ? t.subHigh.data() : t.subLow.data();
  const double* blocks = Most ? t.high.data() : t.low.data();
  double read = nodes[lo].weighted;
  // The side not sought, read from the same entries and never looked at.
  double other = read;
  const auto node = [&](std::size_t i) __attribute__((always_inline)) {
    read = Most ? std::max(read, nodes[i].weighted) : std::min(read, nodes[i].weighted);
  };
  if constexpr (Most)
    takeRange(t, lo, hi, runs, runs, blocks, blocks, read, other, node);
  else
    takeRange(t, lo, hi, runs, runs, blocks, blocks, other, read, node);
  return read;
}

}  // namespace range_table

template <bool Most, class NodeRecord>
double SelectedLine::RangeTable::rangeRead(const NodeRecord* nodes, std::size_t lo, std::size_t hi) const {
  return range_table::rangeRead<Most>(*this, nodes, lo, hi);
}
