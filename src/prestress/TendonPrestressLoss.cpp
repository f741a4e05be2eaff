#include "prestress/TendonPrestressLoss.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "formulas/ConcreteSpecification.h"
#include "loads/BasicLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/BPcomputer.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/GeneralData.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPrestress.h"
#include "model/TransportResponse.h"
#include "prestress/FramePrestressLoss.h"
#include "sections/ConcreteMaterial.h"
#include "sections/ModelRevision.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"

namespace {

using Vector3 = CartesianCoord3D<double>;

constexpr const char* kAnchorError = "Internal Error in Prestress Anchor Loss Calculations";
// The most bisection passes of the anchor-set search.
constexpr int kMaxAnchorPasses = 100;
// How far inside the member an anchor load acts, so that the load lies on its member.
constexpr double kAnchorInset = 1e-5;

std::unique_ptr<BridgePoint> copyOf(const BridgePoint* point) {
  return point ? std::make_unique<BridgePoint>(*point) : nullptr;
}

// The point half way from one path point to another; the point itself when no walk joins them.
std::unique_ptr<BridgePoint> halfWay(const BridgePoint* from, const BridgePoint* to) {
  std::unique_ptr<BridgePoint> between(BPcomputer(from).getPointBetween(to, 0.5));
  return between ? std::move(between) : copyOf(from);
}

Vector3 cross(const Vector3& a, const Vector3& b) {
  return Vector3(a.getY() * b.getZ() - a.getZ() * b.getY(), a.getZ() * b.getX() - a.getX() * b.getZ(),
                 a.getX() * b.getY() - a.getY() * b.getX());
}

double angleBetween(const Vector3& a, const Vector3& b) {
  const double la = a.getLength();
  const double lb = b.getLength();
  if (la == 0.0 || lb == 0.0) return 0.0;
  const double cosine = (a.getX() * b.getX() + a.getY() * b.getY() + a.getZ() * b.getZ()) / (la * lb);
  if (cosine < -1.0 || cosine > 1.0) return 0.0;
  return std::acos(cosine);
}

// Two records at one place: the two sides of a discontinuity, or positions that differ only by
// the round-off of their coordinates. Neighbouring path points otherwise lie at least a small
// fraction of a foot apart (the result points at a support 2e-5 ft), far above this.
bool coincide(const Point3D& a, const Point3D& b) {
  const double scale = std::max({1.0, std::fabs(a.getX()), std::fabs(a.getY()), std::fabs(a.getZ())});
  return a.distanceTo(b) <= 1e-13 * scale;
}

Vector3 difference(const Point3D& to, const Point3D& from) {
  return Vector3(to.getX() - from.getX(), to.getY() - from.getY(), to.getZ() - from.getZ());
}

SixValues forceAndMoment(const Vector3& force, const Vector3& moment) {
  return {force.getX(), force.getY(), force.getZ(), moment.getX(), moment.getY(), moment.getZ()};
}

SixValues interpolate(const SixValues& a, const SixValues& b, double delta, double step, double scale) {
  SixValues out{};
  for (std::size_t k = 0; k < 6; ++k) out[k] = (a[k] + (b[k] - a[k]) * delta / step) * scale;
  return out;
}

void reverse(TendonPrestressLoss::StressDiagram& diagram) {
  std::reverse(diagram.begin(), diagram.end());
  for (StressPair& pair : diagram) std::swap(pair.back, pair.forward);
}

// The sides of a span point at a discontinuity (a hinge): the one behind it and the one ahead.
constexpr int kSideBehind = 1;
constexpr int kSideAhead = 2;

// Where the load of a path point acts. The FE model hands a point load at a station two elements
// share (the two sides of a hinge) to the element before it, and reads a result on either side
// a hair further inside that side's element than such a load lies. A point ahead of a hinge
// belongs to the element after it, so its load goes on at the first distance past the station,
// which that element takes at its start.
double loadDistance(const BridgePoint& point) {
  const double d = point.getDistance();
  return point.getSide() == kSideAhead ? std::nextafter(d, std::numeric_limits<double>::infinity()) : d;
}

// Where an anchor's load acts. It must lie on the member, clear of its end, where the FE model
// would hand it to the support or the joint; and it must not lie beyond the tendon's end point,
// whose section the anchor force already crosses (the model's end result points lie only a hair
// inside the span, where the tendon ends). So it goes half way between the tendon's end point and
// the member's end, or a hair inside the member when the tendon ends on the member's very end.
// A tendon that begins just ahead of a hinge or ends just behind it is anchored at the hinge, on
// its own side: a hair across, the other frame would take the anchor's force and moment and the
// hinge would carry them. There the load lies at its element's very end, a hair nearer the hinge
// than that side's result point, whose section so carries the tendon as it does at a support.
double anchorDistance(const BridgePoint& point, bool begin) {
  if (begin && point.getSide() == kSideAhead) return loadDistance(point);
  if (!begin && point.getSide() == kSideBehind) return point.getDistance();
  const double d = point.getDistance();
  const auto* span = dynamic_cast<const Span*>(point.getMember());
  const double length = span ? span->getLength() : d;
  if (begin) return d < kAnchorInset ? d + kAnchorInset : d - 0.5 * std::min(kAnchorInset, d);
  const double room = length - d;
  return room < kAnchorInset ? d - kAnchorInset : d + 0.5 * std::min(kAnchorInset, room);
}

// Two records of one kink: the result points either side of a support lie 2e-5 ft apart, the
// path's own points elsewhere a good fraction of a foot.
constexpr double kKinkGap = 1e-3;
// The step over which the path's direction on one side of a kink is taken: short enough that a
// smooth join's turn over it stays far below kKinkAngle, long enough that the round-off of the
// coordinates does not show.
constexpr double kSideStep = 1e-4;
// The least turn that counts as a kink: a smooth join turns by the path's curvature times a
// few kSideStep, some hundred-thousandths of this at the tightest drape.
constexpr double kKinkAngle = 1e-4;
// Where within a record's stretch its stress drops at once (a kink): nowhere in particular, at
// its first end, at its last.
constexpr int kNoStep = 0;
constexpr int kStepAtStart = 1;
constexpr int kStepAtEnd = 2;

// Whether the section at a point of the record's stretch cuts the chord behind the record rather
// than the one ahead of it. At the record's own point the model reads its result past the
// record's load (the load at the point's distance, the result there or a hair further), but on
// the side behind a hinge the result lies a hair nearer the hinge than the load (loadDistance,
// anchorDistance): that section carries the chord reaching the hinge.
bool cutsChordBehind(const TendonPointRecord& record, const BridgePoint& point) {
  const BridgePoint* own = record.point;
  if (own == nullptr) return false;
  if (point.getMember() != own->getMember())
    return record.midBack != nullptr && record.midBack->getMember() == point.getMember();
  if (point.getDistance() != own->getDistance()) return point.getDistance() < own->getDistance();
  return point.getSide() == kSideBehind;
}

[[noreturn]] void anchorError() {
  reportError(kAnchorError, true);
}

}  // namespace

bool nearlyEqual(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance;
}

double TendonPrestressLoss::sectionRatio(const TendonPointRecord& record) {
  return record.kinkSide != kNoKink ? record.immediateForwardRatio
                                    : 0.5 * (record.immediateBackRatio + record.immediateForwardRatio);
}

double TendonPrestressLoss::sectionStress(const TendonPointRecord& record) {
  return record.kinkSide != kNoKink ? record.forwardStress : 0.5 * (record.backStress + record.forwardStress);
}

TendonPointRecord::TendonPointRecord(const TendonPointRecord& other)
    : point(other.point),
      position(other.position),
      midBack(copyOf(other.midBack.get())),
      midForward(copyOf(other.midForward.get())),
      backDirection(other.backDirection),
      forwardDirection(other.forwardDirection),
      backStress(other.backStress),
      forwardStress(other.forwardStress),
      tributaryLength(other.tributaryLength),
      deviationAngle(other.deviationAngle),
      immediateLoad(other.immediateLoad),
      reducedLoad(other.reducedLoad),
      immediateBackRatio(other.immediateBackRatio),
      immediateForwardRatio(other.immediateForwardRatio),
      reducedBackRatio(other.reducedBackRatio),
      reducedForwardRatio(other.reducedForwardRatio),
      kinkSide(other.kinkSide) {}

TendonPointRecord& TendonPointRecord::operator=(const TendonPointRecord& other) {
  if (this != &other) {
    TendonPointRecord copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TendonPointRecord::~TendonPointRecord() = default;

TendonPrestressLoss::TendonPrestressLoss(BridgeFrame* frame, PrestressCable* cable, FramePrestressLoss* owner,
                                         ConcreteSpecification* formulas, int immediateId, int reducedId)
    : frameLoss_(owner),
      cable_(cable),
      frame_(frame),
      specFormulas_(formulas),
      immediateLoadSetId_(immediateId),
      reducedLoadSetId_(reducedId) {
  material_ = cable->getMaterial();
  stressingEnd_ = cable->getStressingEnd();
  wobble_ = cable->getWobble();
  frictionCoef_ = cable->getFrictionCoef();
  anchorSet_ = cable->getAnchorSet();
  lossStep_ = unitConverter.toInternalSymbol(20.0, "ksi");
  if (material_) {
    steelModulus_ = material_->getElasticModulus();
    if (specFormulas_)
      jackingStress_ = specFormulas_->getJackingStress(material_->getFpu(), material_->getRelaxType());
  }
  pjack_ = cable->getDesignForPjack() ? 0.0 : cable->getPjack();
}

TendonPrestressLoss::~TendonPrestressLoss() = default;

bool TendonPrestressLoss::containsPoint(const BridgePoint& point) const {
  return cable_->containsPoint(point);
}

Point3D TendonPrestressLoss::getPositionAt(const BridgePoint& point) const {
  return cable_->getLocation(point);
}

// ----- path, friction and anchor set ---------------------------------------------------------

void TendonPrestressLoss::buildLoadSets(std::vector<BasicLoadSet*>& sets) {
  immediateLoads_ = std::make_unique<BasicLoadSet>();
  reducedLoads_ = std::make_unique<BasicLoadSet>();

  forgetFoundRecords();
  pointRecords_.clear();
  pathPoints_.clear();
  for (BridgePoint* point : cable_->getCablePoints()) pathPoints_.emplace_back(point);
  pointRecords_.resize(pathPoints_.size());
  for (std::size_t i = 0; i < pathPoints_.size(); ++i) {
    pointRecords_[i].point = pathPoints_[i].get();
    pointRecords_[i].position = cable_->getLocation(*pathPoints_[i]);
  }

  computeFrictionAndAnchorSet();

  if (!pointRecords_.empty()) {
    beginAnchor_ = pointRecords_.front();
    beginAnchor_.backDirection = beginAnchor_.backDirection * -1.0;
    beginAnchor_.forwardDirection = Vector3();
    placeLoads(beginAnchor_, beginAnchor_.point->getMember(), anchorDistance(*beginAnchor_.point, true));

    endAnchor_ = pointRecords_.back();
    endAnchor_.forwardDirection = endAnchor_.forwardDirection * -1.0;
    endAnchor_.backDirection = Vector3();
    placeLoads(endAnchor_, endAnchor_.point->getMember(), anchorDistance(*endAnchor_.point, false));

    for (TendonPointRecord& record : pointRecords_)
      placeLoads(record, record.point->getMember(), loadDistance(*record.point));
  }

  const std::size_t needed = static_cast<std::size_t>(std::max(immediateLoadSetId_, reducedLoadSetId_)) + 1;
  if (sets.size() < needed) sets.resize(needed, nullptr);
  sets[static_cast<std::size_t>(immediateLoadSetId_)] = immediateLoads_.get();
  sets[static_cast<std::size_t>(reducedLoadSetId_)] = reducedLoads_.get();
  resultsStale_ = true;
  immediateResults_.reset();
  reducedResults_.reset();
  displacements_.clear();
  loadSetsBuilt_ = true;
  // Anything found while the path was laid out was found on part of it.
  forgetFoundRecords();
}

void TendonPrestressLoss::placeLoads(TendonPointRecord& record, BridgeObject* member, double distance) {
  const Point3D centroid = BPcomputer(record.point).getLocation();
  computePointLoad(record, centroid, 0.0, record.immediateLoad, record.immediateBackRatio,
                   record.immediateForwardRatio);
  computePointLoad(record, centroid, lossStep_, record.reducedLoad, record.reducedBackRatio,
                   record.reducedForwardRatio);
  BasicLoad load;
  load.setLoadType(BasicLoad::POINT);
  load.setLoadSystem(BasicLoad::GLOBAL);
  load.setSingleDOF(false);
  load.setDistIsRatio(false);
  load.setDistance(BasicLoad::BEGIN, distance);
  load.setMagnitudes(BasicLoad::BEGIN, record.immediateLoad);
  immediateLoads_->insertPlacedBasicLoad({member}, load, -1);
  load.setMagnitudes(BasicLoad::BEGIN, record.reducedLoad);
  reducedLoads_->insertPlacedBasicLoad({member}, load, -1);
}

void TendonPrestressLoss::computePointLoad(const TendonPointRecord& record, const Point3D& centroid,
                                           double loss, SixValues& load, double& backRatio,
                                           double& forwardRatio) const {
  backRatio = jackingStress_ != 0.0 ? (record.backStress - loss) / jackingStress_ : 0.0;
  forwardRatio = jackingStress_ != 0.0 ? (record.forwardStress - loss) / jackingStress_ : 0.0;
  const Vector3 force = record.backDirection.getUnitVector() * backRatio +
                        record.forwardDirection.getUnitVector() * forwardRatio;
  const Vector3 moment = cross(difference(record.position, centroid), force);
  load = forceAndMoment(force, moment);
}

CartesianCoord3D<double> TendonPrestressLoss::pathDirectionAt(std::size_t index, bool ahead) const {
  const TendonPointRecord& record = pointRecords_[index];
  if (ahead ? index + 1 >= pointRecords_.size() : index == 0) return Vector3();
  const BridgePoint& point = *record.point;
  const BridgePoint& neighbour = *pointRecords_[ahead ? index + 1 : index - 1].point;
  // Only the record's own stretch tells its direction: the step stays on its member, short of
  // the neighbouring record.
  if (neighbour.getMember() != point.getMember()) return Vector3();
  const double gap = neighbour.getDistance() - point.getDistance();
  const double step = std::copysign(std::min(kSideStep, 0.5 * std::fabs(gap)), gap);
  if (step == 0.0) return Vector3();
  BridgePoint there(point);
  there.setDistance(point.getDistance() + step);
  const Point3D beside = cable_->getLocation(there);
  return ahead ? difference(beside, record.position) : difference(record.position, beside);
}

void TendonPrestressLoss::findKinks() {
  for (TendonPointRecord& record : pointRecords_) record.kinkSide = kNoKink;
  for (std::size_t i = 0; i + 1 < pointRecords_.size(); ++i) {
    TendonPointRecord& before = pointRecords_[i];
    TendonPointRecord& after = pointRecords_[i + 1];
    // Only where one member's stretch meets the next one's, at one place but for the gap
    // between their result points, can the path turn at a point.
    if (before.point->getMember() == after.point->getMember()) continue;
    if (coincide(before.position, after.position) || before.position.distanceTo(after.position) > kKinkGap)
      continue;
    const Vector3 arriving = pathDirectionAt(i, false);
    const Vector3 leaving = pathDirectionAt(i + 1, true);
    if (arriving.getLength() == 0.0 || leaving.getLength() == 0.0) continue;
    if (!(angleBetween(arriving, leaving) > kKinkAngle)) continue;
    before.kinkSide = kKinkAhead;
    after.kinkSide = kKinkBehind;
  }
}

void TendonPrestressLoss::computePathGeometry() {
  findKinks();
  const std::size_t n = pointRecords_.size();
  cumulativeLengths_.assign(n, 0.0);
  double previousForward = 0.0;
  // The direction the tendon arrives in at the current record. Two records at one place (the two
  // sides of a discontinuity) pass it on, so a turn there is counted once, at the second.
  Vector3 incoming;
  for (std::size_t i = 0; i < n; ++i) {
    TendonPointRecord& record = pointRecords_[i];
    const Point3D& p = record.position;
    const bool first = i == 0;
    const bool last = i + 1 == n;
    const Point3D c = first ? p : pointRecords_[i - 1].position.midpoint(p);
    const Point3D b = last ? p : p.midpoint(pointRecords_[i + 1].position);
    const double dc = c.distanceTo(p);
    const double db = b.distanceTo(p);
    const bool backOpen = !first && !coincide(pointRecords_[i - 1].position, p);
    const bool forwardOpen = !last && !coincide(p, pointRecords_[i + 1].position);
    // Across a kink the tendon runs on straight from the record before it, as past a record at
    // the same place, and turns at the record after it: the whole turn lies between the two
    // records' sections, so each section carries its own side's tendon, not a chord across.
    const bool turnsBehind = backOpen && record.kinkSide != kKinkBehind;
    const bool turnsAhead = forwardOpen && record.kinkSide != kKinkAhead;

    Vector3 forward;
    if (turnsAhead) {
      forward = difference(b, p);
    } else if (!first) {
      forward = incoming;  // straight on past the end, or past a record at the same place
    } else {
      // The first record shares its place with the next: the tendon leaves it towards the first
      // record at another place.
      for (std::size_t k = 1; k < n; ++k)
        if (!coincide(p, pointRecords_[k].position)) {
          forward = difference(pointRecords_[k].position, p);
          break;
        }
    }
    if (first)
      incoming = forward;
    else if (turnsBehind)
      incoming = difference(p, c);

    record.backDirection = incoming * -1.0;
    record.forwardDirection = forward;
    record.midBack = backOpen ? halfWay(record.point, pointRecords_[i - 1].point) : copyOf(record.point);
    record.midForward =
        forwardOpen ? halfWay(record.point, pointRecords_[i + 1].point) : copyOf(record.point);
    record.tributaryLength = dc + db;
    cumulativeLengths_[i] = first ? 0.0 : cumulativeLengths_[i - 1] + previousForward + dc;
    previousForward = db;
    // Where the tendon goes straight on by construction the angle is nil, not the round-off of
    // an arc cosine near 1.
    record.deviationAngle = first || !turnsAhead ? 0.0 : angleBetween(incoming, forward);
    incoming = forward;
  }
}

TendonPrestressLoss::StressDiagram TendonPrestressLoss::computeFrictionDiagram(
    int end, std::vector<double>& drops) const {
  const std::size_t n = pointRecords_.size();
  StressDiagram diagram(n);
  drops.assign(n, 0.0);
  if (n == 0) return diagram;
  double length = 0.0;
  double angle = 0.0;
  auto stressAfter = [&](const TendonPointRecord& record) {
    length += record.tributaryLength;
    angle += record.deviationAngle;
    return jackingStress_ * specFormulas_->calcFrictionFactor(wobble_, frictionCoef_, length, angle);
  };
  if (end == PrestressCable::END) {
    diagram[n - 1].forward = jackingStress_;
    for (std::size_t k = n; k-- > 0;) {
      const double sigma = stressAfter(pointRecords_[k]);
      diagram[k].back = sigma;
      if (k > 0) diagram[k - 1].forward = sigma;
    }
  } else {
    diagram[0].back = jackingStress_;
    for (std::size_t k = 0; k < n; ++k) {
      const double sigma = stressAfter(pointRecords_[k]);
      diagram[k].forward = sigma;
      if (k + 1 < n) diagram[k + 1].back = sigma;
    }
  }
  for (std::size_t k = 0; k < n; ++k) drops[k] = std::fabs(diagram[k].back - diagram[k].forward);
  return diagram;
}

double TendonPrestressLoss::computeAnchorSetArea(const std::vector<double>& frictionFar,
                                                 const std::vector<double>& drops,
                                                 const std::vector<double>& lengths,
                                                 const std::vector<int>& steps, double jackStress,
                                                 double anchorStress, double& seatingLength) const {
  // Both lines are straight between points, so the gap between them is too.
  double area = 0.0;
  seatingLength = 0.0;
  double gapBefore = jackStress - anchorStress;
  double seating = anchorStress;
  for (std::size_t i = 0; i < frictionFar.size(); ++i) {
    seating += drops[i];
    const double gap = frictionFar[i] - seating;
    if (steps[i] != kNoStep) {
      // The gap keeps its value up to the kink and takes its new one there.
      const double before = steps[i] == kStepAtEnd ? lengths[i] : 0.0;
      area += gapBefore * before;
      if (!(gap > 0.0)) {
        seatingLength += before;
        break;
      }
      area += gap * (lengths[i] - before);
      seatingLength += lengths[i];
    } else if (gap > 0.0) {
      area += 0.5 * (gapBefore + gap) * lengths[i];
      seatingLength += lengths[i];
    } else if (gap == 0.0) {
      area += 0.5 * gapBefore * lengths[i];
      seatingLength += lengths[i];
      break;
    } else {
      const double t = gapBefore > 0.0 ? gapBefore / (gapBefore - gap) : 0.0;
      area += 0.5 * gapBefore * t * lengths[i];
      seatingLength += t * lengths[i];
      break;
    }
    gapBefore = gap;
  }
  return area;
}

void TendonPrestressLoss::computeAnchorSet(StressDiagram& diagram,
                                           const std::vector<double>& /*frictionDrops*/, int end,
                                           double& anchorLength) {
  if (anchorSet_ < 0.0) reportError("Anchor Length is Less Than Zero", true);
  const std::size_t n = pointRecords_.size();
  if (diagram.size() != n || end == 0) anchorError();
  anchorLength = 0.0;
  if (anchorSet_ == 0.0 || n == 0) return;

  // From the stressed end onwards.
  StressDiagram work = diagram;
  std::vector<double> lengths(n);
  for (std::size_t i = 0; i < n; ++i) lengths[i] = pointRecords_[i].tributaryLength;
  // The record past a kink takes the kink's friction, which happens where its stretch begins:
  // from the stressed end onwards, that is the first or the last end of its stretch.
  std::vector<int> steps(n, kNoStep);
  for (std::size_t i = 0; i < n; ++i)
    if (pointRecords_[i].kinkSide == kKinkBehind) steps[i] = end == PrestressCable::END ? kStepAtEnd : kStepAtStart;
  if (end == PrestressCable::END) {
    reverse(work);
    std::reverse(lengths.begin(), lengths.end());
    std::reverse(steps.begin(), steps.end());
  }
  std::vector<double> drops(n);
  std::vector<double> far(n);
  for (std::size_t i = 0; i < n; ++i) {
    drops[i] = std::fabs(work[i].back - work[i].forward);
    far[i] = work[i].forward;
  }
  const double jack = work[0].back;
  const double target = steelModulus_ * anchorSet_;
  const double tolerance = unitConverter.parseValue("0.01 ksi");

  double sigma = 0.1 * jack;
  double lo = sigma;
  double hi = jack;
  double seatingLength = 0.0;
  for (int passes = 1;; ++passes) {
    const double area = computeAnchorSetArea(far, drops, lengths, steps, jack, sigma, seatingLength);
    if (std::fabs(area - target) <= tolerance || passes > kMaxAnchorPasses) break;
    if (target > area) {
      if (sigma != lo) {
        hi = sigma;
        sigma = 0.5 * (sigma + lo);
      } else {
        lo -= 0.02 * jack;
        sigma -= 0.02 * jack;
      }
    } else {
      lo = sigma;
      sigma += 0.5 * (hi - sigma);
    }
  }

  // Lay the seating line over the diagram, still from the stressed end.
  double length = 0.0;
  double stress = sigma;
  std::size_t i = 0;
  for (; i < n && length <= seatingLength; ++i) {
    work[i].back = stress;
    if (i > 0) work[i - 1].forward = stress;
    stress += drops[i];
    length += lengths[i];
  }
  if (i == n) work[n - 1].forward = work[n - 1].back + drops[n - 1];
  if (end == PrestressCable::END) reverse(work);
  diagram = std::move(work);
  anchorLength = seatingLength;
}

void TendonPrestressLoss::applyDiagram(const StressDiagram& diagram) {
  if (diagram.size() != pointRecords_.size()) anchorError();
  for (std::size_t i = 0; i < diagram.size(); ++i) {
    pointRecords_[i].backStress = diagram[i].back;
    pointRecords_[i].forwardStress = diagram[i].forward;
  }
}

TendonPrestressLoss::StressDiagram TendonPrestressLoss::combineDiagrams(const StressDiagram& first,
                                                                        const StressDiagram& second,
                                                                        double& meeting) const {
  const std::size_t n = pointRecords_.size();
  if (first.size() != n || second.size() != n) anchorError();
  meeting = getLength();
  if (n == 0) return first;
  // Where the first jacking already reaches the far end at full stress (no friction at all), the
  // second jacking adds nothing: the first diagram holds, meeting at the far end.
  if (!(first[n - 1].forward < second[n - 1].forward)) return first;

  StressDiagram result = first;
  double fromEnd = 0.0;
  meeting = 0.0;
  for (std::size_t k = n; k-- > 0;) {
    const double length = pointRecords_[k].tributaryLength;
    if (second[k].back > first[k].back) {
      result[k] = second[k];
      fromEnd += length;
      continue;
    }
    // The two diagrams cross within this point's stretch.
    const double farEdge = getLength() - fromEnd;
    const double nearEdge = farEdge - length;
    const double gapNear = first[k].back - second[k].back;
    const double gapFar = first[k].forward - second[k].forward;
    const double t = gapNear - gapFar != 0.0 ? gapNear / (gapNear - gapFar) : 1.0;
    meeting = nearEdge + std::clamp(t, 0.0, 1.0) * length;
    break;
  }
  for (std::size_t k = 0; k + 1 < n; ++k) result[k].forward = result[k + 1].back;
  return result;
}

void TendonPrestressLoss::computeFrictionAndAnchorSet() {
  computePathGeometry();
  for (StressDiagram& diagram : stressDiagrams_) diagram.clear();
  messages_.clear();
  beginAnchorLength_ = 0.0;
  endAnchorLength_ = 0.0;

  const int first = stressingEnd_ == PrestressCable::END ? PrestressCable::END : PrestressCable::BEGIN;
  std::vector<double> drops;
  stressDiagrams_[0] = computeFrictionDiagram(first, drops);
  stressDiagrams_[1] = stressDiagrams_[0];
  double seating = 0.0;
  computeAnchorSet(stressDiagrams_[1], drops, first, seating);
  double lowPoint = 0.0;
  if (first == PrestressCable::BEGIN) {
    beginAnchorLength_ = seating;
    lowPoint = getLength();
  } else {
    endAnchorLength_ = seating;
    lowPoint = 0.0;
  }

  if (stressingEnd_ != PrestressCable::BOTH) {
    applyDiagram(stressDiagrams_[1]);
  } else {
    std::vector<double> secondDrops;
    const StressDiagram second = computeFrictionDiagram(PrestressCable::END, secondDrops);
    double meeting = 0.0;
    stressDiagrams_[2] = combineDiagrams(stressDiagrams_[1], second, meeting);
    stressDiagrams_[3] = stressDiagrams_[2];
    computeAnchorSet(stressDiagrams_[3], secondDrops, PrestressCable::END, seating);
    endAnchorLength_ = seating;
    lowPoint = endAnchorLength_ > getLength() - meeting ? getLength() - endAnchorLength_ : meeting;
    applyDiagram(stressDiagrams_[3]);
  }
  lowPointDistance_ = lowPoint;

  if (stressingEnd_ == PrestressCable::BOTH) {
    const std::size_t n = pointRecords_.size();
    for (const StressDiagram& diagram : stressDiagrams_)
      if (diagram.size() != n) anchorError();
    if (n > 0 && stressDiagrams_[3][n - 1].forward < stressDiagrams_[1][n - 1].forward) {
      messages_.push_back("Warning: Both end jacking produces inefficient stressing.");
      messages_.push_back("Consider one end jacking.  The order of jacking may influence the results.");
    }
  }
}

// ----- losses ----------------------------------------------------------------------------------

namespace {

GeneralData* generalData() {
  const BridgeModel* model = documentContext().bridgeModel();
  return model && model->getModelInput() ? model->getModelInput()->getGeneralData() : nullptr;
}

}  // namespace

void TendonPrestressLoss::computeImmediateLoss() {
  const GeneralData* general = generalData();
  const int structure = general ? general->getStructureTypeCode() : 0;
  const double fcgp = frameLoss_ ? frameLoss_->getMaxPrestressStress() : 0.0;
  immediateLoss_ =
      specFormulas_ ? specFormulas_->calcElasticShorteningLoss(structure, steelModulus_, eci_, fcgp) : 0.0;
}

void TendonPrestressLoss::computeLongTermLoss() {
  if (frame_ && frame_->getApplyUserLoss()) {
    longTermLoss_ = frame_->getUserLosses();
    return;
  }
  const GeneralData* general = generalData();
  if (!specFormulas_ || !material_) {
    longTermLoss_ = 0.0;
    return;
  }
  const int structure = general ? general->getStructureTypeCode() : 0;
  const int steelType = general && general->isBarSteel() ? 1 : 0;
  const int estimate = general && general->isAverageTimeDep() ? 1 : 0;
  const int density = general && general->isLightweight() ? 1 : 0;
  const int bridgeType = general ? general->getPSbridgeTypeCode() : 0;
  longTermLoss_ =
      specFormulas_->calcLumpSumLoss(structure, steelType, estimate, material_->getRelaxType(), density,
                                     specFormulas_->getPartialPrestressRatio(bridgeType), fprimeC_);
}

// ----- anchor checks ---------------------------------------------------------------------------

void TendonPrestressLoss::setUpAnchorChecks() {
  const double fpu = material_ ? material_->getFpu() : 0.0;
  const double fpy = material_ ? material_->getFpy() : 0.0;
  const int kind = material_ ? material_->getRelaxType() : 0;
  const Specification* specification = documentContext().specification();
  const bool lfd = specification && specification->getSpecType() == Specification::kLFD;
  const double base = lfd ? fpy : fpu;
  const char* immediate = "Immediate after anchor set";

  for (ResultCheck* check : {&maxJackingCheck_, &beginAnchorCheck_, &beginAnchorLengthCheck_,
                             &endAnchorCheck_, &endAnchorLengthCheck_, &serviceStressCheck_})
    check->reset();

  maxJackingCheck_.setName("Max Jacking");
  maxJackingCheck_.setLimit(specFormulas_->getJackingStressLimit(fpu, fpy, kind));

  beginAnchorCheck_.setName("Begin of Tendon At Anchor");
  beginAnchorLengthCheck_.setName("Begin Tendon At End of Anch Length");
  if (stressingEnd_ == PrestressCable::END) {
    beginAnchorLengthCheck_.setNotApplicable("No Begining Stressing, Not Checking");
  } else {
    beginAnchorCheck_.setLimit(specFormulas_->getAnchorageStressLimit(fpu, kind));
    endAnchorCheck_.setLimit(specFormulas_->getAnchorageStressLimit(fpu, kind));
    beginAnchorLengthCheck_.setLimit(specFormulas_->getSeatingZoneStressLimit(base, kind));
    for (ResultCheck* check : {&beginAnchorCheck_, &endAnchorCheck_, &beginAnchorLengthCheck_})
      check->setRemark(immediate);
  }

  endAnchorCheck_.setName("End of Tendon At Anchor");
  endAnchorLengthCheck_.setName("End Tendon At End of Anch Length");
  if (stressingEnd_ == PrestressCable::BEGIN) {
    endAnchorLengthCheck_.setNotApplicable("No End Stressing, Not Checking");
  } else {
    endAnchorCheck_.setLimit(specFormulas_->getAnchorageStressLimit(fpu, kind));
    beginAnchorCheck_.setLimit(specFormulas_->getAnchorageStressLimit(fpu, kind));
    endAnchorLengthCheck_.setLimit(specFormulas_->getSeatingZoneStressLimit(base, kind));
    for (ResultCheck* check : {&endAnchorCheck_, &beginAnchorCheck_, &endAnchorLengthCheck_})
      check->setRemark(immediate);
  }

  serviceStressCheck_.setName("Stress at Service");
  serviceStressCheck_.setLimit(specFormulas_->getServiceStressLimit(fpy, kind));
  serviceStressCheck_.setRemark("Was not checked");
}

double TendonPrestressLoss::meanRatioAt(double distance) const {
  TendonPointRecord record;
  if (!findRecordAtDistance(distance, record)) return 0.0;
  return 0.5 * (record.immediateBackRatio + record.immediateForwardRatio);
}

std::vector<std::pair<ResultCheck*, double>> TendonPrestressLoss::anchorRatios() {
  std::vector<std::pair<ResultCheck*, double>> ratios;
  ratios.emplace_back(&maxJackingCheck_, 1.0);
  if (pointRecords_.empty()) return ratios;
  const TendonPointRecord& first = pointRecords_.front();
  const TendonPointRecord& last = pointRecords_.back();
  if (stressingEnd_ == PrestressCable::BOTH || stressingEnd_ == PrestressCable::BEGIN) {
    ratios.emplace_back(&beginAnchorCheck_, first.immediateBackRatio);
    ratios.emplace_back(&beginAnchorLengthCheck_, meanRatioAt(beginAnchorLength_));
    ratios.emplace_back(&endAnchorCheck_, last.immediateForwardRatio);
  }
  if (stressingEnd_ == PrestressCable::BOTH || stressingEnd_ == PrestressCable::END) {
    ratios.emplace_back(&endAnchorCheck_, last.immediateForwardRatio);
    ratios.emplace_back(&endAnchorLengthCheck_, meanRatioAt(getLength() - endAnchorLength_));
    ratios.emplace_back(&beginAnchorCheck_, first.immediateBackRatio);
  }
  return ratios;
}

void TendonPrestressLoss::computeSteelAreaFromChecks() {
  double area = 0.0;
  for (const auto& [check, ratio] : anchorRatios())
    if (check->getLimit() > 0.0) area = std::max(area, pjack_ * ratio / check->getLimit());
  steelArea_ = area;
}

void TendonPrestressLoss::evaluateAnchorChecks() {
  // Without steel (no jacking force) there is no stress: the checks read 0, never 0/0.
  for (const auto& [check, ratio] : anchorRatios()) {
    const double stress = steelArea_ > 0.0 ? pjack_ * ratio / steelArea_ : 0.0;
    check->checkMaxRatio(stress, check->getLimit());
  }
}

void TendonPrestressLoss::checkAnchorZones() {
  setUpAnchorChecks();
  if (computeSteelArea_) computeSteelAreaFromChecks();
  evaluateAnchorChecks();
}

double TendonPrestressLoss::getMeanStressAfterLosses() const {
  const double loss = immediateLoss_ + longTermLoss_;
  double length = 0.0;
  double sum = 0.0;
  for (const TendonPointRecord& record : pointRecords_) {
    sum += (0.5 * (record.backStress + record.forwardStress) - loss) * record.tributaryLength;
    length += record.tributaryLength;
  }
  if (!(length > 0.0)) return 0.0;
  const double mean = sum / length;
  if (steelArea_ > 0.0 && jackingStress_ > 0.0) return mean * (pjack_ / steelArea_) / jackingStress_;
  return mean;
}

void TendonPrestressLoss::checkServiceStress() {
  serviceStressCheck_.setRemark("");
  const BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr) return;
  const ConcreteMaterial* concrete = frame_ != nullptr ? frame_->getMaterial() : nullptr;
  const double concreteModulus = concrete != nullptr ? concrete->getElasticModulus() : 0.0;
  const double steelModulus = material_ != nullptr ? material_->getElasticModulus() : steelModulus_;
  const double modularRatio = concreteModulus != 0.0 ? steelModulus / concreteModulus : 0.0;

  // Tension in the steel only: a tendon whose stress would come out negative is slack, which
  // the check does not judge.
  double largest = 0.0;
  std::string remark;
  bool missingRecord = false;
  for (BridgePoint* point : model->getBridgePoints(nullptr, 0)) {
    if (!containsPoint(*point)) continue;
    TransportResponse request;
    request.setProvider(ProviderKind::loadManager);
    request.setPoint(point, 0);
    documentContext().results().ask(request);
    const CombinedResponse* response = request.getResponses().empty() ? nullptr : request.getResponse();
    if (response == nullptr) continue;
    const std::vector<LoadComb*> combinations = response->getLoadCombinations(0);
    if (combinations.empty()) continue;
    TendonPointRecord record;
    if (!findPointRecord(*point, record)) {
      missingRecord = true;
      continue;
    }
    const BPcomputer at(point);
    const SectionProperties section = at.getSectionProperties();
    const double sectionY = at.getLocation().getY();
    const double tendonY = record.position.getY();
    const double steelStress = sectionStress(record) - immediateLoss_ - longTermLoss_;
    for (const LoadComb* combination : combinations) {
      double minMoment = 0.0, maxMoment = 0.0, minShear = 0.0, maxShear = 0.0, axial = 0.0;
      response->getNamedCombination(combination, 1, "ALL_LOADS", minMoment, maxMoment, minShear, maxShear,
                                    axial);
      for (double moment : {maxMoment, minMoment}) {
        // Bonded steel strains with the concrete around it: compression there shortens the
        // tendon and relieves it, tension stretches it.
        const double sigma =
            steelStress - modularRatio * concreteStress(axial, moment, section, tendonY, sectionY);
        if (sigma > largest) {
          largest = sigma;
          remark = point->getDescription(true, false, true, 30) + " at " + combination->getLoadCombName();
        }
      }
    }
  }
  if (missingRecord) {
    serviceStressCheck_.checkMaxRatio(5e-05, 1e-05);
    serviceStressCheck_.setRemark("Internal Program Error");
    return;
  }
  serviceStressCheck_.checkMaxRatio(largest, serviceStressCheck_.getLimit());
  serviceStressCheck_.setRemark(remark);
}

std::vector<ResultCheck> TendonPrestressLoss::getChecks() const {
  return {maxJackingCheck_, beginAnchorCheck_,     beginAnchorLengthCheck_,
          endAnchorCheck_,  endAnchorLengthCheck_, serviceStressCheck_};
}

double TendonPrestressLoss::getLowPointRatio() const {
  return meanRatioAt(lowPointDistance_);
}

// ----- lookups ---------------------------------------------------------------------------------

bool TendonPrestressLoss::findPointRecord(const BridgePoint& point, TendonPointRecord& record) const {
  const BridgeModel* model = documentContext().bridgeModel();
  const std::uint64_t revision = modelRevision();
  std::ptrdiff_t index = -1;
  {
    const std::lock_guard<std::mutex> hold(foundLock_);
    if (foundModel_ != model || foundRevision_ != revision) {
      foundRecords_.clear();
      foundModel_ = model;
      foundRevision_ = revision;
    }
    const auto kept = foundRecords_.find(&point);
    // A point edited, or a new point at an old address, is searched for again.
    if (kept != foundRecords_.end() && kept->second.member == point.getMember() &&
        kept->second.distance == point.getDistance() && kept->second.side == point.getSide()) {
      index = static_cast<std::ptrdiff_t>(kept->second.index);
    } else {
      index = searchPointRecord(point);
      if (index >= 0)
        foundRecords_[&point] = FoundRecord{point.getMember(), point.getDistance(), point.getSide(),
                                            static_cast<std::size_t>(index)};
      else if (kept != foundRecords_.end())
        foundRecords_.erase(kept);
    }
  }
  if (index < 0) return false;
  record = pointRecords_[static_cast<std::size_t>(index)];
  return true;
}

std::ptrdiff_t TendonPrestressLoss::searchPointRecord(const BridgePoint& point) const {
  if (!memberRecordsKnown_) {
    memberRecords_.clear();
    for (std::size_t i = 0; i < pointRecords_.size(); ++i) {
      const TendonPointRecord& candidate = pointRecords_[i];
      if (!candidate.midBack || !candidate.midForward) continue;
      for (const BridgeObject* member : {candidate.midBack->getMember(), candidate.midForward->getMember()}) {
        const auto [range, made] = memberRecords_.try_emplace(member, RecordRange{i, i});
        if (!made) range->second.last = i;
      }
    }
    memberRecordsKnown_ = true;
  }
  const BridgeObject* member = point.getMember();
  const auto range = memberRecords_.find(member);
  if (range == memberRecords_.end()) return -1;
  const BPcomputer at(&point);
  // Only a stretch that touches the point's member can hold it: none before the range or after.
  for (std::size_t i = range->second.first; i <= range->second.last; ++i) {
    if (i == 0 && point.getSide() == 1) continue;
    const TendonPointRecord& candidate = pointRecords_[i];
    if (!candidate.midBack || !candidate.midForward) continue;
    if (candidate.midBack->getMember() != member && candidate.midForward->getMember() != member) continue;
    if (at.isBetween(candidate.midBack.get(), candidate.midForward.get()))
      return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

void TendonPrestressLoss::forgetFoundRecords() {
  const std::lock_guard<std::mutex> hold(foundLock_);
  foundRecords_.clear();
  foundModel_ = nullptr;
  memberRecordsKnown_ = false;
  memberRecords_.clear();
}

bool TendonPrestressLoss::findRecordAtDistance(double distance, TendonPointRecord& record) const {
  double sum = 0.0;
  for (const TendonPointRecord& candidate : pointRecords_) {
    sum += candidate.tributaryLength;
    if (sum > distance || nearlyEqual(sum, distance, 0.1)) {
      record = candidate;
      return true;
    }
  }
  return false;
}

// ----- answers ---------------------------------------------------------------------------------

const TendonPrestressLoss::PointResults& TendonPrestressLoss::feForces(bool reduced) {
  if (resultsStale_) {
    immediateResults_.reset();
    reducedResults_.reset();
    displacements_.clear();
    resultsStale_ = false;
  }
  std::unique_ptr<PointResults>& cache = reduced ? reducedResults_ : immediateResults_;
  if (!cache) {
    Transport6DOF request;
    request.setProvider(ProviderKind::structuralModel);
    request.setMember(nullptr, 1);
    request.setLoadType(RequestLoad::tendon);
    request.setLoadKey(reduced ? reducedLoadSetId_ : immediateLoadSetId_, -1);
    documentContext().results().ask(request);
    cache = std::make_unique<PointResults>();
    const std::vector<BridgePoint*> points = request.getPoints();
    std::array<std::vector<double>, 6> components;
    for (int k = 0; k < 6; ++k) components[static_cast<std::size_t>(k)] = request.getComponent(k);
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!points[i]) continue;
      SixValues values{};
      for (std::size_t k = 0; k < 6; ++k) values[k] = i < components[k].size() ? components[k][i] : 0.0;
      cache->emplace(PointKey{points[i]->getMember(), points[i]->getDistance(), points[i]->getSide()},
                     values);
    }
  }
  return *cache;
}

const std::vector<std::pair<double, SixValues>>& TendonPrestressLoss::feDisplacements(bool reduced,
                                                                                      BridgeObject* member) {
  if (resultsStale_) feForces(false);
  auto found = displacements_.find(member);
  if (found == displacements_.end()) {
    std::array<std::vector<std::pair<double, SixValues>>, 2> both;
    for (int which = 0; which < 2; ++which) {
      TransportDisplacement request;
      request.setProvider(ProviderKind::structuralModel);
      request.setMember(member);
      request.setLoadType(RequestLoad::tendon);
      request.setLoadKey(which == 1 ? reducedLoadSetId_ : immediateLoadSetId_, -1);
      documentContext().results().ask(request);
      const std::vector<double> distances = request.getDistances();
      std::array<std::vector<double>, 6> components;
      for (int k = 0; k < 6; ++k) components[static_cast<std::size_t>(k)] = request.getComponent(k);
      for (std::size_t i = 0; i < distances.size(); ++i) {
        SixValues values{};
        for (std::size_t k = 0; k < 6; ++k) values[k] = i < components[k].size() ? components[k][i] : 0.0;
        both[static_cast<std::size_t>(which)].emplace_back(distances[i], values);
      }
    }
    found = displacements_.emplace(member, std::move(both)).first;
  }
  return found->second[reduced ? 1 : 0];
}

void TendonPrestressLoss::primaryForce(const TendonPointRecord& record, const BridgePoint& point, bool local,
                                       SixValues& values) const {
  const double r = jackingStress_ != 0.0 ? (immediateLoss_ + longTermLoss_) / jackingStress_ : 0.0;
  // The finite-element model carries the tendon as the chords between its path points, each at
  // its own force, and the section at a point cuts one of them: the primary force is that
  // chord's, so that the response less the primary force leaves the supports' effects alone. A
  // mean of the two chords (or the path's tangent) would differ from the solution by half the
  // point's deviation force, some kips on the shear of a curved tendon, statically determinate
  // girder or not.
  Vector3 force =
      cutsChordBehind(record, point)
          ? record.backDirection.getUnitVector() * ((record.immediateBackRatio - r) * pjack_)
          : record.forwardDirection.getUnitVector() * -((record.immediateForwardRatio - r) * pjack_);
  force.setY(-force.getY());
  const BPcomputer at(&point);
  Vector3 moment = cross(difference(record.position, at.getLocation()), force);
  if (local) {
    force = at.transformVector(force, "G>>L");
    moment = at.transformVector(moment, "G>>L");
  }
  values = forceAndMoment(force, moment);
}

void TendonPrestressLoss::provideData(TransportPrestress& request) {
  const int kind = request.getDataKind();
  const std::vector<BridgePoint*> points = request.getPoints();
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 11:
    case 12: {
      for (BridgePoint* point : points) {
        SixValues values{};
        TendonPointRecord record;
        if (point && findPointRecord(*point, record)) {
          if (kind == 0 || kind == 1) {
            const BPcomputer at(point);
            const Point3D centroid = at.getLocation();
            if (kind == 0) {
              values[1] = (centroid.getY() - record.position.getY()) + at.getSectionProperties().CG2top;
            } else {
              // X, Y, Z of the offset from the centroid, as the eccentricity graph and tables
              // read them.
              values[0] = record.position.getX() - centroid.getX();
              values[1] = record.position.getY() - centroid.getY();
              values[2] = record.position.getZ() - centroid.getZ();
            }
          } else if (kind == 2) {
            values[0] = sectionRatio(record);
          } else {
            primaryForce(record, *point, kind == 12, values);
          }
        }
        request.setValues(point, values);
      }
      break;
    }
    case 3:
    case 4:
    case 7:
    case 8: {
      const double delta = kind <= 4 ? immediateLoss_ : immediateLoss_ + longTermLoss_;
      const double scale = kind == 4 || kind == 8 ? pjack_ : 1.0;
      const PointResults& immediate = feForces(false);
      const PointResults& reduced = feForces(true);
      for (BridgePoint* point : points) {
        if (!point) continue;
        const PointKey key{point->getMember(), point->getDistance(), point->getSide()};
        const auto a = immediate.find(key);
        const auto b = reduced.find(key);
        SixValues values{};
        if (a != immediate.end() && b != reduced.end())
          values = interpolate(a->second, b->second, delta, lossStep_, scale);
        request.setValues(point, values);
      }
      break;
    }
    case 5:
    case 9: {
      const double delta = kind == 5 ? immediateLoss_ : immediateLoss_ + longTermLoss_;
      // The cache is a map: the second look-up keeps the first one's entry in place.
      const auto& immediate = feDisplacements(false, request.getMember());
      const auto& reduced = feDisplacements(true, request.getMember());
      const std::size_t n = std::min(immediate.size(), reduced.size());
      request.setPositionCount(static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i)
        request.setValuesAt(static_cast<int>(i), immediate[i].first,
                            interpolate(immediate[i].second, reduced[i].second, delta, lossStep_, pjack_));
      break;
    }
    case 13: {
      TransportPrestress::AnchorSetSeries series;
      for (std::size_t s = 0; s < 4; ++s)
        for (const StressPair& pair : stressDiagrams_[s])
          series[s].push_back(0.5 * (pair.back + pair.forward));
      series[4] = cumulativeLengths_;
      request.setAnchorSetSeries(series);
      break;
    }
    default:
      break;
  }
}

double TendonPrestressLoss::getEp() const {
  return material_ != nullptr ? material_->getElasticModulus() : 0.0;
}
