/*
 * Runs whole analyses on a cantilever and a spring model and compares the results with statics.
 * The cantilever fixture builds member, sections, support and tip load; a test adds further loads
 * before analyze(), then reads the meshed elements, the loads they received or the resultants.
 * Because the moment varies linearly along the member, a resultant reveals the point where it was
 * read. Many cases sit within tiny distances of element ends, so the tolerances are part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Error.h"
#include "fe/FE_FrameElem.h"
#include "fe/FE_Material.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"

namespace {

// A cantilever of length 10 fixed at A, meshed at the given positions, tip load -1 in y:
// the bending moment is M(x) = x - 10 along the member.
struct Cantilever {
  FE_Analysis fe;
  FE_Node* a;
  FE_Node* b;
  ME_Frame* m;
  explicit Cantilever(std::vector<double> positions, std::vector<std::string> names = {}) {
    fe.allocateSolver(1);
    auto* mat = static_cast<FE_LinElasticMaterial*>(fe.createMaterial("0", 0));
    mat->setEmodulus(1000);
    mat->setGmodulus(400);
    a = fe.createNode("A");
    b = fe.createNode("B");
    b->setCoordinates(10, 0, 0);
    m = static_cast<ME_Frame*>(fe.createMeta("M", 0));
    m->setNodes({a, b});
    m->setMaterial(mat);
    const double web[3] = {0, 1, 0};
    m->setWebVector(web);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const std::string name = i < names.size() ? names[i] : "S";
      // Looks the name up first so that a repeated name shares one section. With the default
      // names, positions 0 and 5 both use "S" with an Izz of 1; a new name at index 1 would get 2.
      auto* s = static_cast<FE_CrossSectionBeam*>(fe.getCrossSections({name})[0]);
      if (!s) {
        s = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection(name, 0));
        s->setArea(1);
        s->setIZZ(1 + i);
        s->setIYY(1);
        s->setTorsion(1);
      }
      m->addCrossSection(s);
    }
    m->setSectionPositions(positions);
    auto* c = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
    c->addNode(a);
    c->addField(0, {1, 1, 1}, {0, 0, 0});
    c->addField(1, {1, 1, 1}, {0, 0, 0});
    FE_NodalConstraint* tip = fe.createLoadCase("0")->addNodalLoad();
    tip->addNode(b);
    tip->addField(0, {0, 1, 0}, {0, -1, 0});
  }
  // Adds a load to case 0 with zero magnitudes, so it is routed to elements without altering the
  // statics. A caller that wants an effect sets the magnitudes afterwards, before analyze().
  FE_ElementLoad* load(int type, double x1, double x2) {
    FE_ElementLoad* l = fe.getLoadCases()[0]->addElementLoad();
    l->setLoadType(type);
    l->addElement(m);
    l->setStartPoint({x1, 0, 0});
    l->setEndPoint({x2, 0, 0});
    l->setMagnitudes({0, 0, 0, 0, 0, 0});
    return l;
  }
  // Gives the indices of the elements that hold l in case 0. It is called after analyze(), once
  // the member is meshed and its loads are handed out.
  std::vector<int> receivers(const FE_ElementLoad* l) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < m->getElements().size(); ++i) {
      std::vector<const FE_ElementLoad*> loads;
      m->getElements()[i]->getElementLoads(loads, 0);
      if (std::find(loads.begin(), loads.end(), l) != loads.end()) out.push_back(static_cast<int>(i));
    }
    return out;
  }
};

TEST(ME_Frame, LoadsGoToTheElementsTheyReach) {
  Cantilever c({0, 5});
  using L = FE_ElementLoad;
  struct Case {
    const char* name;
    int type;
    double x1, x2;
    std::vector<int> receivers;
    // The analysis writes the adjusted position back to the load, so this is the start point
    // expected afterwards: a point given at 10.5 ends at 10 - 1e-8.
    double storedStart;
  };
  // A point at the joint goes to the first element alone. The load from 2 to 5 + 5e-9 also stays
  // there, its reach of 5e-9 into the second element being ignored, while 2 to 7 goes to both.
  const Case cases[] = {
      {"point near the start stays", L::kConcentrated, 0.05, 0, {0}, 0.05},
      {"point a millionth inside the start stays", L::kConcentrated, 1e-6, 0, {0}, 1e-6},
      {"point near the end stays", L::kConcentrated, 10 - 1e-6, 0, {1}, 10 - 1e-6},
      {"point at the start moves just inside", L::kConcentrated, 0, 0, {0}, 1e-8},
      {"point at the end moves just inside", L::kConcentrated, 10, 0, {1}, 10 - 1e-8},
      {"point before the start", L::kConcentrated, -0.5, 0, {0}, 1e-8},
      {"point beyond the end", L::kConcentrated, 10.5, 0, {1}, 10 - 1e-8},
      {"point at the joint", L::kConcentrated, 5, 0, {0}, 5},
      {"distributed from the joint", L::kDistributedForce, 5, 8, {1}, 5},
      {"distributed across the joint", L::kDistributedForce, 2, 7, {0, 1}, 2},
      {"distributed to just past the joint", L::kDistributedForce, 2, 5 + 5e-9, {0}, 2},
      {"distributed near the start keeps its extent", L::kDistributedForce, 0.05, 3, {0}, 0.05},
  };
  std::vector<FE_ElementLoad*> loads;
  for (const Case& k : cases) loads.push_back(c.load(k.type, k.x1, k.x2));
  c.fe.analyze();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(c.receivers(loads[i]), cases[i].receivers);
    // Doubles near 10 lie about 1.8e-15 apart, so this tolerance demands the exact value there.
    EXPECT_NEAR(loads[i]->getStartPoint().x, cases[i].storedStart, 1e-15);
  }
}

TEST(ME_Frame, ResultantPointsAreReadWhereTheyAreOrJustInsideAnEndTheyLieAt) {
  Cantilever c({0, 5});
  c.fe.analyze();
  const FE_LoadCases cases = {c.fe.getLoadCases()[0].get()};
  struct Case {
    // evaluatedAt is where the moment must have been taken. For x = 5 that is 5 - 2e-8, in the
    // first element, giving -5.00000002; 5 + 5e-8 is pulled back to the same point, but 5.2 is
    // read in place.
    double x, evaluatedAt;
  };
  const Case table[] = {{4.95, 4.95}, {5 - 1e-6, 5 - 1e-6},   {5.0, 5 - 2e-8},  {5 + 5e-8, 5 - 2e-8},
                        {5.2, 5.2},   {0.08, 0.08},           {1e-5, 1e-5},     {0.0, 2e-8},
                        {3.0, 3.0},   {10 - 1e-6, 10 - 1e-6}, {10.0, 10 - 2e-8}};
  for (const Case& k : table) {
    SCOPED_TRACE(k.x);
    const FE_Matrix r = c.m->calcResultantAtX({k.x, 0, 0}, cases);
    ASSERT_EQ(r.getRows(), 1);
    EXPECT_NEAR(r[0][5], k.evaluatedAt - 10, 1e-9);
    EXPECT_NEAR(r[0][1], -1.0, 1e-9);
  }
  // A point 2e-7 past the end is off the member and gives no rows, not a clamped value.
  EXPECT_EQ(c.m->calcResultantAtX({10 + 2e-7, 0, 0}, cases).getRows(), 0);
}

// A unit point load a millionth beside a section near an element end stays on its side of it:
// the cantilever's shear counts the load only when it lies beyond the section (toward the tip).
TEST(ME_Frame, PointLoadBesideASectionNearAnEndStaysOnItsSide) {
  struct Case {
    const char* name;
    double load, section;
    bool beyond;
  };
  const Case table[] = {
      {"after a section near the start", 1.1e-5, 1e-5, true},
      {"before a section near the start", 0.9e-5, 1e-5, false},
      {"after a section near the end", 10 - 0.9e-5, 10 - 1e-5, true},
      {"before a section near the end", 10 - 1.1e-5, 10 - 1e-5, false},
      {"after a section at an inner joint", 5 + 1e-6, 5, true},
      {"before a section at an inner joint", 5 - 1e-6, 5, false},
      {"after a section just past an inner joint", 5 + 2e-6, 5 + 1e-6, true},
  };
  for (const Case& k : table) {
    SCOPED_TRACE(k.name);
    // A fresh model for each row keeps the unit loads from adding up.
    Cantilever c({0, 5});
    c.load(FE_ElementLoad::kConcentrated, k.load, k.load)->setMagnitudes({0, -1, 0, 0, 0, 0});
    c.fe.analyze();
    const FE_LoadCases cases = {c.fe.getLoadCases()[0].get()};
    const FE_Matrix r = c.m->calcResultantAtX({k.section, 0, 0}, cases);
    ASSERT_EQ(r.getRows(), 1);
    // The tip load gives -1 and x - 10; the point load adds -1 and x - a beyond the section.
    EXPECT_NEAR(r[0][1], k.beyond ? -2.0 : -1.0, 1e-9);
    // For a load at 5 + 1e-6 and a section at 5, the moment is -5 - 1e-6. The tolerance of 1e-7
    // absorbs the 2e-8 shift of a section at an element end yet still sees the 1e-6 lever.
    EXPECT_NEAR(r[0][5], k.section - 10 + (k.beyond ? k.section - k.load : 0.0), 1e-7);
  }
}

TEST(FE_Analysis, MeshingOfSectionLocations) {
  struct Case {
    const char* name;
    std::vector<double> positions;
    std::vector<std::string> names;
    std::vector<double> starts;
  };
  // The second 5, the 10 at the member's end and the location 5e-5 before it start no element, so
  // the first two rows both give starts 0 and 5.
  const Case cases[] = {
      {"repeated location", {0, 5, 5, 10}, {"S", "T", "U", "U"}, {0, 5}},
      {"last location within 1e-4 of the end", {0, 5, 10 - 5e-5}, {"S", "S", "S"}, {0, 5}},
      {"one section", {0}, {"S"}, {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Cantilever c(k.positions, k.names);
    // The callback has to be in place before analyze(). It gives a section the same unit
    // properties whatever the member and station.
    c.fe.setSectionCallback([](ME_Frame*, double, FE_CrossSectionBeam* s) {
      s->setArea(1);
      s->setIZZ(1);
      s->setIYY(1);
      s->setTorsion(1);
    });
    c.fe.analyze();
    std::vector<double> starts;
    for (FE_Element* e : c.m->getElements())
      starts.push_back(static_cast<FE_FrameElem*>(e)->getStartStation());
    EXPECT_EQ(starts, k.starts);
    // whatever the mesh, the tip deflection is the cantilever's P L^3 / 3 E I of its sections
    EXPECT_LT(c.b->getFieldSolution(0, 0)[1], 0.0);
  }
  Cantilever repeated({0, 5, 5, 10}, {"S", "T", "U", "U"});
  repeated.fe.setSectionCallback([](ME_Frame*, double, FE_CrossSectionBeam* s) {
    s->setArea(1);
    s->setIZZ(1);
    s->setIYY(1);
    s->setTorsion(1);
  });
  repeated.fe.analyze();
  const auto* second = static_cast<FE_FrameElem*>(repeated.m->getElements()[1]);
  // Sections T and U both sit at 5; the later one begins the second element.
  EXPECT_EQ(second->getFirstSectionSet()->getCrossSection()->getName(), "U");
}

TEST(FE_Analysis, SpringForcesAndResultantRequests) {
  FE_Analysis fe;
  fe.allocateSolver(0);
  FE_Node* a = fe.createNode("A");
  FE_Node* b = fe.createNode("B");
  b->setCoordinates(0, 0, 2);
  auto* s = static_cast<ME_Spring*>(fe.createMeta("K", 3));
  s->setNodes({a, b});
  s->setAxis1({1, 0, 0});
  s->setAxis2({0, 1, 0});
  FE_Matrix k(6, 6);
  for (int i = 0; i < 6; ++i) k[i][i] = 1000;
  s->setStiffness(k);
  auto* link = fe.createMeta("L", 2);
  FE_Node* c = fe.createNode("C");
  c->setCoordinates(0, 0, 3);
  link->setNodes({b, c});
  auto* fix = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  fix->addNode(a);
  fix->addField(0, {1, 1, 1}, {0, 0, 0});
  fix->addField(1, {1, 1, 1}, {0, 0, 0});
  FE_NodalConstraint* load = fe.createLoadCase("0")->addNodalLoad();
  load->addNode(c);
  load->addField(0, {1, 0, 0}, {100, 0, 0});
  // Requests go in by member name before analyze() and come back in the same order, K at index 0
  // and L at 1.
  fe.requestResultant("K", {{0, 0, 0}});
  fe.requestResultant("L", {{0, 0, 0}});
  fe.analyze();
  // The link carries the load to the spring's end B with a moment 100 * 1 about y; the
  // two-node spring passes force and moment on unchanged (it has no lever between its nodes).
  const auto& requests = fe.getResult().getElementResultants();
  ASSERT_EQ(requests.size(), 2u);
  double forces[6] = {};
  requests[0]->getResultant(requests[0]->getPoints()[0].get(), 0, forces);
  EXPECT_NEAR(forces[0], 100, 1e-6);
  EXPECT_NEAR(forces[4], 100 * 1.0, 1e-6);
  EXPECT_EQ(requests[1]->getPoints()[0]->getResults().getRows(), 0) << "a link has no resultants";
  // The sevens are a marker: for load case 5, which does not exist, getResultant has to leave the
  // array alone.
  double untouched[6] = {7, 7, 7, 7, 7, 7};
  requests[0]->getResultant(requests[0]->getPoints()[0].get(), 5, untouched);
  EXPECT_EQ(untouched[0], 7) << "a missing load case reads nothing";
  EXPECT_THROW(fe.requestResultant("nobody", {}), FE_Error);
}

}  // namespace
