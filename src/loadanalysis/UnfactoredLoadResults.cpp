#include "loadanalysis/UnfactoredLoadResults.h"

#include <list>
#include <string>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Substructure.h"
#include "sections/BridgeObject.h"

namespace {

std::vector<LoadType*> activeLoads(const LoadManager* loads) {
  if (loads == nullptr) return {};
  const std::list<LoadType*> active = loads->getActiveLoadTypes();
  return std::vector<LoadType*>(active.begin(), active.end());
}

std::vector<BridgePoint*> resultPoints(const BridgeModel* model) {
  return model != nullptr ? model->getBridgePoints(nullptr, 1) : std::vector<BridgePoint*>();
}

// The bents in the order of the bridge; abutments and other supports have no columns to sum.
std::vector<Bent*> bentsOf(const BridgeModel* model) {
  std::vector<Bent*> bents;
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return bents;
  for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr; sub = links->getSubAhedOfSub(sub))
    if (auto* bent = dynamic_cast<Bent*>(sub)) bents.push_back(bent);
  return bents;
}

// Computes the block of the first load of the code in a load-major list; false when there is none.
template <class Result>
bool recomputeFirstBlock(int loadTypeCode, std::size_t blockSize,
                         const std::vector<std::unique_ptr<Result>>& results) {
  if (blockSize == 0) return false;
  for (std::size_t start = 0; start < results.size(); start += blockSize) {
    const Result* first = results[start].get();
    if (first == nullptr || first->getLoadTypeID() != loadTypeCode) continue;
    for (std::size_t i = start; i < start + blockSize && i < results.size(); ++i)
      if (results[i]) results[i]->compute();
    return true;
  }
  return false;
}

template <class Result>
std::vector<Result*> pointersOf(const std::vector<std::unique_ptr<Result>>& results) {
  std::vector<Result*> pointers;
  pointers.reserve(results.size());
  for (const auto& result : results) pointers.push_back(result.get());
  return pointers;
}

}  // namespace

UnfactoredLoadResults::~UnfactoredLoadResults() {
  reactionResults_.clear();
  memberResults_.clear();
}

void UnfactoredLoadResults::compute() {
  const BridgeModel* model = documentContext().bridgeModel();
  const std::vector<LoadType*> loads = activeLoads(documentContext().loadManager());
  const std::vector<BridgePoint*> points = resultPoints(model);

  memberIndex_.clear();
  memberResults_.clear();
  memberResults_.resize(loads.size() * points.size());
  pointCount_ = static_cast<int>(points.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    for (std::size_t j = 0; j < points.size(); ++j) {
      const std::size_t at = i * points.size() + j;
      memberResults_[at] = createUnfactoredLoad(points[j], loads[i]);
      // The reactions find the member results while they are computed, so the index comes first.
      if (memberResults_[at]) memberIndex_.emplace(std::pair{points[j], loads[i]}, at);
    }
  }

  // One step at the head of each load's block. The counter restarts only on a result that did
  // not report, so with a single point a step comes at every second result.
  int counter = 0;
  for (const auto& result : memberResults_) {
    ++counter;
    if (counter == 1)
      advanceProgress("Computing Unfactored Loads...");
    else if (counter >= pointCount_)
      counter = 0;
    if (cancelRequested()) return;
    if (result) result->compute();
  }
  if (cancelRequested()) return;

  makeReactions(loads);
  advanceProgress("Computing Unfactored Reactions...");
  for (const auto& reaction : reactionResults_)
    if (reaction) reaction->compute();
}

void UnfactoredLoadResults::makeReactions(const std::vector<LoadType*>& loads) {
  const std::vector<Bent*> bents = bentsOf(documentContext().bridgeModel());
  reactionIndex_.clear();
  reactionResults_.clear();
  reactionResults_.resize(loads.size() * bents.size());
  bentCount_ = static_cast<int>(bents.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    for (std::size_t j = 0; j < bents.size(); ++j) {
      const std::size_t at = i * bents.size() + j;
      reactionResults_[at] = createUnfactoredReac(bents[j], loads[i]);
      if (reactionResults_[at])
        reactionIndex_.emplace(std::pair{static_cast<const BridgeObject*>(bents[j]), loads[i]}, at);
    }
  }
}

void UnfactoredLoadResults::recomputeLoadType(int loadTypeCode) {
  recomputeFirstBlock(loadTypeCode, static_cast<std::size_t>(pointCount_), memberResults_);
  recomputeFirstBlock(loadTypeCode, static_cast<std::size_t>(bentCount_), reactionResults_);
}

int UnfactoredLoadResults::countProgressSteps() const {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return 0;
  int steps = static_cast<int>(loads->getActiveLoadTypes().size());

  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads->getVehicles(vehicles, flags);
  int activeVehicles = 0;
  for (int i = 0; i < static_cast<int>(vehicles.size()); ++i)
    if (loads->isLoadTypeActive(LoadType::kLiveLoad, i)) ++activeVehicles;
  if (activeVehicles == 0) return steps;

  for (const BridgePoint* point : resultPoints(documentContext().bridgeModel()))
    steps += static_cast<int>(loads->getLoadCasesAtPoint(*point).size()) * activeVehicles;
  return steps;
}

UnfactoredLoad* UnfactoredLoadResults::findLoadResult(const BridgePoint* point, const LoadType* load) const {
  const auto found = memberIndex_.find(std::pair{point, load});
  return found != memberIndex_.end() ? memberResults_[found->second].get() : nullptr;
}

UnfactoredReac* UnfactoredLoadResults::findReacResult(const BridgeObject* substructure,
                                                      const LoadType* load) const {
  const auto found = reactionIndex_.find(std::pair{substructure, load});
  return found != reactionIndex_.end() ? reactionResults_[found->second].get() : nullptr;
}

std::vector<UnfactoredLoad*> UnfactoredLoadResults::getMemberResults() const {
  return pointersOf(memberResults_);
}

std::vector<UnfactoredReac*> UnfactoredLoadResults::getReactionResults() const {
  return pointersOf(reactionResults_);
}

std::unique_ptr<UnfactoredLoads> makeUnfactoredLoads() {
  return std::make_unique<UnfactoredLoadResults>();
}
