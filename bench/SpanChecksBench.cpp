// The whole check stage of an analysis against its FE solve, on the continuous bridges of the
// moving-load benchmark (100 ft spans on two-column bents, LRFD, US units) with a parabolic
// tendon in every span, 20 and 40 spans long.
//
// Each bridge is analysed as Analyze does it, so the demands are the program's own combined
// responses (dead and added dead load, prestress, HL-93 live load, factored and combined). Then,
// on the analysed bridge, a fresh check driver runs the check stage as the analysis runs it:
// - preparation: one cross-section and one flexure and shear design record per result point;
// - prestress stress checks: the six service stress checks at every superstructure point;
// - span checks: at every span point flexure with bar design and shear with stirrup design under
//   every strength and extreme-event combination.
// The FE part is the build of the analysed bridge's structural model and the solve of every load
// case, timed on its own in the same run. The check stage should stay within the solve's time on the longer
// bridge, and its time per point should not grow much with the bridge.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "checks/FlexDesignInfo.h"
#include "checks/ShearDesignInfo.h"
#include "checks/SpecCheckDriver.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "exchange/FE_Driver.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "structural/SplineModel.h"

namespace {

using namespace bench;

// The benchmarks' bridge with a parabolic tendon in every span, analysed as Analyze does it.
BridgeModel& analysedBridge(int spans) {
  BridgeLayout layout;
  layout.finish = addParabolicTendons;
  BridgeModel& model = buildBridge(spans, layout);
  manager().runAnalysis();
  return model;
}

struct CheckRun {
  double prepare = 0.0;
  double stress = 0.0;
  double span = 0.0;
  int superstructurePoints = 0;
  int spanPoints = 0;
  int stressRecords = 0;
  int facesDesigned = 0;
  int stirrupsDesigned = 0;
  double total() const { return prepare + stress + span; }
  double perPoint() const { return total() / superstructurePoints; }
};

// The check stage once, with a driver of its own.
CheckRun runCheckStage(const BridgeModel& model) {
  CheckRun run;
  SpecCheckDriver driver;
  auto start = Clock::now();
  driver.prepareChecks();
  run.prepare = secondsSince(start);
  start = Clock::now();
  driver.runPSStressChecks(std::string());
  run.stress = secondsSince(start);
  start = Clock::now();
  driver.runSpecChecks();
  run.span = secondsSince(start);
  run.superstructurePoints = model.getNumBridgePoints(nullptr, 0);
  run.spanPoints = static_cast<int>(driver.getTopFlexure().size());
  run.stressRecords = static_cast<int>(driver.getPSStressResults().size());
  for (const auto& design : driver.getFlexDesigns())
    for (const char* face : {"T", "B"})
      if (!design->isFromModel(face) && design->getCurrentArea(face) > 0.0) ++run.facesDesigned;
  for (const auto& design : driver.getShearDesigns())
    if (!design->hasStirrups() && design->getStirrupArea() > 0.0) ++run.stirrupsDesigned;
  return run;
}

struct Figures {
  int spans = 0;
  double feSeconds = 0.0;
  CheckRun checks;
  bool analysed = false;
};

// The best of a few rounds of each: the machine may be shared, and the quickest round is the one
// least disturbed.
Figures measure(int spans, int rounds) {
  Figures figures;
  figures.spans = spans;
  const BridgeModel& model = analysedBridge(spans);
  figures.analysed = manager().stageReached(AnalysisStage::specCheck);
  for (int round = 0; round < rounds; ++round) {
    // A structural model of its own, built and solved as the analysis built and solved the
    // document's (the frames and tendon load sets stay those of the analysis).
    const auto start = Clock::now();
    auto structure = std::make_unique<SplineModel>(std::make_unique<FE_Driver>());
    structure->buildModel(StructuralSources{manager().getBridgeModel(), manager().getLoadManager(),
                                            manager().getAppSettings()});
    structure->solve();
    const double seconds = secondsSince(start);
    if (round == 0 || seconds < figures.feSeconds) figures.feSeconds = seconds;
    const CheckRun checks = runCheckStage(model);
    if (round == 0 || checks.total() < figures.checks.total()) figures.checks = checks;
  }
  return figures;
}

void BM_CheckStage(benchmark::State& state) {
  const BridgeModel& model = analysedBridge(static_cast<int>(state.range(0)));
  CheckRun run;
  for (auto _ : state) {
    run = runCheckStage(model);
    benchmark::DoNotOptimize(run.spanPoints);
  }
  state.counters["points"] = run.superstructurePoints;
  state.counters["checks_s"] = run.total();
}
BENCHMARK(BM_CheckStage)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Figures twenty = measure(20, 3);
  const Figures forty = measure(40, 3);
  for (const Figures* f : {&twenty, &forty}) {
    const CheckRun& c = f->checks;
    std::printf(
        "%d spans%s: FE build and solve %.3f s; check stage %.3f s (%.2f of the solve) at %d points, %.0f us "
        "per point: "
        "preparation %.3f s, prestress stress checks %.3f s at %d points, span checks %.3f s at %d points "
        "(%d faces given bars, %d points given stirrups)\n",
        f->spans, f->analysed ? "" : " (ANALYSIS INCOMPLETE)", f->feSeconds, c.total(),
        c.total() / f->feSeconds, c.superstructurePoints, 1e6 * c.perPoint(), c.prepare, c.stress,
        c.stressRecords, c.span, c.spanPoints, c.facesDesigned, c.stirrupsDesigned);
  }
  const double share = forty.checks.total() / forty.feSeconds;
  const double growth = forty.checks.perPoint() / twenty.checks.perPoint();
  std::printf("40 spans: check stage / solve %.2f (at most 1.0); per point, 40 / 20 spans %.2f\n", share,
              growth);
  return share <= 1.0 && twenty.analysed && forty.analysed ? 0 : 1;
}
