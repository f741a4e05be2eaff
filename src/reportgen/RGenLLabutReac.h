#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"

class BridgePoint;
class LiveLoadVehicle;
class LoadCase;
class LoadType;
class ReportChapter;

// The unfactored live-load reactions of one lane without dynamic load allowance at the two
// abutments, read from the superstructure's live-load envelope at its first and last points:
// three grouped tables per vehicle, or one table per span load case with the truck and lane
// behind each value.
class RGenLLabutReac : public ReportGenBase {
 public:
  explicit RGenLLabutReac(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenLLabutReac"; }

  void writeControllingTables(ReportChapter& chapter, const LoadType& load, const LiveLoadVehicle& vehicle,
                              const std::vector<LoadCase*>& cases, const std::vector<BridgePoint*>& points,
                              const std::vector<std::string>& names) const;
  void writeLoadCaseTable(ReportChapter& chapter, const LoadType& load, const LiveLoadVehicle& vehicle,
                          const LoadCase& loadCase, const std::vector<BridgePoint*>& points,
                          const std::vector<std::string>& names) const;
};
