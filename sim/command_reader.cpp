/*
 * Builds commands byte by byte, with pending_ telling whether a byte is read as a code or as data.
 */
#include "sim/command_reader.h"

#include "sim/meter_protocol.h"

namespace sim {

std::optional<Command> CommandReader::take(std::uint8_t byte, Clock::time_point at)
{
    // Has to come before lastByteAt_ is updated, or the gap would measure as zero.
    expire(at);
    lastByteAt_ = at;
    if (!pending_) {
        const auto length = dataLength(byte);
        if (!length)
            return std::nullopt;
        pending_ = Command{byte, {}};
        expected_ = *length;
    } else {
        pending_->data.push_back(byte);
    }
    // A code without data completes at once.
    if (pending_->data.size() < expected_)
        return std::nullopt;
    std::optional<Command> done = std::move(pending_);
    // A moved-from optional still holds a value, so the next code would be taken as data.
    pending_.reset();
    return done;
}

void CommandReader::reset()
{
    pending_.reset();
}

void CommandReader::expire(Clock::time_point now)
{
    if (pending_ && now - lastByteAt_ > timeout_)
        pending_.reset();
}

} // namespace sim
