/*
 * Checks the load manager's own state: its defaults under each design code, which loads are
 * active, and how it takes over trucks, lanes, vehicles, load sets and dead loads that an editor
 * hands back. Much of this concerns ownership and identity, so tests compare pointers to tell a
 * kept object from a new copy. Further tests take the manager through a change of units or code,
 * and through copying. A fake factory at the end records which analysis objects the manager asks
 * for and what it has them do.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "support/ModelEnvironment.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Reaches the manager through the environment on each call, so the helpers keep working when a new
// document has replaced the manager.
class LoadManagerTest : public ModelTest {
 protected:
  // A reference returned here belongs to the current document and must not be used after the next
  // call. The code is set before the reset because the defaults depend on it.
  LoadManager& newDocument(SpecKind kind) {
    use(ModelEnvironment::kUS, kind);
    environment().manager().reset();
    return loads();
  }
  LoadManager& loads() { return *environment().manager().getLoadManager(); }

  // Returns the manager's own objects, not copies, so tests can compare the pointers to see
  // whether a vehicle was kept.
  std::vector<LiveLoadVehicle*> vehicles() {
    std::vector<LiveLoadVehicle*> list;
    std::vector<int> flags;
    loads().getVehicles(list, flags);
    EXPECT_EQ(flags.size(), list.size());
    return list;
  }
  // The activity flags, in the same order as vehicles(): 1 for active and 0 for inactive.
  std::vector<int> flags() {
    std::vector<LiveLoadVehicle*> list;
    std::vector<int> active;
    loads().getVehicles(list, active);
    return active;
  }

  // The specification dialog's change of code or units, with both notifications.
  void changeSpecification(int type, int units, bool typeChanged) {
    // The manager is notified twice: first with the change pending while the old specification
    // still applies, then after the new type and units are in place. typeChanged marks a change of
    // code as opposed to units alone, and the pending state is cleared only after both calls.
    Specification& spec = *environment().manager().getSpecification();
    spec.markChangePending(typeChanged);
    environment().manager().applySpecificationChange();
    spec.applyChange(type, units);
    environment().manager().applySpecificationChange();
    spec.resetChange();
  }
};

// The values hold under both codes; just the number of code vehicles differs, 3 under LRFD and 2
// under LFD.
TEST_F(LoadManagerTest, NewManagerHoldsTheDefaults) {
  struct Case {
    SpecKind kind;
    int vehicles;
  };
  for (const Case& c : {Case{SpecKind::LrfdUS, 3}, Case{SpecKind::Lfd, 2}}) {
    SCOPED_TRACE(specKindName(c.kind));
    LoadManager& manager = newDocument(c.kind);
    EXPECT_EQ(manager.getNumSpecVehicles(), c.vehicles);
    EXPECT_EQ(vehicles().size(), static_cast<std::size_t>(c.vehicles));
    EXPECT_THAT(flags(), Each(1));
    EXPECT_THAT(manager.getUserTrucks(), IsEmpty());
    EXPECT_THAT(manager.getUserLanes(), IsEmpty());
    EXPECT_THAT(manager.getUserLoadSets(), IsEmpty());
    // The second argument picks one item of the type by index, and -1 asks about the type as a
    // whole.
    EXPECT_TRUE(manager.isLoadTypeActive(0, -1));
    EXPECT_TRUE(manager.isLoadTypeActive(1, -1));
    EXPECT_TRUE(manager.isLoadTypeActive(2, -1));
    EXPECT_FALSE(manager.isLoadTypeActive(4, -1));
    EXPECT_FALSE(manager.isTemperatureActive());
    EXPECT_FALSE(manager.isCreepActive());
    EXPECT_EQ(manager.getImpactApplication(), 'P');
    // The out parameters start at 0, so a value the manager failed to fill in would show up as a
    // mismatch.
    double design = 0, permit = 0, fatigue = 0;
    manager.getImpactFactors(design, permit, fatigue);
    EXPECT_EQ(design, 1.33);
    EXPECT_EQ(permit, 1.25);
    EXPECT_EQ(fatigue, 1.15);
    double ductility = 0, redundancy = 0, importance = 0;
    manager.getEtaFactors(ductility, redundancy, importance);
    EXPECT_EQ(ductility, 1.0);
    EXPECT_EQ(redundancy, 1.0);
    EXPECT_EQ(importance, 1.0);
    EXPECT_EQ(manager.getTemperatureLoad(), 35.0);
    EXPECT_EQ(manager.getTemperatureLoad1(), 45.0);
    EXPECT_EQ(manager.getTemperatureLoad2(), -35.0);
    EXPECT_EQ(manager.getCreepLoad(), -0.000525);
    EXPECT_EQ(manager.getSingleLane(), 0);
    ASSERT_NE(manager.getDeadLoadSet(), nullptr);
    EXPECT_TRUE(manager.getDeadLoadSet()->getIncludeSelfWeight());
    ASSERT_NE(manager.getAddedDeadLoad(), nullptr);
    EXPECT_EQ(manager.getAddedDeadLoad()->getWearingLoad(), 35.0);
    ASSERT_NE(manager.getLaneLayout(), nullptr);
    ASSERT_NE(manager.getInfluenceLoader(), nullptr);
    ASSERT_NE(manager.getLoadCases(), nullptr);
    EXPECT_EQ(manager.getLoadFactors()->getNumUserVehicleRows(), 0);
  }
}

// Activity is kept per vehicle and per user load set, and indices outside the lists are ignored
// when set and read as inactive. The answer for a whole load type is partly derived from these
// flags and partly from switches of its own.
TEST_F(LoadManagerTest, ActivityByIndexStaysInsideTheLists) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  manager.setVehicleActive(1, false);
  EXPECT_THAT(flags(), ElementsAre(1, 0, 1));
  for (int outside : {-1, 3, 40}) {
    SCOPED_TRACE(outside);
    manager.setVehicleActive(outside, false);
    manager.setUserLoadSetActive(outside, true);
    EXPECT_FALSE(manager.isVehicleActive(outside));
    EXPECT_FALSE(manager.isUserLoadSetActive(outside));
  }
  EXPECT_THAT(flags(), ElementsAre(1, 0, 1));
  // Type 2 stands for the vehicles. It stays active as a whole while vehicles 0 and 2 are,
  // although vehicle 1 is off.
  EXPECT_TRUE(manager.isLoadTypeActive(2, -1));
  EXPECT_FALSE(manager.isLoadTypeActive(2, 1));
  // Vehicle 1 is off already, so this switches off the last active ones and with them the type as
  // a whole.
  for (int i : {0, 2}) manager.setVehicleActive(i, false);
  EXPECT_FALSE(manager.isLoadTypeActive(2, -1));

  manager.setLoadTypeActive(0, false);
  manager.setLoadTypeActive(1, false);
  // setLoadTypeActive works for types 0 and 1 but has no effect on type 5, which answers to
  // setTemperatureActive. Type 6 answers to setCreepActive in the same way.
  manager.setLoadTypeActive(5, true);
  EXPECT_FALSE(manager.isLoadTypeActive(0, -1));
  EXPECT_FALSE(manager.isLoadTypeActive(1, -1));
  EXPECT_FALSE(manager.isLoadTypeActive(5, -1));
  manager.setTemperatureActive(true);
  manager.setCreepActive(true);
  EXPECT_TRUE(manager.isLoadTypeActive(5, -1));
  EXPECT_TRUE(manager.isLoadTypeActive(6, -1));
  EXPECT_FALSE(manager.isLoadTypeActive(3, -1));  // no prestress cables in a new model
  EXPECT_FALSE(manager.isLoadTypeActive(7, -1));
}

// Stands in for the edited list that a caller hands to the manager.
std::vector<LongTruck> trucksNamed(std::vector<std::string> names) {
  std::vector<LongTruck> trucks(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) trucks[i].setName(names[i]);
  return trucks;
}

// The pointers lead into the vector's elements, so they hold only until the vector is reassigned
// or resized. The tests therefore call this again for each new edited list.
std::vector<LongTruck*> pointers(std::vector<LongTruck>& trucks) {
  std::vector<LongTruck*> list;
  for (LongTruck& truck : trucks) list.push_back(&truck);
  return list;
}

std::vector<std::string> names(const std::vector<LongTruck*>& trucks) {
  std::vector<std::string> list;
  for (const LongTruck* truck : trucks) list.push_back(truck->getName());
  return list;
}

// The second argument of setUserTrucks gives, for each edited truck, its index in the manager's
// current list, or -1 for a new one. Where the origin is valid the existing object takes over the
// edited values, so pointers held elsewhere, such as in vehicles, stay good.
TEST_F(LoadManagerTest, TruckMergesKeepTheObjectsTheEditCameFrom) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  std::vector<LongTruck> edited = trucksNamed({"A", "B", "C"});
  manager.setUserTrucks(pointers(edited), {-1, -1, -1});
  const std::vector<LongTruck*> first = manager.getUserTrucks();
  EXPECT_THAT(names(first), ElementsAre("A", "B", "C"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(first[i], &edited[i]) << "the manager owns copies";

  // A permutation keeps every object and gives each its edited values.
  edited = trucksNamed({"c2", "a2", "b2"});
  manager.setUserTrucks(pointers(edited), {2, 0, 1});
  // Origin 2 puts the values of c2 into the object that was C, origin 0 those of a2 into A, and
  // origin 1 those of b2 into B. The list takes the edited order while the objects remain the same
  // three.
  EXPECT_THAT(manager.getUserTrucks(), ElementsAre(first[2], first[0], first[1]));
  EXPECT_THAT(names(manager.getUserTrucks()), ElementsAre("c2", "a2", "b2"));

  // Origins -1, outside the list or taken twice make new objects; the rest goes.
  edited = trucksNamed({"n1", "n2", "n3", "kept", "n4"});
  // Origins refer to the list as it stands after the permutation, so 0 means first[2]. n3 claims
  // it, and the truck named kept comes too late and becomes a new object. n4 has no origin at all,
  // which counts as new.
  manager.setUserTrucks(pointers(edited), {-1, 7, 0, 0});
  const std::vector<LongTruck*> merged = manager.getUserTrucks();
  EXPECT_THAT(names(merged), ElementsAre("n1", "n2", "n3", "kept", "n4"));
  EXPECT_EQ(merged[2], first[2]);
  for (std::size_t i : {0u, 1u, 3u, 4u})
    for (LongTruck* old : first) EXPECT_NE(merged[i], old);

  // The manager's own objects handed back keep their places.
  manager.setUserTrucks(manager.getUserTrucks(), {0, 1, 2, 3, 4});
  // Here each edited truck is the very object it is merged into, so the merge must cope with
  // source and target being the same.
  EXPECT_EQ(manager.getUserTrucks(), merged);

  // An empty list removes the user trucks altogether.
  manager.setUserTrucks({}, {});
  EXPECT_THAT(manager.getUserTrucks(), IsEmpty());
}

TEST_F(LoadManagerTest, LaneMergesFollowTheSameRules) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  LaneLoad a, b;
  a.setName("a");
  b.setName("b");
  manager.setUserLanes({&a, &b}, {-1, -1});
  const std::vector<LaneLoad*> first = manager.getUserLanes();
  // Changes the caller's b, not the manager's copy; the new value arrives only through the merge
  // below. Origin 1 keeps the second object, and the first goes because nothing refers to it.
  b.setLaneLoadValue(640.0);
  manager.setUserLanes({&b}, {1});
  ASSERT_THAT(manager.getUserLanes(), ElementsAre(first[1]));
  EXPECT_EQ(first[1]->getLaneLoadValue(), 640.0);
}

// The first getNumSpecVehicles() places belong to the code's vehicles, whatever the caller puts
// there; what follows is copied as user vehicles. The flags count by position for both.
TEST_F(LoadManagerTest, SetVehiclesKeepsTheCodeVehiclesAndCopiesTheUserVehicles) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  const std::vector<LiveLoadVehicle*> codeVehicles = vehicles();
  LiveLoadVehicle stranger, user;
  stranger.setName("stranger");
  user.setName("user");
  user.setVehicleCategory("PERMIT");
  // stranger stands in place 0, so its contents are ignored, but the flag 0 given for that place
  // still switches off the code's first vehicle.
  manager.setVehicles({&stranger, codeVehicles[1], codeVehicles[2], &user}, {0, 1, 0, 1});
  const std::vector<LiveLoadVehicle*> list = vehicles();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(std::vector<LiveLoadVehicle*>(list.begin(), list.begin() + 3), codeVehicles);
  EXPECT_NE(list[3], &user);
  EXPECT_EQ(list[3]->getName(), "user");
  EXPECT_EQ(list[3]->getVehicleCategory(), "PERMIT");
  EXPECT_THAT(flags(), ElementsAre(0, 1, 0, 1));
  EXPECT_EQ(manager.getNumSpecVehicles(), 3);

  // Handing back the manager's own list keeps the code vehicles and copies the user vehicle.
  manager.setVehicles(vehicles(), {1, 1, 1});
  EXPECT_EQ(vehicles().size(), 4u);
  EXPECT_EQ(vehicles()[3]->getName(), "user");
  EXPECT_THAT(flags(), ElementsAre(1, 1, 1, 1)) << "a missing flag counts as active";
}

TEST_F(LoadManagerTest, UserLoadSetsAreCopiedAndAllActive) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  UserLoadSet one, two;
  one.setName("one");
  two.setName("two");
  manager.setUserLoadSets({&one});
  // Switched off so that the next call can show that setting the list makes its sets active again,
  // even one with the same name.
  manager.setUserLoadSetActive(0, false);
  manager.setUserLoadSets({&one, &two});
  const std::vector<UserLoadSet*> sets = manager.getUserLoadSets();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_NE(sets[0], &one);
  EXPECT_EQ(sets[1]->getName(), "two");
  EXPECT_TRUE(manager.isUserLoadSetActive(0));
  EXPECT_TRUE(manager.isUserLoadSetActive(1));
  // Type 4 stands for the user load sets, with the set's index as the second argument.
  EXPECT_TRUE(manager.isLoadTypeActive(4, 1));
  // The list passed in points at the very sets being replaced, so the manager has to copy them
  // before the old ones go.
  manager.setUserLoadSets(manager.getUserLoadSets());
  EXPECT_EQ(manager.getUserLoadSets().size(), 2u);
  EXPECT_EQ(manager.getUserLoadSets()[1]->getName(), "two");
}

// A caller may edit the manager's dead loads in place and then hand them back. The setters must
// notice that source and target are one object, or replacing it would destroy the data being
// copied.
TEST_F(LoadManagerTest, SettingTheManagersOwnDeadLoadsKeepsThem) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  BasicLoad barrier;
  barrier.setName("barrier");
  manager.getDeadLoadSet()->insertPlacedBasicLoad({}, barrier, 0);
  manager.getDeadLoadSet()->setIncludeSelfWeight(false);
  DeadLoadSet* dead = manager.setDeadLoadSet(*manager.getDeadLoadSet());
  EXPECT_EQ(dead, manager.getDeadLoadSet());
  EXPECT_FALSE(dead->getIncludeSelfWeight());
  ASSERT_EQ(dead->getNumPlacedBasicLoads(), 1);
  EXPECT_EQ(dead->getBasicLoad(0).getName(), "barrier");

  // Edited in place first, so the width of 33 shows whether the values survive being set onto
  // themselves.
  manager.getAddedDeadLoad()->setWearingWidth(33.0);
  AddedDeadLoad* added = manager.setAddedDeadLoad(*manager.getAddedDeadLoad());
  EXPECT_EQ(added->getWearingWidth(), 33.0);

  // A separate object is copied instead: its values arrive, but the manager doesn't hold the
  // caller's local variable.
  AddedDeadLoad edited;
  edited.setIncludeWearing(false);
  EXPECT_FALSE(manager.setAddedDeadLoad(edited)->getIncludeWearing());
  EXPECT_NE(manager.getAddedDeadLoad(), &edited);
}

// A user vehicle with three entries: library truck and lane; a user truck with a library lane;
// a user lane alone. A second one on library objects only.
TEST_F(LoadManagerTest, RemovingTheCodeVehiclesStripsUserVehiclesOfLibraryObjects) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  const Specification& spec = *environment().manager().getSpecification();
  // Library trucks and lanes belong to the specification, so a user vehicle must not keep pointing
  // at them once that specification's contents are replaced.
  LongTruck* libraryTruck = spec.getSpecTrucks().at(0);
  LaneLoad* libraryLane = spec.getSpecLanes().at(0);
  LongTruck truck;
  LaneLoad lane;
  manager.setUserTrucks({&truck}, {-1});
  manager.setUserLanes({&lane}, {-1});
  // The vehicle entries below have to refer to the manager's own copies. Pointers to the local
  // truck and lane wouldn't be recognised as user objects.
  LongTruck* userTruck = manager.getUserTrucks()[0];
  LaneLoad* userLane = manager.getUserLanes()[0];

  // The flags differ between entries, so that a flag lost or swapped when an entry is rewritten
  // shows. In mixed the first entry has nothing but library objects, the second loses its lane,
  // and the third stays whole.
  LiveLoadVehicle mixed, library;
  mixed.setName("mixed");
  mixed.addEnvelopeVehicle(libraryTruck, true, libraryLane, false, false, true, true, true, true);
  mixed.addEnvelopeVehicle(userTruck, false, libraryLane, true, true, false, true, false, true);
  mixed.addEnvelopeVehicle(nullptr, true, userLane, true, false, true, false, true, false);
  library.setName("library");
  library.addEnvelopeVehicle(libraryTruck, true, libraryLane, true, false, true, true, true, true);
  std::vector<LiveLoadVehicle*> list = vehicles();
  list.push_back(&library);
  list.push_back(&mixed);
  // The 0 belongs to mixed, which comes last, after library. It must still belong to mixed when
  // the four vehicles before it are gone.
  manager.setVehicles(list, {1, 1, 1, 1, 0});

  manager.removeSpecificationVehicles();
  const std::vector<LiveLoadVehicle*> left = vehicles();
  // The three code vehicles go, and so does library, which has no entry left without its truck and
  // lane. mixed remains with two of its three entries.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(manager.getNumSpecVehicles(), 0);
  EXPECT_THAT(flags(), ElementsAre(0));
  const LiveLoadVehicle& stripped = *left[0];
  EXPECT_EQ(stripped.getName(), "mixed");
  ASSERT_EQ(stripped.getNumEnvelopeVehicles(), 2);
  // The former second entry has moved up to index 0 and keeps its user truck, while its library
  // lane has become null.
  EXPECT_EQ(stripped.getLongTruck(0), userTruck);
  EXPECT_EQ(stripped.getLaneLoad(0), nullptr);
  // The entry's own flags survive the rewrite.
  EXPECT_FALSE(stripped.getImpactOnTruck(0));
  EXPECT_TRUE(stripped.getImpactOnLane(0));
  EXPECT_TRUE(stripped.getNeglectAxles(0));
  EXPECT_FALSE(stripped.getApplyToPosMom(0));
  EXPECT_TRUE(stripped.getApplyToNegMom(0));
  EXPECT_FALSE(stripped.getApplyToShear(0));
  EXPECT_TRUE(stripped.getApplyToIntReac(0));
  // The former third entry had no truck to begin with. Its user lane is enough to keep it.
  EXPECT_EQ(stripped.getLongTruck(1), nullptr);
  EXPECT_EQ(stripped.getLaneLoad(1), userLane);
}

// With typeChanged false, both notifications must leave vehicles, factor table and load cases in
// place. Comparing the pointers shows that they weren't rebuilt with equal contents.
TEST_F(LoadManagerTest, AUnitsChangeLeavesTheManagerAsItWas) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  const std::vector<LiveLoadVehicle*> before = vehicles();
  LoadFactors* table = manager.getLoadFactors();
  const std::vector<LoadCase*> cases = manager.getLoadCases()->getLoadCases(MemberKind::column);
  changeSpecification(Specification::kLRFD, Specification::kSI, false);
  EXPECT_EQ(vehicles(), before);
  EXPECT_EQ(manager.getLoadFactors(), table);
  EXPECT_EQ(manager.getLoadCases()->getLoadCases(MemberKind::column), cases);
  EXPECT_EQ(cases[2]->getDLqualifier(), "MIN");
}

// A change from LRFD to LFD replaces what depends on the code and keeps what the user made.
TEST_F(LoadManagerTest, ACodeChangeBringsTheNewCodesVehiclesTableAndQualifiers) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  LiveLoadVehicle user;
  user.setName("user");
  LongTruck truck;
  manager.setUserTrucks({&truck}, {-1});
  // The entry uses a user truck and no lane, so the vehicle survives the removal of the library
  // objects. With a library truck alone it would be dropped.
  user.addEnvelopeVehicle(manager.getUserTrucks()[0], true, nullptr, false, false, true, true, true, true);
  std::vector<LiveLoadVehicle*> list = vehicles();
  list.push_back(&user);
  manager.setVehicles(list, {1, 1, 1, 1});
  const LoadFactors* lrfdTable = manager.getLoadFactors();
  EXPECT_EQ(lrfdTable->getNumRows(), 50);  // built with the manager, before the user vehicle

  changeSpecification(Specification::kLFD, Specification::kUS, true);
  // The list shrinks from 3 + 1 to 2 + 1 vehicles, with the user vehicle still behind the code's.
  EXPECT_EQ(manager.getNumSpecVehicles(), 2);
  const std::vector<LiveLoadVehicle*> after = vehicles();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2]->getName(), "user");
  EXPECT_THAT(flags(), ElementsAre(1, 1, 1));
  // Fetched again rather than read through lrfdTable, which was taken before the change. The
  // rebuilt table now also counts the user vehicle: 22 + 1 = 23 rows.
  const LoadFactors& table = *manager.getLoadFactors();
  EXPECT_EQ(table.getNumCombinations(), 19);
  // The user vehicle's row follows the code's two live-load rows.
  EXPECT_EQ(table.getNumRows(), 23);
  std::vector<std::string> codes, qualifiers, cases;
  table.getRowKeys(codes, qualifiers, cases);
  // The code's live-load rows are 4 and 5 under LFD, so the user vehicle comes at 6, with its name
  // in the qualifier.
  EXPECT_EQ(codes[6], "L+I");
  EXPECT_EQ(qualifiers[6], "user");
  EXPECT_EQ(manager.getLoadCases()->getLoadCases(MemberKind::column)[2]->getDLqualifier(), "MAX MOMENT");
}

// A clone takes over the name but has no load factors, dead loads or vehicles, so callers must be
// ready for null from its getters.
TEST_F(LoadManagerTest, ACopyCarriesTheNameAndOwnsNothing) {
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  manager.setName("loads");
  std::unique_ptr<LoadManager> clone(manager.clone());
  EXPECT_EQ(clone->getName(), "loads");
  EXPECT_EQ(clone->getLoadFactors(), nullptr);
  EXPECT_EQ(clone->getDeadLoadSet(), nullptr);
  std::vector<LiveLoadVehicle*> list;
  std::vector<int> active;
  clone->getVehicles(list, active);
  EXPECT_TRUE(list.empty());
}

// Records what the manager asks of the analysis objects.
struct AnalysisLog {
  int loaders = 0;
  int computed = 0;
  // Load type codes in the order in which they were passed on for recomputing.
  std::vector<int> recomputed;
};

// Puts itself into the document context on construction, where the manager finds it. The
// registration lasts as long as the factory, so it must exist before the document that is to use
// it.
class FakeFactory : public LoadAnalysisFactory {
 public:
  explicit FakeFactory(AnalysisLog& log) : log_(log) { context_.set<LoadAnalysisFactory>(this); }

  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    ++log_.loaders;
    return std::make_unique<InfluenceLoader>();
  }
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override {
    // Writes to the log through a reference, so the log has to outlive the document that owns this
    // object.
    struct Fake : UnfactoredLoads {
      explicit Fake(AnalysisLog& log) : log(log) {}
      void compute() override { ++log.computed; }
      void recomputeLoadType(int code) override { log.recomputed.push_back(code); }
      // An arbitrary count that can be told from the 0 the manager gives when it has no such
      // object.
      int countProgressSteps() const override { return 12; }
      UnfactoredLoad* findLoadResult(const BridgePoint*, const LoadType*) const override { return nullptr; }
      UnfactoredReac* findReacResult(const BridgeObject*, const LoadType*) const override { return nullptr; }
      AnalysisLog& log;
    };
    return std::make_unique<Fake>(log_);
  }
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint&) override { return nullptr; }
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint&) override { return nullptr; }
  std::unique_ptr<Camber> createCamber(BridgeObject*) override { return nullptr; }
  std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject*) override { return nullptr; }

 private:
  AnalysisLog& log_;
  ScopedDocumentContext context_;
};

TEST_F(LoadManagerTest, AnalysisObjectsComeFromTheInstalledFactory) {
  // Declared outside the block, so that it outlives both the factory and the objects that report
  // to it.
  AnalysisLog log;
  {
    FakeFactory factory(log);
    LoadManager& manager = newDocument(SpecKind::LrfdUS);
    // The manager asks for its influence loader while it is being built, but for the unfactored
    // loads only when createUnfactoredLoads is called.
    EXPECT_EQ(log.loaders, 1);
    EXPECT_EQ(manager.countUnfactoredSteps(), 0) << "nothing before the objects exist";
    manager.createUnfactoredLoads();
    EXPECT_EQ(manager.countUnfactoredSteps(), 12);
    manager.computeUnfactoredLoads();
    manager.recomputeUnfactoredPrestress();
    EXPECT_EQ(log.computed, 1);
    // Recomputing the prestress passes on load type 3 alone and doesn't run the full compute
    // again.
    EXPECT_THAT(log.recomputed, ElementsAre(3));
    // Replaces the document while the factory still exists, so the fake objects are gone before
    // the factory that made them.
    environment().manager().reset();
  }
  // Without a factory the objects are inert.
  LoadManager& manager = newDocument(SpecKind::LrfdUS);
  // The calls must be harmless with nothing registered: there are no steps to count, yet the
  // manager still has an influence loader.
  manager.createUnfactoredLoads();
  manager.computeUnfactoredLoads();
  EXPECT_EQ(manager.countUnfactoredSteps(), 0);
  EXPECT_NE(manager.getInfluenceLoader(), nullptr);
}

}  // namespace
