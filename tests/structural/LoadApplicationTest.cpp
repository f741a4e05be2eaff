/*
 * Checks how a SplineModel turns the loads active in a document into numbered analysis load cases,
 * and how it sizes the analysis before solving it. A typical test switches loads on in the
 * fixture's document, builds a model, calls applyLoads and reads back two parallel tables. The key
 * table says which kind of load an entry is for, and the number table gives that entry's index
 * among the analysis load cases, or -1 when the key was entered without a case. Separate tables
 * map user sets and tendon sets to case numbers by their slot. The later tests compare the
 * estimated size with what a solve keeps, and expect bad or oversized input to be refused before a
 * case exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "LoadModelFixture.h"
#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Result.h"

namespace {

using Ints = std::vector<int>;

using load_test::errorOf;

}  // namespace

// The using declarations republish inherited members as public, because the setup lambdas in the
// case table are not members of the fixture and could not reach protected ones.
class LoadApplicationTest : public LoadModelTest {
 public:
  // For the rows of case tables.
  using LoadModelTest::loads;
  using LoadModelTest::setCables;
  using LoadModelTest::spans;

 protected:
  // A new document with nothing active, as the fixture starts.
  void freshDocument() {
    // The fresh document may come with loads already switched on, so the vehicles, both load types
    // and the cables are turned off explicitly. A load left active would add keys that the
    // expected tables do not list.
    newDocument(SpecKind::LrfdUS);
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    for (std::size_t i = 0; i < vehicles.size(); ++i) loads().setVehicleActive(static_cast<int>(i), false);
    loads().setLoadTypeActive(0, false);
    loads().setLoadTypeActive(1, false);
    manager_->getAppSettings()->setInfluenceStep(10.0);
    setCables(false);
  }
};

// The unit load needs no switch: key 0 is entered even in a document with nothing active, and its
// case takes number 0, so the numbers of other loads start at 1.
TEST_F(LoadApplicationTest, WithNoActiveLoadTheUnitLoadIsTheOnlyAndFirstCase) {
  auto model = build();
  model->applyLoads();
  EXPECT_EQ(model->getCaseKeys(), Ints{0});
  EXPECT_EQ(model->getCaseNumbers(), Ints{0});
  ASSERT_EQ(model->getAnalysis().getLoadCases().size(), 1u);
  // A case is named by its number written as text. Other tests rely on this when they pass
  // std::to_string(findLoadCase(key)) to getLoadCase.
  EXPECT_EQ(model->getAnalysis().getLoadCases()[0]->getName(), "0");
  EXPECT_EQ(model->findLoadCase(0), 0);
  // A key that was not entered gives -1, the same answer as a key entered without a case.
  EXPECT_EQ(model->findLoadCase(2), -1);
}

// One row of the table below: setup changes a fresh document, and keys and numbers are the
// expected tables, matched position by position.
struct KeyCase {
  const char* name;
  std::function<void(LoadApplicationTest&)> setup;
  Ints keys;
  Ints numbers;
};

// Rows differ in which loads are active, and the comparison is of whole vectors, so a changed
// order fails as much as a missing key.
TEST_F(LoadApplicationTest, KeysFollowTheOrderOfApplication) {
  // Puts a uniform load on the first span, which gives a dead load set something to apply once its
  // self weight is excluded.
  auto placeOnSpan = [](BasicLoadSet& set, LoadApplicationTest& t, const std::string& code) {
    BasicLoad load = load_test::distributedLoad(-1.0, -1.0);
    load.setSpecialCode(code);
    set.insertPlacedBasicLoad({&t.spans[0]}, load, -1);
  };
  const KeyCase cases[] = {
      {"dead load", [](LoadApplicationTest& t) { t.loads().setLoadTypeActive(0, true); }, {0, 2}, {0, 1}},
      {"dead load with prestress: the full dead load first",
       [](LoadApplicationTest& t) {
         // Prestress adds key 1 after key 2, and also keys 8 and 9. With no tendon sets those two
         // get -1, so five keys stand for three cases.
         t.loads().setLoadTypeActive(0, true);
         t.setCables(true);
       },
       {0, 2, 1, 8, 9},
       {0, 1, 2, -1, -1}},
      {"self weight off and no placed load",
       [](LoadApplicationTest& t) {
         t.loads().setLoadTypeActive(0, true);
         // Being active is not enough: a dead load set with neither self weight nor placed loads
         // enters no key at all, unlike the prestress keys, which stay with -1.
         t.loads().getDeadLoadSet()->setIncludeSelfWeight(false);
       },
       {0},
       {0}},
      {"self weight off and one placed load",
       [&](LoadApplicationTest& t) {
         t.loads().setLoadTypeActive(0, true);
         t.loads().getDeadLoadSet()->setIncludeSelfWeight(false);
         placeOnSpan(*t.loads().getDeadLoadSet(), t, "");
       },
       {0, 2},
       {0, 1}},
      {"added dead load with wearing surface",
       [](LoadApplicationTest& t) { t.loads().setLoadTypeActive(1, true); },
       {0, 3},
       {0, 1}},
      {"added dead load without wearing surface or placed loads",
       [](LoadApplicationTest& t) {
         t.loads().setLoadTypeActive(1, true);
         t.loads().getAddedDeadLoad()->setIncludeWearing(false);
       },
       {0},
       {0}},
      {"temperature and creep",
       [](LoadApplicationTest& t) {
         t.loads().setTemperatureActive(true);
         t.loads().setCreepActive(true);
       },
       {0, 4, 5},
       {0, 1, 2}},
      {"everything but live load in order",
       [](LoadApplicationTest& t) {
         t.loads().setLoadTypeActive(0, true);
         t.loads().setLoadTypeActive(1, true);
         t.loads().setTemperatureActive(true);
         t.loads().setCreepActive(true);
       },
       {0, 2, 3, 4, 5},
       {0, 1, 2, 3, 4}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share the fixture's document, so without this reset the loads switched on by one row
    // would still be active in the next.
    freshDocument();
    c.setup(*this);
    auto model = build();
    model->applyLoads();
    EXPECT_EQ(model->getCaseKeys(), c.keys);
    EXPECT_EQ(model->getCaseNumbers(), c.numbers);
    // Entries of -1 have no analysis case behind them, so they are left out of the count. The
    // prestress row {0, 1, 2, -1, -1} gives 3.
    const auto made = std::count_if(c.numbers.begin(), c.numbers.end(), [](int n) { return n >= 0; });
    EXPECT_EQ(model->getAnalysis().getLoadCases().size(), static_cast<std::size_t>(made));
    // Applying again starts from empty tables.
    model->applyLoads();
    // If the tables were appended to instead of cleared, the first row would read {0, 2, 0, 2}
    // here.
    EXPECT_EQ(model->getCaseKeys(), c.keys);
  }
}

TEST_F(LoadApplicationTest, SelfWeightIsAUnitDownwardBodyForceInBothDeadLoadCases) {
  loads().setLoadTypeActive(0, true);
  setCables(true);
  auto model = build();
  model->applyLoads();
  for (int key : {1, 2}) {
    SCOPED_TRACE(key);
    // Goes from key to number to name: findLoadCase gives the index, and its text form is the
    // case's name. A key without a case would look up "-1".
    const FE_LoadCase* loadCase = model->getAnalysis().getLoadCase(std::to_string(model->findLoadCase(key)));
    ASSERT_NE(loadCase, nullptr);
    ASSERT_EQ(loadCase->getNumBodyForces(), 1);
    EXPECT_EQ(loadCase->getBodyForces()[0]->getMagnitude(), 1.0);
    EXPECT_EQ(loadCase->getBodyForces()[0]->getDirection(), (std::vector<double>{0.0, -1.0, 0.0}));
  }
}

TEST_F(LoadApplicationTest, TemperatureAndCreepAreUnitBodyTemperatures) {
  loads().setTemperatureActive(true);
  loads().setCreepActive(true);
  // The document's temperature differs from 1 on purpose: the case must still hold a magnitude of
  // 1, so the 35 does not enter the load case.
  loads().setTemperatureLoad(35.0);
  auto model = build();
  model->applyLoads();
  for (int key : {4, 5}) {
    SCOPED_TRACE(key);
    const FE_LoadCase* loadCase = model->getAnalysis().getLoadCase(std::to_string(model->findLoadCase(key)));
    ASSERT_NE(loadCase, nullptr);
    ASSERT_EQ(loadCase->getNumBodyTemperatures(), 1);
    EXPECT_EQ(loadCase->getBodyTemperatures()[0]->getMagnitude(), 1.0);
    // Both counts are at least zero, so a zero sum proves there are neither body forces nor
    // element loads.
    EXPECT_EQ(loadCase->getNumBodyForces() + loadCase->getNumElementLoads(), 0);
  }
}

TEST_F(LoadApplicationTest, LiveLoadWithoutUnitLoadCasesEntersBothInfluenceKeysWithMinusOne) {
  setLiveLoad(true);
  auto model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
  // An empty frame has no spans, so there is nowhere to place a unit load even though live load is
  // active. Keys 6 and 7 must still be there, so that the table shows live load was asked for.
  model->buildModel(FrameInput{}, sources());
  model->applyLoads();
  EXPECT_EQ(model->getCaseKeys(), (Ints{0, 6, 7}));
  EXPECT_EQ(model->getCaseNumbers(), (Ints{0, -1, -1}));
  EXPECT_TRUE(model->getInfluencePositions().empty());
}

// Sets on a bent (an empty case), on a support only (no case), and on a span.
TEST_F(LoadApplicationTest, UserSetsThatReachNoMemberMakeNoCaseAndTheOthersAreConsecutive) {
  // Three sets show three outcomes: a load on the bent makes a case with no element loads, a set
  // that reaches just a support makes none, and a set that lists a support beside a span makes one
  // through the span.
  std::vector<UserLoadSet*> sets = userSets({"On the bent", "On a support", "On a span"});
  const BasicLoad load = load_test::distributedLoad(-2.0, -2.0);
  sets[0]->insertPlacedBasicLoad({&bent}, load, -1);
  // The null entry in the member list must be passed over like the support beside it.
  sets[1]->insertPlacedBasicLoad({nullptr, &supports[1]}, load, -1);
  sets[2]->insertPlacedBasicLoad({&supports[0], &spans[1]}, load, -1);
  auto model = build(true);
  model->applyLoads();
  EXPECT_EQ(model->getCaseKeys(), (Ints{0, 10, 11}));
  EXPECT_EQ(model->getCaseNumbers(), (Ints{0, 1, 2}));
  // Indexed by set, so the skipped set keeps its slot with -1. Keys and numbers have no such gap:
  // the third set gets key 11 and case 2.
  EXPECT_EQ(model->getUserSetCases(), (Ints{1, -1, 2}));
  ASSERT_EQ(model->getAnalysis().getLoadCases().size(), 3u);
  // A load on a bent's cap adds nothing to its case.
  EXPECT_EQ(model->getAnalysis().getLoadCases()[1]->getNumElementLoads(), 0);
  // Three sets fill slots 0 to 2, so 3 and -1 lie just outside the table and must give -1 instead
  // of reading past it.
  EXPECT_EQ(model->findUserSetCase(3), -1);
  EXPECT_EQ(model->findUserSetCase(-1), -1);
}

TEST_F(LoadApplicationTest, AnInactiveUserSetMakesNoCaseAndGetsMinusOne) {
  std::vector<UserLoadSet*> sets = userSets({"A", "B", "C"});
  for (UserLoadSet* set : sets)
    set->insertPlacedBasicLoad({&spans[0]}, load_test::distributedLoad(-1, -1), -1);
  loads().setUserLoadSetActive(1, false);
  auto model = build();
  model->applyLoads();
  EXPECT_EQ(model->getUserSetCases(), (Ints{1, -1, 2}));
  // Keys count the sets that made a case, not their slots: with B inactive, C is the third set but
  // takes key 11.
  EXPECT_EQ(model->findLoadCase(10), 1);
  EXPECT_EQ(model->findLoadCase(11), 2);
}

TEST_F(LoadApplicationTest, TendonSetsAreAppliedLikeUserSetsOnlyWithPrestress) {
  load_test::FakeTendons tendons;
  BasicLoadSet onSpan, onSupport, onColumn;
  onSpan.insertPlacedBasicLoad({&spans[0]}, load_test::distributedLoad(-1, -1), -1);
  onSupport.insertPlacedBasicLoad({&supports[2]}, load_test::distributedLoad(-1, -1), -1);
  onColumn.insertPlacedBasicLoad({&column}, load_test::distributedLoad(-1, -1), -1);
  // The null slot must keep its place, so that the set on the column is still found at index 3.
  tendons.sets = {&onSpan, nullptr, &onSupport, &onColumn};

  auto without = build(true);
  without->applyLoads();
  // The tendon sets already exist here, but with the cables off they enter no key and make no
  // case.
  EXPECT_EQ(without->getCaseKeys(), Ints{0});
  EXPECT_EQ(without->findTendonSetCase(0), -1);
  const SplineModel::AnalysisSize plain = without->estimateAnalysisSize();

  setCables(true);
  auto model = build(true);
  model->applyLoads();
  // The tendons' stages (losses, design, stress checks) add to what each result point keeps.
  const SplineModel::AnalysisSize prestressed = model->estimateAnalysisSize();
  // With no result points both sides of the size comparisons below would be zero and would prove
  // nothing.
  ASSERT_GT(plain.resultPoints, 0.0);
  EXPECT_EQ(plain.stageBytes, plain.resultPoints * SplineModel::kBytesPerResultPoint);
  // The report's tables of each tendon set at every point: three sets, the empty slot not counted.
  EXPECT_EQ(prestressed.stageBytes,
            prestressed.resultPoints * (SplineModel::kBytesPerResultPoint + SplineModel::kBytesPerPrestressedPoint +
                                        3.0 * SplineModel::kBytesPerTendonSetPoint));
  EXPECT_EQ(model->getCaseKeys(), (Ints{0, 8, 9}));
  EXPECT_EQ(model->getCaseNumbers(), (Ints{0, 1, 2}));
  // The span's set takes case 1 and the column's case 2. The null slot and the set on a support
  // both give -1, and neither uses up a number.
  EXPECT_EQ(model->getTendonSetCases(), (Ints{1, -1, -1, 2}));
  EXPECT_EQ(model->findTendonSetCase(4), -1);
}

// Keys 8 and 9 depend on prestress being on, not on there being tendon sets. With none, the keys
// are entered without cases and the set table is empty.
TEST_F(LoadApplicationTest, WithoutTendonSetsThePrestressKeysAreMinusOne) {
  load_test::FakeTendons none;
  setCables(true);
  auto model = build();
  model->applyLoads();
  EXPECT_EQ(model->getCaseKeys(), (Ints{0, 8, 9}));
  EXPECT_EQ(model->getCaseNumbers(), (Ints{0, -1, -1}));
  EXPECT_TRUE(model->getTendonSetCases().empty());
}

TEST_F(LoadApplicationTest, AnInfluenceStepThatIsNotAPositiveLengthIsRefusedBeforeAnyCase) {
  const double steps[] = {0.0, -10.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
  for (double step : steps) {
    SCOPED_TRACE(step);
    setLiveLoad(true);
    manager_->getAppSettings()->setInfluenceStep(step);
    // The model is built outside errorOf, so the refusal has to come from applyLoads and not from
    // building the frame.
    auto model = build();
    const std::string error = errorOf([&] { model->applyLoads(); });
    EXPECT_NE(error.find("\"InfluenceStep\""), std::string::npos) << error;
    EXPECT_TRUE(model->getAnalysis().getLoadCases().empty());
    // Even key 0 is missing, so the step is checked before the unit load is entered.
    EXPECT_TRUE(model->getCaseKeys().empty());
  }
  // Without live load the step is not used.
  setLiveLoad(false);
  // The loop ends with the step at infinity, so this model is accepted although its document still
  // holds a value that live load would have refused.
  auto model = build();
  EXPECT_EQ(errorOf([&] { model->applyLoads(); }), "");
}

TEST_F(LoadApplicationTest, ResultsBeyondTheStoreLimitAreRefusedNamingWhatDrivesThem) {
  setLiveLoad(true);
  // 200 of span at 1e-7 gives 2e9 unit-load positions, each a case over all the equations.
  manager_->getAppSettings()->setInfluenceStep(1.0e-7);
  auto model = build();
  const std::string error = errorOf([&] { model->applyLoads(); });
  // The message has to name both settings that drive the size: the step sets the number of cases,
  // and the nodes set the number of equations in each.
  EXPECT_NE(error.find("\"InfluenceStep\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"EvenNodes\""), std::string::npos) << error;
  EXPECT_TRUE(model->getAnalysis().getLoadCases().empty());

  // A step of 1 over the same 200 of span needs around 200 positions instead of 2e9, so the same
  // model now fits.
  manager_->getAppSettings()->setInfluenceStep(1.0);
  auto fits = build();
  EXPECT_EQ(errorOf([&] { fits->applyLoads(); }), "");
}

TEST_F(LoadApplicationTest, TheSizeBoundsWhatTheSolveKeepsAndCountsTheResultsAtEveryPoint) {
  setLiveLoad(true);
  FrameInput in = input();
  // 41 result points on each span: their results outweigh the solution of the 60 equations.
  for (SpanInput& span : in.spans) {
    span.resultPoints.clear();
    // Points every 2.5 from 0 to 100, which makes 41 on a span and 82 on the two.
    for (int k = 0; k <= 40; ++k) span.resultPoints.push_back({2.5 * k, 0});
  }
  auto model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
  model->buildModel(in);
  const SplineModel::AnalysisSize size = model->estimateAnalysisSize();
  EXPECT_EQ(size.resultPoints, 82.0);
  model->solve();

  const FE_Analysis& fe = model->getAnalysis();
  const double cases = static_cast<double>(fe.getLoadCases().size());
  const double equations = fe.getNumEquations();
  EXPECT_EQ(size.equations, equations);
  // The number of equations is matched exactly, while the number of cases is an upper bound, so
  // the estimate may count more cases than are made.
  EXPECT_GE(size.cases, cases);
  // Six values per case at each point, and the solution.
  const double results = 82.0 * cases * 6.0 * 8.0;
  // For one case the points keep 82 * 6 * 8 = 3936 bytes, against 60 * 8 = 480 for the solution,
  // so an estimate that left out the results would fall far short.
  const double solution = cases * equations * 8.0;
  EXPECT_GE(size.resultantBytes, results);
  EXPECT_GE(size.solutionBytes, solution);
  const double kept = static_cast<double>(fe.getResult().byteSize());
  EXPECT_GE(kept, results + solution);
  // Together with the check above this brackets the store: results plus solution, at most what is
  // kept, at most the estimate.
  EXPECT_GE(size.totalBytes(), kept);
  // An estimate, not a wild guess: the solve's own part. The later stages' part comes on top.
  EXPECT_LE(size.totalBytes() - size.stageBytes - size.caseBytes, 4.0 * kept);
  EXPECT_EQ(size.stageBytes, 82.0 * SplineModel::kBytesPerResultPoint);
}

TEST_F(LoadApplicationTest, TenThousandEvenResultPointsAreRefusedBeforeAnythingIsSolvedAndNothingChanges) {
  setLiveLoad(true);
  // Takes the result points from the spans themselves, as parallel lists of distances and sides.
  // It reads the spans at the time of the call, so it serves both the refused setting and the
  // ordinary one.
  auto fromDocument = [this] {
    FrameInput in = input();
    for (int s = 0; s < 2; ++s) {
      std::vector<double> distances;
      std::vector<int> sides;
      spans[s].computeResultStations(distances, sides);
      in.spans[static_cast<std::size_t>(s)].resultPoints.clear();
      for (std::size_t k = 0; k < distances.size(); ++k)
        in.spans[static_cast<std::size_t>(s)].resultPoints.push_back({distances[k], sides[k]});
    }
    return in;
  };
  for (Span& span : spans) {
    span.setLength(load_test::kSpan);
    span.setEvenResults(10000);
  }
  auto model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
  model->buildModel(fromDocument(), sources());
  // Taken before the solve, to show afterwards that the refusal left the built frame as it was.
  const int nodes = model->getAnalysis().getNodeCount();
  // About 20,000 points with a result for each of about 60,000 unit-load positions.
  const std::string error = errorOf([&] { model->solve(); });
  for (const char* setting : {"\"EvenResults\"", "\"EvenNodes\"", "\"InfluenceStep\""})
    EXPECT_NE(error.find(setting), std::string::npos) << setting << " in " << error;
  // 10000 even intervals have 10001 ends, so two spans give 2 * 10001 = 20002 points.
  EXPECT_NE(error.find("20002 result points"), std::string::npos) << error;
  // Refused before the first load case: nothing was assembled, solved or kept.
  const FE_Analysis& fe = model->getAnalysis();
  EXPECT_TRUE(fe.getLoadCases().empty());
  EXPECT_EQ(fe.getNumEquations(), 0);
  EXPECT_EQ(fe.getResult().getNumLoadCases(), 0);
  EXPECT_TRUE(model->getCaseKeys().empty());
  EXPECT_EQ(fe.getNodeCount(), nodes);
  // The document keeps what the user set.
  for (const Span& span : spans) EXPECT_EQ(span.getEvenResults(), 10000);
  // The refusal must not make the model fit by quietly coarsening the step.
  EXPECT_EQ(manager_->getAppSettings()->getInfluenceStep(), 10.0);

  // Ordinary settings are solved.
  for (Span& span : spans) span.setEvenResults(10);
  // A new model from the same document solves once the setting is lowered, so the refusal leaves
  // nothing behind that blocks later work.
  auto ordinary = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
  ordinary->buildModel(fromDocument(), sources());
  EXPECT_EQ(errorOf([&] { ordinary->solve(); }), "");
  EXPECT_GT(ordinary->getAnalysis().getResult().getNumLoadCases(), 1);
}

TEST_F(LoadApplicationTest, ADistributedLoadOfNoLengthWithTwoValuesIsRefusedNamingSetAndMember) {
  std::vector<UserLoadSet*> sets = userSets({"Fine", "Deck patch"});
  // Start and end coincide at 0.5, but both values are -1, so the load has one clear value there
  // and this set must not be the one refused.
  sets[0]->insertPlacedBasicLoad({&spans[0]}, load_test::distributedLoad(-1.0, -1.0, 0.5, 0.5), -1);
  // Two different values at one place leave no single value to apply. The support listed first
  // must not be blamed: the message has to name the span.
  sets[1]->insertPlacedBasicLoad({&supports[0], &spans[1]}, load_test::distributedLoad(-1.0, -2.0, 0.5, 0.5),
                                 -1);
  auto model = build();
  const std::string error = errorOf([&] { model->applyLoads(); });
  EXPECT_NE(error.find("\"Deck patch\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"Span 2\""), std::string::npos) << error;
  // The error must be the one written for the user, not one that escapes from the interpolation
  // between the two ends.
  EXPECT_EQ(error.find("Math::interpolate"), std::string::npos) << error;
  // The first set is valid, yet it has no case either: the sets are checked before cases are made.
  EXPECT_TRUE(model->getAnalysis().getLoadCases().empty());

  // The same values at both ends, or a load on no member, are accepted.
  sets[1]->clearPlacedBasicLoads();
  sets[1]->insertPlacedBasicLoad({&supports[0]}, load_test::distributedLoad(-1.0, -2.0, 0.5, 0.5), -1);
  auto accepted = build();
  EXPECT_EQ(errorOf([&] { accepted->applyLoads(); }), "");
  // The load that was refused on a span passes on a support, because it reaches no span and its
  // set makes no case.
  EXPECT_EQ(accepted->getUserSetCases(), (Ints{1, -1}));
}
