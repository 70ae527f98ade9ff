#pragma once

#include "ctl/run_context.h"

#include <memory>
#include <vector>

// The commands that change a meter. Each builds its bytes before any port opens, so that bad
// input or a dry run ends the run there; on each port it writes them and, with --verify, reads
// the meter back and names the fields that do not hold what was written. Each port ends in its
// record (writing_output), printed in port order.
namespace ctl {

// The records of a write that ends before any port opens (bad input, a refusal), one per port,
// none sent; nothing for text, where the message on standard error says it all.
QString notServedRecords(const Request& request, const std::vector<Port>& ports,
                         const RecordError& why, const QString& bytes = {});

// set-clock: --at's setting, or this machine's time timed to the second.
std::unique_ptr<PortCommand> clockWriting(RunContext& run);
std::unique_ptr<PortCommand> summerWriting(RunContext& run);
std::unique_ptr<PortCommand> clearWriting(RunContext& run);
std::unique_ptr<PortCommand> scheduleWriting(RunContext& run);

} // namespace ctl
