/*
 * Checks the code-dependent numbers of the concrete specification classes: unit factors, moduli,
 * stress limits, moments and skew factors. A formula code selects the rule set and the units: 0
 * works in newtons and millimetres, 1 in kips and inches, 2 in pounds and inches. Apart from the
 * first test, which derives the code from a Specification, the base class gets its code directly,
 * while the derived classes are default constructed. Stress arguments and expected stresses pass
 * through the unit helpers, so both sides of a comparison are in internal pounds and feet. Tables
 * of cases use SCOPED_TRACE to name the failing row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FormulaTestUnits.h"
#include "formulas/ConcreteSpecLFD.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/ConcreteSpecification.h"
#include "formulas/PrestressSpecLFD.h"
#include "spec/Specification.h"

namespace {

using namespace formula_test;

constexpr double kRelative = 1e-12;

// Sets the code without a Specification, which also lets a test use a code that no document type
// and unit in the table below produces, such as 7.
ConcreteSpecification withCode(int code) {
  ConcreteSpecification spec;
  spec.setFormulaUnits(code);
  return spec;
}

// The tolerance scales with the expected value, so one setting serves both factors near 1e-6 and
// moduli in the billions. The tiny constant keeps the tolerance above zero when the expected value
// is 0, where in practice only an exact zero passes.
void expectClose(double actual, double expected, double relative = kRelative) {
  EXPECT_NEAR(actual, expected, relative * std::fabs(expected) + 1e-300);
}

struct CodeCase {
  int type, unit;
  int code;
};

TEST(ConcreteSpecificationTest, TheDocumentsCodeAndUnitsChooseTheFormulaUnits) {
  // LFD is written in pounds and inches whatever units the document shows.
  const CodeCase cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 2}};
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " unit " << c.unit);
    Specification specification;
    specification.applyChange(c.type, c.unit);
    EXPECT_EQ(ConcreteSpecification(&specification).getFormulaCode(), c.code);
    EXPECT_EQ(ConcreteSpecLRFD(&specification).getFormulaCode(), c.code);
    EXPECT_EQ(PrestressSpecLFD(&specification).getFormulaCode(), c.code);
  }
  // A null specification reports code 0 like a metric document, but its factors stay 0.0 instead
  // of 304.8 and the like. The code alone therefore does not show that the factors were set.
  const ConcreteSpecification none(nullptr);
  EXPECT_EQ(none.getFormulaCode(), 0);
  EXPECT_EQ(none.getLengthFactor(), 0.0);
  EXPECT_EQ(none.getStressFactor(), 0.0);
}

// Expected multipliers from internal units to the formula's units. Moment is force times length,
// as in 0.001 x 12 = 0.012 for code 1, and stress is force over length squared, as in 1 / 144 for
// code 2.
struct FactorCase {
  int code;
  double force, length, moment, stress;
};

TEST(ConcreteSpecificationTest, FactorsConvertOneInternalUnitIntoTheFormulaUnit) {
  const double lbInN = kNewtonsPerPound;
  const FactorCase cases[] = {
      {0, lbInN, 304.8, lbInN * 304.8, 1.0 / kPsfPerMPa},
      {1, 0.001, 12.0, 0.012, 1.0 / 144000.0},
      {2, 1.0, 12.0, 12.0, 1.0 / 144.0},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    const ConcreteSpecification spec = withCode(c.code);
    expectClose(spec.getForceFactor(), c.force);
    expectClose(spec.getLengthFactor(), c.length);
    expectClose(spec.getMomentFactor(), c.moment);
    expectClose(spec.getStressFactor(), c.stress);
    // Area, section modulus and inertia must follow the length factor as its second, third and
    // fourth powers, so they need no columns of their own. The angle factor turns radians into
    // degrees for each code.
    expectClose(spec.getAreaFactor(), c.length * c.length);
    expectClose(spec.getSectionModulusFactor(), c.length * c.length * c.length);
    expectClose(spec.getInertiaFactor(), c.length * c.length * c.length * c.length);
    expectClose(spec.getAngleFactor(), 180.0 / 3.14159265358979323846);
  }
  // An unknown code gives zero factors and moduli, yet beta1 falls back to 0.85. The 5 ksi input
  // matters here, because code 1 would reduce it to 0.80.
  const ConcreteSpecification unknown = withCode(7);
  EXPECT_EQ(unknown.getForceFactor(), 0.0);
  EXPECT_EQ(unknown.getRebarModulus(), 0.0);
  EXPECT_EQ(unknown.calcBeta1(ksi(5.0)), 0.85);
}

TEST(ConcreteSpecificationTest, ModuliAndLeastStressingStrengthByCode) {
  expectClose(withCode(0).getRebarModulus(), MPa(200000.0));
  expectClose(withCode(1).getRebarModulus(), ksi(29000.0));
  expectClose(withCode(2).getRebarModulus(), psi(29000000.0));
  expectClose(withCode(0).getMinimumFci(), MPa(24.2));
  expectClose(withCode(1).getMinimumFci(), ksi(3.5));
  expectClose(withCode(2).getMinimumFci(), psi(3500.0));

  // Strand for every kind but bars; the load factor formulas have no tendon modulus.
  expectClose(withCode(0).getTendonModulus(0), MPa(197000.0));
  expectClose(withCode(0).getTendonModulus(1), MPa(207000.0));
  expectClose(withCode(0).getTendonModulus(5), MPa(197000.0));
  expectClose(withCode(1).getTendonModulus(0), ksi(28500.0));
  expectClose(withCode(1).getTendonModulus(1), ksi(30000.0));
  for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(withCode(2).getTendonModulus(kind), 0.0);
}

struct Beta1Case {
  int code;
  double fc;  // internal
  double beta1;
  double tolerance;
};

// Beta1 loses 0.05 for each ksi above 4, or each 7 MPa above 28, down to 0.65. At 8 ksi the line
// gives exactly 0.65, and 10 ksi shows the floor. For 40 MPa it is 0.85 - 0.05 x 12 / 7 = 0.76429;
// the table holds this rounded to four digits, hence that row's wider tolerance.
TEST(ConcreteSpecificationTest, StressBlockFactorFallsWithStrengthButNotBelow065) {
  const Beta1Case cases[] = {
      {1, ksi(3.0), 0.85, 1e-12},    {1, ksi(4.0), 0.85, 1e-12},  {1, ksi(5.0), 0.80, 1e-12},
      {1, ksi(8.0), 0.65, 1e-12},    {1, ksi(10.0), 0.65, 1e-12}, {0, MPa(28.0), 0.85, 1e-12},
      {0, MPa(40.0), 0.7643, 5e-5},  {0, MPa(70.0), 0.65, 1e-12}, {2, psi(5000.0), 0.80, 1e-12},
      {2, psi(9000.0), 0.65, 1e-12},
  };
  for (const Beta1Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " fc " << c.fc);
    EXPECT_NEAR(withCode(c.code).calcBeta1(c.fc), c.beta1, c.tolerance);
  }
}

TEST(ConcreteSpecificationTest, RebarFatigueLimitByCode) {
  // 23.4 - 0.33 fmin ksi with r/h 0.3; 161.5 MPa at fmin 0.
  expectClose(withCode(1).calcRebarFatigueLimit(0.0), ksi(23.4));
  expectClose(withCode(1).calcRebarFatigueLimit(ksi(10.0)), ksi(23.4 - 3.3));
  expectClose(withCode(0).calcRebarFatigueLimit(0.0), MPa(161.5));
  expectClose(withCode(2).calcRebarFatigueLimit(psi(1000.0)), psi(23400.0 - 330.0));
}

TEST(ConcreteSpecificationTest, MinimumFlexureMomentTakesTheLesserAndATieGivesMcr) {
  const ConcreteSpecification spec = withCode(1);
  std::string text;
  // With Mu zero, 4/3 Mu would be the lesser at 0, but the result must stay at 1.2 Mcr = 120. In
  // the next case 4/3 x 6 = 8 is below 1.2 x 10 = 12, so the Mu term governs.
  EXPECT_DOUBLE_EQ(spec.calcMinimumFlexureMoment(100.0, 0.0, &text), 120.0);
  EXPECT_EQ(text, "1.2 Mcr");
  EXPECT_DOUBLE_EQ(spec.calcMinimumFlexureMoment(10.0, 6.0, &text), 8.0);
  EXPECT_EQ(text, "4/3 Mu");
  // 1.2 x 5 and 4/3 x 4.5 are the same double: a tie.
  ASSERT_EQ(1.2 * 5.0, 4.0 / 3.0 * 4.5);
  EXPECT_EQ(spec.calcMinimumFlexureMoment(5.0, 4.5, &text), 1.2 * 5.0);
  EXPECT_EQ(text, "1.2 Mcr");
  // A negative Mu must not win as the smaller number: 4/3 x -4.5 is -6, yet 6 is returned. The
  // text argument may be left out.
  EXPECT_EQ(spec.calcMinimumFlexureMoment(5.0, -4.5), 1.2 * 5.0);

  const ConcreteSpecLRFD lrfd;
  ASSERT_EQ(1.0 * 1.33, 1.33 * 1.0);
  EXPECT_EQ(lrfd.calcMinimumFlexureMoment(1.33, 1.0, &text), 1.33);
  EXPECT_EQ(text, "1.0 Mcr");
  EXPECT_DOUBLE_EQ(lrfd.calcMinimumFlexureMoment(10.0, 3.0, &text), 3.99);
  EXPECT_EQ(text, "1.33 Mu");
}

TEST(ConcreteSpecificationTest, CrackingMomentFloorsAtFrSOnlyUnderLrfd) {
  // Internal units are consistent (psf x ft^3 = lb-ft), so the expected moments need no factors.
  const double S = 2.0, fr = ksi(0.5), fcpe = ksi(-1.0);
  // Here fr + fcpe is -0.5 ksi, so the plain product is negative. Codes 0 and 1 raise it to fr S,
  // while code 2 returns the negative moment as it is.
  for (int code : {0, 1}) expectClose(withCode(code).calcCrackingMoment(S, fr, fcpe), fr * S);
  expectClose(withCode(2).calcCrackingMoment(S, fr, fcpe), (fr + fcpe) * S);
  expectClose(withCode(2).calcCrackingMoment(S, fr, ksi(1.0)), (fr + ksi(1.0)) * S, 1e-12);

  const double Sc = 2.0, Snc = 1.0, Mdnc = ksi(0.5);
  // (fr + fcpe) Sc - (Sc/Snc - 1) Mdnc
  expectClose(withCode(1).calcCrackingMomentComposite(Sc, Snc, fr, ksi(0.25), Mdnc), ksi(0.75) * 2.0 - Mdnc);
  // The large dead load moment takes the expression to 1.5 - 2.0 = -0.5 ksi times unit modulus.
  // Code 1 lifts that to fr Sc = 1.0, and code 2 keeps -0.5.
  const double large = ksi(2.0);
  expectClose(withCode(1).calcCrackingMomentComposite(Sc, Snc, fr, ksi(0.25), large), fr * Sc);
  expectClose(withCode(2).calcCrackingMomentComposite(Sc, Snc, fr, ksi(0.25), large),
              ksi(0.75) * 2.0 - large);
  // Snc is a divisor, so zero returns 0.0 outright, without applying the fr Sc floor.
  EXPECT_EQ(withCode(1).calcCrackingMomentComposite(Sc, 0.0, fr, 0.0, Mdnc), 0.0);
}

// The sign of the reference alone decides: a positive reference negates the value, and a zero or
// negative one leaves it unchanged. So -5 with reference 3 becomes 5, while -5 with reference -1
// stays -5.
TEST(ConcreteSpecificationTest, ResistingComponentOpposesAReferenceOfTheSameSign) {
  const ConcreteSpecification spec = withCode(1);
  EXPECT_EQ(spec.getResistingComponent(5.0, 2.0), -5.0);
  EXPECT_EQ(spec.getResistingComponent(5.0, -2.0), 5.0);
  EXPECT_EQ(spec.getResistingComponent(-5.0, 0.0), -5.0);
  EXPECT_EQ(spec.getResistingComponent(-5.0, -1.0), -5.0);
  EXPECT_EQ(spec.getResistingComponent(-5.0, 3.0), 5.0);
}

TEST(ConcreteSpecificationTest, TendonStressLimits) {
  const ConcreteSpecification base = withCode(1);
  const double fpu = ksi(270.0), fpy = ksi(243.0);
  expectClose(base.getTransferStressLimit(fpu, 1), 0.70 * fpu);
  expectClose(base.getTransferStressLimit(fpu, 0), 0.75 * fpu);
  expectClose(base.getStressLimit80(fpy, 0), 0.80 * fpy);
  expectClose(base.getStressLimit75(fpu, 1.0, 2.0), 0.75 * fpu);
  expectClose(base.getJackingStressLimit(fpu, fpy, 0), 0.75 * fpu);
  expectClose(base.getAnchorageStressLimit(fpu, 0), 0.70 * fpu);
  expectClose(base.getServiceStressLimit(fpy, 0), 0.80 * fpy);
  expectClose(base.getJackingStress(fpu, 0), 0.75 * fpu);
  // The base class has no seating zone limit and returns 0. The derived classes supply one, LRFD
  // as a share of fpu that depends on the last argument, and LFD here as 0.83 of the fpy passed
  // in.
  EXPECT_EQ(base.getSeatingZoneStressLimit(fpu, 0), 0.0);

  const ConcreteSpecLRFD lrfd;
  expectClose(lrfd.getSeatingZoneStressLimit(fpu, 1), 0.70 * fpu);
  expectClose(lrfd.getSeatingZoneStressLimit(fpu, 0), 0.74 * fpu);
  expectClose(PrestressSpecLFD().getSeatingZoneStressLimit(fpy, 0), 0.83 * fpy);

  EXPECT_DOUBLE_EQ(base.calcStressReserve(10.0, 20.0), 4.0);
  EXPECT_EQ(base.calcStressReserve(20.0, 20.0), 0.0);
}

TEST(ConcreteSpecificationTest, FrictionFactorIsThePlainExponential) {
  // The exponent is 0.0002 x 100 + 0.20 x 0.20 = 0.06, and exp(-0.06) = 0.941765. The linear form
  // 1 / 1.06 = 0.943 would fall outside the tolerance.
  EXPECT_NEAR(withCode(1).calcFrictionFactor(0.0002, 0.20, 100.0, 0.20), 0.94176, 5e-6);
  EXPECT_EQ(withCode(1).calcFrictionFactor(0.0, 0.0, 0.0, 0.0), 1.0);
}

// x0 is the support from which x is measured, so the far support is the row with both at 100.
// Position 0 is exterior and 1 interior; position 2 gets no correction.
struct SkewCase {
  const char* what;
  double skewDegrees;
  int position;
  double x, x0, span;
  double factorA, factorB;
};

// The part above 1 fades with distance from x0 and is gone at half the span: at 25 of 100 half of
// it is left, so 1.6 becomes 1.3 and 2.2 becomes 1.6. Interior positions get one sixth of the
// exterior excess, 0.6 / 6 = 0.1. Positions outside the span and a span of zero give 1.0, and the
// sign of the skew has no effect.
TEST(ConcreteSpecificationTest, SkewFactorsApplyInFullAtTheSupportAndVanishAtMidSpan) {
  const SkewCase cases[] = {
      {"exterior at the support", 45.0, 0, 0.0, 0.0, 100.0, 1.6, 2.2},
      {"exterior at the far support", 45.0, 0, 100.0, 100.0, 100.0, 1.6, 2.2},
      {"exterior at mid-span", 45.0, 0, 50.0, 0.0, 100.0, 1.0, 1.0},
      {"exterior at the quarter point", 45.0, 0, 25.0, 0.0, 100.0, 1.3, 1.6},
      {"negative skew", -45.0, 0, 0.0, 0.0, 100.0, 1.6, 2.2},
      {"small exterior skew", 10.0, 0, 0.0, 0.0, 100.0, 1.2, 1.4},
      {"interior at the support", 45.0, 1, 0.0, 0.0, 100.0, 1.1, 1.2},
      {"small interior skew", 15.0, 1, 0.0, 0.0, 100.0, 1.05, 1.1},
      {"other position", 45.0, 2, 0.0, 0.0, 100.0, 1.0, 1.0},
      {"beyond half the span from its end", 45.0, 0, 60.0, 0.0, 100.0, 1.0, 1.0},
      {"beyond the span", 45.0, 0, 101.0, 100.0, 100.0, 1.0, 1.0},
      {"negative position", 45.0, 0, -1.0, 0.0, 100.0, 1.0, 1.0},
      {"span of no length", 45.0, 0, 0.0, 0.0, 0.0, 1.0, 1.0},
  };
  const ConcreteSpecification spec = withCode(1);
  for (const SkewCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(spec.calcSkewFactorA(degrees(c.skewDegrees), c.position, c.x, c.x0, c.span), c.factorA,
                1e-12);
    EXPECT_NEAR(spec.calcSkewFactorB(degrees(c.skewDegrees), c.position, c.x, c.x0, c.span), c.factorB,
                1e-12);
  }
  EXPECT_TRUE(spec.isSkewed(degrees(1.0)));
  EXPECT_FALSE(spec.isSkewed(0.0));
}

TEST(ConcreteSpecificationTest, DeckSkewFactorFollowsThePublishedFormula) {
  const ConcreteSpecification spec = withCode(1);
  // 1 + 0.2 (12 x 100 x 8^3 / 500 000)^0.3 tan 30 deg
  EXPECT_NEAR(spec.calcSkewFactorDeck(degrees(30.0), 0, 0.0, 0.0, 100.0, 8.0, 500000.0), 1.1228, 5e-5);
  EXPECT_NEAR(spec.calcSkewFactorDeck(degrees(-30.0), 0, 0.0, 0.0, 100.0, 8.0, 500000.0), 1.1228, 5e-5);
  // The interior position keeps one sixth of the exterior excess, as with factors A and B. The
  // remaining checks give exactly 1.0 at mid-span, for position 2, and for a zero last argument,
  // which is the formula's divisor.
  EXPECT_NEAR(spec.calcSkewFactorDeck(degrees(30.0), 1, 0.0, 0.0, 100.0, 8.0, 500000.0), 1.0 + 0.1228 / 6.0,
              5e-5);
  EXPECT_EQ(spec.calcSkewFactorDeck(degrees(30.0), 0, 50.0, 0.0, 100.0, 8.0, 500000.0), 1.0);
  EXPECT_EQ(spec.calcSkewFactorDeck(degrees(30.0), 2, 0.0, 0.0, 100.0, 8.0, 500000.0), 1.0);
  EXPECT_EQ(spec.calcSkewFactorDeck(degrees(30.0), 0, 0.0, 0.0, 100.0, 8.0, 0.0), 1.0);
}

}  // namespace
