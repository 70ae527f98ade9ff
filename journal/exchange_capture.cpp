#include "journal/exchange_capture.h"

namespace journal {

ExchangeCapture::Exchange ExchangeCapture::take()
{
    Exchange taken = std::move(exchange_);
    // Still open: the exchange runs until now.
    if (taken.started.isValid() && inner_.PortOpen())
        taken.durationMs = timer_.elapsed();
    exchange_ = {};
    return taken;
}

bool ExchangeCapture::setPortOpen(bool open)
{
    if (open && !exchange_.started.isValid()) {
        exchange_.started = QDateTime::currentDateTime();
        timer_.start();
        exchange_.com = inner_.CommPort();
        exchange_.lineSettings = inner_.Settings();
    }
    const bool done = inner_.setPortOpen(open);
    if (!open && exchange_.started.isValid())
        exchange_.durationMs = timer_.elapsed();
    return done;
}

bool ExchangeCapture::setOutput(const QByteArray& bytes)
{
    exchange_.sent += bytes;
    return inner_.setOutput(bytes);
}

QByteArray ExchangeCapture::Input()
{
    const QByteArray bytes = inner_.Input();
    exchange_.received += bytes;
    return bytes;
}

} // namespace journal
