/*
 * Turns the request name into four yes/no answers, one per test. "all" passes all four, "flex_all"
 * and "shear_all" two each; "flex_dat" passes only wantsFlexureData.
 */
#include "model/TransportBeamSpecCheck.h"

bool TransportBeamSpecCheck::wantsFlexureData() const {
  return request_ == "all" || request_ == "flex_all" || request_ == "flex_dat";
}

bool TransportBeamSpecCheck::wantsFlexureDesign() const {
  return request_ == "all" || request_ == "flex_all" || request_ == "flex_des";
}

bool TransportBeamSpecCheck::wantsShearData() const {
  return request_ == "all" || request_ == "shear_all" || request_ == "shear_dat";
}

bool TransportBeamSpecCheck::wantsShearDesign() const {
  return request_ == "all" || request_ == "shear_all" || request_ == "shear_des";
}
