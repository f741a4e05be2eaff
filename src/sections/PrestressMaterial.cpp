/*
 * Adds Fpu, Fpy and a relaxation type to the base material and ties them to its computed state.
 * The setters store a value and invalidate, so the material must be computed again before the
 * getters are used; until then they report an error. Loading ends in finishLoad(), after this
 * class has read its own fields.
 */
#include "sections/PrestressMaterial.h"

#include "core/EnumMapping.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "sections/ModelDefaults.h"

PrestressMaterial::PrestressMaterial() {
  setElasticModulus(defaultValue("197000.0 MPa", "28500.0 ksi"));
  setDefaultDensity(*this, "7850.0 kg/m3", "0.49 kip/ft3");
  poissonsRatio_ = 0.3;
  temperatureCoeff_ = 6.0e-6;
  shearModulusByUser_ = false;
  fpu_ = defaultValue("1860.0 MPa", "270.0 ksi");
  // Fpy starts at 0.9 of Fpu, 243 ksi for the US default of 270; a later setFpu() does not carry
  // it along.
  fpy_ = 0.9 * fpu_;
  relaxType_ = LOWLAX;
  invalidate();
  compute();
}

PrestressMaterial& PrestressMaterial::operator=(const PrestressMaterial& other) {
  // Qualified, so the assignment copies at this class's level even when the object is of a derived
  // class.
  PrestressMaterial::copyFrom(other);
  return *this;
}

void PrestressMaterial::copyFrom(const BaseMaterial& other) {
  BaseMaterial::copyFrom(other);
  // The cast is unchecked: other must be a PrestressMaterial.
  const auto& prestress = static_cast<const PrestressMaterial&>(other);
  fpu_ = prestress.fpu_;
  fpy_ = prestress.fpy_;
  relaxType_ = prestress.relaxType_;
}

void PrestressMaterial::persist(Persistence& persistence) {
  static const EnumMapping relaxTypes{
      {LOWLAX, "LOWLAX"}, {RELIEVED, "RELIEVED"}, {BARS, "BARS"}, {WIRES, "WIRES"}};
  BaseMaterial::persist(persistence);
  persistence.transferReal("Fpu", fpu_);
  persistence.transferReal("Fpy", fpy_);
  persistence.transferEnum("RelaxType", relaxType_, relaxTypes);
  finishLoad(persistence);
}

void PrestressMaterial::requireComputed() const {
  if (!isComputed()) reportError("Prestress material data is not computed", true);
}

void PrestressMaterial::setFpu(double fpu) {
  fpu_ = fpu;
  invalidate();
}

void PrestressMaterial::setFpy(double fpy) {
  fpy_ = fpy;
  invalidate();
}

void PrestressMaterial::setRelaxType(int type) {
  relaxType_ = type;
  invalidate();
}

double PrestressMaterial::getFpu() const {
  requireComputed();
  return fpu_;
}

double PrestressMaterial::getFpy() const {
  requireComputed();
  return fpy_;
}

int PrestressMaterial::getRelaxType() const {
  requireComputed();
  return relaxType_;
}
