// The FE engine input file and the same file with the printed results, of the solved 20-span
// bridge, written into a stream that discards the bytes: the file system is left out, so the
// figure is the cost of building the lines, formatting every number and converting the
// printout's line ends. It is set beside the FE build and solve of the same bridge in the same
// run; an engineer exports after solving, so the export should stay a small part of that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <streambuf>

#include "BenchBridge.h"
#include "exchange/FE_Driver.h"
#include "fe/FE_Analysis.h"
#include "structural/SplineModel.h"

namespace {

using bench::Clock;
using bench::SolvedBridge;

// Counts the bytes and keeps none of them.
class DiscardingBuffer : public std::streambuf {
 public:
  long long bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += n;
    return n;
  }
};

const FE_Driver& driverOf(const SolvedBridge& solved) {
  return dynamic_cast<const FE_Driver&>(solved.structure->getDriver());
}

struct ExportRun {
  double inputSeconds = 0.0;
  double bothSeconds = 0.0;
  long long inputBytes = 0;
  long long bothBytes = 0;
};

// Both files, one after the other, as the two commands write them.
ExportRun exportBoth(const FE_Driver& driver) {
  ExportRun run;
  DiscardingBuffer sink;
  std::ostream out(&sink);
  const auto start = Clock::now();
  driver.writeInput(out);
  run.inputSeconds = bench::secondsSince(start);
  run.inputBytes = sink.bytes;
  driver.writeInputAndResults(out);
  run.bothSeconds = bench::secondsSince(start);
  run.bothBytes = sink.bytes;
  return run;
}

void BM_ExportBothFiles(benchmark::State& state) {
  const SolvedBridge solved = bench::solveBest(static_cast<int>(state.range(0)), 1);
  const FE_Driver& driver = driverOf(solved);
  ExportRun run;
  for (auto _ : state) {
    run = exportBoth(driver);
    benchmark::DoNotOptimize(run.bothBytes);
  }
  state.counters["bytes"] = static_cast<double>(run.bothBytes);
  state.counters["fe_s"] = solved.feSeconds;
}
BENCHMARK(BM_ExportBothFiles)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The quickest of a few rounds of each: the machine may be shared.
  const SolvedBridge solved = bench::solveBest(20, 3);
  const FE_Driver& driver = driverOf(solved);
  ExportRun best;
  for (int round = 0; round < 2; ++round) {
    const ExportRun run = exportBoth(driver);
    if (round == 0 || run.bothSeconds < best.bothSeconds) best = run;
  }
  // The results printout is the FE library's own listing of every node and member in every load
  // case; the input file alone shows what the writer of this program costs.
  std::printf("20 spans: FE build and solve %.3f s\n", solved.feSeconds);
  std::printf("  input file: %.1f MB in %.3f s, %.3f of the solve\n",
              static_cast<double>(best.inputBytes) / 1e6, best.inputSeconds,
              best.inputSeconds / solved.feSeconds);
  std::printf("  both files: %.1f MB in %.3f s, %.2f of the solve\n",
              static_cast<double>(best.bothBytes) / 1e6, best.bothSeconds,
              best.bothSeconds / solved.feSeconds);
  return 0;
}
