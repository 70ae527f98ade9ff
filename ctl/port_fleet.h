#pragma once

#include <cstddef>
#include <functional>
#include <mutex>

// Several ports served at once. The meter link waits for a reply in the event loop of the thread
// that calls it and sleeps through a write's pauses, so two ports cannot share one thread: each
// port in flight gets a thread of its own with its own event loop, its serial port created and
// destroyed there.
namespace ctl {

// Whether `count` ports with at most `jobs` open at once (0: no cap) run on threads of their own.
bool runsAtOnce(std::size_t count, int jobs);

// Calls work(i) for every i in [0, count) and returns when all have returned. With one port or
// one job the calls run on the calling thread in order, exactly as a plain loop; otherwise on
// min(jobs, count) threads, each taking the next index as it frees up.
void forEachPort(std::size_t count, int jobs, const std::function<void(std::size_t)>& work);

// Held around every write to the run's shared streams (standard error, the trace), so that the
// lines of ports served at once never run into each other.
std::mutex& outputLock();

} // namespace ctl
