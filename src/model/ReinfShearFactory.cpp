#include "model/ReinfShearFactory.h"

#include "model/ReinfShearStirrup.h"

PersistentObject* ReinfShearFactory::create(const std::string& className) {
  if (className == "ReinfShearStirrup") return new ReinfShearStirrup();
  return nullptr;
}
