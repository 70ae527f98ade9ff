#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Splits the bytes the meter hears into commands. The protocol has no framing,
// so a command is its code byte followed by the fixed number of data bytes
// that code takes; while they are awaited every byte is data. A command whose
// data bytes stall for longer than the timeout is dropped, so a command cut
// short cannot swallow the next one. Bytes that start no known command are
// ignored. Pure: the caller supplies the arrival times.
namespace sim {

struct Command {
    std::uint8_t code = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const Command&) const = default;
};

class CommandReader {
public:
    using Clock = std::chrono::steady_clock;

    explicit CommandReader(std::chrono::milliseconds timeout) : timeout_(timeout) {}

    // Takes one byte that arrived at `at`; returns the command it completes.
    std::optional<Command> take(std::uint8_t byte, Clock::time_point at);
    // Forgets a command in progress (line noise has broken it).
    void reset();
    bool inCommand() const { return pending_.has_value(); }
    // When a command in progress will be dropped if no byte comes; only
    // meaningful while inCommand().
    Clock::time_point deadline() const { return lastByteAt_ + timeout_; }
    // Drops a command in progress whose deadline has passed at `now`.
    void expire(Clock::time_point now);

private:
    std::chrono::milliseconds timeout_;
    std::optional<Command> pending_;
    std::size_t expected_ = 0;
    Clock::time_point lastByteAt_{};
};

} // namespace sim
