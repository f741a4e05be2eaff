#pragma once

#include <string>

class BridgeObject;

// A result point: a span or column, a distance along it from its begin (a span's begin end, a
// column's bottom) and, at a discontinuity, the side meant: 0 none, 1 the minus side (behind on a
// span, below on a column), 2 the plus side. Whoever makes a point owns it; points are told apart
// by address.
class BridgePoint {
 public:
  BridgePoint() = default;
  BridgePoint(const BridgePoint&) = default;
  BridgePoint& operator=(const BridgePoint&) = default;
  virtual ~BridgePoint() = default;

  void setMember(BridgeObject* member) { member_ = member; }
  BridgeObject* getMember() const { return member_; }
  void setDistance(double distance) { distance_ = distance; }
  double getDistance() const { return distance_; }
  void setSide(int side) { side_ = side; }
  int getSide() const { return side_; }

  // The row label of the point: the distance in the user's unit, then the side (" L"/" R" on a
  // span, " B"/" T" on a column; ", Left" ... in the long form). With the member name: the name
  // first (a column's bent, ", " and the column), the rest in "  (" ... ")"; a positive width
  // cuts the names with "..." to the room the bracket part leaves.
  std::string getDescription(bool shortSide, bool withUnit, bool withName, int width) const;

 private:
  BridgeObject* member_ = nullptr;
  double distance_ = 0.0;
  int side_ = 0;
};
