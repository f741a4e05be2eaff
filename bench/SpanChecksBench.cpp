// The flexure and shear checks of every span point against the FE solve, on the continuous
// bridges of the moving-load benchmark (100 ft spans on two-column bents, LRFD, US units), 20 and
// 40 spans long, both checks in the same run on the same solved bridge.
//
// The FE part is the structural model's build and the solve of every load case. The check parts
// are what the check driver does at every span point:
// - flexure: the sections of both faces from the model (shape, material, the design record's
//   bars), one strength check per face and the reinforcement design of the face in tension;
// - shear: the point's shear design record from the model (stirrups, shape), the sections of both
//   faces, then the shear checker over the four cases of one strength combination, trial after
//   trial until the stirrup design ends. The girder carries 20 in2 of bars 3 in from either face,
//   as a flexural design would.
// The combined responses are not part of the program yet: the factored demands stand in as 1.75
// times the HL-93 live load (truck or tandem, plus lane) from the moving-load engine, the greatest
// and least value of the point. The shear check adds 1.25 times the girder's own weight on a
// simple span to its shears and moments, so that the points near the supports need stirrups.
// The demands are found before the timing starts.
//
// The checks at a point do not depend on the rest of the bridge, so their time per point should
// not grow with it, and each check should stay well below the solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "checks/CrossSection.h"
#include "checks/FlexDesignInfo.h"
#include "checks/FlexureChecker.h"
#include "checks/FlexureSection.h"
#include "checks/Reinforcing.h"
#include "checks/ShearChecker.h"
#include "checks/ShearDesignInfo.h"
#include "core/AppManager.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/TransportInfluence.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "structural/SplineModel.h"

namespace {

using namespace bench;

// The live-load envelope of a point, factored, and the girder's own weight on a simple span.
struct Demand {
  BridgePoint* point = nullptr;
  double liveVmax = 0.0;
  double liveVmin = 0.0;
  double liveMmax = 0.0;
  double liveMmin = 0.0;
  double deadV = 0.0;
  double deadM = 0.0;
};

// The stand-in factored demands of every span point, from the document's own loader.
std::vector<Demand> factoredDemands(BridgeModel& model, const SplineModel& structure) {
  InfluenceLoader& loader = *manager().getLoadManager()->getInfluenceLoader();
  const HL93 hl93 = designLoads();
  placeSupports(loader, model);
  const double spanLength = BridgeLayout{}.spanLength;
  // 30 x 6 ft of concrete at 150 pcf.
  const double weight = 150.0 * 30.0 * 6.0;
  std::vector<Demand> demands;
  for (BridgePoint* point : spanPoints(model)) {
    TransportInfluence request;
    request.setPoint(point);
    structure.provideData(request);
    loader.clearInfluenceLines();
    loader.addInfluenceLines(request.getPositions(), request.getInfluenceLines());
    auto envelope = [&](int component, int sign) {
      loader.selectLine(component, sign, sign);
      const double a = loader.loadTruck(*hl93.truck, hl93.step).value;
      const double b = loader.loadTruck(*hl93.tandem, hl93.step).value;
      return 1.75 * ((sign == 0 ? std::max(a, b) : std::min(a, b)) + loader.loadLane(*hl93.lane).value);
    };
    const double x = point->getDistance();
    Demand demand;
    demand.point = point;
    demand.liveVmax = envelope(kVY, 0);
    demand.liveVmin = envelope(kVY, 1);
    demand.liveMmax = envelope(kMZ, 0);
    demand.liveMmin = envelope(kMZ, 1);
    demand.deadV = 1.25 * weight * (spanLength / 2.0 - x);
    demand.deadM = 1.25 * weight * x * (spanLength - x) / 2.0;
    demands.push_back(demand);
  }
  return demands;
}

struct CheckRun {
  double seconds = 0.0;
  int points = 0;
  // Shear design trials; the flexure design has none.
  int trials = 0;
  // Faces given bars, or points given stirrups.
  int designed = 0;
  double checksum = 0.0;
  double perPoint() const { return seconds / points; }
};

// The flexure check with reinforcement design, one checker per span.
CheckRun runFlexureChecks(const std::vector<Demand>& demands) {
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
    checker->checkStrength("STRENGTH I", demand.liveMmin, demand.liveMmax, 0.0, 0.0, 0.0, false);
    for (double Mu : {demand.liveMmax, demand.liveMmin}) {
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

// The smallest ratio of the judged nominal shear checks, what governs it and its area limit.
bool governing(const ShearCheckResults& results, double& ratio, std::string& kind, double& areaLimit) {
  bool judged = false;
  for (const ShearCheckLRFD& check : results.lrfdChecks) {
    if (!check.nominalShear.isChecked()) continue;
    if (!judged || check.nominalShear.getRatio() < ratio) {
      ratio = check.nominalShear.getRatio();
      kind = check.governingText;
      areaLimit = check.areaLimit;
    }
    judged = true;
  }
  return judged;
}

// A row of 20 in2 of grade 60 bars across the girder, at height y (ft).
RebarReinforcing bars(double y) {
  RebarReinforcing layer;
  layer.set(20.0 / 144.0, Point2D(15.0, y), 60.0 * 144000.0, 29000.0 * 144000.0);
  return layer;
}

// The shear check with stirrup design, one checker per span, trials until the design ends.
CheckRun runShearChecks(const std::vector<Demand>& demands) {
  CheckRun run;
  const Specification* spec = manager().getSpecification();
  const std::vector<std::string> cases{"V+", "V-", "M+", "M-"};
  const std::vector<double> none(4, 0.0);
  const auto start = Clock::now();
  std::unique_ptr<ShearChecker> checker;
  const BridgeObject* span = nullptr;
  for (const Demand& demand : demands) {
    if (demand.point->getMember() != span) {
      span = demand.point->getMember();
      checker = std::make_unique<ShearChecker>(spec);
    }
    ShearDesignInfo design;
    design.setPoint(demand.point);
    design.computeSectionData();
    CrossSection cross(demand.point);
    cross.setPrestress({});
    cross.setRebar({bars(0.25), bars(5.75)});
    FlexureSection top;
    FlexureSection bottom;
    top.setUp(&cross, -1);
    bottom.setUp(&cross, 1);
    const ShearFlexureValues topFace{top.getDs(), 0.0, 0.0, 0.0};
    const ShearFlexureValues bottomFace{bottom.getDs(), 0.0, 0.0, 0.0};
    const double Vmax = demand.deadV + demand.liveVmax;
    const double Vmin = demand.deadV + demand.liveVmin;
    const double Mmax = demand.deadM + demand.liveMmax;
    const double Mmin = demand.deadM + demand.liveMmin;
    const std::vector<double> Vu{Vmax, Vmin, Vmax, Vmin};
    const std::vector<double> Mu{Mmax, Mmin, Mmax, Mmin};
    ShearCheckResults kept;
    do {
      checker->setInputs(demand.point, top, bottom, &design, topFace, bottomFace, 0.0, 0.0, 0.0, 0.0, 0.0,
                         0.0, 0.0, 0.0, 0.9);
      checker->computeCapacities();
      checker->checkCombination("STRENGTH I", Vu, Mu, none, none, cases, false);
      checker->copyResults(kept);
      double ratio = 0.0;
      double areaLimit = 0.0;
      std::string kind;
      const bool judged = governing(kept, ratio, kind, areaLimit);
      design.update(ratio, kind, areaLimit, judged);
      ++run.trials;
    } while (design.needsIteration());
    if (design.getStirrupArea() > 0.0) ++run.designed;
    run.checksum += design.getStirrupArea() + kept.lrfdChecks.front().Vc;
    ++run.points;
  }
  run.seconds = secondsSince(start);
  return run;
}

struct Figures {
  int spans = 0;
  double feSeconds = 0.0;
  CheckRun flexure;
  CheckRun shear;
};

// The best of a few rounds of each: the machine may be shared, and the quickest round is the one
// least disturbed.
Figures measure(int spans, int solves, int rounds) {
  Figures figures;
  figures.spans = spans;
  const SolvedBridge solved = solveBest(spans, solves);
  figures.feSeconds = solved.feSeconds;
  const std::vector<Demand> demands = factoredDemands(*solved.model, *solved.structure);
  for (int round = 0; round < rounds; ++round) {
    const CheckRun flexure = runFlexureChecks(demands);
    if (round == 0 || flexure.seconds < figures.flexure.seconds) figures.flexure = flexure;
    const CheckRun shear = runShearChecks(demands);
    if (round == 0 || shear.seconds < figures.shear.seconds) figures.shear = shear;
  }
  return figures;
}

void BM_ChecksAtEveryPoint(benchmark::State& state) {
  const SolvedBridge solved = solveBest(static_cast<int>(state.range(0)), 1);
  const std::vector<Demand> demands = factoredDemands(*solved.model, *solved.structure);
  CheckRun flexure;
  CheckRun shear;
  for (auto _ : state) {
    flexure = runFlexureChecks(demands);
    benchmark::DoNotOptimize(flexure.checksum);
    shear = runShearChecks(demands);
    benchmark::DoNotOptimize(shear.checksum);
  }
  state.counters["points"] = flexure.points;
  state.counters["fe_s"] = solved.feSeconds;
  state.counters["flexure_s"] = flexure.seconds;
  state.counters["shear_s"] = shear.seconds;
}
BENCHMARK(BM_ChecksAtEveryPoint)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prints the check's share of the solve on the longer bridge and how its time per point grows
// from the shorter; true when both stay within their limits.
bool judge(const char* name, const CheckRun& twenty, const CheckRun& forty, double feSeconds) {
  const double share = forty.seconds / feSeconds;
  const double growth = forty.perPoint() / twenty.perPoint();
  std::printf("40 spans: %s checks / solve %.2f (at most 0.5); per point, 40 / 20 spans %.2f (at most 1.3)\n",
              name, share, growth);
  return share <= 0.5 && growth <= 1.3;
}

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
        "point, %d faces designed), %.2f of the solve; shear checks with stirrup design %.3f s (%.1f us per "
        "point, %d trials, %d points with stirrups designed), %.2f of the solve\n",
        f->spans, f->feSeconds, f->flexure.seconds, f->flexure.points, 1e6 * f->flexure.perPoint(),
        f->flexure.designed, f->flexure.seconds / f->feSeconds, f->shear.seconds, 1e6 * f->shear.perPoint(),
        f->shear.trials, f->shear.designed, f->shear.seconds / f->feSeconds);
  }
  const bool flexure = judge("flexure", twenty.flexure, forty.flexure, forty.feSeconds);
  const bool shear = judge("shear", twenty.shear, forty.shear, forty.feSeconds);
  return flexure && shear ? 0 : 1;
}
