// The stored bridges of the report tests are the builder's: a change of the builder, or of what a
// document holds, shows here rather than as a silent drift of every report golden file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"
#include "report/ReportManager.h"
#include "support/ReportFixtures.h"
#include "support/TempFiles.h"

namespace {

using report_fixtures::Bridge;

TEST(ReportFixtures, TheStoredBridgesAreWhatTheBuilderWrites) {
  for (Bridge bridge : {Bridge::oneSpan, Bridge::twoSpans, Bridge::twoSpansHinged}) {
    const std::string stored = report_fixtures::documentPath(bridge);
    SCOPED_TRACE(stored);
    const test_support::TempFile written("bridge.orv");
    report_fixtures::writeDocument(bridge, written.path());
    const std::string text = test_support::readText(written.path());
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text == test_support::readText(stored))
        << "ORVALE_UPDATE_GOLDEN=1 rewrites the stored bridges";
  }
}

TEST(ReportFixtures, TheDefaultReportOfAnAnalysedBridgeHoldsTheAnalysisChapters) {
  const report_fixtures::AnalysedBridge bridge(Bridge::twoSpans);
  ReportManager& reports = *bridge.manager().getReportManager();
  reports.generate();
  std::vector<std::string> titles;
  for (const auto& generator : reports.getGenerators()) titles.push_back(generator->getTitle());
  for (const char* title :
       {"Dead Load - Unfactored Span Forces", "Dead Load - Unfactored Column Forces",
        "Additional Dead Load - Unfactored Span Forces", "Additional Dead Load - Unfactored Column Forces",
        "Specification Checks - Effective Length Factors", "Specification Checks - Point of No Movement",
        "Dead Load - Unfactored Bent Reactions", "Dead Load - Unfactored Abutment Reactions",
        "Additional Dead Load - Unfactored Bent Reactions",
        "Additional Dead Load - Unfactored Abutment Reactions", "Load Combinations - Camber",
        "Load Combinations - Unfactored Hinge Reactions"})
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
}

}  // namespace
