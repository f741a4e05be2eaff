/*
 * Places a tendon in the bridge by chaining its parabolic paths, one per span, and tests whether
 * it belongs to a stretch of superstructure. The stretch functions give the part of each span the
 * cable covers, and the extent test and the drawing are both built on them. Distances are local to
 * each path's span, so code that crosses spans has to add up the lengths before it. The first and
 * last paths are told by index, not by their span type, so the list must be in bridge order.
 */
#include "model/PrestressCable.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/ReferenceWords.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "model/SpanGeometry.h"
#include "model/TransportLine.h"
#include "sections/ModelDefaults.h"
#include "sections/PrestressMaterial.h"

PrestressCable::PrestressCable()
    : pjack_(defaultValue("8900.0 kN", "2000.0 kip")),
      anchorSet_(defaultValue("10.0 mm", "0.375 in")),
      wobble_(defaultValue("0.00066 /m", "0.0002 /ft")),
      userLosses_(defaultValue("172.0 MPa", "20.0 ksi")) {}

bool PrestressCable::usesMaterial(const BaseMaterial* material) const {
  // A null material never matches, even for a cable that has none.
  return material != nullptr && static_cast<const BaseMaterial*>(material_) == material;
}

double PrestressCable::getStretchBegin(int index) const {
  return index == 0 ? cablePaths_[static_cast<std::size_t>(index)].getBeginDistance() : 0.0;
}

// Spans of 100 and 120 with XLT 5 and XRT 10 give the stretches 5 to 100 and 0 to 110. In a cable
// of one path, that path is both first and last.
double PrestressCable::getStretchEnd(int index) const {
  const ParabolicPath& path = cablePaths_[static_cast<std::size_t>(index)];
  return index + 1 == getNumCablePaths() ? path.getEndDistance() : path.getSpan()->getLength();
}

// The pointer leads into cablePaths_, so it holds only until the list is changed.
const ParabolicPath* PrestressCable::pathInSpan(const Span* span) const {
  for (const ParabolicPath& path : cablePaths_)
    if (path.getSpan() == span) return &path;
  return nullptr;
}

Point3D PrestressCable::getLocationAt(const ParabolicPath& path, double distance) const {
  Point3D point = spanPoint(*path.getSpan(), distance, "top");
  // Depth grows downward while Y grows upward. Where no piece holds the distance the depth is 0
  // and the point lies on the span's top.
  point.setY(point.getY() - path.getDepths({distance}).front());
  return point;
}

bool PrestressCable::isWithinExtent(Span* begSpan, double begDist, char /*begBrak*/, Span* endSpan,
                                    double endDist, char /*endBrak*/) const {
  if (cablePaths_.empty()) return false;
  std::vector<Span*> spans;
  // Without an open model only begSpan is collected.
  const BridgeModel* model = documentContext().bridgeModel();
  for (Span* span = begSpan; span;
       span = model ? model->getConnectivity()->getSpanAhedOfSpan(span) : nullptr) {
    // A span seen twice means broken links; stop rather than walk for ever.
    if (std::find(spans.begin(), spans.end(), span) != spans.end()) break;
    spans.push_back(span);
    if (span == endSpan) break;
  }
  const Span* first = cablePaths_.front().getSpan();
  const auto at = std::find(spans.begin(), spans.end(), first);
  if (at == spans.end()) return false;
  const bool isBegin = first == begSpan;
  const bool isEnd = first == endSpan;
  // A first path in a span strictly between the two end spans needs no distance check.
  if (!isBegin && !isEnd) return true;
  const double begin = getStretchBegin(0);
  const double end = getStretchEnd(getNumCablePaths() - 1);
  // A cable end within round-off of a frame end (a hinge) lies at it, on the cable's side.
  const bool startsInside = begin >= begDist || isAtDistance(begin, begDist);
  const bool endsInside = end <= endDist || isAtDistance(end, endDist);
  // Both ends lie in the one span, so only the frame ends in that span matter: in the begin span
  // the extent runs on past the cable's end, and in the end span it already covers the span from
  // its start.
  if (getNumCablePaths() == 1) {
    if (isBegin && isEnd) return startsInside && endsInside;
    if (isBegin) return startsInside;
    return endsInside;
  }
  // A cable running on into the next span must begin before the extent ends, not at its end.
  if (isBegin && isEnd) return begin < endDist && !isAtDistance(begin, endDist);
  if (isBegin) return startsInside;
  // The first path is in the last of several spans and the cable runs on into a span past the
  // extent.
  return false;
}

void PrestressCable::fillTransportLine(TransportLine& request) const {
  if (cablePaths_.empty()) return;
  const int count = getNumCablePaths();
  double half = 0.0;
  for (int i = 0; i < count; ++i) half += getStretchEnd(i) - getStretchBegin(i);
  half /= 2.0;
  // The middle is measured from the begin of the first span. For stretches 5 to 100 and 0 to 110
  // half is 102.5 and mid 107.5, so the name goes 7.5 into the second span.
  const double mid = cablePaths_.front().getBeginDistance() + half;
  double before = 0.0;
  for (int i = 0; i < count; ++i) {
    const ParabolicPath& path = cablePaths_[static_cast<std::size_t>(i)];
    const double b = getStretchBegin(i);
    const double e = getStretchEnd(i);
    if (before + b <= mid && mid <= before + e)
      request.setLabel(getName(), spanPoint(*path.getSpan(), mid - before, "cg"));
    Point3D previous = getLocationAt(path, b);
    for (int k = 1; k <= 20; ++k) {
      // The last point takes e itself: a sum rounded just past it would fall outside the last
      // piece, get depth 0 and jump to the span's top.
      const double x = k == 20 ? e : b + k * (e - b) / 20.0;
      const Point3D next = getLocationAt(path, x);
      request.addSegment(previous, next);
      previous = next;
    }
    before += e;
  }
}

void PrestressCable::persist(Persistence& persistence) {
  static const EnumMapping ends{{BOTH, "BOTH"}, {BEGIN, "BEGIN"}, {END, "END"}};
  BridgeObject::persist(persistence);
  persistence.transferObjectList("CablePaths", cablePaths_);
  persistence.transferReference("Material", material_);
  persistence.transferReal("Pjack", pjack_);
  persistence.transferBool("DesignForPjack", designForPjack_);
  persistence.transferReal("AnchorSet", anchorSet_);
  persistence.transferReal("FrictionCoef", frictionCoef_);
  persistence.transferReal("Wobble", wobble_);
  persistence.transferEnum("StressingEnd", stressingEnd_, ends);
  persistence.transferReal("AllowTension", allowTension_);
  persistence.transferBool("ApplyUserLoss", applyUserLoss_);
  persistence.transferReal("UserLosses", userLosses_);
}

ReferenceWords PrestressCable::referenceWords(const ReferencePlace& place) const {
  const std::string cable = "cable \"" + getName() + "\" in Prestress Cable Paths";
  if (place.owner() == this)
    return place.field() == "Material" ? ReferenceWords{"the material of " + cable} : ReferenceWords{};
  const ReferencePlace::Block* segment = place.blockOf(place.owner());
  // An owner other than the cable is taken as one of its paths, numbered from its block's key, or
  // 0 when no block is found.
  const int number = segment != nullptr ? ReferencePlace::elementNumber(segment->key) : 0;
  return {"segment " + std::to_string(number) + " of " + cable};
}
