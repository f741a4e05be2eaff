#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/ReferenceWords.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadCases.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/LoadMembers.h"
#include "loads/LoadValueChecks.h"
#include "loads/UserLoadSet.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace {

// Documents of these versions sized the lanes with keys of the manager instead of a lane layout.
constexpr const char* kLastLaneSizingVersion = "0.7.8";
constexpr const char* kFirstWithoutLaneSizingVersion = "0.7.9";

[[noreturn]] void refuse(const char* key, const std::string& what) {
  throw PersistenceException("\"" + std::string(key) + "\" " + what);
}

// Every list the manager reads holds objects: an element the document leaves out fails the load
// rather than leaving an empty place that every user of the list would trip over.
template <class T>
void checkNoEmptyEntry(const char* key, const std::vector<T>& list) {
  for (const auto& entry : list)
    if (!entry) refuse(key, "holds an empty entry");
}

void checkOnePerEntry(const char* key, std::size_t flags, std::size_t entries, const char* what) {
  if (flags != entries)
    refuse(key, "holds " + std::to_string(flags) + " entries for " + std::to_string(entries) + " " + what);
}

// One distribution serving every vehicle category and force application with a fixed number of
// lanes, as the former lane sizing of the user meant.
std::vector<LaneDistrib> userLaneSizing(const char* key, double numLanes) {
  if (!(std::isfinite(numLanes) && numLanes >= 0.0))
    refuse(key, "must be a finite number of lanes of zero or more");
  LaneDistrib distribution;
  distribution.vehicleCategories = {"all"};
  distribution.forceApplications = {"all"};
  LaneLayInfo entry;
  entry.numLanes = numLanes;
  distribution.entries.push_back(entry);
  return {distribution};
}

// The lane sizing of documents older than 0.7.8 becomes the lane layout: 'P' leaves the numbers
// of lanes to the program (empty lists), anything else fixes them for the superstructure and
// the substructure. The widths were never used.
void readFormerLaneSizing(Persistence& persistence, LaneLayout& layout) {
  char application = 'P';
  double supRoadWidth = 0.0, supLanes = 0.0, supLaneWidth = 0.0;
  double subRoadWidth = 0.0, subLanes = 0.0, subLaneWidth = 0.0;
  persistence.transferLetter("LaneSizeApplication", application, "PU");
  persistence.transferReal("SupLiveRoadWidth", supRoadWidth);
  persistence.transferReal("SupNumberOfLanes", supLanes);
  persistence.transferReal("SupLaneWidth", supLaneWidth);
  persistence.transferReal("SubLiveRoadWidth", subRoadWidth);
  persistence.transferReal("SubNumberOfLanes", subLanes);
  persistence.transferReal("SubLaneWidth", subLaneWidth);
  std::vector<LaneDistrib> super;
  std::vector<LaneDistrib> sub;
  if (application != 'P') {
    super = userLaneSizing("SupNumberOfLanes", supLanes);
    sub = userLaneSizing("SubNumberOfLanes", subLanes);
  }
  layout.setDistributions("super", super);
  layout.setDistributions("sub", sub);
}

// The refusal of a stored NumSpecVehicles (read at the line) that leaves out vehicles of the
// specification leading the list; empty when it counts them.
std::string specCountProblem(const std::vector<std::unique_ptr<LiveLoadVehicle>>& vehicles, int counted,
                             int line) {
  // The specification's vehicles lead the list, in the order it gives them, and every save counts
  // them: leading vehicles that are the specification's own (by name and category, in its order)
  // but not counted would be printed and edited as the user's.
  const Specification* specification = documentContext().specification();
  if (specification == nullptr) return {};
  const std::vector<std::unique_ptr<LiveLoadVehicle>> defaults = specification->getDefaultVehicles();
  std::size_t leading = 0;
  while (leading < defaults.size() && leading < vehicles.size() && vehicles[leading] &&
         vehicles[leading]->getName() == defaults[leading]->getName() &&
         vehicles[leading]->getVehicleCategory() == defaults[leading]->getVehicleCategory())
    ++leading;
  if (static_cast<std::size_t>(counted) >= leading) return {};
  return load_value_checks::documentRefusal(
      "The number of the design specification's vehicles must count the vehicles of the specification that "
      "lead the list",
      "NumSpecVehicles", "the load manager", line,
      std::to_string(counted) + ", while its first " + std::to_string(leading) + " vehicles, from \"" +
          defaults.front()->getName() + "\", are the specification's");
}

}  // namespace

void LoadManager::persist(Persistence& persistence) {
  const bool loading = persistence.isLoading();
  AppObject::persist(persistence);
  persistence.transferOwnedPointer("LoadFactors", loadFactors_);
  using load_value_checks::transferReal;
  transferReal(persistence, "EtaDuctility", etaDuctility_, "the load modifiers");
  transferReal(persistence, "EtaRedundancy", etaRedundancy_, "the load modifiers");
  transferReal(persistence, "EtaImportance", etaImportance_, "the load modifiers");
  persistence.transferOwnedPointer("DeadLoadSet", deadLoadSet_);
  persistence.transferBool("ActiveDL", activeDL_);
  persistence.transferOwnedPointer("AddedDeadLoad", addedDeadLoad_);
  persistence.transferBool("ActiveADL", activeADL_);
  persistence.transferBool("Temperature", temperature_);
  // The fall's results are the rise's scaled by their ratio: a rise below the least normal number
  // gave infinities in every result of the temperature load.
  transferReal(persistence, "TemperatureLoad", temperatureLoad_, "the temperature load");
  transferReal(persistence, "TemperatureLoad1", temperatureLoad1_, "the temperature load");
  transferReal(persistence, "TemperatureLoad2", temperatureLoad2_, "the temperature load");
  persistence.transferBool("Creep", creep_);
  transferReal(persistence, "CreepLoad", creepLoad_, "the creep and shrinkage load");

  // Each stored element becomes a new object of the list's class, whatever class it names.
  LongTruckFactory truckFactory;
  LaneLoadFactory laneFactory;
  VehicleFactory vehicleFactory;
  UserLoadSetFactory userLoadSetFactory;
  persistence.transferOwnedList("UserTrucks", userTrucks_, &truckFactory);
  persistence.transferOwnedList("UserLanes", userLanes_, &laneFactory);
  persistence.transferOwnedList("Vehicles", vehicles_, &vehicleFactory);
  persistence.transferIntList("ActiveVehicles", activeVehicles_);
  // A document without the count (one that misspelt it) is not refused for the count the manager
  // held before reading, which it never stored: the misspelt key is the fault, and the check of
  // the whole document names it; the count is kept within the vehicles read.
  const bool holdsSpecCount = !loading || persistence.holdsKey("NumSpecVehicles");
  persistence.transferInt("NumSpecVehicles", numSpecVehicles_);
  const int specCountLine = loading ? persistence.lastLine() : 0;
  if (loading) {
    checkNoEmptyEntry("UserTrucks", userTrucks_);
    checkNoEmptyEntry("UserLanes", userLanes_);
    checkNoEmptyEntry("Vehicles", vehicles_);
    checkOnePerEntry("ActiveVehicles", activeVehicles_.size(), vehicles_.size(), "vehicles");
    if (!holdsSpecCount)
      numSpecVehicles_ = std::clamp(numSpecVehicles_, 0, static_cast<int>(vehicles_.size()));
    else if (numSpecVehicles_ < 0 || static_cast<std::size_t>(numSpecVehicles_) > vehicles_.size())
      refuse("NumSpecVehicles", "is " + std::to_string(numSpecVehicles_) + ", outside 0 to the " +
                                    std::to_string(vehicles_.size()) + " vehicles");
    else if (std::string problem = specCountProblem(vehicles_, numSpecVehicles_, specCountLine);
             !problem.empty())
      throw PersistenceException(problem);
  }

  persistence.transferOwnedPointer("LaneLayout", laneLayout_);
  // '0' is no allowance at all; another letter would silently mean the same.
  persistence.transferLetter("ImpactApplication", impactApplication_, "PU0");
  transferReal(persistence, "ImpactDesign", impactDesign_, "the dynamic load allowance");
  transferReal(persistence, "ImpactPermit", impactPermit_, "the dynamic load allowance");
  transferReal(persistence, "ImpactFatigue", impactFatigue_, "the dynamic load allowance");
  persistence.transferOwnedList("UserLoadSets", userLoadSets_, &userLoadSetFactory);
  persistence.transferIntList("ActiveUserLoads", activeUserLoads_);
  persistence.transferInt("SingleLane", singleLane_);
  if (loading) {
    checkNoEmptyEntry("UserLoadSets", userLoadSets_);
    checkOnePerEntry("ActiveUserLoads", activeUserLoads_.size(), userLoadSets_.size(), "user load sets");
    if (Specification::isFileOlderThan(kLastLaneSizingVersion))
      readFormerLaneSizing(persistence, *laneLayout_);
    // The last version with the former lane sizing still wrote it beside the lane layout, which
    // holds the lanes: not read.
    else if (Specification::isFileOlderThan(kFirstWithoutLaneSizingVersion))
      for (const char* key : {"LaneSizeApplication", "SupLiveRoadWidth", "SupNumberOfLanes", "SupLaneWidth",
                              "SubLiveRoadWidth", "SubNumberOfLanes", "SubLaneWidth"})
        persistence.acceptUnread(key);
    // The stored load-factor entries are applied after the whole document has been read; one
    // that does not fit the vehicles and user load sets just read refuses the document now.
    loadFactors_->checkUserEntries(*this);
  }

  loadCases_->updateQualifiers();
}

ReferenceWords LoadManager::referenceWords(const ReferencePlace& place) const {
  return load_members::placedLoadWords(*this, place);
}

void LoadManager::postLoad() {
  if (std::string problem = load_members::takeReadMembers(*this); !problem.empty())
    throw PersistenceException(problem);
}
