// The stepped walk of whole trucks in one direction: a variable spacing or exclusive spans between
// the walks of the two sets.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/MessagePump.h"
#include "loadanalysis/SelectedLine.h"
#include "loadanalysis/SteppedTruckWalk.h"
#include "loadanalysis/TruckSets.h"
#include "spec/LongTruck.h"

namespace {

template <class P>
double lead(const P& placement) {
  return placement.lead;
}

}  // namespace

void SteppedTruckWalk::checkWalk(const LongTruck& truck, double step) const {
  if (!(std::isfinite(step) && step > 0.0))
    reportError(
        "The truck step (\"TruckStep\" of the analysis settings) must be a positive length; the trucks "
        "cannot be "
        "moved along the influence lines.");
  const double length = TruckSets::checkTruck(truck);
  const std::vector<double>& X = selectedX();
  if (X.empty()) return;
  const double extent = (X.back() - X.front()) + length;
  const double magnitude = std::max(std::fabs(X.front()), std::fabs(X.back())) + extent;
  // A step below the resolution of the positions would not move the truck at all.
  if (!(extent / step <= kMaxCoarsePlacements) || step <= magnitude * 1e-12)
    reportError(
        "The truck step (\"TruckStep\" of the analysis settings) is too small for the length of the "
        "influence "
        "lines: a truck would be placed more than 1000000 times along one line.");
}

// ---- Whole trucks

std::vector<TruckResponse> SteppedTruckWalk::placeAxleSet(const LongTruck& truck, int axleSet, double step) {
  // The refinements start as a whole truck's walk starts, whatever walked before.
  refineStep_ = kFirstRefineStep;
  TruckSets::readGroup(truck, axleSet, false, front_);
  walkAxleSet(front_, step, frontPlacements_, true);
  std::vector<TruckResponse> placements(frontPlacements_.size());
  for (std::size_t i = 0; i < placements.size(); ++i)
    materialize(front_, frontPlacements_[i].lead, placements[i]);
  return placements;
}

void SteppedTruckWalk::runTruck(double step) {
  refineStep_ = kFirstRefineStep;
  front_ = sets_.front;
  rear_ = sets_.rear;
  // Driven backwards a truck often leads with a single axle: the trace it makes is paced by the
  // step all the same.
  walkAxleSet(front_, step, frontPlacements_, false);
  partners_.clear();
  extraRear_.clear();
  extraRun_ = 0;
  if (!sets_.twoSets) return;
  if (sets_.exclusiveSpan) {
    // The rear set only offers its best before each support: a single axle's is on a node.
    walkAxleSet(rear_, step, rearPlacements_, true);
    placeExclusiveSpans();
  } else {
    placeVariableSpacing(step);
  }
}

SteppedTruckWalk::PartnerRef SteppedTruckWalk::evaluateExtraRear(double x) {
  extraRear_.append() = placeWalking(rear_, x, extraRun_);
  return {&extraRear_, extraRear_.size() - 1};
}

void SteppedTruckWalk::combineInto(std::size_t i, TruckResponse& out) {
  const Placement& front = frontPlacements_[i];
  materialize(front_, front.lead, out);
  out.value = front.value;
  if (i >= partners_.size()) return;
  const Placement& back = partner(i);
  materialize(rear_, back.lead, rearRecord_);
  const TruckResponse& rear = rearRecord_;
  out.value = front.value + back.value;
  out.axleResponses.insert(out.axleResponses.end(), rear.axleResponses.begin(), rear.axleResponses.end());
  out.axlePositions.insert(out.axlePositions.end(), rear.axlePositions.begin(), rear.axlePositions.end());
  out.axleCounted.insert(out.axleCounted.end(), rear.axleCounted.begin(), rear.axleCounted.end());
}

std::vector<TruckResponse> SteppedTruckWalk::placeTruck(LongTruck& truck, bool forward, double step) {
  runTruck(step);
  std::vector<TruckResponse> placements(frontPlacements_.size());
  for (std::size_t i = 0; i < placements.size(); ++i) {
    combineInto(i, placements[i]);
    placements[i].truck = &truck;
    placements[i].forward = forward;
  }
  return placements;
}

// ---- Two axle sets

void SteppedTruckWalk::placeVariableSpacing(double step) {
  // New front placements go in just before the one being worked on, never further back. Rather
  // than shift the rest of the list at every insertion, each pass moves the front placements one
  // by one (each record copied once) from the list it reads to the list it builds.
  PlacementList& walked = frontPlacements_;
  PlacementList& F = mergedFront_;
  PlacementList& T = trailing_;
  std::vector<PartnerRef>& A = partners_;
  F.clear();
  T.clear();
  rear_.searchStarts.assign(rear_.weights.size(), -1);
  const std::vector<double>& X = selectedX();
  if (walked.empty() || X.empty()) return;
  std::size_t next = 0;
  const auto take = [&](PlacementList& from, PlacementList& to) { to.append() = from[next++]; };
  const double x0 = X.front();
  const double dMin = front_.length + sets_.minSpacing;
  const double dMax = front_.length + sets_.maxSpacing;

  // Entry: the rear set trails every front placement at the minimum spacing until it reaches
  // the line.
  bool entered = false;
  double u = 0.0;
  while (next < walked.size() && lead(walked[next]) <= x0 + dMin) {
    u = lead(walked[next]) - dMin;
    A.push_back(evaluateExtraRear(u));
    take(walked, F);
    entered = true;
  }
  if (entered && u >= x0) {
    T.append() = extraRear_.back();
  } else {
    // T[0] keeps its place: refined placements go in after it.
    T.append() = place(rear_, x0);
    A.push_back({&T, 0});
    F.append() = place(front_, x0 + dMin);
  }
  // T[c] pairs with F[vStart + c] from here on.
  const std::size_t vStart = F.size() - 1;

  // Advance: the rear set at the minimum spacing behind every front placement, then both sets on
  // by the step until the rear set has left the line at the largest spacing.
  const double xEnd = X.back() + front_.length + rear_.length +
                      (sets_.unlimitedSpacing ? sets_.minSpacing : sets_.maxSpacing);
  const double x1 = lead(F.back());
  advanceBothSets(next, x1, x1 - dMin, xEnd, dMin, step);
  while (next < walked.size()) take(walked, F);

  // Spacing search: each front placement takes the best rear placement within the admissible
  // spacings behind it. The front placements go back to their own list.
  PlacementList& out = frontPlacements_;
  out.clear();
  next = 0;
  while (next <= vStart) take(F, out);
  // The best rear placement so far, held here rather than in a member: it changes at almost
  // every front placement and is read straight after.
  PartnerRef best{&T, 0};
  double bestValue = T[0].value;
  double bestLead = lead(T[0]);
  const auto choose = [&](PartnerRef ref) {
    best = ref;
    const Placement& p = (*ref.list)[ref.index];
    bestValue = p.value;
    bestLead = lead(p);
  };
  std::size_t c = 0;
  bool inside = false;
  // Where both lists stand in order (as the walks make them), the rear placements before the
  // window's back end only grow in number, and are counted on rather than scanned for anew.
  const auto ordered = [](const PlacementList& list, std::size_t from) {
    // Every pair is compared: a loop without an early way out runs several pairs at once.
    bool inOrder = true;
    for (std::size_t i = from + 1; i < list.size(); ++i) inOrder &= !(lead(list[i]) < lead(list[i - 1]));
    return inOrder;
  };
  const bool inOrder = ordered(T, 0) && ordered(F, next);
  std::size_t behindBack = 0;
  // With the lists in order the window's best is kept as it slides: the rear placements from the
  // window's back end to c, each better than every one after it, so the first is the best and,
  // among equal values, the latest, as a scan from c backwards finds it.
  std::vector<std::size_t>& window = windowBest_;
  window.clear();
  std::size_t windowHead = 0;
  const bool sliding = inOrder && !sets_.unlimitedSpacing;
  while (next < F.size() && c + 1 < T.size()) {
    ++c;
    const double value = T[c].value;
    if (sliding) {
      while (window.size() > windowHead && !isBetter(T[window.back()].value, value)) window.pop_back();
      window.push_back(c);
    }
    if (sets_.unlimitedSpacing) {
      // The rear set may trail at any spacing from the minimum up, so the best so far is admissible.
      if (isBetter(value, bestValue)) choose({&T, c});
      A.push_back(best);
      take(F, out);
      continue;
    }
    const double back = lead(F[next]) - dMax;
    if (bestLead >= back) {
      if (isBetter(value, bestValue))
        choose({&T, c});
      else
        inside = bestLead != back;
      A.push_back(best);
      take(F, out);
      continue;
    }
    if (inside) {
      // The best rear placement exactly at the maximum spacing, before it falls out of reach.
      // The rear set evaluated where the best stands is the best itself.
      out.append() = place(front_, bestLead + dMax);
      A.push_back(best);
    }
    inside = false;
    // The rear set at back, then every rear placement from there on. A placement of the list that
    // stands exactly at back is that evaluation already (on a walk along the nodes the window
    // usually ends on one), so it starts the search in its place.
    std::size_t first = c + 1;
    if (inOrder) {
      while (behindBack < T.size() && lead(T[behindBack]) < back) ++behindBack;
      first = std::min(first, behindBack);
    } else {
      while (first > 0 && lead(T[first - 1]) >= back) --first;
    }
    choose(first <= c && lead(T[first]) == back ? PartnerRef{&T, first} : evaluateExtraRear(back));
    if (sliding) {
      while (windowHead < window.size() && window[windowHead] < first) ++windowHead;
      if (windowHead < window.size() && isBetter(T[window[windowHead]].value, bestValue))
        choose({&T, window[windowHead]});
    } else {
      for (std::size_t j = c + 1; j-- > first;)
        if (isBetter(T[j].value, bestValue)) choose({&T, j});
    }
    A.push_back(best);
    take(F, out);
  }
  bestRear_ = best;
  // Only a truck whose spacings run backwards leaves front placements without a partner.
  while (next < F.size()) take(F, out);
}

void SteppedTruckWalk::placeExclusiveSpans() {
  PlacementList& F = frontPlacements_;
  const PlacementList& R = rearPlacements_;
  std::vector<PartnerRef>& P = partners_;
  rear_.searchStarts.assign(rear_.weights.size(), -1);
  const std::vector<double>& X = selectedX();
  const std::vector<double>& S = line_.supportPositions();
  if (F.empty() || X.empty()) return;
  const double L1 = front_.length;
  std::size_t k = static_cast<std::size_t>(std::upper_bound(S.begin(), S.end(), X.front()) - S.begin());
  bestRear_ = evaluateExtraRear(-1.0);
  std::size_t i = 0;
  std::size_t j = 0;
  // A front placement whose last axle is past support k - 1 but not past support k takes the
  // best rear placement whose lead axle stands before support k - 1.
  while (k < S.size()) {
    while (i < F.size() && lead(F[i]) < S[k] + L1) {
      P.push_back(bestRear_);
      ++i;
    }
    if (i + 1 == F.size() && lead(F[i]) == S[k] + L1) {
      P.push_back(bestRear_);
      ++i;
    }
    while (j < R.size() && lead(R[j]) < S[k]) {
      if (isBetter(R[j].value, bestRear().value)) bestRear_ = {&R, j};
      ++j;
    }
    ++k;
    if (k >= S.size() || i + 1 >= F.size() || j + 1 >= R.size()) break;
  }
  for (; j < R.size(); ++j)
    if (isBetter(R[j].value, bestRear().value)) bestRear_ = {&R, j};
  for (; i < F.size(); ++i) P.push_back(bestRear_);
  if (R.empty()) return;
  const double x = lead(R[R.size() - 1]) + 1.0 + L1;
  if (x > lead(F.back())) {
    F.append() = place(front_, x);
    P.push_back(bestRear_);
  }
}
