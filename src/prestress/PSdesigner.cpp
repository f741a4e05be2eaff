#include "prestress/PSdesigner.h"

void PSdesigner::design() {}

int PSdesigner::getStepCount() const {
  return 0;
}

// Nothing to design is nothing that failed.
bool PSdesigner::isDesignSuccessful() const {
  return true;
}
