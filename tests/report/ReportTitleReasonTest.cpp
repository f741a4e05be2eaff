// The title page of an analysis without results gives the reason the user was told, where the
// document keeps one, in place of the general guess; without one it reads as it always has.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "report/RGenReportTitle.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportFixture.h"
#include "support/GoldenFile.h"

namespace report_title_reason_test {

constexpr double kPageWidth = 80.0;

class ReportTitleReasonTest : public ReportTest {
 protected:
  // The lines after the title page's rule, as the text writer writes them.
  std::vector<std::string> noteLines() {
    RGenReportTitle title;
    title.setDateTime("12/05/26", "16:07:09");
    const std::unique_ptr<ReportChapter> chapter = title.generate();
    std::istringstream in(test_support::reportText(kPageWidth, {*chapter}));
    std::vector<std::string> lines;
    bool afterRule = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (afterRule) lines.push_back(line);
      if (line == "***GRAPHIC OBJECT***") afterRule = true;
    }
    // The rule's own blank lines.
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

TEST_F(ReportTitleReasonTest, TheNoteByStageAndReason) {
  manager().setName("/home/engineer/bridges/Creek Crossing.orv");
  const std::string unstable =
      "The structure is unstable or insufficiently supported at span \"Span 1\", 60.00 ft from its start, "
      "direction Ux";
  const struct {
    const char* name;
    AnalysisStage stage;
    std::string reason;
    std::vector<std::string> note;
  } cases[] = {
      {"never analysed, nobody said why",
       AnalysisStage::pending,
       "",
       {"This problem has not been analyzed, perhaps because of an input change."}},
      {"refused before it started",
       AnalysisStage::pending,
       "The model is currently undefined.\r\n\r\nThe model must be defined before an analysis may",
       {"This problem has not been analyzed.", "", "The model is currently undefined.", "",
        "The model must be defined before an analysis may"}},
      {"stopped, nobody said why",
       AnalysisStage::started,
       "",
       {"The analysis was not completed.", "", "This could be due to a problem running the",
        "analysis or the user cancelling the analysis.", "", "Not all reports may be available."}},
      {"cancelled",
       AnalysisStage::started,
       "The analysis has been canceled",
       {"The analysis was not completed.", "", "The analysis has been canceled", "",
        "Not all reports may be available."}},
      // Blank lines of the messages, however many, leading or trailing, come to one between two.
      {"a warning, then the error",
       AnalysisStage::factor,
       "\r\nA warning.\r\n\r\n\r\n\r\nShort.\n\r\n" + unstable,
       {"The analysis was not completed.", "", "A warning.", "", "Short.", "",
        "The structure is unstable or insufficiently supported at span \"Span 1\", 60.00 ft",
        "from its start, direction Ux", "", "Not all reports may be available."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager().setStage(c.stage);
    manager().setStopReason(c.reason);
    EXPECT_EQ(noteLines(), c.note);
  }
}

TEST_F(ReportTitleReasonTest, CompleteResultsShowNoReasonAndAFreshStartForgetsIt) {
  manager().setName("/home/engineer/bridges/Creek Crossing.orv");
  manager().setStage(AnalysisStage::specCheck);
  manager().setStopReason("The analysis has been canceled");
  for (const std::string& line : noteLines()) EXPECT_EQ(line.find("canceled"), std::string::npos) << line;
  // The status reset by an edit or by the next run: the reason no longer holds.
  manager().setStage(AnalysisStage::pending);
  EXPECT_EQ(manager().getStopReason(), "");
  manager().setStopReason("The analysis has been canceled");
  manager().setStage(AnalysisStage::started);
  EXPECT_EQ(manager().getStopReason(), "The analysis has been canceled");
  manager().resetStatus();
  EXPECT_EQ(noteLines(), std::vector<std::string>{
                             "This problem has not been analyzed, perhaps because of an input change."});
}

}  // namespace report_title_reason_test
