#include "meter_link.h"

#include "ui/busy_cursor.h"
#include "meter/line_settings.h"
#include "ui/event_pump.h"
#include "ui/message_box.h"

#include <algorithm>
#include <array>
#include <thread>

namespace meter {

namespace {

using Clock = std::chrono::steady_clock;

void waitOutSlot(Comm& comm, Clock::time_point slotEnd)
{
    const auto left = slotEnd - Clock::now();
    if (left > Clock::duration::zero())
        comm.waitForInput(left);
}

} // namespace

QString rateSettings(int rate)
{
    static const std::array<const char*, 5> settings = {"600,n,8,1", "1200,n,8,1", "2400,n,8,1",
                                                        "4800,n,8,1", "9600,O,8,1"};
    if (rate < 1 || rate > static_cast<int>(settings.size()))
        return {};
    return QString::fromLatin1(settings[rate - 1]);
}

MeterLink::MeterLink(Comm& comm, std::function<void(bool)> enableMainWindow)
    : comm_(comm), enableMainWindow_(std::move(enableMainWindow))
{}

void MeterLink::MyPort(PortChoice choice)
{
    comm_.setSettings(QStringLiteral("600,N,8,1"));
    if (choice.com >= 1 && choice.com <= 4)
        comm_.setCommPort(choice.com);
    if (const QString settings = rateSettings(choice.rate); !settings.isEmpty())
        comm_.setSettings(settings);
}

bool MeterLink::OpenPort()
{
    comm_.setPortOpen(true);
    if (comm_.PortOpen())
        return true;
    ReportLinkError(comm_.openError());
    return false;
}

void MeterLink::SendByte(std::uint8_t value)
{
    comm_.setOutput(QByteArray(1, static_cast<char>(value)));
}

void MeterLink::PauseLoop(int count)
{
    std::this_thread::sleep_for(std::chrono::microseconds(count));
}

bool MeterLink::WaitReply(int n, int limit)
{
    ui::BusyCursor busy;
    // The polls keep to a schedule of one slot each from the start of the wait: a poll
    // that starts late, because the machine was busy elsewhere, does not wait at all, so
    // that the limit still means limit slots of time.
    auto slotEnd = Clock::now();
    for (int counter = 0;;) {
        slotEnd += kPollSlot;
        ui::pumpEvents();
        if (++counter == limit) {
            busy.restore();
            ReportLinkError();
            return false;
        }
        if (comm_.InBufferCount() >= n)
            return true;
        waitOutSlot(comm_, slotEnd);
    }
}

void MeterLink::WaitBriefly(int n, std::chrono::nanoseconds time)
{
    ui::BusyCursor busy;
    const auto end = Clock::now() + time;
    auto slotEnd = Clock::now();
    for (;;) {
        slotEnd += kPollSlot;
        ui::pumpEvents();
        if (comm_.InBufferCount() >= n || Clock::now() >= end)
            return;
        waitOutSlot(comm_, std::min(slotEnd, end));
    }
}

QByteArray MeterLink::ReadReply(int n)
{
    comm_.setInputLen(1);
    QByteArray reply;
    reply.reserve(n);
    for (int i = 0; i < n; ++i)
        reply.append(comm_.Input());
    return reply;
}

void MeterLink::ClosePort()
{
    comm_.setPortOpen(false);
}

void MeterLink::ReportLinkError(const QString& detail)
{
    QString text = QStringLiteral("Ошибка связи!");
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    ui::msgBox(text, ui::MessageKind::Information, QStringLiteral("Error"));
    if (enableMainWindow_)
        enableMainWindow_(true);
    ClosePort();
}

std::chrono::nanoseconds MeterLink::byteTime() const
{
    return meter::byteTime(parseLineSettings(comm_.Settings()).value_or(LineSettings{}));
}

} // namespace meter
