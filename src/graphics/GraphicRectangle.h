#pragma once

#include "geometry/Rectangle2D.h"
#include "graphics/GraphicElement.h"

// A rectangle outline. Grips, the square and diamond point markers and text boxes are
// rectangles too.
class GraphicRectangle : public GraphicElement {
 public:
  static constexpr int kGripCount = 8;

  GraphicRectangle(const Rectangle2D& rectangle, const GraphicStyle& style = GraphicStyle());
  GraphicRectangle(const Point2D& corner, const Point2D& oppositeCorner,
                   const GraphicStyle& style = GraphicStyle());
  GraphicRectangle(const GraphicRectangle& other);

  bool containsPoint(const Point2D& p) const override;
  double distanceTo(const Point2D& p) const override;
  std::unique_ptr<GraphicElement> clone() const override;
  std::vector<Point2D> getGripPoints() const override;
  void render(const GraphicStyle& style) const override;

  const Rectangle2D& getRectangle() const { return rectangle_; }

  // Corners and edge midpoints in turn: corner 0, midpoint 0-1, corner 1, midpoint 1-2, corner 2,
  // midpoint 2-3, corner 3, midpoint 3-0.
  static std::vector<Point2D> gripPointsOf(const Rectangle2D& rectangle);

 private:
  Rectangle2D rectangle_;
};
