#pragma once

#include <functional>

// Runs job(index, slot) for every index in [0, count) on up to `threads` threads (0: every
// usable core, see usableCores), the calling thread among them; slot (below the thread count) tells a job which
// thread's scratch it may use. Only the calling thread asks the monitor: after each of its jobs,
// every 20 ms while it waits for the other threads, and once at the end if never before. A false
// answer stops handing out jobs and raises FE_Cancelled once every thread is done; the first
// exception of a job is raised the same way.
void feRunOnCores(int count, int threads, const std::function<void(int index, int slot)>& job,
                  const std::function<bool()>& monitor);
// The threads feRunOnCores would use for count jobs.
int feThreadsFor(int count, int threads);
