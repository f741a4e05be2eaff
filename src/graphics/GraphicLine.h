#pragma once

#include "geometry/LineSegment2D.h"
#include "graphics/GraphicElement.h"

// A straight line between two points. Picked by distance only: it never contains a point.
class GraphicLine : public GraphicElement {
 public:
  static constexpr int kGripCount = 2;

  GraphicLine(const Point2D& start, const Point2D& end, const GraphicStyle& style = GraphicStyle());
  GraphicLine(const GraphicLine& other);

  bool containsPoint(const Point2D& p) const override;
  double distanceTo(const Point2D& p) const override;
  std::unique_ptr<GraphicElement> clone() const override;
  // The start, then the end.
  std::vector<Point2D> getGripPoints() const override;
  void render(const GraphicStyle& style) const override;

  const LineSegment2D& getSegment() const { return segment_; }

 private:
  LineSegment2D segment_;
};
