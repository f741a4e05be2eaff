/*
 * Edits, reads and stores an ordered list of placed loads. Each edit or query tests its position
 * before it touches the vector, and the member lists are checked in a separate pass after persist,
 * once references are resolved.
 */
#include "loads/BasicLoadSet.h"

#include <utility>

#include "core/Persistence.h"
#include "loads/PlacedLoadReach.h"

void BasicLoadSet::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferObjectList("PlacedBasicLoads", placedLoads_);
}

void BasicLoadSet::insertPlacedBasicLoad(std::vector<BridgeObject*> objects, const BasicLoad& load,
                                         int position) {
  // The record is built before the position is tested, so both branches move the same object. With
  // three records, position 1 inserts before the second, while 3 or -1 appends.
  PlacedBasicLoad record(std::move(objects), load);
  if (holds(position))
    placedLoads_.insert(placedLoads_.begin() + position, std::move(record));
  else
    placedLoads_.push_back(std::move(record));
}

void BasicLoadSet::replacePlacedBasicLoad(std::vector<BridgeObject*> objects, const BasicLoad& load,
                                          int position) {
  if (!holds(position)) return;
  placedLoads_[static_cast<std::size_t>(position)] = PlacedBasicLoad(std::move(objects), load);
}

void BasicLoadSet::removePlacedBasicLoad(int position) {
  if (!holds(position)) return;
  placedLoads_.erase(placedLoads_.begin() + position);
}

std::vector<BridgeObject*> BasicLoadSet::getBridgeObjects(int index) const {
  if (!holds(index)) return {};
  return placedLoads_[static_cast<std::size_t>(index)].getBridgeObjects();
}

BasicLoad BasicLoadSet::getBasicLoad(int index) const {
  if (!holds(index)) return BasicLoad();
  return placedLoads_[static_cast<std::size_t>(index)].getBasicLoad();
}

std::string BasicLoadSet::takeReadMembers(const std::function<bool(const BridgeObject*)>& isMember,
                                          const std::string& setName) {
  std::string problem;
  for (std::size_t i = 0; i < placedLoads_.size(); ++i) {
    PlacedBasicLoad& load = placedLoads_[i];
    const std::string owner =
        placed_load_reach::loadOwnerText(static_cast<int>(i), load.getBasicLoad().getName(), setName);
    std::string found = load.takeReadMembers(isMember, owner);
    // The loop does not stop at a refusal: the later loads still go through their own
    // takeReadMembers, and only the first text is kept for the caller.
    if (problem.empty()) problem = std::move(found);
  }
  return problem;
}
