/*
 * Evaluates prestress losses, flexural strength, tension limits and shear by load factor design,
 * using the base class to convert to pounds and inches and back. The shear methods form a chain:
 * calcRootFc yields a root that calcVci, calcVcw, calcCrackingMomentLFD, calcVs and
 * calcMaxStirrupSpacing take as rootFc. For flanged sections, calcFlangeSteelArea and
 * calcWebSteelArea split the steel before the moment is computed. Formulas built only from ratios
 * work directly on internal values. Zero divisors are caught and give 0, in some methods with an
 * error message.
 */
#include "formulas/PrestressSpecLFD.h"

#include <algorithm>
#include <cmath>

namespace {

// Treats a negative stress as 0 so that the root cannot become NaN.
double lfdRoot(double x) {
  return std::sqrt(std::max(x, 0.0));
}

}  // namespace

// The psi constants in this class hold only when the Lfd units are in force, which depends on the
// specification or on a later setFormulaUnits call.
PrestressSpecLFD::PrestressSpecLFD(const Specification* specification)
    : ConcreteSpecification(specification) {}

double PrestressSpecLFD::getSeatingZoneStressLimit(double fpy, int) const {
  return 0.83 * fpy;
}

double PrestressSpecLFD::calcElasticShorteningLoss(int, double, double, double) const {
  return 0.0;
}

// The steel kind alone decides the loss; bars and wire get 0.
double PrestressSpecLFD::calcLumpSumLoss(int, int, int, int steelKind, int, double, double) const {
  if (steelKind == 0) return toStress(20000.0);
  if (steelKind == 1) return toStress(32000.0);
  return 0.0;
}

double PrestressSpecLFD::calcShrinkageLoss(double relativeHumidity) const {
  // Humidity is in percent: 70 gives 0.80 × 6500 = 5200 psi.
  return toStress(0.80 * (17000.0 - 150.0 * relativeHumidity));
}

double PrestressSpecLFD::calcCreepLoss(double fcir, double fcds) const {
  // Needs no conversion because both terms are plain multiples of a stress. The floor stops a
  // large fcds from turning the loss into a gain.
  return std::max(12.0 * fcir - 7.0 * fcds, 0.0);
}

// The other losses lower the steel stress and so its relaxation. For kind 0 with es = 10000, sr +
// cr = 20000 and no friction, the loss is 5000 - 1000 - 1000 = 3000 psi. Bars lose a fixed 3000,
// and a negative outcome becomes 0.
double PrestressSpecLFD::calcRelaxationLoss(int steelKind, double esLoss, double shrinkageLoss,
                                            double frictionLoss, double creepLoss) const {
  const double es = stress(esLoss), sr = stress(shrinkageLoss), fr = stress(frictionLoss),
               cr = stress(creepLoss);
  double loss = 0.0;
  switch (steelKind) {
    case 0:
      loss = 5000.0 - 0.07 * fr - 0.1 * es - 0.05 * (sr + cr);
      break;
    case 1:
      loss = 20000.0 - 0.3 * fr - 0.4 * es - 0.2 * (sr + cr);
      break;
    case 2:
      loss = 3000.0;
      break;
    case 3:
      loss = 18000.0 - 0.3 * fr - 0.4 * es - 0.2 * (sr + cr);
      break;
    default:
      loss = 0.0;
  }
  return toStress(std::max(loss, 0.0));
}

double PrestressSpecLFD::calcElasticShorteningLossLFD(double Es, double Eci, double fcir, char& error,
                                                      std::string& message) const {
  clearError(error, message);
  if (Eci == 0.0) {
    setError(error, message, "Eci = 0");
    return 0.0;
  }
  return 0.5 * (Es / Eci) * fcir;
}

double PrestressSpecLFD::calcPrestressRatio(double Aps, double b, double d) const {
  const double bd = length(b) * length(d);
  return bd != 0.0 ? area(Aps) / bd : 0.0;
}

// Any other kind, wire included, gives 0; passed to calcSteelStressAtUltimate, that leaves fs
// unreduced.
double PrestressSpecLFD::getGammaStar(int steelKind) const {
  switch (steelKind) {
    case 0:
      return 0.28;
    case 1:
      return 0.40;
    case 2:
      return 0.55;
    default:
      return 0.0;
  }
}

// The flag matters only for kind 3.
double PrestressSpecLFD::getResistanceFactor(int kind, bool flag) const {
  switch (kind) {
    case 0:
      return 1.00;
    case 1:
      return 0.95;
    case 2:
      return 0.90;
    case 3:
      return flag ? 0.70 : 0.85;
    default:
      return 0.0;
  }
}

// Balances the steel tension against 0.85 f'c over the width. Two square inches at 255000 psi with
// f'c = 5000 and b = 48 give 510000 / 204000 = 2.5 in.
double PrestressSpecLFD::calcStressBlockDepth(double Aps, double fsu, double As, double fsy, double fc,
                                              double b) const {
  const double denominator = 0.85 * stress(fc) * length(b);
  if (denominator == 0.0) return 0.0;
  return toLength((area(Aps) * stress(fsu) + area(As) * stress(fsy)) / denominator);
}

double PrestressSpecLFD::calcNominalMomentRect(double Aps, double fsu, double d, double rhoP,
                                               double fc) const {
  const double fcF = stress(fc), fsuF = stress(fsu);
  if (fcF == 0.0) return 0.0;
  // The bracket shortens the lever arm: rhoP = 0.002, fsu = 250000 and f'c = 5000 leave 0.94 of d.
  return toMoment(area(Aps) * fsuF * length(d) * (1.0 - 0.6 * rhoP * fsuF / fcF));
}

// With no bars (As and rho 0) this gives the same moment as calcNominalMomentRect.
double PrestressSpecLFD::calcNominalMomentRectWithRebar(double Aps, double fsu, double d, double rhoP,
                                                        double fc, double As, double fsy, double dt,
                                                        double rho) const {
  const double fcF = stress(fc);
  if (fcF == 0.0) return 0.0;
  const double fsuF = stress(fsu), fsyF = stress(fsy), dF = length(d), dtF = length(dt);
  // d [1 - 0.6 (rho* fsu*/f'c + (dt/d) rho fsy/f'c)] and its counterpart for the bars, multiplied
  // out so that a missing layer (depth 0) divides by nothing.
  const double tendonTerm = rhoP * fsuF / fcF;
  const double barTerm = rho * fsyF / fcF;
  const double tendonArm = dF - 0.6 * (dF * tendonTerm + dtF * barTerm);
  const double barArm = dtF - 0.6 * (dtF * barTerm + dF * tendonTerm);
  return toMoment(area(Aps) * fsuF * tendonArm + area(As) * fsyF * barArm);
}

// Asr is the steel balancing the web alone, as calcWebSteelArea computes it. The second term adds
// the flange overhangs, acting at half the flange depth.
double PrestressSpecLFD::calcNominalMomentFlanged(double Asr, double fsu, double d, double b, double bw,
                                                  double hf, double fc) const {
  const double fcF = stress(fc), bwF = length(bw);
  if (fcF * bwF == 0.0) return 0.0;
  const double asr = area(Asr), fsuF = stress(fsu), dF = length(d), hfF = length(hf);
  // Asr fsu* d (1 - 0.6 Asr fsu*/(b' d f'c)) with d multiplied in.
  return toMoment(asr * fsuF * (dF - 0.6 * asr * fsuF / (bwF * fcF)) +
                  0.85 * fcF * (length(b) - bwF) * hfF * (dF - 0.5 * hfF));
}

// Asr already counts the bar force as if it acted at depth d, so the added term only moves that
// force to its real depth dt. It is negative when the bars lie above the tendons.
double PrestressSpecLFD::calcNominalMomentFlangedWithRebar(double Asr, double fsu, double d, double b,
                                                           double bw, double hf, double fc, double As,
                                                           double fsy, double dt) const {
  return calcNominalMomentFlanged(Asr, fsu, d, b, bw, hf, fc) +
         toMoment(area(As) * stress(fsy) * (length(dt) - length(d)));
}

// Bars enter as the tendon area of equal force: 3 square inches at 60000 psi count as 0.75 at
// 240000 psi.
double PrestressSpecLFD::calcWebSteelArea(double Aps, double Asf, double As, double fsy, double fsu) const {
  if (fsu == 0.0) return 0.0;
  return Aps - Asf + As * fsy / fsu;
}

double PrestressSpecLFD::calcFlangeSteelArea(double b, double bw, double hf, double fc, double fsu) const {
  const double fsuF = stress(fsu);
  if (fsuF == 0.0) return 0.0;
  return toArea(0.85 * stress(fc) * (length(b) - length(bw)) * length(hf) / fsuF);
}

double PrestressSpecLFD::calcSteelStressAtUltimate(double gammaStar, double beta1, double fc, double rhoP,
                                                   double fs, double, double rho, double fsy, double d,
                                                   double dt) const {
  if (beta1 == 0.0 || fc == 0.0) return 0.0;
  double bracket = rhoP * fs / fc;
  // Skipping the bars when d is 0 avoids the division by it.
  if (rho != 0.0 && d != 0.0) bracket += dt / d * rho * fsy / fc;
  return std::max(fs * (1.0 - gammaStar / beta1 * bracket), 0.0);
}

// Tension bars are weighted by dt/d, while compression steel is deducted at full value.
double PrestressSpecLFD::calcReinforcementIndex(double rhoP, double fsu, double rho, double fsy, double rhoC,
                                                double fyc, double dt, double d, double fc) const {
  if (d == 0.0 || fc == 0.0) return 0.0;
  return rhoP * fsu / fc + dt / d * rho * fsy / fc - rhoC * fyc / fc;
}

// Takes areas instead of ratios and measures them against the web width bw, not the flange width.
double PrestressSpecLFD::calcReinforcementIndexFlanged(double Aps, double fsu, double As, double fsy,
                                                       double Asc, double fyc, double bw, double d,
                                                       double fc) const {
  const double denominator = length(bw) * length(d) * stress(fc);
  if (denominator == 0.0) return 0.0;
  return (area(As) * stress(fsy) + area(Aps) * stress(fsu) - area(Asc) * stress(fyc)) / denominator;
}

double PrestressSpecLFD::calcMaxMomentRect(double beta1, double fc, double b, double d) const {
  const double dF = length(d);
  return toMoment((0.36 * beta1 - 0.08 * beta1 * beta1) * stress(fc) * length(b) * dF * dF);
}

// Equals calcMaxMomentRect when b and bw are the same, since the overhang term vanishes.
double PrestressSpecLFD::calcMaxMomentFlanged(double beta1, double fc, double b, double d, double bw,
                                              double hf) const {
  const double fcF = stress(fc), dF = length(d), bwF = length(bw), hfF = length(hf);
  return toMoment((0.36 * beta1 - 0.08 * beta1 * beta1) * fcF * bwF * dF * dF +
                  0.85 * fcF * (length(b) - bwF) * hfF * (dF - 0.5 * hfF));
}

// Tension is negative, so std::max picks the smaller tension. At 4900 psi the root is 70: case 0
// gives -525, and case 1 gives -200 rather than -210.
double PrestressSpecLFD::getInitialTensionLimit(double fci, int stressCase) const {
  const double r = lfdRoot(stress(fci));
  if (stressCase == 0) return toStress(-7.5 * r);
  if (stressCase == 1) return toStress(std::max(-3.0 * r, -200.0));
  return 0.0;
}

double PrestressSpecLFD::getServiceTensionLimit(double fc, bool unbonded, int exposure) const {
  if (unbonded || (exposure != 0 && exposure != 1)) return 0.0;
  // Exposure 1 allows twice the tension of exposure 0.
  return toStress((exposure == 1 ? -6.0 : -3.0) * lfdRoot(stress(fc)));
}

double PrestressSpecLFD::calcRootFc(int concreteType, double fc, double fct, bool fctGiven, char& error,
                                    std::string& message) const {
  return lfdRootFc(concreteType, fc, fct, fctGiven, error, message);
}

double PrestressSpecLFD::calcVci(double rootFc, double bw, double d, double Vd, double Vi, double Mcr,
                                 double Mmax) const {
  const double webArea = rootStress(rootFc) * length(bw) * length(d);
  double vci = 0.6 * webArea;
  const double mmax = moment(Mmax);
  // Without a moment the ratio has no value, so both load terms are dropped and the 1.7 floor
  // below governs.
  if (mmax != 0.0) vci += std::fabs(force(Vd)) + std::fabs(force(Vi) * moment(Mcr) / mmax);
  return toForce(std::max(vci, 1.7 * webArea));
}

double PrestressSpecLFD::calcVcw(double rootFc, double bw, double d, double fpc, double Vp, double Vu) const {
  const double vcw = (3.5 * rootStress(rootFc) + 0.3 * stress(fpc)) * length(bw) * length(d);
  // The concrete part is converted back first because Vp and Vu are internal forces. Vp adds to
  // the strength when it opposes Vu and is deducted otherwise.
  return std::max(toForce(vcw) + getResistingComponent(Vp, Vu), 0.0);
}

double PrestressSpecLFD::calcCrackingMomentLFD(double I, double Yt, double rootFc, double fpe, double fd,
                                               char& error, std::string& message) const {
  clearError(error, message);
  const double yt = length(Yt);
  if (yt == 0.0) {
    setError(error, message, "Yt = 0");
    return 0.0;
  }
  return toMoment(inertia(I) / yt * (6.0 * rootStress(rootFc) + stress(fpe) + stress(fd)));
}

double PrestressSpecLFD::calcVs(double Av, double fy, double d, double s, double rootFc, double bw,
                                std::string& governing, double& areaOut, double& widthOut) const {
  const double sF = length(s);
  // Returns before lfdVs runs, so governing, areaOut and widthOut keep the caller's values.
  if (sF == 0.0) return 0.0;
  const double steel = area(Av) * stress(fy) * length(d) / sF;
  return lfdVs(steel, Av, rootFc, bw, d, governing, areaOut, widthOut);
}

double PrestressSpecLFD::calcMinShearSteel(int sectionType, double bw, double s, double fy, double Vc,
                                           double Vu, double phi, char& error, std::string& message) const {
  clearError(error, message);
  // A voided slab carrying its shear on the concrete alone needs no stirrups.
  if (sectionType == 8 && 0.5 * phi * Vc > std::fabs(Vu)) return 0.0001;
  const double fyF = stress(fy);
  if (fyF == 0.0) {
    setError(error, message, "fsy = 0");
    return 0.0;
  }
  // For bw = 8, s = 12 and fy = 60000 this is 4800 / 60000 = 0.08 square inches.
  return toArea(50.0 * length(bw) * length(s) / fyF);
}

double PrestressSpecLFD::calcMaxStirrupSpacing(double Vs, double rootFc, double h, double bw,
                                               double d) const {
  double spacing = std::min(0.75 * length(h), 24.0);
  // Heavy shear on the stirrups halves the spacing after the 24 in cap: h = 48 gives 36, capped to
  // 24, then 12.
  if (force(Vs) > 4.0 * rootStress(rootFc) * length(bw) * length(d)) spacing /= 2.0;
  return toLength(spacing);
}
