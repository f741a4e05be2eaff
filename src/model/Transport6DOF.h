#pragma once

#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "model/TransportSupport.h"

class BridgeObject;
class BridgePoint;

// The loads a six-component request (and, for unit to tendon, a displacement request) names by
// its load type; the numbers are the records' own. The structural model answers unit to tendon,
// the prestress loss manager the three prestress responses.
namespace RequestLoad {
enum : int {
  unit = 0,
  dead = 1,  // key 0: kInitialDeadKey the initial dead-load case, any other the dead load
  addedDead = 2,
  temperature = 3,
  creep = 4,
  userSet = 5,  // key 0: the set's position in the load manager's list
  tendon = 6,   // key 0: the load-set id, two per tendon (immediate force, reduced force)
  prestressBeforeLosses = 7,
  prestressAfterLosses = 8,
  secondaryPrestress = 9,  // after long-term losses
  none = 10
};
inline constexpr int kInitialDeadKey = 0;
}  // namespace RequestLoad

// The six force components at the points of a member, or at one point, for one load
// (RequestLoad above).
class Transport6DOF : public DataTransport {
 public:
  std::string getClassName() const override { return "Transport6DOF"; }

  // The member's points of the selected list (every point for a null member) with six zero
  // components, so one record serves member after member.
  void setMember(BridgeObject* member, int pointList);
  // A one-point request on the point's member; the point list stays.
  void setPoint(BridgePoint* point);
  BridgeObject* getMember() const { return member_; }
  int getPointList() const { return pointList_; }
  std::vector<BridgePoint*> getPoints() const { return points_.points(); }

  void setLoadType(int type) { loadType_ = type; }
  int getLoadType() const { return loadType_; }
  void setLoadKey(int first, int second) { loadKey_ = {first, second}; }
  bool hasLoadKey() const { return !loadKey_.empty(); }
  // Key 0 or 1; raises std::out_of_range before a key is set.
  int getLoadKey(int index) const;
  void setLoadCase(int loadCase) { loadCase_ = loadCase; }
  int getLoadCase() const { return loadCase_; }

  // At the first index holding the point; false (and nothing written or read) for a point that
  // is not in the list.
  bool setValues(const BridgePoint* point, const SixValues& values);
  bool getValues(const BridgePoint* point, SixValues& values) const;
  std::vector<double> getComponent(int k) const { return componentOf("Transport6DOF", components_, k); }
  // The values of a one-point request; raises std::out_of_range when the record has no point.
  SixValues getPointValues() const;
  // Before the record is sent again for another load: no load case, every value zero.
  void resetValues();

 private:
  BridgeObject* member_ = nullptr;
  int pointList_ = 1;
  int loadType_ = RequestLoad::none;
  std::vector<int> loadKey_;
  int loadCase_ = -1;
  TransportPointIndex points_;
  std::vector<std::vector<double>> components_;
};
