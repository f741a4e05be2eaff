/*
 * Builds bridge models through a shared fixture, runs the shear checks on them, and compares the
 * printed report tables with values worked out by hand. A typical test adds a span and a section,
 * fills the section's check results, design and load response, asks for the "Details" or "Summary"
 * chapter, splits it into groups of heading lines and tables, and reads cells as text. The inputs
 * must be complete before the chapter is requested, because its tables are built from them. One
 * test skips the report and calls the lookup of combination forces directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShearReportFixture.h"

namespace rgen_spec_shear_details_test {

using namespace shear_report_test;
using Rows = std::vector<std::vector<std::string>>;

// The name has to equal the one under which a response is added to the section, since the report
// finds the forces of a row by combination name. The helpers kip and kipIn turn the values into
// the units the model holds.
const Case kHandCase{"STRENGTH I", "V+", kip(100.0), kipIn(2400.0)};

// The extremes the load manager gives for the hand case: the extreme shear of 100 kip with its
// 2400 kip-in, no axial force and no torsion.
FakeResponse::Extremes handCaseForces() {
  // The minimum and least values do not enter the V+ row. They serve tests that add V- or M-
  // cases, and they differ from the maximum values so that a row reading the wrong extreme shows a
  // wrong number.
  FakeResponse::Extremes e;
  e.maxShear = kip(100.0);
  e.maxMoment = kipIn(2400.0);
  e.minShear = kip(-20.0);
  e.minMoment = kipIn(-100.0);
  e.leastMoment = kipIn(-100.0);
  e.shearWithLeast = kip(20.0);
  return e;
}

// The first group with a heading line of the text, or a failure.
const Group* groupNamed(const std::vector<Group>& groups, const std::string& line) {
  // A heading has to match a whole line, and the first matching group wins. The result points into
  // the caller's vector, so that vector must outlive the pointer and must not be changed while it
  // is in use.
  for (const Group& group : groups)
    for (const std::string& heading : group.lines)
      if (heading == line) return &group;
  // ADD_FAILURE marks the test as failed but lets it run on, which a function with a return value
  // needs, as the fatal assertions only work in void functions. Callers that want to stop assert
  // that the pointer is not null.
  ADD_FAILURE() << "no group headed \"" << line << "\"";
  return nullptr;
}

// The groups from the theta and beta table on, after the section data.
std::vector<Group> checkGroups(const ReportChapter& chapter) {
  std::vector<Group> groups = groupsOf(chapter);
  const Group* first = groupNamed(groups, "Detail Theta Beta");
  // The pointer is turned into an index by subtracting the start of the vector, and everything
  // before that index is erased. When the heading is missing the failure is already recorded and
  // the groups are returned whole.
  if (first != nullptr) groups.erase(groups.begin(), groups.begin() + (first - groups.data()));
  return groups;
}

// Does for the joined heading strings what checkGroups does for the groups. It searches for a part
// of the string, because a heading joins its lines with "|" and the first line differs between
// full width and skew. Without a match the list ends up empty.
std::vector<std::string> checkHeadings(const ReportChapter& chapter) {
  std::vector<std::string> headings = groupHeadings(chapter);
  while (!headings.empty() && headings.front().find("Detail Theta Beta") == std::string::npos)
    headings.erase(headings.begin());
  return headings;
}

// Counts the characters after the point: "36.4000" has 7 characters with the point at index 2, so
// 7 - 2 - 1 = 4. Text without a point gives 0.
int decimalsOf(const std::string& number) {
  const std::size_t point = number.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// Adds the hand-worked section to the common fixture, so that tests with the same numbers differ
// only in what they change afterwards.
class ShearDetailTablesTest : public ShearReportTest {
 protected:
  // Sets up the three things the detail tables read: check results, stirrup design and load
  // response. Tests may change the returned section further, as long as they do so before asking
  // for the chapter.
  Section& handCaseSection(Span* span, double distance) {
    Section& section = addSection(span, distance);
    checkLRFD(section.results, lrfdBeam(), {kHandCase});
    section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
    responseAt(section).add("STRENGTH I", handCaseForces());
    return section;
  }
};

TEST_F(ShearDetailTablesTest, LrfdHandCaseThroughEveryDetailTable) {
  Span* span = addSpans(1)[0];
  handCaseSection(span, 50.0);
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = checkGroups(*chapter);
  // Compares the headings before any group is indexed, so that a missing or reordered pass is
  // reported by name rather than as a wrong cell in the wrong table.
  EXPECT_EQ(checkHeadings(*chapter),
            (std::vector<std::string>{"Full Width Shear|Detail Theta Beta| (All Load Combinations)",
                                      "Full Width Shear Capacity| (All Load Combinations)",
                                      "Full Width Shear|Max. and Min. Checks| (All Load Combinations)",
                                      "Full Width Shear|Detail Shear Capacity| (All Load Combinations)",
                                      "Full Width Torsion Check| (All Load Combinations)",
                                      "Full Width Longitudinal Check| (All Load Combinations)",
                                      "Full Width Detail Longitudinal Check| (All Load Combinations)"}));
  // Fatal on purpose, since the groups are indexed up to 6 below.
  ASSERT_EQ(groups.size(), 7u);

  // v/f'c = 0.2572 / 4 = 0.064; beta 2.23 and theta 36.4 deg from the row v/f'c <= 0.075.
  const ReportTable& thetaBeta = *groups[0].tables.at(0);
  // The table readers count rows and columns from 1, while the vectors from bodyOf count from 0.
  // Row 4 holds the units and row 5 is the first body row, so column 8 of row 5 is the same cell
  // as theta[0][7].
  EXPECT_EQ(report_reading::rowOf(thetaBeta, 4),
            (std::vector<std::string>{"ft", "", "ksi", "in", "in", "", "", "°", "", ""}));
  const Rows theta = bodyOf(thetaBeta);
  ASSERT_EQ(theta.size(), 1u);
  EXPECT_EQ(theta[0][1], "v+ STRENGTH I (T)");
  // The shear stress is 100 / (0.9 x 12 x 36) = 0.2572 ksi, which over f'c = 4 ksi gives 0.0643.
  EXPECT_EQ(theta[0][5], "0.064");
  EXPECT_EQ(decimalsOf(theta[0][6]), 7);
  EXPECT_EQ(theta[0][7], "36.4000");
  EXPECT_NEAR(report_reading::numberIn(thetaBeta, 5, 8), 36.4, 1e-9);
  EXPECT_EQ(theta[0][8], "2.230");
  EXPECT_EQ(theta[0][9], "With Tranv Reinf");

  // Vc + Vs = 60.88 + 97.66 kip; 0.25 f'c bv dv = 0.25 x 4 x 12 x 36 = 432 kip.
  const ReportTable& detail = *groups[3].tables.at(0);
  EXPECT_EQ(report_reading::rowOf(detail, 3), (std::vector<std::string>{"", "", "Vn", "Vn", "", "Vu"}));
  // Vs = 0.4 x 60 x 36 x cot(36.4 deg) / 12 = 97.66 kip, so the sum is 158.54 and prints as 158.5.
  // It is below the limit of 432 kip and therefore governs, which is why the fifth column names
  // the sum and not the limit.
  EXPECT_EQ(bodyOf(detail).at(0), (std::vector<std::string>{"50.00", "v+ STRENGTH I (T)", "158.5", "432.0",
                                                            "Vc + Vs + Vp", "100.0"}));

  // Torsion is not applicable to the hand case: no required steel to show.
  const Rows torsion = bodyOf(*groups[4].tables.at(0));
  ASSERT_EQ(torsion.size(), 1u);
  EXPECT_EQ(torsion[0][3], "0.00");
  EXPECT_EQ(torsion[0][4], "---");
  EXPECT_EQ(torsion[0][7].substr(torsion[0][7].size() - 3), " NA");
  EXPECT_EQ(torsion[0][8], "  Not Checked");

  // As fy = 3 x 60 = 180 kip against Mu / (dv phi) + (Vu / phi - 0.5 Vs) cot(theta) = 158.55 kip.
  const Rows longitudinal = bodyOf(*groups[5].tables.at(0));
  ASSERT_EQ(longitudinal.size(), 1u);
  EXPECT_EQ(longitudinal[0][2], "97.7");
  EXPECT_EQ(longitudinal[0][3], "180.0");
  // Mu / (dv phi) = 2400 / (36 x 0.9) = 74.07 and (100 / 0.9 - 0.5 x 97.66) x 1.3564 = 84.48,
  // together 158.55 kip. The cell has one decimal, so rounding alone can move it by 0.05, and the
  // tolerance is just above that.
  EXPECT_NEAR(report_reading::numberIn(*groups[5].tables[0], 4, 5), 158.55, 0.051);
  // The ratio is provided over required: 180 / 158.55 = 1.135, printed with two decimals.
  EXPECT_EQ(longitudinal[0][5], "1.14 OK");

  // Mu is the moment that goes with the extreme shear: 2400 kip-in = 200 kip-ft.
  const ReportTable& detailLongitudinal = *groups[6].tables.at(0);
  EXPECT_EQ(report_reading::rowOf(detailLongitudinal, 4),
            (std::vector<std::string>{"ft", "", "", "", "", "kip", "kip·ft", "kip", "kip·ft", ""}));
  const Rows ingredients = bodyOf(detailLongitudinal);
  ASSERT_EQ(ingredients.size(), 1u);
  EXPECT_EQ(ingredients[0][2], "false");
  EXPECT_EQ(ingredients[0][3], "0.90");
  EXPECT_EQ(ingredients[0][4], "0.90");
  EXPECT_EQ(ingredients[0][5], "---");
  EXPECT_EQ(ingredients[0][7], "0.0");
  EXPECT_EQ(ingredients[0][8], "200.0");
  EXPECT_EQ(ingredients[0][9], "0.00");
  EXPECT_EQ(notesOf(detailLongitudinal).back(), "  (1) True = Seismic Zones 3 & 4");
}

// A section without stirrups: sx = 30 in, ag = 0, so sxe = 30 x 1.38 / 0.63 = 65.71 in, which the
// column prints in inches, not as the 5.476 ft held.
TEST_F(ShearDetailTablesTest, CrackSpacingsPrintAsLengths) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  ShearSectionInput input = lrfdBeam();
  // The steel area is zero both in the input of the check and in the design set below, so that the
  // check and the report agree that the section has no stirrups.
  input.stirrupArea = 0.0;
  input.maxAggregate = 0.0;
  // This is the sx of the formula above. With ag = 0 its divisor is only 0.63, so sxe comes out
  // more than twice as large as sx and the two columns cannot be mistaken for each other.
  input.crackSpacingLimit = inch(30.0);
  checkLRFD(section.results, input, {kHandCase});
  section.design = stirrupsGiven(0.0, inch(12.0), inch(12.0));
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> found = groupsOf(*chapter);
  const Group* group = groupNamed(found, "Detail Theta Beta");
  ASSERT_NE(group, nullptr);
  const Rows rows = bodyOf(*group->tables.at(0));
  EXPECT_EQ(rows.at(0)[3], "30.00");
  EXPECT_EQ(rows[0][4], "65.71");
  EXPECT_EQ(rows[0][9], "Without Tranv Reinf");
}

// At/s = |Tu| / (2 phi Ao fy cot(theta)) = 2400 / (2 x 0.9 x 1196.8 x 60 x 1.3564) = 0.01369 in2/in.
TEST_F(ShearDetailTablesTest, RequiredTorsionSteelFromTheCombinationsTorsion) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  // A row of sign "+" reads bottomInput and a row of sign "-" reads topInput. The two sides get
  // the same Aoh but a different Ao, so the steel printed in a row tells which side was read.
  section.results.topInput = lrfdBeam();
  section.results.bottomInput = lrfdBeam();
  section.results.bottomInput.Aoh = in2(1408.0);
  section.results.bottomInput.Ao = in2(1.0);  // not the user's: 0.85 Aoh counts
  section.results.topInput.Aoh = in2(1408.0);
  section.results.topInput.AoGiven = true;
  // Half of 0.85 x 1408 = 1196.8 in2. Because AoGiven is set on this side, this value is used in
  // place of 0.85 Aoh.
  section.results.topInput.Ao = in2(1196.8 / 2.0);
  // Writes one case by hand instead of running the check, so that the torsion status can be chosen
  // freely. The four vectors are parallel and must grow together: one index reads the check, the
  // action and the sign of the same case, and the LFD entry is only there to keep the lengths
  // equal.
  const auto addCheck = [&](const std::string& name, const std::string& action, const std::string& sign,
                            int status) {
    ShearCheckLRFD check;
    check.name = name;
    check.phiV = 0.9;
    check.theta = 36.4 * std::numbers::pi / 180.0;
    check.Tcr = kipIn(622.0);
    check.nominalTorsion.setRatio(2.0);
    if (status == ResultCheck::OK) check.nominalTorsion.setOK("");
    if (status == ResultCheck::NotApplicable) check.nominalTorsion.setNotApplicable("Not Checked");
    section.results.lrfdChecks.push_back(check);
    section.results.lfdChecks.emplace_back();
    section.results.caseNames.push_back(action);
    section.results.caseSigns.push_back(sign);
  };
  addCheck("STR-I", "V+", "+", ResultCheck::OK);
  addCheck("STR-I", "M-", "-", ResultCheck::OK);
  addCheck("STR-I", "V-", "+", ResultCheck::NotApplicable);
  addCheck("STR-II", "V+", "+", ResultCheck::OK);
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  section.design.setBarArea(in2(0.2));
  FakeResponse::Extremes forces;
  // Equals 2400 kip-in, as the model holds lengths in feet. The negative sign shows that the
  // required steel is formed from the absolute value.
  forces.torsion = -kip(200.0);
  responseAt(section).add("STR-I", forces);

  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> found = groupsOf(*chapter);
  const Group* group = groupNamed(found, "Full Width Torsion Check");
  ASSERT_NE(group, nullptr);
  const ReportTable& table = *group->tables.at(0);
  EXPECT_EQ(report_reading::rowOf(table, 3),
            (std::vector<std::string>{"ft", "", "kip·ft", "in²/ft", "in²/ft", "kip·ft", "kip·ft", "", ""}));
  const Rows rows = bodyOf(table);
  // Four cases and a blank row that closes the section. A section with a single case has no such
  // row, as the hand case shows.
  ASSERT_EQ(rows.size(), 5u);
  // 622 kip-in / 12 = 51.83 kip-ft.
  EXPECT_EQ(rows[0][2], "51.8");
  // The existing steel is the torsion bars over the stirrup spacing: 0.2 in2 per ft.
  EXPECT_EQ(rows[0][3], "0.20");
  // 0.01369 in2/in x 12 = 0.164 in2/ft.
  EXPECT_EQ(rows[0][4], "0.16");
  // Dividing by 12 brings the cell back to in2/in. Two printed decimals allow an error of 0.005 /
  // 12 = 0.0004, which the tolerance just covers.
  EXPECT_NEAR(report_reading::numberIn(table, 4, 5) / 12.0, 0.01369, 0.0005);
  // The user's Ao of the top side (face of sign "-") is half as large: twice the steel.
  EXPECT_EQ(rows[1][4], "0.33");
  // Not applicable, and a combination the load manager does not hold: nothing to show.
  EXPECT_EQ(rows[2][4], "---");
  EXPECT_EQ(rows[3][4], "---");
  EXPECT_EQ(rows[4], std::vector<std::string>(9, ""));
}

// A cracking moment that could not be formed prints as missing, never as 0.0, and the comment
// says why: after "Not Checked" where there was no torsion, alone where the check stopped on it.
TEST_F(ShearDetailTablesTest, ACrackingMomentThatCouldNotBeFormedSaysWhy) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  section.results.topInput = lrfdBeam();
  section.results.bottomInput = lrfdBeam();
  // Each entry holds the state of one check and the texts expected in its row. All entries go into
  // one section, so entry i is found in body row i.
  struct Row {
    const char* TcrError;
    bool torsion;  // the check stopped on the error rather than finding no torsion
    const char* Tcr;
    const char* comment;
  };
  const Row rows[] = {
      {"be <= 0", false, "---", "  Not Checked (Tcr: be <= 0)"},
      {"be <= 0", true, "---", "  be <= 0"},
      {"", false, "51.8", "  Not Checked"},
  };
  for (const Row& row : rows) {
    ShearCheckLRFD check;
    check.name = "STR-I";
    // With an error text the moment stays 0.0, the very value that must not reach the page. Only
    // the text tells a moment that could not be formed from a real zero.
    check.Tcr = row.TcrError[0] == '\0' ? kipIn(622.0) : 0.0;
    check.TcrError = row.TcrError;
    if (row.torsion)
      check.nominalTorsion.setRemark(row.TcrError);
    else
      check.nominalTorsion.setNotApplicable("Not Checked");
    section.results.lrfdChecks.push_back(check);
    section.results.lfdChecks.emplace_back();
    section.results.caseNames.push_back("V+");
    section.results.caseSigns.push_back("+");
  }
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));

  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> found = groupsOf(*chapter);
  const Group* group = groupNamed(found, "Full Width Torsion Check");
  ASSERT_NE(group, nullptr);
  const Rows body = bodyOf(*group->tables.at(0));
  ASSERT_GE(body.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(body[i][2], rows[i].Tcr);
    EXPECT_EQ(body[i][8], rows[i].comment);
    // A check that could not be made must not look like one that failed.
    EXPECT_EQ(body[i][7].find("NG"), std::string::npos);
  }
}

TEST_F(ShearDetailTablesTest, ControlTakesTheDecidingChecksSmallestRatio) {
  Span* span = addSpans(1)[0];
  Section& section = handCaseSection(span, 50.0);
  // A second combination with more shear (smaller shear ratio) but a larger longitudinal ratio.
  ShearCheckResults more;
  // The zero moment removes the Mu / (dv phi) part of the longitudinal demand, while the higher
  // shear lowers the shear ratio. The two combinations therefore each control a different check.
  checkLRFD(more, lrfdBeam(), {{"STRENGTH II", "V+", kip(110.0), kipIn(0.0)}});
  section.results.lrfdChecks.push_back(more.lrfdChecks[0]);
  section.results.lfdChecks.emplace_back();
  section.results.caseNames.push_back("V+");
  section.results.caseSigns.push_back("+");
  const double shearRatios[] = {section.results.lrfdChecks[0].nominalShear.getRatio(),
                                section.results.lrfdChecks[1].nominalShear.getRatio()};
  const double longitudinalRatios[] = {section.results.lrfdChecks[0].longitudinal.getRatio(),
                                       section.results.lrfdChecks[1].longitudinal.getRatio()};
  // These conditions are what the test rests on. If the two combinations did not rank in opposite
  // order, the summary could pass while using one ratio for both checks, so the test stops here.
  ASSERT_LT(shearRatios[1], shearRatios[0]);
  ASSERT_GT(longitudinalRatios[1], longitudinalRatios[0]);

  const auto summary = chapterOf(0, 0, "Summary");
  EXPECT_EQ(
      groupHeadings(*summary),
      (std::vector<std::string>{"Full Width Shear Capacity| (Controlling Load Combinations)",
                                "Full Width Shear|Max. and Min. Checks| (Controlling Load Combinations)",
                                "Full Width Torsion Check| (Controlling Load Combinations)",
                                "Full Width Longitudinal Check| (Controlling Load Combinations)"}));
  const std::vector<Group> groups = groupsOf(*summary);
  EXPECT_EQ(bodyOf(*groups[0].tables.at(0)).at(0)[1], "STRENGTH II (T)");
  const Rows longitudinal = bodyOf(*groups[3].tables.at(0));
  ASSERT_EQ(longitudinal.size(), 1u);
  EXPECT_EQ(longitudinal[0][1], "STRENGTH I (T)");

  const auto details = chapterOf(0, 0, "Details");
  const std::vector<Group> detailGroups = groupsOf(*details);
  const Group* all = groupNamed(detailGroups, "Full Width Longitudinal Check");
  ASSERT_NE(all, nullptr);
  const Rows allRows = bodyOf(*all->tables.at(0));
  ASSERT_EQ(allRows.size(), 3u);
  EXPECT_EQ(allRows[1][1], "v+ STRENGTH II (T)");
  EXPECT_EQ(allRows[2], std::vector<std::string>(7, ""));
}

// Rows of a "+" combination read the side whose top fibre is in compression.
TEST_F(ShearDetailTablesTest, EachRowReadsTheFaceOfItsSign) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  checkLRFD(section.results, lrfdBeam(), {kHandCase, {"STRENGTH I", "M-", kip(20.0), kipIn(-100.0)}});
  // Only values that differ between the sides are set. Mn prints as 6000 / 12 = 500.0 for the "+"
  // row and 1200 / 12 = 100.0 for the "-" row, and ppr 0.256 rounds to 0.26.
  section.results.bottomInput.seismic = true;
  section.results.bottomInput.Mn = kipIn(6000.0);
  section.results.bottomInput.ppr = 0.256;
  section.results.topInput.Mn = kipIn(1200.0);
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  responseAt(section).add("STRENGTH I", handCaseForces());

  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> found = groupsOf(*chapter);
  const Group* group = groupNamed(found, "Full Width Detail Longitudinal Check");
  ASSERT_NE(group, nullptr);
  const Rows rows = bodyOf(*group->tables.at(0));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ((std::vector<std::string>{rows[0][1], rows[0][2], rows[0][6], rows[0][9]}),
            (std::vector<std::string>{"v+ STRENGTH I (T)", "true", "500.0", "0.26"}));
  // The moment action shows the extreme moment of its sign.
  EXPECT_EQ((std::vector<std::string>{rows[1][1], rows[1][2], rows[1][6], rows[1][8], rows[1][9]}),
            (std::vector<std::string>{"f- STRENGTH I (B)", "false", "100.0", "-8.3", "0.00"}));
}

TEST_F(ShearDetailTablesTest, MissingCombinationPrintsNoForces) {
  Span* span = addSpans(1)[0];
  Section& section = handCaseSection(span, 50.0);
  // Drops the response that handCaseSection registered but leaves the check results, so rows still
  // print and only the cells that need forces turn into "---". The theta and beta table needs none
  // and keeps its row.
  responses_.clear();
  const auto chapter = chapterOf(0, 0, "Details");
  const std::vector<Group> groups = groupsOf(*chapter);
  EXPECT_EQ(bodyOf(*groupNamed(groups, "Detail Theta Beta")->tables.at(0)).size(), 1u);
  const Group* detail = nullptr;
  for (const Group& group : groups)
    if (group.lines.size() > 1 && group.lines[1] == "Detail Shear Capacity") detail = &group;
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(bodyOf(*detail->tables.at(0)).at(0)[5], "---");
  const Rows ingredients = bodyOf(*groupNamed(groups, "Full Width Detail Longitudinal Check")->tables.at(0));
  EXPECT_EQ(ingredients.at(0)[7], "---");
  EXPECT_EQ(ingredients[0][8], "---");

  // A response without a combination of the row's name does the same.
  responseAt(section).add("STRENGTH II", handCaseForces());
  const auto other = chapterOf(0, 0, "Details");
  // The groups are a temporary here, and the pointer into them is valid only until the end of this
  // statement. It must not be stored in a variable.
  EXPECT_EQ(
      bodyOf(*groupNamed(groupsOf(*other), "Full Width Detail Longitudinal Check")->tables.at(0)).at(0)[8],
      "---");
}

TEST_F(ShearDetailTablesTest, CombinationForcesByAction) {
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  FakeResponse::Extremes first;
  first.maxShear = 1.0;
  FakeResponse::Extremes e;
  // The values are plain numbers, each different from the others, so that any mixed-up field shows
  // at once. They are compared exactly because they are copied and not computed.
  e.minShear = -10.0, e.minMoment = -11.0, e.minSecond = -12.0;
  e.maxShear = 20.0, e.maxMoment = 21.0, e.maxSecond = 22.0;
  e.axial = -30.0, e.torsion = 40.0;
  e.leastMoment = -50.0, e.shearWithLeast = -51.0, e.greatestMoment = 60.0, e.shearWithGreatest = 61.0;
  responseAt(section).add("STR-I", first);
  // Of two combinations of one name the last counts.
  responseAt(section).add("STR-I", e);
  struct Row {
    std::string action;
    double Vu, Mu, Vx;
  };
  // A shear action takes its extreme shear with the moment and second shear that go with it. A
  // moment action takes its extreme moment with the shear that goes with that, and no second
  // shear. An unknown action leaves these three at zero but still counts as found, with axial
  // force and torsion filled in.
  const Row rows[] = {{"V+", 20.0, 21.0, 22.0},
                      {"V-", -10.0, -11.0, -12.0},
                      {"M+", 61.0, 60.0, 0.0},
                      {"M-", -51.0, -50.0, 0.0},
                      {"X", 0.0, 0.0, 0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    ShearForces forces;
    forces.comb = "STR-I";
    RGenSpecShear::fillCombinationForces(section.point.get(), row.action, forces);
    EXPECT_TRUE(forces.found);
    EXPECT_EQ(forces.Vu, row.Vu);
    EXPECT_EQ(forces.Mu, row.Mu);
    EXPECT_EQ(forces.Vx, row.Vx);
    EXPECT_EQ(forces.Nu, -30.0);
    EXPECT_EQ(forces.Tu, 40.0);
  }
  // Neither a name without a response nor an empty name may match, and the forces then stay at
  // zero.
  for (const std::string name : {"STR-II", ""}) {
    ShearForces forces;
    forces.comb = name;
    RGenSpecShear::fillCombinationForces(section.point.get(), "V+", forces);
    EXPECT_FALSE(forces.found);
    EXPECT_EQ(forces.Vu, 0.0);
  }
  ShearForces nowhere;
  nowhere.comb = "STR-I";
  // This section has no response at all, which has to end the same way as an unknown name.
  Section& bare = addSection(span, 60.0);
  RGenSpecShear::fillCombinationForces(bare.point.get(), "V+", nowhere);
  EXPECT_FALSE(nowhere.found);
  EXPECT_EQ(nowhere.Mu, 0.0);
}

// The load manager is asked once per section, however many rows the section has.
TEST_F(ShearDetailTablesTest, OneResponseRequestPerSectionAndTable) {
  Span* span = addSpans(1)[0];
  for (double distance : {10.0, 20.0}) {
    Section& section = addSection(span, distance);
    checkLRFD(section.results, lrfdBeam(),
              {kHandCase,
               {"STRENGTH I", "V-", kip(-20.0), kipIn(-100.0)},
               {"STRENGTH I", "M+", kip(10.0), kipIn(50.0)}});
    section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
    responseAt(section).add("STRENGTH I", handCaseForces());
  }
  const auto chapter = chapterOf(0, 0, "Details");
  // The detail capacity, torsion and detail longitudinal tables each ask once per section.
  EXPECT_EQ(responseRequests, 3 * 2);
  // The torsion table needs no forces where torsion is not checked.
  EXPECT_EQ(responses_.begin()->second->shearQueries, 2 * 3);
}

TEST_F(ShearDetailTablesTest, LastThreeDetailPassesHeadEverySpan) {
  const std::vector<Span*> spans = addSpans(2);
  for (Span* span : spans) handCaseSection(span, 50.0);
  const auto chapter = chapterOf(0, 0, "Details");
  std::vector<std::string> firstLines;
  for (const Group& group : checkGroups(*chapter)) {
    firstLines.push_back(group.lines.at(0));
    // Groups whose first line begins with "Full Width Shear", the capacity group included, print
    // one heading followed by a table for each span. The torsion and longitudinal groups repeat
    // the heading for each span and hold one table, so two spans give 4 + 3 x 2 = 10 groups.
    EXPECT_EQ(group.tables.size(), group.lines[0].find("Full Width Shear") == 0 ? 2u : 1u) << group.lines[0];
  }
  EXPECT_EQ(firstLines, (std::vector<std::string>{
                            "Full Width Shear", "Full Width Shear Capacity", "Full Width Shear",
                            "Full Width Shear", "Full Width Torsion Check", "Full Width Torsion Check",
                            "Full Width Longitudinal Check", "Full Width Longitudinal Check",
                            "Full Width Detail Longitudinal Check", "Full Width Detail Longitudinal Check"}));
}

TEST_F(ShearDetailTablesTest, SkewDetailsHaveNoTorsionOrLongitudinalPassesAndNoDemandColumn) {
  Span* span = addSpans(1)[0];
  Section& section = handCaseSection(span, 50.0);
  addSkew(span, section, section.design, section.design);
  // The first argument picks the kind of chapter: 1 gives the skew design, where the other tests
  // pass 0 for full width.
  const auto chapter = chapterOf(1, 0, "Details");
  EXPECT_EQ(
      checkHeadings(*chapter),
      (std::vector<std::string>{
          "Skew Shear Design - Obtuse Exterior Girder|Detail Theta Beta| (All Load Combinations)",
          "Skew Design - Obtuse Exterior Girder| (All Load Combinations)",
          "Skew Design - Obtuse Exterior Girder|Max. and Min. Checks| (All Load Combinations)",
          "Skew Shear Design - Obtuse Exterior Girder|Detail Shear Capacity| (All Load Combinations)"}));
  const ReportTable& detail = *checkGroups(*chapter).at(3).tables.at(0);
  // Runs over the header rows as well, so the whole column must be empty: neither a "Vu" label nor
  // a "---" may be left. The capacity in column 3 is still that of the hand case.
  for (int row = 1; row <= detail.getRows(); ++row) EXPECT_EQ(detail.getCell(row, 6).text, "") << row;
  EXPECT_EQ(detail.getCell(5, 3).text, "158.5");
  const auto summary = chapterOf(1, 0, "Summary");
  EXPECT_EQ(groupsOf(*summary).size(), 4u);
}

TEST_F(ShearDetailTablesTest, LfdHasNoLrfdTablesAndListsEveryCombinationOfPrestressedBridges) {
  // Switches the specification before the model is built, so the section and its chapters belong
  // to LFD from the start.
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  Span* span = addSpans(1)[0];
  Section& section = addSection(span, 50.0);
  // The forces are given in pounds, so the shear of 50000 prints as 50.0 kip in the last column.
  checkLFD(section.results, lfdBeam(),
           {{"GROUP I", "V+", 50000.0, 1000.0},
            {"GROUP I", "V-", -40000.0, -1000.0},
            {"GROUP I", "M+", 20000.0, 9000.0},
            {"GROUP I", "M-", 10000.0, -9000.0}});
  section.design = stirrupsGiven(in2(0.4), inch(12.0), inch(12.0));
  EXPECT_EQ(
      groupHeadings(*chapterOf(0, 0, "Summary")),
      (std::vector<std::string>{"Full Width Shear Capacity| (Controlling Load Combinations)",
                                "Full Width Shear|Max. and Min. Checks| (Controlling Load Combinations)"}));
  const std::vector<std::string> reinforced{
      "Full Width Shear|Section Properties| (Compression Fiber at Bottom)",
      "Full Width Shear|Section Properties| (Compression Fiber at Top)",
      "Full Width Shear|Concrete Properties",
      "Full Width Shear|Reinforced Properties| (Compression Fiber at Bottom)",
      "Full Width Shear|Reinforced Properties| (Compression Fiber at Top)",
      "Full Width Shear|Section Output| (Compression Fiber at Bottom)",
      "Full Width Shear|Section Output| (Compression Fiber at Top)",
      "Full Width Shear Capacity| (All Load Combinations)",
      "Full Width Shear|Max. and Min. Checks| (All Load Combinations)"};
  // Taken before the cable is added. The same list then serves as the base for the prestressed
  // bridge, where the cable must add groups without changing or reordering these.
  EXPECT_EQ(groupHeadings(*chapterOf(0, 0, "Details")), reinforced);

  addCable("Cable 1", false);
  const auto chapter = chapterOf(0, 0, "Details");
  EXPECT_EQ(groupHeadings(*chapter),
            (std::vector<std::string>{
                reinforced[0], reinforced[1], reinforced[2], reinforced[3], reinforced[4],
                "Full Width Shear|Prestress Properties| (Compression Fiber at Bottom)",
                "Full Width Shear|Prestress Properties| (Compression Fiber at Top)", reinforced[5],
                reinforced[6], "Full Width Shear|Prestress Section Output| (Compression Fiber at Bottom)",
                "Full Width Shear|Prestress Section Output| (Compression Fiber at Top)", reinforced[7],
                reinforced[8], "Full Width Shear|Detail Shear Capacity Results"}));
  const std::vector<Group> groups = groupsOf(*chapter);
  // Nine groups of the reinforced bridge and five that come with the cable. The assertion is fatal
  // because group 13 is read next.
  ASSERT_EQ(groups.size(), 14u);
  const ReportTable& table = *groups[13].tables.at(0);
  EXPECT_EQ(table.getHeaderRows(), 5);
  EXPECT_EQ(report_reading::rowOf(table, 4), (std::vector<std::string>{"", "", "Vci", "Vcw", "Mcr", "Vu"}));
  const Rows rows = bodyOf(table);
  // Four cases and the closing blank row. Every case is listed, not just the controlling one, and
  // the labels show "v" for shear and "f" for moment actions.
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::string> labels{rows[0][1], rows[1][1], rows[2][1], rows[3][1]};
  EXPECT_EQ(labels, (std::vector<std::string>{"v+ GROUP I (T)", "v- GROUP I (B)", "f+ GROUP I (T)",
                                              "f- GROUP I (B)"}));
  EXPECT_EQ(rows[0][5], "50.0");
}

}  // namespace rgen_spec_shear_details_test
