/*
 * Keeps a concrete's strengths, its moduli and the density behind them, and takes from the
 * specification services the density and moduli the user has not fixed. Setters store a value and
 * invalidate; compute() then refreshes the density first and the moduli after it. The value
 * getters defined here report an error while the material is not computed, whereas the by-user
 * flags can be read at any time.
 */
#include "sections/ConcreteMaterial.h"

#include <string>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/ProgramVersion.h"
#include "core/TextUtils.h"
#include "sections/ModelDefaults.h"
#include "sections/SpecificationServices.h"

ConcreteMaterial::ConcreteMaterial() {
  setDefaultDensity(*this, "2400.0 kg/m3", "0.15 kip/ft3");
  poissonsRatio_ = 0.2;
  temperatureCoeff_ = 6.0e-6;
  shearModulusByUser_ = false;
  fprimeC_ = defaultValue("28.0 MPa", "4.0 ksi");
  // Setting either one of the pair derives the other, so the user's unit system decides which of
  // the two takes the default directly.
  if (userUnitSystem() == kUnitSystemSI)
    setDensityEc(defaultValue("2320.0 kg/m3", "0.145 kip/ft3"));
  else
    setUnitWeightEc(defaultValue("2320.0 kg/m3", "0.145 kip/ft3"));
  // The initial strength starts at 0.875 of the final one: 28 MPa gives 24.5 MPa and 4 ksi gives
  // 3.5 ksi.
  fci_ = 0.875 * fprimeC_;
  wcByUser_ = ecfByUser_ = eciByUser_ = frByUser_ = false;

  const SpecificationServices& specification = documentContext().get<SpecificationServices>();
  std::string message;
  // This call may cap both density values, and the moduli below are worked out from them, so it
  // has to come first.
  specification.calcConcreteDensity(fprimeC_, densityEc_, unitWeightEc_, message);
  elasticModulus_ = specification.calcConcreteModulus(densityEc_, unitWeightEc_, fprimeC_, message);
  eci_ = specification.calcConcreteModulus(densityEc_, unitWeightEc_, fci_, message);
  fr_ = specification.calcModulusOfRupture(fprimeC_);
  invalidate();
  ConcreteMaterial::compute();
}

ConcreteMaterial& ConcreteMaterial::operator=(const ConcreteMaterial& other) {
  // The qualified call copies at this class's level, even when the object belongs to a derived
  // class.
  ConcreteMaterial::copyFrom(other);
  return *this;
}

void ConcreteMaterial::copyFrom(const BaseMaterial& other) {
  BaseMaterial::copyFrom(other);
  // The cast is unchecked: the caller must pass a ConcreteMaterial.
  const auto& concrete = static_cast<const ConcreteMaterial&>(other);
  fprimeC_ = concrete.fprimeC_;
  fci_ = concrete.fci_;
  eci_ = concrete.eci_;
  densityEc_ = concrete.densityEc_;
  unitWeightEc_ = concrete.unitWeightEc_;
  wcByUser_ = concrete.wcByUser_;
  ecfByUser_ = concrete.ecfByUser_;
  eciByUser_ = concrete.eciByUser_;
  frByUser_ = concrete.frByUser_;
  fr_ = concrete.fr_;
}

void ConcreteMaterial::compute() {
  // With both moduli fixed by the user, the specification is not consulted at all and the density
  // stays as it was entered.
  if (!(ecfByUser_ && eciByUser_)) {
    const SpecificationServices& specification = documentContext().get<SpecificationServices>();
    // The warnings are the concrete editor's to show; the material keeps the capped values.
    std::string message;
    // The density goes before the moduli because both formulas take it. A user's density is not
    // capped here but still feeds any modulus that is not the user's.
    if (!wcByUser_) specification.calcConcreteDensity(fprimeC_, densityEc_, unitWeightEc_, message);
    if (!ecfByUser_)
      elasticModulus_ = specification.calcConcreteModulus(densityEc_, unitWeightEc_, fprimeC_, message);
    if (!eciByUser_) eci_ = specification.calcConcreteModulus(densityEc_, unitWeightEc_, fci_, message);
  }
  BaseMaterial::compute();
}

void ConcreteMaterial::persist(Persistence& persistence) {
  BaseMaterial::persist(persistence);
  persistence.transferReal("FprimeC", fprimeC_);
  persistence.transferReal("Fci", fci_);
  persistence.transferReal("Eci", eci_);
  transferWeight(persistence, "DensityEc", densityEc_, "UnitWeightEc", unitWeightEc_);
  persistence.transferBool("WcByUser", wcByUser_);
  persistence.transferBool("EcfByUser", ecfByUser_);
  persistence.transferBool("EciByUser", eciByUser_);
  persistence.transferBool("FrByUser", frByUser_);
  persistence.transferReal("Fr", fr_);
  if (persistence.isLoading()) {
    // Before 1.2.2 the moduli were computed from the material's own density. Without a document
    // version (a copy read from memory) the data is current.
    const ProgramVersion* version = documentContext().programVersion();
    if (version != nullptr && !version->getFileVersion().empty() &&
        version->isFileVersionOlderThan("1.2.2")) {
      // Marking the density as the user's keeps compute() from replacing the value copied from the
      // material. This must be done before finishLoad().
      wcByUser_ = true;
      densityEc_ = density_;
      unitWeightEc_ = unitWeight_;
    }
  }
  finishLoad(persistence);
}

void ConcreteMaterial::requireComputed() const {
  if (!isComputed()) reportError("Concrete material data is not computed", true);
}

void ConcreteMaterial::setFprimeC(double fc) {
  fprimeC_ = fc;
  invalidate();
}

void ConcreteMaterial::setFci(double fci) {
  fci_ = fci;
  invalidate();
}

void ConcreteMaterial::setEci(double eci) {
  eci_ = eci;
  invalidate();
}

void ConcreteMaterial::setDensityEc(double density) {
  // Density and unit weight describe the same quantity, so each setter rewrites both; storing only
  // one would leave the formulas with a mismatched pair.
  densityEc_ = density;
  unitWeightEc_ = densityToUnitWeight(density);
  invalidate();
}

void ConcreteMaterial::setUnitWeightEc(double unitWeight) {
  unitWeightEc_ = unitWeight;
  densityEc_ = unitWeightToDensity(unitWeight);
  invalidate();
}

void ConcreteMaterial::setWcByUser(bool byUser) {
  wcByUser_ = byUser;
  invalidate();
}

void ConcreteMaterial::setEcfByUser(bool byUser) {
  ecfByUser_ = byUser;
  invalidate();
}

void ConcreteMaterial::setEciByUser(bool byUser) {
  eciByUser_ = byUser;
  invalidate();
}

void ConcreteMaterial::setFrByUser(bool byUser) {
  frByUser_ = byUser;
  invalidate();
}

void ConcreteMaterial::setFr(double fr) {
  fr_ = fr;
  invalidate();
}

double ConcreteMaterial::getFprimeC() const {
  requireComputed();
  return fprimeC_;
}

double ConcreteMaterial::getFci() const {
  requireComputed();
  return fci_;
}

double ConcreteMaterial::getEci() const {
  requireComputed();
  return eci_;
}

double ConcreteMaterial::getDensityEc() const {
  requireComputed();
  return densityEc_;
}

double ConcreteMaterial::getUnitWeightEc() const {
  requireComputed();
  return unitWeightEc_;
}

double ConcreteMaterial::getFr() const {
  requireComputed();
  return fr_;
}
