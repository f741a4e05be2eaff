/*
 * Checks the tables that the Details layout of the shear report prints about each section:
 * section, concrete, bar, prestress, torsion and output data. A fixture test places spans and
 * sections, fills each section's results and stirrup design, builds the chapter with chapterOf and
 * cuts it into groups with groupsOf. The results come either from hand input or from a real
 * ShearChecker run on a matching rectangle. Groups are found by their heading lines and their
 * cells compared as printed text. The last test leaves the fixture and compares one printed stress
 * with the force an analysed bridge reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShearReportFixture.h"
#include "checks/CrossSection.h"
#include "checks/FlexureSection.h"
#include "checks/Reinforcing.h"
#include "checks/ShearChecker.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModelInput.h"
#include "model/GeneralData.h"
#include "model/Transport6DOF.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SectionProperties.h"
#include "sections/SolidShapes.h"
#include "spec/Specification.h"
#include "support/ReportFixtures.h"

namespace rgen_spec_shear_section_test {

using namespace shear_report_test;
using Rows = std::vector<std::vector<std::string>>;

// The moment is 24 in times the shear. The fifth value of a Case, the torsion, is left out, so
// this combination carries none.
const Case kHandCase{"STRENGTH I", "V+", kip(100.0), kipIn(2400.0)};

// The group with the heading lines, or a failure.
const Group* groupWith(const std::vector<Group>& groups, const std::vector<std::string>& lines) {
  // The whole list of lines must match exactly, including the leading space of " (Compression
  // Fiber at Top)", and the first match wins. The result points into the caller's vector, so that
  // vector has to outlive it.
  for (const Group& group : groups)
    if (group.lines == lines) return &group;
  // ADD_FAILURE marks the test as failed but lets it run on, so a caller that goes on to read the
  // group needs its own stop, such as ASSERT_NE against nullptr.
  std::string shown;
  for (const std::string& line : lines) shown += line + "|";
  ADD_FAILURE() << "no group headed " << shown;
  return nullptr;
}

// Both sides are set before compute(), which works on the finished dimensions. The caller receives
// the ownership and passes it on, to the model input or to a CrossSection.
std::unique_ptr<RectangleShape> rectangle(double width, double depth) {
  auto shape = std::make_unique<RectangleShape>();
  shape->setWidth(width);
  shape->setDepth(depth);
  shape->compute();
  return shape;
}

// One layer of steel with 60 ksi yield strength and a modulus of 29000 ksi. The y coordinate runs
// down from the top of the section, so a layer 4 in above the bottom of a 36 in depth has y = 32
// in.
RebarReinforcing bars(double area, double x, double y) {
  RebarReinforcing layer;
  layer.set(area, Point2D(x, y), ksi(60.0), ksi(29000.0));
  return layer;
}

class ShearSectionTablesTest : public ShearReportTest {
 protected:
  // A span of a width x depth rectangle, 100 ft long, in the model and in bridge order.
  Span* rectangleSpan(const std::string& name, double width, double depth) {
    auto shape = rectangle(width, depth);
    // The plain pointer is taken before the move gives the shape to the model input, because the
    // span refers to the shape by pointer further down. The material is handled in the same way.
    BaseShape* placed = shape.get();
    model().getModelInput()->insertSectionShape(std::move(shape), -1);
    auto material = std::make_unique<ConcreteMaterial>();
    BaseMaterial* concrete = material.get();
    model().getModelInput()->insertMaterial(std::move(material), -1);
    auto span = std::make_unique<Span>();
    span->setName(name);
    span->setLength(100.0);
    // The same shape and material stand at both ends, 0 and 100 ft, so the section is constant
    // over the span.
    span->setSectionShapes({placed, placed}, {0.0, 100.0});
    span->setMaterials({concrete, concrete}, {0.0, 100.0});
    Span* made = span.get();
    model().getModelInput()->insertSpan(std::move(span), -1);
    // Each new span is joined behind the one made before it; the first finds previous_ null. A
    // test that calls this several times therefore builds one continuous chain in bridge order.
    model().getConnectivity()->connectSpan(made, previous_, nullptr);
    previous_ = made;
    return made;
  }

  // The real checker's records of the hand case's combination at the section: its design from
  // the span's shape, 3 in2 of bars 4 in above the bottom and 1 in2 4 in below the top, and with
  // prestressed 1.5 in2 of strand 6 in above the bottom.
  void checkWithChecker(Section& section, double width, double depth, bool prestressed) {
    // The design data must be ready before setInputs below, which hands the checker the address of
    // section.design.
    section.design.computeSectionData();
    concrete_.setFprimeC(ksi(4.0));
    concrete_.compute();
    CrossSection cross(nullptr, rectangle(width, depth), &concrete_);
    // Both layers lie at mid-width. For a depth of 36 in, the 3 in2 layer gets y = 32 in and the 1
    // in2 layer y = 4 in.
    cross.setRebar({bars(in2(3.0), width / 2.0, depth - inch(4.0)), bars(in2(1.0), width / 2.0, inch(4.0))});
    if (prestressed)
      cross.setPrestress(
          {PrestressReinforcing(in2(1.5), Point2D(width / 2.0, depth - inch(6.0)), &strand_, 1.0)});
    else
      cross.setPrestress({});
    // One cross-section serves both bending directions: the sign -1 sets up the top side and 1 the
    // bottom side. Swapping them would swap the records that the two faces of the report read.
    FlexureSection top, bottom;
    top.setUp(&cross, -1);
    bottom.setUp(&cross, 1);
    ShearChecker checker(documentContext().specification());
    // The same values are used for both faces: the depth down to the lower bars, 36 - 4 = 32 in
    // for the 36 in rectangle, and zeros for the rest.
    const ShearFlexureValues face{depth - inch(4.0), 0.0, 0.0, 0.0};
    checker.setInputs(section.point.get(), top, bottom, &section.design, face, face, 0.0, 0.0, 0.0, 0.0, 0.0,
                      0.0, 0.0, 0.0, 0.9);
    // The order counts: the capacities come first, then the combination that is judged against
    // them, then the copy. The cross-section, the flexure sections and the checker are locals, so
    // what the report needs must be in section.results before this method returns.
    checker.computeCapacities();
    checker.checkCombination("STR-I", {kip(100.0)}, {kipIn(2400.0)}, {0.0}, {0.0}, {"V+"}, false);
    checker.copyResults(section.results);
    // Set after copyResults, so nothing in the copy can replace it.
    section.results.point = section.point.get();
  }

  // Returns a reference into the model, so a setter called on it changes what the next checker run
  // and the next chapter see.
  GeneralData& general() { return *model().getModelInput()->getGeneralData(); }

  // The last span that rectangleSpan connected, null until it has made one.
  Span* previous_ = nullptr;
  // The materials are members because CrossSection and PrestressReinforcing take them by address.
  // The strength of concrete_ is set anew in each checker run, while strand_ keeps its default
  // values.
  ConcreteMaterial concrete_;
  PrestressMaterial strand_;
};

TEST_F(ShearSectionTablesTest, LrfdHandCaseSectionData) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLRFD(section.results, lrfdBeam(), {kHandCase});
  // 0.4 in2 of given stirrups every 12 in. The later 12 in is the web width, which is also the
  // width printed in the section properties below.
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);

  const Group* properties =
      groupWith(groups, {"Full Width Shear", "Section Properties", " (Compression Fiber at Bottom)"});
  ASSERT_NE(properties, nullptr);
  const ReportTable& table = *properties->tables.at(0);
  // Row 4 holds the units in these tables and the body begins at row 5, counted from 1.
  EXPECT_EQ(report_reading::rowOf(table, 4),
            (std::vector<std::string>{"ft", "", "", "in", "in", "in", "deg", "in⁴"}));
  // The last cell is compared with its own text, so this pins the other seven cells and the row's
  // length of eight, not the moment of inertia.
  EXPECT_EQ(bodyOf(table).at(0), (std::vector<std::string>{"50.00", "Box Girder", "Reinforced", "12.00",
                                                           "40.00", "44.00", "90.0", bodyOf(table)[0][7]}));

  const Group* concrete = groupWith(groups, {"Full Width Shear", "Concrete Properties"});
  ASSERT_NE(concrete, nullptr);
  // The first access to a row goes through at(0), which throws when the table is empty and so
  // fails the test; the accesses after it can then use plain indexing.
  const Rows concreteRows = bodyOf(*concrete->tables.at(0));
  EXPECT_EQ(concreteRows.at(0)[1], "4.00");
  EXPECT_EQ(concreteRows[0][3], "Normal");
  EXPECT_EQ(concreteRows[0][4], "1.00");
  EXPECT_EQ(concreteRows[0][6], "false");

  const Group* steel =
      groupWith(groups, {"Full Width Shear", "Reinforced Properties", " (Compression Fiber at Top)"});
  ASSERT_NE(steel, nullptr);
  EXPECT_EQ(report_reading::rowOf(*steel->tables.at(0), 4),
            (std::vector<std::string>{"ft", "ksi", "ksi", "in²", "in"}));
  const Rows steelRows = bodyOf(*steel->tables.at(0));
  EXPECT_EQ(steelRows.at(0)[1], "60.00");
  EXPECT_EQ(steelRows[0][3], "3.00");
  EXPECT_EQ(steelRows[0][4], "12.00");

  // sqrt(4 ksi) = 2.00 ksi^0.5; dv = 0.9 de = 36 in governs.
  const Group* output =
      groupWith(groups, {"Full Width Shear", "Section Output", " (Compression Fiber at Bottom)"});
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(report_reading::rowOf(*output->tables.at(0), 4),
            (std::vector<std::string>{"ft", "ksi^0.5", "in", "in", "", "in", "in", "in²"}));
  const Rows outputRows = bodyOf(*output->tables.at(0));
  // Only the leading digits are compared as text, since the cell may print more of them. The next
  // line reads the same cell as a number: its row 5 and column 2 count from 1, while
  // outputRows[0][1] counts the body from 0.
  EXPECT_EQ(outputRows.at(0)[1].substr(0, 4), "2.00");
  EXPECT_NEAR(report_reading::numberIn(*output->tables[0], 5, 2), 2.0, 1e-9);
  EXPECT_EQ(outputRows[0][2], "36.00");
  EXPECT_EQ(outputRows[0][3], "12.00");
  // Names the depth rule that governed dv: 0.9 x 40 in = 36 in.
  EXPECT_EQ(outputRows[0][4], "de");
}

// The column's factor is the square root of the stress factor: sqrt(27.58 MPa) = 5.25.
TEST_F(ShearSectionTablesTest, RootOfTheConcreteStrengthInSi) {
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 15.0);
  ShearSectionInput input = lrfdBeam();
  // The records hold pounds and feet whatever the report's units are. The divisor is one lb/ft2 in
  // pascals, 4.448 / 0.0929 = 47.88, so 27.58 MPa becomes about 576020 lb/ft2, which is 4000 psi x
  // 144.
  input.fc = 27.58e6 / (4.4482216152605 / (0.3048 * 0.3048));
  ConcreteSpecLRFD formulas;
  // The formulas have to be switched to SI as well, because their coefficients depend on the unit
  // system. That is why this test computes the capacities itself.
  formulas.setFormulaUnits(ConcreteSpecification::LrfdSI);
  ShearCalculatorLRFD calculator;
  section.results.topInput = section.results.bottomInput = input;
  calculator.computeCapacity(&formulas, input, section.results.topCapacityLRFD);
  calculator.computeCapacity(&formulas, input, section.results.bottomCapacityLRFD);
  section.results.lrfdChecks.push_back(
      calculator.checkCase(input, section.results.topCapacityLRFD, ShearDemand{}));
  // The two check lists, the case names and the signs run side by side with one entry per
  // combination, so the LFD list gets an empty record to keep its length equal.
  section.results.lfdChecks.emplace_back();
  section.results.caseNames = {"V+"};
  section.results.caseSigns = {"+"};
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);
  const Group* output =
      groupWith(groups, {"Full Width Shear", "Section Output", " (Compression Fiber at Top)"});
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(report_reading::rowOf(*output->tables.at(0), 4)[1], "MPa^0.5");
  // Half a unit of the second decimal is allowed: the root is 5.2517 and prints as 5.25.
  EXPECT_NEAR(report_reading::numberIn(*output->tables[0], 5, 2), std::sqrt(27.58), 0.005);
  EXPECT_EQ(bodyOf(*output->tables[0]).at(0)[1], "5.25");
}

// The 48 x 36 in rectangle: Acp = 1728 in2, Pc = 168 in; with the stirrups' 2 in cover
// Aoh = 44 x 32 = 1408 in2, Ph = 152 in and Ao = 0.85 Aoh = 1196.8 in2. The checks take the area
// on the tension side (half the gross area) from girder shapes only, so a rectangle has none.
TEST_F(ShearSectionTablesTest, TorsionSectionOfTheRectangleThroughTheChecker) {
  Span* span = rectangleSpan("Span 1", inch(48.0), inch(36.0));
  Section& section = addSection(span, 50.0);
  checkWithChecker(section, inch(48.0), inch(36.0), false);
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);
  // Both faces must show the same row although their bars differ, since these values depend on the
  // concrete outline and the stirrups alone.
  for (const char* face : {" (Compression Fiber at Bottom)", " (Compression Fiber at Top)"}) {
    SCOPED_TRACE(face);
    const Group* torsion = groupWith(groups, {"Full Width Shear", "Cross-Section Properties", face});
    ASSERT_NE(torsion, nullptr);
    EXPECT_EQ(report_reading::rowOf(*torsion->tables.at(0), 4),
              (std::vector<std::string>{"ft", "in²", "in", "in²", "", "in²", "in²", "in"}));
    EXPECT_EQ(bodyOf(*torsion->tables[0]).at(0),
              (std::vector<std::string>{"50.00", "1728.00", "168.00", "864.00", "No", "1196.80", "1408.00",
                                        "152.00"}));
  }
}

// The general data and the section's steel through the checker.
TEST_F(ShearSectionTablesTest, TypesAndGroutingFromTheGeneralData) {
  // One case of general data with the texts it must lead to. The flags are separate on purpose:
  // cables says whether the bridge has any, prestressed whether strand is put into the checked
  // section.
  struct Row {
    const char* what;
    const char* structure;
    const char* bridgeType;
    const char* grouting;
    bool cables;
    bool prestressed;
    std::vector<std::string> properties;  // structure and reinforcement type
    std::string tension;                  // "" without a prestress table
    std::string ducts;
  };
  // The cables stay once added: the rows without come first.
  const Row rows[] = {
      {"T girder", "T Girder", "", "Grouted", false, false, {"T Girder", "Reinforced"}, "", ""},
      {"unknown structure", "Box girder", "", "Grouted", false, false, {"?", "Reinforced"}, "", ""},
      {"prestressed box",
       "Box Girder",
       "",
       "Grouted",
       true,
       true,
       {"Box Girder", "Prestressed"},
       "Post-tensioned",
       "Grouted"},
      {"partially prestressed",
       "Box Girder",
       "PartialPS",
       "Grouted",
       true,
       true,
       {"Box Girder", "Partial PS"},
       "Post-tensioned",
       "Grouted"},
      {"no tendon at the section",
       "Solid Slab",
       "",
       "UnGrouted",
       true,
       false,
       {"Solid Slab", "Reinforced"},
       "Post-tensioned",
       "Ungrouted"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Drops the section of the previous case, so that the first table of each group belongs to
    // this case's span. The earlier spans stay in the model, but a span without results adds no
    // table.
    sections_.clear();
    general().setStructureType(row.structure);
    general().setPSbridgeType(row.bridgeType);
    general().setDuctGrouting(row.grouting);
    // The general data above and the cable must be in place before the checker runs, because the
    // types it records come from them.
    if (row.cables && !model().hasPrestressCables()) addCable("Cable 1", false);
    Span* span = rectangleSpan(row.what, inch(48.0), inch(36.0));
    Section& section = addSection(span, 50.0);
    checkWithChecker(section, inch(48.0), inch(36.0), row.prestressed);
    const auto chapter = chapterOf(0, 0, "Details");
    const std::vector<Group> groups = groupsOf(*chapter);
    for (const char* face : {" (Compression Fiber at Bottom)", " (Compression Fiber at Top)"}) {
      const Group* properties = groupWith(groups, {"Full Width Shear", "Section Properties", face});
      ASSERT_NE(properties, nullptr);
      const Rows body = bodyOf(*properties->tables.at(0));
      EXPECT_EQ((std::vector<std::string>{body.at(0)[1], body[0][2]}), row.properties);
    }
    // The loop visits the prestress groups of both faces if there are any, and found records
    // whether it met one.
    bool found = false;
    for (const Group& group : groups) {
      if (group.lines.at(1) != "Prestress Properties") continue;
      found = true;
      const Rows body = bodyOf(*group.tables.at(0));
      EXPECT_EQ(body.at(0)[1], row.tension);
      EXPECT_EQ(body[0][2], row.ducts);
    }
    // The table depends on the bridge having cables, not on strand in the section: the last case
    // has cables, reads "Reinforced" and still gets its prestress table.
    EXPECT_EQ(found, row.cables);
  }
}

TEST_F(ShearSectionTablesTest, CodesOutsideTheirListsShowAQuestionMark) {
  addCable("Cable 1", false);
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLRFD(section.results, lrfdBeam(), {kHandCase});
  // Each face reads its own input record, so both are given codes beyond the ends of their lists.
  for (ShearSectionInput* input : {&section.results.topInput, &section.results.bottomInput}) {
    input->structureType = 9;
    input->reinforcementType = 3;
    input->densityKind = 3;
    input->ductGrouting = 2;
    input->fctGiven = true;
    input->AoGiven = true;
  }
  // The top input gets codes below the range instead. It feeds the face headed "Compression Fiber
  // at Bottom", so that face tests the lower bound and the other one the upper bound.
  section.results.topInput.structureType = -1;
  section.results.topInput.reinforcementType = -1;
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);
  for (const char* face : {" (Compression Fiber at Bottom)", " (Compression Fiber at Top)"}) {
    SCOPED_TRACE(face);
    const Rows properties =
        bodyOf(*groupWith(groups, {"Full Width Shear", "Section Properties", face})->tables.at(0));
    EXPECT_EQ(properties.at(0)[1], "?");
    EXPECT_EQ(properties[0][2], "?");
    const Rows prestress =
        bodyOf(*groupWith(groups, {"Full Width Shear", "Prestress Properties", face})->tables.at(0));
    // The tensioning text follows the section's input record. The hand input gives "Pretensioned"
    // here, while the checker's records in the test above give "Post-tensioned".
    EXPECT_EQ(prestress.at(0)[1], "Pretensioned");
    EXPECT_EQ(prestress[0][2], "?");
    EXPECT_EQ(bodyOf(*groupWith(groups, {"Full Width Shear", "Cross-Section Properties", face})->tables.at(0))
                  .at(0)[4],
              "Yes");
  }
  // The concrete heading has no fiber line: one group serves both faces.
  const Rows concrete = bodyOf(*groupWith(groups, {"Full Width Shear", "Concrete Properties"})->tables.at(0));
  EXPECT_EQ(concrete.at(0)[3], "?");
  EXPECT_EQ(concrete[0][6], "true");
}

// Face 0 reads the "-" records (the checker's top side), face 1 the "+" ones.
TEST_F(ShearSectionTablesTest, EachFaceReadsItsOwnSide) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLFD(section.results, lfdBeam(), {{"GROUP I", "V+", 50000.0, 0.0}});
  // Overwritten after the check, so that the two sides differ in depth, tension distance and steel
  // area. The bottom capacity keeps its own d of 20 in.
  section.results.topCapacityLFD.d = inch(18.0);
  section.results.topInput.yTension = inch(10.0);
  section.results.bottomInput.yTension = inch(14.0);
  section.results.topInput.As = in2(1.0);
  section.results.bottomInput.As = in2(3.0);
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);
  const Rows bottom =
      bodyOf(*groupWith(groups, {"Full Width Shear", "Section Output", " (Compression Fiber at Bottom)"})
                  ->tables.at(0));
  const Rows top =
      bodyOf(*groupWith(groups, {"Full Width Shear", "Section Output", " (Compression Fiber at Top)"})
                  ->tables.at(0));
  // The names cross over: compression at the bottom goes with the top records, so 18.00 and 10.00
  // appear here. "NA" stands where an LRFD report names the rule that governed dv.
  EXPECT_EQ((std::vector<std::string>{bottom.at(0)[2], bottom[0][4], bottom[0][5]}),
            (std::vector<std::string>{"18.00", "NA", "10.00"}));
  EXPECT_EQ((std::vector<std::string>{top.at(0)[2], top[0][4], top[0][5]}),
            (std::vector<std::string>{"20.00", "NA", "14.00"}));
  // Under LFD the square root of f'c is in psi: sqrt(4000 psi) = 0.0632 ksi^0.5 x sqrt(1000).
  EXPECT_NEAR(report_reading::numberIn(
                  *groupWith(groups, {"Full Width Shear", "Section Output", " (Compression Fiber at Top)"})
                       ->tables[0],
                  5, 2),
              2.0, 0.005);
  // The 3 in2 were put into bottomInput; 1.00 here would mean that the faces were swapped.
  EXPECT_EQ(
      bodyOf(*groupWith(groups, {"Full Width Shear", "Reinforced Properties", " (Compression Fiber at Top)"})
                  ->tables.at(0))
          .at(0)[3],
      "3.00");
}

// Long span names move the titles of the reinforcement and torsion section tables to the left.
TEST_F(ShearSectionTablesTest, LongTitlesOfTwoTablesAreLeftAligned) {
  const std::vector<Span*> spans = addSpans(2);
  // The two names sit on either side of the limit: with 55 characters the title stays centred,
  // with 56 it moves.
  spans[0]->setName(std::string(55, 'a'));
  spans[1]->setName(std::string(56, 'b'));
  for (Span* span : spans) {
    Section& section = addSection(span, 50.0);
    checkLRFD(section.results, lrfdBeam(), {kHandCase});
    section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  }
  const auto chapter = chapterOf(0, 0, "Details");
  for (const Group& group : groupsOf(*chapter)) {
    // The last three passes head each span's table: their titles stay centred.
    if (group.lines.at(0) != "Full Width Shear") continue;
    SCOPED_TRACE(group.lines.at(1));
    // One table per span in bridge order, so index 0 has the shorter name and index 1 the longer
    // one.
    ASSERT_EQ(group.tables.size(), 2u);
    const bool moves =
        group.lines[1] == "Reinforced Properties" || group.lines[1] == "Cross-Section Properties";
    EXPECT_EQ(group.tables[0]->getTitleAlignment(), ReportText::centre);
    EXPECT_EQ(group.tables[1]->getTitleAlignment(), moves ? ReportText::left : ReportText::centre);
  }
}

TEST_F(ShearSectionTablesTest, UnknownSpecificationGivesNoSectionOutputRows) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLRFD(section.results, lrfdBeam(), {kHandCase});
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  // Code 2 matches neither specification the report knows. The records were filled before the
  // change, so it is the specification read while the chapter is built that empties the table.
  environment().manager().getSpecification()->applyChange(2, Specification::kUS);
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);
  EXPECT_TRUE(bodyOf(*groupWith(groups, {"Full Width Shear", "Section Output", " (Compression Fiber at Top)"})
                          ->tables.at(0))
                  .empty());
  // The section properties do not depend on the specification and keep their row.
  EXPECT_EQ(
      bodyOf(*groupWith(groups, {"Full Width Shear", "Section Properties", " (Compression Fiber at Top)"})
                  ->tables.at(0))
          .size(),
      1u);
}

// Every group of the Details layout in its order, on three spans of a prestressed LRFD bridge.
TEST_F(ShearSectionTablesTest, DetailsOfAPrestressedLrfdBridge) {
  addCable("Cable 1", false);
  for (Span* span : addSpans(3)) {
    Section& section = addSection(span, 50.0);
    checkLRFD(section.results, lrfdBeam(), {kHandCase});
    section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
    // The response is filed under the name of the hand case's combination; its extremes are left
    // at their initial values.
    responseAt(section).add("STRENGTH I", FakeResponse::Extremes{});
  }
  const auto chapter = chapterOf(0, 0, "Details");
  std::vector<std::string> expected;
  // Adds the two headings of a table that exists once per face, compression at the bottom first.
  const auto faces = [&expected](const std::string& table) {
    for (const char* face : {" (Compression Fiber at Bottom)", " (Compression Fiber at Top)"})
      expected.push_back("Full Width Shear|" + table + "|" + face);
  };
  faces("Section Properties");
  expected.push_back("Full Width Shear|Concrete Properties");
  faces("Reinforced Properties");
  faces("Prestress Properties");
  faces("Cross-Section Properties");
  faces("Section Output");
  for (const char* line : {"Full Width Shear|Detail Theta Beta| (All Load Combinations)",
                           "Full Width Shear Capacity| (All Load Combinations)",
                           "Full Width Shear|Max. and Min. Checks| (All Load Combinations)",
                           "Full Width Shear|Detail Shear Capacity| (All Load Combinations)"})
    expected.push_back(line);
  // These tables start a group of their own for each span, so three spans give nine headings. With
  // the 11 section data groups and the four before these, the chapter has 24.
  for (const char* line :
       {"Full Width Torsion Check", "Full Width Longitudinal Check", "Full Width Detail Longitudinal Check"})
    for (int span = 0; span < 3; ++span) expected.push_back(std::string(line) + "| (All Load Combinations)");
  EXPECT_EQ(groupHeadings(*chapter), expected);
  // The test on the start of the line also takes in "Full Width Shear Capacity". Such groups hold
  // one table for each of the three spans, the others a single table.
  for (const Group& group : groupsOf(*chapter))
    EXPECT_EQ(group.tables.size(), group.lines[0].find("Full Width Shear") == 0 ? 3u : 1u) << group.lines[0];
}

// The LFD concrete strength of a prestressed section rests on fpc, the axial force of the
// prestress after losses over the gross area (6 x 4 ft = 24 ft2), compression positive.
TEST(RGenSpecShearPrestressTest, LfdPrestressSectionOutputOfTheAnalysedBridge) {
  const report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans, [](AppManager& manager) {
    manager.getSpecification()->applyChange(Specification::kLFD, Specification::kUS);
    report_fixtures::addCables(manager, false);
  });
  const auto chapter = bridge.chapter(76);
  ASSERT_NE(chapter, nullptr);
  const std::vector<Group> groups = groupsOf(*chapter);
  const Group* output =
      groupWith(groups, {"Full Width Shear", "Prestress Section Output", " (Compression Fiber at Bottom)"});
  ASSERT_NE(output, nullptr);
  const ReportTable& table = *output->tables.at(0);
  EXPECT_EQ(report_reading::rowOf(table, 4),
            (std::vector<std::string>{"", "Vp", "fpc", "Mmax", "Vi", "Vd", "fpe", "fd"}));
  EXPECT_EQ(report_reading::rowOf(table, 5),
            (std::vector<std::string>{"ft", "kip", "ksi", "kip·ft", "kip", "kip", "ksi", "ksi"}));
  // This table has two header rows, names in row 4 and units in row 5, so the section's row is
  // looked up by its location and not by a fixed number.
  const int row = report_reading::rowLabelled(table, "50.00");
  ASSERT_GT(row, 0);

  // Asking for the span that follows no span gives the first one of the bridge.
  const Span* first = bridge.manager().getBridgeModel()->getConnectivity()->getSpanAhedOfSpan(nullptr);
  BridgePoint* point = nullptr;
  for (BridgePoint* candidate : first->getBridgePoints())
    if (std::abs(candidate->getDistance() - 50.0) < 1e-9) point = candidate;
  ASSERT_NE(point, nullptr);
  // The expected stress is derived from the analysis itself: the request names the provider, the
  // point and the load type, and has to be answered by ask before getValues can read the forces.
  Transport6DOF request;
  request.setProvider(ProviderKind::prestressLosses);
  request.setPoint(point);
  request.setLoadType(RequestLoad::prestressAfterLosses);
  ASSERT_TRUE(documentContext().results().ask(request));
  SixValues forces{};
  ASSERT_TRUE(request.getValues(point, forces));
  // The first of the six forces is the axial one, negative in compression, so the sign is turned
  // to make fpc positive.
  const double fpc = -forces[0] / (report_fixtures::kGirderWidth * report_fixtures::kGirderDepth);
  ASSERT_GT(fpc, 0.0);
  const double printed = report_reading::numberIn(table, row, 3);
  const std::string text = table.getCell(row, 3).text;
  // Allows half a unit of the last printed digit. For "0.123" that is 5 - 1 - 1 = 3 decimals and
  // so 0.0005; the text must contain a decimal point.
  const double halfDigit = 0.5 * std::pow(10.0, -static_cast<double>(text.size() - text.find('.') - 1));
  EXPECT_NEAR(printed, fpc / report_fixtures::kKsi, halfDigit + 1e-12);

  // An LRFD report of the same bridge has no such group.
  const report_fixtures::AnalysedBridge lrfd(report_fixtures::Bridge::twoSpans, [](AppManager& manager) {
    report_fixtures::addCables(manager, false);
  });
  const auto lrfdChapter = lrfd.chapter(76);
  ASSERT_NE(lrfdChapter, nullptr);
  for (const Group& group : groupsOf(*lrfdChapter)) EXPECT_NE(group.lines.at(1), "Prestress Section Output");
  // The loop above would also pass on a chapter without groups, so this makes sure there were some
  // to look at.
  EXPECT_FALSE(groupsOf(*lrfdChapter).empty());
}

}  // namespace rgen_spec_shear_section_test
