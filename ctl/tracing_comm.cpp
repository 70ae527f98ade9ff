/*
 * Forwards each port call to a wrapped Comm and writes opens, closes, sends and received bytes to
 * a log. Received data takes two steps: InBufferCount() queues a time stamp for each newly seen
 * byte, and Input() takes the bytes and uses up their stamps, oldest first. The two must stay in
 * step, one stamp per buffered byte, or later bytes are logged with the wrong times.
 */
#include "ctl/tracing_comm.h"

#include "ctl/link_failure_text.h"
#include "ctl/port_fleet.h"
#include "ctl/user_text.h"

namespace ctl {

namespace {

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace

TracingComm::TracingComm(meter::Comm& inner, QTextStream& log, QString port,
                         Clock::time_point start)
    : inner_(inner), log_(log), port_(std::move(port)), start_(start)
{}

void TracingComm::setCommPort(int n)
{
    inner_.setCommPort(n);
}

int TracingComm::CommPort() const
{
    return inner_.CommPort();
}

void TracingComm::setSettings(const QString& settings)
{
    inner_.setSettings(settings);
}

QString TracingComm::Settings() const
{
    return inner_.Settings();
}

bool TracingComm::setPortOpen(bool open)
{
    // Read before the call, which may change it: opening an open port or closing a closed one logs
    // nothing.
    const bool wasOpen = inner_.PortOpen();
    const bool done = inner_.setPortOpen(open);
    // Opening starts an empty buffer; closing drops what was left in it.
    arrivals_.clear();
    if (open && !wasOpen)
        line(done ? QStringLiteral("open %1 %2").arg(port_, inner_.Settings())
                  : UserText::tr("open %1 %2 failed: %3")
                        .arg(port_, inner_.Settings(), portFailureText(inner_.failure())));
    else if (!open && wasOpen)
        line(done ? QStringLiteral("close %1").arg(port_)
                  : UserText::tr("close %1 failed: %2")
                        .arg(port_, portFailureText(inner_.failure())));
    return done;
}

bool TracingComm::PortOpen() const
{
    return inner_.PortOpen();
}

QString TracingComm::errorText() const
{
    return inner_.errorText();
}

meter::PortFailure TracingComm::failure() const
{
    return inner_.failure();
}

bool TracingComm::setOutput(const QByteArray& bytes)
{
    const bool sent = inner_.setOutput(bytes);
    line(
        sent
            ? QStringLiteral("> %1").arg(hex(bytes))
            : UserText::tr("> %1 not sent: %2").arg(hex(bytes), portFailureText(inner_.failure())));
    return sent;
}

int TracingComm::InBufferCount()
{
    const int count = inner_.InBufferCount();
    const auto now = Clock::now();
    // Only bytes beyond those already stamped get the current time: with 3 stamps held and a count
    // of 5, two are added.
    while (static_cast<int>(arrivals_.size()) < count)
        arrivals_.push_back(now);
    return count;
}

void TracingComm::setInputLen(int length)
{
    inner_.setInputLen(length);
}

int TracingComm::InputLen() const
{
    return inner_.InputLen();
}

QByteArray TracingComm::Input()
{
    // Stamps bytes that came in since the last count, before they leave the buffer.
    InBufferCount();
    const QByteArray bytes = inner_.Input();
    // One line per run of bytes seen at the same moment.
    qsizetype from = 0;
    while (from < bytes.size()) {
        const auto at = arrivals_.empty() ? Clock::now() : arrivals_.front();
        qsizetype to = from;
        // Stamps t1, t1, t2 for bytes 01 03 02 give "< 01 03" at t1 and "< 02" at t2. If the
        // stamps run out, the remaining bytes join the current run.
        while (to < bytes.size() && (arrivals_.empty() ? at : arrivals_.front()) == at) {
            if (!arrivals_.empty())
                arrivals_.pop_front();
            ++to;
        }
        line(QStringLiteral("< %1").arg(hex(bytes.mid(from, to - from))), at);
        from = to;
    }
    return bytes;
}

void TracingComm::line(const QString& text, Clock::time_point at)
{
    const std::chrono::duration<double, std::milli> since = at - start_;
    // Ports served at once may share this log, so the lock keeps each line whole.
    const std::lock_guard guard(outputLock());
    log_ << QStringLiteral("%1 ms  ").arg(since.count(), 10, 'f', 3) << text << '\n';
    log_.flush();
}

} // namespace ctl
