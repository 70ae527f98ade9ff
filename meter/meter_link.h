#pragma once

#include "meter/comm.h"
#include "meter/command_descriptor.h"
#include "meter/link_error.h"
#include "meter/link_host.h"
#include "meter/wire_command.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>

// The steps every meter command is made of. A command is one short transaction: configure
// the port from the main window's options, open it, send a command byte and its data,
// await a reply of fixed length where there is one, close the port. A step that fails
// returns what failed and leaves the port closed; showing it is the caller's business.
namespace meter {

// The main window's port options as plain values: com 1..4 for "Com1".."Com4", rate 1..5
// for the speed buttons rate1..rate5 ("600", "1200", "2400", "4800", "9600").
struct PortChoice {
    int com = 1;
    int rate = 1;
};

// The Settings text of speed button rate (1..5); empty for any other number.
QString rateSettings(int rate);

inline constexpr int kCurrentDataPollLimit = kCurrentDataRead.pollLimit;
inline constexpr int kClockPollLimit = kClockRead.pollLimit;

class MeterLink {
public:
    explicit MeterLink(Comm& comm, LinkHost& host = LinkHost::eventLoop());

    // Writes "600,N,8,1" to Settings, then the chosen port to CommPort, then the chosen
    // speed's Settings. A choice outside the options leaves that property as it was.
    void MyPort(PortChoice choice);

    // Opens the port; when it does not open, says which port, its device and why.
    LinkStatus OpenPort();

    // Hands one byte to the port; when the port does not take it, closes the port.
    LinkStatus SendByte(std::uint8_t value);

    // Pauses count microseconds without handling events.
    void PauseLoop(int count);

    // Waits until n bytes are buffered, handling events meanwhile (at least once, even when
    // the bytes are there already). Gives up when `limit` poll slots have passed, without
    // looking at the buffer once more, and closes the port then: NoReply when nothing had
    // come, ShortReply with the count when some bytes had (they are read off the port first).
    // A device that goes away meanwhile ends the wait at once: DeviceGone, with the count.
    LinkStatus WaitReply(int n, int limit);

    // Like WaitReply for at most `time`, with no failure when the bytes do not come: for
    // optional bytes that travel right behind a reply.
    void WaitBriefly(int n, std::chrono::nanoseconds time);

    // Reads up to n buffered bytes, one Input at a time; fewer only when the buffer ran dry.
    QByteArray ReadReply(int n);

    // Closes the port once every byte handed over has been sent; says so when that failed.
    LinkStatus ClosePort();

    // A whole writing command: MyPort, OpenPort, every byte in order with the command's
    // pauses, ClosePort. Nothing is awaited: success means the bytes reached an open port,
    // not that a meter took them.
    LinkStatus write(PortChoice choice, const WireCommand& command);

    // The wire time of one byte with the line settings in Settings.
    std::chrono::nanoseconds byteTime() const;

private:
    LinkError giveUp(int seen, int n);
    bool deviceGone() const;
    LinkError vanished(int seen, int n) const;
    LinkError portFailure(LinkFault fault) const;

    Comm& comm_;
    LinkHost& host_;
};

} // namespace meter
