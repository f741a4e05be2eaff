#pragma once

#include "geometry/Point2D.h"

// Section properties of a plane region. The second moments are taken about the horizontal and
// vertical axes through the centroid.
struct RegionProperties {
  Point2D centroid;
  double perimeter = 0.0;
  double area = 0.0;
  double Ix = 0.0;   // integral of (y - cy)^2
  double Iy = 0.0;   // integral of (x - cx)^2
  double Ixy = 0.0;  // integral of (x - cx)(y - cy)
  double polarMoment = 0.0;

  // The moments of the region turned counter-clockwise by the angle (radians), about the same
  // fixed axes through the centroid.
  void rotateAxes(double angle);
  // Changes the sign of the area and of every moment; centroid and perimeter stay.
  void negate();
};
