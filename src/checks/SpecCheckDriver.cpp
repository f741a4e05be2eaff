#include "checks/SpecCheckDriver.h"

#include "core/AppManager.h"
#include "prestress/PrestressLossManager.h"

void SpecCheckDriver::prepareChecks() {}

void SpecCheckDriver::runLossStressChecks() {
  // The loss manager computes its own stress checks.
  if (AppManager* manager = getAppManager()) {
    if (PrestressLossManager* losses = manager->getPrestressLossManager()) losses->checkStresses();
  }
}

void SpecCheckDriver::runPSStressChecks(const std::string& responseName) {
  (void)responseName;
}

void SpecCheckDriver::runSpecChecks() {}
