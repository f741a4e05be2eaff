/*
 * Resets a strength record in two steps: the base result first, then its own moment, factor and
 * rule text.
 */
#include "formulas/StrengthCheck.h"

#include <utility>

StrengthCheck::StrengthCheck(std::string name, bool extremeEvent)
    : ResultCheck(std::move(name)), extremeEvent_(extremeEvent) {}

void StrengthCheck::reset() {
  ResultCheck::reset();
  factoredMoment_ = 0.0;
  resistanceFactor_ = 0.0;
  controlText_.clear();
}
