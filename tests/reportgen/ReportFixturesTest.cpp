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
        "Additional Dead Load - Unfactored Abutment Reactions", "Load Combinations - Camber"})
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
}

// A bridge without hinges has no hinge reactions to report: its report leaves the chapter out
// rather than print its title alone on a page; with a hinge the chapter is there by default.
TEST(ReportFixtures, OnlyABridgeWithAHingeReportsHingeReactions) {
  const std::string title = "Load Combinations - Unfactored Hinge Reactions";
  for (const auto& [bridge, hinged] : {std::pair{Bridge::twoSpans, false}, std::pair{Bridge::twoSpansHinged, true}}) {
    SCOPED_TRACE(hinged ? "hinged" : "without hinges");
    const report_fixtures::AnalysedBridge analysed(bridge);
    ReportManager& reports = *analysed.manager().getReportManager();
    reports.generate();
    std::vector<std::string> titles;
    for (const auto& generator : reports.getGenerators()) titles.push_back(generator->getTitle());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), title) != titles.end(), hinged);
    EXPECT_FALSE(titles.empty());
  }
}

}  // namespace
