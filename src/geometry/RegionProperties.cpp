/*
 * Transforms section properties in place, by rotation or by change of sign.
 */
#include "geometry/RegionProperties.h"

#include <cmath>

void RegionProperties::rotateAxes(double angle) {
  const double c = std::cos(2.0 * angle);
  const double s = std::sin(2.0 * angle);
  const double mean = (Ix + Iy) / 2.0;
  const double half = (Ix - Iy) / 2.0;
  // All three results go to locals first, because each formula needs the old moments. Ix = 36, Iy
  // = 4, Ixy = 0 turned by π/4 become 20, 20 and -16.
  const double ix = mean + half * c + Ixy * s;
  const double iy = mean - half * c - Ixy * s;
  const double ixy = (Iy - Ix) / 2.0 * s + Ixy * c;
  Ix = ix;
  Iy = iy;
  Ixy = ixy;
}

void RegionProperties::negate() {
  area = -area;
  Ix = -Ix;
  Iy = -Iy;
  Ixy = -Ixy;
  polarMoment = -polarMoment;
}
