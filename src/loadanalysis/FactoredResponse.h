#pragma once

#include <memory>
#include <vector>

class BridgePoint;
class FactoredLoad;
class LoadCase;
class LoadComb;
class LoadStage;
class LiveEnvelopeSums;
struct PointLaneCounts;

// The factored effect of one combination at one result point, for one load case and one stage:
// one factored load per load of the combination that the stage admits, and their total, each a
// vector in the order of the case's priority list. The live loads are factored together.
class FactoredResponse {
 public:
  // Load groups: which factored loads a group sum takes.
  static constexpr int kPermanent = 0;           // dead, added dead, prestress, temperature, creep
  static constexpr int kDeadAddedPrestress = 1;  // dead, added dead, prestress
  static constexpr int kLive = 2;
  static constexpr int kExternal = 3;  // all but dead load and prestress
  static constexpr int kAllLoads = 4;
  static constexpr int kAllButCreep = 5;
  static constexpr int kDead = 6;

  FactoredResponse(const BridgePoint& point, const LoadComb& combination, const LoadCase& loadCase,
                   const LoadStage& stage);
  virtual ~FactoredResponse();
  // A copy's loads are new and uncomputed; the total is copied.
  FactoredResponse(const FactoredResponse& other);
  FactoredResponse& operator=(const FactoredResponse& other);

  // Makes the loads (in the stage's order where the stage limits them) and computes them; the
  // lane layout's answers and the vehicles' envelopes at the point are shared through counts and
  // envelopes when given (both only for the responses of this point, while they are made).
  void compute(PointLaneCounts* counts = nullptr, LiveEnvelopeSums* envelopes = nullptr);
  // Factors the loads of that load-type code again (the live loads as a group) and the total.
  void recomputeLoadType(int loadTypeCode);

  // Non-owning; code 4 gives every load, any other code the loads of that group.
  std::vector<FactoredLoad*> getFactoredLoads(int group) const;
  // Code 4 the total; any other code the group's sum, zeros of the total's length for a group
  // without loads.
  std::vector<double> getGroupValues(int group) const;
  const std::vector<double>& getTotal() const { return total_; }

  const BridgePoint& getPoint() const { return *point_; }
  const LoadComb& getLoadComb() const { return *combination_; }
  const LoadCase& getLoadCase() const { return *loadCase_; }
  const LoadStage& getLoadStage() const { return *stage_; }

  // Whether a load of the load-type code belongs to the group.
  static bool inGroup(int group, int loadTypeCode);

 private:
  void factorLiveLoads(PointLaneCounts* counts = nullptr, LiveEnvelopeSums* envelopes = nullptr);
  void sumTotal();
  void copyLoadsOf(const FactoredResponse& other);
  void addLoad(std::unique_ptr<FactoredLoad> load);

  const BridgePoint* point_;
  const LoadComb* combination_;
  const LoadCase* loadCase_;
  const LoadStage* stage_;
  std::vector<std::unique_ptr<FactoredLoad>> loads_;
  // The load-type code of each load, beside it: the trials of the jacking-force design pick
  // their loads by code at every point without visiting the others.
  std::vector<int> codes_;
  std::vector<double> total_;
};
