#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "model/TransportSupport.h"

class BridgeObject;
class BridgePoint;
class CombinedResponse;

// The combined responses at the points of a member or at one point (ProviderKind::loadManager). The
// response name "respPjack" asks for the responses kept for the P-jack design; any other name,
// the empty one included, for the span responses. A point without a response keeps null.
class TransportResponse : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportResponse"; }

  // The member's points of the selected list (every point for a null member), one null
  // response each.
  void setMember(BridgeObject* member, int pointList);
  // A one-point request on the point's member.
  void setPoint(BridgePoint* point, int pointList);
  BridgeObject* getMember() const { return member_; }
  int getPointList() const { return pointList_; }
  std::vector<BridgePoint*> getPoints() const { return points_.points(); }

  void setResponseName(std::string name) { responseName_ = std::move(name); }
  std::string getResponseName() const { return responseName_; }

  // At the first index holding the point; false (nothing stored) for a point not in the list.
  bool setResponse(const BridgePoint* point, CombinedResponse* response);
  std::vector<CombinedResponse*> getResponses() const { return responses_; }
  // The response of the first point; raises std::out_of_range when the record has no point.
  CombinedResponse* getResponse() const;

 private:
  BridgeObject* member_ = nullptr;
  int pointList_ = 1;
  std::string responseName_;
  TransportPointIndex points_;
  std::vector<CombinedResponse*> responses_;
};
