#include "server_lock.h"

#include <atomic>

namespace tenbrace::server {

namespace {
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};
} // namespace

void objectCreated()
{
    ++g_objects;
}

void objectDestroyed()
{
    --g_objects;
}

void lock()
{
    ++g_locks;
}

void unlock()
{
    // An unlock without a lock must not let the count go negative and hide a real lock later.
    long current = g_locks.load();
    while (current > 0 && !g_locks.compare_exchange_weak(current, current - 1)) {
    }
}

bool canUnload()
{
    return g_objects.load() == 0 && g_locks.load() == 0;
}

} // namespace tenbrace::server
