#pragma once

#include "sim/faults.h"

#include <chrono>
#include <cstdint>
#include <vector>

// When each byte of a reply goes out. Times are offsets from the instant the
// command byte arrived, so the caller can pace against a monotonic clock
// without drift.
namespace sim {

struct TimedByte {
    std::chrono::nanoseconds due;
    std::uint8_t value;

    bool operator==(const TimedByte&) const = default;
};

// Byte i of a healthy reply is due after (i + 2) byte times: one for the
// command byte still on the wire, then one per reply byte. Faults shorten the
// reply, append trailing bytes, insert gaps after each piece and delay the
// clock reply's 8th byte (index 7); pass isClockReply for 0xA5 replies.
// A silent meter's schedule is empty.
std::vector<TimedByte> scheduleReply(const std::vector<std::uint8_t>& reply, const Faults& faults,
                                     int baud, bool isClockReply);

} // namespace sim
