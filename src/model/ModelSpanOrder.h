#pragma once

#include <string>

#include "model/ReinforcementPath.h"

class BridgeModel;

// The span order of a bridge model for its reinforcement: the connectivity's walk and the
// spans' section points and directions along the alignment. The bridge model of the open
// document installs one over itself.
class ModelSpanOrder : public SpanOrder {
 public:
  explicit ModelSpanOrder(const BridgeModel& model) : model_(model) {}

  Span* getFirstSpan() const override;
  Span* getLastSpan() const override;
  Span* getSpanBackOfSpan(const Span* span) const override;
  Span* getSpanAhedOfSpan(const Span* span) const override;
  Point3D getSpanPoint(const Span* span, double distance) const override;
  // "V" the vertical; "N" the horizontal normal of the alignment, "T" its tangent; any other
  // letter the direction of bearing 0.
  Point3D getSpanDirection(const Span* span, const std::string& which, double distance) const override;

 private:
  const BridgeModel& model_;
};
