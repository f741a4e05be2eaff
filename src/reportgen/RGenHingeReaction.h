#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class ReportChapter;
class Span;

// The unfactored shear each in-span hinge carries under dead load, added dead load and prestress,
// span by span, as the hinge-curl results of the load manager hold it.
class RGenHingeReaction : public ReportGenBase {
 public:
  explicit RGenHingeReaction(ResultInfo* item) : ReportGenBase(item) {}

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenHingeReaction"; }

  void writeHingeTable(ReportChapter& chapter, Span& span) const;
};
