#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "core/LargePages.h"
#include "loadanalysis/SelectedLine.h"
#include "loadanalysis/TruckSets.h"
#include "spec/TruckResponse.h"

// The exact extreme of a truck on the selected line (ExactTruckSearch.cpp, the records
// ExactTruckSearchRecord.cpp).
//
// What it answers. Of every placement of the truck's two sets in one direction (the front set's
// lead axle at x1, the rear set's at x1 - D with D within the truck's spacing range plus the front
// set's length, or past a support for exclusive spans), each axle reading the weighted selected
// line where it stands, the answer is the placement whose record scores highest (its value for
// the greatest, its negative for the least), then the smaller lead, the smaller rear lead, a set
// arriving from before before one from after. A record is every axle's read times its weight
// summed in one total in axle order (record), and placements are compared on their records only:
// the answer is the same, to the last bit, whatever order the search finds them in.
//
// Why it is exact. A set's score is piecewise linear in its lead between the leads that put some
// axle on a station (a knot), so its extreme is at a knot or, where the line jumps, as near one
// as one likes from the side the set arrives from: the search reads every knot it does not prove
// useless. It passes over a stretch of leads, a vertex of a two-set sweep or a middle of the rear
// set's windows only where a bound that holds for every record within it falls short of the best
// record found (or of the floor): so nothing passed over comes first. The bounds are upper bounds
// of each axle's read over the nodes within its reach, and so hold for records, which read those
// nodes or between them; each is widened by the rounding any sum of reads may carry.
//
// The tolerances, each a bound that can be checked against the figures of one line (s the larger
// of |X| at the line's two ends, e the machine epsilon, Σ|w| the sum of the set's axle weights, R
// the largest read with the sign sought, m the steepest slope of the weighted line):
// - Records at most 2 units in the last place of the larger of their coordinates apart stand at
//   one station (SelectedLine::setStationTolerances); no other records are joined.
// - A lead stands on a station within tol = 2 e s of where an axle reaches it (the rounding of
//   x - offset, twice); where stations stand closer than 4 tol, within a quarter of the way to the
//   nearest, so that no lead stands on two. The bounds look gap = 8 e s past their leads.
// - A bound of one set is widened by slack = 1e-12 Σ|w| R (+ the least subnormal): far above the
//   rounding of a sum of a few products, far below any difference of placements that matters.
// - A record read between two knots may stand off the straight line between them by at most
//   gap m Σ|w| (the rounding of its axles' positions times the steepest slope), or by their rise.
// - A vertex is passed over where its sets' most falls short of the best by more than
//   16 e (|front| + |rear|) + slack, |front| and |rear| the largest of their knots' reads: the
//   rounding of the interpolation and of the sums.
// - The rear set's knots made over the leads asked for bound its score within 16 tol m Σ|w|.
// - A search asked only for what passes a bar starts at a floor 2 (slack of the front set + slack
//   of the rear set) + 1e-15 |bar| below it.
// What the search reads of the line: the selected line's node records, stations and range
// table, made before it starts (SelectedLine::buildRangeTable); of the truck: the sets as read
// for the direction (TruckSets).
//
// In more detail: what one axle set gives is piecewise linear in the position of its lead axle,
// with a break wherever some axle stands on a node of the selected line: its extreme is reached
// with an axle on a node. Each search below takes the candidates of a stretch of lead positions in order,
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
class ExactTruckSearch {
 public:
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

  // The best placement of the truck's sets (TruckSets::read for one direction) on the selected
  // line, scoring at least floor; found false where none does. The line's range table is made.
  ExactBest search(const SelectedLine& line, const TruckSets& sets, double floor);
  // The full record of a found placement of the truck's sets: its value the reads of every axle
  // times its weight summed in one total, in axle order (the front set's axles, then the rear
  // set's), so that a placement's record gives the score it was chosen on to the last bit.
  void record(const SelectedLine& line, const TruckSets& sets, const ExactBest& best, TruckResponse& out);
  // What rounding may add to a bound or a score of the group's axles on the line.
  static double boundSlack(const SelectedLine& line, const AxleGroup& group);
  // Whether a search that sweeps the rear set of a truck over its leads once sweeps only the
  // leads its later sweeps and bounds can ask for (else every lead of the line): the answers are
  // the same either way, to the last bit. Asked at most once a search, where it sweeps so.
  void setRearSweepsLimited(std::function<bool()> limited) { rearSweepsLimited_ = std::move(limited); }

 private:
  // What the search reads, set at its start.
  const SelectedLine* line_ = nullptr;
  const TruckSets* sets_ = nullptr;
  std::function<bool()> rearSweepsLimited_;
  bool rearSweepsLimited() const { return !rearSweepsLimited_ || rearSweepsLimited_(); }
  using Node = SelectedLine::Node;
  using RangeTable = SelectedLine::RangeTable;
  const SelectedLine::Weighting& reads() const { return line_->reads(); }
  const std::vector<double>& selectedX() const { return line_->selectedX(); }
  std::size_t countNotAfter(double v) const { return line_->countNotAfter(v); }
  std::size_t countBefore(double v) const { return line_->countBefore(v); }
  live_search::LineMode lineMode() const { return line_->lineMode(); }
  live_search::Sense extremeSense() const { return line_->extremeSense(); }
  const TruckSets& sets() const { return *sets_; }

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
  // The rear lead of a vertex at x (BoundedSpacing::leadOf).
  double carriedLead(const LargePageVector<Knot>& knots, int carried, double x) const {
    if (carried < 0) return x;
    const double lead = knots[static_cast<std::size_t>(carried)].lead;
    return std::fabs(x - lead) <= reads().range.knotTol ? x : lead;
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
  // The first and the last record of the station that holds node i, as decided once per selection.
  long stationFirst(long i) const { return reads().range.firstOf[static_cast<std::size_t>(i)]; }
  long stationLast(long i) const { return reads().range.lastOf[static_cast<std::size_t>(i)]; }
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
  ExactBest searchTruck(double floor, bool inclusive);
  ExactBest searchBoundedSpacing(const ExactSet& front, const ExactSet& rear, double floor);
  // The steps of searchBoundedSpacing: bounds, the sweeps of wide and narrow stretches, and the
  // vertices they take in turn (ExactTruckSearch.cpp).
  struct BoundedSpacing;
  ExactBest searchUnlimitedSpacing(const ExactSet& front, const ExactSet& rear, double floor);
  ExactBest searchExclusiveSpans(const ExactSet& front, const ExactSet& rear, double floor);
  // The score of a placement of the truck's sets as its record gives it: the recorded value, or
  // its negative for the least.
  double recordedScore(const ExactBest& placement) const;
  // The same for one set alone, as a search of that set reads it (leadLimit_ and trailFloor_).
  double recordedSetScore(const ExactSet& set, double lead, bool after) const;
  // Adds the set's axle reads at lead to total in axle order, each written to out from at where
  // given; its lead axle on no record past limit, its last on none before floor.
  double addSetReads(const AxleGroup& group, double lead, bool after, double total, double limit,
                     double floor, TruckResponse* out, std::size_t at) const;
  double boundSlack(const AxleGroup& group) const { return boundSlack(*line_, group); }
  ExactSet exactFront_;
  ExactSet exactRear_;
};
