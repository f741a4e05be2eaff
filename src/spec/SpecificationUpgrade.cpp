#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Persistence.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace {

// Each adopted object takes the place of the library object of its name (the first one), which
// goes; the others follow at the end in their stored order. Objects keep their addresses, so
// the document's references to them stay valid.
template <class T>
void adopt(std::vector<std::unique_ptr<T>>& library, std::vector<std::unique_ptr<T>>& adopted) {
  for (auto& held : library) {
    for (auto it = adopted.begin(); it != adopted.end(); ++it) {
      if (*it == nullptr || (*it)->getName() != held->getName()) continue;
      held = std::move(*it);
      adopted.erase(it);
      break;
    }
  }
  for (auto& object : adopted)
    if (object != nullptr) library.push_back(std::move(object));
  adopted.clear();
}

}  // namespace

void Specification::upgradeOldLibraries(Persistence& persistence) {
  std::vector<std::unique_ptr<LongTruck>> oldTrucks;
  std::vector<std::unique_ptr<LaneLoad>> oldLanes;
  LongTruckFactory truckFactory;
  LaneLoadFactory laneFactory;
  persistence.transferOwnedList("LongTrucks", oldTrucks, &truckFactory);
  persistence.transferOwnedList("LaneLoads", oldLanes, &laneFactory);
  // The LRFD permit truck of those versions is today's long-deck truck under an older name.
  if (specType_ == kLRFD)
    for (const auto& truck : oldTrucks)
      if (truck != nullptr && truck->getName() == "DV P15") truck->setName("DV P15 Long Deck");
  adopt(trucks_, oldTrucks);
  adopt(lanes_, oldLanes);
}
