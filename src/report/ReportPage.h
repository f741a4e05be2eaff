#pragma once

#include <memory>

#include "report/ReportBaseContainer.h"
#include "report/ReportText.h"

// The elements laid out on one printed page, with the report's header and footer (shared, owned
// by the report manager) and the text that numbers the page.
class ReportPage : public ReportBaseContainer {
 public:
  ReportPage();

  // Rebuilds the page text: "Page 3 of 12".
  void setPageNumbers(int number, int count);
  int getPageNumber() const { return pageNumber_; }
  int getPageCount() const { return pageCount_; }
  // A null header or footer leaves the one set before.
  void setHeader(ReportHeaderFooter* header);
  void setFooter(ReportHeaderFooter* footer);
  ReportHeaderFooter* getHeader() const { return header_; }
  ReportHeaderFooter* getFooter() const { return footer_; }
  ReportText& getPageText() { return pageText_; }
  const ReportText& getPageText() const { return pageText_; }
  // Whether the page text is printed and counted in the page's fixed height.
  void setShowPageText(bool show) { showPageText_ = show; }
  bool getShowPageText() const { return showPageText_; }

  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;

 private:
  ReportHeaderFooter* header_ = nullptr;
  ReportHeaderFooter* footer_ = nullptr;
  int pageNumber_ = 0;
  int pageCount_ = 0;
  ReportText pageText_;
  bool showPageText_ = true;
};
