#include <string>
#include <vector>

#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgePoint.h"
#include "sections/BridgeObject.h"

namespace {

std::string memberKindAt(const BridgePoint& point) {
  return point.getMember() != nullptr ? point.getMember()->getClassName() : std::string();
}

}  // namespace

// The queries below take a member kind by the class name the document stores the member under
// ("Span", "Bent", "Column"): the report and graph generators ask by that name, with or without
// a member at hand.
std::vector<int> LoadManager::getLimitStateTypes(const std::string& className) const {
  if (className == "Span" || className == "Bent")
    return {LoadComb::kService, LoadComb::kStrength, LoadComb::kExtreme, LoadComb::kFatigue};
  // Columns are not checked for fatigue.
  if (className == "Column") return {LoadComb::kService, LoadComb::kStrength, LoadComb::kExtreme};
  return {};
}

std::vector<int> LoadManager::getLimitStateTypesAtPoint(const BridgePoint& point) const {
  return getLimitStateTypes(memberKindAt(point));
}

std::vector<LoadComb*> LoadManager::getLoadCombs(const std::string& className, int type) const {
  if (!loadCombs_) return {};
  if (className.empty()) return loadCombs_->getLoadCombs(type);

  std::vector<LoadComb*> combs;
  if (type == 4 && className == "Column") {
    for (int kind : {LoadComb::kService, LoadComb::kStrength, LoadComb::kExtreme})
      for (LoadComb* comb : loadCombs_->getLoadCombs(kind)) combs.push_back(comb);
  } else {
    combs = loadCombs_->getLoadCombs(type);
  }
  // The permit groups meant for the other kind of member.
  std::string excluded;
  if (className == "Span") excluded = "GRP-IPW";
  if (className == "Bent" || className == "Column") excluded = "GRP-IPC";
  if (excluded.empty()) return combs;
  std::vector<LoadComb*> kept;
  for (LoadComb* comb : combs)
    if (comb->getLoadCombName() != excluded) kept.push_back(comb);
  return kept;
}

std::vector<LoadComb*> LoadManager::getLoadCombsAtPoint(const BridgePoint* point, int type) const {
  return getLoadCombs(point != nullptr ? memberKindAt(*point) : std::string(), type);
}

std::vector<LoadStage*> LoadManager::getLoadStages(const std::string& className, int type) const {
  std::vector<int> codes;
  if (className == "Span" && type == LoadComb::kService && isLoadTypeActive(LoadType::kPrestress, -1)) {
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

std::vector<LoadCase*> LoadManager::getLoadCases(const std::string& className) const {
  return loadCases_ ? loadCases_->getLoadCases(className) : std::vector<LoadCase*>();
}

std::vector<LoadCase*> LoadManager::getLoadCasesAtPoint(const BridgePoint& point) const {
  return getLoadCases(memberKindAt(point));
}
