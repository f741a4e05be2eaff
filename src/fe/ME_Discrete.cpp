/*
 * Lists a member's cross sections below the base printout; a null section prints an empty name and
 * a missing position prints 0.
 */
#include "fe/ME_Discrete.h"

#include <ostream>

#include "fe/FE_CrossSection.h"

void ME_Discrete::print(std::ostream& os) const {
  ME_Element::print(os);
  os << "   Sets of cross sectional properties " << '\n';
  for (std::size_t i = 0; i < sections_.size(); ++i)
    os << "     Cross Section : " << (sections_[i] ? sections_[i]->getName() : std::string())
       << " at location : " << (i < positions_.size() ? positions_[i] : 0.0) << '\n';
  os << '\n';
}
