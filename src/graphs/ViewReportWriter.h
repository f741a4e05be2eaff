#pragma once

#include <vector>

#include "report/ReportWriter.h"

class GraphicElement;

// A report writer that lays a report out as graphic elements for a view, as the report view's
// writer does. It owns the elements it made until its next reset.
class ViewReportWriter : public ReportWriter {
 public:
  // A negative width is ignored.
  virtual void setPageWidth(double width) = 0;
  virtual const std::vector<GraphicElement*>* getElements() const = 0;
};
