#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"

class BridgePoint;
class InfluenceLoader;
class LaneLoad;
class LiveLoadVehicle;
class LoadCase;
class LoadType;
class LongTruck;
class ReportChapter;
class UnfactoredLoad;

// The span shears and moments of the dead load, the added dead load and every vehicle in fixed
// units (N and N·m, or lb and lb·ft), laid out for a side-by-side comparison with another
// program's report.
class RGenQCon : public ReportGenBase {
 public:
  explicit RGenQCon(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenQCon"; }

  void writeDeadLoadTable(ReportChapter& chapter, const std::string& kind) const;
  void writeLiveLoadTables(ReportChapter& chapter, const LiveLoadVehicle& vehicle, const LoadType& load);
  void writeEnvelopeEntryTable(ReportChapter& chapter, const LiveLoadVehicle& vehicle, int entry);

  // The truck and lane values of the case's envelope with the allowance; found is false when the
  // result has neither.
  static double getControllingValue(const LoadCase& loadCase, const UnfactoredLoad* result, bool& found);
  // The lane and the truck placed for the extreme of the loader's lines (component 1 or 5, sign
  // '+' or '-'); found is false without either.
  static double computeMovingLoadExtreme(LongTruck* truck, LaneLoad* lane, InfluenceLoader& loader,
                                         int component, char sign, bool neglectAxles, bool& found);

 private:
  struct Lines {
    std::vector<double> positions;
    std::vector<std::vector<double>> ordinates;
  };
  // Each point's influence lines, asked once per chapter whatever the number of entries.
  const Lines& linesAt(BridgePoint& point);
  std::map<const BridgePoint*, Lines> lines_;
};
