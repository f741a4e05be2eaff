/*
 * Checks the results of ConcreteSpecLRFD, a calculator for concrete design formulas, against
 * numbers worked by hand. Inputs pass through unit helpers into the internal units, the formula
 * runs, and the result is divided back into ksi, MPa, inches or kips before it is compared. The
 * selected formula units change the coefficients, limits and roundings, so US and SI expectations
 * are separate numbers. Several tests chain calls as a design run would, feeding one result into
 * the next. Operations that can refuse their input report through an error flag and a message,
 * which the tests read straight after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FormulaTestUnits.h"
#include "formulas/ConcreteSpecLRFD.h"

namespace {

using namespace formula_test;

// Code 1 selects the US form of the formulas and 0 the SI form. Arguments and results stay in
// internal units under both codes, so a test may mix the helpers, as the SI stress limits do with
// a density in pcf.
ConcreteSpecLRFD lrfd(int code) {
  ConcreteSpecLRFD spec;
  spec.setFormulaUnits(code);
  return spec;
}

// Values worked by hand to the digits shown; the tolerance is half a unit of the last digit.
double inKsi(double internal) {
  // ksi(1.0) is the internal size of one ksi, so the division undoes ksi(). This holds only while
  // the conversion is a pure scale factor without an offset; the helpers below rely on the same
  // property.
  return internal / ksi(1.0);
}
double inMPa(double internal) {
  return internal / MPa(1.0);
}
double inInches(double internal) {
  return internal / inch(1.0);
}
double inKip(double internal) {
  return internal / kip(1.0);
}
double inKipIn(double internal) {
  return internal / kipIn(1.0);
}
double inIn2(double internal) {
  return internal / in2(1.0);
}

TEST(ConcreteSpecLRFDTest, LossesInUsAndSiUnits) {
  const ConcreteSpecLRFD us = lrfd(1);
  // 0.5 (28500/4000) 1.5 ksi, a quarter of it for solid and voided slabs.
  const double es = us.calcElasticShorteningLoss(0, ksi(28500.0), ksi(4000.0), ksi(1.5));
  EXPECT_NEAR(inKsi(es), 5.344, 5e-4);
  // Kinds 4 and 8 are the slab kinds with the quarter factor: 5.344 / 4 = 1.336 ksi. Kind 2 takes
  // the full loss, like kind 0.
  EXPECT_NEAR(us.calcElasticShorteningLoss(4, ksi(28500.0), ksi(4000.0), ksi(1.5)), es / 4.0, 1e-9);
  EXPECT_NEAR(us.calcElasticShorteningLoss(8, ksi(28500.0), ksi(4000.0), ksi(1.5)), es / 4.0, 1e-9);
  EXPECT_NEAR(us.calcElasticShorteningLoss(2, ksi(28500.0), ksi(4000.0), ksi(1.5)), es, 1e-9);
  // A concrete modulus of zero yields a loss of zero instead of a division by zero.
  EXPECT_EQ(us.calcElasticShorteningLoss(0, ksi(28500.0), 0.0, ksi(1.5)), 0.0);

  // 13.5 - 0.123 x 70 = 4.89 ksi and 93 - 0.85 x 70 = 33.5 MPa. The coefficients of each unit
  // system are rounded on their own: 4.89 ksi is about 33.7 MPa, so converting one expectation
  // into the other would fail.
  EXPECT_NEAR(inKsi(us.calcShrinkageLoss(70.0)), 4.89, 5e-4);
  EXPECT_NEAR(inMPa(lrfd(0).calcShrinkageLoss(70.0)), 33.5, 5e-4);

  // 12 x 1.5 - 7 x 0.5 = 14.5 ksi. With the stresses swapped the expression is 6 - 10.5 = -4.5,
  // and the loss is held at zero so that creep never adds prestress.
  const double cr = us.calcCreepLoss(ksi(1.5), ksi(0.5));
  EXPECT_NEAR(inKsi(cr), 14.5, 1e-9);
  EXPECT_EQ(us.calcCreepLoss(ksi(0.5), ksi(1.5)), 0.0);

  // 20 - 0.3 x 10 - 0.4 ES - 0.2 (SR + CR) with the values above.
  const double sr = us.calcShrinkageLoss(70.0);
  // 20 - 3 - 0.4 x 5.344 - 0.2 x (4.89 + 14.5) = 10.98 ksi. Kind 0 takes 30 percent of that,
  // 3.295, kind 2 is a flat 3 ksi whatever the other losses are, and the unknown kind 3 gives
  // zero.
  EXPECT_NEAR(inKsi(us.calcRelaxationLoss(1, es, sr, ksi(10.0), cr)), 10.98, 5e-3);
  EXPECT_NEAR(inKsi(us.calcRelaxationLoss(0, es, sr, ksi(10.0), cr)), 3.295, 5e-4);
  EXPECT_NEAR(inKsi(us.calcRelaxationLoss(2, es, sr, ksi(10.0), cr)), 3.0, 1e-9);
  EXPECT_EQ(us.calcRelaxationLoss(3, es, sr, ksi(10.0), cr), 0.0);
  // A friction term of 0.3 x 100 = 30 ksi exceeds the starting 20 ksi, so the negative result is
  // held at zero.
  EXPECT_EQ(us.calcRelaxationLoss(0, es, sr, ksi(100.0), cr), 0.0);
  EXPECT_NEAR(inMPa(lrfd(0).calcRelaxationLoss(2, 0.0, 0.0, 0.0, 0.0)), 21.0, 1e-9);
  // The SI form starts from 138 MPa: 138 - 0.3 x 100 = 108.
  EXPECT_NEAR(inMPa(lrfd(0).calcRelaxationLoss(1, 0.0, 0.0, MPa(100.0), 0.0)), 108.0, 1e-9);

  // Kept as the formulas give them: 172 MPa in SI but 20 ksi (138 MPa) in US.
  EXPECT_NEAR(inMPa(lrfd(0).calcLumpSumLoss(0, 0, 0, 0, 0, 1.0, MPa(35.0))), 172.0, 1e-9);
  EXPECT_NEAR(inKsi(us.calcLumpSumLoss(4, 1, 1, 1, 1, 0.5, ksi(5.0))), 20.0, 1e-9);
}

TEST(ConcreteSpecLRFDTest, TendonFatigueLimitByRadiusOfCurvature) {
  const ConcreteSpecLRFD us = lrfd(1);
  // The limit rises linearly from 10 ksi at a radius of 12 to 18 ksi at 30, so 21 gives 10 + 8 x 9
  // / 18 = 14. The US radii are bare numbers already in the internal length unit, while the SI
  // radii below go through mm().
  EXPECT_NEAR(inKsi(us.calcTendonFatigueLimit(21.0)), 14.0, 1e-9);
  EXPECT_NEAR(inKsi(us.calcTendonFatigueLimit(30.0)), 18.0, 1e-9);
  // Outside the two radii the limit stays at the nearer end value; a radius of zero is therefore
  // accepted and takes the lower limit.
  EXPECT_NEAR(inKsi(us.calcTendonFatigueLimit(40.0)), 18.0, 1e-9);
  EXPECT_NEAR(inKsi(us.calcTendonFatigueLimit(12.0)), 10.0, 1e-9);
  EXPECT_NEAR(inKsi(us.calcTendonFatigueLimit(0.0)), 10.0, 1e-9);
  const ConcreteSpecLRFD si = lrfd(0);
  EXPECT_NEAR(inMPa(si.calcTendonFatigueLimit(mm(9000.0))), 125.0, 1e-9);
  EXPECT_NEAR(inMPa(si.calcTendonFatigueLimit(mm(3600.0))), 70.0, 1e-9);
  // 6300 mm lies midway between 3600 and 9000 mm, hence the mean of 70 and 125 MPa.
  EXPECT_NEAR(inMPa(si.calcTendonFatigueLimit(mm(6300.0))), 97.5, 1e-9);
}

TEST(ConcreteSpecLRFDTest, ConcreteStressLimitsAtStressingAndService) {
  const ConcreteSpecLRFD us = lrfd(1);
  const double normal = pcf(150.0);
  // Compression limits come back positive and tension limits negative, so a caller comparing
  // stresses must use the same signs.
  EXPECT_NEAR(inKsi(us.getInitialCompressionLimit(ksi(4.0))), 2.6, 1e-12);
  // With the last argument 1 the limit is 0.0948 sqrt(4) = 0.1896 ksi, with 0 it is 0.24 sqrt(4) =
  // 0.48.
  EXPECT_NEAR(inKsi(us.getInitialTensionLimit(ksi(4.0), normal, 1)), -0.1896, 5e-5);
  EXPECT_NEAR(inKsi(us.getInitialTensionLimit(ksi(4.0), normal, 0)), -0.48, 5e-5);
  // Only the smaller limit has a cap: 0.0948 x 3 = 0.284 ksi is cut to 0.2. Choice 2 on the next
  // line allows no tension at all.
  EXPECT_NEAR(inKsi(us.getInitialTensionLimit(ksi(9.0), normal, 1)), -0.2, 1e-12);
  EXPECT_EQ(us.getInitialTensionLimit(ksi(4.0), normal, 2), 0.0);
  EXPECT_NEAR(inKsi(us.getPermanentCompressionLimit(ksi(5.0))), 2.25, 1e-12);
  EXPECT_NEAR(inKsi(us.getServiceCompressionLimit(ksi(5.0), 1.0)), 3.0, 1e-12);
  // 0.19 sqrt(5) = 0.4249 ksi, and half the coefficient's size, 0.0948, for choice 0. The flag set
  // to true overrides the choice and removes the tension allowance.
  EXPECT_NEAR(inKsi(us.getServiceTensionLimit(ksi(5.0), normal, false, 1)), -0.4249, 5e-5);
  EXPECT_NEAR(inKsi(us.getServiceTensionLimit(ksi(5.0), normal, false, 0)), -0.2120, 5e-5);
  EXPECT_EQ(us.getServiceTensionLimit(ksi(5.0), normal, true, 1), 0.0);
  EXPECT_EQ(us.getServiceTensionLimit(ksi(5.0), normal, false, 2), 0.0);
  EXPECT_EQ(us.getPermanentTensionLimit(), 0.0);
  // Lightweight concrete of 100 pcf takes three quarters of the normal-weight limit.
  EXPECT_NEAR(inKsi(us.getInitialTensionLimit(ksi(4.0), pcf(100.0), 0)), -0.36, 5e-5);

  const ConcreteSpecLRFD si = lrfd(0);
  EXPECT_NEAR(inMPa(si.getInitialTensionLimit(MPa(36.0), normal, 0)), -0.63 * 6.0, 1e-9);
  // 0.25 x 5 = 1.25 MPa stays under the cap, whereas 0.25 x 6 = 1.5 MPa on the next line is cut to
  // 1.38.
  EXPECT_NEAR(inMPa(si.getInitialTensionLimit(MPa(25.0), normal, 1)), -1.25, 1e-9);
  EXPECT_NEAR(inMPa(si.getInitialTensionLimit(MPa(36.0), normal, 1)), -1.38, 1e-9);
  EXPECT_NEAR(inMPa(si.getServiceTensionLimit(MPa(36.0), normal, false, 1)), -3.0, 1e-9);
  EXPECT_NEAR(inMPa(si.getServiceTensionLimit(MPa(36.0), normal, false, 0)), -1.5, 1e-9);
}

TEST(ConcreteSpecLRFDTest, DensityFactorOnlyInUsUnits) {
  const ConcreteSpecLRFD us = lrfd(1);
  // The factor is 0.75 up to 100 pcf and 1.0 from 135 pcf, linear between: 117.5 is the midpoint
  // and gives 0.875. In SI units the density is ignored, so even 90 pcf returns 1.0.
  const double cases[][2] = {{90.0, 0.75}, {100.0, 0.75}, {117.5, 0.875}, {135.0, 1.0}, {150.0, 1.0}};
  for (const auto& c : cases) EXPECT_NEAR(us.getDensityFactor(pcf(c[0])), c[1], 1e-12) << c[0];
  EXPECT_EQ(lrfd(0).getDensityFactor(pcf(90.0)), 1.0);
}

TEST(ConcreteSpecLRFDTest, ModulusOfRupture) {
  const ConcreteSpecLRFD us = lrfd(1);
  // Kept as the formulas give them: 0.24 in US whatever the flag, 0.97 or 0.63 by the flag in SI.
  EXPECT_NEAR(inKsi(us.calcModulusOfRupture(ksi(4.0), 0, false)), 0.48, 1e-12);
  EXPECT_NEAR(inKsi(us.calcModulusOfRupture(ksi(4.0), 0, true)), 0.48, 1e-12);
  // Types 1 and 2 lower the coefficient to 0.20 and 0.17, times sqrt(4); a type outside 0 to 2
  // gives zero.
  EXPECT_NEAR(inKsi(us.calcModulusOfRupture(ksi(4.0), 1, false)), 0.40, 1e-12);
  EXPECT_NEAR(inKsi(us.calcModulusOfRupture(ksi(4.0), 2, false)), 0.34, 1e-12);
  EXPECT_EQ(us.calcModulusOfRupture(ksi(4.0), 3, false), 0.0);
  const ConcreteSpecLRFD si = lrfd(0);
  EXPECT_NEAR(inMPa(si.calcModulusOfRupture(MPa(36.0), 0, false)), 0.97 * 6.0, 1e-9);
  EXPECT_NEAR(inMPa(si.calcModulusOfRupture(MPa(36.0), 0, true)), 0.63 * 6.0, 1e-9);
  EXPECT_NEAR(inMPa(si.calcModulusOfRupture(MPa(36.0), 1, false)), 0.52 * 6.0, 1e-9);
  EXPECT_NEAR(inMPa(si.calcModulusOfRupture(MPa(36.0), 2, false)), 0.45 * 6.0, 1e-9);
}

TEST(ConcreteSpecLRFDTest, CrackingMomentWithoutADocumentTakesBondedUnprestressedFactors) {
  // 0.75 (1.6 fr + 1.1 fcpe) S, never below fr S.
  const ConcreteSpecLRFD us = lrfd(1);
  // S can be a bare number because it scales both sides alike. For fcpe = 1.0 ksi the factored
  // stress is 0.75 x (0.8 + 1.1) = 1.425 ksi. For -0.5 ksi it falls to 0.75 x (0.8 - 0.55) =
  // 0.1875, below fr = 0.5, so the floor fr S governs.
  const double S = 3.0, fr = ksi(0.5), fcpe = ksi(1.0);
  EXPECT_NEAR(us.calcCrackingMoment(S, fr, fcpe), 0.75 * (1.6 * fr + 1.1 * fcpe) * S, 1e-6);
  EXPECT_NEAR(us.calcCrackingMoment(S, fr, 0.0), 0.75 * 1.6 * fr * S, 1e-6);
  EXPECT_NEAR(us.calcCrackingMoment(S, fr, ksi(-0.5)), fr * S, 1e-6);
}

// One row of the table: the section kind, the strain et, the ratio ppr and the factor expected.
// Only the rows of kind 3 vary ppr from 1.
struct PhiCase {
  int kind;
  double et, ppr, phi;
};

TEST(ConcreteSpecLRFDTest, FlexuralResistanceFactorMovesFrom075AtStrain0002ToTheTensionFactorAt0005) {
  // A strain of 0.0035 is halfway through the transition, so phi is the mean of 0.75 and the
  // tension factor: 0.90 for kind 0 gives 0.825, 0.95 for kind 1 gives 0.85, 1.00 for kind 2 gives
  // 0.875. Kind 3 mixes its tension factor by ppr, 0.90 + 0.10 x 0.5 = 0.95.
  const PhiCase cases[] = {
      {2, 0.0035, 1.0, 0.875}, {2, 0.001, 1.0, 0.75},  {2, 0.006, 1.0, 1.00},  {0, 0.0035, 1.0, 0.825},
      {0, 0.002, 1.0, 0.75},   {0, 0.0019, 1.0, 0.75}, {0, 0.003, 1.0, 0.80},  {0, 0.004, 1.0, 0.85},
      {0, 0.005, 1.0, 0.90},   {1, 0.0035, 1.0, 0.85}, {3, 0.0035, 0.5, 0.85}, {3, 0.005, 0.5, 0.95},
  };
  const ConcreteSpecLRFD us = lrfd(1);
  for (const PhiCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " strain " << c.et);
    EXPECT_NEAR(us.calcFlexureResistanceFactor(c.kind, c.et, c.ppr), c.phi, 1e-12);
  }
  // The whole transition of kind 0 stays within the factors its callers expect.
  for (double et = 0.0; et <= 0.006; et += 0.0001) {
    // The bounds carry no tolerance, so a rounding error that lifted the interpolation above 0.90
    // near a strain of 0.005 would fail here.
    const double phi = us.calcFlexureResistanceFactor(0, et, 1.0);
    EXPECT_GE(phi, 0.75) << et;
    EXPECT_LE(phi, 0.90) << et;
  }
  EXPECT_EQ(us.getCompressionStrainLimit(0), 0.004);
  EXPECT_EQ(us.getCompressionStrainLimit(2), 0.002);
  EXPECT_EQ(us.getTensionStrainLimit(0), 0.005);
}

TEST(ConcreteSpecLRFDTest, ResistanceFactorsByKind) {
  const ConcreteSpecLRFD us = lrfd(1);
  EXPECT_EQ(us.getResistanceFactor(6, false), 0.90);
  EXPECT_EQ(us.getResistanceFactor(7, false), 0.70);
  EXPECT_EQ(us.getResistanceFactor(8, false), 0.70);
  // Kind 9 is the one shown here with both states of the flag, 0.65 when set and 0.80 when not. A
  // kind without an entry, such as 5, returns 0.0, which later operations refuse as "phi <= 0".
  EXPECT_EQ(us.getResistanceFactor(9, true), 0.65);
  EXPECT_EQ(us.getResistanceFactor(9, false), 0.80);
  EXPECT_EQ(us.getResistanceFactor(12, false), 1.00);
  EXPECT_EQ(us.getResistanceFactor(5, false), 0.0);
}

TEST(ConcreteSpecLRFDTest, RectangularPrestressedSectionStrength) {
  // b 60 in, dp 40 in, Aps 3.06 in2 of 270 ksi low-relaxation strand, f'c 5 ksi.
  const ConcreteSpecLRFD us = lrfd(1);
  // The steps must run in this order: k and beta1 enter the neutral axis depth c, c enters the
  // steel stress, and both enter the moment.
  const double fpu = ksi(270.0);
  const double k = us.calcFactorK(0.9 * fpu, fpu);
  // 2 x (1.04 - 0.9) = 0.28.
  EXPECT_NEAR(k, 0.28, 1e-12);
  const double beta1 = us.calcBeta1(ksi(5.0));
  // Equal widths and a flange of zero depth make the section rectangular, and the four trailing
  // zeros leave out ordinary reinforcement. c = 826.2 / (0.85 x 5 x 0.8 x 60 + 0.28 x 826.2 / 40)
  // = 826.2 / 209.78 = 3.938 in.
  const double c = us.calcNeutralAxisDepth(inch(60.0), inch(60.0), 0.0, beta1, ksi(5.0), in2(3.06), fpu,
                                           inch(40.0), k, 0.0, 0.0, 0.0, 0.0);
  EXPECT_NEAR(inInches(c), 3.938, 5e-4);
  const double fps = us.calcPrestressSteelStress(fpu, k, c, inch(40.0));
  // 270 x (1 - 0.28 x 3.938 / 40) = 262.56 ksi.
  EXPECT_NEAR(inKsi(fps), 262.56, 5e-3);
  const double mn = us.calcNominalMoment(inch(60.0), inch(60.0), 0.0, 0.0, ksi(5.0), beta1 * c, in2(3.06),
                                         fps, inch(40.0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  // The stress block is 0.8 x 3.938 = 3.151 in deep, so the moment is 3.06 x 262.56 x (40 - 3.151
  // / 2) = 30871 kip-in.
  EXPECT_NEAR(inKipIn(mn), 30871.0, 0.5);

  // The same tendons in a T of web 12 in and flange 2 in: the stress block leaves the flange.
  // c = (826.2 - 0.85 x 5 x 48 x 2) / (0.85 x 0.8 x 5 x 12 + 0.28 x 826.2/40) = 8.9774 in.
  const double cT = us.calcNeutralAxisDepth(inch(60.0), inch(12.0), inch(2.0), beta1, ksi(5.0), in2(3.06),
                                            fpu, inch(40.0), k, 0.0, 0.0, 0.0, 0.0);
  EXPECT_NEAR(inInches(cT), 8.9774, 5e-4);

  EXPECT_EQ(us.calcFactorK(ksi(243.0), 0.0), 0.0);
  EXPECT_EQ(us.calcPrestressSteelStress(fpu, k, c, 0.0), 0.0);
  // With k = 1 and c below the tendons the expression is 1 - 50 / 40, which is negative; the
  // stress is held at zero instead of turning into compression.
  EXPECT_EQ(us.calcPrestressSteelStress(fpu, 1.0, inch(50.0), inch(40.0)), 0.0);
}

TEST(ConcreteSpecLRFDTest, StrainDepthAndRatioHelpers) {
  const ConcreteSpecLRFD us = lrfd(1);
  // 0.003 x (40 - 10) / 10 = 0.009.
  EXPECT_NEAR(us.calcSteelStrain(inch(10.0), inch(40.0)), 0.009, 1e-15);
  // A neutral axis at depth zero means unlimited strain. Infinity still compares correctly with
  // the strain limits, where zero would look like a section without ductility.
  EXPECT_TRUE(std::isinf(us.calcSteelStrain(0.0, inch(40.0))));
  EXPECT_NEAR(us.calcPartialPrestressRatio(1.0, 243.0, 2.0, 60.0), 243.0 / 363.0, 1e-15);
  // Without any steel the ratio is 0/0; zero is returned instead of NaN. The effective depth below
  // does the same when neither steel carries force.
  EXPECT_EQ(us.calcPartialPrestressRatio(0.0, 0.0, 0.0, 0.0), 0.0);
  // (3 x 260 x 40 + 2 x 60 x 44) / (3 x 260 + 2 x 60) = 40.5333 in
  EXPECT_NEAR(
      inInches(us.calcEffectiveDepth(in2(3.0), ksi(260.0), inch(40.0), in2(2.0), ksi(60.0), inch(44.0))),
      40.5333, 5e-5);
  EXPECT_EQ(us.calcEffectiveDepth(0.0, 0.0, inch(40.0), 0.0, 0.0, inch(44.0)), 0.0);
  EXPECT_EQ(us.getStrainLimit(), 0.004);
}

TEST(ConcreteSpecLRFDTest, DivisionCountsRoundHalfAwayAndNeverFallBelowSix) {
  const ConcreteSpecLRFD us = lrfd(1);
  // 10 / 4 = 2.5 would round to 3, so the minimum of 6 applies. The flag doubles the count: 100 /
  // 4 = 25 becomes 50.
  EXPECT_EQ(us.calcDivisionCount(10.0, 4.0, false), 6);
  EXPECT_EQ(us.calcDivisionCount(100.0, 4.0, true), 50);
  // 6.5 becomes 7, which rounding half to even would turn into 6.
  EXPECT_EQ(us.calcDivisionCount(26.0, 4.0, false), 7);
  EXPECT_EQ(us.calcDivisionCount(30.0, 4.0, false), 8);
  // A spacing of zero returns 0, below the usual minimum, so callers must not divide by the count
  // unchecked.
  EXPECT_EQ(us.calcDivisionCount(30.0, 0.0, false), 0);
}

TEST(ConcreteSpecLRFDTest, ConcreteAndStirrupShear) {
  const ConcreteSpecLRFD us = lrfd(1);
  char error = 0;
  std::string message;
  // The root is a stress-like quantity in internal units, which is why it is compared through
  // rootKsi() and not ksi(). The shear, minimum steel and torsion operations take this value, not
  // f'c itself.
  const double rootFc = us.calcRootFc(0, ksi(4.0), error, message, false, 0.0, pcf(150.0));
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(rootFc, rootKsi(2.0), 1e-9);
  // 0.0316 x 2.0 x sqrt(4) x 12 x 36
  EXPECT_NEAR(inKip(us.calcVc(2.0, rootFc, inch(12.0), inch(36.0))), 54.60, 5e-3);
  // 0.4 in2 of 60 ksi stirrups at 12 in over dv 36 in, theta 45 deg, vertical.
  EXPECT_NEAR(inKip(us.calcVs(in2(0.4), inch(12.0), ksi(60.0), inch(36.0), degrees(45.0), degrees(90.0),
                              error, message)),
              72.0, 1e-9);
  EXPECT_EQ(error, 0);
  // Inclined at 45 deg: (cot 45 + cot 45) sin 45 = sqrt 2.
  EXPECT_NEAR(inKip(us.calcVs(in2(0.4), inch(12.0), ksi(60.0), inch(36.0), degrees(45.0), degrees(45.0),
                              error, message)),
              72.0 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(inKip(us.calcShearUpperLimit(ksi(4.0), inch(12.0), inch(36.0), 0.0, kip(100.0))), 432.0, 1e-9);
  // The fourth argument counts against the limit here: 0.25 x 4 x 12 x 36 - 10 = 422 kip. The
  // nominal shear below treats its third argument alike, 50 + 70 - 10 = 110.
  EXPECT_NEAR(inKip(us.calcShearUpperLimit(ksi(4.0), inch(12.0), inch(36.0), kip(10.0), kip(100.0))), 422.0,
              1e-9);
  EXPECT_NEAR(inKip(us.calcNominalShear(kip(50.0), kip(70.0), kip(10.0), kip(100.0))), 110.0, 1e-9);

  // Minimum Av/s = 0.0316 sqrt(f'c) bv / fy: in2 per in converts like a length.
  EXPECT_NEAR(
      us.calcMinShearSteelRatio(inch(12.0), rootFc, ksi(60.0), error, message) / (in2(1.0) / inch(1.0)),
      0.01264, 5e-6);
  EXPECT_EQ(us.calcMinShearSteelRatio(inch(12.0), rootFc, 0.0, error, message), 0.0);
  EXPECT_EQ(message, "fy <= 0");

  // The spacing is a divisor, so zero is refused with a zero result, the flag and a message.
  EXPECT_EQ(us.calcVs(in2(0.4), 0.0, ksi(60.0), inch(36.0), degrees(45.0), degrees(90.0), error, message),
            0.0);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(message, "Shear reinf spc <= 0");
  // No stirrup area is a valid section: it is recognised before the spacing is looked at, so the
  // same zero spacing raises no error. The flag left at 1 by the previous call is cleared.
  EXPECT_EQ(us.calcVs(0.0, 0.0, ksi(60.0), inch(36.0), degrees(45.0), degrees(90.0), error, message), 0.0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(us.calcVs(in2(0.4), inch(12.0), ksi(60.0), inch(36.0), 0.0, degrees(90.0), error, message), 0.0);
  EXPECT_EQ(message, "theta <= 0");

  const double si = lrfd(0).calcVc(
      2.0, lrfd(0).calcRootFc(0, MPa(36.0), error, message, false, 0.0, pcf(150.0)), mm(300.0), mm(900.0));
  EXPECT_NEAR(si / newton(1.0), 0.083 * 2.0 * 6.0 * 300.0 * 900.0, 1e-6);
}

TEST(ConcreteSpecLRFDTest, EffectiveRootOfStrengthByConcreteType) {
  const ConcreteSpecLRFD us = lrfd(1);
  char error = 0;
  std::string message;
  // Type 1 scales the root by a fixed 0.85. Type 2 uses the splitting strength only when the flag
  // says it is given, 4.7 x 0.3 = 1.41 against 2.0, and otherwise keeps the plain root. Type 0
  // applies the density factor, 0.75 at 100 pcf.
  EXPECT_NEAR(us.calcRootFc(1, ksi(4.0), error, message, false, 0.0, pcf(150.0)), rootKsi(0.85 * 2.0), 1e-9);
  EXPECT_NEAR(us.calcRootFc(2, ksi(4.0), error, message, false, 0.0, pcf(150.0)), rootKsi(2.0), 1e-9);
  // min(4.7 fct, sqrt f'c)
  EXPECT_NEAR(us.calcRootFc(2, ksi(4.0), error, message, true, ksi(0.3), pcf(150.0)), rootKsi(1.41), 1e-9);
  EXPECT_NEAR(us.calcRootFc(0, ksi(4.0), error, message, false, 0.0, pcf(100.0)), rootKsi(1.5), 1e-9);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(us.calcRootFc(5, ksi(4.0), error, message, false, 0.0, pcf(150.0)), 0.0);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(message, "No Concrete type");
}

TEST(ConcreteSpecLRFDTest, CrackSpacingAndShearDepth) {
  const ConcreteSpecLRFD us = lrfd(1);
  char error = 0;
  std::string message;
  // The outputs start at -1, a value no successful call gives, so an output left unwritten would
  // show.
  double sxe = -1.0, sx = -1.0;
  us.calcCrackSpacing(inch(30.0), 0.0, 0.0, sxe, sx, error, message);
  // 1.38 x 30 / (0 + 0.63) = 65.71 in. For 40 in the same expression gives 87.6, cut to the upper
  // limit of 80 in.
  EXPECT_NEAR(inInches(sxe), 65.71, 5e-3);
  EXPECT_NEAR(inInches(sx), 30.0, 1e-9);
  us.calcCrackSpacing(inch(40.0), 0.0, 0.0, sxe, sx, error, message);
  EXPECT_NEAR(inInches(sxe), 80.0, 1e-9);
  // A spacing of 12 in replaces the larger depth of 30 in as sx, while zero in that place means no
  // such spacing. With 0.75 in aggregate, 1.38 / (0.75 + 0.63) = 1 and sxe equals sx.
  us.calcCrackSpacing(inch(30.0), inch(12.0), inch(0.75), sxe, sx, error, message);
  EXPECT_NEAR(inInches(sx), 12.0, 1e-9);
  EXPECT_NEAR(inInches(sxe), 12.0, 1e-9);
  ConcreteSpecLRFD si = lrfd(0);
  // 35 x 1000 / 16 = 2187.5 mm is cut to 2000. With 19 mm aggregate the factor 35 / (19 + 16) is
  // 1.
  si.calcCrackSpacing(mm(1000.0), 0.0, 0.0, sxe, sx, error, message);
  EXPECT_NEAR(sxe / mm(1.0), 2000.0, 1e-6);
  si.calcCrackSpacing(mm(500.0), 0.0, mm(19.0), sxe, sx, error, message);
  EXPECT_NEAR(sxe / mm(1.0), 500.0, 1e-6);
  EXPECT_EQ(error, 0);
  // Both inputs are negative, and the message shows that the aggregate size is tested first. The
  // outputs are zeroed on failure, so no earlier result survives in them.
  us.calcCrackSpacing(inch(-1.0), 0.0, inch(-1.0), sxe, sx, error, message);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(message, "Aggregate size < zero");
  EXPECT_EQ(sxe, 0.0);
  us.calcCrackSpacing(inch(-1.0), 0.0, 0.0, sxe, sx, error, message);
  EXPECT_EQ(message, "dv < 0");

  std::string governing;
  // 0.72 x 50 and 0.9 x 40 tie at 36: the height governs.
  EXPECT_NEAR(us.calcShearDepth(40.0, 50.0, 0, 0, 0, 0, 0, 0, governing, error, message), 36.0, 1e-12);
  EXPECT_EQ(governing, "Height");
  EXPECT_NEAR(us.calcShearDepth(50.0, 50.0, 0, 0, 0, 0, 0, 0, governing, error, message), 45.0, 1e-12);
  EXPECT_EQ(governing, "de");
  // With 1 as the second argument half of the third comes off: 10 - 4 / 2 = 8.
  EXPECT_EQ(us.calcReducedDepth(10.0, 1, 4.0), 8.0);
  EXPECT_EQ(us.calcReducedDepth(10.0, 0, 4.0), 10.0);
}

TEST(ConcreteSpecLRFDTest, ShearStressSpacingAndResistance) {
  const ConcreteSpecLRFD us = lrfd(1);
  char error = 0;
  std::string message;
  EXPECT_NEAR(inKsi(us.calcShearStress(kip(100.0), 0.9, 0.0, inch(12.0), inch(36.0), error, message)),
              0.25720, 5e-6);
  // Every divisor is zero here; the depth is reported first. The next call has valid dimensions
  // and so reaches the check of phi.
  EXPECT_EQ(us.calcShearStress(kip(100.0), 0.0, 0.0, 0.0, 0.0, error, message), 0.0);
  EXPECT_EQ(message, "dv <= 0");
  us.calcShearStress(kip(100.0), 0.0, 0.0, inch(12.0), inch(36.0), error, message);
  EXPECT_EQ(message, "phi <= 0");

  // Kept as the formulas give them: 18 in / 450 mm where the code says 24 in / 600 mm.
  EXPECT_NEAR(inInches(us.calcMaxStirrupSpacing(ksi(4.0), inch(36.0), ksi(0.3))), 18.0, 1e-9);
  // 0.8 x 10 = 8 in is below the cap and governs.
  EXPECT_NEAR(inInches(us.calcMaxStirrupSpacing(ksi(4.0), inch(10.0), ksi(0.3))), 8.0, 1e-9);
  // A stress of 0.6 ksi is above 0.125 x 4 = 0.5, so the tighter rule applies: 0.4 x 36 = 14.4 in,
  // capped at 12.
  EXPECT_NEAR(inInches(us.calcMaxStirrupSpacing(ksi(4.0), inch(36.0), ksi(0.6))), 12.0, 1e-9);
  EXPECT_NEAR(lrfd(0).calcMaxStirrupSpacing(MPa(40.0), mm(1000.0), MPa(1.0)) / mm(1.0), 450.0, 1e-6);

  std::string governing;
  // The smaller resistance is multiplied by phi and its name is returned. calcShearLimitRemedy
  // takes these same strings to choose its remedy, so a changed spelling must change in both
  // places.
  EXPECT_DOUBLE_EQ(us.selectShearResistance(0.9, 100.0, 120.0, governing), 90.0);
  EXPECT_EQ(governing, "Vc + Vs + Vp");
  EXPECT_DOUBLE_EQ(us.selectShearResistance(0.9, 100.0, 80.0, governing), 72.0);
  EXPECT_EQ(governing, "Concrete");

  EXPECT_DOUBLE_EQ(us.limitByFactoredDemand(10.0, 18.0, 0.9, error, message), 10.0);
  // The demand enters by magnitude: 18 / 0.9 = 20 is less than 30 and governs.
  EXPECT_DOUBLE_EQ(us.limitByFactoredDemand(30.0, -18.0, 0.9, error, message), 20.0);
  EXPECT_EQ(us.limitByFactoredDemand(30.0, 18.0, 0.0, error, message), 0.0);
  EXPECT_EQ(message, "phi <= 0");
  EXPECT_EQ(us.applyFactor085(10.0), 8.5);
  EXPECT_EQ(us.calcProduct(3.0, 4.0), 12.0);
}

TEST(ConcreteSpecLRFDTest, ShearLimitRemedy) {
  const ConcreteSpecLRFD us = lrfd(1);
  const double rootFc = rootKsi(2.0);
  double area = -1.0, width = -1.0;
  // (0.25 x 4 x 12 x 36 - 300) / (60 x 36 / 12) - 0.4 in2
  us.calcShearLimitRemedy("Concrete", in2(0.4), kip(300.0), kip(100.0), 2.0, rootFc, ksi(4.0), inch(12.0),
                          inch(36.0), inch(12.0), ksi(60.0), degrees(45.0), degrees(90.0), true, area, width);
  // (432 - 300) / 180 = 0.7333 in2 is the total area; with the flag set the 0.4 in2 already
  // present is taken off, without it the total is returned. The "Concrete" case asks for steel, so
  // the width is zeroed.
  EXPECT_NEAR(inIn2(area), 0.33333, 5e-6);
  EXPECT_EQ(width, 0.0);
  us.calcShearLimitRemedy("Concrete", in2(0.4), kip(300.0), kip(100.0), 2.0, rootFc, ksi(4.0), inch(12.0),
                          inch(36.0), inch(12.0), ksi(60.0), degrees(45.0), degrees(90.0), false, area,
                          width);
  EXPECT_NEAR(inIn2(area), 0.73333, 5e-6);
  // 100 / (0.25 x 4 x 36 - 0.0316 x 2 x 2 x 36) in
  us.calcShearLimitRemedy("Vc + Vs + Vp", in2(0.4), kip(300.0), kip(100.0), 2.0, rootFc, ksi(4.0), inch(12.0),
                          inch(36.0), inch(12.0), ksi(60.0), degrees(45.0), degrees(90.0), true, area, width);
  EXPECT_NEAR(inInches(width), 3.17969, 5e-6);
  EXPECT_EQ(area, 0.0);
}

TEST(ConcreteSpecLRFDTest, TorsionOperations) {
  const ConcreteSpecLRFD us = lrfd(1);
  char error = 0;
  std::string message;
  const double rootFc = rootKsi(2.0);
  // 0.126 sqrt(f'c) Acp^2/pc for a 12 x 24 in rectangle.
  EXPECT_NEAR(inKipIn(us.calcTorsionalCrackingMoment(3, 0.0, 0.0, in2(288.0), 0.0, rootFc, inch(72.0), error,
                                                     message, 0.0)),
              290.304, 1e-6);
  // fpc of three times 0.126 sqrt(f'c) doubles it; more is capped there.
  EXPECT_NEAR(inKipIn(us.calcTorsionalCrackingMoment(3, 0.0, 0.0, in2(288.0), ksi(0.756), rootFc, inch(72.0),
                                                     error, message, 0.0)),
              580.608, 1e-6);
  // The stress factor sqrt(1 + fpc / 0.252) is sqrt(4) = 2 at 0.756 ksi, and 5 ksi would give
  // about 4.6 without the cap.
  EXPECT_NEAR(inKipIn(us.calcTorsionalCrackingMoment(3, 0.0, 0.0, in2(288.0), ksi(5.0), rootFc, inch(72.0),
                                                     error, message, 0.0)),
              580.608, 1e-6);
  // Box girders: 2 Ao be.
  EXPECT_NEAR(inKipIn(us.calcTorsionalCrackingMoment(0, in2(200.0), 0.0, 0.0, 0.0, rootFc, inch(72.0), error,
                                                     message, inch(6.0))),
              604.8, 1e-6);
  EXPECT_EQ(us.calcTorsionalCrackingMoment(3, 0.0, 0.0, in2(288.0), 0.0, rootFc, 0.0, error, message, 0.0),
            0.0);
  EXPECT_EQ(message, "Pc = 0");
  // fpc and the root are both unusable here; fpc is reported first, and the root only once fpc is
  // acceptable.
  us.calcTorsionalCrackingMoment(3, 0.0, 0.0, in2(288.0), ksi(-1.0), 0.0, inch(72.0), error, message, 0.0);
  EXPECT_EQ(message, "fpc < 0");
  us.calcTorsionalCrackingMoment(3, 0.0, 0.0, in2(288.0), 0.0, 0.0, inch(72.0), error, message, 0.0);
  EXPECT_EQ(message, "Square root of f'c <= 0");
  // The closed-section form without a wall or an enclosed area is no cracking moment.
  EXPECT_EQ(
      us.calcTorsionalCrackingMoment(0, in2(200.0), 0.0, 0.0, 0.0, rootFc, inch(72.0), error, message, 0.0),
      0.0);
  EXPECT_TRUE(error);
  EXPECT_EQ(message, "be <= 0");
  EXPECT_EQ(
      us.calcTorsionalCrackingMoment(0, 0.0, 0.0, 0.0, 0.0, rootFc, inch(72.0), error, message, inch(6.0)),
      0.0);
  EXPECT_EQ(message, "Ao <= 0");
  // A solid section needs no wall.
  us.calcTorsionalCrackingMoment(3, 0.0, 0.0, in2(288.0), 0.0, rootFc, inch(72.0), error, message, 0.0);
  EXPECT_FALSE(error);

  // The threshold is a quarter of the cracking moment, 0.25 x 100 = 25. The torsion counts by
  // magnitude, and exactly 25 is still not significant.
  EXPECT_TRUE(us.isTorsionSignificant(26.0, 100.0, 1.0));
  EXPECT_FALSE(us.isTorsionSignificant(-25.0, 100.0, 1.0));

  // Kind 0 adds the shears, 10 + 100 x 20 / (2 x 200) = 15. Kind 2 combines them as vectors,
  // sqrt(10^2 + (0.9 x 80 x 100 / 400)^2) = 20.59. The result takes the sign of the shear, not of
  // the torsion.
  EXPECT_NEAR(
      inKip(us.calcEquivalentShear(0, inch(20.0), kip(-10.0), 0.0, kipIn(100.0), in2(200.0), error, message)),
      -15.0, 1e-9);
  EXPECT_NEAR(
      inKip(us.calcEquivalentShear(2, 0.0, kip(-10.0), inch(80.0), kipIn(100.0), in2(200.0), error, message)),
      -20.5913, 5e-5);
  EXPECT_NEAR(
      inKip(us.calcEquivalentShear(2, 0.0, kip(10.0), inch(80.0), kipIn(-100.0), in2(200.0), error, message)),
      20.5913, 5e-5);
  EXPECT_EQ(us.calcEquivalentShear(2, 0.0, kip(10.0), inch(80.0), kipIn(100.0), 0.0, error, message), 0.0);
  EXPECT_EQ(message, "Ao <= 0");

  // 2 x 200 x 0.2 x 60 x cot 45 / 12 = 400 kip-in.
  EXPECT_NEAR(inKipIn(us.calcTorsionResistance(in2(200.0), in2(0.2), ksi(60.0), degrees(45.0), inch(12.0),
                                               error, message)),
              400.0, 1e-9);
  EXPECT_EQ(us.calcTorsionResistance(in2(200.0), in2(0.2), ksi(60.0), degrees(45.0), 0.0, error, message),
            0.0);
  EXPECT_EQ(message, "Torsion spc < 0");
  EXPECT_NEAR(inKip(us.calcTorsionLongitudinalTerm(kipIn(100.0), inch(80.0), in2(200.0), error, message)),
              20.0, 1e-9);
}

TEST(ConcreteSpecLRFDTest, LongitudinalReinforcementDemand) {
  const ConcreteSpecLRFD us = lrfd(1);
  char error = 0;
  std::string message;
  // 1000/(36 x 0.9) + (100/0.9 - 0.5 x 50) cot 45
  const double plain = us.calcLongitudinalDemand(kipIn(1000.0), kip(100.0), 0.0, kip(50.0), 0.0, 0.9, 0.9,
                                                 1.0, degrees(45.0), inch(36.0), error, message);
  // 30.864 for the moment plus 111.111 - 25 = 86.111 for the shear. With torsion of kind 2 the
  // 86.111 is first combined with 0.45 x 80 x 100 / (2 x 200 x 0.9) = 10 to 86.690, and the moment
  // part is added afterwards, outside the root.
  EXPECT_NEAR(inKip(plain), 116.9753, 5e-5);
  EXPECT_EQ(us.calcLongitudinalDemand(kipIn(1000.0), kip(100.0), 0.0, kip(50.0), 0.0, 0.9, 0.9, 1.0,
                                      degrees(45.0), 0.0, error, message),
            0.0);
  EXPECT_EQ(message, "dv <= 0");
  us.calcLongitudinalDemand(kipIn(1000.0), kip(100.0), 0.0, kip(50.0), 0.0, 0.9, 0.0, 1.0, degrees(45.0),
                            inch(36.0), error, message);
  EXPECT_EQ(message, "phi <= 0");

  // With torsion, other sections: the shear and 0.45 ph Tu/(2 Ao phi) add as vectors.
  EXPECT_NEAR(inKip(us.calcLongitudinalDemandWithTorsion(
                  2, 0.0, 0.0, kipIn(1000.0), kip(100.0), 0.0, kip(50.0), 0.0, 0.9, 0.9, 1.0, degrees(45.0),
                  inch(36.0), kipIn(100.0), in2(200.0), inch(80.0), error, message)),
              117.5540, 5e-5);
  // Box girders add Tu ph/(2 Ao) of the first torsion to the plain demand.
  EXPECT_NEAR(inKip(us.calcLongitudinalDemandWithTorsion(
                  0, kipIn(100.0), 0.0, kipIn(1000.0), kip(100.0), 0.0, kip(50.0), 0.0, 0.9, 0.9, 1.0,
                  degrees(45.0), inch(36.0), 0.0, in2(200.0), inch(80.0), error, message)),
              136.9753, 5e-5);
  EXPECT_EQ(us.calcLongitudinalDemandWithTorsion(0, kipIn(100.0), 0.0, kipIn(1000.0), kip(100.0), 0.0,
                                                 kip(50.0), 0.0, 0.9, 0.9, 1.0, degrees(45.0), inch(36.0),
                                                 0.0, 0.0, inch(80.0), error, message),
            0.0);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(message, "Ao <= 0");

  // 2 x 60 + 1 x 250 = 370 kip, each steel at its own stress.
  EXPECT_NEAR(inKip(us.calcLongitudinalCapacity(in2(2.0), ksi(60.0), in2(1.0), ksi(250.0))), 370.0, 1e-9);
}

TEST(ConcreteSpecLRFDTest, StressInTheTendonAtTheSection) {
  const ConcreteSpecLRFD us = lrfd(1);
  char error = 0;
  std::string message;
  const double fpu = ksi(270.0);
  // With the flag set the full 0.7 fpu applies and the zero bond length is not examined. Otherwise
  // the stress grows linearly from the end: half of the length 2.0 gives 0.35 fpu, and beyond the
  // full length it stays at 0.7 fpu.
  EXPECT_NEAR(us.calcFpo(error, message, fpu, true, 0.0, 0.0), 0.7 * fpu, 1e-6);
  EXPECT_NEAR(us.calcFpo(error, message, fpu, false, 2.0, 1.0), 0.35 * fpu, 1e-6);
  EXPECT_NEAR(us.calcFpo(error, message, fpu, false, 2.0, 3.0), 0.7 * fpu, 1e-6);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(us.calcFpo(error, message, fpu, false, 0.0, 1.0), 0.0);
  EXPECT_EQ(message, "Full bond length <= 0");
  // The end distance is tested before the bond length, so its message wins although the length is
  // zero as well.
  EXPECT_EQ(us.calcFpo(error, message, fpu, false, 0.0, -1.0), 0.0);
  EXPECT_EQ(message, "End dist < 0");
}

}  // namespace
