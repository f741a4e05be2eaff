#include "geometry/BoundingBox3D.h"

#include <algorithm>

BoundingBox3D::BoundingBox3D(const Point3D& a, const Point3D& b) : Range<Point3D>(a, b) {
  // The range may have put the points in either order; the box rules sort each coordinate.
  extend(a);
  extend(b);
}

bool BoundingBox3D::contains(const Point3D& p) const {
  if (hasMin_ && (min_.getX() > p.getX() || min_.getY() > p.getY() || min_.getZ() > p.getZ())) {
    return false;
  }
  if (hasMax_ && (p.getX() > max_.getX() || p.getY() > max_.getY() || p.getZ() > max_.getZ())) {
    return false;
  }
  return true;
}

void BoundingBox3D::extend(const Point3D& p) {
  if (!hasMin_) {
    min_ = p;
    hasMin_ = true;
  } else {
    if (min_.getX() > p.getX()) min_.setX(p.getX());
    if (min_.getY() > p.getY()) min_.setY(p.getY());
    if (min_.getZ() > p.getZ()) min_.setZ(p.getZ());
  }
  if (!hasMax_) {
    max_ = p;
    hasMax_ = true;
  } else {
    if (max_.getX() < p.getX()) max_.setX(p.getX());
    if (max_.getY() < p.getY()) max_.setY(p.getY());
    if (max_.getZ() < p.getZ()) max_.setZ(p.getZ());
  }
}

void BoundingBox3D::clamp(Point3D& p) const {
  // Clamping by distance from the origin would leave points beside the box untouched.
  if (hasMin_) {
    p.setX(std::max(p.getX(), min_.getX()));
    p.setY(std::max(p.getY(), min_.getY()));
    p.setZ(std::max(p.getZ(), min_.getZ()));
  }
  if (hasMax_) {
    p.setX(std::min(p.getX(), max_.getX()));
    p.setY(std::min(p.getY(), max_.getY()));
    p.setZ(std::min(p.getZ(), max_.getZ()));
  }
}
