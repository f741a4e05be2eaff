/*
 * Keeps the load inputs of a bridge document, takes edited lists back in, and turns the inputs
 * that are switched on into the list of loads an analysis works through. Vehicles sit in one list,
 * the specification's first and the user's behind them; numSpecVehicles_ marks the border and
 * activeVehicles_ runs parallel, so a change to one must be matched in the others. Edited lists
 * are copied before the former objects go, because the pointers passed in may be the manager's
 * own. A change of specification takes two calls of applySpecificationChange, one while it is
 * pending and one once it is applied. The active loads are a snapshot: later changes to inputs or
 * flags show up only after buildActiveLoadTypes runs again.
 */
#include "loads/LoadManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/DocumentContext.h"
#include "core/OwnedPointers.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCases.h"
#include "loads/LoadCombs.h"
#include "loads/LoadFactors.h"
#include "loads/LoadStage.h"
#include "loads/LoadStages.h"
#include "loads/LoadType.h"
#include "loads/UserLoadSet.h"
#include "model/BPcomputer.h"
#include "model/BridgeModel.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace {

// Bounds test shared by the vehicle and user-load-set flags; an index of -1 or one past the end
// answers false, so callers need no test of their own.
bool holds(const std::vector<int>& flags, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < flags.size();
}

bool anyActive(const std::vector<int>& flags) {
  return std::any_of(flags.begin(), flags.end(), [](int flag) { return flag != 0; });
}

}  // namespace

// Without a specification in the document the vehicle list stays empty, while the other inputs are
// still created.
LoadManager::LoadManager()
    : loadFactors_(std::make_unique<LoadFactors>()),
      loadCases_(std::make_unique<LoadCases>()),
      deadLoadSet_(std::make_unique<DeadLoadSet>()),
      addedDeadLoad_(std::make_unique<AddedDeadLoad>()) {
  addSpecificationVehicles();
  laneLayout_ = std::make_unique<LaneLayout>();
  influenceLoader_ = documentContext().get<LoadAnalysisFactory>().createInfluenceLoader();
}

// The members take their in-class defaults, so a copy has null owning pointers and empty lists.
LoadManager::LoadManager(const LoadManager& other) : AppObject(other) {}

// The target keeps its own loads, lists and settings.
LoadManager& LoadManager::operator=(const LoadManager& other) {
  AppObject::operator=(other);
  return *this;
}

// Defined here rather than in the header, because destroying the unique_ptr members needs the
// complete types that the header only declares.
LoadManager::~LoadManager() {
  deleteContents();
}

void LoadManager::deleteContents() {
  // Results first, then the inputs they were built from; vehicles go after the trucks and lanes
  // they refer to, which their destructors never touch.
  cambers_.clear();
  hingeCurls_.clear();
  pjackResponses_.clear();
  spanResponses_.clear();
  unfactoredLoads_.reset();
  loadStages_.reset();
  loadCombs_.reset();
  userLoadSets_.clear();
  activeUserLoads_.clear();
  influenceLoader_.reset();
  laneLayout_.reset();
  userLanes_.clear();
  userTrucks_.clear();
  vehicles_.clear();
  activeVehicles_.clear();
  addedDeadLoad_.reset();
  deadLoadSet_.reset();
  // The combinations, stages and unfactored loads that point into this list are already gone at
  // this step; clearing it earlier would leave them with dangling pointers.
  activeLoads_.clear();
  loadCases_.reset();
  loadFactors_.reset();
}

DeadLoadSet* LoadManager::setDeadLoadSet(const DeadLoadSet& set) {
  // The copy is made before the old set goes, so the manager's own set may be passed.
  auto copy = std::make_unique<DeadLoadSet>(set);
  // The former set is destroyed here, so a pointer fetched earlier from getDeadLoadSet is no
  // longer valid; use the returned one.
  deadLoadSet_ = std::move(copy);
  return deadLoadSet_.get();
}

AddedDeadLoad* LoadManager::setAddedDeadLoad(const AddedDeadLoad& load) {
  auto copy = std::make_unique<AddedDeadLoad>(load);
  addedDeadLoad_ = std::move(copy);
  return addedDeadLoad_.get();
}

void LoadManager::getEtaFactors(double& ductility, double& redundancy, double& importance) const {
  ductility = etaDuctility_;
  redundancy = etaRedundancy_;
  importance = etaImportance_;
}

// Values are stored as given, including zero or negative ones; testing them is the task of
// findValueProblem.
void LoadManager::setEtaFactors(double ductility, double redundancy, double importance) {
  etaDuctility_ = ductility;
  etaRedundancy_ = redundancy;
  etaImportance_ = importance;
}

void LoadManager::getImpactFactors(double& design, double& permit, double& fatigue) const {
  design = impactDesign_;
  permit = impactPermit_;
  fatigue = impactFatigue_;
}

// These are whole multipliers, 1.33 rather than 0.33, and they take effect only while the impact
// application is 'U'.
void LoadManager::setImpactFactors(double design, double permit, double fatigue) {
  impactDesign_ = design;
  impactPermit_ = permit;
  impactFatigue_ = fatigue;
}

// The positive-moment span length at the point, which decides the dynamic load allowance there.
static double pointImpactSpanLength(const BridgePoint& point) {
  return BPcomputer(&point).getImpactSpanLength("M+");
}

// In modes other than 'P' the span length is passed as 0.0 and not read by the other overload,
// which spares the computation at the point.
double LoadManager::getImpactFactor(const LiveLoadVehicle& vehicle, const BridgePoint& point) const {
  // Only the specification's allowance depends on the point.
  return getImpactFactor(vehicle, impactApplication_ == 'P' ? pointImpactSpanLength(point) : 0.0);
}

// The category must match exactly. With the default factors in mode 'U', "PERMIT" gives 1.25 and a
// category outside the three gives 1.0; mode 'P' without a specification also gives 1.0.
double LoadManager::getImpactFactor(const LiveLoadVehicle& vehicle, double impactSpanLength) const {
  const std::string category = vehicle.getVehicleCategory();
  if (impactApplication_ == 'U') {
    if (category == "DESIGN") return impactDesign_;
    if (category == "PERMIT") return impactPermit_;
    if (category == "FATIGUE") return impactFatigue_;
    return 1.0;
  }
  if (impactApplication_ == 'P') {
    const Specification* specification = documentContext().specification();
    return specification != nullptr ? specification->calcDynamicLoadAllowance(category, impactSpanLength)
                                    : 1.0;
  }
  return 1.0;
}

void LoadManager::setLoadTypeActive(int code, bool active) {
  if (code == LoadType::kDeadLoad) activeDL_ = active;
  if (code == LoadType::kAddedDeadLoad) activeADL_ = active;
}

// The index matters only for live and user loads, where a negative one asks whether at least one
// entry is on; an index past the end answers false.
bool LoadManager::isLoadTypeActive(int code, int index) const {
  switch (code) {
    case LoadType::kDeadLoad:
      return activeDL_;
    case LoadType::kAddedDeadLoad:
      return activeADL_;
    case LoadType::kLiveLoad:
      return index >= 0 ? isVehicleActive(index) : anyActive(activeVehicles_);
    // Prestress has no switch of its own: it is on exactly when the bridge model has cables.
    case LoadType::kPrestress: {
      const BridgeModel* model = documentContext().bridgeModel();
      return model != nullptr && model->hasPrestressCables();
    }
    case LoadType::kUserLoad:
      return index >= 0 ? isUserLoadSetActive(index) : anyActive(activeUserLoads_);
    case LoadType::kTemperature:
      return temperature_;
    case LoadType::kCreep:
      return creep_;
    default:
      return false;
  }
}

std::vector<LongTruck*> LoadManager::getUserTrucks() const {
  return pointersOf(userTrucks_);
}

std::vector<LaneLoad*> LoadManager::getUserLanes() const {
  return pointersOf(userLanes_);
}

// Both output lists are overwritten and run parallel: active[i] is the flag of vehicles[i].
void LoadManager::getVehicles(std::vector<LiveLoadVehicle*>& vehicles, std::vector<int>& active) const {
  vehicles = pointersOf(vehicles_);
  active = activeVehicles_;
}

bool LoadManager::isVehicleActive(int index) const {
  return holds(activeVehicles_, index) && activeVehicles_[static_cast<std::size_t>(index)] != 0;
}

void LoadManager::setVehicleActive(int index, bool active) {
  if (holds(activeVehicles_, index)) activeVehicles_[static_cast<std::size_t>(index)] = active ? 1 : 0;
}

std::vector<UserLoadSet*> LoadManager::getUserLoadSets() const {
  return pointersOf(userLoadSets_);
}

bool LoadManager::isUserLoadSetActive(int index) const {
  return holds(activeUserLoads_, index) && activeUserLoads_[static_cast<std::size_t>(index)] != 0;
}

void LoadManager::setUserLoadSetActive(int index, bool active) {
  if (holds(activeUserLoads_, index)) activeUserLoads_[static_cast<std::size_t>(index)] = active ? 1 : 0;
}

// Surviving objects keep their address, which vehicles rely on when they refer to user trucks and
// lanes. With current A, B, C and origins 2, -1, 0, the result is C with the first entry's values,
// a new copy of the second, then A with the third's; B is deleted.
template <class T>
void LoadManager::mergeEdited(std::vector<std::unique_ptr<T>>& current, const std::vector<T*>& edited,
                              const std::vector<int>& origins) {
  std::vector<std::unique_ptr<T>> merged;
  merged.reserve(edited.size());
  for (std::size_t i = 0; i < edited.size(); ++i) {
    // A null entry claims nothing, so the object at its origin is deleted unless another entry
    // names it.
    if (edited[i] == nullptr) continue;
    const int origin = i < origins.size() ? origins[i] : -1;
    std::unique_ptr<T> kept;
    if (origin >= 0 && static_cast<std::size_t>(origin) < current.size())
      kept = std::move(current[static_cast<std::size_t>(origin)]);
    // A slot claimed by an earlier entry is null after the move, so a second entry with the same
    // origin ends up in the copying branch.
    if (kept) {
      // The caller may hand back the manager's own object.
      if (kept.get() != edited[i]) *kept = *edited[i];
      merged.push_back(std::move(kept));
    } else {
      merged.push_back(std::make_unique<T>(*edited[i]));
    }
  }
  // Unclaimed objects are destroyed only now, after the last read through the edited pointers,
  // which may point at them.
  current = std::move(merged);
}

void LoadManager::setUserTrucks(const std::vector<LongTruck*>& trucks, const std::vector<int>& origins) {
  mergeEdited(userTrucks_, trucks, origins);
}

void LoadManager::setUserLanes(const std::vector<LaneLoad*>& lanes, const std::vector<int>& origins) {
  mergeEdited(userLanes_, lanes, origins);
}

// The first specCount entries of the edited list are ignored apart from their flags. With two
// specification vehicles, three edited entries and flags 1, 0, the result is both specification
// vehicles with flags 1 and 0 and a copy of the third entry with flag 1.
void LoadManager::setVehicles(const std::vector<LiveLoadVehicle*>& vehicles, const std::vector<int>& flags) {
  std::vector<std::unique_ptr<LiveLoadVehicle>> merged;
  std::vector<int> active;
  // Clamped to the list's real length, so the loop below cannot read past it.
  const std::size_t specCount =
      std::min(static_cast<std::size_t>(std::max(numSpecVehicles_, 0)), vehicles_.size());
  for (std::size_t i = 0; i < specCount; ++i) {
    merged.push_back(std::move(vehicles_[i]));
    active.push_back(i < flags.size() ? flags[i] : 1);
  }
  // The former user vehicles go before the copies are made: an edited list holding the
  // manager's own objects is copied from the caller's pointers, which must stay valid.
  std::vector<std::unique_ptr<LiveLoadVehicle>> former = std::move(vehicles_);
  for (std::size_t i = specCount; i < vehicles.size(); ++i) {
    // Flags are looked up by the position in the edited list, so skipping a null entry does not
    // shift the flags of those after it.
    if (vehicles[i] == nullptr) continue;
    merged.push_back(std::make_unique<LiveLoadVehicle>(*vehicles[i]));
    active.push_back(i < flags.size() ? flags[i] : 1);
  }
  // The former user vehicles are released only after the last copy has been made from the caller's
  // pointers.
  former.clear();
  // The load-factor table is not touched here; its live-load rows follow the order of this list
  // and are kept in step through its own row operations.
  vehicles_ = std::move(merged);
  activeVehicles_ = std::move(active);
}

// Sets keep neither identity nor flags: one that was switched off comes back active. Null entries
// are dropped.
void LoadManager::setUserLoadSets(const std::vector<UserLoadSet*>& sets) {
  std::vector<std::unique_ptr<UserLoadSet>> copies;
  for (const UserLoadSet* set : sets)
    if (set != nullptr) copies.push_back(std::make_unique<UserLoadSet>(*set));
  userLoadSets_ = std::move(copies);
  activeUserLoads_.assign(userLoadSets_.size(), 1);
}

// Does not look for specification vehicles already present, so removeSpecificationVehicles has to
// run before a repeated call; otherwise the old ones would slip behind the border and count as
// user vehicles.
void LoadManager::addSpecificationVehicles() {
  const Specification* specification = documentContext().specification();
  if (specification == nullptr) return;
  std::vector<std::unique_ptr<LiveLoadVehicle>> defaults = specification->getDefaultVehicles();
  numSpecVehicles_ = static_cast<int>(defaults.size());
  vehicles_.insert(vehicles_.begin(), std::make_move_iterator(defaults.begin()),
                   std::make_move_iterator(defaults.end()));
  // Moving the elements out leaves the size of defaults unchanged, so it still gives the number of
  // flags to insert.
  activeVehicles_.insert(activeVehicles_.begin(), defaults.size(), 1);
}

// Walks backwards so that an erasure does not shift the vehicles still to be visited. With three
// specification vehicles out of five, indices 4 and 3 are stripped of library parts and 2, 1, 0
// are erased outright. Without a specification, every truck and lane counts as the user's and is
// kept.
void LoadManager::removeSpecificationVehicles() {
  const Specification* specification = documentContext().specification();
  for (int i = static_cast<int>(vehicles_.size()) - 1; i >= 0; --i) {
    LiveLoadVehicle& vehicle = *vehicles_[static_cast<std::size_t>(i)];
    if (i >= numSpecVehicles_) {
      for (int n = vehicle.getNumEnvelopeVehicles() - 1; n >= 0; --n) {
        LongTruck* truck = vehicle.getLongTruck(n);
        LaneLoad* lane = vehicle.getLaneLoad(n);
        const bool userTruck =
            truck != nullptr && (specification == nullptr || !specification->isSpecTruck(truck));
        const bool userLane =
            lane != nullptr && (specification == nullptr || !specification->isSpecLane(lane));
        // An entry with a user truck and a library lane keeps the truck, its impact settings and
        // its flags and loses only the lane; an entry with neither part from the user is removed.
        if (userTruck || userLane)
          vehicle.setEnvelopeVehicle(
              n, userTruck ? truck : nullptr, vehicle.getImpactOnTruck(n), userLane ? lane : nullptr,
              vehicle.getImpactOnLane(n), vehicle.getNeglectAxles(n), vehicle.getApplyToPosMom(n),
              vehicle.getApplyToNegMom(n), vehicle.getApplyToShear(n), vehicle.getApplyToIntReac(n));
        else
          vehicle.removeEnvelopeVehicle(n);
      }
      if (vehicle.getNumEnvelopeVehicles() > 0) continue;
    }
    vehicles_.erase(vehicles_.begin() + i);
    if (holds(activeVehicles_, i)) activeVehicles_.erase(activeVehicles_.begin() + i);
  }
  // The remaining vehicles are all the user's, so the border moves to the head of the list.
  numSpecVehicles_ = 0;
}

void LoadManager::applySpecificationChange() {
  const Specification* specification = documentContext().specification();
  if (specification == nullptr || !specification->isTypeChanged()) return;
  if (specification->isChangePending()) {
    removeSpecificationVehicles();
  } else if (specification->isChangeApplied()) {
    // The engineer's changed factors and combinations are not carried over. While the new table is
    // being built getLoadFactors answers null, so its construction cannot draw on the former one.
    loadFactors_.reset();
    loadFactors_ = std::make_unique<LoadFactors>();
    loadCases_->updateQualifiers();
    // Comes after the table is built; the new defaults go in ahead of the user vehicles that
    // survived the pending phase.
    addSpecificationVehicles();
  }
}

// With the default switches, cables in the model, three vehicles of which the second is off, and
// no user sets, the list becomes initial dead, final dead, added dead, live 0, live 2, prestress.
void LoadManager::buildActiveLoadTypes() {
  // Everything that points at the former loads goes first.
  pjackResponses_.clear();
  spanResponses_.clear();
  unfactoredLoads_.reset();
  loadStages_.reset();
  loadCombs_.reset();
  activeLoads_.clear();

  auto add = [this](int code, int index) { activeLoads_.push_back(std::make_unique<LoadType>(code, index)); };
  const bool prestress = isLoadTypeActive(LoadType::kPrestress, -1);
  if (isLoadTypeActive(LoadType::kDeadLoad, -1)) {
    if (prestress) add(LoadType::kDeadLoad, LoadType::kInitialDeadLoad);
    add(LoadType::kDeadLoad, LoadType::kFinalDeadLoad);
  }
  if (isLoadTypeActive(LoadType::kAddedDeadLoad, -1)) add(LoadType::kAddedDeadLoad, -1);
  if (isLoadTypeActive(LoadType::kTemperature, -1)) add(LoadType::kTemperature, -1);
  if (isLoadTypeActive(LoadType::kCreep, -1)) add(LoadType::kCreep, -1);
  // The index stored is the position in the full vehicle list, not among the active ones, so it
  // still matches the vehicle's row offset in the load-factor table.
  for (int i = 0; i < static_cast<int>(vehicles_.size()); ++i)
    if (isLoadTypeActive(LoadType::kLiveLoad, i)) add(LoadType::kLiveLoad, i);
  if (prestress) add(LoadType::kPrestress, -1);
  for (int i = 0; i < static_cast<int>(userLoadSets_.size()); ++i)
    if (isLoadTypeActive(LoadType::kUserLoad, i)) add(LoadType::kUserLoad, i);
}

// Empty before the first build; the pointers are valid until the next buildActiveLoadTypes.
std::list<LoadType*> LoadManager::getActiveLoadTypes() const {
  std::list<LoadType*> active;
  for (const auto& loadType : activeLoads_) active.push_back(loadType.get());
  return active;
}
