// Combined responses: the named combinations every kind answers, and the span and P-jack responses
// the load manager makes at the result points, with their lists, lookups and extreme values
// against Strength I worked by hand (DC 1.25 / 0.90).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FactoringDocument.h"
#include "loadanalysis/CombTypeResponse.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadType.h"
#include "model/BridgeModelInput.h"
#include "model/PrestressCable.h"
#include "model/Transport6DOF.h"
#include "spec/Specification.h"

namespace combined_response_test {

using factoring_test::FactoringDocument;

constexpr ProviderKind kFE = ProviderKind::structuralModel;
constexpr ProviderKind kLosses = ProviderKind::prestressLosses;
// The prestress results are stored under this key, whereas the dead load results are stored under
// their load type.
constexpr int kNoKey = load_harness::ResultProviders::kNoKey;
constexpr double kTolerance = 1e-9;

// Answers the combination values of each group with the group's code in every output but the
// first two: permanent -400 and -40, live -150 and 60.
class GroupEcho : public CombRespPjack {
 public:
  using CombRespPjack::CombRespPjack;
  // Nothing is computed here: getCombinationValues below makes every number from its group
  // argument alone, so the test needs no document and no analysis.
  void compute() override {}
  void recomputeLoadType(int) override {}
  void getCombinationValues(const LoadComb*, double& minMoment, double& maxMoment, double& minShear,
                            double& maxShear, double& minAxial, int group, int) const override {
    // Groups 0 and 2 are the two that "1/2PERM+LL" mixes, so only they get a minimum that differs
    // from the maximum. The mix gives 0.5 x -400 - 150 = -350 and 0.5 x -40 + 60 = 40.
    minMoment = group == 0 ? -400.0 : group == 2 ? -150.0 : group;
    maxMoment = group == 0 ? -40.0 : group == 2 ? 60.0 : group;
    // These three carry the bare group code, so the outputs of a named combination tell which
    // group it asked for.
    minShear = maxShear = minAxial = group;
  }
};

TEST(CombinedResponse, NamedCombinationsAskForTheirGroups) {
  BridgePoint point;
  const GroupEcho response(point);
  const struct {
    const char* name;
    double minMoment;
    double maxMoment;
    double others;
  } rows[] = {
      {"1/2PERM+LL", -350.0, 40.0, 0.0},  // 0.5 x permanent + live; groups 0 and 2 write 0 + 2
      {"ALL_LOADS", 4, 4, 4},
      {"ALL_LOADS_PRESTRESS", 5, 5, 5},
      {"PERMANENT", -400.0, -40.0, 0},
      {"DL+ADL+PS", 1, 1, 1},
      {"EXTERNAL", 3, 3, 3},
      {"DL", 6, 6, 6},
      {"all_loads", 0, 0, 0},  // names are exact; an unknown one writes zeros
      {"", 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The outputs start at 99 so that one left unwritten is caught, above all for the unknown
    // names, which must write zeros and not merely return.
    double out[5] = {99, 99, 99, 99, 99};
    // A null combination will do here because GroupEcho ignores that argument.
    response.getNamedCombination(nullptr, 2, row.name, out[0], out[1], out[2], out[3], out[4]);
    EXPECT_DOUBLE_EQ(out[0], row.minMoment);
    EXPECT_DOUBLE_EQ(out[1], row.maxMoment);
    // For the mixed combination the remaining outputs are worked out here, half of group 0 plus
    // group 2, and the table's last column is not read.
    const double others = std::string(row.name) == "1/2PERM+LL" ? 0.5 * 0 + 2 : row.others;
    for (int i = 2; i < 5; ++i) EXPECT_DOUBLE_EQ(out[i], others) << i;
  }
  // The base keeps no values: every output reads 0.0.
  double moments[4] = {9, 9, 9, 9};
  response.getMomentValues(nullptr, moments[0], moments[1], moments[2], moments[3], 4, 2);
  for (double value : moments) EXPECT_EQ(value, 0.0);
  EXPECT_EQ(response.findResponse(nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(response.getResponses(4, 2).empty());
}

// Fixture for the tests on factored responses. A test calls make() before anything else, since
// doc_ is empty until then; make() may be called again, and pointers or references taken from the
// earlier document are then dead.
class SpanResponses : public ::testing::Test {
 protected:
  // Dead load only, on two spans with a two-column bent between them whose column point also sits
  // in the superstructure list.
  void make(double torsion, const std::function<void(FactoringDocument&)>& beforeAnalysis = {}) {
    // The old document is destroyed before the next one is built. Assigning the new one directly
    // would keep both alive while the second is constructed.
    doc_.reset();
    doc_ = std::make_unique<FactoringDocument>(
        Specification::kLRFD,
        std::vector<std::pair<int, int>>{{LoadType::kDeadLoad, LoadType::kFinalDeadLoad},
                                         {LoadType::kPrestress, -1}},
        nullptr, std::vector<int>{2});
    // The column point is registered under its own member, not under a span, which is how the
    // tests can tell it from the span points in the same list. This has to come before the
    // analysis.
    column_ = doc_->bridge().columnPoints[0][0];
    doc_->live().model().registerBridgePoints({column_}, column_->getMember(), 0);
    // Of the six values the fourth is the torsion and the last the moment, here 100 kept round so
    // that a factor of 1.25 or 0.90 can be read straight from the result.
    doc_->providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr,
                                SixValues{0, 0, 0, torsion, 0, 100});
    // The moments before and after losses differ (-10 and -8), so a result shows which of the two
    // a load stage has used.
    doc_->providers().setForces(kLosses, RequestLoad::prestressBeforeLosses, kNoKey, nullptr,
                                SixValues{0, 0, 0, 0, 0, -10});
    doc_->providers().setForces(kLosses, RequestLoad::prestressAfterLosses, kNoKey, nullptr,
                                SixValues{0, 0, 0, 0, 0, -8});
    // The hook runs once the model and forces are in place but before the analysis and the
    // factoring, so an added cable or a replaced load case affects both.
    if (beforeAnalysis) beforeAnalysis(*doc_);
    doc_->analyse();
    doc_->loads().factorLoads();
  }
  // Finds the response at the document's own point. Null entries are skipped because column points
  // have none, and the cast throws if the response is of another kind. Factoring again replaces
  // the responses, so fetch the reference anew afterwards.
  CombRespSpanFactored& spanResponse() {
    for (CombRespSpan* response : doc_->loads().getSpanResponses())
      if (response != nullptr && response->getPoint() == doc_->point())
        return dynamic_cast<CombRespSpanFactored&>(*response);
    // An exception is used because the fatal gtest assertions work only in functions that return
    // void.
    throw std::runtime_error("no span response");
  }

  std::unique_ptr<FactoringDocument> doc_;
  // Not owned: it points into the bridge of the current doc_ and is set anew by each make().
  BridgePoint* column_ = nullptr;
};

TEST_F(SpanResponses, EverySpanPointHasOneAndAColumnPointNone) {
  make(30.0);
  const std::vector<BridgePoint*> points = doc_->live().model().getBridgePoints(nullptr, 0);
  const std::vector<CombRespSpan*> responses = doc_->loads().getSpanResponses();
  // The two lists run in parallel, entry i of one belonging to entry i of the other, so the sizes
  // must agree before the loop indexes both.
  ASSERT_EQ(responses.size(), points.size());
  int spans = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const bool onSpan = points[i]->getMember()->getClassName() == "Span";
    EXPECT_EQ(responses[i] != nullptr, onSpan) << i;
    if (responses[i] != nullptr) {
      EXPECT_EQ(responses[i]->getPoint(), points[i]);
    }
    spans += onSpan ? 1 : 0;
  }
  EXPECT_EQ(spans, 6);
  // Without the column point in the list, the loop above would never have met the case of a null
  // response.
  EXPECT_NE(std::find(points.begin(), points.end(), column_), points.end());
}

TEST_F(SpanResponses, WithoutCablesOnlyTheFinalStageIsHeldInListsByLimitState) {
  make(30.0);
  const CombRespSpanFactored& response = spanResponse();
  // The lists at 0 and 1 hold the service combinations of the two earlier stages, which are filled
  // only when the bridge has cables.
  EXPECT_TRUE(response.getList(0).empty());
  EXPECT_TRUE(response.getList(1).empty());
  EXPECT_EQ(response.getLoadStages(0).size(), 1u);
  EXPECT_EQ(response.getLoadStages(0).front()->getLoadStageID(), LoadStage::kFinalStage);
  EXPECT_EQ(response.getCombinationTypes(), (std::vector<int>{0, 1, 2, 3}));

  const LoadComb& service = doc_->combination("SER-I");
  const LoadCase& momentCase = doc_->spanCase(1);
  // A stage that is not held gives null, even though the combination and the load case both exist.
  EXPECT_EQ(response.findResponse(&service, &momentCase, &doc_->stage(LoadStage::kStage1)), nullptr);
  const FactoredResponse* found = response.findResponse(&service, &momentCase, &doc_->stage(2));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->getLoadCase(), &momentCase);
  EXPECT_EQ(&found->getLoadComb(), &service);

  // All of them: service, strength, extreme, fatigue, each one response per case in case order.
  const std::vector<FactoredResponse*> all = response.getResponses(4, 2);
  const std::size_t cases = doc_->loads().getLoadCasesAtPoint(*doc_->point()).size();
  // Type 4 asks for all limit states together, so the count is every combination at the point
  // times every load case.
  EXPECT_EQ(all.size(), doc_->loads().getLoadCombsAtPoint(doc_->point(), 4).size() * cases);
  int lastType = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int type = all[i]->getLoadComb().getLoadCombTypeID();
    EXPECT_GE(type, lastType) << i;
    lastType = type;
    // Cases repeat in the same order within each combination, so the remainder picks the case:
    // with n cases, entry n is the first case of the second combination.
    EXPECT_EQ(&all[i]->getLoadCase(), doc_->loads().getLoadCasesAtPoint(*doc_->point())[i % cases]);
  }
  for (const FactoredResponse* strength : response.getResponses(LoadComb::kStrength, 2))
    EXPECT_EQ(strength->getLoadComb().getLoadCombTypeID(), LoadComb::kStrength);
  // A type that does not exist gives an empty list, not an error.
  EXPECT_TRUE(response.getResponses(7, 2).empty());
  EXPECT_EQ(response.getCombinationResponses(&doc_->combination("STR-I"), 0, 2).size(), cases);
}

TEST_F(SpanResponses, ExtremeValuesComeFromTheCasesThatDriveThem) {
  // Both signs are run because the governing torsion is chosen by size and must keep its sign:
  // 1.25 x -30 = -37.5 governs over 0.90 x -30 = -27.
  for (double torsion : {30.0, -30.0}) {
    SCOPED_TRACE(torsion);
    make(torsion);
    const CombRespSpanFactored& response = spanResponse();
    const LoadComb& strength = doc_->combination("STR-I");
    // MZ+ adds the positive moment (1.25), MZ- resists with it (0.90); the shear cases see no
    // shear and are governed by their blank-signed moment: the minimum.
    double minMoment = 0, maxMoment = 0, minShear = 0, maxShear = 0, minAxial = 0;
    response.getCombinationValues(&strength, minMoment, maxMoment, minShear, maxShear, minAxial, 4, 2);
    EXPECT_NEAR(minMoment, 90.0, kTolerance);
    EXPECT_NEAR(maxMoment, 125.0, kTolerance);
    EXPECT_NEAR(minShear, 0.0, kTolerance);
    EXPECT_NEAR(maxShear, 0.0, kTolerance);
    EXPECT_NEAR(minAxial, 0.0, kTolerance);

    double m[4] = {};
    // Entries 0 and 2 are the least and greatest moment, and must agree with those from
    // getCombinationValues.
    response.getMomentValues(&strength, m[0], m[1], m[2], m[3], 4, 2);
    EXPECT_NEAR(m[0], 90.0, kTolerance);
    EXPECT_NEAR(m[2], 125.0, kTolerance);
    // TX+ and TX-: 1.25 x 30 against 0.90 x 30 (or the other way round for -30); the larger in size
    // governs.
    double v[8] = {};
    response.getShearValues(&strength, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 4, 2);
    EXPECT_NEAR(v[7], 1.25 * torsion, kTolerance);
    EXPECT_NEAR(v[1], 0.90 * 100.0, kTolerance);  // the moment beside the least shear
    // Of the groups, the dead load alone is the whole.
    double dead[5] = {};
    response.getNamedCombination(&strength, 2, "DL", dead[0], dead[1], dead[2], dead[3], dead[4]);
    EXPECT_NEAR(dead[1], 125.0, kTolerance);
    // The document has only dead load and prestress, so the external group has nothing to add.
    response.getNamedCombination(&strength, 2, "EXTERNAL", dead[0], dead[1], dead[2], dead[3], dead[4]);
    EXPECT_EQ(dead[1], 0.0);
  }
}

TEST_F(SpanResponses, WithCablesTheServiceCombinationsAreHeldAtEveryStage) {
  make(0.0, [](FactoringDocument& doc) {
    // A default-constructed cable is enough: its presence brings in the earlier stages, while the
    // prestress moments still come from the values set in make().
    doc.live().model().getModelInput()->insertPrestressCable(std::make_unique<PrestressCable>(), -1);
  });
  const CombRespSpanFactored& response = spanResponse();
  const std::size_t services = doc_->loads().getLoadCombsAtPoint(doc_->point(), 0).size();
  const std::size_t cases = doc_->loads().getLoadCasesAtPoint(*doc_->point()).size();
  EXPECT_EQ(response.getList(0).size(), services);
  EXPECT_EQ(response.getList(1).size(), services);
  // The argument is the combination type: service is held at three stages, strength at the final
  // one only.
  EXPECT_EQ(response.getLoadStages(0).size(), 3u);
  EXPECT_EQ(response.getLoadStages(1).size(), 1u);

  // Service at stage 0, at stage 1, at the final stage, then strength, extreme and fatigue.
  const std::vector<FactoredResponse*> all = response.getResponses(4, 0);
  // Stops the test here if the list is empty, since front() and back() would then be undefined.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front()->getLoadStage().getLoadStageID(), LoadStage::kStage1);
  EXPECT_EQ(all.back()->getLoadComb().getLoadCombTypeID(),
            doc_->loads().getLoadCombsAtPoint(doc_->point(), 4).back()->getLoadCombTypeID());
  int lastRank = 0;
  for (const FactoredResponse* r : all) {
    const int type = r->getLoadComb().getLoadCombTypeID();
    // Turns the expected order into one rising number. Service ranks by its stage, 0 to 2, and the
    // other types come after it: strength, type 1, ranks 3.
    const int rank = type == LoadComb::kService ? r->getLoadStage().getLoadStageID() : 2 + type;
    EXPECT_GE(rank, lastRank);
    lastRank = rank;
  }
  // Asking for the service type alone returns the one stage named, not all three.
  EXPECT_EQ(response.getResponses(0, 1).size(), services * cases);

  // At transfer only the prestress acts, before its losses: -10 in Service I.
  const FactoredResponse* transfer = response.findResponse(&doc_->combination("SER-I"), &doc_->spanCase(5),
                                                           &doc_->stage(LoadStage::kStage1));
  ASSERT_NE(transfer, nullptr);
  EXPECT_EQ(&transfer->getLoadStage(), &doc_->stage(LoadStage::kStage1));
  // The moment comes first in a total, though it is last in the six values given to the provider.
  // The dead load of 100 must not appear here.
  EXPECT_NEAR(transfer->getTotal()[0], -10.0, kTolerance);
}

TEST_F(SpanResponses, OfTwoCasesOfTheSameKindTheLaterOneSupplies) {
  // The first span case becomes a second MZ- case whose dead-load qualifier takes the maximum
  // factor: 1.25 x 100 there, 0.90 x 100 in the original MZ- case that follows it.
  make(0.0, [](FactoringDocument& doc) {
    LoadCase& first = *doc.loads().getLoadCases(MemberKind::span).front();
    // The case is overwritten in place, so pointers to it stay good. The qualifier has to be set
    // after this, because the assignment replaces the whole object.
    first = LoadCase(LoadCase::kMZ, '-', LoadCase::kVY, ' ', -1);
    first.setDLqualifier("MAX");
  });
  double out[5] = {};
  spanResponse().getCombinationValues(&doc_->combination("STR-I"), out[0], out[1], out[2], out[3], out[4], 4,
                                      2);
  // Had the first case supplied the minimum, it would read 1.25 x 100 = 125.
  EXPECT_NEAR(out[0], 90.0, kTolerance);
  // Factoring again replaces the responses, one per span point still.
  doc_->loads().factorLoads();
  int held = 0;
  for (const CombRespSpan* response : doc_->loads().getSpanResponses()) held += response != nullptr ? 1 : 0;
  EXPECT_EQ(held, 6);
}

TEST_F(SpanResponses, PjackResponsesHoldTheServiceStagesAndRefreshTheirPrestress) {
  make(0.0);
  // Relies on make() having already analysed and factored the loads.
  doc_->loads().setUpPjackDesign();
  const std::vector<CombRespPjack*> responses = doc_->loads().getPjackResponses();
  ASSERT_EQ(responses.size(), doc_->live().model().getBridgePoints(nullptr, 0).size());
  // The pointer form of the cast gives null both for a missing response and for one of another
  // kind, so the check that follows covers both.
  auto* pjack = dynamic_cast<CombRespPjackFactored*>(responses[1]);
  ASSERT_NE(pjack, nullptr);
  EXPECT_EQ(pjack->getCombinationTypes(), (std::vector<int>{0}));
  EXPECT_EQ(pjack->getLoadStages(1).size(), 2u);

  const std::size_t services = doc_->loads().getLoadCombsAtPoint(pjack->getPoint(), 0).size();
  const std::size_t cases = doc_->loads().getLoadCasesAtPoint(*pjack->getPoint()).size();
  const std::vector<FactoredResponse*> both = pjack->getResponses(4, 0);
  // Two stages, each with one response for every service combination and case.
  EXPECT_EQ(both.size(), 2 * services * cases);
  for (const FactoredResponse* r : both) EXPECT_EQ(r->getLoadComb().getLoadCombTypeID(), LoadComb::kService);
  EXPECT_EQ(both.front()->getLoadStage().getLoadStageID(), LoadStage::kStage1);
  EXPECT_EQ(both.back()->getLoadStage().getLoadStageID(), LoadStage::kFinalPSStage);
  // The final stage is not among the P-jack stages, so service there is empty.
  EXPECT_TRUE(pjack->getResponses(0, 2).empty());
  EXPECT_EQ(pjack->getResponses(3, 2).size(),
            doc_->loads().getLoadCombsAtPoint(pjack->getPoint(), 3).size() * cases);

  // A P-jack response keeps no moment extremes: the outputs read 0.0.
  double m[4] = {7, 7, 7, 7};
  pjack->getMomentValues(&doc_->combination("SER-I"), m[0], m[1], m[2], m[3], 4, 0);
  for (double value : m) EXPECT_EQ(value, 0.0);

  // Prestress after losses in the final prestress stage: -8, then -20 once the jacking force changed.
  const LoadComb& service = doc_->combination("SER-I");
  const LoadCase& negative = doc_->spanCase(5);
  // This pointer is kept across the recomputation below, which must therefore update the response
  // in place and not replace it.
  const FactoredResponse* finalPS =
      pjack->findResponse(&service, &negative, &doc_->stage(LoadStage::kFinalPSStage));
  ASSERT_NE(finalPS, nullptr);
  EXPECT_NEAR(finalPS->getGroupValues(FactoredResponse::kDeadAddedPrestress)[0], 100.0 - 8.0, kTolerance);
  doc_->providers().setForces(kLosses, RequestLoad::prestressAfterLosses, kNoKey, nullptr,
                              SixValues{0, 0, 0, 0, 0, -20});
  // The order matters: the unfactored prestress is first read again from the provider, and the
  // P-jack responses are then refreshed from it.
  doc_->loads().recomputeUnfactoredPrestress();
  doc_->loads().recomputePjackPrestress();
  EXPECT_NEAR(finalPS->getGroupValues(FactoredResponse::kDeadAddedPrestress)[0], 100.0 - 20.0, kTolerance);
}

TEST(CombTypeResponse, FindsByCaseAndCopiesDeep) {
  FactoringDocument doc(Specification::kLRFD, {{LoadType::kDeadLoad, LoadType::kFinalDeadLoad}});
  doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr,
                            SixValues{0, 0, 0, 0, 0, 1});
  doc.analyse();
  std::vector<std::unique_ptr<FactoredResponse>> responses;
  // Two cases are enough to show that the lookup goes by case and does not just return the first
  // entry.
  for (int index : {1, 5})
    responses.push_back(std::make_unique<FactoredResponse>(*doc.point(), doc.combination("SER-I"),
                                                           doc.spanCase(index), doc.stage(2)));
  // The group takes ownership of the responses, and the local vector must not be used after the
  // move.
  const CombTypeResponse group(doc.combination("SER-I"), std::move(responses), doc.stage(2));
  ASSERT_NE(group.findResponse(&doc.spanCase(5)), nullptr);
  EXPECT_EQ(&group.findResponse(&doc.spanCase(5))->getLoadCase(), &doc.spanCase(5));
  // A column case is not among a span point's cases.
  EXPECT_EQ(group.findResponse(doc.loads().getLoadCases(MemberKind::column).front()), nullptr);
  const CombTypeResponse copy(group);
  std::vector<FactoredResponse*> mine, theirs;
  group.appendResponses(mine);
  copy.appendResponses(theirs);
  ASSERT_EQ(theirs.size(), 2u);
  // Different addresses show that the copy has responses of its own, while both groups still refer
  // to the same load case object.
  EXPECT_NE(theirs[0], mine[0]);
  EXPECT_EQ(&theirs[1]->getLoadCase(), &doc.spanCase(5));
}

}  // namespace combined_response_test
