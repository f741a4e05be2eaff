/*
 * Adds and scales response records, keeping the total value and the per-axle lists in step.
 */
#include "spec/TruckResponse.h"

TruckResponse TruckResponse::operator+(const TruckResponse& other) const {
  TruckResponse sum(*this);
  sum.value += other.value;
  sum.axleResponses.insert(sum.axleResponses.end(), other.axleResponses.begin(), other.axleResponses.end());
  sum.axlePositions.insert(sum.axlePositions.end(), other.axlePositions.begin(), other.axlePositions.end());
  sum.axleCounted.insert(sum.axleCounted.end(), other.axleCounted.begin(), other.axleCounted.end());
  return sum;
}

void TruckResponse::applyFactor(double newFactor) {
  factored = true;
  // Factors multiply up in the value but not here: 1.5 and then 2.0 scale it by 3.0 and leave 2.0.
  factor = newFactor;
  value *= newFactor;
  for (double& response : axleResponses) response *= newFactor;
}
