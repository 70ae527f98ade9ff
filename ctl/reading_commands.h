#pragma once

#include "ctl/run_context.h"
#include "meter/clock_data.h"

#include <memory>

// The commands that read a meter: each port's reading, or its error, then every reading printed
// in the request's format.
namespace ctl {

// read: the current data.
std::unique_ptr<PortCommand> currentDataReading(RunContext& run);

// clock: the meter clock and its drift from this machine's.
std::unique_ptr<PortCommand> clockReading(RunContext& run);

// The meter's clock minus this machine's, in whole seconds, for a clock read in an exchange
// between `beforeMs` and `afterMs` (ms since the epoch); empty when the meter's date or time
// does not exist.
std::optional<qint64> clockDrift(const meter::ClockData& clock, qint64 beforeMs, qint64 afterMs);

} // namespace ctl
