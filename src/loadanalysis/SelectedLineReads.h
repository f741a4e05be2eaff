#pragma once

// The reads of the selected line that the point reads and the stepped walk make at every
// axle of every placement, inline where they are used.
#include <algorithm>

#include "loadanalysis/SelectedLine.h"

namespace influence_loader_reads {

// Reads of the index walk on or back from the interval read last by up to this many nodes.
inline constexpr int kNearbyScan = 8;

}  // namespace influence_loader_reads

[[gnu::always_inline]] inline bool SelectedLine::readIndexed(const Node* nodes, int n, double x,
                                                             int& searchStart, double& value) const {
  // Decides as locatePosition does. r becomes the last node at or before x. A walk mostly reads
  // an axle in the interval it read last, so that is tried first: within it, before the last
  // node, x is on the line.
  value = 0.0;
  int r = searchStart;
  const bool known = static_cast<unsigned>(r) < static_cast<unsigned>(n);
  if (known && nodes[r].x <= x && x < nodes[r].nextX && r + 1 < n) {
    // The interval read last.
  } else if (known && nodes[r].x <= x &&
             x < nodes[std::min(r + influence_loader_reads::kNearbyScan, n - 1)].x) {
    // A few intervals on, before the last node: a walk moves by a step of a few nodes.
    while (nodes[r].nextX <= x) ++r;
  } else if (x < nodes[0].x || x > nodes[n - 1].x) {
    if (nodes[0].x - kNodeTolerance < x && x < nodes[0].x + kNodeTolerance) {
      searchStart = 0;
      value = nodes[0].weighted;
    } else if (nodes[n - 1].x - kNodeTolerance < x && x < nodes[n - 1].x + kNodeTolerance) {
      searchStart = n - 1;
      value = nodes[n - 1].weighted;
    } else {
      searchStart = -1;
    }
    return true;
  } else if (known && x < nodes[r].x && nodes[std::max(r - influence_loader_reads::kNearbyScan, 0)].x <= x) {
    // A few intervals back: a search that narrows on a peak moves either way.
    while (nodes[r].x > x) --r;
  } else {
    // The cell is found by a rounded product, and its start may stand a node past x.
    r = cellStartAt(x);
    while (r > 0 && nodes[r].x > x) --r;
    while (nodes[r].nextX <= x) ++r;
  }
  const Node& at = nodes[r];
  if (at.x == x) {
    if (r > 0 && nodes[r - 1].x == x) return false;
    value = at.weighted;
  } else {
    value = x < at.x + kNodeTolerance ? at.weighted : at.weighted + (x - at.x) * at.slope;
  }
  searchStart = r;
  return true;
}

[[gnu::always_inline]] inline double SelectedLine::readAxle(double x, int& searchStart, int& counted) const {
  if (current_.reads.cellStarts.empty()) return ordinateAt(x, searchStart, counted);
  double value = 0.0;
  if (!readIndexed(current_.reads.nodes.data(), static_cast<int>(current_.reads.nodes.size()) - 1, x,
                   searchStart, value))
    return ordinateAt(x, searchStart, counted);
  counted = live_search::hasSign(value, lineMode_);
  return counted ? value : 0.0;
}
