/*
 * Sizes the response list to match the requested points, then files each response under the index
 * of its point.
 */
#include "model/TransportResponse.h"

void TransportResponse::setMember(BridgeObject* member, int pointList) {
  member_ = member;
  pointList_ = pointList;
  points_.assign(transportPointsOf(member, pointList));
  // Rebuilt along with the points, so responses from an earlier request are dropped.
  responses_.assign(points_.size(), nullptr);
}

void TransportResponse::setPoint(BridgePoint* point, int pointList) {
  member_ = transportMemberOf(point);
  pointList_ = pointList;
  points_.assign({point});
  responses_.assign(1, nullptr);
}

bool TransportResponse::setResponse(const BridgePoint* point, CombinedResponse* response) {
  const int i = points_.find(point);
  if (i == TransportPointIndex::kNotFound) return false;
  responses_[i] = response;
  return true;
}

CombinedResponse* TransportResponse::getResponse() const {
  // Index 0 fails this check only when the list is empty.
  checkTransportIndex("TransportResponse", "point", 0, responses_.size());
  return responses_[0];
}
