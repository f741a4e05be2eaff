// The cable at the model's result points.

#include <cmath>
#include <memory>

#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"

namespace {

BridgePoint* newPoint(Span* span, double distance) {
  auto* point = new BridgePoint();
  point->setMember(span);
  point->setDistance(distance);
  point->setSide(0);
  return point;
}

double cableStep() {
  const AppSettings* settings = documentContext().settings();
  if (settings == nullptr) reportError("The cable discretization step is not available", true);
  return settings->getCableDiscretizationStep();
}

}  // namespace

bool PrestressCable::containsPoint(const BridgePoint& point) const {
  const ParabolicPath* path = pathInSpan(dynamic_cast<const Span*>(point.getMember()));
  if (!path) return false;
  const double x = point.getDistance();
  const int side = point.getSide();
  const double begin = path->getBeginDistance();
  const double end = path->getEndDistance();
  switch (path->getSpanType()) {
    case ParabolicPath::MIDDLE:
      return true;
    case ParabolicPath::BEGIN:
      return x > begin || (x == begin && side != 1);
    case ParabolicPath::END:
      return x < end || (x == end && side != 2);
    case ParabolicPath::SINGLE:
      return (begin < x && x < end) || (x == begin && side != 1) || (x == end && side != 2);
    default:
      return false;
  }
}

Point3D PrestressCable::getLocation(const BridgePoint& point) const {
  const ParabolicPath* path = pathInSpan(dynamic_cast<const Span*>(point.getMember()));
  if (!path) reportError("Cable \"" + getName() + "\" does not run through the point's span", true);
  return getLocationAt(*path, point.getDistance());
}

std::vector<BridgePoint*> PrestressCable::getCablePoints() const {
  std::vector<BridgePoint*> answer;
  if (cablePaths_.empty()) return answer;
  const double step = cableStep();
  if (!(step > 0.0)) reportError("The cable discretization step must be positive");
  // Validate every path's stretch before any point is made, so nothing is left to free.
  for (int i = 0; i < getNumCablePaths(); ++i) {
    const double stretch = getStretchEnd(i) - getStretchBegin(i);
    if (std::fabs(stretch) / step > kMaxPointsPerPath)
      reportError("The cable discretization step is too small for cable \"" + getName() + "\"");
  }
  for (int i = 0; i < getNumCablePaths(); ++i) {
    Span* span = cablePaths_[static_cast<std::size_t>(i)].getSpan();
    const double b = getStretchBegin(i);
    const double e = getStretchEnd(i);
    std::vector<BridgePoint*> points;
    for (BridgePoint* point : span->getBridgePoints()) {
      const double d = point->getDistance();
      const int side = point->getSide();
      if ((b < d && d < e) || (d == b && (side == 0 || side == 2)) || (d == e && (side == 0 || side == 1)))
        points.push_back(new BridgePoint(*point));
    }
    if (points.empty()) {
      points.push_back(newPoint(span, b));
      points.push_back(newPoint(span, e));
    } else {
      const double inner = b + 0.1;
      const double outer = e - 0.1;
      if (points.front()->getDistance() - 1e-5 > inner) points.insert(points.begin(), newPoint(span, inner));
      if (points.back()->getDistance() + 1e-5 < outer) points.push_back(newPoint(span, outer));
    }
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      const double m = points[k]->getDistance();
      if (points[k + 1]->getDistance() - 1e-5 > m + step)
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(k) + 1, newPoint(span, m + step));
    }
    answer.insert(answer.end(), points.begin(), points.end());
  }
  return answer;
}
