/*
 * Keeps the elastic constants and weight of a material and derives the shear modulus from them
 * through the specification services. Setters store an input and clear the computed flag, compute
 * fills in the derived value and sets it, and the guarded getters report an error in between. A
 * load reads the raw fields first and then runs the same invalidate and compute. Weight is stored
 * in two forms, which the setters convert and a load cross-checks.
 */
#include "sections/BaseMaterial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
#include "core/TextUtils.h"
#include "sections/ModelDefaults.h"
#include "sections/SpecificationServices.h"

// defaultValue gives one number whose meaning depends on the user's units, a density or a unit
// weight, so it must go to the matching setter.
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
  // While this constructor runs, virtual calls stop at this class, so a derived material has to
  // run its own compute once its fields are set.
  BaseMaterial::compute();
}

BaseMaterial& BaseMaterial::operator=(const BaseMaterial& other) {
  // The qualified call copies the fields of this class only, even when the object is of a derived
  // class.
  BaseMaterial::copyFrom(other);
  return *this;
}

// Assigns the fields directly rather than through the setters, so the computed flag arrives with
// the shear modulus and a copy of a computed material can be read at once.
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
  // A user's shear modulus is kept as it is. Otherwise any stored value, whether loaded or given
  // to setShearModulus, is replaced here.
  if (!shearModulusByUser_)
    shearModulus_ =
        documentContext().get<SpecificationServices>().calcShearModulus(elasticModulus_, poissonsRatio_);
  computed_ = true;
}

void BaseMaterial::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  transferWeight(persistence, "Density", density_, "UnitWeight", unitWeight_);
  persistence.transferReal("PoissonsRatio", poissonsRatio_);
  persistence.transferReal("ElasticModulus", elasticModulus_);
  persistence.transferBool("ShearModulusByUser", shearModulusByUser_);
  persistence.transferReal("ShearModulus", shearModulus_);
  persistence.transferReal("TemperatureCoeff", temperatureCoeff_);
  // The kinds of material finish their own load once their own keys are read.
  if (typeid(*this) == typeid(BaseMaterial)) finishLoad(persistence);
}

void BaseMaterial::transferWeight(Persistence& persistence, const char* densityKey, double& density,
                                  const char* weightKey, double& unitWeight) {
  if (!persistence.isLoading()) {
    persistence.transferReal(densityKey, density);
    persistence.transferReal(weightKey, unitWeight);
    return;
  }
  const bool hasDensity = persistence.holdsKey(densityKey);
  const bool hasWeight = persistence.holdsKey(weightKey);
  persistence.transferReal(densityKey, density);
  // Each line number is saved before the next transfer moves lastLine on; the error text below
  // needs both.
  const int densityLine = persistence.lastLine();
  persistence.transferReal(weightKey, unitWeight);
  const int weightLine = persistence.lastLine();
  // One form alone stands for both.
  if (hasDensity != hasWeight) {
    if (hasDensity)
      unitWeight = densityToUnitWeight(density);
    else
      density = unitWeightToDensity(unitWeight);
    return;
  }
  // The two flags are equal by now, so this one test means that neither key was present and there
  // is nothing to compare.
  if (!hasDensity) return;
  // The two forms of one value: the input summary prints one, the analysis and the design code
  // read either. Each is written to fifteen digits, so two forms of one value agree far closer
  // than this, and an edit of either form shows.
  const double fromDensity = densityToUnitWeight(density);
  // The tolerance is relative: near a unit weight of 100 the two may differ by about 1e-10, and
  // two zeros agree. An infinite converted density needs the isfinite test, because it would make
  // the tolerance infinite too and any finite unit weight would pass.
  if (std::isfinite(fromDensity) &&
      std::fabs(unitWeight - fromDensity) <= 1e-12 * std::max(std::fabs(unitWeight), std::fabs(fromDensity)))
    return;
  throw PersistenceException(
      "the " + std::string(densityKey) + " (" + PersistentDataItem::realText(density) + ") at line " +
      std::to_string(densityLine) + " and the " + weightKey + " (" +
      PersistentDataItem::realText(unitWeight) + ") at line " + std::to_string(weightLine) +
      " of material \"" + getName() + "\" disagree: they are two forms of one value, and" +
      " that density is a unit weight of " + PersistentDataItem::realText(fromDensity));
}

// Does nothing on a save. Both calls are virtual, so a derived material recomputes through its own
// overrides and must have read its own keys first.
void BaseMaterial::finishLoad(Persistence& persistence) {
  if (!persistence.isLoading()) return;
  invalidate();
  compute();
}

// Guards plain inputs as well as derived values: after setDensity even getUnitWeight reports an
// error until compute has run.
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

// Switching this on keeps the last shear modulus as the user's value; switching it off lets the
// next compute replace it.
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
