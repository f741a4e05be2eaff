#pragma once

#include <string>
#include <vector>

#include "geometry/Point3D.h"

class Span;

// The order of the spans along the bridge, as reinforcement walks it, and where a span's
// section lies in model space, as reinforcement draws itself. The bridge model of the open
// document answers through its connectivity and its spans' geometry; tests install their own.
class SpanOrder {
 public:
  SpanOrder() = default;
  SpanOrder(const SpanOrder&) = delete;
  SpanOrder& operator=(const SpanOrder&) = delete;

  virtual Span* getFirstSpan() const = 0;
  virtual Span* getLastSpan() const = 0;
  // The neighbour behind (ahead of) the span; null at the bridge's end or for an unknown span.
  virtual Span* getSpanBackOfSpan(const Span* span) const = 0;
  virtual Span* getSpanAhedOfSpan(const Span* span) const = 0;
  // The centroid of the span's section at a distance along it, in model space.
  virtual Point3D getSpanPoint(const Span* span, double distance) const = 0;
  // The unit direction "V" (up in the section) or "N" (across it) at a distance along the span.
  virtual Point3D getSpanDirection(const Span* span, const std::string& which, double distance) const = 0;

 protected:
  ~SpanOrder() = default;
};

// The span order of the open document, or null while none is installed. Not owned.
SpanOrder* installedSpanOrder();
// Installs the order (null removes it); gives back the one it replaces.
SpanOrder* installSpanOrder(SpanOrder* order);

// Where a piece of reinforcement really starts on the bridge. A nominal start before the first
// span is cut off: the piece then starts at the first span, `cut` is the length lost and
// distances along the piece on the bridge begin at it.
struct ReinforcementStart {
  Span* span = nullptr;
  double start = 0.0;
  double cut = 0.0;
  double remaining = 0.0;
};

// The walk along the bridge shared by flexural rows and stirrup groups: a piece of reinforcement
// starts lengths[0] into its span (negative: in a span behind it) and runs on over segments of
// lengths[1..N]. Distances along the piece are measured from its nominal start. Sides: '-' the
// section just behind a point, '+' just ahead, anything else the point itself.
class ReinforcementPath {
 public:
  ReinforcementPath(Span* span, const std::vector<double>& lengths) : span_(span), lengths_(lengths) {}

  double getTotalLength() const;
  ReinforcementStart getStart() const;
  // -1 when the piece does not cover the point; its first point does not belong to the section
  // behind it, its last not to the section ahead.
  double getDistanceAlong(const Span* target, double distance, char side) const;
  // The span and the distance in it of a distance along; false (span null) off the piece. A point
  // at a span boundary belongs to the span behind it.
  bool locate(double along, Span*& span, double& distance) const;
  // The segment (1..N) holding a distance along, and the distance within it; a point at a
  // boundary belongs to the earlier segment; up to 1e-6 past the end counts as the end. -1, -1
  // off the piece.
  void findSegment(double along, int& segment, double& local) const;
  bool containsPoint(const Span* target, double distance, char side) const;

 private:
  Span* span_;
  const std::vector<double>& lengths_;
};

// Whole-number quotients and remainders of lengths that are exact multiples in the user's units
// but not after the conversion to internal units: a quotient within a relative 1e-9 of a whole
// number is that number.
int countWholeSpacings(double length, double spacing);

// c + up V + across N: a point of the section at distance d of the span in model space.
Point3D sectionPointInModel(const Span& span, double distance, double across, double up);
