#pragma once

#include "meter/comm.h"

#include <QTextStream>

#include <chrono>

// A Comm that logs what passes through the one it wraps: every byte sent ('>') and received
// ('<'), and every open and close with the line settings, each line stamped with the
// milliseconds since `start`. The link above it stays as it is.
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
    bool setOutput(const QByteArray& bytes) override;
    int InBufferCount() override;
    void setInputLen(int length) override;
    int InputLen() const override;
    QByteArray Input() override;

private:
    void line(const QString& text);

    meter::Comm& inner_;
    QTextStream& log_;
    QString port_;
    Clock::time_point start_;
};

} // namespace ctl
