/*
 * Keeps the installed bridge geometry as a service of the document context, under its type.
 */
#include "model/BridgeGeometry.h"

#include "core/DocumentContext.h"

BridgeGeometry* installedBridgeGeometry() {
  return documentContext().find<BridgeGeometry>();
}

BridgeGeometry* installBridgeGeometry(BridgeGeometry* geometry) {
  return mutableDocumentContext().set<BridgeGeometry>(geometry);
}
