#include "model/ReinfFlexFactory.h"

#include "model/ReinfFlexRow.h"

PersistentObject* ReinfFlexFactory::create(const std::string& className) {
  if (className == "ReinfFlexRow") return new ReinfFlexRow();
  return nullptr;
}
