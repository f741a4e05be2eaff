#pragma once

#include <vector>

#include "fe/ME_Element.h"

class FE_CrossSection;

// A member with cross sections at positions along it (member x of each section).
class ME_Discrete : public ME_Element {
 public:
  ME_Discrete() : ME_Element(kDiscreteElement) {}

  void addElement(FE_Element* element) override { appendElement(element); }
  void applyElementLoad(FE_ElementLoad*, int) override {}
  FE_Matrix getEndForces() const override { return FE_Matrix(); }
  void printResults(std::ostream&) const override {}
  void print(std::ostream& os) const override;
  // One row per load case: Fx, Fy, Fz, Mx, My, Mz at a point in member coordinates.
  virtual FE_Matrix calcResultantAtX(const FE_Vector3D&, const FE_LoadCases&) const { return FE_Matrix(); }

  void addCrossSection(const FE_CrossSection* section) { sections_.push_back(section); }
  const std::vector<const FE_CrossSection*>& getCrossSections() const { return sections_; }
  int getSectionCount() const { return static_cast<int>(sections_.size()); }
  void setSectionPositions(const std::vector<double>& positions) { positions_ = positions; }
  std::vector<double> getSectionPositions() const { return positions_; }

 protected:
  explicit ME_Discrete(int type) : ME_Element(type) {}

 private:
  std::vector<const FE_CrossSection*> sections_;
  std::vector<double> positions_;
};
