/*
 * Keeps a straight segment's ends together with its length, its direction and that direction's
 * sine and cosine, so that queries need no trigonometry of their own. Operations that change the
 * ends then refresh the derived values as needed. Stations run from the start along the direction,
 * and offsets are positive to its right. pointAt turns such a pair into a point; stationOf and
 * offsetOf turn a point back into the pair.
 */
#include "geometry/LineSegment2D.h"

#include <cmath>

#include "geometry/GeometryMath.h"

namespace {
constexpr double kParallelTolerance = 1e-10;
}  // namespace

LineSegment2D::LineSegment2D(const Point2D& start, const Point2D& end) : Segment2D(start, end) {
  updateLengthAndDirection();
}

void LineSegment2D::setStart(const Point2D& start) {
  start_ = start;
  updateLengthAndDirection();
}

void LineSegment2D::setEnd(const Point2D& end) {
  end_ = end;
  updateLengthAndDirection();
}

// The sine and cosine must change together with the angle, since the station and offset methods
// use them in its place.
void LineSegment2D::updateDirection() {
  direction_ = start_.directionTo(end_);
  sinDirection_ = std::sin(direction_);
  cosDirection_ = std::cos(direction_);
}

void LineSegment2D::updateLengthAndDirection() {
  length_ = start_.distanceTo(end_);
  updateDirection();
}

bool LineSegment2D::intersect(const LineSegment2D& other, Point2D* point, double* angle, bool asLines) const {
  double a1 = direction_;
  double a2 = other.direction_;
  // A line has no sense of travel, so opposite directions fold onto one value in [0, π).
  if (a1 >= PI) a1 -= PI;
  if (a2 >= PI) a2 -= PI;
  double between = std::fabs(a1 - a2);
  // Takes the smaller angle between the lines: 0.1 and 3.0 differ by 2.9, which becomes about
  // 0.24.
  if (between > HALF_PI) {
    between = PI - between;
  }
  // Written before the parallel test, so the caller gets the angle even when the answer is false.
  if (angle != nullptr) {
    *angle = between;
  }
  if (between <= kParallelTolerance) {
    return false;
  }

  const double p1x = start_.getX();
  const double p1y = start_.getY();
  const double d1x = end_.getX() - p1x;
  const double d1y = end_.getY() - p1y;
  const double p3x = other.start_.getX();
  const double p3y = other.start_.getY();
  const double d2x = other.end_.getX() - p3x;
  const double d2y = other.end_.getY() - p3y;
  const double denominator = d2x * d1y - d2y * d1x;
  // A segment whose ends coincide has a direction but no line: nothing to cross.
  if (denominator == 0.0) {
    return false;
  }
  // t and u run from 0 at each start to 1 at each end. For (0, 0) to (4, 4) against (0, 4) to (4,
  // 0) the denominator is 32 and both come to 16 / 32 = 0.5, the point (2, 2).
  const double t = ((p3y - p1y) * d2x + (p1x - p3x) * d2y) / denominator;
  const double u = ((p3y - p1y) * d1x + (p1x - p3x) * d1y) / denominator;

  if (point != nullptr) {
    // Both parametric points name the same crossing; their mean evens out the rounding.
    const Point2D onThis(p1x + t * d1x, p1y + t * d1y);
    const Point2D onOther(p3x + u * d2x, p3y + u * d2y);
    *point = onThis.midpoint(onOther);
  }
  if (asLines) {
    return true;
  }
  return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

// Both ends move alike, so the stored length and direction need no update.
void LineSegment2D::translate(const Point2D& offset) {
  start_.translate(offset);
  end_.translate(offset);
}

void LineSegment2D::translate(double dx, double dy) {
  translate(Point2D(dx, dy));
}

void LineSegment2D::scale(double factor, const Point2D& centre) {
  start_.scale(factor, centre);
  end_.scale(factor, centre);
  length_ = start_.distanceTo(end_);
  // A negative factor turns the segment round: the stored direction must follow, or stations
  // and offsets would run the wrong way. A positive factor keeps it exactly.
  if (factor < 0.0 && length_ > 0.0) {
    updateDirection();
  }
}

void LineSegment2D::rotate(double angle, const Point2D& centre) {
  start_.rotate(angle, centre);
  end_.rotate(angle, centre);
  updateLengthAndDirection();
}

std::unique_ptr<Segment2D> LineSegment2D::clone() const {
  return std::make_unique<LineSegment2D>(*this);
}

// Heading along +x from (0, 0), station 3 and offset 2 give (3, -2).
Point2D LineSegment2D::pointAt(double station, double offset) const {
  if (offset == 0.0) {
    return Point2D(start_.getX() + station * cosDirection_, start_.getY() + station * sinDirection_);
  }
  return Point2D(start_.getX() + station * cosDirection_ + offset * sinDirection_,
                 start_.getY() + station * sinDirection_ - offset * cosDirection_);
}

double LineSegment2D::getDirectionAt(double station) const {
  (void)station;
  return direction_;
}

double LineSegment2D::stationOf(const Point2D& p) const {
  return (p.getX() - start_.getX()) * cosDirection_ + (p.getY() - start_.getY()) * sinDirection_;
}

double LineSegment2D::offsetOf(const Point2D& p) const {
  return (p.getX() - start_.getX()) * sinDirection_ - (p.getY() - start_.getY()) * cosDirection_;
}

std::unique_ptr<Segment2D> LineSegment2D::makeParallel(double offset) const {
  const double dx = offset * sinDirection_;
  const double dy = -offset * cosDirection_;
  return std::make_unique<LineSegment2D>(start_.offsetBy(dx, dy), end_.offsetBy(dx, dy));
}

// The station is not clamped, so the foot can lie beyond either end.
Point2D LineSegment2D::footPoint(const Point2D& p) const {
  const double station = stationOf(p);
  return start_.offsetBy(station * cosDirection_, station * sinDirection_);
}

// Swapping the ends leaves the length alone, so only the direction values are refreshed.
void LineSegment2D::reverse() {
  const Point2D oldStart = start_;
  start_ = end_;
  end_ = oldStart;
  updateDirection();
}

bool LineSegment2D::hasSameEnds(const LineSegment2D& other) const {
  return start_ == other.start_ && end_ == other.end_;
}
