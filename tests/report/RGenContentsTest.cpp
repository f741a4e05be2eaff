/*
 * Builds a contents chapter from a list of report generators and checks it two ways: its whole
 * text against a golden file, and selected table cells and elements directly. Each test fills the
 * fixture's generator list through one helper, sets a title page or leaves it out, then generates.
 * Page numbers are a second pass over the same generator, set after a first chapter has been made
 * without them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "report/RGenContents.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportFixture.h"
#include "report/ReportTable.h"
#include "support/GoldenFile.h"

namespace {

constexpr double kPageWidth = 80.0;

class RGenContentsTest : public ReportTest {
 protected:
  // The contents generator first, then one generator per name, as the manager lists them.
  RGenContents& makeList(const std::vector<std::string>& names) {
    // The contents generator takes index 0 of the list, so the named reports start at index 1.
    ResultInfo& contentsItem = addItem("Table of Contents", 0);
    auto contents = std::make_unique<RGenContents>(&contentsItem);
    // The raw pointer stays good after the move and while the vector grows: only the owning
    // pointers move, not the generator itself.
    RGenContents* result = contents.get();
    generators_.push_back(std::move(contents));
    for (const std::string& name : names)
      generators_.push_back(std::make_unique<FakeGenerator>(&addItem(name, 1), nullptr));
    result->setGeneratorList(&generators_);
    return *result;
  }

  // Looks at the chapter's direct children only and returns the first table, or null if there is
  // none. The chapter must outlive the result.
  static const ReportTable* tableOf(const ReportChapter& chapter) {
    for (const ReportElement* element : chapter.getChildren())
      if (const auto* table = dynamic_cast<const ReportTable*>(element)) return table;
    return nullptr;
  }

  ReportManager::Generators generators_;
};

}  // namespace

TEST_F(RGenContentsTest, ThreeReportsAfterTheTitlePage) {
  manager().setName("/home/engineer/bridges/Creek Crossing.orv");
  RGenContents& contents = makeList({"Input Summary", "Span Moments", "Column Forces"});
  contents.setTitlePage(true, "12/05/26", "16:07:09");
  const auto chapter = contents.generate();
  EXPECT_TRUE(test_support::matchesGoldenFile("contents-three-reports.txt", kPageWidth, {*chapter}));

  const ReportTable* table = tableOf(*chapter);
  ASSERT_NE(table, nullptr);
  // Two rows with an empty title column come first, then one per report: 2 + 3 = 5.
  ASSERT_EQ(table->getRows(), 5);
  EXPECT_EQ(table->getCell(1, 1).text, "");
  EXPECT_EQ(table->getCell(2, 1).text, "");
  EXPECT_EQ(table->getCell(3, 1).text, "Input Summary");
  EXPECT_EQ(table->getCell(5, 2).text, "");

  // The second pass differs only in the page column; numbers go by position in the list.
  contents.setPageNumbers({1, 3, 7, 9});
  const auto numbered = contents.generate();
  const ReportTable* second = tableOf(*numbered);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->getRows(), 5);
  // Entry 0 of the page numbers, 1, belongs to the contents itself, so the first report in row 3
  // shows entry 1, which is 3.
  EXPECT_EQ(second->getCell(3, 2).text, "3");
  EXPECT_EQ(second->getCell(4, 2).text, "7");
  EXPECT_EQ(second->getCell(5, 2).text, "9");
  EXPECT_EQ(numbered->getChildCount(), chapter->getChildCount());
}

TEST_F(RGenContentsTest, AloneSaysNothingIsSelected) {
  RGenContents& contents = makeList({});
  contents.setTitlePage(true, "12/05/26", "16:07:09");
  const auto chapter = contents.generate();
  EXPECT_TRUE(test_support::matchesGoldenFile("contents-alone.txt", kPageWidth, {*chapter}));
  const ReportTable* table = tableOf(*chapter);
  ASSERT_NE(table, nullptr);
  // The message takes the place of the first report, in row 3.
  ASSERT_EQ(table->getRows(), 3);
  EXPECT_EQ(table->getCell(3, 1).text, "A report has not been selected or is unavailable");
}

TEST_F(RGenContentsTest, LongTitleIsCutWithAnEllipsis) {
  const std::string title(81, 'x');
  RGenContents& contents = makeList({title.substr(0, 40) + "-" + title.substr(41)});
  const auto chapter = contents.generate();
  EXPECT_TRUE(test_support::matchesGoldenFile("contents-long-title.txt", kPageWidth, {*chapter}));
  const ReportTable* table = tableOf(*chapter);
  ASSERT_NE(table, nullptr);
  const std::string cell = table->getCell(3, 1).text;
  EXPECT_EQ(cell.size(), 80u);
  // 40 + 1 + 36 = 77 characters of the 81 are kept, and the three dots bring the cell to 80.
  EXPECT_EQ(cell, title.substr(0, 40) + "-" + title.substr(41, 36) + "...");
}

TEST_F(RGenContentsTest, WithoutTitlePageOrList) {
  RGenContents& contents = makeList({"Input Summary"});
  const auto chapter = contents.generate();
  EXPECT_TRUE(test_support::matchesGoldenFile("contents-no-title-page.txt", kPageWidth, {*chapter}));
  const auto elements = chapter->getChildren();
  ASSERT_FALSE(elements.empty());
  const auto* feed = dynamic_cast<const ReportLineFeed*>(elements[0]);
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->getCount(), 5);

  // Without a list: the title page alone, or nothing at all.
  RGenContents bare(nullptr);
  EXPECT_EQ(bare.generate()->getChildCount(), 0u);
  bare.setTitlePage(true, "12/05/26", "16:07:09");
  const auto titleOnly = bare.generate();
  EXPECT_GT(titleOnly->getChildCount(), 0u);
  EXPECT_EQ(tableOf(*titleOnly), nullptr);
}
