/*
 * Feeds the report manager's report to a writer, which both paths reset before anything is written
 * to it.
 */
#include "graphs/ReportDrawing.h"

#include "graphs/ViewReportWriter.h"
#include "report/ReportManager.h"

const std::vector<GraphicElement*>* ReportDrawing::build() {
  if (writer_ == nullptr) return &noElements_;
  // Elements handed out by the previous build end here, so callers must not keep them.
  writer_->reset();
  if (reportManager_ != nullptr) {
    reportManager_->generate();
    writer_->setPageWidth(kViewPageWidth);
    reportManager_->write(*writer_);
  }
  return writer_->getElements();
}

void ReportDrawing::writeReport(ReportWriter& writer) {
  writer.reset();
  if (reportManager_ == nullptr) return;
  if (!reportManager_->hasReport()) reportManager_->generate();
  reportManager_->write(writer);
}
