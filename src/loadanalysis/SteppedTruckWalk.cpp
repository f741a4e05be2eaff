// The stepped walk of an axle set along the selected line, with its peak refinements: the
// placements the moving-truck view shows one after another, paced by the truck step.
#include "loadanalysis/SteppedTruckWalk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "loadanalysis/LineModeReads.h"
#include "loadanalysis/SelectedLineReads.h"

namespace {

using live_search::LineMode;

// The golden-section ratios.
constexpr double kGoldenR = 0.61803399;
constexpr double kGoldenC = 1.0 - kGoldenR;
// The golden-section search ends on a width relative to the positions; a peak at position 0.0
// would shrink the bracket towards underflow first. The width falls by kGoldenR per step, so this
// many steps take any bracket far below every meaningful length.
constexpr int kMaxGoldenSteps = 200;

}  // namespace

// ---- Placement lists

SteppedTruckWalk::Placement& SteppedTruckWalk::PlacementList::insert(std::size_t k) {
  append();
  std::copy_backward(records_.begin() + static_cast<std::ptrdiff_t>(k),
                     records_.begin() + static_cast<std::ptrdiff_t>(size_ - 1),
                     records_.begin() + static_cast<std::ptrdiff_t>(size_));
  return records_[k];
}

SteppedTruckWalk::Placement SteppedTruckWalk::place(AxleGroup& group, double x) const {
  switch (lineMode()) {
    case LineMode::positivePart:
      return placeInMode<LineMode::positivePart>(group, x);
    case LineMode::negativePart:
      return placeInMode<LineMode::negativePart>(group, x);
    case LineMode::wholeLine:
      return placeInMode<LineMode::wholeLine>(group, x);
    default:
      return placeInMode<line_mode_reads::kCountsNoSign>(group, x);
  }
}

template <live_search::LineMode Mode, int Count>
[[gnu::always_inline]] inline SteppedTruckWalk::Placement SteppedTruckWalk::placeIndexed(AxleGroup& group,
                                                                                         double x) const {
  // readAxle for every axle, with what it looks up held here: this is the innermost loop of every
  // search, and a read that falls back to ordinateAt would otherwise make every axle load it all
  // again. The usual sets of one to four axles get loops of their own length.
  const std::size_t m = Count > 0 ? static_cast<std::size_t>(Count) : group.weights.size();
  const double* offsets = group.offsets.data();
  const double* weights = group.weights.data();
  int* axleStarts = group.searchStarts.data();
  const Node* nodes = reads().nodes.data();
  const int n = static_cast<int>(reads().nodes.size()) - 1;
  // Summed in the order evaluateInto sums, so a record read again carries the same value.
  double value = 0.0;
  // Each axle of a pair has code of its own: the processor then learns how the lead axle's reads
  // and the other's go apart, and mispredicts less.
#pragma GCC unroll 4
  for (std::size_t i = 0; i < m; ++i) {
    const double at = x + offsets[i];
    double read = 0.0;
    if (!line_.readIndexed(nodes, n, at, axleStarts[i], read)) {
      int counted = 0;
      value += line_.ordinateAt(at, axleStarts[i], counted) * weights[i];
      continue;
    }
    const bool counted = line_mode_reads::counts<Mode>(read);
    value += (counted ? read : 0.0) * weights[i];
  }
  // The lead axle's position as evaluateInto records it; an empty set stands nowhere.
  return {m == 0 ? 0.0 : x + offsets[0], value};
}

template <live_search::LineMode Mode>
SteppedTruckWalk::Placement SteppedTruckWalk::placeInMode(AxleGroup& group, double x) const {
  const std::size_t m = group.weights.size();
  if (reads().cellStarts.empty()) {
    const double* offsets = group.offsets.data();
    const double* weights = group.weights.data();
    int* axleStarts = group.searchStarts.data();
    double value = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
      int counted = 0;
      value += line_.readAxle(x + offsets[i], axleStarts[i], counted) * weights[i];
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
decltype(auto) SteppedTruckWalk::withReading(std::size_t axles, Run&& run) const {
  const auto counted = [&](auto mode) -> decltype(auto) {
    constexpr LineMode Mode = decltype(mode)::value;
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
  if (reads().cellStarts.empty()) return run(Reading<kAnyReading, 0>{});
  switch (lineMode()) {
    case LineMode::positivePart:
      return counted(std::integral_constant<LineMode, LineMode::positivePart>{});
    case LineMode::negativePart:
      return counted(std::integral_constant<LineMode, LineMode::negativePart>{});
    case LineMode::wholeLine:
      return counted(std::integral_constant<LineMode, LineMode::wholeLine>{});
    default:
      return run(Reading<kAnyReading, 0>{});
  }
}

template <live_search::LineMode Mode, int Count>
[[gnu::always_inline]] inline SteppedTruckWalk::Placement SteppedTruckWalk::placeAs(AxleGroup& group,
                                                                                    double x) const {
  if constexpr (Mode == kAnyReading)
    return place(group, x);
  else
    return placeIndexed<Mode, Count>(group, x);
}

template <live_search::LineMode Mode, int Count>
[[gnu::always_inline]] inline SteppedTruckWalk::Placement SteppedTruckWalk::placeWalkingAs(
    AxleGroup& group, double x, std::size_t& run) const {
  // placeWalking with the reads fixed.
  if constexpr (Count == 0) {
    if (group.weights.empty()) return placeAs<Mode, Count>(group, x);
  }
  // Rounding keeps the order of the axles, so these are the foremost and the rearmost of them.
  const double front = x + group.frontOffset;
  const double rear = x + group.rearOffset;
  while (run < reads().zeroRuns.size() && !(front < reads().zeroRuns[run].to)) ++run;
  // Inside a zero stretch by more than the tolerance at both ends every axle reads 0.0, so the
  // placement is the one place would make; the axles' search starts it leaves are only hints.
  if (run < reads().zeroRuns.size() && rear > reads().zeroRuns[run].from) return {x + group.offsets[0], 0.0};
  return placeAs<Mode, Count>(group, x);
}

[[gnu::always_inline]] inline SteppedTruckWalk::Placement SteppedTruckWalk::readOnNode(AxleGroup& group,
                                                                                       std::size_t g) const {
  const Node& node = reads().nodes[g];
  const double read = node.weighted;
  const bool counted = live_search::hasSign(read, lineMode());
  group.searchStarts[0] = static_cast<int>(g);
  const double value = 0.0 + (counted ? read : 0.0) * group.weights[0];
  return {node.x + group.offsets[0], value};
}

SteppedTruckWalk::Placement SteppedTruckWalk::placeOnNode(AxleGroup& group, std::size_t g) const {
  const double x = selectedX()[g];
  // A node that shares its position with another reads the one the search start picks.
  if (group.weights.size() != 1 || group.offsets[0] != 0.0 || reads().cellStarts.empty() ||
      (g > 0 && reads().nodes[g - 1].x == x) || reads().nodes[g + 1].x == x)
    return place(group, x);
  return readOnNode(group, g);
}

SteppedTruckWalk::Placement SteppedTruckWalk::placeWalking(AxleGroup& group, double x,
                                                           std::size_t& run) const {
  return placeWalkingAs<kAnyReading, 0>(group, x, run);
}

void SteppedTruckWalk::materialize(const AxleGroup& group, double lead, TruckResponse& out) {
  materializeStarts_.assign(group.weights.size(), -1);
  line_.evaluateInto(group, lead, materializeStarts_, out);
}

// ---- The walk of one axle set

void SteppedTruckWalk::walkAxleSet(AxleGroup& group, double step, PlacementList& list, bool onNodes) {
  list.clear();
  group.searchStarts.assign(group.weights.size(), -1);
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  if (n == 0 || group.empty()) return;
  if (onNodes && group.weights.size() == 1) {
    // placeOnNode, with what holds for every node asked once.
    const bool readNodes = group.offsets[0] == 0.0 && !reads().cellStarts.empty();
    const Node* nodes = reads().nodes.data();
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
      list.append() = readNodes && !shared ? readOnNode(group, g) : place(group, x);
    }
    return;
  }
  if (!reads().cellStarts.empty()) {
    // Every placement of the walk reads the index in the same way: the read is made once for
    // the whole walk, not chosen at every placement.
    switch (lineMode()) {
      case LineMode::positivePart:
        walkCoarseInMode<LineMode::positivePart>(group, step, list);
        break;
      case LineMode::negativePart:
        walkCoarseInMode<LineMode::negativePart>(group, step, list);
        break;
      case LineMode::wholeLine:
        walkCoarseInMode<LineMode::wholeLine>(group, step, list);
        break;
      default:
        walkCoarse<line_mode_reads::kCountsNoSign, 0>(group, step, list);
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

template <live_search::LineMode Mode>
void SteppedTruckWalk::walkCoarseInMode(AxleGroup& group, double step, PlacementList& list) {
  switch (group.weights.size()) {
    case 1:
      return walkCoarse<Mode, 1>(group, step, list);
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

template <live_search::LineMode Mode, int Count>
void SteppedTruckWalk::walkCoarse(AxleGroup& group, double step, PlacementList& list) {
  // placeWalking with the set's reads made here, over the read index.
  const std::vector<double>& X = selectedX();
  const double end = X.back() + group.length;
  const double frontOffset = group.frontOffset;
  const double rearOffset = group.rearOffset;
  const double leadOffset = group.offsets[0];
  const ZeroRun* zeroRuns = reads().zeroRuns.data();
  const std::size_t zeroCount = reads().zeroRuns.size();
  std::size_t run = 0;
  // On a whole line the walk of the other sense may have read these placements already.
  const double* replayed = nullptr;
  std::size_t replayCount = 0;
  CoarseValues* keep = nullptr;
  if constexpr (Mode == LineMode::wholeLine) {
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
    if constexpr (Mode == LineMode::wholeLine) {
      if (keep != nullptr) keep->values.push_back(list.back().value);
    }
    ++placed;
    int k = -1;
    if constexpr (Mode == line_mode_reads::kCountsNoSign)
      k = refinePeak(list, group);
    else
      k = refinePeakAs<Mode, Count>(list, group);
    if (k > 0) list.insert(static_cast<std::size_t>(k)) = refined_;
    if (x >= end) x = x + step;
  }
  if (keep != nullptr) keep->valid = true;
}

const SteppedTruckWalk::CoarseValues* SteppedTruckWalk::keptCoarseValues(const AxleGroup& group,
                                                                         double step) const {
  if (reads().weightsMasked) return nullptr;
  for (const CoarseValues& kept : keptValues_)
    if (kept.valid && kept.lines == line_.linesGeneration() && kept.component == line_.selectionComponent() &&
        kept.step == step && kept.weights == group.weights && kept.offsets == group.offsets)
      return &kept;
  return nullptr;
}

SteppedTruckWalk::CoarseValues* SteppedTruckWalk::coarseValuesToKeep(const AxleGroup& group, double step) {
  // A read at a position two nodes share takes the one its search start picks (ordinateAt), so
  // the values could differ from walk to walk there. The trucks of one search and the two
  // directions of each: a few components' lines, each walked both ways.
  constexpr std::size_t kKept = 12;
  if (reads().weightsMasked || !line_.selectionValid() ||
      line_.selectionMode() != live_search::LineMode::wholeLine)
    return nullptr;
  const std::size_t n = selectedX().size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (reads().nodes[i].x == reads().nodes[i + 1].x) return nullptr;
  CoarseValues* into = nullptr;
  // Values read on other lines are never replayed: their place is free.
  for (CoarseValues& kept : keptValues_)
    if (!kept.valid || kept.lines != line_.linesGeneration()) {
      into = &kept;
      break;
    }
  if (into == nullptr && keptValues_.size() < kKept) into = &keptValues_.emplace_back();
  if (into == nullptr) into = &keptValues_[nextCoarseValues_++ % kKept];
  into->valid = false;
  into->lines = line_.linesGeneration();
  into->component = line_.selectionComponent();
  into->step = step;
  into->weights = group.weights;
  into->offsets = group.offsets;
  into->values.clear();
  return into;
}

void SteppedTruckWalk::refineWalkEnds(AxleGroup& group, double step, PlacementList& list) {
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

int SteppedTruckWalk::insertionIndex(const PlacementList& list, double lead) const {
  const std::size_t n = list.size();
  const double ax = list[n - 3].lead;
  const double bx = list[n - 2].lead;
  const double cx = list[n - 1].lead;
  if (ax < lead && lead < bx) return static_cast<int>(n - 2);
  if (bx < lead && lead < cx) return static_cast<int>(n - 1);
  return -1;
}

int SteppedTruckWalk::refineAtPeak(const PlacementList& list, AxleGroup& group) {
  return withReading(group.weights.size(), [&](auto reading) {
    using R = decltype(reading);
    return refineAtPeakAs<R::mode, R::count>(list, group);
  });
}

template <live_search::LineMode Mode, int Count>
int SteppedTruckWalk::refineAtPeakAs(const PlacementList& list, AxleGroup& group) {
  refined_ = Placement();
  int insertion = -1;
  const bool golden = group.weights.size() > 1;
  if (golden) insertion = refineGoldenSection<Mode, Count>(list, group);
  return refineOnNodes<Mode, Count>(list, group, golden, insertion);
}

template <live_search::LineMode Mode, int Count>
int SteppedTruckWalk::refineGoldenSection(const PlacementList& list, AxleGroup& group) {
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

template <live_search::LineMode Mode, int Count>
int SteppedTruckWalk::refineOnNodes(const PlacementList& list, AxleGroup& group, bool haveGolden,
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
      for (auto t = X.begin() + static_cast<std::ptrdiff_t>(line_.countBefore(lo)); t != X.end() && *t <= hi;
           ++t) {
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
      for (auto t = X.begin() + static_cast<std::ptrdiff_t>(line_.countBefore(std::max(lo, q - s - margin)));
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

template <live_search::LineMode Mode, int Count>
bool SteppedTruckWalk::tryJumpsAndEnds(const PlacementList& list, AxleGroup& group) {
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
    const std::size_t first = line_.countNotAfter(lo);
    const std::size_t last = line_.countBefore(hi);
    // No node strictly inside the axle's stretch.
    if (first >= last || first >= count) continue;
    tryLead(X[first] - offset);
    if (last - 1 != first) tryLead(X[last - 1] - offset);
    const auto from = std::lower_bound(reads().jumpNodes.begin(), reads().jumpNodes.end(), first);
    for (auto g = from; g != reads().jumpNodes.end() && *g < last; ++g) tryLead(X[*g] - offset);
  }
  return taken;
}

// ---- Both sets of a variable-spacing truck on the move

void SteppedTruckWalk::advanceBothSets(std::size_t& next, double x1, double x2, double xEnd, double dMin,
                                       double step) {
  // The rear set is placed at every step, so its reads are fixed for the whole advance.
  withReading(rear_.weights.size(), [&](auto reading) {
    using R = decltype(reading);
    advanceBothSetsAs<R::mode, R::count>(next, x1, x2, xEnd, dMin, step);
  });
}

template <live_search::LineMode Mode, int Count>
void SteppedTruckWalk::advanceBothSetsAs(std::size_t& next, double x1, double x2, double xEnd, double dMin,
                                         double step) {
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
