#include "model/SubstructureFactory.h"

#include "model/Bent.h"
#include "model/BridgeSupport.h"

// The name is the persisted class name (the "ClassName" stored with each object), as the
// document reader hands it over.
PersistentObject* SubstructureFactory::create(const std::string& className) {
  if (className == "Bent") return new Bent();
  if (className == "Support") return new BridgeSupport();
  return nullptr;
}
