// The structural model's build and solve of generated bridges (10, 40 and 100 spans of the
// whole-bridge benchmarks' bridge): wall time, CPU seconds of all threads (user + system) and
// the process's peak memory. Peak memory only grows, so run one span count per process for it:
//   bench_fe_bridge_solve --benchmark_filter=bridgeSolve/40
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

#include "BenchBridge.h"
#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "structural/SplineModel.h"

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void bridgeSolve(benchmark::State& state) {
  const int spans = static_cast<int>(state.range(0));
  double cpu = 0.0;
  int cases = 0, equations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BridgeModel& model = bench::buildBridge(spans);
    const double cpuStart = cpuSeconds();
    state.ResumeTiming();
    double seconds = 0.0;
    std::unique_ptr<SplineModel> structure;
    try {
      structure = bench::solve(model, seconds);
    } catch (const MsgErrException& refused) {
      state.SkipWithError(refused.getText().c_str());
      break;
    }
    state.PauseTiming();
    cpu += cpuSeconds() - cpuStart;
    cases = static_cast<int>(structure->getAnalysis().getLoadCases().size());
    equations = structure->getAnalysis().getNumEquations();
    structure.reset();
    state.ResumeTiming();
  }
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
  state.counters["cases"] = cases;
  state.counters["equations"] = equations;
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(bridgeSolve)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
