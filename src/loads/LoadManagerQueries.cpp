/*
 * Selects the limit states, load combinations, load stages and load cases that apply to a kind of
 * member. The selection rules stand in the queries that take a MemberKind; the variants for a
 * point only find the kind of the point's member and forward to them.
 */
#include <string>
#include <vector>

#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgePoint.h"

namespace {

MemberKind memberKindAt(const BridgePoint& point) {
  return memberKindOf(point.getMember());
}

}  // namespace

std::vector<int> LoadManager::getLimitStateTypes(MemberKind kind) const {
  switch (kind) {
    case MemberKind::span:
    case MemberKind::bent:
      return {LoadComb::kService, LoadComb::kStrength, LoadComb::kExtreme, LoadComb::kFatigue};
    case MemberKind::column:
      // Columns are not checked for fatigue.
      return {LoadComb::kService, LoadComb::kStrength, LoadComb::kExtreme};
    // No particular kind yields an empty list here, whereas getLoadCombs takes the same value to
    // mean no filtering.
    case MemberKind::any:
      break;
  }
  return {};
}

std::vector<int> LoadManager::getLimitStateTypesAtPoint(const BridgePoint& point) const {
  return getLimitStateTypes(memberKindAt(point));
}

std::vector<LoadComb*> LoadManager::getLoadCombs(MemberKind kind, int type) const {
  if (!loadCombs_) return {};
  if (kind == MemberKind::any) return loadCombs_->getLoadCombs(type);

  std::vector<LoadComb*> combs;
  // All types for a column are gathered from the three limit states that getLimitStateTypes gives
  // it, which leaves fatigue out. A single type asked for by name goes through the other branch as
  // it is.
  if (type == LoadComb::kAllTypes && kind == MemberKind::column) {
    for (int limitState : {LoadComb::kService, LoadComb::kStrength, LoadComb::kExtreme})
      for (LoadComb* comb : loadCombs_->getLoadCombs(limitState)) combs.push_back(comb);
  } else {
    combs = loadCombs_->getLoadCombs(type);
  }
  // The permit groups meant for the other kind of member.
  const std::string excluded = kind == MemberKind::span ? "GRP-IPW" : "GRP-IPC";
  // Names are compared exactly and the order is kept: spans lose GRP-IPW, while bents and columns
  // lose GRP-IPC.
  std::vector<LoadComb*> kept;
  for (LoadComb* comb : combs)
    if (comb->getLoadCombName() != excluded) kept.push_back(comb);
  return kept;
}

// A null point means any kind, so the combinations come back unfiltered.
std::vector<LoadComb*> LoadManager::getLoadCombsAtPoint(const BridgePoint* point, int type) const {
  return getLoadCombs(point != nullptr ? memberKindAt(*point) : MemberKind::any, type);
}

// Only a span under the service limit state with active prestress gets three stages, earliest code
// first; other requests get the final stage alone. A stage that getLoadStage does not find is
// dropped, so the list can be shorter or empty.
std::vector<LoadStage*> LoadManager::getLoadStages(MemberKind kind, int type) const {
  std::vector<int> codes;
  if (kind == MemberKind::span && type == LoadComb::kService && isLoadTypeActive(LoadType::kPrestress, -1)) {
    codes.push_back(LoadStage::kStage1);
    codes.push_back(LoadStage::kFinalPSStage);
  }
  codes.push_back(LoadStage::kFinalStage);
  std::vector<LoadStage*> stages;
  for (int code : codes)
    if (LoadStage* stage = getLoadStage(code)) stages.push_back(stage);
  return stages;
}

std::vector<LoadStage*> LoadManager::getLoadStagesAtPoint(const BridgePoint& point, int type) const {
  return getLoadStages(memberKindAt(point), type);
}

std::vector<LoadCase*> LoadManager::getLoadCases(MemberKind kind) const {
  return loadCases_ ? loadCases_->getLoadCases(kind) : std::vector<LoadCase*>();
}

std::vector<LoadCase*> LoadManager::getLoadCasesAtPoint(const BridgePoint& point) const {
  return getLoadCases(memberKindAt(point));
}
