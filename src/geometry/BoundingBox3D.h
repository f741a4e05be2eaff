#pragma once

#include "geometry/Point3D.h"
#include "geometry/Range.h"

// An axis-aligned box in space, with the rules of BoundingBox2D in three coordinates.
class BoundingBox3D : public Range<Point3D> {
 public:
  BoundingBox3D(const Point3D& a, const Point3D& b);

  using Range<Point3D>::extend;
  bool contains(const Point3D& p) const override;
  void extend(const Point3D& p) override;
  // Brings each coordinate that lies beyond a face onto that face.
  void clamp(Point3D& p) const override;
};
