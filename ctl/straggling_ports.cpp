#include "ctl/straggling_ports.h"

namespace ctl {

StragglingPorts::~StragglingPorts()
{
    endedAll();
}

void StragglingPorts::start(std::size_t port, std::function<void()> exchange)
{
    auto& thread = running_[port];
    thread.reset(QThread::create([this, port, exchange = std::move(exchange)] {
        exchange();
        // Under the lock: that is what hands the exchange's writes to the rounds' thread in a
        // way ThreadSanitizer sees, which QThread::wait in an uninstrumented Qt is not.
        const std::lock_guard guard(lock_);
        ended_.push_back(port);
        changed_.notify_all();
    }));
    thread->start();
}

std::vector<std::size_t> StragglingPorts::ended(std::chrono::system_clock::time_point until)
{
    std::unique_lock held(lock_);
    changed_.wait_until(held, until, [this] { return !ended_.empty(); });
    return take(held);
}

std::vector<std::size_t> StragglingPorts::endedAll()
{
    std::vector<std::size_t> all;
    while (!running_.empty()) {
        std::unique_lock held(lock_);
        changed_.wait(held, [this] { return !ended_.empty(); });
        const std::vector<std::size_t> some = take(held);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

std::vector<std::size_t> StragglingPorts::take(std::unique_lock<std::mutex>& held)
{
    std::vector<std::size_t> ports;
    ports.swap(ended_);
    held.unlock();
    for (const std::size_t port : ports) {
        running_.at(port)->wait();
        running_.erase(port);
    }
    return ports;
}

} // namespace ctl
