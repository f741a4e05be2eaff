#include "geometry/Circle2D.h"

#include <cmath>

#include "geometry/BoundingBox2D.h"
#include "geometry/GeometryMath.h"

BoundingBox2D Circle2D::getBoundingBox() const {
  return BoundingBox2D(centre_.offsetBy(-radius_, -radius_), centre_.offsetBy(radius_, radius_));
}

void Circle2D::translate(const Point2D& offset) {
  centre_.translate(offset);
}

void Circle2D::scale(double factor, const Point2D& centre) {
  centre_.scale(factor, centre);
  // A negative factor reflects the circle through the centre of scaling: the same circle, so
  // the radius must not turn negative (it would contain nothing and have a negative outline).
  radius_ *= std::fabs(factor);
}

void Circle2D::rotate(double angle, const Point2D& centre) {
  centre_.rotate(angle, centre);
}

RegionProperties Circle2D::getProperties() const {
  RegionProperties properties;
  properties.centroid = centre_;
  properties.perimeter = 2.0 * PI * radius_;
  properties.area = PI * radius_ * radius_;
  properties.Ix = radius_ * radius_ * properties.area / 4.0;
  properties.Iy = properties.Ix;
  properties.Ixy = 0.0;
  properties.polarMoment = 2.0 * properties.Ix;
  return properties;
}

double Circle2D::distanceTo(const Point2D& p) const {
  return std::fabs(centre_.distanceTo(p) - radius_);
}

bool Circle2D::contains(const Point2D& p) const {
  return centre_.distanceTo(p) <= radius_;
}

std::unique_ptr<Region2D> Circle2D::clone() const {
  return std::make_unique<Circle2D>(*this);
}
