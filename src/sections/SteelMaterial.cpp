/*
 * Adds a yield value to the base material and gives it defaults in the unit system in use. After
 * setFy the material has to be computed again before getFy, which reports an error otherwise.
 */
#include "sections/SteelMaterial.h"

#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "sections/ModelDefaults.h"

SteelMaterial::SteelMaterial() {
  setElasticModulus(defaultValue("200000.0 MPa", "29000.0 ksi"));
  setDefaultDensity(*this, "7850.0 kg/m3", "0.49 kip/ft3");
  poissonsRatio_ = 0.3;
  temperatureCoeff_ = 6.0e-6;
  shearModulusByUser_ = false;
  fy_ = defaultValue("420.0 MPa", "60.0 ksi");
  invalidate();
  compute();
}

SteelMaterial& SteelMaterial::operator=(const SteelMaterial& other) {
  SteelMaterial::copyFrom(other);
  return *this;
}

// The cast is unchecked: other must really be a SteelMaterial, or reading fy_ is undefined
// behaviour.
void SteelMaterial::copyFrom(const BaseMaterial& other) {
  BaseMaterial::copyFrom(other);
  fy_ = static_cast<const SteelMaterial&>(other).fy_;
}

void SteelMaterial::persist(Persistence& persistence) {
  BaseMaterial::persist(persistence);
  persistence.transferReal("Fy", fy_);
  finishLoad(persistence);
}

void SteelMaterial::setFy(double fy) {
  fy_ = fy;
  invalidate();
}

double SteelMaterial::getFy() const {
  if (!isComputed()) reportError("Steel material data is not computed", true);
  return fy_;
}
