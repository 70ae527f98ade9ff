#include "commands.h"

#include <algorithm>

namespace meter {

namespace {

// Sends the command byte and takes its reply; the port stays open for what may follow the
// reply.
LinkResult<QByteArray> exchange(MeterLink& link, PortChoice choice,
                                const CommandDescriptor& command)
{
    link.MyPort(choice);
    if (auto failed = link.OpenPort())
        return *failed;
    if (auto failed = link.SendByte(command.code))
        return *failed;
    if (auto failed = link.WaitReply(command.replySize, command.pollLimit))
        return *failed;
    return link.ReadReply(command.replySize);
}

// The reply, unless the port went away between the wait and the read and left it short.
LinkStatus completeness(const QByteArray& reply, int n)
{
    if (reply.size() >= n)
        return {};
    return LinkError::shortReply(static_cast<int>(reply.size()), n);
}

// A meter sends its summer-time byte right behind the clock, but a line that delivers bytes
// one by one hands it over a byte time after the seventh; taking only what is already
// buffered would read "off" for a meter that has the changeover on. Two byte times cover
// it; the floor covers the scheduling of a fast line.
std::chrono::nanoseconds eighthByteGrace(const MeterLink& link)
{
    return std::max<std::chrono::nanoseconds>(2 * link.byteTime(), std::chrono::milliseconds(10));
}

} // namespace

LinkResult<CurrentData> readCurrentData(MeterLink& link, PortChoice choice, const QLocale& locale)
{
    const auto reply = exchange(link, choice, kCurrentDataRead);
    if (!reply)
        return reply.error();
    link.ClosePort();
    if (auto failed = completeness(*reply, kCurrentDataRead.replySize))
        return *failed;
    return decodeCurrentData(*reply, locale);
}

LinkResult<ClockData> readClock(MeterLink& link, PortChoice choice)
{
    const auto reply = exchange(link, choice, kClockRead);
    if (!reply)
        return reply.error();
    link.WaitBriefly(1, eighthByteGrace(link));
    const QByteArray eighth = link.ReadReply(1);
    link.ClosePort();
    if (auto failed = completeness(*reply, kClockRead.replySize))
        return *failed;
    return decodeClock(*reply, !eighth.isEmpty(),
                       eighth.isEmpty() ? 0 : static_cast<std::uint8_t>(eighth[0]));
}

} // namespace meter
