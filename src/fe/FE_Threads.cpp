#include "fe/FE_Threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/SystemResources.h"
#include "fe/FE_Error.h"

int feThreadsFor(int count, int threads) {
  return std::max(1, std::min(count, threads > 0 ? threads : usableCores()));
}

void feRunOnCores(int count, int threads, const std::function<void(int, int)>& job,
                  const std::function<bool()>& monitor) {
  if (count <= 0) return;
  const int used = feThreadsFor(count, threads);
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::mutex lock;
  std::condition_variable helperDone;
  int helpersRunning = 0;
  std::exception_ptr failure;
  auto fail = [&](std::exception_ptr error) {
    stop = true;
    std::lock_guard<std::mutex> hold(lock);
    if (!failure) failure = error;
  };
  bool asked = false;
  // Only the calling thread asks: the monitor's answer may come from that thread's own state.
  auto ask = [&] {
    if (!monitor || stop) return;
    asked = true;
    if (!monitor()) fail(std::make_exception_ptr(FE_Cancelled()));
  };
  auto work = [&](int slot) {
    try {
      while (!stop.load(std::memory_order_relaxed)) {
        const int index = next.fetch_add(1);
        if (index >= count) break;
        job(index, slot);
        if (slot == 0) ask();
      }
    } catch (...) {
      fail(std::current_exception());
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(used - 1));
  try {
    for (int slot = 1; slot < used; ++slot) {
      {
        std::lock_guard<std::mutex> hold(lock);
        ++helpersRunning;
      }
      helpers.emplace_back([&, slot] {
        work(slot);
        std::lock_guard<std::mutex> hold(lock);
        --helpersRunning;
        helperDone.notify_all();
      });
    }
  } catch (const std::system_error&) {
    // Fewer threads than asked for only take longer; the one that did not start is not waited for.
    std::lock_guard<std::mutex> hold(lock);
    --helpersRunning;
  }
  work(0);
  // While the helpers finish their jobs the caller keeps asking, so that a long last job does
  // not keep its window from events.
  constexpr std::chrono::milliseconds kAskInterval{20};
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(lock);
      if (helperDone.wait_for(hold, kAskInterval, [&] { return helpersRunning == 0; })) break;
    }
    // An exception out of the monitor stops the helpers like a job's own; it is raised once they
    // are joined.
    try {
      ask();
    } catch (...) {
      fail(std::current_exception());
    }
  }
  for (std::thread& helper : helpers) helper.join();
  if (!asked) ask();
  if (failure) std::rethrow_exception(failure);
}
