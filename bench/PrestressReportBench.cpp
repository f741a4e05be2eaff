// The prestress report of a long bridge: 10 and 40 spans of 30 m on two-column bents, a joint at
// every tenth bent so that each frame holds 10 spans, and two tendons per frame that run its whole
// length (300 m, about 2000 sections at the default 0.15 m step), US units and LRFD. Each bridge
// is analysed once, without vehicles; then the Summary and the Details chapters are timed. On the
// 40-span bridge each should take well under a second. The Details chapter grows with the bridge
// (about four times for four times the spans): every table reads the tendon's own records once.
// The Summary grows faster by what it writes, not by how: each frame's P/S response and
// displacement tables cover every member of the bridge, so four times the spans in four times the
// frames make about sixteen times the tables, at about the same cost per table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "report/ReportBaseContainer.h"
#include "reportgen/RGenPrestress.h"
#include "sections/PrestressMaterial.h"

namespace {

constexpr int kSpansPerFrame = 10;

// Joints at every tenth bent and two tendons over each frame's spans, draped in every span.
void framesOfTen(BridgeModel& model, const std::vector<Span*>& spans) {
  bench::manager().getAppSettings()->setCableDiscretizationStep(0.15 / 0.3048);
  BridgeModelInput& input = *model.getModelInput();
  const BridgeConnectivity& links = *model.getConnectivity();
  for (std::size_t i = kSpansPerFrame; i < spans.size(); i += kSpansPerFrame)
    if (Substructure* joint = links.getSubAhedOfSpan(spans[i - 1])) joint->setJointed(true);
  auto strand = std::make_unique<PrestressMaterial>();
  PrestressMaterial* steel = strand.get();
  input.insertMaterial(std::move(strand), -1);
  for (std::size_t first = 0; first < spans.size(); first += kSpansPerFrame) {
    const std::size_t last = std::min(spans.size(), first + kSpansPerFrame) - 1;
    for (int k = 0; k < 2; ++k) {
      auto cable = std::make_unique<PrestressCable>();
      cable->setName("Frame " + std::to_string(first / kSpansPerFrame + 1) + " tendon " +
                     std::to_string(k + 1));
      cable->setMaterial(steel);
      cable->setStressingEnd(k == 0 ? PrestressCable::BOTH : PrestressCable::BEGIN);
      std::vector<ParabolicPath> paths;
      for (std::size_t s = first; s <= last; ++s) {
        ParabolicPath path;
        path.setSpan(spans[s]);
        path.setSpanType(first == last ? ParabolicPath::SINGLE
                         : s == first  ? ParabolicPath::BEGIN
                         : s == last   ? ParabolicPath::END
                                       : ParabolicPath::MIDDLE);
        path.setKnownSlope(ParabolicPath::NYN);
        path.setYLT(2.0);
        path.setYLP(4.5);
        path.setYRT(2.0);
        paths.push_back(path);
      }
      cable->setCablePaths(paths);
      input.insertPrestressCable(std::move(cable), -1);
    }
  }
  // The prestress tables need no vehicles.
  LoadManager& loads = *bench::manager().getLoadManager();
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads.getVehicles(vehicles, active);
  for (std::size_t i = 0; i < vehicles.size(); ++i) loads.setVehicleActive(static_cast<int>(i), false);
}

// The bridge of that many spans, analysed; the document stays until the next bridge.
bool analyse(int spans) {
  static int current = 0;
  if (current == spans) return true;
  bench::BridgeLayout layout;
  layout.spanLength = 30.0 / 0.3048;
  layout.resultsPerSpan = 10;
  layout.finish = framesOfTen;
  bench::buildBridge(spans, layout);
  bench::manager().runAnalysis();
  current = bench::manager().stageReached(AnalysisStage::prestress) ? spans : 0;
  return current == spans;
}

void chapter(benchmark::State& state, const char* mode) {
  const int spans = static_cast<int>(state.range(0));
  if (!analyse(spans)) {
    state.SkipWithError("the analysis did not reach the prestress stage");
    return;
  }
  std::size_t elements = 0;
  for (auto _ : state) {
    RGenPrestress generator(nullptr);
    generator.setMode(mode);
    const std::unique_ptr<ReportChapter> made = generator.generate();
    elements = made->getChildCount();
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
}

void BM_PrestressSummary(benchmark::State& state) {
  chapter(state, "Summary");
}
void BM_PrestressDetails(benchmark::State& state) {
  chapter(state, "Details");
}

// Both chapters of one bridge before the next bridge is analysed.
BENCHMARK(BM_PrestressSummary)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrestressDetails)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrestressSummary)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrestressDetails)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
