#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/LargePages.h"
#include "loads/LoadAnalysisParts.h"

class SteppedTruckWalk;

// The moving-load engine over the influence lines of one result point.
//
// loadTruck finds the extreme of a truck exactly (InfluenceLoaderExact.cpp): on a piecewise-linear
// line the response of an axle set is reached with an axle on a node, so the search takes every
// such placement into account, sweeping the score from one to the next, and leaves out only
// stretches of the line whose bound cannot reach the best. Placements are compared on the value
// their records give (InfluenceLoaderExactRecord.cpp). Equal extremes: forward first, then the
// smaller lead position. The truck step plays no part in it.
//
// placeTruck and placeAxleSet walk a truck along the line by the truck step, refining the peaks
// they pass: the placements the moving-truck view shows one after another. The walk is a class of
// its own (SteppedTruckWalk.h), made at the first walk, that reads the selection and the truck's
// axle groups as the engine holds them; the engine's overrides make the reads it needs first.
//
// Selections, weights (the low-boy mask) and the read index: InfluenceLoaderEngine.cpp; the reads
// of the selected line at a point: InfluenceLoaderEngineReads.cpp (the per-axle read inline in
// InfluenceLoaderEngineReads.h); reading a truck's axle sets and handing over to the walk:
// InfluenceLoaderEngineTrucks.cpp; lanes and the companion responses on other components:
// InfluenceLoaderEngineLanes.cpp.
class InfluenceLoaderEngine : public InfluenceLoader {
 public:
  // For the stepped walk and the point reads: a position this close to a node stands on it. The
  // exact search decides its stations from the rounding of the coordinates instead.
  static constexpr double kNodeTolerance = 1e-10;

  InfluenceLoaderEngine();
  ~InfluenceLoaderEngine() override;
  // A copy is an empty engine: the lines and the selection belong to one user at a time.
  InfluenceLoaderEngine(const InfluenceLoaderEngine&) : InfluenceLoaderEngine() {}
  InfluenceLoaderEngine& operator=(const InfluenceLoaderEngine&) = delete;

  void setSupportPositions(const std::vector<double>& positions) override;
  void setInteriorSupportReach(double halfWidth) override;
  // Clears the lines; the current selection stays to be read (getSelectedPositions...).
  void clearInfluenceLines() override;
  // Clears the lines and the selection with them, copying nothing: for lines that go with the
  // search that viewed them.
  void releaseInfluenceLines() override;
  // Refuses (reportError) lines that do not hold one finite ordinate per position, positions that
  // descend or are not finite, and lines added later over positions of another count.
  void addInfluenceLines(const std::vector<double>& positions,
                         const std::vector<std::vector<double>>& lines) override;
  // The lines where the caller keeps them, checked as addInfluenceLines checks them but not
  // copied: the caller keeps them unchanged until the lines are cleared. Lines added to them
  // later are summed into a copy.
  void viewInfluenceLines(const std::vector<double>& positions,
                          const std::vector<std::vector<double>>& lines) override;
  // Whether the engine searches exactly these lines, viewed where they stand.
  bool viewsLines(const std::vector<double>& positions,
                  const std::vector<std::vector<double>>& lines) const override {
    if (!viewing_ || positions_ != &positions || lines.size() != ordinates_.size()) return false;
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (ordinates_[k] != &lines[k]) return false;
    return true;
  }
  void selectLine(int component, live_search::LineMode lineMode, live_search::Sense extremeSense) override;
  std::vector<double> getSelectedPositions() const override { return selectedX(); }
  std::vector<double> getSelectedOrdinates() const override { return selectedY(); }
  std::vector<double> getSelectedWeights() const override {
    return current_.reads.weightsMasked
               ? std::vector<double>(current_.reads.weights.begin(), current_.reads.weights.end())
               : std::vector<double>(current_.reads.unitWeights, 1.0);
  }
  // The selected ordinates where they stand.
  const std::vector<double>& selectedOrdinates() const { return selectedY(); }
  // The least and the greatest of the selected ordinates and 0.0, read once per selection.
  void selectedOrdinateRange(double& least, double& greatest) const override {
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

  // The walks refuse (reportError naming "TruckStep") a step that is not positive and finite or
  // that would walk more than SteppedTruckWalk::kMaxCoarsePlacements times along the line; they
  // and the searches refuse a truck whose spacings are not finite, before any placement.
  std::vector<TruckResponse> placeAxleSet(LongTruck& truck, int axleSet, double step) override;
  std::vector<TruckResponse> placeTruck(LongTruck& truck, bool forward, double step) override;
  TruckResponse loadTruck(LongTruck& truck) override;
  bool loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found) override;
  // The extreme placement of the truck driven one way only (forward: as defined), found as
  // loadTruck finds it; the default record when the truck has no placement.
  TruckResponse loadTruckOneWay(LongTruck& truck, bool forward) override;
  TruckResponse loadTruckOnComponent(int component, LongTruck& truck, const TruckResponse& chosen) override;
  LaneResponse loadLane(LaneLoad& lane) override;
  LaneResponse loadLaneOnComponent(int component, LaneLoad& lane, const LaneResponse& chosen) override;

  // ---- The pieces of the search, open to the moving-truck view and to tests.
  live_search::LineMode getLineMode() const { return lineMode_; }
  live_search::Sense getExtremeSense() const { return extremeSense_; }
  // The weighted ordinate of the selected line at x, 0.0 off the line or without the sign
  // sought; searchStart is the located index before and after (negative: from the start).
  double ordinateAt(double x, int& searchStart, int& counted) const;
  // One axle set (weights, offsets backwards from its first axle) with its lead axle at x.
  TruckResponse evaluateAxleSet(const std::vector<double>& weights, const std::vector<double>& offsets,
                                double x, std::vector<int>& searchStarts) const;
  // Sets the selected weights for the truck placed next: 1.0 within the reach handed in of an
  // interior support and 0.0 elsewhere (the low-boy mask), or 1.0 everywhere without a reach.
  void maskNearInteriorSupports();

 protected:
  // Whether a search that sweeps the rear set of a truck over its leads once sweeps only the
  // leads its later sweeps and bounds can ask for (else every lead of the line): the answers are
  // the same either way, to the last bit.
  virtual bool limitsRearSweeps() const { return true; }

 private:

  // The area under a selected line and the stretches a lane load covers, summed pair by pair of
  // selected points; a pair of zero ordinates ends a stretch.
  struct LaneSum {
    double area = 0.0;
    std::vector<double> regionStarts;
    std::vector<double> regionEnds;
    // Sums the n points of a selected line afresh.
    void sum(const double* x, const double* y, std::size_t n);
  };

  // One axle set of the truck as placed: weights front to back, offsets 0.0 then negative.
  struct AxleGroup {
    std::vector<double> weights;
    std::vector<double> offsets;
    std::vector<int> searchStarts;
    double length = 0.0;
    // The greatest and the least of the offsets.
    double frontOffset = 0.0;
    double rearOffset = 0.0;
    bool empty() const { return weights.empty(); }
  };

  // What a located position is: a node, an interval or off the line.
  struct Location {
    int index = -1;  // node or interval start; -1 off the line
    bool onNode = false;
  };

  // Whether a is strictly better than b for the extreme sense.
  bool isBetter(double a, double b) const { return extremeSense_ == live_search::Sense::greatest ? a > b : a < b; }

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
  const std::vector<double>& positions() const { return *positions_; }
  const std::vector<double>& ordinates(std::size_t component) const { return *ordinates_[component]; }
  // Makes the selection of the component and mode afresh into the current one.
  void makeSelection(int component, live_search::LineMode lineMode);
  // Drops every selection kept for the lines; the current one stays to be read when kept.
  void forgetSelections(bool keepCurrent = true);
  void dropLines(bool keepSelection);
  Location locatePosition(double x, int searchStart) const;
  int resolveCoincidentNodes(double x, int node) const;
  void refreshWeightedOrdinates();
  // Finds the jump nodes of the current reads (jumpsMade).
  void makeJumpNodes();
  // Builds the cells of a read index over the selected positions into cells.
  void buildReadIndex(LargePageVector<int>& cells, double& origin, double& perLength) const;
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
  std::size_t countNotAfter(double v) const {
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
  std::size_t countBefore(double v) const {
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
  [[gnu::noinline]] std::size_t countByHalves(double v, std::size_t from, std::size_t past, bool strictly) const {
    const std::vector<double>& X = selectedX();
    const auto first = X.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = X.begin() + static_cast<std::ptrdiff_t>(past);
    return static_cast<std::size_t>((strictly ? std::lower_bound(first, last, v) : std::upper_bound(first, last, v)) -
                                    X.begin());
  }
  void setFullWeights();

  // Reads the sets (1-based) that lead and follow in the direction of travel, reversing them
  // for a reversed run as LongTruck::reverse would, with the spacing range between them.
  void readGroups(const LongTruck& truck, bool forward);
  static void readGroup(const LongTruck& truck, int set, bool reversed, AxleGroup& group);
  // Refuses a truck whose spacings are not finite; the length of its axles and spacings.
  double checkTruck(const LongTruck& truck) const;

  void evaluateInto(const AxleGroup& group, double x, std::vector<int>& starts, TruckResponse& out) const;
  // What one axle at x reads: the weighted ordinate with the sign sought, else 0.0.
  double readAxle(double x, int& searchStart, int& counted) const;

  // ---- The exact extreme (InfluenceLoaderExact.cpp)
  //
  // What one axle set gives is piecewise linear in the position of its lead axle, with a break
  // wherever some axle stands on a node of the selected line: its extreme is reached with an axle
  // on a node. Each search below takes the candidates of a stretch of lead positions in order,
  // and skips a stretch only where a bound on every placement in it (each axle's best read over
  // where it can stand) cannot reach the best found: a skipped stretch never holds the answer. A
  // two-set sweep leaves out the reads of a vertex only where what its sets' knots read at most
  // (and the rounding of reads between them and of the sums) falls short of the best.
  // Values are compared as scores, the value for the greatest and its negative for the least.
  //
  // Reads follow the line exactly: records that only the rounding of their own coordinates tells
  // apart make one station (decided once per selection into arrays, setStationTolerances), an axle
  // stands on a station from the lead at which it reaches the station's first record to the lead
  // at which it leaves its last, each within the station's lead tolerance, every comparison made in
  // lead positions as the sweep makes it, and where the line jumps
  // there (or at an end of the line, past which it reads nothing) every axle of a set reads the
  // side the set arrives from: a value that placements reach or come as near to as one likes.
  // The table holds the greatest and the least of the raw weighted reads over blocks of nodes:
  // the reads with the sign sought follow from them (the sign part of a read never falls as the
  // read rises), so nothing is kept node by node but the few steps at stations; what a range
  // needs of the nodes either side of its whole blocks is read from the runs of kSub nodes the
  // blocks are cut into, and the nodes beside those from the nodes themselves.
  //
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
  // One axle set as the exact search reads it, for one sense.
  struct ExactSet {
    const AxleGroup* group = nullptr;
    // Score weights: the axle weights times +1 (greatest) or -1 (least).
    std::vector<double> scoreWeights;
    // The lead positions at which the first axle reaches the line and the last leaves it, and a
    // lead at which every axle stands off the line before it or after it.
    double firstLead = 0.0;
    double lastLead = 0.0;
    double offBefore = 0.0;
    double offAfter = 0.0;
    // What rounding may add to a bound of this set.
    double slack = 0.0;
    // The nodes within reach of each axle (the first at or after its first position, and the
    // count at or before its last) over the leads the set was last bounded over, kept for the
    // linear bound of the same leads.
    mutable bool reachKept = false;
    mutable double reachFrom = 0.0;
    mutable double reachTo = 0.0;
    mutable std::vector<std::size_t> reachFirst;
    mutable std::vector<std::size_t> reachPast;
  };
  // The best placement of a search: its score, where the lead axles stand, and from which side
  // each set arrives there (a set on a jump reads the side it comes from, every axle the same);
  // and the position past which the rear set's lead axle stands on no record (a support).
  struct ExactBest {
    bool found = false;
    double score = 0.0;
    double lead = 0.0;
    double rearLead = 0.0;
    bool frontAfter = false;
    bool rearAfter = false;
    double rearLimit = std::numeric_limits<double>::infinity();
    // The position before which the front set's last axle stands on no record (a support).
    double frontFloor = -std::numeric_limits<double>::infinity();
  };
  // A lead position of a set: where some axle reaches a station of the line, or an end of a swept
  // stretch. The set's score read
  // afresh there with every axle arriving from before the lead, and from after it; the score is
  // linear from one knot to the next.
  struct Knot {
    double lead = 0.0;
    double before = 0.0;
    double after = 0.0;
  };
  // Where one axle of a swept set stands: on or past the station of nodes first..last (first -1:
  // before the line), next the first node of the station after it; and what the sweep reads of
  // it until it moves on, so that a knot touches only the axles' own records.
  struct AxleCursor {
    long first = -1;
    long last = -1;
    long next = 0;
    // The lead at which it reaches the next station (+infinity past the line), and the last lead
    // at which it still stands on its own (+infinity before the line).
    double reach = 0.0;
    double stay = 0.0;
    // Within what of reach a lead stands on the next station (its tolerance).
    double reachTol = 0.0;
    // Its weighted reads on the station from each side, and past it the node the line runs from
    // (between: whether it runs on).
    double onBefore = 0.0;
    double onAfter = 0.0;
    double x = 0.0;
    double weighted = 0.0;
    double slope = 0.0;
    bool between = false;
  };
  // The knots of the set with its lead within [from, to], in order: the ends and every lead that
  // puts an axle on a station, those within the lead tolerance of each other taken as one.
  void sweepSet(const ExactSet& set, double from, double to, LargePageVector<Knot>& knots);
  template <live_search::LineMode Mode, bool Close, bool Limited>
  void sweepSetAs(const ExactSet& set, double from, double to, LargePageVector<Knot>& knots);
  std::vector<AxleCursor> sweepCursors_;
  // A stretch still to search, with its bound and its number of candidates. Ordered fully: the
  // higher bound first, and of equal bounds the one that starts first, so that stretches with
  // equal bounds leave the heap in one order whatever else it holds.
  struct OpenStretch {
    double bound;
    std::size_t count;
    double from;
    double to;
    // What the bound found on the way that the sweep reads again (the front set's part of a
    // two-set bound).
    double part;
    bool operator<(const OpenStretch& other) const {
      return bound < other.bound || (bound == other.bound && from > other.from);
    }
  };
  // Whether a placement at these leads and sides whose recorded score is score comes before best:
  // the higher score, then the smaller lead, then the smaller rear lead, then a set arriving from
  // before before one arriving from after; the first needs at least floor. Every placement is
  // compared on its recorded score (recordedScore), never on what a sweep summed for it: the
  // placement chosen is the first of the recorded ones whatever order they were found in.
  static bool improves(const ExactBest& best, double score, double lead, double rearLead, bool frontAfter,
                       bool rearAfter, double floor) {
    if (!best.found) return score >= floor;
    if (score != best.score) return score > best.score;
    if (lead != best.lead) return lead < best.lead;
    if (rearLead != best.rearLead) return rearLead < best.rearLead;
    if (frontAfter != best.frontAfter) return !frontAfter;
    return !rearAfter && best.rearAfter;
  }
  // Whether a stretch of leads from lo on whose scores stay within bound may hold a placement that
  // comes before best. A bound holds for recorded scores too: it bounds each axle's read by the
  // reads of the nodes within its reach, which a record reads or reads between, and its slack
  // covers the rounding of any sum of them.
  static bool mayImprove(const ExactBest& best, double bound, double lo, double floor) {
    if (bound < floor) return false;
    return !best.found || bound > best.score || (bound == best.score && lo < best.lead);
  }
  // Sweeps stretches of lead positions within [from, to], the highest bound first, leaving out
  // those that cannot hold a placement before best (which sweep(from, to) updates). A stretch is
  // split while it has many candidates and is wider than minWidth and a few lead tolerances.
  // bound(lo, hi, count, part) and sweep(lo, hi, part): part is what the bound of the stretch
  // found on the way for its sweep.
  template <class Bound, class Sweep>
  void searchStretches(std::vector<OpenStretch>& heap, const Bound& bound, const Sweep& sweep, double from,
                       double to, double floor, const ExactBest& best, double minWidth);
  std::vector<OpenStretch> singleHeap_;
  std::vector<OpenStretch> pairHeap_;
  std::vector<OpenStretch> rearHeap_;
  // Merges the ascending runs values[0, first) and values[first, end) into one.
  void mergeInPlace(std::vector<double>& values, std::size_t first);
  std::vector<double> mergeBuffer_;
  LargePageVector<Knot> singleKnots_;
  LargePageVector<Knot> frontKnots_;
  LargePageVector<Knot> rearKnots_;
  // A vertex of a two-set search: a front lead, and the knots that put it there, carried by their
  // index (-1: none), so that each is read as made and not found again by its lead: the front
  // set's, and the rear set's at the least spacing (near) and at the greatest (far).
  struct Vertex {
    // Left unset when the vertices grow: mergeVertices writes each before it is read.
    Vertex() {}
    Vertex(double at, int frontKnot, int nearKnot, int farKnot)
        : lead(at), front(frontKnot), near(nearKnot), far(farKnot) {}
    double lead;
    int front;
    int near;
    int far;
  };
  std::vector<Vertex> pairVertices_;
  // The vertices with their front leads within [lo, hi], in order and once each: the front knots,
  // and the knots of atMin moved on by dMin and of atMax (where given) by dMax.
  std::vector<Vertex>& mergeVertices(const LargePageVector<Knot>& front, double lo, double hi,
                                     const LargePageVector<Knot>& atMin, double dMin,
                                     const LargePageVector<Knot>* atMax, double dMax);
  // The rear lead of a vertex at x (InfluenceLoaderExact.cpp, BoundedSpacing::leadOf).
  double carriedLead(const LargePageVector<Knot>& knots, int carried, double x) const {
    if (carried < 0) return x;
    const double lead = knots[static_cast<std::size_t>(carried)].lead;
    return std::fabs(x - lead) <= current_.reads.range.knotTol ? x : lead;
  }
  LargePageVector<Knot> farKnots_;
  // The knots of one set over its leads (all of them, or those a search still asks for), the best
  // side of each, the first best of each block of them, and the greatest over runs of 2^level
  // blocks: the best of the set over any stretch of leads, read in a few steps. The middles the
  // windows of narrow stretches share read their best from the rear set's, and the bounds of a
  // search that sweeps much of the line its part.
  struct WholeKnots {
    static constexpr std::size_t kBlock = 64;
    LargePageVector<Knot> knots;
    LargePageVector<double> best;
    LargePageVector<std::size_t> blockBest;
    LargePageVector<double> runHigh;
    std::size_t blocks = 0;
    int levels = 0;
    // Takes the knots swept into `knots` and makes the rest from them.
    void index();
    // The greatest best side over the knots from the last at or before from to the first at or
    // after to: the score of the set with its lead anywhere within [from, to] is at most that,
    // but for rounding. 0.0 without knots (the set reads nothing).
    double highest(double from, double to) const;
  };
  WholeKnots wholeRear_;
  std::vector<std::size_t> window_;
  std::vector<std::size_t> queue_;
  void buildRangeTable();
  // Decides the stations of the selected positions into t.
  void setStationTolerances(Stations& t) const;
  // The first and the last record of the station that holds node i, as decided once per selection.
  long stationFirst(long i) const { return current_.reads.range.firstOf[static_cast<std::size_t>(i)]; }
  long stationLast(long i) const { return current_.reads.range.lastOf[static_cast<std::size_t>(i)]; }
  // The last node an axle at offset from the lead has reached with the lead at lead (-1: none),
  // compared in lead positions as the sweep compares them; a node past limit (a position) never.
  long lastReached(double lead, double offset, double limit = std::numeric_limits<double>::infinity()) const;
  // The first record of the stations an axle at offset reaches within their tolerance of the lead,
  // at's the last of them, read as one.
  long firstReachedWith(long at, double lead, double offset) const;
  // The lead axle of a set swept stands on no record past this position (a support the set stays
  // at or before), as the placement found is recorded.
  double leadLimit_ = std::numeric_limits<double>::infinity();
  // The last axle of a set swept stands on no record before this position (a support the set
  // stays at or past): past such a record it reads the line from it.
  double trailFloor_ = -std::numeric_limits<double>::infinity();
  // What an axle at offset reads with the lead at lead, arriving from before it and from after it,
  // before the sign sought, and whether it reads the line from each side: on a station the node
  // on that side (nothing past an end of the line), else the line between the stations.
  struct SideReads {
    double before = 0.0;
    double after = 0.0;
    bool onBefore = false;
    bool onAfter = false;
  };
  void rawSides(double lead, double offset, SideReads& reads,
                double limit = std::numeric_limits<double>::infinity(),
                double floor = -std::numeric_limits<double>::infinity()) const;
  // One side of rawSides with the sign sought, counted where the axle reads the line with it.
  double readSide(double lead, double offset, bool after, int& counted,
                  double limit = std::numeric_limits<double>::infinity(),
                  double floor = -std::numeric_limits<double>::infinity()) const;
  // readSide from both sides at once, without the count.
  void readSides(double lead, double offset, double& before, double& after) const;
  // The last lead of the rear set of an exclusive-span truck at the support.
  double rearLimitAt(const ExactSet& rear, double support) const;
  void prepareExactSet(const AxleGroup& group, ExactSet& set) const;
  // How many leads within (from, to] put an axle of the set on a node.
  std::size_t candidatesWithin(const ExactSet& set, double from, double to) const;
  // A bound on the score of every placement with the lead axle within [from, to], and the
  // number of node candidates of the lead within (from, to].
  double scoreBound(const ExactSet& set, double from, double to, std::size_t* candidates) const;
  // A bound on the score of the set with its lead at from + t, t within [0, to - from], that is
  // linear in t: start + rise * t. The axles move together, so the rise of one cancels the fall
  // of another where the line rises under one and falls under the other.
  void linearBound(const ExactSet& set, double from, double to, double& start, double& rise) const;
  // The first best placement of the set with its lead within [lo, hi] scoring at least floor;
  // at lo only arriving from after it when loAfterOnly, at hi only from before it when
  // hiBeforeOnly. Found false when none does.
  ExactBest searchSingle(const ExactSet& set, double lo, double hi, bool loAfterOnly, bool hiBeforeOnly,
                         double floor);
  // The best placement of the truck's sets (readGroups) in one direction, scoring more than
  // floor (at least, when inclusive).
  ExactBest searchTruck(double floor, bool inclusive);
  ExactBest searchBoundedSpacing(const ExactSet& front, const ExactSet& rear, double floor);
  // The steps of searchBoundedSpacing: bounds, the sweeps of wide and narrow stretches, and the
  // vertices they take in turn (InfluenceLoaderExact.cpp).
  struct BoundedSpacing;
  ExactBest searchUnlimitedSpacing(const ExactSet& front, const ExactSet& rear, double floor);
  ExactBest searchExclusiveSpans(const ExactSet& front, const ExactSet& rear, double floor);
  // loadTruck's search from its checks on, into best_: every placement of either direction
  // scoring at least floor; false where none does.
  bool searchBothWays(LongTruck& truck, double floor);
  // False where the truck's sets read forward (readGroups) show that it is not the same reversed
  // (LongTruck::isSymmetric): its first and last axles weigh differently.
  bool mayBeSymmetric() const;
  // The full record of a found placement of the truck's sets (InfluenceLoaderExactRecord.cpp):
  // its value the reads of every axle times its weight summed in one total, in axle order (the
  // front set's axles, then the rear set's), so that a placement's record gives the score it was
  // chosen on to the last bit.
  void recordExact(const ExactBest& best, TruckResponse& out);
  // The score of a placement of the truck's sets as its record gives it: the recorded value, or
  // its negative for the least.
  double recordedScore(const ExactBest& placement) const;
  // The same for one set alone, as a search of that set reads it (leadLimit_ and trailFloor_).
  double recordedSetScore(const ExactSet& set, double lead, bool after) const;
  // Adds the set's axle reads at lead to total in axle order, each written to out from at where
  // given; its lead axle on no record past limit, its last on none before floor.
  double addSetReads(const AxleGroup& group, double lead, bool after, double total, double limit,
                     double floor, TruckResponse* out, std::size_t at) const;
  // What rounding may add to a bound or a score.
  double boundSlack(const AxleGroup& group) const;
  ExactSet exactFront_;
  ExactSet exactRear_;

  // The weights of the axles as placed, for a response asked on another component (kept for its room).
  std::vector<double> companionWeights_;
  // The records of the lines' positions an ordinate at x is read between: findBracket's with the
  // neutral side on jumps (false: x stands on no interval of them).
  bool lineBracket(double x, int& lower, int& upper) const;
  // The place in the current selection's responses on the lines (Selection::trucksOnLines,
  // lanesOnLines) of the placement chosen of the axles of these weights, or of the loading chosen
  // of a lane of this load: found kept, else read on every line into the place of the other.
  std::size_t readTruckOnLines(const std::vector<double>& weights, const TruckResponse& chosen);
  std::size_t readLaneOnLines(double load, const LaneResponse& chosen);

  std::vector<double> supportPositions_;
  // The half-width about interior supports the trucks placed next see the line within (NaN: all).
  double interiorSupportReach_ = std::numeric_limits<double>::quiet_NaN();
  // The lines searched: the engine's own, or the caller's when viewed.
  std::vector<double> storedPositions_;
  std::array<std::vector<double>, 6> storedOrdinates_;
  const std::vector<double>* positions_ = &storedPositions_;
  std::array<const std::vector<double>*, 6> ordinates_ = {&storedOrdinates_[0], &storedOrdinates_[1],
                                                          &storedOrdinates_[2], &storedOrdinates_[3],
                                                          &storedOrdinates_[4], &storedOrdinates_[5]};
  bool viewing_ = false;
  // What an axle reads at a node and along the interval after it, side by side: every read of a
  // walk touches them all. weighted is the ordinate times the weight of the selected point, slope
  // the rise of it per unit length along the interval (0.0 on an interval of no length). One more
  // record at the end stands at +infinity, so a scan stops there. A record is a quarter of a cache
  // line and holds where the next node stands, so a read that stays in its interval touches one
  // record in one line.
  struct alignas(32) Node {
    // Left unset when the records grow: each is written where the reads are made.
    Node() {}
    Node(double atX, double read, double rise, double next) : x(atX), weighted(read), slope(rise), nextX(next) {}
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
  };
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
    // The responses on the lines of every component of the truck placements and lane loadings
    // found on the selection (loadTruckOnComponent, loadLaneOnComponent): the caller asks for
    // each other component in turn, for the extreme with the allowance and for the one without
    // (mostly the same), so each placement or loading is read on all the lines at its first ask,
    // where the search for where each axle and region end stands is made once for all of them,
    // and the two read last of each are kept. Each is kept with what it was read from, compared
    // bit for bit; they go when the lines change (forgetSelections) or the selection is made anew.
    static constexpr std::size_t kLines = 6;
    struct TruckOnLines {
      bool valid = false;
      std::vector<double> weights;
      std::vector<double> positions;
      std::vector<int> counted;
      std::size_t responses = 0;
      // Line by line: the axles' responses (responses of them), and their sum.
      std::array<std::vector<double>, kLines> axleResponses;
      std::array<double, kLines> values{};
    };
    struct LaneOnLines {
      bool valid = false;
      double load = 0.0;
      std::vector<double> regionStarts;
      std::vector<double> regionEnds;
      std::array<double, kLines> values{};
    };
    std::array<TruckOnLines, 2> trucksOnLines;
    std::array<LaneOnLines, 2> lanesOnLines;
    // Which of each was read or made last: a new one takes the place of the other.
    std::size_t truckOnLinesLast = 0;
    std::size_t laneOnLinesLast = 0;
    void forgetResponsesOnLines() {
      for (TruckOnLines& kept : trucksOnLines) kept.valid = false;
      for (LaneOnLines& kept : lanesOnLines) kept.valid = false;
    }
  };
  // The kept selections are moved, never copied, when their store grows: a copy would leave its
  // cells read where the original's stood.
  static_assert(std::is_nothrow_move_constructible_v<Selection>);
  // The current selection, held once; the others kept are exchanged with it whole.
  Selection current_;
  const std::vector<double>* selectedX_ = &current_.positions;
  const std::vector<double>* selectedY_ = &current_.ordinates;
  const std::vector<double>& selectedX() const { return *selectedX_; }
  const std::vector<double>& selectedY() const { return *selectedY_; }
  // Points the selection at the current component's line (view) or at the engine's own.
  void viewSelection(bool view);
  // Exchanges the current weighting with w (all but w's validity).
  void swapWeighting(Weighting& w);
  // The weights of the current weighting have changed: its reads are made again at the first read.
  void forgetReads();
  // Makes the current weighting's reads where they are not made: the node records
  // (refreshWeightedOrdinates) and the read index (makeReadIndex). Every reader of them calls it
  // first (ordinateAt and evaluateAxleSet through readsMade, which a const read may call: the
  // reads are what the selection and its weights make, the same whenever they are made).
  void makeReads();
  void readsMade() const {
    if (!current_.reads.made) const_cast<InfluenceLoaderEngine*>(this)->makeReads();
  }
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

  // Working state of one run, kept for its capacity.
  AxleGroup front_;
  AxleGroup rear_;
  int numSets_ = 0;
  double minSpacing_ = 0.0;
  double maxSpacing_ = 0.0;
  bool unlimitedSpacing_ = false;
  bool exclusiveSpan_ = false;
  bool twoSets_ = false;
  TruckResponse best_;
  // The stepped walk over this engine's selection, made at the first walk.
  std::unique_ptr<SteppedTruckWalk> walk_;
  SteppedTruckWalk& steppedWalk();

 public:
  // What the stepped walk reads of the engine, and nothing it could change: the selection as it
  // stands with its reads, and the truck's axle groups and spacings as the engine read them.
  class WalkView {
   public:
    using AxleGroup = InfluenceLoaderEngine::AxleGroup;
    using Node = InfluenceLoaderEngine::Node;
    using Weighting = InfluenceLoaderEngine::Weighting;
    using ZeroRun = InfluenceLoaderEngine::ZeroRun;

    explicit WalkView(const InfluenceLoaderEngine& engine) : engine_(engine) {}

    // The selection: whether one is made, its component and line mode, and the sense sought.
    bool selectionValid() const { return engine_.current_.valid; }
    // Which lines the selection stands on: the count changes whenever they do.
    std::uint64_t linesGeneration() const { return engine_.linesGeneration_; }
    int selectionComponent() const { return engine_.current_.component; }
    live_search::LineMode selectionMode() const { return engine_.current_.mode; }
    live_search::LineMode lineMode() const { return engine_.getLineMode(); }
    live_search::Sense extremeSense() const { return engine_.getExtremeSense(); }
    bool isBetter(double a, double b) const { return engine_.isBetter(a, b); }
    const std::vector<double>& selectedX() const { return engine_.selectedX(); }
    const Weighting& reads() const { return engine_.current_.reads; }
    // The reads of the selected line (InfluenceLoaderEngineReads.h).
    [[gnu::always_inline]] bool readIndexed(const Node* nodes, int n, double x, int& searchStart,
                                            double& value) const {
      return engine_.readIndexed(nodes, n, x, searchStart, value);
    }
    [[gnu::always_inline]] double readAxle(double x, int& searchStart, int& counted) const {
      return engine_.readAxle(x, searchStart, counted);
    }
    double ordinateAt(double x, int& searchStart, int& counted) const {
      return engine_.ordinateAt(x, searchStart, counted);
    }
    void evaluateInto(const AxleGroup& group, double x, std::vector<int>& starts, TruckResponse& out) const {
      engine_.evaluateInto(group, x, starts, out);
    }
    std::size_t countNotAfter(double v) const { return engine_.countNotAfter(v); }
    std::size_t countBefore(double v) const { return engine_.countBefore(v); }
    // The truck as the engine read it (readGroups), and one set of it read alike.
    double checkTruck(const LongTruck& truck) const { return engine_.checkTruck(truck); }
    static void readGroup(const LongTruck& truck, int set, bool reversed, AxleGroup& group) {
      InfluenceLoaderEngine::readGroup(truck, set, reversed, group);
    }
    const AxleGroup& frontGroup() const { return engine_.front_; }
    const AxleGroup& rearGroup() const { return engine_.rear_; }
    bool twoSets() const { return engine_.twoSets_; }
    bool exclusiveSpan() const { return engine_.exclusiveSpan_; }
    bool unlimitedSpacing() const { return engine_.unlimitedSpacing_; }
    double minSpacing() const { return engine_.minSpacing_; }
    double maxSpacing() const { return engine_.maxSpacing_; }
    const std::vector<double>& supportPositions() const { return engine_.supportPositions_; }

   private:
    const InfluenceLoaderEngine& engine_;
  };
};
