#pragma once

#include <memory>
#include <string>

#include "graphics/TextStyle.h"
#include "report/ReportElement.h"

// Arial, 9 point, regular: the style of every blank line of a report and the start of both
// formats of a new table.
const TextStyle& defaultReportStyle();

// One run of text in one style.
class ReportText : public ReportElement {
 public:
  enum Alignment { left = 0, centre = 1, right = 2 };

  ReportText(std::string text, const TextStyle& style) : text_(std::move(text)), style_(style) {}

  void setText(std::string text) { text_ = std::move(text); }
  const std::string& getText() const { return text_; }
  void setStyle(const TextStyle& style) { style_ = style; }
  const TextStyle& getStyle() const { return style_; }
  // 0 left, 1 centre, 2 right.
  void setAlignment(int alignment) { alignment_ = alignment; }
  int getAlignment() const { return alignment_; }

  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;

 private:
  std::string text_;
  TextStyle style_;
  int alignment_ = left;
};

// Blank lines, measured in their style.
class ReportLineFeed : public ReportElement {
 public:
  ReportLineFeed(int count, const TextStyle& style) : count_(count), style_(style) {}

  int getCount() const { return count_; }
  const TextStyle& getStyle() const { return style_; }

  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;

 private:
  int count_;
  TextStyle style_;
};
