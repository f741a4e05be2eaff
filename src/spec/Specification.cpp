#include "spec/Specification.h"

void Specification::persist(Persistence& persistence) {
  AppObject::persist(persistence);
}

bool Specification::isChangeApplied() const {
  return false;
}

void Specification::upgradeAfterLoad() {}
