#pragma once

#include <string>
#include <vector>

// What the materials use of the document's design specification. The specification lives above
// this layer: the application root installs the implementation that answers for the open
// document's specification.
class SpecificationServices {
 public:
  static constexpr const char* kServiceName = "design specification";

  virtual ~SpecificationServices() = default;

  // True while an applied change of type or units still has to be followed by its dependants.
  virtual bool isChangeApplied() const = 0;
  // E / (2 (1 + nu)).
  virtual double calcShearModulus(double elasticModulus, double poissonsRatio) const = 0;
  // Density and unit weight (internal units) that the modulus formulas use for strength f'c;
  // message receives a warning when the strength lies outside the formula's range.
  virtual void calcConcreteDensity(double fc, double& density, double& unitWeight,
                                   std::string& message) const = 0;
  // Elastic modulus of concrete (internal units).
  virtual double calcConcreteModulus(double density, double unitWeight, double fc,
                                     std::string& message) const = 0;
  virtual double calcModulusOfRupture(double fc) const = 0;

  // The bar sizes of a unit system's catalogue (0 SI, 1 US), in catalogue order.
  virtual std::vector<int> getBarSizes(int unitSystem) const = 0;
  // kind "B" takes the row of barSize; "A" the row within 1 % of area, "D" the row within 1 % of
  // the nominal diameter, otherwise size 0 and a round bar. Values in internal units.
  virtual void lookupRebar(int unitSystem, const std::string& kind, int& barSize, double& area,
                           double& nominalDiameter, double& outsideDiameter) const = 0;
  // The same bar in the target system: a size of the target list stays, one only in the other
  // list is converted, 0 for a size in neither.
  virtual int convertBarSize(int barSize, int toSystem) const = 0;
  // The bar of the source system's list in the target system; 0 when the source has no such size.
  virtual int convertBarSize(int barSize, int fromSystem, int toSystem) const = 0;
};

// Installs the process-wide services, or removes them with null. Not owned.
void installSpecificationServices(SpecificationServices* services);
// The installed services; reports a programmer error when none are installed.
SpecificationServices& specificationServices();
