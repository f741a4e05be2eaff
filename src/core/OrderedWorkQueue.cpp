#include "core/OrderedWorkQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/MessagePump.h"
#include "core/SystemResources.h"

namespace {

// How long the owning thread waits for a job before it asks the cancel question again; well
// below the window's turn, so a wait adds little to the time the window goes without events.
constexpr std::chrono::milliseconds kWaitSlice{20};

// What a job said to its pump, to be said again on the owning thread.
struct Report {
  enum class Kind { message, status, begin, step, end } kind;
  std::string text;
  bool flush = false;
  int stepCount = 0;
};

class RecordingPump : public MessagePump {
 public:
  RecordingPump(std::vector<Report>& reports, const std::atomic<bool>& cancelled)
      : reports_(reports), cancelled_(cancelled) {}

  void addMessage(UserMessage message) override {
    reports_.push_back({Report::Kind::message, std::move(message.text), message.flush, 0});
  }
  void setStatusText(std::string text) override {
    statusText_ = text;
    reports_.push_back({Report::Kind::status, std::move(text), false, 0});
  }
  void beginProgress(int stepCount, std::string text) override {
    reports_.push_back({Report::Kind::begin, std::move(text), false, stepCount});
  }
  void stepProgress(std::string text) override { reports_.push_back({Report::Kind::step, std::move(text), false, 0}); }
  void endProgress() override { reports_.push_back({Report::Kind::end, {}, false, 0}); }
  bool isCancelRequested() override { return cancelled_.load(std::memory_order_relaxed); }

 private:
  std::vector<Report>& reports_;
  const std::atomic<bool>& cancelled_;
};

void passOn(const std::vector<Report>& reports) {
  for (const Report& report : reports) {
    switch (report.kind) {
      case Report::Kind::message:
        reportMessage(report.text, report.flush);
        break;
      case Report::Kind::status:
        reportStatus(report.text);
        break;
      case Report::Kind::begin:
        startProgress(report.stepCount, report.text);
        break;
      case Report::Kind::step:
        advanceProgress(report.text);
        break;
      case Report::Kind::end:
        finishProgress();
        break;
    }
  }
}

}  // namespace

struct OrderedWorkQueue::State {
  struct Job {
    std::function<void()> work;
    std::vector<Report> reports;
    std::exception_ptr failure;
    bool done = false;
  };

  std::mutex mutex;
  std::condition_variable jobAdded;
  std::condition_variable jobDone;
  std::deque<Job> jobs;
  std::size_t nextToRun = 0;
  bool stopping = false;
  std::atomic<bool> cancelled{false};
  std::vector<std::thread> workers;

  void work() {
    for (;;) {
      Job* job = nullptr;
      {
        std::unique_lock lock(mutex);
        jobAdded.wait(lock, [&] { return stopping || nextToRun < jobs.size(); });
        if (nextToRun >= jobs.size()) return;
        job = &jobs[nextToRun++];
      }
      std::vector<Report> reports;
      std::exception_ptr failure;
      if (!cancelled.load()) {
        RecordingPump recorder(reports, cancelled);
        const ScopedThreadPump onThisThread(recorder);
        try {
          job->work();
        } catch (...) {
          failure = std::current_exception();
        }
      }
      {
        const std::lock_guard lock(mutex);
        job->reports = std::move(reports);
        job->failure = failure;
        job->work = nullptr;
        job->done = true;
      }
      jobDone.notify_all();
    }
  }
};

unsigned OrderedWorkQueue::defaultWorkerCount() {
  const int cores = usableCores();
  return cores > 1 ? static_cast<unsigned>(cores) : 0;
}

OrderedWorkQueue::OrderedWorkQueue(unsigned workers) : state_(std::make_unique<State>()) {
  // A worker the system refuses (no memory for its stack under a memory limit, a thread limit)
  // leaves the queue with the workers it has; with none, finish runs each job itself. Leaving the
  // constructor with workers started would end the program.
  try {
    state_->workers.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) state_->workers.emplace_back([state = state_.get()] { state->work(); });
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
}

OrderedWorkQueue::~OrderedWorkQueue() {
  {
    const std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->cancelled = true;
  }
  state_->jobAdded.notify_all();
  for (std::thread& worker : state_->workers) worker.join();
}

std::size_t OrderedWorkQueue::submit(std::function<void()> job) {
  std::size_t ticket = 0;
  {
    const std::lock_guard lock(state_->mutex);
    ticket = state_->jobs.size();
    state_->jobs.push_back(State::Job{std::move(job), {}, nullptr, false});
  }
  state_->jobAdded.notify_one();
  return ticket;
}

void OrderedWorkQueue::finish(std::size_t ticket) {
  State& state = *state_;
  if (state.workers.empty()) {
    std::function<void()> work;
    {
      const std::lock_guard lock(state.mutex);
      if (ticket >= state.jobs.size()) return;
      work = std::move(state.jobs[ticket].work);
      state.jobs[ticket].work = nullptr;
    }
    if (work && !state.cancelled.load()) work();
    return;
  }
  std::vector<Report> reports;
  std::exception_ptr failure;
  {
    std::unique_lock lock(state.mutex);
    if (ticket >= state.jobs.size()) return;
    State::Job& job = state.jobs[ticket];
    // The owning thread is the window's: while it waits it asks the cancel question now and then,
    // which lets the window system work, and a cancel stops the workers too.
    while (!state.jobDone.wait_for(lock, kWaitSlice, [&] { return job.done; })) {
      if (state.cancelled.load()) {
        state.jobDone.wait(lock, [&] { return job.done; });
        break;
      }
      lock.unlock();
      const bool stop = cancelRequested();
      lock.lock();
      if (stop) state.cancelled = true;
    }
    reports = std::move(job.reports);
    job.reports.clear();
    failure = job.failure;
    job.failure = nullptr;
  }
  passOn(reports);
  if (failure) std::rethrow_exception(failure);
}

void OrderedWorkQueue::cancel() {
  state_->cancelled = true;
}

unsigned OrderedWorkQueue::getWorkerCount() const {
  return static_cast<unsigned>(state_->workers.size());
}
