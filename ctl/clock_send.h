#pragma once

#include "meter/link_error.h"
#include "meter/meter_link.h"
#include "meter/write_commands.h"

#include <QDateTime>

#include <chrono>

// Setting the meter clock with the moment it takes the setting known, so that a read-back can
// tell how far the clock should have run since.
namespace ctl {

using SteadyClock = std::chrono::steady_clock;

struct ClockSent {
    meter::ClockSetting setting;
    // When the last byte reached the meter: the meter's clock showed `setting` from then on.
    SteadyClock::time_point takenAt;
};

// Sends the setting as soon as the port is open.
meter::LinkResult<ClockSent> sendClock(meter::MeterLink& link, meter::PortChoice choice,
                                       const meter::ClockSetting& setting);

// Sends this machine's local time, timed so that the block's last byte reaches the meter on a
// whole second and the meter starts that second when this machine does: the first byte goes
// out the block's wire time (133 ms at 600 baud) ahead of the second it names.
meter::LinkResult<ClockSent> sendClockNow(meter::MeterLink& link, meter::PortChoice choice);

// The whole second after `now` that the block can still reach, when its first byte must go out,
// and the local time it names. `margin` keeps room for the scheduling of the first byte.
struct ClockTiming {
    QDateTime second;
    std::chrono::system_clock::time_point sendAt;
};
ClockTiming nextClockTiming(std::chrono::system_clock::time_point now,
                            std::chrono::nanoseconds wireTime, std::chrono::nanoseconds margin);

} // namespace ctl
