#pragma once

#include "geometry/CartesianCoord3D.h"
#include "geometry/GeometryElement3D.h"

// A position in space (also used as a vector through its coordinate base).
class Point3D : public CartesianCoord3D<double>, public GeometryElement3D {
 public:
  constexpr Point3D() = default;
  constexpr Point3D(double x, double y, double z) : CartesianCoord3D<double>(x, y, z) {}
  Point3D(const Point3D& other) = default;
  Point3D(const CartesianCoord3D<double>& other) : CartesianCoord3D<double>(other) {}
  Point3D& operator=(const Point3D& other) = default;
  // Written out rather than defaulted: GCC 12 rejects a defaulted (implicitly constexpr)
  // virtual destructor of a point held in an aggregate braced list.
  ~Point3D() override {}

  bool operator==(const Point3D& other) const { return x_ == other.x_ && y_ == other.y_ && z_ == other.z_; }
  bool operator!=(const Point3D& other) const { return !(*this == other); }

  Point3D midpoint(const Point3D& other) const;
  double distanceTo(const Point3D& other) const;
  double squaredDistanceTo(const Point3D& other) const;

  BoundingBox3D getBoundingBox() const override;
};
