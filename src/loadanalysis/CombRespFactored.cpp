/*
 * Computes the factored responses at one bridge point and answers queries on them, once for span
 * points and once for the jacking-force design. Each compute asks the document's load manager for
 * the combinations and load cases at the point, makes one group per combination and stage, and
 * files it in lists_ by stage or combination type. The response getters only read those lists, so
 * they find nothing until compute has run. The value getters pass a combination's responses
 * through a temporary Extremes, which keeps the ones that govern moment, shear, axial force and
 * torsion.
 */
#include "loadanalysis/CombRespFactored.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/DocumentContext.h"
#include "loadanalysis/CombTypeResponse.h"
#include "loadanalysis/FLgroupLL.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "model/BridgeModel.h"

namespace {

// May be null, so each caller tests it and then answers with nothing or an empty list.
const LoadManager* documentLoads() {
  return documentContext().loadManager();
}

// No model counts as no cables, which leaves only the final stage for span points.
bool hasCables() {
  const BridgeModel* model = documentContext().bridgeModel();
  return model != nullptr && model->hasPrestressCables();
}

// The group of one combination at one stage: a computed response per load case of the point.
std::unique_ptr<CombTypeResponse> makeGroup(const BridgePoint& point, const LoadComb& combination,
                                            const std::vector<LoadCase*>& cases, const LoadStage& stage,
                                            PointLaneCounts& counts, LiveEnvelopeSums& envelopes) {
  std::vector<std::unique_ptr<FactoredResponse>> responses;
  responses.reserve(cases.size());
  for (const LoadCase* loadCase : cases) {
    if (loadCase == nullptr) continue;
    auto response = std::make_unique<FactoredResponse>(point, combination, *loadCase, stage);
    // The counts and envelopes are passed on from group to group, so what one response works out
    // about the point's lanes can serve the next. They must belong to this same point.
    response->compute(&counts, &envelopes);
    responses.push_back(std::move(response));
  }
  return std::make_unique<CombTypeResponse>(combination, std::move(responses), stage);
}

// Adds to out without clearing it, so several lists can be gathered in turn. The pointers stay
// owned by the groups and are good only as long as those are.
void appendAll(const CombTypeList& list, std::vector<FactoredResponse*>& out) {
  for (const auto& group : list) group->appendResponses(out);
}

// Combinations are matched by address, not by content: the caller must pass the very object the
// load manager gave to compute, as a copy with equal factors matches nothing.
void appendOfCombination(const CombTypeList& list, const LoadComb* combination,
                         std::vector<FactoredResponse*>& out) {
  for (const auto& group : list)
    if (&group->getLoadComb() == combination) group->appendResponses(out);
}

// The search ends at the first group of the combination, so a load case missing from that group
// gives its answer at once and no later group is tried.
FactoredResponse* findIn(const CombTypeList& list, const LoadComb* combination, const LoadCase* loadCase) {
  for (const auto& group : list)
    if (&group->getLoadComb() == combination) return group->findResponse(loadCase);
  return nullptr;
}

std::vector<LoadStage*> stagesOf(std::initializer_list<int> ids) {
  std::vector<LoadStage*> stages;
  const LoadManager* loads = documentLoads();
  if (loads == nullptr) return stages;
  // A stage the load manager does not know is left out, so the result can be shorter than the ids
  // and its positions do not stand for stage ids.
  for (int id : ids)
    if (LoadStage* stage = loads->getLoadStage(id)) stages.push_back(stage);
  return stages;
}

// The group sums of the responses whose load cases drive a component to an extreme; a later case
// of the same kind replaces an earlier one. A kind no case drives stays empty and reads as zeros.
struct Extremes {
  // Each points at the total of the response kept (the group of every load) or at its group sum
  // made here; nullptr where no case drives that kind.
  const std::vector<double>* minMoment = nullptr;
  const std::vector<double>* maxMoment = nullptr;
  const std::vector<double>* minShear = nullptr;
  const std::vector<double>* maxShear = nullptr;
  const std::vector<double>* minAxial = nullptr;
  const std::vector<double>* minTorsion = nullptr;
  const std::vector<double>* maxTorsion = nullptr;
  // The group sums made for the kinds, by kind.
  std::array<std::vector<double>, 7> sums;

  // The responses must outlive this object, as for the group of every load only pointers to their
  // totals are kept. For other groups the pointers lead into this object's own sums, so a copy of
  // it would still point into the original.
  Extremes(const std::vector<FactoredResponse*>& responses, int group) {
    for (const FactoredResponse* response : responses) {
      const std::vector<int>& priority = response->getLoadCase().dofPriority();
      const std::vector<char>& signs = response->getLoadCase().dofMaximize();
      // Only the first priority and its sign decide the kind; a case without either, such as a
      // permanent load that drives nothing, adds nothing here.
      if (priority.empty() || signs.empty()) continue;
      const int kind = slot(priority[0], signs[0]);
      if (kind < 0) continue;
      const std::vector<double>*& kept = kindAt(kind);
      if (group == FactoredResponse::kAllLoads) {
        kept = &response->getTotal();
      } else {
        // The sums array has a fixed size, so the address taken on the next line stays good while
        // later responses fill other kinds. A second case of this kind overwrites the same vector.
        sums[static_cast<std::size_t>(kind)] = response->getGroupValues(group);
        kept = &sums[static_cast<std::size_t>(kind)];
      }
    }
  }
  // The kind of a component driven to an extreme of the sign, or -1 for none kept.
  static int slot(int component, char sign) {
    // The results 0 to 6 index sums and must agree with kindAt: kVY with '-' gives 2, which is
    // minShear there, and kTX with '+' gives 6, its default branch.
    const bool least = sign == '-';
    if (sign != '-' && sign != '+') return -1;
    switch (component) {
      case LoadCase::kMZ:
        return least ? 0 : 1;
      case LoadCase::kVY:
        return least ? 2 : 3;
      case LoadCase::kAX:
        // No greatest axial force is kept, so a case driving kAX with '+' is passed over by the
        // constructor.
        return least ? 4 : -1;
      case LoadCase::kTX:
        return least ? 5 : 6;
      default:
        return -1;
    }
  }
  // Returns the pointer member itself by reference, so that the constructor can set it. Any number
  // outside 0 to 5 lands on maxTorsion, which is why -1 has to be turned away before the call.
  const std::vector<double>*& kindAt(int kind) {
    switch (kind) {
      case 0:
        return minMoment;
      case 1:
        return maxMoment;
      case 2:
        return minShear;
      case 3:
        return maxShear;
      case 4:
        return minAxial;
      case 5:
        return minTorsion;
      default:
        return maxTorsion;
    }
  }
  // Covers both a kind no case drives and a vector too short for the companion asked for.
  static double at(const std::vector<double>* values, std::size_t i) {
    return values != nullptr && i < values->size() ? (*values)[i] : 0.0;
  }
  // Takes the torsion of larger size with its sign kept: -12 and 9 give -12, -9 and 12 give 12. On
  // equal sizes the greatest is returned.
  double governingTorsion() const {
    const double least = at(minTorsion, 0);
    const double most = at(maxTorsion, 0);
    return std::fabs(least) > std::fabs(most) ? least : most;
  }
};

// Entry 0 of each kept vector is read as the driven component; the entries after it are the
// companions that act with it.
void writeCombinationValues(const Extremes& e, double& minMoment, double& maxMoment, double& minShear,
                            double& maxShear, double& minAxial) {
  minMoment = Extremes::at(e.minMoment, 0);
  maxMoment = Extremes::at(e.maxMoment, 0);
  minShear = Extremes::at(e.minShear, 0);
  maxShear = Extremes::at(e.maxShear, 0);
  minAxial = Extremes::at(e.minAxial, 0);
}

}  // namespace

// ---- Span points.

CombRespSpanFactored::CombRespSpanFactored(const BridgePoint& point) : CombRespSpan(point) {}
// Defined where CombTypeResponse is fully declared, since the groups held in lists_ are destroyed
// here.
CombRespSpanFactored::~CombRespSpanFactored() = default;

// Groups are appended and the lists are not cleared first, so this is to run once for an object.
// Without a load manager the lists stay empty.
void CombRespSpanFactored::compute() {
  const LoadManager* loads = documentLoads();
  if (loads == nullptr) return;
  const BridgePoint& point = *getPoint();
  const std::vector<LoadComb*> combinations = loads->getLoadCombsAtPoint(&point, LoadComb::kAllTypes);
  const std::vector<LoadCase*> cases = loads->getLoadCasesAtPoint(point);
  // Indexed by stage id below, so the three ids must be 0, 1 and 2 in this order.
  const LoadStage* stages[3] = {loads->getLoadStage(LoadStage::kStage1),
                                loads->getLoadStage(LoadStage::kFinalPSStage),
                                loads->getLoadStage(LoadStage::kFinalStage)};
  // The lane layout's answers at the point, shared by every group made here.
  PointLaneCounts laneCounts;
  // Set before the first group is made, because every response computed below receives these
  // counts.
  laneCounts.point = &point;
  LiveEnvelopeSums envelopes;
  // The two earlier stages matter only with prestress cables, and only service combinations are
  // computed for them. The stage id serves as the list index too.
  if (hasCables()) {
    for (int stage : {LoadStage::kStage1, LoadStage::kFinalPSStage}) {
      if (stages[stage] == nullptr) continue;
      for (const LoadComb* combination : combinations)
        if (combination->getLoadCombTypeID() == LoadComb::kService)
          lists_[stage].push_back(
              makeGroup(point, *combination, cases, *stages[stage], laneCounts, envelopes));
    }
  }
  // The groups of the earlier stages already made are kept when there is no final stage.
  if (stages[LoadStage::kFinalStage] == nullptr) return;
  for (const LoadComb* combination : combinations) {
    // Service goes to the final stage's list and the other known types each to their own. A type
    // without a list gives -1 and is not computed at all.
    const int list = listOf(combination, LoadStage::kFinalStage);
    if (list >= 0)
      lists_[list].push_back(
          makeGroup(point, *combination, cases, *stages[LoadStage::kFinalStage], laneCounts, envelopes));
  }
}

// Only service combinations are told apart by stage. Strength, extreme and fatigue have one list
// each, filled at the final stage, so a strength combination asked for with kStage1 still leads to
// its final-stage responses. A result of -1 must not be used as an index.
int CombRespSpanFactored::listOf(const LoadComb* combination, int stageId) {
  if (combination == nullptr) return -1;
  switch (combination->getLoadCombTypeID()) {
    case LoadComb::kService:
      return stageId >= LoadStage::kStage1 && stageId <= LoadStage::kFinalStage ? stageId : -1;
    case LoadComb::kStrength:
      return kStrength;
    case LoadComb::kExtreme:
      return kExtreme;
    case LoadComb::kFatigue:
      return kFatigue;
    default:
      return -1;
  }
}

// Asks the load manager anew rather than reading the groups, so it also works before compute.
std::vector<LoadComb*> CombRespSpanFactored::getLoadCombinations(int type) const {
  const LoadManager* loads = documentLoads();
  return loads != nullptr ? loads->getLoadCombsAtPoint(getPoint(), type) : std::vector<LoadComb*>();
}

// Any nonzero finalOnly, or a bridge without cables, leaves the final stage alone, in step with
// the stages compute fills.
std::vector<LoadStage*> CombRespSpanFactored::getLoadStages(int finalOnly) const {
  if (finalOnly == 0 && hasCables())
    return stagesOf({LoadStage::kStage1, LoadStage::kFinalPSStage, LoadStage::kFinalStage});
  return stagesOf({LoadStage::kFinalStage});
}

FactoredResponse* CombRespSpanFactored::findResponse(const LoadComb* combination, const LoadCase* loadCase,
                                                     const LoadStage* stage) const {
  if (stage == nullptr) return nullptr;
  const int list = listOf(combination, stage->getLoadStageID());
  return list >= 0 ? findIn(lists_[list], combination, loadCase) : nullptr;
}

// The unnamed argument is the load group, which does not narrow the list; the callers below apply
// it afterwards through Extremes.
std::vector<FactoredResponse*> CombRespSpanFactored::getCombinationResponses(const LoadComb* combination, int,
                                                                             int stageId) const {
  std::vector<FactoredResponse*> out;
  const int list = listOf(combination, stageId);
  if (list >= 0) appendOfCombination(lists_[list], combination, out);
  return out;
}

// The stage id counts for service only, where one outside the range gives an empty result.
std::vector<FactoredResponse*> CombRespSpanFactored::getResponses(int type, int stageId) const {
  std::vector<FactoredResponse*> out;
  switch (type) {
    case LoadComb::kService:
      if (stageId >= LoadStage::kStage1 && stageId <= LoadStage::kFinalStage) appendAll(lists_[stageId], out);
      break;
    case LoadComb::kStrength:
      appendAll(lists_[kStrength], out);
      break;
    case LoadComb::kExtreme:
      appendAll(lists_[kExtreme], out);
      break;
    case LoadComb::kFatigue:
      appendAll(lists_[kFatigue], out);
      break;
    // Type 4 gathers every list, whatever the stage id.
    case 4:
      for (const CombTypeList& list : lists_) appendAll(list, out);
      break;
    default:
      break;
  }
  return out;
}

void CombRespSpanFactored::getCombinationValues(const LoadComb* combination, double& minMoment,
                                                double& maxMoment, double& minShear, double& maxShear,
                                                double& minAxial, int group, int stageId) const {
  const Extremes e(getCombinationResponses(combination, group, stageId), group);
  writeCombinationValues(e, minMoment, maxMoment, minShear, maxShear, minAxial);
}

// Both companions come from the same response as the moment they go with, so each pair acts
// together and is not a mix of separate extremes.
void CombRespSpanFactored::getMomentValues(const LoadComb* combination, double& minMoment,
                                           double& minCompanion, double& maxMoment, double& maxCompanion,
                                           int group, int stageId) const {
  const Extremes e(getCombinationResponses(combination, group, stageId), group);
  minMoment = Extremes::at(e.minMoment, 0);
  minCompanion = Extremes::at(e.minMoment, 1);
  maxMoment = Extremes::at(e.maxMoment, 0);
  maxCompanion = Extremes::at(e.maxMoment, 1);
}

// The two companions of each shear are entries 1 and 2 of its own response. The axial force and
// torsion come from the cases that drive those components, so they need not act together with
// either shear.
void CombRespSpanFactored::getShearValues(const LoadComb* combination, double& minShear,
                                          double& minCompanion1, double& minCompanion2, double& maxShear,
                                          double& maxCompanion1, double& maxCompanion2, double& minAxial,
                                          double& torsion, int group, int stageId) const {
  const Extremes e(getCombinationResponses(combination, group, stageId), group);
  minShear = Extremes::at(e.minShear, 0);
  minCompanion1 = Extremes::at(e.minShear, 1);
  minCompanion2 = Extremes::at(e.minShear, 2);
  maxShear = Extremes::at(e.maxShear, 0);
  maxCompanion1 = Extremes::at(e.maxShear, 1);
  maxCompanion2 = Extremes::at(e.maxShear, 2);
  minAxial = Extremes::at(e.minAxial, 0);
  torsion = e.governingTorsion();
}

// ---- Points of the jacking-force design.

CombRespPjackFactored::CombRespPjackFactored(const BridgePoint& point) : CombRespPjack(point) {}
CombRespPjackFactored::~CombRespPjackFactored() = default;

// Unlike the span points, this does not ask whether the bridge has cables. Service is computed at
// the first two stages and fatigue at the final one. As there, the lists are only added to.
void CombRespPjackFactored::compute() {
  const LoadManager* loads = documentLoads();
  if (loads == nullptr) return;
  const BridgePoint& point = *getPoint();
  const std::vector<LoadComb*> service = loads->getLoadCombsAtPoint(&point, LoadComb::kService);
  const std::vector<LoadComb*> fatigue = loads->getLoadCombsAtPoint(&point, LoadComb::kFatigue);
  const std::vector<LoadCase*> cases = loads->getLoadCasesAtPoint(point);
  PointLaneCounts laneCounts;
  laneCounts.point = &point;
  LiveEnvelopeSums envelopes;
  // The ids double as list indexes, so they must agree with kServiceStage1 and kServiceFinalPS, by
  // which getResponses reads the same lists.
  for (int stageId : {LoadStage::kStage1, LoadStage::kFinalPSStage}) {
    const LoadStage* stage = loads->getLoadStage(stageId);
    if (stage == nullptr) continue;
    for (const LoadComb* combination : service)
      lists_[stageId].push_back(makeGroup(point, *combination, cases, *stage, laneCounts, envelopes));
  }
  if (const LoadStage* stage = loads->getLoadStage(LoadStage::kFinalStage))
    for (const LoadComb* combination : fatigue)
      lists_[kFatigueFinal].push_back(makeGroup(point, *combination, cases, *stage, laneCounts, envelopes));
}

// Works on the groups compute made and does nothing before it has run. The lane counts and
// envelopes shared during compute were local to it and take no part here.
void CombRespPjackFactored::recomputeLoadType(int loadTypeCode) {
  for (const CombTypeList& list : lists_)
    for (const auto& group : list) group->recomputeLoadType(loadTypeCode);
}

std::vector<LoadComb*> CombRespPjackFactored::getLoadCombinations(int type) const {
  const LoadManager* loads = documentLoads();
  return loads != nullptr ? loads->getLoadCombsAtPoint(getPoint(), type) : std::vector<LoadComb*>();
}

// The argument is ignored. The final stage, which serves fatigue alone here, is not among those
// returned.
std::vector<LoadStage*> CombRespPjackFactored::getLoadStages(int) const {
  return stagesOf({LoadStage::kStage1, LoadStage::kFinalPSStage});
}

// The stage alone picks the list, and the combination is then looked for in it. A service
// combination at the final stage gives null, as no such group is made.
FactoredResponse* CombRespPjackFactored::findResponse(const LoadComb* combination, const LoadCase* loadCase,
                                                      const LoadStage* stage) const {
  if (stage == nullptr) return nullptr;
  const int list = stage->getLoadStageID();
  return list >= 0 && list < 3 ? findIn(lists_[list], combination, loadCase) : nullptr;
}

std::vector<FactoredResponse*> CombRespPjackFactored::combinationResponses(const LoadComb* combination,
                                                                           int stageId) const {
  std::vector<FactoredResponse*> out;
  if (stageId >= 0 && stageId < 3) appendOfCombination(lists_[stageId], combination, out);
  return out;
}

// A type and stage that compute does not pair, such as fatigue at kStage1, give an empty result.
std::vector<FactoredResponse*> CombRespPjackFactored::getResponses(int type, int stageId) const {
  std::vector<FactoredResponse*> out;
  if (type == LoadComb::kService && (stageId == LoadStage::kStage1 || stageId == LoadStage::kFinalPSStage))
    appendAll(lists_[stageId], out);
  else if (type == LoadComb::kFatigue && stageId == LoadStage::kFinalStage)
    appendAll(lists_[kFatigueFinal], out);
  else if (type == 4) {
    // Type 4 means both service stages here; fatigue is had only by asking for its own type.
    appendAll(lists_[kServiceStage1], out);
    appendAll(lists_[kServiceFinalPS], out);
  }
  return out;
}

// A combination without responses at the stage leaves all five values at zero, which cannot be
// told from computed zeros.
void CombRespPjackFactored::getCombinationValues(const LoadComb* combination, double& minMoment,
                                                 double& maxMoment, double& minShear, double& maxShear,
                                                 double& minAxial, int group, int stageId) const {
  const Extremes e(combinationResponses(combination, stageId), group);
  writeCombinationValues(e, minMoment, maxMoment, minShear, maxShear, minAxial);
}
