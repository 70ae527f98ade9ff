#pragma once

#include "ctl/run_context.h"

#include <memory>

// probe: finds the line speed a meter answers at. The meter has no way to say its speed, and a
// request at another speed reaches it as garbage it ignores, so each speed is tried in turn with
// the clock request, the shortest reply, until a whole clock reply comes back.
namespace ctl {

std::unique_ptr<PortCommand> speedProbe(RunContext& run);

} // namespace ctl
