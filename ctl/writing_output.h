#pragma once

#include "ctl/reading_output.h"
#include "ctl/verification.h"

#include <QString>

#include <optional>
#include <vector>

// What the writing commands print: for a person the line each port ends with, and otherwise one
// record per port with the reading records' head (schema, time, port, device, ok, error) and
// what the write did: the command, the bytes, whether they were handed to the port, and
// whether the meter read back holds them. set-clock --if-drift-over's records add the drift
// before and after and whether the clock was left as it was.
namespace ctl {

// set-clock --if-drift-over: the clock's drift from this machine's, in whole seconds, read before
// the write and read back after it; each empty when it was not read or the meter's date does not
// exist. `left`: the drift was within the limit, and nothing was sent.
struct DriftCorrection {
    std::optional<qint64> before;
    std::optional<qint64> after;
    bool left = false;
};

struct WriteOutcome {
    RecordHead head;
    QString command; // "set-clock", "summer", "clear", "write-schedule"
    QString bytes;   // what went (or was to go) on the wire, in hex; empty for none (bad input)
    bool sent = false;
    // With --verify: whether the meter holds what was written. Empty without --verify, and
    // when the read-back could not tell (no reply, no changeover byte).
    std::optional<bool> verified;
    Differences differences;
    QString text; // the text line, empty for a port whose fault went to standard error only
    std::optional<DriftCorrection> drift;
};

QString formatWrites(const std::vector<WriteOutcome>& outcomes, Format format);

} // namespace ctl
