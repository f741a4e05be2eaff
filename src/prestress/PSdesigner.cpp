#include "prestress/PSdesigner.h"

void PSdesigner::design() {}

int PSdesigner::getStepCount() const {
  return 0;
}

// Nothing to design is nothing that failed.
bool PSdesigner::isDesignSuccessful() const {
  return true;
}

// A designer that designs nothing leaves every check as it is.
bool PSdesigner::isDesignCheckActive(const std::string&, const std::string&, const BridgePoint&) const {
  return true;
}
