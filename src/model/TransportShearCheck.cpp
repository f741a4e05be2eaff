/*
 * Filters the stored results by kind and location and returns copies in a new vector.
 */
#include "model/TransportShearCheck.h"

#include "model/ShearSkewResultsBase.h"

std::vector<ShearResults> TransportShearCheck::getShearResults(int kind, int girder,
                                                               const BridgePoint* location) const {
  std::vector<ShearResults> selected;
  // The girder number plays no part for the full-width results.
  if (kind == 0) {
    for (const ShearResults& results : results_)
      if (location == nullptr || results.getPoint() == location) selected.push_back(results);
  } else if (kind == 1) {
    for (const ShearSkewResultsBase* skew : skewResults_) {
      // A null entry is passed over before its point is read.
      if (skew == nullptr) continue;
      if (location == nullptr || skew->getPoint() == location)
        selected.push_back(skew->getShearResults(girder));
    }
  }
  return selected;
}
