/*
 * Strain compatibility is checked at two levels against values worked by hand. Single layers come
 * first, with their stress curves, signs, areas and prestress strains. Then the solver is checked:
 * for a given block depth it lays out concrete and steel layers, and its search looks for the
 * neutral axis at which the layer forces balance the axial force. Tension is positive and
 * compression negative, and depths run down from the compression face. Expected values are written
 * mostly in inches and kips, so results are converted back before they are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FlexureFixture.h"
#include "checks/FlexureException.h"
#include "checks/SectionLayer.h"
#include "checks/StrainCompatibility.h"
#include "sections/GirderShape.h"

namespace strain_compatibility_test {

using namespace flexure_test;
using check_test::MPa;
using check_test::nearRelative;

// Adds nothing to the shared fixture and just names the suite. Layer tests that need none of the
// fixture's materials or sections run as plain TEST cases instead.
class StrainCompatibilityTest : public FlexureTest {};

// Stresses of the published strand curves worked by hand (ksi or MPa as the curve is written).
TEST(SectionLayerTest, StrandCurvesFollowTheLinearBranchThenThePowerFormula) {
  // The si flag gives the unit of the expected stress: MPa when true, ksi when false.
  struct Case {
    int curve;
    double strain;
    double expected;
    bool si;
  };
  // The two branches do not quite meet. On curve 1 the line gives 28500 x 0.0086 = 245.1 ksi,
  // while the power formula just above gives 270 - 0.04 / 0.0016 = 245.0. The rows on both sides
  // of 0.0086 therefore pin the knee itself to the linear branch. Curves 0 and 1 are written in
  // ksi, 2 and 3 in MPa.
  const Case cases[] = {
      {1, 0.0086, 28500.0 * 0.0086, false},                                 // 245.1 at the knee
      {1, 0.0086 + 1e-12, 270.0 - 0.04 / (0.0086 + 1e-12 - 0.007), false},  // 245.0 just above it
      {1, 0.01, 270.0 - 0.04 / 0.003, false},                               // 256.67
      {1, -0.01, -(270.0 - 0.04 / 0.003), false},                           // the sign of the strain
      {1, 0.004, 114.0, false},
      {0, 0.0076, 216.6, false},
      {0, 0.01, 250.0 - 0.04 / 0.0036, false},  // 238.89
      {2, 0.005, 985.0, true},
      {2, 0.01, 1725.0 - 0.276 / 0.0036, true},  // 1648.33
      {3, 0.01, 1768.0, true},
      {3, 0.0086, 197000.0 * 0.0086, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "curve " << c.curve << " strain " << c.strain);
    const double expected = c.si ? MPa(c.expected) : ksi(c.expected);
    EXPECT_TRUE(nearRelative(SectionLayer::strandStress(c.curve, c.strain), expected, 1e-12));
  }
  // Rounded hand values back up the table, whose expected column repeats the formula and could
  // share a mistake with the code.
  EXPECT_NEAR(inKsi(SectionLayer::strandStress(1, 0.01)), 256.67, 5e-3);
  EXPECT_NEAR(inKsi(SectionLayer::strandStress(1, 0.0086 + 1e-12)), 245.0, 1e-6);
}

TEST_F(StrainCompatibilityTest, StrandStrengthChoosesTheCurveUsTestsFirst) {
  struct Case {
    double fpu;
    int curve;
  };
  // A metric strength need not equal the US grade to the digit: 1725 MPa is 250.2 ksi and must
  // still give curve 0, not the metric curve 2. Likewise 1860 MPa is 269.8 ksi, slightly under
  // 270, and must give curve 1. An exact comparison of strengths would break both rows.
  const Case cases[] = {
      {ksi(250.0), 0}, {ksi(260.0), 0}, {ksi(240.0), 0},  {MPa(1725.0), 0},  // 250.2 ksi
      {ksi(270.0), 1}, {ksi(280.0), 1}, {MPa(1860.0), 1},                    // 269.8 ksi
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(inKsi(c.fpu));
    EXPECT_EQ(SectionLayer::curveTypeFor(c.fpu), c.curve);
    PrestressMaterial steel;
    steel.setFpu(c.fpu);
    steel.compute();
    const SectionLayer layer = SectionLayer::makePrestress(steel, in2(1.0), inch(10.0));
    EXPECT_EQ(layer.getCurveType(), c.curve);
    EXPECT_EQ(layer.getName(), "Prestress");
    EXPECT_TRUE(layer.isPrestress());
    // Compared exactly, because the layer takes over the material's modulus without any
    // arithmetic.
    EXPECT_EQ(layer.getModulus(), steel.getElasticModulus());
  }
  // The values lie outside both accepted ranges: 281 ksi is just above the 280 that still gives
  // curve 1, and 1400 MPa is about 203 ksi. A strength of 0 must be refused too, not given some
  // default curve.
  for (double fpu : {ksi(230.0), ksi(281.0), MPa(1400.0), 0.0}) {
    SCOPED_TRACE(inKsi(fpu));
    try {
      SectionLayer::curveTypeFor(fpu);
      // Reached when nothing was thrown. The try block replaces EXPECT_THROW because the message
      // text is checked as well.
      ADD_FAILURE() << "no exception";
    } catch (const FlexureException& e) {
      EXPECT_STREQ(e.what(), "Stress/Strain curve not available for the given Prestress material");
    }
  }
}

TEST(SectionLayerTest, BarsAreElasticPerfectlyPlasticAndConcreteCarriesTheBlockInCompression) {
  struct Case {
    double strain;
    double stressKsi;
  };
  // Yield comes at 60 / 29000 = 0.00207. A strain of 0.01 is past it and stays at 60 ksi, while
  // 0.001 is still elastic and gives 29 ksi. Both signs behave alike.
  const Case bars[] = {{-0.01, -60.0}, {0.01, 60.0}, {0.001, 29.0}, {-0.001, -29.0}, {0.0, 0.0}};
  for (const Case& c : bars) {
    SCOPED_TRACE(c.strain);
    SectionLayer bar = SectionLayer::makeRebar(-in2(2.0), -inch(20.0), ksi(60.0), ksi(29000.0));
    EXPECT_EQ(bar.getName(), "Rebar");
    EXPECT_EQ(bar.getArea(), in2(2.0));  // stored by magnitude
    EXPECT_EQ(bar.getDepth(), inch(20.0));
    bar.setStrain(c.strain);
    EXPECT_NEAR(inKsi(bar.getStress()), c.stressKsi, 1e-9);
    EXPECT_NEAR(bar.getForce(), bar.getStress() * in2(2.0), 1e-9);
    // The moment is force times depth, so it is taken about the compression face and not about the
    // neutral axis. Summed over layers whose forces cancel, it is the same about any point.
    EXPECT_NEAR(bar.getMoment(), bar.getForce() * inch(20.0), 1e-9);
  }
  SectionLayer concrete = SectionLayer::makeConcrete(in2(48.0), inch(2.0), ksi(4.0));
  EXPECT_EQ(concrete.getName(), "Conc");
  concrete.setStrain(-0.0001);
  // The whole block stress of 0.85 x 4 = 3.4 ksi acts as soon as the strain is negative, however
  // small. A tensile strain gives exactly 0, so cracked concrete adds no force.
  EXPECT_NEAR(inKsi(concrete.getStress()), -3.4, 1e-12);
  concrete.setStrain(0.0001);
  EXPECT_EQ(concrete.getStress(), 0.0);
  EXPECT_EQ(concrete.getForce(), 0.0);

  // The strain at a depth follows the curvature about the neutral axis.
  SectionLayer deep = SectionLayer::makeRebar(in2(1.0), inch(20.0), ksi(60.0), ksi(29000.0));
  // The curvature is -0.003 / 5 = -0.0006 per inch. The bar lies 15 in below the axis, so its
  // strain is -0.0006 x (5 - 20) = +0.009, tension.
  deep.setStrainFromCurvature(-0.003 / inch(5.0), inch(5.0));
  EXPECT_NEAR(deep.getStrain(), 0.009, 1e-15);

  // Curves run from 0 to 3, so 4 is the first number past the end and -1 the first below it.
  EXPECT_THROW(SectionLayer::strandStress(4, 0.01), FlexureException);
  try {
    SectionLayer::strandStress(-1, 0.01);
    ADD_FAILURE() << "no exception";
  } catch (const FlexureException& e) {
    EXPECT_STREQ(e.what(), "undefined PrestressType");
  }
}

TEST(SectionLayerTest, SubtractingSteelMovesTheConcreteCentroidAndNeverDividesByZero) {
  // This is the concrete of a 12 in wide block 4.4 in deep: 52.8 in2 centred at 2.2 in.
  SectionLayer piece = SectionLayer::makeConcrete(in2(52.8), inch(2.2), ksi(4.0));
  piece.subtractLayer(SectionLayer::makeRebar(in2(1.0), inch(2.0), ksi(60.0), ksi(29000.0)));
  EXPECT_NEAR(inIn2(piece.getArea()), 51.8, 1e-12);
  // The steel leaves with its first moment, 1 x 2 = 2 in3. Since the bars lie above the centroid,
  // the remaining concrete's centroid moves down, from 2.2 to 2.204 in.
  EXPECT_NEAR(inInches(piece.getDepth()), (52.8 * 2.2 - 2.0) / 51.8, 1e-12);

  // Steel as large as the piece, or larger, leaves area 0 at the piece's depth.
  for (double steelArea : {1.0, 1.5}) {
    // Equal areas would make the new centroid a division by zero, and 1.5 in2 out of 1 in2 would
    // leave a negative area that pushes the wrong way. Both must end at exactly 0.
    SCOPED_TRACE(steelArea);
    SectionLayer small = SectionLayer::makeConcrete(in2(1.0), inch(3.0), ksi(4.0));
    small.subtractLayer(SectionLayer::makeRebar(in2(steelArea), inch(2.0), ksi(60.0), ksi(29000.0)));
    EXPECT_EQ(small.getArea(), 0.0);
    EXPECT_EQ(small.getDepth(), inch(3.0));
    small.setStrain(-0.001);
    EXPECT_EQ(small.getForce(), 0.0);
    // A NaN depth would get through the zero force and spoil the sum of moments, so the moment is
    // tested separately.
    EXPECT_TRUE(std::isfinite(small.getMoment()));
  }
}

TEST_F(StrainCompatibilityTest, TendonStrainsFromTheEffectiveForce) {
  const double Pe = ksi(162.0) * in2(1.0);
  SectionLayer layer = SectionLayer::makePrestress(strand_, in2(1.0), inch(40.0));
  // The section is 60 x 48 in. Its inertia of 552960 in4 is divided by 12^4 because lengths are
  // held in feet.
  const double Ag = in2(2880.0), I = 2880.0 * 48.0 * 48.0 / 12.0 / (12.0 * 12.0 * 12.0 * 12.0);
  const double yc = inch(24.0), Ec = ksi(3600.0);
  layer.setPrestressStrains(Pe, Ag, I, yc, Ec);
  EXPECT_EQ(layer.getEffectiveForce(), Pe);
  // The first strain is the steel's own stretch under the effective force: 162 kip / (1 in2 x
  // 28500 ksi) = 0.00568.
  EXPECT_NEAR(layer.getStrainPrestress(), 162.0 / 28500.0, 1e-15);
  // 162 / 3600 x (1/2880 + 16 x 16 / 552960) in inch-kip terms.
  const double e2 = 162.0 / 3600.0 * (1.0 / 2880.0 + 16.0 * 16.0 / 552960.0);
  // The tendon lies 40 - 24 = 16 in below the centroid. The concrete strain at its level, from the
  // axial force and its eccentricity together, is 0.045 x (0.000347 + 0.000463) = 0.0000365.
  EXPECT_TRUE(nearRelative(layer.getStrainDecompression(), e2, 1e-12));
  // For a tendon setStrain gives just the part that comes from bending the section. getStrain adds
  // the two prestress parts, here 0.00568 + 0.00004 + 0.002 = 0.00772, and the stress curve needs
  // that total.
  layer.setStrain(0.002);
  EXPECT_NEAR(layer.getStrainSection(), 0.002, 1e-15);
  EXPECT_NEAR(layer.getStrain(), 162.0 / 28500.0 + e2 + 0.002, 1e-14);
}

// AASHTO LRFD 5.6.3 (5.7.3 in older editions): a = As fy / (0.85 f'c b), Mn = As fy (d - a/2).
TEST_F(StrainCompatibilityTest, ReinforcedRectangleMatchesTheClosedForm) {
  const FlexureSection section = referenceRectangle();
  StrainCompatibility solver(true);
  // The arguments after the section are the axial force, the concrete strain at the compression
  // face and the ratio of block depth to neutral axis depth.
  solver.solve(section, 0.0, 0.003, 0.85);
  const double a = 3.0 * 60.0 / (0.85 * 4.0 * 12.0);
  const double c = a / 0.85;
  const double Mn = 3.0 * 60.0 * (20.0 - a / 2.0);
  EXPECT_NEAR(a, 4.412, 5e-4);
  EXPECT_NEAR(c, 5.190, 5e-4);
  EXPECT_NEAR(Mn, 3202.9, 0.05);
  EXPECT_TRUE(solver.isConverged());
  EXPECT_EQ(solver.getBlockShape(), 'R');
  // The search ends at a small force residual and not at the exact root, so these results are
  // compared to 1 part in 10000.
  EXPECT_TRUE(nearRelative(inInches(solver.getBlockDepth()), a, 1e-4));
  EXPECT_TRUE(nearRelative(inInches(solver.getNeutralAxisDepth()), c, 1e-4));
  EXPECT_TRUE(nearRelative(inKipIn(solver.getNominalMoment()), Mn, 1e-4));
  EXPECT_NEAR(inInches(solver.getExtremeSteelDepth()), 20.0, 1e-12);
  // Similar triangles about the neutral axis: 0.003 x (20 - 5.19) / 5.19 = 0.00856.
  EXPECT_TRUE(nearRelative(solver.getNetTensileStrain(), 0.003 * (20.0 - c) / c, 1e-4));
  EXPECT_NEAR(solver.getNetTensileStrain(), 0.00856, 5e-6);
  // Without tendons the pointer is null, so a caller has to test it before use.
  EXPECT_EQ(solver.getGoverningTendon(), nullptr);
  EXPECT_FALSE(solver.hasCompressedRebar());

  double sum = 0.0;
  for (const SectionLayer& layer : solver.getLayers()) sum += layer.getForce();
  // Concrete and steel forces carry opposite signs, so with no axial force their plain sum is what
  // the search left unbalanced.
  EXPECT_LE(std::fabs(sum), 0.05);
  ASSERT_EQ(solver.getLayers().size(), 2u);
  EXPECT_EQ(solver.getLayers()[0].getName(), "Conc");
  EXPECT_EQ(solver.getLayers()[1].getName(), "Rebar");
}

TEST_F(StrainCompatibilityTest, SteelInsideTheBlockDisplacesConcreteAndLayersSortByDepth) {
  const FlexureSection section = rectangleSection(12.0, 24.0, {{3.0, 20.0}, {1.0, 2.0}});
  StrainCompatibility subtracting(true);
  // buildLayers lays out the layers for a given block depth without any search, which makes the
  // areas predictable: 12 x 4.4 = 52.8 in2 of concrete, less the 1 in2 of bars inside it.
  subtracting.buildLayers(section, inch(4.4));
  const std::vector<SectionLayer>& layers = subtracting.getLayers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].getName(), "Rebar");  // 2 in
  EXPECT_EQ(layers[1].getName(), "Conc");   // (52.8 x 2.2 - 2) / 51.8 = 2.204 in
  EXPECT_EQ(layers[2].getName(), "Rebar");  // 20 in
  EXPECT_NEAR(inIn2(layers[1].getArea()), 52.8 - 1.0, 1e-9);
  EXPECT_NEAR(inInches(layers[1].getDepth()), (52.8 * 2.2 - 2.0) / 51.8, 1e-9);
  for (std::size_t i = 1; i < layers.size(); ++i) EXPECT_LE(layers[i - 1].getDepth(), layers[i].getDepth());

  StrainCompatibility keeping(false);
  keeping.buildLayers(section, inch(4.4));
  // The full concrete piece is centred at 2.2 in, still below the 2 in bars, so it keeps index 1.
  EXPECT_NEAR(inIn2(keeping.getLayers()[1].getArea()), 52.8, 1e-9);

  // The compression bars take part and are reported as compressed.
  subtracting.solve(section, 0.0, 0.003, 0.85);
  EXPECT_TRUE(subtracting.isConverged());
  EXPECT_TRUE(subtracting.hasCompressedRebar());
  // The extreme depth is that of the lowest steel; the bars at 2 in do not affect it.
  EXPECT_EQ(subtracting.getExtremeSteelDepth(), inch(20.0));
}

TEST_F(StrainCompatibilityTest, BoxBlockInsideTheTopSlabIsOnePieceADeeperBlockTwo) {
  // The default box: 40 ft wide, 8 in top slab, five 12 in webs (bw 60 in), 5 ft deep.
  auto box = std::make_unique<BoxGirderShape>();
  box->compute();
  const FlexureSection shallow = section(std::move(box), 480.0, {{300.0, 56.0}});
  // The areas below rest on these two dimensions, so the test stops here if the default box has
  // others.
  ASSERT_NEAR(inInches(shallow.getHf()), 8.0, 1e-9);
  ASSERT_NEAR(inInches(shallow.getBw()), 60.0, 1e-9);

  StrainCompatibility solver(true);
  // At 6 in the block ends inside the 8 in slab, so one rectangle over the full 480 in width is
  // enough.
  solver.buildLayers(shallow, inch(6.0));
  EXPECT_EQ(solver.getBlockShape(), 'R');
  ASSERT_EQ(solver.getLayers().size(), 2u);
  EXPECT_EQ(solver.getLayers()[0].getName(), "Conc");
  EXPECT_NEAR(inIn2(solver.getLayers()[0].getArea()), 6.0 * 480.0, 1e-6);

  // At 12 in the block passes below the slab. The flange piece holds just the overhangs, (480 -
  // 60) x 8 = 3360 in2, and the web piece runs the full 12 in, 60 x 12 = 720 in2. Counting the web
  // within the slab in both pieces would add 480 in2 twice.
  solver.buildLayers(shallow, inch(12.0));
  EXPECT_EQ(solver.getBlockShape(), 'T');
  ASSERT_EQ(solver.getLayers().size(), 3u);
  EXPECT_EQ(solver.getLayers()[0].getName(), "Conc Flange");
  EXPECT_NEAR(inIn2(solver.getLayers()[0].getArea()), 420.0 * 8.0, 1e-6);
  EXPECT_NEAR(inInches(solver.getLayers()[0].getDepth()), 4.0, 1e-9);
  EXPECT_EQ(solver.getLayers()[1].getName(), "Conc Web");
  EXPECT_NEAR(inIn2(solver.getLayers()[1].getArea()), 12.0 * 60.0, 1e-6);
  EXPECT_NEAR(inInches(solver.getLayers()[1].getDepth()), 6.0, 1e-9);

  // Steel inside a T block comes out of the piece it lies in: the flange above hf, the web below.
  const FlexureSection barsInBlock =
      section(std::make_unique<BoxGirderShape>(), 480.0, {{300.0, 56.0}, {2.0, 4.0}, {3.0, 10.0}});
  solver.buildLayers(barsInBlock, inch(12.0));
  ASSERT_EQ(solver.getLayers().size(), 5u);
  // Pieces are found by name because the bars sort in between them, and the bars at 4 in share the
  // flange's depth.
  for (const SectionLayer& layer : solver.getLayers()) {
    if (layer.getName() == "Conc Flange") {
      EXPECT_NEAR(inIn2(layer.getArea()), 3360.0 - 2.0, 1e-6);
    } else if (layer.getName() == "Conc Web") {
      EXPECT_NEAR(inIn2(layer.getArea()), 720.0 - 3.0, 1e-6);
      EXPECT_NEAR(inInches(layer.getDepth()), (720.0 * 6.0 - 30.0) / 717.0, 1e-9);
    }
  }

  // 300 in2 of bars yield at 18 000 kip, more than the slab's 0.85 x 4 x 480 x 8 = 13 056 kip.
  solver.solve(shallow, 0.0, 0.003, 0.85);
  EXPECT_TRUE(solver.isConverged());
  EXPECT_EQ(solver.getBlockShape(), 'T');
  // 10 in2 stay inside the slab: 600 kip / (0.85 x 4 x 480) = 0.368 in.
  solver.solve(section(std::make_unique<BoxGirderShape>(), 480.0, {{10.0, 56.0}}), 0.0, 0.003, 0.85);
  EXPECT_TRUE(solver.isConverged());
  // The same solver has just answered 'T', so this also shows that the shape is worked out anew
  // for each solve.
  EXPECT_EQ(solver.getBlockShape(), 'R');
  EXPECT_NEAR(inInches(solver.getBlockDepth()), 600.0 / (0.85 * 4.0 * 480.0), 1e-5);
}

// The steel is made once per solve: a solver that solved other sections before (or the same
// section with other bars, as the bar design does) answers as a fresh one, to the last bit.
TEST_F(StrainCompatibilityTest, OneSolverAnswersEverySectionAsAFreshOne) {
  const double Pe = 0.6 * ksi(270.0) * in2(3.06);
  std::vector<FlexureSection> sections;
  sections.push_back(referenceRectangle());
  sections.push_back(rectangleSection(12.0, 24.0, {{3.0, 20.0}, {1.0, 2.0}}));
  sections.push_back(rectangleSection(60.0, 48.0, {}, {tendon(60.0, 3.06, 40.0, Pe)}));
  sections.push_back(rectangleSection(60.0, 48.0, {{2.0, 44.0}, {1.0, 3.0}},
                                      {tendon(60.0, 3.06, 40.0, Pe), tendon(60.0, 1.5, 30.0, Pe / 2.0)}));
  sections.push_back(
      section(std::make_unique<BoxGirderShape>(), 480.0, {{300.0, 56.0}, {2.0, 4.0}, {3.0, 10.0}}));
  FlexureSection moreBars = referenceRectangle();
  // The section is already set up and just its bar area changes, from 3 to 6 in2. A solver that
  // recognised the section by its geometry would reuse the old steel.
  moreBars.setTensionRebarArea(in2(6.0));
  sections.push_back(moreBars);

  StrainCompatibility shared(true);
  for (int round = 0; round < 2; ++round) {
    for (std::size_t k = 0; k < sections.size(); ++k) {
      // The second round runs backwards, so most sections follow a different predecessor than in
      // the first. The k in the trace is the position in the round: in round 1, k = 0 is the last
      // section of the list.
      const FlexureSection& each = sections[round == 0 ? k : sections.size() - 1 - k];
      SCOPED_TRACE(::testing::Message() << "round " << round << " section " << k);
      StrainCompatibility fresh(true);
      fresh.solve(each, 0.0, 0.003, 0.85);
      shared.solve(each, 0.0, 0.003, 0.85);
      // Equal trial counts and exact comparisons show that both searches took the same path; a
      // tolerance would hide small leftovers from an earlier solve.
      EXPECT_EQ(shared.getTrialCount(), fresh.getTrialCount());
      EXPECT_EQ(shared.isConverged(), fresh.isConverged());
      EXPECT_EQ(shared.getNeutralAxisDepth(), fresh.getNeutralAxisDepth());
      EXPECT_EQ(shared.getBlockDepth(), fresh.getBlockDepth());
      EXPECT_EQ(shared.getBlockShape(), fresh.getBlockShape());
      EXPECT_EQ(shared.getNominalMoment(), fresh.getNominalMoment());
      EXPECT_EQ(shared.getNetTensileStrain(), fresh.getNetTensileStrain());
      // The loop below indexes both lists, so a difference in size has to stop the test.
      ASSERT_EQ(shared.getLayers().size(), fresh.getLayers().size());
      for (std::size_t i = 0; i < fresh.getLayers().size(); ++i) {
        EXPECT_EQ(shared.getLayers()[i].getName(), fresh.getLayers()[i].getName()) << i;
        EXPECT_EQ(shared.getLayers()[i].getForce(), fresh.getLayers()[i].getForce()) << i;
      }
    }
  }
  // The bars were redesigned: the moment follows them.
  StrainCompatibility once(true), twice(true);
  // Indices 0 and 5 are the reference rectangle with 3 and 6 in2 of bars. A section inserted
  // earlier in the list would shift them.
  once.solve(sections[0], 0.0, 0.003, 0.85);
  twice.solve(sections[5], 0.0, 0.003, 0.85);
  EXPECT_GT(twice.getNominalMoment(), once.getNominalMoment());
}

TEST_F(StrainCompatibilityTest, SearchThatCannotBalanceReturnsItsFiftiethTrial) {
  const FlexureSection section = referenceRectangle();
  StrainCompatibility solver(true);
  // No neutral axis gives a tension of 10^12 lb.
  solver.solve(section, 1.0e12, 0.003, 0.85);
  // A failed search does not throw. The results are filled in all the same, so a caller must read
  // isConverged before using the moment.
  EXPECT_FALSE(solver.isConverged());
  EXPECT_EQ(solver.getTrialCount(), StrainCompatibility::kMaxTrials);
  EXPECT_GT(solver.getNeutralAxisDepth(), 0.0);
  EXPECT_NEAR(solver.getBlockDepth(), 0.85 * solver.getNeutralAxisDepth(), 1e-12);
  double moment = 0.0;
  for (const SectionLayer& layer : solver.getLayers()) moment += layer.getMoment();
  // The moment, the depths and the layers must all belong to the last trial. Adding in the same
  // order gives the same bits, hence the exact comparison.
  EXPECT_EQ(solver.getNominalMoment(), moment);
}

TEST_F(StrainCompatibilityTest, SectionWithoutSteelHasNoResults) {
  StrainCompatibility solver(true);
  solver.solve(rectangleSection(12.0, 24.0, {}), 0.0, 0.003, 0.85);
  // '?' means that no block was found. With no steel there is no tension to balance the concrete,
  // so the solver returns before its first trial and leaves zeros and no layers.
  EXPECT_EQ(solver.getBlockShape(), '?');
  EXPECT_EQ(solver.getNominalMoment(), 0.0);
  EXPECT_EQ(solver.getNeutralAxisDepth(), 0.0);
  EXPECT_TRUE(solver.getLayers().empty());
  EXPECT_EQ(solver.getTrialCount(), 0);
}

// The formulas' prestressed rectangle: b 60 in, dp 40 in, Aps 3.06 in2 of 270 ksi strand,
// f'c 5 ksi, Mn 30 871 kip-in by the approximate fps; by strain compatibility with fpe 0.6 fpu.
TEST_F(StrainCompatibilityTest, PrestressedRectangleAgreesWithTheFormulaWithinThreePercent) {
  // The strength is changed before the section is built from this concrete. The last argument of
  // solve falls with it to 0.85 - 0.05 x (5 - 4) = 0.80.
  concrete().setFprimeC(ksi(5.0));
  concrete().compute();
  const double Pe = 0.6 * ksi(270.0) * in2(3.06);
  const FlexureSection section = rectangleSection(60.0, 48.0, {}, {tendon(60.0, 3.06, 40.0, Pe)});
  StrainCompatibility solver(true);
  solver.solve(section, 0.0, 0.003, 0.80);
  EXPECT_TRUE(solver.isConverged());
  EXPECT_TRUE(nearRelative(inKipIn(solver.getNominalMoment()), 30871.0, 0.03))
      << inKipIn(solver.getNominalMoment());
  const SectionLayer* governing = solver.getGoverningTendon();
  ASSERT_NE(governing, nullptr);
  EXPECT_NEAR(inInches(governing->getDepth()), 40.0, 1e-9);
  // The strand works on its power branch, between the formula's 262.6 ksi and fpu.
  EXPECT_GT(inKsi(governing->getStress()), 255.0);
  // The power branch, 270 - 0.04 / (strain - 0.007), comes closer to 270 ksi as the strain grows
  // but stays below it.
  EXPECT_LT(inKsi(governing->getStress()), 270.0);
  EXPECT_EQ(solver.getExtremeSteelDepth(), inch(40.0));
}

}  // namespace strain_compatibility_test
