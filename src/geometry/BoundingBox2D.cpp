#include "geometry/BoundingBox2D.h"

#include <algorithm>

BoundingBox2D::BoundingBox2D(const Point2D& a, const Point2D& b) : Range<Point2D>(a, b) {
  // The range may have put the points in either order; the box rules sort each coordinate.
  extend(a);
  extend(b);
}

bool BoundingBox2D::contains(const Point2D& p) const {
  if (hasMin_ && (min_.getX() > p.getX() || min_.getY() > p.getY())) {
    return false;
  }
  if (hasMax_ && (p.getX() > max_.getX() || p.getY() > max_.getY())) {
    return false;
  }
  return true;
}

void BoundingBox2D::extend(const Point2D& p) {
  if (!hasMin_) {
    min_ = p;
    hasMin_ = true;
  } else {
    if (min_.getX() > p.getX()) {
      min_.setX(p.getX());
    }
    if (min_.getY() > p.getY()) {
      min_.setY(p.getY());
    }
  }
  if (!hasMax_) {
    max_ = p;
    hasMax_ = true;
  } else {
    if (max_.getX() < p.getX()) {
      max_.setX(p.getX());
    }
    if (max_.getY() < p.getY()) {
      max_.setY(p.getY());
    }
  }
}

void BoundingBox2D::clamp(Point2D& p) const {
  // Clamping by distance from the origin would leave points beside the box untouched.
  if (hasMin_) {
    p.setX(std::max(p.getX(), min_.getX()));
    p.setY(std::max(p.getY(), min_.getY()));
  }
  if (hasMax_) {
    p.setX(std::min(p.getX(), max_.getX()));
    p.setY(std::min(p.getY(), max_.getY()));
  }
}
