/*
 * Holds a prestress request and sizes the storage for its answer. The request is set first, which
 * drops earlier points, positions and components; an answer on points is then filled through
 * setValues, one on positions through setPositionCount and then setValuesAt. Values are stored
 * component first, so components_[k][i] is component k at point or position i. Combining two
 * records yields a third and changes neither.
 */
#include "model/TransportPrestress.h"

#include <algorithm>
#include <utility>

// The copied fields are listed by hand here and in the assignment, so a new field that copies
// should carry must be added to both.
TransportPrestress::TransportPrestress(const TransportPrestress& other)
    : DataTransport(other),
      object_(other.object_),
      member_(other.member_),
      pointList_(other.pointList_),
      dataKind_(other.dataKind_),
      points_(other.points_),
      positions_(other.positions_),
      components_(other.components_) {}

TransportPrestress& TransportPrestress::operator=(const TransportPrestress& other) {
  if (this == &other) return *this;
  DataTransport::operator=(other);
  object_ = other.object_;
  member_ = other.member_;
  pointList_ = other.pointList_;
  dataKind_ = other.dataKind_;
  points_ = other.points_;
  positions_ = other.positions_;
  components_ = other.components_;
  return *this;
}

void TransportPrestress::setRequest(BridgeObject* object, BridgeObject* member, int dataKind, int pointList) {
  object_ = object;
  member_ = member;
  dataKind_ = dataKind;
  pointList_ = pointList;
  points_.clear();
  positions_.clear();
  components_.clear();
  // Both kinds leave with no points and no components; setPositionCount sizes the record once the
  // number of positions is known.
  if (dataKind == 5 || dataKind == 9) return;
  points_.assign(transportPointsOf(member, pointList));
  components_ = zeroComponents(points_.size());
}

void TransportPrestress::setRequestAtPoints(BridgeObject* object, BridgeObject* member,
                                            std::vector<BridgePoint*> points, int dataKind, int pointList) {
  object_ = object;
  member_ = member;
  dataKind_ = dataKind;
  pointList_ = pointList;
  // Kinds 5 and 9 are no exception here: the given points are kept and get zeros for every data
  // kind.
  points_.assign(std::move(points));
  positions_.clear();
  components_ = zeroComponents(points_.size());
}

void TransportPrestress::setPositionCount(int n) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  points_.clear();
  positions_.assign(count, 0.0);
  components_ = zeroComponents(count);
}

void TransportPrestress::zeroValues() {
  for (std::vector<double>& component : components_) component.assign(component.size(), 0.0);
}

bool TransportPrestress::setValues(const BridgePoint* point, const SixValues& values) {
  const int i = points_.find(point);
  if (i == TransportPointIndex::kNotFound) return false;
  for (std::size_t k = 0; k < components_.size(); ++k) components_[k][i] = values[k];
  return true;
}

bool TransportPrestress::getValues(const BridgePoint* point, SixValues& values) const {
  const int i = points_.find(point);
  if (i == TransportPointIndex::kNotFound) return false;
  for (std::size_t k = 0; k < components_.size(); ++k) values[k] = components_[k][i];
  return true;
}

void TransportPrestress::setValuesAt(int index, double position, const SixValues& values) {
  // Positions exist only after setPositionCount, so a record sized by points raises here for any
  // index.
  checkTransportIndex("TransportPrestress", "position", index, positions_.size());
  positions_[index] = position;
  for (std::size_t k = 0; k < components_.size(); ++k) components_[k][index] = values[k];
}

TransportPrestress TransportPrestress::add(const TransportPrestress& other) const {
  return combine(other, 1.0);
}

TransportPrestress TransportPrestress::subtract(const TransportPrestress& other) const {
  return combine(other, -1.0);
}

TransportPrestress TransportPrestress::combine(const TransportPrestress& other, double sign) const {
  // Starting from a copy of other gives the result other's object and data kind, even where this
  // record's differ.
  TransportPrestress result(other);
  // Points are compared by number, not by identity.
  const bool sameShape = member_ == other.member_ && pointList_ == other.pointList_ &&
                         components_.size() == other.components_.size() &&
                         points_.size() == other.points_.size() &&
                         positions_.size() == other.positions_.size();
  if (!sameShape) return result;
  for (std::size_t k = 0; k < components_.size(); ++k) {
    // Records sized by their own operations have equal component lengths; never read past either.
    const std::size_t n = std::min(components_[k].size(), other.components_[k].size());
    // With 5.0 here and 2.0 in other, add gives 7.0 and subtract 3.0.
    for (std::size_t i = 0; i < n; ++i)
      result.components_[k][i] = components_[k][i] + sign * other.components_[k][i];
  }
  return result;
}
