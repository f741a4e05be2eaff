/*
 * Answers each question about the design specification by passing it, arguments and result
 * unchanged, to the one the current application manager holds, looked up anew on every call so
 * that no pointer is kept here.
 */
#include "root/DocumentSpecification.h"

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "spec/Specification.h"

namespace {
const Specification& documentSpecification() {
  const AppManager* manager = getAppManager();
  // The manager is tested first because the second test calls through it.
  if (manager == nullptr || manager->getSpecification() == nullptr)
    reportError("The document has no design specification", true);
  return *manager->getSpecification();
}
}  // namespace

bool DocumentSpecification::isChangeApplied() const {
  return documentSpecification().isChangeApplied();
}

double DocumentSpecification::calcShearModulus(double elasticModulus, double poissonsRatio) const {
  return documentSpecification().calcShearModulus(elasticModulus, poissonsRatio);
}

void DocumentSpecification::calcConcreteDensity(double fc, double& density, double& unitWeight,
                                                std::string& message) const {
  documentSpecification().calcConcreteDensity(fc, density, unitWeight, message);
}

// Here fc comes last, while calcConcreteDensity takes it first; all three are doubles, so a
// swapped order would still compile.
double DocumentSpecification::calcConcreteModulus(double density, double unitWeight, double fc,
                                                  std::string& message) const {
  return documentSpecification().calcConcreteModulus(density, unitWeight, fc, message);
}

double DocumentSpecification::calcModulusOfRupture(double fc) const {
  return documentSpecification().calcModulusOfRupture(fc);
}
