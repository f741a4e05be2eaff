/*
 * Models a disc as a centre point and a radius. Moves and rotations act on the centre alone, while
 * scaling also multiplies the radius by the factor's magnitude. Area, moments, distance and
 * containment are computed afresh from these two values on each call.
 */
#pragma once

#include "geometry/Region2D.h"

// A circle (the disc and its boundary).
class Circle2D : public Region2D {
 public:
  Circle2D(double radius, const Point2D& centre) : centre_(centre), radius_(radius) {}
  Circle2D(const Circle2D& other) = default;
  Circle2D& operator=(const Circle2D& other) = default;
  ~Circle2D() override = default;

  BoundingBox2D getBoundingBox() const override;
  using Region2D::translate;
  void translate(const Point2D& offset) override;
  void scale(double factor, const Point2D& centre) override;
  void rotate(double angle, const Point2D& centre) override;

  RegionProperties getProperties() const override;
  // Measured to the outline, not to the disc: with radius 5, a point 2 from the centre is 3 away.
  double distanceTo(const Point2D& p) const override;
  bool contains(const Point2D& p) const override;
  std::unique_ptr<Region2D> clone() const override;

  // Same radius; the centres are not compared.
  virtual bool isEqual(const Circle2D& other) const { return radius_ == other.radius_; }

  Point2D getCentre() const { return centre_; }
  double getRadius() const { return radius_; }
  void setCentre(const Point2D& centre) { centre_ = centre; }
  void setRadius(double radius) { radius_ = radius; }

 private:
  Point2D centre_;
  double radius_ = 0.0;
};
