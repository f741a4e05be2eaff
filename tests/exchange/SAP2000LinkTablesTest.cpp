// Links, body constraints, restraints and the fixed tables after them. Stiffness goes out in kip
// and ft (1 lb = 0.001 kip) under the link's own axes; expected rows were worked by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "exchange/SAP2000TableWriter.h"
#include "exchange/SAP2000TestSupport.h"
#include "fe/FE_BoundarySpring.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_NodalConstraint.h"

namespace sap_link_tables_test {

using namespace sap_test;
using Groups = std::vector<std::vector<long long>>;

// Checks the export of links, bodies and supports by building small FE models in memory and
// comparing the rows written for them with literal text. The table tests export the whole file
// with no load cases listed and pick rows out by table header, so the place of a row in its table
// counts as much as its wording. The last test leaves the file aside and calls the body merge
// directly, on fixed groups and then on random ones checked by a second algorithm. In the expected
// rows a joint or link number is the FE name plus one: node "4" is Joint=5 and spring "5" is
// Link=6.
Lines tables(const FE_Analysis& fe) {
  return SAP2000TableWriter(fe, {}).write();
}

// The order matters: the tests take entry 0 as the start of the link block and entry 1 as the one
// table with six rows per link.
const char* const kLinkTables[] = {
    "LINK PROPERTY DEFINITIONS 01 - GENERAL",
    "LINK PROPERTY DEFINITIONS 02 - LINEAR",
    "LINK PROPERTY ASSIGNMENTS",
    "LINK LOCAL AXES ASSIGNMENTS 1 - TYPICAL",
    "LINK LOCAL AXES ASSIGNMENTS 2 - ADVANCED",
    "CONNECTIVITY - LINK",
};

// Needs six terms, since the loop reads indices 0 to 5 without a check. The first three are
// translations along local x, y and z, the last three rotations about them, in lb and ft.
FE_Matrix diagonal(std::vector<double> terms) {
  FE_Matrix k(6, 6);
  for (int i = 0; i < 6; ++i) k.at(i, i) = terms[static_cast<std::size_t>(i)];
  return k;
}

// The lines from the link tables to the end of the mass source, as the file holds them.
Lines linkAndConstraintLines(const Lines& lines) {
  // One line before the first link header, so that the blank line ahead of the block is compared
  // too.
  const long from = indexOf(lines, header(kLinkTables[0])) - 1;
  // An exclusive end: the mass source header and its single row are the last two lines taken.
  const long to = indexOf(lines, header("MASS SOURCE")) + 2;
  // An empty result makes the comparison in the caller fail with the file printed, instead of
  // building a range outside the vector.
  if (from < 0 || to > static_cast<long>(lines.size())) return {};
  return Lines(lines.begin() + from, lines.begin() + to);
}

TEST(SAP2000LinkTables, AModelWithoutLinksOrConstraintsHasEveryHeaderAndTheFixedRows) {
  FE_Analysis fe;
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* s = beamSection(fe, "0", 1.0);
  // A frame and nothing else: it gives no link row.
  frame(fe, "0", node(fe, "0", 0.0), node(fe, "1", 5.0), material, {{0.0, s}});
  // The number of blank lines between the headers is part of the expectation. The vector is
  // compared whole, so one blank too many or too few fails the test just as a wrong header does.
  const Lines expected = {
      " ",
      header("LINK PROPERTY DEFINITIONS 01 - GENERAL"),
      header("LINK PROPERTY DEFINITIONS 02 - LINEAR"),
      header("LINK PROPERTY ASSIGNMENTS"),
      header("LINK LOCAL AXES ASSIGNMENTS 1 - TYPICAL"),
      header("LINK LOCAL AXES ASSIGNMENTS 2 - ADVANCED"),
      header("CONNECTIVITY - LINK"),
      " ",
      " ",
      " ",
      header("CONSTRAINT DEFINITIONS - BODY"),
      " ",
      header("JOINT CONSTRAINT ASSIGNMENTS"),
      " ",
      header("JOINT RESTRAINT ASSIGNMENTS"),
      " ",
      " ",
      header("JOINT PATTERN DEFINITIONS"),
      "   Pattern=DEFAULT",
      " ",
      header("MASS SOURCE"),
      "   MassSource=MSSSRC1   Elements=Yes   Masses=Yes   Loads=No   IsDefault=Yes",
  };
  const Lines lines = tables(fe);
  EXPECT_EQ(linkAndConstraintLines(lines), expected) << shown(lines);
  // Two lines of one blank close the mass source.
  const long mass = indexOf(lines, header("MASS SOURCE"));
  // Stops the test here if the file is too short, because the next two checks index up to mass +
  // 3.
  ASSERT_GE(static_cast<long>(lines.size()), mass + 4);
  EXPECT_EQ(lines[static_cast<std::size_t>(mass + 2)], " ");
  EXPECT_EQ(lines[static_cast<std::size_t>(mass + 3)], " ");
  // The link tables follow the frame axes directly.
  EXPECT_EQ(indexOf(lines, header(kLinkTables[0])) - 2,
            indexOf(lines, header("FRAME LOCAL AXES ASSIGNMENTS 2 - ADVANCED")) + 1);
}

// The six terms all differ, so a swapped axis shows up as a wrong number. The first term, 1e5
// lb/ft, must come out as 100.0 on U1, and the fifth, 2e9, as 2000000.0 on R3.
TEST(SAP2000LinkTables, StiffnessGoesOutInKipAndFeetUnderTheLinksAxes) {
  FE_Analysis fe;
  FE_Node* a = node(fe, "0", 0.0);
  FE_Node* b = node(fe, "1", 0.0, -1.0);
  spring(fe, "0", {a, b})->setStiffness(diagonal({1e5, 2e5, 3e5, 1e9, 2e9, 3e9}));
  // U1 is along the spring's local X, U3 its local Y, U2 its local Z; R likewise.
  const Lines expected = {
      "   Link=1   DOF=U2 Fixed=No TransKE=300.0",   "   Link=1   DOF=U3 Fixed=No TransKE=200.0",
      "   Link=1   DOF=U1 Fixed=No TransKE=100.0",   "   Link=1   DOF=R2 Fixed=No RotKE=3000000.0",
      "   Link=1   DOF=R3 Fixed=No RotKE=2000000.0", "   Link=1   DOF=R1 Fixed=No RotKE=1000000.0",
  };
  Lines si;
  Lines us;
  {
    // The preset holds for the enclosing block only, so the tables have to be written inside it.
    // Both blocks must give the same rows, as the units chosen by the user must not reach the
    // file.
    const UserUnits units(UnitsCfg::kPresetSI);
    si = rowsOf(tables(fe), "LINK PROPERTY DEFINITIONS 02 - LINEAR");
  }
  {
    const UserUnits units(UnitsCfg::kPresetUS);
    us = rowsOf(tables(fe), "LINK PROPERTY DEFINITIONS 02 - LINEAR");
  }
  EXPECT_EQ(si, expected);
  EXPECT_EQ(us, expected);
}

TEST(SAP2000LinkTables, ASpringIsTheSameLinkInAllSixTables) {
  FE_Analysis fe;
  // Ten nodes, more than the members use, so that node count and member count differ. The joint
  // numbers 16 and 22 expected further down lie beyond joint 10: 10 + 6 is 16, and 10 + 6 + 6 is
  // 22.
  for (int i = 0; i < 10; ++i) node(fe, std::to_string(i), i, 0.0, 0.0);
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* s = beamSection(fe, "0", 1.0);
  frame(fe, "0", fe.getNode("0"), fe.getNode("1"), material, {{0.0, s}});
  // An element of another kind between the frames: it counts as a member but must give no row in
  // the link tables.
  fe.createMeta("1", 2)->setNodes({fe.getNode("1"), fe.getNode("2")});
  frame(fe, "3", fe.getNode("3"), fe.getNode("4"), material, {{0.0, s}});
  spring(fe, "5", {fe.getNode("2"), fe.getNode("6")})->setStiffness(diagonal({1, 0, 0, 0, 0, 0}));
  spring(fe, "7", {fe.getNode("8"), fe.getNode("9")})->setStiffness(diagonal({1e5, 0, 0, 0, 0, 0}));
  // Not named in creation order: the member count is 6 all the same.
  frame(fe, "2", fe.getNode("2"), fe.getNode("3"), material, {{0.0, s}});
  const Lines lines = tables(fe);
  for (const char* table : kLinkTables) {
    SCOPED_TRACE(table);
    const Lines rows = rowsOf(lines, table);
    // The linear table has a row for each of the six degrees of freedom; the other five tables
    // have one row per link.
    const std::size_t perLink = std::string(table) == kLinkTables[1] ? 6 : 1;
    ASSERT_EQ(rows.size(), 2 * perLink);
    // Rows are grouped by link: the first perLink rows belong to link 6 and the next perLink to
    // link 8. The blank after the number in the prefix keeps Link=6 from matching a longer number
    // such as Link=60.
    for (std::size_t r = 0; r < perLink; ++r) {
      EXPECT_EQ(rows[r].rfind("   Link=6 ", 0), 0u) << rows[r];
      EXPECT_EQ(rows[perLink + r].rfind("   Link=8 ", 0), 0u) << rows[perLink + r];
    }
  }
  EXPECT_EQ(rowsOf(lines, "LINK PROPERTY DEFINITIONS 01 - GENERAL").at(1),
            "   Link=8   LinkType=Linear Color=Green");
  EXPECT_EQ(rowsOf(lines, "LINK PROPERTY ASSIGNMENTS").at(1),
            "   Link=8  LinkType=Linear   LinkJoints=TwoJoint   LinkProp=8");
  EXPECT_EQ(rowsOf(lines, "LINK LOCAL AXES ASSIGNMENTS 1 - TYPICAL").at(1),
            "   Link=8    Angle=0   AdvanceAxes=Yes");
  EXPECT_EQ(
      rowsOf(lines, "LINK LOCAL AXES ASSIGNMENTS 2 - ADVANCED").at(0),
      "   Link=6  LocalPlane=13   AxOption1=\"Two Joints\"   AxCoordSys=GLOBAL   AxCoordDir=Z  AxVecJt1=3  "
      "AxVecJt2=16 PlOption1=\"Two Joints\"   PlCoordSys=GLOBAL CoordDir1=Z   CoordDir2=X   PlVecJt1=3 "
      "PlVecJt2=22 AxVecX=0 AxVecY=0 AxVecZ=1 PlVecX=1 PlVecY=0 PlVecZ=0");
  EXPECT_EQ(rowsOf(lines, "CONNECTIVITY - LINK"),
            (Lines{"   Link=6  JointI=3 JointJ=7", "   Link=8  JointI=9 JointJ=10"}));
  // Index 8 is the third row of the second link: six rows for link 6, then U2, U3 and U1 of link
  // 8. The 1e5 lb/ft set on that spring reads 100.0.
  EXPECT_EQ(rowsOf(lines, "LINK PROPERTY DEFINITIONS 02 - LINEAR").at(8),
            "   Link=8   DOF=U1 Fixed=No TransKE=100.0");
  EXPECT_EQ(rowsOf(lines, "LINK PROPERTY DEFINITIONS 02 - LINEAR").at(9),
            "   Link=8   DOF=R2 Fixed=No RotKE=0.0");
}

// With one node the row keeps an empty JointJ, and with none it stops after an empty JointI. The
// advanced axes table has one row for the two springs, while the linear table still has all
// twelve, so index 11 is the last row of link 2.
TEST(SAP2000LinkTables, SpringsWithFewNodesGiveTheShortRows) {
  FE_Analysis fe;
  FE_Node* a = node(fe, "4", 0.0);
  spring(fe, "0", {a});
  spring(fe, "1", {});
  const Lines lines = tables(fe);
  EXPECT_EQ(rowsOf(lines, "CONNECTIVITY - LINK"),
            (Lines{"   Link=1  JointI=5 JointJ=", "   Link=2  JointI="}));
  EXPECT_EQ(rowsOf(lines, "LINK LOCAL AXES ASSIGNMENTS 2 - ADVANCED").size(), 1u);
  // Matrices never set are written as zeros.
  EXPECT_EQ(rowsOf(lines, "LINK PROPERTY DEFINITIONS 02 - LINEAR").at(11),
            "   Link=2   DOF=R1 Fixed=No RotKE=0.0");
}

TEST(SAP2000LinkTables, CouplingTermsAreLeftOutAndReportedOnce) {
  ScopedDocumentContext context;
  MessagePump pump;
  // The pump has to be in the context before the tables are written, as the report is made during
  // the export.
  context.set<MessagePump>(&pump);
  FE_Analysis fe;
  FE_Node* a = node(fe, "0", 0.0);
  FE_Node* b = node(fe, "1", 1.0);
  FE_Matrix coupled = diagonal({1e3, 1e3, 1e3, 1e3, 1e3, 1e3});
  // Set on both sides to keep the matrix symmetric. In kip this term would read 0.5, a text that
  // neither 1e3 (1.0) nor 1 (0.001) on the diagonal can produce, so the search for "0.5" below
  // finds it if it leaks into a row.
  coupled.at(0, 4) = 5e2;
  coupled.at(4, 0) = 5e2;
  spring(fe, "0", {a, b})->setStiffness(coupled);
  spring(fe, "1", {a, b})->setStiffness(diagonal({1, 1, 1, 1, 1, 1}));
  spring(fe, "2", {a, b})->setStiffness(coupled);
  const Lines lines = tables(fe);
  const Lines rows = rowsOf(lines, "LINK PROPERTY DEFINITIONS 02 - LINEAR");
  // Three springs with six rows each: a spring with coupling terms keeps its diagonal rows.
  ASSERT_EQ(rows.size(), 18u);
  for (const std::string& row : rows) EXPECT_EQ(row.find("0.5"), std::string::npos) << row;
  // Two springs are affected but one message is expected, listing both. It uses the FE names 0 and
  // 2, not the link numbers 1 and 3, and the blank after the 2 makes sure the list ends there.
  ASSERT_EQ(pump.getMessages().size(), 1u);
  const std::string& message = pump.getMessages()[0];
  EXPECT_NE(message.find("members 0, 2 "), std::string::npos) << message;
  // The file is whole all the same.
  EXPECT_GE(indexOf(lines, header("MASS SOURCE")), 0);
}

TEST(SAP2000LinkTables, PenaltyLinksAreBodiesAndSupportsRestraints) {
  FE_Analysis fe;
  for (int i = 0; i < 9; ++i) node(fe, std::to_string(i), i);
  auto link = [&fe](const std::string& name, const std::string& i, const std::string& j) {
    fe.createMeta(name, 2)->setNodes({fe.getNode(i), fe.getNode(j)});
  };
  // Links 0 and 1 share no joint until link 2 ties node 1 to node 2. The three become body 0 with
  // joints 1 to 4, while link 3 stays a body of its own under the name 3.
  link("0", "0", "1");
  link("1", "2", "3");
  link("2", "1", "2");
  link("3", "6", "7");
  auto* fixed = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  fixed->addNode(fe.getNode("4"));
  // The flags follow FE x, y and z, which the file calls U2, U3 and U1; rotations go to R2, R3 and
  // R1 in the same way.
  fixed->addField(0, {1, 1, 1}, {0.0, 0.0, 0.0});
  fixed->addField(1, {0, 0, 0}, {0.0, 0.0, 0.0});
  auto* settled = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  settled->addNode(fe.getNode("5"));
  settled->addNode(fe.getNode("8"));
  // Only the flag reaches the row, as U3=YES; the prescribed value of -0.125 does not appear in
  // it.
  settled->addField(0, {0, 1, 0}, {0.0, -0.125, 0.0});
  // Added between the translations and the rotations, so the row must go by the field number and
  // not by the position in the list. Field 2 itself adds nothing to the row.
  settled->addField(2, {1}, {0.0});
  settled->addField(1, {1, 0, 1}, {0.0, 0.0, 0.0});
  // All flags are zero, yet the node still gets a row, bare after the joint number.
  auto* free = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  free->addNode(fe.getNode("0"));
  free->addField(0, {0, 0, 0}, {0.0, 0.0, 0.0});
  // A boundary spring is no restraint.
  static_cast<FE_BoundarySpring*>(fe.createConstraint(1))->addNode(fe.getNode("1"));
  const Lines lines = tables(fe);
  EXPECT_EQ(rowsOf(lines, "CONSTRAINT DEFINITIONS - BODY"),
            (Lines{"   NAME=0 CoordSys=GLOBAL   UX=Yes   UY=Yes   UZ=Yes   RX=Yes   RY=Yes   RZ=Yes",
                   "   NAME=3 CoordSys=GLOBAL   UX=Yes   UY=Yes   UZ=Yes   RX=Yes   RY=Yes   RZ=Yes"}));
  EXPECT_EQ(
      rowsOf(lines, "JOINT CONSTRAINT ASSIGNMENTS"),
      (Lines{"      Joint=1 Constraint=0", "      Joint=2 Constraint=0", "      Joint=3 Constraint=0",
             "      Joint=4 Constraint=0", "      Joint=7 Constraint=3", "      Joint=8 Constraint=3"}));
  // Rows follow the order in which the constraints were created, then the nodes in each, which is
  // why Joint=1 comes last.
  EXPECT_EQ(rowsOf(lines, "JOINT RESTRAINT ASSIGNMENTS"),
            (Lines{"        Joint=5    U2=YES    U3=YES    U1=YES ",
                   "        Joint=6    U3=YES    R2=YES    R1=YES ",
                   "        Joint=9    U3=YES    R2=YES    R1=YES ", "        Joint=1 "}));
}

// The body merge on fixed examples; then, on random link sets, the groups are the
// connected components at their smallest link index, with that link's joints first.
TEST(SAP2000LinkTables, BodyGroupsMergeLinksThatShareJoints) {
  // The result has one entry per link. A link merged into an earlier one leaves an empty group, so
  // the index of a group still tells which link names the body. The second case shows the joint
  // order: link {4, 2} meets group {1, 2} and brings 4, and only then can {3, 4} bring 3.
  const struct {
    Groups links;
    Groups groups;
  } cases[] = {
      {{{1, 2}, {3, 4}, {2, 3}}, {{1, 2, 3, 4}, {}, {}}},
      {{{1, 2}, {3, 4}, {4, 2}}, {{1, 2, 4, 3}, {}, {}}},
      {{{5, 6}, {7, 8}}, {{5, 6}, {7, 8}}},
      {{{1, 2}, {}, {2, 2}}, {{1, 2}, {}, {}}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SAP2000TableWriter::bodyGroups(c.links), c.groups);

  // A fixed seed, and plain remainders of the generator's output, give the same link sets on every
  // run, so a failing trial number can be repeated.
  std::mt19937 random(83);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    const int joints = 2 + static_cast<int>(random() % 30);
    const int linkCount = static_cast<int>(random() % 25);
    Groups links;
    for (int l = 0; l < linkCount; ++l) {
      std::vector<long long> link;
      // One to three joints, capped at the number of joints in the loop below: with two joints a
      // third distinct one could never be drawn and the loop would not end.
      const int size = 1 + static_cast<int>(random() % 3);
      // A link joins distinct nodes.
      while (static_cast<int>(link.size()) < std::min(size, joints)) {
        const long long j = 1 + static_cast<long long>(random() % joints);
        if (std::find(link.begin(), link.end(), j) == link.end()) link.push_back(j);
      }
      links.push_back(link);
    }
    // Union-find over the joints, every link joining its own.
    std::vector<int> parent(static_cast<std::size_t>(joints + 1));
    std::iota(parent.begin(), parent.end(), 0);
    // Follows parents up to the root and points each joint passed at its grandparent, which
    // shortens later walks. With 1 -> 2 -> 3, a call for 1 sets the parent of 1 to 3 and returns
    // 3.
    auto find = [&parent](int x) {
      while (parent[static_cast<std::size_t>(x)] != x)
        x = parent[static_cast<std::size_t>(x)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
      return x;
    };
    for (const auto& link : links)
      for (const long long j : link)
        parent[static_cast<std::size_t>(find(static_cast<int>(j)))] = find(static_cast<int>(link[0]));
    std::map<int, std::size_t> firstLink;  // component root -> smallest link index
    std::map<int, std::set<long long>> members;
    for (std::size_t l = 0; l < links.size(); ++l) {
      const int root = find(static_cast<int>(links[l][0]));
      // An emplace leaves an existing entry alone, and the links are visited in rising order, so
      // the first index stored for a root is the smallest.
      firstLink.emplace(root, l);
      members[root].insert(links[l].begin(), links[l].end());
    }
    const Groups groups = SAP2000TableWriter::bodyGroups(links);
    ASSERT_EQ(groups.size(), links.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // Reading the first joint is allowed because the random links have at least one; empty links
      // appear in the fixed cases only.
      const int root = find(static_cast<int>(links[g][0]));
      if (firstLink[root] != g) {
        EXPECT_TRUE(groups[g].empty()) << g;
        continue;
      }
      const std::set<long long> held(groups[g].begin(), groups[g].end());
      EXPECT_EQ(held, members[root]) << g;
      // The set above drops duplicates, so this size check is what notices a joint listed twice.
      EXPECT_EQ(held.size(), groups[g].size()) << "a joint twice in group " << g;
      // The group's own link comes first.
      ASSERT_GE(groups[g].size(), links[g].size());
      EXPECT_TRUE(std::equal(links[g].begin(), links[g].end(), groups[g].begin())) << g;
    }
  }
}

}  // namespace sap_link_tables_test
