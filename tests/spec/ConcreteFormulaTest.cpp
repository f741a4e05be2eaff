/*
 * Checks the concrete property rules of Specification: unit weight and density from strength, then
 * elastic, rupture and shear modulus. The tests select a design code (0 LRFD, 1 LFD) and unit
 * system (0 SI, 1 US) on a shared object, call the rule with internal units and compare with
 * values built from the constants below. Density results feed the modulus rule in some tests, and
 * both rules report through a caller's message string. Strengths at and just past range limits fix
 * which side each limit belongs to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "spec/Specification.h"
#include "units/UnitTestFixture.h"

namespace {

// Independent constants. Internal units: feet, pounds force, psf, slug/ft3 and lb/ft3.
constexpr double kFootInMeters = 0.3048;
constexpr double kPoundInNewtons = 4.4482216152605;
constexpr double kPsi = 144.0;                                                  // psf
constexpr double kKsi = 144000.0;                                               // psf
// N/m2 to lb/ft2: 1 MPa = 1e6 * 0.3048^2 / 4.44822, about 20885.4 psf.
constexpr double kMPa = 1e6 * kFootInMeters * kFootInMeters / kPoundInNewtons;  // psf
constexpr double kKgPerM3 = 1.0 / 515.3788183931964;                            // slug/ft3
constexpr double kPcf = 1.0;                                                    // lb/ft3
constexpr double kKcf = 1000.0;                                                 // lb/ft3
constexpr double kGravity = 9.80665 / kFootInMeters;                            // ft/s2

constexpr double kRel = 1e-9;

// Compared word for word with what the rules return. The second text belongs to the LRFD SI rule,
// which checks density, the third to the rules that check unit weight.
const std::string kCapped = "Concrete density out of range - Wc is capped";
const std::string kEcDensity = "Concrete density out of range - Ec will be approximate";
const std::string kEcUnitWeight = "Concrete unit weight out of range - Ec will be approximate";

class ConcreteFormulaTest : public UserUnitsTest {
 protected:
  Specification spec;
  // Table rows share one spec within a test, so each row has to select its code and units before
  // calling a rule; otherwise the previous row's choice would still apply.
  void use(int type, int units) {
    spec.markChangePending(false);
    spec.applyChange(type, units);
    spec.resetChange();
  }
};

// The tolerance scales with the expected value because magnitudes run from a few slug/ft3 to
// hundreds of millions of psf. The added 1e-12 keeps it above zero when zero is expected.
void expectRel(double actual, double expected, double rel = kRel) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel + 1e-12);
}

struct DensityCase {
  int type;
  int units;
  double fc;        // internal
  double expected;  // unit weight, internal (lb/ft3)
  bool capped;
};

TEST_F(ConcreteFormulaTest, DensityRuleOfEachCode) {
  // The SI line gives 2.3 * 35 + 2240 = 2320.5 at 35 MPa, not 2320, so the first row also proves
  // that the bound belongs to the flat part. The US line, 0.140 + 0.001 fc, meets its flat part
  // exactly: 0.145 at 5 ksi. At the upper bounds the value is already the cap, but no message is
  // due yet.
  const std::vector<DensityCase> cases = {
      // LRFD SI: 2320 up to 35 MPa, linear to 105 MPa, capped above.
      {0, 0, 35.0 * kMPa, 2320.0 * kKgPerM3 * kGravity, false},
      {0, 0, 50.0 * kMPa, (2.3 * 50.0 + 2240.0) * kKgPerM3 * kGravity, false},
      {0, 0, 105.0 * kMPa, 2481.5 * kKgPerM3 * kGravity, false},
      {0, 0, 105.5 * kMPa, 2481.5 * kKgPerM3 * kGravity, true},
      {0, 0, 0.0, 2320.0 * kKgPerM3 * kGravity, false},
      {0, 0, -3.0 * kMPa, 2320.0 * kKgPerM3 * kGravity, false},
      // LRFD US: 0.145 kip/ft3 up to 5 ksi, linear to 15 ksi, capped above.
      {0, 1, 5.0 * kKsi, 0.145 * kKcf, false},
      {0, 1, 10.0 * kKsi, 0.150 * kKcf, false},
      {0, 1, 15.0 * kKsi, 0.155 * kKcf, false},
      {0, 1, 16.0 * kKsi, 0.155 * kKcf, true},
      {0, 1, 0.0, 0.145 * kKcf, false},
      // LFD uses the kip/ft3 rule whatever the unit system.
      {1, 0, 10.0 * kKsi, 0.150 * kKcf, false},
      {1, 1, 16.0 * kKsi, 0.155 * kKcf, true},
  };
  for (const DensityCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " units " + std::to_string(c.units) + " fc " +
                 std::to_string(c.fc));
    use(c.type, c.units);
    // Presets no rule would return, so an output left unwritten fails the row.
    double density = -1.0, unitWeight = -1.0;
    std::string message = "left over";
    spec.calcConcreteDensity(c.fc, density, unitWeight, message);
    expectRel(unitWeight, c.expected);
    expectRel(density, c.expected / kGravity);
    EXPECT_EQ(message, c.capped ? kCapped : std::string());
  }
}

TEST_F(ConcreteFormulaTest, DensityOfAnUnknownCodeIsZero) {
  // One pair has a known code with an unknown unit system, the other an unknown code with known
  // units.
  for (auto [type, units] : std::vector<std::pair<int, int>>{{0, 2}, {2, 1}}) {
    use(type, units);
    double density = 1.0, unitWeight = 1.0;
    std::string message = "old";
    spec.calcConcreteDensity(5.0 * kKsi, density, unitWeight, message);
    EXPECT_EQ(density, 0.0);
    EXPECT_EQ(unitWeight, 0.0);
    EXPECT_EQ(message, "");
    // Density and unit weight are non-zero here, so the zero result comes from the unknown code
    // and not from a zero factor.
    EXPECT_EQ(spec.calcConcreteModulus(1.0, 1.0, 5.0 * kKsi, message), 0.0);
    EXPECT_EQ(spec.calcModulusOfRupture(5.0 * kKsi), 0.0);
  }
}

struct ModulusCase {
  int type;
  int units;
  // Only the LRFD SI rows fill density; the others fill unitWeight. The unused one stays 0.0, so a
  // rule reading the wrong argument would give 0 and fail.
  double density;     // internal
  double unitWeight;  // internal
  double fc;          // internal
  double expected;    // internal
  std::string message;
};

// The range limits are inclusive: 1440 and 2500 kg/m3, 0.09 kip/ft3 and 155 lb/ft3 draw no
// message, while 1439, 2501, 0.156 and 89 do. Outside the range the formula's value is still
// returned. The US exponent is 0.33, not 1/3, which would give about 4314 ksi instead of 4291.
TEST_F(ConcreteFormulaTest, ModulusOfEachCode) {
  // Hand values: 0.043 * 2300^1.5 * sqrt(25) = 23715.3 MPa; 120000 * 0.145^2 * 5^0.33 = 4291.1
  // ksi; 33 * 145^1.5 * sqrt(5000) = 4 074 281 psi.
  const std::vector<ModulusCase> cases = {
      {0, 0, 2300.0 * kKgPerM3, 0.0, 25.0 * kMPa, 0.043 * std::pow(2300.0, 1.5) * 5.0 * kMPa, ""},
      {0, 0, 1440.0 * kKgPerM3, 0.0, 25.0 * kMPa, 0.043 * std::pow(1440.0, 1.5) * 5.0 * kMPa, ""},
      {0, 0, 2500.0 * kKgPerM3, 0.0, 25.0 * kMPa, 0.043 * std::pow(2500.0, 1.5) * 5.0 * kMPa, ""},
      {0, 0, 2501.0 * kKgPerM3, 0.0, 25.0 * kMPa, 0.043 * std::pow(2501.0, 1.5) * 5.0 * kMPa, kEcDensity},
      {0, 0, 1439.0 * kKgPerM3, 0.0, 25.0 * kMPa, 0.043 * std::pow(1439.0, 1.5) * 5.0 * kMPa, kEcDensity},
      {0, 1, 0.0, 0.145 * kKcf, 5.0 * kKsi, 120000.0 * 0.145 * 0.145 * std::pow(5.0, 0.33) * kKsi, ""},
      {0, 1, 0.0, 0.09 * kKcf, 5.0 * kKsi, 120000.0 * 0.09 * 0.09 * std::pow(5.0, 0.33) * kKsi, ""},
      {0, 1, 0.0, 0.156 * kKcf, 5.0 * kKsi, 120000.0 * 0.156 * 0.156 * std::pow(5.0, 0.33) * kKsi,
       kEcUnitWeight},
      {1, 1, 0.0, 145.0 * kPcf, 5000.0 * kPsi, 33.0 * std::pow(145.0, 1.5) * std::sqrt(5000.0) * kPsi, ""},
      {1, 0, 0.0, 155.0 * kPcf, 5000.0 * kPsi, 33.0 * std::pow(155.0, 1.5) * std::sqrt(5000.0) * kPsi, ""},
      {1, 1, 0.0, 89.0 * kPcf, 5000.0 * kPsi, 33.0 * std::pow(89.0, 1.5) * std::sqrt(5000.0) * kPsi,
       kEcUnitWeight},
  };
  for (const ModulusCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " units " + std::to_string(c.units) + " expected " +
                 std::to_string(c.expected));
    use(c.type, c.units);
    std::string message = "left over";
    expectRel(spec.calcConcreteModulus(c.density, c.unitWeight, c.fc, message), c.expected);
    EXPECT_EQ(message, c.message);
  }
}

// Plain numbers with loose tolerances, independent of the formulas retyped in the table above.
TEST_F(ConcreteFormulaTest, PublishedModulusValues) {
  std::string message;
  use(0, 0);
  EXPECT_NEAR(spec.calcConcreteModulus(2300.0 * kKgPerM3, 0.0, 25.0 * kMPa, message) / kMPa, 23715.0, 1.0);
  use(0, 1);
  EXPECT_NEAR(spec.calcConcreteModulus(0.0, 0.145 * kKcf, 5.0 * kKsi, message) / kKsi, 4291.0, 1.0);
  EXPECT_NEAR(spec.calcModulusOfRupture(5.0 * kKsi) / kKsi, 0.537, 0.001);
  use(1, 1);
  EXPECT_NEAR(spec.calcConcreteModulus(0.0, 145.0 * kPcf, 5000.0 * kPsi, message) / kKsi, 4074.0, 1.0);
  EXPECT_NEAR(spec.calcModulusOfRupture(5000.0 * kPsi) / kPsi, 530.3, 0.1);
}

// The density rule's own result at a bound must not be judged outside by the modulus rule.
TEST_F(ConcreteFormulaTest, DensityRuleResultsAtTheBoundDrawNoModulusMessage) {
  struct Case {
    int type;
    int units;
    double fc;
  };
  // In US and LFD rows the density rule ends at 0.155 kip/ft3, exactly the modulus rule's upper
  // limit, so a rounding error in the last digit could tip it outside. The SI row gives 2481.5
  // kg/m3, below its limit of 2500.
  const std::vector<Case> cases = {{0, 1, 15.0 * kKsi},
                                   {0, 1, 40.0 * kKsi},
                                   {1, 1, 15.0 * kKsi},
                                   {1, 0, 40.0 * kKsi},
                                   {0, 0, 105.0 * kMPa}};
  for (auto [type, units, fc] : cases) {
    SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(units) + " fc " + std::to_string(fc));
    use(type, units);
    double density = 0.0, unitWeight = 0.0;
    std::string message;
    spec.calcConcreteDensity(fc, density, unitWeight, message);
    // Overwrites the capped message that 40 ksi draws from the density rule, so the check below
    // sees the modulus rule's verdict alone.
    spec.calcConcreteModulus(density, unitWeight, fc, message);
    EXPECT_EQ(message, "");
  }
}

// One string passes through both rules, alternating out-of-range and in-range input, so text from
// an earlier call would show up.
TEST_F(ConcreteFormulaTest, EveryCallClearsTheMessage) {
  use(0, 0);
  std::string message;
  spec.calcConcreteModulus(3000.0 * kKgPerM3, 0.0, 25.0 * kMPa, message);
  EXPECT_EQ(message, kEcDensity);
  spec.calcConcreteModulus(2300.0 * kKgPerM3, 0.0, 25.0 * kMPa, message);
  EXPECT_EQ(message, "");
  double density = 0.0, unitWeight = 0.0;
  spec.calcConcreteDensity(200.0 * kMPa, density, unitWeight, message);
  EXPECT_EQ(message, kCapped);
  spec.calcConcreteDensity(20.0 * kMPa, density, unitWeight, message);
  EXPECT_EQ(message, "");
}

TEST_F(ConcreteFormulaTest, NonPositiveStrengthGivesZeroNeverNaN) {
  for (auto [type, units] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(units));
    use(type, units);
    for (double fc : {0.0, -2.0 * kKsi}) {
      double density = 0.0, unitWeight = 0.0;
      std::string message;
      spec.calcConcreteDensity(fc, density, unitWeight, message);
      // The density rule still answers its flat value here, so the zero modulus below is due to
      // strength alone.
      EXPECT_GT(unitWeight, 0.0);
      // An exact comparison also catches NaN, which a root or fractional power of a negative
      // strength would produce, since NaN equals nothing.
      EXPECT_EQ(spec.calcConcreteModulus(density, unitWeight, fc, message), 0.0);
      EXPECT_EQ(spec.calcModulusOfRupture(fc), 0.0);
    }
  }
}

// The root is taken of the strength in the rule's own unit (MPa, ksi or psi), and the result is
// converted afterwards. LFD keeps its psi rule even with SI units selected.
TEST_F(ConcreteFormulaTest, ModulusOfRuptureOfEachCode) {
  use(0, 0);
  expectRel(spec.calcModulusOfRupture(25.0 * kMPa), 0.97 * 5.0 * kMPa);
  use(0, 1);
  expectRel(spec.calcModulusOfRupture(5.0 * kKsi), 0.24 * std::sqrt(5.0) * kKsi);
  use(1, 0);
  expectRel(spec.calcModulusOfRupture(5000.0 * kPsi), 7.5 * std::sqrt(5000.0) * kPsi);
}

// The SI and US coefficients are both the code's own, not conversions of each other: the same
// concrete gets the larger modulus of rupture in SI.
TEST_F(ConcreteFormulaTest, SameConcreteHasALargerRuptureModulusInSI) {
  // 5 ksi is 34.47 MPa: SI gives 0.97 * 5.871 = 5.695 MPa, US gives 0.24 * 2.236 = 0.5367 ksi =
  // 3.700 MPa, a ratio of about 1.54.
  const double fc = 5.0 * kKsi;
  use(0, 0);
  const double si = spec.calcModulusOfRupture(fc);
  use(0, 1);
  const double us = spec.calcModulusOfRupture(fc);
  EXPECT_GT(si / us, 1.5);
  EXPECT_LT(si / us, 1.6);
}

TEST_F(ConcreteFormulaTest, ShearModulus) {
  const double e = 3600.0 * kKsi;
  // E / (2 (1 + nu)) depends on no code, so type 5 gets the same answer here, whereas the concrete
  // rules return zero for a type they do not know.
  for (int type : {0, 1, 5}) {
    use(type, 1);
    expectRel(spec.calcShearModulus(e, 0.3), e / 2.6);
    expectRel(spec.calcShearModulus(e, 0.0), e / 2.0);
  }
}

}  // namespace
