// Factored loads one by one and the factored response that sums them, against the load factors of
// the design codes worked by hand: AASHTO LRFD Table 3.4.1-1 (Strength I: DC 1.25 / 0.90, DW 1.50
// / 0.65, PS 1.0) and the Standard Specifications' Table 3.22.1A (Group I: gamma 1.3, beta_D 1.0).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FactoringDocument.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadType.h"
#include "model/Transport6DOF.h"
#include "spec/Specification.h"

namespace factored_load_test {

using factoring_test::FactoringDocument;

// Checks how unfactored results at one point become factored loads and how a response sums them. A
// test scripts the forces a provider will answer with, then analyse() builds the combinations,
// stages and unfactored results. A FactoredResponse is then computed for one combination, load
// case and stage, and its loads are compared by value and by label. Order matters: forces scripted
// after analyse() reach a response only once the unfactored results are recomputed, and a load
// shows neither values nor a label until it is computed.
constexpr ProviderKind kFE = ProviderKind::structuralModel;
constexpr ProviderKind kLosses = ProviderKind::prestressLosses;
constexpr int kNoKey = load_harness::ResultProviders::kNoKey;

// Each pair is a load-type code and its index, as the FactoringDocument constructor takes them.
// The tests script dead-load results under this same kFinalDeadLoad key, so the pair and those
// setForces calls belong together.
constexpr std::pair<int, int> kDead{LoadType::kDeadLoad, LoadType::kFinalDeadLoad};
constexpr std::pair<int, int> kAddedDead{LoadType::kAddedDeadLoad, -1};
constexpr std::pair<int, int> kPrestress{LoadType::kPrestress, -1};
constexpr std::pair<int, int> kTemperature{LoadType::kTemperature, -1};
constexpr std::pair<int, int> kCreep{LoadType::kCreep, -1};

// The moment sits in slot 5, the one the load cases read for MZ. The other five slots are zero, so
// a case that also asks for a second component gets 0.0 for it.
SixValues moment(double mz) {
  return SixValues{0.0, 0.0, 0.0, 0.0, 0.0, mz};
}

// The one factored load of the type in a computed response.
const FactoredLoad& loadOf(const FactoredResponse& response, int code) {
  for (const FactoredLoad* load : response.getFactoredLoads(FactoredResponse::kAllLoads))
    if (load->getLoadType().getLoadTypeID() == code) return *load;
  // Throwing keeps the return type a plain reference. GoogleTest reports the exception as a
  // failure of the running test, so callers need no null check.
  throw std::runtime_error("no load of code " + std::to_string(code));
}

// The document must have been analysed first, because analyse() builds the combinations and stages
// looked up here by name and id; either lookup throws if it finds nothing. The caller owns the
// returned response, which is already computed.
std::unique_ptr<FactoredResponse> computed(FactoringDocument& doc, const std::string& combination,
                                           const LoadCase& loadCase, int stage = LoadStage::kFinalStage) {
  auto response = std::make_unique<FactoredResponse>(*doc.point(), doc.combination(combination), loadCase,
                                                     doc.stage(stage));
  response->compute();
  return response;
}

// The choice between the two factors shows in both value and label. A load that acts in the
// direction of the case's sign takes the MAX factor times eta, and one that acts against it takes
// the MIN factor divided by eta. One factor, chosen once for the case, scales all its positions.
TEST(FactoredLoad, LrfdDeadLoadTakesTheFactorTheCaseAndTheSignCallFor) {
  // eta 1.05 in strength: 1.25 x 100 x 1.05 adds, 0.90 x 100 / 1.05 resists.
  constexpr double eta = 1.05;
  FactoringDocument doc(Specification::kLRFD, {kDead});
  doc.loads().setEtaFactors(eta, 1.0, 1.0);
  // One row: a load case with its dead-load qualifier, the six unfactored results u, and what must
  // come out. The expected list has one value per position the case uses, in the order of the
  // positions and not of the slots in u: MZ then VY over {0, 8, 0, 0, 0, 100} gives the factored
  // 100 first, then the factored 8.
  struct Case {
    const char* name;
    LoadCase loadCase;
    std::string qualifier;
    SixValues u;
    std::vector<double> expected;
    const char* label;
  };
  // With eta 1.05 these are 1.25 x 1.05 = 1.3125 and 0.90 / 1.05 = 0.857143. An unfactored 100
  // thus gives 131.25 or 85.714, far enough apart that a wrong choice cannot pass the 1e-9
  // tolerance.
  const double max = 1.25 * eta;
  const double min = 0.90 / eta;
  // The last three rows differ in which position decides. With three positions and a zero first,
  // the second is tested: -100 against '-' adds, giving -131.25 and 6.5625, while +100 resists,
  // giving 85.714 and 4.2857. With only two positions the zero itself decides and counts as
  // adding, so the 100 becomes 131.25 although its own sign is against '-'.
  const Case cases[] = {
      {"MZ+ of a positive moment adds",
       LoadCase(LoadCase::kMZ, '+', LoadCase::kVY, ' ', -1),
       "",
       SixValues{0, 8, 0, 0, 0, 100},
       {max * 100, max * 8},
       "* Eta,  MAX Factor"},
      {"MZ- of a positive moment resists",
       LoadCase(LoadCase::kMZ, '-', LoadCase::kVY, ' ', -1),
       "",
       SixValues{0, 8, 0, 0, 0, 100},
       {min * 100, min * 8},
       "/ Eta,  MIN Factor"},
      {"qualifier MIN whatever the sign",
       LoadCase(LoadCase::kMZ, '+', -1, ' ', -1),
       "MIN",
       moment(100),
       {min * 100},
       "/ Eta,  MIN Factor"},
      {"qualifier MAX whatever the sign",
       LoadCase(LoadCase::kMZ, '-', -1, ' ', -1),
       "MAX",
       moment(100),
       {max * 100},
       "* Eta,  MAX Factor"},
      {"zero counts as adding",
       LoadCase(LoadCase::kMY, '+', -1, ' ', -1),
       "",
       moment(100),
       {0.0},
       "* Eta,  MAX Factor"},
      {"a blank sign never adds",
       LoadCase(LoadCase::kMZ, ' ', -1, ' ', -1),
       "",
       moment(100),
       {min * 100},
       "/ Eta,  MIN Factor"},
      {"three positions, first zero: the second decides",
       LoadCase(LoadCase::kVY, '+', LoadCase::kMZ, '-', LoadCase::kTX),
       "",
       SixValues{0, 0, 0, 5, 0, -100},
       {0.0, max * -100, max * 5},
       "* Eta,  MAX Factor"},
      {"three positions, second resists",
       LoadCase(LoadCase::kVY, '+', LoadCase::kMZ, '-', LoadCase::kTX),
       "",
       SixValues{0, 0, 0, 5, 0, 100},
       {0.0, min * 100, min * 5},
       "/ Eta,  MIN Factor"},
      {"two positions, first zero still decides",
       LoadCase(LoadCase::kVY, '+', LoadCase::kMZ, '-', -1),
       "",
       SixValues{0, 0, 0, 0, 0, 100},
       {0.0, max * 100},
       "* Eta,  MAX Factor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The forces change with each row, so the document must be analysed again before factoring;
    // otherwise the response would read the previous row's results.
    doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr, c.u);
    doc.analyse();
    // The rows are const, so the qualifier is set on a copy of the case.
    LoadCase loadCase = c.loadCase;
    loadCase.setDLqualifier(c.qualifier);
    const auto response = computed(doc, "STR-I", loadCase);
    const FactoredLoad& dead = loadOf(*response, LoadType::kDeadLoad);
    EXPECT_EQ(dead.getLabel(), c.label);
    const std::vector<double> values = dead.getValues();
    // The sizes are asserted before the loop, since a shorter list would make the indexing below
    // run past its end.
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.expected[i], 1e-9) << i;
    // Dead load is the only active load here, so the response's sum must equal that load's values
    // exactly, with no tolerance.
    EXPECT_EQ(response->getTotal(), values);
  }
  // The worked numbers themselves.
  doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr, moment(100));
  doc.analyse();
  EXPECT_NEAR(loadOf(*computed(doc, "STR-I", doc.spanCase(1)), 0).getValues()[0], 131.25, 1e-9);
  EXPECT_NEAR(loadOf(*computed(doc, "STR-I", doc.spanCase(5)), 0).getValues()[0], 85.714285714, 1e-6);
}

TEST(FactoredLoad, LfdLoadsAreMultipliedByGammaAndLabelledWithoutEta) {
  FactoringDocument doc(Specification::kLFD, {kDead, kAddedDead, kPrestress});
  doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr, moment(100));
  doc.providers().setForces(kFE, RequestLoad::addedDead, kNoKey, nullptr, moment(-40));
  doc.providers().setForces(kLosses, RequestLoad::secondaryPrestress, kNoKey, nullptr, moment(30));
  doc.analyse();
  // Group I: 1.3 x 1.0 x 100 whichever way the case drives the moment; the secondary prestress
  // 0.77 x 1.3 x 30.
  for (int index : {1, 5}) {
    SCOPED_TRACE(index);
    const auto response = computed(doc, "GRP-I", doc.spanCase(index));
    const FactoredLoad& dead = loadOf(*response, LoadType::kDeadLoad);
    EXPECT_NEAR(dead.getValues()[0], 130.0, 1e-9);
    EXPECT_EQ(dead.getLabel(), "FLEXURAL Factor");
    EXPECT_NEAR(loadOf(*response, LoadType::kAddedDeadLoad).getValues()[0], -52.0, 1e-9);
    const FactoredLoad& prestress = loadOf(*response, LoadType::kPrestress);
    EXPECT_EQ(prestress.getLabel(), "Secondary");
    EXPECT_NEAR(prestress.getValues()[0], 0.77 * 1.3 * 30.0, 1e-9);
    // The searched text, with its two blanks after the comma, is the part shared by the \"* Eta,
    // MAX\" and \"/ Eta,  MIN\" labels, so this one search covers both forms for every load of the
    // response.
    for (const FactoredLoad* load : response->getFactoredLoads(FactoredResponse::kAllLoads))
      EXPECT_EQ(load->getLabel().find(" Eta,  "), std::string::npos) << load->getLabel();
  }
  // A column-style qualifier names its own factor.
  LoadCase axial(LoadCase::kAX, '-', -1, ' ', -1);
  axial.setDLqualifier("MAX AXIAL");
  EXPECT_EQ(loadOf(*computed(doc, "GRP-I", axial), LoadType::kDeadLoad).getLabel(), "MAX AXIAL Factor");
}

// The three phases are scripted with different moments and the factors are all 1.0, so the value
// that comes out tells which phase was read. The sign then picks the label: -10 and -20 act with
// MZ- and are named MAX, while +30 acts against it and is named MIN.
TEST(FactoredLoad, PrestressIsReadInThePhaseOfTheStage) {
  FactoringDocument doc(Specification::kLRFD, {kPrestress});
  doc.providers().setForces(kLosses, RequestLoad::prestressBeforeLosses, kNoKey, nullptr, moment(-10));
  doc.providers().setForces(kLosses, RequestLoad::prestressAfterLosses, kNoKey, nullptr, moment(-20));
  doc.providers().setForces(kLosses, RequestLoad::secondaryPrestress, kNoKey, nullptr, moment(30));
  doc.analyse();
  // Service I has PS 1.0 both ways and eta 1.0; MZ- is driven, so a negative moment adds.
  const struct {
    int stage;
    double value;
    const char* label;
  } rows[] = {
      {LoadStage::kStage1, -10.0, "* Eta,  MAX Factor, Before Losses"},
      {LoadStage::kFinalPSStage, -20.0, "* Eta,  MAX Factor, After Losses"},
      {LoadStage::kFinalStage, 30.0, "/ Eta,  MIN Factor, Secondary"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    LoadStage stage("stage", row.stage);
    FactoredResponse response(*doc.point(), doc.combination("SER-I"), doc.spanCase(5), stage);
    response.compute();
    // The cast checks that prestress is made as its own kind of load. On a pointer a failed cast
    // gives null, which the assertion catches before the pointer is used.
    const auto* prestress = dynamic_cast<const FactLoadPrestress*>(&loadOf(response, LoadType::kPrestress));
    ASSERT_NE(prestress, nullptr);
    EXPECT_EQ(prestress->getLabel(), row.label);
    EXPECT_NEAR(prestress->getValues()[0], row.value, 1e-12);
  }
}

TEST(FactoredLoad, TemperatureTakesTheExtremeOfBothTemperaturesAndAlwaysNamesMin) {
  FactoringDocument doc(Specification::kLRFD, {kTemperature});
  // The factors are set before analyse() builds the combinations. They are far apart, so the value
  // shows which one was applied: 1.2 x 70 = 84 against 0.5 x 70 = 35. setFactor changes only rows
  // whose three keys all match and reports nothing if no row does.
  doc.setFactor("STR-I", "TU", "MAX", "", 1.2);
  doc.setFactor("STR-I", "TU", "MIN", "", 0.5);
  // The first temperature 35, the second -35: r = -1. A unit change gives 2, so u = 70.
  doc.providers().setForces(kFE, RequestLoad::temperature, -1, nullptr, moment(2.0));
  doc.analyse();
  const double u = 70.0;
  const auto adds = computed(doc, "STR-I", doc.spanCase(1));
  const auto resists = computed(doc, "STR-I", doc.spanCase(5));
  // The two temperatures give +70 and -70. MZ+ takes the first and MZ- the second, so the results
  // are 84 and -84: both carry the 1.2, while both labels name MIN.
  EXPECT_NEAR(loadOf(*adds, LoadType::kTemperature).getValues()[0], 1.2 * u, 1e-9);
  EXPECT_EQ(loadOf(*adds, LoadType::kTemperature).getLabel(), "* Eta,  MIN Factor");
  EXPECT_NEAR(loadOf(*resists, LoadType::kTemperature).getValues()[0], -1.2 * u, 1e-9);
  EXPECT_EQ(loadOf(*resists, LoadType::kTemperature).getLabel(), "/ Eta,  MIN Factor");

  // Without a first temperature the second scales nothing: the plain factors, never a NaN, and
  // the factoring says so once.
  doc.loads().setTemperatureLoad(0.0);
  doc.providers().setForces(kFE, RequestLoad::temperature, -1, nullptr, moment(2.0));
  doc.analyse();
  doc.loads().setTemperatureLoad(0.0);
  const auto none = computed(doc, "STR-I", doc.spanCase(5));
  const double value = loadOf(*none, LoadType::kTemperature).getValues()[0];
  EXPECT_TRUE(std::isfinite(value));
  // Messages left from the earlier steps are cleared, so that the count below covers this one
  // factorLoads() call.
  doc.live().pump().messages.clear();
  doc.loads().factorLoads();
  int said = 0;
  for (const std::string& message : doc.live().pump().messages)
    said += message.find("second temperature") != std::string::npos ? 1 : 0;
  EXPECT_EQ(said, 1);
}

// The stage's list of load types both filters and orders a response's loads. The test goes on to
// the group sums and to what copying, assigning and refactoring one kind leave behind.
TEST(FactoredResponse, TheStageChoosesAndOrdersTheLoads) {
  FactoringDocument doc(Specification::kLRFD, {kDead, kAddedDead, kCreep});
  doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr, moment(100));
  doc.providers().setForces(kFE, RequestLoad::addedDead, kNoKey, nullptr, moment(20));
  doc.providers().setForces(kFE, RequestLoad::creep, -1, nullptr, moment(3));
  doc.analyse();
  const std::list<LoadType*> active = doc.loads().getActiveLoadTypes();
  // A std::list has no indexing, so the types are put in a vector to be rearranged by position: 0
  // is dead, 1 added dead and 2 creep, as the order checked below confirms.
  std::vector<LoadType*> loads(active.begin(), active.end());
  const LoadComb& service = doc.combination("SER-I");

  LoadStage reversed("reversed", LoadStage::kFinalStage);
  reversed.setLoadTypeLimits({loads[2], loads[0], loads[1]});
  FactoredResponse ordered(*doc.point(), service, doc.spanCase(1), reversed);
  ordered.compute();
  std::vector<int> codes;
  for (const FactoredLoad* load : ordered.getFactoredLoads(FactoredResponse::kAllLoads))
    codes.push_back(load->getLoadType().getLoadTypeID());
  EXPECT_EQ(codes, (std::vector<int>{LoadType::kCreep, LoadType::kDeadLoad, LoadType::kAddedDeadLoad}));

  // Group sums: all but creep is all less creep; a group without loads is zeros, not empty.
  const std::vector<double> all = ordered.getGroupValues(FactoredResponse::kAllLoads);
  const std::vector<double> noCreep = ordered.getGroupValues(FactoredResponse::kAllButCreep);
  const std::vector<double> creep = loadOf(ordered, LoadType::kCreep).getValues();
  ASSERT_EQ(all.size(), 2u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i] - noCreep[i], creep[i], 1e-12);
  EXPECT_NEAR(ordered.getGroupValues(FactoredResponse::kDead)[0], 100.0, 1e-12);
  EXPECT_NEAR(ordered.getGroupValues(FactoredResponse::kDeadAddedPrestress)[0], 120.0, 1e-12);
  EXPECT_EQ(ordered.getGroupValues(FactoredResponse::kLive), (std::vector<double>{0.0, 0.0}));

  // A stage that admits nothing of the combination: no loads, an empty total for every group.
  LoadType stranger(LoadType::kUserLoad, 7);
  LoadStage foreign("foreign", LoadStage::kFinalStage);
  foreign.setLoadTypeLimits({&stranger});
  FactoredResponse empty(*doc.point(), service, doc.spanCase(1), foreign);
  empty.compute();
  EXPECT_TRUE(empty.getFactoredLoads(FactoredResponse::kAllLoads).empty());
  for (int group = 0; group <= 6; ++group) EXPECT_TRUE(empty.getGroupValues(group).empty()) << group;

  // Regrouping the live loads of a response without any rebuilds the total only.
  const std::vector<double> before = ordered.getTotal();
  ordered.recomputeLoadType(LoadType::kLiveLoad);
  EXPECT_EQ(ordered.getTotal(), before);

  // A copy keeps the total and the kinds of its loads, uncomputed.
  const FactoredResponse copy(ordered);
  EXPECT_EQ(copy.getTotal(), before);
  ASSERT_EQ(copy.getFactoredLoads(FactoredResponse::kAllLoads).size(), 3u);
  for (const FactoredLoad* load : copy.getFactoredLoads(FactoredResponse::kAllLoads))
    EXPECT_TRUE(load->getValues().empty());

  // The groups and a kind factored again find the loads of a copy, and of a response assigned
  // another's in place of its own (here in another order), by their kinds.
  FactoredResponse assigned(*doc.point(), service, doc.spanCase(1), doc.stage(LoadStage::kFinalStage));
  // It is computed in the document's own stage first, so the assignment has existing loads and an
  // existing total to replace.
  assigned.compute();
  assigned = ordered;
  auto kinds = [](const FactoredResponse& response, int group) {
    std::vector<int> out;
    for (const FactoredLoad* load : response.getFactoredLoads(group))
      out.push_back(load->getLoadType().getLoadTypeID());
    return out;
  };
  // The cast gives both list elements the same pointer type. Without it, a pointer to const and
  // one to non-const would stop the list's type from being deduced.
  for (const FactoredResponse* response : {&copy, static_cast<const FactoredResponse*>(&assigned)})
    for (int group = 0; group <= 6; ++group)
      EXPECT_EQ(kinds(*response, group), kinds(ordered, group)) << group;
  // Only the dead load is factored again. Its values must match those of the source, while creep
  // stays empty, which shows that the other kinds are left alone.
  assigned.recomputeLoadType(LoadType::kDeadLoad);
  EXPECT_EQ(loadOf(assigned, LoadType::kDeadLoad).getValues(),
            loadOf(ordered, LoadType::kDeadLoad).getValues());
  EXPECT_TRUE(loadOf(assigned, LoadType::kCreep).getValues().empty());
}

// Factored loads read the stored unfactored results, not the providers, so a changed result takes
// two steps: recompute the type in the unfactored loads, then in the response.
TEST(FactoredResponse, AChangedLoadTypeIsFactoredAgainAloneAndAMissingResultReadsAsZeros) {
  FactoringDocument doc(Specification::kLRFD, {kDead, kPrestress});
  doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr, moment(100));
  doc.providers().setForces(kLosses, RequestLoad::secondaryPrestress, kNoKey, nullptr, moment(10));
  doc.analyse();
  FactoredResponse response(*doc.point(), doc.combination("SER-I"), doc.spanCase(1), doc.stage(2));
  response.compute();
  EXPECT_NEAR(response.getTotal()[0], 110.0, 1e-12);
  doc.providers().setForces(kLosses, RequestLoad::secondaryPrestress, kNoKey, nullptr, moment(50));
  doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr, moment(500));
  doc.loads().getUnfactoredLoads()->recomputeLoadType(LoadType::kPrestress);
  doc.loads().getUnfactoredLoads()->recomputeLoadType(LoadType::kDeadLoad);
  // Both unfactored results have changed by now, but only prestress is factored again. The total
  // is therefore the old 100 plus the new 50, not 500 + 50.
  response.recomputeLoadType(LoadType::kPrestress);
  EXPECT_NEAR(response.getTotal()[0], 150.0, 1e-12);

  // Results of a cancelled run are missing: the loads show zeros and their labels.
  doc.loads().createUnfactoredLoads();
  FactoredResponse cancelled(*doc.point(), doc.combination("SER-I"), doc.spanCase(1), doc.stage(2));
  cancelled.compute();
  EXPECT_EQ(cancelled.getTotal(), (std::vector<double>{0.0, 0.0}));
  // A zero counts as adding, so a load without results still takes the MAX label.
  EXPECT_EQ(loadOf(cancelled, LoadType::kDeadLoad).getLabel(), "* Eta,  MAX Factor");
}

// The label is made from what the factoring chose; a load not yet computed has none. Without
// results the values are zeros, which add to either extreme.
TEST(FactoredLoad, LabelsTellHowEachKindWasFactored) {
  struct Case {
    int spec;
    const char* combination;
    int code;
    int stage;
    const char* label;
  };
  const Case cases[] = {
      {Specification::kLRFD, "STR-I", LoadType::kUserLoad, LoadStage::kFinalStage, "* Eta,  MAX Factor"},
      {Specification::kLFD, "GRP-I", LoadType::kUserLoad, LoadStage::kFinalStage, "Standard Factoring"},
      {Specification::kLRFD, "SER-I", LoadType::kPrestress, LoadStage::kStage1,
       "* Eta,  MAX Factor, Before Losses"},
      {Specification::kLRFD, "STR-I", LoadType::kPrestress, LoadStage::kFinalStage,
       "* Eta,  MAX Factor, Secondary"},
      {Specification::kLFD, "GRP-I", LoadType::kPrestress, LoadStage::kFinalPSStage, "After Losses"},
      {Specification::kLFD, "GRP-I", LoadType::kCreep, LoadStage::kFinalStage, "FLEXURAL Factor"},
  };
  // Each load is made directly by createFactoredLoad, so its type need not be among the document's
  // active loads: user load and creep are not. No forces are scripted, so only the specification,
  // kind and stage shape the label.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FactoringDocument doc(c.spec, {kDead, kPrestress});
    doc.analyse();
    LoadType load(c.code, 0);
    const auto made = createFactoredLoad(*doc.point(), doc.combination(c.combination), doc.spanCase(1),
                                         doc.stage(c.stage), load);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getLabel(), "");
    made->compute();
    EXPECT_EQ(made->getLabel(), c.label);
  }
}

// The loop runs past both ends of the range: codes 0 to 6 must give a load, while -1, 7 and 8 give
// null rather than throwing. A caller with an arbitrary code must therefore test the result before
// using it.
TEST(FactoredLoad, OnlyTheSevenLoadTypesHaveAFactoredKind) {
  FactoringDocument doc(Specification::kLRFD, {kDead});
  doc.analyse();
  const LoadComb& combination = doc.combination("STR-I");
  for (int code = -1; code <= 8; ++code) {
    SCOPED_TRACE(code);
    LoadType load(code, 0);
    const auto made = createFactoredLoad(*doc.point(), combination, doc.spanCase(1), doc.stage(2), load);
    EXPECT_EQ(made != nullptr, code >= 0 && code <= 6);
  }
}

}  // namespace factored_load_test
