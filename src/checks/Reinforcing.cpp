/*
 * Turns steel laid out as single bars into one equivalent area, yield strength and centroid, or
 * takes those values directly. The constructors that take bars and addBar end in recompute, so the
 * totals follow the bar list, while set empties the list and writes the totals itself. The steel's
 * inclination is held as a cosine, which getEffectiveArea multiplies into the area.
 */
#include "checks/Reinforcing.h"

#include <cmath>
#include <utility>

void Reinforcing::assign(const Reinforcing& other) {
  area_ = other.area_;
  location_ = other.location_;
  depth_ = other.depth_;
  flags_ = other.flags_;
  directionCosine_ = other.directionCosine_;
}

void Reinforcing::setAngle(double angle) {
  directionCosine_ = std::cos(angle);
}

// acos answers between 0 and pi, so the sign given to setAngle is lost: -0.5 comes back as 0.5.
double Reinforcing::getAngle() const {
  return std::acos(directionCosine_);
}

RebarReinforcing::RebarReinforcing(std::vector<RebarBar> bars) : bars_(std::move(bars)) {
  recompute();
}

RebarReinforcing::RebarReinforcing(const RebarBar& bar, int count, const Point2D& first,
                                   const Point2D& last) {
  // One bar has no step to take: it sits at the first location.
  double dx = 0.0;
  double dy = 0.0;
  if (count > 1) {
    // Three bars from x = 0 to x = 10 have two gaps, so dx is 5 and they land at 0, 5 and 10.
    dx = (last.getX() - first.getX()) / (count - 1);
    dy = (last.getY() - first.getY()) / (count - 1);
  }
  for (int i = 0; i < count; ++i) {
    RebarBar copy = bar;
    copy.setLocation(Point2D(first.getX() + i * dx, first.getY() + i * dy));
    bars_.push_back(copy);
  }
  recompute();
}

void RebarReinforcing::addBar(const RebarBar& bar) {
  bars_.push_back(bar);
  recompute();
}

void RebarReinforcing::set(double area, const Point2D& location, double yieldStrength, double modulus) {
  bars_.clear();
  area_ = area;
  location_ = location;
  yieldStrength_ = yieldStrength;
  modulus_ = modulus;
}

void RebarReinforcing::recompute() {
  double sumArea = 0.0;
  double sumForce = 0.0;
  double sumForceX = 0.0;
  double sumForceY = 0.0;
  for (const RebarBar& bar : bars_) {
    const double area = bar.getInternalArea();
    const double force = area * bar.getInternalYieldStrength();
    sumArea += area;
    sumForce += force;
    sumForceX += force * bar.getLocation().getX();
    sumForceY += force * bar.getLocation().getY();
  }
  area_ = sumArea;
  yieldStrength_ = sumArea > 0.0 ? sumForce / sumArea : 0.0;
  // Areas of 1 with strengths 60 and 40 at x = 0 and 10 give 400 / 100 = 4, not the midpoint 5.
  // Without any force the point falls back to the origin.
  location_ = sumForce > 0.0 ? Point2D(sumForceX / sumForce, sumForceY / sumForce) : Point2D(0.0, 0.0);
}

void PrestressReinforcing::set(double area, const Point2D& location, PrestressMaterial* material,
                               double effectiveForce) {
  area_ = area;
  location_ = location;
  material_ = material;
  effectiveForce_ = effectiveForce;
}
