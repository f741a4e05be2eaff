/*
 * Checks the elements one at a time by calling their stiffness, load and transformation methods
 * directly, without an analysis or a solver. Two helpers set up a frame element with its nodes,
 * material and sections, one prismatic by default and one tapered; both compute the length and
 * collect the section properties before any load or stiffness is asked for. Each load evaluator
 * adds into a row of twelve numbers, six for each end, which is compared with closed forms or with
 * the row of a freshly built element. The integrals beneath the loads, the penalty link and the
 * spring are checked on their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "fe/FE_CrossSection.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_Error.h"
#include "fe/FE_FrameElem.h"
#include "fe/FE_FunctionIntegrals.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"
#include "fe/FE_PenElem.h"
#include "fe/FE_SpringElem.h"

namespace fe_frame_elem_test {

constexpr double kTol = 1e-12;

// A prismatic frame element along global x (web vector global y, so local = global axes).
struct Frame {
  // The element keeps pointers to the nodes, material and section held beside it, so a Frame must
  // not be copied or moved.
  FE_Node a, b;
  FE_LinElasticThermalMaterial material;
  FE_CrossSectionBeam section;
  FE_FrameElem element;
  explicit Frame(double L = 1.0, double E = 1.0, double A = 1.0, double I = 1.0,
                 std::array<double, 3> web = {0, 1, 0}, int sets = 1) {
    b.setCoordinates(L, 0, 0);
    material.setEmodulus(E);
    material.setGmodulus(0.4 * E);
    material.setDensity(1.0);
    section.setArea(A);
    section.setIYY(I);
    section.setIZZ(I);
    section.setTorsion(2 * I);
    element.setNodes({&a, &b});
    element.setMaterial(&material);
    element.setWebVector(web.data());
    // One set at 0 makes the element prismatic. With sets = 5 they lie at the quarter points, for
    // L = 4 at 0, 1, 2, 3 and 4.
    for (int k = 0; k < sets; ++k) element.addSectionSet(sets == 1 ? 0.0 : L * k / 4, &section);
    element.computeLength();
    // Takes over the values of the sections, so a section changed later has no effect until this
    // is called again.
    element.collectSectionProperties();
  }
  std::array<double, 12> load(int type, FE_Vector3D from, FE_Vector3D to, std::vector<double> m) {
    FE_ElementLoad load;
    load.setLoadType(type);
    // The components are given in the element's own axes and are not rotated.
    load.setLocalFlag(true);
    load.setStartPoint(from);
    load.setEndPoint(to);
    load.setMagnitudes(m);
    // Has to start at zero, because the evaluators add to the row. A type other than the three
    // below leaves it zero.
    std::array<double, 12> row{};
    if (type == FE_ElementLoad::kConcentrated) element.evaluateConcentratedLoad(load, row.data());
    if (type == FE_ElementLoad::kDistributedForce) element.evaluateDistributedLoad(load, row.data());
    if (type == FE_ElementLoad::kDistributedMoment) element.evaluateDistributedMoment(load, row.data());
    return row;
  }
};

TEST(FE_FunctionIntegrals, PowersAndQuartic) {
  const FE_FunctionIntegrals f({2, 0, 0, 0, 0}, 4.0, 0, -1, 0, 0);
  // The property is the divisor: the integral of x / 2 from 0 to 4 is 16 / 4 = 4.
  EXPECT_NEAR(f.integratePower(1, 0, 4), 4.0, kTol);
  const std::vector<double> c = quarterPointQuartic({3, 3, 3, 3, 3});
  EXPECT_NEAR(c[0], 3.0, kTol);
  for (int k = 1; k < 5; ++k) EXPECT_NEAR(c[k], 0.0, kTol);
  // through (1, 2, 3, 4, 5) at the quarter points the quartic is 1 + 4 xi
  const std::vector<double> line = quarterPointQuartic({1, 2, 3, 4, 5});
  EXPECT_NEAR(line[1], 4.0, kTol);
  EXPECT_NEAR(line[4], 0.0, kTol);
}

// The integrals taken together in one pass are those taken one by one, to the last bit: a
// prismatic and a haunched property, ranges over the whole element, from a point within it, of
// no width, and a point load at either end.
TEST(FE_FunctionIntegrals, TakenTogetherTheyAreTheOnesTakenAlone) {
  const double L = 37.3;
  // A single value stands for a constant property, five for the values at the quarter points.
  for (const std::vector<double>& quarterPoints :
       {std::vector<double>{6.5}, std::vector<double>{9.1, 6.2, 5.0, 6.4, 11.7}}) {
    for (double xP : {0.0, 0.013, 11.9, L / 3.0, L - 1e-9, L}) {
      // Packs both loop variables into one number: 5011.9 is the haunched property with the point
      // at 11.9.
      SCOPED_TRACE(quarterPoints.size() * 1000.0 + xP);
      const FE_FunctionIntegrals f(quarterPointQuartic(quarterPoints), L, xP, -1, 0, 0);
      // The last range has no width; both ways of integrating have to agree there too.
      for (const auto& [a, b] : {std::pair{0.0, L}, std::pair{xP, L}, std::pair{xP, xP}}) {
        double out[3];
        f.integratePowers(a, b, out);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], f.integratePower(k, a, b)) << "power " << k;
        // Filled with powers 0 and 1, then levers 0 and 1.
        double both[4];
        f.integratePowersAndLevers(a, b, both);
        EXPECT_EQ(both[0], f.integratePower(0, a, b));
        EXPECT_EQ(both[1], f.integratePower(1, a, b));
        EXPECT_EQ(both[2], f.integrateLever(0, a, b));
        EXPECT_EQ(both[3], f.integrateLever(1, a, b));
      }
    }
  }
}

// Fixed-end (work-equivalent) loads of a prismatic element, L = 1, EI = 1: closed forms.
TEST(FE_FrameElem, EquivalentLoadsAgainstClosedForm) {
  using L = FE_ElementLoad;
  // m holds the load's six magnitudes. expected pairs an index in the row of twelve with its
  // value, and components not listed are not checked.
  struct Case {
    const char* name;
    int type;
    double x1, x2;
    std::vector<double> m;
    std::vector<std::pair<int, double>> expected;
  };
  // Forces are weighted with the Hermite functions, moments with their slopes. For Mz at the
  // middle the slope of the first function is 6 (0.25 - 0.5) = -1.5, the shear at the start.
  // Bending in the x-z plane has its end moments reversed in sign, as the two uniform cases show.
  const Case cases[] = {
      {"uniform wy",
       L::kDistributedForce,
       0,
       1,
       {0, 1, 0, 0, 1, 0},
       {{1, 0.5}, {7, 0.5}, {5, 1. / 12}, {11, -1. / 12}}},
      {"uniform wz",
       L::kDistributedForce,
       0,
       1,
       {0, 0, 1, 0, 0, 1},
       {{2, 0.5}, {8, 0.5}, {4, -1. / 12}, {10, 1. / 12}}},
      {"uniform wx", L::kDistributedForce, 0, 1, {3, 0, 0, 3, 0, 0}, {{0, 1.5}, {6, 1.5}}},
      {"wy from -1 to +1",
       L::kDistributedForce,
       0,
       1,
       {0, -1, 0, 0, 1, 0},
       {{1, -0.2}, {7, 0.2}, {5, -1. / 60}, {11, -1. / 60}}},
      {"wy over the first half",
       L::kDistributedForce,
       0,
       0.5,
       {0, 1, 0, 0, 1, 0},
       // integrals of the Hermite functions over [0, 1/2]
       {{1, 13. / 32}, {7, 3. / 32}, {5, 11. / 192}, {11, -5. / 192}}},
      {"point Py mid",
       L::kConcentrated,
       0.5,
       0.5,
       {0, 1, 0, 0, 0, 0},
       {{1, 0.5}, {7, 0.5}, {5, 0.125}, {11, -0.125}}},
      {"point Mz mid",
       L::kConcentrated,
       0.5,
       0.5,
       {0, 0, 0, 0, 0, 1},
       {{1, -1.5}, {7, 1.5}, {5, -0.25}, {11, -0.25}}},
      {"point Px quarter", L::kConcentrated, 0.25, 0.25, {4, 0, 0, 0, 0, 0}, {{0, 3.0}, {6, 1.0}}},
      {"uniform mz", L::kDistributedMoment, 0, 1, {0, 0, 2, 0, 0, 2}, {{1, -2}, {7, 2}, {5, 0}, {11, 0}}},
      {"uniform my", L::kDistributedMoment, 0, 1, {0, 2, 0, 0, 2, 0}, {{2, 2}, {8, -2}, {4, 0}, {10, 0}}},
      {"uniform mx", L::kDistributedMoment, 0, 1, {3, 0, 0, 3, 0, 0}, {{3, 1.5}, {9, 1.5}}},
      {"zero length", L::kDistributedForce, 0.5, 0.5, {0, 1, 0, 0, 1, 0}, {{1, 0}, {7, 0}, {5, 0}, {11, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f;
    const auto row = f.load(c.type, {c.x1, 0, 0}, {c.x2, 0, 0}, c.m);
    for (auto [k, v] : c.expected) EXPECT_NEAR(row[k], v, 1e-12) << k;
  }
}

// A frame element along global x whose five quarter-point sections the test edits.
struct TaperedFrame {
  FE_Node a, b;
  FE_LinElasticMaterial material;
  FE_CrossSectionBeam sections[5];
  FE_FrameElem element;
  explicit TaperedFrame(double L) {
    b.setCoordinates(L, 0, 0);
    material.setEmodulus(30);
    material.setGmodulus(12);
    element.setNodes({&a, &b});
    element.setMaterial(&material);
    const double web[3] = {0, 1, 0};
    element.setWebVector(web);
    for (int k = 0; k < 5; ++k) {
      // Areas 2, 2.5, 3, 3.5, 4 and inertias 1, 1.25, 2, 3.25, 5 from start to end.
      setSection(k, 2.0 + 0.5 * k, 1.0 + 0.25 * k * k);
      element.addSectionSet(L * k / 4, &sections[k]);
    }
    element.computeLength();
    element.collectSectionProperties();
  }
  // Changes the section only; the element sees it after collectSectionProperties. Iyy and Izz
  // differ, so a mix-up of the two bending planes would show in the loads.
  void setSection(int k, double area, double inertia) {
    sections[k].setArea(area);
    sections[k].setIZZ(inertia);
    sections[k].setIYY(1.5 * inertia);
    sections[k].setTorsion(0.5 * inertia);
  }
  // Every kind of element load the equivalent loads integrate over the element, summed.
  std::array<double, 12> loads() const {
    const double L = element.getLength();
    std::array<double, 12> row{};
    FE_ElementLoad point;
    point.setLoadType(FE_ElementLoad::kConcentrated);
    point.setLocalFlag(true);
    point.setStartPoint({0.3 * L, 0, 0});
    point.setEndPoint({0.3 * L, 0, 0});
    point.setMagnitudes({1, 2, 3, 4, 5, 6});
    element.evaluateConcentratedLoad(point, row.data());
    // The copy keeps the local flag and the magnitudes, which now read as an intensity of {1, 2,
    // 3} at the start growing to {4, 5, 6} at the end.
    FE_ElementLoad spread(point);
    spread.setLoadType(FE_ElementLoad::kDistributedForce);
    // Covers only part of the element, so the integrals need limits other than its ends.
    spread.setStartPoint({0.1 * L, 0, 0});
    spread.setEndPoint({0.8 * L, 0, 0});
    element.evaluateDistributedLoad(spread, row.data());
    spread.setLoadType(FE_ElementLoad::kDistributedMoment);
    element.evaluateDistributedMoment(spread, row.data());
    return row;
  }
};

// What the result readers keep of the element serves the equivalent loads only while the
// sections and the length it was worked out for hold.
TEST(FE_FrameElem, EquivalentLoadsFollowSectionAndLengthOncePreparedForResults) {
  TaperedFrame frame(4.0);
  const std::array<double, 12> before = frame.loads();
  frame.element.prepareResultReading();
  // Compared exactly: what is kept for reading results may save work but not alter a single bit.
  EXPECT_EQ(frame.loads(), before);

  struct Edit {
    const char* name;
    double length;
    std::function<void(TaperedFrame&)> apply;
  };
  const Edit edits[] = {
      {"sections collected again", 4.0,
       [](TaperedFrame& f) {
         // The terminal section goes from area 4 and inertia 5 to 6 and 9, and is then collected
         // again; without that second step the element would go on using the old values.
         f.setSection(4, 6.0, 9.0);
         f.element.collectSectionProperties();
       }},
      {"length worked out again", 5.0,
       [](TaperedFrame& f) {
         // Only the node and the length change here. The section sets keep their stations 0 to 4,
         // while those of the fresh element run to 5, so equal loads mean the sets count as
         // quarter points by their order.
         f.b.setCoordinates(5.0, 0, 0);
         f.element.computeLength();
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    TaperedFrame prepared(4.0);
    prepared.element.prepareResultReading();
    edit.apply(prepared);
    // Never prepared, so its loads are worked out from scratch and serve as the reference.
    TaperedFrame fresh(edit.length);
    edit.apply(fresh);
    const std::array<double, 12> expected = fresh.loads();
    // If the edit left the loads unchanged, the next check would pass even with outdated values.
    EXPECT_NE(expected, before);
    EXPECT_EQ(prepared.loads(), expected);
    // Prepared again: the same numbers.
    prepared.element.prepareResultReading();
    EXPECT_EQ(prepared.loads(), expected);
  }
}

TEST(FE_FrameElem, BodyForceAndTemperature) {
  Frame f(2.0, 5.0, 3.0, 1.0);
  std::array<double, 12> row{};
  // 0.5 is force per volume; times the area 3 it is 1.5 per length, which gives 1.5 at each end
  // and moments of 0.5.
  f.element.evaluateBodyForce(row.data(), 0.5, {0, 1, 0});
  const double q = 0.5, A = 3.0, L = 2.0;
  EXPECT_NEAR(row[1], q * A * L / 2, kTol);
  EXPECT_NEAR(row[7], q * A * L / 2, kTol);
  EXPECT_NEAR(row[5], q * A * L * L / 12, kTol);
  EXPECT_NEAR(row[11], -q * A * L * L / 12, kTol);
  row = {};
  // The magnitude passed in already contains E and the thermal coefficient: E is 5 here, yet the
  // expected end force is just 0.7 * 3 = 2.1.
  f.element.evaluateBodyTemperature(row.data(), 0.7, {1, 0, 0});
  EXPECT_NEAR(row[0], -0.7 * A, kTol);
  EXPECT_NEAR(row[6], 0.7 * A, kTol);
}

TEST(FE_FrameElem, LocalAxesFollowTheWebVector) {
  struct Case {
    const char* name;
    std::array<double, 3> web;
  };
  // Local y = global z, local z = -global y, also for a web vector leaning along the axis.
  for (const Case& c : {Case{"perpendicular", {0, 0, 1}}, Case{"leaning", {3, 0, 2}}}) {
    SCOPED_TRACE(c.name);
    Frame f(10.0, 1.0, 1.0, 1.0, c.web);
    FE_Matrix t;
    f.element.computeTransformation(t);
    // The columns are the local axes in global components. For the web (3, 0, 2) the part along
    // the member, 3, drops out and the rest is scaled to (0, 0, 1).
    const double expected[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(t[r][k], expected[r][k], kTol);
  }
}

TEST(FE_FrameElem, TaperedStiffnessWithEqualValuesIsPrismatic) {
  Frame prismatic(4.0, 30.0, 2.0, 0.5);
  Frame tapered(4.0, 30.0, 2.0, 0.5, {0, 1, 0}, 5);
  FE_Matrix kp, kt;
  prismatic.element.computeLocalStiffness(kp);
  tapered.element.computeLocalStiffness(kt);
  // Makes sure the element with five sets took its own path, as otherwise the comparison would set
  // the prismatic formula against itself.
  EXPECT_EQ(tapered.element.getStiffnessKind(), 1);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      EXPECT_NEAR(kt[i][j], kp[i][j], 1e-12 * std::max(1.0, std::fabs(kp[i][j]))) << i << j;
}

TEST(FE_FrameElem, TaperedStiffnessFollowsTheQuarterPointValues) {
  FE_Node a, b;
  b.setCoordinates(4, 0, 0);
  FE_LinElasticMaterial m;
  m.setEmodulus(30);
  m.setGmodulus(12);
  const double areas[5] = {2, 2.5, 3, 3.5, 4}, inertias[5] = {1, 1.5, 2.5, 4, 6};
  FE_CrossSectionBeam sections[5];
  FE_FrameElem e;
  e.setNodes({&a, &b});
  e.setMaterial(&m);
  const double web[3] = {0, 1, 0};
  e.setWebVector(web);
  for (int k = 0; k < 5; ++k) {
    sections[k].setArea(areas[k]);
    sections[k].setIZZ(inertias[k]);
    sections[k].setIYY(inertias[k]);
    sections[k].setTorsion(1);
    // The length is 4, so station k is a quarter point.
    e.addSectionSet(k, &sections[k]);
  }
  e.computeLength();
  e.collectSectionProperties();
  FE_Matrix k;
  e.computeLocalStiffness(k);
  const double L = 4, E = 30;
  // Axial: the area is linear, so EA/L with the mean area 3 (the weights integrate it exactly).
  EXPECT_NEAR(k[0][0], E * 3 / L, 1e-12);
  // The weights add up to 1260 = 4 * 315, so equal inertias give the prismatic 4EI/L. With the
  // values here the sum is 2247 and the stiffness 53.5.
  EXPECT_NEAR(k[5][5], (347 * 1 + 880 * 1.5 - 228 * 2.5 + 208 * 4 + 53 * 6) * E / (315 * L), 1e-12);
  // Iyy equals Izz at each section, so both bending planes have the same stiffness; the coupling
  // of shear and rotation only changes sign.
  EXPECT_NEAR(k[4][4], k[5][5], 1e-12);
  EXPECT_NEAR(k[2][4], -k[1][5], 1e-12);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) EXPECT_EQ(k[i][j], k[j][i]);
  // The stiffer terminal end draws the fixed-end moment of a uniform load towards itself.
  FE_ElementLoad w;
  w.setLoadType(FE_ElementLoad::kDistributedForce);
  w.setLocalFlag(true);
  w.setStartPoint({0, 0, 0});
  w.setEndPoint({4, 0, 0});
  w.setMagnitudes({0, 1, 0, 0, 1, 0});
  std::array<double, 12> row{};
  e.evaluateDistributedLoad(w, row.data());
  // However the section varies, the two shears have to add up to the whole load, 1 * 4.
  EXPECT_NEAR(row[1] + row[7], 4.0, 1e-12);
  EXPECT_GT(-row[11], row[5]);
}

TEST(FE_PenElem, RigidMotionsCostNothing) {
  FE_Node i, j;
  j.setCoordinates(0, 0, 2);
  FE_PenElem link;
  link.setNodes({&i, &j});
  FE_Matrix k;
  link.computeLocalStiffness(k);
  // a rotation of I about x of 0.001 carried through the link moves J by -0.002 in y
  std::vector<double> u(12, 0.0);
  u[3] = 0.001;
  u[9] = 0.001;
  u[7] = -0.002;
  // The loose tolerance allows for cancellation: the penalty of 1e14 times 0.001 gives terms
  // around 1e11, whose rounding alone is far above 1e-12.
  for (double f : multiplyVector(k, u)) EXPECT_NEAR(f, 0.0, 1e-2);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) EXPECT_EQ(k[r][c], k[c][r]);
  FE_Node same;
  FE_PenElem zero;
  // Both nodes sit at the origin. Without a lever arm each DOF is tied straight to its partner,
  // and translations and rotations do not couple.
  zero.setNodes({&i, &same});
  zero.computeLocalStiffness(k);
  EXPECT_EQ(k[0][0], 1e14);
  EXPECT_EQ(k[0][6], -1e14);
  EXPECT_EQ(k[3][9], -1e14);
  EXPECT_EQ(k[0][4], 0.0);
}

TEST(FE_SpringElem, AxesAndForces) {
  FE_SpringElem spring;
  spring.setLocalXaxis({0, 0, 5});
  // Not perpendicular to the x axis set above: the part along it, 0.3, is dropped and local y
  // becomes global x.
  spring.setLocalYaxis({1, 0, 0.3});
  FE_Matrix t;
  spring.computeTransformation(t);
  const double expected[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};  // columns x, y, z
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(t[r][c], expected[r][c], kTol);
  // Turns the local axes back onto the global ones, so the displacement and the end forces below
  // can be compared without a rotation.
  spring.setLocalXaxis({1, 0, 0});
  spring.setLocalYaxis({0, 1, 0});
  FE_Matrix s(6, 6);
  s[0][0] = 1000;
  spring.setSpringStiffness(s);
  std::vector<double> u(12, 0.0);
  // Moves the second end by 0.1 along the spring. The stiffness of 1000 gives 100 there and -100
  // at the first end.
  u[6] = 0.1;
  const std::vector<double> e = spring.computeEndForces(0, u);
  EXPECT_NEAR(e[0], -100, kTol);
  EXPECT_NEAR(e[6], 100, kTol);
  // Parallel to the x axis though of another length, which leaves no direction for local y.
  spring.setLocalYaxis({2, 0, 0});
  EXPECT_THROW(spring.computeTransformation(t), FE_Error);
}

}  // namespace fe_frame_elem_test
