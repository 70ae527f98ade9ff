#include "commands.h"

#include <algorithm>

namespace meter {

namespace {

// Sends the command byte and takes the n-byte reply, or reports the failure.
std::optional<QByteArray> exchange(MeterLink& link, PortChoice choice, std::uint8_t command, int n,
                                   int limit)
{
    link.MyPort(choice);
    if (!link.OpenPort())
        return std::nullopt;
    link.SendByte(command);
    if (!link.WaitReply(n, limit))
        return std::nullopt;
    return link.ReadReply(n);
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

std::optional<CurrentData> readCurrentData(MeterLink& link, PortChoice choice,
                                           const QLocale& locale)
{
    const auto reply =
        exchange(link, choice, kReadCurrentDataCommand, kCurrentDataSize, kCurrentDataPollLimit);
    if (!reply)
        return std::nullopt;
    link.ClosePort();
    if (reply->size() < kCurrentDataSize) {
        link.ReportLinkError();
        return std::nullopt;
    }
    return decodeCurrentData(*reply, locale);
}

std::optional<ClockData> readClock(MeterLink& link, PortChoice choice)
{
    const auto reply = exchange(link, choice, kReadClockCommand, kClockSize, kClockPollLimit);
    if (!reply)
        return std::nullopt;
    link.WaitBriefly(1, eighthByteGrace(link));
    const QByteArray eighth = link.ReadReply(1);
    link.ClosePort();
    if (reply->size() < kClockSize) {
        link.ReportLinkError();
        return std::nullopt;
    }
    return decodeClock(*reply, !eighth.isEmpty(),
                       eighth.isEmpty() ? 0 : static_cast<std::uint8_t>(eighth[0]));
}

} // namespace meter
