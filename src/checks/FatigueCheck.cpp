/*
 * Keeps the stresses of one fatigue check and judges their range, largest minus least, against the
 * allowed range; reset zeroes them and numbers the three sections 0, 1, 2.
 */
#include "checks/FatigueCheck.h"

#include <utility>

FatigueCheck::FatigueCheck(std::string name) : ResultCheck(std::move(name)) {}

void FatigueCheck::reset() {
  ResultCheck::reset();
  maxStress_ = minStress_ = stressRange_ = allowedRange_ = 0.0;
  for (int kind = 0; kind < 3; ++kind) sections_[kind].setKind(kind);
}

bool FatigueCheck::setStressRange(double maxStress, double minStress, double allowedRange) {
  maxStress_ = maxStress;
  minStress_ = minStress;
  stressRange_ = maxStress - minStress;
  allowedRange_ = allowedRange;
  return checkMaxRatio(stressRange_, allowedRange_);
}
