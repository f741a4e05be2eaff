#include "spec/Specification.h"

#include <cmath>

#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/TextUtils.h"
#include "units/UnitConverter.h"

namespace {

const EnumMapping& specTypeMapping() {
  static const EnumMapping mapping{{Specification::kLRFD, "LRFD"}, {Specification::kLFD, "LFD"}};
  return mapping;
}

const EnumMapping& specUnitMapping() {
  static const EnumMapping mapping{{Specification::kSI, "SI"}, {Specification::kUS, "US"}};
  return mapping;
}

// Range bounds belong to the range: a value that lands on a bound only after a unit conversion
// (0.155 kip/ft3 from internal units) must not be judged outside by its last bits.
constexpr double kBoundTolerance = 1e-9;
bool below(double value, double bound) {
  return value < bound - std::fabs(bound) * kBoundTolerance;
}
bool above(double value, double bound) {
  return value > bound + std::fabs(bound) * kBoundTolerance;
}

double toUnit(double internal, const char* unit) {
  return unitConverter.fromInternal(internal, unit);
}
double fromUnit(double value, const char* unit) {
  return unitConverter.toInternal(value, unit);
}

// Roots and powers of a non-positive strength or weight have no meaning here; they give 0.
double positiveSqrt(double x) {
  return x > 0.0 ? std::sqrt(x) : 0.0;
}
double positivePow(double x, double exponent) {
  return x > 0.0 ? std::pow(x, exponent) : 0.0;
}

const char* const kDensityCapped = "Concrete density out of range - Wc is capped";

}  // namespace

void Specification::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferEnum("SpecType", specType_, specTypeMapping());
  persistence.transferEnum("SpecUnit", specUnit_, specUnitMapping());
}

void Specification::markChangePending(bool typeChanged) {
  typeChanged_ = typeChanged;
  changeMarker_ = '-';
}

void Specification::applyChange(int type, int units) {
  specType_ = type;
  specUnit_ = units;
  changeMarker_ = '+';
}

void Specification::resetChange() {
  typeChanged_ = false;
  changeMarker_ = 'X';
}

void Specification::upgradeAfterLoad() {}

double Specification::calcShearModulus(double elasticModulus, double poissonRatio) const {
  return elasticModulus / (2.0 * (1.0 + poissonRatio));
}

void Specification::calcConcreteDensity(double fc, double& density, double& unitWeight,
                                        std::string& message) const {
  message.clear();
  density = 0.0;
  unitWeight = 0.0;
  if (specType_ == kLRFD && specUnit_ == kSI) {
    const double f = toUnit(fc, "MPa");
    double w = 2320.0;
    if (above(f, 105.0)) {
      w = 2481.5;
      message = kDensityCapped;
    } else if (above(f, 35.0)) {
      w = 2.3 * f + 2240.0;
    }
    density = fromUnit(w, "kg/m3");
    unitWeight = densityToUnitWeight(density);
    return;
  }
  if ((specType_ == kLRFD && specUnit_ == kUS) || specType_ == kLFD) {
    const double f = toUnit(fc, "ksi");
    double w = 0.145;
    if (above(f, 15.0)) {
      w = 0.155;
      message = kDensityCapped;
    } else if (above(f, 5.0)) {
      w = 0.001 * f + 0.14;
    }
    unitWeight = fromUnit(w, "kip/ft3");
    density = unitWeightToDensity(unitWeight);
  }
}

double Specification::calcConcreteModulus(double density, double unitWeight, double fc,
                                          std::string& message) const {
  message.clear();
  if (specType_ == kLRFD && specUnit_ == kSI) {
    const double w = toUnit(density, "kg/m3");
    const double f = toUnit(fc, "MPa");
    if (below(w, 1440.0) || above(w, 2500.0))
      message = "Concrete density out of range - Ec will be approximate";
    return fromUnit(0.043 * positivePow(w, 1.5) * positiveSqrt(f), "MPa");
  }
  if (specType_ == kLRFD && specUnit_ == kUS) {
    const double w = toUnit(unitWeight, "kip/ft3");
    const double f = toUnit(fc, "ksi");
    if (below(w, 0.09) || above(w, 0.155))
      message = "Concrete unit weight out of range - Ec will be approximate";
    return fromUnit(120000.0 * positivePow(w, 2.0) * positivePow(f, 0.33), "ksi");
  }
  if (specType_ == kLFD) {
    const double w = toUnit(unitWeight, "lb/ft3");
    const double f = toUnit(fc, "psi");
    if (below(w, 90.0) || above(w, 155.0))
      message = "Concrete unit weight out of range - Ec will be approximate";
    return fromUnit(33.0 * positivePow(w, 1.5) * positiveSqrt(f), "psi");
  }
  return 0.0;
}

double Specification::calcModulusOfRupture(double fc) const {
  if (specType_ == kLRFD && specUnit_ == kSI) return fromUnit(0.97 * positiveSqrt(toUnit(fc, "MPa")), "MPa");
  if (specType_ == kLRFD && specUnit_ == kUS) return fromUnit(0.24 * positiveSqrt(toUnit(fc, "ksi")), "ksi");
  if (specType_ == kLFD) return fromUnit(7.5 * positiveSqrt(toUnit(fc, "psi")), "psi");
  return 0.0;
}
