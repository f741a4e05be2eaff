/*
 * Builds the contents chapter, starting from the title page or an empty chapter and adding a ruled
 * table with one row for each other generator in the list. The list, the title page settings and
 * any start pages must be set before generate() runs. Without a list the chapter ends after its
 * title part.
 */
#include "report/RGenContents.h"

#include "core/TextUtils.h"
#include "geometry/Point2D.h"
#include "graphics/GraphicLine.h"
#include "report/RGenReportTitle.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGraphic.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

namespace {

ReportGraphic makeRule() {
  ReportGraphic rule;
  rule.add(GraphicLine(Point2D(5.0, 0.0), Point2D(655.0, 0.0)));
  return rule;
}

}  // namespace

std::unique_ptr<ReportChapter> RGenContents::generate() {
  std::unique_ptr<ReportChapter> chapter;
  if (titlePage_) {
    RGenReportTitle title;
    title.setDateTime(date_, time_);
    chapter = title.generate();
  } else {
    chapter = std::make_unique<ReportChapter>();
  }
  if (generators_ == nullptr) return chapter;

  const ReportGraphic rule = makeRule();
  chapter->add(ReportLineFeed(5, defaultReportStyle()));
  chapter->add(rule);
  chapter->add(ReportLineFeed(1, defaultReportStyle()));

  ReportTable table(2, 2, 0, 0, 11.0, 1.5, 4, 9, 9);
  table.setHeaderStyle(tableHeaderStyle);
  table.setBodyStyle(subHeadingStyle);
  table.setGridLines(false);
  table.setTitle(ReportText("TABLE OF CONTENTS", chapterHeadingStyle));
  table.setTitleAlignment(ReportText::centre);

  // Both passes must give the same rows, so the question is asked once for the whole table.
  const bool numbered = !pageNumbers_.empty();
  int entries = 0;
  for (std::size_t i = 0; i < generators_->size(); ++i) {
    const ReportGenBase* generator = (*generators_)[i].get();
    // Skipped entries still use up an index, which keeps pages matched to generators: with this
    // one at position 0 and pages 1, 3, 7, the first row shows 3.
    if (generator == this || generator == nullptr) continue;
    ++entries;
    std::string page;
    // The bounds check leaves the page cell blank for generators beyond the end of a shorter page
    // list.
    if (numbered && i < pageNumbers_.size()) page = std::to_string(pageNumbers_[i]);
    table.addRow({abbreviateText(generator->getTitle(), getReportWidth(), "end"), page});
  }
  if (entries == 0) table.addRow({"A report has not been selected or is unavailable", ""});

  table.setColumnWidth(1, 77.0);
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(2, ReportText::right);

  chapter->add(table);
  chapter->add(rule);
  chapter->add(ReportLineFeed(2, defaultReportStyle()));
  return chapter;
}
