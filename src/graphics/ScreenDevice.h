#pragma once

#include "geometry/Point2D.h"
#include "geometry/Rectangle2D.h"
#include "graphics/DeviceCoordinateSystem.h"

class GraphicCircle;
class GraphicElement;
class GraphicLine;
class GraphicPoint;
class GraphicRectangle;
class GraphicStyle;
class GraphicText;

// The abstract drawing device of a graphic view: it owns the view's world-to-device mapping and
// draws each kind of graphic element. Elements hold a non-owning pointer to it and call the one
// draw operation made for their kind with the style they resolved for this drawing (selection
// and highlight colours already applied); the device keeps no reference to them.
//
// A point handed to the device is a world point when `world` is true, otherwise a screen point
// measured from the window corner `corner` (1 top-left, 2 top-right, 3 bottom-left,
// 4 bottom-right; any other value: already a device point).
class ScreenDevice {
 public:
  ScreenDevice() = default;
  ScreenDevice(const ScreenDevice&) = delete;
  ScreenDevice& operator=(const ScreenDevice&) = delete;
  virtual ~ScreenDevice();

  // World points through the coordinate system, screen points through their window corner
  // (DeviceCoordinateSystem::cornerToDevice with the window's corner origin).
  virtual Point2D toDevice(const Point2D& p, bool world, int corner) const = 0;
  virtual Point2D toWorld(const Point2D& d, bool world, int corner) const = 0;

  // Outline of a circular-arc element's arc. No element kind of the engine has one yet.
  virtual void drawArc(const GraphicElement& element, const GraphicStyle& style) = 0;
  // Outline of the circle, filled when the element's flag 1 is set.
  virtual void drawCircle(const GraphicCircle& element, const GraphicStyle& style) = 0;
  // A straight line from the segment's start to its end.
  virtual void drawLine(const GraphicLine& element, const GraphicStyle& style) = 0;
  // The four edges corner 0-1, 1-2, 2-3, 3-0.
  virtual void drawRectangle(const GraphicRectangle& element, const GraphicStyle& style) = 0;
  // The markers of the point's marker code (see GraphicPoint::makeMarkers).
  virtual void drawPoint(const GraphicPoint& element, const GraphicStyle& style) = 0;
  // The closed outline of an element whose geometry is a Polygon2D; nothing for no vertices.
  virtual void drawPolygon(const GraphicElement& element, const GraphicStyle& style) = 0;
  virtual void drawText(const GraphicText& element, const GraphicStyle& style) = 0;
  // The box the text occupies, in the element's own coordinates (world units for world
  // elements, pixels from its corner otherwise). An empty rectangle when it cannot be measured.
  virtual Rectangle2D getTextBox(const GraphicText& element) = 0;
  // A bitmap placed like a text box. No element kind of the engine carries a bitmap yet.
  virtual void drawBitmap(const GraphicElement& element) = 0;
  virtual Rectangle2D getBitmapBox(const GraphicElement& element) = 0;

  // The view changes the mapping in place (fit, zoom) and copies it into its zoom history.
  DeviceCoordinateSystem& getCoordinateSystem() { return coordinateSystem_; }
  const DeviceCoordinateSystem& getCoordinateSystem() const { return coordinateSystem_; }
  void setCoordinateSystem(const DeviceCoordinateSystem& system) { coordinateSystem_ = system; }

 private:
  DeviceCoordinateSystem coordinateSystem_;
};
