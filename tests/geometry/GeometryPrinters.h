#pragma once

#include <ostream>

#include "geometry/Point2D.h"
#include "geometry/Point3D.h"

// Readable failure messages for the point types (found by GoogleTest through ADL).
inline void PrintTo(const Point2D& p, std::ostream* os) {
  *os << "(" << p.getX() << ", " << p.getY() << ")";
}
inline void PrintTo(const Point3D& p, std::ostream* os) {
  *os << "(" << p.getX() << ", " << p.getY() << ", " << p.getZ() << ")";
}
