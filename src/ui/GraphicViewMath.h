#pragma once

#include "geometry/Point2D.h"

class BoundingBox2D;
class DeviceCoordinateSystem;

// The number side of the scrolling, zooming graphic view: the canvas around the drawing's
// extents, the scale that fits them into the window, where the world origin goes so a canvas is
// centred on a point, and the scroll position that centres a world point. No window code is
// needed for any of it; the view applies the results to its scroll bars.

// The canvas around world extents, in pixels of the coordinate system's scale: the extents plus
// a margin on every side (a fraction of their width or height), whole pixels rounded half away
// from zero. corner is the device point of the canvas's top-left, centre the extents' middle.
// Empty extents give an empty canvas at (0, 0).
struct CanvasExtent {
  double width = 0.0;
  double height = 0.0;
  Point2D corner;
  Point2D centre;
};
CanvasExtent canvasExtentOf(const BoundingBox2D& extents, const DeviceCoordinateSystem& system,
                            double xMargin, double yMargin);

// A canvas length as an int: lengths past the int range give its largest value, which every
// canvas check refuses, rather than overflowing the conversion.
int canvasLength(double length);

// The scale at which extents of width x height with the margins fill a client of clientWidth x
// clientHeight on the tighter axis, never below 0.00001; not finite (infinity or NaN) when the
// extents have no size, so there is no scale to fit.
double fitScale(double clientWidth, double clientHeight, double width, double height, double xMargin,
                double yMargin);

// The world origin (top-left of the canvas) that centres a canvas of width x height pixels on the
// world point centre, at the system's scales.
Point2D centredWorldOrigin(int width, int height, const Point2D& centre,
                           const DeviceCoordinateSystem& system);

// Whether a canvas of width x height lies strictly inside the allowed range on both axes.
bool isCanvasSizeAllowed(double width, double height, int minimum, int maximum);

// The zoom factor that makes a window of the client from (x1, y1) to (x2, y2) fill the client on
// the tighter axis.
double zoomWindowFactor(int clientWidth, int clientHeight, int x1, int y1, int x2, int y2);

// The scroll position (x, y) that puts the world point in the middle of the client.
Point2D scrollCentring(const Point2D& world, const DeviceCoordinateSystem& system, int clientWidth,
                       int clientHeight);
