/*
 * Checks the control information table that opens the input summary chapter, along with the
 * splitting of remarks, the chapter's first elements and the creation of its generator. Most tests
 * set identification data, settings or units through the fixture, generate a chapter and compare
 * the whole table as rows of text. Settings are listed only when they differ from the defaults, so
 * the tests restore the defaults before applying their changes. The last tests call the
 * generator's own methods directly, including on a generator that has not run yet.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InputSummaryFixture.h"
#include "reportgen/ReportGeneratorTable.h"
#include "spec/Specification.h"
#include "support/ReportDump.h"

namespace rgen_input_summary_control_test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// The table has three columns, so even a spacer row holds three empty cells. The two rows below
// close the identification part under the fixture's initial SI setup.
const Row kBlank{"", "", ""};
const Row kSpecification{"Specification:", "LRFD - SI", ""};
const Row kUnits{"Input/Output Units:", "SI units", ""};

// Sixty characters without a blank, and texts built from it.
const std::string k60(60, 'x');
// Returns an empty string when count is zero or negative. The count is of pieces, not characters:
// repeat("abcde", 6) gives 30 characters.
std::string repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

class RGenInputSummaryControlTest : public InputSummaryTest {
 protected:
  // The control information table: the first table of the chapter.
  Rows controlRows() {
    // The chapter lives only for this call, so the cells are copied out as text rather than
    // returned as table pointers.
    const std::unique_ptr<ReportChapter> chapter = generate();
    const std::vector<const ReportTable*> tables = test_support::tablesOf(*chapter);
    // Without this, front() on an empty vector would be undefined; an empty result makes the
    // comparison fail instead.
    if (tables.empty()) return {};
    Rows rows;
    for (int row = 1; row <= tables.front()->getRows(); ++row)
      rows.push_back(test_support::rowTexts(*tables.front(), row));
    return rows;
  }
};

TEST_F(RGenInputSummaryControlTest, IdentificationRemarksAndChangedSettings) {
  BridgeIdentity identity;
  identity.Name = "Creek Crossing";
  BridgeLocation location;
  location.County = "Orm";

  // Two of these joined by a blank make 30 + 1 + 30 = 61 characters, one more than a line holds,
  // with the blank at position 31 as the place to break.
  const std::string remark30 = repeat("abcde", 6);
  // 30 characters without a blank, of which two take two bytes each.
  const std::string wide30 = "12°·" + repeat("abcde", 5) + "z";
  // The expected rows follow one spacing rule. The table starts with a blank row, each
  // identification group that has content is followed by a blank row, and one more blank row
  // precedes the specification. With no identification at all, only the opening blank remains.
  // Changed settings come last, after two blank rows, and the label "Control Values" stands only
  // in the first of their rows.
  const struct {
    const char* name;
    std::function<void(RGenInputSummaryControlTest&)> setUp;
    Rows rows;
  } cases[] = {
      {"empty identification", [](RGenInputSummaryControlTest&) {}, {kBlank, kSpecification, kUnits}},
      {"only a user name",
       [](RGenInputSummaryControlTest& t) { t.general().setUserName("J. Smith"); },
       {kBlank, {"User's Name:", "J. Smith", ""}, kBlank, kBlank, kSpecification, kUnits}},
      {"identity and user without location",
       [&](RGenInputSummaryControlTest& t) {
         // The lambda captures by reference, so identity and location must outlive the loop that
         // runs the cases; both are locals of this test.
         t.general().setIdentity(identity);
         t.general().setUserName("J. Smith");
       },
       {kBlank,
        {"Bridge Name:", "Creek Crossing", ""},
        kBlank,
        {"User's Name:", "J. Smith", ""},
        kBlank,
        kBlank,
        kSpecification,
        kUnits}},
      {"identity and location without user",
       [&](RGenInputSummaryControlTest& t) {
         t.general().setIdentity(identity);
         t.general().setLocation(location);
       },
       {kBlank,
        {"Bridge Name:", "Creek Crossing", ""},
        kBlank,
        {"Bridge County:", "Orm", ""},
        kBlank,
        kBlank,
        kSpecification,
        kUnits}},
      {"location and remarks",
       [&](RGenInputSummaryControlTest& t) {
         // Remarks form a group of their own after the location, labelled "Comments:".
         t.general().setLocation(location);
         t.general().setUserRemarks("Checked");
       },
       {kBlank,
        {"Bridge County:", "Orm", ""},
        kBlank,
        {"Comments:", "Checked", ""},
        kBlank,
        kBlank,
        kSpecification,
        kUnits}},
      {"remarks of 60 characters",
       [](RGenInputSummaryControlTest& t) { t.general().setUserRemarks(k60); },
       {kBlank, {"Comments:", k60, ""}, kBlank, kBlank, kSpecification, kUnits}},
      {"61 characters, blank at 31",
       [&](RGenInputSummaryControlTest& t) { t.general().setUserRemarks(remark30 + " " + remark30); },
       {kBlank, {"Comments:", remark30, ""}, {"", remark30, ""}, kBlank, kBlank, kSpecification, kUnits}},
      {"61 characters without a blank",
       [](RGenInputSummaryControlTest& t) { t.general().setUserRemarks(k60 + "y"); },
       {kBlank, {"Comments:", k60, ""}, {"", "y", ""}, kBlank, kBlank, kSpecification, kUnits}},
      {"61 characters with two-byte characters, blank at 31",
       [&](RGenInputSummaryControlTest& t) { t.general().setUserRemarks(wide30 + " " + wide30); },
       {kBlank, {"Comments:", wide30, ""}, {"", wide30, ""}, kBlank, kBlank, kSpecification, kUnits}},
      {"61 characters with two-byte characters, no blank",
       [](RGenInputSummaryControlTest& t) { t.general().setUserRemarks("°" + repeat("·", 59) + "°"); },
       {kBlank,
        {"Comments:", "°" + repeat("·", 59), ""},
        {"", "°", ""},
        kBlank,
        kBlank,
        kSpecification,
        kUnits}},
      {"only the truck step changed",
       [](RGenInputSummaryControlTest& t) { t.settings().setTruckStep(internal(2.0, "m")); },
       {kBlank, kSpecification, kUnits, kBlank, kBlank, {"Control Values", "Truck Step Size:", "2.000 m"}}},
      {"a change below the comparison tolerance",
       [](RGenInputSummaryControlTest& t) {
         // A shift of 5e-13 in the stored value, up for one setting and down for the other, still
         // counts as unchanged, so no control values appear. An exact comparison would list both.
         t.settings().setTruckStep(t.settings().getTruckStep() + 5e-13);
         t.settings().setPSDFci("tol", t.settings().getPSDFci("tol") - 5e-13);
       },
       {kBlank, kSpecification, kUnits}},
      {"every setting changed",
       [](RGenInputSummaryControlTest& t) {
         // Values are given in the units they print in, so 2.0 m reads back as "2.000 m". Lengths
         // show three decimals, forces and stresses two, and the iteration counts none.
         AppSettings& s = t.settings();
         s.setInfluenceStep(internal(1.0, "m"));
         s.setTruckStep(internal(2.0, "m"));
         s.setCableDiscretizationStep(internal(0.25, "m"));
         s.setPSDIterations("even", 6);
         s.setPSDIterations("fail", 10);
         s.setPSDPjack("max", internal(200000.0, "kN"));
         s.setPSDPjack("tol", internal(50.0, "kN"));
         s.setPSDFpc("max", internal(60.0, "MPa"));
         s.setPSDFpc("tol", internal(2.0, "MPa"));
         s.setPSDFci("max", internal(50.0, "MPa"));
         s.setPSDFci("tol", internal(1.5, "MPa"));
       },
       {kBlank,
        kSpecification,
        kUnits,
        kBlank,
        kBlank,
        {"Control Values", "Influence Step Size:", "1.000 m"},
        {"", "Truck Step Size:", "2.000 m"},
        {"", "Cable Discretization Size:", "0.250 m"},
        {"", "Even Pjack steps:", "6"},
        {"", "Fail Iterations:", "10"},
        {"", "Maximum P-jack:", "200000.00 kN"},
        {"", "Tolerance P-jack:", "50.00 kN"},
        {"", "Maximum f'c:", "60.00 MPa"},
        {"", "Tolerance f'c:", "2.00 MPa"},
        {"", "Maximum f'ci:", "50.00 MPa"},
        {"", "Tolerance f'ci:", "1.50 MPa"}}},
      {"only a fail count changed",
       [](RGenInputSummaryControlTest& t) { t.settings().setPSDIterations("fail", 9); },
       {kBlank, kSpecification, kUnits, kBlank, kBlank, {"Control Values", "Fail Iterations:", "9"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one fixture, so identification and settings are reset first. Otherwise remarks
    // or changed settings from an earlier case would add rows to the later ones.
    general() = GeneralID();
    defaultSettings();
    c.setUp(*this);
    EXPECT_EQ(controlRows(), c.rows);
  }
}

TEST_F(RGenInputSummaryControlTest, SpecificationAndUnitTexts) {
  // The specification's units and the user's unit system are independent inputs: the first ends
  // the specification text, the second fills the units row. The case {1, 5, 0} shows an unknown
  // specification unit beside valid user units. Codes other than 0 and 1, negative ones included,
  // print as unknown instead of failing.
  const struct {
    int type, units, system;
    const char* specification;
    const char* userUnits;
  } cases[] = {
      {0, 0, 0, "LRFD - SI", "SI units"},
      {1, 1, 1, "LFD - US", "US units"},
      {0, 1, 1, "LRFD - US", "US units"},
      {7, 0, 0, "Unknown Spec - SI", "SI units"},
      {1, 5, 0, "LFD - Unknown Units", "SI units"},
      {-1, -1, 2, "Unknown Spec - Unknown Units", "Unknown Units"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.specification);
    manager().getSpecification()->applyChange(c.type, c.units);
    manager().getSpecification()->resetChange();
    manager().setUserUnitSystem(c.system);
    // Whatever the unit system, unchanged settings add nothing.
    defaultSettings();
    EXPECT_EQ(
        controlRows(),
        (Rows{kBlank, {"Specification:", c.specification, ""}, {"Input/Output Units:", c.userUnits, ""}}));
  }
}

TEST_F(RGenInputSummaryControlTest, UsSettingsShowInUsUnits) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  // Defaults are set again after the switch to US units, so only the three changes below count as
  // changed.
  defaultSettings();
  settings().setInfluenceStep(internal(3.0, "ft"));
  // The stress is set before the force, yet the force prints first: row order is fixed by the
  // table, not by the order of the calls. Decimals follow the unit, two for ft and ksi and one for
  // kip.
  settings().setPSDFpc("max", internal(7.5, "ksi"));
  settings().setPSDPjack("tol", internal(12.0, "kip"));
  EXPECT_EQ(controlRows(), (Rows{kBlank,
                                 {"Specification:", "LFD - US", ""},
                                 {"Input/Output Units:", "US units", ""},
                                 kBlank,
                                 kBlank,
                                 {"Control Values", "Influence Step Size:", "3.00 ft"},
                                 {"", "Tolerance P-jack:", "12.0 kip"},
                                 {"", "Maximum f'c:", "7.50 ksi"}}));
}

TEST_F(RGenInputSummaryControlTest, TheChapterOpensWithItsTitleAndTheControlTableLayout) {
  general().setUserName("J. Smith");
  const std::unique_ptr<ReportChapter> chapter = generate();
  const std::vector<ReportElement*> children = chapter->getChildren();
  // Guards the six indexed accesses below. The children are plain pointers into the chapter, which
  // therefore has to stay alive until the dump is built.
  ASSERT_GE(children.size(), 6u);
  const std::string dump = test_support::reportDump(*children[0]) + test_support::reportDump(*children[1]) +
                           test_support::reportDump(*children[2]) + test_support::reportDump(*children[3]) +
                           test_support::reportDump(*children[4]) + test_support::reportDump(*children[5]);
  // The dump pins fonts, column widths, row height and cell alignment, not just texts, so a layout
  // change has to be reflected here.
  EXPECT_EQ(dump,
            "feed 4 [4 9pt w0]\n"
            "text C [4 14pt w6] \"Input Summary\"\n"
            "feed 4 [4 9pt w0]\n"
            "text C [4 11pt w6] \"Top Level / Control Information\"\n"
            "feed 2 [4 9pt w0]\n"
            "table 6x3 header rows 0 columns 0 grid off\n"
            "  header [4 10pt w6] body [4 10pt w3]\n"
            "  widths 22 33 11\n"
            "  heights 1.25\n"
            "  title none\n"
            "  1: L\"\" | L\"\" | R\"\"\n"
            "  2: L\"User's Name:\" | L\"J. Smith\" | R\"\"\n"
            "  3: L\"\" | L\"\" | R\"\"\n"
            "  4: L\"\" | L\"\" | R\"\"\n"
            "  5: L\"Specification:\" | L\"LRFD - SI\" | R\"\"\n"
            "  6: L\"Input/Output Units:\" | L\"SI units\" | R\"\"\n");
}

TEST_F(RGenInputSummaryControlTest, RemarksSplitAtTheLastBlankWithinSixtyCharacters) {
  // The blank at a break is dropped: 59 letters, a blank and "b" make 61 characters, the blank is
  // the sixtieth, and the lines are the letters and "b". Without a blank to break at, the cut
  // falls after sixty characters and nothing is lost, so 130 characters give lines of 60, 60 and
  // 10. Text of up to sixty characters stays whole, even if it is all blanks, and empty remarks
  // give no line.
  const struct {
    std::string remarks;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"   ", {"   "}},
      {repeat("a", 59) + " b", {repeat("a", 59), "b"}},
      // The last blank within the first sixty characters wins over an earlier one.
      {"aa bb " + repeat("c", 50) + " " + repeat("d", 10), {"aa bb " + repeat("c", 50), repeat("d", 10)}},
      // A blank as the sixty-first character is not within the first sixty.
      {k60 + " z", {k60, " z"}},
      {repeat("x", 130), {k60, k60, "xxxxxxxxxx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    EXPECT_EQ(RGenInputSummary::splitRemarks(c.remarks), c.lines);
  }
}

TEST_F(RGenInputSummaryControlTest, TheFactoryMakesTheGeneratorForItemOne) {
  ReportGeneratorTable table;
  // The table picks the generator from the item, and the class name checked below shows which type
  // came back.
  const std::unique_ptr<ReportGenBase> generator = table.createGenerator(*item());
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->getClassName(), "RGenInputSummary");
  EXPECT_EQ(generator->getTitle(), "Input Summary");
  RGenInputSummary summary(item());
  EXPECT_EQ(summary.getMaxNameLength(), 30);
  EXPECT_EQ(summary.getChapter(), nullptr);
  // Before the first run there is no chapter to append to: the sections leave themselves out.
  general().setUserName("J. Smith");
  // A user name is set so that the control section would have something to write. The calls must
  // neither crash on the null chapter nor create one, which the final check confirms.
  summary.writeControlInfo();
  summary.writeAlignmentHorz();
  summary.writeFlexureReinforcement();
  EXPECT_EQ(summary.getChapter(), nullptr);
}

}  // namespace rgen_input_summary_control_test
