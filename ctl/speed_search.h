#pragma once

#include "ctl/port_session.h"
#include "meter/clock_data.h"
#include "meter/link_error.h"

#include <QString>

#include <optional>

// Finding the speed a meter answers at: the clock (0xA5, the shortest reply) asked at 600, 1200,
// 2400, 4800 and 9600 baud in turn until a whole reply comes. `probe` does it on every port, and
// --speed auto on a port whose speed is not known yet.
namespace ctl {

class RunContext;

struct SpeedFound {
    // The rate that answered (line_speed.h); kAutoRate when none did.
    int rate = 0;
    std::optional<meter::ClockData> clock;
    // The port itself failed (it did not open or take the bytes), as it would at every speed.
    std::optional<meter::LinkError> portFault;
};

// Every speed tried is an exchange of its own in the run's journal, a probe with the speed it ran
// at, so a meter that answered only at one speed shows which. The speed found is the run's to
// remember for the port.
SpeedFound findSpeed(RunContext& run, const Port& port, PortSession& session);

// "no reply at any speed (600..9600 baud)".
QString noSpeedText();

} // namespace ctl
