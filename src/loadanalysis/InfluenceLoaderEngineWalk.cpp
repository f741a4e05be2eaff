// The stepped walk of an axle set along the selected line, with its peak refinements: the
// placements the moving-truck view shows one after another, paced by the truck step. The extreme
// of a truck is found exactly elsewhere (InfluenceLoaderExact.cpp).
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "loadanalysis/InfluenceLoaderEngine.h"

namespace {

// The golden-section ratios.
constexpr double kGoldenR = 0.61803399;
constexpr double kGoldenC = 1.0 - kGoldenR;
// The golden-section search ends on a width relative to the positions; a peak at position 0.0
// would shrink the bracket towards underflow first. The width falls by kGoldenR per step, so this
// many steps take any bracket far below every meaningful length.
constexpr int kMaxGoldenSteps = 200;
// Searches from a start index walk this far before they bisect.
constexpr int kLocalSearch = 8;
// Reads of the index walk on or back from the interval read last by up to this many nodes.
constexpr int kNearbyScan = 8;

}  // namespace

// ---- Placement lists

InfluenceLoaderEngine::Placement& InfluenceLoaderEngine::PlacementList::insert(std::size_t k) {
  append();
  std::copy_backward(records_.begin() + static_cast<std::ptrdiff_t>(k),
                     records_.begin() + static_cast<std::ptrdiff_t>(size_ - 1),
                     records_.begin() + static_cast<std::ptrdiff_t>(size_));
  return records_[k];
}

// ---- Ordinates along the selected line

InfluenceLoaderEngine::Location InfluenceLoaderEngine::locatePosition(double x, int searchStart) const {
  const std::vector<double>& X = selectedX();
  const int n = static_cast<int>(X.size());
  if (n == 0) return {};
  if (x < X[0] || x > X[static_cast<std::size_t>(n - 1)]) {
    if (X[0] - kNodeTolerance < x && x < X[0] + kNodeTolerance) return {0, true};
    const double last = X[static_cast<std::size_t>(n - 1)];
    if (last - kNodeTolerance < x && x < last + kNodeTolerance) return {n - 1, true};
    return {};
  }
  // r becomes the last index with X[r] <= x: a short walk from the start, which is usually at or
  // next to it, then bisection.
  const int start = std::clamp(searchStart, 0, n - 1);
  int r = start;
  const auto at = [&X](int i) { return X[static_cast<std::size_t>(i)]; };
  if (at(r) <= x) {
    int steps = 0;
    while (r + 1 < n && at(r + 1) <= x) {
      if (++steps > kLocalSearch) {
        r = static_cast<int>(std::upper_bound(X.begin() + r, X.end(), x) - X.begin()) - 1;
        break;
      }
      ++r;
    }
  } else {
    int steps = 0;
    while (at(r) > x) {
      if (++steps > kLocalSearch) {
        r = static_cast<int>(std::upper_bound(X.begin(), X.begin() + r, x) - X.begin()) - 1;
        break;
      }
      --r;
    }
  }
  if (at(r) == x) {
    // The scan from the start meets the first of equal positions at or after the start, else
    // the first of them from the beginning.
    int first = r;
    while (first > 0 && at(first - 1) == x) --first;
    const int hit = (start >= first && start <= r) ? start : first;
    return {resolveCoincidentNodes(x, hit), true};
  }
  return {r, x < at(r) + kNodeTolerance};
}

int InfluenceLoaderEngine::resolveCoincidentNodes(double x, int node) const {
  const std::vector<double>& X = selectedX();
  const std::vector<double>& Y = selectedY();
  const std::size_t r = static_cast<std::size_t>(node);
  int index = node;
  if (r > 0 && X[r - 1] == x && isBetter(Y[r - 1], Y[r])) index = node - 1;
  if (r + 1 < X.size() && X[r + 1] == x && isBetter(Y[r + 1], Y[r])) index = node + 1;
  return index;
}

double InfluenceLoaderEngine::ordinateAt(double x, int& searchStart, int& counted) const {
  const Location location = locatePosition(x, searchStart);
  searchStart = location.index;
  double value = 0.0;
  if (location.index >= 0) {
    const std::size_t i = static_cast<std::size_t>(location.index);
    if (location.onNode) {
      value = current_.reads.nodes[i].weighted;
    } else {
      value = current_.reads.nodes[i].weighted + (x - selectedX()[i]) * current_.reads.nodes[i].slope;
    }
  }
  counted = hasSign(value, lineMode_) ? 1 : 0;
  return counted ? value : 0.0;
}

[[gnu::always_inline]] inline bool InfluenceLoaderEngine::readIndexed(const Node* nodes, int n, double x,
                                                                      int& searchStart, double& value) const {
  // Decides as locatePosition does. r becomes the last node at or before x. A walk mostly reads
  // an axle in the interval it read last, so that is tried first: within it, before the last
  // node, x is on the line.
  value = 0.0;
  int r = searchStart;
  const bool known = static_cast<unsigned>(r) < static_cast<unsigned>(n);
  if (known && nodes[r].x <= x && x < nodes[r].nextX && r + 1 < n) {
    // The interval read last.
  } else if (known && nodes[r].x <= x && x < nodes[std::min(r + kNearbyScan, n - 1)].x) {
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
  } else if (known && x < nodes[r].x && nodes[std::max(r - kNearbyScan, 0)].x <= x) {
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

[[gnu::always_inline]] inline double InfluenceLoaderEngine::readAxle(double x, int& searchStart,
                                                                     int& counted) const {
  if (current_.reads.cellStarts.empty()) return ordinateAt(x, searchStart, counted);
  double value = 0.0;
  if (!readIndexed(current_.reads.nodes.data(), static_cast<int>(current_.reads.nodes.size()) - 1, x,
                   searchStart, value))
    return ordinateAt(x, searchStart, counted);
  counted = hasSign(value, lineMode_);
  return counted ? value : 0.0;
}

InfluenceLoaderEngine::Placement InfluenceLoaderEngine::place(AxleGroup& group, double x) const {
  switch (lineMode_) {
    case 0:
      return placeInMode<0>(group, x);
    case 1:
      return placeInMode<1>(group, x);
    case 2:
      return placeInMode<2>(group, x);
    default:
      return placeInMode<-1>(group, x);
  }
}

template <int Mode, int Count>
[[gnu::always_inline]] inline InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeIndexed(
    AxleGroup& group, double x) const {
  // readAxle for every axle, with what it looks up held here: this is the innermost loop of every
  // search, and a read that falls back to ordinateAt would otherwise make every axle load it all
  // again. The usual sets of one to four axles get loops of their own length.
  const std::size_t m = Count > 0 ? static_cast<std::size_t>(Count) : group.weights.size();
  const double* offsets = group.offsets.data();
  const double* weights = group.weights.data();
  int* axleStarts = group.searchStarts.data();
  const Node* nodes = current_.reads.nodes.data();
  const int n = static_cast<int>(current_.reads.nodes.size()) - 1;
  // Summed in the order evaluateInto sums, so a record read again carries the same value.
  double value = 0.0;
  // Each axle of a pair has code of its own: the processor then learns how the lead axle's reads
  // and the other's go apart, and mispredicts less.
#pragma GCC unroll 4
  for (std::size_t i = 0; i < m; ++i) {
    const double at = x + offsets[i];
    double read = 0.0;
    if (!readIndexed(nodes, n, at, axleStarts[i], read)) {
      int counted = 0;
      value += ordinateAt(at, axleStarts[i], counted) * weights[i];
      continue;
    }
    const bool counted = Mode == 2 || (Mode == 0 && read > 0.0) || (Mode == 1 && read < 0.0);
    value += (counted ? read : 0.0) * weights[i];
  }
  // The lead axle's position as evaluateInto records it; an empty set stands nowhere.
  return {m == 0 ? 0.0 : x + offsets[0], value};
}

template <int Mode>
InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeInMode(AxleGroup& group, double x) const {
  const std::size_t m = group.weights.size();
  if (current_.reads.cellStarts.empty()) {
    const double* offsets = group.offsets.data();
    const double* weights = group.weights.data();
    int* axleStarts = group.searchStarts.data();
    double value = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
      int counted = 0;
      value += readAxle(x + offsets[i], axleStarts[i], counted) * weights[i];
    }
    return {m == 0 ? 0.0 : x + offsets[0], value};
  }
  switch (m) {
    case 1:
      return placeIndexed<Mode, 1>(group, x);
    case 2:
      return placeIndexed<Mode, 2>(group, x);
    case 3:
      return placeIndexed<Mode, 3>(group, x);
    case 4:
      return placeIndexed<Mode, 4>(group, x);
    default:
      return placeIndexed<Mode, 0>(group, x);
  }
}

template <class Run>
decltype(auto) InfluenceLoaderEngine::withReading(std::size_t axles, Run&& run) const {
  const auto counted = [&](auto mode) -> decltype(auto) {
    constexpr int Mode = decltype(mode)::value;
    switch (axles) {
      case 1:
        return run(Reading<Mode, 1>{});
      case 2:
        return run(Reading<Mode, 2>{});
      case 3:
        return run(Reading<Mode, 3>{});
      case 4:
        return run(Reading<Mode, 4>{});
      default:
        return run(Reading<Mode, 0>{});
    }
  };
  // As place chooses at every placement.
  if (current_.reads.cellStarts.empty()) return run(Reading<kAnyReading, 0>{});
  switch (lineMode_) {
    case 0:
      return counted(std::integral_constant<int, 0>{});
    case 1:
      return counted(std::integral_constant<int, 1>{});
    case 2:
      return counted(std::integral_constant<int, 2>{});
    default:
      return run(Reading<kAnyReading, 0>{});
  }
}

template <int Mode, int Count>
[[gnu::always_inline]] inline InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeAs(
    AxleGroup& group, double x) const {
  if constexpr (Mode == kAnyReading)
    return place(group, x);
  else
    return placeIndexed<Mode, Count>(group, x);
}

template <int Mode, int Count>
[[gnu::always_inline]] inline InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeWalkingAs(
    AxleGroup& group, double x, std::size_t& run) const {
  // placeWalking with the reads fixed.
  if constexpr (Count == 0) {
    if (group.weights.empty()) return placeAs<Mode, Count>(group, x);
  }
  // Rounding keeps the order of the axles, so these are the foremost and the rearmost of them.
  const double front = x + group.frontOffset;
  const double rear = x + group.rearOffset;
  while (run < current_.reads.zeroRuns.size() && !(front < current_.reads.zeroRuns[run].to)) ++run;
  // Inside a zero stretch by more than the tolerance at both ends every axle reads 0.0, so the
  // placement is the one place would make; the axles' search starts it leaves are only hints.
  if (run < current_.reads.zeroRuns.size() && rear > current_.reads.zeroRuns[run].from)
    return {x + group.offsets[0], 0.0};
  return placeAs<Mode, Count>(group, x);
}

[[gnu::always_inline]] inline InfluenceLoaderEngine::Placement InfluenceLoaderEngine::readOnNode(
    AxleGroup& group, std::size_t g) const {
  const Node& node = current_.reads.nodes[g];
  const double read = node.weighted;
  const bool counted = hasSign(read, lineMode_);
  group.searchStarts[0] = static_cast<int>(g);
  const double value = 0.0 + (counted ? read : 0.0) * group.weights[0];
  return {node.x + group.offsets[0], value};
}

InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeOnNode(AxleGroup& group, std::size_t g) const {
  const double x = selectedX()[g];
  // A node that shares its position with another reads the one the search start picks.
  if (group.weights.size() != 1 || group.offsets[0] != 0.0 || current_.reads.cellStarts.empty() ||
      (g > 0 && current_.reads.nodes[g - 1].x == x) || current_.reads.nodes[g + 1].x == x)
    return place(group, x);
  return readOnNode(group, g);
}

InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeWalking(AxleGroup& group, double x,
                                                                     std::size_t& run) const {
  return placeWalkingAs<kAnyReading, 0>(group, x, run);
}

void InfluenceLoaderEngine::materialize(const AxleGroup& group, double lead, TruckResponse& out) {
  materializeStarts_.assign(group.weights.size(), -1);
  evaluateInto(group, lead, materializeStarts_, out);
}

void InfluenceLoaderEngine::evaluateInto(const AxleGroup& group, double x, std::vector<int>& starts,
                                         TruckResponse& out) const {
  const std::size_t m = group.weights.size();
  out.truck = nullptr;
  out.forward = true;
  out.factored = false;
  out.factor = 1.0;
  if (out.axleResponses.size() != m) {
    out.axleResponses.resize(m);
    out.axlePositions.resize(m);
    out.axleCounted.resize(m);
  }
  double* responses = out.axleResponses.data();
  double* positions = out.axlePositions.data();
  int* countedFlags = out.axleCounted.data();
  const double* offsets = group.offsets.data();
  const double* weights = group.weights.data();
  int* axleStarts = starts.data();
  double value = 0.0;
  for (std::size_t i = 0; i < m; ++i) {
    const double position = x + offsets[i];
    int counted = 0;
    const double contribution = readAxle(position, axleStarts[i], counted) * weights[i];
    responses[i] = contribution;
    positions[i] = position;
    countedFlags[i] = counted;
    value += contribution;
  }
  out.value = value;
}

TruckResponse InfluenceLoaderEngine::evaluateAxleSet(const std::vector<double>& weights,
                                                     const std::vector<double>& offsets, double x,
                                                     std::vector<int>& searchStarts) const {
  AxleGroup group;
  group.weights = weights;
  group.offsets = offsets;
  searchStarts.resize(weights.size(), -1);
  TruckResponse response;
  evaluateInto(group, x, searchStarts, response);
  return response;
}

// ---- The walk of one axle set

void InfluenceLoaderEngine::walkAxleSet(AxleGroup& group, double step, PlacementList& list) {
  list.clear();
  if (!current_.reads.jumpsMade) makeJumpNodes();
  group.searchStarts.assign(group.weights.size(), -1);
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  if (n == 0 || group.empty()) return;
  if (group.weights.size() == 1) {
    // placeOnNode, with what holds for every node asked once.
    const bool onNodes = group.offsets[0] == 0.0 && !current_.reads.cellStarts.empty();
    const Node* nodes = current_.reads.nodes.data();
    for (std::size_t g = 0; g < n; ++g) {
      if (g > 0) {
        const double d = X[g] - X[g - 1];
        if (d > step) {
          const int m = static_cast<int>(d / step);
          // Between two nodes of ordinate zero the line reads zero throughout.
          const bool zero = nodes[g - 1].weighted == 0.0 && nodes[g].weighted == 0.0;
          for (int k = 1; k <= m; ++k) {
            const double at = X[g - 1] + k * d / (m + 1);
            list.append() = zero ? Placement{at + group.offsets[0], 0.0} : place(group, at);
          }
        }
      }
      const double x = X[g];
      const bool shared = (g > 0 && nodes[g - 1].x == x) || nodes[g + 1].x == x;
      list.append() = onNodes && !shared ? readOnNode(group, g) : place(group, x);
    }
    return;
  }
  if (!current_.reads.cellStarts.empty()) {
    // Every placement of the walk reads the index in the same way: the read is made once for
    // the whole walk, not chosen at every placement.
    switch (lineMode_) {
      case 0:
        walkCoarseInMode<0>(group, step, list);
        break;
      case 1:
        walkCoarseInMode<1>(group, step, list);
        break;
      case 2:
        walkCoarseInMode<2>(group, step, list);
        break;
      default:
        walkCoarse<-1, 0>(group, step, list);
        break;
    }
  } else {
    const double end = X[n - 1] + group.length;
    std::size_t run = 0;
    double x = X[0] - step;
    while (x <= end) {
      x = x + step;
      if (x > end) x = end;
      list.append() = placeWalking(group, x, run);
      const int k = refinePeak(list, group);
      if (k > 0) list.insert(static_cast<std::size_t>(k)) = refined_;
      if (x >= end) x = x + step;
    }
  }
  refineWalkEnds(group, step, list);
}

template <int Mode>
void InfluenceLoaderEngine::walkCoarseInMode(AxleGroup& group, double step, PlacementList& list) {
  switch (group.weights.size()) {
    case 2:
      return walkCoarse<Mode, 2>(group, step, list);
    case 3:
      return walkCoarse<Mode, 3>(group, step, list);
    case 4:
      return walkCoarse<Mode, 4>(group, step, list);
    default:
      return walkCoarse<Mode, 0>(group, step, list);
  }
}

template <int Mode, int Count>
void InfluenceLoaderEngine::walkCoarse(AxleGroup& group, double step, PlacementList& list) {
  // placeWalking with the set's reads made here, over the read index.
  const std::vector<double>& X = selectedX();
  const double end = X.back() + group.length;
  const double frontOffset = group.frontOffset;
  const double rearOffset = group.rearOffset;
  const double leadOffset = group.offsets[0];
  const ZeroRun* zeroRuns = current_.reads.zeroRuns.data();
  const std::size_t zeroCount = current_.reads.zeroRuns.size();
  std::size_t run = 0;
  // On a whole line the walk of the other sense may have read these placements already.
  const double* replayed = nullptr;
  std::size_t replayCount = 0;
  CoarseValues* keep = nullptr;
  if constexpr (Mode == 2) {
    if (const CoarseValues* kept = keptCoarseValues(group, step)) {
      replayed = kept->values.data();
      replayCount = kept->values.size();
    } else {
      keep = coarseValuesToKeep(group, step);
    }
  }
  std::size_t placed = 0;
  double x = X[0] - step;
  while (x <= end) {
    x = x + step;
    if (x > end) x = end;
    const double front = x + frontOffset;
    const double rear = x + rearOffset;
    while (run < zeroCount && !(front < zeroRuns[run].to)) ++run;
    if (run < zeroCount && rear > zeroRuns[run].from)
      list.append() = {x + leadOffset, 0.0};
    else if (placed < replayCount)
      list.append() = {x + leadOffset, replayed[placed]};
    else
      list.append() = placeIndexed<Mode, Count>(group, x);
    if constexpr (Mode == 2) {
      if (keep != nullptr) keep->values.push_back(list.back().value);
    }
    ++placed;
    int k = -1;
    if constexpr (Mode == -1)
      k = refinePeak(list, group);
    else
      k = refinePeakAs<Mode, Count>(list, group);
    if (k > 0) list.insert(static_cast<std::size_t>(k)) = refined_;
    if (x >= end) x = x + step;
  }
  if (keep != nullptr) keep->valid = true;
}

const InfluenceLoaderEngine::CoarseValues* InfluenceLoaderEngine::keptCoarseValues(const AxleGroup& group,
                                                                                   double step) const {
  if (current_.reads.weightsMasked) return nullptr;
  for (const CoarseValues& kept : coarseValues_)
    if (kept.valid && kept.component == current_.component && kept.step == step &&
        kept.weights == group.weights && kept.offsets == group.offsets)
      return &kept;
  return nullptr;
}

InfluenceLoaderEngine::CoarseValues* InfluenceLoaderEngine::coarseValuesToKeep(const AxleGroup& group,
                                                                               double step) {
  // A read at a position two nodes share takes the one its search start picks (ordinateAt), so
  // the values could differ from walk to walk there. The trucks of one search and the two
  // directions of each: a few components' lines, each walked both ways.
  constexpr std::size_t kKept = 12;
  if (current_.reads.weightsMasked || !current_.valid || current_.mode != 2) return nullptr;
  const std::size_t n = selectedX().size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (current_.reads.nodes[i].x == current_.reads.nodes[i + 1].x) return nullptr;
  CoarseValues* into = nullptr;
  for (CoarseValues& kept : coarseValues_)
    if (!kept.valid) {
      into = &kept;
      break;
    }
  if (into == nullptr && coarseValues_.size() < kKept) into = &coarseValues_.emplace_back();
  if (into == nullptr) into = &coarseValues_[nextCoarseValues_++ % kKept];
  into->valid = false;
  into->component = current_.component;
  into->step = step;
  into->weights = group.weights;
  into->offsets = group.offsets;
  into->values.clear();
  return into;
}

void InfluenceLoaderEngine::refineWalkEnds(AxleGroup& group, double step, PlacementList& list) {
  // A step before the first placement and after the last every axle stands off the line and the
  // set reads nothing, so either end placement is a peak when it beats zero and its neighbour: on
  // a shear line the lead axle on the jump where the selected line starts, or the last axle on
  // the one where it ends, with a better placement within the step next to it.
  const std::size_t n = list.size();
  if (n < 2) return;
  if (isPeak(list[n - 2].value, list[n - 1].value, 0.0)) {
    bracket_.clear();
    bracket_.append() = list[n - 2];
    bracket_.append() = list[n - 1];
    bracket_.append() = {list[n - 1].lead + step, 0.0};
    if (refineAtPeak(bracket_, group) == 1) list.insert(n - 1) = refined_;
  }
  if (isPeak(0.0, list[0].value, list[1].value)) {
    bracket_.clear();
    bracket_.append() = {list[0].lead - step, 0.0};
    bracket_.append() = list[0];
    bracket_.append() = list[1];
    if (refineAtPeak(bracket_, group) == 2) list.insert(1) = refined_;
  }
}

int InfluenceLoaderEngine::insertionIndex(const PlacementList& list, double lead) const {
  const std::size_t n = list.size();
  const double ax = list[n - 3].lead;
  const double bx = list[n - 2].lead;
  const double cx = list[n - 1].lead;
  if (ax < lead && lead < bx) return static_cast<int>(n - 2);
  if (bx < lead && lead < cx) return static_cast<int>(n - 1);
  return -1;
}

int InfluenceLoaderEngine::refineAtPeak(const PlacementList& list, AxleGroup& group) {
  return withReading(group.weights.size(), [&](auto reading) {
    using R = decltype(reading);
    return refineAtPeakAs<R::mode, R::count>(list, group);
  });
}

template <int Mode, int Count>
int InfluenceLoaderEngine::refineAtPeakAs(const PlacementList& list, AxleGroup& group) {
  refined_ = Placement();
  int insertion = -1;
  const bool golden = group.weights.size() > 1;
  if (golden) insertion = refineGoldenSection<Mode, Count>(list, group);
  return refineOnNodes<Mode, Count>(list, group, golden, insertion);
}

template <int Mode, int Count>
int InfluenceLoaderEngine::refineGoldenSection(const PlacementList& list, AxleGroup& group) {
  const std::size_t n = list.size();
  const double ax = list[n - 3].lead;
  const double bx = list[n - 2].lead;
  const double cx = list[n - 1].lead;
  double x0 = ax;
  double x3 = cx;
  double x1 = 0.0;
  double x2 = 0.0;
  if (std::fabs(bx - ax) >= std::fabs(cx - bx)) {
    x1 = bx - kGoldenC * (bx - ax);
    x2 = bx;
  } else {
    x1 = bx;
    x2 = bx + kGoldenC * (cx - bx);
  }
  probe1_ = placeAs<Mode, Count>(group, x1);
  probe2_ = placeAs<Mode, Count>(group, x2);
  for (int steps = 0; std::fabs(x3 - x0) > 0.001 * (std::fabs(x1) + std::fabs(x2)) && steps < kMaxGoldenSteps;
       ++steps) {
    if (isBetter(probe2_.value, probe1_.value)) {
      x0 = x1;
      x1 = x2;
      x2 = kGoldenR * x1 + kGoldenC * x3;
      probe1_ = probe2_;
      probe2_ = placeAs<Mode, Count>(group, x2);
    } else {
      x3 = x2;
      x2 = x1;
      x1 = kGoldenR * x2 + kGoldenC * x0;
      probe2_ = probe1_;
      probe1_ = placeAs<Mode, Count>(group, x1);
    }
  }
  double w1 = 0.0;
  if (isBetter(probe1_.value, probe2_.value)) {
    refined_ = probe1_;
    w1 = std::fabs(x1 - x0) + 0.001;
  } else {
    refined_ = probe2_;
    w1 = std::fabs(x3 - x2) + 0.001;
  }
  const double w2 = std::fabs(x2 - x1) + 0.001;
  refineStep_ = std::max({refineStep_, w1, w2});
  return insertionIndex(list, refined_.lead);
}

template <int Mode, int Count>
int InfluenceLoaderEngine::refineOnNodes(const PlacementList& list, AxleGroup& group, bool haveGolden,
                                         int insertion) {
  const std::vector<double>& X = selectedX();
  const std::size_t n = list.size();
  const std::size_t m = group.weights.size();
  bool taken = false;
  if (!haveGolden) {
    // A single axle: every node it passed, against a start of 0.0.
    refined_.value = 0.0;
    for (std::size_t j = 0; j < m; ++j) {
      const double lo = list[n - 3].lead + group.offsets[j];
      const double hi = list[n - 1].lead + group.offsets[j];
      for (auto t = X.begin() + static_cast<std::ptrdiff_t>(countBefore(lo)); t != X.end() && *t <= hi; ++t) {
        const double at = *t - group.offsets[j];
        // A placement of the bracket standing there is that evaluation already.
        const Placement* known = nullptr;
        for (std::size_t k = n - 3; k < n; ++k)
          if (list[k].lead == at) known = &list[k];
        if (known != nullptr) {
          if (isBetter(known->value, refined_.value)) {
            refined_ = *known;
            taken = true;
          }
          continue;
        }
        candidate_ = group.offsets[j] == 0.0 ? placeOnNode(group, static_cast<std::size_t>(t - X.begin()))
                                             : placeAs<Mode, Count>(group, at);
        if (isBetter(candidate_.value, refined_.value)) {
          refined_ = candidate_;
          taken = true;
        }
      }
    }
  } else {
    // Each axle on the nodes near its place in the golden-section result, within the bracket.
    const double lead = refined_.lead;
    const double s = refineStep_;
    nodeBest_ = refined_;
    triedLeads_.clear();
    for (std::size_t j = 0; j < m; ++j) {
      const double q = refined_.lead + group.offsets[j];
      const double lo = list[n - 3].lead + group.offsets[j];
      const double hi = list[n - 1].lead + group.offsets[j];
      // Bisection finds the first node that can be near; the exact tests decide.
      const double margin = 1e-9 * (1.0 + std::fabs(q) + s);
      for (auto t = X.begin() + static_cast<std::ptrdiff_t>(countBefore(std::max(lo, q - s - margin)));
           t != X.end() && *t <= hi && *t <= q + s + margin; ++t) {
        if (*t < lo || std::fabs(*t - q) > s || *t == q) continue;
        const double at = lead + (*t - q);
        if (!firstTry(at)) continue;
        candidate_ = placeAs<Mode, Count>(group, at);
        if (isBetter(candidate_.value, nodeBest_.value)) {
          nodeBest_ = candidate_;
          taken = true;
        }
      }
    }
    taken = tryJumpsAndEnds<Mode, Count>(list, group) || taken;
    if (taken) refined_ = nodeBest_;
  }
  if (!taken) return insertion;
  const int index = insertionIndex(list, refined_.lead);
  return index >= 0 ? index : insertion;
}

template <int Mode, int Count>
bool InfluenceLoaderEngine::tryJumpsAndEnds(const PlacementList& list, AxleGroup& group) {
  // One bracket may hold two peaks: one axle on a jump, and another on it further on. The
  // golden-section search settles on one of them and the nodes near its result only reach the
  // jump with the axles standing near it, so every axle is put on every jump it passes within the
  // bracket. A peak can also stand at a node by an end of the bracket, where the search rarely
  // goes.
  const std::vector<double>& X = selectedX();
  const std::size_t n = list.size();
  const std::size_t m = group.weights.size();
  const double ax = list[n - 3].lead;
  const double bx = list[n - 2].lead;
  const double cx = list[n - 1].lead;
  bool taken = false;
  const auto tryLead = [&](double lead) {
    // The bracket's own placements are evaluated already.
    if (!(ax < lead && lead < cx) || lead == bx || lead == nodeBest_.lead || !firstTry(lead)) return;
    candidate_ = placeAs<Mode, Count>(group, lead);
    if (isBetter(candidate_.value, nodeBest_.value)) {
      nodeBest_ = candidate_;
      taken = true;
    }
  };
  const std::size_t count = X.size();
  for (std::size_t j = 0; j < m; ++j) {
    const double offset = group.offsets[j];
    const double lo = ax + offset;
    const double hi = cx + offset;
    const std::size_t first = countNotAfter(lo);
    const std::size_t last = countBefore(hi);
    // No node strictly inside the axle's stretch.
    if (first >= last || first >= count) continue;
    tryLead(X[first] - offset);
    if (last - 1 != first) tryLead(X[last - 1] - offset);
    const auto from =
        std::lower_bound(current_.reads.jumpNodes.begin(), current_.reads.jumpNodes.end(), first);
    for (auto g = from; g != current_.reads.jumpNodes.end() && *g < last; ++g) tryLead(X[*g] - offset);
  }
  return taken;
}

// ---- Both sets of a variable-spacing truck on the move

void InfluenceLoaderEngine::advanceBothSets(std::size_t& next, double x1, double x2, double xEnd, double dMin,
                                            double step) {
  // The rear set is placed at every step, so its reads are fixed for the whole advance.
  withReading(rear_.weights.size(), [&](auto reading) {
    using R = decltype(reading);
    advanceBothSetsAs<R::mode, R::count>(next, x1, x2, xEnd, dMin, step);
  });
}

template <int Mode, int Count>
void InfluenceLoaderEngine::advanceBothSetsAs(std::size_t& next, double x1, double x2, double xEnd,
                                              double dMin, double step) {
  PlacementList& walked = frontPlacements_;
  PlacementList& F = mergedFront_;
  PlacementList& T = trailing_;
  std::size_t rearRun = 0;
  std::size_t frontRun = 0;
  while (x1 <= xEnd) {
    const bool exhausted = next >= walked.size();
    if (!exhausted) {
      F.append() = walked[next++];
      x1 = F.back().lead;
      x2 = x1 - dMin;
    } else {
      x1 += step;
      x2 += step;
      if (x1 > xEnd) {
        x2 -= x1 - xEnd;
        x1 = xEnd;
      }
    }
    T.append() = placeWalkingAs<Mode, Count>(rear_, x2, rearRun);
    if (exhausted) F.append() = placeWalking(front_, x1, frontRun);
    const int k = refinePeakAs<Mode, Count>(T, rear_);
    if (k > 0) {
      const std::size_t behind = T.size() - 1 - static_cast<std::size_t>(k);
      T.insert(static_cast<std::size_t>(k)) = refined_;
      const Placement front = place(front_, refined_.lead + dMin);
      F.insert(F.size() - 1 - behind) = front;
    }
    if (x1 >= xEnd) x1 += step;
  }
}
