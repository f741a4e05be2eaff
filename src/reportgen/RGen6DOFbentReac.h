#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"

class Bent;
class ReportChapter;

// The unfactored reactions of one load at the bents: the six components summed over the bottoms
// and over the tops of each bent's columns, as the load analysis keeps them. Temperature writes a
// second table for the drop, which the stored reactions (those of the rise) cannot give: it sums
// the columns' end forces of the unit temperature change times the drop.
class RGen6DOFbentReac : public ReportGenBase {
 public:
  explicit RGen6DOFbentReac(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGen6DOFbentReac"; }

 private:
  // The sums at the column bottoms and tops; empty lists where nothing answers.
  struct EndSums {
    std::vector<double> bottoms;
    std::vector<double> tops;
  };
  EndSums storedReactions(Bent& bent) const;
  EndSums temperatureDropReactions(const Bent& bent) const;
  void writeTable(ReportChapter& chapter, bool temperatureDrop) const;
};
