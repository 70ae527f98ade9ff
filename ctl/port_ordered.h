#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

// What each port of a run yields, kept in the order the ports were given however the ports
// finish: the ports of one run may be served at once from several threads.
namespace ctl {

template <class T> class PortOrdered {
public:
    void put(std::size_t index, T value)
    {
        const std::lock_guard guard(lock_);
        if (slots_.size() <= index)
            slots_.resize(index + 1);
        slots_[index] = std::move(value);
    }

    // The values put so far in port order; call it once the ports are done.
    std::vector<T> inOrder() const
    {
        const std::lock_guard guard(lock_);
        std::vector<T> values;
        for (const std::optional<T>& slot : slots_)
            if (slot)
                values.push_back(*slot);
        return values;
    }

    // Changes the value the port put, if it put one; call it once the ports are done.
    template <class Change> void change(std::size_t index, Change change)
    {
        const std::lock_guard guard(lock_);
        if (index < slots_.size() && slots_[index])
            change(*slots_[index]);
    }

    void clear()
    {
        const std::lock_guard guard(lock_);
        slots_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::optional<T>> slots_;
};

} // namespace ctl
