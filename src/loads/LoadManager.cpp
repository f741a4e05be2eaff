#include "loads/LoadManager.h"

void LoadManager::persist(Persistence& persistence) {
  AppObject::persist(persistence);
}

void LoadManager::applySpecificationChange() {}

void LoadManager::buildActiveLoadTypes() {
  activeLoads_.clear();
}

void LoadManager::buildLoadCombinations() {}

void LoadManager::buildLoadStages() {}

void LoadManager::createUnfactoredLoads() {}

void LoadManager::computeUnfactoredLoads() {}

int LoadManager::countUnfactoredSteps() const {
  return 0;
}

void LoadManager::factorLoads() {}

void LoadManager::computeCamberAndHingeCurl() {}

void LoadManager::provideData(DataTransport& record) {
  (void)record;
}

void LoadManager::upgradeAfterLoad() {}
