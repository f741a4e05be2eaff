#pragma once

#include "geometry/Circle2D.h"
#include "graphics/GraphicElement.h"

// A circle, outlined, or filled when the element's flag 1 is set. The round point markers are
// circles too.
class GraphicCircle : public GraphicElement {
 public:
  static constexpr int kGripCount = 4;

  GraphicCircle(double radius, const Point2D& centre, const GraphicStyle& style = GraphicStyle());
  GraphicCircle(const GraphicCircle& other);

  bool containsPoint(const Point2D& p) const override;
  double distanceTo(const Point2D& p) const override;
  std::unique_ptr<GraphicElement> clone() const override;
  // On the circle at the angles 0, π/2, π and 3π/2.
  std::vector<Point2D> getGripPoints() const override;
  void render(const GraphicStyle& style) const override;

  const Circle2D& getCircle() const { return circle_; }

 private:
  Circle2D circle_;
};
