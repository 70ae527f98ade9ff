#pragma once

#include "meter/comm.h"
#include "meter/link_host.h"
#include "meter/meter_link.h"

#include <chrono>
#include <map>
#include <vector>

namespace meter::testing {

// A port whose bytes arrive on scripted event pumps, recording what the link did to it.
class FakeComm : public Comm {
public:
    // Script
    QString failOpenWith;               // non-empty: the open fails with this reason
    int acceptBytes = -1;               // >= 0: output fails once this many bytes were sent
    QString failCloseWith;              // non-empty: the close cannot send everything
    std::map<int, QByteArray> arrivals; // pump number (from 1) -> bytes that arrive then
    int goneAtPump = 0;                 // > 0: the device goes away on this pump, if open

    // Record
    std::vector<QString> settingsWritten;
    std::vector<int> portsWritten;
    QByteArray sent;
    std::vector<std::chrono::steady_clock::time_point> sentAt; // one per byte of `sent`
    QByteArray buffer;
    bool open = false;
    int opens = 0;
    int closes = 0;
    int bufferCountReads = 0;
    QString error;
    PortFailure portFailure;

    void setCommPort(int n) override { portsWritten.push_back(n); }
    int CommPort() const override { return portsWritten.empty() ? 1 : portsWritten.back(); }
    void setSettings(const QString& s) override { settingsWritten.push_back(s); }
    QString Settings() const override
    {
        return settingsWritten.empty() ? QStringLiteral("9600,n,8,1") : settingsWritten.back();
    }
    bool setPortOpen(bool value) override
    {
        if (value) {
            ++opens;
            open = failOpenWith.isEmpty();
            error = failOpenWith;
            portFailure = {};
            buffer.clear();
            return open;
        }
        if (!open)
            return true;
        ++closes;
        open = false;
        error = failCloseWith;
        return failCloseWith.isEmpty();
    }
    bool PortOpen() const override { return open; }
    QString errorText() const override { return error; }
    PortFailure failure() const override { return portFailure; }
    bool setOutput(const QByteArray& bytes) override
    {
        if (!open || (acceptBytes >= 0 && sent.size() + bytes.size() > acceptBytes)) {
            error = QStringLiteral("COM1 (/dev/fake): порт не принял данные");
            return false;
        }
        sent += bytes;
        sentAt.insert(sentAt.end(), bytes.size(), std::chrono::steady_clock::now());
        return true;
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

    int inputLen = 0;
};

// Simulated time for the link: every pump or wait for events takes one poll slot and
// delivers the fake port's scripted bytes for that pump.
class FakeLinkHost : public LinkHost {
public:
    explicit FakeLinkHost(FakeComm& comm) : comm_(comm) {}

    Clock::time_point now() const override { return Clock::time_point{} + pumps * kPollSlot; }
    void pumpEvents() override { pump(); }
    void waitForEvents(Clock::time_point) override { pump(); }
    void waitBegins() override { ++waitsBegun; }
    void waitEnds() override { ++waitsEnded; }

    int pumps = 0;
    int waitsBegun = 0;
    int waitsEnded = 0;
    // Every pump happened between waitBegins and waitEnds.
    bool pumpsInsideWaits = true;

private:
    void pump()
    {
        ++pumps;
        if (waitsBegun == waitsEnded)
            pumpsInsideWaits = false;
        if (const auto it = comm_.arrivals.find(pumps); it != comm_.arrivals.end() && comm_.open)
            comm_.buffer += it->second;
        // As a real port does, the one gone closes and loses what it had buffered.
        if (pumps == comm_.goneAtPump && comm_.open) {
            comm_.open = false;
            comm_.buffer.clear();
            comm_.portFailure.problem = PortProblem::Gone;
        }
    }

    FakeComm& comm_;
};

} // namespace meter::testing
