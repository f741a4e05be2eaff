#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class ReportChapter;

// The points of no movement of the superstructure frames: the span each lies in and its distance
// from that span's start, as the analysis found them while it prepared the model.
class RGenPntNoMove : public ReportGenBase {
 public:
  explicit RGenPntNoMove(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenPntNoMove"; }

  void writePointTable(ReportChapter& chapter) const;
};
