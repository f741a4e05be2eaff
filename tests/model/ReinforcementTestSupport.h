#pragma once

// Spans in a row for the reinforcement tests: a span order over spans the test owns, laid out
// along model X with the sections upright (V = +Y) and across along +Z.

#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "model/ReinforcementPath.h"
#include "model/Span.h"
#include "sections/ModelRevision.h"

class SpanRow : public SpanOrder {
 public:
  // Spans of the given lengths (internal units), first to last; installed while alive.
  explicit SpanRow(const std::vector<double>& lengths) {
    for (double length : lengths) {
      spans_.push_back(std::make_unique<Span>());
      spans_.back()->setLength(length);
    }
    context_.set<SpanOrder>(this);
    // Walks along an earlier row are not this row's.
    bumpModelRevision();
  }
  SpanRow(const SpanRow&) = delete;
  SpanRow& operator=(const SpanRow&) = delete;

  Span* span(std::size_t i) const { return spans_.at(i).get(); }

  Span* getFirstSpan() const override { return spans_.empty() ? nullptr : spans_.front().get(); }
  Span* getLastSpan() const override { return spans_.empty() ? nullptr : spans_.back().get(); }
  Span* getSpanBackOfSpan(const Span* span) const override {
    const int i = indexOf(span);
    return i > 0 ? spans_[i - 1].get() : nullptr;
  }
  Span* getSpanAhedOfSpan(const Span* span) const override {
    const int i = indexOf(span);
    return i >= 0 && i + 1 < static_cast<int>(spans_.size()) ? spans_[i + 1].get() : nullptr;
  }
  Point3D getSpanPoint(const Span* span, double distance) const override {
    double begin = 0.0;
    for (int i = 0; i < indexOf(span); ++i) begin += spans_[i]->getLength();
    return Point3D(begin + distance, 0.0, 0.0);
  }
  Point3D getSpanDirection(const Span* /*span*/, const std::string& which,
                           double /*distance*/) const override {
    return which == "V" ? Point3D(0.0, 1.0, 0.0) : Point3D(0.0, 0.0, 1.0);
  }

 private:
  int indexOf(const Span* span) const {
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      if (spans_[i].get() == span) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::unique_ptr<Span>> spans_;
  ScopedDocumentContext context_;
};
