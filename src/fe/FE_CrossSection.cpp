/*
 * Prints cross sections and the section sets that refer to them. The beam version writes the base
 * heading first and then its own properties.
 */
#include "fe/FE_CrossSection.h"

#include <ostream>

void FE_CrossSection::print(std::ostream& os) const {
  os << '\n' << "Cross Section ID number: " << name_ << '\n';
}

void FE_CrossSectionBeam::print(std::ostream& os) const {
  FE_CrossSection::print(os);
  // The torsion constant is listed before the bending inertias.
  os << "   Area: " << area_ << '\n'
     << "   Moments of Inertia (wrt local axes): " << '\n'
     << "      Torsion about x-axis: " << torsion_ << '\n'
     << "      Bending about y-axis: " << IYY_ << '\n'
     << "      Bending about z-axis: " << IZZ_ << '\n'
     << '\n';
}

// A set without a cross section prints an empty name, so the null pointer is tested before it is
// followed.
std::ostream& operator<<(std::ostream& os, const FE_SectionProps& set) {
  os << " Section Properties at location X = " << set.getLocation() << '\n'
     << "    Cross Section : " << (set.getCrossSection() ? set.getCrossSection()->getName() : std::string())
     << '\n'
     << '\n';
  return os;
}
