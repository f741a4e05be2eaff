#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class BridgePoint;
class ReportChapter;

// The six influence lines of every span and column result point: the ordinates for a unit load
// at each position along the superstructure, for comparison with lines drawn by hand.
class RGenInfluence : public ReportGenBase {
 public:
  explicit RGenInfluence(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenInfluence"; }

  void writePointTable(ReportChapter& chapter, BridgePoint& point) const;
};
