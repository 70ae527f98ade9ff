#pragma once

#include "ctl/command_line.h"
#include "ctl/meters_file.h"
#include "ctl/port_session.h"
#include "ctl/speed_cache.h"

#include <vector>

// The ports of a run, each with the number of the meter on it and the speed to reach it at.
namespace ctl {

// The ports the request gives, or the settings file's one. Each port's meter number is --meter's,
// else that of the meters file's entry for the port, else none. Its speed is --speed's, else the
// entry's, else 600; auto is the speed `remembered` holds for the port, or, when it holds none, a
// speed still to be found (kAutoRate). A port's entry is the one naming it as it was given
// (COMn, or the device path), else one whose device is the port's device: the by-id name of
// the adapter that COM1 links to, say.
std::vector<Port> fleetPorts(const Request& request, int settingsPort, const MeterEntries& meters,
                             const SpeedMemory& remembered);

} // namespace ctl
