// How long the window's thread goes without processing events while Analyze runs, stage by stage,
// on the bundled example and on generated bridges of 10 and 40 spans.
//
// The window's sink lets the window system work only when the engine calls it: at a cancel query
// and at a progress step, at most every 50 ms (MFCMessagePump). This program stands in for that
// sink on the analysing thread with the same rule and records the time between two turns of the
// window system, putting each gap down to the progress text shown when it ended (the work that
// ran last without a call to the sink) and naming the text shown when it began. Two sinks are
// measured: one that lets events through at cancel queries only, and one that does so at progress
// steps too. Workers report through the queue's recording pumps, whose steps reach the analysing
// thread as they are passed on, as in the window.
//
// Usage: bench_analyze_gaps [--cancel] [--save FILE] [--write FOLDER] [EXAMPLE.orv] [SPANS...] [SPANSt...]
//   SPANSt      a bridge of that many spans with a tendon in each (the prestress stages).
//   --cancel    instead of the gaps: Esc at each stage, and the time until the analysis returns.
//   --save FILE writes the last generated bridge as a document, for a batch run of it.
//   --write FOLDER  measures nothing: writes each generated bridge as FOLDER/bridge-SPANS.orv
//               (bridge-SPANSt.orv with tendons), for timing batch runs of several lengths.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "root/DocumentFile.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPumpInterval{50};

class GapMeter : public MessagePump {
 public:
  explicit GapMeter(bool stepsPump) : stepsPump_(stepsPump) {}
  // Esc pressed at the first turn of the window system in the stage.
  void pressEscIn(std::string stage) { escStage_ = std::move(stage); }
  Clock::time_point pressedAt() const { return pressed_; }

  void start() {
    lastPump_ = Clock::now();
    stage_ = "(before the first step)";
    stageAtPump_ = stage_;
  }
  void stop() { turn(true); }

  // A gap is put down to the text shown while it ran, so the turn comes before the new text.
  void beginProgress(int, std::string text) override {
    if (stepsPump_) turn(false);
    see(text);
  }
  void stepProgress(std::string text) override {
    ++steps_;
    if (stepsPump_) turn(false);
    see(text);
    ++stepsByStage_[stage_];
  }
  bool isCancelRequested() override {
    turn(false);
    return pressed_ != Clock::time_point{};
  }

  struct Worst {
    double seconds = 0.0;
    // The text shown when the gap began.
    std::string began;
  };
  const std::map<std::string, Worst>& worst() const { return worst_; }
  int steps() const { return steps_; }
  const std::map<std::string, int>& stepsByStage() const { return stepsByStage_; }

 private:
  // The stage of a progress text: what stays the same from point to point.
  void see(const std::string& text) {
    if (text.empty()) return;
    stage_ = text.substr(0, text.find("  ("));
  }
  void turn(bool last) {
    const Clock::time_point now = Clock::now();
    if (!last && now - lastPump_ < kPumpInterval) return;
    const double gap = std::chrono::duration<double>(now - lastPump_).count();
    Worst& worst = worst_[stage_];
    if (gap > worst.seconds) worst = {gap, stageAtPump_};
    lastPump_ = now;
    stageAtPump_ = stage_;
    if (!escStage_.empty() && pressed_ == Clock::time_point{} && stage_ == escStage_) pressed_ = now;
  }

  bool stepsPump_;
  Clock::time_point lastPump_{};
  std::string stage_;
  std::string stageAtPump_;
  std::map<std::string, Worst> worst_;
  int steps_ = 0;
  std::map<std::string, int> stepsByStage_;
  std::string escStage_;
  Clock::time_point pressed_{};
};

void measure(const std::string& name, const std::function<void()>& load) {
  std::printf("%s\n", name.c_str());
  for (const bool stepsPump : {false, true}) {
    load();
    GapMeter meter(stepsPump);
    const ScopedThreadPump onThisThread(meter);
    const Clock::time_point began = Clock::now();
    meter.start();
    bench::manager().runAnalysis();
    meter.stop();
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    double longest = 0.0;
    for (const auto& [stage, worst] : meter.worst()) longest = std::max(longest, worst.seconds);
    std::printf("  events at %s: analysis %.2f s, %d steps (%d counted), stage %s; longest gap %.3f s\n",
                stepsPump ? "cancel queries and progress steps" : "cancel queries only", seconds, meter.steps(),
                bench::manager().countAnalysisSteps(), std::string(analysisStageText(bench::manager().getStage())).c_str(), longest);
    for (const auto& [stage, worst] : meter.worst())
      std::printf("    %-45s %7.3f s%s%s\n", stage.c_str(), worst.seconds, worst.began != stage ? "  from " : "",
                  worst.began != stage ? worst.began.c_str() : "");
    if (!stepsPump) {
      std::printf("  steps reported per stage:");
      for (const auto& [stage, count] : meter.stepsByStage()) std::printf(" %s %d;", stage.c_str(), count);
      std::printf("\n");
    }
  }
}

// Esc at the first turn in each stage the window sees: how long until the analysis has returned.
void measureCancel(const std::string& name, const std::function<void()>& load) {
  std::vector<std::string> stages;
  {
    load();
    GapMeter meter(true);
    const ScopedThreadPump onThisThread(meter);
    meter.start();
    bench::manager().runAnalysis();
    for (const auto& [stage, worst] : meter.worst()) stages.push_back(stage);
  }
  std::printf("%s: Esc at the first turn in a stage, until the analysis returns\n", name.c_str());
  for (const std::string& stage : stages) {
    load();
    GapMeter meter(true);
    meter.pressEscIn(stage);
    const ScopedThreadPump onThisThread(meter);
    meter.start();
    bench::manager().runAnalysis();
    const Clock::time_point returned = Clock::now();
    if (meter.pressedAt() == Clock::time_point{}) continue;
    std::printf("    %-45s %7.3f s, stage reached %s\n", stage.c_str(),
                std::chrono::duration<double>(returned - meter.pressedAt()).count(),
                std::string(analysisStageText(bench::manager().getStage())).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string save;
  std::string folder;
  bool cancel = false;
  std::vector<std::string> documents;
  std::vector<int> spans;
  std::vector<int> tendonSpans;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--save" && i + 1 < argc)
      save = argv[++i];
    else if (arg == "--write" && i + 1 < argc)
      folder = argv[++i];
    else if (arg == "--cancel")
      cancel = true;
    else if (arg.find(".orv") != std::string::npos)
      documents.push_back(arg);
    else if (arg.ends_with("t"))
      tendonSpans.push_back(std::atoi(arg.c_str()));
    else
      spans.push_back(std::atoi(arg.c_str()));
  }
  if (documents.empty() && spans.empty() && tendonSpans.empty()) spans = {10, 40};
  if (!folder.empty()) {
    auto write = [&folder](const std::string& name) {
      const std::string path = folder + "/bridge-" + name + ".orv";
      saveDocument(bench::manager(), path);
      std::printf("saved %s\n", path.c_str());
    };
    for (const int n : spans) {
      bench::buildBridge(n);
      write(std::to_string(n));
    }
    for (const int n : tendonSpans) {
      bench::BridgeLayout layout;
      layout.finish = bench::addParabolicTendons;
      bench::buildBridge(n, layout);
      write(std::to_string(n) + "t");
    }
    return 0;
  }
  const auto run = cancel ? measureCancel : measure;
  for (const std::string& path : documents)
    run(path, [&path] {
      bench::manager().reset();
      loadDocument(bench::manager(), path);
    });
  for (const int n : spans) run(std::to_string(n) + " spans", [n] { bench::buildBridge(n); });
  for (const int n : tendonSpans) {
    bench::BridgeLayout layout;
    layout.finish = bench::addParabolicTendons;
    run(std::to_string(n) + " spans with a tendon in each", [n, layout] { bench::buildBridge(n, layout); });
  }
  if (!save.empty() && !spans.empty()) {
    bench::buildBridge(spans.back());
    saveDocument(bench::manager(), save);
    std::printf("saved %d spans to %s\n", spans.back(), save.c_str());
  }
  return 0;
}
