// The table file's opening tables: program control, materials, joints, frame sections,
// connectivity and frame local axes. Expected lines are written out with their blanks and were
// worked by hand; the file declares kip and ft, so 1 lb is 0.001 kip.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/FE_Driver.h"
#include "exchange/SAP2000TableWriter.h"
#include "exchange/SAP2000TestSupport.h"
#include "exchange/SAPinput.h"

namespace sap_frame_tables_test {

using namespace sap_test;

// A new writer is made for each call, so two results in one test can be compared without state
// carried over from the first.
Lines tables(const FE_Analysis& fe, const std::vector<std::string>& cases = {}) {
  return SAP2000TableWriter(fe, cases).write();
}

// Material "0"; nodes "0" to "4", node "0" at (10, 2, 0); frame "0" from node "0" to "1" with web
// (0, 1, 0) and one section of area 2.5.
struct SmallModel {
  FE_Analysis fe;
  // The z values differ from node to node while y is 2 throughout, so a mix-up of axes shows in
  // the joint rows. After the area, the section takes the values expected as I22 = 4, I33 = 6 and
  // the torsion constant 0.5.
  SmallModel() {
    FE_Material* material = concrete(fe, "0");
    FE_CrossSection* section = beamSection(fe, "0", 2.5, 4.0, 6.0, 0.5);
    FE_Node* n0 = node(fe, "0", 10.0, 2.0, 0.0);
    FE_Node* n1 = node(fe, "1", 30.0, 2.0, 0.0);
    node(fe, "2", 50.0, 2.0, 0.0);
    node(fe, "3", 70.0, 2.0, -1.5);
    node(fe, "4", 90.0, 2.0, 0.25);
    frame(fe, "0", n0, n1, material, {{0.0, section}});
  }
};

TEST(SAP2000FrameTables, TheFileOfASmallModelLineByLine) {
  const SmallModel model;
  // Numbers in the file are the names plus one, and a joint's XorR, Y, Z are the node's z, x, y.
  // Joint 6 is no node: it follows the five nodes and gives the frame its orientation, at the
  // start node moved by the web direction, (10, 2 + 1, 0). The last row refers to it as
  // PlVecJt2=6.
  const Lines expected = {
      "  ",
      "TABLE:  \"PROGRAM CONTROL\"",
      "   ProgramName=\"CSiBridge 2017\"   Version=19.1.0   CurrUnits=\"Kip, ft, F\" ",
      " ",
      " ",
      " ",
      "TABLE:  \"MATERIAL PROPERTIES 01 - GENERAL\"",
      "   Material=0   Type=Other   SymType=Isotropic   TempDepend=No   Color=Black",
      " ",
      "TABLE:  \"MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES\"",
      // 150 / 32.17404855643044 * 0.001 = 0.00466214252...; 3600 ksi = 518400 kip/ft2.
      "   Material=0   UnitMass=0.0046621425   UnitWeight=0.15   E1=518400.0   U12=0.2   A1=0 ",
      " ",
      " ",
      "TABLE:  \"JOINT COORDINATES\"",
      " ",
      "   Joint=1    CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.0   Y=10.0   Z=2.0   SpecialJt=Yes",
      "   Joint=2    CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.0   Y=30.0   Z=2.0   SpecialJt=Yes",
      "   Joint=3    CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.0   Y=50.0   Z=2.0   SpecialJt=Yes",
      "   Joint=4    CoordSys=GLOBAL   CoordType=Cartesian   XorR=-1.5   Y=70.0   Z=2.0   SpecialJt=Yes",
      "   Joint=5    CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.25   Y=90.0   Z=2.0   SpecialJt=Yes",
      "   Joint=6 CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.0  Y=10.0  Z=3.0   SpecialJt=Yes",
      " ",
      " ",
      "TABLE:  \"FRAME SECTION PROPERTIES 01 - GENERAL\"",
      "   SectionName=w0   Material=0   Shape=General   Area=2.5   TorsConst=0.5   I33=6.0   I22=4.0   AS2=0 "
      "   AS3=0 ",
      "TABLE:  \"FRAME SECTION ASSIGNMENTS\"",
      "   Frame=1 AnalSect=w0",
      "TABLE:  \"CONNECTIVITY - FRAME\"",
      "   Frame=1  JointI=1 JointJ=2",
      " ",
      "TABLE:  \"FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL\"",
      "   Frame=1  Angle=0   AdvanceAxes=Yes",
      "TABLE:  \"FRAME LOCAL AXES ASSIGNMENTS 2 - ADVANCED\"",
      "   Frame=1  LocalPlane=12   PlOption1=\"Two Joints\"   PlCoordSys=GLOBAL   CoordDir1=Z   CoordDir2=X  "
      " "
      "PlVecJt1=0  PlVecJt2=6 PlVecX=0   PlVecY=0   PlVecZ=1",
  };
  const Lines lines = tables(model.fe);
  // Further tables may follow, so just the beginning is compared. The size check has to stop the
  // test, since the loop indexes `lines` by the expected length.
  ASSERT_GE(lines.size(), expected.size()) << shown(lines);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST(SAP2000FrameTables, AModelWithoutObjectsHasTheFixedLinesOnly) {
  const FE_Analysis fe;
  const Lines lines = tables(fe);
  const Lines expected = {
      "  ",
      "TABLE:  \"PROGRAM CONTROL\"",
      "   ProgramName=\"CSiBridge 2017\"   Version=19.1.0   CurrUnits=\"Kip, ft, F\" ",
      " ",
      " ",
      "TABLE:  \"FRAME SECTION ASSIGNMENTS\"",
      "TABLE:  \"CONNECTIVITY - FRAME\"",
      " ",
      "TABLE:  \"FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL\"",
      "TABLE:  \"FRAME LOCAL AXES ASSIGNMENTS 2 - ADVANCED\"",
  };
  ASSERT_GE(lines.size(), expected.size()) << shown(lines);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
  // A negative index means the header is absent. The tables for materials, joints and section
  // properties vanish when they have no rows, whereas the frame assignment, connectivity and local
  // axes headers are written even then.
  EXPECT_LT(indexOf(lines, header("MATERIAL PROPERTIES 01 - GENERAL")), 0);
  EXPECT_LT(indexOf(lines, header("JOINT COORDINATES")), 0);
  EXPECT_LT(indexOf(lines, header("FRAME SECTION PROPERTIES 01 - GENERAL")), 0);
}

TEST(SAP2000FrameTables, TheSameModelGivesTheSameBytesInEveryUserUnitSystem) {
  const SmallModel model;
  Lines si;
  Lines us;
  {
    // The block limits the preset to this one write, so the next preset starts after this object
    // is gone. The model is built before either, which leaves the writing as the one step that
    // could depend on the user's units.
    const UserUnits units(UnitsCfg::kPresetSI);
    si = tables(model.fe);
  }
  {
    const UserUnits units(UnitsCfg::kPresetUS);
    us = tables(model.fe);
  }
  EXPECT_EQ(si, us);
  EXPECT_TRUE(
      holds(si, "   Material=0   UnitMass=0.0046621425   UnitWeight=0.15   E1=518400.0   U12=0.2   A1=0 "));
}

TEST(SAP2000FrameTables, EveryByteIsPrintableAsciiAndNoLineHoldsALineEnd) {
  SmallModel model;
  // Names are the builder's decimal texts; a stray one must not smuggle bytes into the file
  // beyond what it is (it is copied, so only the generated text is checked here).
  const Lines lines = tables(model.fe);
  for (const std::string& line : lines)
    for (const char c : line) {
      // Where char is signed, a byte such as 0xC3 would be reported as -61 instead of 195. The
      // range from 0x20 to 0x7e also shuts out tab, carriage return and line feed, so the same
      // check covers line ends inside a line.
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "byte " << int(byte) << " in |" << line << "|";
    }
}

TEST(SAP2000FrameTables, RealsHaveTenDecimalsWithTrailingZerosCut) {
  // Values are rounded to ten decimals, then trailing zeros are cut down to one digit after the
  // point, so 3 gives "3.0". 4e-11 is below half of the last decimal and becomes zero. Infinity
  // and NaN have no form a table could hold and are expected as "0.0".
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2.5, "2.5"},
      {3.0, "3.0"},
      {1234.56789, "1234.56789"},
      {-1e-11, "0.0"},  // prints as zero: no sign, which a reader would take for a direction
      {4e-11, "0.0"},
      {0.00466214252573509, "0.0046621425"},
      {-1.19404462824, "-1.1940446282"},
      {1.0 / 0.0, "0.0"},
      {std::nan(""), "0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SAP2000TableWriter::real(c.value), c.text);
  }
}

TEST(SAP2000FrameTables, ANodeNumberedNotAboveOneWrittenGetsNoRow) {
  // A row is written when the joint number is above the highest one so far. The names give 1, 4,
  // 4, 3, 1 and 8, so the rows are 1, 4 and 8; joint 3 is left out because 4 has already gone by.
  FE_Analysis fe;
  node(fe, "0", 0.0);
  node(fe, "3", 1.0);
  node(fe, "3", 2.0);  // a second node of the same name (the analysis keeps the first by name)
  node(fe, "2", 3.0);
  node(fe, "x", 4.0);  // reads as 0: joint 1, already passed
  node(fe, "7", 5.0);
  const Lines rows = rowsOf(tables(fe), "JOINT COORDINATES");
  ASSERT_TRUE(rows.empty());  // the blank line right after the header ends the rows helper
  const Lines lines = tables(fe);
  int joints = 0;
  for (const std::string& l : lines) joints += l.rfind("   Joint=", 0) == 0 ? 1 : 0;
  EXPECT_EQ(joints, 3);
  // Y=1.0 tells the two nodes named "3" apart: the row comes from the first, as the second lies at
  // 2.0.
  EXPECT_EQ(
      countOf(
          lines,
          "   Joint=4    CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.0   Y=1.0   Z=0.0   SpecialJt=Yes"),
      1);
  EXPECT_TRUE(holds(
      lines,
      "   Joint=8    CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.0   Y=5.0   Z=0.0   SpecialJt=Yes"));
}

TEST(SAP2000FrameTables, SpringsHaveTwoSpecialJointsNumberedAfterNodesAndMembers) {
  // With 10 nodes and 6 members, member i has its first special joint at 10 + i + 1 and a spring
  // its second at 10 + 6 + i + 1. Spring "2" thus gets 13 and 19. The link "3" takes up a member
  // number as well, so its places 14 and 20 stay empty and later numbers do not close up.
  FE_Analysis fe;
  std::vector<FE_Node*> nodes;
  for (int i = 0; i < 10; ++i) nodes.push_back(node(fe, std::to_string(i), 2.0 * i, 1.0, 0.5));
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* section = beamSection(fe, "0", 1.0);
  frame(fe, "0", nodes[0], nodes[1], material, {{0.0, section}});
  frame(fe, "1", nodes[1], nodes[2], material, {{0.0, section}});
  // The two vectors are added to the first node as they are, without scaling to unit length: (8,
  // 1, 0.5) gives (8, 1, 1.5) for the first special joint and (8.5, 1, 0.5) for the second.
  spring(fe, "2", {nodes[4], nodes[5]}, {0.0, 0.0, 1.0}, {0.5, 0.0, 0.0});
  fe.createMeta("3", 2)->setNodes({nodes[6], nodes[7]});
  frame(fe, "4", nodes[7], nodes[8], material, {{0.0, section}});
  frame(fe, "5", nodes[8], nodes[9], material, {{0.0, section}});
  const Lines lines = tables(fe);
  // Node "4" is at (8, 1, 0.5); the file's XorR, Y, Z are the model's z, x, y.
  EXPECT_TRUE(holds(
      lines, "   Joint=13 CoordSys=GLOBAL   CoordType=Cartesian   XorR=1.5  Y=8.0  Z=1.0   SpecialJt=Yes"));
  EXPECT_TRUE(holds(
      lines, "   Joint=19 CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.5  Y=8.5  Z=1.0   SpecialJt=Yes"));
  // The penalty link "3" has none: 16 and 22 are not written.
  for (const std::string& l : lines) {
    // rfind from position 0 returns 0 just when the line begins with this text, and the blank
    // after the number keeps longer numbers from matching.
    EXPECT_NE(l.rfind("   Joint=14 ", 0), 0u) << l;
    EXPECT_NE(l.rfind("   Joint=20 ", 0), 0u) << l;
  }
  // Frame "0" of a model of 10 nodes is oriented through special joint 11.
  const std::string advanced = rowsOf(lines, "FRAME LOCAL AXES ASSIGNMENTS 2 - ADVANCED").at(0);
  const std::string tail = "PlVecJt1=0  PlVecJt2=11 PlVecX=0   PlVecY=0   PlVecZ=1";
  EXPECT_EQ(advanced.substr(advanced.size() - tail.size()), tail);
  EXPECT_TRUE(holds(
      lines, "   Joint=11 CoordSys=GLOBAL   CoordType=Cartesian   XorR=0.5  Y=0.0  Z=2.0   SpecialJt=Yes"));
  // Only frames have frame rows, in creation order.
  EXPECT_EQ(rowsOf(lines, "FRAME SECTION ASSIGNMENTS"),
            (Lines{"   Frame=1 AnalSect=w0", "   Frame=2 AnalSect=w1", "   Frame=5 AnalSect=w4",
                   "   Frame=6 AnalSect=w5"}));
  EXPECT_EQ(rowsOf(lines, "FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL").size(), 4u);
  // The third row belongs to member "4", which goes from node "7" to node "8". Spring and link
  // leave a gap in the frame numbers but add no row here.
  EXPECT_EQ(rowsOf(lines, "CONNECTIVITY - FRAME").at(2), "   Frame=5  JointI=8 JointJ=9");
}

TEST(SAP2000FrameTables, TaperedFramesGoOutWithLengthAveragedSections) {
  // A frame of length 10; the averages are the integral of the area over the length, by hand.
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> sections;  // location, area
    const char* area;
  } cases[] = {
      {"linear from 2 to 4", {{0.0, 2.0}, {10.0, 4.0}}, "Area=3.0"},
      {"2 to 4 over half, then 4", {{0.0, 2.0}, {5.0, 4.0}}, "Area=3.5"},  // (3 x 5 + 4 x 5) / 10
      {"one section from 4", {{4.0, 2.5}}, "Area=2.5"},
      {"2 to 5 to 3", {{0.0, 2.0}, {4.0, 5.0}, {10.0, 3.0}}, "Area=3.8"},  // (3.5 x 4 + 4 x 6) / 10
      {"none", {}, "Area=0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FE_Analysis fe;
    FE_Material* material = concrete(fe, "0");
    std::vector<std::pair<double, const FE_CrossSection*>> sections;
    int i = 0;
    // Outside the given locations the nearest section is held constant: a single section at 4
    // counts for the whole length, and one that ends at 5 carries on to the end.
    for (const auto& [at, area] : c.sections)
      sections.emplace_back(at, beamSection(fe, std::to_string(i++), area, 2 * area, 3 * area, 4 * area));
    beamSection(fe, "spare", 1.0);
    // The second node at (6, 8) makes the frame exactly 10 long, the length the averages above are
    // worked for. The unused section "spare" must not add a row: there is one row for the frame,
    // not one for each section of the model.
    frame(fe, "0", node(fe, "0", 0.0), node(fe, "1", 6.0, 8.0), material, sections);
    const Lines rows = rowsOf(tables(fe), "FRAME SECTION PROPERTIES 01 - GENERAL");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("   " + std::string(c.area) + "   "), std::string::npos) << rows[0];
  }
}

TEST(SAP2000FrameTables, AFrameWhoseEndsCoincideTakesItsFirstSection) {
  FE_Analysis fe;
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* a = beamSection(fe, "0", 2.0, 1.0, 3.0, 0.25);
  FE_CrossSection* b = beamSection(fe, "1", 4.0, 9.0, 9.0, 9.0);
  FE_Node* n = node(fe, "0", 5.0, 5.0, 5.0);
  // Both ends are the same node, so the length is 0 and there is nothing to average over. The
  // second section has other values in each property, so any share of it in the row would be seen.
  frame(fe, "0", n, n, material, {{0.0, a}, {0.0, b}});
  const Lines rows = rowsOf(tables(fe), "FRAME SECTION PROPERTIES 01 - GENERAL");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            "   SectionName=w0   Material=0   Shape=General   Area=2.0   TorsConst=0.25   I33=3.0   I22=1.0  "
            " AS2=0    AS3=0 ");
}

TEST(SAP2000FrameTables, SectionsAndCoordinatesAreInFeetWhateverTheUsersUnits) {
  // Area 1 ft2 and I 1 ft4 stay 1 in ft; a length of 1 ft stays 1.
  FE_Analysis fe;
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* s = beamSection(fe, "0", 1.0, 1.0, 1.0, 1.0);
  frame(fe, "0", node(fe, "0", 1.0), node(fe, "1", 2.0), material, {{0.0, s}});
  // The preset is switched after the model is built and before it is written, so a conversion to
  // the user's units would turn the 1.0 values below into something else.
  const UserUnits si(UnitsCfg::kPresetSI);
  const Lines lines = tables(fe);
  EXPECT_EQ(rowsOf(lines, "FRAME SECTION PROPERTIES 01 - GENERAL").at(0),
            "   SectionName=w0   Material=0   Shape=General   Area=1.0   TorsConst=1.0   I33=1.0   I22=1.0   "
            "AS2=0    AS3=0 ");
}

TEST(SAP2000FrameTables, ConnectivityAndLocalAxesRows) {
  FE_Analysis fe;
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* s = beamSection(fe, "0", 1.0);
  for (int i = 0; i < 10; ++i) node(fe, std::to_string(i), i);
  frame(fe, "0", fe.getNode("0"), fe.getNode("1"), material, {{0.0, s}});
  // The link sits between the two frames on purpose: it uses up member number 2, so the second
  // frame is 3 and its orientation joint is 10 + 2 + 1 = 13.
  fe.createMeta("1", 2)->setNodes({fe.getNode("2"), fe.getNode("3")});
  frame(fe, "2", fe.getNode("4"), fe.getNode("5"), material, {{0.0, s}});
  const Lines lines = tables(fe);
  EXPECT_EQ(rowsOf(lines, "CONNECTIVITY - FRAME"),
            (Lines{"   Frame=1  JointI=1 JointJ=2", "   Frame=3  JointI=5 JointJ=6"}));
  EXPECT_EQ(rowsOf(lines, "FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL"),
            (Lines{"   Frame=1  Angle=0   AdvanceAxes=Yes", "   Frame=3  Angle=0   AdvanceAxes=Yes"}));
  EXPECT_EQ(rowsOf(lines, "FRAME LOCAL AXES ASSIGNMENTS 2 - ADVANCED").at(1),
            "   Frame=3  LocalPlane=12   PlOption1=\"Two Joints\"   PlCoordSys=GLOBAL   CoordDir1=Z   "
            "CoordDir2=X   "
            "PlVecJt1=0  PlVecJt2=13 PlVecX=0   PlVecY=0   PlVecZ=1");
}

TEST(SAP2000FrameTables, TheDriverWritesTheSameLinesWhateverTheExportOptions) {
  SmallModel model;
  FE_Driver driver;
  // The driver is given a pointer to the analysis inside `model`, so the model has to outlive the
  // calls below.
  driver.setAnalysis(&model.fe);
  SAPinput off;
  const Lines withDefaults = driver.writeSAP2000Tables(SAPinput::exportDefaults(), {});
  EXPECT_EQ(withDefaults, driver.writeSAP2000Tables(off, {}));
  EXPECT_EQ(withDefaults, tables(model.fe));
  // A driver with no analysis set is expected to give the tables of an empty analysis, that is the
  // fixed lines, and not an empty list.
  FE_Driver unattached;
  EXPECT_EQ(unattached.writeSAP2000Tables(off, {}), tables(FE_Analysis()));
}

}  // namespace sap_frame_tables_test
