/*
 * Forwards the calculations that materials need to a design specification. The calls that depend
 * on the design code look up the open document's specification afresh each time, so they follow a
 * change of document and hold no pointer between calls. The reinforcing bar functions go to static
 * members of Specification instead and work with no document open.
 */
#include "spec/DocumentSpecification.h"

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "spec/Specification.h"

namespace {
// The reference belongs to the document and is used here only within a single call, not stored.
// The report for a missing specification must not return, because the pointer is dereferenced
// right after it.
const Specification& documentSpecification() {
  const Specification* specification = documentContext().specification();
  if (specification == nullptr) reportError("The document has no design specification", true);
  return *specification;
}
}  // namespace

bool DocumentSpecification::isChangeApplied() const {
  return documentSpecification().isChangeApplied();
}

double DocumentSpecification::calcShearModulus(double elasticModulus, double poissonsRatio) const {
  return documentSpecification().calcShearModulus(elasticModulus, poissonsRatio);
}

// The results come back through density, unitWeight and message, which are the caller's own
// variables passed straight on.
void DocumentSpecification::calcConcreteDensity(double fc, double& density, double& unitWeight,
                                                std::string& message) const {
  documentSpecification().calcConcreteDensity(fc, density, unitWeight, message);
}

// Here density and unitWeight are inputs, the same pair that calcConcreteDensity hands out, so a
// caller that needs both works out the density first.
double DocumentSpecification::calcConcreteModulus(double density, double unitWeight, double fc,
                                                  std::string& message) const {
  return documentSpecification().calcConcreteModulus(density, unitWeight, fc, message);
}

double DocumentSpecification::calcModulusOfRupture(double fc) const {
  return documentSpecification().calcModulusOfRupture(fc);
}

// The bar catalogue is the same for every document; no open document is needed to read it.
std::vector<int> DocumentSpecification::getBarSizes(int unitSystem) const {
  return Specification::getBarSizes(unitSystem);
}

// The size is passed by reference like the three results, so the lookup can change the caller's
// variable.
void DocumentSpecification::lookupRebar(int unitSystem, const std::string& kind, int& barSize, double& area,
                                        double& nominalDiameter, double& outsideDiameter) const {
  Specification::lookupRebar(unitSystem, kind, barSize, area, nominalDiameter, outsideDiameter);
}

int DocumentSpecification::convertBarSize(int barSize, int toSystem) const {
  return Specification::convertBarSize(barSize, toSystem);
}

// This overload names the system the size is given in; the shorter one leaves that to
// Specification.
int DocumentSpecification::convertBarSize(int barSize, int fromSystem, int toSystem) const {
  return Specification::convertBarSize(barSize, fromSystem, toSystem);
}
