/*
 * Resets a face for reuse, wholly or just its check lists; the formula family survives both.
 */
#include "checks/FlexureFaceResults.h"

void FlexureFaceResults::clear() {
  point_ = nullptr;
  face_ = 0;
  section_.clear();
  capacity_.reset();
  extremeEvent_ = false;
  clearChecks();
}

void FlexureFaceResults::clearChecks() {
  strengthChecks_.clear();
  moreStrengthChecks_.clear();
  serviceChecks_.clear();
  fatigueChecks_.clear();
}
