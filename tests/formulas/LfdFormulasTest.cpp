/*
 * Checks the load factor formulas for prestressed and reinforced concrete against numbers worked
 * by hand. Each test gets a spec from prestress() or reinforced(), turns its inputs into internal
 * feet and pounds with the converters of formula_test, and turns results back with the helpers
 * below so that expectations read in psi, pounds and inches. Formulas that work on ratios, or take
 * the caller's units as they are, get plain numbers instead. Besides ordinary values the tests pin
 * the edges: floors at zero, caps, unknown type codes, and zero divisors, which give a defined
 * result and in some formulas an error flag and message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FormulaTestUnits.h"
#include "formulas/ConcreteSpecLFD.h"
#include "formulas/PrestressSpecLFD.h"

namespace lfd_formulas_test {

using namespace formula_test;

// Dividing by the internal value of one unit inverts the forward converter without a second
// constant: psi(1.0) is 144, so an internal 720 comes back as 5 psi.
double inPsi(double internal) {
  return internal / psi(1.0);
}
double inLb(double internal) {
  return internal / lb(1.0);
}
double inInches(double internal) {
  return internal / inch(1.0);
}
double inIn2(double internal) {
  return internal / in2(1.0);
}
// Internal moments are in pound-feet, so lbIn(1.0) is 1/12 and an internal 250 reads as 3000
// lb-in.
double inLbIn(double internal) {
  return internal / lbIn(1.0);
}

// The load factor formulas run in pounds and inches with or without a document.
PrestressSpecLFD prestress() {
  // The units are set before the spec is handed out, so no test here can reach a formula ahead of
  // setFormulaUnits.
  PrestressSpecLFD spec;
  spec.setFormulaUnits(2);
  return spec;
}
ConcreteSpecLFD reinforced() {
  ConcreteSpecLFD spec;
  spec.setFormulaUnits(2);
  return spec;
}

// Covers the separate loss components first, then the lump sum. A loss that works out negative
// must come back as 0, since a negative loss would add prestress.
TEST(PrestressSpecLFDTest, Losses) {
  const PrestressSpecLFD spec = prestress();
  // The humidity goes in as a percentage: 0.8 x (17 000 - 150 x 70) = 5200 psi.
  EXPECT_NEAR(inPsi(spec.calcShrinkageLoss(70.0)), 5200.0, 1e-9);
  // Creep and elastic shortening take the caller's units as they are.
  EXPECT_EQ(spec.calcCreepLoss(1000.0, 500.0), 8500.0);
  // 12 x 1000 - 7 x 500 gives the 8500 above; here 12 x 100 - 7 x 500 = -2300 is raised to 0.
  EXPECT_EQ(spec.calcCreepLoss(100.0, 500.0), 0.0);
  // Both out arguments start with stale values, so the checks after the call prove that a
  // successful calculation clears them and does not merely leave them alone.
  char error = 1;
  std::string message = "old";
  // Half the modular ratio times the stress: 0.5 x 28 000 / 4000 x 1000 = 3500.
  EXPECT_DOUBLE_EQ(spec.calcElasticShorteningLossLFD(28000.0, 4000.0, 1000.0, error, message), 3500.0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(message, "");
  // A zero modulus at transfer would be a division by zero; the formula returns 0 and reports the
  // cause through the flag and the message.
  EXPECT_EQ(spec.calcElasticShorteningLossLFD(28000.0, 0.0, 1000.0, error, message), 0.0);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(message, "Eci = 0");
  // Type 0 has no elastic shortening loss, even with a real stress of 1.5 ksi and both moduli
  // given.
  EXPECT_EQ(spec.calcElasticShorteningLoss(0, ksi(28500.0), ksi(4000.0), ksi(1.5)), 0.0);

  // FR 10 000, ES 10 000, SR 5 200, CRc 8 500 psi.
  const double es = psi(10000.0), sr = psi(5200.0), fr = psi(10000.0), cr = psi(8500.0);
  // 5000 - 0.07 x 10 000 - 0.1 x 10 000 - 0.05 x (5200 + 8500) = 2615 psi.
  EXPECT_NEAR(inPsi(spec.calcRelaxationLoss(0, es, sr, fr, cr)), 2615.0, 1e-9);
  // 20 000 - 0.3 x 10 000 - 0.4 x 10 000 - 0.2 x 13 700 = 10 260 psi. Type 3 below differs only in
  // starting from 18 000, hence 8260.
  EXPECT_NEAR(inPsi(spec.calcRelaxationLoss(1, es, sr, fr, cr)), 10260.0, 1e-9);
  EXPECT_NEAR(inPsi(spec.calcRelaxationLoss(2, es, sr, fr, cr)), 3000.0, 1e-9);
  // Type 2 above is a flat 3000 psi whatever the other losses are; type 4 below is unknown and
  // gives 0.
  EXPECT_NEAR(inPsi(spec.calcRelaxationLoss(3, es, sr, fr, cr)), 8260.0, 1e-9);
  EXPECT_EQ(spec.calcRelaxationLoss(4, es, sr, fr, cr), 0.0);
  // With friction and shortening at 40 000 psi the type 0 sum is 5000 - 2800 - 4000 - 685, which
  // is negative, so the floor at 0 applies.
  EXPECT_EQ(spec.calcRelaxationLoss(0, psi(40000.0), sr, psi(40000.0), cr), 0.0);

  // The section type and the estimate do not enter; bars and wires get nothing.
  for (int section : {0, 4, 8}) {
    for (int estimate : {0, 1}) {
      // The fourth argument picks the amount: 0 gives 20 000 psi and 1 gives 32 000 psi, for every
      // section and estimate in the loops.
      EXPECT_NEAR(inPsi(spec.calcLumpSumLoss(section, 0, estimate, 0, 0, 1.0, 0.0)), 20000.0, 1e-9);
      EXPECT_NEAR(inPsi(spec.calcLumpSumLoss(section, 0, estimate, 1, 0, 1.0, 0.0)), 32000.0, 1e-9);
      EXPECT_EQ(spec.calcLumpSumLoss(section, 1, estimate, 2, 0, 1.0, 0.0), 0.0);
      EXPECT_EQ(spec.calcLumpSumLoss(section, 0, estimate, 3, 0, 1.0, 0.0), 0.0);
    }
  }
}

// Limits carry the sign of the stress they bound: tension is negative and compression positive. A
// caller comparing magnitudes would get the tension side wrong.
TEST(PrestressSpecLFDTest, AllowableConcreteStresses) {
  const PrestressSpecLFD spec = prestress();
  EXPECT_NEAR(inPsi(spec.getInitialTensionLimit(psi(4000.0), 1)), -189.7, 0.05);
  // 3 sqrt(4000) = 189.7 stays under the cap of 200 psi, but 3 sqrt(5000) = 212.1 does not, so the
  // cap shows here.
  EXPECT_NEAR(inPsi(spec.getInitialTensionLimit(psi(5000.0), 1)), -200.0, 1e-9);
  // Type 0 uses 7.5 sqrt(f'c) without that cap: 7.5 x 63.25 = 474.3. Type 2 is unknown and allows
  // no tension.
  EXPECT_NEAR(inPsi(spec.getInitialTensionLimit(psi(4000.0), 0)), -474.3, 0.05);
  EXPECT_EQ(spec.getInitialTensionLimit(psi(4000.0), 2), 0.0);
  EXPECT_NEAR(inPsi(spec.getInitialCompressionLimit(psi(4000.0))), 2200.0, 1e-9);
  EXPECT_NEAR(inPsi(spec.getPermanentCompressionLimit(psi(5000.0))), 2000.0, 1e-9);
  // 0.6 x 5000 with a reduction factor of 1.0, against 0.4 x 5000 for the permanent loads above.
  EXPECT_NEAR(inPsi(spec.getServiceCompressionLimit(psi(5000.0), 1.0)), 3000.0, 1e-9);
  EXPECT_NEAR(inPsi(spec.getServiceTensionLimit(psi(5000.0), false, 1)), -424.3, 0.05);
  // Code 1 gives 6 sqrt(f'c) = 424.3 and code 0 half of it. The true flag in the next check allows
  // no tension even with code 1.
  EXPECT_NEAR(inPsi(spec.getServiceTensionLimit(psi(5000.0), false, 0)), -212.1, 0.05);
  EXPECT_EQ(spec.getServiceTensionLimit(psi(5000.0), true, 1), 0.0);
  EXPECT_EQ(spec.getServiceTensionLimit(psi(5000.0), false, 2), 0.0);
  EXPECT_EQ(spec.getPermanentTensionLimit(psi(5000.0)), 0.0);
}

// Shear strength of the concrete in a prestressed web, and the quantities that feed it. The root
// of f'c is passed in ready-made, as a root of an internal stress, because rootPsi scales by 12
// and not by 144.
TEST(PrestressSpecLFDTest, WebShearAndFlexureShear) {
  const PrestressSpecLFD spec = prestress();
  const double root5000 = rootPsi(std::sqrt(5000.0));
  // (3.5 sqrt 5000 + 0.3 x 500) x 12 x 40
  EXPECT_NEAR(inLb(spec.calcVcw(root5000, inch(12.0), inch(40.0), psi(500.0), 0.0, lb(1000.0))), 190794.0,
              0.5);
  // A vertical tendon force acting with the shear reduces the strength; never below 0.
  EXPECT_NEAR(inLb(spec.calcVcw(root5000, inch(12.0), inch(40.0), psi(500.0), lb(10000.0), lb(1000.0))),
              180794.0, 0.5);
  // Without concrete strength or prestress only the tendon force of -10 000 lb is left, and the
  // result is held at 0.
  EXPECT_EQ(spec.calcVcw(0.0, inch(12.0), inch(40.0), 0.0, lb(10000.0), lb(1000.0)), 0.0);

  // 0.6 sqrt(f'c) b'd + Vd + Vi Mcr/Mmax, at least 1.7 sqrt(f'c) b'd (b' 8, d 40).
  EXPECT_NEAR(
      inLb(spec.calcVci(root5000, inch(8.0), inch(40.0), lb(10000.0), lb(60000.0), lbIn(2.0e6), lbIn(4.0e6))),
      53576.45, 0.01);
  // 13 576 + 10 000 + 20 000 x 0.5 = 33 576 lb falls below the minimum 1.7 x 70.71 x 8 x 40 = 38
  // 467 lb, so the minimum is returned.
  EXPECT_NEAR(
      inLb(spec.calcVci(root5000, inch(8.0), inch(40.0), lb(10000.0), lb(20000.0), lbIn(2.0e6), lbIn(4.0e6))),
      38466.61, 0.01);
  // A zero Mmax leaves the moment ratio without a value; the formula falls back to the same
  // minimum instead of dividing.
  EXPECT_NEAR(inLb(spec.calcVci(root5000, inch(8.0), inch(40.0), lb(10000.0), lb(60000.0), lbIn(2.0e6), 0.0)),
              38466.61, 0.01);
  // The smaller of the two strengths governs.
  EXPECT_EQ(spec.calcVc(3.0, 2.0), 2.0);

  // fd goes in with its own sign: 100 000 / 20 x (424.26 + 1000 - 200) = 6 121 320 lb-in.
  char error = 0;
  std::string message;
  // (I/Yt)(6 sqrt f'c + fpe + fd)
  EXPECT_NEAR(inLbIn(spec.calcCrackingMomentLFD(in4(100000.0), inch(20.0), root5000, psi(1000.0), psi(-200.0),
                                                error, message)),
              6121320.34, 0.01);
  EXPECT_EQ(spec.calcCrackingMomentLFD(in4(100000.0), 0.0, root5000, 0.0, 0.0, error, message), 0.0);
  EXPECT_EQ(message, "Yt = 0");

  // The depth is not taken below 0.8 of the overall height: 0.8 x 40 = 32 replaces 30, while 35
  // stands.
  EXPECT_NEAR(inInches(spec.calcShearDepth(inch(30.0), inch(40.0))), 32.0, 1e-9);
  EXPECT_NEAR(inInches(spec.calcShearDepth(inch(35.0), inch(40.0))), 35.0, 1e-9);
  EXPECT_EQ(spec.getEffectiveDepth(3.0), 3.0);
  // The factor applies to the sum of both parts, 0.9 x (10 + 20), whatever the unit of force.
  EXPECT_EQ(spec.calcShearCapacity(0.9, 10.0, 20.0), 27.0);
}

// Runs the same numbers through both classes. For vertical stirrups the two formulas must agree,
// including what they report about the governing side.
TEST(LfdShearTest, StirrupContributionIsCappedByTheConcrete) {
  const double root4000 = rootPsi(std::sqrt(4000.0));
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "prestressed" : "reinforced, vertical stirrups");
    // The lambda hides the one difference in the signatures: the reinforced version also takes the
    // stirrup angle, and at 90 degrees its sine and cosine add up to 1.
    auto vs = [&](double Av, double s, std::string& governing, double& area, double& width) {
      if (variant == 0)
        return prestress().calcVs(Av, psi(60000.0), inch(20.0), s, root4000, inch(12.0), governing, area,
                                  width);
      return reinforced().calcVs(Av, psi(60000.0), inch(20.0), s, root4000, inch(12.0), degrees(90.0),
                                 governing, area, width);
    };
    std::string governing;
    // The values of -1 cannot come from a calculation, so they show whether an output was written.
    double area = -1.0, width = -1.0;
    // 0.4 x 60 000 x 20 / 10 = 48 000 lb under 8 sqrt(f'c) b d = 121 431 lb.
    EXPECT_NEAR(inLb(vs(in2(0.4), inch(10.0), governing, area, width)), 48000.0, 1e-6);
    EXPECT_EQ(governing, "Steel");
    EXPECT_EQ(area, 0.0);
    // When steel governs, width is the web width at which the concrete cap would just equal the
    // steel force: 48 000 / (8 x 63.25 x 20) = 4.743 in. The area is then 0.
    EXPECT_NEAR(inInches(width), 4.7434, 5e-5);
    // 2.0 x 60 000 x 20 / 10 = 240 000 lb exceeds the cap, so the cap is returned.
    EXPECT_NEAR(inLb(vs(in2(2.0), inch(10.0), governing, area, width)), 121431.46, 0.01);
    EXPECT_EQ(governing, "Concrete");
    // When concrete governs, area is the stirrup area that just reaches the cap: 121 431 x 10 /
    // (60 000 x 20) = 1.0119 in2. The width is then 0.
    EXPECT_NEAR(inIn2(area), 1.01193, 5e-6);
    EXPECT_EQ(width, 0.0);
    // The markers are set again because the calls above overwrote them. A zero spacing must return
    // 0 early and leave the outputs as they were.
    area = width = -1.0;
    governing = "untouched";
    EXPECT_EQ(vs(in2(2.0), 0.0, governing, area, width), 0.0);
    EXPECT_EQ(governing, "untouched");
    EXPECT_EQ(area, -1.0);
  }
}

// Minimum stirrup area and maximum spacing differ between the two classes, so each rule is tried
// on both.
TEST(LfdShearTest, MinimumStirrupsAndSpacing) {
  char error = 0;
  std::string message;
  // 50 b s / fy = 50 x 12 x 12 / 60 000
  EXPECT_NEAR(inIn2(reinforced().calcMinShearSteel(0, inch(12.0), inch(12.0), psi(60000.0), lb(1000.0),
                                                   lb(100.0), 0.85, error, message)),
              0.12, 1e-12);
  EXPECT_NEAR(inIn2(prestress().calcMinShearSteel(0, inch(12.0), inch(12.0), psi(60000.0), lb(1000.0),
                                                  lb(100.0), 0.85, error, message)),
              0.12, 1e-12);
  // Each class exempts its own kind of slab when the concrete alone carries twice the shear.
  EXPECT_EQ(reinforced().calcMinShearSteel(4, inch(12.0), inch(12.0), psi(60000.0), lb(1000.0), lb(100.0),
                                           0.85, error, message),
            0.0001);
  // The exempt result is a tiny 0.0001 in internal units, not 0, and is compared without
  // conversion.
  EXPECT_EQ(prestress().calcMinShearSteel(8, inch(12.0), inch(12.0), psi(60000.0), lb(1000.0), lb(100.0),
                                          0.85, error, message),
            0.0001);
  // Section type 4 is exempt only in the reinforced class; the prestressed class still asks for
  // the full 0.12 in2.
  EXPECT_NEAR(inIn2(prestress().calcMinShearSteel(4, inch(12.0), inch(12.0), psi(60000.0), lb(1000.0),
                                                  lb(100.0), 0.85, error, message)),
              0.12, 1e-12);
  // Without a yield stress both classes return 0, but their messages name the stress differently,
  // so callers cannot match on one text.
  EXPECT_EQ(reinforced().calcMinShearSteel(0, inch(12.0), inch(12.0), 0.0, 0.0, 0.0, 0.85, error, message),
            0.0);
  EXPECT_EQ(message, "fy = 0");
  EXPECT_EQ(prestress().calcMinShearSteel(0, inch(12.0), inch(12.0), 0.0, 0.0, 0.0, 0.85, error, message),
            0.0);
  EXPECT_EQ(message, "fsy = 0");

  const double root4000 = rootPsi(std::sqrt(4000.0));
  // 4 sqrt(f'c) bw d = 4 x 63.25 x 12 x 60 = 182 147 lb
  EXPECT_NEAR(inInches(reinforced().calcMaxStirrupSpacing(lb(100000.0), root4000, inch(12.0), inch(60.0))),
              24.0, 1e-9);
  // 200 000 lb is over the 182 147 lb threshold, so the 24 in spacing is halved. The 24 in itself
  // was a cap, as half the depth would be 30 in.
  EXPECT_NEAR(inInches(reinforced().calcMaxStirrupSpacing(lb(200000.0), root4000, inch(12.0), inch(60.0))),
              12.0, 1e-9);
  EXPECT_NEAR(inInches(reinforced().calcMaxStirrupSpacing(0.0, root4000, inch(12.0), inch(30.0))), 15.0,
              1e-9);
  // The prestressed class works from 0.75 of its third argument, 0.75 x 20 = 15 in. The depth of
  // 60 in enters through the force threshold, which halves the spacing in the next check.
  EXPECT_NEAR(inInches(prestress().calcMaxStirrupSpacing(0.0, root4000, inch(20.0), inch(12.0), inch(60.0))),
              15.0, 1e-9);
  EXPECT_NEAR(
      inInches(prestress().calcMaxStirrupSpacing(lb(200000.0), root4000, inch(20.0), inch(12.0), inch(60.0))),
      7.5, 1e-9);

  // 2 sqrt(f'c) b d = 2 x 63.25 x 12 x 20 = 30 358 lb.
  EXPECT_NEAR(inLb(reinforced().calcVc(root4000, inch(12.0), inch(20.0))), 30358.0, 0.5);
}

// Lightweight concrete has a reduced root of f'c, taken from the splitting strength when that is
// given and from a fixed factor when it is not.
TEST(LfdShearTest, EffectiveRootOfStrength) {
  const double fc = psi(4000.0);
  for (int variant = 0; variant < 2; ++variant) {
    // The flag and message are declared inside the loop, so an error from the first class cannot
    // leak into the checks of the second.
    char error = 0;
    std::string message;
    auto rootFc = [&](int type, double fct, bool given) {
      return variant == 0 ? prestress().calcRootFc(type, fc, fct, given, error, message)
                          : reinforced().calcRootFc(type, fc, fct, given, error, message);
    };
    const double full = rootPsi(std::sqrt(4000.0));
    // Type 0 ignores the splitting strength: 100 psi would otherwise pull the root down.
    EXPECT_NEAR(rootFc(0, psi(100.0), true), full, 1e-9);
    EXPECT_NEAR(rootFc(1, psi(400.0), true), rootPsi(400.0 / 6.7), 1e-9);
    // 400 / 6.7 = 59.7 is below sqrt(4000) = 63.2 and is used above, but 600 / 6.7 = 89.6 is
    // capped at the full root.
    EXPECT_NEAR(rootFc(1, psi(600.0), true), full, 1e-9);
    EXPECT_NEAR(rootFc(1, 0.0, false), 0.85 * full, 1e-9);
    EXPECT_NEAR(rootFc(2, 0.0, false), 0.75 * full, 1e-9);
    // None of the five calls so far may have raised the flag; only the unknown type 7 does.
    EXPECT_EQ(error, 0);
    EXPECT_EQ(rootFc(7, 0.0, false), 0.0);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(message, "No Concrete Type");
  }
}

TEST(LfdShearTest, DivisionCountsBelongToTheReinforcedFormulasOnly) {
  const ConcreteSpecLFD reinforcedSpec = reinforced();
  EXPECT_EQ(reinforcedSpec.calcDivisionCount(10.0, 4.0, false), 6);
  EXPECT_EQ(reinforcedSpec.calcDivisionCount(100.0, 4.0, true), 50);
  // A zero divisor gives a count of 0.
  EXPECT_EQ(reinforcedSpec.calcDivisionCount(100.0, 0.0, false), 0);
  // The prestressed formulas keep the base answer.
  const ConcreteSpecification& prestressedSpec = prestress();
  // The reference keeps the temporary spec alive to the end of the test, and the call goes through
  // the base type.
  EXPECT_EQ(prestressedSpec.calcDivisionCount(100.0, 4.0, true), 0);
}

// Follows a reinforced section from cracking stress to nominal moment, then through the balanced
// ratio and the limits built on it. Later checks reuse rhoB.
TEST(ConcreteSpecLFDTest, ReinforcedFlexure) {
  const ConcreteSpecLFD spec = reinforced();
  EXPECT_NEAR(inPsi(spec.calcModulusOfRupture(psi(4000.0), 0)), 474.34, 0.005);
  EXPECT_NEAR(inPsi(spec.calcModulusOfRupture(psi(4000.0), 1)), 6.3 * std::sqrt(4000.0), 1e-9);
  EXPECT_NEAR(inPsi(spec.calcModulusOfRupture(psi(4000.0), 2)), 5.5 * std::sqrt(4000.0), 1e-9);
  // The types 0, 1 and 2 use the factors 7.5, 6.3 and 5.5; an unknown type gives 0.
  EXPECT_EQ(spec.calcModulusOfRupture(psi(4000.0), 3), 0.0);

  EXPECT_NEAR(spec.calcSteelRatio(in2(3.0), inch(12.0), inch(25.0)), 0.01, 1e-15);
  EXPECT_EQ(spec.calcSteelRatio(in2(3.0), 0.0, inch(25.0)), 0.0);
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const double factors[] = {0.90, 1.00, 1.20, 0.85, 0.75, 0.70, 1.00, 0.70, 0.0};
  // Kind 8 lies past the last known one and gives 0. The kind is printed on failure because all
  // nine share one line.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(spec.getResistanceFactor(kinds[i]), factors[i]) << kinds[i];

  // Asf = 0.85 x 4000 x (48 - 12) x 4 / 60 000 = 8.16 in2
  EXPECT_NEAR(inIn2(spec.calcFlangeSteelArea(inch(48.0), inch(12.0), inch(4.0), psi(4000.0), psi(60000.0))),
              8.16, 1e-12);
  EXPECT_EQ(spec.calcFlangeSteelArea(inch(48.0), inch(12.0), inch(4.0), psi(4000.0), 0.0), 0.0);
  // a = (10 - 8.16) x 60 000 / (0.85 x 4000 x 12) = 2.70588 in
  EXPECT_NEAR(
      inInches(spec.calcStressBlockDepth(inch(12.0), psi(4000.0), psi(60000.0), in2(10.0), in2(8.16), 0.0)),
      2.70588, 5e-6);
  EXPECT_EQ(spec.calcStressBlockDepth(0.0, psi(4000.0), psi(60000.0), in2(10.0), 0.0, 0.0), 0.0);
  // (3 - 0 - 1) 60 000 (20 - 1) + 0 + 1 x 60 000 (20 - 2) = 3 360 000 lb-in
  EXPECT_NEAR(inLbIn(spec.calcNominalMoment(0.0, inch(2.0), psi(60000.0), in2(3.0), inch(20.0), in2(1.0),
                                            inch(2.0), 0.0)),
              3360000.0, 1e-6);

  // 0.85 x 0.85 x 4000 / 60 000 x 87 000 / 147 000
  const double rhoB = spec.calcBalancedRatio(inch(12.0), inch(12.0), 0.85, psi(4000.0), psi(60000.0),
                                             inch(20.0), 0.0, 0.0, 0.0);
  EXPECT_NEAR(rhoB, 0.028507, 5e-7);
  // A flange of no width returns 0, since it would be a divisor.
  EXPECT_EQ(
      spec.calcBalancedRatio(0.0, inch(12.0), 0.85, psi(4000.0), psi(60000.0), inch(20.0), 0.0, 0.0, 0.0),
      0.0);
  // Flanged: (bw/b)(rhoB + Asf/(bw d)); a web of no width adds only Asf/(b d).
  EXPECT_NEAR(spec.calcBalancedRatio(inch(48.0), inch(12.0), 0.85, psi(4000.0), psi(60000.0), inch(20.0), 0.0,
                                     0.0, in2(8.16)),
              0.25 * (0.028507 + 8.16 / 240.0), 5e-7);
  EXPECT_NEAR(spec.calcBalancedRatio(inch(48.0), 0.0, 0.85, psi(4000.0), psi(60000.0), inch(20.0), 0.0, 0.0,
                                     in2(8.16)),
              8.16 / 960.0, 1e-12);
  // Compression steel: f's = 87 000 (1 - 0.1 x 147 000/87 000) = 72 300, capped at 60 000.
  EXPECT_NEAR(spec.calcBalancedRatio(inch(12.0), inch(12.0), 0.85, psi(4000.0), psi(60000.0), inch(20.0),
                                     inch(2.0), 0.005, 0.0),
              0.028507 + 0.005, 5e-7);
  // The limit is inclusive: exactly 0.75 of the balanced ratio still passes, and 0.76 does not.
  EXPECT_TRUE(spec.isWithinMaxReinforcement(0.75 * rhoB, rhoB));
  EXPECT_FALSE(spec.isWithinMaxReinforcement(0.76 * rhoB, rhoB));
  // 3 x 60 000 x 20 (1 - 0.45 x 0.02 x 60 000 / 4000) = 3 114 000 lb-in
  EXPECT_NEAR(inLbIn(spec.calcMaxMoment(psi(4000.0), psi(60000.0), in2(3.0), inch(20.0), 0.02)), 3114000.0,
              1e-6);
  EXPECT_EQ(spec.calcMaxMoment(0.0, psi(60000.0), in2(3.0), inch(20.0), 0.02), 0.0);

  // A zero depth would be a divisor in the limit; the answer is then true.
  EXPECT_TRUE(spec.isCompressionSteelYielding(inch(12.0), inch(12.0), 0.85, psi(4000.0), psi(60000.0),
                                              in2(3.0), 0.0, in2(1.0), inch(2.0), 0.0));
  // Limit 0.85 x 0.85 x 4000 x 2 / (60 000 x 20) x 87 000/27 000 = 0.01552; ratio (3 - 1)/240 = 0.00833.
  EXPECT_FALSE(spec.isCompressionSteelYielding(inch(12.0), inch(12.0), 0.85, psi(4000.0), psi(60000.0),
                                               in2(3.0), inch(20.0), in2(1.0), inch(2.0), 0.0));
  // With 6 in2 the ratio is (6 - 1) / 240 = 0.0208, above the limit of 0.01552, so the compression
  // steel yields.
  EXPECT_TRUE(spec.isCompressionSteelYielding(inch(12.0), inch(12.0), 0.85, psi(4000.0), psi(60000.0),
                                              in2(6.0), inch(20.0), in2(1.0), inch(2.0), 0.0));
  EXPECT_EQ(spec.getEffectiveDepth(2.0), 2.0);
  EXPECT_EQ(spec.getShearDepth(2.0), 2.0);
}

// Follows a prestressed section from its factors and steel stress to the nominal moment, then
// through the reinforcement index and the maximum moment.
TEST(PrestressSpecLFDTest, PrestressedFlexure) {
  const PrestressSpecLFD spec = prestress();
  EXPECT_EQ(spec.getGammaStar(0), 0.28);
  EXPECT_EQ(spec.getGammaStar(1), 0.40);
  EXPECT_EQ(spec.getGammaStar(2), 0.55);
  EXPECT_EQ(spec.getGammaStar(3), 0.0);
  EXPECT_EQ(spec.getResistanceFactor(0, false), 1.00);
  EXPECT_EQ(spec.getResistanceFactor(1, false), 0.95);
  EXPECT_EQ(spec.getResistanceFactor(2, false), 0.90);
  // Only kind 3 is tried with both values of the flag, which lowers its factor from 0.85 to 0.70.
  EXPECT_EQ(spec.getResistanceFactor(3, true), 0.70);
  EXPECT_EQ(spec.getResistanceFactor(3, false), 0.85);
  EXPECT_EQ(spec.getResistanceFactor(4, false), 0.0);

  // 2.4 / (60 x 40) = 0.001. The steel stress checks that follow use this ratio with plain psi and
  // inches.
  EXPECT_NEAR(spec.calcPrestressRatio(in2(2.4), inch(60.0), inch(40.0)), 0.001, 1e-15);
  EXPECT_EQ(spec.calcPrestressRatio(in2(2.4), inch(60.0), 0.0), 0.0);
  // fs' [1 - (0.28/0.8)(0.001 x 270 000 / 5000)] = 264 897 psi
  EXPECT_NEAR(
      spec.calcSteelStressAtUltimate(0.28, 0.8, 5000.0, 0.001, 270000.0, 0.0, 0.0, 60000.0, 40.0, 44.0),
      264897.0, 1e-6);
  // With bars: + (dt/d) rho fsy/f'c = 1.1 x 0.002 x 12 = 0.0264 inside the bracket.
  EXPECT_NEAR(
      spec.calcSteelStressAtUltimate(0.28, 0.8, 5000.0, 0.001, 270000.0, 0.0, 0.002, 60000.0, 40.0, 44.0),
      270000.0 * (1.0 - 0.35 * (0.054 + 0.0264)), 1e-6);
  // At a ratio of 0.1 the bracket is 1 - 0.35 x 5.4 = -0.89; a negative steel stress is returned
  // as 0.
  EXPECT_EQ(spec.calcSteelStressAtUltimate(0.28, 0.8, 5000.0, 0.1, 270000.0, 0.0, 0.0, 60000.0, 40.0, 44.0),
            0.0);

  // As* fsu* d (1 - 0.6 rho* fsu*/f'c) = 2.4 x 264 897 x 40 (1 - 0.6 x 0.001 x 264 897/5000)
  const double fsu = psi(264897.0);
  EXPECT_NEAR(inLbIn(spec.calcNominalMomentRect(in2(2.4), fsu, inch(40.0), 0.001, psi(5000.0))),
              2.4 * 264897.0 * 40.0 * (1.0 - 0.6 * 0.001 * 264897.0 / 5000.0), 1e-3);
  // Without bars the rectangular moment with bars is the plain one.
  EXPECT_NEAR(
      spec.calcNominalMomentRectWithRebar(in2(2.4), fsu, inch(40.0), 0.001, psi(5000.0), 0.0, 0.0, 0.0, 0.0),
      spec.calcNominalMomentRect(in2(2.4), fsu, inch(40.0), 0.001, psi(5000.0)), 1e-6);
  // Flanged: Asr 2, b 48, b' 12, hf 4, d 40:
  // 2 fsu (40 - 0.6 x 2 fsu/(12 x 5000)) + 0.85 x 5000 x 36 x 4 x 38
  const double flanged =
      2.0 * 264897.0 * (40.0 - 0.6 * 2.0 * 264897.0 / 60000.0) + 0.85 * 5000.0 * 36.0 * 4.0 * 38.0;
  EXPECT_NEAR(inLbIn(spec.calcNominalMomentFlanged(in2(2.0), fsu, inch(40.0), inch(48.0), inch(12.0),
                                                   inch(4.0), psi(5000.0))),
              flanged, 1e-3);
  // The bars add As fsy (dt - d), with the arm measured from the tendons: 1 x 60 000 x (44 - 40) =
  // 240 000 lb-in.
  EXPECT_NEAR(inLbIn(spec.calcNominalMomentFlangedWithRebar(in2(2.0), fsu, inch(40.0), inch(48.0), inch(12.0),
                                                            inch(4.0), psi(5000.0), in2(1.0), psi(60000.0),
                                                            inch(44.0))),
              flanged + 240000.0, 1e-3);

  // 3 - 1 + 2 x 60 000 / 240 000 = 2.5: the bars count as tendon steel in the ratio of the
  // stresses. A zero tendon stress gives 0.
  EXPECT_DOUBLE_EQ(spec.calcWebSteelArea(3.0, 1.0, 2.0, 60000.0, 240000.0), 2.5);
  EXPECT_EQ(spec.calcWebSteelArea(3.0, 1.0, 2.0, 60000.0, 0.0), 0.0);
  // 0.85 x 5000 x 36 x 4 / 240 000 = 2.55 in2
  EXPECT_NEAR(inIn2(spec.calcFlangeSteelArea(inch(48.0), inch(12.0), inch(4.0), psi(5000.0), psi(240000.0))),
              2.55, 1e-12);
  // (2.4 x 240 000 + 0) / (0.85 x 5000 x 48) = 2.82353 in
  EXPECT_NEAR(inInches(spec.calcStressBlockDepth(in2(2.4), psi(240000.0), 0.0, 0.0, psi(5000.0), inch(48.0))),
              2.82353, 5e-6);

  // The terms are 0.048 for tendons, 0.0264 for bars scaled by 44 / 40, and -0.012 for compression
  // steel, 0.0624 in all.
  EXPECT_NEAR(
      spec.calcReinforcementIndex(0.001, 240000.0, 0.002, 60000.0, 0.001, 60000.0, 44.0, 40.0, 5000.0),
      0.048 + 1.1 * 0.024 - 0.012, 1e-12);
  // A zero tendon depth would divide the 44, so the whole index is 0.
  EXPECT_EQ(spec.calcReinforcementIndex(0.001, 240000.0, 0.0, 0.0, 0.0, 0.0, 44.0, 0.0, 5000.0), 0.0);
  EXPECT_NEAR(spec.calcReinforcementIndexFlanged(in2(2.4), psi(240000.0), in2(1.0), psi(60000.0), 0.0, 0.0,
                                                 inch(12.0), inch(40.0), psi(5000.0)),
              (60000.0 + 576000.0) / 2400000.0, 1e-12);
  // The limit is 0.36 x 0.8 = 0.288 and is itself accepted.
  EXPECT_TRUE(spec.isUnderReinforced(0.288, 0.8));
  EXPECT_FALSE(spec.isUnderReinforced(0.289, 0.8));
  // (0.36 x 0.8 - 0.08 x 0.64) x 5000 x 60 x 40^2 = 113 664 000 lb-in
  EXPECT_NEAR(inLbIn(spec.calcMaxMomentRect(0.8, psi(5000.0), inch(60.0), inch(40.0))), 113664000.0, 1e-3);
  // The web part uses only the 12 in width, 22 732 800 lb-in, and the overhanging flange adds 23
  // 256 000 lb-in at an arm of 40 - 4 / 2.
  EXPECT_NEAR(
      inLbIn(spec.calcMaxMomentFlanged(0.8, psi(5000.0), inch(48.0), inch(40.0), inch(12.0), inch(4.0))),
      0.2368 * 5000.0 * 12.0 * 1600.0 + 0.85 * 5000.0 * 36.0 * 4.0 * 38.0, 1e-3);
}

}  // namespace lfd_formulas_test
