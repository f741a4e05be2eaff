// Live-load envelopes at result points and at bents on influence lines made up for the test, so
// every controlling truck and lane is worked out by hand: which entry controls, with and without
// the allowance, on which part of the line, with which companions, and where limited entries
// apply.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LiveLoadDocument.h"
#include "LoaderTestSupport.h"
#include "ResultPointBridge.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadCase.h"
#include "loads/LoadType.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

namespace live_envelope_test {

using live_test::LiveLoadDocument;
using loader_test::kKip;

constexpr double kTolerance = 1e-9;  // relative; every expected value here is exact

// Span load cases of a new document, by position: TX+, MZ+ VY, VY+ MZ TX, AX-, TX-, MZ- VY, VY- MZ TX.
constexpr int kTXplus = 0;
constexpr int kMZplus = 1;
constexpr int kVYplus = 2;
constexpr int kAXminus = 3;
constexpr int kTXminus = 4;
constexpr int kMZminus = 5;
constexpr int kVYminus = 6;
// Column cases: AX- then AX+, each with MY MZ VY VZ as companions.
constexpr int kColumnAXminus = 0;
constexpr int kColumnAXplus = 1;

void expectNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, kTolerance * std::max(1.0, std::fabs(expected))) << what;
}

std::vector<double> positionsTo(double length) {
  std::vector<double> x;
  for (int i = 0; i <= static_cast<int>(length); ++i) x.push_back(i);
  return x;
}

std::vector<double> sampled(double length, double (*f)(double)) {
  std::vector<double> y;
  for (double x : positionsTo(length)) y.push_back(f(x));
  return y;
}

// 0.5 along a 300 ft bridge, but -1.0 from 140 to 160 ft (reached over a foot either side): a
// three-axle truck of 14 ft spacings sought at its least cannot keep its third axle off the
// positive part on the whole line, and the lane has a closed-form area on each part.
double dipLine(double x) {
  return x >= 140.0 && x <= 160.0 ? -1.0 : 0.5;
}
double one(double) {
  return 1.0;
}
double minusOne(double) {
  return -1.0;
}
// +1 over the first span of two 100 ft spans, -1 over the second, through 0.0 at 100 ft: each
// part has an area of 99.5.
double stepLine(double x) {
  return x < 100.0 ? 1.0 : (x > 100.0 ? -1.0 : 0.0);
}

// Areas of dipLine: the crossings sit a third of a foot outside 140 and 160.
constexpr double kDipNegativeArea = 20.0 + 2.0 * (0.5 * 1.0 * (2.0 / 3.0));
constexpr double kDipPositiveLength = 300.0 - 20.0 - 2.0 * (2.0 / 3.0);
constexpr double kDipPositiveArea = 0.5 * 278.0 + 2.0 * (0.5 * 0.5 * (1.0 / 3.0));

class LiveEnvelopeTest : public ::testing::Test {
 protected:
  void makeDocument(int specType, const std::vector<int>& pointsPerSpan,
                    const std::vector<int>& columnsPerBent = {}, int pointsPerColumn = 0) {
    doc_.reset();
    doc_ = std::make_unique<LiveLoadDocument>(specType);
    bridge_ = result_bridge::buildBridge(doc_->model(), pointsPerSpan, columnsPerBent, pointsPerColumn);
    vehicle().clearEnvelopeVehicles();
    doc_->loads().setActiveLoads({{LoadType::kLiveLoad, 0}});
  }
  LiveLoadVehicle& vehicle() { return doc_->vehicle(0); }
  const LoadType& load() { return doc_->loads().load(0); }
  LoadCase& spanCase(int index) {
    return *doc_->loads().getLoadCases(MemberKind::span).at(static_cast<std::size_t>(index));
  }
  LoadCase& columnCase(int index) {
    return *doc_->loads().getLoadCases(MemberKind::column).at(static_cast<std::size_t>(index));
  }
  // The same line on every component.
  void setLine(const BridgePoint* point, double length, double (*f)(double)) {
    doc_->setLines(point, positionsTo(length), std::vector<std::vector<double>>(6, sampled(length, f)));
  }
  UnfactLoadLive& liveAt(const BridgePoint* point) {
    auto* live =
        dynamic_cast<UnfactLoadLive*>(doc_->loads().getUnfactoredLoads()->findLoadResult(point, &load()));
    EXPECT_NE(live, nullptr);
    return *live;
  }
  UnfactReacLive& liveAt(const Bent* bent) {
    auto* live =
        dynamic_cast<UnfactReacLive*>(doc_->loads().getUnfactoredLoads()->findReacResult(bent, &load()));
    EXPECT_NE(live, nullptr);
    return *live;
  }

  std::unique_ptr<LiveLoadDocument> doc_;
  result_bridge::Bridge bridge_;
  LongTruck threeAxles_ = loader_test::makeTruck("Three axles", {10.0, 10.0, 10.0}, {14.0, 14.0});
  LongTruck oneAxle_ = loader_test::makeTruck("One axle", {1.0}, {});
  LaneLoad lane_;
  LaneLoad heavyLane_;
};

struct Envelope {
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
};

// The lists, and on the way the values the factoring reads of them, which must be theirs.
Envelope envelopeOf(const UnfactLoadLive& live, const LoadCase& loadCase, bool withImpact) {
  Envelope envelope;
  live.getEnvelope(loadCase, withImpact, envelope.trucks, envelope.lanes);
  std::vector<double> truckValues(1, -1.0);
  std::vector<double> laneValues(1, -1.0);
  live.getEnvelopeValues(loadCase, withImpact, truckValues, laneValues);
  EXPECT_EQ(truckValues.size(), envelope.trucks.size());
  EXPECT_EQ(laneValues.size(), envelope.lanes.size());
  for (std::size_t p = 0; p < truckValues.size() && p < envelope.trucks.size(); ++p)
    EXPECT_EQ(truckValues[p], envelope.trucks[p].value) << p;
  for (std::size_t p = 0; p < laneValues.size() && p < envelope.lanes.size(); ++p)
    EXPECT_EQ(laneValues[p], envelope.lanes[p].value) << p;
  return envelope;
}

TEST_F(LiveEnvelopeTest, TruckOnTheWholeLineUnlessAxlesAreNeglectedAndTheAllowanceOnTheTruckOnly) {
  struct Row {
    const char* name;
    bool neglectAxles;
    int loadCase;
    double truck;  // kip, without allowance, first component
    double lane;   // kip
    double truckOnVY;
    double laneOnVY;
  };
  // VY is 1.0 everywhere: the companions are the load on the bridge. Sought at its least on the
  // whole line the truck puts two axles in the dip and the third on 0.5; neglecting axles it sees
  // the dip alone. The lane always takes the part of the sign sought.
  const Row rows[] = {
      {"greatest, whole line", false, kMZplus, 15.0, kDipPositiveArea, 30.0, kDipPositiveLength},
      {"least, whole line", false, kMZminus, -15.0, -kDipNegativeArea, 30.0, 20.0 + 4.0 / 3.0},
      {"least, axles neglected", true, kMZminus, -20.0, -kDipNegativeArea, std::nan(""), 20.0 + 4.0 / 3.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    makeDocument(Specification::kLRFD, {4, 4, 4});
    lane_.setLaneLoadValue(1.0 * kKip);
    vehicle().addEnvelopeVehicle(&threeAxles_, true, &lane_, false, row.neglectAxles, false, false, false,
                                 false);
    BridgePoint* point = bridge_.spanPoints[1];
    doc_->setLines(point, positionsTo(300.0),
                   {sampled(300.0, one), sampled(300.0, one), sampled(300.0, one), sampled(300.0, one),
                    sampled(300.0, one), sampled(300.0, dipLine)});
    doc_->computeResults();
    const UnfactLoadLive& live = liveAt(point);
    const double impact = live.getImpactFactor();
    // The design vehicle's allowance of a new LRFD document.
    EXPECT_DOUBLE_EQ(impact, 1.33);

    const Envelope bare = envelopeOf(live, spanCase(row.loadCase), false);
    const Envelope with = envelopeOf(live, spanCase(row.loadCase), true);
    ASSERT_EQ(bare.trucks.size(), 2u);
    ASSERT_EQ(with.lanes.size(), 2u);
    EXPECT_EQ(bare.trucks[0].truck, &threeAxles_);
    EXPECT_EQ(bare.lanes[0].lane, &lane_);
    expectNear(bare.trucks[0].value, row.truck * kKip, "truck");
    expectNear(bare.lanes[0].value, row.lane * kKip, "lane");
    expectNear(with.trucks[0].value, impact * row.truck * kKip, "truck with allowance");
    expectNear(with.lanes[0].value, row.lane * kKip, "lane with allowance");
    EXPECT_TRUE(with.trucks[0].factored);
    EXPECT_FALSE(with.lanes[0].factored);
    // The companions are the same placements on VY, the allowance where the leader had it.
    if (!std::isnan(row.truckOnVY)) {
      expectNear(bare.trucks[1].value, row.truckOnVY * kKip, "truck on VY");
      expectNear(with.trucks[1].value, impact * row.truckOnVY * kKip, "truck on VY with allowance");
    }
    expectNear(bare.lanes[1].value, row.laneOnVY * kKip, "lane on VY");
    expectNear(with.lanes[1].value, row.laneOnVY * kKip, "lane on VY with allowance");
  }
}

TEST_F(LiveEnvelopeTest, TheEntriesWithAndWithoutAllowanceAreChosenApart) {
  // On 1.0 everywhere along 100 ft: entry 0 a 30 kip truck with allowance (30 x 1.33 = 39.9),
  // entry 1 a 35 kip lane without. The truck controls with the allowance, the lane without.
  makeDocument(Specification::kLRFD, {4});
  lane_.setLaneLoadValue(0.35 * kKip);
  vehicle().addEnvelopeVehicle(&threeAxles_, true, nullptr, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(nullptr, false, &lane_, false, false, false, false, false, false);
  // Neither truck nor lane: default records, never controlling.
  vehicle().addEnvelopeVehicle(nullptr, false, nullptr, false, false, false, false, false, false);
  BridgePoint* point = bridge_.spanPoints[2];
  setLine(point, 100.0, one);
  doc_->computeResults();
  const UnfactLoadLive& live = liveAt(point);

  const Envelope with = envelopeOf(live, spanCase(kMZplus), true);
  const Envelope bare = envelopeOf(live, spanCase(kMZplus), false);
  ASSERT_EQ(with.trucks.size(), 2u);
  EXPECT_EQ(with.trucks[0].truck, &threeAxles_);
  EXPECT_EQ(with.lanes[0].lane, nullptr);
  expectNear(with.trucks[0].value, 1.33 * 30.0 * kKip, "truck with allowance");
  EXPECT_EQ(with.lanes[1].lane, nullptr);
  EXPECT_EQ(bare.trucks[0].truck, nullptr);
  EXPECT_EQ(bare.lanes[0].lane, &lane_);
  expectNear(bare.lanes[0].value, 35.0 * kKip, "lane without allowance");
  // No truck controls without allowance, so its companion stays a default record.
  EXPECT_EQ(bare.trucks[1].truck, nullptr);
  EXPECT_EQ(bare.trucks[1].value, 0.0);
  expectNear(bare.lanes[1].value, 35.0 * kKip, "lane on VY");

  // A case of one component has no companions.
  const Envelope torsion = envelopeOf(live, spanCase(kTXplus), true);
  EXPECT_EQ(torsion.trucks.size(), 1u);
  EXPECT_EQ(torsion.lanes.size(), 1u);
}

TEST_F(LiveEnvelopeTest, ALaterEntryControlsWhenItsTotalExceedsTheBestByTheSmallestMargin) {
  // On a line of one sign and constant size every truck stands wholly on it, so each entry's total
  // is its weight (and lane area) times the ordinate, and later entries tie or beat earlier ones
  // by a hair: entry 0 the 30 kip truck with allowance (39.9 with, 30 without), entry 1 a 35 kip
  // axle without (35 both ways: controls only without allowance), entry 2 the same axle again (a
  // tie, which never controls), entry 3 the axle with a lane of 1e-10 kip in all (controls without
  // allowance, by far less than the rounding of a bound could hide), entry 4 a 39 kip axle without allowance (short of 39.9 with allowance;
  // without, it controls).
  makeDocument(Specification::kLRFD, {4});
  LongTruck axle35 = loader_test::makeTruck("Axle 35", {35.0}, {});
  LongTruck axle39 = loader_test::makeTruck("Axle 39", {39.0}, {});
  lane_.setLaneLoadValue(1e-12 * kKip);
  vehicle().addEnvelopeVehicle(&threeAxles_, true, nullptr, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(&axle35, false, nullptr, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(&axle35, false, nullptr, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(&axle35, false, &lane_, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(&axle39, false, nullptr, false, false, false, false, false, false);
  BridgePoint* positive = bridge_.spanPoints[1];
  BridgePoint* negative = bridge_.spanPoints[2];
  setLine(positive, 100.0, one);
  setLine(negative, 100.0, minusOne);
  doc_->computeResults();

  struct Case {
    const BridgePoint* point;
    int loadCase;
    double sign;
  };
  for (const Case& c : {Case{positive, kMZplus, 1.0}, Case{negative, kMZminus, -1.0}}) {
    SCOPED_TRACE(c.sign > 0.0 ? "greatest" : "least");
    const UnfactLoadLive& live = liveAt(c.point);
    const Envelope with = envelopeOf(live, spanCase(c.loadCase), true);
    const Envelope bare = envelopeOf(live, spanCase(c.loadCase), false);
    ASSERT_FALSE(with.trucks.empty());
    ASSERT_FALSE(bare.trucks.empty());
    EXPECT_EQ(with.trucks[0].truck, &threeAxles_);
    expectNear(with.trucks[0].value, c.sign * 1.33 * 30.0 * kKip, "truck with allowance");
    EXPECT_EQ(with.lanes[0].lane, nullptr);
    EXPECT_EQ(bare.trucks[0].truck, &axle39);
    expectNear(bare.trucks[0].value, c.sign * 39.0 * kKip, "axle without allowance");
    EXPECT_EQ(bare.lanes[0].lane, nullptr);
  }

  // Without the heaviest axle, the hair of lane decides.
  vehicle().clearEnvelopeVehicles();
  vehicle().addEnvelopeVehicle(&threeAxles_, true, nullptr, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(&axle35, false, nullptr, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(&axle35, false, &lane_, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(&axle35, false, nullptr, false, false, false, false, false, false);
  doc_->computeResults();
  for (const Case& c : {Case{positive, kMZplus, 1.0}, Case{negative, kMZminus, -1.0}}) {
    SCOPED_TRACE(c.sign > 0.0 ? "greatest, lane decides" : "least, lane decides");
    const Envelope bare = envelopeOf(liveAt(c.point), spanCase(c.loadCase), false);
    ASSERT_FALSE(bare.trucks.empty());
    EXPECT_EQ(bare.trucks[0].truck, &axle35);
    EXPECT_EQ(bare.lanes[0].lane, &lane_);
    expectNear(bare.trucks[0].value, c.sign * 35.0 * kKip, "axle");
    EXPECT_GT(c.sign * bare.lanes[0].value, 0.0);
  }
}

TEST_F(LiveEnvelopeTest, ResponsesOfTheWrongSignKeepTheDefaultRecords) {
  makeDocument(Specification::kLRFD, {4});
  lane_.setLaneLoadValue(1.0 * kKip);
  vehicle().addEnvelopeVehicle(&threeAxles_, true, &lane_, true, false, false, false, false, false);
  BridgePoint* point = bridge_.spanPoints[1];
  setLine(point, 100.0, minusOne);
  doc_->computeResults();
  const UnfactLoadLive& live = liveAt(point);
  for (bool withImpact : {true, false}) {
    SCOPED_TRACE(withImpact ? "with allowance" : "without allowance");
    const Envelope greatest = envelopeOf(live, spanCase(kMZplus), withImpact);
    ASSERT_EQ(greatest.trucks.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
      EXPECT_EQ(greatest.trucks[p].truck, nullptr);
      EXPECT_EQ(greatest.trucks[p].value, 0.0);
      EXPECT_EQ(greatest.lanes[p].lane, nullptr);
      EXPECT_EQ(greatest.lanes[p].value, 0.0);
    }
    // The least of the same line is the whole vehicle on it.
    const Envelope least = envelopeOf(live, spanCase(kMZminus), withImpact);
    ASSERT_EQ(least.trucks.size(), 2u);
    const double factor = withImpact ? 1.33 : 1.0;
    expectNear(least.trucks[0].value, -30.0 * kKip * factor, "truck");
    expectNear(least.lanes[0].value, -100.0 * kKip * factor, "lane");
  }

  // A load case that is not at the point leaves the outputs as they were.
  LoadCase stranger(LoadCase::kMZ, '+', LoadCase::kVY, ' ', -1);
  std::vector<TruckResponse> trucks(3);
  std::vector<LaneResponse> lanes(4);
  live.getEnvelope(stranger, true, trucks, lanes);
  EXPECT_EQ(trucks.size(), 3u);
  EXPECT_EQ(lanes.size(), 4u);
  // So does a column case at a span point.
  live.getEnvelope(columnCase(kColumnAXminus), false, trucks, lanes);
  EXPECT_EQ(trucks.size(), 3u);
}

TEST_F(LiveEnvelopeTest, LimitedEntriesApplyByComponentSignAndSwitch) {
  enum Flag { kPosMom, kNegMom, kShear, kIntReac };
  struct Row {
    const char* name;
    int specType;
    Flag flag;
    bool interiorPoint;  // at the start of the second span, else inside the first
    double unitMoment;   // of the unit-load case at the point
    int loadCase;
    bool applies;
  };
  const int lrfd = Specification::kLRFD;
  const int lfd = Specification::kLFD;
  const Row rows[] = {
      {"positive moment: MZ+", lrfd, kPosMom, false, 1.0, kMZplus, true},
      {"positive moment: TX+", lrfd, kPosMom, false, 1.0, kTXplus, true},
      {"positive moment: not VY+", lrfd, kPosMom, false, 1.0, kVYplus, false},
      {"positive moment: not MZ-", lrfd, kPosMom, false, 1.0, kMZminus, false},
      {"negative moment, LRFD, dead-load moment negative: MZ-", lrfd, kNegMom, false, -1.0, kMZminus, true},
      {"negative moment, LRFD, dead-load moment negative: TX-", lrfd, kNegMom, false, -1.0, kTXminus, true},
      {"negative moment, LRFD, dead-load moment positive: not MZ-", lrfd, kNegMom, false, 1.0, kMZminus,
       false},
      {"negative moment, LRFD: not MZ+", lrfd, kNegMom, false, -1.0, kMZplus, false},
      {"negative moment, LRFD: not VY-", lrfd, kNegMom, false, -1.0, kVYminus, false},
      {"negative moment, LFD, dead-load moment positive: MZ-", lfd, kNegMom, false, 1.0, kMZminus, true},
      {"shear: VY+", lrfd, kShear, false, 1.0, kVYplus, true},
      {"shear: VY-", lrfd, kShear, false, 1.0, kVYminus, true},
      {"shear: AX-", lrfd, kShear, false, 1.0, kAXminus, true},
      {"shear: not MZ+", lrfd, kShear, false, 1.0, kMZplus, false},
      {"interior reaction, LRFD, at the support: MZ+", lrfd, kIntReac, true, 1.0, kMZplus, true},
      {"interior reaction, LRFD, at the support: VY-", lrfd, kIntReac, true, 1.0, kVYminus, true},
      {"interior reaction, LRFD, inside the span: not MZ+", lrfd, kIntReac, false, 1.0, kMZplus, false},
      {"interior reaction, LFD, inside the span: MZ+", lfd, kIntReac, false, 1.0, kMZplus, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    makeDocument(row.specType, {4, 4});
    lane_.setLaneLoadValue(1.0 * kKip);
    // An unlimited one-kip axle, and a lane of 99.5 kip a span limited to one kind of effect.
    vehicle().addEnvelopeVehicle(&oneAxle_, false, nullptr, false, false, false, false, false, false);
    vehicle().addEnvelopeVehicle(nullptr, false, &lane_, false, false, row.flag == kPosMom,
                                 row.flag == kNegMom, row.flag == kShear, row.flag == kIntReac);
    BridgePoint* point = row.interiorPoint ? bridge_.spanPoints[4] : bridge_.spanPoints[2];
    setLine(point, 200.0, stepLine);
    doc_->setUnitMoment(point, row.unitMoment);
    doc_->computeResults();
    const Envelope bare = envelopeOf(liveAt(point), spanCase(row.loadCase), false);
    ASSERT_FALSE(bare.lanes.empty());
    EXPECT_EQ(bare.lanes[0].lane != nullptr, row.applies);
    const double sign =
        row.loadCase == kMZplus || row.loadCase == kVYplus || row.loadCase == kTXplus ? 1.0 : -1.0;
    expectNear(bare.trucks[0].value + bare.lanes[0].value, sign * (row.applies ? 99.5 : 1.0) * kKip, "total");
  }
}

TEST_F(LiveEnvelopeTest, LinesOfAPointAreFetchedOnceForAllItsVehiclesAndTheStepIsChecked) {
  makeDocument(Specification::kLRFD, {4});
  lane_.setLaneLoadValue(1.0 * kKip);
  vehicle().addEnvelopeVehicle(&threeAxles_, false, &lane_, false, false, false, false, false, false);
  doc_->vehicle(1).clearEnvelopeVehicles();
  doc_->vehicle(1).addEnvelopeVehicle(nullptr, false, &lane_, false, false, false, false, false, false);
  doc_->loads().setActiveLoads({{LoadType::kLiveLoad, 0}, {LoadType::kLiveLoad, 1}});
  for (BridgePoint* point : bridge_.spanPoints) setLine(point, 100.0, one);
  doc_->computeResults();
  EXPECT_EQ(doc_->influenceRequests(), static_cast<int>(bridge_.spanPoints.size()));
  // Progress: one step per load case at every point and vehicle.
  const std::size_t cases = doc_->loads().getLoadCases(MemberKind::span).size();
  int steps = 0;
  for (const std::string& step : doc_->pump().steps)
    steps += step.rfind("Computing Live Load  (", 0) == 0 ? 1 : 0;
  EXPECT_EQ(steps, static_cast<int>(2 * cases * bridge_.spanPoints.size()));

  // Documents store the truck step unchecked: the analysis places trucks exactly and never uses
  // it, so a step that is no positive length stops nothing.
  for (double step : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(step);
    doc_->document().getAppSettings()->setTruckStep(step);
    EXPECT_NO_THROW(doc_->computeResults());
  }
}

// The engine, counting the trucks it is asked to search, on every worker.
class CountingSearches : public InfluenceLoaderEngine {
 public:
  explicit CountingSearches(std::atomic<int>& searches) : searches_(searches) {}
  TruckResponse loadTruck(LongTruck& truck) override {
    ++searches_;
    return InfluenceLoaderEngine::loadTruck(truck);
  }
  bool loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found) override {
    ++searches_;
    return InfluenceLoaderEngine::loadTruckBeyond(truck, bar, found);
  }

 private:
  std::atomic<int>& searches_;
};

class CountingFactory : public live_test::EngineFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return std::make_unique<CountingSearches>(searches);
  }
  std::atomic<int> searches{0};
};

// Points with the same lines, bit for bit (the axial force along a girder, the columns of a bent),
// share what the vehicles found there: the trucks are searched once for them all, and each point's
// records are those it finds alone. A point whose line differs in one figure
// by its last bit, or in the sign of a zero, is searched on its own line.
TEST_F(LiveEnvelopeTest, PointsWithTheSameLinesShareTheirSearches) {
  makeDocument(Specification::kLRFD, {6});
  lane_.setLaneLoadValue(1.0 * kKip);
  vehicle().addEnvelopeVehicle(&threeAxles_, false, &lane_, false, false, false, false, false, false);
  ASSERT_EQ(bridge_.spanPoints.size(), 6u);
  const std::vector<double> x = positionsTo(300.0);
  // The dip, starting from 0.0 at the first record.
  std::vector<double> dip = sampled(300.0, dipLine);
  dip[0] = 0.0;
  // The least of the truck has two axles in the dip 14 ft apart, one of them at 146 ft.
  std::vector<double> nudged = dip;
  nudged[146] = std::nextafter(-1.0, -2.0);
  std::vector<double> zeroOfTheOtherSign = dip;
  zeroOfTheOtherSign[0] = -0.0;
  const std::vector<std::vector<double>> lineOf = {dip, dip, nudged, dip, zeroOfTheOtherSign, dip};
  for (std::size_t p = 0; p < bridge_.spanPoints.size(); ++p)
    doc_->setLines(bridge_.spanPoints[p], x, std::vector<std::vector<double>>(6, lineOf[p]));

  // On two workers, whatever the machine.
  CountingFactory counting;
  doc_->useLoaderFactory(&counting);
  doc_->loads().createUnfactoredLoads();
  auto& results = dynamic_cast<UnfactoredLoadResults&>(*doc_->loads().getUnfactoredLoads());
  results.setWorkerCount(2);
  results.compute();
  doc_->useLoaderFactory(nullptr);
  const int shared = counting.searches;

  std::atomic<int> alone{0};
  const std::vector<LoadCase*> cases = doc_->loads().getLoadCases(MemberKind::span);
  for (std::size_t p = 0; p < bridge_.spanPoints.size(); ++p) {
    SCOPED_TRACE(p);
    UnfactLoadLive& live = liveAt(bridge_.spanPoints[p]);
    std::vector<Envelope> kept;
    for (const LoadCase* loadCase : cases)
      for (bool withImpact : {true, false}) kept.push_back(envelopeOf(live, *loadCase, withImpact));
    CountingSearches engine(alone);
    live.prepare();
    live.search(engine);
    std::size_t k = 0;
    for (const LoadCase* loadCase : cases)
      for (bool withImpact : {true, false}) {
        const Envelope own = envelopeOf(live, *loadCase, withImpact);
        const Envelope& found = kept[k++];
        ASSERT_EQ(found.trucks.size(), own.trucks.size());
        ASSERT_EQ(found.lanes.size(), own.lanes.size());
        for (std::size_t i = 0; i < own.trucks.size(); ++i) {
          EXPECT_EQ(found.trucks[i].truck, own.trucks[i].truck);
          EXPECT_EQ(found.trucks[i].value, own.trucks[i].value);
          EXPECT_EQ(found.trucks[i].forward, own.trucks[i].forward);
          EXPECT_EQ(found.trucks[i].axlePositions, own.trucks[i].axlePositions);
          EXPECT_EQ(found.trucks[i].axleResponses, own.trucks[i].axleResponses);
          EXPECT_EQ(found.trucks[i].axleCounted, own.trucks[i].axleCounted);
        }
        for (std::size_t i = 0; i < own.lanes.size(); ++i) {
          EXPECT_EQ(found.lanes[i].value, own.lanes[i].value);
          EXPECT_EQ(found.lanes[i].regionStarts, own.lanes[i].regionStarts);
          EXPECT_EQ(found.lanes[i].regionEnds, own.lanes[i].regionEnds);
        }
      }
  }
  // The nudged line reads its own figure: the least of the truck there is not the others'.
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  liveAt(bridge_.spanPoints[0]).getEnvelope(spanCase(kMZminus), false, trucks, lanes);
  ASSERT_FALSE(trucks.empty());
  const double onDip = trucks[0].value;
  liveAt(bridge_.spanPoints[2]).getEnvelope(spanCase(kMZminus), false, trucks, lanes);
  ASSERT_FALSE(trucks.empty());
  EXPECT_LT(trucks[0].value, onDip);
  // Four points on one line, two on lines of their own: three lines searched, and a few more
  // where two workers reach points of one line at the same time.
  EXPECT_GT(alone, 0);
  EXPECT_GE(shared * 6, alone * 3);
  EXPECT_LT(shared, alone);
}

TEST_F(LiveEnvelopeTest, BentEntriesAreAllKeptAndTheControllingOneNamed) {
  // A bent of two columns: each column end carries half the line, so the bent carries all of it.
  makeDocument(Specification::kLRFD, {4, 4}, {2}, 3);
  lane_.setLaneLoadValue(0.2 * kKip);
  heavyLane_.setLaneLoadValue(1.0 * kKip);
  // Entry 0 the truck (-30 kip on the whole negative line), entry 1 a lane of -40 kip, entry 2
  // limited to positive moment (no axial case), entry 3 a lane of -200 kip limited to interior
  // reactions (always for a bent).
  vehicle().addEnvelopeVehicle(&threeAxles_, true, nullptr, false, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(nullptr, false, &lane_, true, false, false, false, false, false);
  vehicle().addEnvelopeVehicle(nullptr, false, &heavyLane_, false, false, true, false, false, false);
  vehicle().addEnvelopeVehicle(nullptr, false, &heavyLane_, false, false, false, false, false, true);
  for (const auto& points : bridge_.columnPoints) {
    doc_->setLines(points.front(), positionsTo(200.0),
                   std::vector<std::vector<double>>(6, std::vector<double>(201, -0.5)));
    doc_->setLines(points.back(), positionsTo(200.0),
                   std::vector<std::vector<double>>(6, std::vector<double>(201, -0.25)));
  }
  doc_->computeResults();
  const UnfactReacLive& live = liveAt(bridge_.bents[0]);
  const LoadCase& compression = columnCase(kColumnAXminus);
  EXPECT_EQ(live.getControllingEntry(ColumnEnd::Bottom, compression), 3);
  EXPECT_EQ(live.getControllingEntry(ColumnEnd::Top, compression), 3);

  constexpr ColumnEnd bot = ColumnEnd::Bottom;
  constexpr ColumnEnd top = ColumnEnd::Top;
  struct Row {
    ColumnEnd end;
    int entry;
    double total;  // kip, first component; no allowance on reactions
  };
  const Row rows[] = {{bot, 0, -30.0},   {bot, 1, -40.0}, {bot, 2, 0.0},   {bot, 3, -200.0},
                      {bot, -1, -200.0}, {top, 0, -15.0}, {top, 1, -20.0}, {top, 3, -100.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.end == top ? "top" : "bottom") + " entry " + std::to_string(row.entry));
    std::vector<TruckResponse> trucks;
    std::vector<LaneResponse> lanes;
    live.getColumnReactions(row.end, row.entry, compression, trucks, lanes);
    ASSERT_EQ(trucks.size(), 5u);
    ASSERT_EQ(lanes.size(), 5u);
    expectNear(trucks[0].value + lanes[0].value, row.total * kKip, "total");
    EXPECT_FALSE(trucks[0].factored);
    // The companions carry the same line here.
    for (std::size_t p = 1; p < 5; ++p)
      expectNear(trucks[p].value + lanes[p].value, row.total * kKip, "companion");
  }

  // Tension: every response has the wrong sign, so nothing controls and the controlling entry
  // reads as default records, one per component.
  const LoadCase& tension = columnCase(kColumnAXplus);
  EXPECT_EQ(live.getControllingEntry(bot, tension), -1);
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  live.getColumnReactions(bot, -1, tension, trucks, lanes);
  ASSERT_EQ(trucks.size(), 5u);
  EXPECT_EQ(trucks[0].truck, nullptr);
  EXPECT_EQ(lanes[0].value, 0.0);

  // An entry the vehicle has not, or a case that is no column case: nothing read.
  EXPECT_EQ(live.getControllingEntry(bot, spanCase(kMZplus)), -1);
  std::vector<TruckResponse> kept(2);
  std::vector<LaneResponse> keptLanes(3);
  live.getColumnReactions(top, 4, compression, kept, keptLanes);
  live.getColumnReactions(bot, 4, compression, kept, keptLanes);
  live.getColumnReactions(bot, 0, spanCase(kMZplus), kept, keptLanes);
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(keptLanes.size(), 3u);

  // A copy keeps the results.
  const UnfactReacLive copy(live);
  EXPECT_EQ(copy.getControllingEntry(bot, compression), 3);
}

TEST_F(LiveEnvelopeTest, ABentWithoutColumnsHasDefaultRecordsAndNoControllingEntry) {
  makeDocument(Specification::kLRFD, {4, 4}, {0}, 0);
  lane_.setLaneLoadValue(1.0 * kKip);
  vehicle().addEnvelopeVehicle(&threeAxles_, false, &lane_, false, false, false, false, false, false);
  doc_->computeResults();
  const UnfactReacLive& live = liveAt(bridge_.bents[0]);
  for (const ColumnEnd end : kColumnEnds) {
    SCOPED_TRACE(end == ColumnEnd::Top ? "top" : "bottom");
    EXPECT_EQ(live.getControllingEntry(end, columnCase(kColumnAXminus)), -1);
    std::vector<TruckResponse> trucks;
    std::vector<LaneResponse> lanes;
    live.getColumnReactions(end, 0, columnCase(kColumnAXminus), trucks, lanes);
    ASSERT_EQ(trucks.size(), 5u);
    EXPECT_EQ(trucks[0].truck, nullptr);
    EXPECT_EQ(lanes[0].lane, nullptr);
  }
}

}  // namespace live_envelope_test
