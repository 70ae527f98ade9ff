/*
 * Answers meter commands as functions over a MeterState that take the current time as an argument.
 * dataLength() tells how many bytes complete a command; applyCommand() checks that length and then
 * changes the state, while replyTo() builds the bytes that the two reading commands send back.
 * Both replies are assembled by copying the state's bytes, apart from the clock, which is first
 * advanced to the given time.
 */
#include "sim/meter_protocol.h"

#include <algorithm>

namespace sim {

// Zero means the command byte is complete by itself, whereas no value means it is unknown; callers
// must tell the two apart.
std::optional<std::size_t> dataLength(std::uint8_t commandByte)
{
    switch (commandByte) {
    case command::readCurrentData:
    case command::readClock:
        return 0;
    case command::setClock:
        return 7;
    case command::clear:
    case command::summerTime:
        return 1;
    case command::writeSchedule:
        return scheduleRecordSize;
    default:
        return std::nullopt;
    }
}

std::array<std::uint8_t, scheduleRecordSize> scheduleRecord(const MeterState& state)
{
    std::array<std::uint8_t, scheduleRecordSize> record{};
    const auto afterTimes =
        std::copy(state.switchingTimes.begin(), state.switchingTimes.end(), record.begin());
    std::copy(state.dayBytes.begin(), state.dayBytes.end(), afterTimes);
    return record;
}

std::array<std::uint8_t, currentDataSize> currentDataBlock(const MeterState& state)
{
    std::array<std::uint8_t, currentDataSize> block{};
    const auto record = scheduleRecord(state);
    std::copy(record.begin(), record.end(), block.begin());
    // The record fills 0 to 22, so byte 23 keeps its zero. The total's 6 bytes and four registers
    // of 5 then end at byte 49.
    auto at = block.begin() + 24;
    at = std::copy(state.total.begin(), state.total.end(), at);
    for (const auto& reg : state.tariffs)
        at = std::copy(reg.begin(), reg.end(), at);
    return block;
}

std::array<std::uint8_t, 8> clockBlock(const MeterState& state,
                                       std::chrono::system_clock::time_point now)
{
    const auto clock = clockBytesAt(state.clock, now);
    std::array<std::uint8_t, 8> block{};
    std::copy(clock.begin(), clock.end(), block.begin());
    block[7] = state.summerTimeChangeover ? 1 : 0;
    return block;
}

bool applyCommand(MeterState& state, std::uint8_t commandByte, std::span<const std::uint8_t> data,
                  std::chrono::system_clock::time_point now)
{
    // The cases below index data without further checks, so a wrong length has to end here.
    const auto length = dataLength(commandByte);
    if (!length || data.size() != *length)
        return false;

    const MeterState before = state;
    switch (commandByte) {
    case command::setClock: {
        std::array<std::uint8_t, 7> setting{};
        std::copy(data.begin(), data.end(), setting.begin());
        if (!isValidClockSetting(setting))
            break;
        // Validation accepts both 0 and 7 for Sunday; storing 7 keeps one form.
        if (setting[3] == 0)
            setting[3] = 7;
        state.clock = {setting, now};
        break;
    }
    case command::clear:
        if (data[0] != clearConfirmation)
            break;
        state.total.fill(0);
        for (auto& reg : state.tariffs)
            reg.fill(0);
        break;
    case command::summerTime:
        state.summerTimeChangeover = data[0] != 0;
        break;
    case command::writeSchedule:
        std::copy(data.begin(), data.begin() + 16, state.switchingTimes.begin());
        std::copy(data.begin() + 16, data.end(), state.dayBytes.begin());
        break;
    default:
        break;
    }
    // Setting the clock counts as a change even with identical bytes when now differs from the
    // stored setAt, since the comparison covers both.
    return !(state == before);
}

std::vector<std::uint8_t> replyTo(const MeterState& state, std::uint8_t commandByte,
                                  std::chrono::system_clock::time_point now)
{
    if (commandByte == command::readCurrentData) {
        const auto block = currentDataBlock(state);
        return {block.begin(), block.end()};
    }
    if (commandByte == command::readClock) {
        const auto block = clockBlock(state, now);
        return {block.begin(), block.end()};
    }
    return {};
}

} // namespace sim
