/*
 * Fills in a page's numbering text and shared header and footer, then passes the page itself to
 * the writer, which picks its overload for pages to draw or measure. The numbering text stays
 * empty until setPageNumbers has run.
 */
#include "report/ReportPage.h"

#include <string>

#include "report/ReportWriter.h"

ReportPage::ReportPage() : pageText_("", TextStyle(4, 10, 0, 0)) {
  pageText_.setAlignment(ReportText::centre);
}

void ReportPage::setPageNumbers(int number, int count) {
  pageNumber_ = number;
  pageCount_ = count;
  pageText_.setText("Page " + std::to_string(number) + " of " + std::to_string(count));
}

void ReportPage::setHeader(ReportHeaderFooter* header) {
  if (header) header_ = header;
}

void ReportPage::setFooter(ReportHeaderFooter* footer) {
  if (footer) footer_ = footer;
}

void ReportPage::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportPage::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

// The copy points at the same header and footer objects, which neither page owns.
std::unique_ptr<ReportElement> ReportPage::clone() const {
  return std::make_unique<ReportPage>(*this);
}
