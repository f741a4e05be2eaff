#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/MFCMessagePump.h"
#include "core/CommandHistory.h"
#include "root/DocumentFile.h"

// The window while Analyze runs the real analysis of the example: how long it goes without
// processing events, and what Esc at each stage leaves behind.

namespace {

using Clock = std::chrono::steady_clock;

// The longest the window may go without events, in seconds, and the runs a bound is tried on.
constexpr double kBound = 0.5;
constexpr int kAttempts = 3;

// Fires as often as the window system lets it: the time between two firings is the time the
// window went without processing events. Each gap is put down to the status text shown when it
// ended, the step the analysis had reached.
class GapTimer {
 public:
  GapTimer(const QLabel& pane, const MFCMessagePump& sink) : pane_(pane), sink_(sink) {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fired(); });
  }
  void start() {
    last_ = Clock::now();
    timer_.start();
  }
  double longest() const { return longest_; }
  const std::string& longestAt() const { return longestAt_; }
  // Called on every firing with the status text.
  std::function<void(const std::string&)> onFire;

 private:
  // Only the turns during the run count.
  void fired() {
    if (!sink_.isRunOn()) {
      last_ = Clock::now();
      return;
    }
    const Clock::time_point now = Clock::now();
    const double gap = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    const std::string text = pane_.text().toStdString();
    if (gap > longest_) {
      longest_ = gap;
      longestAt_ = text;
    }
    if (onFire) onFire(text);
  }

  const QLabel& pane_;
  const MFCMessagePump& sink_;
  QTimer timer_;
  Clock::time_point last_{};
  double longest_ = 0.0;
  std::string longestAt_;
};

std::string savedBytes(AppManager& manager, const std::string& name) {
  const std::string path = test_support::tempPath(name);
  saveDocument(manager, path);
  std::string bytes = test_support::readText(path);
  std::filesystem::remove(path);
  return bytes;
}

class AnalyzeWindowTest : public WindowTest {};

// The stage of a status text: what stays the same from point to point.
std::string stageOf(const std::string& status) {
  return status.substr(0, status.find("  ("));
}

TEST_F(AnalyzeWindowTest, TheWindowProcessesEventsThroughoutTheAnalysisOfTheExampleAndEscStopsEveryStage) {
  openExample();
  const int edits = manager().getCommandHistory()->getCount();
  const int depth = manager().getCommandHistory()->getDepth();

  // A whole run: the gaps, and the stages the window saw. A loaded machine stalls the whole
  // program now and then for longer than the bound, which says nothing of the window; a window
  // that really goes without events does so on every run: the best of three runs is judged. A
  // stalled machine may also let every stage but one pass between two turns of the window: the
  // stages seen are gathered over the runs, and a run that saw fewer than two is run again.
  std::vector<std::string> stages;
  double longest = 1e9;
  for (int attempt = 0; attempt < kAttempts && (longest >= kBound || stages.size() < 2); ++attempt) {
    GapTimer gaps(*frame->messagePane(), frame->messagePump());
    gaps.onFire = [&](const std::string& status) {
      if (std::find(stages.begin(), stages.end(), stageOf(status)) == stages.end())
        stages.push_back(stageOf(status));
    };
    gaps.start();
    // A run after the first asks whether to analyse again.
    if (attempt > 0) services.answers.push_back(MessageBoxService::answerYes);
    const Clock::time_point began = Clock::now();
    ASSERT_TRUE(frame->OnCommand(command_ids::analyze));
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    services.answers.clear();
    ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
    std::printf("analysis %.3f s; longest time without events %.3f s, ending at \"%s\"\n", seconds,
                gaps.longest(), gaps.longestAt().c_str());
    longest = std::min(longest, gaps.longest());
  }
  // The sink turns at most every 50 ms; a loaded machine stretches the steps between turns, so
  // the bound here is loose. The bench measures the figure itself.
  EXPECT_LT(longest, kBound);
  for (const std::string& stage : stages) std::printf("  seen: %s\n", stage.c_str());
  // The window turns at most every 50 ms, so a stage quicker than that may pass between two
  // turns: which stages are seen depends on the machine (the whole example now takes a few
  // tenths of a second, the live loads among the quick stages), but never fewer than two.
  EXPECT_GE(stages.size(), 2u);
  // The document as a completed run leaves it (a run names the document by its path).
  const std::string before = savedBytes(manager(), "before.orv");

  // Esc pressed while the analysis is at each stage: the run ends soon and says it was cancelled,
  // and the document is what it was: not modified, its data unchanged, its edits' history the same.
  for (const std::string& stage : stages) {
    SCOPED_TRACE(stage);
    // As above, a stall of the whole program may come between the Esc and the run's end: the
    // quickest of three runs is judged.
    bool pressedAtStage = false;
    double quickest = 1e9;
    for (int attempt = 0; attempt < kAttempts && quickest >= kBound; ++attempt) {
      services.messages.clear();
      GapTimer gaps(*frame->messagePane(), frame->messagePump());
      Clock::time_point pressed{};
      gaps.onFire = [&](const std::string& status) {
        if (pressed != Clock::time_point{} || stageOf(status) != stage) return;
        pressed = Clock::now();
        QCoreApplication::postEvent(frame.get(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      };
      gaps.start();
      services.answers.push_back(MessageBoxService::answerYes);
      ASSERT_TRUE(frame->OnCommand(command_ids::analyze));
      const Clock::time_point ended = Clock::now();
      services.answers.clear();
      // A stage passed between two turns this time: nothing to judge.
      if (pressed == Clock::time_point{}) break;
      pressedAtStage = true;
      const double toEnd = std::chrono::duration<double>(ended - pressed).count();
      std::printf("Esc at %-40s: the run ended %.3f s later\n", stage.c_str(), toEnd);
      quickest = std::min(quickest, toEnd);
    }
    if (!pressedAtStage) continue;
    EXPECT_LT(quickest, kBound);
    // Esc at the last point may come after the last question: then the run has completed.
    if (manager().stageReached(AnalysisStage::specCheck)) {
      EXPECT_EQ(
          std::count(services.messages.begin(), services.messages.end(), "The analysis has been canceled"),
          0);
      continue;
    }
    // After the warnings the run collected.
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back(), "The analysis has been canceled");
    EXPECT_FALSE(manager().stageReached(AnalysisStage::specCheck));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(manager().getCommandHistory()->getCount(), edits);
    EXPECT_EQ(manager().getCommandHistory()->getDepth(), depth);
    EXPECT_TRUE(savedBytes(manager(), "after.orv") == before) << "the document's data changed";
    EXPECT_FALSE(frame->messagePump().isRunOn());
  }
}

}  // namespace
