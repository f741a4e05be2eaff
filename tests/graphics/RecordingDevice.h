#pragma once

#include <string>
#include <vector>

#include "geometry/Rectangle2D.h"
#include "graphics/DeviceCoordinateSystem.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicElement.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/GraphicStyle.h"
#include "graphics/GraphicText.h"
#include "graphics/ScreenDevice.h"

// A screen device without a window: it records every draw call with the element, the style and
// the element's points in device coordinates, and measures text with fixed metrics. Screen
// points go through a pretend window of clientWidth x clientHeight scrolled by `scroll`.
class RecordingDevice : public ScreenDevice {
 public:
  struct Call {
    std::string kind;  // "arc", "circle", "line", "rectangle", "point", "polygon", "text", "bitmap"
    // Only for identity checks: temporary elements (grips, markers) are gone after their draw.
    const GraphicElement* element;
    GraphicStyle style;
    std::vector<Point2D> points;  // device coordinates: line ends, rectangle corners, circle centre...
    bool world;                   // the element's world-coordinates flag at the time of the call
    int anchor;
  };

  Point2D scroll{0.0, 0.0};
  double clientWidth = 400.0;
  double clientHeight = 300.0;
  // Text metrics in pixels: every character is charWidth wide, a line lineHeight high.
  double charWidth = 6.0;
  double lineHeight = 10.0;
  // Draw the markers of point elements as temporary elements, as a real device does.
  bool drawMarkers = true;

  std::vector<Call> calls;

  Point2D toDevice(const Point2D& p, bool world, int corner) const override {
    if (world) return getCoordinateSystem().toDevice(p);
    return DeviceCoordinateSystem::screenToDevice(p, corner, scroll, clientWidth, clientHeight);
  }

  Point2D toWorld(const Point2D& d, bool world, int corner) const override {
    if (world) return getCoordinateSystem().toWorld(d);
    return DeviceCoordinateSystem::deviceToScreen(d, corner, scroll, clientWidth, clientHeight);
  }

  void drawArc(const GraphicElement& element, const GraphicStyle& style) override {
    record("arc", element, style, {});
  }

  void drawCircle(const GraphicCircle& element, const GraphicStyle& style) override {
    record("circle", element, style, {map(element, element.getCircle().getCentre())});
  }

  void drawLine(const GraphicLine& element, const GraphicStyle& style) override {
    record("line", element, style,
           {map(element, element.getSegment().getStart()), map(element, element.getSegment().getEnd())});
  }

  void drawRectangle(const GraphicRectangle& element, const GraphicStyle& style) override {
    std::vector<Point2D> corners;
    for (unsigned i = 0; i < 4; ++i) corners.push_back(map(element, element.getRectangle().getVertex(i)));
    record("rectangle", element, style, corners);
  }

  void drawPoint(const GraphicPoint& element, const GraphicStyle& style) override {
    const Point2D position = map(element, element.getPosition());
    record("point", element, style, {position});
    if (!drawMarkers) return;
    for (const auto& marker : GraphicPoint::makeMarkers(element.getMarker().getBits(), position, style)) {
      marker->setDevice(this);
      marker->draw();
    }
  }

  void drawPolygon(const GraphicElement& element, const GraphicStyle& style) override {
    record("polygon", element, style, {});
  }

  void drawText(const GraphicText& element, const GraphicStyle& style) override {
    record("text", element, style, {map(element, element.getReferencePoint())});
  }

  // The box of the text at its reference point, laid out like a real device does: from the
  // reference point the box's far corner is (+w, -h) for world texts and corner 3, (+w, +h) for
  // corners 0 and 1, (-w, +h) for corner 2 and (-w, -h) for corner 4, so with alignments 0 the
  // text hangs below and to the right of it on the screen; the alignments then shift the box.
  Rectangle2D getTextBox(const GraphicText& element) override {
    double w = charWidth * static_cast<double>(element.getText().size());
    double h = lineHeight;
    const bool world = element.isWorld();
    const int corner = world ? 3 : element.getAnchor();
    if (world) {
      const double perPixel = 1.0 / getCoordinateSystem().getYScale();
      w *= perPixel;
      h *= perPixel;
    }
    const Point2D p = element.getReferencePoint();
    const bool growsLeft = corner == 2 || corner == 4;
    const bool farCornerBelow = corner == 3 || corner == 4;
    const Point2D opposite = p.offsetBy(growsLeft ? -w : w, farCornerBelow ? -h : h);
    const double hs = element.getHorizontalAlignment() == 1   ? 0.5
                      : element.getHorizontalAlignment() == 2 ? 1.0
                                                              : 0.0;
    const double vs = element.getVerticalAlignment() == 1   ? 0.5
                      : element.getVerticalAlignment() == 2 ? 1.0
                                                            : 0.0;
    const double dx = (growsLeft ? w : -w) * hs;
    const double dy = (corner == 1 || corner == 2 ? -h : h) * vs;
    Rectangle2D box(p, opposite);
    box.translate(dx, dy);
    if (element.getTextStyle().getAngle() != 0.0) box.rotate(element.getTextStyle().getAngle(), p);
    return box;
  }

  void drawBitmap(const GraphicElement& element) override { record("bitmap", element, GraphicStyle(), {}); }
  Rectangle2D getBitmapBox(const GraphicElement& /*element*/) override {
    return Rectangle2D(0, 0, Point2D(), 0);
  }

  int count(const std::string& kind) const {
    int n = 0;
    for (const Call& call : calls) n += call.kind == kind ? 1 : 0;
    return n;
  }

  std::vector<const Call*> callsOf(const std::string& kind) const {
    std::vector<const Call*> found;
    for (const Call& call : calls) {
      if (call.kind == kind) found.push_back(&call);
    }
    return found;
  }

 private:
  Point2D map(const GraphicElement& element, const Point2D& p) const {
    return toDevice(p, element.isWorld(), element.getAnchor());
  }

  void record(const char* kind, const GraphicElement& element, const GraphicStyle& style,
              std::vector<Point2D> points) {
    calls.push_back(Call{kind, &element, style, std::move(points), element.isWorld(), element.getAnchor()});
  }
};
