#include "loadanalysis/UnfactoredLoadResults.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/AppSettings.h"
#include "core/LargePages.h"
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
  for (Substructure* sub : links->substructuresInOrder())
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

// The live results at a point share the point's lines: the loader keeps them, and what it selected
// from them, from one vehicle to the next.
struct PointSearches {
  using Result = UnfactoredLoad;
  using Live = UnfactLoadLive;
  using Lines = LiveInfluenceCache::Lines;
  static const void* placeOf(const Live& live) { return live.getPoint(); }
  // A point's lines are read into the storage of a point done before.
  static constexpr bool kRecycles = true;
  static Lines fetch(const Live& live, Lines&& spare) {
    return LiveInfluenceCache::fetch(live.getPoint(), std::move(spare));
  }
  // The vehicles at a point share its flags, the supports and its description; every point the
  // supports, found once for all of them.
  using Shared = UnfactLoadLive::PointInputs;
  static Shared sharedByAll() {
    Shared shared;
    shared.supports = live_search::supportStations(documentContext().bridgeModel());
    return shared;
  }
  static void prepare(Live& live, const Lines& lines, Shared& shared) { live.prepare(lines, shared); }
  // What the points' searches keep for the analysis: what they found, for the later points with
  // the same lines, and the room their records are kept in, shared by every point (the records of
  // a long bridge are many megabytes, written once each).
  struct Kept {
    LiveCaseMemo memo;
    large_pages::BlockArena records;
  };
  // The vehicles case by case, so that a case's lines are selected once for all of them.
  static void searchAll(const std::vector<Live*>& lives, InfluenceLoader& loader,
                        std::vector<std::exception_ptr>& failures, Kept& kept) {
    UnfactLoadLive::searchAtPointTogether(lives, loader, failures, &kept.memo, &kept.records);
  }
  // The records of the points yet to be searched, guessed from those of the points searched so far
  // (each keeps about as many): the arena maps no page that they would leave mostly empty.
  static void placeDone(Kept& kept, std::size_t done, std::size_t places) {
    kept.records.expect(kept.records.taken() / done * (places - done));
  }
};

// The live reactions at a bent share the lines of its column ends.
struct BentSearches {
  using Result = UnfactoredReac;
  using Live = UnfactReacLive;
  using Lines = UnfactReacLive::EndLines;
  static const void* placeOf(const Live& live) { return live.getSubstructure(); }
  static constexpr bool kRecycles = false;
  static Lines fetch(const Live& live, Lines&&) { return live.fetchColumnEndLines(); }
  struct Shared {};
  static Shared sharedByAll() { return {}; }
  static void prepare(Live& live, const Lines& lines, Shared&) { live.prepare(lines); }
  // The bents' lines are searched bent by bent, nothing kept between them.
  struct Kept {};
  static void searchAll(const std::vector<Live*>& lives, InfluenceLoader& loader,
                        std::vector<std::exception_ptr>& failures, Kept&) {
    for (std::size_t i = 0; i < lives.size(); ++i) {
      if (failures[i]) continue;
      // A plan left behind would point at the lines about to go.
      if (cancelRequested()) {
        lives[i]->dropPlan();
        continue;
      }
      try {
        lives[i]->searchQuietly(loader);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  }
  static void placeDone(Kept&, std::size_t, std::size_t) {}
};

// The live results of a list searched place by place (a point, or a bent): one job per place
// fetches the place's lines, prepares and searches every vehicle there with one loader, and lets
// the lines go when the place is done, so that only the places in flight hold lines. The jobs run
// on worker threads, or without any (a single core) on this thread as their results are taken
// back: one place at a time holds lines then, never every point's until the stage ends. The
// results are taken back in list order by finish(), which reports the progress each search would
// have reported and rethrows what it threw, at its own turn.
template <class Place>
class LivePlaceSearches {
 public:
  using Result = typename Place::Result;
  using Live = typename Place::Live;

  LivePlaceSearches(const std::vector<std::unique_ptr<Result>>& results, unsigned workers)
      : loaders_(documentContext().loadManager() != nullptr ? std::max(workers, 1u) : 0),
        tickets_(results.size(), kNone),
        placeOf_(results.size(), kNone),
        live_(results.size(), nullptr),
        failures_(results.size()),
        queue_(loaders_.empty() ? 0 : workers) {
    if (loaders_.empty()) return;
    // Read from the document here, before any job runs.
    sharedByAll_ = Place::sharedByAll();
    std::unordered_map<const void*, std::size_t> placeIndex;
    for (std::size_t i = 0; i < results.size(); ++i) {
      auto* result = dynamic_cast<Live*>(results[i].get());
      if (result == nullptr) continue;
      live_[i] = result;
      const auto [at, added] = placeIndex.emplace(Place::placeOf(*result), places_.size());
      if (added) places_.emplace_back();
      places_[at->second].push_back(i);
      placeOf_[i] = at->second;
    }
    // The places in the order their first result comes, so that the tickets are finished in the
    // order they were given out.
    std::vector<std::size_t> placeTickets(places_.size());
    for (std::size_t p = 0; p < places_.size(); ++p)
      placeTickets[p] = queue_.submit([this, p] { searchPlace(places_[p]); });
    for (std::size_t i = 0; i < results.size(); ++i)
      if (live_[i] != nullptr) tickets_[i] = placeTickets[placeOf_[i]];
  }

  // False when the result was not searched here and is to be computed as usual.
  bool finish(std::size_t index) {
    if (tickets_[index] == kNone) return false;
    const std::size_t ticket = tickets_[index];
    if (!finished_.count(ticket)) {
      finished_.insert(ticket);
      queue_.finish(ticket);
    }
    for (std::size_t step = 0; step < live_[index]->progressSteps(); ++step)
      advanceProgress(live_[index]->progressText());
    if (failures_[index]) std::rethrow_exception(failures_[index]);
    return true;
  }
  void cancel() { queue_.cancel(); }
  // Held by whoever asks the document's providers while the places are prepared: they were made
  // to answer one request at a time, and some keep a record of what they were asked.
  std::unique_lock<std::mutex> lockAsking() { return std::unique_lock(prepareMutex_); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void searchPlace(const std::vector<std::size_t>& results) {
    typename Place::Lines lines;
    {
      const std::unique_lock lock = lockAsking();
      if (!results.empty()) lines = Place::fetch(*live_[results.front()], takeSpare());
      typename Place::Shared shared = sharedByAll_;
      for (std::size_t i : results) {
        try {
          Place::prepare(*live_[i], lines, shared);
        } catch (...) {
          failures_[i] = std::current_exception();
        }
      }
    }
    loaders_.withLoader([&](InfluenceLoader& loader) {
      // The lines go with the place, however its searches end.
      struct Release {
        InfluenceLoader& loader;
        ~Release() { loader.releaseInfluenceLines(); }
      } const release{loader};
      std::vector<Live*> lives;
      std::vector<std::exception_ptr> failures;
      for (std::size_t i : results) {
        lives.push_back(live_[i]);
        failures.push_back(failures_[i]);
      }
      Place::searchAll(lives, loader, failures, kept_);
      Place::placeDone(kept_, ++placesDone_, places_.size());
      for (std::size_t k = 0; k < results.size(); ++k) failures_[results[k]] = failures[k];
    });
    if constexpr (Place::kRecycles) {
      const std::lock_guard lock(sparesMutex_);
      spares_.push_back(std::move(lines));
    }
  }

  // The lines of a place done with, for the next place's to be read into; none at first.
  typename Place::Lines takeSpare() {
    const std::lock_guard lock(sparesMutex_);
    if (spares_.empty()) return {};
    typename Place::Lines spare = std::move(spares_.back());
    spares_.pop_back();
    return spare;
  }

  LoaderPool loaders_;
  typename Place::Kept kept_;
  std::atomic<std::size_t> placesDone_{0};
  // What every place starts its shared inputs from.
  typename Place::Shared sharedByAll_;
  std::mutex prepareMutex_;
  // At most one for each place in flight: a place takes one as it starts and gives one back.
  std::mutex sparesMutex_;
  std::vector<typename Place::Lines> spares_;
  std::vector<std::vector<std::size_t>> places_;
  std::unordered_set<std::size_t> finished_;
  std::vector<std::size_t> tickets_;
  std::vector<std::size_t> placeOf_;
  std::vector<Live*> live_;
  std::vector<std::exception_ptr> failures_;
  // After the loaders and everything the jobs use, so that its workers stop before those go.
  OrderedWorkQueue queue_;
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

  {
    // The live loads, by far the longest part, are searched on worker threads, each with a loader
    // of its own, while this thread computes the other loads and passes on the searches' progress
    // in list order. The loaders go before the reactions take their own.
    LivePlaceSearches<PointSearches> live(memberResults_, workerCount_);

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
      if (!live.finish(i) && memberResults_[i]) {
        const std::unique_lock lock = live.lockAsking();
        memberResults_[i]->compute();
      }
    }
  }
  if (cancelRequested()) return;

  makeReactions(loads);
  advanceProgress("Computing Unfactored Reactions...");
  shareInfluenceLines();
  // Bent by bent: the lines of a bent's column ends are fetched once for its vehicles and let go
  // when they are searched.
  LivePlaceSearches<BentSearches> liveReactions(reactionResults_, workerCount_);
  for (std::size_t i = 0; i < reactionResults_.size(); ++i) {
    if (!liveReactions.finish(i) && reactionResults_[i]) {
      const std::unique_lock lock = liveReactions.lockAsking();
      reactionResults_[i]->compute();
    }
  }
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
  const LinesDropper dropLines(influenceLines_);
  recomputeFirstBlock(loadTypeCode, static_cast<std::size_t>(pointCount_), memberResults_);
  recomputeFirstBlock(loadTypeCode, static_cast<std::size_t>(bentCount_), reactionResults_);
}

int UnfactoredLoadResults::countProgressSteps() const {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return 0;
  const BridgeModel* model = documentContext().bridgeModel();
  const std::vector<LoadType*> active = activeLoads(loads);
  const std::vector<BridgePoint*> points = resultPoints(model);

  // The heads of the loads' blocks, counted as compute() steps through its list.
  int steps = 0;
  int counter = 0;
  for (std::size_t i = 0; i < active.size() * points.size(); ++i) {
    ++counter;
    if (counter == 1)
      ++steps;
    else if (counter >= static_cast<int>(points.size()))
      counter = 0;
  }

  // Every live search reports once per load case it seeks: at a point, the point's cases; at a
  // bent, the column cases at each of the columns' two ends.
  const auto liveLoads = static_cast<int>(std::count_if(active.begin(), active.end(), [](const LoadType* load) {
    return load->getLoadTypeID() == LoadType::kLiveLoad;
  }));
  if (liveLoads == 0) return steps;
  for (const BridgePoint* point : points)
    steps += static_cast<int>(loads->getLoadCasesAtPoint(*point).size()) * liveLoads;
  steps += static_cast<int>(bentsOf(model).size()) * liveLoads * 2 *
           static_cast<int>(loads->getLoadCases(MemberKind::column).size());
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
