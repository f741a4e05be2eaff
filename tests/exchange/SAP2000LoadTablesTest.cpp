// Load patterns, static cases and frame loads of the exported FE load cases, and the closing
// line. Values are in kip and ft (1 lb = 0.001 kip); expected rows were worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/SAP2000TableWriter.h"
#include "exchange/SAP2000TestSupport.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_LoadCase.h"

namespace sap_load_tables_test {

using namespace sap_test;

// Checks how FE load cases become load patterns, static cases and frame load rows when the export
// is given a list of case names. The tests put loads on a model, several of them on a shared one
// with four members, then export it and compare rows as literal text. An FE vector's x, y and z
// come out as the file's Y, Z and X, so a downward load along FE -y reads Dir=Z with a negative
// value, and a frame number is the member name plus one. Loads have to be added before the export,
// since each call returns the finished lines.
Lines tables(const FE_Analysis& fe, const std::vector<std::string>& cases) {
  return SAP2000TableWriter(fe, cases).write();
}

// Takes six magnitudes: x, y and z at the start point, then x, y and z at the end point, so a
// uniform load repeats its three values. Distances are in ft along the member. The load is
// returned so that a test can still change it, for instance to make it local.
FE_ElementLoad* distributed(FE_LoadCase* loadCase, std::vector<ME_Element*> members, double from, double to,
                            std::vector<double> magnitudes, int type = FE_ElementLoad::kDistributedForce) {
  FE_ElementLoad* load = loadCase->addElementLoad();
  load->setLoadType(type);
  for (ME_Element* member : members) load->addElement(member);
  load->setStartPoint({from, 0.0, 0.0});
  load->setEndPoint({to, 0.0, 0.0});
  load->setMagnitudes(magnitudes);
  return load;
}

// Here the six magnitudes are one force and one moment, x, y and z of each, unlike the start and
// end values of a distributed load. Only a start point is set, as the load sits at one place.
FE_ElementLoad* point(FE_LoadCase* loadCase, std::vector<ME_Element*> members, double at,
                      std::vector<double> magnitudes) {
  FE_ElementLoad* load = loadCase->addElementLoad();
  load->setLoadType(FE_ElementLoad::kConcentrated);
  for (ME_Element* member : members) load->addElement(member);
  load->setStartPoint({at, 0.0, 0.0});
  load->setMagnitudes(magnitudes);
  return load;
}

// A unit body force along FE -y. A case that has it is expected as a DL pattern with SelfWtMult=1;
// cases without it come out as ADL with 0.
void selfWeight(FE_LoadCase* loadCase) {
  FE_BodyForce* weight = loadCase->addBodyForce();
  weight->setMagnitude(1.0);
  weight->setDirection({0.0, -1.0, 0.0});
}

// Members "0" to "3" along x; load cases "0" (unit), "1" (dead, with self weight), "2" (added
// dead) and "3" (a temperature-like case the export must not take).
struct LoadedModel {
  FE_Analysis fe;
  // Pointers to objects created through fe, for use while the model exists.
  ME_Frame* members[4] = {};
  FE_LoadCase* cases[4] = {};
  LoadedModel() {
    FE_Material* material = concrete(fe, "0");
    FE_CrossSection* s = beamSection(fe, "0", 1.0);
    std::vector<FE_Node*> nodes;
    // Five nodes 30 ft apart carry four members, member i running from node i to node i + 1. This
    // is why a load from 0 to 30 covers a whole member.
    for (int i = 0; i < 5; ++i) nodes.push_back(node(fe, std::to_string(i), 30.0 * i));
    for (int i = 0; i < 4; ++i)
      members[i] = frame(fe, std::to_string(i), nodes[static_cast<std::size_t>(i)],
                         nodes[static_cast<std::size_t>(i) + 1], material, {{0.0, s}});
    for (int i = 0; i < 4; ++i) cases[i] = fe.createLoadCase(std::to_string(i));
    selfWeight(cases[1]);
    // Cases 3 and 0 carry loads from the start, so a test that does not list them also shows that
    // their loads stay out. A test that does list case 3 has to count this distributed load.
    distributed(cases[3], {members[0]}, 0.0, 30.0, {0.0, 5.0, 0.0, 0.0, 5.0, 0.0});
    point(cases[0], {members[0]}, 1.0, {0.0, -1.0, 0.0, 0.0, 0.0, 0.0});
  }
};

TEST(SAP2000LoadTables, DeadAndAddedDeadCasesWithTheirFrameLoads) {
  LoadedModel model;
  // 1200 lb/ft down on member "3" must read -1.2 kip/ft on Frame=4, and the 10000 lb point load
  // below it -10.0 kip.
  distributed(model.cases[2], {model.members[3]}, 0.0, 30.0, {0.0, -1200.0, 0.0, 0.0, -1200.0, 0.0});
  point(model.cases[2], {model.members[3]}, 12.5, {0.0, -10000.0, 0.0, 0.0, 0.0, 0.0});
  const Lines lines = tables(model.fe, {"1", "2"});
  EXPECT_EQ(rowsOf(lines, "LOAD PATTERN DEFINITIONS"),
            (Lines{"   LoadPat=DL1  DesignType=Dead   SelfWtMult=1",
                   "   LoadPat=ADL2  DesignType=Dead   SelfWtMult=0"}));
  EXPECT_EQ(rowsOf(lines, "LOAD CASE DEFINITIONS"),
            (Lines{"   Case=DL1  Type=LinStatic   DesignType=Dead",
                   "   Case=ADL2  Type=LinStatic   DesignType=Dead"}));
  EXPECT_EQ(rowsOf(lines, "CASE - STATIC 1 - LOAD ASSIGNMENTS"),
            (Lines{"   Case=DL1  LoadType=\"Load pattern\"   LoadName=DL1  LoadSF=1",
                   "   Case=ADL2  LoadType=\"Load pattern\"   LoadName=ADL2  LoadSF=1"}));
  EXPECT_EQ(
      rowsOf(lines, "FRAME LOADS - DISTRIBUTED"),
      (Lines{"       Frame=4   LoadPat=ADL2   CoordSys=GLOBAL   Type=Force  DistType=AbsDist   RelDistA=0   "
             "RelDistB=1   AbsDistA=0.0    AbsDistB=30.0    Dir=Z  FOverLA=-1.2 FOverLB=-1.2"}));
  EXPECT_EQ(
      rowsOf(lines, "FRAME LOADS - POINT"),
      (Lines{"       Frame=4   LoadPat=ADL2   CoordSys=GLOBAL   Type=Force DistType=AbsDist   RelDist=0   "
             "AbsDist=12.5    Dir=Z  FORCE=-10.0"}));
  EXPECT_EQ(lines.back(), "END TABLE DATA");
  // The tables follow the mass source and one another as the file lays them out.
  const long patterns = indexOf(lines, header("LOAD PATTERN DEFINITIONS"));
  EXPECT_EQ(lines[static_cast<std::size_t>(patterns - 1)], " ");
  EXPECT_EQ(lines[static_cast<std::size_t>(patterns - 2)], " ");
  // The line skipped at patterns - 3 is the single mass source row.
  EXPECT_EQ(lines[static_cast<std::size_t>(patterns - 4)], header("MASS SOURCE"));
  // Four lines on: the header, two pattern rows and a blank. The distance depends on two cases
  // being listed.
  EXPECT_EQ(indexOf(lines, header("LOAD CASE DEFINITIONS")), patterns + 4);
  // The point table has one row here, so two lines after its header comes the closing line, which
  // must be the last of the file.
  EXPECT_EQ(indexOf(lines, header("FRAME LOADS - POINT")) + 2, static_cast<long>(lines.size()) - 1);
}

TEST(SAP2000LoadTables, OnlyTheListedCasesInTheirOrderAndTheSameTextsInEveryUnitSystem) {
  LoadedModel model;
  distributed(model.cases[1], {model.members[1]}, 0.0, 30.0, {0.0, -100.0, 0.0, 0.0, -100.0, 0.0});
  // Set before the export so that it would show if the user's units reached the values; the row
  // below still expects kip and ft, with 100 lb/ft as 0.1.
  const UserUnits us(UnitsCfg::kPresetUS);
  // The unit case "0" and case "3" are not listed; an unknown name is passed over.
  const Lines lines = tables(model.fe, {"2", "9", "1"});
  // The patterns come in the order of the list, 2 before 1, not in the order in which the cases
  // were created. The unknown "9" leaves no row and does not stop the case after it.
  EXPECT_EQ(rowsOf(lines, "LOAD PATTERN DEFINITIONS"),
            (Lines{"   LoadPat=ADL2  DesignType=Dead   SelfWtMult=0",
                   "   LoadPat=DL1  DesignType=Dead   SelfWtMult=1"}));
  EXPECT_EQ(
      rowsOf(lines, "FRAME LOADS - DISTRIBUTED"),
      (Lines{"       Frame=2   LoadPat=DL1   CoordSys=GLOBAL   Type=Force  DistType=AbsDist   RelDistA=0   "
             "RelDistB=1   AbsDistA=0.0    AbsDistB=30.0    Dir=Z  FOverLA=-0.1 FOverLB=-0.1"}));
  EXPECT_TRUE(rowsOf(lines, "FRAME LOADS - POINT").empty());
}

TEST(SAP2000LoadTables, EveryListedCaseGivesItsPointAndDistributedLoads) {
  // With prestress the added dead load is the third case listed; its point loads go out too.
  LoadedModel model;
  // Added before the load of case 1 on purpose for the check below: rows follow the listed cases,
  // so the row of DL1 still comes before that of ADL3.
  point(model.cases[3], {model.members[2]}, 4.0, {0.0, -2000.0, 0.0, 0.0, 0.0, 0.0});
  point(model.cases[1], {model.members[1]}, 3.0, {0.0, -1000.0, 0.0, 0.0, 0.0, 0.0});
  const Lines lines = tables(model.fe, {"1", "2", "3"});
  EXPECT_EQ(rowsOf(lines, "LOAD PATTERN DEFINITIONS").size(), 3u);
  EXPECT_EQ(
      rowsOf(lines, "FRAME LOADS - POINT"),
      (Lines{"       Frame=2   LoadPat=DL1   CoordSys=GLOBAL   Type=Force DistType=AbsDist   RelDist=0   "
             "AbsDist=3.0    Dir=Z  FORCE=-1.0",
             "       Frame=3   LoadPat=ADL3   CoordSys=GLOBAL   Type=Force DistType=AbsDist   RelDist=0   "
             "AbsDist=4.0    Dir=Z  FORCE=-2.0"}));
  // The one distributed row comes from the load that the shared model puts on case 3.
  EXPECT_EQ(rowsOf(lines, "FRAME LOADS - DISTRIBUTED").size(), 1u);
}

TEST(SAP2000LoadTables, WithoutExportedCasesTheTablesAreHeadersAndTheFileEnds) {
  LoadedModel model;
  const Lines lines = tables(model.fe, {});
  // The last nine lines run from the two blanks after the mass source to the closing line.
  // Comparing from the end leaves out the tables before them.
  const Lines tail(lines.end() - 9, lines.end());
  EXPECT_EQ(tail, (Lines{" ", " ", header("LOAD PATTERN DEFINITIONS"), " ", header("LOAD CASE DEFINITIONS"),
                         header("CASE - STATIC 1 - LOAD ASSIGNMENTS"), header("FRAME LOADS - DISTRIBUTED"),
                         header("FRAME LOADS - POINT"), "END TABLE DATA"}));
  // An empty model with a case name it does not have must still give a complete file with a single
  // closing line.
  EXPECT_EQ(countOf(tables(FE_Analysis(), {"0"}), "END TABLE DATA"), 1);
  EXPECT_EQ(tables(FE_Analysis(), {"0"}).back(), "END TABLE DATA");
}

// A component is left out when both of its ends print as zero, and kept with its 0.0 when just one
// end does, as the triangle shows. If no component is left, the load gives no row. The tiny
// negative load is 1e-8 lb/ft, or 1e-11 kip/ft, below the ten decimals written.
TEST(SAP2000LoadTables, DistributedComponents) {
  const struct {
    const char* name;
    std::vector<double> magnitudes;  // lb/ft
    const char* components;          // the row's end, or "" for no row
  } cases[] = {
      {"a triangle from zero", {0.0, 0.0, 0.0, 0.0, -2000.0, 0.0}, "    Dir=Z  FOverLA=0.0 FOverLB=-2.0"},
      // Prints as zero at both ends whatever its sign: no load, as for a tiny positive one.
      {"a tiny negative load", {0.0, -1e-8, 0.0, 0.0, -1e-8, 0.0}, ""},
      {"all three",
       {1000.0, -2000.0, 3000.0, 1000.0, 0.0, 0.0},
       "    Dir=Y  FOverLA=1.0 FOverLB=1.0 Dir=Z  FOverLA=-2.0 FOverLB=0.0 Dir=X  FOverLA=3.0 FOverLB=0.0"},
      {"nothing left", {0.0, 1e-12, 0.0, 0.0, 0.0, 0.0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model for each case, so that the loads of earlier cases do not add rows.
    LoadedModel model;
    distributed(model.cases[2], {model.members[0]}, 2.0, 7.5, c.magnitudes);
    const Lines rows = rowsOf(tables(model.fe, {"2"}), "FRAME LOADS - DISTRIBUTED");
    // An empty text stands for a load that must give no row, so there is nothing to compare
    // further.
    if (std::string(c.components).empty()) {
      EXPECT_TRUE(rows.empty()) << shown(rows);
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    const std::string head =
        "       Frame=1   LoadPat=ADL2   CoordSys=GLOBAL   Type=Force  DistType=AbsDist   "
        "RelDistA=0   RelDistB=1   AbsDistA=2.0    AbsDistB=7.5";
    EXPECT_EQ(rows[0], head + c.components);
  }
}

// One load on two members gives one row that names both frames, not a row for each. A load on no
// member still gives its row, with the frame part left out.
TEST(SAP2000LoadTables, ALoadOnTwoMembersOrOnNoneKeepsItsHead) {
  LoadedModel model;
  distributed(model.cases[2], {model.members[1], model.members[2]}, 0.0, 30.0,
              {0.0, -500.0, 0.0, 0.0, -500.0, 0.0});
  distributed(model.cases[2], {}, 0.0, 30.0, {0.0, -500.0, 0.0, 0.0, -500.0, 0.0});
  const Lines rows = rowsOf(tables(model.fe, {"2"}), "FRAME LOADS - DISTRIBUTED");
  ASSERT_EQ(rows.size(), 2u);
  // A search limited to position 0 tests the start of the row only; the values after the pattern
  // name are not looked at here.
  EXPECT_EQ(rows[0].rfind("       Frame=2 Frame=3   LoadPat=ADL2   ", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind("         LoadPat=ADL2   ", 0), 0u) << rows[1];
}

TEST(SAP2000LoadTables, LocalLoadsGoOutInGlobalDirections) {
  // A member rising 1 in 10 along x, web up: local y is (-1, 10, 0) / sqrt(101).
  FE_Analysis fe;
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* s = beamSection(fe, "0", 1.0);
  // The member climbs 1 ft over 10 ft, so its length is sqrt(100 + 1) = 10.0498756211 ft, the end
  // distance expected for the first load.
  ME_Frame* sloped = frame(fe, "0", node(fe, "0", 0.0, 0.0), node(fe, "1", 10.0, 1.0), material, {{0.0, s}});
  FE_LoadCase* added = fe.createLoadCase("2");
  // A purely local y load splits into two global parts because the member slopes. The end value is
  // half the start value, so each part must halve as well, 0.1194 to 0.0597 and -1.1940 to
  // -0.5970.
  distributed(added, {sloped}, 0.0, std::sqrt(101.0), {0.0, -1200.0, 0.0, 0.0, -600.0, 0.0})
      ->setLocalFlag(true);
  // Local z is global z here; a local moment about it is a moment about the file's X.
  FE_ElementLoad* p = point(added, {sloped}, 5.0, {0.0, 0.0, 0.0, 0.0, 0.0, 5000.0});
  p->setLocalFlag(true);
  // A global point moment about the FE z, with a force.
  point(added, {sloped}, 6.0, {0.0, -1000.0, 0.0, 0.0, 0.0, 5000.0});
  // Global, as no local flag is set. 300 lb-ft/ft about FE z becomes 0.3 about the file's X, in
  // the MOverL fields instead of FOverL.
  distributed(added, {sloped}, 1.0, 2.0, {0.0, 0.0, 300.0, 0.0, 0.0, 300.0},
              FE_ElementLoad::kDistributedMoment);
  const Lines lines = tables(fe, {"2"});
  // -1.2 x (-1, 10, 0) / sqrt(101) = (0.119404462825, -1.194044628252, 0); the end half of it.
  EXPECT_EQ(
      rowsOf(lines, "FRAME LOADS - DISTRIBUTED"),
      (Lines{"       Frame=1   LoadPat=ADL2   CoordSys=GLOBAL   Type=Force  DistType=AbsDist   RelDistA=0   "
             "RelDistB=1   AbsDistA=0.0    AbsDistB=10.0498756211    Dir=Y  FOverLA=0.1194044628 "
             "FOverLB=0.0597022314 Dir=Z  FOverLA=-1.1940446283 FOverLB=-0.5970223141",
             "       Frame=1   LoadPat=ADL2   CoordSys=GLOBAL   Type=Moment  DistType=AbsDist   RelDistA=0   "
             "RelDistB=1   AbsDistA=1.0    AbsDistB=2.0    Dir=X  MOverLA=0.3 MOverLB=0.3"}));
  EXPECT_EQ(
      rowsOf(lines, "FRAME LOADS - POINT"),
      (Lines{"       Frame=1   LoadPat=ADL2   CoordSys=GLOBAL   Type=Moment DistType=AbsDist   RelDist=0   "
             "AbsDist=5.0    Dir=X MOMENT=5.0",
             "       Frame=1   LoadPat=ADL2   CoordSys=GLOBAL   Type=Force DistType=AbsDist   RelDist=0   "
             "AbsDist=6.0    Dir=Z  FORCE=-1.0",
             "       Frame=1   LoadPat=ADL2   CoordSys=GLOBAL   Type=Moment DistType=AbsDist   RelDist=0   "
             "AbsDist=6.0    Dir=X MOMENT=5.0"}));
  // Moments are values, never placeholders with decimal commas.
  for (const char* table : {"FRAME LOADS - DISTRIBUTED", "FRAME LOADS - POINT"})
    for (const std::string& row : rowsOf(lines, table)) EXPECT_EQ(row.find(','), std::string::npos) << row;
}

TEST(SAP2000LoadTables, AColumnsLocalLoadTurnsWithItsWeb) {
  // A vertical member with web along x: local x is up, z = x cross web = (0, 1, 0) x (1, 0, 0) =
  // (0, 0, -1), y = z cross x = (1, 0, 0). A local load along y pushes along global x (the
  // file's Y), one along z against global z (the file's X).
  FE_Analysis fe;
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* s = beamSection(fe, "0", 1.0);
  FE_Node* base = node(fe, "0", 0.0, 0.0);
  FE_Node* top = node(fe, "1", 0.0, 20.0);
  // The web direction is given along x because the member is vertical: a web direction parallel to
  // the member's axis would make the cross product zero and leave no local axes.
  ME_Frame* column = frame(fe, "0", base, top, material, {{0.0, s}}, {1.0, 0.0, 0.0});
  // Case "0" is exported here because the test lists it; the name itself does not keep a case out.
  FE_LoadCase* added = fe.createLoadCase("0");
  // Different sizes keep the two components apart: 2000 lb along local y reads 2.0 on Dir=Y, and
  // 3000 lb along local z reads -3.0 on Dir=X, with the sign turned because local z points against
  // global z.
  point(added, {column}, 4.0, {0.0, 2000.0, 3000.0, 0.0, 0.0, 0.0})->setLocalFlag(true);
  EXPECT_EQ(
      rowsOf(tables(fe, {"0"}), "FRAME LOADS - POINT"),
      (Lines{"       Frame=1   LoadPat=ADL0   CoordSys=GLOBAL   Type=Force DistType=AbsDist   RelDist=0   "
             "AbsDist=4.0    Dir=Y  FORCE=2.0 Dir=X FORCE=-3.0"}));
}

TEST(SAP2000LoadTables, OtherLoadTypesGiveNoRow) {
  LoadedModel model;
  FE_ElementLoad* unset =
      distributed(model.cases[2], {model.members[0]}, 0.0, 1.0, {1e3, 1e3, 1e3, 1e3, 1e3, 1e3});
  // Replaces the type that the helper has set. All six magnitudes are far from zero, so it can
  // only be the type that keeps the load out of both tables.
  unset->setLoadType(3);
  const Lines lines = tables(model.fe, {"2"});
  EXPECT_TRUE(rowsOf(lines, "FRAME LOADS - DISTRIBUTED").empty());
  EXPECT_TRUE(rowsOf(lines, "FRAME LOADS - POINT").empty());
}

}  // namespace sap_load_tables_test
