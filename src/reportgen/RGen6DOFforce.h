#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class BridgeObject;
class ReportChapter;

// The member forces of one load at the result points: a table of the six components for every
// span and every bent column, or for the spans only, or the columns only, as the item says.
// Temperature writes its tables once scaled by the rise and once by the drop, creep scaled by the
// creep factor; a tendon's forces come from the loss manager for its jacking force.
class RGen6DOFforce : public ReportGenBase {
 public:
  explicit RGen6DOFforce(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGen6DOFforce"; }

  // Requests the forces at the member's points and appends its table, using the current scale.
  void writeMemberTable(ReportChapter& chapter, BridgeObject& member) const;

 private:
  void writeMemberTables(ReportChapter& chapter) const;

  bool spans_ = true;
  bool columns_ = true;
  double scaleFactor_ = 1.0;
};
