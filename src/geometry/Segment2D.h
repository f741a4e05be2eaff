#pragma once

#include <memory>

#include "geometry/GeometryElement2D.h"
#include "geometry/Point2D.h"

// Where a point lies relative to a segment, from its station and offset.
struct SegmentPosition {
  int along = 0;   // -1 before the start, 0 within (ends included), +1 beyond the end
  int across = 0;  // -1 to the left, 0 on the line, +1 to the right

  bool isWithin() const { return along == 0; }
};

// A piece of a path in the plane from start to end. Its natural coordinates are the station
// (distance along it from the start) and the offset (signed distance across it, positive to the
// right of the direction of travel).
class Segment2D : public GeometryElement2D {
 public:
  Segment2D() = default;
  Segment2D(const Point2D& start, const Point2D& end) : start_(start), end_(end) {}
  Segment2D(const Segment2D& other) = default;
  Segment2D& operator=(const Segment2D& other) = default;
  ~Segment2D() override = default;

  BoundingBox2D getBoundingBox() const override;
  using GeometryElement2D::translate;

  // Same kind, same end points and same end directions, all compared exactly.
  virtual bool isEqual(const Segment2D& other) const;
  virtual std::unique_ptr<Segment2D> clone() const = 0;
  virtual char getKind() const = 0;
  // Direction angles in radians, in [0, 2π).
  virtual double getStartDirection() const = 0;
  virtual double getEndDirection() const = 0;
  virtual double getCurvature() const = 0;
  virtual Point2D pointAt(double station, double offset) const = 0;
  virtual double getDirectionAt(double station) const = 0;
  // Station of the projection of p; not limited to the segment.
  virtual double stationOf(const Point2D& p) const = 0;
  // Signed distance of p across the segment, positive to the right.
  virtual double offsetOf(const Point2D& p) const = 0;
  // A new segment shifted sideways by the offset (positive to the right).
  virtual std::unique_ptr<Segment2D> makeParallel(double offset) const = 0;
  // Projection of p on the segment's path.
  virtual Point2D footPoint(const Point2D& p) const = 0;
  // Exchanges start and end.
  virtual void reverse() = 0;

  // Within the segment means a station from 0 to the length, with 1e-10 of slack at either end.
  SegmentPosition classify(double station, double offset) const;
  // Distance from p to the segment: across it when p projects within, else to the nearer end.
  double distanceTo(const Point2D& p) const;

  const Point2D& getStart() const { return start_; }
  const Point2D& getEnd() const { return end_; }
  double getLength() const { return length_; }

 protected:
  Point2D start_;
  Point2D end_;
  double length_ = 0.0;
};
