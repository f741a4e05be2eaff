#pragma once

#include <vector>

#include "checks/RebarSizeCatalog.h"
#include "geometry/Point2D.h"

class PrestressMaterial;

// The steel that crosses a section under test, as the code checks see it: an area at a point of
// the section plane (x from the left face, y down from the top face) and its depth below the
// compression face of the bending direction being checked. Values in internal units.
class Reinforcing {
 public:
  Reinforcing() = default;
  Reinforcing(double area, const Point2D& location) : area_(area), location_(location) {}
  Reinforcing(const Reinforcing&) = default;
  Reinforcing& operator=(const Reinforcing&) = default;
  virtual ~Reinforcing() = default;

  // Copies the fields every kind of steel has.
  virtual void assign(const Reinforcing& other);

  double getArea() const { return area_; }
  Point2D getLocation() const { return location_; }
  void setDepth(double depth) { depth_ = depth; }
  double getDepth() const { return depth_; }
  // The area that acts along the member axis.
  double getEffectiveArea() const { return area_ * directionCosine_; }
  // The angle, in radians, between the steel and the member axis.
  void setAngle(double angle);
  double getAngle() const;
  void setFlags(int flags) { flags_ = flags; }
  int getFlags() const { return flags_; }
  bool hasFirstFlag() const { return (flags_ & 1) != 0; }
  bool hasFlags(int mask) const { return (flags_ & mask) == mask; }

 protected:
  double area_ = 0.0;
  Point2D location_;
  double depth_ = 0.0;
  int flags_ = 255;
  double directionCosine_ = 1.0;
};

// A layer of mild-steel bars: either given directly as an area with its centroid, yield strength
// and modulus, or made of catalogue bars, from which the area, the yield strength and the
// force-weighted centroid follow.
class RebarReinforcing : public Reinforcing {
 public:
  RebarReinforcing() = default;
  explicit RebarReinforcing(std::vector<RebarBar> bars);
  // count copies of the bar at equal steps from the first to the last location; a single copy
  // sits at the first location, a count of 0 or less lays out nothing.
  RebarReinforcing(const RebarBar& bar, int count, const Point2D& first, const Point2D& last);

  void addBar(const RebarBar& bar);
  // The layer given directly; the bars are dropped and nothing is recomputed.
  void set(double area, const Point2D& location, double yieldStrength, double modulus);

  const std::vector<RebarBar>& getBars() const { return bars_; }
  double getYieldStrength() const { return yieldStrength_; }
  double getModulus() const { return modulus_; }
  void setModulus(double modulus) { modulus_ = modulus; }

  // Area, yield strength and centroid from the bars. The centroid is weighted by the bars' yield
  // forces, so a weaker bar pulls it less; the modulus is left as it is.
  virtual void recompute();

 private:
  std::vector<RebarBar> bars_;
  double yieldStrength_ = 0.0;
  double modulus_ = 0.0;
};

// One prestressing tendon at the section with its effective force there.
class PrestressReinforcing : public Reinforcing {
 public:
  PrestressReinforcing() { flags_ = 2; }
  PrestressReinforcing(double area, const Point2D& location, PrestressMaterial* material,
                       double effectiveForce)
      : Reinforcing(area, location), material_(material), effectiveForce_(effectiveForce) {
    flags_ = 2;
  }

  void set(double area, const Point2D& location, PrestressMaterial* material, double effectiveForce);
  PrestressMaterial* getMaterial() const { return material_; }
  double getEffectiveForce() const { return effectiveForce_; }

 private:
  PrestressMaterial* material_ = nullptr;  // not owned
  double effectiveForce_ = 0.0;
};
