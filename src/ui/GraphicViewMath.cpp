/*
 * Turns world extents, scales and client sizes into the numbers a scrolling view needs, and keeps
 * no state between calls. Functions that take a coordinate system use its scale and origin as they
 * are at the call, so results go stale when either changes. World y grows upward and device y
 * downward, which is why the top edge pairs with the largest world y.
 */
#include "ui/GraphicViewMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/Math.h"
#include "geometry/BoundingBox2D.h"
#include "geometry/GeometryMath.h"
#include "graphics/DeviceCoordinateSystem.h"

CanvasExtent canvasExtentOf(const BoundingBox2D& extents, const DeviceCoordinateSystem& system,
                            double xMargin, double yMargin) {
  CanvasExtent canvas;
  if (!extents.hasMin() || !extents.hasMax()) return canvas;
  const double w = extents.getMax().getX() - extents.getMin().getX();
  const double h = extents.getMax().getY() - extents.getMin().getY();
  canvas.centre = extents.getMin().midpoint(extents.getMax());
  const double mx = w * xMargin;
  const double my = h * yMargin;
  const Point2D d = system.toDevice(Point2D(extents.getMin().getX() - mx, extents.getMax().getY() + my));
  canvas.corner = Point2D(roundToInt(d.getX()), roundToInt(d.getY()));
  canvas.width = roundToMultiple(std::fabs((w + 2 * mx) * system.getXScale()), 1.0);
  canvas.height = roundToMultiple(std::fabs((h + 2 * my) * system.getYScale()), 1.0);
  return canvas;
}

int canvasLength(double length) {
  // The negated comparison sends NaN to INT_MAX as well; casting NaN or an oversized double to int
  // is undefined.
  return !(length < static_cast<double>(INT_MAX)) ? INT_MAX : static_cast<int>(length);
}

double fitScale(double clientWidth, double clientHeight, double width, double height, double xMargin,
                double yMargin) {
  const double sx = clientWidth / (width + 2 * width * xMargin);
  const double sy = clientHeight / (height + 2 * height * yMargin);
  // A client of 800 x 600 and extents of 100 x 100 with margins of 0.05 give 800 / 110 = 7.27 and
  // 600 / 110 = 5.45, so 5.45 is taken.
  const double s = sy < sx ? sy : sx;
  if (!std::isfinite(s)) return s;
  return s < 0.00001 ? 0.00001 : s;
}

Point2D centredWorldOrigin(int width, int height, const Point2D& centre,
                           const DeviceCoordinateSystem& system) {
  return Point2D(centre.getX() - std::fabs(width / system.getXScale()) * 0.5,
                 centre.getY() + std::fabs(height / system.getYScale()) * 0.5);
}

bool isCanvasSizeAllowed(double width, double height, int minimum, int maximum) {
  return width > minimum && width < maximum && height > minimum && height < maximum;
}

double zoomWindowFactor(int clientWidth, int clientHeight, int x1, int y1, int x2, int y2) {
  // The cast makes a band without width divide to infinity instead of dividing integers by zero;
  // the minimum then takes the other axis.
  const double fx = static_cast<double>(clientWidth) / std::abs(x1 - x2);
  const double fy = static_cast<double>(clientHeight) / std::abs(y1 - y2);
  return std::min(fx, fy);
}

Point2D scrollCentring(const Point2D& world, const DeviceCoordinateSystem& system, int clientWidth,
                       int clientHeight) {
  const Point2D d = system.toDevice(world);
  return Point2D(roundToInt(d.getX()) - clientWidth / 2, roundToInt(d.getY()) - clientHeight / 2);
}
