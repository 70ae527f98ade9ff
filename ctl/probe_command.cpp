#include "ctl/probe_command.h"

#include "ctl/exit_status.h"
#include "ctl/port_ordered.h"
#include "meter/commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ctl {

namespace {

// The speed buttons in the order they are tried: the program's default first, 9600 (with its
// odd parity) last.
constexpr int kSlowestRate = 1;
constexpr int kFastestRate = 5;

int baudOf(int rate)
{
    return meter::rateSettings(rate).section(QLatin1Char(','), 0, 0).toInt();
}

struct ProbeResult {
    QString port;
    int baud = 0; // 0 when no speed answered
    QString date;
    QString time;
    QString error;
};

QString probeText(const std::vector<ProbeResult>& results)
{
    QString text;
    for (const ProbeResult& r : results)
        text += r.baud ? QStringLiteral("%1: %2 baud, clock %3 %4\n")
                             .arg(r.port)
                             .arg(r.baud)
                             .arg(r.date, r.time)
                       : QStringLiteral("%1: %2\n").arg(r.port, r.error);
    return text;
}

QJsonObject probeObject(const ProbeResult& r)
{
    QJsonObject entry{{QStringLiteral("port"), r.port}};
    if (r.baud) {
        entry.insert(QStringLiteral("speed"), r.baud);
        entry.insert(QStringLiteral("date"), r.date);
        entry.insert(QStringLiteral("time"), r.time);
    } else {
        entry.insert(QStringLiteral("error"), r.error);
    }
    return entry;
}

QString probeJson(const std::vector<ProbeResult>& results)
{
    QJsonArray entries;
    for (const ProbeResult& r : results)
        entries.append(probeObject(r));
    const QJsonDocument document =
        entries.size() == 1 ? QJsonDocument(entries[0].toObject()) : QJsonDocument(entries);
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

QString probeCsv(const std::vector<ProbeResult>& results)
{
    QString text = QStringLiteral("port,speed,date,time,error\n");
    for (const ProbeResult& r : results) {
        QString error = r.error;
        if (error.contains(QLatin1Char(',')) || error.contains(QLatin1Char('"')))
            error = QLatin1Char('"') + error.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                    QLatin1Char('"');
        text +=
            QStringLiteral("%1,%2,%3,%4,%5\n")
                .arg(r.port, r.baud ? QString::number(r.baud) : QString(), r.date, r.time, error);
    }
    return text;
}

class SpeedProbe : public PortCommand {
public:
    explicit SpeedProbe(RunContext& run) : run_(run) {}

    void onPort(const Port& port, PortSession& s) override
    {
        for (int rate = kSlowestRate; rate <= kFastestRate; ++rate) {
            const auto clock = meter::readClock(s.link(), {s.choice().com, rate});
            if (clock) {
                results_.put(
                    port.index,
                    {port.name,
                     baudOf(rate),
                     QStringLiteral("%1-%2-%3").arg(clock->Year, clock->Month, clock->Day),
                     QStringLiteral("%1:%2:%3").arg(clock->Hour, clock->Minute, clock->Second),
                     {}});
                return;
            }
            // A port that does not open or take the bytes fails at every speed alike.
            if (exitStatusOf(clock.error().fault) == PortFailed) {
                results_.put(port.index, {port.name, 0, {}, {}, errorText(clock.error())});
                return run_.fail(port, clock.error());
            }
        }
        const QString why = QStringLiteral("no reply at any speed (%1..%2 baud)")
                                .arg(baudOf(kSlowestRate))
                                .arg(baudOf(kFastestRate));
        results_.put(port.index, {port.name, 0, {}, {}, why});
        run_.fail(port, NoReply, why);
    }

    void finish() override
    {
        const std::vector<ProbeResult> results = results_.inOrder();
        switch (run_.request.format) {
        case Format::Text:
            run_.out << probeText(results);
            return;
        case Format::Json:
            run_.out << probeJson(results);
            return;
        case Format::Jsonl:
            for (const ProbeResult& result : results)
                run_.out << QString::fromUtf8(
                                QJsonDocument(probeObject(result)).toJson(QJsonDocument::Compact))
                         << '\n';
            return;
        case Format::Csv:
            run_.out << probeCsv(results);
            return;
        }
    }

private:
    RunContext& run_;
    PortOrdered<ProbeResult> results_;
};

} // namespace

std::unique_ptr<PortCommand> speedProbe(RunContext& run)
{
    return std::make_unique<SpeedProbe>(run);
}

} // namespace ctl
