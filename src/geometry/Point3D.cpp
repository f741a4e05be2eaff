/*
 * Derives midpoints, distances and a one-point bounding box from the three stored coordinates.
 */
#include "geometry/Point3D.h"

#include <cmath>

#include "geometry/BoundingBox3D.h"

Point3D Point3D::midpoint(const Point3D& other) const {
  return Point3D((x_ + other.x_) / 2.0, (y_ + other.y_) / 2.0, (z_ + other.z_) / 2.0);
}

double Point3D::distanceTo(const Point3D& other) const {
  return std::sqrt(squaredDistanceTo(other));
}

// Leaves out the square root: (0, 0, 0) to (2, 3, 6) gives 49, from which distanceTo gets 7.
double Point3D::squaredDistanceTo(const Point3D& other) const {
  const double dx = other.x_ - x_;
  const double dy = other.y_ - y_;
  const double dz = other.z_ - z_;
  return dx * dx + dy * dy + dz * dz;
}

BoundingBox3D Point3D::getBoundingBox() const {
  return BoundingBox3D(*this, *this);
}
