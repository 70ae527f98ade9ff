/*
 * Drives the serial port through the steps of a meter transaction and turns port failures into
 * link errors. Settings and port number are chosen first, then the port is opened, bytes are sent
 * one at a time, and a reply is awaited by buffer count before it is read. The waits hand control
 * to the host between looks at the buffer, so other code can run during them. A writing command
 * strings the same steps together without a wait for a reply.
 */
#include "meter_link.h"

#include "meter/line_settings.h"

#include <array>
#include <thread>

namespace meter {

namespace {

// Tells the host a wait has begun and that it has ended, however it ends.
class WaitScope {
public:
    // The destructor reports the end, so each return path of a wait, or an exception, still pairs
    // waitBegins with waitEnds.
    explicit WaitScope(LinkHost& host) : host_(host) { host_.waitBegins(); }
    ~WaitScope() { host_.waitEnds(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    LinkHost& host_;
};

} // namespace

QString rateSettings(int rate)
{
    // Rate 5 is the one entry with odd parity, so its bytes take 11 bits instead of 10.
    static const std::array<const char*, 5> settings = {"600,n,8,1", "1200,n,8,1", "2400,n,8,1",
                                                        "4800,n,8,1", "9600,O,8,1"};
    if (rate < 1 || rate > static_cast<int>(settings.size()))
        return {};
    return QString::fromLatin1(settings[rate - 1]);
}

MeterLink::MeterLink(Comm& comm, LinkHost& host) : comm_(comm), host_(host) {}

void MeterLink::MyPort(PortChoice choice)
{
    // This setting stays in force when the rate is outside 1..5, since rateSettings then returns
    // an empty text. The port must still be closed here, as the port number may only be written
    // then.
    comm_.setSettings(QStringLiteral("600,N,8,1"));
    if (choice.com >= 1 && choice.com <= 4)
        comm_.setCommPort(choice.com);
    if (const QString settings = rateSettings(choice.rate); !settings.isEmpty())
        comm_.setSettings(settings);
}

LinkStatus MeterLink::OpenPort()
{
    if (comm_.setPortOpen(true))
        return {};
    const bool busy = comm_.failure().problem == PortProblem::Busy;
    return portFailure(busy ? LinkFault::PortBusy : LinkFault::PortNotOpened);
}

LinkStatus MeterLink::SendByte(std::uint8_t value)
{
    if (comm_.setOutput(QByteArray(1, static_cast<char>(value))))
        return {};
    // Captured before the close, because closing can change what the port reports as its last
    // failure.
    const LinkError failure =
        portFailure(deviceGone() ? LinkFault::DeviceGone : LinkFault::NotSent);
    comm_.setPortOpen(false);
    return failure;
}

void MeterLink::PauseLoop(int count)
{
    std::this_thread::sleep_for(std::chrono::microseconds(count));
}

LinkStatus MeterLink::WaitReply(int n, int limit)
{
    WaitScope scope(host_);
    // A limit of 100000 slots of 5 µs puts the deadline 0.5 s ahead.
    const auto deadline = host_.now() + limit * kPollSlot;
    host_.pumpEvents();
    int seen = 0;
    for (;;) {
        // The deadline is tested before the buffer, so the count handed to giveUp is from the
        // previous pass. With a limit of 0 the result is NoReply even if bytes are already
        // buffered.
        if (host_.now() >= deadline)
            return giveUp(seen, n);
        if (deviceGone())
            return vanished(seen, n);
        seen = comm_.InBufferCount();
        if (seen >= n)
            return {};
        host_.waitForEvents(deadline);
    }
}

void MeterLink::WaitBriefly(int n, std::chrono::nanoseconds time)
{
    WaitScope scope(host_);
    const auto deadline = host_.now() + time;
    host_.pumpEvents();
    // Waking is no proof that bytes came, since any event ends the sleep; the conditions are
    // therefore tested again each time.
    while (comm_.InBufferCount() < n && host_.now() < deadline && !deviceGone())
        host_.waitForEvents(deadline);
}

QByteArray MeterLink::ReadReply(int n)
{
    // With a length of 1 each Input call takes one byte at most, so the loop cannot take more than
    // n and leaves later bytes buffered for the next read.
    comm_.setInputLen(1);
    QByteArray reply;
    reply.reserve(n);
    for (int i = 0; i < n; ++i)
        reply.append(comm_.Input());
    return reply;
}

LinkStatus MeterLink::ClosePort()
{
    if (comm_.setPortOpen(false))
        return {};
    return portFailure(LinkFault::NotSent);
}

LinkStatus MeterLink::write(PortChoice choice, const WireCommand& command)
{
    MyPort(choice);
    if (auto failed = OpenPort())
        return failed;
    for (std::size_t part = 0; part < command.parts.size(); ++part) {
        if (part > 0)
            PauseLoop(command.pauseCount);
        // SendByte closes the port itself on failure, so returning at once leaves nothing open and
        // the remaining bytes unsent.
        for (const char byte : command.parts[part])
            if (auto failed = SendByte(static_cast<std::uint8_t>(byte)))
                return failed;
    }
    return ClosePort();
}

std::chrono::nanoseconds MeterLink::byteTime() const
{
    // Settings that do not parse fall back to the struct's defaults, 600 baud with 8 data bits, no
    // parity and one stop bit: about 16.7 ms a byte.
    return meter::byteTime(parseLineSettings(comm_.Settings()).value_or(LineSettings{}));
}

LinkError MeterLink::giveUp(int seen, int n)
{
    // What came before the limit is taken off the port, so that whoever watches the port sees
    // the bytes of a reply that broke off; the decision rests on the count seen in time.
    if (seen > 0)
        ReadReply(seen);
    comm_.setPortOpen(false);
    if (seen == 0)
        return LinkError::of(LinkFault::NoReply);
    return LinkError::shortReply(seen, n);
}

bool MeterLink::deviceGone() const
{
    return comm_.failure().problem == PortProblem::Gone;
}

// The window words this as any other failure of the link, so the error carries the port's
// values alone and no text of its own.
LinkError MeterLink::vanished(int seen, int n) const
{
    LinkError error = LinkError::of(LinkFault::DeviceGone, {}, comm_.failure());
    error.received = seen;
    error.expected = n;
    return error;
}

LinkError MeterLink::portFailure(LinkFault fault) const
{
    return LinkError::of(fault, comm_.errorText(), comm_.failure());
}

} // namespace meter
