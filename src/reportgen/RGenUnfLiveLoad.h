#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loads/MemberKind.h"
#include "report/ReportGenBase.h"

class BridgePoint;
class LiveLoadVehicle;
class LoadCase;
class LoadType;
class ReportChapter;

// The unfactored live-load forces of one vehicle per lane, case by case, at the span points or
// the column points, with the truck and lane placements behind each value.
class RGenUnfLiveLoad : public ReportGenBase {
 public:
  explicit RGenUnfLiveLoad(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenUnfLiveLoad"; }

  void writeVehicle(ReportChapter& chapter, const LoadType& load, MemberKind memberKind) const;
  void writeDetailTable(ReportChapter& chapter, const LoadType& load, const LoadCase& loadCase,
                        const LiveLoadVehicle& vehicle, const std::vector<BridgePoint*>& points,
                        bool withAllowance) const;
};
