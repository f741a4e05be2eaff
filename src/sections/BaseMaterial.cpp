#include "sections/BaseMaterial.h"

#include <typeinfo>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/TextUtils.h"
#include "sections/ModelDefaults.h"
#include "sections/SpecificationServices.h"

void setDefaultDensity(BaseMaterial& material, const char* siDensity, const char* usUnitWeight) {
  const double value = defaultValue(siDensity, usUnitWeight);
  if (userUnitSystem() == kUnitSystemSI)
    material.setDensity(value);
  else
    material.setUnitWeight(value);
}

BaseMaterial::BaseMaterial() {
  setElasticModulus(defaultValue("10000.0 MPa", "10000.0 ksi"));
  setDefaultDensity(*this, "100.0 kg/m3", "100.0 lb/ft3");
  poissonsRatio_ = 0.2;
  temperatureCoeff_ = 6.0e-6;
  shearModulusByUser_ = false;
  invalidate();
  BaseMaterial::compute();
}

BaseMaterial& BaseMaterial::operator=(const BaseMaterial& other) {
  BaseMaterial::copyFrom(other);
  return *this;
}

void BaseMaterial::copyFrom(const BaseMaterial& other) {
  BridgeObject::operator=(other);
  density_ = other.density_;
  unitWeight_ = other.unitWeight_;
  poissonsRatio_ = other.poissonsRatio_;
  elasticModulus_ = other.elasticModulus_;
  temperatureCoeff_ = other.temperatureCoeff_;
  shearModulusByUser_ = other.shearModulusByUser_;
  shearModulus_ = other.shearModulus_;
  computed_ = other.computed_;
}

void BaseMaterial::compute() {
  if (!shearModulusByUser_)
    shearModulus_ =
        documentContext().get<SpecificationServices>().calcShearModulus(elasticModulus_, poissonsRatio_);
  computed_ = true;
}

void BaseMaterial::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  persistence.transferReal("Density", density_);
  persistence.transferReal("UnitWeight", unitWeight_);
  persistence.transferReal("PoissonsRatio", poissonsRatio_);
  persistence.transferReal("ElasticModulus", elasticModulus_);
  persistence.transferBool("ShearModulusByUser", shearModulusByUser_);
  persistence.transferReal("ShearModulus", shearModulus_);
  persistence.transferReal("TemperatureCoeff", temperatureCoeff_);
  // The kinds of material finish their own load once their own keys are read.
  if (typeid(*this) == typeid(BaseMaterial)) finishLoad(persistence);
}

void BaseMaterial::finishLoad(Persistence& persistence) {
  if (!persistence.isLoading()) return;
  invalidate();
  compute();
}

void BaseMaterial::requireComputed() const {
  if (!computed_) reportError("Base material data is not computed", true);
}

void BaseMaterial::setDensity(double density) {
  density_ = density;
  unitWeight_ = densityToUnitWeight(density);
  invalidate();
}

void BaseMaterial::setUnitWeight(double unitWeight) {
  unitWeight_ = unitWeight;
  density_ = unitWeightToDensity(unitWeight);
  invalidate();
}

void BaseMaterial::setPoissonsRatio(double ratio) {
  poissonsRatio_ = ratio;
  invalidate();
}

void BaseMaterial::setElasticModulus(double modulus) {
  elasticModulus_ = modulus;
  invalidate();
}

void BaseMaterial::setTemperatureCoeff(double coefficient) {
  temperatureCoeff_ = coefficient;
  invalidate();
}

void BaseMaterial::setShearModulusByUser(bool byUser) {
  shearModulusByUser_ = byUser;
  invalidate();
}

void BaseMaterial::setShearModulus(double modulus) {
  shearModulus_ = modulus;
  invalidate();
}

double BaseMaterial::getDensity() const {
  requireComputed();
  return density_;
}

double BaseMaterial::getUnitWeight() const {
  requireComputed();
  return unitWeight_;
}

double BaseMaterial::getPoissonsRatio() const {
  requireComputed();
  return poissonsRatio_;
}

double BaseMaterial::getElasticModulus() const {
  requireComputed();
  return elasticModulus_;
}

double BaseMaterial::getTemperatureCoeff() const {
  requireComputed();
  return temperatureCoeff_;
}

double BaseMaterial::getShearModulus() const {
  requireComputed();
  return shearModulus_;
}
