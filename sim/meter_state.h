#pragma once

#include <array>
#include <chrono>
#include <cstdint>

// What a simulated meter remembers. Numbers are kept as the bytes the meter
// sends and receives (packed BCD where the protocol uses it), so a reply is
// built by copying and a written block is stored without conversion.
namespace sim {

// The meter's real-time clock: the seven bytes it was last set to, and the
// moment of setting. It runs on from there, also while the simulator is not
// running (a meter's clock has its own battery).
struct MeterClock {
    // BCD year within the century (2000 + value), BCD month, BCD day, weekday
    // 1 = Monday .. 7 = Sunday (plain value), BCD hour, BCD minute, BCD second.
    std::array<std::uint8_t, 7> setBytes{0x00, 0x01, 0x01, 6, 0x00, 0x00, 0x00};
    std::chrono::system_clock::time_point setAt{};

    bool operator==(const MeterClock&) const = default;
};

struct MeterState {
    // Total energy: 12 BCD digits, most significant byte first, the last two
    // digits hundredths of a kWh.
    std::array<std::uint8_t, 6> total{};
    // T1..T4: 10 BCD digits each, most significant byte first, last two hundredths.
    std::array<std::array<std::uint8_t, 5>, 4> tariffs{};
    // The four switching times as the 23-byte schedule record holds them: for
    // t1..t4 in turn hour, minute (first copy), hour, minute (second copy), BCD.
    std::array<std::uint8_t, 16> switchingTimes{};
    // Day-schedule bytes, Sunday first.
    std::array<std::uint8_t, 7> dayBytes{};
    MeterClock clock;
    // The meter's automatic changeover to summer time and back.
    bool summerTimeChangeover = false;

    bool operator==(const MeterState&) const = default;
};

// A pleasant state for demonstrations: 12345.67 kWh split over T1..T4,
// switching times 07:00, 10:00, 17:00, 21:00, a weekday and a weekend
// schedule, the clock at the PC's local time, summer-time changeover on.
MeterState demoState();

// The clock's seven bytes as the meter would report them at `now`: the set
// time advanced by the time passed since setAt, the weekday advanced by the
// days passed. The hour never carries the top bit.
std::array<std::uint8_t, 7> clockBytesAt(const MeterClock& clock,
                                         std::chrono::system_clock::time_point now);

// True when the seven bytes are a date and time the clock can hold: BCD year
// 00..99, month 01..12, a day that exists in that month, weekday 0..7 (0 is
// also Sunday), hour 00..23, minute and second 00..59.
bool isValidClockSetting(const std::array<std::uint8_t, 7>& bytes);

} // namespace sim
