#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class ReportChapter;
class Span;

// The camber of every span at its quarter points, with the unfactored dead-load, added-dead-load
// and prestress displacements it is made of, printed positive for a downward deflection, and the
// notes on how camber is formed.
class RGenCamber : public ReportGenBase {
 public:
  explicit RGenCamber(ResultInfo* item) : ReportGenBase(item) {}

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenCamber"; }

  void writeCamberTable(ReportChapter& chapter, Span& span) const;
};
