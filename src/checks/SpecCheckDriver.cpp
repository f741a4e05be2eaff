#include "checks/SpecCheckDriver.h"

#include "core/DocumentContext.h"
#include "prestress/PrestressLossManager.h"

void SpecCheckDriver::prepareChecks() {}

void SpecCheckDriver::runLossStressChecks() {
  // The loss manager computes its own stress checks.
  if (PrestressLossManager* losses = documentContext().prestressLossManager()) losses->checkStresses();
}

void SpecCheckDriver::runPSStressChecks(const std::string& responseName) {
  (void)responseName;
}

void SpecCheckDriver::runSpecChecks() {}
