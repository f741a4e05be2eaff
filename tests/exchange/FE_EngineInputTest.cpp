// The engine input file, section by section, for FE models built with the FE library. Expected
// lines are written out here with their blanks; a whole model is compared with a golden file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/FE_EngineInputWriter.h"
#include "exchange/GoldenLines.h"
#include "exchange/SAP2000TestSupport.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_BoundarySpring.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Material.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Discrete.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"

namespace fe_engine_input_test {

// The table-file tests' model parts and line helpers; this file's beam sections are its own.
using sap_test::concrete;
using sap_test::countOf;
using sap_test::kKsi;
using sap_test::Lines;
using sap_test::node;
using sap_test::shown;

// Tests that look at section records pass the number noted. With the default of 0 the control line
// reports no sections and none are written, even when the model holds some, so the other records
// can be checked without them.
Lines engineInput(const FE_Analysis& fe, int notedSections = 0) {
  return FE_EngineInputWriter(fe, notedSections).write();
}

// The count must not be negative, because the cast would turn -1 into a huge size. Writing
// blanks(41) keeps the width of a title's indent readable in the expected lines.
std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Where the run of lines starts in the file, or -1.
long findRun(const Lines& lines, const Lines& run) {
  // An empty run counts as not found; otherwise the loop would match it at 0 and holdsRun would
  // pass with nothing to look for. A run longer than the file cannot match either.
  if (run.empty() || run.size() > lines.size()) return -1;
  // The bound adds to i instead of subtracting sizes, so nothing can wrap below zero in unsigned
  // arithmetic, and lines[i + k] stays inside the file. For a run of 3 in a file of 11 lines the
  // last start tried is 8.
  for (std::size_t i = 0; i + run.size() <= lines.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < run.size() && all; ++k) all = lines[i + k] == run[k];
    // The first match wins, so a run that occurs twice reports its earlier place.
    if (all) return static_cast<long>(i);
  }
  return -1;
}

::testing::AssertionResult holdsRun(const Lines& lines, const Lines& run) {
  // The lines must match whole and directly follow each other, but what stands before or after
  // them is not looked at. A test that must exclude extra lines uses recordAt, compares the tail
  // of the file or checks its last line.
  if (findRun(lines, run) >= 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the lines\n" << shown(run) << "are not in\n" << shown(lines);
}

// The lines from the record title `title` (its first occurrence) up to the next comment line
// other than the title itself, or to the end.
Lines recordAt(const Lines& lines, const std::string& title) {
  // Stays empty when no line equals the title, so a comparison with the expected record then
  // fails.
  Lines record;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != title) continue;
    record.push_back(lines[i]);
    // With position 0, rfind looks at the start of the line only, so this tests for a leading //.
    // The scan begins after the title because the title is itself a comment line and would end the
    // record at once.
    for (std::size_t k = i + 1; k < lines.size() && lines[k].rfind("//", 0) != 0; ++k)
      record.push_back(lines[k]);
    break;
  }
  return record;
}

FE_CrossSectionBeam* beamSection(FE_Analysis& fe, const std::string& name, double area) {
  // The cast is unchecked and relies on kind 0 being the beam section.
  auto* s = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection(name, 0));
  // The four properties differ by fixed factors, so columns written in the wrong order show up:
  // area 0.5 gives 0.5, 1.0, 0.25 and 0.125.
  s->setArea(area);
  s->setIYY(area * 2.0);
  s->setIZZ(area * 0.5);
  s->setTorsion(area * 0.25);
  return s;
}

// Frame 12 of material 0 with sections 5 at 0.0 and 6 at 42.5, from node 3 to node 4.
struct FrameModel {
  FE_Analysis fe;
  // Points to the member that fe creates in the constructor; nothing here deletes it, and tests
  // use it only while the model lives.
  ME_Frame* frame = nullptr;
  FrameModel() {
    // The solver number comes out as the third number of the control line, 1 here.
    fe.allocateSolver(1);
    FE_Material* material = concrete(fe, "0");
    FE_CrossSection* s5 = beamSection(fe, "5", 10.0);
    FE_CrossSection* s6 = beamSection(fe, "6", 12.0);
    FE_Node* n3 = node(fe, "3", 0.0);
    FE_Node* n4 = node(fe, "4", 42.5);
    frame = static_cast<ME_Frame*>(fe.createMeta("12", 0));
    frame->setMaterial(material);
    frame->setNodes({n3, n4});
    frame->addCrossSection(s5);
    frame->addCrossSection(s6);
    // Positions belong to sections by order: the first to section 5, the second to section 6,
    // which the frame record shows as the pairs 5 0.0 and 6 42.5. Keep this list as long as the
    // list of sections added.
    frame->setSectionPositions({0.0, 42.5});
    const double web[3] = {0.0, 1.0, 0.0};
    frame->setWebVector(web);
  }
};

// Fixes the shortest file at 11 lines. Other tests rely on this layout when they read lines[9] for
// nodes, elements, solver, load cases and constraints, and lines[10] for materials, sections and
// results.
TEST(FE_EngineInput, AModelWithoutObjectsIsTheHeaderAndControlInformation) {
  FE_Analysis fe;
  fe.allocateSolver(1);
  const Lines lines = engineInput(fe);
  const Lines expected = {
      "Orvale Generated Input File for the FE Engine Driver",
      "//",
      "//",
      "//",
      "// Control Information",
      "//",
      "//    #Nodes, #Elements, Solver, #LoadCases, #CRs",
      "//    #Materials, #CrossSections, #Results",
      "//",
      "   0   0   1   0   0",
      "   0   0   0",
  };
  EXPECT_EQ(lines, expected);
}

TEST(FE_EngineInput, ControlInformationCountsMembersByNameAndTakesTheNotedSectionCount) {
  FE_Analysis fe;
  fe.allocateSolver(0);
  // The amounts are chosen apart (24, 21, 7, 9, 3, 14 and 40, with solver 0), so a count put in
  // the wrong place fails.
  for (int i = 0; i < 24; ++i) node(fe, std::to_string(i), i);
  // The links all join nodes 0 and 1, so those nodes must exist before getNode looks them up.
  for (int i = 0; i < 21; ++i)
    fe.createMeta(std::to_string(i), 2)->setNodes({fe.getNode("0"), fe.getNode("1")});
  for (int i = 0; i < 7; ++i) fe.createLoadCase(std::to_string(i));
  for (int i = 0; i < 9; ++i) fe.createConstraint(0);
  for (int i = 0; i < 3; ++i) concrete(fe, std::to_string(i));
  for (int i = 0; i < 16; ++i) beamSection(fe, std::to_string(i), 1.0);
  // The remainder wraps round the 21 members, so members 0 to 18 are asked for twice. The expected
  // 40 shows that requests are counted, not the members they name.
  for (int i = 0; i < 40; ++i) fe.requestResultant(std::to_string(i % 21), {FE_Vector3D(0.5, 0, 0)});
  // The model has 16 sections, so the expected 14 can come only from this argument.
  const Lines lines = engineInput(fe, 14);
  // Stops the test before the indexed reads below could run past the end of a short file.
  ASSERT_GE(lines.size(), 11u);
  // The band solver is 0.
  EXPECT_EQ(lines[9], "   24   21   0   7   9");
  EXPECT_EQ(lines[10], "   3   14   40");
}

TEST(FE_EngineInput, MaterialsGiveTheirValuesInPoundsAndFeetAndTheirTitles) {
  FE_Analysis fe;
  fe.allocateSolver(1);
  concrete(fe, "0");
  FE_Material* deck = concrete(fe, "1");
  // The title is written directly before the word Title: Deck gives DeckTitle, and a material
  // without a title gives Title alone.
  deck->setTitle("Deck");
  // Kind 0 gives a record of type 0 with three values, while the materials from concrete are of
  // type 1 and have a fourth, the temperature coefficient.
  auto* plain = static_cast<FE_LinElasticMaterial*>(fe.createMaterial("2", 0));
  plain->setDensity(490.0);
  // Moduli are held in pounds per square foot, 144000 to the ksi, so 29000 ksi is written as
  // 4176000000.0. The density goes out unchanged.
  plain->setEmodulus(29000.0 * kKsi);
  plain->setGmodulus(11200.0 * kKsi);
  const Lines lines = engineInput(fe);
  EXPECT_TRUE(holdsRun(
      lines,
      {"//", "// Materials", "//", "//    ID  Type", "//    material_title", "//",
       "//    Linear Elastic Material:" + blanks(9) + "(Type 0)",
       "//    Linear Elastic Thermal Material: (Type 1)", "//       density  Emodulus  Gmodulus  TempCoeff",
       "//", "   0   1", "   Title", "//     Linear Elastic thermal Material",
       "   150.0   518400000.0   216000000.0   6.0e-06", "//", "   1   1", "   DeckTitle"}));
  // 29000 ksi and 11200 ksi; a linear elastic material has no temperature coefficient.
  EXPECT_TRUE(holdsRun(lines, {"   2   0", "   Title", "//     Linear Elastic Material",
                               "   490.0   4176000000.0   1612800000.0"}));
}

TEST(FE_EngineInput, OnlyTheSectionsNotedAtTheSolveAreWritten) {
  struct Case {
    int noted;
    int expectedRecords;
  };
  // Ten of the model's 12 sections, then none of them, then all of them.
  for (const Case c : {Case{10, 10}, Case{0, 0}, Case{12, 12}}) {
    SCOPED_TRACE(c.noted);
    FE_Analysis fe;
    fe.allocateSolver(1);
    for (int i = 0; i < 12; ++i) beamSection(fe, std::to_string(i), 0.5 * (i + 1));
    const Lines lines = engineInput(fe, c.noted);
    // The control line must announce as many sections as there are records after it.
    EXPECT_EQ(lines[10], "   0   " + std::to_string(c.noted) + "   0");
    EXPECT_EQ(countOf(lines, "// Cross Sections"), c.noted > 0 ? 1 : 0);
    EXPECT_EQ(countOf(lines, blanks(0) + "//" + blanks(35) + "Beam Cross Section"), c.expectedRecords);
    if (c.noted == 0) {
      EXPECT_EQ(lines.size(), 11u);
      // With nothing noted the file ends after the control information, and the checks below would
      // look for a section numbered -1.
      continue;
    }
    EXPECT_TRUE(holdsRun(
        lines, {"// Cross Sections", "//", "//    ID  Type", "//",
                "//    Beam Cross Section:" + blanks(14) + "(Type 0)", "//       area  IYY  IZZ  torsion",
                "//", "   0   0", "//" + blanks(35) + "Beam Cross Section", "   0.5   1.0   0.25   0.125"}));
    // The last section written is the last one noted.
    const std::string last = "   " + std::to_string(c.expectedRecords - 1) + "   0";
    EXPECT_EQ(countOf(lines, last), 1);
    // With 10 noted, section 10 exists in the model and must not appear; with 12 noted the model
    // has no section 12 at all.
    EXPECT_EQ(countOf(lines, "   " + std::to_string(c.expectedRecords) + "   0"), 0);
  }
}

TEST(FE_EngineInput, ANodeNumberedBelowOneWrittenBeforeItIsOnlyAComment) {
  FE_Analysis fe;
  fe.allocateSolver(1);
  node(fe, "0", 0.0);
  node(fe, "1", 10.0);
  node(fe, "5", 50.0, 2.5);
  // Created after node 5 but numbered below it, so it becomes a comment. Nodes 6 and 7 are above 5
  // and follow as ordinary records.
  node(fe, "3", 30.0, 0.0, -4.25);
  node(fe, "6", 60.0);
  // A very small coordinate is written with an exponent of two digits: 1e-7 gives 1.0e-07.
  node(fe, "7", -12.5, 0.0, 1e-7);
  const Lines lines = engineInput(fe);
  // The count covers all six nodes, the commented one included.
  EXPECT_EQ(lines[9], "   6   0   1   0   0");
  EXPECT_TRUE(
      holdsRun(lines, {"//", "//", "//", "// Nodes", "//", "//    ID  xCoord  yCoord  zCoord", "//",
                       "   0   0.0   0.0   0.0", "   1   10.0   0.0   0.0", "   5   50.0   2.5   0.0",
                       "// member is not a prismatic, internal node is omitted", "// 3   30.0   0.0   -4.25",
                       "   6   60.0   0.0   0.0", "   7   -12.5   0.0   1.0e-07"}));
}

TEST(FE_EngineInput, AFrameMemberGivesItsSectionsNodesAndWebVector) {
  FrameModel model;
  const Lines lines = engineInput(model.fe, 2);
  // After the identifier and type come the material, the number of sections and the pairs of
  // section and position, then the nodes and the web vector.
  EXPECT_TRUE(
      holdsRun(lines, {"//" + blanks(41) + "Frame Element", "   12   0",
                       "      0      2      5  0.0   6  42.5", "      3   4", "      0.0   1.0   0.0"}));
  // Nothing else follows: the frame is the model's last record.
  EXPECT_EQ(lines.back(), "      0.0   1.0   0.0");
}

TEST(FE_EngineInput, AFrameWithoutSectionsEndsItsLineAfterTheCount) {
  FE_Analysis fe;
  fe.allocateSolver(1);
  FE_Material* material = concrete(fe, "0");
  auto* frame = static_cast<ME_Frame*>(fe.createMeta("0", 0));
  frame->setMaterial(material);
  // A braced list is evaluated from left to right, so node 0 is created before node 1. In the
  // other order node 0 would be numbered below one already written and would become a comment.
  frame->setNodes({node(fe, "0", 0.0), node(fe, "1", 5.0)});
  const Lines lines = engineInput(fe);
  // The second line keeps three blanks after the count 0, where the section pairs would follow.
  // The run stops at the nodes, so the web vector, which this frame was not given, is not checked.
  EXPECT_TRUE(holdsRun(lines, {"   0   0", "      0      0   ", "      0   1"}));
}

TEST(FE_EngineInput, MembersKeepTheirCreationOrderAndEachKindItsLines) {
  FE_Analysis fe;
  fe.allocateSolver(1);
  FE_Node* a = node(fe, "0", 0.0);
  FE_Node* b = node(fe, "1", 1.0);
  // Member 9 is created before 4 and 2, so sorting by identifier would fail the order check below.
  fe.createMeta("9", 2)->setNodes({a, b});
  auto* spring = static_cast<ME_Spring*>(fe.createMeta("4", 3));
  // The reversed nodes must come out as 1 0, because the member's own node order is kept.
  spring->setNodes({b, a});
  spring->setAxis1({1.0, 0.0, 0.0});
  spring->setAxis2({0.0, 0.0, 1.0});
  FE_Matrix k(6, 6);
  // A different value at each diagonal place reveals a misplaced row. The entry -2.5 has no
  // counterpart at (5, 0), so a transposed or mirrored matrix fails too.
  for (int i = 0; i < 6; ++i) k.at(i, i) = 1000.0 * (i + 1);
  k.at(0, 5) = -2.5;
  spring->setStiffness(k);
  // A spring whose axes and stiffness were never set.
  fe.createMeta("2", 3)->setNodes({a, b});
  // A member kind the engine driver does not read, given straight to the mesh.
  auto other = std::make_unique<ME_Discrete>();
  other->setName("7");
  // The move hands the member over to the mesh; other is null afterwards and must not be used.
  fe.getMesh().addMeta(std::move(other));
  const Lines lines = engineInput(fe);

  const std::string link = "//" + blanks(41) + "Penalty Link";
  const std::string springTitle = "//" + blanks(41) + "Spring Element";
  // Comparing the whole record also catches surplus lines: after the title, the number and type,
  // and the nodes, the next line must be a comment.
  EXPECT_EQ(recordAt(lines, link), (Lines{link, "   9   2", "      0   1"}));
  const Lines firstSpring = {springTitle,
                             "   4   3",
                             "      1   0",
                             "      1.0   0.0   0.0",
                             "      0.0   0.0   1.0",
                             "      1000.0   0.0   0.0   0.0   0.0   -2.5",
                             "      0.0   2000.0   0.0   0.0   0.0   0.0",
                             "      0.0   0.0   3000.0   0.0   0.0   0.0",
                             "      0.0   0.0   0.0   4000.0   0.0   0.0",
                             "      0.0   0.0   0.0   0.0   5000.0   0.0",
                             "      0.0   0.0   0.0   0.0   0.0   6000.0"};
  // The place is kept, not just the match, because the order check below compares it with the
  // link's place.
  const long springAt = findRun(lines, firstSpring);
  EXPECT_GE(springAt, 0) << shown(lines);
  const long linkAt = findRun(lines, {link});
  EXPECT_LT(linkAt, springAt) << "members follow their creation order, not their identifiers";
  const std::string zeros = "      0.0   0.0   0.0   0.0   0.0   0.0";
  // Unset axes are written as zero vectors and an unset stiffness as six zero rows, so the record
  // has the same 11 lines as the first spring's.
  EXPECT_TRUE(holdsRun(lines, {springTitle, "   2   3", "      0   1", "      0.0   0.0   0.0",
                               "      0.0   0.0   0.0", zeros, zeros, zeros, zeros, zeros, zeros}));
  // The unknown kind is named in one comment line and gives the engine driver nothing to read.
  EXPECT_EQ(lines.back(), "//" + blanks(41) + "Unknown Element (Type 6)");
  // The link and the two springs from createMeta make 3. The member given straight to the mesh is
  // not in the count, although its comment line is written.
  EXPECT_EQ(lines[9], "   2   3   1   0   0") << "members are counted by name";
}

TEST(FE_EngineInput, ConstraintsGivePrescribedFieldsSpringsAndReleases) {
  FrameModel model;
  FE_Analysis& fe = model.fe;
  FE_Node* n7 = node(fe, "7", 10.0);
  auto* fixed = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  fixed->addNode(n7);
  // Each component has a flag and a value, written as a pair after the field number, so a fixed
  // component reads 1 0.0.
  fixed->addField(0, {1, 1, 1}, {0.0, 0.0, 0.0});
  // A settlement of node 3 with the rotations left free.
  auto* settled = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  settled->addNode(fe.getNode("3"));
  settled->addNode(n7);
  settled->addField(0, {0, 1, 0}, {0.0, -0.125, 0.0});
  // A field whose flags are all 0 still gets its line, and it counts, which makes 2 fields here.
  settled->addField(1, {0, 0, 0}, {0.0, 0.0, 0.0});
  // A constraint without nodes and fields still gives a full record: a node count of 0, a line of
  // blanks where the nodes would be, and a field count of 0.
  auto* bare = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  (void)bare;
  auto* spring = static_cast<FE_BoundarySpring*>(fe.createConstraint(1));
  spring->addNode(n7);
  spring->setLocalAxes({0.0, 1.0, 0.0}, {0.0, 0.0, 1.0});
  FE_Matrix k(6, 6);
  // A single entry away from the first row shows that rows and columns are kept: it appears as
  // 500000.0 in the second column of the second row.
  k.at(1, 1) = 5.0e5;
  spring->setSpringStiffness(k);
  FE_ForceRelease* release = fe.createForceRelease();
  release->addMetaElement(model.frame);
  // The release takes 12 flags and 12 values. Flags 9 to 11 are the last three and come out as the
  // closing 1 1 1.
  std::vector<bool> flags(12, false);
  flags[9] = flags[10] = flags[11] = true;
  release->setRelease(flags, std::vector<double>(12, 0.0));
  // A nodal load put among the constraints is not the engine driver's constraint.
  auto load = std::make_unique<FE_NodalConstraint>();
  load->setType(FE_Constraint::kNodalLoad);
  fe.getMesh().addConstraint(std::move(load));
  const Lines lines = engineInput(fe);

  // The 6 constraints are three prescribed fields, the spring, the release and the nodal load,
  // which counts although it writes no record.
  EXPECT_EQ(lines[9], "   3   1   1   0   6");
  const std::string prescribed = "//" + blanks(41) + "Prescribed Field";
  EXPECT_TRUE(holdsRun(
      lines, {prescribed, "   0   1", "        7", "      1", "         0   1  0.0   1  0.0   1  0.0",
              prescribed, "   0   2", "        3  7", "      2", "         0   0  0.0   1  -0.125   0  0.0",
              "         1   0  0.0   0  0.0   0  0.0", prescribed, "   0   0", "      ", "      0"}));
  const std::string zeros = "      0.0   0.0   0.0   0.0   0.0   0.0";
  EXPECT_TRUE(holdsRun(lines, {"//" + blanks(41) + "Boundary Spring", "   1   1", "        7",
                               "      0.0   1.0   0.0", "      0.0   0.0   1.0", zeros,
                               "      0.0   500000.0   0.0   0.0   0.0   0.0", zeros, zeros, zeros, zeros}));
  const Lines releaseRecord = {"//" + blanks(41) + "Force Release",
                               "   2   1",
                               "        12",
                               "      12",
                               "      0   0   0   0   0   0   0   0   0   1   1   1",
                               "      0.0   0.0   0.0   0.0   0.0   0.0   0.0   0.0   0.0   0.0   0.0   0.0"};
  EXPECT_TRUE(holdsRun(lines, releaseRecord));
  // The release is the last record of the section: the nodal load added no line.
  EXPECT_EQ(lines.back(), releaseRecord.back());
}

TEST(FE_EngineInput, ACaseGivesItsLoadsGroupedByKind) {
  FrameModel model;
  FE_Analysis& fe = model.fe;
  // A case without loads still has its separator line and a record whose four counts are 0.
  FE_LoadCase* empty = fe.createLoadCase("0");
  (void)empty;
  FE_LoadCase* loads = fe.createLoadCase("1");
  // Added interleaved; written nodal loads first, then element loads, body forces, temperatures.
  FE_BodyTemperature* warm = loads->addBodyTemperature();
  warm->setMagnitude(25.0);
  warm->setDirection({0.0, 0.0, 1.0});
  FE_ElementLoad* uniform = loads->addElementLoad();
  uniform->setLoadType(FE_ElementLoad::kDistributedForce);
  uniform->addElement(model.frame);
  uniform->setStartPoint({0.0, 0.0, 0.0});
  uniform->setEndPoint({10.0, 0.0, 0.0});
  // The first three values belong to the start point and the last three to the end point; each
  // triple is written on the line of its point.
  uniform->setMagnitudes({0.0, 0.0, -1.5, 0.0, 0.0, -1.5});
  FE_NodalConstraint* nodal = loads->addNodalLoad();
  nodal->addNode(fe.getNode("4"));
  nodal->addField(0, {0, 1, 0}, {0.0, -3000.0, 0.0});
  nodal->addField(1, {1, 1, 1}, {0.0, 0.0, 250.5});
  FE_ElementLoad* point = loads->addElementLoad();
  point->setLoadType(FE_ElementLoad::kConcentrated);
  // Shows up as the second number of the load's record: 0 1 2 stands for kind 0, local flag 1 and
  // two elements.
  point->setLocalFlag(true);
  point->addElement(model.frame);
  // Naming the frame twice lists it twice, as 12 12; repeats are not merged.
  point->addElement(model.frame);
  point->setStartPoint({21.25, 0.0, 0.0});
  // A concentrated load puts all six magnitudes on the line of its start point and has no line for
  // an end point.
  point->setMagnitudes({0.0, -32000.0, 0.0, 0.0, 0.0, 1.0e-6});
  FE_ElementLoad* twist = loads->addElementLoad();
  twist->setLoadType(FE_ElementLoad::kDistributedMoment);
  twist->addElement(model.frame);
  twist->setStartPoint({0.0, 0.0, 0.0});
  twist->setEndPoint({42.5, 0.0, 0.0});
  twist->setMagnitudes({100.0, 0.0, 0.0, 200.0, 0.0, 0.0});
  FE_BodyForce* weight = loads->addBodyForce();
  weight->setMagnitude(1.0);
  // The length 2 is not kept: the record gives -1.0, a unit vector. The body force added next has
  // no direction, and its zero vector stays zero.
  weight->setDirection({0.0, 0.0, -2.0});
  loads->addBodyForce();
  // A load kind the engine driver does not read.
  FE_ElementLoad* unknown = loads->addElementLoad();
  unknown->addElement(model.frame);
  const Lines lines = engineInput(fe);

  EXPECT_EQ(lines[9], "   2   1   1   2   0");
  // A case line holds the case number, then the counts of nodal loads, element loads, body forces
  // and temperatures.
  const Lines expected = {"//",
                          "   0   0   0   0   0",
                          "//",
                          "   1   1   4   2   1",
                          "//" + blanks(41) + "Nodal Load",
                          "      1   2",
                          "        4",
                          "         0     0.0  -3000.0  0.0",
                          "         1     0.0  0.0  250.5",
                          "//" + blanks(23) + "Distributed Force Element Load",
                          "      1   0   1",
                          "        12",
                          "         0.0 0.0 0.0     0.0  0.0  -1.5",
                          "         10.0 0.0 0.0     0.0  0.0  -1.5",
                          "//" + blanks(28) + "Concentrated Element Load",
                          "      0   1   2",
                          "        12  12",
                          "         21.25 0.0 0.0     0.0  -32000.0  0.0  0.0  0.0  1.0e-06",
                          "//" + blanks(22) + "Distributed Moment Element Load",
                          "      2   0   1",
                          "        12",
                          "         0.0 0.0 0.0     100.0  0.0  0.0",
                          "         42.5 0.0 0.0     200.0  0.0  0.0",
                          "//" + blanks(28) + "Unknown Element Load (Type 3)",
                          "//" + blanks(41) + "Body Force",
                          "      1.0   0.0   0.0   -1.0",
                          "//" + blanks(41) + "Body Force",
                          "      0.0   0.0   0.0   0.0",
                          "//" + blanks(24) + "Body Temperature",
                          "      25.0   0.0   0.0   1.0"};
  const long at = findRun(lines, {"// Load Cases"});
  // The size check below converts this place to unsigned, where -1 would become a huge number. It
  // takes off 3 because three separator lines stand before the title in the header block.
  ASSERT_GE(at, 0) << shown(lines);
  // The header block is 30 lines; the cases follow it and end the file.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(at) - 3 + 30 + expected.size()) << shown(lines);
  // Stepping back from the end is in range because the size check above has already passed.
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
  // The three element load titles line up on 55 characters.
  for (const std::size_t i : {9u, 14u, 18u}) EXPECT_EQ(expected[i].size(), 55u) << expected[i];
}

TEST(FE_EngineInput, ACaseOfOneDistributedForceIsSevenLines) {
  FrameModel model;
  FE_ElementLoad* load = model.fe.createLoadCase("0")->addElementLoad();
  load->setLoadType(FE_ElementLoad::kDistributedForce);
  load->addElement(model.frame);
  // The start point is left unset and is expected as 0.0 0.0 0.0.
  load->setEndPoint({10.0, 0.0, 0.0});
  load->setMagnitudes({0.0, 0.0, -1.5, 0.0, 0.0, -1.5});
  const Lines lines = engineInput(model.fe, 2);
  const Lines expected = {"//",
                          "   0   0   1   0   0",
                          "//                       Distributed Force Element Load",
                          "      1   0   1",
                          "        12",
                          "         0.0 0.0 0.0     0.0  0.0  -1.5",
                          "         10.0 0.0 0.0     0.0  0.0  -1.5"};
  // Without this check a short file would move the iterator below past the beginning, which is
  // undefined.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
}

TEST(FE_EngineInput, ResultantRequestsEndTheFile) {
  FrameModel model;
  model.fe.requestResultant("12", {FE_Vector3D(12.5, 0.0, 0.0)});
  // A request without locations still gives a record, 12 0. Requests for the same member stay
  // separate and keep the order in which they were made.
  model.fe.requestResultant("12", {});
  model.fe.requestResultant("12", {FE_Vector3D(0.0, 0.25, -1.0), FE_Vector3D(42.5, 0.0, 0.0)});
  const Lines lines = engineInput(model.fe, 2);
  EXPECT_EQ(lines[10], "   1   2   3");
  const Lines expected = {"//",
                          "//",
                          "//",
                          "// Element Resultants",
                          "//",
                          "//    elementID  numLocations",
                          "//       locationX  locationY  locationZ",
                          "//",
                          "   12   1",
                          "      12.5  0.0  0.0",
                          "   12   0",
                          "   12   2",
                          "      0.0  0.25  -1.0",
                          "      42.5  0.0  0.0"};
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
}

TEST(FE_EngineInput, ASectionWithoutEntriesHasNoHeaderBlock) {
  FrameModel model;
  // The 2 is needed: with no sections noted the Cross Sections title would be missing and the
  // second loop would fail.
  const Lines lines = engineInput(model.fe, 2);
  for (const char* title : {"// Constraints", "// Load Cases", "// Element Resultants"})
    EXPECT_EQ(countOf(lines, title), 0) << title;
  // Materials, sections, nodes and elements each have entries.
  for (const char* title : {"// Materials", "// Cross Sections", "// Nodes", "// Elements"})
    EXPECT_EQ(countOf(lines, title), 1) << title;
}

// A model with an entry of every kind the engine driver reads, against the file checked line by
// line when it was made. Set ORVALE_UPDATE_GOLDEN=1 to rewrite it, then check it by hand.
TEST(FE_EngineInput, AWholeModelMatchesItsGoldenFile) {
  FrameModel model;
  FE_Analysis& fe = model.fe;
  // Numbered above the frame's nodes 3 and 4 and created after them, so it is written as a record
  // and not as a comment.
  FE_Node* n5 = node(fe, "5", 42.5, 0.0, -6.0);
  auto* link = fe.createMeta("13", 2);
  link->setNodes({fe.getNode("4"), n5});
  auto* spring = static_cast<ME_Spring*>(fe.createMeta("14", 3));
  spring->setNodes({fe.getNode("3"), n5});
  spring->setAxis1({1.0, 0.0, 0.0});
  spring->setAxis2({0.0, 1.0, 0.0});
  FE_Matrix k(6, 6);
  for (int i = 0; i < 6; ++i) k.at(i, i) = 1.0e9;
  spring->setStiffness(k);
  auto* support = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  support->addNode(n5);
  support->addField(0, {1, 1, 1}, {0.0, 0.0, 0.0});
  support->addField(1, {1, 1, 1}, {0.0, 0.0, 0.0});
  auto* ground = static_cast<FE_BoundarySpring*>(fe.createConstraint(1));
  ground->addNode(fe.getNode("3"));
  ground->setLocalAxes({1.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
  ground->setSpringStiffness(k);
  FE_ForceRelease* release = fe.createForceRelease();
  release->addMetaElement(model.frame);
  std::vector<bool> flags(12, false);
  // Flag 3 lies in the first half of the 12, where the constraints test has only zeros.
  flags[3] = true;
  release->setRelease(flags, std::vector<double>(12, 0.0));
  FE_LoadCase* dead = fe.createLoadCase("0");
  FE_BodyForce* weight = dead->addBodyForce();
  weight->setMagnitude(1.0);
  weight->setDirection({0.0, 0.0, -1.0});
  FE_ElementLoad* uniform = dead->addElementLoad();
  uniform->setLoadType(FE_ElementLoad::kDistributedForce);
  uniform->addElement(model.frame);
  uniform->setEndPoint({42.5, 0.0, 0.0});
  uniform->setMagnitudes({0.0, 0.0, -1250.0, 0.0, 0.0, -1250.0});
  FE_LoadCase* unit = fe.createLoadCase("1");
  FE_ElementLoad* point = unit->addElementLoad();
  point->setLoadType(FE_ElementLoad::kConcentrated);
  point->addElement(model.frame);
  // One third has no finite decimal form, so the golden file also fixes how many digits are
  // written.
  point->setStartPoint({1.0 / 3.0, 0.0, 0.0});
  point->setMagnitudes({0.0, 0.0, -1.0, 0.0, 0.0, 0.0});
  FE_NodalConstraint* nodal = unit->addNodalLoad();
  nodal->addNode(n5);
  nodal->addField(0, {1, 1, 1}, {0.0, 0.0, -1.0});
  FE_BodyTemperature* temperature = unit->addBodyTemperature();
  // The direction is left unset, so the golden file also holds what is written for that.
  temperature->setMagnitude(-40.0);
  fe.requestResultant("12", {FE_Vector3D(0.0, 0.0, 0.0), FE_Vector3D(21.25, 0.0, 0.0)});
  fe.requestResultant("14", {FE_Vector3D(0.0, 0.0, 0.0)});

  // The 2 lets sections 5 and 6 into the file. The comparison reads line by line, so a golden file
  // that lacks just the last line feed still matches.
  exchange_test::expectGoldenFile("fe-input/whole-model.txt", exchange_test::joinedLines(engineInput(fe, 2)));
}

}  // namespace fe_engine_input_test
