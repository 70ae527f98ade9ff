#pragma once

#include "meter/comm.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

// The steps every meter command is made of. A command is one short transaction: configure
// the port from the main window's options, open it, send a command byte and its data,
// await a reply of fixed length where there is one, close the port.
namespace meter {

// The main window's port options as plain values: com 1..4 for "Com1".."Com4", rate 1..5
// for the speed buttons rate1..rate5 ("600", "1200", "2400", "4800", "9600").
struct PortChoice {
    int com = 1;
    int rate = 1;
};

// The Settings text of speed button rate (1..5); empty for any other number.
QString rateSettings(int rate);

// The polls of a wait keep to a schedule of one such slot each, so that a poll limit means
// the same time on any machine: 800000 polls give up after about 4 s, 100000 after about
// 0.5 s.
inline constexpr std::chrono::nanoseconds kPollSlot = std::chrono::microseconds(5);

inline constexpr int kCurrentDataPollLimit = 800000;
inline constexpr int kClockPollLimit = 100000;

class MeterLink {
public:
    // enableMainWindow(true) makes the main window usable again after a link error; the
    // window passes its own setEnabled.
    MeterLink(Comm& comm, std::function<void(bool)> enableMainWindow);

    // Writes "600,N,8,1" to Settings, then the chosen port to CommPort, then the chosen
    // speed's Settings. A choice outside the options leaves that property as it was.
    void MyPort(PortChoice choice);

    // Opens the port. When it does not open, reports it like a lost link, naming the port,
    // its device and the reason, and returns false: the command must end there.
    bool OpenPort();

    void SendByte(std::uint8_t value);

    // Pauses count microseconds without pumping events.
    void PauseLoop(int count);

    // Polls until n bytes are buffered: each poll pumps events once, counts, and gives up
    // on poll `limit` through ReportLinkError without looking at the buffer. Returns true
    // when the bytes are there, false when the command must end. Shows the busy cursor
    // meanwhile.
    bool WaitReply(int n, int limit);

    // Like WaitReply for at most `time`, with no error when the bytes do not come: for
    // optional bytes that travel right behind a reply.
    void WaitBriefly(int n, std::chrono::nanoseconds time);

    // Reads up to n buffered bytes, one Input at a time; fewer only when the buffer ran dry.
    QByteArray ReadReply(int n);

    void ClosePort();

    // Shows "Ошибка связи!" (with `detail` on a second line when given) with the
    // information icon and the title "Error"; once answered, enables the main window and
    // closes the port. Nothing of a reply is shown after it.
    void ReportLinkError(const QString& detail = QString());

    // The wire time of one byte with the line settings in Settings.
    std::chrono::nanoseconds byteTime() const;

private:
    Comm& comm_;
    std::function<void(bool)> enableMainWindow_;
};

} // namespace meter
