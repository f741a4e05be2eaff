#include "model/ReinfFlexFactory.h"

#include "model/ReinfFlexRow.h"

// The name is the persisted class name (the "ClassName" stored with each object), as the
// document reader hands it over.
PersistentObject* ReinfFlexFactory::create(const std::string& className) {
  if (className == "ReinfFlexRow") return new ReinfFlexRow();
  return nullptr;
}
