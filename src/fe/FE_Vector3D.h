#pragma once

#include <iosfwd>

// A point or direction in space.
class FE_Vector3D {
 public:
  FE_Vector3D() = default;
  FE_Vector3D(double x, double y, double z) : x(x), y(y), z(z) {}

  double getX() const { return x; }
  double getY() const { return y; }
  double getZ() const { return z; }
  void setX(double v) { x = v; }
  void setY(double v) { y = v; }
  void setZ(double v) { z = v; }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// " ( x,  y,  z )" and a line end, in the stream's current number format.
std::ostream& operator<<(std::ostream& os, const FE_Vector3D& v);
