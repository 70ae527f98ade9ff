#include "ctl/port_fleet.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <vector>

namespace ctl {

bool runsAtOnce(std::size_t count, int jobs)
{
    return count > 1 && jobs != 1;
}

void forEachPort(std::size_t count, int jobs, const std::function<void(std::size_t)>& work)
{
    if (!runsAtOnce(count, jobs)) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    const std::size_t threads = jobs > 0 ? std::min(count, static_cast<std::size_t>(jobs)) : count;
    std::atomic<std::size_t> next{0};
    // What the workers wrote is the caller's once the latch opens; QThread::wait alone says so
    // in a way ThreadSanitizer cannot see in an uninstrumented Qt.
    std::latch done(static_cast<std::ptrdiff_t>(threads));
    std::vector<std::unique_ptr<QThread>> workers;
    workers.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back(QThread::create([&] {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
            done.count_down();
        }));
        workers.back()->start();
    }
    done.wait();
    for (const auto& worker : workers)
        worker->wait();
}

std::mutex& outputLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace ctl
