/*
 * Declares the load factor design formulas for a concrete section, each a const method that takes
 * the section data as arguments. A caller carries results from one step to the next: the balanced
 * ratio goes into isWithinMaxReinforcement and calcMaxMoment, and the root of f'c goes into
 * calcVc, calcVs and calcMaxStirrupSpacing. Only calcDivisionCount replaces a base class method.
 */
#pragma once

#include <string>

#include "formulas/ConcreteSpecification.h"

// Load factor design of reinforced concrete: flexure, and shear by the concrete and stirrup
// contributions. Always in pounds, inches and psi.
class ConcreteSpecLFD : public ConcreteSpecification {
 public:
  explicit ConcreteSpecLFD(const Specification* specification = nullptr);

  int calcDivisionCount(double length, double step, bool doubled) const override;

  double calcModulusOfRupture(double fc, int concreteType) const;
  double calcSteelRatio(double As, double b, double d) const;
  double getResistanceFactor(int kind) const;
  double calcFlangeSteelArea(double b, double bw, double hf, double fc, double fy) const;
  // A1 and A2: the areas of the flange steel and of the compression steel.
  double calcStressBlockDepth(double bw, double fc, double fy, double As, double A1, double A2) const;
  double calcNominalMoment(double hf, double a, double fy, double As, double d, double Asc, double dc,
                           double Asf) const;
  bool isCompressionSteelYielding(double b, double bw, double beta1, double fc, double fy, double As,
                                  double d, double Asc, double dc, double Asf) const;
  double calcBalancedRatio(double b, double bw, double beta1, double fc, double fy, double d, double dc,
                           double rhoC, double Asf) const;
  // The limit itself passes: a balanced ratio of 0.028 allows steel ratios up to and including
  // 0.021.
  bool isWithinMaxReinforcement(double rho, double rhoB) const { return rho <= 0.75 * rhoB; }
  double calcMaxMoment(double fc, double fy, double As, double d, double rhoB) const;
  // Flexure and shear both take d as given, with no reduction for the stress block.
  double getEffectiveDepth(double d) const { return d; }
  double getShearDepth(double d) const { return d; }
  double calcRootFc(int concreteType, double fc, double fct, bool fctGiven, char& error,
                    std::string& message) const;
  double calcVc(double rootFc, double bw, double d) const;
  double calcVs(double Av, double fy, double d, double s, double rootFc, double bw, double alpha,
                std::string& governing, double& areaOut, double& widthOut) const;
  // Vc and Vs must come in unreduced, because phi is applied here to their sum: 0.85 with 40000
  // and 20000 pounds gives 51000.
  double calcShearCapacity(double phi, double Vc, double Vs) const { return phi * (Vc + Vs); }
  double calcMinShearSteel(int sectionType, double bw, double s, double fy, double Vc, double Vu, double phi,
                           char& error, std::string& message) const;
  double calcMaxStirrupSpacing(double Vs, double rootFc, double bw, double d) const;
};
