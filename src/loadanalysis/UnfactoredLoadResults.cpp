#include "loadanalysis/UnfactoredLoadResults.h"

#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <list>
#include <string>

#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/OrderedWorkQueue.h"
#include "loads/LoadAnalysisParts.h"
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

// Documents store the truck step unchecked; a step that is not a positive length would make
// every placement meaningless, so the analysis stops before the first one.
void checkTruckStep(const std::vector<LoadType*>& loads) {
  bool live = false;
  for (const LoadType* load : loads)
    live = live || (load != nullptr && load->getLoadTypeID() == LoadType::kLiveLoad);
  if (!live) return;
  const AppSettings* settings = documentContext().settings();
  const double step = settings != nullptr ? settings->getTruckStep() : 0.0;
  if (!(std::isfinite(step) && step > 0.0))
    throw MsgErrException(UserMessage{
        "The truck step (\"TruckStep\" of the analysis settings) must be a positive length; the live loads "
        "cannot be placed.",
        true});
}

struct LinesDropper {
  explicit LinesDropper(LiveInfluenceCache& cache) : cache_(cache) { cache_.clear(); }
  ~LinesDropper() { cache_.clear(); }
  LinesDropper(const LinesDropper&) = delete;
  LinesDropper& operator=(const LinesDropper&) = delete;
  LiveInfluenceCache& cache_;
};

template <class Result>
std::vector<Result*> pointersOf(const std::vector<std::unique_ptr<Result>>& results) {
  std::vector<Result*> pointers;
  pointers.reserve(results.size());
  for (const auto& result : results) pointers.push_back(result.get());
  return pointers;
}

// The loaders of the worker threads, one per worker, lent out per search.
class LoaderPool {
 public:
  // Empty when the document's factory makes no loader: the searches stay on this thread then.
  explicit LoaderPool(unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      loaders_.push_back(documentContext().get<LoadAnalysisFactory>().createInfluenceLoader());
      if (loaders_.back() == nullptr) {
        loaders_.clear();
        break;
      }
    }
    for (auto& loader : loaders_) free_.push_back(loader.get());
  }
  bool empty() const { return loaders_.empty(); }

  template <class Search>
  void withLoader(Search&& search) {
    InfluenceLoader* loader = nullptr;
    {
      const std::lock_guard lock(mutex_);
      loader = free_.back();
      free_.pop_back();
    }
    struct GiveBack {
      LoaderPool& pool;
      InfluenceLoader* loader;
      ~GiveBack() {
        const std::lock_guard lock(pool.mutex_);
        pool.free_.push_back(loader);
      }
    } const giveBack{*this, loader};
    search(*loader);
  }

 private:
  std::vector<std::unique_ptr<InfluenceLoader>> loaders_;
  std::mutex mutex_;
  std::vector<InfluenceLoader*> free_;
};

// The live results of a list searched on worker threads: prepared here in list order when made,
// then taken back in list order by finish(), which passes on their progress.
template <class Live, class Result>
class LiveSearches {
 public:
  LiveSearches(const std::vector<std::unique_ptr<Result>>& results, unsigned workers)
      : loaders_(documentContext().loadManager() != nullptr ? workers : 0),
        queue_(loaders_.empty() ? 0 : workers),
        tickets_(results.size(), kNone),
        failures_(results.size()) {
    if (loaders_.empty()) return;
    for (std::size_t i = 0; i < results.size(); ++i) {
      auto* result = dynamic_cast<Live*>(results[i].get());
      if (result == nullptr) continue;
      // A failure while preparing is reported when the result's turn comes, as it would have been.
      try {
        result->prepare();
      } catch (...) {
        failures_[i] = std::current_exception();
        tickets_[i] = kFailed;
        continue;
      }
      tickets_[i] = queue_.submit([this, result] {
        loaders_.withLoader([result](InfluenceLoader& loader) { result->search(loader); });
      });
    }
  }

  // False when the result was not searched here and is to be computed as usual.
  bool finish(std::size_t index) {
    if (tickets_[index] == kFailed) std::rethrow_exception(failures_[index]);
    if (tickets_[index] == kNone) return false;
    queue_.finish(tickets_[index]);
    return true;
  }
  void cancel() { queue_.cancel(); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kFailed = static_cast<std::size_t>(-2);

  LoaderPool loaders_;
  // After the loaders, so that its workers stop before the loaders go.
  OrderedWorkQueue queue_;
  std::vector<std::size_t> tickets_;
  std::vector<std::exception_ptr> failures_;
};

}  // namespace

UnfactoredLoadResults::~UnfactoredLoadResults() {
  reactionResults_.clear();
  memberResults_.clear();
}

void UnfactoredLoadResults::compute() {
  const BridgeModel* model = documentContext().bridgeModel();
  const std::vector<LoadType*> loads = activeLoads(documentContext().loadManager());
  const std::vector<BridgePoint*> points = resultPoints(model);
  checkTruckStep(loads);
  // The lines belong to this model's solution; a later analysis, a cancelled or failed one too,
  // asks again.
  const LinesDropper dropLines(influenceLines_);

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
  shareInfluenceLines();

  // The live loads, by far the longest part, are searched on worker threads, each with a loader
  // of its own, while this thread computes the other loads and passes on the searches' progress
  // in list order.
  LiveSearches<UnfactLoadLive, UnfactoredLoad> live(memberResults_, workerCount_);

  // One step at the head of each load's block. The counter restarts only on a result that did
  // not report, so with a single point a step comes at every second result.
  int counter = 0;
  for (std::size_t i = 0; i < memberResults_.size(); ++i) {
    ++counter;
    if (counter == 1)
      advanceProgress("Computing Unfactored Loads...");
    else if (counter >= pointCount_)
      counter = 0;
    if (cancelRequested()) {
      live.cancel();
      return;
    }
    if (!live.finish(i) && memberResults_[i]) memberResults_[i]->compute();
  }
  if (cancelRequested()) return;

  makeReactions(loads);
  advanceProgress("Computing Unfactored Reactions...");
  shareInfluenceLines();
  LiveSearches<UnfactReacLive, UnfactoredReac> liveReactions(reactionResults_, workerCount_);
  for (std::size_t i = 0; i < reactionResults_.size(); ++i)
    if (!liveReactions.finish(i) && reactionResults_[i]) reactionResults_[i]->compute();
}

void UnfactoredLoadResults::shareInfluenceLines() {
  for (const auto& result : memberResults_)
    if (auto* live = dynamic_cast<UnfactLoadLive*>(result.get())) live->setInfluenceCache(&influenceLines_);
  for (const auto& reaction : reactionResults_)
    if (auto* live = dynamic_cast<UnfactReacLive*>(reaction.get())) live->setInfluenceCache(&influenceLines_);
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
  if (loadTypeCode == LoadType::kLiveLoad) {
    const std::vector<LoadType*> loads = activeLoads(documentContext().loadManager());
    checkTruckStep(loads);
  }
  const LinesDropper dropLines(influenceLines_);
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
