/*
 * Stores and prints member end releases, with the flags and magnitudes replaced together so that
 * entry k of one belongs to entry k of the other.
 */
#include "fe/FE_ForceRelease.h"

#include <ostream>

#include "fe/FE_Error.h"
#include "fe/ME_Element.h"

void FE_ForceRelease::setRelease(const std::vector<bool>& flags, const std::vector<double>& magnitudes) {
  if (flags.size() != magnitudes.size())
    throw FE_Error("Force release flags and magnitudes differ in length");
  flags_ = flags;
  magnitudes_ = magnitudes;
}

void FE_ForceRelease::print(std::ostream& os) const {
  FE_Constraint::print(os);
  os << "   Number of Elements in CR : " << metas_.size() << '\n' << "   Global Element IDs : ";
  for (const ME_Element* m : metas_) os << "  " << m->getName();
  os << '\n'
     << "   Force Release Flags (REL = released; UNC = unchanged) for Nodal DOFs (assoc. magitude in parantheses): "
     << '\n'
     << "   ";
  // Indexing magnitudes_ by the flag count relies on the equal lengths that setRelease enforces.
  for (std::size_t k = 0; k < flags_.size(); ++k)
    os << (flags_[k] ? "  REL" : "  UNC") << " (" << magnitudes_[k] << ")";
  os << '\n' << '\n';
}
