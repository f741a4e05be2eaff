#pragma once

#include <array>
#include <string>

#include "checks/TransformedSection.h"
#include "formulas/ResultCheck.h"

// A stress-range check: the range between the largest and the least stress of the fatigue load
// against the allowed range, with the transformed sections (kinds 0, 1, 2) the stresses came from.
class FatigueCheck : public ResultCheck {
 public:
  explicit FatigueCheck(std::string name = std::string());

  void reset() override;

  // Stores the stresses and runs the demand test of the range against the allowed range.
  bool setStressRange(double maxStress, double minStress, double allowedRange);

  double getMaxStress() const { return maxStress_; }
  double getMinStress() const { return minStress_; }
  double getStressRange() const { return stressRange_; }
  double getAllowedRange() const { return allowedRange_; }
  const TransformedSection& getSection(int index) const { return sections_.at(index); }
  TransformedSection& getSection(int index) { return sections_.at(index); }

 private:
  std::array<TransformedSection, 3> sections_{};
  double maxStress_ = 0.0;
  double minStress_ = 0.0;
  double stressRange_ = 0.0;
  double allowedRange_ = 0.0;
};
