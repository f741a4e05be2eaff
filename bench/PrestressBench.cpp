// The prestress tendons of a long bridge beside the FE solve that carries their load sets: 40 and
// 20 spans of 100 ft on abutments and two-column bents, one draped tendon per span, US units and
// LRFD. In one run the tendons' own work -- path, friction, anchor set and load sets of every
// tendon, then every tendon's member forces after immediate and after all losses (kinds 4 and 8)
// at every result point of the bridge -- should stay within a tenth of the FE build and solve.
// Every tendon's forces reach every point of a continuous frame, so that work grows with
// tendons x points; per tendon and point it should cost the same on both bridges (within 1.3):
// one point's answer never asks the model for all points again.
// The loss manager over the 40-span bridge is timed beside its own FE solve as the analysis runs
// it: initial losses, load sets, losses with the FE results, the unfactored prestress (after
// immediate losses, after all losses, secondary) at every point, and camber; at most 0.2 of the
// solve.
// The whole prestress design of the 40-span bridge with its tendons marked for design (jacking
// force, f'c and f'ci with the default settings, the maximum P-jack taken per tendon: the frame's
// force is shared by its 40 one-span tendons) is timed beside the FE solve of the same run.
// The tendons run straight along the centroid and the girder rests on rollers at the bents here:
// with the columns holding the frame along the bridge and draped single-span tendons, tension
// stays over the bents whatever the jacking force. The design's trials
// recompute losses, prestress responses and stress checks but never solve the FE model again, and
// it stays within 2.0 times the solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "checks/SpecCheckDriver.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "prestress/TendonPrestressLoss.h"
#include "root/RootParts.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "spec/Specification.h"
#include "structural/SplineModel.h"
#include "structural/StructuralModel.h"
#include "structural/TendonLoadSource.h"
#include "units/UnitsCfg.h"

namespace {

using bench::manager;

// The tendons' load sets, handed to the structural model as the loss manager hands them.
class BenchTendonLoads : public TendonLoadSource {
 public:
  std::vector<BasicLoadSet*> getTendonLoadSets() override { return sets; }
  std::vector<BasicLoadSet*> sets;
};

// A fresh open model: the benchmarks' bridge with its first abutment pinned, columns 8 ft either
// side of each bent's axis, 10 result divisions a span, and a parabolic tendon in every span.
BridgeModel& buildBridge(int spans) {
  bench::BridgeLayout layout;
  layout.resultsPerSpan = 10;
  layout.columnOffset = 8.0;
  layout.pinnedStart = true;
  layout.finish = bench::addParabolicTendons;
  return bench::buildBridge(spans, layout);
}

// The bridge with its result points, frames and each frame's cables, as the analysis lays it out
// before the losses.
BridgeModel& layOutBridge(int spans) {
  BridgeModel& model = buildBridge(spans);
  model.computeBridgePoints();
  model.buildFrames();
  model.assignCablesToFrames();
  return model;
}

struct Timings {
  double solve = 0.0;    // FE build and solve, microseconds
  double tendons = 0.0;  // the tendons' work, microseconds: the three below
  double build = 0.0;    // path, friction, anchor set, load sets
  double fetch = 0.0;    // the FE model answering the tendons' requests for their results
  double answers = 0.0;  // kinds 4 and 8 at every point
  double pairs = 0.0;    // tendons x result points answered
};

// The frames' losses of a laid-out model with load sets built.
std::vector<std::unique_ptr<FramePrestressLoss>> makeFrames(BridgeModel& model,
                                                            ConcreteSpecification& formulas) {
  std::vector<std::unique_ptr<FramePrestressLoss>> frames;
  int next = 0;
  for (BridgeFrame* frame : model.getFrames()) {
    if (frame->getCables().empty()) continue;
    auto loss = std::make_unique<FramePrestressLoss>(frame, &formulas);
    next = loss->compute(frame, &formulas, next) + 1;
    frames.push_back(std::move(loss));
  }
  return frames;
}

// Path, friction, anchor set and load sets of every tendon, then kinds 4 and 8 of every tendon at
// every result point. The first answer of a tendon fetches its two FE results, the others read
// them; the three phases are timed apart.
void tendonWork(std::vector<std::unique_ptr<FramePrestressLoss>>& frames,
                const std::vector<BridgePoint*>& points, Timings& t) {
  using Clock = std::chrono::steady_clock;
  using Micro = std::chrono::duration<double, std::micro>;
  std::vector<BasicLoadSet*> sets;
  double sum = 0.0;
  const auto start = Clock::now();
  for (auto& frame : frames) frame->buildLoadSets(sets);
  const auto built = Clock::now();
  for (auto& frame : frames)
    for (TendonPrestressLoss* tendon : frame->getTendons()) {
      TransportPrestress first;
      first.setRequestAtPoints(tendon->getCable(), nullptr, {points.front()}, 4, 1);
      tendon->provideData(first);
      sum += first.getComponent(0).front();
    }
  const auto fetched = Clock::now();
  for (auto& frame : frames)
    for (TendonPrestressLoss* tendon : frame->getTendons())
      for (int kind : {4, 8}) {
        TransportPrestress request;
        request.setRequestAtPoints(tendon->getCable(), nullptr, points, kind, 1);
        tendon->provideData(request);
        sum += request.getComponent(5).back();
      }
  const auto answered = Clock::now();
  benchmark::DoNotOptimize(sum);
  t.build = Micro(built - start).count();
  t.fetch = Micro(fetched - built).count();
  t.answers = Micro(answered - fetched).count();
  t.tendons = t.build + t.fetch + t.answers;
}

Timings timeBridge(int spans) {
  using Clock = std::chrono::steady_clock;
  using Micro = std::chrono::duration<double, std::micro>;
  BridgeModel& model = layOutBridge(spans);
  AppManager& m = manager();
  ConcreteSpecLRFD formulas(m.getSpecification());
  auto frames = makeFrames(model, formulas);
  BenchTendonLoads source;
  for (auto& frame : frames) frame->buildLoadSets(source.sets);
  ScopedDocumentContext context;
  context.set<TendonLoadSource>(&source);
  LoadManager* loads = m.getLoadManager();
  SplineModel& structure = m.makeSplineModel();
  model.prepareForAnalysis();
  loads->buildActiveLoadTypes();

  Timings t;
  const auto solveStart = Clock::now();
  structure.buildModel(StructuralSources{&model, loads, m.getAppSettings()});
  structure.solve();
  t.solve = Micro(Clock::now() - solveStart).count();
  m.setStage(AnalysisStage::fe);

  const std::vector<BridgePoint*> points = model.getBridgePoints(nullptr, 1);
  int tendons = 0;
  for (auto& frame : frames) tendons += static_cast<int>(frame->getTendons().size());
  t.pairs = static_cast<double>(tendons) * static_cast<double>(points.size());
  Timings best = t;
  best.tendons = 1e300;
  for (int round = 0; round < 5; ++round) {
    Timings round_ = t;
    tendonWork(frames, points, round_);
    if (round_.tendons < best.tendons) best = round_;
  }
  return best;
}

struct ManagerTimings {
  double solve = 0.0;     // FE build and solve, microseconds
  double initial = 0.0;   // the manager's set-up: formulas, frames, tendons
  double loadSets = 0.0;  // every tendon's path, friction, anchor set and two load sets
  double withFE = 0.0;    // the losses with the FE results
  double forces = 0.0;    // load types 7, 8 and 9 at every point of the bridge
  double camber = 0.0;    // every span's and column's camber
  double manager() const { return initial + loadSets + withFE + forces + camber; }
};

// The analysis's prestress steps on a bridge of the given spans, each timed.
ManagerTimings timeManager(int spans) {
  using Clock = std::chrono::steady_clock;
  using Micro = std::chrono::duration<double, std::micro>;
  BridgeModel& model = layOutBridge(spans);
  AppManager& m = manager();
  ManagerTimings t;
  PrestressLossManager& losses = m.makePrestressLossManager();
  auto start = Clock::now();
  losses.computeInitialLosses();
  t.initial = Micro(Clock::now() - start).count();
  // The sets are made once, here, and handed to the model as built, so the solve's time holds
  // none of the manager's work.
  BenchTendonLoads source;
  start = Clock::now();
  source.sets = losses.getTendonLoadSets();
  t.loadSets = Micro(Clock::now() - start).count();
  ScopedDocumentContext context;
  context.set<TendonLoadSource>(&source);
  LoadManager* loads = m.getLoadManager();
  SplineModel& structure = m.makeSplineModel();
  model.prepareForAnalysis();
  loads->buildActiveLoadTypes();
  start = Clock::now();
  structure.buildModel(StructuralSources{&model, loads, m.getAppSettings()});
  structure.solve();
  t.solve = Micro(Clock::now() - start).count();
  m.setStage(AnalysisStage::fe);

  start = Clock::now();
  losses.computeLossesWithFE();
  t.withFE = Micro(Clock::now() - start).count();
  double sum = 0.0;
  start = Clock::now();
  for (int type : {RequestLoad::prestressBeforeLosses, RequestLoad::prestressAfterLosses,
                   RequestLoad::secondaryPrestress}) {
    Transport6DOF request;
    request.setProvider(ProviderKind::prestressLosses);
    request.setMember(nullptr, 1);
    request.setLoadType(type);
    documentContext().results().ask(request);
    sum += request.getComponent(5).back();
  }
  t.forces = Micro(Clock::now() - start).count();
  start = Clock::now();
  loads->computeCamberAndHingeCurl();
  t.camber = Micro(Clock::now() - start).count();
  benchmark::DoNotOptimize(sum);
  m.deleteAnalysisObjects();
  return t;
}

struct DesignTimings {
  double solve = 0.0;   // FE build and solve, microseconds
  double design = 0.0;  // the designer's three runs, microseconds
  int trials = 0;
  int solves = 0;  // FE solves begun while the designer ran
  bool designed = false;
  double pjack = 0.0;  // the first frame's designed jacking force, pounds
};

// Counts the progress steps that announce an FE solve.
class SolveWatch : public MessagePump {
 public:
  void stepProgress(std::string text) override {
    if (text.find("Solving") != std::string::npos) ++solves;
  }
  int solves = 0;
};

// The analysis's steps up to the design, as the driver runs them, with only the FE build and
// solve and then the design timed.
DesignTimings timeDesign(int spans) {
  using Clock = std::chrono::steady_clock;
  using Micro = std::chrono::duration<double, std::micro>;
  BridgeModel& model = layOutBridge(spans);
  BridgeModelInput& input = *model.getModelInput();
  for (int i = 0; i < input.getNumPrestressCables(); ++i) {
    PrestressCable& cable = *input.getPrestressCable(i);
    std::vector<ParabolicPath> paths = cable.getCablePaths();
    for (ParabolicPath& path : paths) {
      path.setYLT(3.0);
      path.setYLP(3.0);
      path.setYRT(3.0);
    }
    cable.setCablePaths(paths);
    cable.setDesignForPjack(true);
  }
  ConnectionHorz roller;
  roller.setConnectionType(ConnectionHorz::ROLLER);
  for (int i = 0; i < input.getNumBents(); ++i) {
    input.getBent(i)->setConnectionBack(roller);
    input.getBent(i)->setConnectionAhed(roller);
  }
  AppManager& m = manager();
  m.getAppSettings()->applyDesignDefaults();
  m.getAppSettings()->setPSDPjack("max",
                                  input.getNumPrestressCables() * m.getAppSettings()->getPSDPjack("max"));
  PrestressLossManager& losses = m.makePrestressLossManager();
  PSdesigner& designer = m.makePSdesigner();
  SplineModel& structure = m.makeSplineModel();
  SpecCheckDriver& checks = m.makeSpecCheckDriver();
  model.prepareForAnalysis();
  LoadManager* loads = m.getLoadManager();
  loads->buildActiveLoadTypes();
  loads->buildLoadCombinations();
  loads->buildLoadStages();
  losses.computeInitialLosses();
  loads->createUnfactoredLoads();
  BenchTendonLoads source;
  source.sets = losses.getTendonLoadSets();
  ScopedDocumentContext context;
  context.set<TendonLoadSource>(&source);

  DesignTimings t;
  auto start = Clock::now();
  structure.buildModel(StructuralSources{&model, loads, m.getAppSettings()});
  structure.solve();
  t.solve = Micro(Clock::now() - start).count();
  m.setStage(AnalysisStage::fe);
  checks.prepareChecks();
  losses.computeLossesWithFE();
  loads->computeUnfactoredLoads();
  m.setStage(AnalysisStage::unfactor);

  SolveWatch watch;
  context.set<MessagePump>(&watch);
  start = Clock::now();
  designer.design();
  t.design = Micro(Clock::now() - start).count();
  context.set<MessagePump>(nullptr);
  t.solves = watch.solves;
  t.trials = designer.getTrialCount();
  t.designed = designer.isDesignSuccessful() && !designer.getDesignedPjack().empty();
  if (t.designed) t.pjack = designer.getDesignedPjack().front();
  m.deleteAnalysisObjects();
  return t;
}

void BM_TendonWork(benchmark::State& state) {
  const int spans = static_cast<int>(state.range(0));
  Timings t{};
  for (auto _ : state) t = timeBridge(spans);
  state.counters["solve_us"] = t.solve;
  state.counters["tendons_us"] = t.tendons;
  state.counters["per_pair_ns"] = 1000.0 * t.tendons / t.pairs;
}
BENCHMARK(BM_TendonWork)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Timings twenty = timeBridge(20);
  const Timings forty = timeBridge(40);
  bool ok = true;
  for (const auto& [name, t] :
       {std::pair<const char*, const Timings&>{"20 spans", twenty}, {"40 spans", forty}}) {
    const double share = t.tendons / t.solve;
    std::printf(
        "%s: FE build and solve %.1f ms, tendons %.1f ms (%.3f of the solve, at most 0.1), %.1f ns per "
        "tendon and point\n",
        name, t.solve / 1000.0, t.tendons / 1000.0, share, 1000.0 * t.tendons / t.pairs);
    std::printf("  load sets %.1f ms, FE results fetched %.1f ms, kinds 4 and 8 answered %.1f ms\n",
                t.build / 1000.0, t.fetch / 1000.0, t.answers / 1000.0);
    ok = ok && share <= 0.1;
  }
  const double ratio = (forty.tendons / forty.pairs) / (twenty.tendons / twenty.pairs);
  std::printf(
      "per tendon and point, 40 against 20 spans: %.2f (at most 1.3); without the fetch %.2f\n", ratio,
      ((forty.build + forty.answers) / forty.pairs) / ((twenty.build + twenty.answers) / twenty.pairs));
  ok = ok && ratio <= 1.3;

  const ManagerTimings managed = timeManager(40);
  const double share = managed.manager() / managed.solve;
  std::printf(
      "loss manager, 40 spans: FE build and solve %.1f ms, manager %.1f ms (%.3f of the solve, at most 0.2)\n"
      "  initial losses %.1f ms, load sets %.1f ms, losses with FE %.1f ms, prestress forces at every point "
      "%.1f ms, camber %.1f ms\n",
      managed.solve / 1000.0, managed.manager() / 1000.0, share, managed.initial / 1000.0,
      managed.loadSets / 1000.0, managed.withFE / 1000.0, managed.forces / 1000.0, managed.camber / 1000.0);
  ok = ok && share <= 0.2;

  const DesignTimings design = timeDesign(40);
  const double designShare = design.design / design.solve;
  std::printf(
      "prestress design, 40 spans, every tendon designed: FE build and solve %.1f ms, design %.1f ms (%.2f "
      "of "
      "the solve, at most 2.0), %d trials, FE solves during the design %d, %s (P-jack %.1f kip)\n",
      design.solve / 1000.0, design.design / 1000.0, designShare, design.trials, design.solves,
      design.designed ? "designed" : "not designed", design.pjack / 1000.0);
  ok = ok && designShare <= 2.0 && design.solves == 0;
  return ok ? 0 : 1;
}
