// The simulator's state file, which the user may edit by hand. A state that parses is
// formatted and parsed back unchanged, and its clock is read as the meter would report it.
#include "sim/meter_state.h"
#include "sim/state_file.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace std::chrono;
    const auto state = sim::parseState(std::string(reinterpret_cast<const char*>(data), size));
    if (!state)
        return 0;
    const auto again = sim::parseState(sim::formatState(*state));
    if (!again || !(*again == *state))
        std::abort();
    // The moment of reading, 2026-12-14: the clock runs on from its setting to it.
    sim::clockBytesAt(state->clock, system_clock::time_point{milliseconds{1'797'206'400'000}});
    return 0;
}
