#include "model/ReinfShearFactory.h"

#include "model/ReinfShearStirrup.h"

// The name is the persisted class name (the "ClassName" stored with each object), as the
// document reader hands it over.
PersistentObject* ReinfShearFactory::create(const std::string& className) {
  if (className == "ReinfShearStirrup") return new ReinfShearStirrup();
  return nullptr;
}
