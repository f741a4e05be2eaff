/*
 * Answers questions about one result point of a bridge: where it lies, which section and material
 * hold there, how it stands to supports or to two other points, and which span lengths apply.
 * setPoint copies member, distance and side out of the point, and most queries work from those
 * copies. Structural results and stored section properties are looked up through the point itself,
 * so it must outlive this object. Section and material queries build a table for the member and
 * bracket the distance in it. Queries that cross spans follow the open model's connectivity and
 * fall back to a neutral answer when no model is open.
 */
#include "model/BPcomputer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/SpanGeometry.h"
#include "model/Substructure.h"
#include "model/Transport6DOF.h"
#include "model/TransportTmatrix.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/ModelRevision.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Moves a plus-side span point just past its distance, so that a lookup at an abrupt change falls
// beyond the step instead of on it.
constexpr double kPlusSideOffset = 1.0e-7;
// An absolute length, compared inclusively; it does not scale with the span.
constexpr double kSupportTolerance = 1.0e-4;

// The cast gives null for a null member as well as for another kind of member, so callers branch
// on the result without testing the member first.
const Span* asSpan(const BridgeObject* member) {
  return dynamic_cast<const Span*>(member);
}

const Column* asColumn(const BridgeObject* member) {
  return dynamic_cast<const Column*>(member);
}

// Null when no model is open; callers test for it before walking.
const BridgeConnectivity* connectivity() {
  const BridgeModel* model = documentContext().bridgeModel();
  return model ? model->getConnectivity() : nullptr;
}

// No walk takes more steps than the model has spans.
int spanSteps() {
  const BridgeModel* model = documentContext().bridgeModel();
  return model ? model->getModelInput()->getNumSpans() + 1 : 0;
}

// A member's table along its length; a span's first and last distances become 0 and its length.
template <class T>
struct Table {
  std::vector<T*> items;
  std::vector<double> distances;
};

// Entry i of the items belongs to entry i of the distances. A span's end distances are overwritten
// so that the table covers exactly 0 to its length and a point at either end lies inside it. That
// needs two entries, because with one the front and the back are the same element.
Table<BaseShape> shapeTable(const BridgeObject* member) {
  Table<BaseShape> table;
  if (const Span* span = asSpan(member)) {
    table.items = span->getSectionShapes();
    table.distances = span->getSectionDistances();
    if (table.items.size() >= 2 && table.distances.size() == table.items.size()) {
      table.distances.front() = 0.0;
      table.distances.back() = span->getLength();
    }
  } else if (const Column* column = asColumn(member)) {
    table.items = column->getSectionShapes(true);
    table.distances = column->getSectionDistances(true);
  }
  // Lists of unequal length cannot be paired, so the items are emptied and the callers see a
  // member without sections.
  if (table.distances.size() != table.items.size()) table.items.clear();
  return table;
}

// A single material is enough here, unlike the two sections a shape needs. Front and back are then
// one element, which ends up at the span's length; getMaterial takes a lone entry without looking
// at its distance.
Table<BaseMaterial> materialTable(const BridgeObject* member) {
  Table<BaseMaterial> table;
  if (const Span* span = asSpan(member)) {
    table.items = span->getMaterials();
    table.distances = span->getMaterialDistances();
    if (!table.items.empty() && table.distances.size() == table.items.size()) {
      table.distances.front() = 0.0;
      table.distances.back() = span->getLength();
    }
  } else if (const Column* column = asColumn(member)) {
    table.items = column->getMaterials(true);
    table.distances = column->getMaterialDistances(true);
  }
  if (table.distances.size() != table.items.size()) table.items.clear();
  return table;
}

// Spans of 100 and 60 give 80. At a bridge end one neighbour is null and the other counts in full
// instead of being halved.
double meanLength(const Span* a, const Span* b) {
  if (a && b) return (a->getLength() + b->getLength()) / 2.0;
  if (a) return a->getLength();
  if (b) return b->getLength();
  return 0.0;
}

// Decides whether side c, at the same distance as the start of a range, belongs to the range. The
// sides run in the order '-', '0', '+': a start on '-' takes in each of them, one on '0' drops
// '-', and one on '+' keeps '+' alone.
bool startEncloses(char start, char c) {
  return start == '-' || (start == '0' && c != '-') || (start == '+' && c == '+');
}

// The mirror image for the end of a range: '+' takes in each side, '0' drops '+', and '-' keeps
// '-' alone.
bool endEncloses(char end, char c) {
  return end == '+' || (end == '0' && c != '+') || (end == '-' && c == '-');
}

}  // namespace

BPcomputer::BPcomputer(const BridgePoint* point) {
  if (point) setPoint(point);
}

// Takes a snapshot. If the point is moved afterwards, setPoint has to be called again, or
// distance_ and side_ describe the old place while requests made through point_ see the new one.
// Null resets the object to no member, distance 0 and side '?'.
char BPcomputer::setPoint(const BridgePoint* point) {
  point_ = point;
  member_ = point ? point->getMember() : nullptr;
  distance_ = point ? point->getDistance() : 0.0;
  side_ = getSideChar(point);
  return side_;
}

char BPcomputer::getSideChar(const BridgePoint* point) {
  if (!point) return '?';
  switch (point->getSide()) {
    case 0:
      return '0';
    case 1:
      return '-';
    case 2:
      return '+';
    default:
      return '?';
  }
}

std::string BPcomputer::describe() const {
  const std::string name = member_ ? member_->getName() : std::string("a point without member");
  return name + " at " + unitConverter.formatValue(distance_, unit_key::kMajorLength, true, -1);
}

Point3D BPcomputer::getLocation() const {
  if (const Span* span = asSpan(member_))
    return spanPoint(*span, side_ == '+' ? distance_ + kPlusSideOffset : distance_, "cg");
  // The side goes to the column as a character, so no offset is added to the distance here.
  if (const Column* column = asColumn(member_)) return column->getPointAt(distance_, side_, 1.0);
  return Point3D();
}

// The request is filled in place: provider, point and direction must be set before ask, and the
// matrix is read after it.
BPcomputer::Matrix BPcomputer::getTransformation(const std::string& direction) const {
  TransportTmatrix request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(const_cast<BridgePoint*>(point_));
  request.setDirection(direction);
  documentContext().results().ask(request);
  return request.getMatrix();
}

CartesianCoord3D<double> BPcomputer::transformVector(const CartesianCoord3D<double>& v,
                                                     const std::string& direction) const {
  // Each row of three gives one component of the result, so the vector (1, 0, 0) becomes m[0],
  // m[3], m[6]. With the zero matrix the result is zero whatever the input was.
  const Matrix m = getTransformation(direction);
  const double x = v.getX(), y = v.getY(), z = v.getZ();
  return CartesianCoord3D<double>(m[0] * x + m[1] * y + m[2] * z, m[3] * x + m[4] * y + m[5] * z,
                                  m[6] * x + m[7] * y + m[8] * z);
}

void BPcomputer::getEnclosingShapes(BaseShape*& shapeA, double& distanceA, BaseShape*& shapeB,
                                    double& distanceB) const {
  const Table<BaseShape> table = shapeTable(member_);
  int lo = -1;
  int hi = -1;
  // An index still at -1 afterwards means that no bracket was found. The side is passed along for
  // distances at which the table has a step.
  if (table.items.size() >= 2) findBracket(table.distances, distance_, lo, hi, side_);
  // The indexing below relies on reportError not returning, since -1 would be cast to a huge
  // index.
  if (lo < 0 || hi < 0)
    reportError("No section of " + describe() + ": the member needs two sections around it");
  shapeA = table.items[static_cast<std::size_t>(lo)];
  distanceA = table.distances[static_cast<std::size_t>(lo)];
  shapeB = table.items[static_cast<std::size_t>(hi)];
  distanceB = table.distances[static_cast<std::size_t>(hi)];
  if (!shapeA || !shapeB)
    reportError("No section of " + describe() + ": the member refers to no shape there");
}

BaseShape* BPcomputer::getShape() const {
  BaseShape* a = nullptr;
  BaseShape* b = nullptr;
  double da = 0.0;
  double db = 0.0;
  getEnclosingShapes(a, da, b, db);
  // Two shapes at one distance leave no length to interpolate over, so the first one stands for
  // both.
  if (da == db && a != b) b = a;
  // Shapes that cannot be interpolated still serve a point standing exactly on one of them: with
  // sections at 0 and 40 and the point at 40, the second is used for both ends. Between the two it
  // is an error.
  if (a != b && !a->canInterpolateWith(*b) && distance_ == db) a = b;
  if (a != b && !a->canInterpolateWith(*b) && distance_ == da) b = a;
  if (a != b && !a->canInterpolateWith(*b))
    reportError("The sections of " + describe() + " cannot be interpolated with each other");
  std::unique_ptr<BaseShape> shape;
  if (a->canInterpolateWith(*b)) {
    // The guard covers the creation of the interpolated shape alone; it ends before the copy below
    // and before the caller receives the shape.
    const ModelRevisionFreeze workingShape;
    shape = a->createInterpolated(*b, da, db, distance_);
  }
  // Without an interpolated shape the first one is copied, so that the caller can delete the
  // result without touching the member's own section.
  if (!shape) shape.reset(a->clone());
  if (!shape) reportError("The section of " + describe() + " cannot be copied");
  return shape.release();
}

// Makes the same choice of sections as getShape, but reads the member's own shape where no
// interpolation is needed and so spares the copy.
SectionProperties BPcomputer::computeSectionProperties() const {
  BaseShape* a = nullptr;
  BaseShape* b = nullptr;
  double da = 0.0;
  double db = 0.0;
  getEnclosingShapes(a, da, b, db);
  if (a == b || da == db) return a->getSectionProperties(true);
  if (!a->canInterpolateWith(*b)) {
    // Standing on one of the two sections needs no interpolation.
    if (distance_ == da) return a->getSectionProperties(true);
    if (distance_ == db) return b->getSectionProperties(true);
    reportError("The sections of " + describe() + " cannot be interpolated with each other");
  }
  // Declared before the temporary shape and therefore destroyed after it: the guard spans the
  // shape's creation, the reading of its properties and its deletion.
  const ModelRevisionFreeze workingShape;
  const std::unique_ptr<BaseShape> at = a->createInterpolated(*b, da, db, distance_);
  if (!at) reportError("The sections of " + describe() + " cannot be interpolated with each other");
  return at->getSectionProperties(true);
}

// Asks the model's store first and fills it after a miss, so repeated queries for a point skip the
// interpolation. Without an open model or a point the properties are computed on each call.
SectionProperties BPcomputer::getSectionProperties() const {
  const BridgeModel* model = documentContext().bridgeModel();
  SectionProperties properties;
  if (model && point_ && model->findPointProperties(*point_, properties)) return properties;
  properties = computeSectionProperties();
  if (model && point_) model->keepPointProperties(*point_, properties);
  return properties;
}

BaseMaterial* BPcomputer::getMaterial() const {
  const Table<BaseMaterial> table = materialTable(member_);
  int lo = -1;
  int hi = -1;
  // One material holds along the whole member, so no bracket is looked for.
  if (table.items.size() == 1 && table.distances.size() == 1) {
    lo = hi = 0;
  } else if (table.items.size() >= 2) {
    findBracket(table.distances, distance_, lo, hi, side_);
  }
  if (lo < 0 || hi < 0 || !table.items[static_cast<std::size_t>(lo)])
    reportError("No material of " + describe() + ": the member has no material there");
  const std::size_t l = static_cast<std::size_t>(lo);
  const std::size_t h = static_cast<std::size_t>(hi);
  // Equal distances with different materials mean that the bracket is the step itself. Materials
  // are not blended: the lower entry of the bracket is the answer here as everywhere else.
  if (table.distances[l] == table.distances[h] && table.items[l] != table.items[h])
    reportMessage("Material desired at a material step location - choosing first material", true);
  return table.items[l];
}

BridgePoint* BPcomputer::getPointBetween(const BridgePoint* other, double fraction) const {
  // Written as a negated range test so that a NaN fraction is refused too, since comparisons with
  // NaN are false.
  if (!other || !point_ || !(fraction >= 0.0 && fraction <= 1.0)) return nullptr;
  // On one member the fraction applies to the signed difference of the distances: from 10 to 30 a
  // fraction of 0.25 gives 15, and from 30 to 10 it gives 25.
  if (other->getMember() == member_) {
    auto point = std::make_unique<BridgePoint>();
    point->setMember(member_);
    point->setDistance(distance_ + fraction * (other->getDistance() - distance_));
    return point.release();
  }
  const Span* mine = asSpan(member_);
  const Span* theirs = asSpan(other->getMember());
  const BridgeConnectivity* links = connectivity();
  if (!mine || !theirs || !links) return nullptr;

  // The chain of spans from the first point's span to the second's, in bridge order.
  std::vector<const Span*> chain;
  // Fills the chain with the spans from one to the other, both included, and tells whether the
  // target was reached. The step limit ends the walk even if the links should run in a circle.
  auto walk = [&](const Span* from, const Span* to, bool ahead) {
    chain.clear();
    int steps = spanSteps();
    for (const Span* s = from; s && steps-- > 0;
         s = ahead ? links->getSpanAhedOfSpan(s) : links->getSpanBackOfSpan(s)) {
      chain.push_back(s);
      if (s == to) return true;
    }
    return false;
  };
  double firstDistance = distance_;
  double secondDistance = other->getDistance();
  if (!walk(mine, theirs, true)) {
    if (!walk(mine, theirs, false)) return nullptr;
    std::reverse(chain.begin(), chain.end());
    firstDistance = other->getDistance();
    secondDistance = distance_;
  }
  // With the second point ahead: from 80 on a span of 100, across a span of 60, to 30 on the next,
  // the total is 20 + 30 + 60 = 110. A fraction of 0.5 asks for 55, which is 35 into the middle
  // span.
  double total = chain.front()->getLength() - firstDistance + secondDistance;
  for (std::size_t k = 1; k + 1 < chain.size(); ++k) total += chain[k]->getLength();
  const double a = fraction * total;

  auto point = std::make_unique<BridgePoint>();
  double u = chain.front()->getLength() - firstDistance;
  if (a >= 0.0 && a <= u) {
    point->setMember(const_cast<Span*>(chain.front()));
    point->setDistance(firstDistance + a);
    return point.release();
  }
  // u is the distance from the first point to the start of span k. A value exactly on a joint is
  // taken by the earlier span, so the new point lies at that span's end and not at 0 of the next.
  for (std::size_t k = 1; k < chain.size(); ++k) {
    const double length = chain[k]->getLength();
    if (u <= a && a <= u + length) {
      point->setMember(const_cast<Span*>(chain[k]));
      point->setDistance(a - u);
      return point.release();
    }
    u += length;
  }
  return nullptr;
}

bool BPcomputer::isBetween(const BridgePoint* a, const BridgePoint* b) const {
  if (!a || !b) return false;
  const char c = side_;
  const double x = distance_;
  if (a->getMember() == b->getMember()) {
    if (a->getMember() != member_) return false;
    const BridgePoint* s = a;
    const BridgePoint* e = b;
    // Orders the pair along the member so that the arguments may come either way round. At equal
    // distances the sides decide, '-' before '0' before '+'.
    if (a->getDistance() != b->getDistance()) {
      if (b->getDistance() < a->getDistance()) std::swap(s, e);
    } else if (!((a->getSide() == 0 || a->getSide() == 1) && (b->getSide() == 0 || b->getSide() == 2))) {
      std::swap(s, e);
    }
    if (s->getDistance() == x && startEncloses(getSideChar(s), c)) return true;
    if (e->getDistance() == x && endEncloses(getSideChar(e), c)) return true;
    return s->getDistance() < x && x < e->getDistance();
  }

  const Span* mine = asSpan(member_);
  const BridgeConnectivity* links = connectivity();
  if (!mine || !asSpan(a->getMember()) || !asSpan(b->getMember()) || !links) return false;
  const BridgePoint* first = nullptr;
  const BridgePoint* second = nullptr;
  // One pass in bridge order; first becomes whichever of the two points is met first. The answer
  // falls at this point's own span, from what has been met by then.
  for (const Span* span : links->spansInOrder()) {
    const BridgePoint* here = a->getMember() == span ? a : (b->getMember() == span ? b : nullptr);
    const bool firstHere = !first && here;
    if (firstHere) {
      first = here;
    } else if (first && here) {
      second = here;
    }
    if (span == mine) {
      // This span comes before both points.
      if (!first) return false;
      if (second) {
        const double d = second->getDistance();
        return d > x || (d == x && endEncloses(getSideChar(second), c));
      }
      // The first point lies on an earlier span and the second has not been met yet, so the whole
      // of this span counts as enclosed.
      if (!here) return true;
      const double d = first->getDistance();
      return d < x || (d == x && startEncloses(getSideChar(first), c));
    }
    // Both points lie behind without this span having been reached.
    if (second) return false;
  }
  return false;
}

// Walks ahead from a, then back. From 80 on a span of 100, across 60, to 30 on the third span the
// way is 20 + 60 + 30 = 110; with the points exchanged the backward walk adds 30 + 60 + 100 - 80,
// again 110.
double BPcomputer::getDistanceBetween(const BridgePoint* a, const BridgePoint* b) const {
  if (!a || !b) return 0.0;
  if (a->getMember() == b->getMember()) return std::fabs(a->getDistance() - b->getDistance());
  const Span* spanA = asSpan(a->getMember());
  const Span* spanB = asSpan(b->getMember());
  const BridgeConnectivity* links = connectivity();
  if (!spanA || !spanB || !links) return 0.0;
  double d = spanA->getLength() - a->getDistance();
  int steps = spanSteps();
  for (const Span* s = links->getSpanAhedOfSpan(spanA); s && steps-- > 0; s = links->getSpanAhedOfSpan(s)) {
    if (s == spanB) return d + b->getDistance();
    d += s->getLength();
  }
  d = a->getDistance();
  steps = spanSteps();
  for (const Span* s = links->getSpanBackOfSpan(spanA); s && steps-- > 0; s = links->getSpanBackOfSpan(s)) {
    if (s == spanB) return d + s->getLength() - b->getDistance();
    d += s->getLength();
  }
  return -1.0;
}

bool BPcomputer::isAtInteriorSupport() const {
  const BridgeConnectivity* links = connectivity();
  if (!links || !member_) return false;
  if (const Span* span = asSpan(member_)) {
    const Span* first = links->getFirstSpan();
    const Span* last = links->getLastSpan();
    // A single span has no interior support; the test also holds when no span is attached and both
    // are null.
    if (first == last) return false;
    const double length = span->getLength();
    auto near = [this](double at) { return std::fabs(distance_ - at) <= kSupportTolerance; };
    // The model's own end points sit just inside the span end or past the rigid zone.
    const bool atBegin = near(0.0) || near(span->getRigidDimension(0));
    const bool atEnd = near(length) || near(length - span->getRigidDimension(1));
    // The outer ends of the first and last span rest on the bridge's end substructures, so just
    // their inner ends count.
    if (span == first) return atEnd;
    if (span == last) return atBegin;
    return atBegin || atEnd;
  }
  const Substructure* sub = nullptr;
  if (const Column* column = asColumn(member_))
    sub = column->getBent();
  else if (const auto* bent = dynamic_cast<const Bent*>(member_))
    sub = bent;
  if (!sub) return true;
  return sub != links->getFirstSubstructure() && sub != links->getLastSubstructure();
}

bool BPcomputer::isDeadLoadMomentNegative() const {
  if (!point_) return false;
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(const_cast<BridgePoint*>(point_));
  // The load on every span, shaped like the dead load.
  request.setLoadType(RequestLoad::unit);
  documentContext().results().ask(request);
  // A value of exactly zero counts as not negative.
  return request.getPointValues()[5] < 0.0;
}

double BPcomputer::substructureSpanLength() const {
  const BridgeConnectivity* links = connectivity();
  const Substructure* sub = nullptr;
  if (const Column* column = asColumn(member_))
    sub = column->getBent();
  else if (const auto* bent = dynamic_cast<const Bent*>(member_))
    sub = bent;
  if (!sub || !links) return 0.0;
  return meanLength(links->getSpanBackOfSub(sub), links->getSpanAhedOfSub(sub));
}

double BPcomputer::getDistributionSpanLength(const std::string& kind) const {
  const Span* span = asSpan(member_);
  if (!span) return substructureSpanLength();
  const double length = span->getLength();
  if (kind != "Mc") return length;
  const BridgeConnectivity* links = connectivity();
  // The nearer end picks the neighbour, and exactly at midspan it is the span ahead. On a span of
  // 100 with the point at 30 and a span of 60 behind, the result is 80.
  const Span* neighbour =
      links ? (length / 2.0 > distance_ ? links->getSpanBackOfSpan(span) : links->getSpanAhedOfSpan(span))
            : nullptr;
  return neighbour ? (length + neighbour->getLength()) / 2.0 : length;
}

double BPcomputer::getImpactSpanLength(const std::string& kind) const {
  const Span* span = asSpan(member_);
  if (!span) return substructureSpanLength();
  const double length = span->getLength();
  if (kind == "M-") return getDistributionSpanLength("Mc");
  // The longer part of the span on either side of the point: at 30 on a span of 100 it is 70, and
  // at midspan 50.
  if (kind == "V") return length / 2.0 > distance_ ? length - distance_ : distance_;
  return length;
}
