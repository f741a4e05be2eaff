#pragma once

#include "geometry/Segment2D.h"

// The straight segment. Its length is the distance between its ends and its direction the
// direction from start to end, kept up to date by every operation except scale, which keeps
// the direction of a positive factor.
class LineSegment2D : public Segment2D {
 public:
  static constexpr char kKind = 'T';

  // Length and angle fields all 0, the cosine too.
  LineSegment2D() = default;
  LineSegment2D(const Point2D& start, const Point2D& end);
  LineSegment2D(const LineSegment2D& other) = default;
  LineSegment2D& operator=(const LineSegment2D& other) = default;
  ~LineSegment2D() override = default;

  void setStart(const Point2D& start);
  void setEnd(const Point2D& end);
  double getDirection() const { return direction_; }

  // Where this segment and the other cross. The point is the crossing of the two lines, given
  // whether or not it lies within both segments; the angle is the angle between the lines in
  // [0, π/2]. Either may be null. Parallel lines answer false and leave the point untouched.
  // With asLines the answer is true for any crossing; otherwise only when it lies within both
  // segments, ends included.
  bool intersect(const LineSegment2D& other, Point2D* point, double* angle, bool asLines) const;

  using Segment2D::translate;
  void translate(const Point2D& offset) override;
  void translate(double dx, double dy) override;
  void scale(double factor, const Point2D& centre) override;
  void rotate(double angle, const Point2D& centre) override;

  std::unique_ptr<Segment2D> clone() const override;
  char getKind() const override { return kKind; }
  double getStartDirection() const override { return direction_; }
  double getEndDirection() const override { return direction_; }
  double getCurvature() const override { return 0.0; }
  Point2D pointAt(double station, double offset) const override;
  double getDirectionAt(double station) const override;
  double stationOf(const Point2D& p) const override;
  double offsetOf(const Point2D& p) const override;
  std::unique_ptr<Segment2D> makeParallel(double offset) const override;
  Point2D footPoint(const Point2D& p) const override;
  void reverse() override;

  // Both starts and both ends equal, exactly.
  virtual bool hasSameEnds(const LineSegment2D& other) const;

 private:
  void updateDirection();
  void updateLengthAndDirection();

  double direction_ = 0.0;
  double sinDirection_ = 0.0;
  double cosDirection_ = 0.0;
};
