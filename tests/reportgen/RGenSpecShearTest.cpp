/*
 * Checks the shear report generator at two levels. The first tests call the helpers of
 * RGenSpecShear directly, on hand-made checks, to fix how the controlling row is chosen and how
 * ratios, labels and side marks are written. The fixture tests then fill sections with hand cases,
 * build whole chapters and compare headings, cells and notes, for the full width (kind 0) and for
 * the skew design (kind 1). The final test compares the summary of an analysed bridge with a
 * stored text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ShearReportFixture.h"
#include "TorsionTableRows.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen_spec_shear_test {

using namespace shear_report_test;
using Rows = std::vector<std::vector<std::string>>;

// Makes a check with the given status and ratio. A status outside the three cases, such as
// NotChecked, leaves the check as it was constructed.
ResultCheck judged(int status, double ratio) {
  ResultCheck check("c");
  check.setRatio(ratio);
  switch (status) {
    case ResultCheck::OK:
      check.setOK("");
      break;
    case ResultCheck::NG:
      check.setNG("");
      break;
    case ResultCheck::NotApplicable:
      check.setNotApplicable("");
      break;
    default:
      break;
  }
  // The ratio is set once more after the status, so that whatever a status setter does to it, the
  // check carries the value asked for.
  check.setRatio(ratio);
  return check;
}

TEST(RGenSpecShearRowsTest, ControllingRowIsTheSmallestJudgedRatio) {
  const int ok = ResultCheck::OK, ng = ResultCheck::NG, na = ResultCheck::NotApplicable,
            unchecked = ResultCheck::NotChecked;
  struct Row {
    const char* what;
    std::vector<std::pair<int, double>> checks;
    int expected;
  };
  // Size means absolute value: -0.5 beats 1.5 and 2.0. Only OK and NG count as judged, so 0.1 with
  // NotApplicable loses to 4.0 with OK. An empty list gives -1, while a list with nothing judged
  // still gives row 0.
  const Row rows[] = {
      {"empty list", {}, -1},
      {"smallest size wins", {{ok, 2.0}, {ng, -0.5}, {ok, 1.5}}, 1},
      {"tie goes to the earliest", {{ok, 3.0}, {ok, 1.2}, {ng, 1.2}}, 1},
      {"unjudged entries are skipped", {{na, 0.1}, {unchecked, 0.05}, {ok, 4.0}}, 2},
      {"nothing judged gives the first", {{na, 0.1}, {unchecked, 0.2}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<ResultCheck> checks;
    for (const auto& [status, ratio] : row.checks) checks.push_back(judged(status, ratio));
    // The addresses are taken in a second pass, once checks is complete, because a push_back that
    // moves the vector's storage would leave earlier pointers dangling.
    std::vector<const ResultCheck*> pointers;
    for (const ResultCheck& check : checks) pointers.push_back(&check);
    EXPECT_EQ(RGenSpecShear::findControllingRow(pointers), row.expected);
  }
}

TEST(RGenSpecShearRowsTest, RatioTexts) {
  struct Row {
    int status;
    double ratio;
    bool okMark;
    const char* expected;
  };
  const Row rows[] = {
      {ResultCheck::NG, 150.0, true, "99.99 NG"},       {ResultCheck::OK, 1.5, true, "1.50 OK"},
      {ResultCheck::OK, 1.5, false, "1.50 Des"},        {ResultCheck::NotApplicable, 0.0, true, "0.00 NA"},
      {ResultCheck::NotChecked, 0.25, true, "0.25 ??"}, {ResultCheck::OK, 99.99, true, "99.99 OK"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(RGenSpecShear::formatRatio(judged(row.status, row.ratio), 2, row.okMark), row.expected);
  }
}

TEST(RGenSpecShearRowsTest, LabelsMarksAndNames) {
  struct Row {
    std::string sign, action, filter, expected;
  };
  // The sign gives the suffix: "-" is (B), "+" is (T) and anything else (?). The action becomes a
  // prefix under "All" only, with f for M and v for V followed by its own sign; "Q" has no prefix.
  const Row rows[] = {
      {"-", "M-", "All", "f- STR-I (B)"}, {"-", "M-", "Control", "STR-I (B)"},
      {"+", "V+", "All", "v+ STR-I (T)"}, {"+", "V-", "All", "v- STR-I (T)"},
      {"+", "M+", "All", "f+ STR-I (T)"}, {"x", "V+", "Control", "STR-I (?)"},
      {"", "Q", "All", "STR-I (?)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    std::string label = "STR-I";
    // Both helpers change the label in place, one at its end and the other at its start.
    RGenSpecShear::appendFiberMark(label, row.sign);
    RGenSpecShear::prefixAction(label, row.action, row.filter);
    EXPECT_EQ(label, row.expected);
  }
  ShearCheckResults section;
  section.topInput.h = 1.0;
  section.bottomInput.h = 2.0;
  // An unknown sign falls back to the top input, just as "-" does.
  EXPECT_EQ(&RGenSpecShear::getFaceCheckBySign(section, "x"), &section.topInput);
  EXPECT_EQ(&RGenSpecShear::getFaceCheckBySign(section, "-"), &section.topInput);
  EXPECT_EQ(&RGenSpecShear::getFaceCheckBySign(section, "+"), &section.bottomInput);
  // Face numbers follow the same pairing: face 0 is the "-" side with the top input, face 1 the
  // "+" side with the bottom input. The heading names the opposite fiber, so face 0 reads
  // "Compression Fiber at Bottom".
  EXPECT_EQ(&RGenSpecShear::getFaceCheck(section, 0), &section.topInput);
  EXPECT_EQ(&RGenSpecShear::getFaceCheck(section, 1), &section.bottomInput);
  EXPECT_EQ(RGenSpecShear::getFaceNote(0), " (Compression Fiber at Bottom)");
  // An index past the two faces takes the text of the second one, whereas an unknown girder below
  // gives an empty name.
  EXPECT_EQ(RGenSpecShear::getFaceNote(3), " (Compression Fiber at Top)");
  EXPECT_EQ(RGenSpecShear::getGirderName(1), "Obtuse First Interior Girder");
  EXPECT_EQ(RGenSpecShear::getGirderName(3), "");

  ShearDesignInfo design;
  std::string text = "A";
  // The first argument after the text is the report kind: 0, the full width, adds no mark.
  RGenSpecShear::getSkewSideMark(text, 0, design);
  EXPECT_EQ(text, "A");
  design.setGirderSide(0);
  RGenSpecShear::getSkewSideMark(text, 1, design);
  EXPECT_EQ(text, "A(RT)");
  design.setGirderSide(2);
  // The mark is appended to what the text already holds, so the second call leaves both. Side 0 is
  // written (RT) and side 2 (LT); the skew table further down shows (LT) for side 1 as well.
  RGenSpecShear::getSkewSideMark(text, 1, design);
  EXPECT_EQ(text, "A(RT)(LT)");
}

TEST(RGenSpecShearRowsTest, SelectionTakesTheDecidingCheckAndTheSideOfTheSign) {
  ShearCheckResults section;
  // Entry i of the names, the signs and both check lists belongs to the same combination, so all
  // four get three entries.
  section.caseNames = {"V+", "V-", "M-"};
  section.caseSigns = {"+", "-", "-"};
  section.lrfdChecks.resize(3);
  section.lfdChecks.resize(3);
  section.lrfdChecks[0].nominalShear = judged(ResultCheck::OK, 3.0);
  section.lrfdChecks[1].nominalShear = judged(ResultCheck::OK, 2.0);
  section.lrfdChecks[2].nominalShear = judged(ResultCheck::OK, 2.5);
  // Only the third combination has a judged torsion check. Deciding by shear picks the second (2.0
  // is the smallest of 3.0, 2.0 and 2.5), while deciding by torsion picks the third.
  section.lrfdChecks[2].nominalTorsion = judged(ResultCheck::OK, 1.1);
  section.lfdChecks[0].strength = judged(ResultCheck::NG, 0.5);

  // The same selection object is used for each call, so a call has to clear what the one before it
  // left behind.
  RowSelection rows;
  RGenSpecShear::selectRows(section, "Control", RGenSpecShear::Deciding::shear, rows);
  ASSERT_EQ(rows.count, 1);
  EXPECT_EQ(rows.checks[0], &section.lrfdChecks[1]);
  EXPECT_EQ(rows.actions[0], "V-");
  // The side follows the sign of the selected combination: "-" takes the top capacity and "+" the
  // bottom one.
  EXPECT_EQ(rows.signData[0], &section.topCapacityLRFD);
  RGenSpecShear::selectRows(section, "Control", RGenSpecShear::Deciding::torsion, rows);
  EXPECT_EQ(rows.checks.at(0), &section.lrfdChecks[2]);
  RGenSpecShear::selectRows(section, "All", RGenSpecShear::Deciding::shear, rows);
  ASSERT_EQ(rows.count, 3);
  EXPECT_EQ(rows.signData[0], &section.bottomCapacityLRFD);
  EXPECT_EQ(rows.signs, (std::vector<std::string>{"+", "-", "-"}));
  RGenSpecShear::selectRowsLFD(section, "Control", rows);
  ASSERT_EQ(rows.count, 1);
  EXPECT_EQ(rows.checksLFD[0], &section.lfdChecks[0]);
  EXPECT_EQ(rows.signDataLFD[0], &section.bottomCapacityLFD);
  // The LFD selection must not leave LRFD rows from the earlier call in place.
  EXPECT_TRUE(rows.checks.empty());

  ShearCheckResults none;
  RGenSpecShear::selectRows(none, "Control", RGenSpecShear::Deciding::shear, rows);
  EXPECT_EQ(rows.count, 0);
}

TEST(RGenSpecShearRowsTest, ModeTakesOnlyItsTwoTexts) {
  // The mode and these getters work without a document, hence the null pointer.
  RGenSpecShear generator(0, nullptr, 0);
  EXPECT_EQ(generator.getMode(), "Summary");
  EXPECT_EQ(generator.getReportWidth(), 70);
  EXPECT_EQ(generator.getClassName(), "RGenSpecShear");
  generator.setMode("Details");
  EXPECT_EQ(generator.getMode(), "Details");
  // Text other than the two exact modes is ignored and the current mode stays. Capitals count, so
  // "summary" does not bring back "Summary".
  generator.setMode("x");
  EXPECT_EQ(generator.getMode(), "Details");
  generator.setMode("summary");
  EXPECT_EQ(generator.getMode(), "Details");
  generator.setMode("Summary");
  EXPECT_EQ(generator.getMode(), "Summary");
}

// ----- tables on the hand cases ------------------------------------------------------------------

class ShearCapacityTableTest : public ShearReportTest {};

const Case kHandCase{"STRENGTH I", "V+", kip(100.0), kipIn(2400.0)};

// The notes that say how a row's ratio and designed stirrups are made.
const std::string kVpNote =
    "    Vr/Vu: Vr = Phi Vn, Vn = Vc + Vs + Vp (at most 0.25 f'c bv dv + Vp), where Vp, the vertical component of "
    "the prestressing force, has no column: it adds where it acts against Vu and takes off where it acts with it.";
// The note's wording is the same for both kinds of chapter, apart from the width: "full width" or
// "girder".
std::string designNote(const std::string& width) {
  return "    Design Av: the stirrups designed where the input gives none, for the " + width +
         ": what the shear needs, and no less than the code minimum (Min. Av of the Max. and Min. Checks).";
}

// The whole text is compared, leading blanks included, since the indentation is part of a note.
bool hasNote(const ReportTable& table, const std::string& note) {
  const std::vector<std::string> notes = notesOf(table);
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}

TEST_F(ShearCapacityTableTest, LrfdHandCaseInUsUnits) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLRFD(section.results, lrfdBeam(), {kHandCase});
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));

  const auto chapter = chapterOf(0, 0, "Summary");
  const std::vector<Group> groups = groupsOf(*chapter);
  // Then the torsion and the longitudinal steel checks.
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].lines,
            (std::vector<std::string>{"Full Width Shear Capacity", " (Controlling Load Combinations)"}));
  EXPECT_EQ(groups[1].lines, (std::vector<std::string>{"Full Width Shear", "Max. and Min. Checks",
                                                       " (Controlling Load Combinations)"}));
  const ReportTable& capacity = *groups[0].tables.at(0);
  EXPECT_EQ(report_reading::titleOf(capacity), "Span 1");
  EXPECT_EQ(report_reading::rowOf(capacity, 4),
            (std::vector<std::string>{"ft", "", "", "in²/ft", "in²/ft", "in", "kip", "kip", "kip", "", ""}));
  // Vc = 0.0316 beta sqrt(f'c) bv dv = 60.9 kip, Vs = Av fy dv cot(theta) / s = 97.7 kip, and
  // phi (Vc + Vs) / Vu = 0.9 x 158.5 / 100 = 1.43.
  const Rows body = bodyOf(capacity);
  ASSERT_EQ(body.size(), 1u);
  // The last cell is compared with itself, so ten cells and the row's length are fixed here.
  EXPECT_EQ(body[0], (std::vector<std::string>{"50.00", "STRENGTH I (T)", "0.90", "0.40", "0.00", "0.00",
                                               "60.9", "97.7", "100.0", "1.43 OK", body[0][10]}));
  // No row carries the torsion mark, so no note explains it; the ratio's hidden term and the
  // designed area are explained.
  EXPECT_EQ(
      notesOf(capacity),
      (std::vector<std::string>{"Note: (T) = Top fiber in compression, (B) = Bottom fiber in compression.",
                                "    No adjustment is made for the shear check near the face of supports.",
                                kVpNote, designNote("full width")}));

  // Minimum Av = 0.0316 sqrt(f'c) bv / fy = 0.01264 in2/in = 0.152 in2/ft; 0.40 / 0.152 = 2.64.
  const ReportTable& limits = *groups[1].tables.at(0);
  EXPECT_EQ(report_reading::rowOf(limits, 3),
            (std::vector<std::string>{"ft", "", "in", "in", "", "", "in²/ft", "in²/ft", "", ""}));
  const Rows limitRows = bodyOf(limits);
  ASSERT_EQ(limitRows.size(), 1u);
  EXPECT_EQ(limitRows[0][1], "STRENGTH I (T)");
  EXPECT_EQ(limitRows[0][2], "12.00");
  EXPECT_EQ(limitRows[0][3], "18.00");
  // The two ratios run in opposite directions. Spacing is actual over allowed, 12 / 18 = 0.67, and
  // passes up to 1; the area is provided over minimum and passes from 1 upwards.
  EXPECT_EQ(limitRows[0][4], "0.67 OK");
  EXPECT_EQ(limitRows[0][6], "0.40");
  EXPECT_EQ(limitRows[0][7], "0.15");
  EXPECT_EQ(limitRows[0][8], "2.64 OK");
  EXPECT_EQ(limitRows[0][9].substr(0, 2), "  ");
  EXPECT_EQ(
      notesOf(limits),
      (std::vector<std::string>{"Note: (T) = Top fiber in compression, (B) = Bottom fiber in compression."}));
}

TEST_F(ShearCapacityTableTest, LfdHandCase) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  // The demand is in pounds: 50000 lb prints as 50.0 kip.
  checkLFD(section.results, lfdBeam(), {{"GROUP I", "V+", 50000.0, 0.0}});
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));

  const auto chapter = chapterOf(0, 0, "Summary");
  const std::vector<Group> groups = groupsOf(*chapter);
  // Capacity and stirrup limits only: the torsion and longitudinal checks of the LRFD summary have
  // no place here.
  ASSERT_EQ(groups.size(), 2u);
  // Vc = 2 sqrt(f'c) bw d = 30.4 kip; Vs = Av fy d / s = 40.0 kip.
  const Rows body = bodyOf(*groups[0].tables.at(0));
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0][1], "GROUP I (T)");
  EXPECT_EQ(body[0][2], "0.85");
  EXPECT_EQ(body[0][3], "0.40");
  // 2 x 63.25 psi x 12 in x 20 in = 30358 lb, so 30.4 kip. The steel gives 0.4 x 60 x 20 / 12 =
  // 40.0 kip.
  EXPECT_EQ(body[0][6], "30.4");
  EXPECT_EQ(body[0][7], "40.0");
  EXPECT_EQ(body[0][8], "50.0");
  EXPECT_EQ(body[0][10].substr(0, 2), "  ");
  // No torsion under LFD: neither the mark nor its note; nor Vp, which LFD takes into Vcw.
  EXPECT_EQ(notesOf(*groups[0].tables[0]),
            (std::vector<std::string>{"Note: (T) = Top fiber in compression, (B) = Bottom fiber in compression.",
                                      "    No adjustment is made for the shear check near the face of supports.",
                                      designNote("full width")}));

  // Spacing 12 in against d / 2 = 10 in; minimum Av = 50 bw s / fy = 0.12 in2 per 12 in.
  const Rows limits = bodyOf(*groups[1].tables.at(0));
  ASSERT_EQ(limits.size(), 1u);
  EXPECT_EQ(limits[0][2], "12.00");
  EXPECT_EQ(limits[0][3], "10.00");
  // 12 in over the allowed 10 in is 1.20, above 1 and so NG, while the area passes with 0.40 /
  // 0.12 = 3.33.
  EXPECT_EQ(limits[0][4], "1.20 NG");
  EXPECT_EQ(limits[0][6], "0.40");
  EXPECT_EQ(limits[0][7], "0.12");
  EXPECT_EQ(limits[0][8], "3.33 OK");
}

TEST_F(ShearCapacityTableTest, LfdAreasArePerLengthWhateverTheSpacing) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  ShearSectionInput input = lfdBeam();
  // The spacing stands in two places, in the input that the check uses and in the design that the
  // report reads, and both have to say 6 in.
  input.stirrupSpacing = inch(6.0);
  checkLFD(section.results, input, {{"GROUP I", "V+", 50000.0, 0.0}});
  section.design = stirrupsGiven(in2(0.4), inch(6.0), inch(12.0));
  const auto chapter = chapterOf(0, 0, "Summary");
  // 0.4 in2 every 6 in is 0.80 in2/ft; the minimum 50 bw s / fy = 0.06 in2 per 6 in, 0.12 in2/ft.
  const Rows limits = bodyOf(*groupsOf(*chapter).at(1).tables.at(0));
  EXPECT_EQ(limits.at(0)[6], "0.80");
  EXPECT_EQ(limits.at(0)[7], "0.12");
  EXPECT_EQ(bodyOf(*groupsOf(*chapter)[0].tables.at(0)).at(0)[3], "0.80");
}

TEST_F(ShearCapacityTableTest, DesignedStirrupsShowTheDesignMark) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  ShearSectionInput input = lrfdBeam();
  input.stirrupArea = in2(0.3);
  checkLRFD(section.results, input, {kHandCase});
  // A given area of zero is what makes these designed stirrups. The area set next is the designed
  // one: it prints under Design Av, and the column of given steel shows 0.00.
  section.design = stirrupsGiven(0.0, inch(12.0), inch(12.0));
  section.design.setStirrupArea(in2(0.3));
  // The width column shows what is added to the web: 13 in against the given 12 in prints 1.00.
  section.design.setWebWidth(inch(13.0));

  const auto chapter = chapterOf(0, 0, "Summary");
  const std::vector<Group> groups = groupsOf(*chapter);
  const Rows capacity = bodyOf(*groups.at(0).tables.at(0));
  EXPECT_EQ(capacity.at(0)[3], "0.00");
  EXPECT_EQ(capacity[0][4], "0.30");
  EXPECT_EQ(capacity[0][5], "1.00");
  // Only the ending is compared, so the test fixes the mark and not the ratio in front of it.
  EXPECT_EQ(capacity[0][9].substr(capacity[0][9].size() - 4), " Des");
  const Rows limits = bodyOf(*groups.at(1).tables.at(0));
  EXPECT_EQ(limits.at(0)[8].substr(limits[0][8].size() - 4), " Des");
  // The spacing ratio never takes the design mark.
  EXPECT_EQ(limits[0][4], "0.67 OK");
}

TEST_F(ShearCapacityTableTest, AllListsEveryCombinationWithItsActionAndABlankRowAfterTheSection) {
  Span* span = addSpans(1)[0];
  Section& two = addSection(span, 10.0);
  // The first combination has a torsion of 1500 kip in and so gets the (1) mark; the second has
  // none. Its moment is negative, which puts the compression at the bottom, (B).
  checkLRFD(
      two.results, lrfdBeam(),
      {{"STR-I", "V+", kip(100.0), kipIn(2400.0), kipIn(1500.0)}, {"STR-I", "M-", kip(40.0), kipIn(-900.0)}});
  two.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  Section& one = addSection(span, 20.0);
  checkLRFD(one.results, lrfdBeam(), {kHandCase});
  // The first section is read again after the second was added, so the fixture has to keep the
  // references it hands out valid.
  one.design = two.design;

  const auto chapter = chapterOf(0, 0, "Details");
  std::vector<Group> groups = groupsOf(*chapter);
  // After the section data and the theta and beta table.
  ASSERT_EQ(groups.size(), 16u);
  // Removes the nine section data groups and the theta and beta group, which leaves the capacity
  // table at index 0 and the stirrup limits at index 1.
  groups.erase(groups.begin(), groups.begin() + 10);
  EXPECT_EQ(groups[0].lines.at(0), "Full Width Shear Capacity");
  EXPECT_EQ(groups[0].lines.at(1), " (All Load Combinations)");
  const Rows body = bodyOf(*groups[0].tables.at(0));
  // Two combinations, a blank row and the single combination of the next section. The blank row
  // separates sections, so none follows the last one.
  ASSERT_EQ(body.size(), 4u);
  EXPECT_EQ(body[0][1], "v+ STR-I (T)(1)");
  EXPECT_EQ(body[1][1], "f- STR-I (B)");
  EXPECT_EQ(body[2], std::vector<std::string>(11, ""));
  EXPECT_EQ(body[3][0], "20.00");
  // One marked row is enough for the mark's note.
  EXPECT_TRUE(hasNote(*groups[0].tables.at(0), "  (1)  Includes Torsion."));
  EXPECT_EQ(bodyOf(*groups[1].tables.at(0)).size(), 4u);
}

// A section with results but no combination at all still shows up under "Control".
TEST_F(ShearCapacityTableTest, SectionWithoutCombinationsGetsOnePlaceholderRow) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 30.0);
  // Only an input record is filled, and the lists of combinations stay empty.
  section.results.topInput = lrfdBeam();
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  const auto summary = chapterOf(0, 0, "Summary");
  for (const Group& group : groupsOf(*summary)) {
    const Rows body = bodyOf(*group.tables.at(0));
    ASSERT_EQ(body.size(), 1u);
    // The expected row takes its width from the table, because the groups differ in their number
    // of columns. Only the location is printed, the rest is dashes.
    std::vector<std::string> expected(body[0].size(), "---");
    expected[0] = "30.00";
    EXPECT_EQ(body[0], expected);
  }
  const auto details = chapterOf(0, 0, "Details");
  // The tables of every combination have none to list; the section data have their row.
  for (const Group& group : groupsOf(*details))
    EXPECT_EQ(bodyOf(*group.tables.at(0)).size(), group.lines.back() == " (All Load Combinations)" ? 0u : 1u)
        << group.lines[0];
}

TEST_F(ShearCapacityTableTest, SpansWithoutResultsAddNothingAndTheNextSpanTakesTheHeading) {
  const std::vector<Span*> spans = addSpans(3);
  // The replacement is as long as what it replaces, so the name keeps 71 characters, one more than
  // the report width of 70, with a recognisable middle.
  spans[0]->setName(std::string(71, 'x').replace(30, 11, "MIDDLE-PART"));
  Section& none = addSection(spans[0], 10.0);
  // The section exists but is flagged as having no results, which must keep the whole span out of
  // the chapter.
  none.hasResults = false;
  for (Span* span : {spans[1], spans[2]}) {
    Section& section = addSection(span, 10.0);
    checkLRFD(section.results, lrfdBeam(), {kHandCase});
    section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  }
  const auto chapter = chapterOf(0, 0, "Summary");
  const std::vector<Group> groups = groupsOf(*chapter);
  ASSERT_EQ(groups.size(), 4u);
  for (const Group& group : groups) {
    // Two tables for three spans: the group starts with Span 2, and the skipped first span leaves
    // neither an empty table nor a lost heading.
    ASSERT_EQ(group.tables.size(), 2u);
    EXPECT_EQ(report_reading::titleOf(*group.tables[0]), "Span 2");
    EXPECT_EQ(report_reading::titleOf(*group.tables[1]), "Span 3");
  }

  // Now the first span has results: its 71-character name loses its middle to "...".
  none.hasResults = true;
  checkLRFD(none.results, lrfdBeam(), {kHandCase});
  none.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  const auto all = chapterOf(0, 0, "Summary");
  const std::string title = report_reading::titleOf(*groupsOf(*all).at(0).tables.at(0));
  EXPECT_LE(title.size(), 70u);
  EXPECT_NE(title.find("..."), std::string::npos);
  // The cut is taken from the middle, so both ends of the name must still be there.
  EXPECT_EQ(title.substr(0, 10), std::string(10, 'x'));
  EXPECT_EQ(title.substr(title.size() - 10), std::string(10, 'x'));
}

// A chapter with nothing to report says so in one line under its title, which ends the file with
// a line end, not a bare title.
TEST_F(ShearCapacityTableTest, NoSpanWithResultsSaysSoUnderTheTitle) {
  addSpans(2);
  struct Case {
    int kind;
    const char* mode;
    const char* said;
  };
  // The sentence depends on the kind of chapter, not on the mode.
  const Case cases[] = {
      {0, "Summary", "No shear checks: no span point has shear check results."},
      {0, "Details", "No shear checks: no span point has shear check results."},
      {1, "Summary", "No skew shear design: no span of a box or T girder section has a skewed support."},
      {1, "Details", "No skew shear design: no span of a box or T girder section has a skewed support."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.mode);
    const auto chapter = chapterOf(c.kind, 0, c.mode);
    const std::string title = report_reading::textsOf(*chapter).at(0);
    EXPECT_EQ(report_reading::textsOf(*chapter), (std::vector<std::string>{title, c.said}));
    // The text form has four line ends before the title, one empty line between title and
    // sentence, and a line end to close.
    EXPECT_EQ(report_fixtures::elementText(*chapter),
              "\r\n\r\n\r\n\r\n" + title + "\r\n\r\n" + c.said + "\r\n");
  }
}

TEST_F(ShearCapacityTableTest, UnknownSpecificationGivesHeadingsAndNoRows) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLRFD(section.results, lrfdBeam(), {kHandCase});
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  // The code matches neither known specification. It is changed after the records were filled, so
  // rows are missing because of the specification and not for want of results.
  environment().manager().getSpecification()->applyChange(2, Specification::kUS);
  const auto chapter = chapterOf(0, 0, "Summary");
  const std::vector<Group> groups = groupsOf(*chapter);
  ASSERT_EQ(groups.size(), 2u);
  // The headings and tables are still written, just without rows, and the torsion and longitudinal
  // groups of an LRFD summary do not appear.
  for (const Group& group : groups) {
    ASSERT_EQ(group.tables.size(), 1u);
    EXPECT_TRUE(bodyOf(*group.tables[0]).empty());
  }
}

TEST_F(ShearCapacityTableTest, SkewSummaryWritesBothGirdersWithFactorsAndSides) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLRFD(section.results, lrfdBeam(), {{"STR-I", "V+", kip(100.0), kipIn(2400.0), kipIn(1500.0)}});
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  // Each girder starts as a copy of the section's design, so the given stirrups stay the same and
  // only the factors and the side differ.
  ShearDesignInfo girder0 = section.design;
  girder0.setGirderFactor1(1.6);
  girder0.setGirderFactor2(2.2);
  girder0.setGirderSide(1);
  ShearDesignInfo girder1 = section.design;
  girder1.setGirderFactor1(1.25);
  girder1.setGirderFactor2(1.25);
  girder1.setGirderSide(0);
  addSkew(span, section, girder0, girder1);

  const auto chapter = chapterOf(1, 0, "Summary");
  EXPECT_EQ(groupHeadings(*chapter),
            (std::vector<std::string>{
                "Skew Design - Obtuse Exterior Girder| (Controlling Load Combinations)",
                "Skew Design - Obtuse Exterior Girder|Max. and Min. Checks| (Controlling Load Combinations)",
                "Skew Design - Obtuse First Interior Girder| (Controlling Load Combinations)",
                "Skew Design - Obtuse First Interior Girder|Max. and Min. Checks| (Controlling Load "
                "Combinations)"}));
  const std::vector<Group> groups = groupsOf(*chapter);
  const ReportTable& first = *groups.at(0).tables.at(0);
  EXPECT_EQ(report_reading::rowOf(first, 1)[3], "Skew");
  EXPECT_EQ(report_reading::rowOf(first, 3)[3], "(LL/DL)");
  EXPECT_EQ(report_reading::rowOf(first, 4)[3], "");
  const Rows girder0Rows = bodyOf(first);
  // Torsion is marked on the full width only.
  EXPECT_EQ(girder0Rows.at(0)[1], "STR-I (T)(LT)");
  // Two different factors are printed as a pair, live load before dead load. The other girder has
  // 1.25 for both and shows a single "1.250".
  EXPECT_EQ(girder0Rows[0][3], "1.600/2.200");
  const Rows girder1Rows = bodyOf(*groups.at(2).tables.at(0));
  EXPECT_EQ(girder1Rows.at(0)[1], "STR-I (T)(RT)");
  EXPECT_EQ(girder1Rows[0][3], "1.250");
  EXPECT_EQ(bodyOf(*groups.at(3).tables.at(0)).at(0)[1], "STR-I (T)(RT)");
  EXPECT_EQ(notesOf(first), (std::vector<std::string>{
                                "Note: (T) = Top fiber in compression, (B) = Bottom fiber in compression.",
                                "    (LT)(RT)  Indicates side of bridge for skew design.",
                                "    No adjustment is made for the shear check near the face of supports.",
                                kVpNote, designNote("girder"),
                                "      See LRFD Drevania Amendment 4.6.2.2.3c and 4.6.2.2.6",
                                "     For T-Beam: Skew shear only works for equal girder web thickness",
                                "     (LL/DL): DL factors apply to all the permanent loads.  LL factors "
                                "apply to the transient loads"}));
  EXPECT_EQ(notesOf(*groups.at(1).tables.at(0)).at(1),
            "    (LT)(RT)  Indicates side of bridge for skew design.");

  // The full width of the same section marks its torsion, and says what the mark means.
  const auto full = chapterOf(0, 0, "Summary");
  // The list of groups is a temporary here, while the table belongs to the chapter held in full,
  // so full has to stay alive as long as the table is read.
  const ReportTable& fullWidth = *groupsOf(*full).at(0).tables.at(0);
  EXPECT_EQ(bodyOf(fullWidth).at(0)[1], "STR-I (T)(1)");
  EXPECT_TRUE(hasNote(fullWidth, "  (1)  Includes Torsion."));
}

TEST_F(ShearCapacityTableTest, SkewDetailsReportTheGeneratorsGirder) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLFD(section.results, lfdBeam(), {{"GROUP I", "V+", 50000.0, 0.0}});
  // The specification may be changed after the checks are filled, but it has to be set before
  // chapterOf, which reads it.
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  ShearDesignInfo girder0 = section.design;
  girder0.setGirderFactor1(1.6);
  girder0.setGirderFactor2(2.2);
  addSkew(span, section, girder0, girder0);
  // The second argument picks the girder, 1 being the first interior one. The Details mode reports
  // that girder alone, whereas the Summary above lists both.
  const auto chapter = chapterOf(1, 1, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);
  // The section data first, then the capacity and the stirrup limits.
  ASSERT_EQ(groups.size(), 9u);
  EXPECT_EQ(groups[0].lines.at(0), "Skew Shear Design - Obtuse First Interior Girder");
  EXPECT_EQ(groups[7].lines.at(0), "Skew Design - Obtuse First Interior Girder");
  // Under LFD the live-load factor stands alone.
  EXPECT_EQ(bodyOf(*groups[7].tables.at(0)).at(0)[3], "1.600");
}

// The catalogue's item 70 of the analysed two-span bridge, as the report file has it.
TEST(RGenSpecShearGoldenTest, TwoSpanBridgeSummary) {
  report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  const ResultInfo* item = bridge.item(70);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getName(), "Shear Analysis");
  const std::string text = bridge.chapterText(70);
  EXPECT_NE(text.find("Full Width Shear Capacity"), std::string::npos);
  // The whole chapter is compared with the stored text, so a change in layout, rounding or wording
  // shows up here even when the tests above still pass.
  EXPECT_TRUE(test_support::matchesGoldenFile("shear-summary-two-span.txt", text));

  // The bridge is loaded in its plane: no row of the torsion check may fail, or claim a torsion,
  // on the analysis' round-off; each has its girder's cracking moment and is not applicable.
  const std::vector<torsion_table::Row> rows = torsion_table::rowsOf(text);
  for (const torsion_table::Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(row.line.find(" NG"), std::string::npos);
    // The blanks between the two texts are part of the match, so a change in the width of these
    // columns breaks it too.
    EXPECT_NE(row.line.find(" NA       Not Checked"), std::string::npos);
    EXPECT_GT(row.crackingMoment, 0.0);
  }
  // Without this, a chapter with no torsion rows would pass the loop above unseen.
  EXPECT_FALSE(rows.empty());
}

}  // namespace rgen_spec_shear_test
