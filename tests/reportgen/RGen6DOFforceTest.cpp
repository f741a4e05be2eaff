// The member-force chapter of one load: simple-span statics on the analysed one-span bridge, the
// members, notes and passes of each item on the two-span bridge, and a tendon's forces as the
// loss manager gives them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "LoadChapterTestSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "model/TransportPrestress.h"
#include "report/ReportLine.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen6dof_force_test {

using namespace load_chapter_test;

// Expected under tables titled for a bent's columns. Span tables are expected to give the empty
// string from notesOf instead.
const std::string kColumnNote = "These column forces should not be used for substructure analysis and design";

// The text of a table's notes; empty without notes.
std::string notesOf(const ReportTable& table) {
  // The cast gives null both for a table without notes and for notes of another element type, so
  // both cases end in the empty string below.
  const auto* notes = dynamic_cast<const ReportParagraph*>(table.getNotes());
  if (notes == nullptr) return {};
  std::string text;
  // The pieces are joined with nothing between them, so a note split into several pieces must
  // carry its own spaces to equal kColumnNote.
  for (const ReportText& piece : notes->getPieces()) text += piece.getText();
  return text;
}

// The cell as the other sign would print it; a zero has no sign either way.
std::string negated(const std::string& cell) {
  // rfind with position 0 looks at the first character alone, which makes it a prefix test.
  // "-12.3" becomes "12.3" and "12.3" becomes "-12.3". A "0.0" would first turn into "-0.0", which
  // is why the result goes through withoutZeroSign before it is compared with a printed cell.
  return withoutZeroSign(cell.rfind('-', 0) == 0 ? cell.substr(1) : "-" + cell);
}

TEST(RGen6DOFforce, AddedDeadLoadOnTheSimpleSpanGivesTheStaticMomentAndShears) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(12);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter), std::vector<std::string>{"Additional Dead Load - Unfactored Span Forces"});
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& span = *tables[0];
  EXPECT_EQ(titleOf(span), "Span 1");
  EXPECT_EQ(rowOf(span, 1), (std::vector<std::string>{"Location", "AX", "VY", "VZ", "TX", "MY", "MZ"}));
  EXPECT_EQ(rowOf(span, 2),
            (std::vector<std::string>{"ft", "kip", "kip", "kip", "kip·ft", "kip·ft", "kip·ft"}));
  EXPECT_EQ(notesOf(span), "");
  // The load is in lb/ft and the length in ft, so moments come out in lb·ft and shears in lb.
  // Dividing by kKip brings them to the printed units: 1000 * 100^2 / 8 = 1,250,000 lb·ft, or
  // 1250.0 kip·ft.
  const double w = report_fixtures::kAddedDeadLoad;
  const double L = report_fixtures::kSpanLength;
  // w L^2 / 8 = 1250.0 kip-ft at mid-span; w L / 2 = 50.0 kip at each end.
  const int mid = rowLabelled(span, "50.00");
  // Table rows count from 1, and 0 is taken as "no such label". The assertion stops the test
  // before row 0 is used to read a cell.
  ASSERT_NE(mid, 0);
  // Half a unit of the one printed decimal is allowed here. The exact text is compared next,
  // because a number alone would not show a wrong count of decimals.
  EXPECT_NEAR(numberIn(span, mid, 7), w * L * L / 8.0 / kKip, 0.05);
  EXPECT_EQ(span.getCell(mid, 7).text, "1250.0");
  for (const char* end : {"0.00", "100.00"}) {
    SCOPED_TRACE(end);
    const int row = rowLabelled(span, end);
    ASSERT_NE(row, 0);
    // Column 3 is VY. The shears at the two ends of a simple span have opposite signs, so the
    // magnitude is compared and one expectation serves both ends.
    EXPECT_NEAR(std::fabs(numberIn(span, row, 3)), w * L / 2.0 / kKip, 0.05);
    EXPECT_NEAR(numberIn(span, row, 7), 0.0, 0.05);
  }
  EXPECT_TRUE(test_support::matchesGoldenFile("member-forces-added-dead-load-spans-one-span.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGen6DOFforce, EachItemReportsItsMembersAndOnlyColumnsCarryTheNote) {
  // Items 20 and 26 report temperature, creep and shrinkage, so the bridge is built with the setup
  // that switches those loads on. The same bridge then serves all the cases.
  const AnalysedBridge bridge(Bridge::twoSpans, switchOnTemperatureAndCreep);
  const std::vector<std::string> spans{"Span 1", "Span 2"};
  const std::vector<std::string> columns{"Bent 2, Column 1", "Bent 2, Column 2"};
  const std::vector<std::string> all{"Span 1", "Span 2", "Bent 2, Column 1", "Bent 2, Column 2"};
  const struct {
    int id;
    // Expected table titles in chapter order. Item 20 lists both columns twice because its tables
    // for the temperature rise are followed by those for the drop.
    std::vector<std::string> titles;
    std::vector<std::string> texts;
  } cases[] = {
      {4, all, {"Dead Load - FE Forces"}},
      {5, spans, {"Dead Load - Unfactored Span Forces"}},
      {6, columns, {"Dead Load - Unfactored Column Forces"}},
      {13, columns, {"Additional Dead Load - Unfactored Column Forces"}},
      {20,
       {"Bent 2, Column 1", "Bent 2, Column 2", "Bent 2, Column 1", "Bent 2, Column 2"},
       {"Temperature Load - Unfactored Column Forces", "Temperature Rise ( or T1)",
        "Temperature Drop (or T2)"}},
      {26, spans, {"Creep and Shrinkage Load - Unfactored Span Forces"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto chapter = bridge.chapter(c.id);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(textsOf(*chapter), c.texts);
    std::vector<std::string> titles;
    for (const ReportTable* table : tablesOf(*chapter)) {
      titles.push_back(titleOf(*table));
      // The title prefix decides what kind of member the table shows, and with it both the note
      // and the row count: 2 heading rows plus 3 make 5 rows for a column, and 2 plus 11 make 13
      // for a span.
      const bool column = titles.back().rfind("Bent", 0) == 0;
      EXPECT_EQ(notesOf(*table), column ? kColumnNote : "") << titles.back();
      // One row per result point: the columns have three, the spans eleven.
      EXPECT_EQ(table->getRows(), 2 + (column ? 3 : 11)) << titles.back();
    }
    // Comparing the whole list finds a missing, extra or misplaced table. The loop above checks
    // just the tables it meets and would pass on a chapter with none.
    EXPECT_EQ(titles, c.titles);
  }
}

TEST(RGen6DOFforce, TheTemperatureDropTableIsTheRiseTableWithEverySignReversed) {
  const AnalysedBridge bridge(Bridge::twoSpans, switchOnTemperatureAndCreep);
  const auto chapter = bridge.chapter(20);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 4u);
  // The rise tables are 0 and 1 and the drop tables 2 and 3 in the same column order, so a table
  // and its counterpart lie two apart.
  for (std::size_t t = 0; t < 2; ++t) {
    const ReportTable& rise = *tables[t];
    const ReportTable& drop = *tables[t + 2];
    // Equal row counts are required first, since the loop takes its limit from the rise table and
    // reads the drop table with the same row numbers.
    ASSERT_EQ(rise.getRows(), drop.getRows());
    // Rows 1 and 2 hold the headings and units, so data starts at row 3. Column 1 is the location,
    // which must match unchanged; the six force columns after it are compared as text with the
    // sign turned.
    for (int row = 3; row <= rise.getRows(); ++row) {
      EXPECT_EQ(rise.getCell(row, 1).text, drop.getCell(row, 1).text);
      for (int column = 2; column <= 7; ++column)
        EXPECT_EQ(drop.getCell(row, column).text, negated(rise.getCell(row, column).text))
            << row << ", " << column;
    }
  }
  EXPECT_TRUE(test_support::matchesGoldenFile("member-forces-temperature-columns-two-span.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGen6DOFforce, DeadLoadOnTheTwoSpansIsReportedSpanBySpanThenColumnByColumn) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(4);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 4u);
  // The columns carry the middle reaction of the continuous beam: 5 w L / 4 of the girder's
  // self weight between them, plus their own weight below the top.
  const double girderWeight = 150.0 * report_fixtures::kGirderWidth * report_fixtures::kGirderDepth;  // lb/ft
  // With a girder of 24 ft^2, w is 3600 lb/ft, and 1.25 * 3600 * 100 / 1000 gives 450 kip for the
  // two columns together.
  const double middle = 1.25 * girderWeight * report_fixtures::kSpanLength / kKip;
  // Row 5 is the last of a column's three result rows and is taken as its top, where none of the
  // column's own weight has been added yet. Column 2 is AX.
  const double top = numberIn(*tables[2], 5, 2) + numberIn(*tables[3], 5, 2);
  // Compression prints negative, hence the minus sign. The tolerance is half a percent, about 2.25
  // kip on 450.
  EXPECT_NEAR(-top, middle, 0.005 * middle);
  EXPECT_TRUE(test_support::matchesGoldenFile("member-forces-dead-load-two-span.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGen6DOFforce, ATendonsForcesAreTheLossManagersInPoundsWithFourDecimals) {
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [](AppManager& manager) { report_fixtures::addCables(manager, true); });
  const struct {
    int parameter;
    const char* name;
    // The kind put to the loss manager has to describe the same state as the chapter's parameter:
    // 4 goes with before losses, 8 with after losses.
    int dataKind;
  } cases[] = {{0, "Cable 1 - Before Losses", 4}, {1, "Cable 1 - After Losses", 8}};
  // regex_match must cover the whole cell, so exactly four digits after the point are required and
  // a dash for a lacking value fails too.
  const std::regex fourDecimals("-?[0-9]+\\.[0-9]{4}");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [chapter, tables] = namedChapter(bridge, 45, c.parameter, c.name);
    ASSERT_NE(chapter, nullptr);
    ASSERT_EQ(tables.size(), 1u);
    const ReportTable& table = *tables[0];
    EXPECT_EQ(rowOf(table, 2), (std::vector<std::string>{"ft", "lb", "lb", "lb", "lb·ft", "lb·ft", "lb·ft"}));

    // The same question is put straight to the result router, so the chapter is held against its
    // source and not against numbers worked out here.
    BridgeModel& model = *bridge.manager().getBridgeModel();
    TransportPrestress request;
    request.setRequest(model.getModelInput()->getPrestressCable(0), model.getModelInput()->getSpan(0),
                       c.dataKind, 1);
    ASSERT_TRUE(bridge.manager().context().results().ask(request));
    const std::vector<BridgePoint*> points = request.getPoints();
    // This has to hold before the loop below, which reads table row 3 + i for point i.
    ASSERT_EQ(table.getRows(), 2 + static_cast<int>(points.size()));
    // Components 0 and 5 of the answer are compared with table columns 2 and 7, the axial force
    // and MZ.
    const std::vector<double> axial = request.getComponent(0);
    const std::vector<double> moment = request.getComponent(5);
    // A tendon pressing its girder: a real compression of the order of its jacking force.
    ASSERT_FALSE(axial.empty());
    // Without a lower bound on the size, a table of zeros would agree with an answer of zeros and
    // the test would still pass.
    EXPECT_GT(std::fabs(axial[axial.size() / 2]), 1.0e5);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const int row = 3 + static_cast<int>(i);
      for (int column = 2; column <= 7; ++column)
        EXPECT_TRUE(std::regex_match(table.getCell(row, column).text, fourDecimals))
            << table.getCell(row, column).text;
      // Internal units are pounds and feet already.
      EXPECT_NEAR(numberIn(table, row, 2), axial[i], 5e-5 + 1e-12 * std::fabs(axial[i]));
      // 5e-5 is half a unit of the fourth decimal. The relative part allows for floating-point
      // error in large values: at 1e6 it adds 1e-6.
      EXPECT_NEAR(numberIn(table, row, 7), moment[i], 5e-5 + 1e-12 * std::fabs(moment[i]));
    }
  }
  // The loss manager knows no tendon of a cable in no frame: no rows, rather than zeros.
  for (int parameter : {2, 3}) {
    SCOPED_TRACE(parameter);
    const auto chapter = bridge.chapter(45, parameter);
    ASSERT_NE(chapter, nullptr);
    const auto tables = tablesOf(*chapter);
    ASSERT_EQ(tables.size(), 1u);
    // Two rows are the headings and the units, so the table is still written but has no data.
    EXPECT_EQ(tables[0]->getRows(), 2);
  }
}

}  // namespace rgen6dof_force_test
