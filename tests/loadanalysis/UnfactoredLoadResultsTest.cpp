/*
 * Checks which unfactored results are made for small bridges, in what order, and what they ask of
 * the force providers. A typical test builds a bridge into the document's model, sets the active
 * loads and then lets computeResults() make the member results per load and point, followed by the
 * reactions per load and bent. Reactions come last because they are taken from the member results.
 * The harness's pump records progress steps and can cancel at a chosen query, while its providers
 * record the requests. Finished results are looked up by the addresses of their point or bent and
 * of the active load.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ResultPointBridge.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loadanalysis/UnfactoredReac.h"
#include "support/LoadAnalysisHarness.h"

namespace unfactored_load_results_test {

using load_harness::LoadAnalysisDocument;
using load_harness::ResultProviders;

constexpr const char* kLoadsStep = "Computing Unfactored Loads...";
constexpr const char* kReactionsStep = "Computing Unfactored Reactions...";

// These pairs hold a load's code and its index, in the order LoadType's constructor takes them.
// The index is -1 for the loads here that are not told apart by one.
constexpr std::pair<int, int> kDead{LoadType::kDeadLoad, LoadType::kFinalDeadLoad};
constexpr std::pair<int, int> kAddedDead{LoadType::kAddedDeadLoad, -1};
constexpr std::pair<int, int> kTemperature{LoadType::kTemperature, -1};
constexpr std::pair<int, int> kPrestress{LoadType::kPrestress, -1};

class UnfactoredLoadResultsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the recorded steps and requests start out
  // empty.
  LoadAnalysisDocument doc_;
};

TEST_F(UnfactoredLoadResultsTest, ResultsAreLoadMajorWithOneStepAtTheHeadOfEachLoad) {
  const result_bridge::Bridge bridge = result_bridge::buildBridge(doc_.model(), {40}, {}, 0);
  doc_.loads().setActiveLoads({kDead, kAddedDead, kTemperature});

  // The bridge and the active loads have to be in place before this call, since together they fix
  // the number of results: 40 points times 3 loads is 120.
  UnfactoredLoadResults& results = doc_.computeResults();

  ASSERT_EQ(results.getPointCount(), 40);
  const std::vector<UnfactoredLoad*> members = results.getMemberResults();
  // A fatal check, because the fixed indexes below would run past the end of a shorter vector.
  ASSERT_EQ(members.size(), 120u);
  // Result 83 = 2 * 40 + 3.
  EXPECT_EQ(members[83]->getPoint(), bridge.spanPoints[3]);
  // Compares addresses: a result refers to the manager's own load object, not to an equal one.
  EXPECT_EQ(members[83]->getLoadType(), &doc_.loads().load(2));
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 40; ++j) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      ASSERT_EQ(members[i * 40 + j]->getPoint(), bridge.spanPoints[j]);
      ASSERT_EQ(members[i * 40 + j]->getLoadType(), &doc_.loads().load(i));
    }
  // One step per load, not per point. The reactions report their step even on this bridge, which
  // has no bent.
  EXPECT_EQ(doc_.pump().steps,
            std::vector<std::string>({kLoadsStep, kLoadsStep, kLoadsStep, kReactionsStep}));
  // Every result asked once.
  EXPECT_EQ(doc_.providers().asked().size(), 120u);
}

TEST_F(UnfactoredLoadResultsTest, WithASinglePointEverySecondResultReportsAStep) {
  result_bridge::buildBridge(doc_.model(), {1}, {}, 0);
  // Five loads at one point give five results. With a step at every second result, the steps fall
  // on results 0, 2 and 4.
  doc_.loads().setActiveLoads(
      {kDead, kAddedDead, kTemperature, {LoadType::kCreep, -1}, {LoadType::kUserLoad, 0}});

  doc_.computeResults();

  EXPECT_EQ(doc_.pump().stepsOf(kLoadsStep), 3);
}

TEST_F(UnfactoredLoadResultsTest, BentsAlongTheBridgeGetReactionsAndAbutmentsNone) {
  struct Case {
    const char* name;
    std::vector<int> columnsPerBent;  // negative: an abutment between the spans
    // Indexes into bridge.bents, which counts abutments too: in the second case the bent with
    // columns is number 1, not 0.
    std::vector<int> bentsWithReactions;
  };
  const Case cases[] = {
      {"abutments only", {-1, -1}, {}},
      {"a bent between abutments", {-1, 2, -1}, {1}},
      {"two bents", {2, 3}, {0, 1}},
      {"a bent without columns", {0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A document per case keeps the steps and results of one bridge out of the next one's counts.
    LoadAnalysisDocument doc;
    // There is one span more than there are supports, and each span gets two points. The last
    // argument is the number of points per column.
    const result_bridge::Bridge bridge = result_bridge::buildBridge(
        doc.model(), std::vector<int>(c.columnsPerBent.size() + 1, 2), c.columnsPerBent, 2);
    doc.loads().setActiveLoads({kDead, kAddedDead});

    UnfactoredLoadResults& results = doc.computeResults();

    // The step does not depend on there being bents: the case with abutments only expects it as
    // well.
    EXPECT_EQ(doc.pump().stepsOf(kReactionsStep), 1);
    EXPECT_EQ(doc.pump().steps.back(), kReactionsStep);
    const std::size_t bents = c.bentsWithReactions.size();
    ASSERT_EQ(results.getBentCount(), static_cast<int>(bents));
    const std::vector<UnfactoredReac*> reactions = results.getReactionResults();
    ASSERT_EQ(reactions.size(), 2 * bents);
    for (std::size_t i = 0; i < 2; ++i)
      for (std::size_t j = 0; j < bents; ++j) {
        // Reactions are ordered by load first, like the member results. With two bents, the second
        // load at the second bent is at 1 * 2 + 1 = 3.
        const UnfactoredReac* reaction = reactions[i * bents + j];
        EXPECT_EQ(reaction->getSubstructure(),
                  bridge.bents[static_cast<std::size_t>(c.bentsWithReactions[j])]);
        EXPECT_EQ(reaction->getLoadType(), &doc.loads().load(i));
        // The lookup has to return the very object held in the list, not an equal one.
        EXPECT_EQ(results.findReacResult(reaction->getSubstructure(), &doc.loads().load(i)), reaction);
      }
  }
}

TEST_F(UnfactoredLoadResultsTest, ACancelDuringTheMemberResultsLeavesTheRestAndTheReactionsUndone) {
  const result_bridge::Bridge bridge = result_bridge::buildBridge(doc_.model(), {3, 2}, {2}, 2);
  doc_.loads().setActiveLoads({kDead, kAddedDead});
  // The null point makes this answer hold at any point, and the single number fills the first of
  // the six components. Key 1 is the one the final dead load asks with.
  doc_.providers().setForces(ProviderKind::structuralModel, RequestLoad::dead, 1, nullptr, -5.0);
  // The third result is where the user cancels.
  doc_.pump().cancelAtQuery = 3;

  UnfactoredLoadResults& results = doc_.computeResults();

  // The query comes before the result is computed, so cancelling at the third leaves two requests.
  EXPECT_EQ(doc_.providers().asked().size(), 2u);
  // A load's block has nine results here, five on the spans and four on the columns. The cancel
  // falls inside the first block, so the second load's step is never reached.
  EXPECT_EQ(doc_.pump().steps, std::vector<std::string>({kLoadsStep}));
  EXPECT_TRUE(results.getReactionResults().empty());
  EXPECT_EQ(results.findReacResult(bridge.bents[0], &doc_.loads().load(0)), nullptr);
  std::vector<double> values;
  // The second result was computed before the cancel and keeps its values.
  results.getMemberResults()[1]->getValues(values);
  EXPECT_EQ(values, std::vector<double>({-5.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  // The third result exists but was never computed, so it hands out an empty vector rather than
  // six zeros.
  results.getMemberResults()[2]->getValues(values);
  EXPECT_TRUE(values.empty());
}

TEST_F(UnfactoredLoadResultsTest, ACancelAfterTheLastMemberResultStillMakesNoReactions) {
  result_bridge::buildBridge(doc_.model(), {2, 2}, {2}, 2);
  doc_.loads().setActiveLoads({kDead});
  // One query per member result (two spans of two, two columns of two), then the final one.
  doc_.pump().cancelAtQuery = 9;

  UnfactoredLoadResults& results = doc_.computeResults();

  // Every member result was computed, so this cancel can be told from an earlier one only by the
  // missing reactions and their step.
  EXPECT_EQ(doc_.providers().asked().size(), 8u);
  EXPECT_EQ(doc_.pump().stepsOf(kReactionsStep), 0);
  EXPECT_TRUE(results.getReactionResults().empty());
}

TEST_F(UnfactoredLoadResultsTest, LookupsGoByTheIdentityOfTheActiveLoad) {
  const result_bridge::Bridge bridge = result_bridge::buildBridge(doc_.model(), {3, 2}, {2}, 2);
  doc_.loads().setActiveLoads({kDead, kAddedDead});
  UnfactoredLoadResults& results = doc_.computeResults();
  const LoadType& dead = doc_.loads().load(0);
  // Equal in code and index, yet not the active load.
  const LoadType twin(dead.getLoadTypeID(), dead.getLoadTypeIX());

  UnfactoredLoad* found = results.findLoadResult(bridge.spanPoints[4], &dead);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getPoint(), bridge.spanPoints[4]);
  EXPECT_EQ(found->getLoadType(), &dead);
  // The load manager's lookup and the results' own must lead to the same object.
  EXPECT_EQ(doc_.loads().getUnfactoredLoad(*bridge.spanPoints[4], dead), found);
  EXPECT_EQ(results.findLoadResult(bridge.spanPoints[4], &twin), nullptr);
  EXPECT_EQ(results.findReacResult(bridge.bents[0], &twin), nullptr);
  // A point that is no result point of the model, a copy of one included.
  const BridgePoint copy(*bridge.spanPoints[4]);
  EXPECT_EQ(results.findLoadResult(&copy, &dead), nullptr);
  // A substructure that has no reactions.
  EXPECT_EQ(results.findReacResult(bridge.spans[0], &dead), nullptr);
}

TEST_F(UnfactoredLoadResultsTest, RecomputingALoadTypeAsksAgainForItsFirstLoadOnly) {
  const result_bridge::Bridge bridge = result_bridge::buildBridge(doc_.model(), {2, 2}, {2}, 2);
  doc_.loads().setActiveLoads({kDead, kPrestress, kAddedDead});
  ResultProviders& providers = doc_.providers();
  // A null point again answers for the whole bridge, columns included, and the secondary prestress
  // is requested without a key.
  providers.setForces(ProviderKind::prestressLosses, RequestLoad::secondaryPrestress, ResultProviders::kNoKey,
                      nullptr, 1.0);
  UnfactoredLoadResults& results = doc_.computeResults();
  const LoadType& prestress = doc_.loads().load(1);
  std::vector<double> bottom;
  results.findReacResult(bridge.bents[0], &prestress)->getReactions(ColumnEnd::Bottom, bottom);
  // The bent has two columns, each with 1.0 as its first component, and the reaction adds them up:
  // 2 * 1.0 = 2.0.
  EXPECT_EQ(bottom[0], 2.0);

  struct Case {
    int code;
    std::size_t requests;
  };
  // Dead load at every point; an id without a load; the prestress block (two span points, like
  // every span point, ask three times; the four column points once).
  for (const Case& c : {Case{LoadType::kCreep, 0}, Case{LoadType::kLiveLoad, 0}, Case{-1, 0},
                        Case{LoadType::kDeadLoad, 8}, Case{LoadType::kPrestress, 4 * 3 + 4}}) {
    SCOPED_TRACE(c.code);
    // Without this the count would include the first computation and the cases before.
    providers.clearAsked();
    // Takes a load code, not a load. A code that no active load has is ignored without a request.
    results.recomputeLoadType(c.code);
    EXPECT_EQ(providers.asked().size(), c.requests);
  }

  // The prestress changed: its reactions follow its member results.
  providers.setForces(ProviderKind::prestressLosses, RequestLoad::secondaryPrestress, ResultProviders::kNoKey,
                      nullptr, 4.0);
  // Recomputing the members alone would leave the old 2.0 in the reaction. With 4.0 per column it
  // has to become 2 * 4.0 = 8.0.
  doc_.loads().recomputeUnfactoredPrestress();
  results.findReacResult(bridge.bents[0], &prestress)->getReactions(ColumnEnd::Bottom, bottom);
  EXPECT_EQ(bottom[0], 8.0);
  // Still the three steps of the first computation, one per active load: recomputing reports none.
  EXPECT_EQ(doc_.pump().stepsOf(kLoadsStep), 3);
}

TEST_F(UnfactoredLoadResultsTest, AResultIsMadeForEveryKindOfLoadAndNoneForAnUnknownOne) {
  const result_bridge::Bridge bridge = result_bridge::buildBridge(doc_.model(), {1, 1}, {1}, 1);
  Bent* bent = bridge.bents[0];
  BridgePoint* point = bridge.spanPoints[0];
  struct Case {
    int code;
    const std::type_info* member;
    const std::type_info* reaction;
  };
  // Codes 0 to 6 select a pair of classes, one for the point and one for the bent. Both factories
  // must agree on which codes they know, and they return null for the rest.
  const Case cases[] = {
      {0, &typeid(UnfactLoadDead), &typeid(UnfactReacDead)},
      {1, &typeid(UnfactLoadAddedDL), &typeid(UnfactReacAddedDL)},
      {2, &typeid(UnfactLoadLive), &typeid(UnfactReacLive)},
      {3, &typeid(UnfactLoadPrestress), &typeid(UnfactReacPrestress)},
      {4, &typeid(UnfactLoadUser), &typeid(UnfactReacUser)},
      {5, &typeid(UnfactLoadTemperature), &typeid(UnfactReacTemperatureLoad)},
      {6, &typeid(UnfactLoadCreep), &typeid(UnfactReacCreepLoad)},
      {7, nullptr, nullptr},
      {-1, nullptr, nullptr},
      {42, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The reaction refers to this object by address, so it is declared before the results and
    // outlives them.
    LoadType load(c.code, 0);
    const std::unique_ptr<UnfactoredLoad> member = createUnfactoredLoad(point, &load);
    const std::unique_ptr<UnfactoredReac> reaction = createUnfactoredReac(bent, &load);
    if (c.member == nullptr) {
      EXPECT_EQ(member, nullptr);
      EXPECT_EQ(reaction, nullptr);
      // The checks below dereference both results, which must not happen with null ones.
      continue;
    }
    ASSERT_NE(member, nullptr);
    ASSERT_NE(reaction, nullptr);
    // typeid on the dereferenced object gives its dynamic type and needs an exact match, where a
    // dynamic_cast would also accept a derived class.
    EXPECT_EQ(typeid(*member), *c.member);
    EXPECT_EQ(typeid(*reaction), *c.reaction);
    EXPECT_EQ(member->getPoint(), point);
    EXPECT_EQ(member->getLoadTypeID(), c.code);
    EXPECT_EQ(reaction->getSubstructure(), bent);
    EXPECT_EQ(reaction->getLoadType(), &load);
  }
}

TEST_F(UnfactoredLoadResultsTest, ALoadOfNoKnownKindLeavesEmptyPlacesThatNothingFinds) {
  const result_bridge::Bridge bridge = result_bridge::buildBridge(doc_.model(), {2, 2}, {2}, 2);
  doc_.loads().setActiveLoads({{LoadType::kNoLoad, -1}, kDead});

  UnfactoredLoadResults& results = doc_.computeResults();

  const std::vector<UnfactoredLoad*> members = results.getMemberResults();
  ASSERT_EQ(members.size(), 16u);
  // The unknown load keeps its block of eight null entries, so the dead load still starts at 8 and
  // the load-major index stays valid. Whoever walks the list must expect nulls.
  for (std::size_t j = 0; j < 8; ++j) {
    EXPECT_EQ(members[j], nullptr);
    EXPECT_NE(members[8 + j], nullptr);
  }
  EXPECT_EQ(results.findLoadResult(bridge.spanPoints[0], &doc_.loads().load(0)), nullptr);
  EXPECT_EQ(results.getReactionResults()[0], nullptr);
  EXPECT_NE(results.findReacResult(bridge.bents[0], &doc_.loads().load(1)), nullptr);
  // The dead load's eight results, nothing for the other load.
  EXPECT_EQ(doc_.providers().asked().size(), 8u);
  // The load is active but has no results behind it, so recomputing it must pass over the null
  // entries and ask nothing.
  results.recomputeLoadType(LoadType::kNoLoad);
  EXPECT_EQ(doc_.providers().asked().size(), 8u);
}

// The count the analysis starts its progress with: one step at the head of each load's block,
// one per load case a live search seeks at a point, and one per column case at each end of a
// bent's columns. The reactions' own head step belongs to the analysis' fixed part.
TEST(UnfactoredLoadSteps, TheCountIsWhatTheComputationReports) {
  const std::pair<int, int> live0{LoadType::kLiveLoad, 0};
  const std::pair<int, int> live1{LoadType::kLiveLoad, 1};
  const struct {
    const char* name;
    std::vector<int> pointsPerSpan;
    std::vector<int> columnsPerBent;
    std::vector<std::pair<int, int>> loads;
    // The sizes each bridge should yield, written out by hand so that the expected count does not
    // lean on the code under test. An abutment adds neither column points nor a bent.
    int spanPoints, columnPoints, bents, liveLoads, heads;
  } cases[] = {
      {"no live load", {3, 2}, {2}, {kDead, kAddedDead, kTemperature}, 5, 4, 1, 0, 3},
      {"two vehicles", {3, 2}, {2}, {kDead, live0, kTemperature, live1}, 5, 4, 1, 2, 4},
      {"an abutment between the spans", {3, 2}, {-1}, {kDead, live0}, 5, 0, 0, 1, 2},
      // One result point: the head comes at every second result.
      {"a single point", {1}, {}, {kDead, live0, kTemperature}, 1, 0, 0, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadAnalysisDocument doc;
    result_bridge::buildBridge(doc.model(), c.pointsPerSpan, c.columnsPerBent, 2);
    doc.loads().setActiveLoads(c.loads);
    const int spanCases = static_cast<int>(doc.loads().getLoadCases(MemberKind::span).size());
    const int columnCases = static_cast<int>(doc.loads().getLoadCases(MemberKind::column).size());
    // With no load cases the live load terms below would vanish, and the comparison would cover
    // only the head steps.
    ASSERT_GT(spanCases, 0);
    ASSERT_GT(columnCases, 0);
    // For two vehicles this is 4 + 2 * (5 * spanCases + 4 * columnCases) + 1 * 2 * 2 *
    // columnCases, which makes 4 + 10 * spanCases + 12 * columnCases. The factor 2 in the last
    // term stands for the two column ends.
    const int expected = c.heads + c.liveLoads * (c.spanPoints * spanCases + c.columnPoints * columnCases) +
                         c.bents * c.liveLoads * 2 * columnCases;

    doc.loads().createUnfactoredLoads();
    // The count is taken before anything is computed, because progress needs its total in advance.
    // The run below then has to report just as many steps.
    EXPECT_EQ(doc.loads().countUnfactoredSteps(), expected);
    doc.computeResults();
    EXPECT_EQ(static_cast<int>(doc.pump().steps.size()) - doc.pump().stepsOf(kReactionsStep), expected);
    EXPECT_EQ(doc.pump().stepsOf(kLoadsStep), c.heads);
  }
}

}  // namespace unfactored_load_results_test
