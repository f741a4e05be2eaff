#pragma once

#include "geometry/Point2D.h"
#include "geometry/Range.h"

// An axis-aligned box: min is the lower-left corner and max the upper-right one. Faces and
// corners belong to the box. A box is empty (contains everything) until its first extend.
class BoundingBox2D : public Range<Point2D> {
 public:
  BoundingBox2D() = default;
  // The box of the two points, whatever their order.
  BoundingBox2D(const Point2D& a, const Point2D& b);

  using Range<Point2D>::extend;
  bool contains(const Point2D& p) const override;
  void extend(const Point2D& p) override;
  // Brings each coordinate that lies beyond a face onto that face.
  void clamp(Point2D& p) const override;
};
