#pragma once

#include "fe/ME_Element.h"

// A rigid link between two nodes (one penalty element); member loads on it are ignored.
class ME_Link : public ME_Element {
 public:
  ME_Link() : ME_Element(kPenLinkElement) {}

  void addElement(FE_Element* element) override;
  void applyElementLoad(FE_ElementLoad*, int) override {}
  FE_Matrix getEndForces() const override { return FE_Matrix(); }
  void printResults(std::ostream& os) const override;
  void print(std::ostream& os) const override;

 private:
  double penalty_ = 1.0e14;
};
