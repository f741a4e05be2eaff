// Beams solved end to end through FE_Analysis and checked against beam theory.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_FrameElem.h"
#include "fe/FE_Material.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/FE_SuperLUSolver.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"

namespace fe_analysis_test {

// Absolute, and shared by displacements and forces. The largest value checked with it is 30, the
// support moment P L of the cantilever.
constexpr double kTol = 1e-9;
// Goes with the default E of Beam and the Izz of 1 on its section. A Beam built with another E, as
// the Temperature test does with 5000, cannot be checked against it.
constexpr double kEI = 1000.0;  // E = 1000, Izz = 1
constexpr double kSpan = 10.0;

// Beams along global x in the x-y plane (web vector global y), members of length 10 meshed
// into four elements by section positions 0, 2.5, 5, 7.5.
struct Beam {
  FE_Analysis fe;
  FE_LinElasticThermalMaterial* material;
  FE_CrossSectionBeam* section;
  // solver is 0 for the band solver and 1 for the sparse one.
  explicit Beam(int solver, double E = 1000, double A = 1) {
    fe.allocateSolver(solver);
    // The type number decides the class that is made, and the casts are unchecked: 1 has to yield
    // the thermal material here and 0 the beam section below. The names "0" and "S" reappear in
    // the text that FramePrintouts expects.
    material = static_cast<FE_LinElasticThermalMaterial*>(fe.createMaterial("0", 1));
    material->setEmodulus(E);
    material->setGmodulus(400);
    material->setTempCoeff(1e-5);
    section = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection("S", 0));
    section->setArea(A);
    section->setIZZ(1);
    section->setIYY(1);
    section->setTorsion(1);
  }
  FE_Node* node(const std::string& name, double x) {
    FE_Node* n = fe.createNode(name);
    n->setCoordinates(x, 0, 0);
    return n;
  }
  // The section stations are constants, so the two nodes have to lie 10 apart for four equal
  // elements to come out.
  ME_Frame* member(const std::string& name, FE_Node* a, FE_Node* b) {
    auto* m = static_cast<ME_Frame*>(fe.createMeta(name, 0));
    m->setNodes({a, b});
    m->setMaterial(material);
    const double web[3] = {0, 1, 0};
    m->setWebVector(web);
    // The section is added once per station because the list of sections pairs, entry by entry,
    // with the positions set after the loop.
    for (double x : {0.0, 2.5, 5.0, 7.5}) {
      m->addCrossSection(section);
      (void)x;
    }
    m->setSectionPositions({0.0, 2.5, 5.0, 7.5});
    return m;
  }
  // Flags of the six DOFs Ux..Rz (1 = held at 0).
  void support(FE_Node* n, std::vector<int> flags) {
    auto* c = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
    c->addNode(n);
    // Field 0 holds the translations and field 1 the rotations. The first list marks the
    // components concerned, the second gives their values. Nodal loads use the same layout: {0, 1,
    // 0}, {0, -3, 0} is a force of 3 downwards.
    c->addField(0, {flags[0], flags[1], flags[2]}, {0, 0, 0});
    c->addField(1, {flags[3], flags[4], flags[5]}, {0, 0, 0});
  }
  void fixed(FE_Node* n) { support(n, {1, 1, 1, 1, 1, 1}); }
  // Only Rz is free. Rx stays held because a beam free to spin about its own axis would have a
  // singular stiffness.
  void pinned(FE_Node* n) { support(n, {1, 1, 1, 1, 1, 0}); }
  // Ux is free as well, so a beam on rollers still needs one pinned or fixed node to hold it along
  // x.
  void roller(FE_Node* n) { support(n, {0, 1, 1, 1, 1, 0}); }
  // Stations count from the start of the member, not from the global origin: the second span of a
  // two-span beam begins at global x = 10 and is still loaded from 0 to kSpan.
  void uniform(FE_LoadCase* lc, ME_Frame* m, double wy) {
    FE_ElementLoad* l = lc->addElementLoad();
    l->setLoadType(FE_ElementLoad::kDistributedForce);
    l->addElement(m);
    l->setStartPoint({0, 0, 0});
    l->setEndPoint({kSpan, 0, 0});
    // The first three numbers are the intensity at the start point and the last three that at the
    // end point; equal triples make the load uniform.
    l->setMagnitudes({0, wy, 0, 0, wy, 0});
  }
  void point(FE_LoadCase* lc, ME_Frame* m, double x, double py) {
    FE_ElementLoad* l = lc->addElementLoad();
    l->setLoadType(FE_ElementLoad::kConcentrated);
    l->addElement(m);
    l->setStartPoint({x, 0, 0});
    // For a concentrated load the six numbers are three forces and then three moments at one
    // station, so no end point is set.
    l->setMagnitudes({0, py, 0, 0, 0, 0});
  }
  // lc counts the load cases in order of creation. Field 0 with k = 1 is Uy, field 1 with k = 2 is
  // Rz.
  double u(FE_Node* n, int lc, int field, int k) { return n->getFieldSolution(lc, field)[k]; }
  // Bending moment (sagging positive) at member x.
  double moment(ME_Frame* m, double x, int lc) {
    return m->calcResultantAtX({x, 0, 0}, {fe.getLoadCases()[lc].get()})[lc][5];
  }
};

// The parameter is the solver number handed to Beam, so each TEST_P below runs once per solver
// against the same expected numbers.
class FE_AnalysisBeams : public ::testing::TestWithParam<int> {};

TEST_P(FE_AnalysisBeams, CantileverTipLoad) {
  Beam b(GetParam());
  FE_Node* a = b.node("A", 0);
  FE_Node* tip = b.node("B", kSpan);
  ME_Frame* m = b.member("AB", a, tip);
  b.fixed(a);
  FE_NodalConstraint* load = b.fe.createLoadCase("0")->addNodalLoad();
  load->addNode(tip);
  load->addField(0, {0, 1, 0}, {0, -3, 0});
  b.fe.analyze();
  const double P = 3;
  EXPECT_NEAR(b.u(tip, 0, 0, 1), -P * 1000 / (3 * kEI), kTol);  // PL^3 / 3EI = 1
  EXPECT_NEAR(b.u(tip, 0, 1, 2), -P * 100 / (2 * kEI), kTol);   // PL^2 / 2EI = 0.15
  // One row per load case; columns 0 to 5 are Fx to Mz at the member start, 6 to 11 the same at
  // its end. They are forces acting on the member, so the tip load of -3 gives +3 and +30 at the
  // support.
  const FE_Matrix e = m->getEndForces();
  EXPECT_NEAR(e[0][5], P * kSpan, kTol);
  EXPECT_NEAR(e[0][1], P, kTol);
  // A held DOF has to come back as exactly the prescribed 0, without a rounding residue.
  EXPECT_EQ(b.u(a, 0, 0, 1), 0.0);
}

TEST_P(FE_AnalysisBeams, FixedEndsUniformLoad) {
  Beam b(GetParam());
  FE_Node* a = b.node("A", 0);
  FE_Node* c = b.node("B", kSpan);
  ME_Frame* m = b.member("AB", a, c);
  b.fixed(a);
  b.fixed(c);
  b.uniform(b.fe.createLoadCase("0"), m, -1.2);
  b.fe.analyze();
  const double w = 1.2, L = kSpan;
  const FE_Matrix e = m->getEndForces();
  // With w = 1.2 and L = 10 the end moments are +10 and -10 and both shears +6. The moments differ
  // in sign because they act on opposite ends of the member; the bending moment at both supports
  // is the same.
  EXPECT_NEAR(e[0][5], w * L * L / 12, kTol);
  EXPECT_NEAR(e[0][11], -w * L * L / 12, kTol);
  EXPECT_NEAR(e[0][1], w * L / 2, kTol);
  EXPECT_NEAR(e[0][7], w * L / 2, kTol);
  // the meshing node at midspan carries w L^4 / 384 EI = 0.03125
  const FE_Node* mid = nullptr;
  // Nodes made by meshing have an empty name, which sets them apart from A and B. The exact
  // comparison relies on the section position 5.0 reaching the node unrounded.
  for (const auto& n : b.fe.getMesh().getNodes())
    if (n->getName().empty() && n->getCoordinates().x == 5.0) mid = n.get();
  ASSERT_NE(mid, nullptr);
  EXPECT_NEAR(mid->getFieldSolution(0, 0)[1], -w * L * L * L * L / (384 * kEI), kTol);
  // Station 5 is an element joint and is read a hair before it. That does not show here, since the
  // shear is zero at midspan and the moment, 5, is at its peak.
  EXPECT_NEAR(b.moment(m, 5.0, 0), w * L * L / 24, kTol);
}

TEST_P(FE_AnalysisBeams, TwoSpansUniformLoad) {
  Beam b(GetParam());
  FE_Node* a = b.node("A", 0);
  FE_Node* mid = b.node("B", kSpan);
  FE_Node* c = b.node("C", 2 * kSpan);
  ME_Frame* left = b.member("AB", a, mid);
  ME_Frame* right = b.member("BC", mid, c);
  b.pinned(a);
  b.roller(mid);
  b.roller(c);
  FE_LoadCase* lc = b.fe.createLoadCase("0");
  b.uniform(lc, left, -1);
  b.uniform(lc, right, -1);
  b.fe.analyze();
  const FE_Matrix l = left->getEndForces(), r = right->getEndForces();
  // Closed forms for w = 1 and L = 10: 3wL/8 = 3.75 at each outer support.
  EXPECT_NEAR(l[0][1], 3.75, kTol);
  // The middle reaction is put together from the members that meet there: 6.25 at the end of the
  // left one and 6.25 at the start of the right one give 10wL/8 = 12.5.
  EXPECT_NEAR(l[0][7] + r[0][1], 12.5, kTol);
  EXPECT_NEAR(r[0][7], 3.75, kTol);
  EXPECT_NEAR(-r[0][5], -12.5, kTol);  // moment over the middle support
  // Equal and opposite to the moment at the start of the right member, because the roller leaves
  // Rz free and takes no moment itself.
  EXPECT_NEAR(l[0][11], -12.5, kTol);
  // At an element joint the member reads just before it, at 5 - 2e-8: M = 3.75 x - x^2 / 2.
  const double x = 5.0 - 2e-8;
  // The small offset has to be in the expected value: the shear at 5 is 3.75 - 5 = -1.25, so 2e-8
  // of length shifts the moment of 6.25 by 2.5e-8, more than kTol.
  EXPECT_NEAR(b.moment(left, 5.0, 0), 3.75 * x - x * x / 2, kTol);
  // Station 4 lies inside an element, so no offset applies: 15 - 8 = 7.
  EXPECT_NEAR(b.moment(left, 4.0, 0), 3.75 * 4 - 8, kTol);
}

TEST_P(FE_AnalysisBeams, Temperature) {
  // E 5000, A 4, alpha 1e-5, a rise of 1: restrained force -EA alpha dT = -0.2; free, 1e-4.
  for (bool restrained : {true, false}) {
    SCOPED_TRACE(restrained ? "restrained" : "free end");
    Beam b(GetParam(), 5000, 4);
    FE_Node* a = b.node("A", 0);
    FE_Node* c = b.node("B", kSpan);
    ME_Frame* m = b.member("AB", a, c);
    b.fixed(a);
    if (restrained) b.fixed(c);
    FE_BodyTemperature* t = b.fe.createLoadCase("0")->addBodyTemperature();
    t->setMagnitude(1);
    t->setDirection({1, 0, 0});
    b.fe.analyze();
    if (restrained) {
      // The support pushes the start of the member in +x, so the end force is +0.2; negated, it is
      // the axial force with tension positive.
      EXPECT_NEAR(-m->getEndForces()[0][0], -0.2, kTol);
      // The resultant inside the member already counts tension as positive and is compared without
      // a change of sign.
      EXPECT_NEAR(m->calcResultantAtX({3.0, 0, 0}, {b.fe.getLoadCases()[0].get()})[0][0], -0.2, kTol);
    } else {
      EXPECT_NEAR(b.u(c, 0, 0, 0), 1e-4, kTol);
      // The end force is the stiffness times the displacements less the equivalent load. If the
      // thermal load were not taken off, a freely expanding member would report 0.2 here instead
      // of nothing.
      EXPECT_NEAR(m->getEndForces()[0][0], 0.0, kTol);
    }
  }
}

TEST_P(FE_AnalysisBeams, ReleasedEndMoment) {
  Beam b(GetParam());
  FE_Node* a = b.node("A", 0);
  FE_Node* c = b.node("B", kSpan);
  ME_Frame* m = b.member("AB", a, c);
  b.fixed(a);
  b.fixed(c);
  FE_ForceRelease* release = b.fe.createForceRelease();
  // The release is given for the whole member but may act only at its true start. A hinge at the
  // start of each of the four elements would turn the beam into a mechanism.
  release->addMetaElement(m);
  std::vector<bool> flags(12, false);
  flags[5] = true;  // Mz at the member start
  // The flags and magnitudes run over the twelve end forces in the order of getEndForces. A
  // magnitude of 0 means the released end carries no moment at all.
  release->setRelease(flags, std::vector<double>(12, 0.0));
  b.uniform(b.fe.createLoadCase("0"), m, -1.2);
  b.fe.analyze();
  const FE_Matrix e = m->getEndForces();
  EXPECT_NEAR(e[0][5], 0.0, kTol);
  EXPECT_NEAR(e[0][11], -15.0, kTol);  // wL^2/8
  EXPECT_NEAR(e[0][1], 4.5, kTol);     // 3wL/8
  EXPECT_NEAR(e[0][7], 7.5, kTol);     // 5wL/8
  auto* first = static_cast<FE_FrameElem*>(m->getFirstElement());
  // Node A is fixed and does not rotate. The 0.025 is the rotation of the member end on the other
  // side of the release, which no node holds and which has to be recovered from the condensed
  // stiffness.
  const std::vector<double> local = first->localDisplacements(0, first->getElementSolution(0));
  EXPECT_NEAR(local[5], -1.2 * 1000 / (48 * kEI), kTol);  // wL^3 / 48EI = 0.025
}

TEST_P(FE_AnalysisBeams, InfluenceOfUnitLoadsOnTwoSpans) {
  Beam b(GetParam());
  FE_Node* a = b.node("A", 0);
  FE_Node* mid = b.node("B", kSpan);
  FE_Node* c = b.node("C", 2 * kSpan);
  ME_Frame* left = b.member("AB", a, mid);
  ME_Frame* right = b.member("BC", mid, c);
  b.pinned(a);
  b.roller(mid);
  b.roller(c);
  const double positions[] = {2.5, 5.0, 7.5};
  // One load case per position, so row lc belongs to positions[lc]. All three positions fall on
  // element joints, where the load must be taken up by one neighbour only: counted twice or
  // dropped, the results would double or vanish.
  for (double x : positions) b.point(b.fe.createLoadCase(std::to_string(x)), left, x, -1.0);
  b.fe.analyze();
  const double L = kSpan;
  const FE_Matrix l = left->getEndForces(), r = right->getEndForces();
  for (int lc = 0; lc < 3; ++lc) {
    const double x = positions[lc];
    SCOPED_TRACE(x);
    EXPECT_NEAR(l[lc][11], -x * (L * L - x * x) / (4 * L * L), kTol);
    EXPECT_NEAR(l[lc][7] + r[lc][1], x * (3 * L * L - x * x) / (2 * L * L * L), kTol);
  }
  EXPECT_NEAR(l[0][11], -0.5859375, kTol);
  // For x = 5 the formula above reads 5 * (100 - 25) / 400 = 0.9375.
  EXPECT_NEAR(l[1][11], -0.9375, kTol);
  EXPECT_NEAR(l[2][11], -0.8203125, kTol);
  EXPECT_NEAR(l[1][7] + r[1][1], 0.6875, kTol);
  // The cast gives null for the band solver, which skips these counts. The stiffness is the same
  // for all load cases, so one factorisation has to serve three right-hand sides.
  if (auto* sparse = dynamic_cast<FE_SuperLUSolver*>(b.fe.getSolver())) {
    EXPECT_EQ(sparse->getFactorisationCount(), 1);
    EXPECT_EQ(sparse->getLastRightHandSides(), 3);
  }
}

TEST_P(FE_AnalysisBeams, UnsupportedModelIsUnstable) {
  Beam b(GetParam());
  ME_Frame* m = b.member("AB", b.node("A", 0), b.node("B", kSpan));
  // A load but no support: the rigid motions of the beam cost no energy and the stiffness is
  // singular.
  b.uniform(b.fe.createLoadCase("0"), m, -1);
  try {
    b.fe.analyze();
    FAIL() << "an unsupported beam was solved";
  } catch (const FE_Error& e) {
    EXPECT_NE(std::string(e.what()).find("unstable or insufficiently supported"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("direction"), std::string::npos) << e.what();
  }
}

// The names have to differ between parameters. A third solver number would also be called "sparse"
// here, and GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(BothSolvers, FE_AnalysisBeams, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "band" : "sparse"; });

TEST(FE_Analysis, RefusesBadMembers) {
  struct Case {
    const char* name;
    // Has to name its member M, because the loop looks for "member M" in the message. No case adds
    // supports, so the refusal must come from the check of the member rather than from a failed
    // solve.
    std::function<void(Beam&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"coincident nodes", [](Beam& b) { b.member("M", b.node("A", 0), b.node("B", 0)); }, "coincident"},
      {"web along the member",
       [](Beam& b) {
         ME_Frame* m = b.member("M", b.node("A", 0), b.node("B", 10));
         const double web[3] = {2, 0, 0};
         // Twice the direction of the member axis: it leaves no part across the axis from which a
         // local y could be formed.
         m->setWebVector(web);
       },
       "web vector"},
      {"zero web",
       [](Beam& b) {
         ME_Frame* m = b.member("M", b.node("A", 0), b.node("B", 10));
         const double web[3] = {0, 0, 0};
         m->setWebVector(web);
       },
       "web vector"},
      {"no sections",
       [](Beam& b) {
         auto* m = static_cast<ME_Frame*>(b.fe.createMeta("M", 0));
         m->setNodes({b.node("A", 0), b.node("B", 10)});
         m->setMaterial(b.material);
         const double web[3] = {0, 1, 0};
         m->setWebVector(web);
       },
       "cross section"},
      {"parallel spring axes",
       [](Beam& b) {
         auto* s = static_cast<ME_Spring*>(b.fe.createMeta("M", 3));
         s->setNodes({b.node("A", 0), b.node("B", 1)});
         s->setAxis1({1, 0, 0});
         // Opposite in sign and twice as long as axis 1, so the check has to see parallel axes
         // whatever their sense or length.
         s->setAxis2({-2, 0, 0});
         s->setStiffness(FE_Matrix(6, 6));
       },
       "spring axes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Beam b(1);
    c.spoil(b);
    try {
      b.fe.analyze();
      FAIL() << "accepted";
    } catch (const FE_Error& e) {
      EXPECT_NE(std::string(e.what()).find("member M"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  FE_Analysis fe;
  EXPECT_THROW(fe.allocateSolver(2), FE_Error);
  std::ostringstream log;
  // Diverts the diagnostics into log. They arrive without line ends, so the expected text below is
  // the two messages run together.
  FE_DiagnosticCapture capture(log);
  EXPECT_EQ(fe.createMaterial("m", 5), nullptr);
  EXPECT_EQ(fe.createCrossSection("s", 7), nullptr);
  // Type 1 gives null without a message, unlike 7; the log compared below has no entry for it.
  EXPECT_EQ(fe.createCrossSection("plate", 1), nullptr);
  EXPECT_EQ(log.str(),
            "FE_Analysis::createMaterial -- unknown material type = 5"
            "FE_Analysis::createCrossSection -- unknown cross section type = 7");
  // A refused material leaves nothing behind under its name.
  EXPECT_EQ(fe.getMaterial("m"), nullptr);
}

TEST(FE_Analysis, MeshingAndPrintout) {
  Beam b(1);
  FE_Node* a = b.node("A", 0);
  FE_Node* c = b.node("B", 12);
  auto* m = static_cast<ME_Frame*>(b.fe.createMeta("M", 0));
  m->setNodes({a, c});
  m->setMaterial(b.material);
  const double web[3] = {0, 1, 0};
  m->setWebVector(web);
  auto* s2 = static_cast<FE_CrossSectionBeam*>(b.fe.createCrossSection("S2", 0));
  auto* s3 = static_cast<FE_CrossSectionBeam*>(b.fe.createCrossSection("S3", 0));
  for (auto* s : {s2, s3}) {
    s->setArea(1);
    s->setIZZ(1);
    s->setIYY(1);
    s->setTorsion(1);
  }
  m->addCrossSection(b.section);
  m->addCrossSection(s2);
  m->addCrossSection(s3);
  // The member is 12 long, so the elements run 0 to 5, 5 to 10 and 10 to 12.
  m->setSectionPositions({0, 5, 10});
  std::vector<double> callbacks;
  // Called while analyze meshes the member, for stations between two given sections; it has to
  // fill in the section it is handed.
  b.fe.setSectionCallback([&](ME_Frame* meta, double x, FE_CrossSectionBeam* s) {
    EXPECT_EQ(meta, m);
    callbacks.push_back(x);
    s->setArea(1);
    s->setIZZ(1);
    s->setIYY(1);
    s->setTorsion(1);
  });
  b.fixed(a);
  b.fixed(c);
  // Carries no load, but gives the printout a load case to report.
  b.fe.createLoadCase("0");
  b.fe.analyze();
  ASSERT_EQ(m->getElements().size(), 3u);
  // An element between two sections holds five sets, at its quarter points, even though all
  // sections here have equal values. Past the last position there is nothing to vary towards, so
  // one set is enough.
  const std::size_t sets[] = {5, 5, 1};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(static_cast<FE_FrameElem*>(m->getElements()[i])->getSectionSets().size(), sets[i]);
  // Only the inner quarter points are asked for; the ends, 0, 5 and 10, come from the given
  // sections.
  EXPECT_EQ(callbacks, (std::vector<double>{1.25, 2.5, 3.75, 6.25, 7.5, 8.75}));
  std::ostringstream os;
  b.fe.printResults(os);
  const std::string text = os.str();
  // rfind limited to position 0 tests that the text begins with this heading.
  EXPECT_EQ(text.rfind("Results of Analysis\n-------------------------------------\n\n NODE : A\n", 0), 0u);
  // The nodes added by meshing have no name and must not be printed.
  EXPECT_EQ(text.find(" NODE : \n"), std::string::npos);
  EXPECT_NE(text.find(" Meta ID   = M\n Load Case: 0\n   initial node : A\n"), std::string::npos);
}

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(FE_Analysis, PrintoutIgnoresTheStreamLocale) {
  Beam b(1);
  FE_Node* a = b.node("A", 0);
  FE_Node* c = b.node("B", kSpan);
  b.member("AB", a, c);
  b.fixed(a);
  FE_NodalConstraint* load = b.fe.createLoadCase("0")->addNodalLoad();
  load->addNode(c);
  // Stretches the bar by P L / EA = 2.5 * 10 / 1000 = 0.025, a number with a decimal point to look
  // for.
  load->addField(0, {1, 0, 0}, {2.5, 0, 0});
  b.fe.analyze();
  std::ostringstream os;
  // The locale takes ownership of the facet, so nothing has to delete it.
  os.imbue(std::locale(std::locale::classic(), new CommaDecimal));
  b.fe.printResults(os);
  EXPECT_NE(os.str().find("x displacement = 0.025"), std::string::npos) << os.str().substr(0, 600);
  os << 0.5;
  EXPECT_EQ(os.str().substr(os.str().size() - 3), "0,5") << "the caller's locale is restored";
}

TEST(FE_FrameElem, ResultantAtTheEndIsTheTerminalEndForce) {
  Beam b(1);
  FE_Node* a = b.node("A", 0);
  FE_Node* c = b.node("B", kSpan);
  ME_Frame* m = b.member("AB", a, c);
  b.fixed(a);
  b.fixed(c);
  FE_LoadCase* lc = b.fe.createLoadCase("0");
  b.uniform(lc, m, -1.2);
  // Station 8 lies in the last element, 7.5 to 10, so its end resultant has to take in a point
  // load as well as the two spread loads.
  b.point(lc, m, 8.0, -2.0);
  FE_BodyForce* g = lc->addBodyForce();
  g->setMagnitude(0.3);
  g->setDirection({0, -1, 0});
  b.material->setDensity(2.0);
  b.fe.analyze();
  auto* last = static_cast<FE_FrameElem*>(m->getLastElement());
  FE_Matrix r;
  // The station is measured along the member, so the last element is asked at 10 and not at its
  // own length of 2.5.
  last->calcResultantAtX({kSpan, 0, 0}, r, {lc});
  const std::vector<double> e = last->getResultRow(0);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r[0][k], e[6 + k], 1e-9) << k;
  auto* first = static_cast<FE_FrameElem*>(m->getFirstElement());
  first->calcResultantAtX({0, 0, 0}, r, {lc});
  const std::vector<double> s = first->getResultRow(0);
  // At the start the section faces the other way, so the resultant is the end force with its sign
  // turned; at the end the two agree directly.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r[0][k], -s[k], 1e-9) << k;
}

TEST(FE_Analysis, FramePrintouts) {
  Beam b(1);
  FE_Node* a = b.node("A", 0);
  FE_Node* tip = b.node("B", kSpan);
  ME_Frame* m = b.member("AB", a, tip);
  b.fixed(a);
  FE_NodalConstraint* load = b.fe.createLoadCase("0")->addNodalLoad();
  load->addNode(tip);
  load->addField(0, {0, 1, 0}, {0, -3, 0});
  b.fe.analyze();
  EXPECT_THROW(b.fe.analyze(), FE_Error) << "meshing twice would double the model";
  std::ostringstream meta;
  // Five stations are expected although four were set: the end of the member, 10, is listed too.
  m->print(meta);
  EXPECT_EQ(meta.str(),
            " Meta: AB\n"
            "   elemType_       = FRAME\n"
            "   material ID     = 0\n"
            "   node IDs        =    A   B\n"
            "   Sets of cross sectional properties \n"
            "     Cross Section : S at location : 0\n"
            "     Cross Section : S at location : 2.5\n"
            "     Cross Section : S at location : 5\n"
            "     Cross Section : S at location : 7.5\n"
            "     Cross Section : S at location : 10\n"
            "\n"
            "   webVector_      =  {  0  1  0  }\n"
            "\n");
  // Numbers in the stream's own format: a fixed format set by the caller holds.
  std::ostringstream last;
  last << std::fixed << std::setprecision(3);
  // The last element starts 2.5 from the tip, hence Mz = 3 * 2.5 = 7.5. The zeros carry no minus
  // sign, so even a tiny negative residue, printed as -0.000, would fail the comparison.
  m->getLastElement()->printResults(last);
  EXPECT_EQ(last.str(),
            " globalElemID_   = 0\n"
            " Load Case: 0\n"
            "   initial node : 0\n"
            "       Fx = 0.000\n"
            "       Fy = 3.000\n"
            "       Fz = 0.000\n"
            "       Mx = 0.000\n"
            "       My = 0.000\n"
            "       Mz = 7.500\n"
            "   terminal node : 1\n"
            "       Fx = 0.000\n"
            "       Fy = -3.000\n"
            "       Fz = 0.000\n"
            "       Mx = 0.000\n"
            "       My = 0.000\n"
            "       Mz = 0.000\n"
            "\n");
}

TEST(FE_Analysis, TaperedCantileverAgainstVirtualWork) {
  // Izz = 1 + x / 10 along a cantilever of 10, E = 1000, tip load 1: by virtual work the tip
  // deflection is L^3 / (E I0) (4 ln 2 - 2.5). Cubic shape functions are not exact on a varying
  // section: one tapered element comes within 2 %, four within 0.1 %.
  std::vector<double> deflections;
  for (int pieces : {1, 4}) {
    Beam b(1);
    FE_Node* a = b.node("A", 0);
    FE_Node* tip = b.node("B", kSpan);
    auto* m = static_cast<ME_Frame*>(b.fe.createMeta("M", 0));
    m->setNodes({a, tip});
    m->setMaterial(b.material);
    const double web[3] = {0, 1, 0};
    m->setWebVector(web);
    std::vector<double> positions;
    // Runs up to and including the far end, so that the last piece tapers as well. A position at
    // the end adds no element: 4 pieces have 5 positions.
    for (int k = 0; k <= pieces; ++k) {
      const double x = kSpan * k / pieces;
      auto* s = static_cast<FE_CrossSectionBeam*>(b.fe.createCrossSection("T" + std::to_string(k), 0));
      s->setArea(1);
      s->setIZZ(1 + x / kSpan);
      s->setIYY(1);
      s->setTorsion(1);
      m->addCrossSection(s);
      positions.push_back(x);
    }
    m->setSectionPositions(positions);
    // Has to follow the same law as the sections above. For one piece it is asked at 2.5, 5 and
    // 7.5 and gives Izz 1.25, 1.5 and 1.75.
    b.fe.setSectionCallback([](ME_Frame*, double x, FE_CrossSectionBeam* s) {
      s->setArea(1);
      s->setIZZ(1 + x / kSpan);
      s->setIYY(1);
      s->setTorsion(1);
    });
    b.fixed(a);
    FE_NodalConstraint* load = b.fe.createLoadCase("0")->addNodalLoad();
    load->addNode(tip);
    load->addField(0, {0, 1, 0}, {0, -1, 0});
    b.fe.analyze();
    EXPECT_EQ(m->getElements().size(), static_cast<std::size_t>(pieces));
    deflections.push_back(-b.u(tip, 0, 0, 1));
  }
  // About 0.2726, so the tolerances below are some 0.0055 and 0.00027.
  const double exact = 1000.0 / 1000.0 * (4 * std::log(2.0) - 2.5);
  EXPECT_NEAR(deflections[0], exact, 0.02 * exact);
  EXPECT_NEAR(deflections[1], exact, 0.001 * exact);
  EXPECT_LT(std::fabs(deflections[1] - exact), std::fabs(deflections[0] - exact));
}

TEST(FE_Analysis, LinkPrintout) {
  Beam b(1);
  auto* link = b.fe.createMeta("L1", 2);
  link->setNodes({b.node("A", 0), b.node("B", 1)});
  std::ostringstream os;
  // Printed without an analysis, since a link has no results to wait for.
  link->printResults(os);
  EXPECT_EQ(os.str(), " Penalty Link   = L1 is a Link Element, therefore there are no element results\n\n");
  FE_Element* e = b.fe.getMesh().createElement(2);
  e->setGlobalElemID(7);
  std::ostringstream es;
  e->printResults(es);
  EXPECT_EQ(es.str(), " globalElemID_   = 7 is a Link Element, therefore there are no element results\n\n");
}

}  // namespace fe_analysis_test
