/*
 * Checks the flexure and shear reinforcement tables of the generated chapter cell by cell, along
 * with the line feeds around them. The tests add groups to a one-span SI document through the
 * fixture's helpers, generate the chapter and read back the tables that follow the span section.
 * The groups share one span and one steel, held as plain pointers, and the helpers return
 * references so that a test can alter a group after it has been inserted. The table pointers
 * belong to the last generated chapter, which the fixture keeps; generating again makes earlier
 * ones invalid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "model/BridgeBuilder.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InputSummaryFixture.h"
#include "sections/ReinfBundle.h"
#include "sections/SteelMaterial.h"
#include "support/ReportDump.h"
#include "units/UnitKeys.h"

namespace rgen_input_summary_reinforcement_test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// SI document: distances and lengths in m (3 decimals), cover, spacing, width and offset in mm (no
// decimals), bar areas in mm² (2 decimals).
class RGenInputSummaryReinforcementTest : public InputSummaryTest {
 protected:
  // The span is made in the initializer list, ready for any group. Its length of 100.0 goes in
  // without a unit conversion, unlike the lengths in the helpers below.
  RGenInputSummaryReinforcementTest() : span_(bridge_test::addSpan(model(), "Span 1", 100.0)) {
    auto steel = std::make_unique<SteelMaterial>();
    steel->setName("Grade 420");
    // The plain pointer is saved before the move empties the unique_ptr. The input owns the steel,
    // and a test that renames it through steel_ sees the new name in the tables.
    steel_ = steel.get();
    input().insertMaterial(std::move(steel), -1);
  }

  // Makes a bundle whose bar is given by its area. The flexure tests hand it over without calling
  // compute(), and its area still prints.
  static ReinfBundle bundleByArea(double areaMm2, const std::string& arrangement = "1B") {
    ReinfBundle bundle;
    bundle.setBundleType(arrangement);
    bundle.setBarType("A");
    bundle.setBarArea(internal(areaMm2, unit_key::kLength2));
    return bundle;
  }

  // A group starting 2.5 m into the span, its start entry and one segment of 12 m.
  ReinfFlexRow& addFlexureGroup(const std::string& name) {
    auto group = std::make_unique<ReinfFlexRow>();
    group->setName(name);
    group->setSpan(span_);
    group->setMaterial(steel_);
    group->setBundle(bundleByArea(500.0));
    group->setNumBundles(8);
    group->setRowLocation("T");
    group->setConformsToProfile(false);
    group->setStartDistance(internal(2.5, "m"));
    // Index 0 is the start entry and index 1 the segment a new row already has. Nearly all the
    // values differ between the two, so a table that mixed them up would fail.
    group->setCover(0, internal(60.0, "mm"));
    group->setStartLayoutType("N");
    group->setSpacing(0, internal(150.0, "mm"));
    // 8 bundles have 7 gaps: 7 x 150 mm is 1050 mm here, and 7 x 160 mm is 1120 mm in the segment.
    group->setWidth(0, internal(1050.0, "mm"));
    group->setOffset(0, internal(-20.0, "mm"));
    group->setLength(1, internal(12.0, "m"));
    group->setCover(1, internal(70.0, "mm"));
    group->setLayoutType(1, "W");
    group->setSpacing(1, internal(160.0, "mm"));
    group->setWidth(1, internal(1120.0, "mm"));
    group->setOffset(1, internal(30.0, "mm"));
    ReinfFlexRow& added = *group;
    input().insertReinforcementFlexure(std::move(group), -1);
    return added;
  }

  // Makes a group with exactly the given number of segments, zero included. The number of entries
  // counts the start entry as well, so the target is segments + 1.
  ReinfShearStirrup& addStirrups(const std::string& name, int segments) {
    auto group = std::make_unique<ReinfShearStirrup>();
    group->setName(name);
    group->setSpan(span_);
    group->setStartDistance(internal(1.0, "m"));
    // A new group comes with one segment, so appending starts at the second: three segments take
    // two calls. For zero the loops do nothing and the one that came with the group is removed at
    // the end.
    for (int i = 2; i <= segments; ++i) group->appendSegment(-1);
    for (int i = 1; i <= segments; ++i) {
      // The values follow the index, so a row shows which segment it came from: segment 2 gets 4
      // m, 200 mm, 3 legs and 200 mm².
      group->setLength(i, internal(2.0 * i, "m"));
      group->setSpacing(i, internal(100.0 * i, "mm"));
      group->setNumVertLegs(i, i + 1);
      group->setMaterial(i, steel_);
      group->setBundle(i, bundleByArea(100.0 * i));
    }
    while (group->getNumSegments() > segments + 1) group->removeSegment(group->getNumSegments() - 1);
    ReinfShearStirrup& added = *group;
    input().insertReinforcementShear(std::move(group), -1);
    return added;
  }

  // The chapter's tables after the span section.
  std::vector<const ReportTable*> reinforcementTables() {
    // The chapter is kept in the fixture because the returned pointers lead into it. A second call
    // destroys the former chapter and all tables taken from it.
    chapter_ = generateModelInput();
    std::vector<const ReportTable*> tables = test_support::tablesOf(*chapter_);
    // Control information, alignments, the steel and the span come first; the span's last table
    // places its nodes.
    const auto spanEnd = std::find_if(tables.rbegin(), tables.rend(), [](const ReportTable* table) {
      // The search runs from the back, so with several spans it would stop at the last one's node
      // table. Cells count from 1.
      return table->getCell(1, 1).text == "Placement of Nodes";
    });
    // base() of a reverse iterator points one past the element found, so the node table itself is
    // erased too. If it were not found, base() would be the beginning and nothing would be erased.
    tables.erase(tables.begin(), spanEnd.base());
    return tables;
  }
  static Rows bodyRows(const ReportTable& table) {
    Rows rows;
    // Rows count from 1 and getRows() includes the header, so the body runs from the row after the
    // header up to and including the last.
    for (int row = table.getHeaderRows() + 1; row <= table.getRows(); ++row)
      rows.push_back(test_support::rowTexts(table, row));
    return rows;
  }

  // Neither pointer owns its object. The span belongs to the model and the steel to the input, and
  // both have to outlast the groups that use them.
  Span* span_;
  SteelMaterial* steel_;
  std::unique_ptr<ReportChapter> chapter_;
};

TEST_F(RGenInputSummaryReinforcementTest, WithoutGroupsOnlyTheClosingLineFeed) {
  // This call also fills chapter_, so it has to come before the children are read.
  EXPECT_TRUE(reinforcementTables().empty());
  const std::vector<ReportElement*> children = chapter_->getChildren();
  ASSERT_GE(children.size(), 2u);
  EXPECT_EQ(test_support::reportDump(*children.back()), "feed 2 [4 9pt w0]\n");
  // The span's last table stands right before it.
  EXPECT_NE(dynamic_cast<const ReportTable*>(children[children.size() - 2]), nullptr);
}

TEST_F(RGenInputSummaryReinforcementTest, FlexureGroupAndSegmentTables) {
  addFlexureGroup("Top bars");
  ReinfFlexRow& second = addFlexureGroup("Bottom bars");
  // The new segment takes over the values of the one before it. Only its layout code is changed
  // here, and the last row expected below otherwise repeats segment 1.
  second.appendSegment(-1);
  second.setLayoutType(2, "S");
  const std::vector<const ReportTable*> tables = reinforcementTables();
  // Two tables per group, in turn: 0 and 2 are the group tables, 1 and 3 the segment tables.
  ASSERT_EQ(tables.size(), 4u);

  const ReportTable& group = *tables[0];
  const auto* title = dynamic_cast<const ReportText*>(group.getTitle());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getText(), "Flexure Group Reinforcement Data");
  // Only the first group table carries the section title.
  EXPECT_EQ(tables[2]->getTitle(), nullptr);
  EXPECT_EQ(test_support::rowTexts(group, 1),
            (Row{"", "", "Dist. Into", "Bundle", "Bar", "Steel", "Bar", "Cover Conforms"}));
  EXPECT_EQ(test_support::rowTexts(group, 3), (Row{"", "", "m", "", "", "", "", ""}));
  EXPECT_EQ(bodyRows(group),
            (Rows{{"Top bars", "Span 1", "2.500", "1 Bar", "By Area", "Grade 420", "Top", "No"}}));
  // Entry 0 of the widths belongs to no column, as columns count from 1, so the comparison starts
  // at the second entry.
  const std::vector<double> widths = group.getColumnWidths();
  EXPECT_EQ(std::vector<double>(widths.begin() + 1, widths.end()),
            (std::vector<double>{17.0, 17.0, 11.0, 17.0, 11.0, 11.0, 10.0, 20.0}));

  const ReportTable& segments = *tables[1];
  EXPECT_EQ(segments.getHeaderRows(), 4);
  EXPECT_EQ(test_support::rowTexts(segments, 1)[0], "Segments for the Top bars group");
  EXPECT_EQ(segments.getCell(1, 1).format->horizontalAlignment, 0);
  EXPECT_EQ(test_support::rowTexts(segments, 4), (Row{"", "m", "mm", "", "", "mm²", "mm", "mm", "mm"}));
  // The start entry has no length and leaves that cell blank. The number and the area of the bars
  // belong to the group and are repeated in both rows.
  EXPECT_EQ(bodyRows(segments),
            (Rows{{"Start", "", "60", "By # Bars", "8", "500.00", "150", "1050", "-20"},
                  {"Segment 1", "12.000", "70", "By Width", "8", "500.00", "160", "1120", "30"}}));
  EXPECT_EQ(bodyRows(*tables[3]).back(),
            (Row{"Segment 2", "12.000", "70", "By Spacing", "8", "500.00", "160", "1120", "30"}));

  // Group table, segment table and one blank line per group; two blank lines close the section.
  const std::vector<ReportElement*> children = chapter_->getChildren();
  // The elements are read from the end backwards, so the check does not depend on how many come
  // before the reinforcement.
  const std::size_t n = children.size();
  EXPECT_EQ(test_support::reportDump(*children[n - 1]), "feed 2 [4 9pt w0]\n");
  EXPECT_EQ(test_support::reportDump(*children[n - 2]), "feed 1 [4 9pt w0]\n");
  EXPECT_EQ(children[n - 3], static_cast<const ReportElement*>(tables[3]));
  EXPECT_EQ(children[n - 4], static_cast<const ReportElement*>(tables[2]));
  EXPECT_EQ(test_support::reportDump(*children[n - 5]), "feed 1 [4 9pt w0]\n");
}

TEST_F(RGenInputSummaryReinforcementTest, FlexureCodesOutsideTheirListsReadError) {
  // A code can be good in one place and wrong in the other: N is known for the start entry and W
  // for a segment, while the fourth case swaps them and expects Error twice.
  const struct {
    std::string arrangement, barType, location, startLayout, segmentLayout;
    Row groupCells, criteria;
  } cases[] = {
      {"2H", "A", "B", "S", "S", {"2 Bars Horiz.", "By Area", "Bottom"}, {"By Spacing", "By Spacing"}},
      {"2V", "A", "T", "N", "W", {"2 Bars Vert.", "By Area", "Top"}, {"By # Bars", "By Width"}},
      {"3B", "A", "T", "N", "W", {"3 Bars", "By Area", "Top"}, {"By # Bars", "By Width"}},
      {"2P", "A", "X", "W", "N", {"Error", "By Area", "Error"}, {"Error", "Error"}},
      {"2N", "A", "", "", "", {"Error", "By Area", "Error"}, {"Error", "Error"}},
  };
  // One group serves all the cases. Each pass sets its bundle, location and both layout codes
  // anew, so nothing is carried over from the case before.
  ReinfFlexRow& group = addFlexureGroup("Row");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arrangement);
    group.setBundle(bundleByArea(500.0, c.arrangement));
    group.setRowLocation(c.location);
    group.setStartLayoutType(c.startLayout);
    group.setLayoutType(1, c.segmentLayout);
    const std::vector<const ReportTable*> tables = reinforcementTables();
    ASSERT_EQ(tables.size(), 2u);
    const Row row = bodyRows(*tables[0]).at(0);
    // These are indexes into the row vector and count from 0: the bundle, bar and location cells.
    EXPECT_EQ((Row{row[3], row[4], row[6]}), c.groupCells);
    const Rows segments = bodyRows(*tables[1]);
    EXPECT_EQ((Row{segments[0][3], segments[1][3]}), c.criteria);
  }
}

TEST_F(RGenInputSummaryReinforcementTest, StartOnlyGroupAndShortenedNames) {
  // 21 characters come out as 17 and three dots, 20 in all. The steel name below has 16 and comes
  // out as 12 and three dots, 15 in all.
  const std::string name21 = "Continuity bars ove 2";
  ASSERT_EQ(name21.size(), 21u);
  steel_->setName("Grade 420 weldab");
  ReinfFlexRow& group = addFlexureGroup(name21);
  // Removing the only segment leaves the start entry, which still gets a segment table with one
  // row.
  group.removeSegment(1);
  const std::vector<const ReportTable*> tables = reinforcementTables();
  ASSERT_EQ(tables.size(), 2u);
  const Row row = bodyRows(*tables[0]).at(0);
  EXPECT_EQ(row[0], "Continuity bars o...");
  EXPECT_EQ(row[5], "Grade 420 we...");
  // The header of the segment table uses the shortened name, not the full one.
  EXPECT_EQ(tables[1]->getCell(1, 1).text, "Segments for the Continuity bars o... group");
  EXPECT_EQ(bodyRows(*tables[1]),
            (Rows{{"Start", "", "60", "By # Bars", "8", "500.00", "150", "1050", "-20"}}));
}

TEST_F(RGenInputSummaryReinforcementTest, ABundleNotComputedLeavesTheSegmentTableOut) {
  ReinfFlexRow& group = addFlexureGroup("Row");
  // A bundle of this bar type that has not been computed can't give its area, so the generator
  // raises when it gets to the segment table.
  ReinfBundle bySize;
  bySize.setBarType("B");
  group.setBundle(bySize);
  RGenInputSummary generator(item());
  // Declared before the first failing call, so that the messages sent along with the exceptions
  // are recorded.
  RecordingPump pump;
  EXPECT_THROW(generator.generate(), MsgErrException);
  // The lambda puts a good bundle in place before generating, which lets the chapter be const. The
  // same generator is used again after its first run has failed.
  const std::unique_ptr<ReportChapter> chapter = [&] {
    group.setBundle(bundleByArea(500.0));
    return generator.generate();
  }();
  // Run the section once more on the finished chapter, with the bundle not computed.
  group.setBundle(bySize);
  // The generator goes on writing into the chapter it has handed out, so the growth of the child
  // count shows what the direct call below adds.
  const std::size_t before = chapter->getChildCount();
  EXPECT_THROW(generator.writeFlexureReinforcement(), MsgErrException);
  ASSERT_EQ(chapter->getChildCount(), before + 1);
  // Eight columns tell the group table from the segment table, which has nine. It is written
  // before the bundle's area is needed.
  EXPECT_EQ(dynamic_cast<const ReportTable*>(chapter->getChildren().back())->getColumns(), 8);
  ASSERT_FALSE(pump.all.empty());
  EXPECT_NE(pump.all.back().find("ReinfBundle - has not been computed"), std::string::npos);
}

TEST_F(RGenInputSummaryReinforcementTest, StirrupGroupsOneRowPerSegment) {
  // Three segments, none and one: the group without segments adds no row, so four rows are
  // expected.
  addStirrups("Ends", 3);
  addStirrups("Start only", 0);
  ReinfShearStirrup& middle = addStirrups("Middle", 1);
  ReinfBundle other = bundleByArea(250.0);
  // A bar type other than A still reads By Area in the stirrup table. This bundle is computed
  // before it is copied into the segment.
  other.setBarType("X");
  other.compute();
  middle.setBundle(1, other);
  steel_->setName("Grade 420 weldab");

  const std::vector<const ReportTable*> tables = reinforcementTables();
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables[0];
  const auto* title = dynamic_cast<const ReportText*>(table.getTitle());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getText(), "Shear Reinforcement Data");
  EXPECT_EQ(table.getHeaderRows(), 4);
  EXPECT_EQ(test_support::rowTexts(table, 1),
            (Row{"", "Group Data", "", "", "", "", "Segment Data", "", ""}));
  EXPECT_EQ(test_support::rowTexts(table, 4), (Row{"", "", "m", "m", "", "mm²", "mm", "", ""}));
  // The group's name, span and start distance stand only in its first row, and the rows of its
  // further segments leave them blank.
  EXPECT_EQ(
      bodyRows(table),
      (Rows{{"Ends", "Span 1", "1.000", "2.000", "By Area", "100.00", "100", "2", "Grade 420 we..."},
            {"", "", "", "4.000", "By Area", "200.00", "200", "3", "Grade 420 we..."},
            {"", "", "", "6.000", "By Area", "300.00", "300", "4", "Grade 420 we..."},
            {"Middle", "Span 1", "1.000", "2.000", "By Area", "250.00", "100", "2", "Grade 420 we..."}}));
  const std::vector<double> widths = table.getColumnWidths();
  EXPECT_EQ(std::vector<double>(widths.begin() + 1, widths.end()),
            (std::vector<double>{17.0, 17.0, 11.0, 11.0, 11.0, 11.0, 11.0, 8.0, 17.0}));
  const std::vector<ReportElement*> children = chapter_->getChildren();
  // The feed that follows the stirrups is the last child but one, since another element still
  // comes after it.
  EXPECT_EQ(test_support::reportDump(*children[children.size() - 2]), "feed 2 [4 9pt w0]\n");
}

TEST_F(RGenInputSummaryReinforcementTest, StirrupsBySizeAndGroupsWithoutSegments) {
  // The default stirrup bundle is a catalogue bar given by size.
  auto bySize = std::make_unique<ReinfShearStirrup>();
  bySize->setName("Default");
  bySize->setSpan(span_);
  input().insertReinforcementShear(std::move(bySize), -1);
  {
    // The inner block ends the life of these pointers before the chapter is generated again, which
    // would leave them dangling.
    const std::vector<const ReportTable*> tables = reinforcementTables();
    ASSERT_EQ(tables.size(), 1u);
    // Four header rows and one row for the single segment of a new group.
    ASSERT_EQ(tables[0]->getRows(), 5);
    EXPECT_EQ(tables[0]->getCell(5, 5).text, "By Size");
  }
  // Positions count from 0. The default group was the only one, so the list is empty before the
  // next is added.
  input().removeReinforcementShear(0);
  addStirrups("Start only", 0);
  const std::vector<const ReportTable*> tables = reinforcementTables();
  ASSERT_EQ(tables.size(), 1u);
  // The table is still written when no group has a segment, but it stays without a body.
  EXPECT_EQ(tables[0]->getRows(), 4) << "title and header rows only";
  EXPECT_EQ(test_support::reportDumpChildren(*chapter_).find("Start only"), std::string::npos);
}

}  // namespace rgen_input_summary_reinforcement_test
