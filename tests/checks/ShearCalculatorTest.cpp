#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "CheckTestUnits.h"
#include "checks/ShearCalculatorLFD.h"
#include "checks/ShearCalculatorLRFD.h"
#include "formulas/ConcreteSpecLFD.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PrestressSpecLFD.h"

namespace {

using check_test::in2;
using check_test::inch;
using check_test::ksi;

double kip(double x) {
  return 1000.0 * x;
}
double kipIn(double x) {
  return 1000.0 * x / 12.0;
}
double psi(double x) {
  return 144.0 * x;
}
double inKip(double internal) {
  return internal / kip(1.0);
}

// A 12 in wide rectangular beam, 44 in deep, with de 40 in, f'c 4 ksi, #4 two-leg stirrups
// (0.4 in2) at 12 in of 60 ksi steel and 3 in2 of 60 ksi tension bars; no prestress.
ShearSectionInput lrfdBeam() {
  ShearSectionInput input;
  input.structureKind = 3;
  input.phiFlexure = 0.9;
  input.webWidth = inch(12.0);
  input.de = inch(40.0);
  input.h = inch(44.0);
  input.stirrupAngle = std::numbers::pi / 2.0;
  input.stirrupSpacing = inch(12.0);
  input.Ec = ksi(3605.0);
  input.fc = ksi(4.0);
  input.maxAggregate = inch(1.0);
  input.crackSpacingLimit = inch(12.0);
  input.unitWeight = 150.0;
  input.ds = inch(40.0);
  input.stirrupYield = ksi(60.0);
  input.stirrupModulus = ksi(29000.0);
  input.As = in2(3.0);
  input.stirrupArea = in2(0.4);
  input.Acp = in2(12.0 * 44.0);
  input.pcp = inch(112.0);
  input.Aoh = in2(8.0 * 40.0);
  input.ph = inch(96.0);
  input.halfGrossArea = in2(264.0);
  return input;
}

ShearDemand demandOf(double Vu, double Mu, double Tu = 0.0, bool extreme = false) {
  ShearDemand demand;
  demand.name = "STRENGTH I";
  demand.Vu = Vu;
  demand.Mu = Mu;
  demand.Tu = Tu;
  demand.extremeEvent = extreme;
  return demand;
}

ConcreteSpecLRFD usFormulas() {
  ConcreteSpecLRFD formulas;
  formulas.setFormulaUnits(ConcreteSpecification::LrfdUS);
  return formulas;
}

// Worked by hand from the sectional model (tables of the code, 2.23 and 36.4 deg in the row
// v/f'c <= 0.075, ex <= 1.00e-3); relative tolerance 1e-4 on the four- and five-digit values.
TEST(ShearCalculatorLRFDTest, ReinforcedBeamByHand) {
  const ConcreteSpecLRFD formulas = usFormulas();
  ShearCalculatorLRFD calculator;
  const ShearSectionInput input = lrfdBeam();
  ShearCapacityLRFD capacity;
  calculator.computeCapacity(&formulas, input, capacity);
  EXPECT_NEAR(capacity.dv / inch(1.0), 36.0, 1e-9);
  EXPECT_EQ(capacity.dvLabel, "de");
  EXPECT_NEAR(capacity.bv / inch(1.0), 12.0, 1e-9);
  EXPECT_NEAR(capacity.Ao / in2(1.0), 0.85 * 320.0, 1e-9);
  EXPECT_FALSE(calculator.hasError());

  const ShearCheckLRFD r = calculator.checkCase(input, capacity, demandOf(kip(100.0), kipIn(2400.0)));
  const double tol = 1e-4;
  EXPECT_EQ(r.name, "STRENGTH I");
  EXPECT_DOUBLE_EQ(r.phiV, 0.9);
  EXPECT_DOUBLE_EQ(r.phiF, 0.9);
  EXPECT_FALSE(r.torsionApplies);
  EXPECT_TRUE(check_test::nearRelative(r.vu / ksi(1.0), 0.25720, tol)) << r.vu / ksi(1.0);
  EXPECT_TRUE(check_test::nearRelative(r.vuOverFc, 0.064300, tol)) << r.vuOverFc;
  EXPECT_EQ(r.tableText, "With Tranv Reinf");
  EXPECT_NEAR(r.beta, 2.23, 1e-12);
  EXPECT_NEAR(r.theta * 180.0 / std::numbers::pi, 36.4, 1e-9);
  EXPECT_TRUE(check_test::nearRelative(inKip(r.Vc), 60.88, tol)) << inKip(r.Vc);
  EXPECT_TRUE(check_test::nearRelative(inKip(r.Vs), 97.66, tol)) << inKip(r.Vs);
  EXPECT_EQ(r.governingText, "Vc + Vs + Vp");
  EXPECT_TRUE(check_test::nearRelative(inKip(r.VnConcrete), 432.0, 1e-9));

  EXPECT_EQ(r.nominalShear.getName(), "Nominal Shear Check");
  EXPECT_TRUE(r.nominalShear.isOK());
  EXPECT_TRUE(check_test::nearRelative(inKip(r.nominalShear.getValue()), 142.69, tol));
  EXPECT_TRUE(check_test::nearRelative(r.nominalShear.getRatio(), 1.4269, tol)) << r.nominalShear.getRatio();

  EXPECT_EQ(r.minimumStirrups.getName(), "Minimum Stirrup Reinforcement");
  EXPECT_TRUE(r.minimumStirrups.isOK());
  EXPECT_TRUE(check_test::nearRelative(r.minimumStirrups.getLimit() / inch(1.0), 0.01264, tol));

  EXPECT_EQ(r.maximumSpacing.getName(), "Maximum Stirrup Reinforcement Spacing");
  EXPECT_TRUE(r.maximumSpacing.isOK());
  EXPECT_NEAR(r.maximumSpacing.getLimit() / inch(1.0), 18.0, 1e-9);

  EXPECT_EQ(r.nominalTorsion.getName(), "Nominal Torsion Check");
  EXPECT_TRUE(r.nominalTorsion.isNotApplicable());
  EXPECT_EQ(r.nominalTorsion.getRemark(), "Not Checked");

  EXPECT_EQ(r.longitudinal.getName(), "Longitudinal Check");
  EXPECT_TRUE(r.longitudinal.isOK());
  EXPECT_TRUE(check_test::nearRelative(inKip(r.longitudinal.getLimit()), 158.55, tol))
      << inKip(r.longitudinal.getLimit());
  EXPECT_TRUE(check_test::nearRelative(inKip(r.longitudinal.getValue()), 180.0, 1e-9));
  EXPECT_TRUE(check_test::nearRelative(inKip(r.VsLongitudinal), 97.66, tol));
}

// The resistance factors, the table chosen and the selection of the governing resistance.
TEST(ShearCalculatorLRFDTest, FactorsTablesAndGoverningResistance) {
  const ConcreteSpecLRFD formulas = usFormulas();
  ShearCalculatorLRFD calculator;
  ShearCapacityLRFD capacity;
  ShearSectionInput input = lrfdBeam();
  calculator.computeCapacity(&formulas, input, capacity);

  // Extreme events use 1.0 for shear, flexure and axial force.
  const ShearCheckLRFD extreme =
      calculator.checkCase(input, capacity, demandOf(kip(100.0), kipIn(2400.0), 0.0, true));
  EXPECT_EQ(extreme.phiV, 1.0);
  EXPECT_EQ(extreme.phiF, 1.0);
  EXPECT_EQ(extreme.phiC, 1.0);

  // Without stirrups the minimum fails, and beta and theta come from the other table.
  input.stirrupArea = 0.0;
  const ShearCheckLRFD bare = calculator.checkCase(input, capacity, demandOf(kip(100.0), kipIn(2400.0)));
  EXPECT_TRUE(bare.minimumStirrups.isNG());
  EXPECT_EQ(bare.tableText, "Without Tranv Reinf");
  EXPECT_EQ(bare.vuOverFc, 0.0);
  EXPECT_EQ(bare.Vs, 0.0);
  EXPECT_GT(bare.beta, 0.0);

  // Much steel: the concrete limit governs, and the area at that limit follows
  // (0.25 f'c bv dv - Vc) s / (fy dv cot theta).
  input.stirrupArea = in2(4.0);
  const ShearCheckLRFD heavy = calculator.checkCase(input, capacity, demandOf(kip(100.0), kipIn(2400.0)));
  EXPECT_EQ(heavy.governingText, "Concrete");
  EXPECT_TRUE(check_test::nearRelative(heavy.nominalShear.getValue(), 0.9 * heavy.VnConcrete, 1e-12));
  const double cot = std::cos(heavy.theta) / std::sin(heavy.theta);
  const double expectedArea = (432.0 - inKip(heavy.Vc)) * 12.0 / (60.0 * 36.0 * cot);
  EXPECT_TRUE(check_test::nearRelative(heavy.areaLimit / in2(1.0), expectedArea, 1e-9));
  EXPECT_EQ(heavy.requiredWebWidth, 0.0);

  // A tie between the steel and the concrete resistance goes to the steel: with no concrete
  // strength and no stirrups both are zero.
  input.stirrupArea = 0.0;
  input.fc = 0.0;
  calculator = ShearCalculatorLRFD();
  calculator.computeCapacity(&formulas, input, capacity);
  const ShearCheckLRFD tie = calculator.checkCase(input, capacity, demandOf(kip(100.0), kipIn(2400.0)));
  EXPECT_EQ(tie.VnSteel, tie.VnConcrete);
  EXPECT_EQ(tie.governingText, "Vc + Vs + Vp");
}

TEST(ShearCalculatorLRFDTest, TorsionAndGirderMode) {
  const ConcreteSpecLRFD formulas = usFormulas();
  ShearSectionInput input = lrfdBeam();
  input.barArea = in2(0.2);
  const ShearDemand twisted = demandOf(kip(100.0), kipIn(2400.0), kipIn(1500.0));

  struct Case {
    const char* what;
    int mode;
    bool torsionChecked;
    bool longitudinalChecked;
    double expectedAvT;  // in2
  };
  const Case cases[] = {{"full section", 0, true, true, 0.6}, {"girder", 1, false, false, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.mode = c.mode;
    ShearCalculatorLRFD calculator;
    ShearCapacityLRFD capacity;
    calculator.computeCapacity(&formulas, input, capacity);
    const ShearCheckLRFD r = calculator.checkCase(input, capacity, twisted);
    EXPECT_TRUE(r.torsionApplies);
    // Tcr of a solid section, 0.126 sqrt(f'c) Acp^2 / pcp, in kip-in.
    EXPECT_TRUE(check_test::nearRelative(r.Tcr / kipIn(1.0), 0.126 * 2.0 * 528.0 * 528.0 / 112.0, 1e-9));
    EXPECT_TRUE(
        check_test::nearRelative(r.minimumStirrups.getValue(), in2(c.expectedAvT) / inch(12.0), 1e-12));
    if (c.torsionChecked) {
      // Equivalent shear sqrt(Vu^2 + (0.9 ph Tu / 2 Ao)^2).
      const double t = 0.9 * 96.0 * 1500.0 / (2.0 * 272.0);
      EXPECT_TRUE(check_test::nearRelative(inKip(r.VuEffective), std::sqrt(100.0 * 100.0 + t * t), 1e-9));
      EXPECT_TRUE(r.nominalTorsion.isChecked());
      EXPECT_FALSE(r.nominalTorsion.isNotApplicable());
      // phi 2 Ao At fy cot(theta) / s.
      const double cot = std::cos(r.theta) / std::sin(r.theta);
      EXPECT_TRUE(check_test::nearRelative(r.nominalTorsion.getValue() / kipIn(1.0),
                                           0.9 * 2.0 * 272.0 * 0.2 * 60.0 * cot / 12.0, 1e-9));
    } else {
      EXPECT_EQ(r.VuEffective, kip(100.0));
      EXPECT_TRUE(r.nominalTorsion.isNotApplicable());
      EXPECT_EQ(r.nominalTorsion.getRemark(), "Not Checked");
    }
    EXPECT_EQ(r.longitudinal.isChecked(), c.longitudinalChecked);
  }
}

// The closed-section forms (Tcr from 2 Ao be, the equivalent shear Vu + Tu h / 2 Ao) belong to a
// box or T girder structure whose shape has the webs and slabs; a solid shape takes Acp^2/pcp and
// the vector sum, whatever the structure type says. The beam is 12 x 44 in: Acp 528 in2, pcp
// 112 in, Ao 0.85 x 320 = 272 in2; be = min(slab 8, exterior web 9) = 8 in.
TEST(ShearCalculatorLRFDTest, ClosedSectionFormsOnlyForGirderShapes) {
  const ConcreteSpecLRFD formulas = usFormulas();
  const double rootTerm = 0.126 * 2.0;                                    // 0.126 sqrt(f'c), ksi
  const double solidTcr = rootTerm * 528.0 * 528.0 / 112.0;               // kip-in
  const double closedTcr = rootTerm * 2.0 * 272.0 * 8.0;                  // kip-in
  const double solidVu = std::hypot(100.0, 0.9 * 96.0 * 1500.0 / 544.0);  // kip
  const double closedVu = 100.0 + 1500.0 * 44.0 / 544.0;                  // kip
  struct Case {
    const char* what;
    int structureKind;
    bool girderSection;
    double Tcr, VuEffective;
  };
  const Case cases[] = {
      {"rectangular beam", 3, false, solidTcr, solidVu},
      {"solid shape in a box girder bridge", 0, false, solidTcr, solidVu},
      {"box girder shape", 0, true, closedTcr, closedVu},
      {"girder shape in an I girder bridge", 2, true, solidTcr, solidVu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShearSectionInput input = lrfdBeam();
    input.structureKind = c.structureKind;
    input.girderSection = c.girderSection;
    input.minSlab = inch(8.0);
    input.minExteriorWeb = inch(9.0);
    ShearCalculatorLRFD calculator;
    ShearCapacityLRFD capacity;
    calculator.computeCapacity(&formulas, input, capacity);
    const ShearCheckLRFD r =
        calculator.checkCase(input, capacity, demandOf(kip(100.0), kipIn(2400.0), kipIn(1500.0)));
    EXPECT_TRUE(r.TcrError.empty()) << r.TcrError;
    EXPECT_TRUE(check_test::nearRelative(r.Tcr / kipIn(1.0), c.Tcr, 1e-9)) << r.Tcr / kipIn(1.0);
    EXPECT_TRUE(r.torsionApplies);
    EXPECT_TRUE(check_test::nearRelative(inKip(r.VuEffective), c.VuEffective, 1e-9)) << inKip(r.VuEffective);
    EXPECT_TRUE(r.nominalTorsion.isChecked());
  }
}

// A box girder without a slab or wall has no closed-section Tcr: the record says why and no 0.0
// stands in for it. A real torsion leaves the torsion check unchecked with that reason; a torsion
// that is round-off of the case's other actions is no torsion, and the check is not applicable.
TEST(ShearCalculatorLRFDTest, TorsionWithoutACrackingMomentAndRoundOffTorsion) {
  const ConcreteSpecLRFD formulas = usFormulas();
  ShearSectionInput input = lrfdBeam();
  input.structureKind = 0;
  input.girderSection = true;
  input.minExteriorWeb = inch(9.0);
  input.minSlab = 0.0;
  struct Case {
    const char* what;
    double Vu, Mu, Tu;  // kip, kip-in, kip-in
    bool torsionApplies;
    const char* torsionRemark;
  };
  const Case cases[] = {
      {"a real twist", 100.0, 2400.0, 1500.0, true, "be <= 0"},
      {"round-off of the moment", 100.0, 2400.0, 2400.0 * 1e-12, false, "Not Checked"},
      {"round-off of the shear", 100.0, 0.0, 100.0 * 36.0 * 1e-11, false, "Not Checked"},
      {"small but real", 100.0, 2400.0, 2400.0 * 1e-6, true, "be <= 0"},
      {"none", 100.0, 2400.0, 0.0, false, "Not Checked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShearCalculatorLRFD calculator;
    ShearCapacityLRFD capacity;
    calculator.computeCapacity(&formulas, input, capacity);
    const ShearCheckLRFD r =
        calculator.checkCase(input, capacity, demandOf(kip(c.Vu), kipIn(c.Mu), kipIn(c.Tu)));
    EXPECT_EQ(r.Tcr, 0.0);
    EXPECT_EQ(r.TcrError, "be <= 0");
    EXPECT_EQ(r.torsionApplies, c.torsionApplies);
    EXPECT_FALSE(r.nominalTorsion.isOK() || r.nominalTorsion.isNG()) << "judged on a Tcr of 0";
    EXPECT_EQ(r.nominalTorsion.isNotApplicable(), !c.torsionApplies);
    EXPECT_EQ(r.nominalTorsion.getRemark(), c.torsionRemark);
  }
}

// Only an ungrouted duct takes half its diameter off the web; the exterior web loses the same.
TEST(ShearCalculatorLRFDTest, UngroutedDuctNarrowsTheWebs) {
  const ConcreteSpecLRFD formulas = usFormulas();
  ShearSectionInput input = lrfdBeam();
  input.minExteriorWeb = inch(9.0);
  input.ductDiameter = inch(4.0);
  struct Case {
    int grouting;
    double bv, bvExterior;  // in
  };
  for (const Case& c : {Case{0, 12.0, 9.0}, Case{1, 10.0, 7.0}}) {
    SCOPED_TRACE(c.grouting);
    input.ductGrouting = c.grouting;
    ShearCalculatorLRFD calculator;
    ShearCapacityLRFD capacity;
    calculator.computeCapacity(&formulas, input, capacity);
    EXPECT_NEAR(capacity.bv / inch(1.0), c.bv, 1e-9);
    EXPECT_NEAR(capacity.bvExterior / inch(1.0), c.bvExterior, 1e-9);
  }
}

TEST(ShearCalculatorLRFDTest, ZeroDemandCountsAsTiny) {
  const ConcreteSpecLRFD formulas = usFormulas();
  ShearCalculatorLRFD calculator;
  ShearCapacityLRFD capacity;
  const ShearSectionInput input = lrfdBeam();
  calculator.computeCapacity(&formulas, input, capacity);
  const ShearCheckLRFD r = calculator.checkCase(input, capacity, demandOf(0.0, 0.0));
  EXPECT_EQ(r.nominalShear.getLimit(), 1.0e-8);
  EXPECT_TRUE(r.nominalShear.isOK());
}

// Formula errors never stop the checks; each check that depends on the failed step stays "not
// checked" with the formula's text, the others are judged.
TEST(ShearCalculatorLRFDTest, FormulaErrorsLeaveTheirChecksUnchecked) {
  const ConcreteSpecLRFD formulas = usFormulas();
  struct Case {
    const char* what;
    void (*spoil)(ShearSectionInput&);
    double Tu;
    // The remark of each check that stays unchecked, null for a judged one: maximum spacing,
    // minimum stirrups, nominal shear, longitudinal. The text noted last stands.
    const char* remarks[4];
  };
  const Case cases[] = {
      // The crack spacing fails on dv, then Vs finds no angle, as beta-theta failed too.
      {"negative depth",
       [](ShearSectionInput& in) { in.de = -inch(40.0), in.h = -inch(44.0); },
       0.0,
       {nullptr, nullptr, "theta <= 0", "theta <= 0"}},
      {"density kind",
       [](ShearSectionInput& in) { in.densityKind = 3; },
       0.0,
       {nullptr, "No Concrete type", "No Concrete type", nullptr}},
      {"no stirrup yield",
       [](ShearSectionInput& in) { in.stirrupYield = 0.0; },
       0.0,
       {nullptr, "fy <= 0", nullptr, nullptr}},
      {"no torsion area",
       [](ShearSectionInput& in) { in.Aoh = 0.0; },
       kipIn(1500.0),
       {nullptr, nullptr, "Ao <= 0", "Ao <= 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShearSectionInput input = lrfdBeam();
    c.spoil(input);
    ShearCalculatorLRFD calculator;
    ShearCapacityLRFD capacity;
    calculator.computeCapacity(&formulas, input, capacity);
    const ShearCheckLRFD r = calculator.checkCase(input, capacity, demandOf(kip(100.0), kipIn(2400.0), c.Tu));
    const ResultCheck* checks[] = {&r.maximumSpacing, &r.minimumStirrups, &r.nominalShear, &r.longitudinal};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(checks[i]->getName());
      if (c.remarks[i] == nullptr) {
        EXPECT_TRUE(checks[i]->isChecked());
      } else {
        EXPECT_TRUE(checks[i]->isNotChecked());
        EXPECT_EQ(checks[i]->getRemark(), c.remarks[i]);
      }
    }
  }
}

// An error of one side's capacities holds for the cases of either side; the later side's
// shear-depth slot stands for the spacing check.
TEST(ShearCalculatorLRFDTest, CapacityErrorOfEitherSideStaysInForce) {
  const ConcreteSpecLRFD formulas = usFormulas();
  ShearCalculatorLRFD calculator;
  ShearSectionInput top = lrfdBeam();
  top.densityKind = 3;
  const ShearSectionInput bottom = lrfdBeam();
  ShearCapacityLRFD topCapacity, bottomCapacity;
  calculator.computeCapacity(&formulas, top, topCapacity);
  calculator.computeCapacity(&formulas, bottom, bottomCapacity);
  const ShearCheckLRFD r = calculator.checkCase(bottom, bottomCapacity, demandOf(kip(100.0), kipIn(2400.0)));
  EXPECT_TRUE(r.nominalShear.isNotChecked());
  EXPECT_EQ(r.nominalShear.getRemark(), "No Concrete type");
  // The concrete-term slot belongs to the bottom side, computed last.
  EXPECT_TRUE(r.minimumStirrups.isOK());
}

TEST(ShearCalculatorLRFDTest, NothingCheckedWithoutCapacities) {
  ShearCalculatorLRFD calculator;
  const ShearCheckLRFD r = calculator.checkCase(lrfdBeam(), ShearCapacityLRFD(), demandOf(kip(1.0), 0.0));
  EXPECT_EQ(r.name, "STRENGTH I");
  for (const ResultCheck* check : r.checks()) EXPECT_TRUE(check->isNotChecked());
}

// Standard Specifications, reinforced concrete: bw 12 in, d 20 in, f'c 4000 psi, 0.4 in2 of
// 60 ksi stirrups at 12 in.
ShearSectionInput lfdBeam() {
  ShearSectionInput input;
  input.structureKind = 3;
  input.webWidth = inch(12.0);
  input.ds = inch(20.0);
  input.h = inch(24.0);
  input.fc = psi(4000.0);
  input.stirrupArea = in2(0.4);
  input.stirrupSpacing = inch(12.0);
  input.stirrupYield = psi(60000.0);
  input.stirrupAngle = std::numbers::pi / 2.0;
  return input;
}

ConcreteSpecLFD lfdFormulas() {
  ConcreteSpecLFD formulas;
  formulas.setFormulaUnits(ConcreteSpecification::Lfd);
  return formulas;
}

TEST(ShearCalculatorLFDTest, ReinforcedBeamByHand) {
  const ConcreteSpecLFD formulas = lfdFormulas();
  ShearCalculatorLFD calculator;
  const ShearSectionInput input = lfdBeam();
  ShearCapacityLFD capacity;
  calculator.computeCapacityRC(&formulas, input, capacity);
  EXPECT_EQ(capacity.kind, 0);
  EXPECT_DOUBLE_EQ(capacity.phi, 0.85);
  EXPECT_EQ(capacity.governingText, "Steel");
  EXPECT_TRUE(check_test::nearRelative(capacity.Vs, 40000.0, 1e-12));
  // Spacing: 12 in against d / 2 = 10 in.
  EXPECT_TRUE(capacity.spacingCheck.isNG());
  EXPECT_TRUE(check_test::nearRelative(capacity.spacingCheck.getLimit() / inch(1.0), 10.0, 1e-12));

  const ShearCheckLFD r = calculator.checkCase(input, capacity, demandOf(50000.0, 0.0));
  EXPECT_EQ(r.name, "STRENGTH I");
  // Vc = 2 sqrt(4000) 12 20 = 30 357.9 lb; phi (Vc + Vs) = 59 804.2 lb.
  EXPECT_NEAR(r.Vc, 30357.9, 0.05);
  EXPECT_NEAR(r.phiVn, 59804.2, 0.05);
  EXPECT_TRUE(r.strength.isOK());
  // Av,min = 50 bw s / fy = 0.12 in2.
  EXPECT_TRUE(check_test::nearRelative(r.AvMin / in2(1.0), 0.12, 1e-12));
  EXPECT_TRUE(r.minimumStirrups.isOK());
}

TEST(ShearCalculatorLFDTest, UndeterminedAndFormulaErrors) {
  const ConcreteSpecLFD rc = lfdFormulas();
  PrestressSpecLFD ps;
  ps.setFormulaUnits(ConcreteSpecification::Lfd);
  struct Case {
    const char* what;
    bool prestressed;
    void (*spoil)(ShearSectionInput&);
    const char* spacingRemark;  // null when judged
    const char* minimumRemark;
    const char* strengthRemark;
  };
  const Case cases[] = {
      {"RC no depth", false, [](ShearSectionInput& in) { in.ds = 0.0; }, "Undetermined Error", nullptr,
       nullptr},
      {"RC no web", false, [](ShearSectionInput& in) { in.webWidth = 0.0; }, nullptr, "Undetermined Error",
       nullptr},
      {"PS no web", true, [](ShearSectionInput& in) { in.webWidth = 0.0; }, nullptr, "Undetermined Error",
       "Yt = 0"},
      {"RC no yield", false, [](ShearSectionInput& in) { in.stirrupYield = 0.0; }, nullptr, "fy = 0",
       nullptr},
      {"PS no yield", true, [](ShearSectionInput& in) { in.stirrupYield = 0.0; }, nullptr, "fsy = 0",
       "Yt = 0"},
      {"RC no concrete type", false, [](ShearSectionInput& in) { in.densityKind = 3; }, nullptr, nullptr,
       "No Concrete Type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShearSectionInput input = lfdBeam();
    c.spoil(input);
    ShearCalculatorLFD calculator;
    ShearCapacityLFD capacity;
    if (c.prestressed)
      calculator.computeCapacityPS(&ps, input, capacity);
    else
      calculator.computeCapacityRC(&rc, input, capacity);
    const ShearCheckLFD r = calculator.checkCase(input, capacity, demandOf(5000.0, 0.0));
    const struct {
      const ResultCheck& check;
      const char* remark;
    } expectations[] = {{capacity.spacingCheck, c.spacingRemark},
                        {r.minimumStirrups, c.minimumRemark},
                        {r.strength, c.strengthRemark}};
    for (const auto& e : expectations) {
      if (e.remark == nullptr) {
        EXPECT_TRUE(e.check.isChecked());
      } else {
        EXPECT_TRUE(e.check.isNotChecked());
        EXPECT_EQ(e.check.getRemark(), e.remark);
      }
    }
  }
}

TEST(ShearCalculatorLFDTest, PrestressedBeamTakesTheSmallerOfVciAndVcw) {
  PrestressSpecLFD ps;
  ps.setFormulaUnits(ConcreteSpecification::Lfd);
  ShearSectionInput input = lfdBeam();
  input.dp = inch(16.0);  // below 0.8 h = 19.2 in, which then governs d
  input.inertia = 12.0 * std::pow(24.0, 3) / 12.0 / std::pow(12.0, 4);
  input.yTension = inch(12.0);
  input.fpcAxial = psi(500.0);
  ShearCalculatorLFD calculator;
  ShearCapacityLFD capacity;
  calculator.computeCapacityPS(&ps, input, capacity);
  EXPECT_EQ(capacity.kind, 1);
  EXPECT_DOUBLE_EQ(capacity.phi, 0.90);
  EXPECT_NEAR(capacity.d / inch(1.0), 19.2, 1e-9);
  // Vci with no moment: at least 1.7 sqrt(f'c) b' d = 24 770 lb.
  const double root = std::sqrt(4000.0);
  EXPECT_NEAR(capacity.Vci, 1.7 * root * 12.0 * 19.2, 1e-6);
  const ShearCheckLFD r = calculator.checkCase(input, capacity, demandOf(30000.0, 0.0));
  // Vcw = (3.5 sqrt(f'c) + 0.3 fpc) b' d = 85 564 lb, so Vci governs.
  EXPECT_NEAR(r.Vcw, (3.5 * root + 150.0) * 12.0 * 19.2, 1e-6);
  EXPECT_NEAR(r.Vc, capacity.Vci, 1e-9);
  // Vs = Av fy d / s = 38 400 lb.
  EXPECT_NEAR(r.phiVn, 0.9 * (capacity.Vci + 38400.0), 1e-6);
}

TEST(ShearCalculatorLFDTest, NoFormulasGiveAnEmptyRecord) {
  const ShearCheckLFD r = ShearCalculatorLFD().checkCase(lfdBeam(), ShearCapacityLFD(), demandOf(1.0, 0.0));
  EXPECT_TRUE(r.name.empty());
  EXPECT_TRUE(r.strength.isNotChecked());
}

}  // namespace
