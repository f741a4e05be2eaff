/*
 * Connects lines and paragraphs to the writer, which outputs and measures both and also cuts
 * paragraphs at a page break.
 */
#include "report/ReportLine.h"

#include "report/ReportWriter.h"

void ReportLine::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportLine::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportLine::clone() const {
  return std::make_unique<ReportLine>(*this);
}

void ReportParagraph::addLine(const ReportLine& line) {
  const auto& pieces = line.getPieces();
  // Only the pieces are copied, not the line's own settings, and no line boundary is recorded:
  // adding lines of 2 and 3 pieces to an empty paragraph gives 5 in a row.
  pieces_.insert(pieces_.end(), pieces.begin(), pieces.end());
}

ReportPieces ReportParagraph::splitForPage(ReportWriter& writer, double availableHeight, bool force) const {
  return writer.split(*this, availableHeight, force);
}

void ReportParagraph::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportParagraph::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportParagraph::clone() const {
  return std::make_unique<ReportParagraph>(*this);
}
