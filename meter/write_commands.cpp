#include "write_commands.h"

#include "tariff/bcd.h"

namespace meter {

namespace {

char byte(int value)
{
    return static_cast<char>(static_cast<std::uint8_t>(value));
}

char bcd(int value)
{
    return static_cast<char>(tariff::toBcd(value));
}

} // namespace

WireCommand setClockCommand(const ClockSetting& setting)
{
    QByteArray block;
    block.append(byte(kSetClockCommand));
    block.append(bcd(setting.year % 100));
    block.append(bcd(setting.month));
    block.append(bcd(setting.day));
    block.append(byte(setting.weekday));
    block.append(bcd(setting.hour));
    block.append(bcd(setting.minute));
    block.append(bcd(setting.second));
    return {{block}};
}

WireCommand clearCommand()
{
    return {{QByteArray(1, byte(kClearCommand)), QByteArray(1, byte(kClearConfirmCommand))},
            kClearPauseCount};
}

WireCommand summerTimeCommand(bool on)
{
    QByteArray block;
    block.append(byte(kSummerTimeCommand));
    block.append(byte(on ? 0x05 : 0x00));
    return {{block}};
}

WireCommand writeScheduleCommand(const tariff::ScheduleRecord& record)
{
    return {{QByteArray(1, byte(kWriteScheduleCommand)) + tariff::buildScheduleRecord(record)}};
}

} // namespace meter
