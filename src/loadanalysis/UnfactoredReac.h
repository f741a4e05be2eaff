#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loadanalysis/ColumnEnd.h"
#include "loadanalysis/LiveInfluenceCache.h"
#include "loadanalysis/LiveResponseStore.h"
#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class Bent;
class BridgePoint;
class LoadType;
class UnfactoredLoad;

// The unfactored reactions of one active load at one bent: the member results at the bottom ends
// and at the top ends of the bent's columns, summed over the columns (six components each). Made
// by createUnfactoredReac, owned by the load analysis' UnfactoredLoads and computed after every
// member result, which they read through the load manager.
class UnfactoredReac {
 public:
  virtual ~UnfactoredReac() = default;
  UnfactoredReac(const UnfactoredReac&) = default;
  UnfactoredReac& operator=(const UnfactoredReac&) = default;

  virtual void compute() {}
  // Replaces the caller's vector by the six sums at that end; a reaction that holds nothing leaves
  // the vector as it was.
  virtual void getReactions(ColumnEnd end, std::vector<double>& reactions) const {
    (void)end;
    (void)reactions;
  }

  Bent* getSubstructure() const { return bent_; }
  LoadType* getLoadType() const { return load_; }
  int getLoadTypeID() const;
  // One point per column in the bent's column order: its first result point for the bottom, its
  // last for the top. A column without points gives none.
  std::vector<BridgePoint*> getColumnEndPoints(ColumnEnd end) const;

 protected:
  UnfactoredReac(Bent* bent, LoadType* load) : bent_(bent), load_(load) {}

 private:
  Bent* bent_;
  LoadType* load_;
};

// The reactions of the loads whose member results are single value sets: the sums at both column
// ends, each kind reading its member results its own way.
class UnfactReacSummed : public UnfactoredReac {
 public:
  void compute() override;
  void getReactions(ColumnEnd end, std::vector<double>& reactions) const override;

 protected:
  using UnfactoredReac::UnfactoredReac;
  // The member values this reaction sums; the generic values unless a kind says otherwise.
  virtual void readMemberValues(const UnfactoredLoad& result, std::vector<double>& values) const;

 private:
  std::vector<double> sumAt(ColumnEnd end) const;

  std::vector<double> bottom_;
  std::vector<double> top_;
};

class UnfactReacDead : public UnfactReacSummed {
 public:
  UnfactReacDead(Bent* bent, LoadType* load) : UnfactReacSummed(bent, load) {}
};

class UnfactReacAddedDL : public UnfactReacSummed {
 public:
  UnfactReacAddedDL(Bent* bent, LoadType* load) : UnfactReacSummed(bent, load) {}
};

class UnfactReacUser : public UnfactReacSummed {
 public:
  UnfactReacUser(Bent* bent, LoadType* load) : UnfactReacSummed(bent, load) {}
};

// Sums the first temperature, the one the analysis goes on with.
class UnfactReacTemperatureLoad : public UnfactReacSummed {
 public:
  UnfactReacTemperatureLoad(Bent* bent, LoadType* load) : UnfactReacSummed(bent, load) {}
};

class UnfactReacCreepLoad : public UnfactReacSummed {
 public:
  UnfactReacCreepLoad(Bent* bent, LoadType* load) : UnfactReacSummed(bent, load) {}
};

// Only the secondary effects of prestress reach the substructure; the primary ones are balanced
// within the superstructure.
class UnfactReacPrestress : public UnfactReacSummed {
 public:
  UnfactReacPrestress(Bent* bent, LoadType* load) : UnfactReacSummed(bent, load) {}

 protected:
  void readMemberValues(const UnfactoredLoad& result, std::vector<double>& values) const override;
};

class InfluenceLoader;
class LiveLoadVehicle;
class LoadCase;

// One envelope entry's responses at one end of a bent, while they are searched: per column load
// case, per component of its priority list.
struct LiveReacEntryResults {
  std::vector<std::vector<TruckResponse>> trucks;
  std::vector<std::vector<LaneResponse>> lanes;
};

// The live-load reactions of one vehicle at one bent: the total column force at the column bottoms
// and at the column tops, for every envelope entry and column load case, and the entry that
// controls each case. No dynamic load allowance reaches the substructure.
class UnfactReacLive : public UnfactoredReac {
 public:
  UnfactReacLive(Bent* bent, LoadType* load) : UnfactoredReac(bent, load) {}

  // The influence lines of the bent's column ends: the bottom ends, then the top ends, each in the
  // order of getColumnEndPoints.
  using EndLines = std::array<std::vector<LiveInfluenceCache::Lines>, 2>;

  // prepare() and then search() with the load manager's loader.
  void compute() override;
  // As for the live loads at the points: prepare() on any thread while no other asks the
  // document's providers, then search() on any.
  void prepare();
  // prepare() with the column ends' lines given (fetchColumnEndLines), held by the caller until
  // the search ends: every vehicle at the bent searches the same lines.
  void prepare(const EndLines& lines);
  void search(InfluenceLoader& loader);
  // search() without reporting progress: progressSteps() says what it would have reported.
  void searchQuietly(InfluenceLoader& loader);
  // What search() reports, one step per column load case at each end, known once prepared.
  const std::string& progressText() const { return progressText_; }
  std::size_t progressSteps() const { return progressSteps_; }
  // Forgets what prepare() gathered, for a search that will not run.
  void dropPlan() { plan_ = SearchPlan(); }
  // The structural model's lines of the bent's column ends; asks the document's providers.
  EndLines fetchColumnEndLines() const;
  // A negative entry asks for the controlling entry; with none, one default truck and lane record
  // per component of the case. A load case that is not a column case and an entry the vehicle has
  // not leave the outputs as they were.
  virtual void getColumnReactions(ColumnEnd end, int entry, const LoadCase& loadCase,
                                  std::vector<TruckResponse>& trucks, std::vector<LaneResponse>& lanes) const;
  // -1 for a load case that is not a column case, or a case no entry controls.
  int getControllingEntry(ColumnEnd end, const LoadCase& loadCase) const;
  void setInfluenceCache(LiveInfluenceCache* cache) { cache_ = cache; }

 private:
  // Per end, per envelope entry and column load case: the store's list of the responses.
  std::vector<std::vector<std::uint32_t>> bottomLists_;
  std::vector<std::vector<std::uint32_t>> topLists_;
  LiveResponseStore responses_;
  std::vector<int> bottomControlling_;
  std::vector<int> topControlling_;
  LiveInfluenceCache* cache_ = nullptr;
  std::string progressText_;
  std::size_t progressSteps_ = 0;

  void prepareWith(const EndLines* lines);
  void runSearch(InfluenceLoader& loader, bool report);

  // What prepare() gathered; search() reads only this.
  struct SearchPlan {
    bool ready = false;
    const LiveLoadVehicle* vehicle = nullptr;
    std::vector<std::vector<int>> priorities;
    std::vector<std::vector<char>> signs;
    std::vector<double> supports;
    // Per end, bottom then top: the lines of the end's column points, from the cache, the caller
    // or held here.
    std::vector<const LiveInfluenceCache::Lines*> lines[2];
    EndLines fetched;
    std::string progress;
  };
  SearchPlan plan_;
};

// A new, uncomputed reaction of the load's kind at the bent; null for a load of no known kind.
std::unique_ptr<UnfactoredReac> createUnfactoredReac(Bent* bent, LoadType* load);
