/*
 * Sends a clock setting to the meter byte by byte and works out the steady-clock moment at which
 * its last byte arrived. Both entry points choose the port, open it and share one routine that
 * sends the block and closes the port again. The one for the current time first picks a whole
 * second it can still reach and sleeps until the first byte is due.
 */
#include "ctl/clock_send.h"

#include "ctl/clock_input.h"

#include <thread>
#include <variant>

namespace ctl {

namespace {

// Room for waking from the sleep and handing over the first byte.
constexpr std::chrono::milliseconds kSendMargin{5};

// Sends the parts in order and stops at the first byte that fails; an empty status means that
// every byte was handed over.
meter::LinkStatus sendBytes(meter::MeterLink& link, const meter::WireCommand& command)
{
    for (const QByteArray& part : command.parts)
        for (const char byte : part)
            if (auto failed = link.SendByte(static_cast<std::uint8_t>(byte)))
                return failed;
    return {};
}

// The wire time of a clock block: every setting gives a block of the same length.
std::chrono::nanoseconds blockWireTime(const meter::MeterLink& link,
                                       const meter::WireCommand& block)
{
    return block.bytes().size() * link.byteTime();
}

meter::LinkResult<ClockSent> sendOpen(meter::MeterLink& link, const meter::ClockSetting& setting)
{
    const meter::WireCommand block = meter::setClockCommand(setting);
    const auto start = SteadyClock::now();
    if (auto failed = sendBytes(link, block))
        return *failed;
    // The arrival is computed from the start and the wire time, so the time the sending calls
    // themselves take does not enter it.
    const ClockSent sent{setting, start + blockWireTime(link, block)};
    if (auto failed = link.ClosePort())
        return *failed;
    return sent;
}

} // namespace

ClockTiming nextClockTiming(std::chrono::system_clock::time_point now,
                            std::chrono::nanoseconds wireTime, std::chrono::nanoseconds margin)
{
    using namespace std::chrono;
    // With 133 ms of wire time and a 5 ms margin, 12:00:00.500 gives 12:00:01 and a start at
    // 12:00:00.867; 12:00:00.900 is too late for that second and gives 12:00:02.
    const auto second = ceil<seconds>(now + wireTime + margin);
    return {QDateTime::fromMSecsSinceEpoch(
                duration_cast<milliseconds>(second.time_since_epoch()).count()),
            time_point_cast<system_clock::duration>(second - wireTime)};
}

meter::LinkResult<ClockSent> sendClock(meter::MeterLink& link, meter::PortChoice choice,
                                       const meter::ClockSetting& setting)
{
    link.MyPort(choice);
    if (auto failed = link.OpenPort())
        return *failed;
    return sendOpen(link, setting);
}

meter::LinkResult<ClockSent> sendClockNow(meter::MeterLink& link, meter::PortChoice choice)
{
    link.MyPort(choice);
    if (auto failed = link.OpenPort())
        return *failed;
    // The real setting is known only after the timing, so a default one stands in to measure the
    // block.
    const ClockTiming timing =
        nextClockTiming(std::chrono::system_clock::now(),
                        blockWireTime(link, meter::setClockCommand({})), kSendMargin);
    const ClockInput setting = clockSettingFor(timing.second);
    if (const QString* fault = std::get_if<QString>(&setting)) {
        // The port is already open here, so it is closed before the fault is returned.
        link.ClosePort();
        return meter::LinkError::of(meter::LinkFault::NotSent, *fault);
    }
    std::this_thread::sleep_until(timing.sendAt);
    return sendOpen(link, std::get<meter::ClockSetting>(setting));
}

} // namespace ctl
