/*
 * Holds the flag conversion and the printout of one field's DOFs, where a nonzero integer,
 * negative ones too, marks a DOF as SPEC.
 */
#include "fe/FE_FieldDOFs.h"

#include <ostream>

void FE_FieldDOFs::setFlags(const std::vector<int>& flags) {
  flags_.assign(flags.size(), false);
  for (std::size_t k = 0; k < flags.size(); ++k) flags_[k] = flags[k] != 0;
}

void FE_FieldDOFs::print(std::ostream& os) const {
  switch (fieldID_) {
    case 0:
      os << "     DISPLACEMENT field DOFs : ";
      break;
    case 1:
      os << "     ROTATION field DOFs : ";
      break;
    case 2:
      os << "     PRESSURE field DOFs : ";
      break;
    default:
      os << "     UNKNOWN field ID -- " << fieldID_;
      break;
  }
  os << '\n';
  for (std::size_t k = 0; k < flags_.size(); ++k) {
    os << (flags_[k] ? "SPEC : " : "FREE : ");
    // The two lists may differ in length: a flag without a value prints its label alone.
    if (k < values_.size()) os << values_[k];
    os << "  ";
  }
  os << '\n';
}
