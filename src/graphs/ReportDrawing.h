#pragma once

#include <vector>

#include "graphics/Drawing.h"

class ReportManager;
class ReportWriter;
class ViewReportWriter;

// The drawing of the report view: has the report manager generate the report afresh on every
// build and lays it out through the view's writer. Report files go through writeReport with a
// text writer. Neither the writer nor the manager is owned.
class ReportDrawing : public Drawing {
 public:
  // Page width of the view's layout, in the writer's units.
  static constexpr double kViewPageWidth = 620.0;

  explicit ReportDrawing(ViewReportWriter* writer = nullptr, ReportManager* reportManager = nullptr)
      : writer_(writer), reportManager_(reportManager) {}

  void setWriter(ViewReportWriter* writer) { writer_ = writer; }
  void setReportManager(ReportManager* reportManager) { reportManager_ = reportManager; }

  // The writer's elements; an empty list without a writer.
  const std::vector<GraphicElement*>* build() override;
  // Generates only when the manager holds no report yet, so a report the view already shows is
  // written as shown. May raise ReportException from the writer.
  void writeReport(ReportWriter& writer);

 private:
  ViewReportWriter* writer_;
  ReportManager* reportManager_;
  std::vector<GraphicElement*> noElements_;
};
