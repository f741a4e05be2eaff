/*
 * Swaps the user's units in the current manager, forwards and back through apply. The old values
 * are read on construction, so the command must be made before the units change.
 */
#include "app/UnitsCmd.h"

#include "core/AppManager.h"

namespace {

UnitsCfg currentUnits() {
  const AppManager* manager = getAppManager();
  if (manager && manager->getUnitsCfg()) return *manager->getUnitsCfg();
  return UnitsCfg(UnitsCfg::kPresetSI);
}

int currentUnitSystem() {
  const AppManager* manager = getAppManager();
  return manager ? manager->getUserUnitSystem() : 0;
}

}  // namespace

UnitsCmd::UnitsCmd(const UnitsCfg& newUnits) : UnitsCmd(newUnits, currentUnitSystem()) {}

UnitsCmd::UnitsCmd(const UnitsCfg& newUnits, int newUnitSystem)
    : BridgeCmd(kUnitsMask),
      newUnits_(newUnits),
      oldUnits_(currentUnits()),
      newUnitSystem_(newUnitSystem),
      oldUnitSystem_(currentUnitSystem()) {}

void UnitsCmd::execute() {
  apply(newUnits_, newUnitSystem_);
}

void UnitsCmd::undo() {
  apply(oldUnits_, oldUnitSystem_);
}

void UnitsCmd::apply(const UnitsCfg& units, int unitSystem) {
  AppManager* manager = getAppManager();
  if (!manager) return;
  manager->setUnitsCfg(units);
  // The test uses the members, not the argument, so execute and undo agree on whether the system
  // is touched.
  if (newUnitSystem_ != oldUnitSystem_) manager->setUserUnitSystem(unitSystem);
}
