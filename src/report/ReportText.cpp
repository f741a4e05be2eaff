/*
 * Text runs and blank lines pass themselves to the writer, which picks the overload for their type
 * to draw or measure them.
 */
#include "report/ReportText.h"

#include "report/ReportWriter.h"

const TextStyle& defaultReportStyle() {
  // Built on the first call, so that even code running during static initialisation gets a
  // finished style.
  static const TextStyle style(4, 9, 0, 0);
  return style;
}

void ReportText::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportText::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportText::clone() const {
  return std::make_unique<ReportText>(*this);
}

void ReportLineFeed::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportLineFeed::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportLineFeed::clone() const {
  return std::make_unique<ReportLineFeed>(*this);
}
