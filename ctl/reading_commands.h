#pragma once

#include "ctl/run_context.h"

#include <memory>

// The commands that read a meter: each port's reading, or its error, then every reading printed
// in the request's format.
namespace ctl {

// read: the current data.
std::unique_ptr<PortCommand> currentDataReading(RunContext& run);

// clock: the meter clock and its drift from this machine's.
std::unique_ptr<PortCommand> clockReading(RunContext& run);

} // namespace ctl
