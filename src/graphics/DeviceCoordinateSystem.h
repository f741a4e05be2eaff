#pragma once

#include "geometry/Point2D.h"

// The mapping between world coordinates (the model's units, y up) and device coordinates (pixels
// of the view's canvas, y down): an x and a y scale in pixels per world unit, the world point
// shown at the device origin, and that device origin.
//
// Screen points anchored to a window corner (legends, labels) do not go through the scales; the
// static corner helpers below convert them, given the corner's device origin.
class DeviceCoordinateSystem {
 public:
  DeviceCoordinateSystem() = default;
  DeviceCoordinateSystem(const DeviceCoordinateSystem&) = default;
  DeviceCoordinateSystem& operator=(const DeviceCoordinateSystem&) = default;
  virtual ~DeviceCoordinateSystem() = default;

  Point2D toDevice(const Point2D& world) const;
  Point2D toWorld(const Point2D& device) const;

  double getXScale() const { return xNumerator_ / xDenominator_; }
  double getYScale() const { return yNumerator_ / yDenominator_; }
  // A scale that is not greater than 0 (or not a number) is ignored.
  void setXScale(double scale);
  void setYScale(double scale);
  void setScale(double scale);
  void setScales(double xScale, double yScale);
  // Multiplies each scale by its factor; an axis whose product is not positive keeps its scale.
  void zoomBy(double xFactor, double yFactor);
  void zoomBy(double factor) { zoomBy(factor, factor); }

  Point2D getWorldOrigin() const { return worldOrigin_; }
  Point2D getDeviceOrigin() const { return deviceOrigin_; }
  void setWorldOrigin(const Point2D& origin);
  void setDeviceOrigin(const Point2D& origin);

  // All six fields exactly, the scales as stored numerator and denominator pairs.
  bool operator==(const DeviceCoordinateSystem& other) const;
  bool operator!=(const DeviceCoordinateSystem& other) const { return !(*this == other); }

  // Window corners: 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right; any other value
  // means the point already is a device point. cornerToDevice takes a point measured from the
  // corner to the canvas, deviceToCorner the other way; cornerOrigin comes from cornerOrigin().
  static Point2D cornerToDevice(const Point2D& p, const Point2D& cornerOrigin, int corner);
  static Point2D deviceToCorner(const Point2D& p, const Point2D& cornerOrigin, int corner);
  // The corner origin that cornerToDevice and deviceToCorner expect, from the window's scroll
  // position (negative when the canvas is centred in a larger window) and its client size:
  // (-sx, -sy), (W + sx, -sy), (-sx, H + sy), (W + sx, H + sy) for corners 1 to 4, (0, 0)
  // otherwise.
  static Point2D cornerOrigin(int corner, const Point2D& scrollPosition, double clientWidth,
                              double clientHeight);
  // Screen point of a corner to device point, and back, in one call.
  static Point2D screenToDevice(const Point2D& p, int corner, const Point2D& scrollPosition,
                                double clientWidth, double clientHeight);
  static Point2D deviceToScreen(const Point2D& p, int corner, const Point2D& scrollPosition,
                                double clientWidth, double clientHeight);

 private:
  double xNumerator_ = 1.0;
  double yNumerator_ = 1.0;
  double xDenominator_ = 1.0;
  double yDenominator_ = 1.0;
  Point2D worldOrigin_;
  Point2D deviceOrigin_;
};
