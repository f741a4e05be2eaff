/*
 * Holds a position and a marker code, and expands that code into simple circles, rectangles and
 * lines when a device asks for them. The position may be in world coordinates, while markers and
 * grips have a fixed size on the screen. Markers are therefore built around a position already
 * converted to the device, and grips are computed there and converted back.
 */
#include "graphics/GraphicPoint.h"

#include "geometry/GeometryMath.h"
#include "geometry/Rectangle2D.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/ScreenDevice.h"

// Must match the value resetMarkerSize() restores.
int GraphicPoint::markerSize = 7;

GraphicPoint::GraphicPoint(double x, double y, const BitMask<unsigned>& marker, const GraphicStyle& style)
    : GraphicElement(&position_, kGripCount, nullptr, style), position_(x, y), marker_(marker) {}

GraphicPoint::GraphicPoint(const Point2D& position, const BitMask<unsigned>& marker,
                           const GraphicStyle& style)
    : GraphicElement(&position_, kGripCount, nullptr, style), position_(position), marker_(marker) {}

GraphicPoint::GraphicPoint(const GraphicPoint& other)
    : GraphicElement(&position_), position_(other.position_), marker_(other.marker_) {
  copyBase(other);
}

bool GraphicPoint::containsPoint(const Point2D& /*p*/) const {
  return false;
}

double GraphicPoint::distanceTo(const Point2D& p) const {
  return position_.distanceTo(p);
}

std::unique_ptr<GraphicElement> GraphicPoint::clone() const {
  return std::make_unique<GraphicPoint>(*this);
}

std::vector<Point2D> GraphicPoint::getGripPoints() const {
  ScreenDevice* device = getDevice();
  if (getGripCount() != kGripCount || !areGripsEnabled() || !device) return {};
  // The square is measured on the screen, so a world point goes to the device and back.
  const bool world = isWorld();
  Point2D centre = position_;
  // The same anchor is used in both directions, otherwise the corners would come back shifted. A
  // device centre of (100, 200) gives a = (85, 215) and b = (115, 185) before the way back.
  if (world) centre = device->toDevice(centre, true, getAnchor());
  Point2D a = centre.offsetBy(-kGripHalfSize, kGripHalfSize);
  Point2D b = centre.offsetBy(kGripHalfSize, -kGripHalfSize);
  if (world) {
    a = device->toWorld(a, true, getAnchor());
    b = device->toWorld(b, true, getAnchor());
  }
  return GraphicRectangle::gripPointsOf(Rectangle2D(a, b));
}

void GraphicPoint::render(const GraphicStyle& style) const {
  if (getDevice()) getDevice()->drawPoint(*this, style);
}

namespace {

template <typename Element>
Element& add(std::vector<std::unique_ptr<GraphicElement>>& markers, std::unique_ptr<Element> element) {
  // Elements start out in world coordinates, so the flag has to be cleared or the device would
  // convert positions that are already its own.
  element->setFlags(0);
  element->setAnchor(0);
  // The reference outlives the move: the vector takes over the pointer, and when it grows it moves
  // pointers, not the elements.
  Element& ref = *element;
  markers.push_back(std::move(element));
  return ref;
}

}  // namespace

std::vector<std::unique_ptr<GraphicElement>> GraphicPoint::makeMarkers(unsigned markerCode,
                                                                       const Point2D& devicePosition,
                                                                       const GraphicStyle& style) {
  std::vector<std::unique_ptr<GraphicElement>> markers;
  // At size 7 around (100, 50), left and right are (93, 50) and (107, 50), and the square runs
  // from (93, 43) to (107, 57). A code of 9 gives three elements, the circle and the two lines of
  // the plus; a code of 0 gives an empty list.
  const double s = markerSize;
  const double x = devicePosition.getX();
  const double y = devicePosition.getY();
  const Point2D left(x - s, y);
  const Point2D right(x + s, y);
  const Point2D squareMin(x - s, y - s);
  const Point2D squareMax(x + s, y + s);

  if (markerCode & circle) add(markers, std::make_unique<GraphicCircle>(s, devicePosition, style));
  if (markerCode & square) add(markers, std::make_unique<GraphicRectangle>(squareMin, squareMax, style));
  if (markerCode & dot) {
    // setFlags() replaces all the flags, so the dot becomes filled and stays in device
    // coordinates.
    add(markers, std::make_unique<GraphicCircle>(s / 2.0, devicePosition, style)).setFlags(filled);
  }
  if (markerCode & plus) {
    add(markers, std::make_unique<GraphicLine>(left, right, style));
    add(markers, std::make_unique<GraphicLine>(left, right, style)).rotate(HALF_PI, devicePosition);
  }
  if (markerCode & cross) {
    // Turning about the centre keeps the arm length at s, so at size 7 the ends lie about 4.9 away
    // along each axis.
    add(markers, std::make_unique<GraphicLine>(left, right, style)).rotate(QUARTER_PI, devicePosition);
    add(markers, std::make_unique<GraphicLine>(left, right, style))
        .rotate(QUARTER_PI + HALF_PI, devicePosition);
  }
  if (markerCode & tick)
    add(markers, std::make_unique<GraphicLine>(devicePosition, Point2D(x, y - s), style));
  // The corners of the turned square reach s times the square root of 2 from the centre, about 9.9
  // at size 7.
  if (markerCode & diamond) {
    add(markers, std::make_unique<GraphicRectangle>(squareMin, squareMax, style))
        .rotate(QUARTER_PI, devicePosition);
  }
  return markers;
}
