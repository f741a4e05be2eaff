/*
 * Splits the check of a prestressed section into separate const steps: losses, stress limits,
 * flexure and shear. The class declares no fields of its own, so the caller carries a result from
 * one step to the next. In flexure the steel stress at ultimate goes into the reinforcement index,
 * isUnderReinforced judges that index, and the nominal moments take the same stress. In shear Vci
 * and Vcw meet in calcVc, whose result joins Vs in calcShearCapacity.
 */
#pragma once

#include <algorithm>
#include <string>

#include "formulas/ConcreteSpecification.h"

// Load factor design of prestressed concrete: losses and tendon stress limits, flexural strength,
// shear by the web-shear and flexure-shear strengths, and the allowable concrete stresses of the
// prestress stress checks. Always in pounds, inches and psi. Concrete stresses are compression
// positive; tension limits are returned negative.
class PrestressSpecLFD : public ConcreteSpecification {
 public:
  explicit PrestressSpecLFD(const Specification* specification = nullptr);

  double getSeatingZoneStressLimit(double fpy, int steelKind) const override;
  double calcElasticShorteningLoss(int sectionType, double Ep, double Eci, double fcgp) const override;
  // Takes no other loss as input, so it can stand in place of the itemized losses below.
  double calcLumpSumLoss(int sectionType, int tendonKind, int estimate, int steelKind, int weightCode,
                         double ppr, double fc) const override;
  double calcShrinkageLoss(double relativeHumidity) const override;
  double calcCreepLoss(double fcir, double fcds) const override;
  // The other losses are inputs here, so elastic shortening, shrinkage, friction and creep have to
  // be known first.
  double calcRelaxationLoss(int steelKind, double esLoss, double shrinkageLoss, double frictionLoss,
                            double creepLoss) const override;
  // Besides the returned loss, error and message are references through which the caller can be
  // told of a problem.
  double calcElasticShorteningLossLFD(double Es, double Eci, double fcir, char& error,
                                      std::string& message) const override;

  // Flexural strength. As* prestressing steel, fsu* its stress at ultimate, fs' its strength,
  // rho* its ratio; As, fsy, rho the mild tension steel; b flange and b' web width.
  double calcPrestressRatio(double Aps, double b, double d) const;
  double getGammaStar(int steelKind) const;
  double getResistanceFactor(int kind, bool flag) const;
  double calcStressBlockDepth(double Aps, double fsu, double As, double fsy, double fc, double b) const;
  double calcNominalMomentRect(double Aps, double fsu, double d, double rhoP, double fc) const;
  double calcNominalMomentRectWithRebar(double Aps, double fsu, double d, double rhoP, double fc, double As,
                                        double fsy, double dt, double rho) const;
  // Asr is the steel left to the web, as calcWebSteelArea gives it, and not the full tendon area.
  double calcNominalMomentFlanged(double Asr, double fsu, double d, double b, double bw, double hf,
                                  double fc) const;
  double calcNominalMomentFlangedWithRebar(double Asr, double fsu, double d, double b, double bw, double hf,
                                           double fc, double As, double fsy, double dt) const;
  // Needs Asf, so calcFlangeSteelArea comes first although it is declared second.
  double calcWebSteelArea(double Aps, double Asf, double As, double fsy, double fsu) const;
  double calcFlangeSteelArea(double b, double bw, double hf, double fc, double fsu) const;
  // Returns the fsu that the moment and index methods take, so it precedes them; its gammaStar
  // comes from getGammaStar.
  double calcSteelStressAtUltimate(double gammaStar, double beta1, double fc, double rhoP, double fs, double,
                                   double rho, double fsy, double d, double dt) const;
  // An index equal to the limit still passes. With beta1 = 0.85 the limit is 0.306, so 0.30 is
  // under-reinforced and 0.31 is not.
  bool isUnderReinforced(double index, double beta1) const { return index <= 0.36 * beta1; }
  double calcReinforcementIndex(double rhoP, double fsu, double rho, double fsy, double rhoC, double fyc,
                                double dt, double d, double fc) const;
  // Works from steel areas and the web width bw, where the rectangular form takes steel ratios.
  double calcReinforcementIndexFlanged(double Aps, double fsu, double As, double fsy, double Asc, double fyc,
                                       double bw, double d, double fc) const;
  // No steel area or stress is passed in, unlike the nominal moments above.
  double calcMaxMomentRect(double beta1, double fc, double b, double d) const;
  double calcMaxMomentFlanged(double beta1, double fc, double b, double d, double bw, double hf) const;

  // Allowable concrete stresses.
  double getInitialCompressionLimit(double fci) const { return 0.55 * fci; }
  double getInitialTensionLimit(double fci, int stressCase) const;
  double getPermanentCompressionLimit(double fc) const { return 0.40 * fc; }
  // Looser than the permanent limit: 5000 psi concrete gives 3000 psi here against 2000 psi there.
  double getServiceCompressionLimit(double fc, double) const { return 0.60 * fc; }
  double getServiceTensionLimit(double fc, bool unbonded, int exposure) const;
  // Zero allows no tension at any strength. In ResultCheck::checkStress it takes the non-positive
  // branch, which passes a stress of zero or above.
  double getPermanentTensionLimit(double) const { return 0.0; }

  // Shear. Square roots of f'c are passed and returned as roots of internal stresses.
  double getEffectiveDepth(double d) const { return d; }
  // The depth never falls below 0.8 h: with h = 50 in, d = 36 gives 40 and d = 42 stays 42.
  double calcShearDepth(double d, double h) const { return std::max(d, 0.8 * h); }
  double calcRootFc(int concreteType, double fc, double fct, bool fctGiven, char& error,
                    std::string& message) const;
  double calcVci(double rootFc, double bw, double d, double Vd, double Vi, double Mcr, double Mmax) const;
  double calcVcw(double rootFc, double bw, double d, double fpc, double Vp, double Vu) const;
  double calcCrackingMomentLFD(double I, double Yt, double rootFc, double fpe, double fd, char& error,
                               std::string& message) const;
  double calcVc(double Vci, double Vcw) const { return std::min(Vci, Vcw); }
  // governing, areaOut and widthOut are references that hand further results back beside the
  // returned strength.
  double calcVs(double Av, double fy, double d, double s, double rootFc, double bw, std::string& governing,
                double& areaOut, double& widthOut) const;
  // phi reduces the sum of both parts, so Vc and Vs must come in unreduced.
  double calcShearCapacity(double phi, double Vc, double Vs) const { return phi * (Vc + Vs); }
  double calcMinShearSteel(int sectionType, double bw, double s, double fy, double Vc, double Vu, double phi,
                           char& error, std::string& message) const;
  // Depends on Vs, so calcVs has to run before the spacing can be judged.
  double calcMaxStirrupSpacing(double Vs, double rootFc, double h, double bw, double d) const;
};
