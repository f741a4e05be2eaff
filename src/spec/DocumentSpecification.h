#pragma once

#include "sections/SpecificationServices.h"

// The materials' view of the design specification: every call goes to the specification of the
// open document (documentContext()), whichever object that is at the time.
class DocumentSpecification : public SpecificationServices {
 public:
  bool isChangeApplied() const override;
  double calcShearModulus(double elasticModulus, double poissonsRatio) const override;
  void calcConcreteDensity(double fc, double& density, double& unitWeight,
                           std::string& message) const override;
  double calcConcreteModulus(double density, double unitWeight, double fc,
                             std::string& message) const override;
  double calcModulusOfRupture(double fc) const override;
  std::vector<int> getBarSizes(int unitSystem) const override;
  void lookupRebar(int unitSystem, const std::string& kind, int& barSize, double& area,
                   double& nominalDiameter, double& outsideDiameter) const override;
  int convertBarSize(int barSize, int toSystem) const override;
  int convertBarSize(int barSize, int fromSystem, int toSystem) const override;
};
