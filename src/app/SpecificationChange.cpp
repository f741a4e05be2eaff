/*
 * Moves a model to another design code or unit system in two passes of the manager, one on each
 * side of storing the new values.
 */
#include "app/SpecificationChange.h"

#include "app/BridgeDoc.h"
#include "core/AppManager.h"
#include "spec/Specification.h"

bool changeSpecification(AppManager& manager, int type, int unit) {
  Specification& specification = *manager.getSpecification();
  const bool typeChanged = type != specification.getSpecType();
  const bool unitChanged = unit != specification.getSpecUnit();
  if (!typeChanged && !unitChanged) return false;
  // Must precede the first pass; the argument is false when only the units change.
  specification.markChangePending(typeChanged);
  manager.applySpecificationChange();
  specification.applyChange(type, unit);
  manager.applySpecificationChange();
  specification.resetChange();
  return true;
}

bool changeSpecification(BridgeDoc& document, int type, int unit) {
  if (!changeSpecification(document.getAppManager(), type, unit)) return false;
  document.notifyModelChanged();
  return true;
}
