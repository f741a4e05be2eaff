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
// Usage: bench_analyze_gaps [--save FILE] [EXAMPLE.orv] [SPANS...]
//   --save FILE writes the last generated bridge as a document, for a batch run of it.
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
  }
  bool isCancelRequested() override {
    turn(false);
    return false;
  }

  struct Worst {
    double seconds = 0.0;
    // The text shown when the gap began.
    std::string began;
  };
  const std::map<std::string, Worst>& worst() const { return worst_; }
  int steps() const { return steps_; }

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
  }

  bool stepsPump_;
  Clock::time_point lastPump_{};
  std::string stage_;
  std::string stageAtPump_;
  std::map<std::string, Worst> worst_;
  int steps_ = 0;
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
                bench::manager().countAnalysisSteps(), bench::manager().getStage().c_str(), longest);
    for (const auto& [stage, worst] : meter.worst())
      std::printf("    %-45s %7.3f s%s%s\n", stage.c_str(), worst.seconds, worst.began != stage ? "  from " : "",
                  worst.began != stage ? worst.began.c_str() : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string save;
  std::vector<std::string> documents;
  std::vector<int> spans;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--save" && i + 1 < argc)
      save = argv[++i];
    else if (arg.find(".orv") != std::string::npos)
      documents.push_back(arg);
    else
      spans.push_back(std::atoi(arg.c_str()));
  }
  if (documents.empty() && spans.empty()) spans = {10, 40};
  for (const std::string& path : documents)
    measure(path, [&path] {
      bench::manager().reset();
      loadDocument(bench::manager(), path);
    });
  for (const int n : spans)
    measure(std::to_string(n) + " spans", [n] { bench::buildBridge(n); });
  if (!save.empty() && !spans.empty()) {
    bench::buildBridge(spans.back());
    saveDocument(bench::manager(), save);
    std::printf("saved %d spans to %s\n", spans.back(), save.c_str());
  }
  return 0;
}
