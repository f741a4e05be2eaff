/*
 * Works out the load factor design shear strength of a concrete section and compares it with each
 * case's demand. A computeCapacity call comes first: it stores which formulas are in force and the
 * error state, and fills the capacity record with what does not depend on the case. checkCase then
 * picks the reinforced or prestressed path by the stored pointer, adds the concrete's share for
 * that demand, and lets judge give the verdicts. The input and capacity passed to checkCase must
 * be those of the latest computeCapacity call, since the formulas and the error come from it.
 */
#include "checks/ShearCalculatorLFD.h"

#include <cmath>

#include "formulas/ConcreteSpecLFD.h"
#include "formulas/PrestressSpecLFD.h"

void ShearCalculatorLFD::computeCapacityRC(const ConcreteSpecLFD* formulas, const ShearSectionInput& input,
                                           ShearCapacityLFD& capacity) {
  // Setting one pointer and clearing the other is what lets checkCase choose the path; a null
  // argument clears both, and checkCase then returns an empty record.
  reinforced_ = formulas;
  prestressed_ = nullptr;
  // The reset comes before the null test, so a call without formulas still leaves a reset record
  // with its kind and point.
  capacity.reset();
  capacity.kind = 0;
  capacity.point = input.point;
  if (formulas == nullptr) return;
  capacity.bPrime = formulas->getEffectiveDepth(input.webWidth);
  capacity.d = formulas->getShearDepth(input.ds);
  capacity.phi = formulas->getResistanceFactor(3);
  char error = 0;
  std::string text;
  capacity.rootFc = formulas->calcRootFc(input.densityKind, input.fc, input.fct, input.fctGiven, error, text);
  errorFlag_ = error != 0;
  errorText_ = text;
  // d, bPrime and rootFc must be ready before Vs, and Vs before sMax, because they are arguments
  // of the later calls.
  capacity.Vs = formulas->calcVs(input.stirrupArea, input.stirrupYield, capacity.d, input.stirrupSpacing,
                                 capacity.rootFc, capacity.bPrime, input.stirrupAngle, capacity.governingText,
                                 capacity.areaLimit, capacity.requiredWebWidth);
  capacity.sMax = formulas->calcMaxStirrupSpacing(capacity.Vs, capacity.rootFc, capacity.bPrime, capacity.d);
  checkSpacing(input, capacity);
}

void ShearCalculatorLFD::computeCapacityPS(const PrestressSpecLFD* formulas, const ShearSectionInput& input,
                                           ShearCapacityLFD& capacity) {
  prestressed_ = formulas;
  reinforced_ = nullptr;
  capacity.reset();
  capacity.kind = 1;
  capacity.point = input.point;
  if (formulas == nullptr) return;
  capacity.bPrime = formulas->getEffectiveDepth(input.webWidth);
  capacity.d = formulas->calcShearDepth(input.dp, input.h);
  capacity.phi = formulas->getResistanceFactor(2, input.densityKind != 0);
  // One error state through both steps: the cracking moment starts it afresh.
  char error = 0;
  std::string text;
  capacity.rootFc = formulas->calcRootFc(input.densityKind, input.fc, input.fct, input.fctGiven, error, text);
  capacity.Mcr = formulas->calcCrackingMomentLFD(input.inertia, input.yTension, capacity.rootFc, input.fpe,
                                                 input.fd, error, text);
  // Vci belongs to the side, as it uses the input's Vd, Vi and Mmax; Vcw waits for checkCasePS
  // because it takes the case's Vu.
  capacity.Vci = formulas->calcVci(capacity.rootFc, capacity.bPrime, capacity.d, input.Vd, input.Vi,
                                   capacity.Mcr, input.Mmax);
  errorFlag_ = error != 0;
  errorText_ = text;
  capacity.Vs = formulas->calcVs(input.stirrupArea, input.stirrupYield, capacity.d, input.stirrupSpacing,
                                 capacity.rootFc, capacity.bPrime, capacity.governingText, capacity.areaLimit,
                                 capacity.requiredWebWidth);
  capacity.sMax =
      formulas->calcMaxStirrupSpacing(capacity.Vs, capacity.rootFc, input.h, capacity.bPrime, capacity.d);
  checkSpacing(input, capacity);
}

void ShearCalculatorLFD::checkSpacing(const ShearSectionInput& input, ShearCapacityLFD& capacity) {
  // A limit of exactly 0 is read as one that could not be found, so it gets a remark and no ratio.
  if (capacity.sMax == 0.0) {
    capacity.spacingCheck.setRemark("Undetermined Error");
    return;
  }
  capacity.spacingCheck.checkMaxRatio(input.stirrupSpacing, capacity.sMax);
}

ShearCheckLFD ShearCalculatorLFD::checkCase(const ShearSectionInput& input, const ShearCapacityLFD& capacity,
                                            const ShearDemand& demand) const {
  if (reinforced_ != nullptr && prestressed_ == nullptr) return checkCaseRC(input, capacity, demand);
  if (prestressed_ != nullptr && reinforced_ == nullptr) return checkCasePS(input, capacity, demand);
  return ShearCheckLFD();
}

ShearCheckLFD ShearCalculatorLFD::checkCaseRC(const ShearSectionInput& input,
                                              const ShearCapacityLFD& capacity,
                                              const ShearDemand& demand) const {
  ShearCheckLFD result;
  result.name = demand.name;
  result.Vc = reinforced_->calcVc(capacity.rootFc, capacity.bPrime, capacity.d);
  result.phiVn = reinforced_->calcShearCapacity(capacity.phi, result.Vc, capacity.Vs);
  // This error is local to the case and reaches only the minimum-stirrup verdict, so one case
  // cannot disturb another.
  char error = 0;
  std::string text;
  const double AvMin =
      reinforced_->calcMinShearSteel(input.structureKind, capacity.bPrime, input.stirrupSpacing,
                                     input.stirrupYield, result.Vc, demand.Vu, capacity.phi, error, text);
  judge(input, capacity, demand, AvMin, error, text, result);
  return result;
}

ShearCheckLFD ShearCalculatorLFD::checkCasePS(const ShearSectionInput& input,
                                              const ShearCapacityLFD& capacity,
                                              const ShearDemand& demand) const {
  ShearCheckLFD result;
  result.name = demand.name;
  result.Vcw = prestressed_->calcVcw(capacity.rootFc, capacity.bPrime, capacity.d, input.fpcAxial, input.Vp,
                                     demand.Vu);
  result.Vc = prestressed_->calcVc(capacity.Vci, result.Vcw);
  result.phiVn = prestressed_->calcShearCapacity(capacity.phi, result.Vc, capacity.Vs);
  char error = 0;
  std::string text;
  const double AvMin =
      prestressed_->calcMinShearSteel(input.structureKind, capacity.bPrime, input.stirrupSpacing,
                                      input.stirrupYield, result.Vc, demand.Vu, capacity.phi, error, text);
  judge(input, capacity, demand, AvMin, error, text, result);
  return result;
}

void ShearCalculatorLFD::judge(const ShearSectionInput& input, const ShearCapacityLFD&,
                               const ShearDemand& demand, double AvMin, char minError,
                               const std::string& minText, ShearCheckLFD& result) const {
  // A side error replaces only the strength verdict; the minimum stirrups below are still judged.
  if (errorFlag_) {
    result.strength.setRemark(errorText_);
  } else {
    const double Vu = std::fabs(demand.Vu);
    // The sign of Vu is dropped, and a case with no shear is compared with 1e-8 so that the demand
    // is not zero.
    result.strength.checkMinRatio(result.phiVn, Vu == 0.0 ? tiny_ : Vu);
  }
  result.AvMin = AvMin;
  if (AvMin == 0.0 || minError) {
    // A formula's own text goes first; a zero minimum without an error gets the general remark.
    result.minimumStirrups.setRemark(minError ? minText : "Undetermined Error");
    return;
  }
  result.minimumStirrups.checkMinRatio(input.stirrupArea, AvMin);
}
