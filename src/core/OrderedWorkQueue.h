#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// Runs independent jobs on worker threads while the owning thread takes their outcomes back in
// the order it submitted them. A job reports as the engine always does (messages, status texts,
// progress steps, the cancel question, reportError); on a worker those go to a recording pump,
// and finish() passes them on to the owning thread's pump as if the job had run there, then
// rethrows what the job threw. So a run on workers shows the same steps and messages, in the
// same order, as the same jobs run one after the other.
//
// Jobs reach the document (the result router, lazily built model data) only under one lock that
// the owning thread also takes for its own requests while jobs run: the document's providers
// answer one request at a time (the live-load jobs fetch a place's influence lines that way).
// Anything else they need is gathered on the owning thread before they are submitted; they may
// share data that no one changes while they run.
class OrderedWorkQueue {
 public:
  // The workers a machine of this size gets: one per core this process may use (usableCores),
  // none on a single one.
  static unsigned defaultWorkerCount();

  // With no workers every job runs on the owning thread inside its finish(), reporting directly.
  // Workers the system will not start are done without (getWorkerCount tells how many run).
  explicit OrderedWorkQueue(unsigned workers);
  // Jobs not started are dropped; running ones are told to cancel and waited for.
  ~OrderedWorkQueue();
  OrderedWorkQueue(const OrderedWorkQueue&) = delete;
  OrderedWorkQueue& operator=(const OrderedWorkQueue&) = delete;

  // The ticket to finish the job with; tickets count up from 0.
  std::size_t submit(std::function<void()> job);
  // Waits for the job, passes on what it reported and rethrows what it threw. Tickets are
  // finished in the order given out, each once. A long wait asks the owning thread's cancel
  // question every few milliseconds (which lets a window work); a yes cancels the queue. A queue
  // already cancelled waits without asking.
  void finish(std::size_t ticket);
  // Jobs not started yet are skipped; running ones see cancelRequested() answer true.
  void cancel();

  unsigned getWorkerCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
