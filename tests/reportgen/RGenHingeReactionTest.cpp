// The hinge reaction chapter: the drop-in span's end shear by statics on the analysed hinged
// bridge, the rows and notes of the active loads, and an answer shorter than the rows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadChapterTestSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/TransportHinge.h"
#include "reportgen/InactiveLoadNote.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen_hinge_reaction_test {

using namespace load_chapter_test;
using Row = std::vector<std::string>;

// The drop-in part of span 2, from the hinge to the last abutment.
constexpr double kDropIn = report_fixtures::kSpanLength - report_fixtures::kHingeDistance;
constexpr double kGirderWeight =
    150.0 * report_fixtures::kGirderWidth * report_fixtures::kGirderDepth;  // lb/ft

TEST(RGenHingeReaction, TheHingeCarriesHalfTheDropInSpan) {
  const AnalysedBridge bridge(Bridge::twoSpansHinged);
  const auto chapter = bridge.chapter(61);
  ASSERT_NE(chapter, nullptr);
  // Both loads active: no note.
  EXPECT_EQ(textsOf(*chapter), Row{"Load Combinations - Unfactored Hinge Reactions"});
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables[0];
  EXPECT_EQ(report_reading::titleOf(table), "Span 2");
  // One hinge: the second hinge's column is blank, headers included.
  EXPECT_EQ(rowOf(table, 1), (Row{"Loads", "Hinge 1", " "}));
  EXPECT_EQ(rowOf(table, 2), (Row{" ", "     VY", " "}));
  EXPECT_EQ(rowOf(table, 3), (Row{" ", "kip", " "}));
  ASSERT_EQ(table.getRows(), 5);
  EXPECT_EQ(table.getCell(4, 1).text, "DL");
  EXPECT_EQ(table.getCell(5, 1).text, "ADL");
  EXPECT_EQ(table.getCell(4, 3).text, " ");
  EXPECT_EQ(table.getCell(5, 3).text, " ");
  // w x 80 ft / 2, by statics of the drop-in span: 40.0 kip of added dead load, 144.0 of self weight.
  const struct {
    int row;
    double w;
  } loads[] = {{4, kGirderWeight}, {5, report_fixtures::kAddedDeadLoad}};
  for (const auto& load : loads) {
    const double shear = load.w * kDropIn / 2.0 / kKip;
    EXPECT_NEAR(std::fabs(numberIn(table, load.row, 2)), shear, 0.005 * shear) << load.row;
  }
  EXPECT_EQ(table.getCell(5, 2).text, "40.0");
  EXPECT_TRUE(test_support::matchesGoldenFile("hinge-reactions-two-span-hinged.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGenHingeReaction, InactiveDeadLoadsAreNotedAndLeaveTheirRowsOut) {
  {
    const AnalysedBridge bridge(Bridge::twoSpansHinged, [](AppManager& manager) {
      manager.getLoadManager()->setLoadTypeActive(LoadType::kDeadLoad, false);
    });
    const auto chapter = bridge.chapter(61);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(textsOf(*chapter),
              (Row{"Load Combinations - Unfactored Hinge Reactions", "Note : DL is not active"}));
    const auto tables = tablesOf(*chapter);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0]->getRows(), 4);
    EXPECT_EQ(rowOf(*tables[0], 4), (Row{"ADL", "40.0", " "}));
  }
  const AnalysedBridge bridge(Bridge::twoSpansHinged, [](AppManager& manager) {
    manager.getLoadManager()->setLoadTypeActive(LoadType::kDeadLoad, false);
    manager.getLoadManager()->setLoadTypeActive(LoadType::kAddedDeadLoad, false);
    report_fixtures::addCables(manager, false, 1);
  });
  const auto chapter = bridge.chapter(61);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter),
            (Row{"Load Combinations - Unfactored Hinge Reactions", "Note : DL and ADL are not active"}));
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->getRows(), 4);
  EXPECT_EQ(tables[0]->getCell(4, 1).text, "PS");
  numberIn(*tables[0], 4, 2);
}

TEST(RGenHingeReaction, AShortAnswerPrintsDashesWhereValuesAreMissing) {
  const AnalysedBridge bridge(Bridge::twoSpansHinged);
  // One value where the dead and the added dead load need one each.
  bridge.manager().context().results().answer<TransportHinge>(
      ProviderKind::loadManager, [](TransportHinge& request) {
        request.addRow({0.0, 12000.0, 0.0, 0.0, 0.0, 0.0});
      });
  const auto chapter = bridge.chapter(61);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->getRows(), 5);
  EXPECT_EQ(rowOf(*tables[0], 4), (Row{"DL", "12.0", " "}));
  EXPECT_EQ(rowOf(*tables[0], 5), (Row{"ADL", "---", " "}));
}

TEST(RGenHingeReaction, TheNoteNamesTheInactiveLoads) {
  const struct {
    bool dead;
    bool addedDead;
    const char* note;
  } cases[] = {{true, true, ""},
               {false, true, "Note : DL is not active"},
               {true, false, "Note : ADL is not active"},
               {false, false, "Note : DL and ADL are not active"}};
  for (const auto& c : cases)
    EXPECT_EQ(load_case_report::inactiveLoadNote(c.dead, c.addedDead), c.note) << c.dead << c.addedDead;
}

}  // namespace rgen_hinge_reaction_test
