/*
 * Checks the report's title chapter in two ways: describe() flattens it to one string per element,
 * so that order, style and alignment compare exactly, and golden files hold the rendered text.
 * Each test first puts a path, an analysis stage or a specification into the fixture's manager,
 * then has titlePage() generate the chapter; only date and time are handed to the generator
 * directly. Before a flattened line is read by index, a size assertion ends the test if the list
 * is too short.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/GraphicLine.h"
#include "report/RGenReportTitle.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportText.h"
#include "reportgen/ReportDocumentFixture.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"

namespace rgen_report_title_test {

namespace {

constexpr double kPageWidth = 80.0;
const std::string kPath = "/home/engineer/bridges/Creek Crossing.orv";

// The first match wins, so two styles that compare equal would both be reported under the earlier
// name.
std::string styleName(const TextStyle& style) {
  if (style == ReportGenBase::reportTitleStyle) return "title";
  if (style == ReportGenBase::subHeadingStyle) return "subheading";
  if (style == ReportGenBase::noteStyle) return "note";
  if (style == defaultReportStyle()) return "default";
  return "other";
}

// The chapter as one line per element: blank lines with their count and style, text lines with
// their style, alignment and text, the rule with its end points.
std::vector<std::string> describe(const ReportChapter& chapter) {
  std::vector<std::string> lines;
  for (const ReportElement* element : chapter.getChildren()) {
    if (const auto* feed = dynamic_cast<const ReportLineFeed*>(element)) {
      lines.push_back("blank " + std::to_string(feed->getCount()) + " " + styleName(feed->getStyle()));
    } else if (const auto* line = dynamic_cast<const ReportLine*>(element)) {
      std::string text = "line";
      // The brackets keep blanks visible: an empty piece reads [] and a single space reads [ ],
      // which the expectations below tell apart.
      for (const ReportText& piece : line->getPieces())
        text += " " + styleName(piece.getStyle()) + " " + std::to_string(piece.getAlignment()) + " [" +
                piece.getText() + "]";
      lines.push_back(text);
    } else if (const auto* graphic = dynamic_cast<const ReportGraphic*>(element)) {
      std::string text = "graphic";
      for (const GraphicElement* drawn : graphic->getElements()) {
        const auto* rule = dynamic_cast<const GraphicLine*>(drawn);
        if (rule == nullptr) {
          // A drawn element that is not a line leaves a mark instead of being dropped, so it shows
          // up in the comparison.
          text += " ?";
          continue;
        }
        const LineSegment2D& segment = rule->getSegment();
        const auto point = [](const Point2D& p) {
          // int() cuts toward zero, so 614.9 would read 614; end points are compared in whole
          // units only.
          return "(" + std::to_string(int(p.getX())) + "," + std::to_string(int(p.getY())) + ")";
        };
        text += " " + point(segment.getStart()) + "-" + point(segment.getEnd());
      }
      lines.push_back(text);
    } else {
      // Unhandled element types still take a place in the list, which keeps the sizes and indexes
      // checked below meaningful.
      lines.push_back("other");
    }
  }
  return lines;
}

class RGenReportTitleTest : public ReportDocumentTest {
 protected:
  std::unique_ptr<ReportChapter> titlePage(const std::string& date = "12/15/26",
                                           const std::string& time = "03:30:00") {
    RGenReportTitle title;
    title.setDateTime(date, time);
    return title.generate();
  }
  std::string text(const ReportChapter& chapter) { return test_support::reportText(kPageWidth, {chapter}); }
};

}  // namespace

TEST_F(RGenReportTitleTest, LrfdPageElementByElement) {
  manager().setName(kPath);
  manager().setStage(AnalysisStage::specCheck);
  const std::unique_ptr<ReportChapter> chapter = titlePage();
  // In chapter order. The two single blanks after the path are separate elements; one blank with
  // count 2 would print the same gap but fail here.
  const std::vector<std::string> expected{
      "line title 1 [ORVALE REPORT]",
      "blank 1 default",
      "line subheading 1 [Version 1.8.3]",
      "blank 1 default",
      "line note 1 [12/15/26    03:30:00]",
      "blank 2 default",
      "line note 1 [" + kPath + "]",
      "blank 1 default",
      "blank 1 default",
      "graphic (5,0)-(615,0)",
      "blank 1 default",
      "line note 1 [AASHTO LRFD Bridge Design Specifications]",
      "line note 1 [8th Edition with 2017 Edition]",
      "line note 1 [Drevania Amendments (Blue Sheets) 8th Jan. 2019]",
      "blank 1 default",
      "line note 1 [ ]",
      "line note 1 [ ]",
  };
  EXPECT_EQ(describe(*chapter), expected);
  EXPECT_TRUE(test_support::matchesGoldenFile("title-lrfd.txt", text(*chapter)));
}

TEST_F(RGenReportTitleTest, NeverAnalysed) {
  manager().setName(kPath);
  const std::unique_ptr<ReportChapter> chapter = titlePage();
  const std::vector<std::string> lines = describe(*chapter);
  // No stage was set. The message takes index 9, where the full page has its rule, and ends the
  // chapter.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[9],
            "line note 1 [This problem has not been analyzed, perhaps because of an input change.]");
  EXPECT_TRUE(test_support::matchesGoldenFile("title-never-analysed.txt", text(*chapter)));
}

TEST_F(RGenReportTitleTest, StoppedBeforeTheChecks) {
  manager().setName(kPath);
  // All three stages are compared with one golden file, so their pages must not differ by stage.
  for (AnalysisStage stage : {AnalysisStage::started, AnalysisStage::factor, AnalysisStage::prestress}) {
    SCOPED_TRACE(std::string(analysisStageText(stage)));
    manager().setStage(stage);
    EXPECT_TRUE(test_support::matchesGoldenFile("title-stopped.txt", text(*titlePage())));
  }
}

TEST_F(RGenReportTitleTest, SpecificationKinds) {
  manager().setName(kPath);
  manager().setStage(AnalysisStage::specCheck);
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  ASSERT_EQ(manager().getSpecification()->getSpecType(), Specification::kLFD);
  EXPECT_TRUE(test_support::matchesGoldenFile("title-lfd.txt", text(*titlePage())));

  // Type 2 is a value the title has no name for; the assertion below makes sure the change took
  // hold before the page is judged.
  manager().getSpecification()->applyChange(2, Specification::kUS);
  ASSERT_EQ(manager().getSpecification()->getSpecType(), 2);
  const std::unique_ptr<ReportChapter> unknown = titlePage();
  const std::vector<std::string> lines = describe(*unknown);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[11], "line note 1 [Unknown Specifications]");
  EXPECT_EQ(lines[12], "line note 1 []");
  EXPECT_TRUE(test_support::matchesGoldenFile("title-unknown-spec.txt", text(*unknown)));
}

TEST_F(RGenReportTitleTest, EmptyDateTimeAndEmptyPath) {
  manager().setStage(AnalysisStage::specCheck);
  const std::unique_ptr<ReportChapter> chapter = titlePage("", "");
  const std::vector<std::string> lines = describe(*chapter);
  ASSERT_GE(lines.size(), 7u);
  // Date and time are joined by four spaces, and these remain when both are empty. The path was
  // not set in this test, so its line stays in place with empty text.
  EXPECT_EQ(lines[4], "line note 1 [    ]");
  EXPECT_EQ(lines[6], "line note 1 []");
  EXPECT_TRUE(test_support::matchesGoldenFile("title-empty-date.txt", text(*chapter)));
}

}  // namespace rgen_report_title_test
