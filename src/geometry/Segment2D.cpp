/*
 * Supplies the queries shared by all segment kinds, built on the station, offset and directions
 * that each kind computes. The distance query feeds station and offset through the classification,
 * which relies on the derived class having set the length.
 */
#include "geometry/Segment2D.h"

#include <algorithm>
#include <cmath>

#include "geometry/BoundingBox2D.h"

namespace {
constexpr double kStationTolerance = 1e-10;
}  // namespace

BoundingBox2D Segment2D::getBoundingBox() const {
  return BoundingBox2D(start_, end_);
}

bool Segment2D::isEqual(const Segment2D& other) const {
  return getKind() == other.getKind() && start_ == other.start_ && end_ == other.end_ &&
         getStartDirection() == other.getStartDirection() && getEndDirection() == other.getEndDirection();
}

SegmentPosition Segment2D::classify(double station, double offset) const {
  SegmentPosition position;
  // The ends are tested first, so with length 10 a station of -1e-11 still counts as within, while
  // -0.5 gives -1 and 12 gives +1.
  if (std::fabs(station) <= kStationTolerance || std::fabs(station - length_) <= kStationTolerance) {
    position.along = 0;
  } else if (station < 0.0) {
    position.along = -1;
  } else if (station > length_) {
    position.along = 1;
  }
  if (std::fabs(offset) > kStationTolerance) {
    position.across = offset > 0.0 ? 1 : -1;
  }
  return position;
}

double Segment2D::distanceTo(const Point2D& p) const {
  const double offset = offsetOf(p);
  if (classify(stationOf(p), offset).isWithin()) {
    return std::fabs(offset);
  }
  // Comparing squared distances leaves a single square root to take.
  return std::sqrt(std::min(p.squaredDistanceTo(start_), p.squaredDistanceTo(end_)));
}
