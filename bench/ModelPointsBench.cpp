// The result points of a bridge and the questions asked at each of them (location, factored
// section properties, material), on 2 and 20 spans of tapered solid box girders. The work per
// span is the same, so the 20-span bridge should take about ten times as long: the walks along
// the bridge must not grow with the number of spans.
//
// The reinforcement questions (the bottom and top flexural bars and the stirrups at every point)
// run on the same bridges with each span's bottom row, a top row over each pier and a stirrup
// group per span. Every point looks at every row, so that work grows with the square of the
// spans; it is timed per point and kept out of the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "model/BPcomputer.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "model/TransportReinfFlex.h"
#include "model/TransportReinfShear.h"
#include "sections/BoxGSolidShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SteelMaterial.h"

namespace {

constexpr double kSpanLength = 100.0;

using bench::manager;

BaseShape* addBox(BridgeModelInput& input, double depth) {
  auto box = std::make_unique<BoxGSolidShape>();
  box->setWidth(40.0);
  box->setDepth(depth);
  box->setOverhang(0, 6.0, 1.0, 0.6);
  box->setOverhang(1, 6.0, 1.0, 0.6);
  box->compute();
  BaseShape* made = box.get();
  input.insertSectionShape(std::move(box), -1);
  return made;
}

// A fresh open model of n spans: deep at the piers, shallow at mid-span, one concrete.
BridgeModel& buildBridge(int spans) {
  manager().reset();
  BridgeModel& model = *manager().getBridgeModel();
  BridgeModelInput& input = *model.getModelInput();
  BaseShape* deep = addBox(input, 8.0);
  BaseShape* shallow = addBox(input, 5.0);
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->compute();
  BaseMaterial* material = concrete.get();
  input.insertMaterial(std::move(concrete), -1);
  Span* back = nullptr;
  for (int i = 0; i < spans; ++i) {
    auto span = std::make_unique<Span>();
    span->setName("Span " + std::to_string(i + 1));
    span->setLength(kSpanLength);
    span->setSectionShapes({deep, shallow, deep}, {0.0, kSpanLength / 2.0, kSpanLength});
    span->setMaterials({material}, {0.0});
    span->setEvenResults(20);
    Span* made = span.get();
    input.insertSpan(std::move(span), -1);
    model.getConnectivity()->connectSpan(made, back, nullptr);
    back = made;
  }
  return model;
}

// Each span's bottom row from a tenth to nine tenths of it, a top row over each pier from a fifth
// of a span behind it to a fifth ahead, and a stirrup group over each span, denser at its ends.
void addReinforcement(BridgeModel& model) {
  BridgeModelInput& input = *model.getModelInput();
  auto steel = std::make_unique<SteelMaterial>();
  steel->compute();
  SteelMaterial* mild = steel.get();
  input.insertMaterial(std::move(steel), -1);
  const int spans = input.getNumSpans();
  for (int i = 0; i < spans; ++i) {
    Span* span = input.getSpan(i);
    auto bottom = std::make_unique<ReinfFlexRow>();
    bottom->setSpan(span);
    bottom->setMaterial(mild);
    bottom->setStartDistance(0.1 * kSpanLength);
    bottom->setLength(1, 0.8 * kSpanLength);
    bottom->compute();
    input.insertReinforcementFlexure(std::move(bottom), -1);
    if (i > 0) {
      auto top = std::make_unique<ReinfFlexRow>();
      top->setRowLocation("T");
      top->setSpan(span);
      top->setMaterial(mild);
      top->setStartDistance(-0.2 * kSpanLength);
      top->setLength(1, 0.4 * kSpanLength);
      top->compute();
      input.insertReinforcementFlexure(std::move(top), -1);
    }
    auto stirrups = std::make_unique<ReinfShearStirrup>();
    stirrups->setSpan(span);
    stirrups->appendSegment(-1);
    stirrups->appendSegment(-1);
    const double lengths[] = {0.0, 0.2 * kSpanLength, 0.6 * kSpanLength, 0.2 * kSpanLength};
    const double spacings[] = {0.5, 0.5, 1.0, 0.5};
    for (int k = 0; k < stirrups->getNumSegments(); ++k) {
      stirrups->setMaterial(k, mild);
      stirrups->setLength(k, lengths[k]);
      stirrups->setSpacing(k, spacings[k]);
    }
    stirrups->compute();
    input.insertReinforcementShear(std::move(stirrups), -1);
  }
}

// The bottom and top bars and the stirrups at every point, as the section checks ask for them;
// returns a checksum so nothing is optimised away.
double askReinforcementAtEveryPoint(BridgeModel& model) {
  double sum = 0.0;
  for (BridgePoint* point : model.getBridgePoints(nullptr, 1)) {
    for (const char* location : {"B", "T"}) {
      TransportReinfFlex flexure;
      flexure.setProvider(ProviderKind::bridgeModel);
      flexure.setPoint(point);
      flexure.setRowLocation(location);
      if (model.provideData(flexure)) sum += flexure.getTotalArea();
    }
    TransportReinfShear shear;
    shear.setProvider(ProviderKind::bridgeModel);
    shear.setPoint(point);
    if (model.provideData(shear)) sum += shear.getTotalAv();
  }
  return sum;
}

// The points and every question at each; returns a checksum so nothing is optimised away.
double askEveryPoint(BridgeModel& model) {
  model.computeBridgePoints();
  double sum = 0.0;
  for (const BridgePoint* point : model.getBridgePoints(nullptr, 1)) {
    BPcomputer computer(point);
    sum += computer.getLocation().getY();
    sum += computer.getSectionProperties().Area;
    sum += computer.getMaterial() ? 1.0 : 0.0;
  }
  return sum;
}

void BM_PointsAndQuestions(benchmark::State& state) {
  BridgeModel& model = buildBridge(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(askEveryPoint(model));
  state.counters["points"] = model.getNumBridgePoints(nullptr, 1);
}
BENCHMARK(BM_PointsAndQuestions)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_ReinforcementQuestions(benchmark::State& state) {
  BridgeModel& model = buildBridge(static_cast<int>(state.range(0)));
  addReinforcement(model);
  model.computeBridgePoints();
  for (auto _ : state) benchmark::DoNotOptimize(askReinforcementAtEveryPoint(model));
  const int points = model.getNumBridgePoints(nullptr, 1);
  state.counters["points"] = points;
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(points) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReinforcementQuestions)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);

// The best of several timed rounds, in microseconds per round.
double bestTime(int spans) {
  BridgeModel& model = buildBridge(spans);
  double best = 1e300;
  for (int round = 0; round < 15; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const int repeats = 40 / spans + 1;
    for (int i = 0; i < repeats; ++i) benchmark::DoNotOptimize(askEveryPoint(model));
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / repeats);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double two = bestTime(2);
  const double twenty = bestTime(20);
  std::printf(
      "points and questions: 2 spans %.1f us, 20 spans %.1f us, ratio %.2f (linear: about 10, at most 15)\n",
      two, twenty, twenty / two);
  return twenty / two <= 15.0 ? 0 : 1;
}
