#pragma once

#include <string>
#include <utility>

#include "formulas/ResultCheck.h"

// Flexural strength against one load combination.
class StrengthCheck : public ResultCheck {
 public:
  explicit StrengthCheck(std::string name = std::string(), bool extremeEvent = false);

  // The extreme-event flag belongs to the combination, so it survives a reset.
  void reset() override;

  void setFactoredMoment(double moment) { factoredMoment_ = moment; }
  double getFactoredMoment() const { return factoredMoment_; }
  void setResistanceFactor(double phi) { resistanceFactor_ = phi; }
  double getResistanceFactor() const { return resistanceFactor_; }
  bool isExtremeEvent() const { return extremeEvent_; }
  // The rule of the minimum flexural moment when it replaced Mu ("1.2 Mcr", "4/3 Mu"); else empty.
  void setControlText(std::string text) { controlText_ = std::move(text); }
  std::string getControlText() const { return controlText_; }

 private:
  double factoredMoment_ = 0.0;
  double resistanceFactor_ = 0.0;
  bool extremeEvent_ = false;
  std::string controlText_;
};
