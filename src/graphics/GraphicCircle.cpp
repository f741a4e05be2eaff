/*
 * Draws and hit-tests a circle by delegating to its own geometry object, which the base class also
 * moves, scales and rotates through a pointer.
 */
#include "graphics/GraphicCircle.h"

#include "geometry/GeometryMath.h"
#include "graphics/ScreenDevice.h"

GraphicCircle::GraphicCircle(double radius, const Point2D& centre, const GraphicStyle& style)
    : GraphicElement(&circle_, kGripCount, nullptr, style), circle_(radius, centre) {}

// The base must point at this object's circle, not the source's, or moving the copy would move the
// original. copyBase therefore brings over everything except that pointer.
GraphicCircle::GraphicCircle(const GraphicCircle& other) : GraphicElement(&circle_), circle_(other.circle_) {
  copyBase(other);
}

bool GraphicCircle::containsPoint(const Point2D& p) const {
  return circle_.contains(p);
}

double GraphicCircle::distanceTo(const Point2D& p) const {
  return circle_.distanceTo(p);
}

std::unique_ptr<GraphicElement> GraphicCircle::clone() const {
  return std::make_unique<GraphicCircle>(*this);
}

std::vector<Point2D> GraphicCircle::getGripPoints() const {
  // No grips are offered when they are disabled or the count has been changed from four.
  if (getGripCount() != kGripCount || !areGripsEnabled()) return {};
  const Point2D centre = circle_.getCentre();
  const double radius = circle_.getRadius();
  std::vector<Point2D> points;
  points.reserve(4);
  for (double angle : {0.0, HALF_PI, PI, THREE_HALVES_PI}) points.push_back(centre.polarPoint(radius, angle));
  return points;
}

void GraphicCircle::render(const GraphicStyle& style) const {
  if (getDevice()) getDevice()->drawCircle(*this, style);
}
