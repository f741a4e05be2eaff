/*
 * Works out the LRFD flexure, prestress, shear and torsion quantities of a concrete section. Where
 * a coefficient is tied to a unit system, the method converts its arguments to the units of the
 * active formula code, calculates, and converts the result back; pure ratios skip this. Results
 * are handed on by the caller: k leads to the neutral axis, the tendon stress and the moment,
 * while shear depth and shear stress lead to beta and theta and then to Vc and Vs. Shear and
 * torsion methods that can fail clear error and message on entry and report through them.
 */
#include "formulas/ConcreteSpecLRFD.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DocumentContext.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/GeneralData.h"

namespace {

// A negative stress counts as zero, so the callers get 0 instead of a NaN that would spread
// through their results.
double root(double x) {
  return std::sqrt(std::max(x, 0.0));
}

// sin(alpha) (cot(theta) + cot(alpha)), written so that horizontal bars (alpha = 0) need no
// cotangent.
double inclinationTerm(double theta, double alpha) {
  // Divides by sin(theta), so callers rule out a zero angle first. With theta at 45 degrees,
  // vertical bars (alpha = 90 degrees) give 1.0 and bars at 45 degrees give 1.41.
  return std::sin(alpha) * std::cos(theta) / std::sin(theta) + std::cos(alpha);
}

}  // namespace

ConcreteSpecLRFD::ConcreteSpecLRFD(const Specification* specification)
    : ConcreteSpecification(specification) {}

// The limit is flat outside two radii and linear between them, and the pieces meet because each
// divisor is the difference of its two radii (9000 - 3600 and 360 - 144). In US units a radius of
// 252 in gives 10 + 8 * 108 / 216 = 14 ksi.
double ConcreteSpecLRFD::calcTendonFatigueLimit(double radius) const {
  const double r = length(radius);
  if (formulaCode_ == LrfdSI) {
    if (r >= 9000.0) return toStress(125.0);
    if (r <= 3600.0) return toStress(70.0);
    return toStress(70.0 + 55.0 * (r - 3600.0) / 5400.0);
  }
  if (formulaCode_ == LrfdUS) {
    if (r >= 360.0) return toStress(18.0);
    if (r <= 144.0) return toStress(10.0);
    return toStress(10.0 + 8.0 * (r - 144.0) / 216.0);
  }
  return 0.0;
}

int ConcreteSpecLRFD::calcDivisionCount(double length, double step, bool doubled) const {
  return roundedDivisionCount(length, step, doubled);
}

// The result depends on the current bridge model as well as on the arguments. Without a model or
// its general data both flags stay false, which selects gamma2 = 1.1 and gamma3 = 0.75.
double ConcreteSpecLRFD::calcCrackingMoment(double S, double fr, double fcpe) const {
  bool unbonded = false;
  bool prestressed = false;
  if (const BridgeModel* model = documentContext().bridgeModel()) {
    prestressed = model->hasPrestressCables();
    if (const BridgeModelInput* input = model->getModelInput())
      if (const GeneralData* general = input->getGeneralData()) unbonded = general->isUnbonded();
  }
  const double gamma1 = 1.6;
  const double gamma2 = unbonded ? 1.0 : 1.1;
  const double gamma3 = prestressed ? 1.0 : 0.75;
  const double s = modulus(S);
  const double frF = stress(fr);
  // With positive S and fr the first term already holds at least 1.2 fr S, so the plain fr S takes
  // over only when fcpe is negative enough to pull it below that.
  const double mcr = std::max(gamma3 * (gamma1 * frF + gamma2 * stress(fcpe)) * s, frF * s);
  return toMoment(mcr);
}

// Takes whichever of Mcr and 1.33 Mu is smaller in magnitude and returns it with its own sign. Mcr
// = 500 and Mu = 300 give 399 with the text "1.33 Mu".
double ConcreteSpecLRFD::calcMinimumFlexureMoment(double Mcr, double Mu, std::string* controlText) const {
  const double a = 1.0 * Mcr;
  const double b = 1.33 * Mu;
  // A zero Mu has to be caught here, since 1.33 Mu would otherwise win with a required moment of
  // 0. A tie also goes to Mcr.
  if (std::fabs(b) >= std::fabs(a) || Mu == 0.0) {
    if (controlText) *controlText = "1.0 Mcr";
    return a;
  }
  if (controlText) *controlText = "1.33 Mu";
  return b;
}

// A plain fraction of fpu, so the result is in whatever unit fpu has and no conversion is needed.
double ConcreteSpecLRFD::getSeatingZoneStressLimit(double fpu, int steelKind) const {
  return (steelKind == 1 ? 0.70 : 0.74) * fpu;
}

// The prestress kind is not read. The ratio that follows from the actual steel is
// calcPartialPrestressRatio.
double ConcreteSpecLRFD::getPartialPrestressRatio(int) const {
  return 1.0;
}

// Half the modular ratio times the concrete stress at the tendons, cut to a quarter of that for
// section types 4 and 8. Ep = 28500, Eci = 3800 and fcgp = 2 ksi give 0.5 * 7.5 * 2 = 7.5 ksi, or
// 1.875 ksi for those two types. A zero Eci gives no loss instead of a division by zero.
double ConcreteSpecLRFD::calcElasticShorteningLoss(int sectionType, double Ep, double Eci,
                                                   double fcgp) const {
  const double eci = stress(Eci);
  if (eci == 0.0) return 0.0;
  double loss = 0.5 * stress(Ep) / eci * stress(fcgp);
  if (sectionType == 4 || sectionType == 8) loss *= 0.25;
  return toStress(loss);
}

// A fixed loss chosen by formula code alone; none of the arguments has an influence.
double ConcreteSpecLRFD::calcLumpSumLoss(int, int, int, int, int, double, double) const {
  return toStress(byCode(172.0, 20.0, 0.0));
}

// Humidity is in percent, not a fraction: 70 gives 13.5 - 0.123 * 70 = 4.89 ksi in US units.
double ConcreteSpecLRFD::calcShrinkageLoss(double relativeHumidity) const {
  if (formulaCode_ == LrfdSI) return toStress(93.0 - 0.85 * relativeHumidity);
  if (formulaCode_ == LrfdUS) return toStress(13.5 - 0.123 * relativeHumidity);
  return 0.0;
}

double ConcreteSpecLRFD::calcCreepLoss(double fcgp, double dfcdp) const {
  // The factors 12 and 7 multiply stresses and have no unit, so both formula codes share them.
  // With fcgp = 2 and dfcdp = 0.5 ksi the loss is 24 - 3.5 = 20.5 ksi; the floor stops a large
  // dfcdp from turning the loss into a gain.
  return toStress(std::max(12.0 * stress(fcgp) - 7.0 * stress(dfcdp), 0.0));
}

// The other losses have to be known first, because each of them lowers the relaxation.
double ConcreteSpecLRFD::calcRelaxationLoss(int steelKind, double esLoss, double shrinkageLoss,
                                            double frictionLoss, double creepLoss) const {
  if (formulaCode_ != LrfdSI && formulaCode_ != LrfdUS) return 0.0;
  const double base = byCode(138.0, 20.0, 0.0);
  // With 10 ksi each of friction and elastic shortening, 5 of shrinkage and 15 of creep, r is 20 -
  // 3 - 4 - 4 = 9 ksi. Kind 0 then loses 2.7 ksi and kind 1 the full 9, while kind 2 has a fixed 3
  // that ignores r.
  const double r = base - 0.3 * stress(frictionLoss) - 0.4 * stress(esLoss) -
                   0.2 * (stress(shrinkageLoss) + stress(creepLoss));
  double loss = 0.0;
  switch (steelKind) {
    case 0:
      loss = 0.3 * r;
      break;
    case 1:
      loss = r;
      break;
    case 2:
      loss = byCode(21.0, 3.0, 0.0);
      break;
    default:
      loss = 0.0;
  }
  // Large other losses can drive r below zero, and a negative relaxation loss would add stress to
  // the tendon.
  return toStress(std::max(loss, 0.0));
}

double ConcreteSpecLRFD::calcModulusOfRupture(double fc, int concreteType, bool flag) const {
  double k = 0.0;
  if (formulaCode_ == LrfdSI) {
    if (concreteType == 0)
      k = flag ? 0.63 : 0.97;
    else if (concreteType == 1)
      k = 0.52;
    else if (concreteType == 2)
      k = 0.45;
  } else if (formulaCode_ == LrfdUS) {
    if (concreteType == 0)
      k = 0.24;
    else if (concreteType == 1)
      k = 0.20;
    else if (concreteType == 2)
      k = 0.17;
  }
  // The root has to be taken in code units, since k belongs to them: US type 0 with f'c = 4 ksi
  // gives 0.24 * 2 = 0.48 ksi. An unlisted concrete type or formula code leaves k at 0.
  return toStress(k * root(stress(fc)));
}

// Kinds 0 to 3 are handled by calcFlexureResistanceFactor. Any kind not listed here gets 0, which
// wipes out the capacity it multiplies. The flag matters for kind 9 only.
double ConcreteSpecLRFD::getResistanceFactor(int kind, bool flag) const {
  switch (kind) {
    case 6:
      return 0.90;
    case 7:
    case 8:
      return 0.70;
    case 9:
      return flag ? 0.65 : 0.80;
    case 10:
    case 11:
    case 12:
      return 1.00;
    default:
      return 0.0;
  }
}

double ConcreteSpecLRFD::calcFlexureResistanceFactor(int kind, double et, double ppr) const {
  double phiT = 0.0;
  switch (kind) {
    case 0:
      phiT = 0.90;
      break;
    case 1:
      phiT = 0.95;
      break;
    case 2:
      phiT = 1.00;
      break;
    case 3:
      // Slides from 0.90 with no prestress share to 1.00 at full prestress; a ratio of 0.5 gives
      // 0.95.
      phiT = 0.90 + 0.10 * ppr;
      break;
    default:
      phiT = 0.0;
  }
  // Every kind is compression-controlled up to a net tensile strain of 0.002 and moves linearly
  // to its tension-controlled factor at 0.005. The larger compression strain limit of kind 0 is
  // not the start of this transition: starting there would give factors below 0.75.
  const double compressionControlled = 0.002;
  const double tensionControlled = 0.005;
  if (et < compressionControlled) return 0.75;
  if (et >= tensionControlled) return phiT;
  if (phiT == 0.75) return 0.75;
  // Kind 0 at a strain of 0.0035 is halfway through the transition: 0.75 + 0.15 * 0.5 = 0.825.
  return 0.75 + (phiT - 0.75) * (et - compressionControlled) / (tensionControlled - compressionControlled);
}

double ConcreteSpecLRFD::getCompressionStrainLimit(int kind) const {
  return kind == 0 ? 0.004 : 0.002;
}

// The units cancel, so nothing is converted. Aps = 4 at 243 ksi with As = 4 at 60 ksi gives 972 /
// 1212 = 0.80, and a section without steel gives 0.
double ConcreteSpecLRFD::calcPartialPrestressRatio(double Aps, double fpy, double As, double fy) const {
  const double denominator = Aps * fpy + As * fy;
  return denominator != 0.0 ? Aps * fpy / denominator : 0.0;
}

double ConcreteSpecLRFD::calcSteelStrain(double c, double d) const {
  // With no compression depth the strain is unbounded. Infinity still compares correctly, so
  // calcFlexureResistanceFactor treats it as tension-controlled.
  if (c == 0.0) return HUGE_VAL;
  // Plane sections: d = 2.5 c gives 1.5 times the ultimate concrete strain. Steel on the
  // compression side (d < c) comes out negative.
  return getUltimateStrain() * (d / c - 1.0);
}

// The result goes into both calcNeutralAxisDepth and calcPrestressSteelStress, which must be given
// the same k. A yield ratio of 0.9 gives 2 * 0.14 = 0.28.
double ConcreteSpecLRFD::calcFactorK(double fpy, double fpu) const {
  if (fpu == 0.0) return 0.0;
  return 2.0 * (1.04 - fpy / fpu);
}

// Solves force equilibrium for c in closed form, because the tendon stress is taken as linear in
// c. It first assumes compression over the full width b and repeats the solution for a T section
// if the stress block turns out deeper than the flange.
double ConcreteSpecLRFD::calcNeutralAxisDepth(double b, double bw, double hf, double beta1, double fc,
                                              double Aps, double fpu, double dp, double k, double As,
                                              double fs, double Asc, double fsc) const {
  const double bF = length(b), bwF = length(bw), hfF = length(hf), dpF = length(dp);
  const double fcF = stress(fc), fpuF = stress(fpu);
  const double apsF = area(Aps);
  const double tension = apsF * fpuF + area(As) * stress(fs) - area(Asc) * stress(fsc);
  // The part of the tendon force that falls off with c, moved to the concrete side of the
  // equation. It is dropped without tendons or without a tendon depth, which also avoids dividing
  // by zero.
  const double tendonTerm = (Aps != 0.0 && dpF != 0.0) ? k * apsF * fpuF / dpF : 0.0;
  double denominator = 0.85 * beta1 * fcF * bF + tendonTerm;
  if (denominator == 0.0) return 0.0;
  double c = tension / denominator;
  // A flange thickness of 0 marks a section without a flange and keeps the first solution.
  if (hfF > 0.0 && hfF < beta1 * c) {
    denominator = 0.85 * beta1 * fcF * bwF + tendonTerm;
    if (denominator == 0.0) return 0.0;
    // The overhangs are now fully compressed, so their force is fixed and leaves the unknowns.
    // With b = 60, bw = 12, hf = 8, beta1 = 0.85, f'c = 4, a tendon force of 2700 kip, k = 0.28
    // and dp = 50, the first c is 14.3 in and its block of 12.2 in passes the flange; the second
    // is (2700 - 1305.6) / (34.68 + 15.12) = 28.0 in.
    c = (tension - 0.85 * fcF * (bF - bwF) * hfF) / denominator;
  }
  return toLength(c);
}

double ConcreteSpecLRFD::calcPrestressSteelStress(double fpu, double k, double c, double dp) const {
  if (dp == 0.0) return 0.0;
  // With fpu = 270, k = 0.28, c = 28 and dp = 50 the stress is 270 * (1 - 0.157) = 227.7 ksi. The
  // floor keeps a very deep neutral axis from putting the tendon into compression.
  return toStress(std::max(stress(fpu) * (1.0 - k * length(c) / length(dp)), 0.0));
}

double ConcreteSpecLRFD::calcNominalMoment(double b, double bw, double hf, double, double fc, double a,
                                           double Aps, double fps, double dp, double As, double fs, double ds,
                                           double Asc, double fsc, double dsc) const {
  const double aF = length(a), hfF = length(hf);
  // Moments are taken about mid-depth of the stress block, so the compression over the web width
  // has no arm and does not appear. Compression steel is subtracted, which turns into a gain when
  // it lies above that level (dsc < a / 2). The last term is the flange overhang: 1305.6 kip with
  // a = 23.8 and hf = 8 adds 1305.6 * 7.9 = 10314 kip-in.
  const double mn = area(Aps) * stress(fps) * (length(dp) - aF / 2.0) +
                    area(As) * stress(fs) * (length(ds) - aF / 2.0) -
                    area(Asc) * stress(fsc) * (length(dsc) - aF / 2.0) +
                    0.85 * stress(fc) * (length(b) - length(bw)) * hfF * (aF / 2.0 - hfF / 2.0);
  return toMoment(mn);
}

// The depth of the combined tension force: tendons of 1000 kip at 50 in and bars of 200 kip at 56
// in give 61200 / 1200 = 51 in. With no steel force there is no depth to find and the result is 0.
double ConcreteSpecLRFD::calcEffectiveDepth(double Aps, double fps, double dp, double As, double fy,
                                            double ds) const {
  const double tendon = area(Aps) * stress(fps);
  const double bars = area(As) * stress(fy);
  const double denominator = tendon + bars;
  if (denominator == 0.0) return 0.0;
  return toLength((tendon * length(dp) + bars * length(ds)) / denominator);
}

double ConcreteSpecLRFD::getInitialTensionLimit(double fci, double wc, int stressCase) const {
  const double r = root(stress(fci));
  if (formulaCode_ == LrfdUS) {
    const double lambda = getDensityFactor(wc);
    if (stressCase == 0) return toStress(-0.24 * lambda * r);
    if (stressCase == 1) return toStress(std::max(-0.0948 * lambda * r, -0.2));
  } else if (formulaCode_ == LrfdSI) {
    if (stressCase == 0) return toStress(-0.63 * r);
    if (stressCase == 1) return toStress(std::max(-0.25 * r, -1.38));
  }
  return 0.0;
}

double ConcreteSpecLRFD::getServiceTensionLimit(double fc, double wc, bool unbonded, int exposure) const {
  // Unbonded tendons and unlisted exposures are allowed no tension at all, whatever the concrete
  // strength.
  if (unbonded || (exposure != 0 && exposure != 1)) return 0.0;
  const double r = root(stress(fc));
  const bool notSevere = exposure == 1;
  if (formulaCode_ == LrfdUS) return toStress((notSevere ? -0.19 : -0.0948) * getDensityFactor(wc) * r);
  if (formulaCode_ == LrfdSI) return toStress((notSevere ? -0.5 : -0.25) * r);
  return 0.0;
}

double ConcreteSpecLRFD::getDensityFactor(double wc) const {
  if (formulaCode_ != LrfdUS) return 1.0;
  if (wc <= 100.0) return 0.75;
  // Linear between the two unit weights, so 117.5 gives 0.875. wc is compared as passed, without
  // conversion.
  if (wc <= 135.0) return 0.75 + 0.25 * (wc - 100.0) / 35.0;
  return 1.0;
}

void ConcreteSpecLRFD::calcCrackSpacing(double dv, double layerSpacing, double ag, double& sxe, double& sx,
                                        char& error, std::string& message) const {
  clearError(error, message);
  const double dvF = length(dv), layerF = length(layerSpacing), agF = length(ag);
  // Cleared before the checks, so a failed call leaves both spacings at 0 and not at the values of
  // an earlier one.
  sxe = 0.0;
  sx = 0.0;
  if (dvF < 0.0) setError(error, message, "dv < 0");
  if (agF < 0.0) setError(error, message, "Aggregate size < zero");
  if (error) return;
  // A layer spacing of 0 or less means there are no intermediate layers, and the whole shear depth
  // takes its place.
  const double spacing = layerF > 0.0 ? std::min(dvF, layerF) : dvF;
  double effective = 0.0;
  if (formulaCode_ == LrfdSI) {
    effective = std::min(spacing * 35.0 / (agF + 16.0), 2000.0);
  } else if (formulaCode_ == LrfdUS) {
    // Aggregate of 0.75 in makes the factor 1.38 / 1.38 = 1, so a 12 in spacing stays 12 in;
    // smaller aggregate raises it. The cap keeps deep sections at 80 in.
    effective = std::min(spacing * 1.38 / (agF + 0.63), 80.0);
  } else {
    setError(error, message, "No Specification");
    return;
  }
  sx = toLength(spacing);
  sxe = toLength(effective);
}

// Nothing here can fail, but error and message are still cleared. A height of 72 with de = 60
// gives 51.84 against 54, so "de" governs; a tie reports "Height".
double ConcreteSpecLRFD::calcShearDepth(double de, double h, double, double, double, double, double, double,
                                        std::string& governing, char& error, std::string& message) const {
  clearError(error, message);
  const double byHeight = 0.72 * h;
  const double byDepth = 0.9 * de;
  governing = byHeight >= byDepth ? "Height" : "de";
  return std::max(byHeight, byDepth);
}

double ConcreteSpecLRFD::calcRootFc(int concreteType, double fc, char& error, std::string& message,
                                    bool fctGiven, double fct, double wc) const {
  clearError(error, message);
  const double lambda = getDensityFactor(wc);
  const double r = root(stress(fc));
  double value = 0.0;
  switch (concreteType) {
    case 0:
      value = lambda * r;
      break;
    case 2:
      // A given splitting strength replaces the density factor but can never raise the value above
      // the plain root. In US units f'c = 4 and fct = 0.4 ksi give 4.7 * 0.4 = 1.88, below the
      // root of 2.
      value = fctGiven ? std::min(byCode(1.8, 4.7, 0.0) * stress(fct), r) : lambda * r;
      break;
    case 1:
      value = 0.85 * lambda * r;
      break;
    default:
      setError(error, message, "No Concrete type");
  }
  // Goes out as a root of an internal stress, the form that calcVc, calcMinShearSteelRatio and
  // calcTorsionalCrackingMoment convert back from.
  return toRootStress(value);
}

double ConcreteSpecLRFD::calcTorsionalCrackingMoment(int sectionType, double Ao, double, double Acp,
                                                     double fpc, double rootFc, double pc, char& error,
                                                     std::string& message, double be) const {
  clearError(error, message);
  const double rf = rootStress(rootFc);
  const double fpcF = stress(fpc);
  const double pcF = length(pc);
  if (pcF == 0.0) setError(error, message, "Pc = 0");
  // Written as a negated comparison so that a NaN is refused as well.
  if (!(rf > 0.0)) setError(error, message, "Square root of f'c <= 0");
  if (fpcF < 0.0) setError(error, message, "fpc < 0");
  // Without a wall or an enclosed area the closed-section form is no cracking moment at all.
  if (sectionType == 0 && !(area(Ao) > 0.0)) setError(error, message, "Ao <= 0");
  if (sectionType == 0 && !(length(be) > 0.0)) setError(error, message, "be <= 0");
  if (error) return 0.0;
  const double k = byCode(0.328, 0.126, 0.0);
  // An unknown formula code has no coefficient, and going on would divide by zero in the next
  // step.
  if (k == 0.0) return 0.0;
  // Compression from prestress raises the cracking torque by at most a factor of 2. In US units a
  // root of 2 makes k * rf = 0.252, so the cap is reached at fpc = 0.756 ksi.
  const double K = std::sqrt(std::min(1.0 + fpcF / (k * rf), 4.0));
  const double acp = area(Acp);
  const double shape = sectionType == 0 ? 2.0 * area(Ao) * length(be) : acp * acp / pcF;
  return toMoment(K * k * rf * shape);
}

bool ConcreteSpecLRFD::isTorsionSignificant(double Tu, double Tcr, double phi) const {
  // Torsion may be ignored up to a quarter of the factored cracking moment, that value included:
  // phi = 0.9 and Tcr = 1000 put the threshold at 225 in either direction.
  return std::fabs(Tu) > 0.25 * phi * std::fabs(Tcr);
}

double ConcreteSpecLRFD::calcMinShearSteelRatio(double bv, double rootFc, double fy, char& error,
                                                std::string& message) const {
  clearError(error, message);
  const double fyF = stress(fy);
  if (fyF <= 0.0) {
    setError(error, message, "fy <= 0");
    return 0.0;
  }
  // An area per length converts like a length.
  return toLength(shearConcreteFactor() * rootStress(rootFc) * length(bv) / fyF);
}

double ConcreteSpecLRFD::calcVc(double beta, double rootFc, double bv, double dv) const {
  // With beta = 2, a root of 2, bv = 12 and dv = 50 in this is 0.0316 * 2 * 2 * 12 * 50 = 75.8
  // kip.
  return toForce(shearConcreteFactor() * beta * rootStress(rootFc) * length(bv) * length(dv));
}

// Divides the net force in the flexural tension side by its stiffness. Tension is positive, theta
// is in radians, and withStirrups changes both the stiffness and the cap on the result.
double ConcreteSpecLRFD::strain(double Mu, double Nu, double Vu, double Vp, double Aps, double fpo, double dv,
                                double Es, double As, double Ep, double Ec, double Ac, double theta,
                                bool withStirrups, char& error, std::string& message) const {
  clearError(error, message);
  const double vuF = force(Vu);
  double mu = std::fabs(moment(Mu));
  // Vp is added with its sign, so a tendon force opposing Vu lowers the shear.
  const double v = std::fabs(vuF + force(Vp));
  const double dvF = length(dv);
  if (dvF <= 0.0) {
    setError(error, message, "dv < 0");
    return 0.0;
  }
  // The moment counts as at least Vu dv. Near a support Mu goes to zero while the shear does not,
  // and the strain would come out too small.
  mu = std::max(mu, std::fabs(vuF) * dvF);
  // No shear, no shear term, whatever the angle.
  const double shearTerm = v == 0.0 ? 0.0 : 0.5 * v * std::cos(theta) / std::sin(theta);
  const double apsF = area(Aps), esF = stress(Es), asF = area(As), epF = stress(Ep);
  // Mu = 51000 kip-in with dv = 60, a net shear of 200 kip at 45 degrees, no axial force and Aps
  // fpo = 756 kip leaves 850 + 100 - 756 = 194 kip. With Ep Aps = 114000 kip the strain is 0.00085
  // with stirrups and 0.0017 without.
  const double n = mu / dvF + 0.5 * force(Nu) + shearTerm - apsF * stress(fpo);
  const double steel = esF * asF + epF * apsF;
  const double d = withStirrups ? 2.0 * steel : steel;
  if (d == 0.0) {
    setError(error, message, "Divide by zero in strain");
    return 0.0;
  }
  double ex = n / d;
  // A negative strain means this side is compressed. The uncracked concrete then carries load too,
  // and its stiffness brings the strain closer to zero.
  if (ex < 0.0) {
    const double withConcrete = 2.0 * (stress(Ec) * area(Ac) + steel);
    if (withConcrete != 0.0) ex = n / withConcrete;
  }
  return std::min(ex, withStirrups ? 0.001 : 0.002);
}

double ConcreteSpecLRFD::calcLongitudinalStrain(double Mu, double Nu, double Vu, double Vp, double Aps,
                                                double fpo, double dv, double Es, double As, double Ep,
                                                double Ec, double Ac, double theta, char& error,
                                                std::string& message) const {
  // True selects the doubled steel stiffness and the cap of 0.001.
  return strain(Mu, Nu, Vu, Vp, Aps, fpo, dv, Es, As, Ep, Ec, Ac, theta, true, error, message);
}

double ConcreteSpecLRFD::calcLongitudinalStrainNoStirrups(double Mu, double Nu, double Vu, double Vp,
                                                          double Aps, double fpo, double dv, double Es,
                                                          double As, double Ep, double Ec, double Ac,
                                                          double theta, char& error,
                                                          std::string& message) const {
  // False selects the single steel stiffness and the cap of 0.002.
  return strain(Mu, Nu, Vu, Vp, Aps, fpo, dv, Es, As, Ep, Ec, Ac, theta, false, error, message);
}

namespace {

// The shared iteration of beta and theta: a strain from the current angle, then the table at that
// strain, until two lookups in a row agree; after 21 rounds without settling, the pair with the
// smallest beta seen (the seed included) is the answer.
template <class Strain, class Lookup>
void iterateBetaTheta(Strain strainAt, Lookup lookupAt, double& ex, double& theta, double& beta,
                      char& error) {
  constexpr int kMaxRounds = 21;
  double b = 0.0, t = 0.0;
  // The strain needs an angle and the angle needs a strain, so the loop starts from the table at
  // zero strain.
  lookupAt(0.0, b, t);
  double bestBeta = b, bestTheta = t;
  bool settled = false;
  for (int round = 0; round < kMaxRounds; ++round) {
    const double previousBeta = b, previousTheta = t;
    // The table gives degrees, while the strain functions take radians.
    const double e = strainAt(t * std::numbers::pi / 180.0);
    // Leaves before beta and theta are written, so after an error the caller must not use them.
    if (error) return;
    ex = e;
    lookupAt(e, b, t);
    if (b < bestBeta) {
      bestBeta = b;
      bestTheta = t;
    }
    // One of the two values repeating is enough to stop. The comparison is exact, as the lookups
    // return the same numbers for the same table entry.
    if (!(b != previousBeta && t != previousTheta)) {
      settled = true;
      break;
    }
  }
  if (!settled) {
    b = bestBeta;
    t = bestTheta;
  }
  beta = b;
  theta = t * std::numbers::pi / 180.0;
}

}  // namespace

// Enters the table with the ratio of shear stress to concrete strength, which stays fixed while
// the strain is iterated. The stress vu comes from calcShearStress.
void ConcreteSpecLRFD::solveBetaThetaWithStirrups(double Mu, double Nu, double Vu, double Vp, double fpo,
                                                  double Es, double As, double Ep, double Aps, double dv,
                                                  double Ec, double Ac, bool interpolate, double fc,
                                                  double vu, double& vOverFc, double& ex, double& theta,
                                                  double& beta, char& error, std::string& message) const {
  clearError(error, message);
  if (!(fc > 0.0)) {
    // Without a concrete strength there is no stress ratio to enter the table with.
    setError(error, message, "f'c <= 0");
    return;
  }
  // Both stresses are in the same unit, so the ratio needs no conversion: 0.5 over 4 ksi gives
  // 0.125.
  vOverFc = vu / fc;
  ex = 0.0;
  const double ratio = vOverFc;
  // The strain lambda writes to this method's error flag and the loop holds a reference to the
  // same flag, which is how a failed strain ends the iteration.
  iterateBetaTheta(
      [&](double angle) {
        return calcLongitudinalStrain(Mu, Nu, Vu, Vp, Aps, fpo, dv, Es, As, Ep, Ec, Ac, angle, error,
                                      message);
      },
      [&](double e, double& b, double& t) { table_.lookupWithStirrups(interpolate, e, ratio, b, t); }, ex,
      theta, beta, error);
}

// Enters the table with the crack spacing sxe from calcCrackSpacing in place of a stress ratio.
void ConcreteSpecLRFD::solveBetaThetaNoStirrups(double Mu, double Nu, double Vu, double Vp, double fpo,
                                                double Es, double As, double Ep, double Aps, double dv,
                                                double Ec, double Ac, bool interpolate, double sxe,
                                                double& ex, double& theta, double& beta, char& error,
                                                std::string& message) const {
  clearError(error, message);
  ex = 0.0;
  // The spacing goes to the table in code units, and the formula code goes with it.
  const double spacing = length(sxe);
  const int code = formulaCode_;
  iterateBetaTheta(
      [&](double angle) {
        return calcLongitudinalStrainNoStirrups(Mu, Nu, Vu, Vp, Aps, fpo, dv, Es, As, Ep, Ec, Ac, angle,
                                                error, message);
      },
      [&](double e, double& b, double& t) { table_.lookupNoStirrups(interpolate, e, spacing, code, b, t); },
      ex, theta, beta, error);
}

// The stress grows linearly over the transfer length. For fpu = 270 a full bond gives 189 ksi, and
// a point 15 in from the end with a transfer length of 30 in gets half, 94.5 ksi. The two lengths
// are checked and used only when the tendon is not fully bonded.
double ConcreteSpecLRFD::calcFpo(char& error, std::string& message, double fpu, bool fullyBonded,
                                 double transferLength, double distance) const {
  clearError(error, message);
  double fpo = 0.7 * fpu;
  if (!fullyBonded) {
    if (transferLength <= 0.0) setError(error, message, "Full bond length <= 0");
    if (distance < 0.0) setError(error, message, "End dist < 0");
    if (error) return 0.0;
    fpo *= std::min(distance / transferLength, 1.0);
  }
  return fpo;
}

// High shear stress calls for the closer spacing. With f'c = 4 ksi the switch is at 0.5 ksi: for
// dv = 60 in the limit is 18 in below it and 12 in from it upwards.
double ConcreteSpecLRFD::calcMaxStirrupSpacing(double fc, double dv, double vu) const {
  const double dvF = length(dv);
  if (0.125 * stress(fc) > std::fabs(stress(vu)))
    return toLength(std::min(0.8 * dvF, byCode(450.0, 18.0, 0.0)));
  return toLength(std::min(0.4 * dvF, byCode(300.0, 12.0, 0.0)));
}

double ConcreteSpecLRFD::calcShearStress(double Vu, double phi, double Vp, double bv, double dv, char& error,
                                         std::string& message) const {
  clearError(error, message);
  const double bvF = length(bv), dvF = length(dv);
  if (phi <= 0.0) setError(error, message, "phi <= 0");
  if (bvF <= 0.0) setError(error, message, "bv <= 0");
  if (dvF <= 0.0) setError(error, message, "dv <= 0");
  if (error) return 0.0;
  // Vp is reduced by phi in the numerator because the whole sum is divided by phi. Vu = 300, Vp =
  // -20, phi = 0.9, bv = 12 and dv = 50 give 282 / 540 = 0.52 ksi.
  return toStress(std::fabs(force(Vu) + phi * force(Vp)) / (phi * bvF * dvF));
}

double ConcreteSpecLRFD::calcVs(double Av, double s, double fy, double dv, double theta, double alpha,
                                char& error, std::string& message) const {
  clearError(error, message);
  const double sF = length(s);
  if (sF <= 0.0) {
    // No stirrups and no spacing is a normal input and gives 0 without a flag. Steel without a
    // spacing is an input error.
    if (Av != 0.0) setError(error, message, "Shear reinf spc <= 0");
    return 0.0;
  }
  if (Av == 0.0) return 0.0;
  if (!(std::sin(theta) > 0.0)) {
    setError(error, message, "theta <= 0");
    return 0.0;
  }
  // Av = 0.4 in2 at 60 ksi, dv = 50 and s = 12 in, with vertical stirrups and theta at 45 degrees,
  // give 0.4 * 60 * 50 / 12 = 100 kip.
  return toForce(area(Av) * stress(fy) * length(dv) * inclinationTerm(theta, alpha) / sF);
}

double ConcreteSpecLRFD::calcNominalShear(double Vc, double Vs, double Vp, double Vu) const {
  return Vc + Vs + getResistingComponent(Vp, Vu);
}

// The cap on nominal shear set by the concrete. It adds the same Vp component as calcNominalShear,
// so that selectShearResistance compares like with like. f'c = 4, bv = 12 and dv = 50 give 600 kip
// before Vp.
double ConcreteSpecLRFD::calcShearUpperLimit(double fc, double bv, double dv, double Vp, double Vu) const {
  return toForce(0.25 * stress(fc) * length(bv) * length(dv)) + getResistingComponent(Vp, Vu);
}

double ConcreteSpecLRFD::selectShearResistance(double phi, double Vn, double limit,
                                               std::string& governing) const {
  if (limit >= Vn) {
    // calcShearLimitRemedy compares this text and "Concrete" letter for letter, so a change of
    // wording has to be made in both methods.
    governing = "Vc + Vs + Vp";
    return phi * Vn;
  }
  governing = "Concrete";
  return phi * limit;
}

// Turns the gap between the two shear limits into a stirrup area or a web width, depending on
// which limit governs. Both outputs are zeroed first, so the one that does not apply, or whose
// divisor is zero, stays 0.
void ConcreteSpecLRFD::calcShearLimitRemedy(const std::string& governing, double Av, double F1, double F2,
                                            double beta, double rootFc, double fc, double bv, double dv,
                                            double s, double fy, double theta, double alpha,
                                            bool countProvided, double& areaOut, double& width) const {
  areaOut = 0.0;
  width = 0.0;
  const double fcF = stress(fc), dvF = length(dv);
  if (governing == "Concrete") {
    const double sF = length(s);
    const double perArea =
        sF != 0.0 && std::sin(theta) != 0.0 ? inclinationTerm(theta, alpha) * stress(fy) * dvF / sF : 0.0;
    if (perArea == 0.0) return;
    // With the limit at 600 kip, F1 = 400 kip and 250 kip per in2 of stirrup, the area is 0.8 in2;
    // counting a provided 0.4 in2 leaves 0.4.
    double needed = (0.25 * fcF * length(bv) * dvF - force(F1)) / perArea;
    if (countProvided) needed -= area(Av);
    areaOut = toArea(needed);
  } else if (governing == "Vc + Vs + Vp") {
    // Each unit of web width raises the concrete cap by 0.25 f'c dv but also raises Vc, so only
    // the difference counts. f'c = 4, dv = 50 and beta = 2 give 50 - 6.32 = 43.68 kip per in, and
    // F2 = 87.36 kip needs 2 in.
    const double denominator = 0.25 * fcF * dvF - shearConcreteFactor() * beta * rootStress(rootFc) * dvF;
    if (denominator == 0.0) return;
    width = toLength(force(F2) / denominator);
  }
}

// Folds torsion into one shear force that carries the sign of Vu. Type 0 adds the two effects
// directly; other types combine them as a root of squares.
double ConcreteSpecLRFD::calcEquivalentShear(int sectionType, double ds, double Vu, double ph, double Tu,
                                             double Ao, char& error, std::string& message) const {
  clearError(error, message);
  const double aoF = area(Ao);
  if (aoF <= 0.0) {
    setError(error, message, "Ao <= 0");
    return 0.0;
  }
  const double vuF = force(Vu), tuF = std::fabs(moment(Tu));
  double v = 0.0;
  if (sectionType == 0) {
    // Vu = 100 kip, Tu = 2400 kip-in, ds = 60 in and Ao = 1200 in2 give 100 + 60 = 160 kip.
    v = std::fabs(vuF) + tuF * length(ds) / (2.0 * aoF);
  } else {
    const double torsion = 0.9 * length(ph) * tuF / (2.0 * aoF);
    v = std::sqrt(vuF * vuF + torsion * torsion);
  }
  return toForce(Vu < 0.0 ? -v : v);
}

double ConcreteSpecLRFD::calcTorsionResistance(double Ao, double At, double fy, double theta, double s,
                                               char& error, std::string& message) const {
  clearError(error, message);
  const double sF = length(s);
  if (sF <= 0.0) {
    if (At != 0.0) setError(error, message, "Torsion spc < 0");
    return 0.0;
  }
  if (At == 0.0) return 0.0;
  if (!(std::sin(theta) > 0.0)) {
    setError(error, message, "theta <= 0");
    return 0.0;
  }
  // Ao = 1200, At = 0.2 in2 at 60 ksi and s = 12 in give 2400 kip-in at 45 degrees; a flatter
  // angle crosses more stirrups and gives more.
  return toMoment(2.0 * area(Ao) * area(At) * stress(fy) * std::cos(theta) / std::sin(theta) / sF);
}

double ConcreteSpecLRFD::limitByFactoredDemand(double a, double b, double phi, char& error,
                                               std::string& message) const {
  clearError(error, message);
  if (phi <= 0.0) {
    setError(error, message, "phi <= 0");
    return 0.0;
  }
  // a and b must share a unit, as neither is converted. a = 500 with b = 360 and phi = 0.9 gives
  // 400.
  return std::min(a, std::fabs(b / phi));
}

// Sums the tension that moment, axial force and shear ask of the longitudinal steel. Mu = 54000
// kip-in over dv = 60 in with phiF = 1 is 900 kip; Vu = 270 with phiV = 0.9 and Vs = 200 adds 300
// - 100 = 200 at 45 degrees, in total 1100 kip.
double ConcreteSpecLRFD::calcLongitudinalDemand(double Mu, double Vu, double Nu, double Vs, double Vp,
                                                double phiV, double phiF, double phiC, double theta,
                                                double dv, char& error, std::string& message) const {
  clearError(error, message);
  const double dvF = length(dv);
  if (dvF <= 0.0) setError(error, message, "dv <= 0");
  if (phiV <= 0.0 || phiF <= 0.0 || phiC <= 0.0) setError(error, message, "phi <= 0");
  if (!(std::sin(theta) > 0.0)) setError(error, message, "theta <= 0");
  if (error) return 0.0;
  const double shear = std::fabs(force(Vu) / phiV + force(Vp)) - 0.5 * force(Vs);
  return toForce(std::fabs(moment(Mu)) / (dvF * phiF) + 0.5 * force(Nu) / phiC +
                 shear * std::cos(theta) / std::sin(theta));
}

// Type 0 adds the torsion force from Tu to the plain demand. Other types merge torsion from
// TuLater with the shear before the cotangent is applied.
double ConcreteSpecLRFD::calcLongitudinalDemandWithTorsion(int sectionType, double Tu, double, double Mu,
                                                           double Vu, double Nu, double Vs, double Vp,
                                                           double phiV, double phiF, double phiC,
                                                           double theta, double dv, double TuLater, double Ao,
                                                           double ph, char& error,
                                                           std::string& message) const {
  clearError(error, message);
  if (sectionType == 0) {
    // Torsion gets its own flag and text because calcLongitudinalDemand clears the ones it is
    // given and would erase a torsion failure. If both fail, the demand's message is the one kept.
    char torsionError = 0;
    std::string torsionMessage;
    const double torsion = calcTorsionLongitudinalTerm(Tu, ph, Ao, torsionError, torsionMessage);
    const double demand =
        calcLongitudinalDemand(Mu, Vu, Nu, Vs, Vp, phiV, phiF, phiC, theta, dv, error, message);
    if (torsionError && !error) {
      error = torsionError;
      message = torsionMessage;
    }
    return error ? 0.0 : torsion + demand;
  }
  const double dvF = length(dv), aoF = area(Ao);
  if (dvF <= 0.0) setError(error, message, "dv <= 0");
  if (phiV <= 0.0 || phiF <= 0.0 || phiC <= 0.0) setError(error, message, "phi <= 0");
  if (aoF <= 0.0) setError(error, message, "Ao <= 0");
  if (!(std::sin(theta) > 0.0)) setError(error, message, "theta <= 0");
  if (error) return 0.0;
  const double shear = std::fabs(force(Vu) / phiV + force(Vp)) - 0.5 * force(Vs);
  // ph = 200, TuLater = 2400, Ao = 1200 and phiV = 0.9 give 100 kip; with a shear part of 200 kip
  // the root of squares is 223.6 kip.
  const double torsion = 0.45 * length(ph) * moment(TuLater) / (2.0 * aoF * phiV);
  return toForce(std::fabs(moment(Mu)) / (dvF * phiF) + 0.5 * force(Nu) / phiC +
                 std::cos(theta) / std::sin(theta) * std::sqrt(shear * shear + torsion * torsion));
}

double ConcreteSpecLRFD::calcLongitudinalCapacity(double As, double fy, double Aps, double fps) const {
  // Bars of 4 in2 at 60 ksi and tendons of 4 in2 at 225 ksi give 1140 kip, to be set against the
  // longitudinal demand.
  return toForce(area(As) * stress(fy) + area(Aps) * stress(fps));
}

double ConcreteSpecLRFD::calcTorsionLongitudinalTerm(double Tu, double ph, double Ao, char& error,
                                                     std::string& message) const {
  clearError(error, message);
  const double aoF = area(Ao);
  if (aoF <= 0.0) {
    setError(error, message, "Ao <= 0");
    return 0.0;
  }
  // Keeps the sign of Tu. Tu = 2400 kip-in, ph = 200 in and Ao = 1200 in2 give 200 kip.
  return toForce(moment(Tu) * length(ph) / (2.0 * aoF));
}
