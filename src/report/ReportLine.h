#pragma once

#include <memory>
#include <vector>

#include "report/ReportElement.h"
#include "report/ReportText.h"

// Text pieces written one after another on one line. With wrap on, a writer lays them out as it
// lays out a paragraph; off, the page writer advances one line and sets them side by side.
class ReportLine : public ReportElement {
 public:
  ReportLine() = default;

  void add(const ReportText& piece) { pieces_.push_back(piece); }
  const std::vector<ReportText>& getPieces() const { return pieces_; }
  void setWrap(bool wrap) { wrap_ = wrap; }
  bool getWrap() const { return wrap_; }
  // A path: on paper it wraps after its folder separators, never at its blanks.
  void setPath(bool path) { path_ = path; }
  bool isPath() const { return path_; }

  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;

 private:
  std::vector<ReportText> pieces_;
  bool wrap_ = false;
  bool path_ = false;
};

// A flow of text pieces written with word wrap. It keeps no line boundaries: the pieces of all
// lines added, in order.
class ReportParagraph : public ReportElement {
 public:
  ReportParagraph() { setSplittable(true); }

  void addLine(const ReportLine& line);
  const std::vector<ReportText>& getPieces() const { return pieces_; }
  // Blank lines a writer adds after each written line.
  void setLineSpacing(int lineSpacing) { lineSpacing_ = lineSpacing; }
  int getLineSpacing() const { return lineSpacing_; }
  // A writer cuts the paragraph at a page break only when more than this many lines stay on
  // each side.
  void setMinimumLines(int minimumLines) { minimumLines_ = minimumLines; }
  int getMinimumLines() const { return minimumLines_; }

  ReportPieces splitForPage(ReportWriter& writer, double availableHeight, bool force) const override;
  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;

 private:
  std::vector<ReportText> pieces_;
  int lineSpacing_ = 0;
  int minimumLines_ = 4;
};
