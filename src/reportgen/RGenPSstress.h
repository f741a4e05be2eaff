#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class BridgeFrame;
class ReportChapter;

// The concrete stress checks of the prestress at every result point of every frame: temporary
// stresses before the losses and service stresses after them, as the code checks left them,
// after a legend of the checks and the loads they combine.
class RGenPSstress : public ReportGenBase {
 public:
  explicit RGenPSstress(ResultInfo* item);
  ~RGenPSstress() override;

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenPSstress"; }

  // One table of the frame's points that have results; nothing when none has.
  void writeFrameStressChecks(const BridgeFrame& frame);

 private:
  std::unique_ptr<ReportChapter> chapter_;
};
