#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "loadanalysis/ColumnEnd.h"
#include "loadanalysis/LiveInfluenceCache.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportInfluence.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "loadanalysis/LiveSearchInputs.h"

namespace {

// The cache's own lines, or the lines fetched into holder: a point's six lines are large, and
// the loader copies them anyway.
const LiveInfluenceCache::Lines& linesOf(LiveInfluenceCache* cache, BridgePoint* point,
                                         LiveInfluenceCache::Lines& holder) {
  if (cache != nullptr) return cache->linesAt(point);
  holder = LiveInfluenceCache::fetch(point);
  return holder;
}

void addLines(InfluenceLoader& loader, const LiveInfluenceCache::Lines& lines) {
  // A point the structural model gave no lines for adds nothing: the loader's answers stay 0.0.
  if (lines.positions.empty()) return;
  // The engine searches the lines where they stand; the search clears them before it ends.
  loader.viewInfluenceLines(lines.positions, lines.lines);
}

// The loader's lines cleared, and what the engine selected from them with them: nothing is
// kept of lines that go with the search.
void releaseLines(InfluenceLoader& loader) {
  loader.releaseInfluenceLines();
}

// Clears the loader's lines when a search ends, however it ends: the engine may be looking at
// lines that do not outlive the search.
class LinesRelease {
 public:
  explicit LinesRelease(InfluenceLoader& loader) : loader_(loader) {}
  ~LinesRelease() { releaseLines(loader_); }
  LinesRelease(const LinesRelease&) = delete;
  LinesRelease& operator=(const LinesRelease&) = delete;

 private:
  InfluenceLoader& loader_;
};

LiveLoadVehicle* vehicleOf(const LoadManager& loads, const LoadType* load) {
  if (load == nullptr) return nullptr;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads.getVehicles(vehicles, flags);
  const int index = load->getLoadTypeIX();
  return index >= 0 && index < static_cast<int>(vehicles.size()) ? vehicles[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

}  // namespace

// Named, not anonymous: the nested CaseSelection of the result class derives from it.
namespace live_cases {

// The loader's line selection within one search: a line is selected again only when component,
// mode or sense change, so an entry's lane and truck, and consecutive entries, share it.
class LineSelection {
 public:
  explicit LineSelection(InfluenceLoader& loader) : loader_(loader) {}

  void forget() { component_ = -1; }
  // The selection of an entry's lane (truck false) or truck for the sign sought.
  void take(char sign, bool truck, bool neglectAxles) {
    current_ = live_search::selectionFor(sign, truck, neglectAxles, current_);
  }
  void select(int component) {
    if (component == component_ && current_ == last_) return;
    loader_.selectLine(component, current_.mode, current_.sense);
    component_ = component;
    last_ = current_;
  }

 private:
  InfluenceLoader& loader_;
  live_search::Selection current_;
  int component_ = -1;
  live_search::Selection last_;
};

}  // namespace live_cases

namespace {

using live_cases::LineSelection;

// The least and greatest value any placement of the truck can give on the selected line: every
// axle reads at most the greatest and at least the least ordinate (0.0 where it reads nothing),
// widened well past the rounding of the interpolated reads and their weighted sum. False when the
// truck has a negative axle weight or a figure that is not finite: no range is given then.
bool truckValueRange(const InfluenceLoader& loader, const LongTruck& truck, double& low, double& high) {
  double weights = 0.0;
  for (int set = 1; set <= truck.getNumAxleSets(); ++set) {
    for (double w : truck.getAxleWeights(set)) {
      if (!(w >= 0.0)) return false;
      weights += w;
    }
  }
  double least = 0.0;
  double greatest = 0.0;
  // The engine reads its ordinates where they stand.
  loader.selectedOrdinateRange(least, greatest);
  const double margin = 1e-9 * std::max(greatest, -least);
  high = weights * (greatest + margin) * (1.0 + 1e-9);
  low = weights * (least - margin) * (1.0 + 1e-9);
  return std::isfinite(low) && std::isfinite(high);
}

// Whether total passes best: above it where the greatest is sought, below it for the least.
bool controls(char sign, double total, double best) {
  if (sign == '+') return total > best;
  if (sign == '-') return total < best;
  return false;
}

// The extreme truck and lane of one entry on the case's first component. barOf, where given, tells
// from the entry's lane (found first) the value the truck must pass to control (NaN: none known):
// a truck that cannot pass it, by the range of its values on the line or by the search, gives
// false, and the records are incomplete.
bool searchEntry(InfluenceLoader& loader, LineSelection& selection, const LiveLoadVehicle& vehicle, int entry,
                 int component, char sign, TruckResponse& truck, LaneResponse& lane,
                 const std::function<double(const LaneResponse&)>& barOf = {}) {
  if (LaneLoad* laneLoad = vehicle.getLaneLoad(entry)) {
    selection.take(sign, false, false);
    selection.select(component);
    lane = loader.loadLane(*laneLoad);
  }
  if (LongTruck* longTruck = vehicle.getLongTruck(entry)) {
    // Axles neglected where they would relieve the effect: the truck stands on the part of the
    // sign sought only. Otherwise it stands on the whole line, as the real vehicle would.
    selection.take(sign, true, vehicle.getNeglectAxles(entry));
    selection.select(component);
    loader.setInteriorSupportReach(live_search::interiorSupportReach(*longTruck));
    const double bar = barOf ? barOf(lane) : std::nan("");
    if (std::isnan(bar)) {
      truck = loader.loadTruck(*longTruck);
      return true;
    }
    double low = 0.0;
    double high = 0.0;
    if (truckValueRange(loader, *longTruck, low, high) && !controls(sign, sign == '+' ? high : low, bar)) return false;
    if (!loader.loadTruckBeyond(*longTruck, bar, truck)) return false;
  }
  return true;
}

// A search plan may point into a line cache that outlives no analysis: it is used once, and
// dropped however the search ends.
template <class Plan>
class PlanDropperOf {
 public:
  explicit PlanDropperOf(Plan& plan) : plan_(plan) {}
  ~PlanDropperOf() { plan_ = Plan(); }
  PlanDropperOf(const PlanDropperOf&) = delete;
  PlanDropperOf& operator=(const PlanDropperOf&) = delete;

 private:
  Plan& plan_;
};

// The truck value that an entry's truck must pass ('+': exceed, '-': fall below) to control
// against the best totals with the allowance (bestFactored, the truck's value times truckFactor
// plus factoredLane) and without (bestBare, the value plus lane); NaN where no finite value bounds
// it. The sums are formed as the search forms them, and rounding is monotonic: a value that does
// not pass the bar gives totals that do not pass the bests.
double truckBar(char sign, double truckFactor, double factoredLane, double bestFactored, double lane,
                double bestBare) {
  if ((sign != '+' && sign != '-') || !(truckFactor >= 0.0) || !std::isfinite(truckFactor)) return std::nan("");
  // Worked as for the greatest; negating is exact.
  const double s = sign == '+' ? 1.0 : -1.0;
  const double fLane = s * factoredLane;
  const double fBest = s * bestFactored;
  const double bLane = s * lane;
  const double bBest = s * bestBare;
  const auto holdsAt = [&](double v) {
    const double factored = v * truckFactor;
    return !(factored + fLane > fBest) && !(v + bLane > bBest);
  };
  double bar = bBest - bLane;
  if (truckFactor > 0.0) {
    bar = std::min(bar, (fBest - fLane) / truckFactor);
  } else if (fLane > fBest) {
    return std::nan("");
  }
  if (!std::isfinite(bar)) return std::nan("");
  double step = std::fabs(bar) * std::numeric_limits<double>::epsilon() + std::numeric_limits<double>::min();
  for (int i = 0; i < 64 && !holdsAt(bar); ++i, step *= 2.0) bar -= step;
  if (!holdsAt(bar) || !std::isfinite(bar)) return std::nan("");
  return s * bar;
}

template <class List>
int positionOf(const List& cases, const LoadCase& loadCase) {
  for (std::size_t i = 0; i < cases.size(); ++i)
    if (cases[i] == &loadCase) return static_cast<int>(i);
  return -1;
}

std::string vehicleName(const LiveLoadVehicle* vehicle) {
  return abbreviateText(vehicle != nullptr ? vehicle->getName() : std::string(), 20, "end");
}

}  // namespace

const LiveInfluenceCache::Lines& LiveInfluenceCache::linesAt(BridgePoint* point) {
  const auto found = lines_.find(point);
  if (found != lines_.end()) return found->second;
  return lines_.emplace(point, fetch(point)).first->second;
}

LiveInfluenceCache::Lines LiveInfluenceCache::fetch(BridgePoint* point, Lines spare) {
  TransportInfluence request;
  request.recycle(std::move(spare.positions), std::move(spare.lines));
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point);
  Lines lines;
  if (!documentContext().results().ask(request)) return lines;
  lines.positions = request.takePositions();
  lines.lines = request.takeInfluenceLines();
  return lines;
}

void UnfactLoadLive::compute() {
  prepare();
  const LoadManager* loads = documentContext().loadManager();
  if (plan_.ready) search(*loads->getInfluenceLoader());
}

void UnfactLoadLive::prepare() { prepareWith(nullptr, nullptr); }

void UnfactLoadLive::prepare(const LiveInfluenceCache::Lines& lines) { prepareWith(&lines, nullptr); }

void UnfactLoadLive::prepare(const LiveInfluenceCache::Lines& lines, PointInputs& shared) {
  prepareWith(&lines, &shared);
}

void UnfactLoadLive::prepareWith(const LiveInfluenceCache::Lines* lines, PointInputs* shared) {
  const LoadManager* loads = documentContext().loadManager();
  BridgePoint* point = getPoint();
  caseLists_.clear();
  envelopes_.clear();
  plan_ = SearchPlan();
  progressText_.clear();
  progressSteps_ = 0;
  if (loads == nullptr || point == nullptr || loads->getInfluenceLoader() == nullptr) return;
  const std::vector<LoadCase*> cases = loads->getLoadCasesAtPoint(*point);
  plan_.vehicle = vehicleOf(*loads, getLoadType());
  for (const LoadCase* loadCase : cases) {
    plan_.priorities.push_back(loadCase->getDOFpriority());
    plan_.signs.push_back(loadCase->getDOFmaximize());
  }
  PointInputs own;
  PointInputs& inputs = shared != nullptr ? *shared : own;
  if (!inputs.known) {
    inputs.flags = live_search::pointFlags(*point, documentContext().specification());
    // Given by the caller where every point shares them: there are always the first support's.
    if (inputs.supports.empty()) inputs.supports = live_search::supportStations(documentContext().bridgeModel());
    inputs.description = point->getDescription(true, true, true, 30);
    inputs.known = true;
  }
  plan_.pointFlags = inputs.flags;

  plan_.supports = inputs.supports;
  plan_.lines = lines != nullptr ? lines : &linesOf(cache_, point, plan_.fetched);
  impactFactor_ = plan_.vehicle != nullptr ? loads->getImpactFactor(*plan_.vehicle, *point) : 1.0;

  caseLists_.assign(cases.size(), {kNoList, kNoList});

  plan_.progress = "Computing Live Load  (" + inputs.description + "  " +
                   vehicleName(plan_.vehicle) + ")...";
  progressText_ = plan_.progress;
  progressSteps_ = plan_.priorities.size();
  plan_.ready = true;
}

// The line selection a vehicle's search carries from one load case to the next.
class UnfactLoadLive::CaseSelection : public live_cases::LineSelection {
 public:
  using live_cases::LineSelection::LineSelection;
};

void UnfactLoadLive::search(InfluenceLoader& loader) {
  if (!plan_.ready) return;
  const PlanDropperOf<SearchPlan> dropPlan(plan_);
  beginSearch(loader, true);
  const LinesRelease releaseAtEnd(loader);
  if (cancelRequested()) return;

  CaseSelection selection(loader);
  LineHashes hashes;
  for (std::size_t c = 0; c < plan_.priorities.size(); ++c) {
    advanceProgress(plan_.progress);
    searchCase(loader, selection, c, nullptr, hashes);
  }
  envelopes_.seal();
}

void UnfactLoadLive::beginSearch(InfluenceLoader& loader, bool afresh) {
  loader.setSupportPositions(plan_.supports);
  const LiveInfluenceCache::Lines& lines = *plan_.lines;
  // The searches of a point after the first find the point's lines in the engine already, with
  // the selections made from them.
  if (afresh || lines.positions.empty() || !loader.viewsLines(lines.positions, lines.lines)) {
    releaseLines(loader);
    addLines(loader, lines);
  }
}

void UnfactLoadLive::searchAtPointTogether(const std::vector<UnfactLoadLive*>& searches, InfluenceLoader& loader,
                                           std::vector<std::exception_ptr>& failures, LiveCaseMemo* memo,
                                           large_pages::BlockArena* records) {
  failures.resize(searches.size());
  // Every vehicle at the point searches the point's lines.
  LineHashes hashes;
  std::vector<std::optional<CaseSelection>> selections(searches.size());
  std::size_t cases = 0;
  for (std::size_t v = 0; v < searches.size(); ++v) {
    UnfactLoadLive& live = *searches[v];
    if (failures[v] || !live.plan_.ready) continue;
    try {
      live.beginSearch(loader, false);
      selections[v].emplace(loader);
      cases = std::max(cases, live.plan_.priorities.size());
    } catch (...) {
      failures[v] = std::current_exception();
      live.dropPlan();
    }
  }
  // The cases component by component, in their order otherwise: the cases of one component share
  // its whole line, and the loader keeps only its last few selections, so that cases of other
  // components in between would have it made again. Each case's records go to its own list, so
  // the order changes no answer.
  // Every vehicle's cases are the point's: the first one searched gives their components.
  std::vector<int> componentOf(cases, -1);
  for (std::size_t v = 0; v < searches.size(); ++v) {
    if (failures[v] || !selections[v]) continue;
    const std::vector<std::vector<int>>& priorities = searches[v]->plan_.priorities;
    for (std::size_t c = 0; c < priorities.size() && c < cases; ++c)
      if (!priorities[c].empty()) componentOf[c] = priorities[c][0];
    break;
  }
  std::vector<std::size_t> order(cases);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return componentOf[a] < componentOf[b]; });
  for (const std::size_t c : order) {
    // A plan left behind would point at lines about to go.
    if (cancelRequested()) {
      for (UnfactLoadLive* live : searches) live->dropPlan();
      return;
    }
    for (std::size_t v = 0; v < searches.size(); ++v) {
      UnfactLoadLive& live = *searches[v];
      if (failures[v] || !selections[v] || c >= live.plan_.priorities.size()) continue;
      try {
        // The supports are the model's, the same for every vehicle: set again, they cost nothing.
        loader.setSupportPositions(live.plan_.supports);
        live.searchCase(loader, *selections[v], c, memo, hashes);
      } catch (...) {
        failures[v] = std::current_exception();
        live.dropPlan();
      }
    }
  }
  for (std::size_t v = 0; v < searches.size(); ++v) {
    if (failures[v] || !selections[v]) continue;
    searches[v]->envelopes_.seal(records);
    searches[v]->dropPlan();
  }
}

std::uint64_t UnfactLoadLive::LineHashes::of(const std::vector<std::vector<double>>& lines, std::size_t component) {
  if (hashes.size() < lines.size()) {
    hashes.resize(lines.size());
    made.resize(lines.size());
    places.resize(lines.size());
  }
  if (!made[component]) {
    hashes[component] = LiveCaseMemo::hashOf(lines[component]);
    made[component] = true;
  }
  return hashes[component];
}

void UnfactLoadLive::searchCase(InfluenceLoader& loader, CaseSelection& selection, std::size_t c, LiveCaseMemo* memo,
                                LineHashes& hashes) {
  const LiveLoadVehicle* vehicle = plan_.vehicle;
  const live_search::PointFlags pointFlags = plan_.pointFlags;
  selection.forget();
  const std::vector<int>& priority = plan_.priorities[c];
  const std::vector<char>& signs = plan_.signs[c];
  // A case that names no component, or no sign for it, has nothing to seek.
  if (vehicle == nullptr || priority.empty() || signs.empty()) return;
  const int component = priority[0];
  const char sign = signs[0];

  // What the entries find on the first component, from the memo where an earlier search found it
  // on the same line.
  LiveCaseMemo::Key key;
  const std::vector<std::vector<double>>& lines = plan_.lines->lines;
  const bool memoized = memo != nullptr && component >= 0 && static_cast<std::size_t>(component) < lines.size();
  if (memoized) {
    key.vehicle = vehicle;
    key.component = component;
    key.sign = sign;
    key.flags = pointFlags;
    key.impactFactor = impactFactor_;
    // Every vehicle at the point stands on its positions and the model's supports.
    if (!hashes.positions) hashes.positions = memo->share(plan_.lines->positions);
    if (!hashes.supports) hashes.supports = memo->share(plan_.supports);
    key.supports = hashes.supports;
    key.positions = hashes.positions;
    key.line = &lines[static_cast<std::size_t>(component)];
    key.lineHash = hashes.of(lines, static_cast<std::size_t>(component));
    key.place = &hashes.places[static_cast<std::size_t>(component)];
  }
  LiveCaseMemo::Found first;
  const bool known = memoized && memo->find(key, first);
  TruckResponse& bestTruck = first.truck;
  TruckResponse& bestTruckBare = first.truckBare;
  LaneResponse& bestLane = first.lane;
  LaneResponse& bestLaneBare = first.laneBare;
  for (int e = 0; !known && e < vehicle->getNumEnvelopeVehicles(); ++e) {
    if (!live_search::entryApplies(*vehicle, e, component, sign, pointFlags)) continue;
    TruckResponse truck;
    LaneResponse lane;
    // Only the controlling entry is kept, with the allowance and without: a later entry's truck
    // must pass what the best so far leaves it.
    const auto barOf = [&](const LaneResponse& found) {
      const double truckFactor = vehicle->getImpactOnTruck(e) ? impactFactor_ : 1.0;
      const double factoredLane = vehicle->getImpactOnLane(e) ? found.value * impactFactor_ : found.value;
      return truckBar(sign, truckFactor, factoredLane, bestTruck.value + bestLane.value, found.value,
                      bestTruckBare.value + bestLaneBare.value);
    };
    if (!searchEntry(loader, selection, *vehicle, e, component, sign, truck, lane, barOf)) continue;
    // The factored values as applyFactor makes them: a record is copied and factored only where
    // it controls.
    const bool truckImpact = vehicle->getImpactOnTruck(e);
    const bool laneImpact = vehicle->getImpactOnLane(e);
    const double factoredTruck = truckImpact ? truck.value * impactFactor_ : truck.value;
    const double factoredLane = laneImpact ? lane.value * impactFactor_ : lane.value;
    if (controls(sign, factoredTruck + factoredLane, bestTruck.value + bestLane.value)) {
      bestTruck = truck;
      bestLane = lane;
      if (truckImpact) bestTruck.applyFactor(impactFactor_);
      if (laneImpact) bestLane.applyFactor(impactFactor_);
    }
    if (controls(sign, truck.value + lane.value, bestTruckBare.value + bestLaneBare.value)) {
      bestTruckBare = std::move(truck);
      bestLaneBare = std::move(lane);
    }
  }

  if (memoized && !known) memo->keep(key, first);
  std::vector<TruckResponse> trucks(priority.size());
  std::vector<LaneResponse> lanes(priority.size());
  std::vector<TruckResponse> trucksBare(priority.size());
  std::vector<LaneResponse> lanesBare(priority.size());
  for (std::size_t p = 1; p < priority.size(); ++p) {
    const int other = priority[p];
    if (bestTruck.truck != nullptr)
      trucks[p] = loader.loadTruckOnComponent(other, *bestTruck.truck, bestTruck);
    if (bestLane.lane != nullptr) lanes[p] = loader.loadLaneOnComponent(other, *bestLane.lane, bestLane);
    if (bestTruck.factored) trucks[p].applyFactor(impactFactor_);
    if (bestLane.factored) lanes[p].applyFactor(impactFactor_);
    if (bestTruckBare.truck != nullptr)
      trucksBare[p] = loader.loadTruckOnComponent(other, *bestTruckBare.truck, bestTruckBare);
    if (bestLaneBare.lane != nullptr)
      lanesBare[p] = loader.loadLaneOnComponent(other, *bestLaneBare.lane, bestLaneBare);
  }
  trucks[0] = std::move(bestTruck);
  lanes[0] = std::move(bestLane);
  trucksBare[0] = std::move(bestTruckBare);
  lanesBare[0] = std::move(bestLaneBare);
  // The records without the allowance first: those with it are mostly the same placements, their
  // responses the same figures factored, and the store keeps them once.
  const auto bare = static_cast<std::uint32_t>(envelopes_.add(trucksBare, lanesBare));
  const auto factored = static_cast<std::uint32_t>(envelopes_.add(trucks, lanes));
  caseLists_[c] = {factored, bare};
}

std::optional<std::uint32_t> UnfactLoadLive::envelopeList(const LoadCase& loadCase, bool withImpact) const {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr || getPoint() == nullptr) return std::nullopt;
  const int c = positionOf(loads->getLoadCasesAtPoint(*getPoint()), loadCase);
  if (c < 0 || c >= static_cast<int>(caseLists_.size())) return std::nullopt;
  return caseLists_[static_cast<std::size_t>(c)][withImpact ? 0 : 1];
}

void UnfactLoadLive::getEnvelope(const LoadCase& loadCase, bool withImpact,
                                 std::vector<TruckResponse>& trucks, std::vector<LaneResponse>& lanes) const {
  const std::optional<std::uint32_t> list = envelopeList(loadCase, withImpact);
  if (!list) return;
  trucks.clear();
  lanes.clear();
  if (*list != kNoList) envelopes_.read(*list, trucks, lanes);
}

void UnfactLoadLive::getEnvelopeValues(const LoadCase& loadCase, bool withImpact, std::vector<double>& truckValues,
                                       std::vector<double>& laneValues) const {
  const std::optional<std::uint32_t> list = envelopeList(loadCase, withImpact);
  if (!list) return;
  truckValues.clear();
  laneValues.clear();
  if (*list != kNoList) envelopes_.readValues(*list, truckValues, laneValues);
}

void UnfactReacLive::compute() {
  prepare();
  const LoadManager* loads = documentContext().loadManager();
  if (plan_.ready) search(*loads->getInfluenceLoader());
}

void UnfactReacLive::prepare() { prepareWith(nullptr); }

void UnfactReacLive::prepare(const EndLines& lines) { prepareWith(&lines); }

UnfactReacLive::EndLines UnfactReacLive::fetchColumnEndLines() const {
  EndLines lines;
  for (const ColumnEnd end : kColumnEnds)
    for (BridgePoint* point : getColumnEndPoints(end))
      lines[columnEndIndex(end)].push_back(LiveInfluenceCache::fetch(point));
  return lines;
}

void UnfactReacLive::prepareWith(const EndLines* lines) {
  bottomLists_.clear();
  topLists_.clear();
  responses_.clear();
  bottomControlling_.clear();
  topControlling_.clear();
  plan_ = SearchPlan();
  progressText_.clear();
  progressSteps_ = 0;
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr || loads->getInfluenceLoader() == nullptr) return;
  for (const LoadCase* loadCase : loads->getLoadCases(MemberKind::column)) {
    plan_.priorities.push_back(loadCase->getDOFpriority());
    plan_.signs.push_back(loadCase->getDOFmaximize());
  }
  plan_.vehicle = vehicleOf(*loads, getLoadType());
  plan_.supports = live_search::supportStations(documentContext().bridgeModel());
  const std::string bentName = getSubstructure() != nullptr ? getSubstructure()->getName() : std::string();
  plan_.progress =
      "Computing Live Load  (" + abbreviateText(bentName, 20, "beg") + "  " + vehicleName(plan_.vehicle) + ")...";
  // Without a cache or lines given, the lines are held here, all of them before any is pointed at.
  if (lines == nullptr && cache_ == nullptr) {
    plan_.fetched = fetchColumnEndLines();
    lines = &plan_.fetched;
  }
  for (const ColumnEnd end : kColumnEnds) {
    const std::size_t e = columnEndIndex(end);
    if (lines != nullptr) {
      for (const LiveInfluenceCache::Lines& held : (*lines)[e]) plan_.lines[e].push_back(&held);
    } else {
      for (BridgePoint* point : getColumnEndPoints(end)) plan_.lines[e].push_back(&cache_->linesAt(point));
    }
  }
  progressText_ = plan_.progress;
  progressSteps_ = 2 * plan_.priorities.size();
  plan_.ready = true;
}

void UnfactReacLive::search(InfluenceLoader& loader) { runSearch(loader, true); }

void UnfactReacLive::searchQuietly(InfluenceLoader& loader) { runSearch(loader, false); }

void UnfactReacLive::runSearch(InfluenceLoader& loader, bool report) {
  if (!plan_.ready) return;
  const PlanDropperOf<SearchPlan> dropPlan(plan_);
  const LiveLoadVehicle* vehicle = plan_.vehicle;
  const std::size_t caseCount = plan_.priorities.size();
  const int entryCount = vehicle != nullptr ? vehicle->getNumEnvelopeVehicles() : 0;
  loader.setSupportPositions(plan_.supports);
  const LinesRelease releaseAtEnd(loader);

  for (const ColumnEnd end : kColumnEnds) {
    const std::vector<const LiveInfluenceCache::Lines*>& points = plan_.lines[columnEndIndex(end)];
    releaseLines(loader);
    for (const LiveInfluenceCache::Lines* lines : points) addLines(loader, *lines);

    std::vector<int> controlling(caseCount, -1);
    std::vector<LiveReacEntryResults> entries(static_cast<std::size_t>(entryCount));
    for (LiveReacEntryResults& results : entries) {
      results.trucks.resize(caseCount);
      results.lanes.resize(caseCount);
    }
    if (cancelRequested()) return;

    LineSelection selection(loader);
    for (std::size_t c = 0; c < caseCount; ++c) {
      if (report) advanceProgress(plan_.progress);
      const std::vector<int>& priority = plan_.priorities[c];
      const std::vector<char>& signs = plan_.signs[c];
      if (priority.empty() || signs.empty()) continue;
      const int component = priority[0];
      const char sign = signs[0];
      double best = 0.0;
      for (int e = 0; e < entryCount; ++e) {
        std::vector<TruckResponse> trucks(priority.size());
        std::vector<LaneResponse> lanes(priority.size());
        // A bent without columns has no line to search: its entries keep the default records.
        if (!points.empty() &&
            live_search::entryApplies(*vehicle, e, component, sign, live_search::PointFlags{})) {
          searchEntry(loader, selection, *vehicle, e, component, sign, trucks[0], lanes[0]);
          const double total = trucks[0].value + lanes[0].value;
          if (controls(sign, total, best)) {
            controlling[c] = e;
            best = total;
          }
          for (std::size_t p = 1; p < priority.size(); ++p) {
            if (trucks[0].truck != nullptr)
              trucks[p] = loader.loadTruckOnComponent(priority[p], *trucks[0].truck, trucks[0]);
            if (lanes[0].lane != nullptr)
              lanes[p] = loader.loadLaneOnComponent(priority[p], *lanes[0].lane, lanes[0]);
          }
        }
        entries[static_cast<std::size_t>(e)].trucks[c] = std::move(trucks);
        entries[static_cast<std::size_t>(e)].lanes[c] = std::move(lanes);
      }
    }
    std::vector<std::vector<std::uint32_t>> lists(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e)
      for (std::size_t c = 0; c < caseCount; ++c)
        lists[e].push_back(static_cast<std::uint32_t>(responses_.add(entries[e].trucks[c], entries[e].lanes[c])));
    if (end == ColumnEnd::Bottom) {
      bottomLists_ = std::move(lists);
      bottomControlling_ = std::move(controlling);
    } else {
      topLists_ = std::move(lists);
      topControlling_ = std::move(controlling);
    }
  }
  // Sealed once both ends are in, so that a list of the top end equal to one of the bottom end is
  // kept once and the store shrinks once.
  responses_.seal();
}

void UnfactReacLive::getColumnReactions(ColumnEnd end, int entry, const LoadCase& loadCase,
                                        std::vector<TruckResponse>& trucks,
                                        std::vector<LaneResponse>& lanes) const {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return;
  const int c = positionOf(loads->getLoadCases(MemberKind::column), loadCase);
  if (c < 0) return;
  if (entry < 0) entry = getControllingEntry(end, loadCase);
  if (entry < 0) {
    const std::size_t components = loadCase.getDOFpriority().size();
    trucks.assign(components, TruckResponse());
    lanes.assign(components, LaneResponse());
    return;
  }
  const std::vector<std::vector<std::uint32_t>>* lists = end == ColumnEnd::Top ? &topLists_ : &bottomLists_;
  if (entry >= static_cast<int>(lists->size())) return;
  const std::vector<std::uint32_t>& at = (*lists)[static_cast<std::size_t>(entry)];
  if (c >= static_cast<int>(at.size())) return;
  responses_.read(at[static_cast<std::size_t>(c)], trucks, lanes);
}

int UnfactReacLive::getControllingEntry(ColumnEnd end, const LoadCase& loadCase) const {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return -1;
  const int c = positionOf(loads->getLoadCases(MemberKind::column), loadCase);
  const std::vector<int>* controlling = end == ColumnEnd::Top ? &topControlling_ : &bottomControlling_;
  if (c < 0 || c >= static_cast<int>(controlling->size())) return -1;
  return (*controlling)[static_cast<std::size_t>(c)];
}
