#pragma once

#include "sim/faults.h"

#include <optional>
#include <string>
#include <vector>

// metersim's fault options, one entry each: the parser sets the faults by them and the usage
// text lists them from them.
namespace sim {

struct FaultOption {
    const char* flag;      // "--short"
    const char* valueName; // "N" in the usage text; empty for a flag that takes no value
    // The usage text's description; a '\n' starts a continuation line.
    const char* help;
    // What is wrong when the value does not fit. Both texts are English: pass them to
    // UserText::tr() to show them.
    const char* valueError;
    // Sets the fault from the value (ignored by a flag that takes none); false when the value
    // does not fit.
    bool (*apply)(Faults& faults, const std::string& value);
};

const std::vector<FaultOption>& faultOptions();

// The usage text's lines for the fault options, each indented by two.
std::string faultOptionsUsage();

// A whole decimal number within [low, high], nothing else.
std::optional<int> numberIn(const std::string& text, int low, int high);

} // namespace sim
