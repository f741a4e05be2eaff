#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class ReportChapter;

// The unfactored reactions of one load at the abutments: the superstructure's six force
// components at its first and last result points, for the ends of the bridge that are not bents.
// Temperature writes one table scaled by the rise and one by the drop, creep scales by the creep
// factor; prestress reads the secondary effects after the long-term losses from the loss manager.
class RGen6DOFabutReac : public ReportGenBase {
 public:
  explicit RGen6DOFabutReac(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGen6DOFabutReac"; }

 private:
  void writeTable(ReportChapter& chapter, double scale) const;
};
