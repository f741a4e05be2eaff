/*
 * Writes a heading line for a constraint's type code; a code outside the four known ones, such as
 * the initial 4, gives an error line with its number.
 */
#include "fe/FE_Constraint.h"

#include <ostream>

void FE_Constraint::print(std::ostream& os) const {
  switch (type_) {
    case kPrescribed:
      os << " Prescribed Displacement Constraint\n";
      break;
    case kBoundarySpring:
      os << " Boundary Spring\n";
      break;
    case kForceRelease:
      os << " Element Force Release\n";
      break;
    case kNodalLoad:
      os << " Concentrated Nodal Load\n";
      break;
    default:
      os << " ERROR -- Unknown Constraint Type : " << type_ << '\n';
      break;
  }
}
