#include "ctl/journal_recording.h"

#include "ctl/run_context.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ctl {

namespace {

// vendrilctl's JSON for one port, read back, so that the journal's values keep its keys
// whatever they become; what names the port and the run is the record's own.
QJsonObject valuesOf(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    QJsonObject values =
        document.isArray() ? document.array().first().toObject() : document.object();
    for (const char* key : {"schema", "time", "port", "device", "ok", "error"})
        values.remove(QLatin1String(key));
    return values;
}

} // namespace

JournalRecording::JournalRecording(QTextStream& err) : keeper_(QStringLiteral("vendrilctl"))
{
    keeper_.onFailure = [&err](const QString& reason) {
        err << "vendrilctl: the operation journal was not written: " << reason << '\n';
    };
}

std::optional<qint64> JournalRecording::keep(const Port& port, PortSession& session,
                                             const QString& command, meter::Outcome outcome,
                                             const QJsonObject& values,
                                             std::optional<qint64> verifies)
{
    return keeper_.keep(session.capture(),
                        {port.name, port.device, command, outcome, values, verifies});
}

std::optional<qint64> record(RunContext& run, const Port& port, PortSession& session,
                             const QString& command, meter::Outcome outcome,
                             const QJsonObject& values, std::optional<qint64> verifies)
{
    if (!run.journal)
        return std::nullopt;
    return run.journal->keep(port, session, command, outcome, values, verifies);
}

QJsonObject currentValues(meter::CurrentData data, const QLocale& decodedWith)
{
    if (decodedWith != QLocale::c()) {
        const auto cText = [&decodedWith](QString& text) {
            text = QLocale::c().toString(decodedWith.toDouble(text), 'f',
                                         QLocale::FloatingPointShortest);
        };
        cText(data.TarAll);
        for (QString& text : data.Tar)
            cText(text);
    }
    return valuesOf(formatCurrent({{RecordHead{}, data}}, Format::Json));
}

QJsonObject clockValues(const ClockReading& reading)
{
    return valuesOf(formatClock({reading}, Format::Json));
}

} // namespace ctl
