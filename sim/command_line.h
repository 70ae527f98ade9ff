#pragma once

#include "sim/simulator.h"

#include <string>
#include <vector>

// The metersim program's command line, parsed without touching the system.
namespace sim {

struct CommandLine {
    Options options;
    // COMn to link as, 0 when not asked; the caller turns it into a path.
    int com = 0;
    bool help = false;
    // Not empty when the arguments are wrong.
    std::string error;
};

// `arguments` excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

} // namespace sim
