#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActiveLoadFixture.h"
#include "core/MessagePump.h"
#include "core/PersistTestSupport.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadFactors.h"
#include "model/BridgeBuilder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Keys = std::vector<std::pair<int, int>>;
using active_test::keysOf;

enum { DEAD = 0, ADDED = 1, LIVE = 2, PRESTRESS = 3, USER = 4, TEMPERATURE = 5 };
enum { SERVICE = 0, STRENGTH = 1, EXTREME = 2, FATIGUE = 3 };

class LoadCombTest : public ActiveLoadTest {
 protected:
  LoadCombs& build() {
    loads().buildActiveLoadTypes();
    loads().buildLoadCombinations();
    return *loads().getLoadCombs();
  }
  // The kept combination of that name, or null.
  LoadComb* find(const std::string& name) {
    for (LoadComb* comb : loads().getLoadCombs()->getLoadCombs(4))
      if (comb->getLoadCombName() == name) return comb;
    return nullptr;
  }
  std::vector<std::string> names(int type) {
    std::vector<std::string> list;
    for (LoadComb* comb : loads().getLoadCombs()->getLoadCombs(type)) list.push_back(comb->getLoadCombName());
    return list;
  }
  // Zero for every user row of the combination but the one at the offset from the first.
  void onlyUserRow(const std::string& combination, int offset) {
    LoadFactors& table = *loads().getLoadFactors();
    const int index = table.findCombination(combination);
    std::vector<double> factors;
    table.getCombinationFactors(index, factors);
    for (int row = table.getFirstUserLoadRow(); row < table.getNumRows(); ++row)
      factors[static_cast<std::size_t>(row)] = row == table.getFirstUserLoadRow() + offset ? 1.0 : 0.0;
    table.setCombinationFactors(index, factors);
  }
};

TEST_F(LoadCombTest, LrfdFactorIsTheLoadModifierOfTheKind) {
  loads().setEtaFactors(1.1, 1.0, 1.2);
  build();
  struct Case {
    const char* name;
    double factor;
  };
  for (const Case& c : {Case{"STR-I", 1.1 * 1.0 * 1.2}, Case{"STR-II", 1.32}, Case{"EXT-I", 1.2},
                        Case{"EXT-II", 1.2}, Case{"SER-I", 1.0}, Case{"FAT1", 1.0}}) {
    SCOPED_TRACE(c.name);
    const LoadComb* comb = find(c.name);
    ASSERT_NE(comb, nullptr);
    EXPECT_NEAR(comb->getCombinationFactor(), c.factor, 1e-12);
  }
  // With the default modifiers a strength combination keeps its factors.
  loads().setEtaFactors(1.0, 1.0, 1.0);
  build();
  EXPECT_EQ(find("STR-I")->getCombinationFactor(), 1.0);
}

TEST_F(LoadCombTest, ALoadModifierThatIsNotPositiveIsRefusedBeforeTheCombinationsAreBuilt) {
  // A modifier of 0 gave strength moments of -inf (the minimum factors divide by it).
  const struct {
    double ductility, redundancy, importance;
    const char* message;
  } cases[] = {
      {1.0, 1.0, 0.0, "The load modifier for importance (EtaImportance) must be positive; it is 0.0."},
      {-1.05, 1.0, 1.0, "The load modifier for ductility (EtaDuctility) must be positive; it is -1.05."},
      {1.0, -0.0, 1.0, "The load modifier for redundancy (EtaRedundancy) must be positive; it is 0.0."},
      // The design code asks at least 0.95 of each; far above it a value is a slip.
      {0.9, 1.0, 1.0, "The load modifier for ductility (EtaDuctility) must be between 0.95 and 1.5; it is 0.9."},
      {1.0, 1.0, 1e308,
       "The load modifier for importance (EtaImportance) must be between 0.95 and 1.5; it is 1.0e+308."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    loads().setEtaFactors(c.ductility, c.redundancy, c.importance);
    EXPECT_EQ(loads().findValueProblem(), c.message);
    loads().buildActiveLoadTypes();
    try {
      loads().buildLoadCombinations();
      ADD_FAILURE() << "built";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), c.message);
    }
  }
  loads().setEtaFactors(0.95, 1.05, 1.1);
  EXPECT_EQ(loads().findValueProblem(), "");
  EXPECT_NO_THROW(build());
  // Under LFD the modifiers take no part: only a value that could not be one at all is refused.
  newDocument(SpecKind::Lfd);
  loads().setEtaFactors(0.9, 2.0, 1.0);
  EXPECT_EQ(loads().findValueProblem(), "");
}

TEST_F(LoadCombTest, TheUsersDynamicLoadAllowanceIsRefusedOutsideNoneToTheWholeLoad) {
  const struct {
    double design, permit, fatigue;
    const char* message;
  } cases[] = {
      {0.9, 1.25, 1.15,
       "The dynamic load allowance factor for design vehicles (ImpactDesign) must be between 1.0 and 2.0 (an "
       "allowance of 0 to 100 percent); it is 0.9."},
      {1.33, -1.0, 1.15,
       "The dynamic load allowance factor for permit vehicles (ImpactPermit) must be between 1.0 and 2.0 (an "
       "allowance of 0 to 100 percent); it is -1.0."},
      {1.33, 1.25, 1e308,
       "The dynamic load allowance factor for fatigue vehicles (ImpactFatigue) must be between 1.0 and 2.0 (an "
       "allowance of 0 to 100 percent); it is 1.0e+308."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    loads().setImpactFactors(c.design, c.permit, c.fatigue);
    loads().setImpactApplication('U');
    EXPECT_EQ(loads().findValueProblem(), c.message);
    // The factors are kept, not used, while the specification gives the allowance.
    loads().setImpactApplication('P');
    EXPECT_EQ(loads().findValueProblem(), "");
  }
  loads().setImpactFactors(1.0, 2.0, 1.15);
  loads().setImpactApplication('U');
  EXPECT_EQ(loads().findValueProblem(), "");
}

TEST_F(LoadCombTest, ALoadDistanceFartherThanTheBridgeIsLongIsRefusedBeforeTheCombinationsAreBuilt) {
  // Spans of 100 and 150 ft: the bridge is 250 ft long.
  BridgeModel& model = *manager_->getBridgeModel();
  Span* first = bridge_test::addSpan(model, "Span 1", 100.0);
  Span* second = bridge_test::addSpan(model, "Span 2", 150.0);
  addUserLoadSets({"Barrier"});
  ASSERT_TRUE(loads().isLoadTypeActive(LoadType::kDeadLoad, -1));
  ASSERT_TRUE(loads().isLoadTypeActive(LoadType::kAddedDeadLoad, -1));
  enum Set { kDead, kAdded, kUser };
  const auto load = [](int type, double begin, double end, bool ratio) {
    BasicLoad made;
    made.setLoadType(type);
    made.setDistance(BasicLoad::BEGIN, begin);
    made.setDistance(BasicLoad::END, end);
    made.setDistIsRatio(ratio);
    return made;
  };
  const auto place = [&](Set set, const BasicLoad& made, Span* span) {
    BasicLoadSet& target = set == kDead    ? static_cast<BasicLoadSet&>(*loads().getDeadLoadSet())
                           : set == kAdded ? static_cast<BasicLoadSet&>(*loads().getAddedDeadLoad())
                                           : *loads().getUserLoadSets().front();
    target.insertPlacedBasicLoad({span}, made, -1);
  };
  const auto clear = [&]() {
    loads().getDeadLoadSet()->clearPlacedBasicLoads();
    loads().getAddedDeadLoad()->clearPlacedBasicLoads();
    loads().getUserLoadSets().front()->clearPlacedBasicLoads();
  };
  const std::string within = " must lie within 250.00 ft of its member's start, the length of the bridge's spans and "
                             "columns together; it is ";
  const struct {
    const char* name;
    Set set;
    BasicLoad load;
    Span* span;
    std::string message;
  } cases[] = {
      {"point load at 1e308", kDead, load(BasicLoad::POINT, 1e308, 0.0, false), first,
       "The begin distance (DistanceBeg) of load 2 of the load set \"Dead Load\"" + within + "1e+308 ft."},
      {"distributed load past the bridge", kAdded, load(BasicLoad::DISTRIBUTED, 0.0, 251.0, false), second,
       "The end distance (DistanceEnd) of load 2 of the load set \"Added Dead Load\"" + within + "251.00 ft."},
      {"ratio of 1e308", kUser, load(BasicLoad::DISTRIBUTED, 0.0, 1e308, true), second,
       "The end distance (DistanceEnd) of load 2 of the load set \"Barrier\"" + within +
           "1e+308 times the length of its member."},
      {"ratio past the bridge on the shorter span", kUser, load(BasicLoad::POINT, 2.6, 0.0, true), first,
       "The begin distance (DistanceBeg) of load 2 of the load set \"Barrier\"" + within +
           "2.6 times the length of its member."},
      {"no number", kDead, load(BasicLoad::DISTRIBUTED, std::nan(""), 10.0, false), first,
       "The begin distance (DistanceBeg) of load 2 of the load set \"Dead Load\"" + within +
           "not a finite number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    // A load of the dialog's own before it, across the whole bridge from before the first span.
    place(c.set, load(BasicLoad::DISTRIBUTED, -250.0, 250.0, false), first);
    place(c.set, c.load, c.span);
    EXPECT_EQ(loads().findValueProblem(), c.message);
    loads().buildActiveLoadTypes();
    try {
      loads().buildLoadCombinations();
      ADD_FAILURE() << "built";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), c.message);
    }
  }

  // What the analysis does not apply passes: a point load's end distance, the loads of an inactive
  // set or load; and a ratio that reaches 240 ft on the longer span.
  clear();
  place(kDead, load(BasicLoad::POINT, 50.0, 1e308, false), first);
  place(kUser, load(BasicLoad::POINT, 1.6, 0.0, true), second);
  EXPECT_EQ(loads().findValueProblem(), "");
  place(kUser, load(BasicLoad::POINT, 1e308, 0.0, false), first);
  loads().setUserLoadSetActive(0, false);
  place(kAdded, load(BasicLoad::POINT, -1e308, 0.0, false), first);
  loads().setLoadTypeActive(LoadType::kAddedDeadLoad, false);
  EXPECT_EQ(loads().findValueProblem(), "");
  EXPECT_NO_THROW(build());
}

TEST_F(LoadCombTest, LfdFactorIsTheGroupsGamma) {
  newDocument(SpecKind::Lfd);
  loads().setEtaFactors(1.1, 1.0, 1.2);
  LoadFactors& table = *loads().getLoadFactors();
  const int group = table.findCombination("GRP-I");
  std::vector<double> factors;
  table.getCombinationFactors(group, factors);
  factors[0] = 1.7;  // the "GAMMA" row leads the group table
  table.setCombinationFactors(group, factors);
  build();
  struct Case {
    const char* name;
    double gamma;
  };
  for (const Case& c : {Case{"GRP-I", 1.7}, Case{"GRP-V", 1.25}, Case{"GRP-VII", 1.0}, Case{"SER-I", 1.0}}) {
    SCOPED_TRACE(c.name);
    const LoadComb* comb = find(c.name);
    ASSERT_NE(comb, nullptr);
    EXPECT_EQ(comb->getCombinationFactor(), c.gamma);
  }
}

TEST_F(LoadCombTest, LoadsTakePartByPositiveFactorsAndAreListedOnce) {
  setCables(true);
  loads().setTemperatureActive(true);
  build();
  // Strength I: both "DC" rows, "DW", the design vehicle's row, both "PS" rows and "TU" carry
  // positive factors; the permit and fatigue rows are zero.
  const LoadComb* strength = find("STR-I");
  ASSERT_NE(strength, nullptr);
  EXPECT_EQ(keysOf(strength->getLoadTypes()),
            (Keys{{DEAD, 0}, {DEAD, 1}, {ADDED, -1}, {PRESTRESS, -1}, {LIVE, 0}, {TEMPERATURE, -1}}));
  EXPECT_EQ(strength->getLoadCombType(), "STR");
  EXPECT_EQ(strength->getLoadCombTypeID(), STRENGTH);
  EXPECT_EQ(strength->getDescription(), "Strength I");
  // Fatigue: the fatigue vehicle alone.
  EXPECT_EQ(keysOf(find("FAT1")->getLoadTypes()), (Keys{{LIVE, 2}}));

  // The combination answers the table's factors for its loads' codes.
  const LoadType* dead = strength->getLoadTypes()[1];
  EXPECT_EQ(strength->getLoadFactor(dead, "MAX", ""), 1.25);
  EXPECT_EQ(strength->getLoadFactor(dead, "MIN", ""), 0.9);
  EXPECT_EQ(strength->getLoadFactor(strength->getLoadTypes()[4], "", "DESIGN"), 1.75);
  EXPECT_EQ(strength->getLoadFactor(dead, "ANY", ""), 0.0);
  EXPECT_EQ(strength->getLoadFactor(nullptr, "MAX", ""), 0.0);
}

TEST_F(LoadCombTest, CombinationsWithoutLoadsAreDropped) {
  build();
  EXPECT_NE(find("FAT1"), nullptr);
  loads().setVehicleActive(2, false);
  build();
  EXPECT_EQ(find("FAT1"), nullptr);
  EXPECT_NE(find("STR-I"), nullptr);

  // No vehicle at all: the fatigue state, whose only positive rows are live-load rows, goes.
  for (int i = 0; i < 3; ++i) loads().setVehicleActive(i, false);
  build();
  EXPECT_EQ(find("FAT1"), nullptr);
  EXPECT_EQ(keysOf(find("STR-I")->getLoadTypes()), (Keys{{DEAD, 1}, {ADDED, -1}}));

  // A name the table does not hold has no factors, hence no loads.
  const LoadComb unknown(loads(), "STR-X", "", "STR", LoadComb::kTypeFromText);
  EXPECT_THAT(unknown.getLoadTypes(), IsEmpty());
}

TEST_F(LoadCombTest, CombinationsAreListedByTheirKind) {
  LoadFactors& table = *loads().getLoadFactors();
  // Combinations of the user: one of a kind the lists do not know, one of service.
  for (const char* kind : {"XYZ", "SER"}) {
    const int index = table.addCombination(std::string("MY-") + kind, "Mine", kind);
    table.setCombinationFactors(index,
                                std::vector<double>(static_cast<std::size_t>(table.getNumRows()), 1.0));
  }
  build();
  EXPECT_THAT(names(SERVICE), ElementsAre("SER-I", "SER-III", "SER-IV", "MY-SER"));
  EXPECT_THAT(names(STRENGTH), ElementsAre("STR-I", "STR-II", "STR-III", "STR-IV", "STR-V"));
  EXPECT_THAT(names(EXTREME), ElementsAre("EXT-I", "EXT-II"));
  EXPECT_THAT(names(FATIGUE), ElementsAre("FAT1"));
  const std::vector<std::string> expectedAll = {"SER-I",   "SER-III", "SER-IV", "MY-SER", "STR-I",  "STR-II",
                                                "STR-III", "STR-IV",  "STR-V",  "EXT-I",  "EXT-II", "FAT1"};
  EXPECT_EQ(names(4), expectedAll);
  EXPECT_EQ(names(-1), expectedAll);
  EXPECT_EQ(find("MY-XYZ"), nullptr);
}

TEST_F(LoadCombTest, UnderLfdTheDeadLoadCodeJoinsBothDeadLoadsAndThereIsNoFatigue) {
  newDocument(SpecKind::Lfd);
  setCables(true);
  build();
  EXPECT_THAT(names(FATIGUE), IsEmpty());
  EXPECT_THAT(names(EXTREME), ElementsAre("GRP-VII"));
  // Group I: "D", "L+IH" (the design vehicle, first in the list) and "PS".
  EXPECT_EQ(keysOf(find("GRP-I")->getLoadTypes()),
            (Keys{{DEAD, 0}, {DEAD, 1}, {ADDED, -1}, {LIVE, 0}, {PRESTRESS, -1}}));
  // Group IPW: the permit vehicle (second) as well.
  EXPECT_EQ(keysOf(find("GRP-IPW")->getLoadTypes()),
            (Keys{{DEAD, 0}, {DEAD, 1}, {ADDED, -1}, {LIVE, 0}, {LIVE, 1}, {PRESTRESS, -1}}));
}

TEST_F(LoadCombTest, UserLoadSetsAreMatchedByTheirRows) {
  struct Case {
    SpecKind kind;
    const char* combination;
    int offset;
    int set;
  };
  // LRFD holds two rows per set (minimum, maximum), LFD one.
  for (const Case& c : {Case{SpecKind::LrfdUS, "STR-I", 2, 1}, Case{SpecKind::LrfdUS, "STR-I", 3, 1},
                        Case{SpecKind::LrfdUS, "STR-I", 5, 2}, Case{SpecKind::LrfdUS, "STR-I", 0, 0},
                        Case{SpecKind::Lfd, "GRP-I", 1, 1}, Case{SpecKind::Lfd, "GRP-I", 2, 2}}) {
    SCOPED_TRACE(std::string(specKindName(c.kind)) + " row " + std::to_string(c.offset));
    newDocument(c.kind);
    addUserLoadSets({"A", "B", "C"});
    onlyUserRow(c.combination, c.offset);
    build();
    std::vector<int> sets;
    for (const LoadType* load : find(c.combination)->getLoadTypes())
      if (load->getLoadTypeID() == USER) sets.push_back(load->getLoadTypeIX());
    EXPECT_THAT(sets, ElementsAre(c.set));
  }
}

TEST_F(LoadCombTest, CopiesOfTheListHoldNothing) {
  LoadCombs& combs = build();
  ASSERT_FALSE(combs.getLoadCombs(4).empty());
  std::unique_ptr<LoadCombs> copy(combs.clone());
  EXPECT_THAT(copy->getLoadCombs(4), IsEmpty());
  // One combination copies its loads as the same pointers.
  const LoadComb* strength = find("STR-I");
  std::unique_ptr<LoadComb> single(strength->clone());
  EXPECT_EQ(single->getLoadTypes(), strength->getLoadTypes());
  EXPECT_EQ(single->getLoadCombName(), "STR-I");
}

// The active loads stored ahead of a combination that refers to them. Saved from the manager's
// loads (owned by the manager), read into loads the document owns.
class SavedDocument : public PersistentObject {
 public:
  void persist(Persistence& persistence) override {
    persistence.transferPointerVector("Loads", loads, true);
    persistence.transferObject("Comb", comb);
  }
  std::string getClassName() const override { return "Document"; }
  std::vector<LoadType*> loads;
  LoadComb comb;
};

class ReadDocument : public PersistentObject {
 public:
  void persist(Persistence& persistence) override {
    persistence.transferOwnedList("Loads", loads);
    persistence.transferObject("Comb", comb);
  }
  std::string getClassName() const override { return "Document"; }
  std::vector<std::unique_ptr<LoadType>> loads;
  LoadComb comb;
};

TEST_F(LoadCombTest, StoresItsLoadsAsReferences) {
  build();
  SavedDocument original;
  for (LoadType* load : loads().getActiveLoadTypes()) original.loads.push_back(load);
  original.comb = *find("SER-I");
  ASSERT_EQ(keysOf(original.comb.getLoadTypes()), (Keys{{DEAD, 1}, {ADDED, -1}, {LIVE, 0}}));

  ReadDocument loaded;
  persist_test::loadObject(persist_test::saveObject(original), loaded);
  ASSERT_EQ(loaded.loads.size(), original.loads.size());
  EXPECT_EQ(loaded.comb.getLoadCombName(), "SER-I");
  EXPECT_EQ(loaded.comb.getDescription(), "Service I");
  EXPECT_EQ(loaded.comb.getLoadCombType(), "SER");
  EXPECT_EQ(loaded.comb.getLoadCombTypeID(), SERVICE);
  EXPECT_EQ(loaded.comb.getCombinationFactor(), 1.0);
  const std::vector<LoadType*> read = loaded.comb.getLoadTypes();
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0], loaded.loads[0].get());
  EXPECT_EQ(read[2], loaded.loads[2].get());
  EXPECT_EQ(keysOf(read), (Keys{{DEAD, 1}, {ADDED, -1}, {LIVE, 0}}));
}

}  // namespace
