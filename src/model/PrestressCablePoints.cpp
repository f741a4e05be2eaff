// The cable at the model's result points.

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/GeneralFormat.h"
#include "core/MessagePump.h"
#include "model/BridgeModelChecks.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "units/UnitKeys.h"

namespace {

BridgePoint* newPoint(Span* span, double distance) {
  auto* point = new BridgePoint();
  point->setMember(span);
  point->setDistance(distance);
  point->setSide(0);
  return point;
}

// A point within round-off of a stretch end lies at that end, where its side alone decides, so a
// cable ending (or beginning) at a hinge keeps to its own side of it whichever way the
// subtraction rounds.
bool atDistance(double distance, double end) {
  return PrestressCable::isAtDistance(distance, end);
}

// A point at a stretch's begin counts unless it is the side behind it, one at its end unless it
// is the side ahead of it.
bool withinStretch(double distance, int side, double begin, double end) {
  const bool atBegin = atDistance(distance, begin);
  const bool atEnd = atDistance(distance, end);
  if (atBegin || atEnd) return (atBegin && side != 1) || (atEnd && side != 2);
  return begin < distance && distance < end;
}

// Settings are looked up on each call, so getCablePoints asks once and uses the same step for its
// limit check and for the filling.
double cableStep() {
  const AppSettings* settings = documentContext().settings();
  if (settings == nullptr) reportError("The cable discretization step is not available", true);
  return settings->getCableDiscretizationStep();
}

}  // namespace

// The tolerance is relative to the end's size but never below 1e-9: an end at 0.5 allows 1e-9, one
// at 200 allows 2e-7. Only the second argument sets the scale, so the stretch end belongs there.
bool PrestressCable::isAtDistance(double distance, double end) {
  return std::fabs(distance - end) <= 1e-9 * std::max(1.0, std::fabs(end));
}

// A member that is not a Span casts to null. How much is then tested depends on which part of the
// cable the span's path is.
bool PrestressCable::containsPoint(const BridgePoint& point) const {
  const ParabolicPath* path = pathInSpan(dynamic_cast<const Span*>(point.getMember()));
  if (!path) return false;
  const double x = point.getDistance();
  const int side = point.getSide();
  const double begin = path->getBeginDistance();
  const double end = path->getEndDistance();
  switch (path->getSpanType()) {
    // The cable enters and leaves through the span's ends here, so neither distance nor side
    // matters.
    case ParabolicPath::MIDDLE:
      return true;
    case ParabolicPath::BEGIN:
      // Only the begin limits this path; beyond it the cable runs on out of the span.
      return atDistance(x, begin) ? side != 1 : x > begin;
    case ParabolicPath::END:
      return atDistance(x, end) ? side != 2 : x < end;
    case ParabolicPath::SINGLE:
      return withinStretch(x, side, begin, end);
    default:
      return false;
  }
}

Point3D PrestressCable::getLocation(const BridgePoint& point) const {
  const ParabolicPath* path = pathInSpan(dynamic_cast<const Span*>(point.getMember()));
  if (!path) reportError("Cable \"" + getName() + "\" does not run through the point's span", true);
  return getLocationAt(*path, point.getDistance());
}

// Every point in the answer is newly allocated, the copies of the span's own points included, so
// releasing them leaves the span's points alone. Points follow path order, and a cable without
// paths gives an empty list before the settings are needed.
std::vector<BridgePoint*> PrestressCable::getCablePoints() const {
  std::vector<BridgePoint*> answer;
  if (cablePaths_.empty()) return answer;
  const double step = cableStep();
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(step > 0.0)) reportError("The cable discretization step must be positive");
  // Validate every path's stretch before any point is made, so nothing is left to free.
  for (int i = 0; i < getNumCablePaths(); ++i) {
    const double stretch = getStretchEnd(i) - getStretchBegin(i);
    // The quotient estimates how many points the filling below would add: a stretch of 50 at a
    // step of 0.1 gives 500.
    if (std::fabs(stretch) / step > kMaxPointsPerPath) {
      const auto length = [](double value) { return refusalValueText(value, unit_key::kMajorLength); };
      reportError(
          "The cable discretization step (CableDiscretizationStep) of the analysis settings must be at "
          "least " +
          length(std::fabs(stretch) / kMaxPointsPerPath) + " for cable \"" + getName() + "\": its path " +
          std::to_string(i + 1) + " runs " + length(std::fabs(stretch)) + ", which at " + length(step) +
          " would take more than " + formatGeneral(kMaxPointsPerPath) + " points.");
    }
  }
  for (int i = 0; i < getNumCablePaths(); ++i) {
    Span* span = cablePaths_[static_cast<std::size_t>(i)].getSpan();
    const double b = getStretchBegin(i);
    const double e = getStretchEnd(i);
    std::vector<BridgePoint*> points;
    for (BridgePoint* point : span->getBridgePoints()) {
      if (withinStretch(point->getDistance(), point->getSide(), b, e))
        points.push_back(new BridgePoint(*point));
    }
    // With no result point inside, the two ends stand in, and the filling below works between
    // them.
    if (points.empty()) {
      points.push_back(newPoint(span, b));
      points.push_back(newPoint(span, e));
    } else {
      // Points are added 0.1 inside each end unless one already lies as near. On a stretch from 0
      // to 30 with points at 5 and 25, this adds 0.1 and 29.9. Taking front and back as the
      // extremes relies on the span's points being in ascending order.
      const double inner = b + 0.1;
      const double outer = e - 0.1;
      if (points.front()->getDistance() - 1e-5 > inner) points.insert(points.begin(), newPoint(span, inner));
      if (points.back()->getDistance() + 1e-5 < outer) points.push_back(newPoint(span, outer));
    }
    // The list grows while it is walked: an inserted point becomes the left end of the next gap.
    // From 0 to 10 at step 4 this adds 4 and 8 and leaves a last gap of 2. The 1e-5 margin keeps
    // round-off from adding a point almost on top of the next one.
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      const double m = points[k]->getDistance();
      if (points[k + 1]->getDistance() - 1e-5 > m + step)
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(k) + 1, newPoint(span, m + step));
    }
    answer.insert(answer.end(), points.begin(), points.end());
  }
  return answer;
}
