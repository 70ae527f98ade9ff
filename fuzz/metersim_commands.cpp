// What the simulated meter hears on its line: the input is read as pairs of (pause, byte), the
// pause in steps of 16 ms, so that commands arrive whole, cut short by the timeout, or mixed
// with noise. Each complete command is applied to the state and answered.
#include "sim/command_reader.h"
#include "sim/meter_protocol.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace std::chrono;
    sim::CommandReader reader(milliseconds(2000));
    sim::MeterState state;
    state.clock = {{0x24, 0x06, 0x15, 6, 0x15, 0x30, 0x00},
                   system_clock::time_point{milliseconds{1'718'000'000'000}}};
    const sim::CommandReader::Clock::time_point start{};
    sim::CommandReader::Clock::time_point at = start;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        at += milliseconds(16 * data[i]);
        if (reader.inCommand() && at >= reader.deadline())
            reader.expire(at);
        const auto command = reader.take(data[i + 1], at);
        if (!command)
            continue;
        const auto now = state.clock.setAt + duration_cast<system_clock::duration>(at - start);
        sim::applyCommand(state, command->code, command->data, now);
        sim::replyTo(state, command->code, now);
    }
    return 0;
}
