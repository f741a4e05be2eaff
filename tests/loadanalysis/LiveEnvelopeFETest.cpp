// Live-load envelopes through the real structural model: the library vehicles of a new US document
// on a simple span against the hand results of the design codes, and two continuous spans on a
// stiff bent against the closed-form lines of a beam continuous over a knife edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "LiveLoadDocument.h"
#include "LoaderTestSupport.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadCase.h"
#include "loads/LoadType.h"
#include "model/BridgeBuilder.h"
#include "model/ConnectionHorz.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "structural/SplineModel.h"

namespace {

using live_search::LineMode;
using live_search::Sense;
using live_test::LiveLoadDocument;
using loader_test::entryTruck;
using loader_test::kKip;

constexpr double kRelative = 1e-6;     // FE lines of a simple span are exact at the nodes
constexpr double kContinuous = 0.005;  // a bent of finite stiffness against a knife edge

constexpr int kMZplus = 1;
constexpr int kVYplus = 2;
constexpr int kMZminus = 5;
constexpr int kColumnAXminus = 0;

// One span on abutments, or two spans on a bearing or on one bent in the middle (more spans: a bent
// between each two). A bent stands on many slender columns: together far stiffer axially than the
// spans bend, yet weak in bending, so its column forces are those of a knife edge.
constexpr int kColumns = 10;
struct Frame {
  std::vector<Span*> spans;
  Bent* bent = nullptr;
  std::vector<Bent*> bents;
};

Frame buildFrame(BridgeModel& model, int spanCount, double length, bool bent) {
  BridgeModelInput& input = *model.getModelInput();
  BridgeConnectivity& links = *model.getConnectivity();
  Frame frame;
  auto girder = std::make_unique<RectangleShape>();
  girder->setName("Girder");
  girder->setWidth(20.0);
  girder->setDepth(3.0);
  girder->compute();
  auto pier = std::make_unique<CircleShape>();
  pier->setName("Pier");
  pier->setDiameter(1.0);
  pier->compute();
  BaseShape* girderShape = girder.get();
  BaseShape* pierShape = pier.get();
  input.insertSectionShape(std::move(girder), -1);
  input.insertSectionShape(std::move(pier), -1);
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->setName("Concrete");
  BaseMaterial* material = concrete.get();
  input.insertMaterial(std::move(concrete), -1);

  for (int i = 0; i < spanCount; ++i) {
    Span* span = bridge_test::addSpan(model, "Span " + std::to_string(i + 1), length);
    span->setSectionShapes({girderShape, girderShape}, {0.0, length});
    span->setMaterials({material, material}, {0.0, length});
    links.connectSpan(span, frame.spans.empty() ? nullptr : frame.spans.back(), nullptr);
    frame.spans.push_back(span);
  }
  // Abutments start on rollers; one holds the frame along the bridge.
  BridgeSupport* start = bridge_test::addSupport(model, "Abutment 1");
  ConnectionHorz pin;
  pin.setConnectionType(ConnectionHorz::PIN);
  links.connectSubstructure(start, nullptr, frame.spans.front());
  start->setConnectionAhed(pin);
  start->setConnectionBack(pin);
  if (!bent && spanCount == 2)
    links.connectSubstructure(bridge_test::addSupport(model, "Pier 2"), frame.spans[0], frame.spans[1]);
  if (bent && spanCount >= 2) {
    auto type = std::make_unique<ColumnType>();
    type->setName("Pier");
    type->setSections({pierShape, pierShape}, {0.0, 1.0});
    type->setMaterials({material, material}, {0.0, 1.0});
    type->setEvenResults(2);
    ColumnType* columnType = type.get();
    input.insertColumnType(std::move(type), -1);
    for (int b = 1; b < spanCount; ++b) {
      Bent* at = bridge_test::addBent(model, "Bent " + std::to_string(b + 1));
      links.connectSubstructure(at, frame.spans[static_cast<std::size_t>(b - 1)],
                                frame.spans[static_cast<std::size_t>(b)]);
      for (int c = 0; c < kColumns; ++c) {
        Column* column = bridge_test::addColumn(model, at, "Column " + std::to_string(b) + "." + std::to_string(c + 1),
                                                2.0 * c - (kColumns - 1), columnType);
        column->setBotElevation(-10.0);
      }
      frame.bents.push_back(at);
    }
    frame.bent = frame.bents.front();
  }
  links.connectSubstructure(bridge_test::addSupport(model, "Abutment end"), frame.spans.back(), nullptr);
  model.updateBentColumns();
  return frame;
}

class LiveEnvelopeFETest : public ::testing::Test {
 protected:
  // Solves the frame with only the given library vehicle active.
  // alsoVehicle, when given, is active beside vehicleIndex.
  void solve(int specType, int spanCount, double length, bool bent, int vehicleIndex = 0, int alsoVehicle = -1) {
    try {
      build(specType, spanCount, length, bent, vehicleIndex, alsoVehicle);
    } catch (const MsgErrException& error) {
      FAIL() << error.getText();
    }
  }
  void build(int specType, int spanCount, double length, bool bent, int vehicleIndex, int alsoVehicle = -1) {
    doc_.reset();
    doc_ = std::make_unique<LiveLoadDocument>(specType);
    BridgeModel& model = doc_->model();
    frame_ = buildFrame(model, spanCount, length, bent);
    model.recomputeMaterials();
    LoadManager& loads = doc_->loads();
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads.getVehicles(vehicles, flags);
    for (std::size_t i = 0; i < vehicles.size(); ++i)
      loads.setVehicleActive(static_cast<int>(i),
                             static_cast<int>(i) == vehicleIndex || static_cast<int>(i) == alsoVehicle);
    loads.setLoadTypeActive(LoadType::kDeadLoad, false);
    loads.setLoadTypeActive(LoadType::kAddedDeadLoad, false);
    loads.buildActiveLoadTypes();
    model.buildFrames();
    model.prepareForAnalysis();
    SplineModel& structure = doc_->document().makeSplineModel();
    structure.buildModel(StructuralSources{&model, &loads, doc_->document().getAppSettings()});
    structure.solve();
    doc_->document().setStage(AnalysisStage::fe);
    doc_->computeResults();
  }
  const LoadType& liveLoad() {
    for (LoadType* load : doc_->loads().getActiveLoadTypes())
      if (load->getLoadTypeID() == LoadType::kLiveLoad) return *load;
    throw std::runtime_error("no live load");
  }
  BridgePoint* pointAt(const Span* span, double distance) {
    for (BridgePoint* point : doc_->model().getBridgePoints(span, 1))
      if (std::fabs(point->getDistance() - distance) < 1e-3) return point;
    ADD_FAILURE() << "no point at " << distance;
    return nullptr;
  }
  const UnfactLoadLive& liveAt(const BridgePoint* point) {
    auto* live =
        dynamic_cast<UnfactLoadLive*>(doc_->loads().getUnfactoredLoads()->findLoadResult(point, &liveLoad()));
    if (live == nullptr) throw std::runtime_error("no live result");
    return *live;
  }
  const LoadCase& spanCase(int index) {
    return *doc_->loads().getLoadCases(MemberKind::span).at(static_cast<std::size_t>(index));
  }
  double total(const BridgePoint* point, int loadCase, bool withImpact,
               std::vector<TruckResponse>* trucksOut = nullptr) {
    std::vector<TruckResponse> trucks;
    std::vector<LaneResponse> lanes;
    liveAt(point).getEnvelope(spanCase(loadCase), withImpact, trucks, lanes);
    if (trucks.empty() || lanes.empty()) {
      ADD_FAILURE() << "empty envelope";
      return 0.0;
    }
    if (trucksOut != nullptr) *trucksOut = trucks;
    return trucks[0].value + lanes[0].value;
  }

  std::unique_ptr<LiveLoadDocument> doc_;
  Frame frame_;
};

TEST_F(LiveEnvelopeFETest, LrfdDesignVehicleOnASimpleSpan) {
  constexpr double L = 100.0;
  solve(Specification::kLRFD, 1, L, false);
  // Design truck at mid-span: 32 kip on the middle, 32 and 8 kip 14 ft away; the lane wL^2/8.
  const double truck = (32.0 * 25.0 + 32.0 * 18.0 + 8.0 * 18.0) * kKip;
  const double tandem = (25.0 * 25.0 + 25.0 * 23.0) * kKip;
  const double lane = 0.64 * L * L / 8.0 * kKip;
  ASSERT_DOUBLE_EQ(truck, 1520.0 * kKip);
  const double allowance = 1.33;

  BridgePoint* middle = pointAt(frame_.spans[0], L / 2.0);
  ASSERT_NE(middle, nullptr);
  std::vector<TruckResponse> trucks;
  EXPECT_NEAR(total(middle, kMZplus, true, &trucks), allowance * truck + lane,
              kRelative * (allowance * truck + lane));
  ASSERT_NE(trucks[0].truck, nullptr);
  EXPECT_EQ(trucks[0].truck->getName(), "HL-93 Design Truck");
  // The tandem loses: 1.33 x 1200 + 800 = 2396.
  EXPECT_LT(allowance * tandem + lane, allowance * truck + lane);
  EXPECT_NEAR(total(middle, kMZplus, false), truck + lane, kRelative * (truck + lane));
  // The companion VY stands on the same placement.
  ASSERT_EQ(trucks.size(), 2u);
  EXPECT_EQ(trucks[1].axlePositions, trucks[0].axlePositions);
  EXPECT_TRUE(trucks[1].factored);

  // The first point, 1e-5 inside the span: the end reaction, 32 + 32 x 86/100 + 8 x 72/100 for the
  // truck, wL/2 for the lane.
  BridgePoint* first = doc_->model().getBridgePoints(frame_.spans[0], 1).front();
  const double reactionTruck = (32.0 + 32.0 * 0.86 + 8.0 * 0.72) * kKip;
  const double reactionLane = 0.64 * L / 2.0 * kKip;
  const double withAllowance = allowance * reactionTruck + reactionLane;
  EXPECT_NEAR(total(first, kVYplus, true), withAllowance, kRelative * withAllowance);
  EXPECT_NEAR(total(first, kVYplus, false), reactionTruck + reactionLane,
              kRelative * (reactionTruck + reactionLane));
  EXPECT_NEAR(withAllowance, 118.8224 * kKip, 1e-9 * kKip);

  // No point of a single span has a negative dead-load moment or an interior support: the
  // contraflexure and low-boy entries (limited to those) never control a moment, at any point.
  for (BridgePoint* point : doc_->model().getBridgePoints(frame_.spans[0], 1)) {
    for (int loadCase : {kMZplus, kMZminus}) {
      std::vector<TruckResponse> found;
      std::vector<LaneResponse> lanes;
      liveAt(point).getEnvelope(spanCase(loadCase), true, found, lanes);
      ASSERT_FALSE(found.empty());
      if (found[0].truck != nullptr) {
        EXPECT_NE(found[0].truck->getName(), "HL-93 Contraflexure");
        EXPECT_NE(found[0].truck->getName(), "HL-93 Low Boy");
      }
    }
  }
}

// Positive shear at 0.9 L of a 60 ft span: the tandem with its rear axle just after the point and
// its front axle 4 ft on, against the design truck's 32 kip axle alone there (1.33 x 3.2 + 0.192 =
// 4.448); the lane over the last 6 ft.
TEST_F(LiveEnvelopeFETest, TandemControlsTheShearNearTheEndOfAShortSpan) {
  constexpr double L = 60.0;
  solve(Specification::kLRFD, 1, L, false);
  BridgePoint* point = pointAt(frame_.spans[0], 0.9 * L);
  ASSERT_NE(point, nullptr);
  const double tandem = (25.0 * 6.0 / L + 25.0 * 2.0 / L) * kKip;
  const double lane = 0.64 * 6.0 * 0.1 / 2.0 * kKip;
  const double expected = 1.33 * tandem + lane;
  EXPECT_NEAR(expected, 4.6253 * kKip, 1e-4 * kKip);
  std::vector<TruckResponse> trucks;
  EXPECT_NEAR(total(point, kVYplus, true, &trucks), expected, kRelative * expected);
  ASSERT_NE(trucks[0].truck, nullptr);
  EXPECT_EQ(trucks[0].truck->getName(), "HL-93 Design Tandem");
}

TEST_F(LiveEnvelopeFETest, LfdTruckAgainstLaneWithRiderOnSimpleSpans) {
  struct Row {
    double L;
    double expected;  // kip-ft
    bool truckControls;
  };
  // Truck 18L - 280; lane with the 18 kip rider 0.08 L^2 + 4.5 L.
  const Row rows[] = {{140.0, 18.0 * 140.0 - 280.0, true},
                      {150.0, 0.08 * 150.0 * 150.0 + 4.5 * 150.0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.L);
    solve(Specification::kLFD, 1, row.L, false);
    BridgePoint* middle = pointAt(frame_.spans[0], row.L / 2.0);
    ASSERT_NE(middle, nullptr);
    std::vector<TruckResponse> trucks;
    EXPECT_NEAR(total(middle, kMZplus, false, &trucks), row.expected * kKip, kRelative * row.expected * kKip);
    ASSERT_NE(trucks[0].truck, nullptr);
    EXPECT_EQ(trucks[0].truck->getName(), row.truckControls ? "HS 20-44" : "HS 20-44 Moment Rider (+)");
  }
}

TEST_F(LiveEnvelopeFETest, TwoContinuousSpansAgreeWithTheKnifeEdgeBeam) {
  constexpr double L = 100.0;
  solve(Specification::kLRFD, 2, L, false);

  // Beside the bent: the envelope the engine finds on the closed-form lines of two spans
  // continuous over a knife edge, with the same vehicle entries.
  LiveLoadVehicle& vehicle = doc_->vehicle(0);
  const std::vector<double> supports{0.0, L, 2.0 * L};
  const auto closedForm = [&](double c, int component, int loadCase) {
    const loader_test::Line momentLine =
        loader_test::sample(2.0 * L, [&](double x) { return loader_test::twoSpanMoment(L, c, x); });
    auto engine = loader_test::loaderOn(momentLine, supports, component);
    const LineMode part = loadCase == kMZplus ? LineMode::positivePart : LineMode::negativePart;
    const Sense sense = loadCase == kMZplus ? Sense::greatest : Sense::least;
    double best = 0.0;
    for (int e = 0; e < vehicle.getNumEnvelopeVehicles(); ++e) {
      const bool limited = vehicle.getLimitedApplication(e);
      // Negative moment beside an interior support: the limited entries apply to MZ-.
      if (limited && loadCase == kMZplus) continue;
      double value = 0.0;
      if (LaneLoad* lane = vehicle.getLaneLoad(e)) {
        engine->selectLine(component, part, sense);
        value += engine->loadLane(*lane).value;
      }
      if (LongTruck* truck = vehicle.getLongTruck(e)) {
        engine->selectLine(component, vehicle.getNeglectAxles(e) ? part : LineMode::wholeLine, sense);
        value += engine->loadTruck(entryTruck(*engine, *truck)).value;
      }
      if (loadCase == kMZplus ? value > best : value < best) best = value;
    }
    return best;
  };
  struct Row {
    double distance;  // in the first span
    int loadCase;
  };
  const Row rows[] = {{90.0, kMZminus}, {90.0, kMZplus}, {L - 1e-5, kMZminus}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.distance) + (row.loadCase == kMZplus ? " MZ+" : " MZ-"));
    BridgePoint* point = pointAt(frame_.spans[0], row.distance);
    if (point == nullptr) continue;
    const double expected = closedForm(row.distance, LoadCase::kMZ, row.loadCase);

    EXPECT_NEAR(total(point, row.loadCase, false), expected, kContinuous * std::fabs(expected));
  }
}

TEST_F(LiveEnvelopeFETest, TheBentOfTwoContinuousSpansCarriesTheKnifeEdgeReaction) {
  constexpr double L = 100.0;
  solve(Specification::kLRFD, 2, L, true);
  ASSERT_NE(frame_.bent, nullptr);
  LiveLoadVehicle& vehicle = doc_->vehicle(0);
  // The bent's total column force: the reaction line a(3L^2 - a^2)/(2L^3) loaded by the lanes,
  // 5/4 wL.
  auto* bent = dynamic_cast<UnfactReacLive*>(
      doc_->loads().getUnfactoredLoads()->findReacResult(frame_.bent, &liveLoad()));
  ASSERT_NE(bent, nullptr);
  const LoadCase& compression = *doc_->loads().getLoadCases(MemberKind::column).at(kColumnAXminus);
  struct Entry {
    int index;
    double lane;  // kip, magnitude
  };
  for (const Entry& entry : {Entry{0, 1.25 * 0.64 * L}, Entry{2, 1.25 * 0.576 * L}}) {
    SCOPED_TRACE(entry.index);
    std::vector<TruckResponse> trucks;
    std::vector<LaneResponse> lanes;
    bent->getColumnReactions(ColumnEnd::Bottom, entry.index, compression, trucks, lanes);
    ASSERT_FALSE(lanes.empty());
    EXPECT_NEAR(std::fabs(lanes[0].value), entry.lane * kKip, kContinuous * entry.lane * kKip);
  }
  EXPECT_NEAR(1.25 * 0.64 * L, 80.0, 1e-12);
  const int controlling = bent->getControllingEntry(ColumnEnd::Bottom, compression);
  EXPECT_GE(controlling, 0);
  EXPECT_LT(controlling, vehicle.getNumEnvelopeVehicles());
}

// The searches run on worker threads, a point's vehicles case by case together; the envelopes of
// both vehicles, down to the last bit, and the progress the window shows must be those of
// searching every point and vehicle here, one after the other.
TEST_F(LiveEnvelopeFETest, SearchingOnWorkersChangesNoEnvelopeAndNoProgressStep) {
  solve(Specification::kLRFD, 2, 100.0, true, 0, 1);
  auto& results = dynamic_cast<UnfactoredLoadResults&>(*doc_->loads().getUnfactoredLoads());
  std::vector<const LoadType*> liveLoads;
  for (LoadType* load : doc_->loads().getActiveLoadTypes())
    if (load->getLoadTypeID() == LoadType::kLiveLoad) liveLoads.push_back(load);
  ASSERT_EQ(liveLoads.size(), 2u);
  const auto snapshot = [&](unsigned workers, std::vector<std::string>& steps) {
    results.setWorkerCount(workers);
    doc_->pump().steps.clear();
    results.compute();
    steps = doc_->pump().steps;
    std::vector<double> figures;
    for (const LoadType* load : liveLoads) {
      for (BridgePoint* point : doc_->model().getBridgePoints(nullptr, 1)) {
        auto* live = dynamic_cast<UnfactLoadLive*>(results.findLoadResult(point, load));
        if (live == nullptr) throw std::runtime_error("no live result");
        for (LoadCase* loadCase : doc_->loads().getLoadCasesAtPoint(*point)) {
          for (bool withImpact : {true, false}) {
            std::vector<TruckResponse> trucks;
            std::vector<LaneResponse> lanes;
            live->getEnvelope(*loadCase, withImpact, trucks, lanes);
            for (const TruckResponse& truck : trucks) {
              figures.push_back(truck.value);
              figures.insert(figures.end(), truck.axlePositions.begin(), truck.axlePositions.end());
            }
            for (const LaneResponse& lane : lanes) figures.push_back(lane.value);
          }
        }
      }
    }
    auto* bent = dynamic_cast<UnfactReacLive*>(results.findReacResult(frame_.bent, &liveLoad()));
    if (bent == nullptr) throw std::runtime_error("no live reaction");
    for (LoadCase* loadCase : doc_->loads().getLoadCases(MemberKind::column)) {
      for (const ColumnEnd end : kColumnEnds) {
        figures.push_back(bent->getControllingEntry(end, *loadCase));
        for (int entry = 0; entry < doc_->vehicle(0).getNumEnvelopeVehicles(); ++entry) {
          std::vector<TruckResponse> trucks;
          std::vector<LaneResponse> lanes;
          bent->getColumnReactions(end, entry, *loadCase, trucks, lanes);
          for (const TruckResponse& truck : trucks) figures.push_back(truck.value);
          for (const LaneResponse& lane : lanes) figures.push_back(lane.value);
        }
      }
    }
    return figures;
  };
  std::vector<std::string> hereSteps;
  const std::vector<double> here = snapshot(0, hereSteps);
  ASSERT_GT(here.size(), 100u);
  for (unsigned workers : {1u, 3u}) {
    SCOPED_TRACE(workers);
    std::vector<std::string> steps;
    const std::vector<double> figures = snapshot(workers, steps);
    ASSERT_EQ(figures.size(), here.size());
    for (std::size_t i = 0; i < figures.size(); ++i) ASSERT_EQ(figures[i], here[i]) << "figure " << i;
    EXPECT_EQ(steps, hereSteps);
  }
}

// The engine, writing down the component of every line it is asked to select, place by place (a
// place's lines are let go when its searches end).
class SelectionRecorder : public InfluenceLoaderEngine {
 public:
  SelectionRecorder(std::vector<std::vector<int>>& places, std::mutex& mutex) : places_(places), mutex_(mutex) {}
  void selectLine(int component, LineMode lineMode, Sense sense) override {
    asked_.push_back(component);
    InfluenceLoaderEngine::selectLine(component, lineMode, sense);
  }
  void releaseInfluenceLines() override {
    if (!asked_.empty()) {
      const std::lock_guard lock(mutex_);
      places_.push_back(asked_);
      asked_.clear();
    }
    InfluenceLoaderEngine::releaseInfluenceLines();
  }

 private:
  std::vector<std::vector<int>>& places_;
  std::mutex& mutex_;
  std::vector<int> asked_;
};

class RecorderFactory : public live_test::EngineFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return std::make_unique<SelectionRecorder>(places, mutex);
  }
  std::vector<std::vector<int>> places;
  std::mutex mutex;
};

// Whether every value of the list stands in one run.
bool inRuns(const std::vector<int>& values) {
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] != values[i - 1] && std::find(values.begin(), values.begin() + i - 1, values[i]) != values.begin() + i - 1)
      return false;
  return true;
}

// On the workers a point's cases are searched component by component, so that the lines of a
// component, which its cases share, are selected in one run: the engine keeps only its last few
// selections, and a case of another component in between would have them made again. The cases
// at a point come with their components interleaved (the greatest of each, then the least); the
// envelopes stay those of the cases taken in their order (the test above).
TEST_F(LiveEnvelopeFETest, APointsCasesAreSearchedComponentByComponent) {
  solve(Specification::kLRFD, 2, 100.0, false, 0, 1);
  bool interleaved = false;
  for (BridgePoint* point : doc_->model().getBridgePoints(nullptr, 1)) {
    std::vector<int> components;
    for (LoadCase* loadCase : doc_->loads().getLoadCasesAtPoint(*point))
      if (!loadCase->getDOFpriority().empty()) components.push_back(loadCase->getDOFpriority()[0]);
    interleaved = interleaved || !inRuns(components);
  }
  ASSERT_TRUE(interleaved);
  auto& results = dynamic_cast<UnfactoredLoadResults&>(*doc_->loads().getUnfactoredLoads());
  RecorderFactory recorder;
  doc_->useLoaderFactory(&recorder);
  results.setWorkerCount(2);
  results.compute();
  doc_->useLoaderFactory(nullptr);
  ASSERT_GT(recorder.places.size(), 4u);
  for (const std::vector<int>& place : recorder.places) {
    ASSERT_GT(place.size(), 2u);
    EXPECT_TRUE(inRuns(place)) << ::testing::PrintToString(place);
  }
}

// Every figure of a record, its truck and lane by name: what the report and the exports read back.
void addFigures(std::vector<double>& figures, const std::vector<TruckResponse>& trucks,
                const std::vector<LaneResponse>& lanes, std::vector<std::string>& names) {
  figures.push_back(static_cast<double>(trucks.size()));
  for (const TruckResponse& truck : trucks) {
    names.push_back(truck.truck != nullptr ? truck.truck->getName() : "-");
    figures.insert(figures.end(), {truck.value, truck.factor, truck.forward ? 1.0 : 0.0, truck.factored ? 1.0 : 0.0});
    figures.insert(figures.end(), truck.axleResponses.begin(), truck.axleResponses.end());
    figures.insert(figures.end(), truck.axlePositions.begin(), truck.axlePositions.end());
    figures.insert(figures.end(), truck.axleCounted.begin(), truck.axleCounted.end());
  }
  figures.push_back(static_cast<double>(lanes.size()));
  for (const LaneResponse& lane : lanes) {
    names.push_back(lane.lane != nullptr ? "lane" : "-");
    figures.insert(figures.end(), {lane.value, lane.factor, lane.factored ? 1.0 : 0.0});
    figures.insert(figures.end(), lane.regionStarts.begin(), lane.regionStarts.end());
    figures.insert(figures.end(), lane.regionEnds.begin(), lane.regionEnds.end());
  }
}

// Bents are searched one job per bent, its vehicles together on the lines of its column ends, while
// the list runs vehicle by vehicle: every vehicle's reactions at every bent, down to the last bit
// of every list, and the progress in the list's order, are those of the searches made here.
TEST_F(LiveEnvelopeFETest, BentsSearchedBentByBentOnWorkersChangeNoReactionAndNoProgressStep) {
  solve(Specification::kLRFD, 3, 100.0, true, 0, 1);
  ASSERT_EQ(frame_.bents.size(), 2u);
  LoadManager& loads = doc_->loads();
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads.getVehicles(vehicles, flags);
  auto& results = dynamic_cast<UnfactoredLoadResults&>(*loads.getUnfactoredLoads());
  const auto snapshot = [&](unsigned workers, std::vector<std::string>& steps, std::vector<std::string>& names) {
    results.setWorkerCount(workers);
    doc_->pump().steps.clear();
    results.compute();
    steps = doc_->pump().steps;
    std::vector<double> figures;
    int reactions = 0;
    for (const UnfactoredReac* result : results.getReactionResults()) {
      const auto* live = dynamic_cast<const UnfactReacLive*>(result);
      if (live == nullptr) continue;
      ++reactions;
      const int entries = vehicles[static_cast<std::size_t>(live->getLoadType()->getLoadTypeIX())]->getNumEnvelopeVehicles();
      for (LoadCase* loadCase : loads.getLoadCases(MemberKind::column)) {
        for (const ColumnEnd end : kColumnEnds) {
          figures.push_back(live->getControllingEntry(end, *loadCase));
          for (int entry = -1; entry < entries; ++entry) {
            std::vector<TruckResponse> trucks;
            std::vector<LaneResponse> lanes;
            live->getColumnReactions(end, entry, *loadCase, trucks, lanes);
            addFigures(figures, trucks, lanes, names);
          }
        }
      }
    }
    if (reactions != 4) ADD_FAILURE() << reactions << " live reactions, not two vehicles at two bents";
    return figures;
  };
  std::vector<std::string> hereSteps;
  std::vector<std::string> hereNames;
  const std::vector<double> here = snapshot(0, hereSteps, hereNames);
  ASSERT_GT(here.size(), 100u);
  for (unsigned workers : {1u, 3u}) {
    SCOPED_TRACE(workers);
    std::vector<std::string> steps;
    std::vector<std::string> names;
    const std::vector<double> figures = snapshot(workers, steps, names);
    ASSERT_EQ(figures.size(), here.size());
    for (std::size_t i = 0; i < figures.size(); ++i) ASSERT_EQ(figures[i], here[i]) << "figure " << i;
    EXPECT_EQ(names, hereNames);
    EXPECT_EQ(steps, hereSteps);
  }
}

// An engine that searches every truck whole, as if no bar were known.
class WholeSearches : public InfluenceLoaderEngine {
 public:
  bool loadTruckBeyond(LongTruck& truck, double, TruckResponse& found) override {
    found = loadTruck(truck);
    return true;
  }
};

// The engine, counting the trucks it could tell were short of their bar.
class CountingBars : public InfluenceLoaderEngine {
 public:
  int short_ = 0;
  bool loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found) override {
    const bool answered = InfluenceLoaderEngine::loadTruckBeyond(truck, bar, found);
    if (!answered) ++short_;
    return answered;
  }
};

// An entry whose truck cannot pass the best found before it is left unsearched: every envelope of
// every point, down to the last bit of every record, is what searching every truck whole gives,
// though trucks were left (three continuous spans on bents: the design vehicles' later entries,
// the tandem and the pair of trucks, meet a bar set by the first).
TEST_F(LiveEnvelopeFETest, TrucksShortOfTheBestFoundChangeNoEnvelope) {
  for (const int spec : {Specification::kLRFD, Specification::kLFD}) {
    SCOPED_TRACE(spec);
    solve(spec, 3, 90.0, true, 0);
    int leftOut = 0;
    for (BridgePoint* point : doc_->model().getBridgePoints(nullptr, 1)) {
      auto* live = dynamic_cast<UnfactLoadLive*>(doc_->loads().getUnfactoredLoads()->findLoadResult(point, &liveLoad()));
      ASSERT_NE(live, nullptr);
      const auto figuresWith = [&](InfluenceLoader& engine, std::vector<std::string>& names) {
        live->prepare();
        live->search(engine);
        std::vector<double> figures;
        for (LoadCase* loadCase : doc_->loads().getLoadCasesAtPoint(*point))
          for (bool withImpact : {true, false}) {
            std::vector<TruckResponse> trucks;
            std::vector<LaneResponse> lanes;
            live->getEnvelope(*loadCase, withImpact, trucks, lanes);
            addFigures(figures, trucks, lanes, names);
          }
        return figures;
      };
      CountingBars barred;
      WholeSearches whole;
      std::vector<std::string> barredNames, wholeNames;
      const std::vector<double> withBars = figuresWith(barred, barredNames);
      const std::vector<double> searchedWhole = figuresWith(whole, wholeNames);
      ASSERT_EQ(withBars.size(), searchedWhole.size());
      for (std::size_t i = 0; i < withBars.size(); ++i)
        ASSERT_EQ(withBars[i], searchedWhole[i]) << point->getDescription(true, true, true, 30) << ", figure " << i;
      EXPECT_EQ(barredNames, wholeNames);
      leftOut += barred.short_;
    }
    EXPECT_GT(leftOut, 0);
  }
}

}  // namespace
