/*
 * Checks shear and torsion at one point by load and resistance factor design, one load case at a
 * time. computeCapacity runs first and stores the formulas, the case-independent values and their
 * errors; checkCase then settles whether torsion counts, which stirrup area and shear to use, and
 * the beta and theta that later checks share. Errors are kept in slots_, the first two for the
 * point and the next four for the case, so a check can turn into a remark on the errors it reads
 * while others still give a ratio. The general errorFlag_ gathers the point's errors and stops the
 * nominal shear check.
 */
#include "checks/ShearCalculatorLRFD.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "formulas/ConcreteSpecLRFD.h"

namespace {

// The checks' names, made once: every case of every point names its checks.
const std::string kMaximumSpacingName = "Maximum Stirrup Reinforcement Spacing";
const std::string kMinimumStirrupsName = "Minimum Stirrup Reinforcement";
const std::string kNominalTorsionName = "Nominal Torsion Check";
const std::string kNominalShearName = "Nominal Shear Check";
const std::string kLongitudinalName = "Longitudinal Check";

// Formula errors are carried this way: a flag and its text.
struct ErrorState {
  char flag = 0;
  std::string text;
};

}  // namespace

// Without a source error the target is left alone, so a chain of calls keeps the latest error, and
// a step that succeeds does not erase an earlier one.
void ShearCalculatorLRFD::noteError(char sourceFlag, const std::string& sourceText, char& targetFlag,
                                    std::string& targetText) {
  if (!sourceFlag) return;
  targetFlag = sourceFlag;
  targetText = sourceText;
}

void ShearCalculatorLRFD::computeCapacity(const ConcreteSpecLRFD* formulas, const ShearSectionInput& input,
                                          ShearCapacityLRFD& capacity) {
  formulas_ = formulas;
  capacity.reset();
  capacity.point = input.point;
  if (formulas_ == nullptr) return;
  char error = 0;
  std::string text;

  capacity.dv = formulas_->calcShearDepth(input.de, input.h, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, capacity.dvLabel,
                                          error, text);
  noteError(error, text, errorFlag_, errorText_);
  // The dv error gets its own slot because the spacing and longitudinal checks read it apart from
  // the point's other errors.
  slots_[0].flag = error;
  slots_[0].text = text;

  capacity.Ao = input.AoGiven ? input.Ao : formulas_->applyFactor085(input.Aoh);

  formulas_->calcCrackSpacing(capacity.dv, input.crackSpacingLimit, input.maxAggregate, capacity.sxe,
                              capacity.sx, error, text);
  noteError(error, text, errorFlag_, errorText_);

  capacity.bv = formulas_->calcReducedDepth(input.webWidth, input.ductGrouting, input.ductDiameter);
  capacity.bvExterior =
      formulas_->calcReducedDepth(input.minExteriorWeb, input.ductGrouting, input.ductDiameter);

  capacity.rootFc = formulas_->calcRootFc(input.densityKind, input.fc, error, text, input.fctGiven, input.fct,
                                          input.unitWeight);
  noteError(error, text, errorFlag_, errorText_);
  // The rootFc error is kept for checkMinimumStirrups, which starts from it.
  slots_[1].flag = error;
  slots_[1].text = text;

  capacity.fpo = formulas_->calcFpo(error, text, input.fpu, true, 0.0, 0.0);
  noteError(error, text, errorFlag_, errorText_);
}

int ShearCalculatorLRFD::torsionSectionKind(const ShearSectionInput& input) {
  // A solid shape under a box or T girder structure type has no cells or walls: Ao and be of the
  // closed-section forms do not exist for it, and it takes the forms of a solid section.
  return input.structureKind == 0 && !input.girderSection ? kSolidSectionKind : input.structureKind;
}

// Moment, shear times dv and axial force times dv are all in moment units, so the largest can
// stand as the scale: Mu = 100, Vu = 30, Nu = 0 and dv = 4 give 120. When all three are zero the
// scale is 0, and any nonzero torsion counts as real.
bool ShearCalculatorLRFD::isRoundOffTorsion(const ShearDemand& demand, double dv) {
  const double scale = std::max({std::fabs(demand.Mu), std::fabs(demand.Vu) * dv, std::fabs(demand.Nu) * dv});
  return std::fabs(demand.Tu) <= kRoundOffTorsion * scale;
}

bool ShearCalculatorLRFD::torsionApplies(const ShearDemand& demand, double dv, double Tcr,
                                         double phiV) const {
  return demand.Tu != 0.0 && !isRoundOffTorsion(demand, dv) &&
         formulas_->isTorsionSignificant(demand.Tu, Tcr, phiV);
}

// Writes the case slots, so it is not const, and cases are checked one after another on the same
// calculator. Without formulas the record gets nothing but the name.
ShearCheckLRFD ShearCalculatorLRFD::checkCase(const ShearSectionInput& input,
                                              const ShearCapacityLRFD& capacity, const ShearDemand& demand) {
  ShearCheckLRFD result;
  result.name = demand.name;
  if (formulas_ == nullptr) return result;
  // Slots 2 to 5 are emptied so the previous case's errors do not show up here; slots 0 and 1
  // belong to the point and stay.
  for (int i = 2; i < 6; ++i) slots_[i] = Slot();
  Slot& betaThetaSlot = slots_[2];
  Slot& equivalentSlot = slots_[3];
  Slot& stressSlot = slots_[4];
  Slot& crackingSlot = slots_[5];

  if (demand.extremeEvent) {
    // An extreme event uses one factor for phiV, phiF and phiC; otherwise the last two share the
    // input's flexure factor.
    result.phiV = result.phiF = result.phiC = formulas_->getResistanceFactor(12, false);
  } else {
    result.phiV = formulas_->getResistanceFactor(6, false);
    result.phiF = result.phiC = input.phiFlexure;
  }

  const int torsionKind = torsionSectionKind(input);
  // be is the thinner of slab and exterior web: a slab of 0.5 beside a web of 0.7 gives 0.5.
  const double be = std::min(input.minSlab, capacity.bvExterior);
  result.Tcr = formulas_->calcTorsionalCrackingMoment(torsionKind, capacity.Ao, capacity.bv, input.Acp,
                                                      input.fpcAxial, capacity.rootFc, input.pcp,
                                                      crackingSlot.flag, crackingSlot.text, be);
  if (crackingSlot.flag) result.TcrError = crackingSlot.text;
  result.torsionApplies = torsionApplies(demand, capacity.dv, result.Tcr, result.phiV);

  double AvT = input.stirrupArea;
  result.VuEffective = demand.Vu;
  // In mode 0 a torsion that counts changes both sides: stirrup area 0.4 with bar area 0.2 makes
  // AvT 0.6, and the shear becomes the equivalent one. In other modes both stay those of shear
  // alone.
  if (result.torsionApplies && input.mode == 0) {
    AvT = input.stirrupArea + input.barArea;
    result.VuEffective =
        formulas_->calcEquivalentShear(torsionKind, input.h, demand.Vu, input.ph, demand.Tu, capacity.Ao,
                                       equivalentSlot.flag, equivalentSlot.text);
  }

  // The shear stress enters the tables with the shear alone, torsion left out.
  result.vu = formulas_->calcShearStress(demand.Vu, result.phiV, input.Vp, capacity.bv, capacity.dv,
                                         stressSlot.flag, stressSlot.text);

  // This verdict picks the beta and theta solution, so it has to come first. An error in the check
  // also returns false and leads to the solution without stirrups.
  const bool minimumPassed = checkMinimumStirrups(input, capacity, AvT, result);

  if (minimumPassed) {
    formulas_->solveBetaThetaWithStirrups(
        demand.Mu, demand.Nu, demand.Vu, input.Vp, capacity.fpo, input.stirrupModulus, input.As, input.Ep,
        input.Aps, capacity.dv, input.Ec, input.halfGrossArea, optionFlag_ != 0, input.fc, result.vu,
        result.vuOverFc, result.strainX, result.theta, result.beta, betaThetaSlot.flag, betaThetaSlot.text);
    result.tableText = "With Tranv Reinf";
  } else {
    // This solution takes the crack spacing sxe where the other takes fc and the stress vu, and it
    // is not handed vuOverFc.
    formulas_->solveBetaThetaNoStirrups(
        demand.Mu, demand.Nu, demand.Vu, input.Vp, capacity.fpo, input.stirrupModulus, input.As, input.Ep,
        input.Aps, capacity.dv, input.Ec, input.halfGrossArea, optionFlag_ != 0, capacity.sxe, result.strainX,
        result.theta, result.beta, betaThetaSlot.flag, betaThetaSlot.text);
    result.tableText = "Without Tranv Reinf";
  }

  // Nominal shear goes first because it writes result.Vs, which the longitudinal check reads;
  // theta must be solved before all of these but the spacing check.
  checkNominalShear(input, capacity, AvT, result);
  checkMaximumSpacing(input, capacity, result);
  checkNominalTorsion(input, capacity, demand, result);
  checkLongitudinal(input, capacity, demand, result);
  return result;
}

bool ShearCalculatorLRFD::checkMinimumStirrups(const ShearSectionInput& input,
                                               const ShearCapacityLRFD& capacity, double AvT,
                                               ShearCheckLRFD& result) const {
  ResultCheck& check = result.minimumStirrups;
  check.setName(kMinimumStirrupsName);
  ErrorState state{slots_[1].flag, slots_[1].text};
  char error = 0;
  std::string text;
  const double minimum =
      formulas_->calcMinShearSteelRatio(capacity.bv, capacity.rootFc, input.stirrupYield, error, text);
  noteError(error, text, state.flag, state.text);
  if (state.flag) {
    check.setRemark(state.text);
    return false;
  }
  // No spacing means no stirrups to count.
  const double provided = input.stirrupSpacing > 0.0 ? AvT / input.stirrupSpacing : 0.0;
  return check.checkMinRatio(provided, minimum);
}

void ShearCalculatorLRFD::checkNominalShear(const ShearSectionInput& input, const ShearCapacityLRFD& capacity,
                                            double AvT, ShearCheckLRFD& result) const {
  ResultCheck& check = result.nominalShear;
  check.setName(kNominalShearName);
  // Any point error counts here; an equivalent shear error replaces its text, and a Vs error
  // replaces both.
  ErrorState state{errorFlag_, errorText_};
  noteError(slots_[3].flag, slots_[3].text, state.flag, state.text);

  result.Vc = formulas_->calcVc(result.beta, capacity.rootFc, capacity.bv, capacity.dv);
  char error = 0;
  std::string text;
  result.Vs = formulas_->calcVs(AvT, input.stirrupSpacing, input.stirrupYield, capacity.dv, result.theta,
                                input.stirrupAngle, error, text);
  noteError(error, text, state.flag, state.text);
  result.VnSteel = formulas_->calcNominalShear(result.Vc, result.Vs, input.Vp, result.VuEffective);
  result.VnConcrete =
      formulas_->calcShearUpperLimit(input.fc, capacity.bv, capacity.dv, input.Vp, result.VuEffective);
  // The choice between the steel sum and the concrete limit also sets governingText, which the
  // remedy call reads, so the two must stay in this order.
  const double phiVn =
      formulas_->selectShearResistance(result.phiV, result.VnSteel, result.VnConcrete, result.governingText);
  formulas_->calcShearLimitRemedy(result.governingText, input.barArea, result.Vc, result.Vs, result.beta,
                                  capacity.rootFc, input.fc, capacity.bv, capacity.dv, input.stirrupSpacing,
                                  input.stirrupYield, result.theta, input.stirrupAngle, result.torsionApplies,
                                  result.areaLimit, result.requiredWebWidth);
  // Tested this late so that the record still gets its figures when the check itself turns into a
  // remark.
  if (state.flag) {
    check.setRemark(state.text);
    return;
  }
  // nonZero stands between the demand and the check because a case may carry no shear.
  check.checkMinRatio(phiVn, nonZero(std::fabs(result.VuEffective)));
}

void ShearCalculatorLRFD::checkMaximumSpacing(const ShearSectionInput& input,
                                              const ShearCapacityLRFD& capacity,
                                              ShearCheckLRFD& result) const {
  ResultCheck& check = result.maximumSpacing;
  check.setName(kMaximumSpacingName);
  if (slots_[0].flag) {
    check.setRemark(slots_[0].text);
    return;
  }
  check.checkMaxRatio(input.stirrupSpacing,
                      formulas_->calcMaxStirrupSpacing(input.fc, capacity.dv, result.vu));
}

void ShearCalculatorLRFD::checkNominalTorsion(const ShearSectionInput& input,
                                              const ShearCapacityLRFD& capacity, const ShearDemand& demand,
                                              ShearCheckLRFD& result) const {
  ResultCheck& check = result.nominalTorsion;
  check.setName(kNominalTorsionName);
  // A torsion that does not count, or a mode other than 0, is marked not applicable before any
  // formula is called.
  if (!result.torsionApplies || input.mode != 0) {
    check.setNotApplicable("Not Checked");
    return;
  }
  ErrorState state{slots_[5].flag, slots_[5].text};
  char error = 0;
  std::string text;
  // The resistance comes from barArea alone, while the shear check in the same mode counts
  // stirrupArea plus barArea.
  const double Tn = formulas_->calcTorsionResistance(capacity.Ao, input.barArea, input.stirrupYield,
                                                     result.theta, input.stirrupSpacing, error, text);
  noteError(error, text, state.flag, state.text);
  if (state.flag) {
    check.setRemark(state.text);
    return;
  }
  check.checkMinRatio(formulas_->calcProduct(result.phiV, Tn), nonZero(std::fabs(demand.Tu)));
}

void ShearCalculatorLRFD::checkLongitudinal(const ShearSectionInput& input, const ShearCapacityLRFD& capacity,
                                            const ShearDemand& demand, ShearCheckLRFD& result) const {
  ResultCheck& check = result.longitudinal;
  check.setName(kLongitudinalName);
  // A girder's share of the longitudinal steel is not known, so its check stays as made.
  if (input.mode != 0) return;
  // The demand needs both theta and dv, so an error in either stops the check; if both failed, the
  // dv text is shown.
  ErrorState state{slots_[2].flag, slots_[2].text};
  noteError(slots_[0].flag, slots_[0].text, state.flag, state.text);
  char error = 0;
  std::string text;
  // The limited Vs goes into its own field, so result.Vs keeps the value used for nominal shear.
  result.VsLongitudinal = formulas_->limitByFactoredDemand(result.Vs, demand.Vu, result.phiV, error, text);
  noteError(error, text, state.flag, state.text);
  double required = 0.0;
  if (result.torsionApplies) {
    // Both forms share the moment, shear and axial terms; this one adds the torsion with Ao, ph
    // and the section kind.
    required = formulas_->calcLongitudinalDemandWithTorsion(
        torsionSectionKind(input), std::fabs(demand.Tu), input.stirrupYield, demand.Mu, demand.Vu, demand.Nu,
        result.VsLongitudinal, input.Vp, result.phiV, result.phiF, result.phiC, result.theta, capacity.dv,
        demand.Tu, capacity.Ao, input.ph, error, text);
  } else {
    required = formulas_->calcLongitudinalDemand(demand.Mu, demand.Vu, demand.Nu, result.VsLongitudinal,
                                                 input.Vp, result.phiV, result.phiF, result.phiC,
                                                 result.theta, capacity.dv, error, text);
  }
  noteError(error, text, state.flag, state.text);
  const double provided =
      formulas_->calcLongitudinalCapacity(input.As, input.stirrupYield, input.Aps, input.fps);
  if (state.flag) {
    check.setRemark(state.text);
    return;
  }
  check.checkMinRatio(provided, nonZero(std::fabs(required)));
}
