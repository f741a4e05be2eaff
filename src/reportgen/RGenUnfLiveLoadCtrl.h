#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loads/MemberKind.h"
#include "report/ReportGenBase.h"

class BridgePoint;
class LiveLoadVehicle;
class LoadType;
class ReportChapter;

// The controlling unfactored live-load forces of every active vehicle at the span points (with
// the dynamic load allowance) or at the column points (without it), already multiplied by the
// lanes loaded at each point.
class RGenUnfLiveLoadCtrl : public ReportGenBase {
 public:
  explicit RGenUnfLiveLoadCtrl(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenUnfLiveLoadCtrl"; }

  void writeVehicle(ReportChapter& chapter, const LoadType& load, MemberKind memberKind) const;
  void writeSpanTables(ReportChapter& chapter, const LoadType& load, const LiveLoadVehicle& vehicle,
                       const std::vector<BridgePoint*>& points, bool withAllowance) const;
  void writeColumnTables(ReportChapter& chapter, const LoadType& load, const LiveLoadVehicle& vehicle,
                         const std::vector<BridgePoint*>& points, bool withAllowance) const;
};
