#include "model/BridgeModel.h"

#include "core/Persistence.h"

void BridgeModel::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
}

void BridgeModel::applySpecificationChange() {}

void BridgeModel::applyUnitSystemChange() {}

void BridgeModel::assignCablesToFrames() {}

void BridgeModel::buildFrames() {}

int BridgeModel::countBridgePoints(const BridgeObject* member, int list) const {
  (void)member;
  (void)list;
  return 0;
}

bool BridgeModel::hasPrestressCables() const {
  return false;
}

bool BridgeModel::needsPrestressDesign() const {
  return false;
}

void BridgeModel::prepareForAnalysis() {}

void BridgeModel::provideData(DataTransport& record) {
  (void)record;
}
