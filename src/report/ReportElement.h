#pragma once

#include <memory>
#include <vector>

class ReportWriter;
class ReportElement;

// The size of an element as one writer lays it out, in that writer's units.
struct ReportSize {
  double height = 0.0;
  double width = 0.0;
};

// Pieces of an element cut at a page break, owned by whoever asked for the cut.
using ReportPieces = std::vector<std::unique_ptr<ReportElement>>;

// Base of every part of a report: chapters, pages, texts, lines, paragraphs, tables, graphics.
// An element knows no device: it hands itself to the writer's operation for its own kind and
// asks the writer for its size and for its pieces at a page break, so one report tree serves the
// text file and the printed pages alike.
class ReportElement {
 public:
  virtual ~ReportElement() = default;

  // The base cannot be cut: no pieces.
  virtual ReportPieces splitForPage(ReportWriter& writer, double availableHeight, bool force) const;
  virtual void accept(ReportWriter& writer) const = 0;
  virtual ReportSize measure(ReportWriter& writer) const = 0;
  virtual std::unique_ptr<ReportElement> clone() const = 0;

  bool isSplittable() const { return splittable_; }

 protected:
  ReportElement() = default;
  ReportElement(const ReportElement&) = default;
  ReportElement& operator=(const ReportElement&) = default;

  void setSplittable(bool splittable) { splittable_ = splittable; }

 private:
  bool splittable_ = false;
};
