#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "FeTestSupport.h"
#include "fe/FE_BandSolver.h"
#include "fe/FE_Error.h"
#include "fe/FE_Mesh.h"
#include "fe/FE_Node.h"
#include "fe/FE_Result.h"
#include "fe/FE_SuperLUSolver.h"

namespace {

FE_Matrix square(std::initializer_list<std::initializer_list<double>> rows) {
  FE_Matrix m(static_cast<int>(rows.size()), static_cast<int>(rows.size()));
  int i = 0;
  for (const auto& r : rows) {
    int j = 0;
    for (double v : r) m[i][j++] = v;
    ++i;
  }
  return m;
}

std::vector<int> range(int from, int count) {
  std::vector<int> v(count);
  for (int k = 0; k < count; ++k) v[k] = from + k;
  return v;
}

// A system description played into either solver through the common interface.
struct System {
  int equations = 0;
  int loadCases = 0;
  std::function<void(FE_Solver&)> build;
};

std::unique_ptr<FE_Solver> makeSolver(int type, const System& s) {
  std::unique_ptr<FE_Solver> solver;
  if (type == FE_Solver::kBand) {
    solver = std::make_unique<FE_BandSolver>(s.equations, s.equations, s.loadCases);
  } else {
    auto sparse = std::make_unique<FE_SuperLUSolver>();
    sparse->allocate(s.equations, s.loadCases);
    solver = std::move(sparse);
  }
  s.build(*solver);
  return solver;
}

FE_Matrix solveWith(int type, const System& s) {
  auto solver = makeSolver(type, s);
  FE_Result result;
  solver->prepareSolution(result);
  solver->solve(result);
  return result.getSolutions();
}

// Spring chain ground-0-1-2 with unit springs (closed form: u = flexibility times load).
System springChain() {
  System s;
  s.equations = 3;
  s.loadCases = 3;
  s.build = [](FE_Solver& solver) {
    solver.assembleMatrix(square({{1}}), {0});
    solver.assembleMatrix(square({{1, -1}, {-1, 1}}), {0, 1});
    solver.assembleMatrix(square({{1, -1}, {-1, 1}}), {1, 2});
    solver.addToLoadVector(0, {1.0}, {2});
    solver.addToLoadVector(1, {1.0}, {0});
    FE_Matrix loads(3, 3);
    loads[2][1] = 2.0;
    loads[2][2] = -1.0;
    solver.assembleLoadMatrix(loads, {0, 1, 2});
  };
  return s;
}

TEST(FE_Solvers, SpringChainAgainstClosedForm) {
  const double expected[3][3] = {{1, 2, 3}, {1, 1, 1}, {1, 2, 1}};
  for (int type : {FE_Solver::kBand, FE_Solver::kSparse}) {
    SCOPED_TRACE(type);
    const FE_Matrix u = solveWith(type, springChain());
    ASSERT_EQ(u.getRows(), 3);
    for (int lc = 0; lc < 3; ++lc)
      for (int e = 0; e < 3; ++e) EXPECT_NEAR(u[lc][e], expected[lc][e], 1e-12);
  }
}

TEST(FE_Solvers, PrescribedValuesHoldExactlyAndSolversAgree) {
  System s = springChain();
  auto base = s.build;
  s.build = [base](FE_Solver& solver) {
    base(solver);
    solver.setPrescribedValue(1, 0.37);
  };
  const FE_Matrix band = solveWith(FE_Solver::kBand, s);
  const FE_Matrix sparse = solveWith(FE_Solver::kSparse, s);
  for (int lc = 0; lc < 3; ++lc) {
    SCOPED_TRACE(lc);
    EXPECT_EQ(band[lc][1], 0.37);
    EXPECT_EQ(sparse[lc][1], 0.37);
    for (int e = 0; e < 3; ++e)
      EXPECT_NEAR(band[lc][e], sparse[lc][e], 1e-9 * std::max(1.0, std::fabs(band[lc][e])));
  }
  // u1 fixed: equation 0 sees 2 u0 - u1 = f0, equation 2 sees u2 - u1 = f2.
  EXPECT_NEAR(band[0][0], 0.37 / 2, 1e-12);
  EXPECT_NEAR(band[0][2], 1.37, 1e-12);
  EXPECT_NEAR(band[2][2], 0.37 - 1.0, 1e-12);
}

// Unit springs between nodes 0..5 (one equation each), prescribed at both ends, with many load
// cases: case c puts 1 + c / 6 on node c % 6, so a sixth of the cases load a prescribed equation.
// Between a prescribed left node L (value a) and node 5 (value b), m = 5 - L springs: a load P at
// an inner node j moves node i by P (i - L)(5 - j) / m for i <= j (and symmetrically), and the
// prescribed values add the straight line between them. A load on a prescribed node moves nothing.
struct Prescription {
  int equation;
  double value;
};

System prescribedChain(std::vector<Prescription> prescriptions, int loadCases) {
  System s;
  s.equations = 6;
  s.loadCases = loadCases;
  s.build = [prescriptions, loadCases](FE_Solver& solver) {
    for (int k = 0; k < 5; ++k) solver.assembleMatrix(square({{1, -1}, {-1, 1}}), {k, k + 1});
    for (int c = 0; c < loadCases; ++c) solver.addToLoadVector(c, {1.0 + c / 6}, {c % 6});
    for (const Prescription& p : prescriptions) solver.setPrescribedValue(p.equation, p.value);
  };
  return s;
}

double chainClosedForm(int left, double a, double b, int node, int loadedNode, double load) {
  const int m = 5 - left;
  double u = a + (b - a) * (node - left) / m;
  if (loadedNode > left && loadedNode < 5) {
    const int i = std::min(node, loadedNode) - left, j = std::max(node, loadedNode) - left;
    u += load * i * (m - j) / m;
  }
  return u;
}

TEST(FE_Solvers, PrescribedValuesOverManyLoadCases) {
  struct Case {
    const char* name;
    std::vector<Prescription> prescriptions;  // in the order they are set
    int left;                                 // innermost prescribed node on the left
  };
  // 150 cases: more than one block of load cases in the sparse solve, the last one partial.
  const int loadCases = 150;
  const Case cases[] = {
      {"supports (zero values)", {{0, 0.0}, {5, 0.0}}, 0},
      {"settlements at both ends", {{0, 0.02}, {5, -0.035}}, 0},
      {"a support and a settlement", {{5, -0.035}, {0, 0.0}}, 0},
      // Node 1 first: its column's share goes to node 0, which is prescribed after it.
      {"two prescribed neighbours", {{1, 0.013}, {0, -0.004}, {5, 0.0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const System s = prescribedChain(c.prescriptions, loadCases);
    const FE_Matrix band = solveWith(FE_Solver::kBand, s);
    const FE_Matrix sparse = solveWith(FE_Solver::kSparse, s);
    ASSERT_EQ(sparse.getRows(), loadCases);
    double a = 0.0, b = 0.0;
    for (const Prescription& p : c.prescriptions) {
      if (p.equation == c.left) a = p.value;
      if (p.equation == 5) b = p.value;
    }
    for (int lc = 0; lc < loadCases; ++lc) {
      SCOPED_TRACE(lc);
      for (const Prescription& p : c.prescriptions) {
        EXPECT_EQ(sparse[lc][p.equation], p.value) << "exactly, also under a load";
        EXPECT_EQ(band[lc][p.equation], p.value);
      }
      for (int node = c.left; node <= 5; ++node) {
        const double expected = chainClosedForm(c.left, a, b, node, lc % 6, 1.0 + lc / 6);
        EXPECT_NEAR(sparse[lc][node], expected, 1e-12 * std::max(1.0, std::fabs(expected))) << node;
        EXPECT_NEAR(band[lc][node], expected, 1e-12 * std::max(1.0, std::fabs(expected))) << node;
      }
    }
  }
}

TEST(FE_SuperLUSolver, StorageRules) {
  FE_SuperLUSolver solver;
  solver.allocate(3, 1);
  solver.assembleMatrix(square({{1e-17, 2}, {1e-16, 3}}), {0, 1});
  EXPECT_EQ(solver.getStoredEntries(), 2);
  EXPECT_EQ(solver.getEntry(0, 0), 0.0);
  EXPECT_EQ(solver.getEntry(1, 0), 0.0);
  // +a and -a at one place leave a zero that is dropped before factorisation
  solver.assembleMatrix(square({{5, 1}, {1, 5}}), {0, 2});
  solver.assembleMatrix(square({{0, -1}, {-1, 0}}), {0, 2});
  solver.assembleMatrix(square({{4}}), {1});
  EXPECT_EQ(solver.getStoredEntries(), 6);
  solver.addToLoadVector(0, {7.0, 7.0}, {0, 1});
  FE_Result result;
  solver.solve(result);
  EXPECT_EQ(solver.getStoredEntries(), 4);
  // rows (5, 2, 0), (0, 7, 0), (0, 0, 5)
  EXPECT_NEAR(result.getSolution(0)[1], 1.0, 1e-15);
  EXPECT_NEAR(result.getSolution(0)[0], 1.0, 1e-15);
}

TEST(FE_SuperLUSolver, PrescribedRowAndColumnAreDecoupled) {
  FE_SuperLUSolver solver;
  solver.allocate(3, 2);
  solver.assembleMatrix(square({{4, -2, 1}, {-2, 6, -1}, {1, -1, 5}}), {0, 1, 2});
  solver.setPrescribedValue(1, 0.5);
  EXPECT_EQ(solver.getEntry(1, 1), 6.0) << "the diagonal keeps its assembled magnitude";
  for (int k : {0, 2}) {
    EXPECT_EQ(solver.getEntry(1, k), 0.0);
    EXPECT_EQ(solver.getEntry(k, 1), 0.0);
  }
  EXPECT_EQ(solver.getStoredEntries(), 5);
}

TEST(FE_SuperLUSolver, OneFactorisationForAllLoadCases) {
  FE_SuperLUSolver solver;
  solver.allocate(2, 3);
  solver.assembleMatrix(square({{2, -1}, {-1, 2}}), {0, 1});
  for (int lc = 0; lc < 3; ++lc) solver.addToLoadVector(lc, {1.0 + lc}, {0});
  FE_Result result;
  solver.prepareSolution(result);
  solver.solve(result);
  EXPECT_EQ(solver.getFactorisationCount(), 1);
  EXPECT_EQ(solver.getLastRightHandSides(), 3);
  for (int lc = 0; lc < 3; ++lc) {
    EXPECT_NEAR(result.getSolution(lc)[0], (1.0 + lc) * 2 / 3, 1e-14);
    EXPECT_NEAR(result.getSolution(lc)[1], (1.0 + lc) / 3, 1e-14);
  }
}

TEST(FE_BandSolver, BandwidthFromElementSpans) {
  struct Case {
    const char* name;
    int nodes;
    std::vector<std::pair<int, int>> bars;
    int bandwidth;
  };
  const Case cases[] = {{"one element", 2, {{0, 1}}, 12},
                        {"element from node 0 to node 5", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 5}}, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FE_Mesh mesh;
    std::vector<FE_Node*> nodes;
    for (int i = 0; i < c.nodes; ++i) nodes.push_back(mesh.createNode());
    for (auto [a, b] : c.bars) {
      auto bar = std::make_unique<fetest::TestBar>();
      bar->setNodes({nodes[a], nodes[b]});
      mesh.addElement(std::move(bar));
    }
    FE_BandSolver solver;
    solver.setNumEquations(mesh.determineNodalDOFs());
    solver.initialize(mesh, {});
    EXPECT_EQ(solver.getBandwidth(), c.bandwidth);
  }
}

TEST(FE_BandSolver, PrintAndSizeLimit) {
  FE_BandSolver solver(3, 2, 1);
  solver.assembleMatrix(square({{4, -1}, {-1, 4}}), {0, 1});
  solver.assembleMatrix(square({{2, -0.5}, {-0.5, 3}}), {1, 2});
  std::ostringstream os;
  solver.print(os);
  EXPECT_EQ(os.str(),
            "Solver system of equations: \n"
            "0.000000e+00  4.000000e+00  \n"
            "-1.000000e+00  6.000000e+00  \n"
            "-5.000000e-01  3.000000e+00  \n");
  EXPECT_THROW(solver.assembleMatrix(square({{1, 1}, {1, 1}}), {0, 2}), FE_Error) << "outside the band";
  try {
    FE_BandSolver huge(200000, 2000, 1);
    FAIL() << "a band of 3.2 GB was accepted";
  } catch (const FE_Error& e) {
    EXPECT_NE(std::string(e.what()).find("sparse solver"), std::string::npos);
  }
}

// A free frame member in space: six rigid-body modes, no support.
System freeMember() {
  System s;
  s.equations = 12;
  s.loadCases = 1;
  s.build = [](FE_Solver& solver) {
    solver.assembleMatrix(fetest::frameStiffness({0, 0, 0}, {10, 0, 0}, 1000, 400, 2, 3, 4, 5), range(0, 12));
    solver.addToLoadVector(0, {1.0}, {7});
  };
  return s;
}

// A penalty link of 1e14 to a ground spring of 1e3: sound, and the link node follows.
System penaltyBesideSoftSpring() {
  System s;
  s.equations = 2;
  s.loadCases = 1;
  s.build = [](FE_Solver& solver) {
    solver.assembleMatrix(square({{1e3}}), {0});
    solver.assembleMatrix(square({{1e14, -1e14}, {-1e14, 1e14}}), {0, 1});
    solver.addToLoadVector(0, {5.0}, {1});
  };
  return s;
}

TEST(FE_Solvers, RefuseUnsupportedButAcceptStiffPenalty) {
  for (int type : {FE_Solver::kBand, FE_Solver::kSparse}) {
    SCOPED_TRACE(type);
    EXPECT_THROW(solveWith(type, freeMember()), FE_SingularError);
    // Accepted; the penalty leaves about eps * 1e14 / 1e3 of relative accuracy.
    const FE_Matrix u = solveWith(type, penaltyBesideSoftSpring());
    EXPECT_NEAR(u[0][1], 5e-3, 1e-4 * 5e-3);
    EXPECT_NEAR(u[0][0], 5e-3, 1e-4 * 5e-3);
  }
}

// A concrete portal in kN and m: two columns on supports (one settles), a girder on a 1e12
// bearing spring at one column and a 1e14 link (or a second spring) at the other, four load
// cases.
System portal(bool rigidLink) {
  System s;
  s.equations = 7 * 6;
  s.loadCases = 4;
  s.build = [rigidLink](FE_Solver& solver) {
    const FE_Vector3D p[7] = {{0, 0, 0},  {0, 10, 0},  {20, 0, 0}, {20, 10, 0},
                              {0, 11, 0}, {20, 11, 0}, {10, 11, 0}};
    auto eq = [](int a, int b) {
      std::vector<int> v = range(6 * a, 6);
      const std::vector<int> w = range(6 * b, 6);
      v.insert(v.end(), w.begin(), w.end());
      return v;
    };
    auto tie = [&](int a, int b, double k) {
      FE_Matrix m(12, 12);
      for (int i = 0; i < 6; ++i) {
        m[i][i] = m[i + 6][i + 6] = k;
        m[i][i + 6] = m[i + 6][i] = -k;
      }
      solver.assembleMatrix(m, eq(a, b));
    };
    const double E = 3e7, G = 1.2e7;
    solver.assembleMatrix(fetest::frameStiffness(p[0], p[1], E, G, 1, 0.1, 0.1, 0.2, {1, 0, 0}), eq(0, 1));
    solver.assembleMatrix(fetest::frameStiffness(p[2], p[3], E, G, 1, 0.1, 0.1, 0.2, {1, 0, 0}), eq(2, 3));
    solver.assembleMatrix(fetest::frameStiffness(p[4], p[6], E, G, 2, 0.5, 0.8, 0.3), eq(4, 6));
    solver.assembleMatrix(fetest::frameStiffness(p[6], p[5], E, G, 2, 0.5, 0.8, 0.3), eq(6, 5));
    tie(1, 4, 1e12);
    tie(3, 5, rigidLink ? 1e14 : 1e12);
    solver.addToLoadVector(0, {-1000.0}, {6 * 6 + 1});
    solver.addToLoadVector(1, {500.0}, {6 * 4 + 0});
    solver.addToLoadVector(2, {300.0, 200.0}, {6 * 6 + 5, 6 * 6 + 2});
    for (int k = 0; k < 6; ++k) {
      solver.setPrescribedValue(k, 0.0);
      solver.setPrescribedValue(12 + k, k == 1 ? -0.001 : 0.0);
    }
  };
  return s;
}

TEST(FE_Solvers, PortalWithSpringsLinksAndSupports) {
  // A 1e14 link costs digits that depend on the elimination order (about eps * 1e14 against
  // the sway stiffness): the orders of the two solvers give 4e-9 and 7e-7 of the largest
  // displacement against a long-double reference.
  for (const bool rigidLink : {false, true}) {
    const double tolerance = rigidLink ? 1e-6 : 1e-8;
    SCOPED_TRACE(rigidLink ? "with link" : "springs only");
    const System s = portal(rigidLink);
    const FE_Matrix band = solveWith(FE_Solver::kBand, s);
    const FE_Matrix sparse = solveWith(FE_Solver::kSparse, s);
    for (int lc = 0; lc < s.loadCases; ++lc) {
      SCOPED_TRACE(lc);
      for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(band[lc][k], 0.0);
        EXPECT_EQ(sparse[lc][k], 0.0);
        EXPECT_EQ(band[lc][12 + k], k == 1 ? -0.001 : 0.0);
        EXPECT_EQ(sparse[lc][12 + k], k == 1 ? -0.001 : 0.0);
      }
      double largest = 0.0;
      for (int e = 0; e < s.equations; ++e) largest = std::max(largest, std::fabs(band[lc][e]));
      ASSERT_GT(largest, 0.0);
      for (int e = 0; e < s.equations; ++e) EXPECT_NEAR(band[lc][e], sparse[lc][e], tolerance * largest) << e;
    }
    // The settlement case alone moves the girder end down with its column.
    EXPECT_NEAR(band[3][6 * 5 + 1], band[3][6 * 3 + 1], 1e-9);
  }
}

}  // namespace
