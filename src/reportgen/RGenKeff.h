#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class ReportChapter;

// The effective-length factors of the bent columns along the bridge, unbraced and braced, as the
// analysis stored them in the columns while it prepared the model.
class RGenKeff : public ReportGenBase {
 public:
  explicit RGenKeff(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenKeff"; }

  void writeKFactorTable(ReportChapter& chapter) const;
};
