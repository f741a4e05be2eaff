#include "spec/EnvelopeVehicle.h"

#include <type_traits>

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/ReferenceWords.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

void EnvelopeVehicle::persist(Persistence& persistence) {
  const bool loading = persistence.isLoading();
  Specification* spec = documentContext().specification();
  // Read into slots that take any object: which kind the document named is known once the
  // references are resolved, and a truck or lane of the wrong kind is refused naming the entry.
  const auto readReference = [&persistence](const char* key, bool& reads, PersistentObject*& slot,
                                            StoredReference& stored) {
    persistence.transferReference(key, slot);
    stored = storedReference(persistence, key);
    reads = true;
  };
  if (loading) {
    // The entry's own line: the item read last is the block it opens.
    readLine_ = persistence.lastLine();
    readProblem_.clear();
    readsTruck_ = readsLane_ = false;
    readTruck_ = readLane_ = nullptr;
    readTruckReference_ = readLaneReference_ = StoredReference{};
  }
  // The lines of an empty SpecTruck and SpecLane that no reference follows (0: none).
  int unnamedTruckLine = 0;
  int unnamedLaneLine = 0;
  if (loading && Specification::isFileOlderThan("0.7.8")) {
    // The entry named its truck and lane by reference only; names stored beside are not read.
    persistence.acceptUnread("SpecTruck");
    persistence.acceptUnread("SpecLane");
    readReference("LongTruck", readsTruck_, readTruck_, readTruckReference_);
    readReference("LaneLoad", readsLane_, readLane_, readLaneReference_);
  } else if (!loading) {
    // Written as analysed: a standard name the library lacks (kept from a document of the other
    // code, see findSpecObjects) carries no load, and the next read would refuse it.
    std::string truckName = truck_ != nullptr ? specTruck_ : std::string();
    std::string laneName = lane_ != nullptr ? specLane_ : std::string();
    persistence.transferString("SpecTruck", truckName);
    persistence.transferString("SpecLane", laneName);
    if (truckName.empty()) persistence.transferReference("LongTruck", truck_);
    if (laneName.empty()) persistence.transferReference("LaneLoad", lane_);
  } else {
    persistence.transferString("SpecTruck", specTruck_);
    // An empty name with no reference after it looks for none and is refused once the entry is
    // read, so that the refusal can name a key of the entry nothing read (a misspelt LongTruck).
    if (specTruck_.empty() && persistence.holdsKey("SpecTruck") && !persistence.holdsKey("LongTruck"))
      unnamedTruckLine = persistence.lastLine();
    if (!specTruck_.empty()) noteStandardName(persistence, "SpecTruck", "LongTruck", specTruck_, true);
    persistence.transferString("SpecLane", specLane_);
    if (specLane_.empty() && persistence.holdsKey("SpecLane") && !persistence.holdsKey("LaneLoad"))
      unnamedLaneLine = persistence.lastLine();
    if (!specLane_.empty()) noteStandardName(persistence, "SpecLane", "LaneLoad", specLane_, false);
    if (unnamedTruckLine == 0 && specTruck_.empty()) {
      readReference("LongTruck", readsTruck_, readTruck_, readTruckReference_);
    } else if (unnamedTruckLine == 0) {
      truck_ = spec ? spec->findTruck(specTruck_) : nullptr;
      if (truck_ == nullptr && spec) spec->noteMissingLibraryName(specTruck_);
    }
    if (unnamedLaneLine == 0 && specLane_.empty()) {
      readReference("LaneLoad", readsLane_, readLane_, readLaneReference_);
    } else if (unnamedLaneLine == 0) {
      lane_ = spec ? spec->findLane(specLane_) : nullptr;
      if (lane_ == nullptr && spec) spec->noteMissingLibraryName(specLane_);
    }
  }
  persistence.transferBool("ImpactOnTruck", impactOnTruck_);
  persistence.transferBool("NeglectAxles", neglectAxles_);
  persistence.transferBool("ImpactOnLane", impactOnLane_);
  persistence.transferBool("LimitedApplication", limitedApplication_);
  persistence.transferBool("ApplyToPosMom", applyToPosMom_);
  persistence.transferBool("ApplyToNegMom", applyToNegMom_);
  persistence.transferBool("ApplyToShear", applyToShear_);
  persistence.transferBool("ApplyToIntReac", applyToIntReac_);
  if (unnamedTruckLine != 0 || unnamedLaneLine != 0) {
    const bool truck = unnamedTruckLine != 0;
    std::string tail;
    const std::vector<std::pair<std::string, int>> unread = persistence.unreadKeysHere();
    if (!unread.empty())
      tail = "; the entry holds the key " + unread.front().first + " at line " +
             std::to_string(unread.front().second) +
             " that the program does not read (misspelt, or in the wrong place)";
    persistence.refuseValue(truck ? "SpecTruck" : "SpecLane",
                            truck ? "names no truck, and no LongTruck follows"
                                  : "names no lane load, and no LaneLoad follows",
                            "\"\"", tail, truck ? unnamedTruckLine : unnamedLaneLine);
  }
}

ReferenceWords EnvelopeVehicle::referenceWords(const ReferencePlace& place) const {
  if (place.owner() != this) return {};
  const ReferencePlace::Block* vehicle = place.objectAround(this);
  return {"live load vehicle \"" + (vehicle != nullptr ? vehicle->name : std::string()) +
          "\" in Live Load Vehicles"};
}

void EnvelopeVehicle::noteStandardName(Persistence& persistence, const char* key, const char* referenceKey,
                                       const std::string& name, bool truck) {
  if (!readProblem_.empty()) return;
  const std::string line = std::to_string(persistence.lastLine());
  const char* kind = truck ? "truck" : "lane load";
  // The program stores a standard truck or lane by its name alone, a user one by reference alone:
  // with both, one of them would be analysed and the next save would drop the other.
  if (persistence.holdsKey(referenceKey)) {
    readProblem_ = std::string("its ") + key + " at line " + line + " names the standard " + kind + " \"" +
                   name + "\" and its " + referenceKey + " is stored beside it; an entry carries one " +
                   kind + ", either a standard one by name (" + key +
                   ") or one of the document by reference (" + referenceKey + ")";
    return;
  }
  const Specification* spec = documentContext().specification();
  if (spec == nullptr || (truck ? spec->findTruck(name) != nullptr : spec->findLane(name) != nullptr)) return;
  // The program names only the rows of its libraries: a name the library lacks would leave the
  // entry without its load.
  std::string known;
  const auto add = [&known](const std::string& each) {
    known += (known.empty() ? "\"" : ", \"") + each + "\"";
  };
  if (truck)
    for (const LongTruck* each : spec->getSpecTrucks()) add(each->getName());
  else
    for (const LaneLoad* each : spec->getSpecLanes()) add(each->getName());
  readProblem_ = std::string("its ") + key + " at line " + line + " names no standard " + kind +
                 " of the design specification (\"" + name + "\"); the standard " + kind + "s are " + known;
}

void EnvelopeVehicle::set(LongTruck* truck, bool impactOnTruck, LaneLoad* lane, bool impactOnLane,
                          bool neglectAxles, bool applyToPosMom, bool applyToNegMom, bool applyToShear,
                          bool applyToIntReac) {
  truck_ = truck;
  impactOnTruck_ = impactOnTruck;
  lane_ = lane;
  impactOnLane_ = impactOnLane;
  neglectAxles_ = neglectAxles;
  specTruck_.clear();
  specLane_.clear();
  limitedApplication_ = applyToPosMom || applyToNegMom || applyToShear || applyToIntReac;
  applyToPosMom_ = applyToPosMom;
  applyToNegMom_ = applyToNegMom;
  applyToShear_ = applyToShear;
  applyToIntReac_ = applyToIntReac;
  upgradeSpecNames();
}

void EnvelopeVehicle::upgradeSpecNames() {
  const Specification* spec = documentContext().specification();
  if (spec == nullptr) return;
  if (truck_ != nullptr && spec->isSpecTruck(truck_)) specTruck_ = truck_->getName();
  if (lane_ != nullptr && spec->isSpecLane(lane_)) specLane_ = lane_->getName();
}

void EnvelopeVehicle::findSpecObjects() {
  Specification* spec = documentContext().specification();
  if (!specTruck_.empty()) {
    truck_ = spec ? spec->findTruck(specTruck_) : nullptr;
    if (truck_ == nullptr && spec) spec->noteMissingLibraryName(specTruck_);
  }
  if (!specLane_.empty()) {
    lane_ = spec ? spec->findLane(specLane_) : nullptr;
    if (lane_ == nullptr && spec) spec->noteMissingLibraryName(specLane_);
  }
}

void EnvelopeVehicle::postLoad() {
  if (std::string problem = takeReadReferences("an entry of a vehicle's EnvelopeVehicles"); !problem.empty())
    throw PersistenceException(problem);
}

std::string EnvelopeVehicle::takeReadReferences(const std::string& owner) {
  const std::string entry =
      owner + (readLine_ > 0 ? " (line " + std::to_string(readLine_) + ")" : std::string());
  if (!readProblem_.empty()) {
    const std::string problem = entry + ": " + readProblem_;
    readProblem_.clear();
    readsTruck_ = readsLane_ = false;
    readTruck_ = readLane_ = nullptr;
    return problem;
  }
  if (!readsTruck_ && !readsLane_) return {};
  std::string problem;
  const auto take = [&](bool reads, PersistentObject* object, const StoredReference& stored, const char* key,
                        const char* kind, auto*& slot) {
    if (!reads) return;
    using Target = std::remove_reference_t<decltype(*slot)>;
    slot = dynamic_cast<Target*>(object);
    if (!problem.empty()) return;
    // Either would leave the entry without the truck or lane the document names, or refuse it
    // later in words that name neither.
    if (object != nullptr && slot == nullptr)
      problem = entry + ": its " + key + " names " + referencedObjectText(object) + ", not " + kind;
    else if (object == nullptr && stored.named)
      problem = entry + ": its " + key + " names no object of the document, where " + kind + " was meant";
  };
  take(readsTruck_, readTruck_, readTruckReference_, "LongTruck", "a truck", truck_);
  take(readsLane_, readLane_, readLaneReference_, "LaneLoad", "a lane load", lane_);
  readsTruck_ = readsLane_ = false;
  readTruck_ = readLane_ = nullptr;
  if (!problem.empty()) return problem;
  // The vehicle dialog never stores such an entry; the analysis would load nothing for it. Older
  // documents have it removed by their upgrade.
  if (truck_ == nullptr && lane_ == nullptr && specTruck_.empty() && specLane_.empty() &&
      !Specification::isFileOlderThan("0.7.11")) {
    const auto where = [](const char* key, const StoredReference& stored) {
      return std::string(key) + (stored.line > 0 ? " at line " + std::to_string(stored.line) : std::string());
    };
    return entry + " carries neither a truck nor a lane: its SpecTruck and SpecLane are empty and its " +
           where("LongTruck", readTruckReference_) + " and " + where("LaneLoad", readLaneReference_) +
           " are null; each entry of a vehicle carries a truck or a lane or both";
  }
  return {};
}
