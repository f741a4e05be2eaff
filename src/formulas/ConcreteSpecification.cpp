/*
 * Supplies the unit handling and default formulas that design-code classes build on.
 * setFormulaUnits fills one set of factors from the chosen code, and the formulas read those
 * factors and formulaCode_ to convert and to pick constants, so it has to run before a result
 * means anything. Formulas that only scale an argument skip the conversion, since their result is
 * already in the caller's unit. Several virtual methods simply return 0 here and leave the formula
 * to a derived class.
 */
#include "formulas/ConcreteSpecification.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "spec/Specification.h"
#include "units/UnitCatalogue.h"
#include "units/UnitOfMeasure.h"

// An unmatched kind or unit leaves formulaCode_ at 0, which is also the value of LrfdSI. The zero
// factors, not the code, are then what marks an object without units.
ConcreteSpecification::ConcreteSpecification(const Specification* specification) {
  if (specification == nullptr) return;
  const int kind = specification->getSpecType();
  const int unit = specification->getSpecUnit();
  if (kind == 0) {
    if (unit == 0)
      setFormulaUnits(LrfdSI);
    else if (unit == 1)
      setFormulaUnits(LrfdUS);
  } else if (kind == 1) {
    // The load factor design formulas are written in pounds and inches whatever the document's units.
    setFormulaUnits(Lfd);
  }
}

// A single multiplier is enough because force, length, moment and stress units share a common
// zero.
double ConcreteSpecification::getUnitFactor(const UnitOfMeasure& from, const UnitOfMeasure& to) {
  return convertLinear(from, to, 1.0);
}

void ConcreteSpecification::setFormulaUnits(int code) {
  formulaCode_ = code;
  const UnitCatalogue& u = unitCatalogue();
  const UnitOfMeasure* force = nullptr;
  const UnitOfMeasure* length = nullptr;
  const UnitOfMeasure* moment = nullptr;
  const UnitOfMeasure* stress = nullptr;
  // Each set must be coherent: force over length squared gives the stress unit and force times
  // length the moment unit, as N/mm² is MPa. The formulas multiply stress by area and treat the
  // product as a force, so swapping one unit alone would break them.
  switch (code) {
    case LrfdSI:
      force = &u.newton, length = &u.millimeter, moment = &u.newtonMillimeter, stress = &u.megapascal;
      break;
    case LrfdUS:
      force = &u.kip, length = &u.inch, moment = &u.kipInch, stress = &u.ksi;
      break;
    case Lfd:
      force = &u.pound, length = &u.inch, moment = &u.poundInch, stress = &u.psi;
      break;
    default:
      // No formula units: every factor stays 0, so no formula can mix unit systems.
      areaFactor_ = areaRecip_ = forceFactor_ = forceRecip_ = lengthFactor_ = lengthRecip_ = 0.0;
      momentFactor_ = momentRecip_ = stressFactor_ = stressRecip_ = modulusFactor_ = modulusRecip_ = 0.0;
      inertiaFactor_ = inertiaRecip_ = angleFactor_ = angleRecip_ = 0.0;
      return;
  }
  forceFactor_ = getUnitFactor(u.pound, *force);
  lengthFactor_ = getUnitFactor(u.foot, *length);
  momentFactor_ = getUnitFactor(u.poundFoot, *moment);
  stressFactor_ = getUnitFactor(u.psf, *stress);
  // Powers of the length factor keep these consistent with it. For feet to inches the factor is
  // 12, giving 144 for area, 1728 for section modulus and 20736 for inertia.
  areaFactor_ = std::pow(lengthFactor_, 2.0);
  modulusFactor_ = std::pow(lengthFactor_, 3.0);
  inertiaFactor_ = std::pow(lengthFactor_, 4.0);
  angleFactor_ = 180.0 / std::numbers::pi;
  // Reciprocals come last because they divide by the factors set above. The default case has
  // already returned, so its zeros never reach these divisions.
  forceRecip_ = 1.0 / forceFactor_;
  lengthRecip_ = 1.0 / lengthFactor_;
  momentRecip_ = 1.0 / momentFactor_;
  stressRecip_ = 1.0 / stressFactor_;
  areaRecip_ = 1.0 / areaFactor_;
  modulusRecip_ = 1.0 / modulusFactor_;
  inertiaRecip_ = 1.0 / inertiaFactor_;
  angleRecip_ = 1.0 / angleFactor_;
}

// The argument is already a root, so it scales by the root of the factor. From psf to psi the
// factor is 1/144 and its root 1/12: 576000 psf has root 758.9, which becomes 63.2, the root of
// 4000 psi.
double ConcreteSpecification::rootStress(double x) const {
  return x * std::sqrt(stressFactor_);
}

double ConcreteSpecification::toRootStress(double x) const {
  return x * std::sqrt(stressRecip_);
}

double ConcreteSpecification::byCode(double si, double us, double lfd) const {
  switch (formulaCode_) {
    case LrfdSI:
      return si;
    case LrfdUS:
      return us;
    case Lfd:
      return lfd;
    default:
      return 0.0;
  }
}

double ConcreteSpecification::getRebarDeformationRatio() const {
  return 0.3;
}

// A higher minimum stress lowers the permitted range. With a minimum of 0 and a ratio of 0.3, the
// US branch gives 21 + 2.4 = 23.4 ksi. The ratio comes from a virtual call, so an override of it
// changes this limit too.
double ConcreteSpecification::calcRebarFatigueLimit(double minStress) const {
  const double fmin = stress(minStress);
  const double rh = getRebarDeformationRatio();
  switch (formulaCode_) {
    case LrfdSI:
      return toStress(145.0 - 0.33 * fmin + 55.0 * rh);
    case LrfdUS:
      return toStress(21.0 - 0.33 * fmin + 8.0 * rh);
    case Lfd:
      // The constants here are in ksi while fmin is in psi, hence the division by 1000 inside and
      // the multiplication by 1000 outside.
      return toStress((21.0 - 0.33 * fmin / 1000.0 + 8.0 * rh) * 1000.0);
    default:
      return 0.0;
  }
}

double ConcreteSpecification::calcTendonFatigueLimit(double) const {
  return 0.0;
}

int ConcreteSpecification::calcDivisionCount(double, double, bool) const {
  return 0;
}

double ConcreteSpecification::calcCrackingMomentComposite(double Sc, double Snc, double fr, double fcpe,
                                                          double Mdnc) const {
  // Without a non-composite section the composite correction has no meaning.
  if (Snc == 0.0) return 0.0;
  const double sc = modulus(Sc);
  const double snc = modulus(Snc);
  const double frF = stress(fr);
  // Mdnc already stresses the non-composite section, so its effect is taken off the composite
  // capacity. With Sc = 1500 and Snc = 1000 the ratio less one is 0.5, and half of Mdnc is
  // deducted.
  double mcr = (frF + stress(fcpe)) * sc - (sc / snc - 1.0) * moment(Mdnc);
  // Only the LRFD codes hold the result at or above fr times Sc; under Lfd a large Mdnc can pull
  // it lower.
  if (formulaCode_ == LrfdSI || formulaCode_ == LrfdUS) mcr = std::max(mcr, frF * sc);
  return toMoment(mcr);
}

double ConcreteSpecification::calcCrackingMoment(double S, double fr, double fcpe) const {
  const double s = modulus(S);
  const double frF = stress(fr);
  double mcr = (frF + stress(fcpe)) * s;
  if (formulaCode_ == LrfdSI || formulaCode_ == LrfdUS) mcr = std::max(mcr, frF * s);
  return toMoment(mcr);
}

double ConcreteSpecification::calcMinimumFlexureMoment(double Mcr, double Mu,
                                                       std::string* controlText) const {
  const double a = 1.2 * Mcr;
  const double b = 4.0 / 3.0 * Mu;
  // Magnitudes are compared but the chosen value keeps its sign. Mcr = 100 and Mu = 60 give 120
  // against 80, so 80 is returned. A zero Mu would always win with 0, so it is sent to 1.2 Mcr
  // instead.
  if (std::fabs(b) >= std::fabs(a) || Mu == 0.0) {
    if (controlText) *controlText = "1.2 Mcr";
    return a;
  }
  if (controlText) *controlText = "4/3 Mu";
  return b;
}

double ConcreteSpecification::getMinimumFci() const {
  return toStress(byCode(24.2, 3.5, 3500.0));
}

// Only steel kind 1 gets 0.70; every other kind, bars included, gets 0.75.
double ConcreteSpecification::getTransferStressLimit(double fpu, int steelKind) const {
  return (steelKind == 1 ? 0.70 : 0.75) * fpu;
}

double ConcreteSpecification::getStressLimit80(double stress, int) const {
  return 0.80 * stress;
}

double ConcreteSpecification::getStressLimit75(double stress, double, double) const {
  return 0.75 * stress;
}

double ConcreteSpecification::getJackingStressLimit(double fpu, double, int) const {
  return 0.75 * fpu;
}

double ConcreteSpecification::getAnchorageStressLimit(double fpu, int) const {
  return 0.70 * fpu;
}

double ConcreteSpecification::getSeatingZoneStressLimit(double, int) const {
  return 0.0;
}

double ConcreteSpecification::getServiceStressLimit(double fpy, int) const {
  return 0.80 * fpy;
}

double ConcreteSpecification::getJackingStress(double fpu, int) const {
  return 0.75 * fpu;
}

// Gives the fraction of the force left after friction. Kx = 0.02 and mu times alpha = 0.05 give
// exp(-0.07), about 0.93; zero length and angle give 1.
double ConcreteSpecification::calcFrictionFactor(double K, double mu, double x, double alpha) const {
  return std::exp(-(K * x + mu * alpha));
}

// Lfd has no case here and gets 0, as does an unknown code.
double ConcreteSpecification::getTendonModulus(int tendonKind) const {
  const bool bar = tendonKind == 1;
  switch (formulaCode_) {
    case LrfdSI:
      return toStress(bar ? 207000.0 : 197000.0);
    case LrfdUS:
      return toStress(bar ? 30000.0 : 28500.0);
    default:
      return 0.0;
  }
}

double ConcreteSpecification::getPartialPrestressRatio(int) const {
  return 1.0;
}

double ConcreteSpecification::calcElasticShorteningLoss(int, double, double, double) const {
  return 0.0;
}

double ConcreteSpecification::calcLumpSumLoss(int, int, int, int, int, double, double) const {
  return 0.0;
}

// The sign of the result tells the caller whether to add or deduct. With u = 50, v = 10 gives -10
// and v = -10 gives +10. A zero u counts as the same sign, which is the conservative choice.
double ConcreteSpecification::getResistingComponent(double v, double u) const {
  const bool sameSign = u == 0.0 || (v >= 0.0) == (u >= 0.0);
  return sameSign ? -std::fabs(v) : std::fabs(v);
}

double ConcreteSpecification::calcShrinkageLoss(double) const {
  return 0.0;
}

double ConcreteSpecification::calcCreepLoss(double, double) const {
  return 0.0;
}

double ConcreteSpecification::calcRelaxationLoss(int, double, double, double, double) const {
  return 0.0;
}

double ConcreteSpecification::calcElasticShorteningLossLFD(double, double, double, char& error,
                                                           std::string& message) const {
  // Cleared even though nothing fails here, so a flag left by an earlier call is not read as this
  // one's.
  clearError(error, message);
  return 0.0;
}

double ConcreteSpecification::calcStressReserve(double a, double b) const {
  return std::max(0.7 * b - a, 0.0);
}

double ConcreteSpecification::getRebarModulus() const {
  return toStress(byCode(200000.0, 29000.0, 29000000.0));
}

// Beta1 stays at 0.85 up to 4 ksi (28 MPa), then drops 0.05 per ksi (7 MPa) until the floor of
// 0.65 at 8 ksi (56 MPa). Concrete of 6 ksi gives 0.75.
double ConcreteSpecification::calcBeta1(double fc) const {
  const double f = stress(fc);
  double beta1 = 0.85;
  switch (formulaCode_) {
    case LrfdSI:
      if (f > 28.0) beta1 = 0.85 - 0.05 * (f - 28.0) / 7.0;
      break;
    case LrfdUS:
      if (f > 4.0) beta1 = 0.85 - 0.05 * (f - 4.0);
      break;
    case Lfd:
      if (f > 4000.0) beta1 = 0.85 - 0.05 * (f - 4000.0) / 1000.0;
      break;
    default:
      return 0.85;
  }
  return std::max(beta1, 0.65);
}

double ConcreteSpecification::skewFactor(double ratio, double x, double x0, double span) const {
  // Points outside the span, or more than half a span from x0, get no correction. With x0 = 0 and
  // a span of 100, only x from 0 to 50 is corrected; x = 25 receives half of the ratio.
  if (x < 0.0 || x0 < 0.0 || span < 0.0 || x > span || std::fabs(x - x0) > span / 2.0) return 1.0;
  // A span of no length has no support region to correct.
  if (span == 0.0) return 1.0;
  return 1.0 + std::fabs(span / 2.0 - x) / (span / 2.0) * ratio;
}

// The skew is in radians. Both caps are reached at 30 degrees, and the interior ratio is a sixth
// of the exterior one. At 20 degrees an exterior girder gets 0.4, a factor of 1.4 at the support.
double ConcreteSpecification::calcSkewFactorA(double skew, int girderPosition, double x, double x0,
                                              double span) const {
  const double degrees = std::fabs(skew) * 180.0 / std::numbers::pi;
  if (girderPosition == 0) return skewFactor(std::min(degrees / 50.0, 0.6), x, x0, span);
  if (girderPosition == 1) return skewFactor(std::min(degrees / 300.0, 0.1), x, x0, span);
  return 1.0;
}

// Ratios and caps are twice those of calcSkewFactorA, so 20 degrees on an exterior girder gives
// 0.8.
double ConcreteSpecification::calcSkewFactorB(double skew, int girderPosition, double x, double x0,
                                              double span) const {
  const double degrees = std::fabs(skew) * 180.0 / std::numbers::pi;
  if (girderPosition == 0) return skewFactor(std::min(degrees / 25.0, 1.2), x, x0, span);
  if (girderPosition == 1) return skewFactor(std::min(degrees / 150.0, 0.2), x, x0, span);
  return 1.0;
}

double ConcreteSpecification::calcSkewFactorDeck(double skew, int girderPosition, double x, double x0,
                                                 double span, double ts, double Kg) const {
  if (girderPosition != 0 && girderPosition != 1) return 1.0;
  // Without a longitudinal stiffness the published formula has no value; no correction is made.
  if (!(Kg > 0.0)) return 1.0;
  // The correction grows with the size of the skew, whichever way the support is skewed.
  const double base = 12.0 * span * ts * ts * ts / Kg;
  // A base that is not positive is kept away from the fractional power, which would give NaN for a
  // negative one. Span 100, ts 8 and Kg 614400 make the base 1, so a 45 degree skew gives a ratio
  // of 0.2.
  double ratio = base > 0.0 ? 0.2 * std::pow(base, 0.3) * std::tan(std::fabs(skew)) : 0.0;
  if (girderPosition == 1) ratio /= 6.0;
  return skewFactor(ratio, x, x0, span);
}

int ConcreteSpecification::roundedDivisionCount(double length, double step, bool doubled) {
  if (step == 0.0) return 0;
  // A count beyond any real division of a member only guards the conversion to int.
  const double n = std::clamp(std::round(length / step), -1e8, 1e8);
  // std::clamp lets NaN through, and casting NaN to int is undefined, so it becomes 0 and ends as
  // the minimum of 6. The clamp also leaves room for the doubling. A length of 100 with step 8
  // rounds 12.5 to 13, or 26 when doubled.
  int count = std::isnan(n) ? 0 : static_cast<int>(n);
  if (doubled) count *= 2;
  return std::max(count, 6);
}

// A given fct takes precedence over the nonzero type, so an unknown type is an error only without
// fct. For 4000 psi concrete the root is 63.2; fct = 335 psi gives 335 / 6.7 = 50, which is
// smaller and is used.
double ConcreteSpecification::lfdRootFc(int concreteType, double fc, double fct, bool fctGiven, char& error,
                                        std::string& message) const {
  clearError(error, message);
  const double root = std::sqrt(std::max(stress(fc), 0.0));
  double value = 0.0;
  if (concreteType == 0)
    value = root;
  else if (fctGiven)
    value = std::min(stress(fct) / 6.7, root);
  else if (concreteType == 2)
    value = 0.75 * root;
  else if (concreteType == 1)
    value = 0.85 * root;
  else
    setError(error, message, "No Concrete Type");
  // Goes back as the root of an internal stress, the form in which lfdVs takes it.
  return toRootStress(value);
}

// steelTerm must already be in formula units, while Av, rootFc, width and d are internal.
double ConcreteSpecification::lfdVs(double steelTerm, double Av, double rootFc, double width, double d,
                                    std::string& governing, double& areaOut, double& widthOut) const {
  const double rf = rootStress(rootFc);
  const double limit = 8.0 * rf * length(width) * length(d);
  if (limit >= steelTerm) {
    governing = "Steel";
    areaOut = 0.0;
    // widthOut is the width at which the limit would just equal the steel term. With a root of 50,
    // d = 40 and a term of 120000 it is 120000 / 16000 = 7.5 in.
    const double denominator = 8.0 * rf * length(d);
    widthOut = denominator != 0.0 ? toLength(steelTerm / denominator) : 0.0;
    return toForce(steelTerm);
  }
  governing = "Concrete";
  // The steel term is proportional to the stirrup area, so this area just meets the limit.
  areaOut = toArea(area(Av) * limit / steelTerm);
  widthOut = 0.0;
  return toForce(limit);
}
