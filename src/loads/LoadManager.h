#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/AppObject.h"
#include "loads/MemberKind.h"
#include "loads/PointResponses.h"

class AddedDeadLoad;
class BridgePoint;
class Camber;
class CombRespPjack;
class CombRespSpan;
class ResultRouter;
class DeadLoadSet;
class HingeCurl;
class InfluenceLoader;
class LaneLayout;
class LaneLoad;
class LiveLoadVehicle;
class LoadCase;
class LoadCases;
class LoadComb;
class LoadCombs;
class LoadFactors;
class LoadStage;
class LoadStages;
class LoadType;
class LongTruck;
class UnfactoredLoad;
class UnfactoredLoads;
class TransportDisplacement;
class TransportHinge;
class TransportReac;
class TransportResponse;
class UserLoadSet;

// Owner of every load input of the document and of every load-side object an analysis builds,
// stored under "LoadManager". A new manager holds the specification's default vehicles, all
// active, ahead of any user vehicle; dialogs edit copies of its lists and hand them back through
// the merges below, which keep the identity of surviving trucks and lanes so that vehicles keep
// referring to them.
//
// Index operations outside their lists answer false or change nothing.
class LoadManager : public AppObject {
 public:
  // Needs the document's specification. The load-factor table is built while the application
  // has no load manager yet, so it holds the specification's rows only.
  LoadManager();
  // A copy carries the name only and owns nothing; assignment assigns the name.
  LoadManager(const LoadManager& other);
  LoadManager& operator=(const LoadManager& other);
  ~LoadManager() override;

  std::string getClassName() const override { return "LoadManager"; }
  LoadManager* clone() const override { return new LoadManager(*this); }
  // Stores the load inputs (LoadManagerPersist.cpp); the analysis objects are rebuilt, not
  // stored. Reading happens into a freshly built manager: a key the document lacks keeps the
  // default, the lists are replaced whole. Stored counts that do not fit their lists, and
  // load-factor entries that do not fit the table the loads give, fail the load naming the key.
  // Documents older than 0.7.8 have their former lane sizing turned into the lane layout.
  void persist(Persistence& persistence) override;
  // The members of its placed loads (load_members::placedLoadWords).
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  // Once the references of a read document are resolved: every placed load's member list names
  // spans and columns of the bridge model, each once, or the document is refused naming the load,
  // the entry and the line (load_members::takeReadMembers).
  void postLoad() override;

  // ---- Inputs.
  LoadFactors* getLoadFactors() const { return loadFactors_.get(); }
  LoadCases* getLoadCases() const { return loadCases_.get(); }
  DeadLoadSet* getDeadLoadSet() const { return deadLoadSet_.get(); }
  // Owns a copy of the given set (which may be the manager's own) and returns it.
  DeadLoadSet* setDeadLoadSet(const DeadLoadSet& set);
  AddedDeadLoad* getAddedDeadLoad() const { return addedDeadLoad_.get(); }
  AddedDeadLoad* setAddedDeadLoad(const AddedDeadLoad& load);
  LaneLayout* getLaneLayout() const { return laneLayout_.get(); }
  InfluenceLoader* getInfluenceLoader() const { return influenceLoader_.get(); }

  double getTemperatureLoad() const { return temperatureLoad_; }
  void setTemperatureLoad(double value) { temperatureLoad_ = value; }
  double getTemperatureLoad1() const { return temperatureLoad1_; }
  void setTemperatureLoad1(double value) { temperatureLoad1_ = value; }
  double getTemperatureLoad2() const { return temperatureLoad2_; }
  void setTemperatureLoad2(double value) { temperatureLoad2_ = value; }
  bool isTemperatureActive() const { return temperature_; }
  void setTemperatureActive(bool active) { temperature_ = active; }
  double getCreepLoad() const { return creepLoad_; }
  void setCreepLoad(double value) { creepLoad_ = value; }
  bool isCreepActive() const { return creep_; }
  void setCreepActive(bool active) { creep_ = active; }
  int getSingleLane() const { return singleLane_; }
  void setSingleLane(int singleLane) { singleLane_ = singleLane; }

  // Ductility, redundancy, importance.
  void getEtaFactors(double& ductility, double& redundancy, double& importance) const;
  void setEtaFactors(double ductility, double redundancy, double importance);
  // The first load modifier that is not a positive number, named with its field; empty when all
  // are. buildLoadCombinations refuses (reportError) such a one before an analysis uses it.
  std::string findValueProblem() const;
  // 'P' the specification's dynamic load allowance, 'U' the user's factors.
  char getImpactApplication() const { return impactApplication_; }
  void setImpactApplication(char application) { impactApplication_ = application; }
  // Design, permit, fatigue.
  void getImpactFactors(double& design, double& permit, double& fatigue) const;
  void setImpactFactors(double design, double permit, double fatigue);
  // The dynamic load allowance (1 + IM) of the vehicle at the point: in mode 'U' the user's
  // factor of its category (1.0 for another category), in mode 'P' the specification's for the
  // positive-moment span length at the point, 1.0 in any other mode.
  double getImpactFactor(const LiveLoadVehicle& vehicle, const BridgePoint& point) const;
  // The same where that span length (internal units) is known.
  double getImpactFactor(const LiveLoadVehicle& vehicle, double impactSpanLength) const;

  // Code 0 switches the dead load, 1 the added dead load; other codes change nothing.
  void setLoadTypeActive(int code, bool active);
  // By load-type code: 0 dead, 1 added dead, 2 live (vehicle index, or -1 for any), 3 prestress
  // (the bridge model has cables), 4 user (set index, or -1 for any), 5 temperature, 6 creep.
  bool isLoadTypeActive(int code, int index) const;

  // Lists: copies of the pointers; the objects stay owned here.
  std::vector<LongTruck*> getUserTrucks() const;
  std::vector<LaneLoad*> getUserLanes() const;
  void getVehicles(std::vector<LiveLoadVehicle*>& vehicles, std::vector<int>& active) const;
  int getNumSpecVehicles() const { return numSpecVehicles_; }
  bool isVehicleActive(int index) const;
  void setVehicleActive(int index, bool active);
  std::vector<UserLoadSet*> getUserLoadSets() const;
  bool isUserLoadSetActive(int index) const;
  void setUserLoadSetActive(int index, bool active);

  // Merges an edited list. Each origin is the index in the current list an entry was edited
  // from; that object takes the edited values and survives. An entry with origin -1, outside the
  // list or already taken becomes a new copy. Current objects no entry came from are deleted.
  // The caller keeps the objects it passes.
  void setUserTrucks(const std::vector<LongTruck*>& trucks, const std::vector<int>& origins);
  void setUserLanes(const std::vector<LaneLoad*>& lanes, const std::vector<int>& origins);
  // The specification's vehicles stay the same objects (only their flags are taken from the
  // edit); the user vehicles become copies of the edited ones. A missing flag counts as active.
  void setVehicles(const std::vector<LiveLoadVehicle*>& vehicles, const std::vector<int>& flags);
  // Copies of the sets, all active.
  void setUserLoadSets(const std::vector<UserLoadSet*>& sets);

  // The specification's default vehicles at the head of the list, all active.
  void addSpecificationVehicles();
  // Deletes the specification's vehicles and strips the user vehicles of library trucks and
  // lanes; a user vehicle left without entries goes too.
  void removeSpecificationVehicles();
  // Follows the specification's change marker: a pending change of code removes the library's
  // vehicles, an applied one brings a new load-factor table, the cases' qualifiers of the code
  // and its default vehicles. A change of units alone changes nothing here.
  void applySpecificationChange();

  // ---- Analysis. The operations the analysis calls are virtual, so its tests can stand in for
  // the loads.
  // The loads that take part, in this order: the initial dead load (only with prestress), the
  // dead load, the added dead load, temperature, creep, the active vehicles, prestress, the
  // active user load sets. The combinations, stages and load results of the former list point
  // into it and go with it.
  virtual void buildActiveLoadTypes();
  // The pointers stay owned by the manager.
  virtual std::list<LoadType*> getActiveLoadTypes() const;
  // Both point into the active-load list: build them after it.
  virtual void buildLoadCombinations();
  virtual void buildLoadStages();
  // Null before the first build.
  LoadCombs* getLoadCombs() const { return loadCombs_.get(); }
  LoadStages* getLoadStages() const { return loadStages_.get(); }
  // The stage of the code (0 "Stage 1", 1 "Final PS Stage", 2 "Final Stage"); null when there
  // is none, callers test it.
  LoadStage* getLoadStage(int code) const;
  virtual void createUnfactoredLoads();
  UnfactoredLoads* getUnfactoredLoads() const { return unfactoredLoads_.get(); }
  virtual void computeUnfactoredLoads();
  void recomputeUnfactoredPrestress();
  virtual int countUnfactoredSteps() const;
  virtual void factorLoads();
  void recomputePjackPrestress();
  virtual void computeCamberAndHingeCurl();
  // Registers the requests the load manager answers (combined responses, cambers, hinge curls,
  // reactions) under ProviderKind::loadManager.
  void answerRequests(ResultRouter& router);
  void provideData(TransportResponse& request) const;
  // The camber (DisplacementLoad::camber) of the request's member, of every member for none.
  void provideData(TransportDisplacement& request) const;
  void provideData(TransportHinge& request) const;
  void provideData(TransportReac& request) const;

  // ---- After a document is read (LoadManagerUpgrade.cpp).
  // The hook the application runs once the whole document is read: finds the library objects
  // again, then repairs the vehicles of older documents.
  void upgradeAfterLoad();
  // The specification cleared and rebuilt its libraries while the document was read, under
  // vehicles the document may not have replaced: every entry finds its standard truck and lane
  // again by name.
  void findSpecObjects();
  // Applies the stored load-factor entries, names the library trucks and lanes of every vehicle
  // of a document older than "0.7.8", and repairs the vehicles that documents older than
  // "0.7.11" may hold: the old five-truck LRFD permit vehicle and every entry of the long-deck
  // trucks those versions had, entries without truck and lane, lanes in the LFD permit vehicle,
  // the flags of the LRFD fatigue vehicle. A vehicle left without entries gets the
  // "DV P15 Long Deck" entry, or, where the library has no such truck (LFD), is made inactive.
  // Each notice is reported once. Vehicles of a document older than "0.7.8" that use trucks or
  // lanes it stored in the library which are no rows of today's tables get user copies of them,
  // so that a save keeps them.
  void upgradeVehicles();
  void keepStoredLibraryObjects();

  // ---- Load-side analysis steps, the result provider and the queries by member kind.
  // The driver's hooks buildLoadCombinations and buildLoadStages call these.
  void rebuildLoadCombs();
  void rebuildLoadStages();
  // The unfactored result of that active load at the point; null before createUnfactoredLoads.
  UnfactoredLoad* getUnfactoredLoad(const BridgePoint& point, const LoadType& load) const;
  // Rebuilds the responses the jacking-force design checks, one per superstructure point.
  void setUpPjackDesign();
  // One entry per superstructure result point of the last factoring, in the list's order; null
  // where the point lies on no span. The objects stay owned here.
  std::vector<CombRespSpan*> getSpanResponses() const;
  // One entry per superstructure result point of the last jacking-force design set-up.
  std::vector<CombRespPjack*> getPjackResponses() const;
  // Every span in bridge order, then the columns of every bent.
  std::vector<Camber*> getCambers() const;
  // One per span with hinges, in bridge order.
  std::vector<HingeCurl*> getHingeCurls() const;

  // Limit-state types (0 service, 1 strength, 2 extreme, 3 fatigue) of a member kind; none for
  // `any`. A point asks by the kind of its member.
  std::vector<int> getLimitStateTypes(MemberKind kind) const;
  std::vector<int> getLimitStateTypesAtPoint(const BridgePoint& point) const;
  // The combinations of the type (LoadComb::kAllTypes for all) that apply to the member kind;
  // `any` takes them all. Empty before the combinations are built.
  std::vector<LoadComb*> getLoadCombs(MemberKind kind, int type) const;
  // A null point asks as `any`.
  std::vector<LoadComb*> getLoadCombsAtPoint(const BridgePoint* point, int type) const;
  // The stages paired with the combinations of the type: "Stage 1" and "Final PS Stage" ahead of
  // "Final Stage" for a prestressed span at service, "Final Stage" alone otherwise. Stages not
  // built yet are left out.
  std::vector<LoadStage*> getLoadStages(MemberKind kind, int type) const;
  std::vector<LoadStage*> getLoadStagesAtPoint(const BridgePoint& point, int type) const;
  // The column cases for columns, the span cases for every other kind.
  std::vector<LoadCase*> getLoadCases(MemberKind kind) const;
  std::vector<LoadCase*> getLoadCasesAtPoint(const BridgePoint& point) const;
  // ---- End of the analysis steps, provider and queries.

 private:
  template <class T>
  static void mergeEdited(std::vector<std::unique_ptr<T>>& current, const std::vector<T*>& edited,
                          const std::vector<int>& origins);
  void deleteContents();

  std::unique_ptr<LoadFactors> loadFactors_;
  std::unique_ptr<LoadCases> loadCases_;
  std::vector<std::unique_ptr<LoadType>> activeLoads_;
  std::unique_ptr<LoadCombs> loadCombs_;
  std::unique_ptr<LoadStages> loadStages_;
  double etaDuctility_ = 1.0;
  double etaRedundancy_ = 1.0;
  double etaImportance_ = 1.0;
  double temperatureLoad_ = 35.0;
  double temperatureLoad1_ = 45.0;
  double temperatureLoad2_ = -35.0;
  bool temperature_ = false;
  int singleLane_ = 0;
  double creepLoad_ = -0.000525;
  bool creep_ = false;
  std::unique_ptr<DeadLoadSet> deadLoadSet_;
  bool activeDL_ = true;
  std::unique_ptr<AddedDeadLoad> addedDeadLoad_;
  bool activeADL_ = true;
  std::vector<std::unique_ptr<LongTruck>> userTrucks_;
  std::vector<std::unique_ptr<LaneLoad>> userLanes_;
  std::vector<std::unique_ptr<LiveLoadVehicle>> vehicles_;
  std::vector<int> activeVehicles_;
  int numSpecVehicles_ = 0;
  std::unique_ptr<LaneLayout> laneLayout_;
  char impactApplication_ = 'P';
  double impactDesign_ = 1.33;
  double impactPermit_ = 1.25;
  double impactFatigue_ = 1.15;
  std::unique_ptr<InfluenceLoader> influenceLoader_;
  std::vector<std::unique_ptr<UserLoadSet>> userLoadSets_;
  std::vector<int> activeUserLoads_;
  std::unique_ptr<UnfactoredLoads> unfactoredLoads_;
  PointResponses<CombRespPjack> pjackResponses_;
  PointResponses<CombRespSpan> spanResponses_;
  std::vector<std::unique_ptr<Camber>> cambers_;
  std::vector<std::unique_ptr<HingeCurl>> hingeCurls_;
};
