/*
 * Ties a rectangle to the element base, leaves hit tests to the geometry and drawing to the
 * device, and supplies the eight-point grip layout that groups and points share.
 */
#include "graphics/GraphicRectangle.h"

#include "graphics/ScreenDevice.h"

GraphicRectangle::GraphicRectangle(const Rectangle2D& rectangle, const GraphicStyle& style)
    : GraphicElement(&rectangle_, kGripCount, nullptr, style), rectangle_(rectangle) {}

GraphicRectangle::GraphicRectangle(const Point2D& corner, const Point2D& oppositeCorner,
                                   const GraphicStyle& style)
    : GraphicElement(&rectangle_, kGripCount, nullptr, style), rectangle_(corner, oppositeCorner) {}

// The base gets the address of this copy's own rectangle_, never the source's, which may be
// destroyed first.
GraphicRectangle::GraphicRectangle(const GraphicRectangle& other)
    : GraphicElement(&rectangle_), rectangle_(other.rectangle_) {
  copyBase(other);
}

bool GraphicRectangle::containsPoint(const Point2D& p) const {
  return rectangle_.contains(p);
}

double GraphicRectangle::distanceTo(const Point2D& p) const {
  return rectangle_.distanceTo(p);
}

std::unique_ptr<GraphicElement> GraphicRectangle::clone() const {
  return std::make_unique<GraphicRectangle>(*this);
}

std::vector<Point2D> GraphicRectangle::getGripPoints() const {
  if (getGripCount() != kGripCount || !areGripsEnabled()) return {};
  return gripPointsOf(rectangle_);
}

void GraphicRectangle::render(const GraphicStyle& style) const {
  if (getDevice()) getDevice()->drawRectangle(*this, style);
}

// The order fixes the indexes findGrip() reports: even ones are corners, odd ones edge midpoints.
std::vector<Point2D> GraphicRectangle::gripPointsOf(const Rectangle2D& rectangle) {
  std::vector<Point2D> points;
  points.reserve(8);
  for (unsigned i = 0; i < 4; ++i) {
    const Point2D corner = rectangle.getVertex(i);
    points.push_back(corner);
    // The remainder closes the outline: for i = 3 the next vertex is 0, so corners (0, 10) and (0,
    // 0) would give (0, 5).
    points.push_back(corner.midpoint(rectangle.getVertex((i + 1) % 4)));
  }
  return points;
}
