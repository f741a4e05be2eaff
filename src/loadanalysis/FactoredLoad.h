#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class BridgePoint;
class LoadCase;
class LoadComb;
class LoadStage;
class LoadType;

// The factored effect of one load of a combination at a result point, for one load case and one
// stage: one value per position of the case's priority list (entry i belongs to component
// priority[i]) and a label that tells how it was factored. The five references belong to the
// bridge model and the load manager and outlive the factoring.
class FactoredLoad {
 public:
  FactoredLoad(const BridgePoint& point, const LoadComb& combination, const LoadCase& loadCase,
               const LoadStage& stage, const LoadType& loadType)
      : point_(&point),
        combination_(&combination),
        loadCase_(&loadCase),
        stage_(&stage),
        loadType_(&loadType) {}
  virtual ~FactoredLoad() = default;
  FactoredLoad(const FactoredLoad&) = default;
  FactoredLoad& operator=(const FactoredLoad&) = default;

  // Starts from scratch, so a load can be factored again once its unfactored result changed.
  virtual void compute() = 0;

  const BridgePoint& getPoint() const { return *point_; }
  const LoadComb& getLoadComb() const { return *combination_; }
  const LoadCase& getLoadCase() const { return *loadCase_; }
  const LoadStage& getLoadStage() const { return *stage_; }
  const LoadType& getLoadType() const { return *loadType_; }
  std::vector<double> getValues() const { return values_; }
  // The values without a copy, for the sums taken at every point.
  const std::vector<double>& values() const { return values_; }
  // How the load was factored; empty until computed.
  virtual std::string getLabel() const = 0;

 protected:
  std::vector<double> values_;

 private:
  const BridgePoint* point_;
  const LoadComb* combination_;
  const LoadCase* loadCase_;
  const LoadStage* stage_;
  const LoadType* loadType_;
};

// Which factor of a pair a load takes: the maximum (multiplied by the combination factor) when it
// adds to the effect the load case drives to its extreme, else the minimum (divided by it). The
// controlling position is the second one when a case of three or more positions has exactly 0.0
// at the first; a zero value counts as adding, a blank sign never adds.
bool addsToExtreme(const std::vector<char>& signs, const std::vector<double>& valuesByPosition);

// Dead load, added dead load, creep, temperature, user load and prestress: each load factored by
// itself. The qualifier is the middle key of the factor lookup, the direction "*" (multiplied by
// the combination factor) or "/" (divided); both are "?" until computed. The label is made from
// them when asked: the dead loads' "* Eta,  MAX Factor" (LFD "MAX Factor") unless a kind has its
// own.
class FactLoadSingle : public FactoredLoad {
 public:
  using FactoredLoad::FactoredLoad;
  std::string getQualifier() const { return qualifier_; }
  std::string getDirection() const { return direction_; }
  std::string getLabel() const override;

 protected:
  // The load's six unfactored values at the point; zeros when it has no result (a cancelled run).
  // Valid until the next call on the thread.
  const std::vector<double>& unfactoredValues() const;
  // The direction and qualifier as the dead loads choose them: under LRFD the case's dead-load
  // qualifier "MAX" or "MIN" decides, else the values; under LFD always "*" with the case's
  // qualifier, "FLEXURAL" when it has none.
  void chooseAsDeadLoad(const std::vector<double>& unfactored);
  // The qualifier and direction from the values alone.
  void chooseByValues(const std::vector<double>& unfactored);
  // values[i] = factor x u[priority[i]], times or divided by the combination factor.
  void applyFactor(double factor, const std::vector<double>& unfactored);
  // Starts a compute: the specification's kind, read once, and the label made from now on.
  void beginCompute();
  // "* Eta,  MAX Factor" under LRFD, "MAX Factor" under LFD.
  std::string deadLoadLabel() const;

  std::string qualifier_ = "?";
  std::string direction_ = "?";
  bool lfd_ = false;
  bool computed_ = false;
};

class FactLoadDead : public FactLoadSingle {
 public:
  using FactLoadSingle::FactLoadSingle;
  void compute() override;
};

class FactLoadAddedDL : public FactLoadSingle {
 public:
  using FactLoadSingle::FactLoadSingle;
  void compute() override;
};

class FactLoadCreepLoad : public FactLoadSingle {
 public:
  using FactLoadSingle::FactLoadSingle;
  void compute() override;
};

// The unfactored values belong to the first temperature; the ratio of the second to the first
// scales them to the second, and the factor is the extreme of the maximum, the minimum and both
// scaled. The label always names "MIN".
class FactLoadTemperatureLoad : public FactLoadSingle {
 public:
  using FactLoadSingle::FactLoadSingle;
  void compute() override;
};

// A user load set: under LRFD the set's name is the extra key of its pair of rows; under LFD its
// only row is keyed by the name.
class FactLoadUser : public FactLoadSingle {
 public:
  using FactLoadSingle::FactLoadSingle;
  void compute() override;
  std::string getLabel() const override;
};

// Prestress is read in the phase of the stage: before the losses in "Stage 1", after them in the
// "Final PS Stage", its secondary effects in the "Final Stage".
class FactLoadPrestress : public FactLoadSingle {
 public:
  using FactLoadSingle::FactLoadSingle;
  void compute() override;
  std::string getLabel() const override;
  std::string getPhaseName() const { return phaseName_; }

 private:
  std::string phaseName_ = "?";
};

// Truck and lane together at every position of a load case, by point, vehicle and case, as the
// live loads read them from the vehicles' envelopes: the responses made at one point share them,
// each read once. Kept only while the responses of a point are made, so it never outlives the
// envelopes it was read from.
class LiveEnvelopeSums {
 public:
  const std::vector<double>& of(const FactoredLoad& load);

 private:
  std::map<std::tuple<const BridgePoint*, const LoadType*, const LoadCase*>, std::vector<double>> sums_;
};

// One vehicle of the live loads of a response. The vehicles are factored together as a group
// (FLgroupLL), which tries a candidate for each and accepts all of them or none; compute itself
// does nothing. The accepted result is the values and the label.
class FactLoadLive : public FactoredLoad {
 public:
  static constexpr const char* kNoContribution = "LL did not contribute";

  using FactoredLoad::FactoredLoad;
  void compute() override {}

  // Zeros and "LL did not contribute"; the direction and lanes text stay.
  void reset();
  // The factored envelope with the lanes given: the share at every position but the second, which
  // takes the positive- or negative-lane number by the sign of its envelope value. A vehicle that
  // does not add to the maximised effect gets zeros.
  void computeCandidate(const std::string& groupKey, double share, double positiveLanes,
                        double negativeLanes);
  void addCandidateTo(std::vector<double>& sum) const;
  void acceptCandidate();
  // Where computeCandidate takes the envelope from while the responses of a point are made;
  // nullptr (as made): it reads the envelope itself.
  void useEnvelopeSums(LiveEnvelopeSums* sums) { envelopeSums_ = sums; }

  std::string getLabel() const override { return label_; }
  std::string getDirection() const { return direction_; }
  std::string getLanesText() const { return lanesText_; }
  std::string getCandidateLabel() const { return candidateLabel_; }
  std::vector<double> getCandidateValues() const { return candidateValues_; }

 private:
  std::string label_;
  std::string direction_;
  std::string lanesText_;
  std::string candidateDirection_;
  std::string candidateLanesText_;
  std::string candidateLabel_ = kNoContribution;
  std::vector<double> candidateValues_;
  LiveEnvelopeSums* envelopeSums_ = nullptr;
};

// A new, uncomputed factored load of the load's kind; null for a load-type code outside 0 to 6.
std::unique_ptr<FactoredLoad> createFactoredLoad(const BridgePoint& point, const LoadComb& combination,
                                                 const LoadCase& loadCase, const LoadStage& stage,
                                                 const LoadType& loadType);
// A new, uncomputed load of the same kind and references; the values are not carried over.
std::unique_ptr<FactoredLoad> cloneFactoredLoad(const FactoredLoad& load);
