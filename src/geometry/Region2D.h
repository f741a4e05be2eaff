#pragma once

#include <memory>

#include "geometry/GeometryElement2D.h"
#include "geometry/Point2D.h"
#include "geometry/RegionProperties.h"

// A closed region of the plane: movable like every geometry element, and able to say whether
// a point lies in it, how far a point is from its boundary, and what its section properties are.
class Region2D : public GeometryElement2D {
 public:
  Region2D() = default;
  Region2D(const Region2D&) = default;
  Region2D& operator=(const Region2D&) = default;
  ~Region2D() override = default;

  virtual RegionProperties getProperties() const = 0;
  // Distance from p to the boundary; 0 on the boundary.
  virtual double distanceTo(const Point2D& p) const = 0;
  // Inside or on the boundary.
  virtual bool contains(const Point2D& p) const = 0;
  virtual std::unique_ptr<Region2D> clone() const = 0;
};
