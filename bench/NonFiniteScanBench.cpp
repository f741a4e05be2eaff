// The read of every result for a value that is not finite, which ends every analysis, against the
// analysis itself: the continuous bridges of the moving-load benchmark (100 ft spans on two-column
// bents, LRFD, US units, HL-93) with a parabolic tendon in every span, 20 and 40 spans long. The
// read looks at each value once (unfactored results and live-load envelopes at every point,
// factored responses, stress and code checks), so it should cost a few percent of the analysis at
// most, and the same share on the longer bridge.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "root/ResultFiniteness.h"

namespace {

using namespace bench;

struct Figures {
  int spans = 0;
  double analysisSeconds = 0.0;
  double scanSeconds = 0.0;
  bool analysed = false;
  bool finite = false;
};

// One analysis, then the best of a few reads: the machine may be shared.
Figures measure(int spans) {
  Figures figures;
  figures.spans = spans;
  BridgeLayout layout;
  layout.finish = addParabolicTendons;
  buildBridge(spans, layout);
  auto start = Clock::now();
  manager().runAnalysis();
  figures.analysisSeconds = secondsSince(start);
  figures.analysed = manager().stageReached(AnalysisStage::specCheck);
  for (int round = 0; round < 5; ++round) {
    start = Clock::now();
    const std::optional<NonFiniteResult> found = findNonFiniteResult(manager());
    const double seconds = secondsSince(start);
    figures.finite = !found.has_value();
    if (round == 0 || seconds < figures.scanSeconds) figures.scanSeconds = seconds;
  }
  return figures;
}

void BM_NonFiniteScan(benchmark::State& state) {
  BridgeLayout layout;
  layout.finish = addParabolicTendons;
  const BridgeModel& model = buildBridge(static_cast<int>(state.range(0)), layout);
  manager().runAnalysis();
  for (auto _ : state) benchmark::DoNotOptimize(findNonFiniteResult(manager()).has_value());
  state.counters["points"] = model.getNumBridgePoints(nullptr, 1);
}
BENCHMARK(BM_NonFiniteScan)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bool sound = true;
  for (const int spans : {20, 40}) {
    const Figures f = measure(spans);
    const double share = f.scanSeconds / f.analysisSeconds;
    std::printf("%d spans%s: analysis %.3f s, read of every result %.4f s (%.2f %% of the analysis)%s\n",
                f.spans, f.analysed ? "" : " (ANALYSIS INCOMPLETE)", f.analysisSeconds, f.scanSeconds,
                100.0 * share, f.finite ? "" : " (A RESULT IS NOT FINITE)");
    sound = sound && f.analysed && f.finite && share <= 0.05;
  }
  return sound ? 0 : 1;
}
