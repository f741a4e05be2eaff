/*
 * Holds one load's six force components per point, stored as components_[k][i]: component k, then
 * the point's index in points_. setMember or setPoint must come first, because they size the
 * storage; setValues and getValues then find the index by point.
 */
#include "model/Transport6DOF.h"

void Transport6DOF::setMember(BridgeObject* member, int pointList) {
  member_ = member;
  pointList_ = pointList;
  points_.assign(transportPointsOf(member, pointList));
  // Sized from points_, because setValues and getValues index each component with positions found
  // there.
  components_ = zeroComponents(points_.size());
}

void Transport6DOF::setPoint(BridgePoint* point) {
  member_ = transportMemberOf(point);
  points_.assign({point});
  components_ = zeroComponents(1);
}

int Transport6DOF::getLoadKey(int index) const {
  checkTransportIndex("Transport6DOF", "load key", index, loadKey_.size());
  return loadKey_[index];
}

bool Transport6DOF::setValues(const BridgePoint* point, const SixValues& values) {
  const int i = points_.find(point);
  if (i == TransportPointIndex::kNotFound) return false;
  for (std::size_t k = 0; k < components_.size(); ++k) components_[k][i] = values[k];
  return true;
}

bool Transport6DOF::getValues(const BridgePoint* point, SixValues& values) const {
  const int i = points_.find(point);
  if (i == TransportPointIndex::kNotFound) return false;
  for (std::size_t k = 0; k < components_.size(); ++k) values[k] = components_[k][i];
  return true;
}

SixValues Transport6DOF::getPointValues() const {
  checkTransportIndex("Transport6DOF", "point", 0, points_.size());
  SixValues values{};
  for (std::size_t k = 0; k < components_.size(); ++k) values[k] = components_[k][0];
  return values;
}

// The points, load type and load keys stay, so only the load needs setting again; each component
// keeps its length, so point indexes remain valid.
void Transport6DOF::resetValues() {
  loadCase_ = -1;
  for (std::vector<double>& component : components_) component.assign(component.size(), 0.0);
}
