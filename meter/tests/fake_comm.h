#pragma once

#include "meter/comm.h"
#include "ui/event_pump.h"

#include <QCursor>
#include <QGuiApplication>

#include <map>
#include <vector>

namespace meter::testing {

// A port whose bytes arrive on scripted event pumps, recording what the link did to it.
class FakeComm : public Comm {
public:
    // Script
    QString failOpenWith;               // non-empty: the open fails with this reason
    std::map<int, QByteArray> arrivals; // pump number (from 1) -> bytes that arrive then

    // Record
    std::vector<QString> settingsWritten;
    std::vector<int> portsWritten;
    QByteArray sent;
    QByteArray buffer;
    bool open = false;
    int opens = 0;
    int closes = 0;
    int bufferCountReads = 0;
    int pumps = 0;
    bool busyCursorOnEveryPump = true;

    void pumped()
    {
        ++pumps;
        if (!qGuiApp || !QGuiApplication::overrideCursor() ||
            QGuiApplication::overrideCursor()->shape() != Qt::WaitCursor)
            busyCursorOnEveryPump = false;
        if (const auto it = arrivals.find(pumps); it != arrivals.end() && open)
            buffer += it->second;
    }

    void setCommPort(int n) override { portsWritten.push_back(n); }
    int CommPort() const override { return portsWritten.empty() ? 1 : portsWritten.back(); }
    void setSettings(const QString& s) override { settingsWritten.push_back(s); }
    QString Settings() const override
    {
        return settingsWritten.empty() ? QStringLiteral("9600,n,8,1") : settingsWritten.back();
    }
    void setPortOpen(bool value) override
    {
        if (value) {
            ++opens;
            open = failOpenWith.isEmpty();
            buffer.clear();
        } else if (open) {
            ++closes;
            open = false;
        }
    }
    bool PortOpen() const override { return open; }
    QString openError() const override { return open ? QString() : failOpenWith; }
    void setOutput(const QByteArray& bytes) override
    {
        if (open)
            sent += bytes;
    }
    int InBufferCount() override
    {
        ++bufferCountReads;
        return static_cast<int>(buffer.size());
    }
    void setInputLen(int length) override { inputLen = length; }
    int InputLen() const override { return inputLen; }
    QByteArray Input() override
    {
        const qsizetype n = inputLen > 0 ? inputLen : buffer.size();
        const QByteArray taken = buffer.left(n);
        buffer.remove(0, taken.size());
        return taken;
    }
    void waitForInput(std::chrono::nanoseconds) override {}

    int inputLen = 0;
};

// Counts pumps into the fake port, which delivers its scripted bytes on them.
class PumpIntoFake : public ui::EventPump {
public:
    explicit PumpIntoFake(FakeComm& comm) : comm_(comm) { ui::setEventPump(this); }
    ~PumpIntoFake() override { ui::setEventPump(nullptr); }
    void pump() override { comm_.pumped(); }

private:
    FakeComm& comm_;
};

} // namespace meter::testing
