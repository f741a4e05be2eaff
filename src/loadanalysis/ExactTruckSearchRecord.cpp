// The exact search's records and its choice between the truck's two directions. A placement is
// chosen on the value its record gives: every axle's read times its weight, summed in one total
// in axle order. The sweeps sum the same reads by set and from knot to knot, a rounding or so
// apart (and, where they read between knots on a line steeper than its positions' rounding, more):
// a placement that they find near the best is read again as it would be recorded and compared on
// that, so that the value returned is the one the choice was made on, and a search never returns
// less than a placement it recorded.
#include <cmath>
#include <limits>

#include "loadanalysis/ExactTruckSearch.h"
#include "loadanalysis/ExactTruckSearchReads.h"

void ExactTruckSearch::record(const SelectedLine& selected, const TruckSets& truckSets, const ExactBest& best,
                              TruckResponse& out) {
  line_ = &selected;
  sets_ = &truckSets;
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const bool rear = sets().twoSets && !sets().rear.empty();
  const std::size_t m = sets().front.weights.size() + (rear ? sets().rear.weights.size() : 0);
  out.truck = nullptr;
  out.forward = true;
  out.factored = false;
  out.factor = 1.0;
  out.axleResponses.resize(m);
  out.axlePositions.resize(m);
  out.axleCounted.resize(m);
  // Summed as recordedScore sums it: the value is the one the placement was chosen on.
  double total = addSetReads(sets().front, best.lead, best.frontAfter, 0.0, kNone, best.frontFloor, &out, 0);
  if (rear)
    total = addSetReads(sets().rear, best.rearLead, best.rearAfter, total, best.rearLimit, -kNone, &out,
                        sets().front.weights.size());
  out.value = total;
}

ExactTruckSearch::ExactBest ExactTruckSearch::search(const SelectedLine& selected, const TruckSets& truckSets,
                                                     double floor) {
  line_ = &selected;
  sets_ = &truckSets;
  return searchTruck(floor, true);
}
