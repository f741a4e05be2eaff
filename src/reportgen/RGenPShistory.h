#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class ReportChapter;

// How the prestress design reached its jacking forces and concrete strengths: the design
// summary, then every trial of every designed frame with the check that decided it, each stage
// closed by the values it found or its failure. Offered from the jacking-force stage on, so a
// failed design can be read here too.
class RGenPShistory : public ReportGenBase {
 public:
  explicit RGenPShistory(ResultInfo* item);
  ~RGenPShistory() override;

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenPShistory"; }

  void writeDesignSummary();
  void writeDesignHistory();

 private:
  std::unique_ptr<ReportChapter> chapter_;
};
