/*
 * Turns a tested value and its limit into a stored status. The ratio checks go through storeRatio
 * and then compare the ratio with 1 within the tolerance, while checkStress compares signed
 * numbers directly and stores their distance. The setters record an outcome decided elsewhere and
 * leave the numbers alone.
 */
#include "formulas/ResultCheck.h"

#include <cmath>
#include <limits>
#include <utility>

ResultCheck::ResultCheck(std::string name) : name_(std::move(name)) {}

void ResultCheck::reset() {
  status_ = NotChecked;
  remark_.clear();
  value_ = 0.0;
  limit_ = 0.0;
  ratio_ = 0.0;
  difference_ = 0.0;
}

void ResultCheck::setNG(const std::string& remark) {
  remark_ = remark;
  status_ = NG;
}

void ResultCheck::setOK(const std::string& remark) {
  remark_ = remark;
  status_ = OK;
}

void ResultCheck::setNotApplicable(const std::string& remark) {
  remark_ = remark;
  status_ = NotApplicable;
}

void ResultCheck::storeRatio(double value, double limit) {
  value_ = value;
  limit_ = limit;
  // Nothing tested against nothing has no ratio; anything against nothing is as far off as a
  // finite number goes. A report must never show NaN or infinity.
  if (limit == 0.0)
    ratio_ = value == 0.0 ? 0.0 : std::numeric_limits<double>::max();
  else
    ratio_ = std::fabs(value / limit);
}

bool ResultCheck::checkMinRatio(double value, double limit) {
  storeRatio(value, limit);
  // Zero against zero has ratio 0 and fails here, though it passes checkMaxRatio. At the default
  // tolerance 0.999995 passes and 0.9999 fails.
  status_ = ratio_ >= 1.0 - tolerance_ ? OK : NG;
  return status_ == OK;
}

bool ResultCheck::checkMaxRatio(double value, double limit) {
  storeRatio(value, limit);
  status_ = ratio_ <= 1.0 + tolerance_ ? OK : NG;
  return status_ == OK;
}

bool ResultCheck::checkStress(double stress, double stressLimit) {
  value_ = stress;
  limit_ = stressLimit;
  // Clears a ratio left by an earlier check, since this one sets none.
  ratio_ = 0.0;
  difference_ = std::fabs(stress - stressLimit);
  status_ = NG;
  if ((stressLimit > 0.0 && stress <= stressLimit) || (stressLimit <= 0.0 && stress >= stressLimit))
    status_ = OK;
  return status_ == OK;
}
