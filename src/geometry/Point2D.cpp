/*
 * Computes directions, distances and transformed positions from a point's two coordinates. scaled
 * and rotated return new points, and scale and rotate write those results back, while translate
 * changes the coordinates directly. Angles pass through normalizeAngle before their sine and
 * cosine are taken, so an infinite or NaN angle throws std::domain_error there.
 */
#include "geometry/Point2D.h"

#include <cmath>

#include "core/Math.h"
#include "geometry/BoundingBox2D.h"
#include "geometry/GeometryMath.h"

double Point2D::directionTo(const Point2D& other) const {
  const double dx = other.x_ - x_;
  const double dy = other.y_ - y_;
  // Sloping and horizontal directions go through atan2; vertical ones get the constants below, and
  // coincident points get 0.
  if (dx != 0.0) {
    double angle = std::atan2(dy, dx);
    // atan2 answers in [-π, π]: for dx 1 and dy -1 it gives -π/4, which becomes 7π/4.
    if (angle < 0.0) {
      angle += TWO_PI;
      // A direction just below 0 rounds up to 2π, which is the direction 0.
      if (angle >= TWO_PI) {
        angle = 0.0;
      }
    }
    return angle;
  }
  if (dy > 0.0) {
    return HALF_PI;
  }
  if (dy < 0.0) {
    return THREE_HALVES_PI;
  }
  return 0.0;
}

double Point2D::distanceTo(const Point2D& other) const {
  return hypotenuse(other.x_ - x_, other.y_ - y_);
}

double Point2D::squaredDistanceTo(const Point2D& other) const {
  const double dx = other.x_ - x_;
  const double dy = other.y_ - y_;
  return dx * dx + dy * dy;
}

Point2D Point2D::polarPoint(double distance, double angle) const {
  const double a = normalizeAngle(angle);
  return Point2D(x_ + distance * std::cos(a), y_ + distance * std::sin(a));
}

Point2D Point2D::midpoint(const Point2D& other) const {
  return Point2D((x_ + other.x_) / 2.0, (y_ + other.y_) / 2.0);
}

Point2D Point2D::scaled(double factor, const Point2D& centre) const {
  if (centre == ORIGIN) {
    return Point2D(factor * x_, factor * y_);
  }
  // A point at the centre stays exactly where it is, with no rounding.
  if (*this == centre) {
    return *this;
  }
  return Point2D(centre.x_ + factor * (x_ - centre.x_), centre.y_ + factor * (y_ - centre.y_));
}

Point2D Point2D::rotated(double angle, const Point2D& centre) const {
  // Answered before the angle is normalised, so a point at the centre does not throw even for an
  // infinite angle.
  if (angle == 0.0 || *this == centre) {
    return *this;
  }
  const double a = normalizeAngle(angle);
  const double dx = x_ - centre.x_;
  const double dy = y_ - centre.y_;
  const double c = std::cos(a);
  const double s = std::sin(a);
  return Point2D(centre.x_ + dx * c - dy * s, centre.y_ + dy * c + dx * s);
}

BoundingBox2D Point2D::getBoundingBox() const {
  return BoundingBox2D(*this, *this);
}

void Point2D::translate(const Point2D& offset) {
  x_ += offset.x_;
  y_ += offset.y_;
}

void Point2D::translate(double dx, double dy) {
  x_ += dx;
  y_ += dy;
}

void Point2D::scale(double factor, const Point2D& centre) {
  const Point2D result = scaled(factor, centre);
  x_ = result.x_;
  y_ = result.y_;
}

void Point2D::rotate(double angle, const Point2D& centre) {
  if (angle == 0.0 || *this == centre) {
    return;
  }
  // Each new coordinate depends on both old ones, so the pair is computed before either is
  // overwritten.
  const Point2D result = rotated(angle, centre);
  x_ = result.x_;
  y_ = result.y_;
}
