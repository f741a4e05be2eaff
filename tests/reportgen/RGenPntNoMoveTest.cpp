// The point-of-no-movement chapter on the analysed bridges: the two-span bridge, held along the
// bridge by its bent alone, stands still over the bent; the one-span bridge at its pinned end.

#include <gtest/gtest.h>

#include <string>

#include "AnalysisReportSupport.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowOf;
using report_reading::tablesOf;

TEST(RGenPntNoMove, TheSymmetricTwoSpanBridgeStandsStillOverItsBent) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(67);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables[0];
  EXPECT_EQ(rowOf(table, 1), (std::vector<std::string>{"Location", "Distance"}));
  EXPECT_EQ(rowOf(table, 2), (std::vector<std::string>{"", "ft"}));
  ASSERT_EQ(table.getRows(), 3);
  // Over the bent is the end of span 1 or the start of span 2; both name the same place.
  const std::vector<std::string> point = rowOf(table, 3);
  EXPECT_TRUE((point == std::vector<std::string>{"Span 1", "100.00"}) ||
              (point == std::vector<std::string>{"Span 2", "0.00"}))
      << point[0] << " at " << point[1];
  EXPECT_TRUE(test_support::matchesGoldenFile("point-of-no-movement-two-span.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGenPntNoMove, TheOneSpanBridgeStandsStillAtItsPinnedEnd) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(67);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->getRows(), 3);
  EXPECT_EQ(rowOf(*tables[0], 3), (std::vector<std::string>{"Span 1", "0.00"}));
}

TEST(RGenPntNoMove, ASpanNameLongerThanTheReportWidthIsCutAtItsEnd) {
  const std::string name71 = std::string(60, 'a') + "bcdefghijkl";
  ASSERT_EQ(name71.size(), 71u);
  const AnalysedBridge bridge(Bridge::twoSpans, [&](AppManager& manager) {
    BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
    for (int i = 0; i < input.getNumSpans(); ++i) input.getSpan(i)->setName(name71 + std::to_string(i + 1));
  });
  const auto chapter = bridge.chapter(67);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->getRows(), 3);
  EXPECT_EQ(tables[0]->getCell(3, 1).text, name71.substr(0, 67) + "...");
}

}  // namespace
