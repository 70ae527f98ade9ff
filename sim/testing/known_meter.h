#pragma once

#include "sim/meter_state.h"

#include <QString>

#include <array>
#include <chrono>

namespace sim::testing {

// A meter whose every reading is known, for end-to-end tests: registers with awkward digits, a
// weekday/Saturday/Sunday schedule, and the clock set to Wednesday 21 October 2009, 15:30:00
// with the summer-time changeover on.
inline MeterState knownMeter()
{
    MeterState state;
    state.total = {0x00, 0x00, 0x12, 0x34, 0x56, 0x70};
    state.tariffs = {{{0x00, 0x00, 0x10, 0x00, 0x01},
                      {0x00, 0x00, 0x20, 0x00, 0x00},
                      {0x00, 0x00, 0x00, 0x00, 0x00},
                      {0x99, 0x99, 0x99, 0x99, 0x99}}};
    state.switchingTimes = {0x07, 0x00, 0x07, 0x00, 0x10, 0x30, 0x10, 0x30,
                            0x19, 0x00, 0x19, 0x00, 0x23, 0x59, 0x23, 0x59};
    // Sunday first: all T1 on Sunday, T1-T2-T3-T4 on weekdays, T4-T3-T2-T1 on Saturday.
    state.dayBytes = {0x00, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0x1B};
    state.clock.setBytes = {0x09, 0x10, 0x21, 3, 0x15, 0x30, 0x00};
    state.clock.setAt = std::chrono::system_clock::now();
    state.summerTimeChangeover = true;
    return state;
}

// The known meter's clock as a window shows it: the weekday counts from Monday as 1.
struct KnownClock {
    const char* year = "2009";
    const char* month = "10";
    const char* day = "21";
    const char* dayOfWeek = "3";
    const char* hour = "15";
    const char* minute = "30";
    const char* date = "Среда, 21 октября 2009";
};

// The known meter's readings as a Russian window shows them: the switching times, the total
// and T1..T4 in kWh, each day's zone tariffs, Monday first, and the clock.
struct KnownReadings {
    std::array<const char*, 4> switchingTimes{"07:00", "10:30", "19:00", "23:59"};
    const char* total = "123456,7";
    std::array<const char*, 4> tariffs{"1000,01", "2000", "0", "99999999,99"};
    std::array<const char*, 7> days{"T1-T2-T3-T4", "T1-T2-T3-T4", "T1-T2-T3-T4", "T1-T2-T3-T4",
                                    "T1-T2-T3-T4", "T4-T3-T2-T1", "T1-T1-T1-T1"};
    KnownClock clock;
};
inline constexpr KnownReadings kKnownReadings;

// A reading as a window in the C locale shows it: a decimal point for the comma.
inline QString inCLocale(const char* reading)
{
    return QString::fromUtf8(reading).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace sim::testing
