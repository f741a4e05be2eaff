#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class BridgeObject;
class ReportChapter;

// The joint displacements of one load in global coordinates: a table of the three translations
// and three rotations at the result nodes of every span, then of every bent column. The
// structural model solves temperature and creep for a unit temperature change, so their values
// are scaled here: temperature once by the rise and once by the drop, creep by the creep factor.
// A tendon's displacements come from the loss manager, for its jacking force before or after the
// long-term losses.
class RGen6DOFdisp : public ReportGenBase {
 public:
  explicit RGen6DOFdisp(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGen6DOFdisp"; }

  // Requests the member's displacements and appends its table, values times scale.
  void writeMemberTable(ReportChapter& chapter, BridgeObject& member, double scale) const;

 private:
  void writeMemberTables(ReportChapter& chapter, double scale) const;
};
