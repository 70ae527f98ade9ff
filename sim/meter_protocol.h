#pragma once

#include "sim/meter_state.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The meter's side of the protocol as pure functions: replies built from a
// state, commands applied to a state. No terminal, no clock reads.
namespace sim {

namespace command {
constexpr std::uint8_t readCurrentData = 0xC5;
constexpr std::uint8_t readClock = 0xA5;
constexpr std::uint8_t setClock = 0xC6;
constexpr std::uint8_t clear = 0xC3;
constexpr std::uint8_t summerTime = 0x4A;
constexpr std::uint8_t writeSchedule = 0xC4;
} // namespace command

// The byte that must follow 0xC3 for the meter to clear itself.
constexpr std::uint8_t clearConfirmation = 0x22;

constexpr std::size_t currentDataSize = 64;
constexpr std::size_t scheduleRecordSize = 23;

// How many data bytes follow a command byte, or nothing when the byte starts
// no command the meter knows.
std::optional<std::size_t> dataLength(std::uint8_t commandByte);

// The 64-byte reply to 0xC5: the schedule record at 0..22, energy total at
// 24..29, T1..T4 at 30..49, zeros elsewhere.
std::array<std::uint8_t, currentDataSize> currentDataBlock(const MeterState& state);

// The 23-byte tariff schedule record: switching times then day bytes.
std::array<std::uint8_t, scheduleRecordSize> scheduleRecord(const MeterState& state);

// The 8-byte reply to 0xA5 at `now`: the clock's seven bytes, Sunday as 7,
// then 1 when the summer-time changeover is on and 0 when it is off.
std::array<std::uint8_t, 8> clockBlock(const MeterState& state,
                                       std::chrono::system_clock::time_point now);

// What a complete command does to the state. Returns whether the state
// changed; `data` holds the bytes after the command byte.
//   0xC6: sets the clock as of `now`; a date or time that does not exist is
//         refused, as the clock cannot run from it.
//   0xC3: clears the five energy registers when the data byte is 0x22.
//   0x4A: any nonzero value switches the changeover on, 0 off.
//   0xC4: stores the record as written, without checks.
// Reading commands change nothing.
bool applyCommand(MeterState& state, std::uint8_t commandByte, std::span<const std::uint8_t> data,
                  std::chrono::system_clock::time_point now);

// The reply to a complete command, before any fault is applied; empty for
// commands that have none.
std::vector<std::uint8_t> replyTo(const MeterState& state, std::uint8_t commandByte,
                                  std::chrono::system_clock::time_point now);

} // namespace sim
