/*
 * Keeps copies of the shear results and stirrup design of each girder of one skewed section, and
 * builds the ShearResults it returns on pointers into its own arrays.
 */
#include "checks/ShearSkewResults.h"

ShearSkewResults& ShearSkewResults::operator=(const ShearSkewResults& other) {
  if (this == &other) return *this;
  ShearSkewResultsBase::operator=(other);
  point_ = other.point_;
  designs_ = other.designs_;
  results_ = other.results_;
  present_ = other.present_;
  return *this;
}

void ShearSkewResults::setGirder(const ShearCheckResults& results, const ShearDesignInfo& design, int girder,
                                 bool present) {
  if (!isGirder(girder)) return;
  results_[girder] = results;
  designs_[girder] = design;
  present_[girder] = present;
}

const ShearDesignInfo* ShearSkewResults::getDesignInfo(int girder) const {
  return isGirder(girder) ? &designs_[girder] : nullptr;
}

ShearResults ShearSkewResults::getShearResults(int girder) const {
  // An index out of range or a girder not marked present still yields a ShearResults, with a false
  // flag and null records.
  if (!isGirder(girder) || !present_[girder]) return ShearResults(point_, false, nullptr, nullptr);
  return ShearResults(point_, true, &results_[girder], &designs_[girder]);
}
