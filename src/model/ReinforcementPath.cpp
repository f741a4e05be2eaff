/*
 * Converts between a distance along a piece of reinforcement and a span with a distance in it, for
 * pieces that may start behind their own span and run over several. The start is found by walking
 * back, and the part before the bridge is recorded as cut; the spans covered are then found by
 * walking ahead. A CoveredStretchCache keeps that result until the model revision, span order,
 * span or lengths change. getDistanceAlong reads from the cache if there is one and otherwise
 * walks, and both ways must give equal answers. findSegment needs only the lengths.
 */
#include "model/ReinforcementPath.h"

#include <algorithm>
#include <cmath>

#include "core/DocumentContext.h"
#include "model/Span.h"
#include "sections/ModelRevision.h"

namespace {

// An absolute length, used for points just past the end of the last segment; the next tolerance is
// relative.
constexpr double kEndTolerance = 1e-6;
constexpr double kWholeTolerance = 1e-9;

// Distances summed from spans and segments reach a row's ends and span boundaries only up to
// the rounding of the sums; such a point is at the end, not just past it.
bool same(double a, double b) {
  // The 1.0 keeps the tolerance from shrinking to nothing near zero: 0 and 1e-10 are the same,
  // while around 1000 the margin is 1e-6.
  return std::fabs(a - b) <= kWholeTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool below(double a, double b) {
  return a < b && !same(a, b);
}

Span* backOf(const Span* span) {
  const SpanOrder* order = installedSpanOrder();
  return order != nullptr ? order->getSpanBackOfSpan(span) : nullptr;
}

Span* aheadOf(const Span* span) {
  const SpanOrder* order = installedSpanOrder();
  return order != nullptr ? order->getSpanAhedOfSpan(span) : nullptr;
}

}  // namespace

SpanOrder* installedSpanOrder() {
  return documentContext().find<SpanOrder>();
}

// The revision must move on here: stretches found under the old order would otherwise pass as
// current if the new order stood at the same address.
SpanOrder* installSpanOrder(SpanOrder* order) {
  SpanOrder* previous = mutableDocumentContext().set<SpanOrder>(order);
  bumpModelRevision();
  return previous;
}

// Rounds to the nearest whole number if the quotient is that number up to rounding, and cuts off
// otherwise. 0.3 / 0.1 comes out just below 3 in doubles and would be cut to 2; here it gives 3. A
// zero spacing makes the quotient infinite or NaN and answers 0.
int countWholeSpacings(double length, double spacing) {
  const double quotient = length / spacing;
  if (!std::isfinite(quotient)) return 0;
  const double whole = std::round(quotient);
  if (std::fabs(quotient - whole) <= kWholeTolerance * std::fabs(whole)) return static_cast<int>(whole);
  return static_cast<int>(std::trunc(quotient));
}

double ReinforcementPath::getTotalLength() const {
  double total = 0.0;
  for (std::size_t i = 1; i < lengths_.size(); ++i) total += lengths_[i];
  return total;
}

ReinforcementStart ReinforcementPath::getStart() const {
  return cache_ != nullptr ? cache_->get(span_, lengths_).start : walkToStart();
}

// A start distance of zero or more is kept in the piece's own span. A negative one is used up span
// by span going back: -30 with spans of 20 behind passes the first, leaves 10 and starts at 20 -
// 10 = 10 in the second.
ReinforcementStart ReinforcementPath::walkToStart() const {
  ReinforcementStart result;
  result.span = span_;
  result.start = lengths_.empty() ? 0.0 : lengths_[0];
  result.remaining = getTotalLength();
  if (span_ == nullptr || result.start >= 0.0) return result;
  double behind = -result.start;
  Span* span = span_;
  for (;;) {
    span = backOf(span);
    if (span == nullptr) break;
    if (behind <= span->getLength()) {
      result.span = span;
      result.start = span->getLength() - behind;
      return result;
    }
    behind -= span->getLength();
  }
  // The piece begins before the bridge.
  result.remaining -= behind;
  // The length before the bridge stays part of distances along, so the first point on the bridge
  // has the distance cut, not 0. With 10 cut from a total of 25, remaining is 15.
  result.cut = behind;
  result.start = 0.0;
  const SpanOrder* order = installedSpanOrder();
  // A piece that ends before the bridge gets no span, which callers read as covering nothing.
  result.span = result.remaining >= 0.0 && order != nullptr ? order->getFirstSpan() : nullptr;
  return result;
}

// Lists the covered spans with the start in each, the length remaining from there and the distance
// along already used up. A piece of 50 starting at 10 in a span of 30 gives (10, 50, 0), then (0,
// 30, 20) for the next.
CoveredStretch ReinforcementPath::findCoveredStretch() const {
  CoveredStretch stretch;
  stretch.start = walkToStart();
  Span* span = stretch.start.span;
  if (span == nullptr) return stretch;
  double start = stretch.start.start;
  double remaining = stretch.start.remaining;
  double cut = stretch.start.cut;
  stretch.spans.push_back({span, start, remaining, cut});
  // The steps and their arithmetic are those of walkToDistanceAlong, so the distances along found
  // from the stretch are the walk's to the last bit.
  for (int guard = 0; !(remaining < 0.0) && guard <= 100000; ++guard) {
    const double length = span->getLength();
    // The piece ends inside this span. If it ends exactly at the span's end, the walk goes on, so
    // the next span is listed with about 0 remaining and its start still counts as the piece's
    // end.
    if (below(start + remaining, length)) break;
    remaining -= length - start;
    cut += length - start;
    start = 0.0;
    span = aheadOf(span);
    if (span == nullptr) break;
    // A broken order that comes back to a span: the walk stops at its first visit.
    const auto seen = [span](const CoveredSpan& covered) { return covered.span == span; };
    if (std::any_of(stretch.spans.begin(), stretch.spans.end(), seen)) break;
    stretch.spans.push_back({span, start, remaining, cut});
  }
  return stretch;
}

const CoveredStretch& CoveredStretchCache::get(Span* span, const std::vector<double>& lengths) {
  const std::uint64_t revision = modelRevision();
  const SpanOrder* order = installedSpanOrder();
  // The order and the lengths are compared as well as the revision, so a change of either is
  // noticed without relying on it alone. The reference returned is overwritten by a later refill.
  if (!valid_ || revision_ != revision || order_ != order || span_ != span || lengths_ != lengths) {
    stretch_ = ReinforcementPath(span, lengths).findCoveredStretch();
    revision_ = revision;
    order_ = order;
    span_ = span;
    lengths_ = lengths;
    valid_ = true;
  }
  return stretch_;
}

// Answers -1 for a point off the piece. At an end the side decides: for a piece starting at 10, d
// = 10 gives the start for '+' but -1 for '-', which looks back. The first listed span is handled
// apart because only there can the piece begin away from 0.
double ReinforcementPath::getDistanceAlong(const Span* target, double d, char side) const {
  if (cache_ == nullptr) return walkToDistanceAlong(target, d, side);
  const CoveredStretch& stretch = cache_->get(span_, lengths_);
  if (stretch.start.span == nullptr || target == nullptr) return -1.0;
  for (std::size_t i = 0; i < stretch.spans.size(); ++i) {
    const CoveredSpan& at = stretch.spans[i];
    if (at.span != target) continue;
    if (i == 0) {
      if (same(d, at.start)) return side == '-' ? -1.0 : at.cut;
      if (d < at.start) return -1.0;
      const double e = d - at.start;
      if (same(e, at.remaining)) return side == '+' ? -1.0 : at.cut + e;
      return e < at.remaining ? at.cut + e : -1.0;
    }
    if (same(d, at.remaining)) return side == '+' ? -1.0 : at.cut + d;
    return d < at.remaining ? at.cut + d : -1.0;
  }
  return -1.0;
}

// The same answer without a cache, stepping ahead until the target is reached or the piece ends. A
// change to the steps here must be made in findCoveredStretch as well.
double ReinforcementPath::walkToDistanceAlong(const Span* target, double d, char side) const {
  ReinforcementStart at = walkToStart();
  if (at.span == nullptr || target == nullptr) return -1.0;
  Span* span = at.span;
  double start = at.start;
  double remaining = at.remaining;
  double cut = at.cut;
  if (target == span) {
    if (same(d, start)) return side == '-' ? -1.0 : cut;
    if (d < start) return -1.0;
    const double e = d - start;
    if (same(e, remaining)) return side == '+' ? -1.0 : cut + e;
    return e < remaining ? cut + e : -1.0;
  }
  // A bound on the walk, so a broken order cannot loop.
  for (int guard = 0; span != target; ++guard) {
    if (remaining < 0.0 || guard > 100000) return -1.0;
    const double length = span->getLength();
    if (below(start + remaining, length)) return -1.0;
    remaining -= length - start;
    cut += length - start;
    start = 0.0;
    span = aheadOf(span);
    if (span == nullptr) return -1.0;
  }
  if (same(d, remaining)) return side == '+' ? -1.0 : cut + d;
  return d < remaining ? cut + d : -1.0;
}

bool ReinforcementPath::locate(double along, Span*& span, double& distance) const {
  span = nullptr;
  distance = 0.0;
  ReinforcementStart at = getStart();
  if (at.span == nullptr || below(along, at.cut)) return false;
  // A point just before the cut within rounding is moved onto the bridge's start instead of giving
  // a negative distance.
  double r = std::max(along - at.cut, 0.0);
  if (r > at.remaining && !same(r, at.remaining)) return false;
  Span* current = at.span;
  double rest = current->getLength() - at.start;
  // A point on a span boundary belongs to the earlier span. For a start at 10 in a span of 30,
  // along = 20 answers 30 in that span, and 35 answers 15 in the next.
  if (r <= rest || same(r, rest)) {
    span = current;
    // The rounding allowed above must not yield a distance past the span's end.
    distance = std::min(at.start + r, current->getLength());
    return true;
  }
  // Measured from the start of the next span on.
  r -= rest;
  double remaining = at.remaining - rest;
  for (int guard = 0; guard <= 100000; ++guard) {
    current = aheadOf(current);
    if (current == nullptr) return false;
    const double length = current->getLength();
    if (r <= length || same(r, length)) {
      if (r > remaining && !same(r, remaining)) return false;
      span = current;
      distance = std::min(r, length);
      return true;
    }
    if (below(remaining, length)) return false;
    r -= length;
    remaining -= length;
  }
  return false;
}

// A joint belongs to the earlier segment: with lengths 5 and 7, along = 5 gives segment 1 with
// local 5, and 6 gives segment 2 with local 1. Negative input, such as the -1 for a point off the
// piece, leaves both results at -1.
void ReinforcementPath::findSegment(double along, int& segment, double& local) const {
  segment = -1;
  local = -1.0;
  if (along < 0.0) return;
  const int n = static_cast<int>(lengths_.size()) - 1;
  double begin = 0.0;
  for (int k = 1; k <= n; ++k) {
    const double end = begin + lengths_[k];
    if (end >= along || same(end, along)) {
      segment = k;
      local = std::min(std::max(along - begin, 0.0), lengths_[k]);
      return;
    }
    begin = end;
  }
  // The loop accepts only rounding; this also takes a point up to kEndTolerance past the last end
  // as that end.
  if (n >= 1 && along - begin <= kEndTolerance) {
    segment = n;
    local = lengths_[n];
  }
}

// Follows the side rule of getDistanceAlong, so two pieces meeting at a point do not both contain
// the same side of it.
bool ReinforcementPath::containsPoint(const Span* target, double distance, char side) const {
  int segment = -1;
  double local = -1.0;
  findSegment(getDistanceAlong(target, distance, side), segment, local);
  return segment > 0;
}

// Starts at the span's point at the distance and goes up along V and across along N. Without a
// span order it answers a default Point3D.
Point3D sectionPointInModel(const Span& span, double distance, double across, double up) {
  const SpanOrder* order = installedSpanOrder();
  if (order == nullptr) return Point3D();
  const Point3D c = order->getSpanPoint(&span, distance);
  const Point3D v = order->getSpanDirection(&span, "V", distance);
  const Point3D n = order->getSpanDirection(&span, "N", distance);
  return Point3D(c.getX() + up * v.getX() + across * n.getX(), c.getY() + up * v.getY() + across * n.getY(),
                 c.getZ() + up * v.getZ() + across * n.getZ());
}
