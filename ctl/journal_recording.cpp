#include "ctl/journal_recording.h"

#include "ctl/run_context.h"
#include "ctl/user_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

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
        err << "vendrilctl: "
            << UserText::tr("the operation journal was not written%1")
                   .arg(systemReason(QStringLiteral(": ") + reason, {}))
            << '\n';
    };
}

std::optional<qint64> JournalRecording::keep(const Port& port, PortSession& session,
                                             const QString& command, meter::Outcome outcome,
                                             const QJsonObject& values,
                                             std::optional<qint64> verifies)
{
    const std::lock_guard guard(lock_);
    held_.push_back({session.capture().take(),
                     {port.name, port.device, command, outcome, values, std::nullopt},
                     port.index,
                     kept_,
                     verifies});
    return kept_++;
}

void JournalRecording::write()
{
    std::vector<Held> held;
    {
        const std::lock_guard guard(lock_);
        held.swap(held_);
    }
    // A port's exchanges keep their order, so a read-back follows its write.
    std::stable_sort(held.begin(), held.end(),
                     [](const Held& a, const Held& b) { return a.port < b.port; });
    for (Held& h : held) {
        if (h.verifies && written_.contains(*h.verifies))
            h.exchanged.verifies = written_[*h.verifies];
        written_[h.number] = keeper_.keep(h.exchange, h.exchanged);
    }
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
