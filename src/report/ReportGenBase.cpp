/*
 * Holds the text styles shared by the report generators and the helpers that open a chapter, head
 * a section and add blank lines. A derived generator can call startChapter() for a chapter that
 * already carries its title, append its content and return it.
 */
#include "report/ReportGenBase.h"

#include <memory>
#include <utility>

#include "report/ReportBaseContainer.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"

namespace {

constexpr int kArial = 4;
constexpr int kBold = 6;
constexpr int kRegular = 3;

}  // namespace

const TextStyle ReportGenBase::reportTitleStyle(kArial, 16, kBold, 0);
const TextStyle ReportGenBase::chapterHeadingStyle(kArial, 14, kBold, 0);
const TextStyle ReportGenBase::subHeadingStyle(kArial, 12, kBold, 0);
const TextStyle ReportGenBase::tableTitleStyle(kArial, 11, kBold, 0);
const TextStyle ReportGenBase::tableHeaderStyle(kArial, 10, kBold, 0);
const TextStyle ReportGenBase::tableBodyStyle(kArial, 10, kRegular, 0);
const TextStyle ReportGenBase::noteStyle(kArial, 10, kRegular, 0);

std::string ReportGenBase::getTitle() const {
  return item_ != nullptr ? item_->getPathName(true) : std::string();
}

std::unique_ptr<ReportChapter> ReportGenBase::startChapter(int alignment) const {
  auto chapter = std::make_unique<ReportChapter>();
  addBlankLines(*chapter, 4);
  // getTitle() is virtual, so a generator that overrides it changes its chapter heading as well.
  ReportText title(getTitle(), chapterHeadingStyle);
  title.setAlignment(alignment);
  chapter->add(title);
  return chapter;
}

void ReportGenBase::addSectionHeading(ReportChapter& chapter, const std::string& text) {
  addBlankLines(chapter, 2);
  auto heading = std::make_unique<ReportText>(text, tableTitleStyle);
  heading->setAlignment(ReportText::centre);
  // The heading is moved into the chapter without a copy, so its alignment has to be set before
  // this call; afterwards the local pointer is null.
  chapter.add(std::move(heading));
}

void ReportGenBase::addBlankLines(ReportChapter& chapter, int count) {
  chapter.add(std::make_unique<ReportLineFeed>(count, defaultReportStyle()));
}
