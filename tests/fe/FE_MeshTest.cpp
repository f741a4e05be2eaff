/*
 * Builds a small chain of bars and checks how a mesh numbers equations, reports unknown codes,
 * returns solutions and places force releases. determineNodalDOFs runs first, because the
 * elements' equation numbers follow those of their nodes and the results are sized by the count it
 * returns. Solutions then pass from an FE_Result to the nodes, and nodes and elements are read by
 * load case and field.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "FeTestSupport.h"
#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_Mesh.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/FE_Result.h"

using fetest::TestBar;
using fetest::TestMember;

namespace {

// Three named nodes joined by two bars, and a node added afterwards as meshing does.
struct Chain {
  // The mesh makes the nodes and takes over the bars; the pointers below only refer to its nodes
  // and must not outlive it.
  FE_Mesh mesh;
  FE_Node* a;
  FE_Node* b;
  FE_Node* c;
  FE_Node* loose;
  FE_Node* meshed;
  Chain() {
    a = named("A", 0);
    b = named("B", 1);
    c = named("C", 2);
    loose = named("L", 3);
    meshed = mesh.createNode();
    meshed->setPrintFlag(false);
    meshed->setCoordinates(20, 0, 0);
    a->setCoordinates(0, 0, 0);
    b->setCoordinates(10, 0, 0);
    c->setCoordinates(15, 0, 0);
    // No bar touches loose, which is what leaves it without equations; meshed hangs on the end of
    // the chain.
    bar({a, b});
    bar({b, c});
    bar({c, meshed});
  }
  FE_Node* named(const char* name, int id) {
    FE_Node* n = mesh.createNode();
    n->setName(name);
    n->setGlobalNodeID(id);
    return n;
  }
  // Ownership moves to the mesh, which hands back the element it was given; the downcast holds
  // because that was a TestBar.
  TestBar* bar(std::vector<FE_Node*> nodes) {
    auto e = std::make_unique<TestBar>();
    e->setNodes(nodes);
    return static_cast<TestBar*>(mesh.addElement(std::move(e)));
  }
};

TEST(FE_Mesh, NumbersNamedNodesFirstAndSkipsLooseOnes) {
  Chain chain;
  EXPECT_EQ(chain.mesh.determineNodalDOFs(), 24);
  struct Row {
    FE_Node* node;
    std::vector<int> firsts;
    int total;
  };
  // Each connected node has two fields of three equations, so four nodes use 4 * 6 = 24 and the
  // second field starts three after the first. The loose node takes no numbers, so meshed follows
  // c at 18.
  const Row rows[] = {{chain.a, {0, 3}, 6},
                      {chain.b, {6, 9}, 6},
                      {chain.c, {12, 15}, 6},
                      {chain.loose, {}, 0},
                      {chain.meshed, {18, 21}, 6}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.node->getName());
    EXPECT_EQ(r.node->getFirstEqnIDs(), r.firsts);
    EXPECT_EQ(r.node->getTotalDOFs(), r.total);
  }
  std::vector<int> ids;
  chain.b->getEquationIDs(ids);
  EXPECT_EQ(ids, (std::vector<int>{6, 7, 8, 9, 10, 11}));
  chain.mesh.prepareElements({});
  EXPECT_EQ(chain.mesh.getElements()[1]->getEquationIDs(),
            (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST(FE_Mesh, UnknownCodesWriteDiagnostics) {
  std::ostringstream log;
  FE_DiagnosticCapture capture(log);
  FE_Mesh mesh;
  EXPECT_EQ(mesh.createConstraint(7), nullptr);
  EXPECT_EQ(mesh.createElement(4), nullptr);
  EXPECT_EQ(mesh.createMeta(1), nullptr);
  EXPECT_EQ(mesh.createConstraint(0)->getType(), 0);
  EXPECT_EQ(mesh.createForceRelease()->getType(), 2);
  FE_Node* n = mesh.createNode();
  n->setName("N");
  // Field 9 is unknown: it adds no equations, and the message naming the node comes from the count
  // below, not from this call.
  n->addFieldSolution(9);
  EXPECT_EQ(mesh.determineNodalDOFs(), 0);
  EXPECT_EQ(log.str(),
            "FE_Mesh::createConstraint -- unknown constraint type = 7\n"
            "FE_Mesh::createElement -- unknown element type = 4\n"
            "FE_Mesh::createMeta -- unknown element type = 1\n"
            "FE_Mesh::determineNodalDOFs() -- Unknown fieldID : 9 encountered for node : N");
}

TEST(FE_FieldDOFs, FlagsFromIntegers) {
  FE_FieldDOFs f;
  // Any non-zero integer counts as set, so 5 gives true.
  f.setFlags(std::vector<int>{1, 0, 5});
  EXPECT_EQ(f.getFlags(), (std::vector<bool>{true, false, true}));
}

TEST(FE_Node, SolutionViewAndPrint) {
  Chain chain;
  const int n = chain.mesh.determineNodalDOFs();
  FE_Result result;
  result.allocate(2, n);
  std::vector<double> row(n);
  // Storing the equation number as the value, negated for case 1, lets the reads below show which
  // equation they came from: b's rotation starts at 9, so case 1 gives -9, -10, -11.
  for (int e = 0; e < n; ++e) row[e] = e;
  result.setSolution(0, n, row.data());
  // The row is reused after case 0 was stored, so the check for 12.0 below also shows that
  // setSolution took a copy.
  for (double& v : row) v = -v;
  result.setSolution(1, n, row.data());
  ASSERT_EQ(result.getSolution(1)[12], -12.0);
  EXPECT_EQ(result.getSolution(0)[12], 12.0);
  // Two cases were allocated, 0 and 1, so asking for case 2 gives null.
  EXPECT_EQ(result.getSolution(2), nullptr);
  result.distributeToNodes(chain.mesh.getNodes());
  EXPECT_EQ(chain.b->getFieldSolution(1, FE_Node::kRotation), (std::vector<double>{-9, -10, -11}));
  EXPECT_EQ(chain.b->getFieldSolution(0, FE_Node::kPressure), std::vector<double>{});
  // Values run node by node: 0, 1, 2 from a, then 6, 7, 8 from b.
  EXPECT_EQ(chain.mesh.getElements()[0]->getNodalFieldSolution(0, FE_Node::kDisplacement),
            (std::vector<double>{0, 1, 2, 6, 7, 8}));

  std::ostringstream os;
  result.printNodes(os, chain.mesh.getNodes());
  const std::string text = os.str();
  EXPECT_EQ(text.find(" NODE : \n"), std::string::npos) << "meshing nodes are not printed";
  const std::string expectedB =
      " NODE : B\n"
      "   globalNodeID_ = 1\n"
      "   Total Nodal DOFs = 6\n"
      "   Field Solution Identifiers:    0  1\n"
      "   First Global EqnID of Field:   6  9\n"
      "\n"
      "   Nodal Solutions for Load Case: 0\n"
      "   ------------------------------------\n"
      "   DISPLACEMENTS:  x displacement = 6\n"
      "                   y displacement = 7\n"
      "                   z displacement = 8\n"
      "\n"
      "   ROTATIONS:      x rotation = 9\n"
      "                   y rotation = 10\n"
      "                   z rotation = 11\n"
      "\n"
      "\n"
      "   Nodal Solutions for Load Case: 1\n"
      "   ------------------------------------\n"
      "   DISPLACEMENTS:  x displacement = -6\n"
      "                   y displacement = -7\n"
      "                   z displacement = -8\n"
      "\n"
      "   ROTATIONS:      x rotation = -9\n"
      "                   y rotation = -10\n"
      "                   z rotation = -11\n"
      "\n"
      "\n"
      "\n";
  EXPECT_NE(text.find(expectedB), std::string::npos) << text;
  EXPECT_NE(text.find(" NODE : L\n   globalNodeID_ = 3\n   Total Nodal DOFs = 0\n"), std::string::npos);
}

TEST(FE_Element, PrintAndLoadTable) {
  Chain chain;
  FE_Element* e = chain.mesh.getElements()[0].get();
  e->setName("E1");
  e->setGlobalElemID(4);
  chain.mesh.determineNodalDOFs();
  chain.mesh.prepareElements({});
  std::ostringstream os;
  e->print(os);
  EXPECT_EQ(os.str(),
            " Element: E1\n"
            "   globalElemID_   = 4\n"
            "   elemType_       = FRAME\n"
            "   numElemRows_    = 12\n"
            "   material ID     = none\n"
            "   the GlobalIDs for the 2 nodes:    0   1\n"
            "\n"
            "   Sets of cross sectional properties \n"
            "\n"
            "   elemLength_      = 10\n"
            "\n");
  FE_ElementLoad load;
  e->addElementLoad(&load, 3);
  // The vector starts with an entry so that asking for case 2, which has no load, shows the old
  // contents being cleared.
  std::vector<const FE_ElementLoad*> loads{&load};
  e->getElementLoads(loads, 2);
  EXPECT_TRUE(loads.empty());
  e->getElementLoads(loads, 3);
  EXPECT_EQ(loads.size(), 1u);
  EXPECT_EQ(e->elementLoadTable().size(), 1u) << "only the loaded case is held";
}

TEST(FE_Mesh, ForceReleasesMarkFirstAndLastElement) {
  Chain chain;
  TestMember three, one;
  for (const auto& e : chain.mesh.getElements()) three.addElement(e.get());
  // Added after the loop above, so this bar belongs to one and not to three.
  auto extra = std::make_unique<TestBar>();
  extra->setNodes({chain.a, chain.c});
  one.addElement(chain.mesh.addElement(std::move(extra)));
  FE_ForceRelease* release = chain.mesh.createForceRelease();
  release->addMetaElement(&three);
  release->addMetaElement(&one);
  // A release reaches the outer ends of a member: the start of its first element and the end of
  // its last. A lone element is both first and last, so both its ends are released.
  chain.mesh.applyForceReleases();
  auto* first = static_cast<FE_DiscreteElem*>(three.getElements()[0]);
  auto* middle = static_cast<FE_DiscreteElem*>(three.getElements()[1]);
  auto* last = static_cast<FE_DiscreteElem*>(three.getElements()[2]);
  auto* single = static_cast<FE_DiscreteElem*>(one.getElements()[0]);
  EXPECT_TRUE(first->isInitialEndReleased() && !first->isTerminalEndReleased());
  EXPECT_FALSE(middle->hasForceRelease());
  EXPECT_TRUE(!last->isInitialEndReleased() && last->isTerminalEndReleased());
  EXPECT_TRUE(single->isInitialEndReleased() && single->isTerminalEndReleased());
  EXPECT_EQ(single->getForceRelease(), release);
}

}  // namespace
