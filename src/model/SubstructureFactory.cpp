#include "model/SubstructureFactory.h"

#include "model/Bent.h"
#include "model/BridgeSupport.h"

PersistentObject* SubstructureFactory::create(const std::string& className) {
  if (className == "Bent") return new Bent();
  if (className == "Support") return new BridgeSupport();
  return nullptr;
}
