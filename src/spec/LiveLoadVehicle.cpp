/*
 * Keeps a vehicle's list of entries, moves it to and from documents and answers questions about
 * single entries by index. Reading takes two steps: persist fills the category and the entries,
 * then postLoad has each entry turn its resolved references into a truck and a lane. Two passes
 * tie the entries to the specification's libraries in opposite directions: upgradeSpecNames
 * derives names from pointers, findSpecObjects derives pointers from names.
 */
#include "spec/LiveLoadVehicle.h"

#include <algorithm>
#include <iterator>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "spec/Specification.h"

void LiveLoadVehicle::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  // Documents before 0.7.1 named the category after the vehicle; from then on it is one of the
  // three, which documents before 1.0.0 abbreviated. Any other would load the vehicle with no
  // allowance of its own and group it with none of the three.
  if (persistence.isLoading() && Specification::isFileOlderThan("1.0.0") &&
      !Specification::isFileOlderThan("0.7.1"))
    persistence.transferWord("VehicleCategory", vehicleCategory_, {"DESIGN", "PERMIT", "FATIGUE"},
                             {{"DES", "DESIGN"}, {"PER", "PERMIT"}, {"FAT", "FATIGUE"}});
  else if (persistence.isLoading() && !Specification::isFileOlderThan("0.7.1"))
    persistence.transferWord("VehicleCategory", vehicleCategory_, {"DESIGN", "PERMIT", "FATIGUE"});
  else
    persistence.transferString("VehicleCategory", vehicleCategory_);
  // Looks at the pointers, not the names: an entry that kept a standard name but lost its object
  // carries nothing, while a lane without a truck is enough to count.
  const auto carriesLoad = [](const EnvelopeVehicle& entry) {
    return entry.getLongTruck() != nullptr || entry.getLaneLoad() != nullptr;
  };
  // An empty list passes all_of and is written as it is; savedEntries_ is then left as an earlier
  // save filled it.
  if (persistence.isSaving() &&
      !std::all_of(envelopeVehicles_.begin(), envelopeVehicles_.end(), carriesLoad)) {
    // An entry left carrying nothing (its standard names all missing from the library, see
    // EnvelopeVehicle::findSpecObjects) adds nothing to the analysis, and a document that stores
    // one is refused: it is left out. The entries written stay where they are until the next
    // save, as the writer knows objects by their addresses.
    savedEntries_.clear();
    // The order is kept and envelopeVehicles_ is not touched: of three entries with the second
    // empty, the first and third are written, while the second stays in memory with its names, so
    // a later findSpecObjects can still give it its load.
    std::copy_if(envelopeVehicles_.begin(), envelopeVehicles_.end(), std::back_inserter(savedEntries_),
                 carriesLoad);
    persistence.transferValueList("EnvelopeVehicles", savedEntries_);
    return;
  }
  persistence.transferValueList("EnvelopeVehicles", envelopeVehicles_);
  if (!persistence.isLoading()) return;
  // The vehicle's name decides here; one that matches none of these leaves the category as it was
  // read.
  if (Specification::isFileOlderThan("0.7.1")) {
    const std::string name = getName();
    if (name == "LRFD Design Vehicle" || name == "LFD Design Vehicle") vehicleCategory_ = "DESIGN";
    if (name == "LRFD Permit Vehicle" || name == "LFD Permit Vehicle") vehicleCategory_ = "PERMIT";
    if (name == "LRFD Fatigue Vehicle") vehicleCategory_ = "FATIGUE";
  } else if (Specification::isFileOlderThan("1.0.0")) {
    // A category already spelt in full matches none of the three and stays.
    if (vehicleCategory_ == "DES") vehicleCategory_ = "DESIGN";
    if (vehicleCategory_ == "PER") vehicleCategory_ = "PERMIT";
    if (vehicleCategory_ == "FAT") vehicleCategory_ = "FATIGUE";
  }
}

void LiveLoadVehicle::postLoad() {
  std::string problem;
  const int count = getNumEnvelopeVehicles();
  for (int i = 0; i < count; ++i) {
    // Messages count entries from 1, so index 0 is reported as the first.
    const std::string owner = "the vehicle \"" + getName() + "\", entry " +
                              Persistence::indexedName(i + 1, count) + " of its EnvelopeVehicles";
    // Called for every entry, even after a refusal, because the call also sets the entry's
    // pointers and clears what it held while reading.
    std::string found = envelopeVehicles_[static_cast<std::size_t>(i)].takeReadReferences(owner);
    // The first refusal in list order is the one reported.
    if (problem.empty()) problem = std::move(found);
  }
  if (!problem.empty()) throw PersistenceException(problem);
}

void LiveLoadVehicle::addEnvelopeVehicle(LongTruck* truck, bool impactOnTruck, LaneLoad* lane,
                                         bool impactOnLane, bool neglectAxles, bool applyToPosMom,
                                         bool applyToNegMom, bool applyToShear, bool applyToIntReac) {
  // The new entry is last, so its index is the new count less one: with two entries before, it is
  // filled at index 2. Growing the vector may move the entries.
  envelopeVehicles_.emplace_back();
  setEnvelopeVehicle(getNumEnvelopeVehicles() - 1, truck, impactOnTruck, lane, impactOnLane, neglectAxles,
                     applyToPosMom, applyToNegMom, applyToShear, applyToIntReac);
}

// Replaces the whole entry: its old standard names are dropped and set again only where the new
// truck or lane belongs to the specification.
void LiveLoadVehicle::setEnvelopeVehicle(int index, LongTruck* truck, bool impactOnTruck, LaneLoad* lane,
                                         bool impactOnLane, bool neglectAxles, bool applyToPosMom,
                                         bool applyToNegMom, bool applyToShear, bool applyToIntReac) {
  if (!valid(index)) return;
  envelopeVehicles_[static_cast<std::size_t>(index)].set(truck, impactOnTruck, lane, impactOnLane,
                                                         neglectAxles, applyToPosMom, applyToNegMom,
                                                         applyToShear, applyToIntReac);
}

// Later entries move down by one, so removing several by index has to start from the highest. The
// truck and lane themselves are not deleted.
void LiveLoadVehicle::removeEnvelopeVehicle(int index) {
  if (!valid(index)) return;
  envelopeVehicles_.erase(envelopeVehicles_.begin() + index);
}

// The pointer leads into the vector, so adding, removing or clearing entries can leave it
// dangling.
const EnvelopeVehicle* LiveLoadVehicle::getEnvelopeVehicle(int index) const {
  return valid(index) ? &envelopeVehicles_[static_cast<std::size_t>(index)] : nullptr;
}

// Null means either no such entry or an entry without a truck; getEnvelopeVehicle tells the two
// apart.
LongTruck* LiveLoadVehicle::getLongTruck(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry ? entry->getLongTruck() : nullptr;
}
LaneLoad* LiveLoadVehicle::getLaneLoad(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry ? entry->getLaneLoad() : nullptr;
}
// False for a missing entry, although a newly made entry starts with true.
bool LiveLoadVehicle::getNeglectAxles(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getNeglectAxles();
}
bool LiveLoadVehicle::getImpactOnTruck(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getImpactOnTruck();
}
bool LiveLoadVehicle::getImpactOnLane(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getImpactOnLane();
}
bool LiveLoadVehicle::getLimitedApplication(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getLimitedApplication();
}
bool LiveLoadVehicle::getApplyToPosMom(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getApplyToPosMom();
}
bool LiveLoadVehicle::getApplyToNegMom(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getApplyToNegMom();
}
bool LiveLoadVehicle::getApplyToShear(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getApplyToShear();
}
bool LiveLoadVehicle::getApplyToIntReac(int index) const {
  const EnvelopeVehicle* entry = getEnvelopeVehicle(index);
  return entry && entry->getApplyToIntReac();
}

// The names come from the entries' pointers, so this has to run after postLoad has set them.
void LiveLoadVehicle::upgradeSpecNames() {
  if (!Specification::isFileOlderThan("0.7.8")) return;
  for (EnvelopeVehicle& entry : envelopeVehicles_) entry.upgradeSpecNames();
}

void LiveLoadVehicle::findSpecObjects() {
  for (EnvelopeVehicle& entry : envelopeVehicles_) entry.findSpecObjects();
}

PersistentObject* VehicleFactory::create(const std::string&) {
  return new LiveLoadVehicle();
}
