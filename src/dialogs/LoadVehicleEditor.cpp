/*
 * Edits live-load vehicles on copies and hands the outcome to the load manager in one step. The
 * constructor splits the manager's list in two: library vehicles stay plain pointers, user
 * vehicles are copied, and their originals remain as the reference for isModified(). Selection and
 * field methods act on whichever list libraryChoice shows, reading through shownAt() and changing
 * a listed vehicle through mutableShownAt(). storeFields() writes to shownVehicle and shownEntry,
 * not to the selection, so it has to run before showVehicle() or chooseLibrary() moves those two
 * on. commit() passes on vehicles and flags first and then brings the load-factor rows in step.
 */
#include "dialogs/LoadVehicleEditor.h"

#include <algorithm>
#include <cstddef>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace {

// Finds the item by pointer identity, not by name. A null item gives none, as does one that is not
// in the list: with three trucks and none = 3, the second truck gives 1 and an unlisted one gives
// 3.
template <class T>
int positionOf(const std::vector<T*>& list, const T* item, int none) {
  const auto found = std::find(list.begin(), list.end(), item);
  return item != nullptr && found != list.end() ? static_cast<int>(found - list.begin()) : none;
}

// The match is exact, case included: "PERMIT" gives 1, while "Permit" gives -1 because that
// spelling is only a display text.
int categoryPosition(const std::string& category) {
  const std::vector<std::string>& all = LoadVehicleEditor::categories();
  const auto found = std::find(all.begin(), all.end(), category);
  return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

}  // namespace

// The manager must already have a load manager, as it is dereferenced here without a test; a
// specification may be absent.
LoadVehicleEditor::LoadVehicleEditor(AppManager& manager, ModelChangeNotice& notice)
    : loads_(*manager.getLoadManager()), notice_(notice) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads_.getVehicles(vehicles, flags);
  // Brings the flags to one per vehicle: a vehicle that came without a flag counts as active, and
  // surplus flags are dropped. The loop below indexes both vectors with the same i.
  flags.resize(vehicles.size(), 1);
  // The inner max keeps a negative count from turning into a huge unsigned number, the outer min
  // keeps the count within the list. With 5 vehicles and a count of 3, positions 0 to 2 are
  // library and 3 to 4 are user vehicles; a count of -1 makes all five user vehicles.
  const std::size_t numSpec =
      std::min(vehicles.size(), static_cast<std::size_t>(std::max(loads_.getNumSpecVehicles(), 0)));
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    if (i < numSpec) {
      library_.push_back(vehicles[i]);
      libraryFlags_.push_back(flags[i]);
    } else {
      // The original and its copy get the same position in managerUser_ and working_, which is
      // what isModified() compares pair by pair.
      managerUser_.push_back(vehicles[i]);
      initialUserFlags_.push_back(flags[i]);
      working_.push_back(std::make_unique<LiveLoadVehicle>(*vehicles[i]));
      workingFlags_.push_back(flags[i]);
    }
  }
  initialLibraryFlags_ = libraryFlags_;
  // Without a specification the type stays 0 and the two lists start empty, so only the user's own
  // trucks and lanes are offered.
  if (const Specification* specification = manager.getSpecification()) {
    specType_ = specification->getSpecType();
    trucks_ = specification->getSpecTrucks();
    lanes_ = specification->getSpecLanes();
  }
  // The user's trucks and lanes follow the specification's, so one position covers both kinds.
  // Those positions are what EntryValues holds and what truckAt() and laneAt() resolve.
  for (LongTruck* truck : loads_.getUserTrucks()) trucks_.push_back(truck);
  for (LaneLoad* lane : loads_.getUserLanes()) lanes_.push_back(lane);
  // The library is shown first, so the fields start from its first vehicle. With an empty library
  // they keep their defaults.
  if (!library_.empty()) {
    active = libraryFlags_.front() != 0 ? 1 : 0;
    name = library_.front()->getName();
    categoryIndex = categoryPosition(library_.front()->getVehicleCategory());
  }
}

LoadVehicleEditor::~LoadVehicleEditor() = default;

// categoryIndex is a position in this list and in categoryTexts() alike, so both need the same
// length and order.
const std::vector<std::string>& LoadVehicleEditor::categories() {
  static const std::vector<std::string> all{"DESIGN", "PERMIT", "FATIGUE"};
  return all;
}

const std::vector<std::string>& LoadVehicleEditor::categoryTexts() {
  static const std::vector<std::string> all{"Design", "Permit", "Fatigue"};
  return all;
}

// at() throws for a position outside the list; a negative index becomes a very large one in the
// cast and throws too.
const LiveLoadVehicle& LoadVehicleEditor::workingVehicle(int index) const {
  return *working_.at(static_cast<std::size_t>(index));
}

int LoadVehicleEditor::shownCount() const {
  return showsUser() ? workingCount() : libraryCount();
}

const LiveLoadVehicle* LoadVehicleEditor::shownAt(int index) const {
  if (!isShown(index)) return nullptr;
  const auto at = static_cast<std::size_t>(index);
  return showsUser() ? working_[at].get() : library_[at];
}

// Edits of a vehicle already in the list get their pointer here, and callers take null as nothing
// to do. That one test covers both the library being shown and a stale selection.
LiveLoadVehicle* LoadVehicleEditor::mutableShownAt(int index) {
  // The library's vehicles belong to the load manager: the editor never writes them.
  if (!showsUser() || !isShown(index)) return nullptr;
  return working_[static_cast<std::size_t>(index)].get();
}

// A position outside the shown list counts as having no entries, so isEntryOf() is false for it
// whatever the entry.
int LoadVehicleEditor::entryCount(int vehicle) const {
  const LiveLoadVehicle* shown = shownAt(vehicle);
  return shown ? shown->getNumEnvelopeVehicles() : 0;
}

bool LoadVehicleEditor::isEntryOf(int vehicle, int entry) const {
  return entry >= 0 && entry < entryCount(vehicle);
}

// The placeholder makes the result one line long for an empty list, so the number of lines is no
// vehicle count; shownCount() is.
std::vector<std::string> LoadVehicleEditor::vehicleLines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < shownCount(); ++i) lines.push_back(shownAt(i)->getName());
  if (lines.empty()) lines.push_back(kNoVehicles);
  return lines;
}

// Line j stands for entry j. An entry with neither truck nor lane therefore still gets a line, a
// blank one, or the positions after it would shift. The tabs keep truck, plus sign and lane in
// separate columns.
std::vector<std::string> LoadVehicleEditor::entryLines() {
  if (shownCount() == 0) return {kNoEntries};
  // Position 0 exists here because the empty list has already returned, so the dereference below
  // is sound.
  if (!isShown(selectedVehicle)) shownVehicle = selectedVehicle = 0;
  const LiveLoadVehicle& vehicle = *shownAt(selectedVehicle);
  std::vector<std::string> lines;
  for (int j = 0; j < vehicle.getNumEnvelopeVehicles(); ++j) {
    const LongTruck* truck = vehicle.getLongTruck(j);
    const LaneLoad* lane = vehicle.getLaneLoad(j);
    if (truck && lane)
      lines.push_back(truck->getName() + "\t+\t" + lane->getName());
    else if (truck)
      lines.push_back(truck->getName());
    else if (lane)
      lines.push_back("\t\t" + lane->getName());
    else
      lines.emplace_back();
  }
  if (lines.empty()) lines.push_back(kNoEntries);
  return lines;
}

// The "none" line comes last, at the position noTruck() returns. A list selection can thus go into
// EntryValues unchanged, and truckAt() turns that last position into null.
std::vector<std::string> LoadVehicleEditor::truckLines() const {
  std::vector<std::string> lines;
  for (const LongTruck* truck : trucks_) lines.push_back(truck->getName());
  lines.push_back(kNoTruck);
  return lines;
}

std::vector<std::string> LoadVehicleEditor::laneLines() const {
  std::vector<std::string> lines;
  for (const LaneLoad* lane : lanes_) lines.push_back(lane->getName());
  lines.push_back(kNoLane);
  return lines;
}

// Moves only the selection and the shown position; name, active and categoryIndex keep their
// values until showVehicle() loads them. For an empty list the selection still becomes 0, so users
// of it must check isShown().
void LoadVehicleEditor::chooseLibrary(int choice) {
  libraryChoice = choice;
  if (!isShown(selectedVehicle)) selectedVehicle = 0;
  shownVehicle = selectedVehicle;
}

// Loads the fields from the selected vehicle and makes it the shown one, the target of the next
// storeFields(). With nothing to show, the fields stay untouched.
void LoadVehicleEditor::showVehicle() {
  if (shownCount() == 0) return;
  if (!isShown(selectedVehicle)) selectedVehicle = 0;
  shownVehicle = selectedVehicle;
  const LiveLoadVehicle& vehicle = *shownAt(selectedVehicle);
  active = shownFlags()[static_cast<std::size_t>(selectedVehicle)] != 0 ? 1 : 0;
  name = vehicle.getName();
  if (const int position = categoryPosition(vehicle.getVehicleCategory()); position >= 0)
    categoryIndex = position;
  const int entries = vehicle.getNumEnvelopeVehicles();
  // -1 marks a vehicle without entries. An entry past the end goes back to the first: entry 4 kept
  // from a longer vehicle becomes 0 in one with 3 entries.
  if (entries < 1)
    selectedEntry = -1;
  else if (selectedEntry < 0 || selectedEntry >= entries)
    selectedEntry = 0;
  shownEntry = selectedEntry;
}

// Reads from the selected vehicle, not the shown one. When there is no such entry, the result has
// both positions at none and the seven flags off.
LoadVehicleEditor::EntryValues LoadVehicleEditor::entryValues(int entry) const {
  EntryValues values;
  values.truck = noTruck();
  values.lane = noLane();
  const LiveLoadVehicle* vehicle = shownAt(selectedVehicle);
  if (vehicle == nullptr || !isEntryOf(selectedVehicle, entry)) return values;
  values.truck = positionOf(trucks_, vehicle->getLongTruck(entry), noTruck());
  values.lane = positionOf(lanes_, vehicle->getLaneLoad(entry), noLane());
  values.impactOnTruck = vehicle->getImpactOnTruck(entry);
  values.impactOnLane = vehicle->getImpactOnLane(entry);
  values.neglectAxles = vehicle->getNeglectAxles(entry);
  values.posMom = vehicle->getApplyToPosMom(entry);
  values.negMom = vehicle->getApplyToNegMom(entry);
  values.shear = vehicle->getApplyToShear(entry);
  values.intReac = vehicle->getApplyToIntReac(entry);
  return values;
}

// noTruck() is the size of the list, so one comparison rejects both the none position and anything
// beyond it.
LongTruck* LoadVehicleEditor::truckAt(int position) const {
  return position >= 0 && position < noTruck() ? trucks_[static_cast<std::size_t>(position)] : nullptr;
}

LaneLoad* LoadVehicleEditor::laneAt(int position) const {
  return position >= 0 && position < noLane() ? lanes_[static_cast<std::size_t>(position)] : nullptr;
}

// Writes name, category and one entry into the working copy. The active flag is not among them:
// setSelectedActive() stores it at once, outside the vehicle.
void LoadVehicleEditor::storeFields(const EntryValues& entry) {
  LiveLoadVehicle* vehicle = mutableShownAt(shownVehicle);
  if (vehicle == nullptr) return;
  vehicle->setName(name);
  // An index of -1, meaning no known category, leaves the vehicle's category as it is.
  if (categoryIndex >= 0 && categoryIndex < static_cast<int>(categories().size()))
    vehicle->setVehicleCategory(categories()[static_cast<std::size_t>(categoryIndex)]);
  // The entry is replaced as a whole, so the caller must pass all its values and not just the
  // changed one. A shownEntry of -1 skips the write.
  if (shownEntry >= 0 && shownEntry < vehicle->getNumEnvelopeVehicles())
    vehicle->setEnvelopeVehicle(shownEntry, truckAt(entry.truck), entry.impactOnTruck, laneAt(entry.lane),
                                entry.impactOnLane, entry.neglectAxles, entry.posMom, entry.negMom,
                                entry.shear, entry.intReac);
}

std::string LoadVehicleEditor::checkName() {
  name = trim(name);
  // With no vehicle to show the name field belongs to none and cannot be typed into: asking for a
  // name there would refuse OK for good.
  if (shownCount() == 0) return "OK";
  return name.empty() ? "Please enter a vehicle name" : "OK";
}

// Looks at the entries held by the vehicle, not at the fields, so pending field values count only
// after storeFields().
std::string LoadVehicleEditor::checkEntries() const {
  const LiveLoadVehicle* vehicle = shownAt(selectedVehicle);
  if (vehicle == nullptr) return "OK";
  if (vehicle->getNumEnvelopeVehicles() < 1) return "The vehicle must contain at least one truck or a lane";
  for (int j = 0; j < vehicle->getNumEnvelopeVehicles(); ++j)
    if (vehicle->getLongTruck(j) == nullptr && vehicle->getLaneLoad(j) == nullptr)
      return "Each enveloped vehicle must contain at least one truck or a lane";
  return "OK";
}

// Static, so the caller passes the two none positions. With 4 trucks and 2 lanes, truck 4 with
// lane 2 is refused, while truck 4 with lane 1 stands.
std::string LoadVehicleEditor::emptyEntryRefusal(const EntryValues& entry, int noTruck, int noLane) {
  if (entry.truck == noTruck && entry.lane == noLane)
    return "Each enveloped vehicle must contain at\r\nleast one truck or a lane at all times.";
  return "";
}

// Changes the working copy but not the name field. storeFields() later writes that field over this
// name, so the two must agree by then.
bool LoadVehicleEditor::renameSelected(const std::string& typed) {
  LiveLoadVehicle* vehicle = mutableShownAt(selectedVehicle);
  if (vehicle == nullptr) return false;
  vehicle->setName(trim(typed));
  return true;
}

// Works for library vehicles too, because the flags lie in the editor's own vectors and not in the
// vehicles.
void LoadVehicleEditor::setSelectedActive(bool on) {
  if (!isShown(selectedVehicle)) return;
  active = on ? 1 : 0;
  shownFlags()[static_cast<std::size_t>(selectedVehicle)] = active;
}

// The default is the first truck without a lane, both impact flags and neglectAxles on, and the
// four application flags off. If no truck is offered, truckAt(0) is null and the entry is empty,
// which checkEntries() reports until one is chosen.
void LoadVehicleEditor::addDefaultEntry(LiveLoadVehicle& vehicle) const {
  vehicle.addEnvelopeVehicle(truckAt(0), true, nullptr, true, true, false, false, false, false);
}

// The vehicle, its flag and its log entry must be added together: working_ and workingFlags_ are
// read by the same position, and commit() relies on one log entry per change of the list.
void LoadVehicleEditor::appendUserVehicle(std::unique_ptr<LiveLoadVehicle> vehicle) {
  working_.push_back(std::move(vehicle));
  workingFlags_.push_back(1);
  log_.push_back(-1);
  libraryChoice = 1;
  // Set before chooseLibrary(), which then finds the selection valid and keeps it instead of going
  // back to 0.
  selectedVehicle = shownVehicle = workingCount() - 1;
  chooseLibrary(1);
}

void LoadVehicleEditor::newVehicle() {
  std::vector<std::string> names;
  for (const auto& vehicle : working_) names.push_back(vehicle->getName());
  auto vehicle = std::make_unique<LiveLoadVehicle>();
  vehicle->setName(makeUniqueName("User Vehicle", names));
  vehicle->setVehicleCategory("DESIGN");
  addDefaultEntry(*vehicle);
  appendUserVehicle(std::move(vehicle));
  selectedEntry = shownEntry = 0;
}

// The source and the names must be read before appendUserVehicle(), as that switches to the user
// list and moves the selection to the copy.
void LoadVehicleEditor::copyVehicle() {
  const LiveLoadVehicle* selected = shownAt(selectedVehicle);
  if (selected == nullptr) return;
  std::vector<std::string> names;
  for (int i = 0; i < shownCount(); ++i) names.push_back(shownAt(i)->getName());
  auto vehicle = std::make_unique<LiveLoadVehicle>();
  *vehicle = *selected;
  vehicle->setName(makeUniqueName(stripTrailingNumber(selected->getName(), "Type"), names));
  appendUserVehicle(std::move(vehicle));
}

void LoadVehicleEditor::deleteVehicle() {
  if (!showsUser() || !isShown(selectedVehicle)) return;
  // Records the position in the list as it is at this moment, before the erase. Deleting position
  // 1 twice logs 1, 1 and removes what were the second and third vehicles.
  log_.push_back(selectedVehicle);
  working_.erase(working_.begin() + selectedVehicle);
  workingFlags_.erase(workingFlags_.begin() + selectedVehicle);
  // Deleting the last of three moves the selection from 2 to 1. Deleting the only vehicle gives
  // -1, which the empty case below turns back into 0.
  if (selectedVehicle >= workingCount()) --selectedVehicle;
  shownVehicle = selectedVehicle;
  if (working_.empty()) {
    selectedVehicle = shownVehicle = 0;
    chooseLibrary(0);
  }
}

void LoadVehicleEditor::newEntry() {
  LiveLoadVehicle* vehicle = mutableShownAt(selectedVehicle);
  if (vehicle == nullptr) return;
  addDefaultEntry(*vehicle);
  selectedEntry = shownEntry = vehicle->getNumEnvelopeVehicles() - 1;
}

// The copy goes to the end, wherever the selected entry stands, and becomes the selected and shown
// one. Entries are not logged, because load-factor rows belong to vehicles.
void LoadVehicleEditor::copyEntry() {
  LiveLoadVehicle* vehicle = mutableShownAt(selectedVehicle);
  if (vehicle == nullptr || !isEntryOf(selectedVehicle, selectedEntry)) return;
  const int j = selectedEntry;
  vehicle->addEnvelopeVehicle(vehicle->getLongTruck(j), vehicle->getImpactOnTruck(j), vehicle->getLaneLoad(j),
                              vehicle->getImpactOnLane(j), vehicle->getNeglectAxles(j),
                              vehicle->getApplyToPosMom(j), vehicle->getApplyToNegMom(j),
                              vehicle->getApplyToShear(j), vehicle->getApplyToIntReac(j));
  selectedEntry = shownEntry = vehicle->getNumEnvelopeVehicles() - 1;
}

void LoadVehicleEditor::deleteEntry() {
  LiveLoadVehicle* vehicle = mutableShownAt(selectedVehicle);
  if (vehicle == nullptr || vehicle->getNumEnvelopeVehicles() <= 1 ||
      !isEntryOf(selectedVehicle, selectedEntry))
    return;
  vehicle->removeEnvelopeVehicle(selectedEntry);
  // After the last entry is deleted the selection moves to the new last one: with 3 entries,
  // deleting entry 2 selects entry 1.
  if (selectedEntry >= vehicle->getNumEnvelopeVehicles())
    selectedEntry = vehicle->getNumEnvelopeVehicles() - 1;
  shownEntry = selectedEntry;
}

// Compares results, not edits. Adding a vehicle and deleting it again leaves the lists equal, so
// commit() returns early and the log entries for both are not replayed.
bool LoadVehicleEditor::isModified() const {
  if (libraryFlags_ != initialLibraryFlags_) return true;
  // Has to precede the loop, which reads managerUser_ at the positions of working_. The entry
  // counts are compared before the inner loop for the same reason.
  if (working_.size() != managerUser_.size()) return true;
  for (std::size_t i = 0; i < working_.size(); ++i) {
    const LiveLoadVehicle& now = *working_[i];
    const LiveLoadVehicle& was = *managerUser_[i];
    if (workingFlags_[i] != initialUserFlags_[i] || now.getName() != was.getName() ||
        now.getVehicleCategory() != was.getVehicleCategory() ||
        now.getNumEnvelopeVehicles() != was.getNumEnvelopeVehicles())
      return true;
    // Trucks and lanes are compared by pointer, so choosing a different object with the same name
    // counts as a change.
    for (int j = 0; j < now.getNumEnvelopeVehicles(); ++j)
      if (now.getLongTruck(j) != was.getLongTruck(j) || now.getLaneLoad(j) != was.getLaneLoad(j) ||
          now.getImpactOnLane(j) != was.getImpactOnLane(j) ||
          now.getImpactOnTruck(j) != was.getImpactOnTruck(j) ||
          now.getNeglectAxles(j) != was.getNeglectAxles(j) ||
          now.getApplyToPosMom(j) != was.getApplyToPosMom(j) ||
          now.getApplyToNegMom(j) != was.getApplyToNegMom(j) ||
          now.getApplyToShear(j) != was.getApplyToShear(j) ||
          now.getApplyToIntReac(j) != was.getApplyToIntReac(j))
        return true;
  }
  return false;
}

// Leaves the log and the reference state as they were, so an editor is meant for one commit: a
// second could apply the same row edits again.
void LoadVehicleEditor::commit() {
  if (!isModified()) return;
  // Library vehicles come first and user vehicles after them, with the flags in the same order.
  // The row numbers below depend on that order.
  std::vector<LiveLoadVehicle*> vehicles = library_;
  std::vector<int> flags = libraryFlags_;
  for (const auto& vehicle : working_) vehicles.push_back(vehicle.get());
  flags.insert(flags.end(), workingFlags_.begin(), workingFlags_.end());
  loads_.setVehicles(vehicles, flags);
  // The table's live-load rows count from its first live-load row in the order of the load
  // manager's vehicles, so a user vehicle's row lies after every library vehicle's.
  LoadFactors& factors = *loads_.getLoadFactors();
  const int numLibrary = libraryCount();
  // The order of the log matters, since each position refers to the list as it was at that edit.
  // With 4 library vehicles, the log -1, 1 adds a user row and then removes row 5.
  for (int edit : log_) {
    if (edit < 0)
      factors.addUserVehicleRow();
    else
      factors.removeUserVehicleRow(numLibrary + edit);
  }
  // Names are set once the replay has made the rows match working_ one to one. This also covers
  // renamed vehicles, which leave no trace in the log.
  for (int i = 0; i < workingCount(); ++i)
    factors.setUserVehicleRowName(numLibrary + i, working_[static_cast<std::size_t>(i)]->getName());
  // Comes last, so that whoever is told finds the vehicles, flags and rows already in agreement.
  notice_.notifyModelChanged();
}
