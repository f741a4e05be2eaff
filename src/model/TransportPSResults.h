#pragma once

#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "model/TransportSupport.h"

class BridgePoint;
class PointStressChecks;

// The prestress stress-check results at a point (ProviderKind::codeChecks); null where there are none.
class TransportPSResults : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportPSResults"; }

  void setPoint(BridgePoint* point);
  std::vector<BridgePoint*> getPoints() const { return points_.points(); }
  // At the first index holding the point; false (nothing stored) for a point not in the list.
  bool setResult(const BridgePoint* point, PointStressChecks* result);
  // The result of the first point; raises std::out_of_range when the record has no point.
  PointStressChecks* getResult() const;

 private:
  TransportPointIndex points_;
  std::vector<PointStressChecks*> results_;
};
