/*
 * Turns a creep strain into a multiplier for unit-temperature results, scanning the materials anew
 * at each call.
 */
#include "loadanalysis/CreepFactor.h"

#include "model/BridgeModelInput.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"

double creepExpansionCoefficient(const BridgeModelInput* input) {
  if (input == nullptr) return 1.0;
  for (int i = 0; i < input->getNumMaterials(); ++i) {
    const BaseMaterial* material = input->getMaterial(i);
    if (dynamic_cast<const ConcreteMaterial*>(material) == nullptr) continue;
    // A concrete left at zero would turn the creep results into infinities.
    const double coefficient = material->getTemperatureCoeff();
    // With concretes at 0 and then 0.000012, the second is returned, and a creep strain of 0.0006
    // gives a factor of 50.
    if (coefficient > 1e-6) return coefficient;
  }
  return 1.0;
}

double creepFactor(double creepStrain, const BridgeModelInput* input) {
  return creepStrain / creepExpansionCoefficient(input);
}
