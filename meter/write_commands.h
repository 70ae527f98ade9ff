#pragma once

#include "meter/command_descriptor.h"
#include "meter/wire_command.h"
#include "tariff/schedule_record.h"

#include <cstdint>

// The commands that change the meter, as bytes: no window and no port. The main window and
// the command-line tool send exactly these.
namespace meter {

inline constexpr std::uint8_t kSetClockCommand = kClockWrite.code;
inline constexpr std::uint8_t kClearCommand = kClearWrite.code;
inline constexpr std::uint8_t kClearConfirmCommand = 0x22;
inline constexpr std::uint8_t kSummerTimeCommand = kSummerTimeWrite.code;
inline constexpr std::uint8_t kWriteScheduleCommand = kScheduleWrite.code;

// The meter needs a moment between the two bytes of the clear.
inline constexpr int kClearPauseCount = kClearWrite.pauseCount;

// A checked date and time for the meter clock: year 2002..2099, weekday 1 (Monday) .. 7
// (Sunday), the rest in their calendar ranges.
struct ClockSetting {
    int year = 2002;
    int month = 1;
    int day = 1;
    int weekday = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const ClockSetting&, const ClockSetting&) = default;
};

// C6, then year (last two digits), month, day in BCD, the weekday as a plain value, hour,
// minute, second in BCD: 21 October 2009 15:30:45 is C6 09 10 21 03 15 30 45.
WireCommand setClockCommand(const ClockSetting& setting);

// C3, the pause, 22.
WireCommand clearCommand();

// 4A 05 switches the automatic summer-time changeover on, 4A 00 off.
WireCommand summerTimeCommand(bool on);

// C4 and the 23 bytes of the schedule record.
WireCommand writeScheduleCommand(const tariff::ScheduleRecord& record);

} // namespace meter
