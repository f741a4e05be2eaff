#pragma once

#include <cmath>

#include "core/PersistentObject.h"

// A persistent x, y, z triple, used both as a position and as a vector. Stored inside its
// owner's entry under the keys "X", "Y" and "Z".
template <typename T>
class CartesianCoord3D : public PersistentObject {
 public:
  constexpr CartesianCoord3D() = default;
  constexpr CartesianCoord3D(T x, T y, T z) : x_(x), y_(y), z_(z) {}
  // The vector from one position to another.
  CartesianCoord3D(const CartesianCoord3D& from, const CartesianCoord3D& to)
      : x_(to.x_ - from.x_), y_(to.y_ - from.y_), z_(to.z_ - from.z_) {}
  CartesianCoord3D(const CartesianCoord3D& other)
      : PersistentObject(other), x_(other.x_), y_(other.y_), z_(other.z_) {}
  CartesianCoord3D& operator=(const CartesianCoord3D& other) {
    x_ = other.x_;
    y_ = other.y_;
    z_ = other.z_;
    return *this;
  }
  ~CartesianCoord3D() override = default;

  void persist(Persistence& persistence) override;

  T getX() const { return x_; }
  T getY() const { return y_; }
  T getZ() const { return z_; }
  void setX(T x) { x_ = x; }
  void setY(T y) { y_ = y; }
  void setZ(T z) { z_ = z; }

  CartesianCoord3D operator+(const CartesianCoord3D& other) const {
    return CartesianCoord3D(x_ + other.x_, y_ + other.y_, z_ + other.z_);
  }
  CartesianCoord3D operator-(const CartesianCoord3D& other) const {
    return CartesianCoord3D(x_ - other.x_, y_ - other.y_, z_ - other.z_);
  }
  CartesianCoord3D operator*(T factor) const {
    return CartesianCoord3D(x_ * factor, y_ * factor, z_ * factor);
  }
  CartesianCoord3D operator/(T divisor) const {
    return CartesianCoord3D(x_ / divisor, y_ / divisor, z_ / divisor);
  }
  CartesianCoord3D& operator+=(const CartesianCoord3D& other) {
    x_ += other.x_;
    y_ += other.y_;
    z_ += other.z_;
    return *this;
  }
  CartesianCoord3D& operator-=(const CartesianCoord3D& other) {
    x_ -= other.x_;
    y_ -= other.y_;
    z_ -= other.z_;
    return *this;
  }

  T getLength() const { return std::sqrt(x_ * x_ + y_ * y_ + z_ * z_); }

  // Makes this a unit vector. A zero vector and one of length exactly 1 stay bit for bit as
  // they are.
  void normalize() {
    const T length = getLength();
    if (length != T(0) && length != T(1)) {
      const T inverse = T(1) / length;
      x_ *= inverse;
      y_ *= inverse;
      z_ *= inverse;
    }
  }
  // A normalised copy; this vector is left as it is.
  CartesianCoord3D getUnitVector() const {
    CartesianCoord3D unit(*this);
    unit.normalize();
    return unit;
  }

  T dotProduct(const CartesianCoord3D& other) const { return x_ * other.x_ + y_ * other.y_ + z_ * other.z_; }
  // The right-handed vector product this × other.
  CartesianCoord3D crossProduct(const CartesianCoord3D& other) const {
    return CartesianCoord3D(y_ * other.z_ - z_ * other.y_, z_ * other.x_ - x_ * other.z_,
                            x_ * other.y_ - y_ * other.x_);
  }

  // The angle between the two vectors in [0, π]; 0 when either has zero length. Rounding can
  // carry the cosine just past ±1 for (anti-)parallel vectors: that is 0 or π, not NaN.
  T angleTo(const CartesianCoord3D& other) const {
    const T product =
        (x_ * x_ + y_ * y_ + z_ * z_) * (other.x_ * other.x_ + other.y_ * other.y_ + other.z_ * other.z_);
    if (product == T(0)) {
      return T(0);
    }
    const T cosine = dotProduct(other) / std::sqrt(product);
    if (cosine > T(1)) {
      return T(0);
    }
    if (cosine < T(-1)) {
      return std::acos(T(-1));
    }
    return std::acos(cosine);
  }

 protected:
  T x_{};
  T y_{};
  T z_{};
};

template <>
void CartesianCoord3D<double>::persist(Persistence& persistence);
