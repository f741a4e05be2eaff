#pragma once

#include <array>
#include <string>

#include "formulas/ResultCheck.h"

class BridgePoint;

// The section capacities of one side under LRFD, computed once per point and side.
struct ShearCapacityLRFD {
  BridgePoint* point = nullptr;  // not owned
  double bv = 0.0;
  double bvExterior = 0.0;
  double dv = 0.0;
  std::string dvLabel;  // "Height" or "de": what governs dv
  double rootFc = 0.0;
  double fpo = 0.0;
  double sxe = 0.0;
  double sx = 0.0;
  double Ao = 0.0;

  void reset() { *this = ShearCapacityLRFD(); }
};

// The section capacities of one side under LFD.
struct ShearCapacityLFD {
  int kind = 0;                  // 0 reinforced, 1 prestressed
  BridgePoint* point = nullptr;  // not owned
  double phi = 0.0;
  double rootFc = 0.0;
  double d = 0.0;
  double bPrime = 0.0;
  double Vci = 0.0;
  double Mcr = 0.0;
  double Vs = 0.0;
  double sMax = 0.0;
  std::string governingText;  // "Steel" or "Concrete"
  double areaLimit = 0.0;
  double requiredWebWidth = 0.0;
  ResultCheck spacingCheck;

  void reset() { *this = ShearCapacityLFD(); }
};

// The LRFD checks of one case. The checks carry the combination's name; their kind is their
// place in the record.
struct ShearCheckLRFD {
  std::string name;
  bool torsionApplies = false;
  double phiV = 0.0;
  double phiF = 0.0;
  double phiC = 0.0;
  double VuEffective = 0.0;
  double vu = 0.0;
  double vuOverFc = 0.0;
  double strainX = 0.0;
  double theta = 0.0;  // radians
  double beta = 0.0;
  std::string tableText;  // "With Tranv Reinf" or "Without Tranv Reinf"
  double Vs = 0.0;
  double Vc = 0.0;
  double VnSteel = 0.0;
  double VnConcrete = 0.0;
  std::string governingText;  // "Vc + Vs + Vp" or "Concrete"
  double areaLimit = 0.0;
  double requiredWebWidth = 0.0;
  double VsLongitudinal = 0.0;
  double Tcr = 0.0;
  // Why Tcr could not be formed (the formula's text); empty when it was.
  std::string TcrError;
  ResultCheck maximumSpacing;
  ResultCheck minimumStirrups;
  ResultCheck nominalShear;
  ResultCheck nominalTorsion;
  ResultCheck longitudinal;

  std::array<ResultCheck*, 5> checks() {
    return {&maximumSpacing, &minimumStirrups, &nominalShear, &nominalTorsion, &longitudinal};
  }
  std::array<const ResultCheck*, 5> checks() const {
    return {&maximumSpacing, &minimumStirrups, &nominalShear, &nominalTorsion, &longitudinal};
  }
  void reset() { *this = ShearCheckLRFD(); }
};

// The LFD checks of one case.
struct ShearCheckLFD {
  std::string name;
  double Vcw = 0.0;
  double phiVn = 0.0;
  double Vc = 0.0;
  double AvMin = 0.0;
  ResultCheck strength;
  ResultCheck minimumStirrups;

  std::array<ResultCheck*, 2> checks() { return {&strength, &minimumStirrups}; }
  std::array<const ResultCheck*, 2> checks() const { return {&strength, &minimumStirrups}; }
  void reset() { *this = ShearCheckLFD(); }
};
