#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loadanalysis/LiveCaseMemo.h"
#include "loadanalysis/LiveInfluenceCache.h"
#include "loadanalysis/LiveResponseStore.h"
#include "loadanalysis/LiveSearchInputs.h"
#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class BridgePoint;
class LoadType;

// The unfactored result of one active load at one result point: the six force components (axial,
// shear y, shear z, torsion, moment y, moment z) in internal units, as the structural model or the
// prestress loss manager answers them. Made for a (point, load) pair by createUnfactoredLoad and
// owned by the load analysis' UnfactoredLoads; the point and the load belong to the bridge model
// and the load manager.
class UnfactoredLoad {
 public:
  virtual ~UnfactoredLoad() = default;
  UnfactoredLoad(const UnfactoredLoad&) = default;
  UnfactoredLoad& operator=(const UnfactoredLoad&) = default;

  // Asks for the values and keeps them; a later call replaces them.
  virtual void compute() {}
  // Replaces the caller's vector by the six values; a result without generic values (prestress,
  // whose phases are read apart) leaves it as it was.
  virtual void getValues(std::vector<double>& values) const { (void)values; }

  BridgePoint* getPoint() const { return point_; }
  LoadType* getLoadType() const { return load_; }
  int getLoadTypeID() const;

 protected:
  UnfactoredLoad(BridgePoint* point, LoadType* load) : point_(point), load_(load) {}

 private:
  BridgePoint* point_;
  LoadType* load_;
};

// A result answered by one request of the structural model: the dead loads, the added dead load
// and a user load set.
class UnfactLoadDead : public UnfactoredLoad {
 public:
  UnfactLoadDead(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

class UnfactLoadAddedDL : public UnfactoredLoad {
 public:
  UnfactLoadAddedDL(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

class UnfactLoadUser : public UnfactoredLoad {
 public:
  UnfactLoadUser(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

// The structural model solves a unit temperature change; the load manager's two temperatures
// scale it. The first one is the result the rest of the analysis uses.
class UnfactLoadTemperature : public UnfactoredLoad {
 public:
  UnfactLoadTemperature(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = firstValues_; }
  const std::vector<double>& getSolvedValues() const { return solvedValues_; }
  const std::vector<double>& getSecondValues() const { return secondValues_; }

 private:
  std::vector<double> solvedValues_;
  std::vector<double> firstValues_;
  std::vector<double> secondValues_;
};

// The structural model solves creep and shrinkage as a unit temperature change too; the values
// are scaled to the load manager's creep strain over the concrete's expansion coefficient
// (CreepFactor.h).
class UnfactLoadCreep : public UnfactoredLoad {
 public:
  UnfactLoadCreep(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

// Prestress has three results, answered by the prestress loss manager: before and after the
// losses (span points only; a column point keeps them empty) and the secondary effects. They are
// read by phase, never through getValues.
class UnfactLoadPrestress : public UnfactoredLoad {
 public:
  UnfactLoadPrestress(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  // 'I' before losses, 'F' after losses, '2' secondary effects; any other phase leaves the
  // caller's vector as it was.
  void getPhaseValues(char which, std::vector<double>& values) const;

 private:
  std::vector<double> initialValues_;
  std::vector<double> finalValues_;
  std::vector<double> secondaryValues_;
};

class InfluenceLoader;
class LiveLoadVehicle;
class LoadCase;

// The live-load envelope of one vehicle at the point: for each load case at the point (in the load
// manager's order) and each component of its priority list, the controlling truck and lane
// responses of the first component and the same placements on the others, with and without the
// dynamic load allowance. One lane, no multiple presence: those belong to the factoring.
class UnfactLoadLive : public UnfactoredLoad {
 public:
  UnfactLoadLive(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  // A copy is a new result of the same point and load: the envelopes are computed, not copied.
  UnfactLoadLive(const UnfactLoadLive& other) : UnfactoredLoad(other) {}
  UnfactLoadLive& operator=(const UnfactLoadLive&) = delete;

  // prepare() and then search() with the load manager's loader.
  void compute() override;
  // The search in two halves, so that many points can be searched at once. prepare() gathers from
  // the document what the search needs (the load cases, the lines, the allowance), only reading
  // it, so that it may run on a worker thread while nothing changes the document; search() only
  // moves the vehicles along the lines, with the loader given. Nothing may change the cases,
  // vehicles or lines in between.
  void prepare();
  // prepare() with the point's lines given, held by the caller until the search ends.
  void prepare(const LiveInfluenceCache::Lines& lines);
  // What the vehicles prepared at one point share, found by the first of them to prepare. The
  // supports may be given beforehand (the same for every point); left empty, they are found too.
  struct PointInputs {
    bool known = false;
    live_search::PointFlags flags;
    std::vector<double> supports;
    std::string description;
  };
  // prepare(lines) for one of several vehicles at the point, sharing what they share.
  void prepare(const LiveInfluenceCache::Lines& lines, PointInputs& shared);
  void search(InfluenceLoader& loader);
  // search() for several vehicles at one point with one loader, load case by load case: the
  // loader keeps what the searches share (the lines, and the lines selected from them), so a
  // case's lines are selected once for every vehicle, and the caller clears its lines after the
  // last. Each search answers as search() would; no progress is reported (progressSteps() says
  // what search() would have reported). What one throws goes into failures (at its index, sized
  // to match), and it takes no part in the later cases. A cancelled run drops every plan.
  // memo, where given, holds what earlier points' searches found (shared by the workers of one
  // analysis), and takes what these find. records, where given, takes the records each search
  // keeps (one arena for the points of an analysis), else they go to the heap.
  static void searchAtPointTogether(const std::vector<UnfactLoadLive*>& searches, InfluenceLoader& loader,
                                    std::vector<std::exception_ptr>& failures, LiveCaseMemo* memo = nullptr,
                                    large_pages::BlockArena* records = nullptr);
  // What search() reports, one step per load case at the point, known once prepared.
  const std::string& progressText() const { return progressText_; }
  std::size_t progressSteps() const { return progressSteps_; }
  // Forgets what prepare() gathered, for a search that will not run.
  void dropPlan() { plan_ = SearchPlan(); }
  // The lists of that load case (by identity), with the allowance or without; a load case that is
  // not at the point leaves the outputs as they were.
  void getEnvelope(const LoadCase& loadCase, bool withImpact, std::vector<TruckResponse>& trucks,
                   std::vector<LaneResponse>& lanes) const;
  // The values alone of those lists, as getEnvelope gives them.
  void getEnvelopeValues(const LoadCase& loadCase, bool withImpact, std::vector<double>& truckValues,
                         std::vector<double>& laneValues) const;
  double getImpactFactor() const { return impactFactor_; }
  // The lines of every point fetched once for all vehicles while the results are computed; null
  // asks the structural model each time.
  void setInfluenceCache(LiveInfluenceCache* cache) { cache_ = cache; }

 private:
  static constexpr std::uint32_t kNoList = UINT32_MAX;
  // The store's list of the load case with the allowance or without: kNoList for a case not
  // searched, nothing for a case that is not at the point.
  std::optional<std::uint32_t> envelopeList(const LoadCase& loadCase, bool withImpact) const;

  double impactFactor_ = 1.0;
  // Per load case at the point, the store's lists with the allowance and without; kNoList for a
  // case not searched, which reads as empty lists.
  std::vector<std::array<std::uint32_t, 2>> caseLists_;
  LiveResponseStore envelopes_;
  LiveInfluenceCache* cache_ = nullptr;
  std::string progressText_;
  std::size_t progressSteps_ = 0;

  void prepareWith(const LiveInfluenceCache::Lines* lines, PointInputs* shared);
  // The steps of a search: the loader given the supports and the point's lines (afresh, or kept
  // from the point's search before), and one load case searched with the selection state the
  // vehicle carries from case to case (UnfactoredLive.cpp).
  class CaseSelection;
  void beginSearch(InfluenceLoader& loader, bool afresh);
  // What the memo knows the point's lines by, each made at its first use: the hash of each line,
  // and the memo's own copies of the positions and the supports.
  struct LineHashes {
    std::vector<std::uint64_t> hashes;
    std::vector<bool> made;
    std::uint64_t of(const std::vector<std::vector<double>>& lines, std::size_t component);
    // Where the memo last found each component's line (LiveCaseMemo::Key::place).
    std::vector<LiveCaseMemo::Place> places;
    LiveCaseMemo::Figures positions;
    LiveCaseMemo::Figures supports;
  };
  // memo, where given, is asked first and keeps what the entries find (LiveCaseMemo.h).
  void searchCase(InfluenceLoader& loader, CaseSelection& selection, std::size_t c, LiveCaseMemo* memo,
                  LineHashes& hashes);

  // What prepare() gathered; search() reads only this.
  struct SearchPlan {
    bool ready = false;
    const LiveLoadVehicle* vehicle = nullptr;
    std::vector<std::vector<int>> priorities;
    std::vector<std::vector<char>> signs;
    live_search::PointFlags pointFlags;
    std::vector<double> supports;
    // The cache's lines, or fetched ones held here when there is no cache.
    const LiveInfluenceCache::Lines* lines = nullptr;
    LiveInfluenceCache::Lines fetched;
    std::string progress;
  };
  SearchPlan plan_;
};

// A new, uncomputed result of the load's kind at the point; null for a load of no known kind.
std::unique_ptr<UnfactoredLoad> createUnfactoredLoad(BridgePoint* point, LoadType* load);
