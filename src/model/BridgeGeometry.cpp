#include "model/BridgeGeometry.h"

#include <utility>

namespace {
BridgeGeometry* current = nullptr;
}

BridgeGeometry* installedBridgeGeometry() {
  return current;
}

BridgeGeometry* installBridgeGeometry(BridgeGeometry* geometry) {
  return std::exchange(current, geometry);
}
