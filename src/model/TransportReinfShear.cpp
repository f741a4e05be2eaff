/*
 * Stores the stirrup segments as four parallel vectors joined by index: addSegment appends to all
 * four and clearSegments empties all four, so their lengths agree.
 */
#include "model/TransportReinfShear.h"

#include "model/TransportSupport.h"

void TransportReinfShear::clearSegments() {
  segmentSpacings_.clear();
  segmentAv_.clear();
  segmentElasticModuli_.clear();
  segmentYieldStrengths_.clear();
}

// The summary values are not updated from the segments; they change only through their own
// setters.
void TransportReinfShear::addSegment(double spacing, double av, double elasticModulus, double yieldStrength) {
  segmentSpacings_.push_back(spacing);
  segmentAv_.push_back(av);
  segmentElasticModuli_.push_back(elasticModulus);
  segmentYieldStrengths_.push_back(yieldStrength);
}

double TransportReinfShear::getSegmentSpacing(int segment) const {
  // After two addSegment calls, 0 and 1 pass, while -1 or 2 raises.
  checkTransportIndex("TransportReinfShear", "segment", segment, segmentSpacings_.size());
  return segmentSpacings_[segment];
}

double TransportReinfShear::getSegmentAv(int segment) const {
  checkTransportIndex("TransportReinfShear", "segment", segment, segmentAv_.size());
  return segmentAv_[segment];
}

double TransportReinfShear::getSegmentElasticModulus(int segment) const {
  checkTransportIndex("TransportReinfShear", "segment", segment, segmentElasticModuli_.size());
  return segmentElasticModuli_[segment];
}

double TransportReinfShear::getSegmentYieldStrength(int segment) const {
  checkTransportIndex("TransportReinfShear", "segment", segment, segmentYieldStrengths_.size());
  return segmentYieldStrengths_[segment];
}
