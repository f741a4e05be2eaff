/*
 * Converts points between world, device and corner-anchored screen coordinates. World points pass
 * through two origins and a scale for each axis, with y flipped. Screen points use only a corner
 * origin and a pair of signs, so zooming does not affect them. The scale setters accept nothing
 * but positive values, which keeps the divisions in both directions away from zero.
 */
#include "graphics/DeviceCoordinateSystem.h"

namespace {

struct CornerSigns {
  double x;
  double y;
};

// The signs mirror x at the right-hand corners and y at the bottom ones. Each is its own inverse,
// so one table serves both directions.
CornerSigns signsOf(int corner) {
  switch (corner) {
    case 2:
      return {-1.0, 1.0};
    case 3:
      return {1.0, -1.0};
    case 4:
      return {-1.0, -1.0};
    default:
      return {1.0, 1.0};
  }
}

}  // namespace

Point2D DeviceCoordinateSystem::toDevice(const Point2D& world) const {
  // With scale 2, world origin (10, 20) and device origin (0, 100), world (15, 30) maps to device
  // (10, 80); toWorld takes it back.
  const double dx =
      deviceOrigin_.getX() + (world.getX() - worldOrigin_.getX()) * (xNumerator_ / xDenominator_);
  // Minus: the world's y grows upwards, the device's downwards.
  const double dy =
      deviceOrigin_.getY() - (world.getY() - worldOrigin_.getY()) * (yNumerator_ / yDenominator_);
  return Point2D(dx, dy);
}

Point2D DeviceCoordinateSystem::toWorld(const Point2D& device) const {
  const double x =
      worldOrigin_.getX() + (device.getX() - deviceOrigin_.getX()) * (xDenominator_ / xNumerator_);
  const double y =
      worldOrigin_.getY() - (device.getY() - deviceOrigin_.getY()) * (yDenominator_ / yNumerator_);
  return Point2D(x, y);
}

void DeviceCoordinateSystem::setXScale(double scale) {
  // The comparison is also false for NaN. Resetting the denominator to 1 makes the numerator alone
  // the scale.
  if (scale > 0.0) {
    xNumerator_ = scale;
    xDenominator_ = 1.0;
  }
}

void DeviceCoordinateSystem::setYScale(double scale) {
  if (scale > 0.0) {
    yNumerator_ = scale;
    yDenominator_ = 1.0;
  }
}

void DeviceCoordinateSystem::setScale(double scale) {
  setXScale(scale);
  setYScale(scale);
}

void DeviceCoordinateSystem::setScales(double xScale, double yScale) {
  setXScale(xScale);
  setYScale(yScale);
}

void DeviceCoordinateSystem::zoomBy(double xFactor, double yFactor) {
  // Returns early only when neither factor is positive. Otherwise the setters decide for each
  // axis: factors 2 and 0 double the x scale and leave y alone. The origins do not move, so the
  // world origin stays at its device position.
  if (!(xFactor > 0.0) && !(yFactor > 0.0)) return;
  setXScale(xFactor * getXScale());
  setYScale(yFactor * getYScale());
}

void DeviceCoordinateSystem::setWorldOrigin(const Point2D& origin) {
  worldOrigin_.setX(origin.getX());
  worldOrigin_.setY(origin.getY());
}

void DeviceCoordinateSystem::setDeviceOrigin(const Point2D& origin) {
  deviceOrigin_.setX(origin.getX());
  deviceOrigin_.setY(origin.getY());
}

bool DeviceCoordinateSystem::operator==(const DeviceCoordinateSystem& other) const {
  return xNumerator_ == other.xNumerator_ && yNumerator_ == other.yNumerator_ &&
         xDenominator_ == other.xDenominator_ && yDenominator_ == other.yDenominator_ &&
         worldOrigin_.getX() == other.worldOrigin_.getX() &&
         worldOrigin_.getY() == other.worldOrigin_.getY() &&
         deviceOrigin_.getX() == other.deviceOrigin_.getX() &&
         deviceOrigin_.getY() == other.deviceOrigin_.getY();
}

Point2D DeviceCoordinateSystem::cornerToDevice(const Point2D& p, const Point2D& cornerOrigin, int corner) {
  const CornerSigns s = signsOf(corner);
  return Point2D((p.getX() - cornerOrigin.getX()) * s.x, (p.getY() - cornerOrigin.getY()) * s.y);
}

Point2D DeviceCoordinateSystem::deviceToCorner(const Point2D& p, const Point2D& cornerOrigin, int corner) {
  const CornerSigns s = signsOf(corner);
  return Point2D(cornerOrigin.getX() + p.getX() * s.x, cornerOrigin.getY() + p.getY() * s.y);
}

Point2D DeviceCoordinateSystem::cornerOrigin(int corner, const Point2D& scrollPosition, double clientWidth,
                                             double clientHeight) {
  // The result is the canvas origin measured from the chosen corner along the window's axes, hence
  // the opposite scroll signs at the far edges.
  const double sx = scrollPosition.getX();
  const double sy = scrollPosition.getY();
  switch (corner) {
    case 1:
      return Point2D(-sx, -sy);
    case 2:
      return Point2D(clientWidth + sx, -sy);
    case 3:
      return Point2D(-sx, clientHeight + sy);
    case 4:
      return Point2D(clientWidth + sx, clientHeight + sy);
    default:
      return Point2D(0.0, 0.0);
  }
}

Point2D DeviceCoordinateSystem::screenToDevice(const Point2D& p, int corner, const Point2D& scrollPosition,
                                               double clientWidth, double clientHeight) {
  // For corner 2, scroll (50, 0) and client width 800, the corner origin is (850, 0) and screen
  // point (10, 10) becomes device (840, 10). The same corner, scroll and size must be passed to
  // deviceToScreen to get it back.
  return cornerToDevice(p, cornerOrigin(corner, scrollPosition, clientWidth, clientHeight), corner);
}

Point2D DeviceCoordinateSystem::deviceToScreen(const Point2D& p, int corner, const Point2D& scrollPosition,
                                               double clientWidth, double clientHeight) {
  return deviceToCorner(p, cornerOrigin(corner, scrollPosition, clientWidth, clientHeight), corner);
}
