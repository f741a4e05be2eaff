/*
 * Scales a response in place: factors 2 and 3 leave value sixfold, factor 3.
 */
#include "spec/LaneResponse.h"

void LaneResponse::applyFactor(double newFactor) {
  factored = true;
  factor = newFactor;
  value *= newFactor;
}
