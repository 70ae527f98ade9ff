#pragma once

#include "meter/comm.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

// A Comm that keeps what passes through the one it wraps, for the journal: when the port first
// opened, with which line settings, every byte sent and every byte received. The link above it
// sees no difference.
namespace journal {

class ExchangeCapture : public meter::Comm {
public:
    struct Exchange {
        QDateTime started; // invalid when the port was never asked to open
        qint64 durationMs = 0;
        int com = 0;
        QString lineSettings;
        QByteArray sent;
        QByteArray received;
    };

    explicit ExchangeCapture(meter::Comm& inner) : inner_(inner) {}

    // What passed since the last take, which starts the next exchange.
    Exchange take();

    void setCommPort(int n) override { inner_.setCommPort(n); }
    int CommPort() const override { return inner_.CommPort(); }
    void setSettings(const QString& settings) override { inner_.setSettings(settings); }
    QString Settings() const override { return inner_.Settings(); }
    bool setPortOpen(bool open) override;
    bool PortOpen() const override { return inner_.PortOpen(); }
    QString errorText() const override { return inner_.errorText(); }
    meter::PortFailure failure() const override { return inner_.failure(); }
    bool setOutput(const QByteArray& bytes) override;
    int InBufferCount() override { return inner_.InBufferCount(); }
    void setInputLen(int length) override { inner_.setInputLen(length); }
    int InputLen() const override { return inner_.InputLen(); }
    QByteArray Input() override;

private:
    meter::Comm& inner_;
    Exchange exchange_;
    QElapsedTimer timer_;
};

} // namespace journal
