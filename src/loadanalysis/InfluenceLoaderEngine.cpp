#include "loadanalysis/InfluenceLoaderEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Math.h"
#include "core/MessagePump.h"
#include "spec/LongTruck.h"

namespace {

// Below this every ordinate of a line counts as zero: the line selects nothing.
constexpr double kZeroLine = 1e-8;
// A position this close to a node stands on it.
constexpr double kNodeTolerance = 1e-10;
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
// Two records at most this far apart stand at one point of the structure: the unit loads either
// side of a result point stand a millionth of a foot from it, the load positions of a span a
// sizeable fraction of a foot apart.
constexpr double kJumpWidth = 1e-4;
// A change of the read between such records above this fraction of the line's largest read is a
// jump, not rounding.
constexpr double kJumpRounding = 1e-9;

}  // namespace

namespace {

bool allFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

// ---- Placement lists

InfluenceLoaderEngine::Placement& InfluenceLoaderEngine::PlacementList::insert(std::size_t k) {
  append();
  std::copy_backward(records_.begin() + static_cast<std::ptrdiff_t>(k),
                     records_.begin() + static_cast<std::ptrdiff_t>(size_ - 1),
                     records_.begin() + static_cast<std::ptrdiff_t>(size_));
  return records_[k];
}

// ---- Lines and selection

void InfluenceLoaderEngine::setSupportPositions(const std::vector<double>& positions) {
  // A mask of other supports must be made again.
  if (positions != supportPositions_) {
    maskedHalfWidth_ = std::numeric_limits<double>::quiet_NaN();
    otherWeighting_.maskedHalfWidth = std::numeric_limits<double>::quiet_NaN();
    for (Selection& kept : selections_) {
      kept.reads.maskedHalfWidth = std::numeric_limits<double>::quiet_NaN();
      kept.other.maskedHalfWidth = std::numeric_limits<double>::quiet_NaN();
    }
  }
  supportPositions_ = positions;
}

void InfluenceLoaderEngine::useStoredLines() {
  positions_ = &storedPositions_;
  for (std::size_t k = 0; k < ordinates_.size(); ++k) ordinates_[k] = &storedOrdinates_[k];
  viewing_ = false;
}

void InfluenceLoaderEngine::forgetSelections(bool keepCurrent) {
  // A whole line selected stands in lines that are about to change or go: the current selection
  // keeps a copy of it, or nothing.
  if (selectionViewsLine_) {
    if (keepCurrent) {
      ownSelectedPositions_ = selectedX();
      ownSelectedOrdinates_ = selectedY();
    } else {
      ownSelectedPositions_.clear();
      ownSelectedOrdinates_.clear();
    }
    viewSelection(false);
  }
  currentValid_ = false;
  otherWeighting_.valid = false;
  for (Selection& kept : selections_) kept.valid = false;
  for (CoarseValues& kept : coarseValues_) kept.valid = false;
}

void InfluenceLoaderEngine::clearInfluenceLines() { dropLines(true); }

void InfluenceLoaderEngine::releaseInfluenceLines() { dropLines(false); }

void InfluenceLoaderEngine::dropLines(bool keepSelection) {
  forgetSelections(keepSelection);
  useStoredLines();
  storedPositions_.clear();
  for (std::vector<double>& line : storedOrdinates_) line.clear();
  selectedWeights_.clear();
  weightsMasked_ = false;
}

void InfluenceLoaderEngine::checkLines(const std::vector<double>& positions,
                                       const std::vector<std::vector<double>>& lines) const {
  // Every search assumes ascending positions and one ordinate per position; without them it would
  // read past a line or never find its way along it.
  if (lines.size() != ordinates_.size())
    reportError("Influence lines: six lines are needed, one per force component; " +
                    std::to_string(lines.size()) + " were given.",
                true);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (!std::isfinite(positions[i]) || (i > 0 && positions[i] < positions[i - 1]))
      reportError("Influence lines: the unit-load positions must be finite and ascending; position " +
                      std::to_string(i + 1) + " is not.",
                  true);
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].size() != positions.size())
      reportError("Influence lines: line " + std::to_string(k + 1) + " holds " +
                      std::to_string(lines[k].size()) + " ordinates for " + std::to_string(positions.size()) +
                      " positions.",
                  true);
    if (!allFinite(lines[k]))
      reportError("Influence lines: line " + std::to_string(k + 1) + " holds an ordinate that is not finite.",
                  true);
  }
}

void InfluenceLoaderEngine::addInfluenceLines(const std::vector<double>& positions,
                                              const std::vector<std::vector<double>>& lines) {
  checkLines(positions, lines);
  addCheckedLines(positions, lines, false);
}

void InfluenceLoaderEngine::viewInfluenceLines(const std::vector<double>& positions,
                                               const std::vector<std::vector<double>>& lines) {
  checkLines(positions, lines);
  addCheckedLines(positions, lines, true);
}

void InfluenceLoaderEngine::addCheckedLines(const std::vector<double>& positions,
                                            const std::vector<std::vector<double>>& lines, bool view) {
  bool empty = this->positions().empty();
  for (std::size_t k = 0; k < ordinates_.size(); ++k) empty = empty || ordinates(k).empty();
  if (empty) {
    forgetSelections();
    if (view) {
      positions_ = &positions;
      for (std::size_t k = 0; k < lines.size(); ++k) ordinates_[k] = &lines[k];
      viewing_ = true;
      return;
    }
    useStoredLines();
    storedPositions_ = positions;
    for (std::size_t k = 0; k < lines.size(); ++k) storedOrdinates_[k] = lines[k];
    return;
  }
  if (positions.size() != this->positions().size())
    reportError("Influence lines: lines of " + std::to_string(positions.size()) +
                    " positions cannot be added to lines of " + std::to_string(this->positions().size()) + ".",
                true);
  forgetSelections();
  if (viewing_) {
    // The sum is the engine's own: the viewed lines stay as they are.
    storedPositions_ = *positions_;
    for (std::size_t k = 0; k < ordinates_.size(); ++k) storedOrdinates_[k] = *ordinates_[k];
    useStoredLines();
  }
  for (std::size_t k = 0; k < lines.size(); ++k)
    for (std::size_t i = 0; i < positions.size(); ++i) storedOrdinates_[k][i] += lines[k][i];
}

bool InfluenceLoaderEngine::hasSign(double value, int lineMode) {
  switch (lineMode) {
    case 0:
      return value > 0.0;
    case 1:
      return value < 0.0;
    case 2:
      return true;
    default:
      return false;
  }
}

void InfluenceLoaderEngine::selectLine(int component, int lineMode, int extremeSense) {
  lineMode_ = lineMode;
  extremeSense_ = extremeSense;
  // A selection is what its component and mode make of the lines, with every weight 1.0; the
  // sense only orders the values.
  if (currentValid_ && currentComponent_ == component && currentMode_ == lineMode) {
    if (weightsMasked_) setFullWeights();
    return;
  }
  Selection* found = nullptr;
  Selection* spare = nullptr;
  for (Selection& kept : selections_) {
    if (kept.valid && kept.component == component && kept.mode == lineMode)
      found = &kept;
    else if (!kept.valid && spare == nullptr)
      spare = &kept;
  }
  // The current selection goes where the one taken up was kept, or into a spare place.
  Selection* into = found;
  if (into == nullptr && currentValid_) {
    // Six components in three modes, and a few that select nothing.
    constexpr std::size_t kMaxKept = 24;
    if (spare == nullptr && selections_.size() < kMaxKept) spare = &selections_.emplace_back();
    if (spare == nullptr) spare = &selections_.front();
    into = spare;
  }
  const bool wasValid = currentValid_;
  const int wasComponent = currentComponent_;
  const int wasMode = currentMode_;
  if (into != nullptr) {
    swapSelection(*into);
    into->valid = wasValid;
    into->component = wasComponent;
    into->mode = wasMode;
  }
  currentValid_ = true;
  currentComponent_ = component;
  currentMode_ = lineMode;
  viewSelection(selectionViewsLine_);
  if (found != nullptr) {
    if (weightsMasked_) setFullWeights();
    return;
  }
  makeSelection(component, lineMode);
}

void InfluenceLoaderEngine::makeSelection(int component, int lineMode) {
  ownSelectedPositions_.clear();
  ownSelectedOrdinates_.clear();
  viewSelection(false);
  laneSummed_ = false;
  if (component >= 0 && component < static_cast<int>(ordinates_.size())) {
    const std::vector<double>& line = ordinates(static_cast<std::size_t>(component));
    const bool any = std::any_of(line.begin(), line.end(), [](double y) { return std::fabs(y) > kZeroLine; });
    if (any && line.size() == positions().size()) extractSignedLine(line, positions(), lineMode);
  }
  if (selectedX().empty() && selectedY().empty() && !positions().empty()) {
    viewSelection(false);
    ownSelectedPositions_ = {0.0, positions().back()};
    ownSelectedOrdinates_ = {0.0, 0.0};
  }
  // What the selection held before was another's.
  otherWeighting_.valid = false;
  weightsMasked_ = false;
  setFullWeights();
}

void InfluenceLoaderEngine::viewSelection(bool view) {
  selectionViewsLine_ = view && currentComponent_ >= 0 && currentComponent_ < static_cast<int>(ordinates_.size());
  selectedX_ = selectionViewsLine_ ? &positions() : &ownSelectedPositions_;
  selectedY_ = selectionViewsLine_ ? &ordinates(static_cast<std::size_t>(currentComponent_)) : &ownSelectedOrdinates_;
}

void InfluenceLoaderEngine::swapSelection(Selection& s) {
  ownSelectedPositions_.swap(s.positions);
  ownSelectedOrdinates_.swap(s.ordinates);
  std::swap(selectionViewsLine_, s.viewsLine);
  std::swap(laneSum_.area, s.laneSum.area);
  laneSum_.regionStarts.swap(s.laneSum.regionStarts);
  laneSum_.regionEnds.swap(s.laneSum.regionEnds);
  std::swap(laneSummed_, s.laneSummed);
  swapWeighting(s.reads);
  std::swap(otherWeighting_, s.other);
}

void InfluenceLoaderEngine::swapWeighting(Weighting& w) {
  selectedWeights_.swap(w.weights);
  nodes_.swap(w.nodes);
  cellStarts_.swap(w.cellStarts);
  std::swap(cellOrigin_, w.cellOrigin);
  std::swap(cellsPerLength_, w.cellsPerLength);
  zeroRuns_.swap(w.zeroRuns);
  jumpNodes_.swap(w.jumpNodes);
  std::swap(maxSlope_, w.maxSlope);
  std::swap(maxStep_, w.maxStep);
  std::swap(weightsMasked_, w.weightsMasked);
  std::swap(maskedHalfWidth_, w.maskedHalfWidth);
  std::swap(range_, w.range);
}

namespace {

// The line with only the sign sought (Mode 0 positive, 1 negative): ordinates of the other sign
// dropped and a zero put where the line crosses.
template <int Mode>
void extractSign(const std::vector<double>& ordinates, const std::vector<double>& positions,
                 std::vector<double>& X, std::vector<double>& Y) {
  const auto hasSign = [](double v) { return Mode == 0 ? v > 0.0 : v < 0.0; };
  const std::size_t n = positions.size();
  if (n == 0) return;
  const double* p = positions.data();
  const double* y = ordinates.data();
  const auto push = [&](double at, double value) {
    X.push_back(at);
    Y.push_back(value);
  };
  bool before = hasSign(y[0]);
  if (before) {
    push(p[0], y[0]);
  } else if (y[0] != 0.0) {
    push(p[0], 0.0);
  }
  for (std::size_t i = 1; i < n; ++i) {
    const bool now = hasSign(y[i]);
    if (now != before) {
      // One side has the sign and the other not, so zero lies between the two ordinates.
      push(Math::interpolate(y[i - 1], y[i], p[i - 1], p[i], 0.0), 0.0);
    }
    if (now) push(p[i], y[i]);
    before = now;
  }
}

}  // namespace

void InfluenceLoaderEngine::extractSignedLine(const std::vector<double>& ordinates,
                                              const std::vector<double>& positions, int lineMode) {
  // The whole line is the component's own, searched where it stands.
  if (lineMode == 2) {
    viewSelection(true);
    return;
  }
  std::vector<double>& X = ownSelectedPositions_;
  std::vector<double>& Y = ownSelectedOrdinates_;
  X.clear();
  Y.clear();
  if (lineMode == 0) extractSign<0>(ordinates, positions, X, Y);
  if (lineMode == 1) extractSign<1>(ordinates, positions, X, Y);
  if (X.size() < 2) {
    X.clear();
    Y.clear();
  }
}

void InfluenceLoaderEngine::LaneSum::sum(const double* x, const double* y, std::size_t n) {
  regionStarts.clear();
  regionEnds.clear();
  // Held here rather than in the members, which every stored region might hold.
  double total = 0.0;
  bool open = false;
  double start = 0.0;
  double end = 0.0;
  const auto close = [&] {
    if (open && end - start != 0.0) {
      regionStarts.push_back(start);
      regionEnds.push_back(end);
    }
    open = false;
  };
  for (std::size_t i = 1; i < n; ++i) {
    if (y[i - 1] == 0.0 && y[i] == 0.0) {
      close();
      continue;
    }
    total += (x[i] - x[i - 1]) * (y[i] + y[i - 1]) / 2.0;
    if (!open) start = x[i - 1];
    open = true;
    end = x[i];
  }
  close();
  area = total;
}

void InfluenceLoaderEngine::setFullWeights() {
  if (weightsMasked_ && currentValid_) {
    // The whole line's reads made before the mask come back; else the mask is kept aside.
    const bool made = otherWeighting_.valid && !otherWeighting_.weightsMasked;
    swapWeighting(otherWeighting_);
    otherWeighting_.valid = true;
    if (made) return;
  }
  selectedWeights_.assign(selectedX().size(), 1.0);
  weightsMasked_ = false;
  refreshWeightedOrdinates();
}

void InfluenceLoaderEngine::refreshWeightedOrdinates() {
  // One pass writes what the axles read, the node records (the weighted ordinates and the slopes
  // after them), and the zero stretches.
  const std::size_t n = selectedY().size();
  range_.valid = false;
  nodes_.resize(n + 1);
  const double* X = selectedX().data();
  const double* Y = selectedY().data();
  const double* weights = selectedWeights_.data();
  Node* nodes = nodes_.data();
  double maxSlope = 0.0;
  double maxStep = 0.0;
  // For the jumps below: the largest read, and the steepest slope over intervals wider than a
  // point of the structure.
  double largest = 0.0;
  double ordinarySlope = 0.0;
  double w = n == 0 ? 0.0 : Y[0] * weights[0];
  // The zero stretches on the way: zeroFrom is the first of the zero ordinates being passed (n:
  // none), and a stretch of two or more that has a length is kept.
  zeroRuns_.clear();
  std::size_t zeroFrom = n;
  const auto endZeros = [&](std::size_t past) {
    if (zeroFrom != n && past > zeroFrom + 1 && X[past - 1] > X[zeroFrom])
      zeroRuns_.push_back({X[zeroFrom] + kNodeTolerance, X[past - 1] - kNodeTolerance});
    zeroFrom = n;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (w != 0.0)
      endZeros(i);
    else if (zeroFrom == n)
      zeroFrom = i;
    // Interpolation inside an interval only: an interval of no length (a jump) is never inside.
    double slope = 0.0;
    double following = 0.0;
    if (i + 1 < n) {
      following = Y[i + 1] * weights[i + 1];
      const double dx = X[i + 1] - X[i];
      const double dy = following - w;
      if (dx > 0.0) {
        slope = dy / dx;
        maxSlope = std::max(maxSlope, std::fabs(slope));
      } else {
        maxStep = std::max(maxStep, std::fabs(dy));
      }
      if (dx > kJumpWidth) ordinarySlope = std::max(ordinarySlope, std::fabs(slope));
    }
    largest = std::max(largest, std::fabs(w));
    nodes[i] = {X[i], w, slope, i + 1 < n ? X[i + 1] : std::numeric_limits<double>::infinity()};
    w = following;
  }
  endZeros(n);
  nodes[n] = {std::numeric_limits<double>::infinity(), 0.0, 0.0, std::numeric_limits<double>::infinity()};
  // The jumps: where two records at one point differ by more than the line could change over
  // their distance along its ordinary stretches, beyond the rounding of its size. The records
  // either side of every other result point stand as close but read alike.
  jumpNodes_.clear();
  const double continuous = 2.0 * ordinarySlope * kJumpWidth + kJumpRounding * largest;
  const double rounding = kJumpRounding * largest;
  // Jumps are few among many nodes: the tests are combined without short cuts (the records
  // around i all exist, the end record included), so that only a jump found branches.
  for (std::size_t i = 0; i < n; ++i) {
    const Node& at = nodes[i];
    const Node& next = nodes[i + 1];
    const Node& previous = nodes[i > 0 ? i - 1 : 0];
    const bool after =
        (i + 1 < n) & (next.x - at.x <= kJumpWidth) & (std::fabs(next.weighted - at.weighted) > continuous);
    const bool before =
        (i > 0) & (at.x - previous.x <= kJumpWidth) & (std::fabs(at.weighted - previous.weighted) > continuous);
    // Off its ends the line reads zero.
    const bool end = ((i == 0) | (i + 1 == n)) & (std::fabs(at.weighted) > rounding);
    if (after | before | end) jumpNodes_.push_back(i);
  }
  maxSlope_ = maxSlope;
  // Off its ends the line reads zero, so its end ordinates are steps too.
  maxStep_ =
      n == 0 ? 0.0 : std::max({maxStep, std::fabs(nodes[0].weighted), std::fabs(nodes[n - 1].weighted)});
  buildReadIndex();
}

void InfluenceLoaderEngine::buildReadIndex() {
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  // The cells keep their records from one selection to the next: every one in use is written
  // below, and growing them by a few is cheaper than clearing and filling them with zeros first.
  cellsPerLength_ = 0.0;
  if (n < 2 || !(X[n - 1] > X[0])) {
    cellStarts_.clear();
    return;
  }
  // A few cells per node: the nodes crowd where the line has the sign sought and leave the rest.
  const std::size_t cells = 4 * n;
  cellOrigin_ = X[0];
  const double width = (X[n - 1] - X[0]) / static_cast<double>(cells);
  cellsPerLength_ = 1.0 / width;
  if (!(width > 0.0 && std::isfinite(cellsPerLength_))) {
    cellsPerLength_ = 0.0;
    cellStarts_.clear();
    return;
  }
  // A few cells of room past the end: see below.
  constexpr std::size_t kBurst = 4;
  cellStarts_.resize(cells + 1 + kBurst);
  int* starts = cellStarts_.data();
  // Where a cell starts need not agree with how a read finds its cell: the read walks on from
  // the node it is given, either way. So each node takes the cells up to about where the next
  // node stands, by the same rounded product the reads use. A node takes a few cells at most
  // where the line has nodes, so each writes a burst of them whatever it takes, and the next
  // node writes over what this one should not have taken.
  std::size_t c = 0;
  for (std::size_t r = 0; r + 1 < n && c <= cells; ++r) {
    const double reach = (X[r + 1] - cellOrigin_) * cellsPerLength_;
    const std::size_t end = std::min(cells + 1, static_cast<std::size_t>(std::max(reach, 0.0)) + 1);
    for (std::size_t k = 0; k < kBurst; ++k) starts[c + k] = static_cast<int>(r);
    for (std::size_t k = c + kBurst; k < end; ++k) starts[k] = static_cast<int>(r);
    c = std::max(c, end);
  }
  for (; c <= cells; ++c) starts[c] = static_cast<int>(n - 1);
  cellStarts_.resize(cells + 1);
}

[[gnu::always_inline]] inline int InfluenceLoaderEngine::cellStartAt(double x) const {
  const int last = static_cast<int>(cellStarts_.size()) - 1;
  return cellStarts_[static_cast<std::size_t>(
      std::clamp(static_cast<int>((x - cellOrigin_) * cellsPerLength_), 0, last))];
}

std::size_t InfluenceLoaderEngine::countNotAfter(double v) const {
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  if (cellStarts_.empty() || !(v >= X[0] && v < X[n - 1]))
    return static_cast<std::size_t>(std::upper_bound(X.begin(), X.end(), v) - X.begin());
  const Node* nodes = nodes_.data();
  int r = cellStartAt(v);
  while (r > 0 && nodes[r].x > v) --r;
  while (nodes[r + 1].x <= v) ++r;
  return static_cast<std::size_t>(r) + 1;
}

std::size_t InfluenceLoaderEngine::countBefore(double v) const {
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  if (cellStarts_.empty() || !(v > X[0] && v <= X[n - 1]))
    return static_cast<std::size_t>(std::lower_bound(X.begin(), X.end(), v) - X.begin());
  const Node* nodes = nodes_.data();
  int r = cellStartAt(v);
  while (r > 0 && nodes[r].x >= v) --r;
  while (nodes[r + 1].x < v) ++r;
  return static_cast<std::size_t>(r) + 1;
}

void InfluenceLoaderEngine::maskNearInteriorSupports(const LongTruck& truck) {
  if (truck.getName() != kLowBoyName) {
    if (weightsMasked_) setFullWeights();
    return;
  }
  // The half-width reaches from the support to the last axle of the first set when the second
  // set stands at its minimum spacing beyond it; a term the truck lacks counts nothing.
  const std::vector<double> firstOffsets = truck.getAxlePositions(1);
  double halfWidth = truck.getNumAxleSets() >= 2 ? truck.getMinSpacing(1) : 0.0;
  if (truck.getNumAxles(1) >= 2) halfWidth += firstOffsets[firstOffsets.size() - 2] - firstOffsets.back();
  // The same mask over the same selection and supports is there already.
  if (weightsMasked_ && halfWidth == maskedHalfWidth_) return;
  if (currentValid_) {
    // The same mask made before comes back; else the whole line's reads are kept aside.
    const bool made = otherWeighting_.valid && otherWeighting_.weightsMasked &&
                      otherWeighting_.maskedHalfWidth == halfWidth;
    if (made || !weightsMasked_) {
      swapWeighting(otherWeighting_);
      otherWeighting_.valid = true;
    }
    if (made) return;
  }
  const std::vector<double>& X = selectedX();
  selectedWeights_.assign(X.size(), 0.0);
  std::vector<double> interior;
  if (supportPositions_.size() > 2) {
    for (std::size_t i = 1; i + 1 < supportPositions_.size(); ++i)
      if (!std::isnan(supportPositions_[i])) interior.push_back(supportPositions_[i]);
  }
  std::sort(interior.begin(), interior.end());
  // Positions ascend, so the supports left behind one position are out of reach of the next; the
  // margin only narrows the supports tried, the exact test decides.
  std::size_t first = 0;
  for (std::size_t j = 0; j < X.size() && halfWidth >= 0.0; ++j) {
    const double margin = 1e-9 * (1.0 + std::fabs(X[j]) + halfWidth);
    while (first < interior.size() && interior[first] < X[j] - halfWidth - margin) ++first;
    for (std::size_t i = first; i < interior.size() && interior[i] <= X[j] + halfWidth + margin; ++i) {
      if (std::fabs(X[j] - interior[i]) <= halfWidth) {
        selectedWeights_[j] = 1.0;
        break;
      }
    }
  }
  maskedHalfWidth_ = halfWidth;
  weightsMasked_ = true;
  refreshWeightedOrdinates();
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
      value = nodes_[i].weighted;
    } else {
      value = nodes_[i].weighted + (x - selectedX()[i]) * nodes_[i].slope;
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
  if (cellStarts_.empty()) return ordinateAt(x, searchStart, counted);
  double value = 0.0;
  if (!readIndexed(nodes_.data(), static_cast<int>(nodes_.size()) - 1, x, searchStart, value))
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
  const Node* nodes = nodes_.data();
  const int n = static_cast<int>(nodes_.size()) - 1;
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
  if (cellStarts_.empty()) {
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
  if (cellStarts_.empty()) return run(Reading<kAnyReading, 0>{});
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
[[gnu::always_inline]] inline InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeAs(AxleGroup& group,
                                                                                              double x) const {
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
  while (run < zeroRuns_.size() && !(front < zeroRuns_[run].to)) ++run;
  // Inside a zero stretch by more than the tolerance at both ends every axle reads 0.0, so the
  // placement is the one place would make; the axles' search starts it leaves are only hints.
  if (run < zeroRuns_.size() && rear > zeroRuns_[run].from) return {x + group.offsets[0], 0.0};
  return placeAs<Mode, Count>(group, x);
}

[[gnu::always_inline]] inline InfluenceLoaderEngine::Placement InfluenceLoaderEngine::readOnNode(
    AxleGroup& group, std::size_t g) const {
  const Node& node = nodes_[g];
  const double read = node.weighted;
  const bool counted = hasSign(read, lineMode_);
  group.searchStarts[0] = static_cast<int>(g);
  const double value = 0.0 + (counted ? read : 0.0) * group.weights[0];
  return {node.x + group.offsets[0], value};
}

InfluenceLoaderEngine::Placement InfluenceLoaderEngine::placeOnNode(AxleGroup& group, std::size_t g) const {
  const double x = selectedX()[g];
  // A node that shares its position with another reads the one the search start picks.
  if (group.weights.size() != 1 || group.offsets[0] != 0.0 || cellStarts_.empty() ||
      (g > 0 && nodes_[g - 1].x == x) || nodes_[g + 1].x == x)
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
  group.searchStarts.assign(group.weights.size(), -1);
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  if (n == 0 || group.empty()) return;
  if (group.weights.size() == 1) {
    // placeOnNode, with what holds for every node asked once.
    const bool onNodes = group.offsets[0] == 0.0 && !cellStarts_.empty();
    const Node* nodes = nodes_.data();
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
  if (!cellStarts_.empty()) {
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
  const ZeroRun* zeroRuns = zeroRuns_.data();
  const std::size_t zeroCount = zeroRuns_.size();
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
  if (weightsMasked_) return nullptr;
  for (const CoarseValues& kept : coarseValues_)
    if (kept.valid && kept.component == currentComponent_ && kept.step == step && kept.weights == group.weights &&
        kept.offsets == group.offsets)
      return &kept;
  return nullptr;
}

InfluenceLoaderEngine::CoarseValues* InfluenceLoaderEngine::coarseValuesToKeep(const AxleGroup& group,
                                                                             double step) {
  // A read at a position two nodes share takes the one its search start picks (ordinateAt), so
  // the values could differ from walk to walk there. The trucks of one search and the two
  // directions of each: a few components' lines, each walked both ways.
  constexpr std::size_t kKept = 12;
  if (weightsMasked_ || !currentValid_ || currentMode_ != 2) return nullptr;
  const std::size_t n = selectedX().size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (nodes_[i].x == nodes_[i + 1].x) return nullptr;
  CoarseValues* into = nullptr;
  for (CoarseValues& kept : coarseValues_)
    if (!kept.valid) {
      into = &kept;
      break;
    }
  if (into == nullptr && coarseValues_.size() < kKept) into = &coarseValues_.emplace_back();
  if (into == nullptr) into = &coarseValues_[nextCoarseValues_++ % kKept];
  into->valid = false;
  into->component = currentComponent_;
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
    const auto from = std::lower_bound(jumpNodes_.begin(), jumpNodes_.end(), first);
    for (auto g = from; g != jumpNodes_.end() && *g < last; ++g) tryLead(X[*g] - offset);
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
void InfluenceLoaderEngine::advanceBothSetsAs(std::size_t& next, double x1, double x2, double xEnd, double dMin,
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
