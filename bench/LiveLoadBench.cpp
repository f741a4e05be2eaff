// The moving-load engine against the FE solve that gives it its influence lines, on continuous
// bridges of 100 ft spans on two-column bents (LRFD, US units, the document's defaults), 20 and 40
// spans long.
//
// The FE part is the structural model's build and the solve of every load case (the influence
// cases among them). The engine part is, at every span point, the design truck, the tandem and the
// design lane on the MZ and VY lines, for the greatest positive and the least negative value, the
// trucks in both directions. Fetching the lines from the FE results is timed apart.
//
// The live-load stage is the whole of it as an analysis runs it: the unfactored results of every
// active vehicle (the document's design, permit and fatigue vehicles), every load case and envelope
// entry at every result point of the spans and columns, and every bent's column ends, with the
// lines fetched from the solved model once per point. `--profile SPANS` says where its time goes:
// each truck's searches, the lanes, the responses on the other components and the selections.
//
// Every placement walks the whole selected line, so the engine's time per point and influence
// position should not grow with the bridge, and the engine should stay well below the solve.
//
// The factoring step follows: every combination, load case and stage at every span point.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loadanalysis/ColumnEnd.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loadanalysis/LiveSearchInputs.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadCase.h"
#include "loads/LoadType.h"
#include "spec/LiveLoadVehicle.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/TransportInfluence.h"
#include "root/RootLoadAnalysisFactory.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "structural/SplineModel.h"

namespace {

using namespace bench;

struct Lines {
  std::vector<double> positions;
  std::vector<std::vector<double>> ordinates;
};

// A digest of every returned response, so a faster engine can be checked to answer exactly as
// before: every bit of every figure, and the truck and lane by name.
// Where ORVALE_LIVE_DUMP names a file, the stage's responses are written there too, one a line,
// every figure exactly (hexadecimal), so two builds can be compared entry by entry.
std::FILE* dumpFile() {
  static std::FILE* file = [] {
    const char* path = std::getenv("ORVALE_LIVE_DUMP");
    return path != nullptr && *path != '\0' ? std::fopen(path, "w") : nullptr;
  }();
  return file;
}

class Digest {
 public:
  void add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ULL;
  }
  void add(double v) { add(&v, sizeof v); }
  void add(int v) { add(&v, sizeof v); }
  void add(const std::string& text) { add(text.data(), text.size()); }
  void add(const TruckResponse& r) {
    add(r.truck != nullptr ? r.truck->getName() : std::string("-"));
    add(static_cast<int>(r.forward) + 2 * static_cast<int>(r.factored));
    add(r.value);
    add(r.factor);
    for (double v : r.axleResponses) add(v);
    for (double v : r.axlePositions) add(v);
    for (int v : r.axleCounted) add(v);
    if (std::FILE* out = dump_) {
      std::fprintf(out, "%s T %s %d value %a factor %a at", context_.c_str(),
                   r.truck != nullptr ? r.truck->getName().c_str() : "-",
                   static_cast<int>(r.forward) + 2 * static_cast<int>(r.factored), r.value, r.factor);
      for (double v : r.axlePositions) std::fprintf(out, " %a", v);
      std::fprintf(out, " reads");
      for (double v : r.axleResponses) std::fprintf(out, " %a", v);
      std::fprintf(out, " counted");
      for (int v : r.axleCounted) std::fprintf(out, " %d", v);
      std::fprintf(out, "\n");
    }
  }
  void add(const LaneResponse& r) {
    add(static_cast<int>(r.lane != nullptr) + 2 * static_cast<int>(r.factored));
    add(r.value);
    add(r.factor);
    for (double v : r.regionStarts) add(v);
    for (double v : r.regionEnds) add(v);
    if (std::FILE* out = dump_) {
      std::fprintf(out, "%s L %d value %a factor %a regions", context_.c_str(),
                   static_cast<int>(r.lane != nullptr) + 2 * static_cast<int>(r.factored), r.value, r.factor);
      for (std::size_t i = 0; i < r.regionStarts.size() && i < r.regionEnds.size(); ++i)
        std::fprintf(out, " %a..%a", r.regionStarts[i], r.regionEnds[i]);
      std::fprintf(out, "\n");
    }
  }
  // What the next responses are for, in the dump.
  void setDump(std::FILE* out) { dump_ = out; }
  void setContext(std::string context) { context_ = std::move(context); }
  template <class T>
  void add(const std::vector<T>& list) {
    add(static_cast<int>(list.size()));
    for (const T& item : list) add(item);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
  std::FILE* dump_ = nullptr;
  std::string context_;
};

struct EngineRun {
  double engineSeconds = 0.0;
  double fetchSeconds = 0.0;
  int points = 0;
  std::size_t positions = 0;
  double checksum = 0.0;
  std::uint64_t digest = 0;
};

// Every span point through the document's own loader.
EngineRun runEngine(BridgeModel& model, const SplineModel& structure) {
  EngineRun run;
  InfluenceLoader& loader = *manager().getLoadManager()->getInfluenceLoader();
  const HL93 hl93 = designLoads();
  placeSupports(loader, model);
  Digest digest;
  digest.setDump(dumpFile());
  int pointIndex = 0;
  for (BridgePoint* point : spanPoints(model)) {
    ++pointIndex;
    auto fetch = Clock::now();
    TransportInfluence request;
    request.setPoint(point);
    structure.provideData(request);
    Lines lines{request.takePositions(), request.takeInfluenceLines()};
    run.fetchSeconds += secondsSince(fetch);
    const auto start = Clock::now();
    loader.clearInfluenceLines();
    // As the live-load stage does: the engine searches the lines where they stand.
    if (auto* engine = dynamic_cast<InfluenceLoaderEngine*>(&loader))
      engine->viewInfluenceLines(lines.positions, lines.ordinates);
    else
      loader.addInfluenceLines(lines.positions, lines.ordinates);
    for (int component : {kMZ, kVY}) {
      for (char sign : {'+', '-'}) {
        const live_search::Selection selection = live_search::selectionFor(sign, false, false, {});
        loader.selectLine(component, selection.mode, selection.sense);
        digest.setContext("point " + std::to_string(pointIndex) + " component " + std::to_string(component) +
                          " sign " + sign);
        const TruckResponse truck = loader.loadTruck(*hl93.truck);
        const TruckResponse tandem = loader.loadTruck(*hl93.tandem);
        const LaneResponse lane = loader.loadLane(*hl93.lane);
        run.checksum += truck.value + tandem.value + lane.value;
        digest.add(truck);
        digest.add(tandem);
        digest.add(lane);
      }
    }
    // The lines go with the point.
    loader.clearInfluenceLines();
    run.engineSeconds += secondsSince(start);
    ++run.points;
    run.positions = lines.positions.size();
  }
  run.digest = digest.value();
  return run;
}

// The unfactored results of the document, live loads included, answered by the solved model.
struct LiveStageRun {
  double seconds = 0.0;
  int points = 0;
  std::size_t positions = 0;
  std::uint64_t digest = 0;
};

// Every live-load envelope and column reaction the stage computed, in the results' own order.
std::uint64_t digestLiveResults(const LoadManager& loads) {
  Digest digest;
  digest.setDump(dumpFile());
  const auto* results = dynamic_cast<const UnfactoredLoadResults*>(loads.getUnfactoredLoads());
  if (results == nullptr) return 0;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads.getVehicles(vehicles, flags);
  int member = 0;
  for (const UnfactoredLoad* result : results->getMemberResults()) {
    const auto* live = dynamic_cast<const UnfactLoadLive*>(result);
    if (live == nullptr) continue;
    digest.add(live->getImpactFactor());
    ++member;
    int caseIndex = 0;
    for (const LoadCase* loadCase : loads.getLoadCasesAtPoint(*live->getPoint())) {
      ++caseIndex;
      for (bool impact : {true, false}) {
        digest.setContext("member " + std::to_string(member) + " case " + std::to_string(caseIndex) + " impact " +
                          std::to_string(static_cast<int>(impact)));
        std::vector<TruckResponse> trucks;
        std::vector<LaneResponse> lanes;
        live->getEnvelope(*loadCase, impact, trucks, lanes);
        digest.add(trucks);
        digest.add(lanes);
      }
    }
  }
  int reaction = 0;
  for (const UnfactoredReac* result : results->getReactionResults()) {
    const auto* live = dynamic_cast<const UnfactReacLive*>(result);
    if (live == nullptr) continue;
    ++reaction;
    const int index = live->getLoadType()->getLoadTypeIX();
    const int entries = index >= 0 && index < static_cast<int>(vehicles.size())
                            ? vehicles[static_cast<std::size_t>(index)]->getNumEnvelopeVehicles()
                            : 0;
    for (const LoadCase* loadCase : loads.getLoadCases(MemberKind::column)) {
      for (const ColumnEnd end : kColumnEnds) {
        digest.add(live->getControllingEntry(end, *loadCase));
        for (int entry = -1; entry < entries; ++entry) {
          digest.setContext("reaction " + std::to_string(reaction) + " end " + std::to_string(static_cast<int>(end)) +
                            " entry " + std::to_string(entry));
          std::vector<TruckResponse> trucks;
          std::vector<LaneResponse> lanes;
          live->getColumnReactions(end, entry, *loadCase, trucks, lanes);
          digest.add(trucks);
          digest.add(lanes);
        }
      }
    }
  }
  return digest.value();
}

// workers: the threads the stage searches on besides its own (negative: the machine's default).
LiveStageRun runLiveStage(BridgeModel& model, SplineModel& structure, int workers = -1) {
  LiveStageRun run;
  structure.answerRequests(documentContext().results());
  LoadManager& loads = *manager().getLoadManager();
  loads.createUnfactoredLoads();
  if (workers >= 0)
    if (auto* results = dynamic_cast<UnfactoredLoadResults*>(loads.getUnfactoredLoads()))
      results->setWorkerCount(static_cast<unsigned>(workers));
  const auto start = Clock::now();
  loads.computeUnfactoredLoads();
  run.seconds = secondsSince(start);
  run.digest = digestLiveResults(loads);
  run.points = model.getNumBridgePoints(nullptr, 1);
  const std::vector<BridgePoint*> points = spanPoints(model);
  if (!points.empty()) {
    TransportInfluence request;
    request.setPoint(points.front());
    structure.provideData(request);
    run.positions = request.getPositions().size();
  }
  return run;
}

struct Figures {
  int spans = 0;
  double feSeconds = 0.0;
  EngineRun engine;
  LiveStageRun live;
  // The first round of each, as a batch run meets them: the solve gets quicker round by round
  // (the allocator and the caches warm up), so the best rounds set the stage against a solve that
  // no single run of the program sees.
  double firstFeSeconds = 0.0;
  double firstLiveSeconds = 0.0;
  double livePerPointAndPosition() const {
    return live.seconds / (live.points * static_cast<double>(live.positions));
  }
  double perPointAndPosition() const {
    return engine.engineSeconds / (engine.points * static_cast<double>(engine.positions));
  }
};

// The best of a few rounds of each: the machine may be shared, and the quickest round is the one
// least disturbed. Each round solves the bridge and runs the engine on it straight after, so that
// the two are compared under the same load of the machine, which changes over seconds.
Figures measure(int spans, int rounds) {
  Figures figures;
  figures.spans = spans;
  SolvedBridge solved;
  for (int round = 0; round < rounds; ++round) {
    // The old model goes before the document it was built from.
    solved.structure.reset();
    solved = solveBest(spans, 1);
    if (round == 0) figures.firstFeSeconds = solved.feSeconds;
    if (round == 0 || solved.feSeconds < figures.feSeconds) figures.feSeconds = solved.feSeconds;
    const EngineRun run = runEngine(*solved.model, *solved.structure);
    if (round == 0 || run.engineSeconds < figures.engine.engineSeconds) figures.engine = run;
  }
  for (int round = 0; round < rounds; ++round) {
    const LiveStageRun run = runLiveStage(*solved.model, *solved.structure);
    if (round == 0) figures.firstLiveSeconds = run.seconds;
    if (round == 0 || run.seconds < figures.live.seconds) figures.live = run;
  }
  return figures;
}

void BM_EngineAtEveryPoint(benchmark::State& state) {
  const SolvedBridge solved = solveBest(static_cast<int>(state.range(0)), 1);
  EngineRun last;
  for (auto _ : state) {
    last = runEngine(*solved.model, *solved.structure);
    benchmark::DoNotOptimize(last.checksum);
  }
  state.counters["points"] = last.points;
  state.counters["positions"] = static_cast<double>(last.positions);
  state.counters["fe_s"] = solved.feSeconds;
}
BENCHMARK(BM_EngineAtEveryPoint)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// ---- The factoring step: factorLoads at every superstructure point, after the unfactored results
// (live loads included) of the same solved bridge, with every lookup of unfactored results it
// makes. Its time per point should not grow with the bridge, and it should stay well below the
// solve.
namespace {

struct FactoringFigures {
  int spans = 0;
  double feSeconds = 0.0;
  double seconds = 0.0;
  int points = 0;
  std::size_t responses = 0;
  double perPoint() const { return seconds / points; }
};

FactoringFigures measureFactoring(int spans, int solves, int rounds) {
  FactoringFigures figures;
  figures.spans = spans;
  const SolvedBridge solved = solveBest(spans, solves);
  figures.feSeconds = solved.feSeconds;
  runLiveStage(*solved.model, *solved.structure);
  LoadManager& loads = *manager().getLoadManager();
  loads.buildLoadCombinations();
  loads.buildLoadStages();
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    loads.factorLoads();
    const double seconds = secondsSince(start);
    if (round == 0 || seconds < figures.seconds) figures.seconds = seconds;
  }
  figures.points = solved.model->getNumBridgePoints(nullptr, 0);
  for (const CombRespSpan* response : loads.getSpanResponses())
    if (response != nullptr) figures.responses += response->getResponses(4, 2).size();
  return figures;
}

// Returns whether the factoring kept within its bounds.
bool reportFactoring() {
  const FactoringFigures twenty = measureFactoring(20, 2, 3);
  const FactoringFigures forty = measureFactoring(40, 2, 3);
  for (const FactoringFigures* f : {&twenty, &forty})
    std::printf(
        "%d spans: factoring %.3f s at %d points (%zu factored responses, %.1f us per point), %.2f of the "
        "solve (%.2f s)\n",
        f->spans, f->seconds, f->points, f->responses, 1e6 * f->perPoint(), f->seconds / f->feSeconds,
        f->feSeconds);
  const double share = forty.seconds / forty.feSeconds;
  const double growth = forty.perPoint() / twenty.perPoint();
  std::printf("40 spans: factoring / solve %.2f (at most 0.5); per point, 40 / 20 spans %.2f (at most 1.3)\n",
              share, growth);
  return share <= 0.5 && growth <= 1.3;
}

}  // namespace

// For profiling: the live-load stage alone on one bridge, after its solve, with its time and
// digest. Usage: bench_live_load --stage SPANS [ROUNDS]; with ORVALE_LIVE_DUMP=FILE every response
// the digest takes (here, with --engine and with --vehicles) is written to FILE too, one a line in
// the digest's order (hexadecimal figures), so that where two builds' digests differ a plain diff
// of their files says which entries and how.
int runStageOnly(int spans, int rounds) {
  const SolvedBridge solved = solveBest(spans, 1);
  for (int round = 0; round < rounds; ++round) {
    // The process's CPU time, every thread's: the stage runs on all the workers.
    const std::clock_t cpu = std::clock();
    const LiveStageRun run = runLiveStage(*solved.model, *solved.structure);
    const double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    std::printf(
        "%d spans: FE build and solve %.2f s; live-load stage %.3f s (%.2f CPU s), %.2f of the solve; digest "
        "%016llx\n",
        spans, solved.feSeconds, run.seconds, cpuSeconds, run.seconds / solved.feSeconds,
        static_cast<unsigned long long>(run.digest));
  }
  return 0;
}

// The process's resident set now and at its peak since the peak was last reset (kilobytes), as
// the kernel counts them; -1 where it does not say.
void residentKilobytes(long& now, long& peak) {
  now = peak = -1;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) now = std::atol(line + 6);
    if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6);
  }
  std::fclose(status);
}

// The peak memory of the live-load stage on one bridge, for each count of workers asked (0: the
// stage's own thread alone, as on a single core): the process's peak resident set is reset before
// each run (Linux), so each figure is the stage's own peak, with the solved bridge it reads,
// against the resident set before it. A benchmark of the memory, not of the time; run it on an
// otherwise quiet machine. Usage: bench_live_load --memory SPANS WORKERS...
int runMemory(int spans, const std::vector<int>& workerCounts) {
  const SolvedBridge solved = solveBest(spans, 1);
  for (const int workers : workerCounts) {
    long before = 0;
    long peak = 0;
    residentKilobytes(before, peak);
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", clear);
      std::fclose(clear);
    }
    const LiveStageRun run = runLiveStage(*solved.model, *solved.structure, workers);
    long after = 0;
    residentKilobytes(after, peak);
    std::printf(
        "%d spans, %d workers: live-load stage %.3f s; resident %.0f MB before it, peak %.0f MB during it "
        "(%.0f MB above); digest %016llx\n",
        spans, workers, run.seconds, before / 1024.0, peak / 1024.0, (peak - before) / 1024.0,
        static_cast<unsigned long long>(run.digest));
    // The stage's results go before the next run makes its own.
    manager().getLoadManager()->createUnfactoredLoads();
  }
  return 0;
}

namespace {

// What the engines of one stage spent, call by call, by what the call was for.
struct Tally {
  std::size_t calls = 0;
  double seconds = 0.0;
};
using Tallies = std::map<std::string, Tally>;

// The tallies of the stage's engines, gathered as each engine goes (each worker has its own).
class StageProfile {
 public:
  void merge(const Tallies& tallies) {
    const std::lock_guard lock(mutex_);
    for (const auto& [what, tally] : tallies) {
      tallies_[what].calls += tally.calls;
      tallies_[what].seconds += tally.seconds;
    }
  }
  Tallies tallies() const {
    const std::lock_guard lock(mutex_);
    return tallies_;
  }

 private:
  mutable std::mutex mutex_;
  Tallies tallies_;
};

// The moving-load engine, timing each call the stage makes of it on the worker that makes it: a
// truck's searches under the truck's name. Nothing else changes, so the stage answers as ever.
class TimedEngine : public InfluenceLoaderEngine {
  // The time of one call, on the clock of the worker's wall: the CPU time of the call on an
  // otherwise idle machine (a CPU clock of the thread costs as much as the shortest calls). Ahead
  // of the calls that use it, so that its type is known there.
  template <class Call>
  auto timed(const std::string& what, const Call& call) {
    const auto start = Clock::now();
    auto result = call();
    count(what, start);
    return result;
  }
  void count(const std::string& what, Clock::time_point start) {
    Tally& tally = tallies_[what];
    ++tally.calls;
    tally.seconds += secondsSince(start);
  }
  static constexpr const char* kOtherComponents = "responses on other components";

 public:
  explicit TimedEngine(StageProfile& profile) : profile_(profile) {}
  ~TimedEngine() override { profile_.merge(tallies_); }
  TimedEngine(const TimedEngine&) = delete;
  TimedEngine& operator=(const TimedEngine&) = delete;

  void selectLine(int component, live_search::LineMode lineMode, live_search::Sense sense) override {
    const auto start = Clock::now();
    InfluenceLoaderEngine::selectLine(component, lineMode, sense);
    count("selections", start);
  }
  TruckResponse loadTruck(LongTruck& truck) override {
    return timed(truck.getName(), [&] { return InfluenceLoaderEngine::loadTruck(truck); });
  }
  bool loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found) override {
    return timed(truck.getName(), [&] { return InfluenceLoaderEngine::loadTruckBeyond(truck, bar, found); });
  }
  TruckResponse loadTruckOnComponent(int component, LongTruck& truck, const TruckResponse& chosen) override {
    return timed(kOtherComponents,
                 [&] { return InfluenceLoaderEngine::loadTruckOnComponent(component, truck, chosen); });
  }
  LaneResponse loadLane(LaneLoad& lane) override {
    return timed("lanes", [&] { return InfluenceLoaderEngine::loadLane(lane); });
  }
  LaneResponse loadLaneOnComponent(int component, LaneLoad& lane, const LaneResponse& chosen) override {
    return timed(kOtherComponents, [&] { return InfluenceLoaderEngine::loadLaneOnComponent(component, lane, chosen); });
  }

 private:
  StageProfile& profile_;
  Tallies tallies_;
};

// The document's load-analysis objects with the timed engine in place of the engine.
class TimedFactory : public RootLoadAnalysisFactory {
 public:
  explicit TimedFactory(StageProfile& profile) : profile_(profile) {}
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override { return std::make_unique<TimedEngine>(profile_); }

 private:
  StageProfile& profile_;
};

}  // namespace

// Where the live-load stage's time goes on one bridge: the stage run once with every engine call
// timed, each line the time of one kind of call summed over the workers, against the stage's CPU
// time (every thread's); the rest is the stage's own work around the calls (fetching the lines,
// the cases and entries, storing the records). Run it on an otherwise idle machine. Usage:
// bench_live_load --profile SPANS
int runProfile(int spans) {
  const SolvedBridge solved = solveBest(spans, 1);
  StageProfile profile;
  TimedFactory factory(profile);
  DocumentContext& context = manager().context();
  LoadAnalysisFactory* previous = context.set<LoadAnalysisFactory>(&factory);
  const std::clock_t cpu = std::clock();
  const LiveStageRun run = runLiveStage(*solved.model, *solved.structure);
  const double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  context.set<LoadAnalysisFactory>(previous);
  std::printf(
      "%d spans: FE build and solve %.2f s; live-load stage %.3f s (%.2f CPU s) at %d points on lines of %zu "
      "positions; digest %016llx\n",
      spans, solved.feSeconds, run.seconds, cpuSeconds, run.points, run.positions,
      static_cast<unsigned long long>(run.digest));
  const Tallies tallies = profile.tallies();
  std::vector<std::pair<std::string, Tally>> rows(tallies.begin(), tallies.end());
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });
  double timed = 0.0;
  std::printf("%-32s %9s %10s %9s %10s\n", "engine call", "calls", "seconds", "share", "us each");
  for (const auto& [what, tally] : rows) {
    timed += tally.seconds;
    std::printf("%-32s %9zu %10.3f %8.1f%% %10.1f\n", what.c_str(), tally.calls, tally.seconds,
                100.0 * tally.seconds / cpuSeconds, tally.calls > 0 ? 1e6 * tally.seconds / static_cast<double>(tally.calls) : 0.0);
  }
  std::printf("%-32s %9s %10.3f %8.1f%%\n", "the rest of the stage", "", cpuSeconds - timed,
              100.0 * (cpuSeconds - timed) / cpuSeconds);
  // The calls are timed on the workers' wall clock: on a busy machine they count time the workers
  // waited for a core.
  if (timed > cpuSeconds) std::printf("the calls took longer than the stage's CPU time: the machine was busy\n");
  return 0;
}

// The engine alone at every span point, the quickest of a few rounds.
// Usage: bench_live_load --engine SPANS [ROUNDS]
int runEngineOnly(int spans, int rounds) {
  const SolvedBridge solved = solveBest(spans, 1);
  double best = 0.0;
  std::uint64_t digest = 0;
  for (int round = 0; round < rounds; ++round) {
    const EngineRun run = runEngine(*solved.model, *solved.structure);
    if (round == 0 || run.engineSeconds < best) best = run.engineSeconds;
    digest = run.digest;
  }
  std::printf("%d spans: engine %.3f s at every span point; digest %016llx\n", spans, best,
              static_cast<unsigned long long>(digest));
  return 0;
}

// Every vehicle of both libraries (LRFD and LFD) at every span point, on every component's line
// and sign, with the greatest and the least of the whole line, each truck both ways: a digest of
// every response, so that a change of the engine can be checked to answer the program's own lines
// exactly as before. Usage: bench_live_load --vehicles SPANS
int runEveryVehicle(int spans) {
  const SolvedBridge solved = solveBest(spans, 1);
  InfluenceLoader& loader = *manager().getLoadManager()->getInfluenceLoader();
  placeSupports(loader, *solved.model);
  std::vector<std::unique_ptr<Specification>> libraries;
  std::vector<LongTruck*> trucks;
  for (const int type : {Specification::kLRFD, Specification::kLFD}) {
    auto spec = std::make_unique<Specification>();
    spec->markChangePending(type != spec->getSpecType());
    spec->applyChange(type, Specification::kUS);
    spec->resetChange();
    for (LongTruck* truck : spec->getSpecTrucks()) trucks.push_back(truck);
    libraries.push_back(std::move(spec));
  }
  Digest digest;
  digest.setDump(dumpFile());
  const auto start = Clock::now();
  std::size_t searches = 0;
  int pointIndex = 0;
  for (BridgePoint* point : spanPoints(*solved.model)) {
    ++pointIndex;
    TransportInfluence request;
    request.setPoint(point);
    solved.structure->provideData(request);
    Lines lines{request.takePositions(), request.takeInfluenceLines()};
    loader.clearInfluenceLines();
    loader.addInfluenceLines(lines.positions, lines.ordinates);
    for (int component = 0; component < static_cast<int>(lines.ordinates.size()); ++component)
      for (const live_search::Selection selection :
           {live_search::Selection{live_search::LineMode::positivePart, live_search::Sense::greatest},
            live_search::Selection{live_search::LineMode::negativePart, live_search::Sense::least},
            live_search::Selection{live_search::LineMode::wholeLine, live_search::Sense::greatest},
            live_search::Selection{live_search::LineMode::wholeLine, live_search::Sense::least}}) {
        loader.selectLine(component, selection.mode, selection.sense);
        digest.setContext("point " + std::to_string(pointIndex) + " component " + std::to_string(component) +
                          " mode " + std::to_string(static_cast<int>(selection.mode)) + " sense " +
                          std::to_string(static_cast<int>(selection.sense)));
        for (LongTruck* truck : trucks) {
          // Each with the reach its entries give it: the low boy near interior supports alone.
          loader.setInteriorSupportReach(live_search::interiorSupportReach(*truck));
          digest.add(loader.loadTruck(*truck));
          ++searches;
        }
      }
    loader.clearInfluenceLines();
  }
  std::printf("%d spans: %zu searches of %zu vehicles in %.2f s; digest %016llx\n", spans, searches, trucks.size(),
              secondsSince(start), static_cast<unsigned long long>(digest.value()));
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--vehicles") == 0) return runEveryVehicle(std::atoi(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--memory") == 0) {
    std::vector<int> workers;
    for (int i = 3; i < argc; ++i) workers.push_back(std::atoi(argv[i]));
    if (workers.empty()) workers = {0, 2};
    return runMemory(std::atoi(argv[2]), workers);
  }
  if (argc >= 3 && std::strcmp(argv[1], "--stage") == 0)
    return runStageOnly(std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 1);
  if (argc >= 3 && std::strcmp(argv[1], "--profile") == 0) return runProfile(std::atoi(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--engine") == 0)
    return runEngineOnly(std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The document's loader must be the engine the root makes, not an inert stand-in.
  manager().reset();
  if (dynamic_cast<InfluenceLoaderEngine*>(manager().getLoadManager()->getInfluenceLoader()) == nullptr) {
    std::printf("the load manager's influence loader is not the moving-load engine\n");
    return 1;
  }
  const Figures twenty = measure(20, 3);
  const Figures forty = measure(40, 3);
  for (const Figures* f : {&twenty, &forty}) {
    std::printf(
        "%d spans: FE build and solve %.2f s; engine %.3f s at %d points on lines of %zu positions (%.1f ns "
        "per "
        "point and position), %.2f of the solve; fetching the lines %.3f s\n",
        f->spans, f->feSeconds, f->engine.engineSeconds, f->engine.points, f->engine.positions,
        1e9 * f->perPointAndPosition(), f->engine.engineSeconds / f->feSeconds, f->engine.fetchSeconds);
  }
  const double share = forty.engine.engineSeconds / forty.feSeconds;
  const double growth = forty.perPointAndPosition() / twenty.perPointAndPosition();
  std::printf(
      "40 spans: engine / solve %.2f (at most 0.5); per point and position, 40 / 20 spans %.2f (at most "
      "1.3)\n",
      share, growth);
  for (const Figures* f : {&twenty, &forty})
    std::printf(
        "%d spans: live-load stage %.3f s at %d points on lines of %zu positions (%.1f ns per point and "
        "position), %.2f of the solve\n",
        f->spans, f->live.seconds, f->live.points, f->live.positions, 1e9 * f->livePerPointAndPosition(),
        f->live.seconds / f->feSeconds);
  std::printf("digest of the responses: engine %016llx %016llx, live-load stage %016llx %016llx\n",
              static_cast<unsigned long long>(twenty.engine.digest),
              static_cast<unsigned long long>(forty.engine.digest),
              static_cast<unsigned long long>(twenty.live.digest), static_cast<unsigned long long>(forty.live.digest));
  const double liveShare = forty.live.seconds / forty.feSeconds;
  const double liveGrowth = forty.livePerPointAndPosition() / twenty.livePerPointAndPosition();
  std::printf(
      "40 spans: live-load stage / solve %.2f (at most 1.5); per point and position, 40 / 20 spans %.2f (at "
      "most 1.3)\n",
      liveShare, liveGrowth);
  for (const Figures* f : {&twenty, &forty})
    std::printf("%d spans: live-load stage / solve, first round %.2f (at 40 spans at most 1.0): %.3f s / %.3f s\n",
                f->spans, f->firstLiveSeconds / f->firstFeSeconds, f->firstLiveSeconds, f->firstFeSeconds);
  const bool factoring = reportFactoring();
  return share <= 0.5 && growth <= 1.3 && liveShare <= 1.5 && liveGrowth <= 1.3 && factoring ? 0 : 1;
}
