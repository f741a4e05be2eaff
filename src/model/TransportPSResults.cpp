/*
 * Pairs a point with its stress-check result by index. setPoint comes first: it makes the single
 * slot, null again, that setResult fills and getResult reads.
 */
#include "model/TransportPSResults.h"

void TransportPSResults::setPoint(BridgePoint* point) {
  points_.assign({point});
  results_.assign(1, nullptr);
}

bool TransportPSResults::setResult(const BridgePoint* point, PointStressChecks* result) {
  const int i = points_.find(point);
  if (i == TransportPointIndex::kNotFound) return false;
  results_[i] = result;
  return true;
}

PointStressChecks* TransportPSResults::getResult() const {
  checkTransportIndex("TransportPSResults", "point", 0, results_.size());
  return results_[0];
}
