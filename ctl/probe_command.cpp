#include "ctl/probe_command.h"

#include "ctl/exit_status.h"
#include "ctl/journal_recording.h"
#include "ctl/line_speed.h"
#include "ctl/port_ordered.h"
#include "ctl/speed_search.h"
#include "ctl/user_text.h"
#include "journal/csv_text.h"
#include "journal/reading_values.h"

namespace ctl {

using journal::JsonFields;
using journal::JsonItems;
using journal::JsonNode;

namespace {

struct ProbeResult {
    RecordHead head;
    int baud = 0; // 0 when no speed answered
    QString date;
    QString time;
};

QString probeText(const std::vector<ProbeResult>& results)
{
    QString text;
    for (const ProbeResult& r : results)
        text += r.head.error ? QStringLiteral("%1: %2\n").arg(r.head.port, r.head.error->message)
                             : UserText::tr("%1: %2 baud, clock %3 %4")
                                       .arg(r.head.port)
                                       .arg(r.baud)
                                       .arg(r.date, r.time) +
                                   QLatin1Char('\n');
    return text;
}

// A record as read and clock print theirs: the speed and the meter's clock after the head.
JsonNode probeRecord(const ProbeResult& r)
{
    JsonFields fields = recordHeadFields(r.head);
    if (!r.head.error) {
        fields.push_back({QStringLiteral("speed"), {QJsonValue(r.baud)}});
        fields.push_back({QLatin1String(journal::kClockKey),
                          {JsonFields{{QLatin1String(journal::kDateKey), {QJsonValue(r.date)}},
                                      {QLatin1String(journal::kTimeKey), {QJsonValue(r.time)}}}}});
    }
    return {fields};
}

QString probeCsv(const std::vector<ProbeResult>& results)
{
    QString text = journal::csvText(
        recordHeadColumns() +
        QStringList{QStringLiteral("speed"),
                    csvColumn(journal::kClockKey, QLatin1String(journal::kDateKey)),
                    csvColumn(journal::kClockKey, QLatin1String(journal::kTimeKey))} +
        recordErrorColumns());
    for (const ProbeResult& r : results)
        text += journal::csvText(
            recordHeadCsv(r.head) +
            QStringList{r.baud ? QString::number(r.baud) : QString(), r.date, r.time} +
            recordErrorCsv(r.head));
    return text;
}

class SpeedProbe : public PortCommand {
public:
    explicit SpeedProbe(RunContext& run) : run_(run) {}

    void onPort(const Port& port, PortSession& s) override
    {
        const SpeedFound found = findSpeed(run_, port, s);
        if (found.clock) {
            results_.put(port.index, {recordHead(port), baudOf(found.rate),
                                      journal::clockDateText(*found.clock),
                                      journal::clockTimeText(*found.clock)});
            return;
        }
        if (found.portFault) {
            results_.put(port.index, {recordHead(port, recordError(*found.portFault)), 0, {}, {}});
            return run_.fail(port, *found.portFault);
        }
        const QString why = noSpeedText();
        results_.put(port.index,
                     {recordHead(port, RecordError{meter::Outcome::NoReply, why}), 0, {}, {}});
        run_.fail(port, NoReply, why);
    }

    void finish() override
    {
        const std::vector<ProbeResult> results = results_.inOrder();
        QString out;
        switch (run_.request.format) {
        case Format::Text:
            out = probeText(results);
            break;
        case Format::Json:
        case Format::JsonLines: {
            JsonItems records;
            for (const ProbeResult& result : results)
                records.push_back(probeRecord(result));
            out = jsonRecords(records, run_.request.format);
            break;
        }
        case Format::Csv:
            out = probeCsv(results);
            break;
        // Metrics are readings of a meter: the parser offers them to read and clock only.
        case Format::OpenMetrics:
            break;
        }
        run_.out << out;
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
