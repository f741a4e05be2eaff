#pragma once

#include "model/ShearResults.h"

class BridgePoint;

// What the shear transport reads of the shear results of a skewed check section (up to three
// girders, 0 to 2). The check driver's ShearSkewResults implements it.
class ShearSkewResultsBase {
 public:
  ShearSkewResultsBase() = default;
  ShearSkewResultsBase(const ShearSkewResultsBase&) = default;
  ShearSkewResultsBase& operator=(const ShearSkewResultsBase&) = default;
  virtual ~ShearSkewResultsBase() = default;

  virtual BridgePoint* getPoint() const = 0;
  // The girder's results; a girder that was not checked, or an index outside 0 to 2, gives a
  // record without results.
  virtual ShearResults getShearResults(int girder) const = 0;
};
