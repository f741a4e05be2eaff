/*
 * Checks what ReportGenBase gives its subclasses: the shared text styles, the title, and the
 * opening of a chapter. A small generator that overrides just generate() is hung on a hand-made
 * ResultInfo tree, so its class name, title and width come from the base. The chapter it makes is
 * then read back child by child, since the order, text and styles of the children decide how the
 * page begins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"

namespace report_gen_base_test {

namespace {

// A generator that leaves the class name and the title to the base.
class PlainGenerator : public ReportGenBase {
 public:
  using ReportGenBase::ReportGenBase;
  std::unique_ptr<ReportChapter> generate() override {
    std::unique_ptr<ReportChapter> chapter = startChapter(ReportText::centre);
    addSectionHeading(*chapter, "Span 1");
    return chapter;
  }
};

// The reference is taken before the move and stays good after it: moving the unique_ptr hands the
// node to the parent without moving the node itself. The parent must outlive the reference.
ResultInfo& addNode(ResultInfo& parent, const std::string& name, int id, int parameter) {
  auto node = std::make_unique<ResultInfo>();
  node->init(name, true, true, &parent, static_cast<result_item::Id>(id), parameter);
  ResultInfo& made = *node;
  parent.addChild(std::move(node));
  return made;
}

}  // namespace

TEST(ReportGenBaseTest, SharedStylesAreArialAtTheirSizesAndWeights) {
  struct Expected {
    const char* name;
    const TextStyle& style;
    int pointSize;
    int weight;
  };
  // The rows hold the styles by reference, so the shared objects themselves are compared. A size
  // or weight changed in ReportGenBase has to be changed here too.
  const Expected rows[] = {
      {"reportTitleStyle", ReportGenBase::reportTitleStyle, 16, 6},
      {"chapterHeadingStyle", ReportGenBase::chapterHeadingStyle, 14, 6},
      {"subHeadingStyle", ReportGenBase::subHeadingStyle, 12, 6},
      {"tableTitleStyle", ReportGenBase::tableTitleStyle, 11, 6},
      {"tableHeaderStyle", ReportGenBase::tableHeaderStyle, 10, 6},
      {"tableBodyStyle", ReportGenBase::tableBodyStyle, 10, 3},
      {"noteStyle", ReportGenBase::noteStyle, 10, 3},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.style.getTypeface(), 4);
    EXPECT_EQ(TextStyle::faceName(row.style.getTypeface()), "Arial");
    EXPECT_EQ(row.style.getPointSize(), row.pointSize);
    EXPECT_EQ(row.style.getWeight(), row.weight);
    EXPECT_EQ(row.style.getFlags().getBits(), 0u);
    EXPECT_EQ(row.style.getAngle(), 0.0);
  }
}

TEST(ReportGenBaseTest, NameTitleAndChapterOpening) {
  ResultInfo root;
  root.init("Root", false, false, nullptr, ResultInfo::kRootId, -1);
  ResultInfo& live = addNode(root, "Live Load", 30, -1);
  ResultInfo& influence = addNode(live, "Influence Lines", 31, -1);

  PlainGenerator generator(&influence);
  EXPECT_EQ(generator.getClassName(), "ReportGenBase");
  EXPECT_EQ(generator.getItem(), &influence);
  EXPECT_EQ(generator.getReportWidth(), 80);
  // The title joins the names on the item's path with " - " and leaves the root's name out. A null
  // item gives an empty title.
  EXPECT_EQ(generator.getTitle(), "Live Load - Influence Lines");
  EXPECT_EQ(PlainGenerator(nullptr).getTitle(), "");

  const std::unique_ptr<ReportChapter> chapter = generator.generate();
  const auto children = chapter->getChildren();
  // Stops the test on a wrong count, because the lines below index children 0 to 3.
  ASSERT_EQ(children.size(), 4u);
  const auto* opening = dynamic_cast<const ReportLineFeed*>(children[0]);
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->getCount(), 4);
  EXPECT_EQ(opening->getStyle(), defaultReportStyle());
  const auto* title = dynamic_cast<const ReportText*>(children[1]);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getText(), "Live Load - Influence Lines");
  EXPECT_EQ(title->getStyle(), ReportGenBase::chapterHeadingStyle);
  EXPECT_EQ(title->getAlignment(), ReportText::centre);
  const auto* before = dynamic_cast<const ReportLineFeed*>(children[2]);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->getCount(), 2);
  const auto* heading = dynamic_cast<const ReportText*>(children[3]);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->getText(), "Span 1");
  EXPECT_EQ(heading->getStyle(), ReportGenBase::tableTitleStyle);
  EXPECT_EQ(heading->getAlignment(), ReportText::centre);
}

}  // namespace report_gen_base_test
