#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

// The chapter of an item whose report the program does not write yet: its title and a line that
// says so, so that a selected item never vanishes from the report unannounced.
class RGenUnderConstruction : public ReportGenBase {
 public:
  explicit RGenUnderConstruction(ResultInfo* item) : ReportGenBase(item) {}

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenUnderConstruction"; }
};
