#include "fe/FE_Threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "fe/FE_Error.h"

int feUsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int feThreadsFor(int count, int threads) {
  return std::max(1, std::min(count, threads > 0 ? threads : feUsableCores()));
}

void feRunOnCores(int count, int threads, const std::function<void(int, int)>& job,
                  const std::function<bool()>& monitor) {
  if (count <= 0) return;
  const int used = feThreadsFor(count, threads);
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::mutex failureLock;
  std::exception_ptr failure;
  auto work = [&](int slot) {
    try {
      while (!stop.load(std::memory_order_relaxed)) {
        const int index = next.fetch_add(1);
        if (index >= count) break;
        job(index, slot);
        if (slot == 0 && monitor && !monitor()) throw FE_Cancelled();
      }
    } catch (...) {
      stop = true;
      std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(used - 1));
  try {
    for (int slot = 1; slot < used; ++slot) helpers.emplace_back(work, slot);
  } catch (const std::system_error&) {
    // Fewer threads than asked for only take longer; the slots started are still below used.
  }
  work(0);
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}
