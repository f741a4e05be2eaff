#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loads/LoadAnalysisParts.h"

class CombTypeResponse;

using CombTypeList = std::vector<std::unique_ptr<CombTypeResponse>>;

// The combined responses of a result point on a span, as the factoring step of the analysis makes
// them: the service combinations at every stage the bridge has ("Stage 1" and "Final PS Stage"
// only with prestress cables), the strength, extreme-event and fatigue combinations at the final
// stage. Computed once.
class CombRespSpanFactored : public CombRespSpan {
 public:
  // Lists by limit state and stage.
  static constexpr int kServiceStage1 = 0;
  static constexpr int kServiceFinalPS = 1;
  static constexpr int kServiceFinal = 2;
  static constexpr int kStrength = 3;
  static constexpr int kExtreme = 4;
  static constexpr int kFatigue = 5;

  explicit CombRespSpanFactored(const BridgePoint& point);
  ~CombRespSpanFactored() override;

  void compute() override;
  void recomputeLoadType(int) override {}
  std::vector<int> getCombinationTypes() const override { return {0, 1, 2, 3}; }
  std::vector<LoadComb*> getLoadCombinations(int type) const override;
  std::vector<LoadStage*> getLoadStages(int finalOnly) const override;
  FactoredResponse* findResponse(const LoadComb* combination, const LoadCase* loadCase,
                                 const LoadStage* stage) const override;
  void getCombinationValues(const LoadComb* combination, double& minMoment, double& maxMoment,
                            double& minShear, double& maxShear, double& minAxial, int group,
                            int stageId) const override;
  std::vector<FactoredResponse*> getResponses(int type, int stageId) const override;
  void getMomentValues(const LoadComb* combination, double& minMoment, double& minCompanion,
                       double& maxMoment, double& maxCompanion, int group, int stageId) const override;
  void getShearValues(const LoadComb* combination, double& minShear, double& minCompanion1,
                      double& minCompanion2, double& maxShear, double& maxCompanion1, double& maxCompanion2,
                      double& minAxial, double& torsion, int group, int stageId) const override;
  std::vector<FactoredResponse*> getCombinationResponses(const LoadComb* combination, int group,
                                                         int stageId) const override;

  const CombTypeList& getList(int list) const { return lists_[list]; }

 private:
  // The list a combination's responses sit in: by limit state, a service one by its stage; -1
  // for none.
  static int listOf(const LoadComb* combination, int stageId);

  CombTypeList lists_[6];
};

// The combined responses the jacking-force design checks at a superstructure point: the service
// combinations at "Stage 1" and the "Final PS Stage", the fatigue combinations at the final
// stage. Its prestress is factored again after every change of the jacking forces.
class CombRespPjackFactored : public CombRespPjack {
 public:
  static constexpr int kServiceStage1 = 0;
  static constexpr int kServiceFinalPS = 1;
  static constexpr int kFatigueFinal = 2;

  explicit CombRespPjackFactored(const BridgePoint& point);
  ~CombRespPjackFactored() override;

  void compute() override;
  void recomputeLoadType(int loadTypeCode) override;
  std::vector<int> getCombinationTypes() const override { return {0}; }
  std::vector<LoadComb*> getLoadCombinations(int type) const override;
  std::vector<LoadStage*> getLoadStages(int finalOnly) const override;
  FactoredResponse* findResponse(const LoadComb* combination, const LoadCase* loadCase,
                                 const LoadStage* stage) const override;
  void getCombinationValues(const LoadComb* combination, double& minMoment, double& maxMoment,
                            double& minShear, double& maxShear, double& minAxial, int group,
                            int stageId) const override;
  std::vector<FactoredResponse*> getResponses(int type, int stageId) const override;

  const CombTypeList& getList(int list) const { return lists_[list]; }

 private:
  std::vector<FactoredResponse*> combinationResponses(const LoadComb* combination, int stageId) const;

  CombTypeList lists_[3];
};
