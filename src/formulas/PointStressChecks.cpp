/*
 * Keeps checks and labels in two vectors matched by index, so both change together.
 */
#include "formulas/PointStressChecks.h"

void PointStressChecks::addCheck(const ResultCheck& check, const std::string& label) {
  checks_.push_back(check);
  labels_.push_back(label);
}

void PointStressChecks::clear() {
  point_ = nullptr;
  checks_.clear();
  labels_.clear();
}
