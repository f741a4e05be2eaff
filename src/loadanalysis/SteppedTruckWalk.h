#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "loadanalysis/SelectedLine.h"
#include "loadanalysis/TruckSets.h"
#include "spec/TruckResponse.h"

class LongTruck;

// The stepped walk of a truck along the selected line of one engine, with the peaks it passes
// refined: the placements the moving-truck view shows one after another, paced by the truck step.
// The extreme of a truck is found exactly by the engine's own search; the walk only shows it.
//
// The walk reads the selected line as it stands (positions, weighted reads, zero runs and jumps,
// line mode and sense, support positions) and the truck's sets as read for the direction
// (TruckSets), and changes none of it: the engine makes the reads the walk needs before it hands
// over (placeTruck, placeAxleSet). Its own are the placements and the refinement's working records.
// It never allocates per placement: a placement is its lead-axle position and its value, in lists
// that keep their capacity from one walk to the next, and the per-axle figures of the few
// placements handed out are read again then.
//
// The walk of one set and its refinements: SteppedTruckWalk.cpp; whole trucks in one direction,
// with a variable spacing or exclusive spans between the walks of their two sets:
// SteppedTruckWalkTrucks.cpp.
class SteppedTruckWalk {
 public:
  // More coarse placements than this along one line mean a truck step far too small for the
  // line, or a line or truck that is not finite: the walk would never end.
  static constexpr double kMaxCoarsePlacements = 1.0e6;

  // A walk along the selected line with the truck's sets as read there.
  SteppedTruckWalk(const SelectedLine& line, const TruckSets& sets) : line_(line), sets_(sets) {}
  SteppedTruckWalk(const SteppedTruckWalk&) = delete;
  SteppedTruckWalk& operator=(const SteppedTruckWalk&) = delete;

  // Refuses (reportError naming "TruckStep") a step that is not positive and finite or that
  // would walk more than kMaxCoarsePlacements times along the selected line, and a truck whose
  // spacings are not finite.
  void checkWalk(const LongTruck& truck, double step) const;
  // The placements of one set of the truck (1-based) alone, walked by step over the selected
  // line with the weights as they stand. The engine has made the jump nodes of its reads.
  std::vector<TruckResponse> placeAxleSet(const LongTruck& truck, int axleSet, double step);
  // The placements of the whole truck driven one way. The engine has set the truck's weights,
  // read its sets for that direction (TruckSets::read) and made the jump nodes of its reads.
  std::vector<TruckResponse> placeTruck(LongTruck& truck, bool forward, double step);

 private:
  // The coarse values of a walk along a whole line (mode 2), kept for a walk of the same set on
  // the same line in the other sense: the values are the same function of the lead's position
  // in both, only the peaks refined differ. Kept only where no two nodes share a position, so
  // that no read depends on where its search started; and only for the lines they were read on
  // (the generation of the engine's lines then), so that none is replayed on other lines.
  struct CoarseValues {
    bool valid = false;
    std::uint64_t lines = 0;
    int component = 0;
    double step = 0.0;
    std::vector<double> weights;
    std::vector<double> offsets;
    std::vector<double> values;
  };
  using Node = SelectedLine::Node;
  using Weighting = SelectedLine::Weighting;
  using ZeroRun = SelectedLine::ZeroRun;

  // One placement of an axle set: where its lead axle stands and what the set gives there.
  struct Placement {
    double lead = 0.0;
    double value = 0.0;
  };

  // A list of placements over a pool of records: clearing keeps the records for the next walk.
  class PlacementList {
   public:
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Placement& operator[](std::size_t i) { return records_[i]; }
    const Placement& operator[](std::size_t i) const { return records_[i]; }
    Placement& back() { return records_[size_ - 1]; }
    // A record to overwrite at the end (references to earlier records may move). Every
    // placement of every walk goes through here, so only the growth is out of line.
    [[gnu::always_inline]] Placement& append() {
      if (size_ == records_.size()) [[unlikely]]
        grow();
      return records_[size_++];
    }
    // A record to overwrite at index k; the records from k on move up by one.
    Placement& insert(std::size_t k);

   private:
    [[gnu::noinline]] void grow() { records_.resize(records_.size() < 64 ? 64 : 2 * records_.size()); }
    std::vector<Placement> records_;
    std::size_t size_ = 0;
  };

  // The rear placement a front placement is combined with: a record of one of the lists, which
  // stay in place while the references are used.
  struct PartnerRef {
    const PlacementList* list = nullptr;
    std::size_t index = 0;
  };

  // ---- What the walk reads of the selected line.
  const Weighting& reads() const { return line_.reads(); }
  const std::vector<double>& selectedX() const { return line_.selectedX(); }
  live_search::LineMode lineMode() const { return line_.lineMode(); }
  // Whether a is strictly better than b for the extreme sense.
  bool isBetter(double a, double b) const { return line_.isBetter(a, b); }
  // Whether b, between a and c, is a peak for the extreme sense: at least as good as the better
  // neighbour and better than the worse one.
  bool isPeak(double a, double b, double c) const {
    const double high = std::max(a, c);
    const double low = std::min(a, c);
    return line_.extremeSense() == live_search::Sense::greatest ? (b >= high) & (b > low)
                                                                : (b <= low) & (b < high);
  }

  // ---- Placing a set
  // The set with its lead axle at x, its value only.
  Placement place(AxleGroup& group, double x) const;
  template <live_search::LineMode Mode>
  Placement placeInMode(AxleGroup& group, double x) const;
  // placeInMode over the read index, for sets of Count axles (0: any number).
  template <live_search::LineMode Mode, int Count>
  Placement placeIndexed(AxleGroup& group, double x) const;
  // The reads of a walk or a refinement, fixed for every placement it makes: the line mode and
  // the set's axle count (0: any number) over the read index. kAnyReading, a mode of no part of
  // the line, leaves the choice to place at every placement: lines without the index, modes
  // without a sign.
  static constexpr live_search::LineMode kAnyReading = static_cast<live_search::LineMode>(99);
  template <live_search::LineMode Mode, int Count>
  struct Reading {
    static constexpr live_search::LineMode mode = Mode;
    static constexpr int count = Count;
  };
  // run(Reading) for the selected line and a set of this many axles.
  template <class Run>
  decltype(auto) withReading(std::size_t axles, Run&& run) const;
  template <live_search::LineMode Mode, int Count>
  Placement placeAs(AxleGroup& group, double x) const;
  template <live_search::LineMode Mode, int Count>
  Placement placeWalkingAs(AxleGroup& group, double x, std::size_t& run) const;
  // place for a single axle on node g of the selected line.
  Placement placeOnNode(AxleGroup& group, std::size_t g) const;
  // placeOnNode for a single axle without offset on a node that stands alone: read straight from
  // the node's record.
  Placement readOnNode(AxleGroup& group, std::size_t g) const;
  // place for a walk whose positions only grow; run is the walk's cursor into the zero runs, 0 at
  // its start.
  Placement placeWalking(AxleGroup& group, double x, std::size_t& run) const;
  // The full record of a placement of the set, for handing out.
  void materialize(const AxleGroup& group, double lead, TruckResponse& out);

  // ---- The walk of one set
  // The coarse walk of a set with its refinements, into list, for the line
  // mode and sets of Count axles over the read index (0: any number).
  template <live_search::LineMode Mode, int Count>
  void walkCoarse(AxleGroup& group, double step, PlacementList& list);
  template <live_search::LineMode Mode>
  void walkCoarseInMode(AxleGroup& group, double step, PlacementList& list);
  // The coarse walk of one set with its refinements, into list. A single axle walks the nodes
  // where onNodes asks (and evenly across gaps wider than the step): it then traces the line
  // itself. The lead set of a whole truck walks by the step in either direction, whatever its
  // axles, so that its trace is paced as the user set it.
  void walkAxleSet(AxleGroup& group, double step, PlacementList& list, bool onNodes);
  // Refines the first and the last placement of a finished walk as peaks against the nothing a
  // step beyond them.
  void refineWalkEnds(AxleGroup& group, double step, PlacementList& list);
  // Refines a peak at the last-but-one placement of list; the insertion index or -1, the refined
  // placement in refined_.
  int refinePeak(const PlacementList& list, AxleGroup& group) {
    // Every placement of every walk asks this, so the test stays inline and the refinement not.
    const std::size_t n = list.size();
    if (n < 3) return -1;
    return isPeak(list[n - 3].value, list[n - 2].value, list[n - 1].value) ? refineAtPeak(list, group) : -1;
  }
  // refinePeak for a walk whose reads are fixed.
  template <live_search::LineMode Mode, int Count>
  int refinePeakAs(const PlacementList& list, AxleGroup& group) {
    const std::size_t n = list.size();
    if (n < 3) return -1;
    return isPeak(list[n - 3].value, list[n - 2].value, list[n - 1].value)
               ? refineAtPeakAs<Mode, Count>(list, group)
               : -1;
  }
  int refineAtPeak(const PlacementList& list, AxleGroup& group);
  template <live_search::LineMode Mode, int Count>
  int refineAtPeakAs(const PlacementList& list, AxleGroup& group);
  template <live_search::LineMode Mode, int Count>
  int refineGoldenSection(const PlacementList& list, AxleGroup& group);
  template <live_search::LineMode Mode, int Count>
  int refineOnNodes(const PlacementList& list, AxleGroup& group, bool haveGolden, int insertion);
  // Each axle on the jump nodes within its stretch of the bracket and on the nodes next to the
  // stretch's ends; whether a better placement went into nodeBest_.
  template <live_search::LineMode Mode, int Count>
  bool tryJumpsAndEnds(const PlacementList& list, AxleGroup& group);
  int insertionIndex(const PlacementList& list, double lead) const;

  // The values kept for the set and step on the selected whole line, or nullptr.
  const CoarseValues* keptCoarseValues(const AxleGroup& group, double step) const;
  // A record to keep the values of this walk in, emptied, or nullptr where they cannot be kept.
  CoarseValues* coarseValuesToKeep(const AxleGroup& group, double step);

  // ---- Whole trucks
  // The whole truck in one direction: the front placements in frontPlacements_, their partners
  // (one per front placement) in partners_ when the truck has two sets.
  void runTruck(double step);
  void placeVariableSpacing(double step);
  // The advance of placeVariableSpacing: the front placements of frontPlacements_ from next on
  // into mergedFront_ with the rear set trailing each at dMin into trailing_, then both sets on
  // by the step until the front set stands past xEnd. x1 and x2 stand where the last pair stands.
  void advanceBothSets(std::size_t& next, double x1, double x2, double xEnd, double dMin, double step);
  template <live_search::LineMode Mode, int Count>
  void advanceBothSetsAs(std::size_t& next, double x1, double x2, double xEnd, double dMin, double step);
  void placeExclusiveSpans();
  const Placement& partner(std::size_t i) const { return (*partners_[i].list)[partners_[i].index]; }
  const Placement& bestRear() const { return (*bestRear_.list)[bestRear_.index]; }
  // A rear placement evaluated outside the walks, kept for the partners that refer to it. Their
  // positions mostly grow within a run, so they skip the zero stretches as a walk does.
  PartnerRef evaluateExtraRear(double x);
  void combineInto(std::size_t i, TruckResponse& out);

  const SelectedLine& line_;
  const TruckSets& sets_;
  std::vector<CoarseValues> keptValues_;
  std::size_t nextCoarseValues_ = 0;

  // Working state of one run, kept for its capacity: the sets as TruckSets read them (the
  // search starts of their axles are the walk's), their placements and the refinement's records.
  AxleGroup front_;
  AxleGroup rear_;
  // The least width around a peak that the refinements try the nodes in; it widens to the
  // brackets the golden-section searches end on.
  static constexpr double kFirstRefineStep = 0.1;
  double refineStep_ = kFirstRefineStep;
  PlacementList frontPlacements_;
  PlacementList rearPlacements_;
  PlacementList mergedFront_;
  PlacementList trailing_;
  std::vector<PartnerRef> partners_;
  PartnerRef bestRear_;
  // The spacing search's window of rear placements, by index.
  std::vector<std::size_t> windowBest_;
  PlacementList extraRear_;
  std::size_t extraRun_ = 0;
  PlacementList bracket_;
  Placement refined_;
  Placement probe1_;
  Placement probe2_;
  Placement candidate_;
  Placement nodeBest_;
  TruckResponse rearRecord_;
  std::vector<int> materializeStarts_;
  // The leads the set was placed at by the nodes of one refinement. Axles of equal spacings over
  // evenly spaced nodes put the set at the same lead again and again, and a placement read once
  // there cannot beat the refinement's best a second time. Only the first few are looked up:
  // reading a placement again is never wrong, only slower.
  static constexpr std::size_t kTriedLeads = 32;
  std::vector<double> triedLeads_;
  // Whether the refinement has not placed the set at lead yet; notes it.
  bool firstTry(double lead) {
    const auto end = triedLeads_.end();
    if (std::find(triedLeads_.begin(), end, lead) != end) return false;
    if (triedLeads_.size() < kTriedLeads) triedLeads_.push_back(lead);
    return true;
  }
};
