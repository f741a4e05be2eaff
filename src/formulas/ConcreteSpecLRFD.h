/*
 * Offers the bridge code's concrete formulas as separate const steps that store no result. Apart
 * from the arguments they share the formula code of the base class and the one shear table held
 * here. A shear check usually runs from the effective depth to the shear depth and shear stress,
 * then through one of the two beta and theta solvers to Vc, Vs and selectShearResistance. Each
 * method taking error and message clears both on entry, so a caller has to read them before
 * handing the same pair to the next call.
 */
#pragma once

#include <string>

#include "formulas/ConcreteSpecification.h"
#include "formulas/ShearBetaThetaTable.h"

// The formulas of the LRFD bridge design code: tendon stress limits and losses, the concrete
// stress limits of the prestress checks, flexural resistance, and shear and torsion by the
// sectional model with its beta and theta tables. Formula code 0 (N, mm, MPa) or 1 (kip, in, ksi).
class ConcreteSpecLRFD : public ConcreteSpecification {
 public:
  // The specification may be left out; the pointer is passed straight to the base class.
  explicit ConcreteSpecLRFD(const Specification* specification = nullptr);

  double calcTendonFatigueLimit(double radius) const override;
  int calcDivisionCount(double length, double step, bool doubled) const override;
  double calcCrackingMoment(double S, double fr, double fcpe) const override;
  // controlText is optional. When given, it receives the name of the governing moment.
  double calcMinimumFlexureMoment(double Mcr, double Mu, std::string* controlText = nullptr) const override;
  double getSeatingZoneStressLimit(double fpu, int steelKind) const override;
  double getPartialPrestressRatio(int prestressKind) const override;
  double calcElasticShorteningLoss(int sectionType, double Ep, double Eci, double fcgp) const override;
  double calcLumpSumLoss(int sectionType, int tendonKind, int estimate, int steelKind, int weightCode,
                         double ppr, double fc) const override;
  double calcShrinkageLoss(double relativeHumidity) const override;
  double calcCreepLoss(double fcgp, double dfcdp) const override;
  double calcRelaxationLoss(int steelKind, double esLoss, double shrinkageLoss, double frictionLoss,
                            double creepLoss) const override;
  // Returns its argument unchanged; a derived class can override it to alter the value.
  virtual double adjustValue(double x) const { return x; }

  // Flexure and the prestress stress checks.
  double calcModulusOfRupture(double fc, int concreteType, bool flag) const;
  // The kind codes used here start at 6, while calcFlexureResistanceFactor uses 0 to 3. A code
  // passed to the wrong one of the two yields a wrong factor and no error.
  double getResistanceFactor(int kind, bool flag) const;
  double calcFlexureResistanceFactor(int kind, double et, double ppr) const;
  double getCompressionStrainLimit(int kind) const;
  // The same 0.005 is written out again in calcFlexureResistanceFactor as the end of its
  // transition, so the two have to change together.
  double getTensionStrainLimit(int) const { return 0.005; }
  double calcPartialPrestressRatio(double Aps, double fpy, double As, double fy) const;
  double getStrainLimit() const { return 0.004; }
  double calcSteelStrain(double c, double d) const;
  double calcFactorK(double fpy, double fpu) const;
  // c comes back as the neutral axis depth, not the stress block depth; calcNominalMoment wants
  // the block depth a, which is beta1 times c.
  double calcNeutralAxisDepth(double b, double bw, double hf, double beta1, double fc, double Aps, double fpu,
                              double dp, double k, double As, double fs, double Asc, double fsc) const;
  double calcPrestressSteelStress(double fpu, double k, double c, double dp) const;
  // The unnamed fourth parameter is ignored, but callers still have to fill its place.
  double calcNominalMoment(double b, double bw, double hf, double, double fc, double a, double Aps,
                           double fps, double dp, double As, double fs, double ds, double Asc, double fsc,
                           double dsc) const;
  double calcEffectiveDepth(double Aps, double fps, double dp, double As, double fy, double ds) const;
  // The compression limits here are positive fractions of the strength, whereas the tension limits
  // are returned as negative stresses. For f'ci = 5 ksi this gives 3.25.
  double getInitialCompressionLimit(double fci) const { return 0.65 * fci; }
  double getInitialTensionLimit(double fci, double wc, int stressCase) const;
  double getPermanentCompressionLimit(double fc) const { return 0.45 * fc; }
  // phiW lowers the limit further, and 1.0 leaves it at 0.60 f'c: f'c = 6 ksi gives 3.6 ksi, or
  // 2.88 with phiW = 0.8.
  double getServiceCompressionLimit(double fc, double phiW) const { return 0.60 * phiW * fc; }
  double getServiceTensionLimit(double fc, double wc, bool unbonded, int exposure) const;
  double getPermanentTensionLimit() const { return 0.0; }
  // wc is the internal unit weight (pounds per cubic foot).
  double getDensityFactor(double wc) const;

  // Shear and torsion. Square roots of f'c are passed and returned as roots of internal stresses.
  void calcCrackSpacing(double dv, double layerSpacing, double ag, double& sxe, double& sx, char& error,
                        std::string& message) const;
  double calcShearDepth(double de, double h, double, double, double, double, double, double,
                        std::string& governing, char& error, std::string& message) const;
  // Only selector 1 takes half of c off a: 60 and 8 give 56. Any other selector returns a
  // untouched.
  double calcReducedDepth(double a, int selector, double c) const { return selector == 1 ? a - c / 2.0 : a; }
  double calcRootFc(int concreteType, double fc, char& error, std::string& message, bool fctGiven, double fct,
                    double wc) const;
  // Section type 0 (box and T girders) takes the closed-section form 2 Ao be, every other type
  // Acp^2/pc. A section the form cannot be made for (no perimeter, no concrete strength, a
  // tension fpc, and for type 0 no enclosed area or no wall) gives 0 with the flag and the reason.
  double calcTorsionalCrackingMoment(int sectionType, double Ao, double bv, double Acp, double fpc,
                                     double rootFc, double pc, char& error, std::string& message,
                                     double be) const;
  bool isTorsionSignificant(double Tu, double Tcr, double phi) const;
  double calcMinShearSteelRatio(double bv, double rootFc, double fy, char& error, std::string& message) const;
  double calcVc(double beta, double rootFc, double bv, double dv) const;
  // vOverFc, ex, theta and beta are outputs. theta is returned in radians, ready for calcVs and
  // calcLongitudinalDemand. All of them are meaningful only while error stays clear.
  void solveBetaThetaWithStirrups(double Mu, double Nu, double Vu, double Vp, double fpo, double Es,
                                  double As, double Ep, double Aps, double dv, double Ec, double Ac,
                                  bool interpolate, double fc, double vu, double& vOverFc, double& ex,
                                  double& theta, double& beta, char& error, std::string& message) const;
  void solveBetaThetaNoStirrups(double Mu, double Nu, double Vu, double Vp, double fpo, double Es, double As,
                                double Ep, double Aps, double dv, double Ec, double Ac, bool interpolate,
                                double sxe, double& ex, double& theta, double& beta, char& error,
                                std::string& message) const;
  // theta is in radians. The solvers call this once per round, and it can also be called alone for
  // a known angle.
  double calcLongitudinalStrain(double Mu, double Nu, double Vu, double Vp, double Aps, double fpo, double dv,
                                double Es, double As, double Ep, double Ec, double Ac, double theta,
                                char& error, std::string& message) const;
  double calcLongitudinalStrainNoStirrups(double Mu, double Nu, double Vu, double Vp, double Aps, double fpo,
                                          double dv, double Es, double As, double Ep, double Ec, double Ac,
                                          double theta, char& error, std::string& message) const;
  double calcFpo(char& error, std::string& message, double fpu, bool fullyBonded, double transferLength,
                 double distance) const;
  double calcMaxStirrupSpacing(double fc, double dv, double vu) const;
  double calcShearStress(double Vu, double phi, double Vp, double bv, double dv, char& error,
                         std::string& message) const;
  double calcVs(double Av, double s, double fy, double dv, double theta, double alpha, char& error,
                std::string& message) const;
  // Vp is not simply added: its part along Vu is worked out first, so the sign of Vu matters.
  double calcNominalShear(double Vc, double Vs, double Vp, double Vu) const;
  double calcShearUpperLimit(double fc, double bv, double dv, double Vp, double Vu) const;
  // Returns the factored resistance and writes the governing text that calcShearLimitRemedy later
  // expects.
  double selectShearResistance(double phi, double Vn, double limit, std::string& governing) const;
  void calcShearLimitRemedy(const std::string& governing, double Av, double F1, double F2, double beta,
                            double rootFc, double fc, double bv, double dv, double s, double fy, double theta,
                            double alpha, bool countProvided, double& area, double& width) const;
  double calcEquivalentShear(int sectionType, double ds, double Vu, double ph, double Tu, double Ao,
                             char& error, std::string& message) const;
  double calcTorsionResistance(double Ao, double At, double fy, double theta, double s, char& error,
                               std::string& message) const;
  double applyFactor085(double a) const { return 0.85 * a; }
  // The demand b is divided by phi before the comparison, so a has to be a nominal, unfactored
  // value.
  double limitByFactoredDemand(double a, double b, double phi, char& error, std::string& message) const;
  double calcLongitudinalDemand(double Mu, double Vu, double Nu, double Vs, double Vp, double phiV,
                                double phiF, double phiC, double theta, double dv, char& error,
                                std::string& message) const;
  // Two torsional moments are taken: Tu is used for section type 0 and TuLater for the other
  // types. The unnamed parameter between them is ignored.
  double calcLongitudinalDemandWithTorsion(int sectionType, double Tu, double, double Mu, double Vu,
                                           double Nu, double Vs, double Vp, double phiV, double phiF,
                                           double phiC, double theta, double dv, double TuLater, double Ao,
                                           double ph, char& error, std::string& message) const;
  double calcLongitudinalCapacity(double As, double fy, double Aps, double fps) const;
  // Also called by calcLongitudinalDemandWithTorsion for section type 0; calling it alone gives
  // the torsion share of that demand.
  double calcTorsionLongitudinalTerm(double Tu, double ph, double Ao, char& error,
                                     std::string& message) const;

  // The reference points into this object and is valid only as long as the object lives.
  const ShearBetaThetaTable& getShearTable() const { return table_; }

 private:
  // The common body of the two public strain methods, which differ only in withStirrups. Keeping
  // one body means a change to the force balance reaches both solvers.
  double strain(double Mu, double Nu, double Vu, double Vp, double Aps, double fpo, double dv, double Es,
                double As, double Ep, double Ec, double Ac, double theta, bool withStirrups, char& error,
                std::string& message) const;
  // Multiplies a root of f'c in code units in Vc, in the minimum stirrup steel and in the width
  // remedy, so the three stay consistent. For 4 ksi, 0.0316 * 2 = 0.0632 ksi, the same as the root
  // of 4000 in psi.
  double shearConcreteFactor() const { return formulaCode_ == LrfdSI ? 0.083 : 0.0316; }

  // Held by value, so each specification object has its own table, and both solvers read from it.
  ShearBetaThetaTable table_;
};
