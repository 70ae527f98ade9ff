#pragma once

#include "meter/comm.h"

#include <QTextStream>

#include <chrono>
#include <deque>

// A Comm that logs what passes through the one it wraps: every byte sent ('>') and received
// ('<'), and every open and close with the line settings, each line stamped with the
// milliseconds since `start`. A received byte is stamped when it was first seen in the buffer,
// which the link looks at as each read of the port wakes it, not when the link takes it: a
// reply that came in pieces shows its pieces. The link above it stays as it is.
namespace ctl {

class TracingComm : public meter::Comm {
public:
    using Clock = std::chrono::steady_clock;

    // port names the port in the log ("COM2" or a device).
    TracingComm(meter::Comm& inner, QTextStream& log, QString port, Clock::time_point start);

    void setCommPort(int n) override;
    int CommPort() const override;
    void setSettings(const QString& settings) override;
    QString Settings() const override;
    bool setPortOpen(bool open) override;
    bool PortOpen() const override;
    QString errorText() const override;
    meter::PortFailure failure() const override;
    bool setOutput(const QByteArray& bytes) override;
    int InBufferCount() override;
    void setInputLen(int length) override;
    int InputLen() const override;
    QByteArray Input() override;

private:
    void line(const QString& text, Clock::time_point at = Clock::now());
    // Stamps the bytes buffered since the last look.
    void noteArrivals();

    meter::Comm& inner_;
    QTextStream& log_;
    QString port_;
    Clock::time_point start_;
    // When each buffered byte not yet taken was first seen, oldest first.
    std::deque<Clock::time_point> arrivals_;
};

} // namespace ctl
