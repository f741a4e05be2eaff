#pragma once

#include <array>

#include "checks/ShearCheckResults.h"
#include "checks/ShearDesignInfo.h"
#include "model/ShearSkewResultsBase.h"

class BridgePoint;

// The shear results of the girders (0, 1, 2) of one skewed check section, each with its own
// stirrup design.
class ShearSkewResults : public ShearSkewResultsBase {
 public:
  explicit ShearSkewResults(BridgePoint* point = nullptr) : point_(point) {}
  ShearSkewResults(const ShearSkewResults&) = default;
  ShearSkewResults& operator=(const ShearSkewResults& other);
  ~ShearSkewResults() override = default;

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const override { return point_; }

  // Keeps copies; a girder outside 0 to 2 is ignored.
  void setGirder(const ShearCheckResults& results, const ShearDesignInfo& design, int girder, bool present);
  // Null for a girder outside 0 to 2.
  const ShearDesignInfo* getDesignInfo(int girder) const;
  ShearResults getShearResults(int girder) const override;

 private:
  static bool isGirder(int girder) { return girder >= 0 && girder < 3; }

  BridgePoint* point_ = nullptr;  // not owned
  // The records handed out through getShearResults are the reports' to read; the handle stays
  // const, the data do not.
  mutable std::array<ShearDesignInfo, 3> designs_;
  mutable std::array<ShearCheckResults, 3> results_;
  std::array<bool, 3> present_{false, false, false};
};
