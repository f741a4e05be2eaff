#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/Point3D.h"

class Span;

// The order of the spans along the bridge, as reinforcement walks it, and where a span's
// section lies in model space, as reinforcement draws itself. The bridge model of the open
// document answers through its connectivity and its spans' geometry; tests install their own.
class SpanOrder {
 public:
  static constexpr const char* kServiceName = "span order";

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
// Installs the order (null removes it); gives back the one it replaces. The model revision moves
// on: walks along the old order are no longer the bridge's.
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

// The stretch of the bridge a piece covers, as the walk along the bridge finds it: where the piece
// really starts and, span after span from there, the state of the walk on entering each span (the
// distance into it the piece begins at, the length of the piece still ahead, the length along the
// piece before it). The walk ends in the span the piece ends in.
struct CoveredSpan {
  const Span* span = nullptr;
  double start = 0.0;
  double remaining = 0.0;
  double cut = 0.0;
};

struct CoveredStretch {
  ReinforcementStart start;
  std::vector<CoveredSpan> spans;
};

// A piece's covered stretch, kept while the model revision, the installed span order and the
// piece's own span and lengths are those it was found for. Every point asks each piece whether it
// lies on it; without the cache each question walks the spans again. A copy starts empty.
class CoveredStretchCache {
 public:
  CoveredStretchCache() = default;
  CoveredStretchCache(const CoveredStretchCache& /*other*/) {}
  CoveredStretchCache& operator=(const CoveredStretchCache& /*other*/) {
    clear();
    return *this;
  }

  const CoveredStretch& get(Span* span, const std::vector<double>& lengths);
  void clear() { valid_ = false; }

 private:
  bool valid_ = false;
  std::uint64_t revision_ = 0;
  const SpanOrder* order_ = nullptr;
  const Span* span_ = nullptr;
  std::vector<double> lengths_;
  CoveredStretch stretch_;
};

// The walk along the bridge shared by flexural rows and stirrup groups: a piece of reinforcement
// starts lengths[0] into its span (negative: in a span behind it) and runs on over segments of
// lengths[1..N]. Distances along the piece are measured from its nominal start. Sides: '-' the
// section just behind a point, '+' just ahead, anything else the point itself.
//
// With a cache, the start and the distances along come from the covered stretch it keeps; without
// one, every question walks the spans.
class ReinforcementPath {
 public:
  ReinforcementPath(Span* span, const std::vector<double>& lengths, CoveredStretchCache* cache = nullptr)
      : span_(span), lengths_(lengths), cache_(cache) {}

  double getTotalLength() const;
  ReinforcementStart getStart() const;
  // Walks the spans from the start to the span the piece ends in.
  CoveredStretch findCoveredStretch() const;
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
  ReinforcementStart walkToStart() const;
  double walkToDistanceAlong(const Span* target, double distance, char side) const;

  Span* span_;
  const std::vector<double>& lengths_;
  CoveredStretchCache* cache_;
};

// Whole-number quotients and remainders of lengths that are exact multiples in the user's units
// but not after the conversion to internal units: a quotient within a relative 1e-9 of a whole
// number is that number.
int countWholeSpacings(double length, double spacing);

// c + up V + across N: a point of the section at distance d of the span in model space.
Point3D sectionPointInModel(const Span& span, double distance, double across, double up);
