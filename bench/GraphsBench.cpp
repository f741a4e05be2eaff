// The graphs over every span of an analysed bridge of 10 and 40 spans: the factored-response
// graph (two combinations, the total, with the flexural capacities) and the live-load graph of
// the design vehicle (trucks, lanes and combined), each generated and laid out by the graph
// drawing as the graph view does on every update; and the force graph of the added dead load, all
// six components. The work per span is the same, so the 40-span
// graphs should take about four times as long, and well under a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphGenBase.h"
#include "graphs/GraphManager.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "report/ResultInfo.h"

namespace {

using bench::manager;

const ResultInfo* findItem(const ResultInfo& node, int id) {
  if (result_item::number(node.getId()) == id && !node.hasChildren()) return &node;
  for (const ResultInfo* child : node.getChildren())
    if (const ResultInfo* found = findItem(*child, id)) return found;
  return nullptr;
}

LoadCase* sagging() {
  for (LoadCase* loadCase : manager().getLoadManager()->getLoadCases()->getLoadCases(MemberKind::span))
    if (loadCase->getDOFpriority().front() == LoadCase::kMZ && loadCase->getDOFmaximize().front() == '+')
      return loadCase;
  return nullptr;
}

void analyse(int spans) {
  bench::buildBridge(spans);
  manager().rebuildResultInfo();
  manager().runAnalysis();
}

// The choice of the graph-details dialog for the graph over every span.
void choose(int id) {
  GraphManager& graphs = *manager().getGraphManager();
  const BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  std::vector<BridgeObject*> spans;
  for (int i = 0; i < input.getNumSpans(); ++i) spans.push_back(input.getSpan(i));
  LoadManager& loads = *manager().getLoadManager();
  std::vector<LoadComb*> combinations;
  for (LoadComb* combination : loads.getLoadCombs()->getLoadCombs(4))
    if (combination->getLoadCombName() == "STR-I" || combination->getLoadCombName() == "SER-I")
      combinations.push_back(combination);
  LoadStage* final = loads.getLoadStage(LoadStage::kFinalStage);
  graphs.setSelectedItem(const_cast<ResultInfo*>(findItem(*manager().getResultInfo(), id)));
  graphs.setComponents(spans);
  graphs.setLoadCombinations(combinations);
  graphs.setLoadStages(std::vector<LoadStage*>(combinations.size(), final));
  graphs.setLoadCase(sagging());
  graphs.setDofIndex(0);
  graphs.setPlotCapacity(true);
  graphs.setLoadTypes({nullptr});
  graphs.setVehicleTypes("TLC");
}

struct Timing {
  double factored = 1e300;
  double live = 1e300;
  double forces = 1e300;
  std::size_t factoredElements = 0;
  std::size_t liveElements = 0;
  std::size_t forceElements = 0;
};

// The best of several builds of each graph: the machine may be shared.
Timing bestBuilds(int spans) {
  analyse(spans);
  Timing best;
  GraphDrawing drawing(Point2D(0.0, 0.0), 350.0, 200.0);
  for (int round = 0; round < 5; ++round) {
    choose(63);
    auto start = bench::Clock::now();
    best.factoredElements = drawing.build()->size();
    best.factored = std::min(best.factored, bench::secondsSince(start));
    choose(36);
    start = bench::Clock::now();
    best.liveElements = drawing.build()->size();
    best.live = std::min(best.live, bench::secondsSince(start));
    // The added dead load's six FE forces.
    choose(11);
    manager().getGraphManager()->setDofFlags({1, 1, 1, 1, 1, 1});
    start = bench::Clock::now();
    best.forceElements = drawing.build()->size();
    best.forces = std::min(best.forces, bench::secondsSince(start));
  }
  return best;
}

void BM_FactoredGraph(benchmark::State& state) {
  analyse(static_cast<int>(state.range(0)));
  GraphDrawing drawing(Point2D(0.0, 0.0), 350.0, 200.0);
  choose(63);
  for (auto _ : state) benchmark::DoNotOptimize(drawing.build()->size());
}
BENCHMARK(BM_FactoredGraph)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Timing ten = bestBuilds(10);
  const Timing forty = bestBuilds(40);
  std::printf(
      "factored-response graph with capacities: 10 spans %.1f ms (%zu elements), 40 spans %.1f ms (%zu "
      "elements), "
      "ratio %.2f\n",
      1e3 * ten.factored, ten.factoredElements, 1e3 * forty.factored, forty.factoredElements,
      forty.factored / ten.factored);
  std::printf(
      "live-load graph: 10 spans %.1f ms (%zu elements), 40 spans %.1f ms (%zu elements), ratio %.2f "
      "(linear: "
      "about 4)\n",
      1e3 * ten.live, ten.liveElements, 1e3 * forty.live, forty.liveElements, forty.live / ten.live);
  std::printf(
      "force graph, six components: 10 spans %.1f ms (%zu elements), 40 spans %.1f ms (%zu elements), ratio "
      "%.2f\n",
      1e3 * ten.forces, ten.forceElements, 1e3 * forty.forces, forty.forceElements,
      forty.forces / ten.forces);
  return forty.factored < 1.0 && forty.live < 1.0 && forty.forces < 1.0 ? 0 : 1;
}
