#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "core/LargePages.h"
#include "loadanalysis/CompanionResponses.h"
#include "loadanalysis/TruckSets.h"
#include "loads/LiveSearchModes.h"
#include "spec/TruckResponse.h"

// The influence lines of one result point and the line selected from them, with everything the
// searches read of it: the lines (the engine's own copy, or the caller's where they stand), the
// selection of a component's line for a line mode (its sign part extracted, or the whole line
// viewed where it stands), the weights of the selected points (1.0, or 0.0 away from interior
// supports for a truck handed a reach about them), and the reads made from them at the first
// search that needs them: node records, zero runs, jumps, the read index, the stations and the
// range table. The last few selections made for the lines are kept, each with both its
// weightings, and taken up again. Lanes read their sums here too.
//
// Selection and weights: SelectedLine.cpp; the reads at a point: SelectedLineReads.cpp (the
// per-axle reads inline in SelectedLineReads.h); the stations and the range table:
// SelectedLineTable.cpp.
class SelectedLine {
 public:
  // For the stepped walk and the point reads: a position this close to a node stands on it. The
  // exact search decides its stations from the rounding of the coordinates instead.
  static constexpr double kNodeTolerance = 1e-10;

  SelectedLine() = default;
  // The lines and the selection belong to one user at a time.
  SelectedLine(const SelectedLine&) = delete;
  SelectedLine& operator=(const SelectedLine&) = delete;

  // ---- The lines (the loader's interface: see InfluenceLoaderEngine)
  void setSupportPositions(const std::vector<double>& positions);
  // Clears the lines; the current selection stays to be read (getSelectedPositions...).
  void clearInfluenceLines();
  // Clears the lines and the selection with them, copying nothing: for lines that go with the
  // search that viewed them.
  void releaseInfluenceLines();
  // Refuses (reportError) lines that do not hold one finite ordinate per position, positions that
  // descend or are not finite, and lines added later over positions of another count.
  void addInfluenceLines(const std::vector<double>& positions, const std::vector<std::vector<double>>& lines);
  // The lines where the caller keeps them, checked as addInfluenceLines checks them but not
  // copied: the caller keeps them unchanged until the lines are cleared. Lines added to them
  // later are summed into a copy.
  void viewInfluenceLines(const std::vector<double>& positions,
                          const std::vector<std::vector<double>>& lines);
  // Whether the engine searches exactly these lines, viewed where they stand.
  bool viewsLines(const std::vector<double>& positions, const std::vector<std::vector<double>>& lines) const {
    if (!viewing_ || positions_ != &positions || lines.size() != ordinates_.size()) return false;
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (ordinates_[k] != &lines[k]) return false;
    return true;
  }
  void selectLine(int component, live_search::LineMode lineMode, live_search::Sense extremeSense);
  std::vector<double> selectedWeights() const {
    return current_.reads.weightsMasked
               ? std::vector<double>(current_.reads.weights.begin(), current_.reads.weights.end())
               : std::vector<double>(current_.reads.unitWeights, 1.0);
  }
  // The selected ordinates where they stand.
  const std::vector<double>& selectedOrdinates() const { return selectedY(); }
  // The least and the greatest of the selected ordinates and 0.0, read once per selection.
  void selectedOrdinateRange(double& least, double& greatest) const {
    if (!current_.ordinateRangeMade) {
      double low = 0.0;
      double high = 0.0;
      for (const double y : selectedY()) {
        low = std::min(low, y);
        high = std::max(high, y);
      }
      current_.leastOrdinate = low;
      current_.greatestOrdinate = high;
      current_.ordinateRangeMade = true;
    }
    least = current_.leastOrdinate;
    greatest = current_.greatestOrdinate;
  }
  // The support positions set last.
  const std::vector<double>& supportPositions() const { return supportPositions_; }
  // Which lines the selection stands on: the count changes whenever they do, so that what was
  // read from lines of another count is known to be read from other lines.
  std::uint64_t linesGeneration() const { return linesGeneration_; }
  // The lines as they stand (the engine's own or the caller's), six of them.
  static constexpr std::size_t kLineCount = 6;
  const std::vector<double>& positions() const { return *positions_; }
  const std::vector<double>& ordinates(std::size_t component) const { return *ordinates_[component]; }

  // ---- The selection: whether one is made, its component and line mode, and the sense sought.
  bool selectionValid() const { return current_.valid; }
  int selectionComponent() const { return current_.component; }
  live_search::LineMode selectionMode() const { return current_.mode; }
  live_search::LineMode lineMode() const { return lineMode_; }
  live_search::Sense extremeSense() const { return extremeSense_; }
  // Whether a is strictly better than b for the extreme sense.
  bool isBetter(double a, double b) const {
    return extremeSense_ == live_search::Sense::greatest ? a > b : a < b;
  }
  const std::vector<double>& selectedX() const { return *selectedX_; }
  const std::vector<double>& selectedY() const { return *selectedY_; }
  // Weighs the selected points for the truck placed next: 1.0 within halfWidth of an interior
  // support and 0.0 elsewhere (the low-boy mask), or 1.0 everywhere where halfWidth is NaN; and
  // makes the reads of the weights.
  void weighNearInteriorSupports(double halfWidth);

  // ---- The reads of the selected line under its weights
  // What an axle reads at a node and along the interval after it, side by side: every read of a
  // walk touches them all. weighted is the ordinate times the weight of the selected point, slope
  // the rise of it per unit length along the interval (0.0 on an interval of no length). One more
  // record at the end stands at +infinity, so a scan stops there. A record is a quarter of a cache
  // line and holds where the next node stands, so a read that stays in its interval touches one
  // record in one line.
  struct alignas(32) Node {
    // Left unset when the records grow: each is written where the reads are made.
    Node() {}
    Node(double atX, double read, double rise, double next)
        : x(atX), weighted(read), slope(rise), nextX(next) {}
    double x;
    double weighted;
    double slope;
    double nextX;
  };
  // What an axle at x reads from nodes (n of them before the end record), before the sign
  // sought; its search start moves to the node found. False where nodes share x, so that the
  // search start picks among them (ordinateAt decides).
  bool readIndexed(const Node* nodes, int n, double x, int& searchStart, double& value) const;
  // A stretch between the first and the last of consecutive nodes whose weighted ordinates are
  // zero, kept narrowed by the node tolerance at both ends.
  struct ZeroRun {
    double from = 0.0;
    double to = 0.0;
  };
  // Which records make one station and the tolerances of the leads at them depend on the selected
  // positions alone: they are decided once for the positions (setStationTolerances), with the
  // read index, and every table over those positions reads them where they stand: a selection's
  // under either weighting, and every whole line's the lines' own.
  struct Stations {
    std::vector<std::uint32_t> firstOf;
    std::vector<std::uint32_t> lastOf;
    std::vector<std::uint32_t> nearRecords;
    double tol = 0.0;
    std::vector<double> tols;
    double knotTol = 0.0;
    double gap = 0.0;
  };
  struct RangeTable {
    static constexpr std::size_t kBlock = 32;
    // Each block in runs of kSub nodes: a range's nodes either side of its whole blocks are read
    // a run at a time where they fill one.
    static constexpr std::size_t kSub = 4;
    static_assert(kBlock % kSub == 0);
    bool valid = false;
    // The line mode the table was made for: the sign sought.
    live_search::LineMode mode = live_search::LineMode::positivePart;
    // Which records make one station, record by record: the first and the last record of the
    // station that holds each (setStationTolerances; the Stations of the positions, read where
    // they stand).
    std::span<const std::uint32_t> firstOf;
    std::span<const std::uint32_t> lastOf;
    // The records that stand within twice that rounding of the one before (setStationTolerances):
    // the later records of every station are among them, and so the steps of the read.
    std::span<const std::uint32_t> nearRecords;
    // A lead within tolAt(i) of where an axle reaches the station of record i stands on it: tol,
    // or where stations stand closer than four times that, a quarter of the way to the nearest
    // (tols, empty where every station has tol). No lead stands on two stations.
    double tol = 0.0;
    std::span<const double> tols;
    double tolAt(std::size_t i) const { return tols.empty() ? tol : tols[i]; }
    // The least of the stations' tolerances: how near a knot's lead a lead stands on the knot.
    double knotTol = 0.0;
    // How far the bounds look past the leads they bound, and the rounding of a lead they allow:
    // a few roundings of the line's largest coordinate, never less than the tolerances.
    double gap = 0.0;
    // Whether the interval after node i lies within a station.
    bool joined(std::size_t i) const { return lastOf[i] != i; }
    int levels = 0;
    std::size_t n = 0;
    std::size_t blocks = 0;
    // The greatest and the least raw read over 2^level blocks of kBlock nodes from each block,
    // level by level.
    LargePageVector<double> high;
    LargePageVector<double> low;
    // Whether every node reads the same with the sign sought as raw (so does every line the
    // engine selects for the modes that count a sign): the slopes are then the line's own.
    bool signKept = false;
    // The greatest and the least raw read over all the nodes.
    double highest = 0.0;
    double lowest = 0.0;
    // The steepest rise and fall of the read with the sign sought along the intervals after the
    // nodes of each block (none within a station), and over 2^level blocks.
    LargePageVector<double> slopeBlockHigh;
    LargePageVector<double> slopeBlockLow;
    // The same four over each run of kSub nodes (the last one: the nodes left).
    LargePageVector<double> subHigh;
    LargePageVector<double> subLow;
    LargePageVector<double> subSlopeHigh;
    LargePageVector<double> subSlopeLow;
    // The nodes at which the read steps (the first node, which steps onto the line, and the
    // later records of stations), with the rises and the falls summed up to and with each.
    std::vector<std::size_t> stepNodes;
    std::vector<double> risesThrough;
    std::vector<double> fallsThrough;
    // The greatest (Most) or the least raw read of nodes lo to hi.
    template <bool Most, class NodeRecord>
    double rangeRead(const NodeRecord* nodes, std::size_t lo, std::size_t hi) const;
    // The steepest rise and fall of the read over the intervals after nodes lo to hi.
    template <class NodeRecord>
    void slopes(const NodeRecord* nodes, std::size_t lo, std::size_t hi, double& most, double& least) const;
    // The rises and the falls of the read at the nodes before node k, summed (the step off the
    // line at its end not counted).
    void stepsBefore(std::size_t k, double& rises, double& falls) const;
  };
  // The reads of a selection under one weighting (every weight 1.0, or the low-boy mask).
  struct Weighting {
    Weighting() = default;
    Weighting(Weighting&&) = default;
    Weighting& operator=(Weighting&&) = default;
    // A copy would read the original's cells.
    Weighting(const Weighting&) = delete;
    Weighting& operator=(const Weighting&) = delete;
    // For a weighting set aside: whether its weights are those of its selection.
    bool valid = false;
    // Whether the node records, the zero stretches, the slopes and the read index below are made
    // for the weights as they stand. They are made at the first read that needs them (makeReads:
    // a truck's search or walk, a point read), never at selection, so a selection that only a
    // lane reads (its selected positions and ordinates) never makes them. A weighting of no
    // selection reads nothing: made.
    bool made = true;
    // One weight per selected point under the mask, 1.0 or 0.0, kept as 1 or 0 (an eighth of the
    // room); every other weighting weighs each of its unitWeights points 1.0, which changes no
    // ordinate, and is read without them.
    std::vector<std::uint8_t> weights;
    std::size_t unitWeights = 0;
    LargePageVector<Node> nodes;
    // Equal cells over the selected positions: each holds the last node at or before its start,
    // so an axle finds its interval in a step or two wherever it jumps to. They depend on the
    // positions alone, so they are the selection's (Selection::cells), which both its weightings
    // read, or for a whole line the lines' (lineCells_) where they stand: every whole line of the
    // lines stands on the same positions. Nothing else: a selection's cells go with it when
    // selections are exchanged (a vector's buffer moves with it), and forgetSelections lets go of
    // the lines' before they can change.
    std::span<const int> cellStarts;
    double cellOrigin = 0.0;
    double cellsPerLength = 0.0;
    // The stretches of zero reads, in order: the line reads exactly zero throughout each, so a
    // set standing wholly inside one gives zero without reading the line. A line with the sign
    // sought extracted has one between every pair of its sign changes.
    std::vector<ZeroRun> zeroRuns;
    // The nodes at either side of a jump of the weighted line (two records standing at the width
    // of a point apart, or at one position, whose reads differ by more than their rounding) and
    // the end nodes of a line that ends off zero, in order. A peak of the walk whose bracket holds
    // one of them may have a second, better peak with some other axle on it.
    std::vector<std::size_t> jumpNodes;
    bool jumpsMade = false;
    // The steepest slope and the largest step (a jump, or an end) of the weighted line.
    double maxSlope = 0.0;
    double maxStep = 0.0;
    bool weightsMasked = false;
    // The half-width the mask was made with (NaN: none that still holds).
    double maskedHalfWidth = 0.0;
    // The exact search's table of node reads, made at its first search (valid false until then).
    RangeTable range;
  };  // The reads of the current selection under its weights.
  const Weighting& reads() const { return current_.reads; }
  // Makes the current weighting's reads where they are not made: the node records
  // (refreshWeightedOrdinates) and the read index (makeReadIndex). Every reader of them calls it
  // first (ordinateAt and evaluateAxleSet through readsMade, which a const read may call: the
  // reads are what the selection and its weights make, the same whenever they are made).
  void makeReads();
  void readsMade() const {
    if (!current_.reads.made) const_cast<SelectedLine*>(this)->makeReads();
  }
  // Finds the jump nodes of the current reads (jumpsMade).
  void makeJumpNodes();
  // Makes the exact search's table of the current reads (range.valid).
  void buildRangeTable();
  // The first and the last record of the station that holds node i, as decided once per selection.
  long stationFirst(long i) const { return current_.reads.range.firstOf[static_cast<std::size_t>(i)]; }
  long stationLast(long i) const { return current_.reads.range.lastOf[static_cast<std::size_t>(i)]; }
  // The last node at or before the start of x's cell (x within the selected positions).
  [[gnu::always_inline]] int cellStartAt(double x) const {
    const int last = static_cast<int>(current_.reads.cellStarts.size()) - 1;
    return current_.reads.cellStarts[static_cast<std::size_t>(std::clamp(
        static_cast<int>((x - current_.reads.cellOrigin) * current_.reads.cellsPerLength), 0, last))];
  }
  // How many selected positions stand at or before v, and before v. The cell of v gives the start;
  // a few records are stepped over from it, and a cell that holds more (a long station, records a
  // rounding apart) is searched by halves, so that no count walks a station record by record.
  static constexpr int kCellSteps = 8;
  [[gnu::always_inline]] std::size_t countNotAfter(double v) const {
    const std::vector<double>& X = selectedX();
    const std::size_t n = X.size();
    if (current_.reads.cellStarts.empty() || !(v >= X[0] && v < X[n - 1]))
      return static_cast<std::size_t>(std::upper_bound(X.begin(), X.end(), v) - X.begin());
    const Node* nodes = current_.reads.nodes.data();
    int r = cellStartAt(v);
    for (int k = 0; r > 0 && nodes[r].x > v; ++k, --r)
      if (k == kCellSteps) [[unlikely]]
        return countByHalves(v, 0, static_cast<std::size_t>(r), false);
    for (int k = 0; nodes[r + 1].x <= v; ++k, ++r)
      if (k == kCellSteps) [[unlikely]]
        return countByHalves(v, static_cast<std::size_t>(r), n, false);
    return static_cast<std::size_t>(r) + 1;
  }
  [[gnu::always_inline]] std::size_t countBefore(double v) const {
    const std::vector<double>& X = selectedX();
    const std::size_t n = X.size();
    if (current_.reads.cellStarts.empty() || !(v > X[0] && v <= X[n - 1]))
      return static_cast<std::size_t>(std::lower_bound(X.begin(), X.end(), v) - X.begin());
    const Node* nodes = current_.reads.nodes.data();
    int r = cellStartAt(v);
    for (int k = 0; r > 0 && nodes[r].x >= v; ++k, --r)
      if (k == kCellSteps) [[unlikely]]
        return countByHalves(v, 0, static_cast<std::size_t>(r), true);
    for (int k = 0; nodes[r + 1].x < v; ++k, ++r)
      if (k == kCellSteps) [[unlikely]]
        return countByHalves(v, static_cast<std::size_t>(r), n, true);
    return static_cast<std::size_t>(r) + 1;
  }
  // The count of positions within [from, past) at or before v (before v, when strictly), plus from.
  [[gnu::noinline]] std::size_t countByHalves(double v, std::size_t from, std::size_t past,
                                              bool strictly) const {
    const std::vector<double>& X = selectedX();
    const auto first = X.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = X.begin() + static_cast<std::ptrdiff_t>(past);
    return static_cast<std::size_t>(
        (strictly ? std::lower_bound(first, last, v) : std::upper_bound(first, last, v)) - X.begin());
  }
  void evaluateInto(const AxleGroup& group, double x, std::vector<int>& starts, TruckResponse& out) const;
  // What one axle at x reads: the weighted ordinate with the sign sought, else 0.0.
  double readAxle(double x, int& searchStart, int& counted) const;
  // The weighted ordinate of the selected line at x, 0.0 off the line or without the sign
  // sought; searchStart is the located index before and after (negative: from the start).
  double ordinateAt(double x, int& searchStart, int& counted) const;
  // One axle set (weights, offsets backwards from its first axle) with its lead axle at x.
  TruckResponse evaluateAxleSet(const std::vector<double>& weights, const std::vector<double>& offsets,
                                double x, std::vector<int>& searchStarts) const;

  // ---- Lanes and the other components' lines
  // The area under a selected line and the stretches a lane load covers, summed pair by pair of
  // selected points; a pair of zero ordinates ends a stretch.
  struct LaneSum {
    double area = 0.0;
    std::vector<double> regionStarts;
    std::vector<double> regionEnds;
    // Sums the n points of a selected line afresh.
    void sum(const double* x, const double* y, std::size_t n);
  };
  // The lane's sums over the selected line, made at the first ask of the selection.
  const LaneSum& laneSum();
  // The records of the lines' positions an ordinate at x is read between: findBracket's with the
  // neutral side on jumps (false: x stands on no interval of them).
  bool lineBracket(double x, int& lower, int& upper) const;
  // The responses on the other components kept with the current selection.
  ResponsesOnLines& responsesOnLines() { return current_.onLines; }

 private:
  // What a located position is: a node, an interval or off the line.
  struct Location {
    int index = -1;  // node or interval start; -1 off the line
    bool onNode = false;
  };
  // Extracts the line of the mode, of the records counted for it (LineExtremes), into the current
  // selection, or views the whole line; false when it selects nothing.
  bool extractSignedLine(const std::vector<double>& ordinates, const std::vector<double>& positions,
                         live_search::LineMode lineMode, std::size_t records);
  // Refuses lines that cannot be searched (see addInfluenceLines).
  void checkLines(const std::vector<double>& positions, const std::vector<std::vector<double>>& lines) const;
  void addCheckedLines(const std::vector<double>& positions, const std::vector<std::vector<double>>& lines,
                       bool view);
  // The lines as stored in the engine.
  void useStoredLines();
  // Makes the selection of the component and mode afresh into the current one.
  void makeSelection(int component, live_search::LineMode lineMode);
  // Drops every selection kept for the lines; the current one stays to be read when kept.
  void forgetSelections(bool keepCurrent = true);
  void dropLines(bool keepSelection);
  Location locatePosition(double x, int searchStart) const;
  int resolveCoincidentNodes(double x, int node) const;
  void refreshWeightedOrdinates();
  // Builds the cells of a read index over the selected positions into cells.
  void buildReadIndex(LargePageVector<int>& cells, double& origin, double& perLength) const;
  // Decides the stations of the selected positions into t.
  void setStationTolerances(Stations& t) const;
  void setFullWeights();
  // A selection: what a component and line mode make of the lines. The searches of one load case
  // at a point select the same few lines again and again (a lane and a truck per entry, each on
  // the component's sign part or whole line), so the last selections made for the lines are kept
  // and taken up again rather than made anew.
  struct Selection {
    bool valid = false;
    // When it was last selected (selectionUses_): a full store gives up the one used longest ago.
    std::uint64_t lastUse = 0;
    int component = 0;
    live_search::LineMode mode = live_search::LineMode::positivePart;
    // The engine's own extraction of the selected line; for the whole line of a component the
    // line where it stands instead (viewsLine), so that no line is copied to be searched whole.
    std::vector<double> positions;
    std::vector<double> ordinates;
    bool viewsLine = false;
    // The lane's sums over the selected line, made at the first loadLane of the selection.
    LaneSum laneSum;
    bool laneSummed = false;
    // The least and the greatest ordinate of the selected line and 0.0, made at the first ask.
    mutable bool ordinateRangeMade = false;
    mutable double leastOrdinate = 0.0;
    mutable double greatestOrdinate = 0.0;
    // The weighting in use, and the other one kept: the whole line while the low-boy mask is in
    // use, or the mask while the whole line is, so that a search after a low boy and a low boy
    // after another search find their weights, with their reads where a search made them (the
    // same from the same selection and supports).
    Weighting reads;
    Weighting other;
    // The cells of the read index over the engine's own extraction, read by both weightings, made
    // at the first weighting's reads (cellsMade) with where they start and their width, and with
    // them the stations of its positions, which both weightings' tables read.
    LargePageVector<int> cells;
    Stations stations;
    bool cellsMade = false;
    double cellOrigin = 0.0;
    double cellsPerLength = 0.0;
    // The responses on the other components of the placements and loadings found on it
    // (CompanionResponses), kept with it: they go when the lines change or it is made anew.
    ResponsesOnLines onLines;
  };
  // The kept selections are moved, never copied, when their store grows: a copy would leave its
  // cells read where the original's stood.
  static_assert(std::is_nothrow_move_constructible_v<Selection>);
  // The current selection, held once; the others kept are exchanged with it whole.
  Selection current_;
  const std::vector<double>* selectedX_ = &current_.positions;
  const std::vector<double>* selectedY_ = &current_.ordinates;
  // Points the selection at the current component's line (view) or at the engine's own.
  void viewSelection(bool view);
  // Exchanges the current weighting with w (all but w's validity).
  void swapWeighting(Weighting& w);
  // The weights of the current weighting have changed: its reads are made again at the first read.
  void forgetReads();
  // Points the current weighting at the cells of its selection: the selection's own, or for a
  // whole line the lines', each made at the first.
  void makeReadIndex();
  // The read index of the lines' own positions: every selection of a whole line stands on them,
  // so the index is made at the first and read where it stands by the others, until the lines
  // change.
  struct LineCells {
    bool valid = false;
    LargePageVector<int> starts;
    // And the stations of the lines' positions, which the table of every whole line reads.
    Stations stations;
    double origin = 0.0;
    double perLength = 0.0;
  };
  LineCells lineCells_;
  // Whether the weighting reads the lines' cells.
  bool readsLineCells(const Weighting& w) const {
    return !w.cellStarts.empty() && w.cellStarts.data() == lineCells_.starts.data();
  }
  // The highest and the lowest ordinate of each line and 0.0, found once per set of lines: what a
  // selection's noise test and the range of its ordinates are made from; and how many records
  // the line's positive and negative parts hold, so that they are extracted where they stay.
  struct LineExtremes {
    bool valid = false;
    double highest = 0.0;
    double lowest = 0.0;
    std::size_t positiveRecords = 0;
    std::size_t negativeRecords = 0;
  };
  std::array<LineExtremes, 6> lineExtremes_;
  const LineExtremes& lineExtremes(std::size_t component);
  // The selections kept besides the current one: with it, the sign parts and the whole line of
  // one component, all that the cases on a component ask for. Keeping every line of a point for
  // the next vehicle saves little of the time and holds each worker's tables for every line of
  // the point, tens of megabytes at a fine influence step (the example at 0.01 ft peaks at
  // 665 MB on eight workers keeping 24 of them, at 355 MB keeping 2).
  static constexpr std::size_t kKeptSelections = 2;
  std::vector<Selection> selections_;
  std::uint64_t selectionUses_ = 0;
  // Counts the changes of the lines (forgetSelections): what was read from lines of another count
  // was read from other lines.
  std::uint64_t linesGeneration_ = 0;
  live_search::LineMode lineMode_ = live_search::LineMode::positivePart;
  live_search::Sense extremeSense_ = live_search::Sense::greatest;
  std::vector<double> supportPositions_;
  // The lines searched: the engine's own, or the caller's when viewed.
  std::vector<double> storedPositions_;
  std::array<std::vector<double>, 6> storedOrdinates_;
  const std::vector<double>* positions_ = &storedPositions_;
  std::array<const std::vector<double>*, 6> ordinates_ = {&storedOrdinates_[0], &storedOrdinates_[1],
                                                          &storedOrdinates_[2], &storedOrdinates_[3],
                                                          &storedOrdinates_[4], &storedOrdinates_[5]};
  bool viewing_ = false;
};
