/*
 * Transfers an object's name and, only when loading, bumps the model revision.
 */
#include "sections/BridgeObject.h"

#include "core/Persistence.h"
#include "sections/ModelRevision.h"

void BridgeObject::persist(Persistence& persistence) {
  persistence.transferString("Name", name_);
  if (persistence.isLoading()) bumpModelRevision();
}
