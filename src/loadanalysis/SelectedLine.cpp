// The lines of a result point and the selected line the searches work on: selection, weights
// (the low-boy mask), the node records and the cells of the read index, and the lanes' sums.
#include "loadanalysis/SelectedLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "core/Math.h"
#include "core/MessagePump.h"

namespace {

// Below this every ordinate of a line counts as zero: the line selects nothing.
constexpr double kZeroLine = 1e-8;
// A sign part whose largest ordinate is below this fraction of the whole line's largest is the
// rounding of the solution, not a response: it selects nothing. Searched, its bounds would sit
// at the size of the noise it is made of, and hardly any stretch could be left out.
constexpr double kNoisePart = 1e-9;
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

// ---- Lines and selection

void SelectedLine::setSupportPositions(const std::vector<double>& positions) {
  // A mask of other supports must be made again.
  if (positions != supportPositions_) {
    current_.reads.maskedHalfWidth = std::numeric_limits<double>::quiet_NaN();
    current_.other.maskedHalfWidth = std::numeric_limits<double>::quiet_NaN();
    for (Selection& kept : selections_) {
      kept.reads.maskedHalfWidth = std::numeric_limits<double>::quiet_NaN();
      kept.other.maskedHalfWidth = std::numeric_limits<double>::quiet_NaN();
    }
  }
  supportPositions_ = positions;
}

void SelectedLine::useStoredLines() {
  positions_ = &storedPositions_;
  for (std::size_t k = 0; k < ordinates_.size(); ++k) ordinates_[k] = &storedOrdinates_[k];
  viewing_ = false;
}

void SelectedLine::forgetSelections(bool keepCurrent) {
  // A whole line selected stands in lines that are about to change or go: the current selection
  // keeps a copy of it, or nothing.
  if (current_.viewsLine) {
    if (keepCurrent) {
      current_.positions = selectedX();
      current_.ordinates = selectedY();
    } else {
      current_.positions.clear();
      current_.ordinates.clear();
    }
    viewSelection(false);
  }
  current_.valid = false;
  current_.ordinateRangeMade = false;
  current_.other.valid = false;
  // The lines' cells are made again for the next lines: the current reads keep a copy of them
  // with the selection, no other weighting reads them on (none is valid now, and each has its
  // cells pointed again before it is read).
  if (readsLineCells(current_.reads)) {
    // So do the lines' stations: the table is made again from the selection's copy of them.
    current_.reads.range.valid = false;
    if (keepCurrent) {
      current_.cells.assign(current_.reads.cellStarts.begin(), current_.reads.cellStarts.end());
      current_.reads.cellStarts = current_.cells;
      current_.stations = lineCells_.stations;
      current_.cellsMade = true;
      current_.cellOrigin = current_.reads.cellOrigin;
      current_.cellsPerLength = current_.reads.cellsPerLength;
    } else {
      current_.reads.cellStarts = {};
      current_.reads.made = false;
    }
  }
  current_.other.cellStarts = {};
  for (Selection& kept : selections_) {
    kept.reads.cellStarts = {};
    kept.other.cellStarts = {};
  }
  lineCells_.valid = false;
  for (LineExtremes& extremes : lineExtremes_) extremes.valid = false;
  current_.onLines.forget();
  for (Selection& kept : selections_) {
    kept.valid = false;
    kept.onLines.forget();
  }
  // Nothing read from the lines before may be taken for what they read now.
  ++linesGeneration_;
}

void SelectedLine::clearInfluenceLines() {
  dropLines(true);
}

void SelectedLine::releaseInfluenceLines() {
  dropLines(false);
}

void SelectedLine::dropLines(bool keepSelection) {
  forgetSelections(keepSelection);
  useStoredLines();
  storedPositions_.clear();
  for (std::vector<double>& line : storedOrdinates_) line.clear();
  current_.reads.weights.clear();
  current_.reads.unitWeights = 0;
  current_.reads.weightsMasked = false;
}

void SelectedLine::checkLines(const std::vector<double>& positions,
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

void SelectedLine::addInfluenceLines(const std::vector<double>& positions,
                                     const std::vector<std::vector<double>>& lines) {
  checkLines(positions, lines);
  addCheckedLines(positions, lines, false);
}

void SelectedLine::viewInfluenceLines(const std::vector<double>& positions,
                                      const std::vector<std::vector<double>>& lines) {
  checkLines(positions, lines);
  addCheckedLines(positions, lines, true);
}

void SelectedLine::addCheckedLines(const std::vector<double>& positions,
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
                    " positions cannot be added to lines of " + std::to_string(this->positions().size()) +
                    ".",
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

void SelectedLine::selectLine(int component, live_search::LineMode lineMode, live_search::Sense sense) {
  lineMode_ = lineMode;
  extremeSense_ = sense;
  // A selection is what its component and mode make of the lines, with every weight 1.0; the
  // sense only orders the values.
  if (current_.valid && current_.component == component && current_.mode == lineMode) {
    if (current_.reads.weightsMasked) setFullWeights();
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
  if (into == nullptr && current_.valid) {
    if (spare == nullptr && selections_.size() < kKeptSelections) spare = &selections_.emplace_back();
    // Full: the one used longest ago goes.
    if (spare == nullptr)
      spare =
          &*std::min_element(selections_.begin(), selections_.end(),
                             [](const Selection& a, const Selection& b) { return a.lastUse < b.lastUse; });
    into = spare;
  }
  // Whole: the place kept then holds the current selection with what it was made for.
  if (into != nullptr) std::swap(current_, *into);
  current_.lastUse = ++selectionUses_;
  current_.valid = true;
  current_.component = component;
  current_.mode = lineMode;
  viewSelection(current_.viewsLine);
  if (found != nullptr) {
    if (current_.reads.weightsMasked) setFullWeights();
    return;
  }
  makeSelection(component, lineMode);
}

void SelectedLine::makeSelection(int component, live_search::LineMode lineMode) {
  viewSelection(false);
  current_.laneSummed = false;
  current_.ordinateRangeMade = false;
  current_.cellsMade = false;
  current_.onLines.forget();
  bool selected = false;
  if (component >= 0 && component < static_cast<int>(ordinates_.size())) {
    const std::vector<double>& line = ordinates(static_cast<std::size_t>(component));
    const LineExtremes& extremes = lineExtremes(static_cast<std::size_t>(component));
    const double highest = extremes.highest;
    const double lowest = extremes.lowest;
    const double largest = std::max(highest, -lowest);
    const double part = lineMode == live_search::LineMode::positivePart   ? highest
                        : lineMode == live_search::LineMode::negativePart ? -lowest
                                                                          : largest;
    const bool any = largest > kZeroLine && part >= kNoisePart * largest;
    const std::size_t records =
        lineMode == live_search::LineMode::positivePart ? extremes.positiveRecords : extremes.negativeRecords;
    selected =
        any && line.size() == positions().size() && extractSignedLine(line, positions(), lineMode, records);
    if (selected) {
      // The selected ordinates are the line's own of the sign sought, and zeros: their range is
      // the line's, cut at 0.0 for a sign part.
      current_.leastOrdinate = lineMode == live_search::LineMode::positivePart ? 0.0 : lowest;
      current_.greatestOrdinate = lineMode == live_search::LineMode::negativePart ? 0.0 : highest;
      current_.ordinateRangeMade = true;
    }
  }
  // A whole line viewed leaves the engine's own extraction as it was, unread: the next extraction
  // into it grows it only by what it lacks.
  if (!selected && positions().empty()) {
    current_.positions.clear();
    current_.ordinates.clear();
  } else if (!selected) {
    // From 0.0, or from the first position where the line lies wholly before 0.0: the zero line
    // ascends like every other.
    current_.positions = {std::min(0.0, positions().front()), positions().back()};
    current_.ordinates = {0.0, 0.0};
  }
  // What the selection held before was another's.
  current_.other.valid = false;
  current_.reads.weightsMasked = false;
  setFullWeights();
}

namespace loader_selection {

// Two lanes of doubles, and the masks (0 or -1 per lane) their comparisons give.
using Pair = double __attribute__((vector_size(16)));
using PairMask = decltype(Pair{} < Pair{});

Pair loadPair(const double* from) {
  Pair pair;
  std::memcpy(&pair, from, sizeof pair);
  return pair;
}

}  // namespace loader_selection

const SelectedLine::LineExtremes& SelectedLine::lineExtremes(std::size_t component) {
  using loader_selection::Pair;
  using loader_selection::PairMask;
  LineExtremes& extremes = lineExtremes_[component];
  if (extremes.valid) return extremes;
  const std::vector<double>& line = ordinates(component);
  const double* y = line.data();
  const std::size_t n = line.size();
  // Two lanes at a time. The greatest and the least are the same values taken in any order (the
  // lines are finite; a zero of either sign never passes the 0.0 they start from), and each part
  // holds a record per ordinate of its sign and one per crossing into or out of it (see
  // extractSign), and one for a first ordinate of the other sign.
  const Pair zero{0.0, 0.0};
  Pair high = zero;
  Pair low = zero;
  PairMask positive{0, 0};
  PairMask negative{0, 0};
  std::size_t i = 1;
  for (; i + 2 <= n; i += 2) {
    const Pair v = loader_selection::loadPair(y + i);
    const Pair before = loader_selection::loadPair(y + i - 1);
    high = high < v ? v : high;
    low = v < low ? v : low;
    const PairMask above = v > zero;
    const PairMask below = v < zero;
    positive -= above;
    positive -= above ^ (before > zero);
    negative -= below;
    negative -= below ^ (before < zero);
  }
  double highest = std::max(high[0], high[1]);
  double lowest = std::min(low[0], low[1]);
  std::size_t positiveRecords = static_cast<std::size_t>(positive[0] + positive[1]);
  std::size_t negativeRecords = static_cast<std::size_t>(negative[0] + negative[1]);
  for (; i < n; ++i) {
    highest = std::max(highest, y[i]);
    lowest = std::min(lowest, y[i]);
    positiveRecords +=
        static_cast<std::size_t>(y[i] > 0.0) + static_cast<std::size_t>((y[i] > 0.0) != (y[i - 1] > 0.0));
    negativeRecords +=
        static_cast<std::size_t>(y[i] < 0.0) + static_cast<std::size_t>((y[i] < 0.0) != (y[i - 1] < 0.0));
  }
  if (n > 0) {
    highest = std::max(highest, y[0]);
    lowest = std::min(lowest, y[0]);
    positiveRecords += static_cast<std::size_t>(y[0] != 0.0);
    negativeRecords += static_cast<std::size_t>(y[0] != 0.0);
  }
  extremes.highest = highest;
  extremes.lowest = lowest;
  extremes.positiveRecords = positiveRecords;
  extremes.negativeRecords = negativeRecords;
  extremes.valid = true;
  return extremes;
}

void SelectedLine::viewSelection(bool view) {
  current_.viewsLine =
      view && current_.component >= 0 && current_.component < static_cast<int>(ordinates_.size());
  selectedX_ = current_.viewsLine ? &positions() : &current_.positions;
  selectedY_ =
      current_.viewsLine ? &ordinates(static_cast<std::size_t>(current_.component)) : &current_.ordinates;
}

void SelectedLine::swapWeighting(Weighting& w) {
  std::swap(current_.reads, w);
  std::swap(current_.reads.valid, w.valid);
}

namespace {

// The line with only the sign sought (a sign part: the positive or the negative): ordinates of the
// other sign dropped and a zero put where the line crosses.
template <live_search::LineMode Mode>
void extractSign(const std::vector<double>& ordinates, const std::vector<double>& positions,
                 std::size_t count, std::vector<double>& X, std::vector<double>& Y) {
  const auto hasSign = [](double v) { return live_search::hasSign(v, Mode); };
  const std::size_t n = positions.size();
  if (n == 0) {
    X.clear();
    Y.clear();
    return;
  }
  const double* p = positions.data();
  const double* y = ordinates.data();
  // Each position at most once and a crossing before it, count of them in all (lineExtremes):
  // written where they stay (the vectors keep their capacity from one selection to the next, and
  // grow only by what they lack).
  X.resize(count);
  Y.resize(count);
  double* toX = X.data();
  double* toY = Y.data();
  std::size_t at = 0;
  // Never past the records counted, should the line not be the one counted.
  const auto push = [&](double position, double value) {
    if (at == count) return;
    toX[at] = position;
    toY[at] = value;
    ++at;
  };
  bool before = hasSign(y[0]);
  if (before) {
    push(p[0], y[0]);
  } else if (y[0] != 0.0) {
    push(p[0], 0.0);
  }
  // Run by run of the records on one side: a run with the sign sought is copied whole.
  std::size_t i = 1;
  while (i < n) {
    std::size_t end = i;
    if (before) {
      while (end < n && hasSign(y[end])) ++end;
      const std::size_t take = std::min(end - i, count - at);
      if (take > 0) {
        std::memcpy(toX + at, p + i, take * sizeof(double));
        std::memcpy(toY + at, y + i, take * sizeof(double));
        at += take;
      }
    } else {
      while (end < n && !hasSign(y[end])) ++end;
    }
    if (end == n) break;
    // One side has the sign and the other not, so zero lies between the two ordinates.
    push(Math::interpolate(y[end - 1], y[end], p[end - 1], p[end], 0.0), 0.0);
    before = !before;
    if (before) push(p[end], y[end]);
    i = end + 1;
  }
  X.resize(at);
  Y.resize(at);
}

}  // namespace

bool SelectedLine::extractSignedLine(const std::vector<double>& ordinates,
                                     const std::vector<double>& positions, live_search::LineMode lineMode,
                                     std::size_t records) {
  // The whole line is the component's own, searched where it stands.
  if (lineMode == live_search::LineMode::wholeLine) {
    viewSelection(true);
    return current_.viewsLine && !selectedY().empty();
  }
  std::vector<double>& X = current_.positions;
  std::vector<double>& Y = current_.ordinates;
  if (lineMode == live_search::LineMode::positivePart)
    extractSign<live_search::LineMode::positivePart>(ordinates, positions, records, X, Y);
  if (lineMode == live_search::LineMode::negativePart)
    extractSign<live_search::LineMode::negativePart>(ordinates, positions, records, X, Y);
  return X.size() >= 2;
}

void SelectedLine::LaneSum::sum(const double* x, const double* y, std::size_t n) {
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

void SelectedLine::setFullWeights() {
  if (current_.reads.weightsMasked && current_.valid) {
    // The whole line's reads made before the mask come back; else the mask is kept aside.
    const bool made = current_.other.valid && !current_.other.weightsMasked;
    swapWeighting(current_.other);
    current_.other.valid = true;
    if (made) return;
  }
  current_.reads.unitWeights = selectedX().size();
  current_.reads.weightsMasked = false;
  forgetReads();
}

namespace loader_selection {

// The node records of a selected line and its zero stretches, with the steepest slope and the
// largest step between records (see refreshWeightedOrdinates). Unweighted, every weight is 1.0,
// which changes no ordinate: the weights are not read.
template <bool Weighted, class NodeRecord, class Run>
void writeNodes(const double* X, const double* Y, const std::uint8_t* weights, std::size_t n,
                NodeRecord* nodes, std::vector<Run>& zeroRuns, double tolerance, double& steepest,
                double& largestStep) {
  // Held here, not where the caller keeps them: a store to a node could write over those, so each
  // node would store them and read them back.
  double maxSlope = steepest;
  double maxStep = largestStep;
  // A weight of 1 or 0 is the 1.0 or 0.0 it stands for.
  const auto weighted = [&](std::size_t i) {
    return Weighted ? Y[i] * static_cast<double>(weights[i]) : Y[i];
  };
  double w = n == 0 ? 0.0 : weighted(0);
  // The zero stretches on the way: zeroFrom is the first of the zero ordinates being passed (n:
  // none), and a stretch of two or more that has a length is kept.
  zeroRuns.clear();
  std::size_t zeroFrom = n;
  const auto endZeros = [&](std::size_t past) {
    if (zeroFrom != n && past > zeroFrom + 1 && X[past - 1] > X[zeroFrom])
      zeroRuns.push_back({X[zeroFrom] + tolerance, X[past - 1] - tolerance});
    zeroFrom = n;
  };
  // A stretch ends at a nonzero read only while one is being passed.
  const auto pass = [&](std::size_t i) {
    if (w != 0.0) {
      if (zeroFrom != n) [[unlikely]]
        endZeros(i);
    } else if (zeroFrom == n) {
      zeroFrom = i;
    }
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    pass(i);
    // Interpolation inside an interval only: an interval of no length (a jump) is never inside.
    double slope = 0.0;
    const double following = weighted(i + 1);
    const double dx = X[i + 1] - X[i];
    const double dy = following - w;
    if (dx > 0.0) {
      slope = dy / dx;
      maxSlope = std::max(maxSlope, std::fabs(slope));
    } else {
      maxStep = std::max(maxStep, std::fabs(dy));
    }
    nodes[i] = {X[i], w, slope, X[i + 1]};
    w = following;
  }
  // The last node: no interval after it.
  if (n > 0) {
    pass(n - 1);
    nodes[n - 1] = {X[n - 1], w, 0.0, std::numeric_limits<double>::infinity()};
  }
  endZeros(n);
  steepest = maxSlope;
  largestStep = maxStep;
}

}  // namespace loader_selection

void SelectedLine::forgetReads() {
  Weighting& reads = current_.reads;
  reads.made = false;
  reads.range.valid = false;
  reads.jumpsMade = false;
  reads.cellStarts = {};
}

void SelectedLine::makeReads() {
  if (current_.reads.made) return;
  refreshWeightedOrdinates();
  makeReadIndex();
  current_.reads.made = true;
}

void SelectedLine::refreshWeightedOrdinates() {
  // One pass writes what the axles read, the node records (the weighted ordinates and the slopes
  // after them), and the zero stretches.
  const std::size_t n = selectedY().size();
  current_.reads.nodes.resize(n + 1);
  const double* X = selectedX().data();
  const double* Y = selectedY().data();
  Node* nodes = current_.reads.nodes.data();
  double maxSlope = 0.0;
  double maxStep = 0.0;
  if (current_.reads.weightsMasked)
    loader_selection::writeNodes<true>(X, Y, current_.reads.weights.data(), n, nodes, current_.reads.zeroRuns,
                                       kNodeTolerance, maxSlope, maxStep);
  else
    loader_selection::writeNodes<false>(X, Y, nullptr, n, nodes, current_.reads.zeroRuns, kNodeTolerance,
                                        maxSlope, maxStep);
  nodes[n] = {std::numeric_limits<double>::infinity(), 0.0, 0.0, std::numeric_limits<double>::infinity()};
  current_.reads.maxSlope = maxSlope;
  // Off its ends the line reads zero, so its end ordinates are steps too.
  current_.reads.maxStep =
      n == 0 ? 0.0 : std::max({maxStep, std::fabs(nodes[0].weighted), std::fabs(nodes[n - 1].weighted)});
}

void SelectedLine::makeReadIndex() {
  // The cells depend on the selected positions alone, and so do the stations: both weightings of
  // a selection read the same, made at the first of them, and every whole line of the lines the
  // lines' own.
  Weighting& reads = current_.reads;
  if (current_.viewsLine) {
    if (!lineCells_.valid) {
      buildReadIndex(lineCells_.starts, lineCells_.origin, lineCells_.perLength);
      setStationTolerances(lineCells_.stations);
      lineCells_.valid = true;
    }
    reads.cellStarts = lineCells_.starts;
    reads.cellOrigin = lineCells_.origin;
    reads.cellsPerLength = lineCells_.perLength;
    return;
  }
  if (!current_.cellsMade) {
    buildReadIndex(current_.cells, current_.cellOrigin, current_.cellsPerLength);
    setStationTolerances(current_.stations);
    current_.cellsMade = true;
  }
  reads.cellStarts = current_.cells;
  reads.cellOrigin = current_.cellOrigin;
  reads.cellsPerLength = current_.cellsPerLength;
}

void SelectedLine::makeJumpNodes() {
  // Only the walk's refinements ask for them: made at its first walk on these reads.
  makeReads();
  const std::size_t n = selectedX().size();
  const Node* nodes = current_.reads.nodes.data();
  // The largest read, and the steepest slope over intervals wider than a point of the structure.
  double largest = 0.0;
  double ordinarySlope = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    largest = std::max(largest, std::fabs(nodes[i].weighted));
    if (i + 1 < n && nodes[i + 1].x - nodes[i].x > kJumpWidth)
      ordinarySlope = std::max(ordinarySlope, std::fabs(nodes[i].slope));
  }
  // The jumps: where two records at one point differ by more than the line could change over
  // their distance along its ordinary stretches, beyond the rounding of its size. The records
  // either side of every other result point stand as close but read alike.
  current_.reads.jumpNodes.clear();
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
    const bool before = (i > 0) & (at.x - previous.x <= kJumpWidth) &
                        (std::fabs(at.weighted - previous.weighted) > continuous);
    // Off its ends the line reads zero.
    const bool end = ((i == 0) | (i + 1 == n)) & (std::fabs(at.weighted) > rounding);
    if (after | before | end) current_.reads.jumpNodes.push_back(i);
  }
  current_.reads.jumpsMade = true;
}

void SelectedLine::buildReadIndex(LargePageVector<int>& cellStarts, double& cellOrigin,
                                  double& cellsPerLength) const {
  const std::vector<double>& X = selectedX();
  const std::size_t n = X.size();
  // The cells keep their records from one selection to the next: every one in use is written
  // below, and growing them by a few is cheaper than clearing and filling them with zeros first.
  cellsPerLength = 0.0;
  if (n < 2 || !(X[n - 1] > X[0])) {
    cellStarts.clear();
    return;
  }
  // A few cells per node: the nodes crowd where the line has the sign sought and leave the rest.
  const std::size_t cells = 4 * n;
  cellOrigin = X[0];
  const double width = (X[n - 1] - X[0]) / static_cast<double>(cells);
  cellsPerLength = 1.0 / width;
  if (!(width > 0.0 && std::isfinite(cellsPerLength))) {
    cellsPerLength = 0.0;
    cellStarts.clear();
    return;
  }
  // A few cells of room past the end: see below.
  constexpr std::size_t kBurst = 8;
  cellStarts.resize(cells + 1 + kBurst);
  int* starts = cellStarts.data();
  // Where a cell starts need not agree with how a read finds its cell: the read walks on from
  // the node it is given, either way. So each node takes the cells up to about where the next
  // node stands, by the same rounded product the reads use. A node takes a few cells at most
  // where the line has nodes, so each writes a burst of them whatever it takes, and the next
  // node writes over what this one should not have taken: each cell ends with the node it would
  // hold were every node to write just the cells it takes, whatever the burst. A burst of eight
  // covers what a node takes on all but the long gaps (four cells per node on average, a few
  // more or less node by node), so the loop after it is hardly ever entered, and its test hardly
  // ever guessed wrong.
  // The origin and the width read from locals: the caller's could stand among the cells written.
  const double origin = cellOrigin;
  const double perLength = cellsPerLength;
  std::size_t c = 0;
  for (std::size_t r = 0; r + 1 < n && c <= cells; ++r) {
    const double reach = (X[r + 1] - origin) * perLength;
    // Within [0, cells] and a little past it: converted as a signed count, which needs no test
    // of the top bit as an unsigned conversion does.
    const std::size_t end =
        std::min(cells + 1, static_cast<std::size_t>(static_cast<std::int64_t>(std::max(reach, 0.0))) + 1);
    for (std::size_t k = 0; k < kBurst; ++k) starts[c + k] = static_cast<int>(r);
    for (std::size_t k = c + kBurst; k < end; ++k) starts[k] = static_cast<int>(r);
    c = std::max(c, end);
  }
  for (; c <= cells; ++c) starts[c] = static_cast<int>(n - 1);
  cellStarts.resize(cells + 1);
}

void SelectedLine::weighNearInteriorSupports(double halfWidth) {
  // The truck's search or walk follows: it reads what its weights make.
  if (std::isnan(halfWidth)) {
    if (current_.reads.weightsMasked) setFullWeights();
    makeReads();
    return;
  }
  // The same mask over the same selection and supports is there already.
  if (current_.reads.weightsMasked && halfWidth == current_.reads.maskedHalfWidth) {
    makeReads();
    return;
  }
  if (current_.valid) {
    // The same mask made before comes back; else the whole line's weights are kept aside.
    const bool made =
        current_.other.valid && current_.other.weightsMasked && current_.other.maskedHalfWidth == halfWidth;
    if (made || !current_.reads.weightsMasked) {
      swapWeighting(current_.other);
      current_.other.valid = true;
    }
    if (made) {
      makeReads();
      return;
    }
  }
  const std::vector<double>& X = selectedX();
  current_.reads.weights.assign(X.size(), 0);
  std::vector<double> interior;
  if (supportPositions_.size() > 2) {
    for (std::size_t i = 1; i + 1 < supportPositions_.size(); ++i)
      if (!std::isnan(supportPositions_[i])) interior.push_back(supportPositions_[i]);
  }
  // A position is weighted where it stands within the half-width of an interior support,
  // |x - support| <= halfWidth as computed. The difference x - support never falls as x rises, so
  // each support weights one run of positions: from the first whose difference reaches
  // -halfWidth on while it stays within halfWidth. Only the positions near the supports are read.
  if (halfWidth >= 0.0) {
    std::uint8_t* weights = current_.reads.weights.data();
    for (const double support : interior) {
      std::size_t j = static_cast<std::size_t>(
          std::partition_point(X.begin(), X.end(), [&](double x) { return x - support < -halfWidth; }) -
          X.begin());
      for (; j < X.size() && X[j] - support <= halfWidth; ++j) weights[j] = 1;
    }
  }
  current_.reads.maskedHalfWidth = halfWidth;
  current_.reads.weightsMasked = true;
  forgetReads();
  makeReads();
}

const SelectedLine::LaneSum& SelectedLine::laneSum() {
  // Once per selection.
  if (!current_.laneSummed) {
    current_.laneSum.sum(selectedX().data(), selectedY().data(), selectedX().size());
    current_.laneSummed = true;
  }
  return current_.laneSum;
}

namespace line_brackets {

// How many of the ascending positions p stand at or before x: upper_bound's count, started where
// the read index over p (cells, each holding the last position at or before its start, or about)
// puts x, and stepped from there, or searched by halves where a few steps do not reach it.
std::size_t countNotAfter(const std::vector<double>& p, std::span<const int> cells, double origin,
                          double perLength, double x) {
  const std::size_t n = p.size();
  if (cells.empty() || !(x >= p[0] && x < p[n - 1]))
    return static_cast<std::size_t>(std::upper_bound(p.begin(), p.end(), x) - p.begin());
  constexpr int kSteps = 8;
  const int last = static_cast<int>(cells.size()) - 1;
  std::size_t r = static_cast<std::size_t>(
      cells[static_cast<std::size_t>(std::clamp(static_cast<int>((x - origin) * perLength), 0, last))]);
  // p[0] <= x < p[n - 1]: the steps stop within the positions.
  for (int k = 0; r > 0 && p[r] > x; ++k, --r)
    if (k == kSteps)
      return static_cast<std::size_t>(std::upper_bound(p.begin(), p.begin() + r, x) - p.begin());
  for (int k = 0; p[r + 1] <= x; ++k, ++r)
    if (k == kSteps) return static_cast<std::size_t>(std::upper_bound(p.begin() + r, p.end(), x) - p.begin());
  return r + 1;
}

}  // namespace line_brackets

bool SelectedLine::lineBracket(double x, int& lower, int& upper) const {
  // The bracket findBracket gives with the neutral side on an ascending table: the interval that
  // holds x, or the one ending at the last position equal to x.
  const std::vector<double>& p = positions();
  lower = upper = -1;
  const std::size_t n = p.size();
  if (n < 2) return false;
  // The lines' read index, where a whole line has made it, finds x in a step or two.
  const std::size_t u =
      lineCells_.valid
          ? line_brackets::countNotAfter(p, lineCells_.starts, lineCells_.origin, lineCells_.perLength, x)
          : static_cast<std::size_t>(std::upper_bound(p.begin(), p.end(), x) - p.begin());
  if (u > 0 && p[u - 1] == x) {
    const std::size_t e = u - 1;
    lower = e == 0 ? 0 : static_cast<int>(e - 1);
    upper = e == 0 ? 1 : static_cast<int>(e);
  } else if (u > 0 && u < n) {
    lower = static_cast<int>(u - 1);
    upper = static_cast<int>(u);
  } else {
    return false;
  }
  return true;
}
