#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class BridgePoint;
class FactoredLoad;
class LoadCase;
class LoadComb;

// What the lane layout answers at one result point, kept for the groups of every combination,
// case and stage factored there: the layout interpolates along the bridge at every question.
struct PointLaneCounts {
  const BridgePoint* point = nullptr;
  // The force application by component and sign, and the lanes by vehicle category and force
  // application.
  std::map<std::pair<int, char>, std::string> kinds;
  std::map<std::pair<std::string, std::string>, double> lanes;
};

// The live loads of one factored response, factored together: the vehicles are ordered permit,
// design, fatigue; the lanes loaded at the point are shared out among them, one lane each while
// more than one is left, the permit vehicles first; and the group counts only when the sum of
// its candidates strictly adds to the effect the load case drives to its extreme. A group that
// does not count leaves every vehicle with zeros and "LL did not contribute".
//
// Building the group is its whole use; it owns nothing (the factored response owns the loads).
class FLgroupLL {
 public:
  // The loads must be live loads (FactLoadLive); any other is left out.
  FLgroupLL(const BridgePoint& point, const LoadComb& combination, const LoadCase& loadCase,
            std::vector<FactoredLoad*> liveLoads, PointLaneCounts* counts = nullptr);
  virtual ~FLgroupLL() = default;
  FLgroupLL(const FLgroupLL&) = delete;
  FLgroupLL& operator=(const FLgroupLL&) = delete;

  void groupAndFactor();

  // What the last grouping found, for those who check it.
  double getNumberOfLanes() const { return lanes_; }
  double getPositiveLanes() const { return positiveLanes_; }
  double getNegativeLanes() const { return negativeLanes_; }
  // One per load, in the group's order (permit, design, fatigue).
  const std::vector<double>& getShares() const { return shares_; }
  const std::vector<FactoredLoad*>& getOrderedLoads() const { return ordered_; }
  const std::vector<double>& getGroupSum() const { return sum_; }

 private:
  const BridgePoint* point_;
  const LoadComb* combination_;
  const LoadCase* loadCase_;
  std::vector<FactoredLoad*> liveLoads_;
  // The layout's answers at the point, shared with other groups there (none: asked afresh).
  PointLaneCounts* counts_;

  std::vector<FactoredLoad*> ordered_;
  double lanes_ = 0.0;
  double positiveLanes_ = 0.0;
  double negativeLanes_ = 0.0;
  std::vector<double> shares_;
  std::vector<double> sum_;
};

// Lane shares of a group of n vehicles on the lanes given: one lane each to all but the last
// while more than one lane is left, the rest to the last. One vehicle takes every lane.
std::vector<double> shareLanes(double lanes, std::size_t vehicles);
