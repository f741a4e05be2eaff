/*
 * Stores a lane load as its base fields followed by LaneLoadValue, and creates default ones.
 */
#include "spec/LaneLoad.h"

#include "core/Persistence.h"

void LaneLoad::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferReal("LaneLoadValue", laneLoadValue_);
}

PersistentObject* LaneLoadFactory::create(const std::string&) {
  return new LaneLoad();
}
