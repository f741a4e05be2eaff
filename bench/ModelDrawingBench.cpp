// The model view's drawing of a solved bridge with the finite-element lines, the nodes and the
// node labels on, on 10 and 40 spans. Each span brings the same number of objects, lines and
// nodes, so the 40-span drawing should take about four times as long; merging the labels of
// coincident nodes pair by pair would make it about sixteen. The 40-span build must stay well
// under a second: the view rebuilds it on every update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "core/AppParts.h"
#include "core/ResultRouter.h"
#include "graphs/ModelDrawing.h"
#include "model/BridgeModel.h"
#include "structural/SplineModel.h"

namespace {

using bench::manager;

// A solved bridge whose finite-element answers the document's router gives while it lives.
class SolvedDrawingBridge {
 public:
  explicit SolvedDrawingBridge(int spans) {
    BridgeModel& model = bench::buildBridge(spans);
    double seconds = 0.0;
    structure_ = bench::solve(model, seconds);
    manager().getParts().lifeCycle().registerAnswers(manager().context().results(), *structure_);
  }
  ~SolvedDrawingBridge() { manager().context().results().withdraw(ProviderKind::structuralModel); }
  SolvedDrawingBridge(const SolvedDrawingBridge&) = delete;
  SolvedDrawingBridge& operator=(const SolvedDrawingBridge&) = delete;

 private:
  std::unique_ptr<SplineModel> structure_;
};

void showEverythingOfTheModel(ModelDrawing& drawing) {
  drawing.setShowElements(true);
  drawing.setShowElementLabels(true);
  drawing.setShowNodes(true);
  drawing.setShowNodeLabels(true);
  drawing.setFirstAngle(30.0);
  drawing.setSecondAngle(20.0);
}

void BM_ModelDrawingBuild(benchmark::State& state) {
  SolvedDrawingBridge bridge(static_cast<int>(state.range(0)));
  ModelDrawing drawing;
  showEverythingOfTheModel(drawing);
  for (auto _ : state) benchmark::DoNotOptimize(drawing.build()->size());
}
BENCHMARK(BM_ModelDrawingBuild)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

struct Timing {
  double seconds = 0.0;
  std::size_t elements = 0;
};

// The best of several builds: the machine may be shared.
Timing bestBuild(int spans) {
  SolvedDrawingBridge bridge(spans);
  ModelDrawing drawing;
  showEverythingOfTheModel(drawing);
  Timing best{1e300, 0};
  for (int round = 0; round < 7; ++round) {
    const auto start = bench::Clock::now();
    best.elements = drawing.build()->size();
    best.seconds = std::min(best.seconds, bench::secondsSince(start));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Timing ten = bestBuild(10);
  const Timing forty = bestBuild(40);
  const double ratio = forty.seconds / ten.seconds;
  std::printf(
      "model drawing with elements, nodes and node labels: 10 spans %.1f ms (%zu groups), 40 spans %.1f ms "
      "(%zu groups), ratio %.2f (linear: about 4; pairwise label merging: about 16)\n",
      1e3 * ten.seconds, ten.elements, 1e3 * forty.seconds, forty.elements, ratio);
  return forty.seconds < 1.0 && ratio < 8.0 ? 0 : 1;
}
