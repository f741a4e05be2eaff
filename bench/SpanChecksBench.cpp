// The flexure check of every span point against the FE solve, on the continuous bridges of the
// moving-load benchmark (100 ft spans on two-column bents, LRFD, US units), 20 and 40 spans long.
//
// The FE part is the structural model's build and the solve of every load case. The check part is,
// at every span point, the sections of both faces from the model (shape, material, the design
// record's bars), one strength check per face and the reinforcement design of the face in tension,
// as the check driver runs them. The combined responses are not part of the program yet: the
// factored moments stand in as 1.75 times the HL-93 live load (truck or tandem, plus lane) from
// the moving-load engine, the greatest positive and the least negative moment of the point. They
// are found before the timing starts.
//
// The checks at a point do not depend on the rest of the bridge, so their time per point should
// not grow with it, and the whole check should stay well below the solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checks/CrossSection.h"
#include "checks/FlexDesignInfo.h"
#include "checks/FlexureChecker.h"
#include "checks/FlexureSection.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "exchange/FE_Driver.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/Span.h"
#include "model/TransportInfluence.h"
#include "root/RootParts.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "structural/SplineModel.h"
#include "units/UnitsCfg.h"

namespace {

constexpr double kSpanLength = 100.0;
constexpr int kMZ = 5;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

AppManager& manager() {
  static std::unique_ptr<AppManager> made = [] {
    fillProgramContext(programContext());
    auto m = std::make_unique<AppManager>();
    m->setUnitsCfg(UnitsCfg(1));
    m->setUserUnitSystem(1);
    return m;
  }();
  return *made;
}

template <class Shape>
BaseShape* addShape(BridgeModelInput& input, std::unique_ptr<Shape> shape) {
  shape->compute();
  BaseShape* made = shape.get();
  input.insertSectionShape(std::move(shape), -1);
  return made;
}

// A fresh document with a bridge of n spans: a solid rectangular girder, round columns 12 ft
// either side of the bent axis, one concrete.
BridgeModel& buildBridge(int spans) {
  manager().reset();
  BridgeModel& model = *manager().getBridgeModel();
  BridgeModelInput& input = *model.getModelInput();
  BridgeConnectivity& links = *model.getConnectivity();
  auto girder = std::make_unique<RectangleShape>();
  girder->setName("Girder");
  girder->setWidth(30.0);
  girder->setDepth(6.0);
  BaseShape* girderShape = addShape(input, std::move(girder));
  auto pier = std::make_unique<CircleShape>();
  pier->setName("Pier");
  pier->setDiameter(5.0);
  BaseShape* pierShape = addShape(input, std::move(pier));
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->setName("Concrete");
  concrete->compute();
  BaseMaterial* material = concrete.get();
  input.insertMaterial(std::move(concrete), -1);
  auto type = std::make_unique<ColumnType>();
  type->setName("Round pier");
  type->setSections({pierShape, pierShape}, {0.0, 1.0});
  type->setMaterials({material, material}, {0.0, 1.0});
  type->setEvenResults(4);
  ColumnType* columnType = type.get();
  input.insertColumnType(std::move(type), -1);

  std::vector<Span*> made;
  for (int i = 0; i < spans; ++i) {
    auto span = std::make_unique<Span>();
    span->setName("Span " + std::to_string(i + 1));
    span->setLength(kSpanLength);
    span->setSectionShapes({girderShape, girderShape}, {0.0, kSpanLength});
    span->setMaterials({material, material}, {0.0, kSpanLength});
    span->setEvenResults(20);
    made.push_back(span.get());
    input.insertSpan(std::move(span), -1);
    links.connectSpan(made.back(), i > 0 ? made[static_cast<std::size_t>(i - 1)] : nullptr, nullptr);
  }
  for (int i = 0; i + 1 < spans; ++i) {
    auto bent = std::make_unique<Bent>();
    bent->setName("Bent " + std::to_string(i + 2));
    Bent* b = bent.get();
    input.insertBent(std::move(bent), -1);
    links.connectSubstructure(b, made[static_cast<std::size_t>(i)], made[static_cast<std::size_t>(i + 1)]);
    for (double offset : {-12.0, 12.0}) {
      auto column = std::make_unique<Column>();
      column->setName(b->getName() + (offset < 0.0 ? " left" : " right"));
      column->setBent(b);
      column->setBentDistance(offset);
      column->setColumnType(columnType);
      Column* c = column.get();
      input.insertColumn(std::move(column), -1);
      b->addColumn(c);
    }
  }
  for (int end : {0, 1}) {
    auto abutment = std::make_unique<BridgeSupport>();
    abutment->setName(end == 0 ? "Abutment 1" : "Abutment " + std::to_string(spans + 1));
    BridgeSupport* a = abutment.get();
    input.insertBridgeSupport(std::move(abutment), -1);
    if (end == 0)
      links.connectSubstructure(a, nullptr, made.front());
    else
      links.connectSubstructure(a, made.back(), nullptr);
  }
  model.updateBentColumns();
  model.recomputeMaterials();
  return model;
}

// The document's analysis up to the solved FE model, as the analysis driver runs it.
std::unique_ptr<SplineModel> solve(BridgeModel& model, double& seconds) {
  LoadManager& loads = *manager().getLoadManager();
  model.buildFrames();
  model.prepareForAnalysis();
  loads.buildActiveLoadTypes();
  const auto start = Clock::now();
  auto structure = std::make_unique<SplineModel>(std::make_unique<FE_Driver>());
  structure->buildModel(StructuralSources{&model, &loads, manager().getAppSettings()});
  structure->solve();
  seconds = secondsSince(start);
  return structure;
}

struct Demand {
  BridgePoint* point = nullptr;
  double positive = 0.0;
  double negative = 0.0;
};

// The stand-in factored moments of every span point, from the document's own loader.
std::vector<Demand> liveLoadDemands(BridgeModel& model, const SplineModel& structure) {
  LoadManager& loads = *manager().getLoadManager();
  InfluenceLoader& loader = *loads.getInfluenceLoader();
  Specification& spec = *manager().getSpecification();
  LongTruck& truck = *spec.findTruck("HL-93 Design Truck");
  LongTruck& tandem = *spec.findTruck("HL-93 Design Tandem");
  LaneLoad& lane = *spec.findLane("HL-93 Design Lane");
  const double step = manager().getAppSettings()->getTruckStep();
  std::vector<double> supports{0.0};
  const int spans = model.getModelInput()->getNumSpans();
  for (int i = 0; i < spans; ++i)
    supports.push_back(supports.back() + model.getModelInput()->getSpan(i)->getLength());
  loader.setSupportPositions(supports);
  std::vector<Demand> demands;
  for (BridgePoint* point : model.getBridgePoints(nullptr, 0)) {
    if (point->getMember() == nullptr || point->getMember()->getClassName() != "Span") continue;
    TransportInfluence request;
    request.setPoint(point);
    structure.provideData(request);
    loader.clearInfluenceLines();
    loader.addInfluenceLines(request.getPositions(), request.getInfluenceLines());
    Demand demand;
    demand.point = point;
    for (int sign : {0, 1}) {
      loader.selectLine(kMZ, sign, sign);
      const double vehicle =
          sign == 0 ? std::max(loader.loadTruck(truck, step).value, loader.loadTruck(tandem, step).value)
                    : std::min(loader.loadTruck(truck, step).value, loader.loadTruck(tandem, step).value);
      const double factored = 1.75 * (vehicle + loader.loadLane(lane).value);
      (sign == 0 ? demand.positive : demand.negative) = factored;
    }
    demands.push_back(demand);
  }
  return demands;
}

struct CheckRun {
  double seconds = 0.0;
  int points = 0;
  int designed = 0;
  double checksum = 0.0;
};

// What the check driver does at every point, one checker per span.
CheckRun runChecks(const std::vector<Demand>& demands) {
  CheckRun run;
  const Specification& spec = *manager().getSpecification();
  const auto start = Clock::now();
  std::unique_ptr<FlexureChecker> checker;
  const BridgeObject* span = nullptr;
  for (const Demand& demand : demands) {
    if (demand.point->getMember() != span) {
      span = demand.point->getMember();
      checker = std::make_unique<FlexureChecker>(spec, FlexureChecker::StrainCompatibilityMethod);
    }
    FlexDesignInfo design;
    design.setPoint(demand.point);
    design.loadFromModel();
    CrossSection cross(demand.point);
    cross.setPrestress({});
    cross.updateRebar(design);
    FlexureSection top;
    FlexureSection bottom;
    top.setUp(&cross, -1);
    bottom.setUp(&cross, 1);
    checker->setSections(&top, &bottom, 1);
    checker->checkStrength("STRENGTH I", demand.negative, demand.positive, 0.0, 0.0, 0.0, false);
    for (double Mu : {demand.positive, demand.negative}) {
      double lower = 0.0;
      double trial = 0.0;
      if (checker->designRebar(Mu, lower, trial, 0.9)) ++run.designed;
      run.checksum += trial;
    }
    FlexureFaceResults topOut;
    FlexureFaceResults bottomOut;
    checker->getResults(&topOut, &bottomOut);
    run.checksum += bottomOut.getCapacity().Mn;
    ++run.points;
  }
  run.seconds = secondsSince(start);
  return run;
}

struct Figures {
  int spans = 0;
  double feSeconds = 0.0;
  CheckRun checks;
  double perPoint() const { return checks.seconds / checks.points; }
};

// The best of a few rounds of each: the machine may be shared, and the quickest round is the one
// least disturbed.
Figures measure(int spans, int solves, int rounds) {
  Figures figures;
  figures.spans = spans;
  std::unique_ptr<SplineModel> structure;
  for (int round = 0; round < solves; ++round) {
    // The old model goes before the document it was built from.
    structure.reset();
    double seconds = 0.0;
    structure = solve(buildBridge(spans), seconds);
    figures.feSeconds = round == 0 ? seconds : std::min(figures.feSeconds, seconds);
  }
  const std::vector<Demand> demands = liveLoadDemands(*manager().getBridgeModel(), *structure);
  for (int round = 0; round < rounds; ++round) {
    const CheckRun run = runChecks(demands);
    if (round == 0 || run.seconds < figures.checks.seconds) figures.checks = run;
  }
  return figures;
}

void BM_FlexureChecksAtEveryPoint(benchmark::State& state) {
  BridgeModel& model = buildBridge(static_cast<int>(state.range(0)));
  double seconds = 0.0;
  const std::unique_ptr<SplineModel> structure = solve(model, seconds);
  const std::vector<Demand> demands = liveLoadDemands(model, *structure);
  CheckRun last;
  for (auto _ : state) {
    last = runChecks(demands);
    benchmark::DoNotOptimize(last.checksum);
  }
  state.counters["points"] = last.points;
  state.counters["fe_s"] = seconds;
}
BENCHMARK(BM_FlexureChecksAtEveryPoint)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Figures twenty = measure(20, 2, 3);
  const Figures forty = measure(40, 2, 3);
  for (const Figures* f : {&twenty, &forty}) {
    std::printf(
        "%d spans: FE build and solve %.2f s; flexure checks with design %.3f s at %d points (%.1f us per "
        "point, %d faces designed), %.2f of the solve\n",
        f->spans, f->feSeconds, f->checks.seconds, f->checks.points, 1e6 * f->perPoint(), f->checks.designed,
        f->checks.seconds / f->feSeconds);
  }
  const double share = forty.checks.seconds / forty.feSeconds;
  const double growth = forty.perPoint() / twenty.perPoint();
  std::printf("40 spans: checks / solve %.2f (at most 0.5); per point, 40 / 20 spans %.2f (at most 1.3)\n",
              share, growth);
  return share <= 0.5 && growth <= 1.3 ? 0 : 1;
}
