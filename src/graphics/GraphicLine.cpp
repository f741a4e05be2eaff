/*
 * Ties a line segment to the element base and leaves the drawing to the device, with picking
 * resting on the distance to the segment.
 */
#include "graphics/GraphicLine.h"

#include "graphics/ScreenDevice.h"

// The base is built before segment_, so it may keep the address but must not read through it yet.
GraphicLine::GraphicLine(const Point2D& start, const Point2D& end, const GraphicStyle& style)
    : GraphicElement(&segment_, kGripCount, nullptr, style), segment_(start, end) {}

GraphicLine::GraphicLine(const GraphicLine& other) : GraphicElement(&segment_), segment_(other.segment_) {
  copyBase(other);
}

bool GraphicLine::containsPoint(const Point2D& /*p*/) const {
  return false;
}

double GraphicLine::distanceTo(const Point2D& p) const {
  return segment_.distanceTo(p);
}

std::unique_ptr<GraphicElement> GraphicLine::clone() const {
  return std::make_unique<GraphicLine>(*this);
}

std::vector<Point2D> GraphicLine::getGripPoints() const {
  if (getGripCount() != kGripCount || !areGripsEnabled()) return {};
  return {segment_.getStart(), segment_.getEnd()};
}

void GraphicLine::render(const GraphicStyle& style) const {
  if (getDevice()) getDevice()->drawLine(*this, style);
}
