#pragma once

#include "geometry/CartesianCoord2D.h"
#include "geometry/GeometryElement2D.h"

// A position in the plane. Two points are the same point when both coordinates are equal:
// no tolerance is applied anywhere.
class Point2D : public CartesianCoord2D<double>, public GeometryElement2D {
 public:
  constexpr Point2D() = default;
  constexpr Point2D(double x, double y) : CartesianCoord2D<double>(x, y) {}
  Point2D(const Point2D& other) = default;
  Point2D(const CartesianCoord2D<double>& other) : CartesianCoord2D<double>(other) {}
  Point2D& operator=(const Point2D& other) = default;
  // Written out rather than defaulted: GCC 12 rejects a defaulted (implicitly constexpr)
  // virtual destructor of a point held in an aggregate braced list.
  ~Point2D() override {}

  bool operator==(const Point2D& other) const { return x_ == other.x_ && y_ == other.y_; }
  bool operator!=(const Point2D& other) const { return !(*this == other); }

  // Direction of the vector from this point to the other, in [0, 2π); 0 to itself.
  double directionTo(const Point2D& other) const;
  double distanceTo(const Point2D& other) const;
  double squaredDistanceTo(const Point2D& other) const;
  // The point at the distance in the direction of the angle (radians, counter-clockwise).
  Point2D polarPoint(double distance, double angle) const;
  Point2D offsetBy(double dx, double dy) const { return Point2D(x_ + dx, y_ + dy); }
  Point2D operator+(const Point2D& other) const { return Point2D(x_ + other.x_, y_ + other.y_); }
  Point2D operator-(const Point2D& other) const { return Point2D(x_ - other.x_, y_ - other.y_); }
  Point2D midpoint(const Point2D& other) const;
  Point2D scaled(double factor, const Point2D& centre) const;
  Point2D rotated(double angle, const Point2D& centre) const;

  BoundingBox2D getBoundingBox() const override;
  void translate(const Point2D& offset) override;
  void translate(double dx, double dy) override;
  void scale(double factor, const Point2D& centre) override;
  void rotate(double angle, const Point2D& centre) override;
};

// The shared origin (0, 0). Constant-initialised, so it is ready before any other static.
inline const Point2D ORIGIN(0.0, 0.0);
