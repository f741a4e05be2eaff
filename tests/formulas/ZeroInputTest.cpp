/*
 * Runs the calculation methods of three formula objects with arguments that are almost all zero
 * and requires the numeric result to be finite. For each of four formula codes it builds fresh
 * objects, then a table pairing a label with a lambda, and a closing loop calls the lambdas in
 * table order. Results that come back through output parameters are summed, so that each entry
 * yields one double. The lambdas capture the objects and the scratch variables by reference, and
 * those variables keep their contents from one entry to the next. Only finiteness is judged, not
 * the value itself or the message texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formulas/ConcreteSpecLFD.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PrestressSpecLFD.h"

namespace {

// Every operation fed nothing but zeros answers a number (0 with its message where it has one),
// never NaN or infinity, under each formula code, with or without units.
TEST(ZeroInputTest, EveryOperationFedZerosGivesAFiniteValue) {
  // Everything below is rebuilt for each code, so adding a code to this list is enough to run the
  // whole table under it.
  for (int code : {0, 1, 2, 5}) {
    // The failure message at the end names only the operation; this trace adds the code it failed
    // under.
    SCOPED_TRACE(testing::Message() << "code " << code);
    // Declared inside the loop so that nothing an object stores under one code can reach the next.
    ConcreteSpecLRFD l;
    ConcreteSpecLFD r;
    PrestressSpecLFD p;
    // All three objects get the same code before any operation runs. Several entries add a result
    // of one object to a result of another, so a differing code would mix two settings in one
    // check.
    l.setFormulaUnits(code);
    r.setFormulaUnits(code);
    p.setFormulaUnits(code);
    // Scratch arguments handed to many operations. Nothing resets them between entries and no
    // expectation reads them.
    char e = 0;
    std::string m, t;
    // Initialised so that summing them is well defined even where a call leaves one alone. They
    // are reset once per code, not once per entry.
    double o1 = 0.0, o2 = 0.0, o3 = 0.0, o4 = 0.0;
    // The methods have very different signatures; wrapping each in a function without arguments
    // lets one loop run them all. Building the table calls nothing. The reference captures stay
    // valid because the table lives no longer than the variables declared above it. Where an entry
    // adds two results, one check covers both: a NaN or infinity in either term cannot turn back
    // into a finite sum. A few arguments are not zero, such as true flags or a 1 or 2, to reach
    // another case or supply a non-zero parameter.
    const std::vector<std::pair<const char*, std::function<double()>>> operations = {
        {"rebar fatigue", [&] { return l.calcRebarFatigueLimit(0); }},
        {"tendon fatigue", [&] { return l.calcTendonFatigueLimit(0); }},
        {"composite Mcr", [&] { return l.calcCrackingMomentComposite(0, 0, 0, 0, 0); }},
        {"Mcr", [&] { return l.calcCrackingMoment(0, 0, 0); }},
        {"base Mcr", [&] { return p.calcCrackingMoment(0, 0, 0); }},
        {"Mmin", [&] { return l.calcMinimumFlexureMoment(0, 0, &t); }},
        {"base Mmin", [&] { return p.calcMinimumFlexureMoment(0, 0, &t); }},
        {"friction", [&] { return l.calcFrictionFactor(0, 0, 0, 0); }},
        {"ES", [&] { return l.calcElasticShorteningLoss(0, 0, 0, 0); }},
        {"ES LFD", [&] { return p.calcElasticShorteningLossLFD(0, 0, 0, e, m); }},
        {"shrinkage", [&] { return l.calcShrinkageLoss(0) + p.calcShrinkageLoss(0); }},
        {"creep", [&] { return l.calcCreepLoss(0, 0) + p.calcCreepLoss(0, 0); }},
        {"relaxation",
         [&] { return l.calcRelaxationLoss(0, 0, 0, 0, 0) + p.calcRelaxationLoss(0, 0, 0, 0, 0); }},
        {"beta1", [&] { return l.calcBeta1(0); }},
        {"skew A", [&] { return l.calcSkewFactorA(0, 0, 0, 0, 0); }},
        {"skew B", [&] { return l.calcSkewFactorB(0, 0, 0, 0, 0); }},
        {"skew deck", [&] { return l.calcSkewFactorDeck(0, 0, 0, 0, 0, 0, 0); }},
        {"rupture", [&] { return l.calcModulusOfRupture(0, 0, false) + r.calcModulusOfRupture(0, 0); }},
        {"phi", [&] { return l.calcFlexureResistanceFactor(0, 0, 0); }},
        {"PPR", [&] { return l.calcPartialPrestressRatio(0, 0, 0, 0); }},
        {"k", [&] { return l.calcFactorK(0, 0); }},
        {"c", [&] { return l.calcNeutralAxisDepth(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"fps", [&] { return l.calcPrestressSteelStress(0, 0, 0, 0); }},
        {"Mn", [&] { return l.calcNominalMoment(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"de", [&] { return l.calcEffectiveDepth(0, 0, 0, 0, 0, 0); }},
        {"tension limits",
         [&] { return l.getInitialTensionLimit(0, 0, 0) + l.getServiceTensionLimit(0, 0, false, 0); }},
        {"density", [&] { return l.getDensityFactor(0); }},
        {"crack spacing",
         [&] {
           // The two numbers of interest arrive in o1 and o2, so the call stands as its own
           // statement and is finished before they are read.
           l.calcCrackSpacing(0, 0, 0, o1, o2, e, m);
           // Adding the outputs is only a way to test both at once; the sum has no meaning of its
           // own.
           return o1 + o2;
         }},
        {"shear depth", [&] { return l.calcShearDepth(0, 0, 0, 0, 0, 0, 0, 0, t, e, m); }},
        {"root f'c", [&] { return l.calcRootFc(0, 0, e, m, false, 0, 0); }},
        {"Tcr", [&] { return l.calcTorsionalCrackingMoment(0, 0, 0, 0, 0, 0, 0, e, m, 0); }},
        {"Av/s", [&] { return l.calcMinShearSteelRatio(0, 0, 0, e, m); }},
        {"Vc", [&] { return l.calcVc(0, 0, 0, 0); }},
        {"beta-theta",
         [&] {
           // Four outputs are checked here through their sum. The call is complete before the
           // return statement reads them.
           l.solveBetaThetaWithStirrups(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, 0, 0, o1, o2, o3, o4, e, m);
           return o1 + o2 + o3 + o4;
         }},
        {"beta-theta without stirrups",
         [&] {
           // This variant fills three outputs, so o4 is left out of the sum; including it would
           // bring in a value from an earlier entry.
           l.solveBetaThetaNoStirrups(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, 0, o1, o2, o3, e, m);
           return o1 + o2 + o3;
         }},
        {"ex", [&] { return l.calcLongitudinalStrain(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, e, m); }},
        {"ex without stirrups",
         [&] { return l.calcLongitudinalStrainNoStirrups(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, e, m); }},
        {"fpo", [&] { return l.calcFpo(e, m, 0, false, 0, 0); }},
        {"smax", [&] { return l.calcMaxStirrupSpacing(0, 0, 0); }},
        {"vu", [&] { return l.calcShearStress(0, 0, 0, 0, 0, e, m); }},
        {"Vs", [&] { return l.calcVs(0, 0, 0, 0, 0, 0, e, m); }},
        {"Vn", [&] { return l.calcShearUpperLimit(0, 0, 0, 0, 0) + l.calcNominalShear(0, 0, 0, 0); }},
        {"remedy",
         [&] {
           // The first argument is text, and the two calls differ in it and in their outputs. Each
           // call gets its own pair, so the second cannot overwrite a NaN or infinity left by the
           // first before the sum is taken.
           l.calcShearLimitRemedy("Concrete", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, o1, o2);
           l.calcShearLimitRemedy("Vc + Vs + Vp", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, o3, o4);
           return o1 + o2 + o3 + o4;
         }},
        {"equivalent shear", [&] { return l.calcEquivalentShear(0, 0, 0, 0, 0, 0, e, m); }},
        {"Tn", [&] { return l.calcTorsionResistance(0, 0, 0, 0, 0, e, m); }},
        {"limit by demand", [&] { return l.limitByFactoredDemand(0, 0, 0, e, m); }},
        {"Nu demand", [&] { return l.calcLongitudinalDemand(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, e, m); }},
        {"Nu demand with torsion",
         [&] {
           // The two calls differ only in their first argument, 0 and then 2, so both cases have
           // to give a finite value for the sum to pass.
           return l.calcLongitudinalDemandWithTorsion(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, e, m) +
                  l.calcLongitudinalDemandWithTorsion(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, e, m);
         }},
        {"torsion term", [&] { return l.calcTorsionLongitudinalTerm(0, 0, 0, e, m); }},
        {"LFD steel ratio", [&] { return r.calcSteelRatio(0, 0, 0); }},
        {"LFD Asf",
         [&] { return r.calcFlangeSteelArea(0, 0, 0, 0, 0) + p.calcFlangeSteelArea(0, 0, 0, 0, 0); }},
        {"LFD a",
         [&] { return r.calcStressBlockDepth(0, 0, 0, 0, 0, 0) + p.calcStressBlockDepth(0, 0, 0, 0, 0, 0); }},
        {"LFD Mn", [&] { return r.calcNominalMoment(0, 0, 0, 0, 0, 0, 0, 0); }},
        {"LFD rho b", [&] { return r.calcBalancedRatio(0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"LFD Mmax", [&] { return r.calcMaxMoment(0, 0, 0, 0, 0); }},
        {"LFD root f'c",
         [&] { return r.calcRootFc(0, 0, 0, false, e, m) + p.calcRootFc(0, 0, 0, true, e, m); }},
        {"LFD Vc", [&] { return r.calcVc(0, 0, 0); }},
        {"LFD Vs",
         [&] {
           return r.calcVs(0, 0, 0, 0, 0, 0, 0, t, o1, o2) + p.calcVs(0, 0, 0, 1, 0, 0, t, o3, o4) + o1 + o2 +
                  o3 + o4;
         }},
        {"LFD Av min",
         [&] {
           // The same quantity is taken from both LFD objects. The two argument lists match, but
           // they are separate calls on separate types, and a non-finite result from either one
           // fails the entry.
           return r.calcMinShearSteel(0, 0, 0, 0, 0, 0, 0, e, m) +
                  p.calcMinShearSteel(0, 0, 0, 0, 0, 0, 0, e, m);
         }},
        {"LFD smax",
         [&] { return r.calcMaxStirrupSpacing(0, 0, 0, 0) + p.calcMaxStirrupSpacing(0, 0, 0, 0, 0); }},
        {"rho*", [&] { return p.calcPrestressRatio(0, 0, 0); }},
        {"Mn rect", [&] { return p.calcNominalMomentRect(0, 0, 0, 0, 0); }},
        {"Mn rect with bars", [&] { return p.calcNominalMomentRectWithRebar(0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"Mn flanged", [&] { return p.calcNominalMomentFlanged(0, 0, 0, 0, 0, 0, 0); }},
        {"Mn flanged with bars",
         [&] { return p.calcNominalMomentFlangedWithRebar(0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"Asr", [&] { return p.calcWebSteelArea(0, 0, 0, 0, 0); }},
        {"fsu*", [&] { return p.calcSteelStressAtUltimate(0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"index", [&] { return p.calcReinforcementIndex(0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"flanged index", [&] { return p.calcReinforcementIndexFlanged(0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"Mmax", [&] { return p.calcMaxMomentRect(0, 0, 0, 0) + p.calcMaxMomentFlanged(0, 0, 0, 0, 0, 0); }},
        {"LFD limits",
         [&] { return p.getInitialTensionLimit(0, 1) + p.getServiceTensionLimit(0, false, 0); }},
        {"Vci", [&] { return p.calcVci(0, 0, 0, 0, 0, 0, 0); }},
        {"Vcw", [&] { return p.calcVcw(0, 0, 0, 0, 0, 0); }},
        {"Mcr LFD", [&] { return p.calcCrackingMomentLFD(0, 0, 0, 0, 0, e, m); }},
    };
    // This is where the operations run. std::isfinite rejects NaN and both infinities and accepts
    // any other double, so 0 passes. EXPECT rather than ASSERT lets the loop go on after a
    // failure, so one run lists each failing operation by its label.
    for (const auto& [name, operation] : operations) EXPECT_TRUE(std::isfinite(operation())) << name;
  }
}

}  // namespace
