#include "loads/PlacedBasicLoad.h"

#include "core/Persistence.h"
#include "sections/BridgeObject.h"

void PlacedBasicLoad::persist(Persistence& persistence) {
  persistence.transferReferenceList("BridgeObjects", bridgeObjects_);
  persistence.transferObject("BasicLoad", placedLoad_);
}
