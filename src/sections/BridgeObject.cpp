#include "sections/BridgeObject.h"

#include "core/Persistence.h"

void BridgeObject::persist(Persistence& persistence) {
  persistence.transferString("Name", name_);
}
