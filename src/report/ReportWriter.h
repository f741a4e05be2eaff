#pragma once

#include "report/ReportElement.h"

class ReportDoc;
class ReportChapter;
class ReportParagraph;
class ReportTable;
class ReportText;
class ReportLineFeed;
class ReportLine;
class ReportHeaderFooter;
class ReportPage;
class ReportGraphic;

// Turns report elements into output: each element calls the operation for its own kind. The
// paginator measures and cuts elements only through this interface, so it works for any writer:
// heights and the page height share one unit; a split gives no pieces (cannot be cut there) or a
// head that fits the available height followed by the rest; with force set the writer cuts even
// where its own rule would refuse.
class ReportWriter {
 public:
  virtual ~ReportWriter() = default;

  // The user of the writer calls it before each rendering.
  virtual void reset() = 0;

  virtual void visit(const ReportDoc& doc) = 0;
  virtual void visit(const ReportChapter& chapter) = 0;
  virtual void visit(const ReportParagraph& paragraph) = 0;
  virtual void visit(const ReportTable& table) = 0;
  virtual void visit(const ReportText& text) = 0;
  virtual void visit(const ReportLineFeed& lineFeed) = 0;
  virtual void visit(const ReportLine& line) = 0;
  virtual void visit(const ReportHeaderFooter& headerFooter) = 0;
  virtual void visit(const ReportPage& page) = 0;
  virtual void visit(const ReportGraphic& graphic) = 0;

  // A header or footer has none of its own: it is the sum of its children.
  virtual ReportSize measure(const ReportDoc& doc) = 0;
  virtual ReportSize measure(const ReportChapter& chapter) = 0;
  virtual ReportSize measure(const ReportParagraph& paragraph) = 0;
  virtual ReportSize measure(const ReportText& text) = 0;
  virtual ReportSize measure(const ReportLineFeed& lineFeed) = 0;
  virtual ReportSize measure(const ReportTable& table) = 0;
  virtual ReportSize measure(const ReportLine& line) = 0;
  virtual ReportSize measure(const ReportPage& page) = 0;
  virtual ReportSize measure(const ReportGraphic& graphic) = 0;

  // Moves the output position down by the height of that line.
  virtual void advanceLine(const ReportLine& line) = 0;

  virtual ReportPieces split(const ReportTable& table, double availableHeight, bool force) = 0;
  virtual ReportPieces split(const ReportParagraph& paragraph, double availableHeight, bool force) = 0;

  virtual double getPageWidth() const = 0;
  virtual double getPageHeight() const = 0;
};
