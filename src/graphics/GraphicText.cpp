/*
 * Draws one text element and answers geometry questions about it by asking the device for its
 * measured box on each call. Containment, distance, bounding box and grips all start from
 * getTextBox(), so changes to text, style, offset or alignment need no refresh here. The base
 * class works on this object's own position_, whose address both constructors pass to it.
 */
#include "graphics/GraphicText.h"

#include <cmath>
#include <limits>

#include "geometry/GeometryMath.h"
#include "geometry/Rectangle2D.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/ScreenDevice.h"

// The base receives the address of position_ before that member is constructed, so it must not
// read the point during construction.
GraphicText::GraphicText(const std::string& text, const Point2D& position, int pointSize, int typeface,
                         int weight, int horizontalAlignment, int verticalAlignment,
                         const GraphicStyle& style, GraphicLayer* layer)
    : GraphicElement(&position_, kGripCount, layer, style),
      text_(text),
      position_(position),
      textStyle_(4, 9, 0, 0),
      horizontalAlignment_(horizontalAlignment),
      verticalAlignment_(verticalAlignment),
      backgroundColor_(Color::white) {
  // The three setters replace the placeholder typeface, size and weight; only the zero flags and
  // angle remain from the initialiser.
  textStyle_.setTypeface(typeface);
  textStyle_.setPointSize(pointSize);
  textStyle_.setWeight(weight);
}

// The base is tied to the copy's own position_, not the source's; copyBase() then brings over base
// state.
GraphicText::GraphicText(const GraphicText& other)
    : GraphicElement(&position_),
      text_(other.text_),
      position_(other.position_),
      textStyle_(other.textStyle_),
      horizontalAlignment_(other.horizontalAlignment_),
      verticalAlignment_(other.verticalAlignment_),
      transparent_(other.transparent_),
      backgroundColor_(other.backgroundColor_),
      offset_(other.offset_) {
  copyBase(other);
}

bool GraphicText::containsPoint(const Point2D& p) const {
  ScreenDevice* device = getDevice();
  return device && device->getTextBox(*this).contains(p);
}

double GraphicText::distanceTo(const Point2D& p) const {
  ScreenDevice* device = getDevice();
  if (!device) return std::numeric_limits<double>::infinity();
  return device->getTextBox(*this).distanceTo(p);
}

BoundingBox2D GraphicText::getBoundingBox() const {
  ScreenDevice* device = getDevice();
  if (!device) return BoundingBox2D();
  return device->getTextBox(*this).getBoundingBox();
}

std::unique_ptr<GraphicElement> GraphicText::clone() const {
  return std::make_unique<GraphicText>(*this);
}

std::vector<Point2D> GraphicText::getGripPoints() const {
  ScreenDevice* device = getDevice();
  // A changed grip count, disabled grips or a missing device each give an empty list.
  if (getGripCount() != kGripCount || !areGripsEnabled() || !device) return {};
  return GraphicRectangle::gripPointsOf(device->getTextBox(*this));
}

void GraphicText::render(const GraphicStyle& style) const {
  if (getDevice()) getDevice()->drawText(*this, style);
}

void GraphicText::setAngle(double degrees) {
  if (!std::isfinite(degrees)) return;
  // fmod in degrees keeps whole-degree angles exact and never loops, however large the value.
  double normalised = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input: -450 leaves -90, which becomes 270.
  if (normalised < 0.0) normalised += 360.0;
  if (normalised >= 360.0) normalised = 0.0;  // a tiny negative remainder rounds up to 360
  textStyle_.setAngle(normalised * DEG_TO_RAD);
}
