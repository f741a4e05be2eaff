/*
 * Keeps a rectangle as centre, size and angle, and works out its corners on request. Moving,
 * scaling and rotating update just these values, so later corner, containment and property queries
 * need no refresh. Scaling may leave the size negative, which is why lengths are taken as absolute
 * values.
 */
#include "geometry/Rectangle2D.h"

#include <algorithm>
#include <cmath>

#include "core/Math.h"
#include "geometry/GeometryMath.h"

namespace {
constexpr unsigned kCornerCount = 4;
}  // namespace

Rectangle2D::Rectangle2D(double width, double height, const Point2D& centre, double angle)
    : Polygon2D(kCornerCount, false), centre_(centre), width_(width), height_(height), angle_(angle) {}

Rectangle2D::Rectangle2D(const Point2D& a, const Point2D& b)
    : Polygon2D(kCornerCount, false),
      centre_(a.midpoint(b)),
      width_(std::fabs(b.getX() - a.getX())),
      height_(std::fabs(b.getY() - a.getY())) {}

// The base is built afresh with four corners rather than copied, so a new field must be added here
// and in operator=.
Rectangle2D::Rectangle2D(const Rectangle2D& other)
    : Polygon2D(kCornerCount, false),
      centre_(other.centre_),
      width_(other.width_),
      height_(other.height_),
      angle_(other.angle_) {}

Rectangle2D& Rectangle2D::operator=(const Rectangle2D& other) {
  centre_ = other.centre_;
  width_ = other.width_;
  height_ = other.height_;
  angle_ = other.angle_;
  return *this;
}

Point2D Rectangle2D::getVertex(unsigned i) const {
  checkIndex(i);
  const double hw = width_ / 2.0;
  const double hh = height_ / 2.0;
  static constexpr double kSigns[kCornerCount][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Point2D corner = centre_.offsetBy(kSigns[i][0] * hw, kSigns[i][1] * hh);
  // Skipping the rotation at angle 0 avoids rounding. Width 4 and height 2 about (0, 0) put corner
  // 0 at (-2, -1); an angle of π/2 takes it to about (1, -2).
  if (angle_ != 0.0) {
    corner.rotate(angle_, centre_);
  }
  return corner;
}

void Rectangle2D::setVertex(unsigned i, const Point2D& p) {
  (void)i;
  (void)p;
}

void Rectangle2D::translate(const Point2D& offset) {
  centre_.translate(offset);
}

void Rectangle2D::scale(double factor, const Point2D& centre) {
  centre_.scale(factor, centre);
  // A negative factor makes both sizes negative, which swaps corner 0 with corner 2, as a point
  // reflection should.
  width_ *= factor;
  height_ *= factor;
}

void Rectangle2D::rotate(double angle, const Point2D& centre) {
  centre_.rotate(angle, centre);
  angle_ = normalizeAngle(angle_ + angle);
}

bool Rectangle2D::contains(const Point2D& p) const {
  const double d = centre_.distanceTo(p);
  // Sides 6 and 8 accept distances up to 3 and reject those above 5, whatever the angle.
  const double hw = std::fabs(width_) / 2.0;
  const double hh = std::fabs(height_) / 2.0;
  // The inscribed and circumscribed circles settle most points without the polygon test.
  if (d <= std::min(hw, hh)) {
    return true;
  }
  if (d > hypotenuse(hw, hh)) {
    return false;
  }
  return Polygon2D::contains(p);
}

RegionProperties Rectangle2D::getProperties() const {
  RegionProperties properties;
  properties.centroid = centre_;
  // The size may be stored negative (a rectangle scaled by a negative factor): the outline is
  // as long as ever.
  properties.perimeter = 2.0 * (std::fabs(width_) + std::fabs(height_));
  properties.area = std::fabs(width_ * height_);
  // Width 2 and height 6 give area 12, Ix = 36 and Iy = 4. Rotation preserves the sum Ix + Iy, so
  // polarMoment can be set before the axes turn.
  properties.Ix = height_ * height_ * properties.area / 12.0;
  properties.Iy = width_ * width_ * properties.area / 12.0;
  properties.Ixy = 0.0;
  properties.polarMoment = properties.Ix + properties.Iy;
  if (angle_ != 0.0) {
    properties.rotateAxes(angle_);
  }
  return properties;
}

std::unique_ptr<Region2D> Rectangle2D::clone() const {
  return std::make_unique<Rectangle2D>(*this);
}

bool Rectangle2D::isEqual(const Rectangle2D& other) const {
  return (width_ == other.width_ && height_ == other.height_) ||
         (width_ == other.height_ && height_ == other.width_);
}
