#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class BridgeFrame;
class ReportChapter;
class ResultCheck;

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

  // The decimals a check's row is printed with, its values times factor: the column's, or up to
  // four more where the check fails while its actual value and its limit would print alike (a
  // tension of 0.002 ksi where none is allowed), so that the row shows why it fails.
  static int rowDecimals(const ResultCheck& check, double factor, int decimals);

 private:
  std::unique_ptr<ReportChapter> chapter_;
};
