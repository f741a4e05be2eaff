#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/OrderedWorkQueue.h"
#include "loadanalysis/LiveInfluenceCache.h"
#include "loads/LoadAnalysisParts.h"

class Bent;
class BridgeObject;
class BridgePoint;
class LoadType;
class UnfactoredLoad;
class UnfactoredReac;

// The unfactored results of the open document's analysis: every active load of the load manager
// at every result point of list 1 (spans and columns), and at every bent the sums over its
// columns. Both lists are load-major: the result of active load i at point j is member result
// i * point count + j, its reaction at bent j is reaction i * bent count + j. Each result is made
// for its kind of load (createUnfactoredLoad, createUnfactoredReac) and owned here.
class UnfactoredLoadResults : public UnfactoredLoads {
 public:
  UnfactoredLoadResults() = default;
  // The reactions read the member results, so they go first.
  ~UnfactoredLoadResults() override;
  UnfactoredLoadResults(const UnfactoredLoadResults&) = delete;
  UnfactoredLoadResults& operator=(const UnfactoredLoadResults&) = delete;

  // Makes and computes every member result, one progress step "Computing Unfactored Loads..." at
  // the start of each load, polling the cancel test before each result; then, unless cancelled,
  // makes the bents' reactions under one step "Computing Unfactored Reactions..." and computes
  // them. A cancel leaves the later member results uncomputed and no reactions.
  void compute() override;
  // The first load of that load-type code, its member results and then its reactions; nothing
  // when no active load has the code.
  void recomputeLoadType(int loadTypeCode) override;
  // One step per active load, and the live-load steps: per point, the load cases there times the
  // active vehicles.
  int countProgressSteps() const override;
  UnfactoredLoad* findLoadResult(const BridgePoint* point, const LoadType* load) const override;
  UnfactoredReac* findReacResult(const BridgeObject* substructure, const LoadType* load) const override;

  // The threads the live-load searches run on besides this one; 0 searches here, place by place
  // as with workers (each place's lines let go when its searches end). The machine's hardware
  // threads by default. The results are the same for every count.
  void setWorkerCount(unsigned workers) { workerCount_ = workers; }
  unsigned getWorkerCount() const { return workerCount_; }

  int getPointCount() const { return pointCount_; }
  int getBentCount() const { return bentCount_; }
  // In list order; null where a load had no result class.
  std::vector<UnfactoredLoad*> getMemberResults() const;
  std::vector<UnfactoredReac*> getReactionResults() const;

 private:
  void makeReactions(const std::vector<LoadType*>& loads);
  // The live results share one fetch of each point's influence lines.
  void shareInfluenceLines();

  LiveInfluenceCache influenceLines_;

  unsigned workerCount_ = OrderedWorkQueue::defaultWorkerCount();
  int pointCount_ = 0;
  int bentCount_ = 0;
  std::vector<std::unique_ptr<UnfactoredLoad>> memberResults_;
  std::vector<std::unique_ptr<UnfactoredReac>> reactionResults_;
  // Where the first result of a (point or bent, load) pair sits in its list.
  std::map<std::pair<const BridgePoint*, const LoadType*>, std::size_t> memberIndex_;
  std::map<std::pair<const BridgeObject*, const LoadType*>, std::size_t> reactionIndex_;
};

// What the document's load analysis factory makes for the load manager.
std::unique_ptr<UnfactoredLoads> makeUnfactoredLoads();
