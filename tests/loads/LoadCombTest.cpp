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
#include "model/Bent.h"
#include "model/BridgeBuilder.h"

namespace load_comb_test {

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

// Each placed load acts on every member of its list from that member's start: a distance outside
// a member once dropped a point load without a word (the loads' reactions 30 kip short) and cut a
// distributed one short; a magnitude past any load ended in a solver failure naming no load.
class PlacedLoadValueTest : public LoadCombTest {
 protected:
  enum Set { kDead, kAdded, kUser };
  void SetUp() override {
    // Spans of 100 and 150 ft.
    BridgeModel& model = *manager_->getBridgeModel();
    first_ = bridge_test::addSpan(model, "Span 1", 100.0);
    second_ = bridge_test::addSpan(model, "Span 2", 150.0);
    addUserLoadSets({"Barrier"});
    ASSERT_TRUE(loads().isLoadTypeActive(LoadType::kDeadLoad, -1));
    ASSERT_TRUE(loads().isLoadTypeActive(LoadType::kAddedDeadLoad, -1));
  }
  static BasicLoad load(int type, double begin, double end, bool ratio, double magnitude = -1000.0) {
    BasicLoad made;
    made.setLoadType(type);
    made.setDistance(BasicLoad::BEGIN, begin);
    made.setDistance(BasicLoad::END, end);
    made.setDistIsRatio(ratio);
    made.setMagnitude(BasicLoad::BEGIN, magnitude);
    made.setMagnitude(BasicLoad::END, magnitude);
    return made;
  }
  BasicLoadSet& set(Set which) {
    return which == kDead    ? static_cast<BasicLoadSet&>(*loads().getDeadLoadSet())
           : which == kAdded ? static_cast<BasicLoadSet&>(*loads().getAddedDeadLoad())
                             : *loads().getUserLoadSets().front();
  }
  void clear() {
    for (Set which : {kDead, kAdded, kUser}) set(which).clearPlacedBasicLoads();
  }
  // The refusal of findValueProblem is the one the building of the combinations reports.
  void expectRefused(const std::string& message) {
    EXPECT_EQ(loads().findValueProblem(), message);
    loads().buildActiveLoadTypes();
    try {
      loads().buildLoadCombinations();
      ADD_FAILURE() << "built";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), message);
    }
  }

  Span* first_ = nullptr;
  Span* second_ = nullptr;
};

TEST_F(PlacedLoadValueTest, ADistanceOutsideAMemberOfTheLoadIsRefusedNamingLoadFieldMemberAndValue) {
  const auto named = [](BasicLoad made, const char* name) {
    made.setName(name);
    return made;
  };
  BasicLoad settlement = load(BasicLoad::POINT, 0.0, 0.0, true, 1000.0);
  settlement.setLoadVector(BasicLoad::DISPLACEMENT);
  BasicLoad six = load(BasicLoad::POINT, 50.0, 0.0, false);
  six.setSingleDOF(false);
  six.setMagnitudes(BasicLoad::BEGIN, {0.0, -1000.0, 0.0, 0.0, 1e20, 0.0});
  const struct {
    const char* name;
    Set set;
    BasicLoad load;
    std::vector<BridgeObject*> members;
    std::string message;
  } cases[] = {
      {"ratio before its member",
       kDead,
       named(load(BasicLoad::POINT, -1.0, 0.0, true), "Diaphragm"),
       {second_},
       "The begin distance (DistanceBeg) of load 2 \"Diaphragm\" of the load set \"Dead Load\" is a ratio of its "
       "member's length and must be between 0 and 1; it is -1."},
      {"ratio past its member",
       kUser,
       load(BasicLoad::DISTRIBUTED, 0.0, 1.5, true),
       {first_},
       "The end distance (DistanceEnd) of load 2 of the load set \"Barrier\" is a ratio of its member's length and "
       "must be between 0 and 1; it is 1.5."},
      {"ratio of 1e308",
       kUser,
       load(BasicLoad::DISTRIBUTED, 0.0, 1e308, true),
       {second_},
       "The end distance (DistanceEnd) of load 2 of the load set \"Barrier\" is a ratio of its member's length and "
       "must be between 0 and 1; it is 1e+308."},
      // On the longer span it would fit; the shorter one is named.
      {"past the shorter of its spans",
       kAdded,
       load(BasicLoad::POINT, 120.0, 0.0, false),
       {second_, first_},
       "The begin distance (DistanceBeg) of load 2 of the load set \"Added Dead Load\" must lie within span "
       "\"Span 1\", between 0.00 ft and 100.00 ft from its start; it is 120.00 ft."},
      {"distributed load from before its span",
       kDead,
       load(BasicLoad::DISTRIBUTED, -10.0, 50.0, false),
       {second_},
       "The begin distance (DistanceBeg) of load 2 of the load set \"Dead Load\" must lie within span \"Span 2\", "
       "between 0.00 ft and 150.00 ft from its start; it is -10.00 ft."},
      {"point load at 1e308",
       kDead,
       load(BasicLoad::POINT, 1e308, 0.0, false),
       {first_},
       "The begin distance (DistanceBeg) of load 2 of the load set \"Dead Load\" must lie within span \"Span 1\", "
       "between 0.00 ft and 100.00 ft from its start; it is 1e+308 ft."},
      {"force of 1e308",
       kDead,
       named(load(BasicLoad::POINT, 0.5, 0.0, true, 1e308), "Diaphragm"),
       {second_},
       "The magnitude (MagnitudeBeg) of load 2 \"Diaphragm\" of the load set \"Dead Load\" must be between "
       "-1e+09 kip and 1e+09 kip; it is 1e+305 kip."},
      {"distributed force ending at -1e308",
       kAdded,
       [] {
         BasicLoad made = load(BasicLoad::DISTRIBUTED, 0.0, 1.0, true);
         made.setMagnitude(BasicLoad::END, -1e308);
         return made;
       }(),
       {first_},
       "The end magnitude (MagnitudeEnd) of load 2 of the load set \"Added Dead Load\" must be between "
       "-1e+09 kip/ft and 1e+09 kip/ft; it is -1e+305 kip/ft."},
      {"settlement of 1000 ft",
       kUser,
       settlement,
       {first_},
       "The magnitude (MagnitudeBeg) of load 2 of the load set \"Barrier\" must be between -1200.00 in and "
       "1200.00 in; it is 12000.00 in."},
      // The begin components are kept under the end's key.
      {"moment component of 1e20",
       kUser,
       six,
       {first_},
       "Component 5 of the begin magnitudes (MagEndArray) of load 2 of the load set \"Barrier\" must be between "},
      {"distributed load of no length",
       kDead,
       load(BasicLoad::DISTRIBUTED, 50.0, 50.0, false),
       {second_},
       "Load 2 of the load set \"Dead Load\" is a distributed load of no length, which carries nothing: its begin "
       "and end distances (DistanceBeg, DistanceEnd) are both 50.00 ft."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    // A load of the dialog's own before it, over the whole of the first span.
    set(c.set).insertPlacedBasicLoad({first_}, load(BasicLoad::DISTRIBUTED, 0.0, 100.0, false), -1);
    set(c.set).insertPlacedBasicLoad(c.members, c.load, -1);
    const std::string problem = loads().findValueProblem();
    EXPECT_EQ(problem.substr(0, std::string(c.message).size()), c.message) << problem;
    if (problem.empty()) continue;
    expectRefused(problem);
  }
}

// A span of 30 m, which the dialogs show as 98.43 ft: the length typed back as shown lies past the
// span's end by less than the rounding of the text, and is its end. The ends of a load are taken
// one member at a time, so a distributed load longer than one of its spans is cut at that span's
// end; only a load that would land nowhere on a member it names is refused.
TEST_F(PlacedLoadValueTest, TheLengthAsShownIsTheMembersEndAndALoadIsCutAtTheEndOfEachMember) {
  constexpr double kThirtyMetresFt = 30.0 / 0.3048;  // 98.4251968503937 ft
  Span* metric = bridge_test::addSpan(*manager_->getBridgeModel(), "Span 3", kThirtyMetresFt);
  Bent bent;
  bent.setName("Bent 2");
  const struct {
    const char* name;
    BasicLoad load;
    std::vector<BridgeObject*> members;
    std::string message;  // empty: accepted
  } cases[] = {
      {"point load at the length as shown", load(BasicLoad::POINT, 98.43, 0.0, false), {metric}, ""},
      {"point load within the rounding of the shown length", load(BasicLoad::POINT, 98.4301, 0.0, false), {metric},
       ""},
      {"distributed load to the shown length", load(BasicLoad::DISTRIBUTED, 0.0, 98.43, false), {metric}, ""},
      // 0 to 131.23 ft on spans of 98.43 and 150 ft: all of the first, most of the second.
      {"distributed load longer than one of its spans", load(BasicLoad::DISTRIBUTED, 0.0, 131.23, false),
       {metric, second_}, ""},
      // Printed as given and analysed with its ends swapped; the load dialogs refuse it in these words.
      {"distributed load given from its far end", load(BasicLoad::DISTRIBUTED, 131.23, 10.0, false), {metric},
       "End load distance must be greater than start distance: DistanceEnd of load 2 of the load set \"Dead "
       "Load\" is 10.00 ft, before its DistanceBeg 131.23 ft."},
      // Past the end by more than the rounding: both would show as 98.43 ft, so more decimals tell.
      {"point load past the shown length", load(BasicLoad::POINT, 98.431, 0.0, false), {metric},
       "The begin distance (DistanceBeg) of load 2 of the load set \"Dead Load\" must lie within span \"Span 3\", "
       "between 0.00 ft and 98.425 ft from its start; it is 98.431 ft."},
      {"distributed load from the end of a span", load(BasicLoad::DISTRIBUTED, 98.43, 131.23, false),
       {second_, metric},
       "The begin distance (DistanceBeg) of load 2 of the load set \"Dead Load\" must lie before the end of span "
       "\"Span 3\" at 98.425 ft, or the load covers nothing of it; it is 98.430 ft."},
      {"distributed load beyond a span", load(BasicLoad::DISTRIBUTED, 120.0, 140.0, false), {second_, metric},
       "The begin distance (DistanceBeg) of load 2 of the load set \"Dead Load\" must lie before the end of span "
       "\"Span 3\" at 98.43 ft, or the load covers nothing of it; it is 120.00 ft."},
      {"distributed load ending before its span", load(BasicLoad::DISTRIBUTED, 10.0, -5.0, false), {metric},
       "The end distance (DistanceEnd) of load 2 of the load set \"Dead Load\" must lie within span \"Span 3\", "
       "between 0.00 ft and 98.43 ft from its start; it is -5.00 ft."},
      // Loads the analysis would pass over without a word.
      {"no member", load(BasicLoad::POINT, 0.5, 0.0, true), {},
       "Load 2 of the load set \"Dead Load\" stands on no span or column: its member list (BridgeObjects) is "
       "empty."},
      {"a member read as no object", load(BasicLoad::POINT, 0.5, 0.0, true), {nullptr},
       "Load 2 of the load set \"Dead Load\" stands on no span or column: its member list (BridgeObjects) names "
       "none."},
      {"a bent's cap", load(BasicLoad::POINT, 0.5, 0.0, true), {&bent},
       "Load 2 of the load set \"Dead Load\" stands on no span or column: its member list (BridgeObjects) names "
       "none."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    set(kDead).insertPlacedBasicLoad({first_}, load(BasicLoad::DISTRIBUTED, 0.0, 100.0, false), -1);
    set(kDead).insertPlacedBasicLoad(c.members, c.load, -1);
    const std::string problem = loads().findValueProblem();
    if (c.message.empty()) {
      EXPECT_EQ(problem, "");
      continue;
    }
    EXPECT_EQ(problem.substr(0, c.message.size()), c.message) << problem;
    expectRefused(problem);
  }
}

TEST_F(PlacedLoadValueTest, WhatTheMembersHoldAndWhatTheAnalysisDoesNotApplyPasses) {
  clear();
  // The members' ends themselves, as ratios and as lengths; a point load's end distance, which
  // takes no part; the bounds of the magnitudes; a distributed load past the end of its member.
  set(kDead).insertPlacedBasicLoad({first_, second_}, load(BasicLoad::POINT, 100.0, 1e308, false), -1);
  set(kDead).insertPlacedBasicLoad({first_, second_}, load(BasicLoad::POINT, 0.0, -5.0, false, 1e12), -1);
  set(kAdded).insertPlacedBasicLoad({second_}, load(BasicLoad::DISTRIBUTED, 0.0, 150.0, false, -1e12), -1);
  set(kUser).insertPlacedBasicLoad({first_, second_}, load(BasicLoad::DISTRIBUTED, 0.0, 1.0, true), -1);
  set(kUser).insertPlacedBasicLoad({second_}, load(BasicLoad::POINT, 1.0, 0.0, true), -1);
  // A distributed load of no length that carries nothing.
  set(kUser).insertPlacedBasicLoad({first_}, load(BasicLoad::DISTRIBUTED, 10.0, 10.0, false, 0.0), -1);
  EXPECT_EQ(loads().findValueProblem(), "");
  // One of no length whose two values differ is the structural model's to refuse, in its own words.
  BasicLoad uneven = load(BasicLoad::DISTRIBUTED, 10.0, 10.0, false);
  uneven.setMagnitude(BasicLoad::END, -2000.0);
  set(kUser).insertPlacedBasicLoad({first_}, uneven, -1);
  EXPECT_EQ(loads().findValueProblem(), "");
  set(kUser).removePlacedBasicLoad(set(kUser).getNumPlacedBasicLoads() - 1);
  // The loads of an inactive set or load type are kept, not applied.
  set(kUser).insertPlacedBasicLoad({first_}, load(BasicLoad::POINT, -1.0, 0.0, true), -1);
  loads().setUserLoadSetActive(0, false);
  set(kAdded).insertPlacedBasicLoad({first_}, load(BasicLoad::POINT, 1e308, 0.0, false), -1);
  loads().getAddedDeadLoad()->setWearingLoad(-1.0);
  loads().setLoadTypeActive(LoadType::kAddedDeadLoad, false);
  EXPECT_EQ(loads().findValueProblem(), "");
  EXPECT_NO_THROW(build());
}

TEST_F(PlacedLoadValueTest, TheWearingSurfaceIsRefusedBelowNothingAndPastAnyDeck) {
  AddedDeadLoad& added = *loads().getAddedDeadLoad();
  const struct {
    double load, width;
    const char* message;
  } cases[] = {
      // An uplift over the whole bridge.
      {-1.0, 40.0,
       "The wearing surface load (WearingLoad) of the added dead load must be between 0 psf and 100000 psf; it is "
       "-1 psf."},
      {1e308, 40.0,
       "The wearing surface load (WearingLoad) of the added dead load must be between 0 psf and 100000 psf; it is "
       "1e+308 psf."},
      {35.0, -1.0,
       "The wearing surface width (WearingWidth) of the added dead load must be between 0.00 ft and 1000.00 ft; it "
       "is -1.00 ft."},
      {35.0, 1e308,
       "The wearing surface width (WearingWidth) of the added dead load must be between 0.00 ft and 1000.00 ft; it "
       "is 1e+308 ft."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    added.setIncludeWearing(true);
    added.setWearingLoad(c.load);
    added.setWearingWidth(c.width);
    expectRefused(c.message);
    // Not applied, it is only kept.
    added.setIncludeWearing(false);
    EXPECT_EQ(loads().findValueProblem(), "");
  }
  added.setIncludeWearing(true);
  for (const auto& [load, width] : {std::pair{0.0, 0.0}, std::pair{100000.0, 1000.0}}) {
    added.setWearingLoad(load);
    added.setWearingWidth(width);
    EXPECT_EQ(loads().findValueProblem(), "");
  }
  // In SI the pressure is shown in kPa, as the input summary prints it.
  newDocument(SpecKind::LrfdSI);
  loads().getAddedDeadLoad()->setWearingLoad(-1000.0);
  EXPECT_EQ(
      loads().findValueProblem(),
      "The wearing surface load (WearingLoad) of the added dead load must be between 0 kPa and 4788.03 kPa; it "
      "is -47.8803 kPa.");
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

}  // namespace load_comb_test
