#include <gtest/gtest.h>

#include "FeTestSupport.h"
#include "fe/FE_Error.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Material.h"
#include "fe/FE_Mesh.h"
#include "fe/FE_Node.h"

using fetest::TestBar;

namespace {

constexpr double kTol = 1e-12;

// A bar from member station 4 to 6 (length 2) of a member that starts at the origin.
struct Piece {
  FE_Node n1, n2;
  TestBar bar{100.0};
  Piece(double start = 4.0, double length = 2.0) {
    n1.setCoordinates(start, 0, 0);
    n2.setCoordinates(start + length, 0, 0);
    bar.setNodes({&n1, &n2});
    bar.addSectionSet(start, nullptr);
    bar.computeLength();
  }
};

TEST(FE_DiscreteLineElem, ToLocalPointClamps) {
  Piece p;
  const double cases[][2] = {{3.0, 0.0}, {4.0, 0.0}, {5.5, 1.5}, {6.0, 2.0}, {9.0, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    const FE_Vector3D local = p.bar.toLocalPoint({c[0], 0.3, -0.2});
    EXPECT_DOUBLE_EQ(local.x, c[1]);
    EXPECT_EQ(local.y, 0.3);
    EXPECT_EQ(local.z, -0.2);
  }
}

TEST(FE_DiscreteLineElem, ClipsDistributedLoadToElement) {
  Piece p;
  struct Case {
    const char* name;
    double xb, xe, mb, me;
    double localB, localE, expectB, expectE;
  };
  // Linear load from mb at xb to me at xe, read at the element's ends 4 and 6.
  const Case cases[] = {
      {"spans the element", 0, 10, 1, 3, 0, 2, 1.8, 2.2},
      {"starts inside", 5, 10, 1, 3, 1, 2, 1.0, 1.0 + 2.0 * 1 / 5},
      {"starts at the element start", 4, 10, 1, 3, 0, 2, 1.0, 1.0 + 2.0 * 2 / 6},
      {"ends inside", 0, 5, 1, 3, 0, 1, 1.0 + 2.0 * 4 / 5, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FE_ElementLoad load;
    load.setLoadType(FE_ElementLoad::kDistributedForce);
    load.setStartPoint({c.xb, 0, 0});
    load.setEndPoint({c.xe, 0, 0});
    load.setMagnitudes({0, c.mb, 0, 0, c.me, 0});
    const FE_ElementLoad local = p.bar.localizeElementLoad(load);
    EXPECT_NEAR(local.getStartPoint().x, c.localB, kTol);
    EXPECT_NEAR(local.getEndPoint().x, c.localE, kTol);
    EXPECT_NEAR(local.getMagnitudes()[1], c.expectB, kTol);
    EXPECT_NEAR(local.getMagnitudes()[4], c.expectE, kTol);
  }
  FE_ElementLoad point;
  point.setLoadType(FE_ElementLoad::kConcentrated);
  point.setStartPoint({5, 0, 0});
  point.setMagnitudes({0, 7, 0, 0, 0, 0});
  EXPECT_EQ(p.bar.localizeElementLoad(point).getMagnitudes()[1], 7.0);
}

TEST(FE_DiscreteElem, BodyLoadsUseTheMaterial) {
  Piece p(0.0, 10.0);
  FE_LinElasticThermalMaterial m;
  m.setDensity(0.5);
  m.setEmodulus(200);
  m.setTempCoeff(0.01);
  p.bar.setMaterial(&m);
  FE_LoadCase gravity, heat, none;
  gravity.addBodyForce()->setMagnitude(2.0);
  gravity.getBodyForces()[0]->setDirection({0, -3, 0});
  FE_BodyTemperature* t = heat.addBodyTemperature();
  t->setMagnitude(10);
  t->setDirection({2, 0, 0});
  FE_Matrix K(12, 12), F(3, 12);
  p.bar.computeGlobalMatrices(K, F, {&none, &gravity, &heat});
  EXPECT_EQ(F.getRow(0), std::vector<double>(12, 0.0));
  // intensity 2 * 0.5 = 1 downward over L = 10, half to each end
  EXPECT_NEAR(F[1][1], -5.0, kTol);
  EXPECT_NEAR(F[1][7], -5.0, kTol);
  // intensity 10 * 200 * 0.01 = 20
  EXPECT_NEAR(F[2][0], -20.0, kTol);
  EXPECT_NEAR(F[2][6], 20.0, kTol);

  TestBar bare;
  FE_Node a, b;
  b.setCoordinates(1, 0, 0);
  bare.setNodes({&a, &b});
  bare.computeLength();
  EXPECT_THROW(bare.computeGlobalMatrices(K, F, {&none, &gravity, &heat}), FE_Error);
}

// Condensation of a released DOF on a member frame stiffness (E = 1000, L = 10).
struct ReleasedFrame : TestBar {
  FE_Matrix k = fetest::frameStiffness({0, 0, 0}, {10, 0, 0}, 1000, 400, 2, 3, 4, 5);
  void computeLocalStiffness(FE_Matrix& K) override { K = k; }
};

TEST(FE_DiscreteElem, CondensesReleasedDOF) {
  struct Case {
    const char* name;
    bool initialEnd;
    double magnitude;
  };
  const Case cases[] = {
      {"plain release", true, 0.0}, {"release carrying 10", true, 10.0}, {"other end only", false, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleasedFrame e;
    FE_ForceRelease release;
    std::vector<bool> flags(12, false);
    std::vector<double> magnitudes(12, 0.0);
    flags[5] = true;
    magnitudes[5] = c.magnitude;
    release.setRelease(flags, magnitudes);
    e.setForceRelease(&release);
    e.setInitialEndReleased(c.initialEnd);
    FE_Matrix K = e.k;
    FE_Matrix F(2, 12);
    F[0][1] = -6;  // fixed-end forces of a uniform load 1.2 on L = 10
    F[0][5] = -10;
    F[0][7] = -6;
    F[0][11] = 10;
    const FE_Matrix F0 = F;
    e.condenseReleases(K, F);
    if (!c.initialEnd) {
      EXPECT_EQ(K.getRow(5), e.k.getRow(5));
      EXPECT_EQ(F.getRow(0), F0.getRow(0));
      continue;
    }
    for (int j = 0; j < 12; ++j) {
      EXPECT_NEAR(K[5][j], 0.0, 1e-9);
      EXPECT_NEAR(K[j][5], 0.0, 1e-9);
    }
    for (int l = 0; l < 2; ++l) EXPECT_NEAR(F[l][5], -c.magnitude, 1e-12);
    // Propped cantilever under the uniform load: with the moment released at the start the
    // far-end moment grows to wL^2/8 = 15 and the shears become 4.5 and 7.5 (closed form),
    // less what the carried magnitude takes back.
    if (c.magnitude == 0.0) {
      EXPECT_NEAR(F[0][11], 15.0, 1e-9);
      EXPECT_NEAR(F[0][1], -4.5, 1e-9);
      EXPECT_NEAR(F[0][7], -7.5, 1e-9);
    }
    // End force at the released DOF: K u - F there, with the row of K zero.
    EXPECT_NEAR(-F[0][5], c.magnitude, 1e-12);
  }
}

TEST(FE_DiscreteElem, ReleasedMechanismIsRefused) {
  ReleasedFrame e;
  e.setName("girder 3");
  FE_ForceRelease release;
  std::vector<bool> flags(12, false);
  flags[3] = flags[9] = true;  // torsion released at both ends
  release.setRelease(flags, std::vector<double>(12, 0.0));
  e.setForceRelease(&release);
  e.setInitialEndReleased(true);
  e.setTerminalEndReleased(true);
  FE_Matrix K = e.k, F(1, 12);
  try {
    e.condenseReleases(K, F);
    FAIL() << "no error";
  } catch (const FE_Error& err) {
    EXPECT_NE(std::string(err.what()).find("unstable"), std::string::npos);
    EXPECT_NE(std::string(err.what()).find("girder 3"), std::string::npos);
  }
}

}  // namespace
