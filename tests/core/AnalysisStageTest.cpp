/*
 * The stage names are checked in both directions between enum and text, together with the order in
 * which the stages follow each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AnalysisStage.h"

TEST(AnalysisStageTest, EveryStageReadsBackFromItsText) {
  const AnalysisStage all[] = {AnalysisStage::pending, AnalysisStage::started, AnalysisStage::fe,
                               AnalysisStage::unfactor, AnalysisStage::pjack, AnalysisStage::factor,
                               AnalysisStage::prestress, AnalysisStage::specCheck};
  for (AnalysisStage stage : all) {
    const std::string text(analysisStageText(stage));
    SCOPED_TRACE(text);
    EXPECT_EQ(analysisStageFromText(text), stage);
  }
  // The round trip above would also pass with a misspelling used both ways, so two texts are fixed
  // literally.
  EXPECT_EQ(analysisStageText(AnalysisStage::specCheck), "spec_check");
  EXPECT_EQ(analysisStageText(AnalysisStage::pending), "pending");
}

// A misspelt stage must never read as some stage (and so as reached or not reached).
TEST(AnalysisStageTest, AnUnknownTextIsRefused) {
  // Matching is exact: different case, a hyphen or a blank at either end gives no stage.
  for (const char* text : {"", "FE", "bogus", "spec-check", " fe", "fe ", "specCheck"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(analysisStageFromText(text).has_value());
  }
}

TEST(AnalysisStageTest, StagesFollowTheAnalysisOrder) {
  // A stage counts as at or before itself, so the comparison is not strict.
  EXPECT_TRUE(stageAtOrBefore(AnalysisStage::pending, AnalysisStage::pending));
  EXPECT_TRUE(stageAtOrBefore(AnalysisStage::fe, AnalysisStage::unfactor));
  EXPECT_FALSE(stageAtOrBefore(AnalysisStage::unfactor, AnalysisStage::fe));
  EXPECT_FALSE(stageAtOrBefore(AnalysisStage::started, AnalysisStage::pending));
  EXPECT_TRUE(stageAtOrBefore(AnalysisStage::prestress, AnalysisStage::specCheck));
}
