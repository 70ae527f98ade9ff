#pragma once

#include "sim/meter_state.h"

#include <optional>
#include <string>

// The meter's state kept between runs as small text: one "key=value" line per
// field, byte fields in hex, lines starting with '#' ignored.
//   total=000001234567
//   t1=0000617284  ... t4=...
//   switching_times=07000700100010001700170021002100
//   days=d5e4e4e4e4e4d5          (Sunday first)
//   summer_time=1
//   clock=24061506153000         (as set: year month day weekday hour minute second)
//   clock_set_at_ms=1718000000000 (Unix time in milliseconds)
namespace sim {

std::string formatState(const MeterState& state);

// Every field must be present and well formed, the clock a valid setting and
// clock_set_at_ms a moment between 1970 and 2200; unknown keys are ignored.
// On failure returns nothing and says why in *error.
std::optional<MeterState> parseState(const std::string& text, std::string* error = nullptr);

// Reads the file. Returns nothing with *error empty when it does not exist,
// with *error set when it cannot be read or parsed, or is no regular file
// (a pipe is refused without waiting for a writer).
std::optional<MeterState> loadStateFile(const std::string& path, std::string* error);

// Why the simulator must leave path alone (a device, a pipe, a socket or a
// folder, also through a link), in the run's language; empty when it names a
// regular file or nothing, which the simulator may read, replace or keep aside.
std::string stateFileRefusal(const std::string& path);

// Renames a rejected state file to "PATH.bad" (or "PATH.2.bad" and on when
// that is taken), so that saving a new state does not destroy it. Returns the
// new name, or nothing with *error set when it could not be renamed or is no
// regular file.
std::optional<std::string> keepAside(const std::string& path, std::string* error);

// Writes the file atomically: a temporary file in the same folder, synced,
// then renamed over the old one, so a crash leaves the old or the new state.
// Anything but a regular file at path is refused and left as it is.
bool saveStateFile(const std::string& path, const MeterState& state, std::string* error);

} // namespace sim
