#pragma once

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// Exchanges that run past the round that started them, each on a thread of its own with its own
// event loop, so that the rounds of --every go on without waiting for a meter that failed
// before. One thread, the rounds', starts them and learns which have ended; what an exchange
// wrote is that thread's once it has learned of its end.
namespace ctl {

class StragglingPorts {
public:
    StragglingPorts() = default;
    // Waits for the exchanges still under way.
    ~StragglingPorts();
    StragglingPorts(const StragglingPorts&) = delete;
    StragglingPorts& operator=(const StragglingPorts&) = delete;

    // Runs `exchange` for the port (its index) on a thread of its own.
    void start(std::size_t port, std::function<void()> exchange);
    // Whether an exchange of the port started and its end has not been learned yet.
    bool underWay(std::size_t port) const { return running_.contains(port); }
    std::size_t count() const { return running_.size(); }

    // The ports whose exchanges have ended since the last call, in the order they ended; when
    // none has, waits for one until `until`.
    std::vector<std::size_t> ended(std::chrono::system_clock::time_point until);
    // Waits for every exchange under way; their ports in the order they ended.
    std::vector<std::size_t> endedAll();

private:
    // Takes the ports in ended_, which the caller holds the lock of, and joins their threads.
    std::vector<std::size_t> take(std::unique_lock<std::mutex>& held);

    std::map<std::size_t, std::unique_ptr<QThread>> running_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::size_t> ended_;
};

} // namespace ctl
