#pragma once

#include "sim/simulator.h"

#include <string>
#include <vector>

// The metersim program's command line, parsed without touching the system.
namespace sim {

struct CommandLine {
    Options options;
    // COMn to link as, 0 when not asked; the caller turns it into a path. A range com..lastCom
    // starts a meter on each port of it, all alike but for their state files.
    int com = 0;
    int lastCom = 0;
    bool help = false;
    bool version = false;
    // Not empty when the arguments are wrong.
    std::string error;
};

// `arguments` excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

// The state file of the meter on COMn when a range of them runs: "state.txt" becomes
// "state.com3.txt", so that each keeps its own registers and clock.
std::string stateFileForCom(const std::string& stateFile, int com);

// What the program's exit status says; its help and manual page list them.
enum ExitStatus {
    StoppedBySignal = 0, // interrupted or terminated, the link removed and the state saved
    BadUsage = 1,        // a wrong option or value: the same code as vendrilctl's
    NotStarted = 2,      // the terminal, its link or the event descriptor could not be made
};

} // namespace sim
