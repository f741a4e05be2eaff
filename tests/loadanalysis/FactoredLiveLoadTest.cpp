// Live loads factored as vehicle groups: the lanes shared out among the vehicles, the factors of
// AASHTO LRFD Table 3.4.1-1 (LL + IM 1.75 in Strength I, the permit vehicle 1.35 in Strength II)
// and of the Standard Specifications' Table 3.22.1A (Group I: 1.3 x 1.67), on the envelopes the
// moving-load engine finds on the influence lines of the middle of a simple 100 ft span.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FactoringDocument.h"
#include "loadanalysis/FLgroupLL.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadType.h"
#include "model/Transport6DOF.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"

namespace factored_live_load_test {

using factoring_test::FactoringDocument;
using factoring_test::kKip;

constexpr ProviderKind kFE = ProviderKind::structuralModel;
constexpr int kNoKey = load_harness::ResultProviders::kNoKey;
constexpr double kRelative = 1e-9;
// The engine's placements on a piecewise-linear line against the hand result.
constexpr double kEnvelope = 1e-6;

constexpr int kMZplus = 1;
constexpr int kVYplus = 2;
constexpr int kTXplus = 0;
constexpr int kMZminus = 5;

// The middle of a simple span of 100 ft: moment and torsion lines peak at 25 ft there, the shear
// line jumps from -0.5 to +0.5. The point is the bridge's second result point.
void scriptMidSpanLines(FactoringDocument& doc) {
  std::vector<double> positions;
  for (int x = 0; x <= 100; ++x) {
    positions.push_back(x);
    if (x == 50) positions.push_back(50.0 + 1e-7);
  }
  std::vector<std::vector<double>> lines(6, std::vector<double>(positions.size(), 0.0));
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double x = positions[i];
    const bool ahead = i > 50;
    const double triangle = ahead ? (100.0 - x) / 2.0 : x / 2.0;
    lines[LoadCase::kVY][i] = ahead ? 1.0 - x / 100.0 : -x / 100.0;
    lines[LoadCase::kTX][i] = triangle;
    lines[LoadCase::kMZ][i] = triangle;
  }
  doc.live().setLines(doc.point(), positions, lines);
}

std::pair<int, int> vehicle(int index) {
  return {LoadType::kLiveLoad, index};
}

// Truck and lane of the vehicle's envelope at every position of the case, with the allowance.
std::vector<double> envelopeOf(FactoringDocument& doc, const LoadType& load, const LoadCase& loadCase,
                               const BridgePoint* point = nullptr) {
  const auto* live = dynamic_cast<const UnfactLoadLive*>(
      doc.loads().getUnfactoredLoad(point != nullptr ? *point : *doc.point(), load));
  if (live == nullptr) throw std::runtime_error("no live result");
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  live->getEnvelope(loadCase, true, trucks, lanes);
  std::vector<double> totals;
  for (std::size_t i = 0; i < trucks.size() && i < lanes.size(); ++i)
    totals.push_back(trucks[i].value + lanes[i].value);
  return totals;
}

const FactLoadLive& liveOf(const FactoredResponse& response, int index) {
  for (const FactoredLoad* load : response.getFactoredLoads(FactoredResponse::kLive))
    if (load->getLoadType().getLoadTypeIX() == index) return dynamic_cast<const FactLoadLive&>(*load);
  throw std::runtime_error("no vehicle " + std::to_string(index));
}

void analyseWithLoads(FactoringDocument& doc, double dead, double addedDead) {
  // A positive dead-load moment: negative moments are "M-", not "Mc".
  doc.providers().setForces(kFE, RequestLoad::unit, kNoKey, nullptr, SixValues{0, 0, 0, 0, 0, 1.0});
  doc.providers().setForces(kFE, RequestLoad::dead, LoadType::kFinalDeadLoad, nullptr,
                            SixValues{0, 0, 0, 0, 0, dead});
  doc.providers().setForces(kFE, RequestLoad::addedDead, kNoKey, nullptr,
                            SixValues{0, 0, 0, 0, 0, addedDead});
  doc.analyse();
}

TEST(LaneShares, PermitVehiclesAreServedFirstOneLaneEach) {
  const struct {
    double lanes;
    std::size_t vehicles;
    std::vector<double> shares;
  } rows[] = {
      {2.0, 1, {2.0}},      {2.5, 4, {1.0, 1.0, 0.5, 0.0}}, {0.8, 2, {0.8, 0.0}},
      {3.0, 2, {1.0, 2.0}}, {1.0, 2, {1.0, 0.0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.lanes) + " lanes, " + std::to_string(row.vehicles) + " vehicles");
    EXPECT_EQ(shareLanes(row.lanes, row.vehicles), row.shares);
  }
}

TEST(FactoredLiveLoad, OneDesignVehicleOnTwoLanesInStrengthI) {
  FactoringDocument doc(
      Specification::kLRFD,
      {{LoadType::kDeadLoad, LoadType::kFinalDeadLoad}, {LoadType::kAddedDeadLoad, -1}, vehicle(0)},
      scriptMidSpanLines);
  ASSERT_EQ(doc.live().vehicle(0).getName(), "LRFD Design Vehicle");
  doc.setLanes({{{}, 2.0}});
  analyseWithLoads(doc, 1000.0 * kKip, 200.0 * kKip);

  // 1.33 x (32 x 25 + 32 x 18 + 8 x 18) + 0.64 x 100 x 25 / 2 = 2821.6 kip-ft.
  const LoadType& design = doc.loads().load(2);
  const std::vector<double> m = envelopeOf(doc, design, doc.spanCase(kMZplus));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_NEAR(m[0], 2821.6 * kKip, kEnvelope * 2821.6 * kKip);

  FactoredResponse response(*doc.point(), doc.combination("STR-I"), doc.spanCase(kMZplus), doc.stage(2));
  response.compute();
  const FactLoadLive& live = liveOf(response, 0);
  EXPECT_NEAR(live.getValues()[0], 1.75 * 2.0 * m[0], kRelative * std::fabs(m[0]));
  EXPECT_NEAR(live.getValues()[0], 9875.6 * kKip, kEnvelope * 9875.6 * kKip);
  EXPECT_EQ(live.getLabel(), "* Eta,  2.000/2.000 lanes");
  EXPECT_EQ(live.getDirection(), "*");
  // DC 1.25 x 1000 and DW 1.50 x 200 beside it.
  EXPECT_NEAR(response.getTotal()[0], 11425.6 * kKip, kEnvelope * 11425.6 * kKip);
  EXPECT_NEAR(response.getGroupValues(FactoredResponse::kLive)[0], live.getValues()[0], 1e-9);
}

TEST(FactoredLiveLoad, TheMomentBesideTheExtremeShearCarriesItsLiveLoadOnItsOwnLanes) {
  FactoringDocument doc(Specification::kLRFD, {vehicle(0)}, scriptMidSpanLines);
  doc.setLanes({{{"V"}, 1.5}, {{"M+", "M-", "Mc"}, 2.0}});
  analyseWithLoads(doc, 0.0, 0.0);
  const LoadCase& shear = doc.spanCase(kVYplus);  // VY+, MZ, TX
  const std::vector<double> m = envelopeOf(doc, doc.loads().load(0), shear);
  ASSERT_EQ(m.size(), 3u);
  ASSERT_GT(m[0], 0.0);
  ASSERT_NE(m[1], 0.0);

  FactoredResponse response(*doc.point(), doc.combination("STR-I"), shear, doc.stage(2));
  response.compute();
  const FactLoadLive& live = liveOf(response, 0);
  const std::vector<double> values = live.getValues();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 1.75 * 1.5 * m[0], kRelative * std::fabs(m[0]));
  EXPECT_NEAR(values[1], 1.75 * 2.0 * m[1], kRelative * std::fabs(m[1]));
  EXPECT_NEAR(values[2], 1.75 * 1.5 * m[2], kRelative * (1.0 + std::fabs(m[2])));
  EXPECT_EQ(live.getLabel(), "* Eta,  1.500/2.000 lanes");
}

TEST(FactoredLiveLoad, ResponsesAtOnePointShareTheLayoutsAnswersByForceKindOnly) {
  // Shear on 1.5 lanes, moments on 2.0: responses of both cases factored with one store of the
  // layout's answers equal those factored alone, whichever comes first. A store made for another
  // point is not read.
  FactoringDocument doc(Specification::kLRFD, {vehicle(0)}, scriptMidSpanLines);
  doc.setLanes({{{"V"}, 1.5}, {{"M+", "M-", "Mc"}, 2.0}});
  analyseWithLoads(doc, 0.0, 0.0);
  const LoadCase& shear = doc.spanCase(kVYplus);
  const LoadCase& moment = doc.spanCase(kMZplus);
  const auto alone = [&](const LoadCase& loadCase) {
    FactoredResponse response(*doc.point(), doc.combination("STR-I"), loadCase, doc.stage(2));
    response.compute();
    return response.getTotal();
  };
  const std::vector<double> shearAlone = alone(shear);
  const std::vector<double> momentAlone = alone(moment);
  ASSERT_FALSE(shearAlone.empty());
  ASSERT_FALSE(momentAlone.empty());
  for (const bool shearFirst : {true, false}) {
    SCOPED_TRACE(shearFirst ? "shear first" : "moment first");
    PointLaneCounts counts;
    counts.point = doc.point();
    std::vector<double> shearShared;
    std::vector<double> momentShared;
    for (int k = 0; k < 2; ++k) {
      const bool isShear = (k == 0) == shearFirst;
      FactoredResponse response(*doc.point(), doc.combination("STR-I"), isShear ? shear : moment, doc.stage(2));
      response.compute(&counts);
      (isShear ? shearShared : momentShared) = response.getTotal();
    }
    EXPECT_EQ(shearShared, shearAlone);
    EXPECT_EQ(momentShared, momentAlone);
  }
  PointLaneCounts elsewhere;
  BridgePoint* other = nullptr;
  elsewhere.point = other;
  elsewhere.kinds[{LoadCase::kMZ, '+'}] = "M+";
  elsewhere.lanes[{"DESIGN", "M+"}] = 7.0;
  FactoredResponse response(*doc.point(), doc.combination("STR-I"), moment, doc.stage(2));
  response.compute(&elsewhere);
  EXPECT_EQ(response.getTotal(), momentAlone);
}

TEST(FactoredLiveLoad, VehiclesAreOrderedByCategoryAndEachKeepsItsOwnFactor) {
  // Listed design, permit, fatigue; served permit, design, fatigue on 2.5 lanes.
  FactoringDocument doc(Specification::kLRFD, {vehicle(0), vehicle(1), vehicle(2)}, scriptMidSpanLines);
  ASSERT_EQ(doc.live().vehicle(1).getName(), "LRFD Permit Vehicle");
  ASSERT_EQ(doc.live().vehicle(2).getName(), "LRFD Fatigue Vehicle");
  doc.setLanes({{{}, 2.5}});
  analyseWithLoads(doc, 0.0, 0.0);
  const LoadCase& moment = doc.spanCase(kMZplus);

  std::vector<std::unique_ptr<FactoredLoad>> loads;
  std::vector<FactoredLoad*> pointers;
  for (std::size_t i = 0; i < 3; ++i) {
    loads.push_back(createFactoredLoad(*doc.point(), doc.combination("STR-II"), moment, doc.stage(2),
                                       doc.loads().load(i)));
    pointers.push_back(loads.back().get());
  }
  const FLgroupLL group(*doc.point(), doc.combination("STR-II"), moment, pointers);
  EXPECT_EQ(group.getOrderedLoads(), (std::vector<FactoredLoad*>{pointers[1], pointers[0], pointers[2]}));
  EXPECT_EQ(group.getShares(), (std::vector<double>{1.0, 1.0, 0.5}));
  EXPECT_DOUBLE_EQ(group.getNumberOfLanes(), 2.5);

  // The permit vehicle's own row in Strength II: 1.35 x one lane.
  const std::vector<double> permit = envelopeOf(doc, doc.loads().load(1), moment);
  EXPECT_NEAR(pointers[1]->getValues()[0], 1.35 * 1.0 * permit[0], kRelative * permit[0]);
  EXPECT_EQ(pointers[1]->getLabel(), "* Eta,  1.000/2.500 lanes");
  EXPECT_EQ(pointers[2]->getLabel(), "* Eta,  0.500/2.500 lanes");

  // Strength I takes the design vehicle alone (the others have no factor there): all 2.5 lanes.
  FactoredResponse response(*doc.point(), doc.combination("STR-I"), moment, doc.stage(2));
  response.compute();
  const std::vector<double> design = envelopeOf(doc, doc.loads().load(0), moment);
  EXPECT_EQ(response.getFactoredLoads(FactoredResponse::kLive).size(), 1u);
  EXPECT_NEAR(liveOf(response, 0).getValues()[0], 1.75 * 2.5 * design[0], kRelative * design[0]);
}

TEST(FactoredLiveLoad, AGroupThatAddsNothingDoesNotContribute) {
  FactoringDocument doc(Specification::kLRFD, {vehicle(0)}, scriptMidSpanLines);
  doc.setLanes({{{}, 2.0}});
  analyseWithLoads(doc, 0.0, 0.0);
  // The least moment of a line without a negative part, and a point without lines: sums of 0.0.
  const struct {
    const char* name;
    const BridgePoint* point;
    int loadCase;
  } rows[] = {
      {"MZ- on a positive line", doc.point(), kMZminus},
      {"a point without lines", doc.bridge().spanPoints[0], kMZplus},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FactoredResponse response(*row.point, doc.combination("STR-I"), doc.spanCase(row.loadCase), doc.stage(2));
    response.compute();
    const FactLoadLive& live = liveOf(response, 0);
    EXPECT_EQ(live.getLabel(), "LL did not contribute");
    EXPECT_EQ(live.getValues(), (std::vector<double>{0.0, 0.0}));
  }
}

TEST(FactoredLiveLoad, LfdGroupIMultipliesGammaAndBetaByTheEnvelopeAndTheLanes) {
  FactoringDocument doc(Specification::kLFD, {vehicle(0)}, scriptMidSpanLines);
  ASSERT_EQ(doc.live().vehicle(0).getName(), "LFD Design Vehicle");
  doc.setLanes({{{}, 2.0}});
  analyseWithLoads(doc, 0.0, 0.0);
  const LoadCase& torsion = doc.spanCase(kTXplus);  // one position
  const std::vector<double> m = envelopeOf(doc, doc.loads().load(0), torsion);
  ASSERT_EQ(m.size(), 1u);
  ASSERT_GT(m[0], 0.0);
  FactoredResponse response(*doc.point(), doc.combination("GRP-I"), torsion, doc.stage(2));
  response.compute();
  const FactLoadLive& live = liveOf(response, 0);
  EXPECT_NEAR(live.getValues()[0], 2.171 * m[0] * 2.0, kRelative * m[0]);
  EXPECT_EQ(live.getLabel(), "2.000 lanes");
}

}  // namespace factored_live_load_test
