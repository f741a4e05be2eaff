// Jobs on worker threads report as if they had run one after the other on the owning thread.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/MessagePump.h"
#include "core/OrderedWorkQueue.h"
#include "support/ProgramGuard.h"

namespace {

class CallLog : public MessagePump {
 public:
  void addMessage(UserMessage message) override {
    calls.push_back((message.flush ? "flush " : "add ") + message.text);
  }
  void setStatusText(std::string text) override { calls.push_back("status " + text); }
  void beginProgress(int stepCount, std::string text) override {
    calls.push_back("begin " + std::to_string(stepCount) + " " + text);
  }
  void stepProgress(std::string text) override { calls.push_back("step " + text); }
  void endProgress() override { calls.push_back("end"); }
  bool isCancelRequested() override {
    calls.push_back("cancel?");
    return false;
  }

  std::vector<std::string> calls;
};

// Every kind of report; later jobs finish first, so only the queue can put them in order.
void reportingJob(int index, int jobCount) {
  std::this_thread::sleep_for(std::chrono::milliseconds(2 * (jobCount - index)));
  const std::string n = std::to_string(index);
  startProgress(2, "job " + n);
  advanceProgress("step " + n);
  reportMessage("warning " + n);
  reportStatus("status " + n);
  finishProgress();
  if (index == 2) reportError("job 2 failed");
}

std::vector<std::string> runJobs(unsigned workers, int jobCount, std::string& failure) {
  CallLog log;
  const ProgramGuard program(log);
  OrderedWorkQueue queue(workers);
  std::vector<std::size_t> tickets;
  for (int i = 0; i < jobCount; ++i) tickets.push_back(queue.submit([i, jobCount] { reportingJob(i, jobCount); }));
  for (std::size_t ticket : tickets) {
    try {
      queue.finish(ticket);
    } catch (const MsgErrException& error) {
      failure = error.getText();
      break;
    }
  }
  return log.calls;
}

TEST(OrderedWorkQueueTest, WorkersReportExactlyWhatTheJobsRunInOrderWouldReport) {
  std::string serialFailure;
  const std::vector<std::string> serial = runJobs(0, 5, serialFailure);
  // The third job's error ends the run: what it said before failing is shown, the fourth's not.
  ASSERT_EQ(serialFailure, "job 2 failed");
  ASSERT_FALSE(serial.empty());
  EXPECT_EQ(serial.back(), "flush job 2 failed");
  EXPECT_EQ(serial[serial.size() - 2], "end");

  for (unsigned workers : {1u, 3u, 8u}) {
    SCOPED_TRACE(workers);
    std::string failure;
    // A long wait for a job may ask the cancel question; the jobs' own reports are the same.
    std::vector<std::string> calls = runJobs(workers, 5, failure);
    std::erase(calls, std::string("cancel?"));
    EXPECT_EQ(calls, serial);
    EXPECT_EQ(failure, serialFailure);
  }
}

// No wake is missed: with both workers idle, two jobs submitted together start together (the first
// runs until the second has run), and the owner, waiting for the first, sees the second finish
// before it without returning early.
TEST(OrderedWorkQueueTest, JobsSubmittedToIdleWorkersRunTogetherAndFinishInOrder) {
  CallLog log;
  const ProgramGuard program(log);
  OrderedWorkQueue queue(2);
  ASSERT_EQ(queue.getWorkerCount(), 2u);
  const std::thread::id owner = std::this_thread::get_id();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Time for the workers to run out of work and wait for more.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::atomic<bool> secondDone{false};
    std::thread::id ran[2];
    bool firstSawSecond = false;
    const std::size_t first = queue.submit([&] {
      ran[0] = std::this_thread::get_id();
      while (!secondDone) std::this_thread::yield();
      firstSawSecond = true;
    });
    const std::size_t second = queue.submit([&] {
      ran[1] = std::this_thread::get_id();
      secondDone = true;
    });
    queue.finish(first);
    EXPECT_TRUE(firstSawSecond);
    queue.finish(second);
    EXPECT_NE(ran[0], owner);
    EXPECT_NE(ran[1], owner);
    EXPECT_NE(ran[0], ran[1]);
  }
  std::erase(log.calls, std::string("cancel?"));
  EXPECT_TRUE(log.calls.empty());
}

TEST(OrderedWorkQueueTest, OnAWorkerTheCancelQuestionAnswersTheQueueNotTheWindow) {
  CallLog log;
  const ProgramGuard program(log);
  OrderedWorkQueue queue(2);
  std::atomic<bool> started{false};
  std::atomic<bool> sawCancel{false};
  const std::size_t running = queue.submit([&] {
    started = true;
    while (!cancelRequested()) std::this_thread::yield();
    sawCancel = true;
  });
  while (!started) std::this_thread::yield();
  queue.cancel();
  queue.finish(running);
  EXPECT_TRUE(sawCancel);
  // A job submitted after the cancel never runs.
  bool ran = false;
  queue.finish(queue.submit([&] { ran = true; }));
  EXPECT_FALSE(ran);
  // The owning thread's pump was never asked.
  EXPECT_TRUE(log.calls.empty());
}

// The owning thread is the window's: waiting for a long job it keeps asking, and a yes stops the
// running job and skips the rest.
TEST(OrderedWorkQueueTest, AWaitAsksTheOwnersCancelQuestionAndAYesStopsTheWorkers) {
  class CancelAfter : public MessagePump {
   public:
    bool isCancelRequested() override {
      asked.push_back(std::chrono::steady_clock::now());
      return asked.size() >= 5;
    }
    std::vector<std::chrono::steady_clock::time_point> asked;
  } owner;
  const ProgramGuard program(owner);
  // One worker, so the second job waits for the first.
  OrderedWorkQueue queue(1);
  std::atomic<bool> stopped{false};
  const std::size_t running = queue.submit([&] {
    const auto began = std::chrono::steady_clock::now();
    // Far longer than the test may take, unless the cancel reaches the job.
    while (!cancelRequested() && std::chrono::steady_clock::now() - began < std::chrono::seconds(30))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped = cancelRequested();
  });
  bool ranAfter = false;
  const std::size_t after = queue.submit([&] { ranAfter = true; });
  const auto began = std::chrono::steady_clock::now();
  queue.finish(running);
  EXPECT_TRUE(stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
  ASSERT_EQ(owner.asked.size(), 5u);
  // Asked now and then, not in a busy loop: the asks are spread over the wait.
  EXPECT_GE(owner.asked.back() - owner.asked.front(), std::chrono::milliseconds(4 * 15));
  queue.finish(after);
  EXPECT_FALSE(ranAfter);
  EXPECT_EQ(owner.asked.size(), 5u);
}

TEST(OrderedWorkQueueTest, ADestroyedQueueStopsItsRunningJobsAndDropsTheRest) {
  std::atomic<int> started{0};
  std::atomic<int> stopped{0};
  {
    OrderedWorkQueue queue(2);
    for (int i = 0; i < 20; ++i) {
      queue.submit([&] {
        ++started;
        while (!cancelRequested()) std::this_thread::yield();
        ++stopped;
      });
    }
    while (started < 2) std::this_thread::yield();
  }
  EXPECT_EQ(started.load(), stopped.load());
  EXPECT_LT(started.load(), 20);
}

// A system that will not start the threads (here an address space too small for their stacks)
// leaves a queue of fewer workers, or none, that still runs every job: never a thread left
// joinable, which ends the program.
TEST(OrderedWorkQueueTest, WorkersTheSystemWillNotStartAreDoneWithout) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (4 << 20);
    if (pages <= 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
    int ran = 0;
    {
      OrderedWorkQueue queue(64);
      if (queue.getWorkerCount() >= 64) ::_exit(3);
      for (int i = 0; i < 3; ++i) queue.finish(queue.submit([&ran] { ++ran; }));
    }
    ::_exit(ran == 3 ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
