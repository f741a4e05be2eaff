/*
 * Computes bending and shear quantities for concrete sections. The formulas convert their inputs
 * to the units their constants are written in, and dimensional results are converted back on
 * return. No state is kept between calls: flange steel, block depth and balanced ratio are passed
 * in by the caller where a later formula needs them. Guarded zero divisors give a fixed answer
 * instead of a division.
 */
#include "formulas/ConcreteSpecLFD.h"

#include <algorithm>
#include <cmath>

ConcreteSpecLFD::ConcreteSpecLFD(const Specification* specification) : ConcreteSpecification(specification) {}

int ConcreteSpecLFD::calcDivisionCount(double length, double step, bool doubled) const {
  return roundedDivisionCount(length, step, doubled);
}

double ConcreteSpecLFD::calcModulusOfRupture(double fc, int concreteType) const {
  // An unlisted concrete type gets a factor of 0 and so no rupture stress. Type 0 with a converted
  // fc of 4000 gives 7.5 * 63.25, about 474.
  const double k = concreteType == 0 ? 7.5 : concreteType == 1 ? 6.3 : concreteType == 2 ? 5.5 : 0.0;
  return toStress(k * std::sqrt(std::max(stress(fc), 0.0)));
}

double ConcreteSpecLFD::calcSteelRatio(double As, double b, double d) const {
  const double bd = length(b) * length(d);
  return bd != 0.0 ? area(As) / bd : 0.0;
}

double ConcreteSpecLFD::getResistanceFactor(int kind) const {
  switch (kind) {
    case 0:
      return 0.90;
    case 1:
    case 6:
      return 1.00;
    case 2:
      return 1.20;
    case 3:
      return 0.85;
    case 4:
      return 0.75;
    case 5:
    case 7:
      return 0.70;
    default:
      // An unknown kind yields 0, which leaves no strength in a product with it.
      return 0.0;
  }
}

double ConcreteSpecLFD::calcFlangeSteelArea(double b, double bw, double hf, double fc, double fy) const {
  const double fyF = stress(fy);
  if (fyF == 0.0) return 0.0;
  // Tension steel that balances the flange overhangs beside the web. In formula units, b = 60, bw
  // = 12, hf = 6, fc = 4000 and fy = 60000 give 16.32.
  return toArea(0.85 * stress(fc) * (length(b) - length(bw)) * length(hf) / fyF);
}

double ConcreteSpecLFD::calcStressBlockDepth(double bw, double fc, double fy, double As, double A1,
                                             double A2) const {
  const double denominator = 0.85 * stress(fc) * length(bw);
  if (denominator == 0.0) return 0.0;
  // Only the steel left after A1 and A2 is balanced by the web: a net area of 4 at fy = 60000 over
  // 0.85 * 4000 * 12 gives a depth of about 5.88.
  return toLength((area(As) - area(A1) - area(A2)) * stress(fy) / denominator);
}

double ConcreteSpecLFD::calcNominalMoment(double hf, double a, double fy, double As, double d, double Asc,
                                          double dc, double Asf) const {
  const double fyF = stress(fy), dF = length(d);
  const double as = area(As), asc = area(Asc), asf = area(Asf);
  // Three couples are summed: web steel with arm d - a/2, flange steel with d - hf/2, and
  // compression steel with d - dc. The last is taken at full fy, so the result presumes that this
  // steel yields.
  return toMoment((as - asf - asc) * fyF * (dF - length(a) / 2.0) + asf * fyF * (dF - length(hf) / 2.0) +
                  asc * fyF * (dF - length(dc)));
}

bool ConcreteSpecLFD::isCompressionSteelYielding(double b, double bw, double beta1, double fc, double fy,
                                                 double As, double d, double Asc, double dc,
                                                 double Asf) const {
  const double fyF = stress(fy), dF = length(d);
  if (fyF * dF == 0.0) return true;
  const double limit = 0.85 * beta1 * stress(fc) * length(dc) / (fyF * dF) * 87000.0 / (87000.0 - fyF);
  const double as = area(As), asc = area(Asc), asf = area(Asf);
  // With flange steel the net ratio is taken over the web width, otherwise over the full width b.
  const double ratio = asf != 0.0 ? (as - asf - asc) / (length(bw) * dF) : (as - asc) / (length(b) * dF);
  return ratio >= limit;
}

double ConcreteSpecLFD::calcBalancedRatio(double b, double bw, double beta1, double fc, double fy, double d,
                                          double dc, double rhoC, double Asf) const {
  const double fyF = stress(fy), bF = length(b), dF = length(d);
  if (fyF == 0.0 || bF == 0.0 || dF == 0.0) return 0.0;
  double rhoB = 0.85 * beta1 * stress(fc) / fyF * 87000.0 / (87000.0 + fyF);
  // (bw/b)(rhoB + Asf/(bw d)), written without dividing by the web width.
  if (Asf > 0.0) rhoB = length(bw) / bF * rhoB + area(Asf) / (bF * dF);
  const double dcF = length(dc);
  if (rhoC > 0.0 && dcF > 0.0) {
    // Compression steel stress drops as dc nears d and is capped at fy. For fy = 60000, dc/d = 0.1
    // gives 72300, capped to 60000, while 0.25 gives 50250.
    const double fsc = std::min(87000.0 * (1.0 - dcF / dF * (87000.0 + fyF) / 87000.0), fyF);
    rhoB += rhoC * fsc / fyF;
  }
  return rhoB;
}

double ConcreteSpecLFD::calcMaxMoment(double fc, double fy, double As, double d, double rhoB) const {
  const double fcF = stress(fc), fyF = stress(fy);
  if (fcF == 0.0) return 0.0;
  // For rhoB = 0.0285 and fy/fc = 15 the bracket is about 0.81, the share of d left as lever arm.
  return toMoment(area(As) * fyF * length(d) * (1.0 - 0.6 * 0.75 * rhoB * fyF / fcF));
}

double ConcreteSpecLFD::calcRootFc(int concreteType, double fc, double fct, bool fctGiven, char& error,
                                   std::string& message) const {
  return lfdRootFc(concreteType, fc, fct, fctGiven, error, message);
}

double ConcreteSpecLFD::calcVc(double rootFc, double bw, double d) const {
  return toForce(2.0 * rootStress(rootFc) * length(bw) * length(d));
}

double ConcreteSpecLFD::calcVs(double Av, double fy, double d, double s, double rootFc, double bw,
                               double alpha, std::string& governing, double& areaOut,
                               double& widthOut) const {
  const double sF = length(s);
  // Returns before governing, areaOut and widthOut are written, so they keep the caller's values.
  if (sF == 0.0) return 0.0;
  // alpha is in radians; at a right angle the sine and cosine sum to 1. The steel term stays in
  // formula units when passed on.
  const double steel = area(Av) * stress(fy) * (std::sin(alpha) + std::cos(alpha)) * length(d) / sF;
  return lfdVs(steel, Av, rootFc, bw, d, governing, areaOut, widthOut);
}

double ConcreteSpecLFD::calcMinShearSteel(int sectionType, double bw, double s, double fy, double Vc,
                                          double Vu, double phi, char& error, std::string& message) const {
  clearError(error, message);
  // A solid slab carrying its shear on the concrete alone needs no stirrups.
  if (sectionType == 4 && 0.5 * phi * Vc > std::fabs(Vu)) return 0.0001;
  const double fyF = stress(fy);
  if (fyF == 0.0) {
    setError(error, message, "fy = 0");
    return 0.0;
  }
  // For bw = 12, s = 12 and fy = 60000 this is 0.12 before conversion.
  return toArea(50.0 * length(bw) * length(s) / fyF);
}

double ConcreteSpecLFD::calcMaxStirrupSpacing(double Vs, double rootFc, double bw, double d) const {
  const double dF = length(d);
  double spacing = std::min(dF / 2.0, 24.0);
  // A depth of 60 gives 24 rather than 30, and 12 once Vs exceeds the limit.
  if (force(Vs) > 4.0 * rootStress(rootFc) * length(bw) * dF) spacing /= 2.0;
  return toLength(spacing);
}
