#pragma once

#include <memory>
#include <vector>

#include "report/ReportElement.h"

// An element made of an ordered list of owned child elements. Adding an element stores a clone,
// so generators can build elements on the stack; an element handed over as a unique_ptr is
// adopted as it stands, which spares a large table its copy.
class ReportBaseContainer : public ReportElement {
 public:
  ReportBaseContainer() = default;
  ReportBaseContainer(const ReportBaseContainer& other);
  ReportBaseContainer& operator=(const ReportBaseContainer& other);
  ~ReportBaseContainer() override;

  void add(const ReportElement& element);
  // A null element is ignored.
  void add(std::unique_ptr<ReportElement> element);
  void clear();

  // The children stay owned by the container.
  std::vector<ReportElement*> getChildren() const;
  std::size_t getChildCount() const { return children_.size(); }
  void acceptChildren(ReportWriter& writer) const;
  // The sum of the children's heights and the largest of their widths.
  ReportSize measureChildren(ReportWriter& writer) const;

 private:
  std::vector<std::unique_ptr<ReportElement>> children_;
};

class ReportChapter;

// One generated report: its chapters.
class ReportDoc : public ReportBaseContainer {
 public:
  ReportDoc() = default;

  // Takes the chapter itself, without a copy; a null chapter is ignored.
  void addChapter(std::unique_ptr<ReportChapter> chapter);

  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;
};

// The output of one report generator.
class ReportChapter : public ReportBaseContainer {
 public:
  ReportChapter() = default;

  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;
};

// The lines at the top or the bottom of every printed page.
class ReportHeaderFooter : public ReportBaseContainer {
 public:
  ReportHeaderFooter() = default;

  void accept(ReportWriter& writer) const override;
  // Writers have no measure of their own for it: the sum of the children.
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;
};
