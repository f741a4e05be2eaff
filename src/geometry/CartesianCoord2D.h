/*
 * Keeps two coordinates behind virtual accessors, which a derived type may override. The operators
 * bypass those accessors, work on the stored fields and return new pairs.
 */
#pragma once

#include "core/PersistentObject.h"

// A persistent x, y pair. Stored inside its owner's entry under the keys "X" and "Y".
template <typename T>
class CartesianCoord2D : public PersistentObject {
 public:
  constexpr CartesianCoord2D() = default;
  constexpr CartesianCoord2D(T x, T y) : x_(x), y_(y) {}
  CartesianCoord2D(const CartesianCoord2D& other) : PersistentObject(other), x_(other.x_), y_(other.y_) {}
  // Assigns the coordinates and leaves the PersistentObject part as it was, unlike the copy
  // constructor.
  CartesianCoord2D& operator=(const CartesianCoord2D& other) {
    x_ = other.x_;
    y_ = other.y_;
    return *this;
  }
  ~CartesianCoord2D() override = default;

  void persist(Persistence& persistence) override;

  virtual T getX() const { return x_; }
  virtual T getY() const { return y_; }
  virtual void setX(T x) { x_ = x; }
  virtual void setY(T y) { y_ = y; }

  CartesianCoord2D operator+(const CartesianCoord2D& other) const {
    return CartesianCoord2D(x_ + other.x_, y_ + other.y_);
  }
  // Sum and quotient together give a midpoint: (0, 0) + (4, 2), divided by 2, is (2, 1).
  CartesianCoord2D operator/(T divisor) const { return CartesianCoord2D(x_ / divisor, y_ / divisor); }

 protected:
  T x_{};
  T y_{};
};

// Must be seen before any use that would instantiate persist for double, because the definition is
// in the source file.
template <>
void CartesianCoord2D<double>::persist(Persistence& persistence);
