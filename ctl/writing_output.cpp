#include "ctl/writing_output.h"

#include "journal/csv_text.h"

namespace ctl {

using journal::JsonFields;
using journal::JsonItems;
using journal::JsonNode;

namespace {

JsonNode node(const QJsonValue& value)
{
    return {value};
}

QJsonValue verifiedValue(const WriteOutcome& outcome)
{
    return outcome.verified ? QJsonValue(*outcome.verified) : QJsonValue(QJsonValue::Null);
}

JsonNode writeRecord(const WriteOutcome& outcome)
{
    JsonFields fields = recordHeadFields(outcome.head);
    JsonItems differences;
    for (const Difference& d : outcome.differences)
        differences.push_back({JsonFields{{QStringLiteral("field"), node(d.field)},
                                          {QStringLiteral("meter"), node(d.meter)},
                                          {QStringLiteral("expected"), node(d.expected)}}});
    fields.push_back({QStringLiteral("command"), node(outcome.command)});
    fields.push_back(
        {QStringLiteral("bytes"),
         node(outcome.bytes.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(outcome.bytes))});
    fields.push_back({QStringLiteral("sent"), node(outcome.sent)});
    fields.push_back({QStringLiteral("verified"), node(verifiedValue(outcome))});
    fields.push_back({QStringLiteral("differences"), {differences}});
    return {fields};
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The differences, of any number, share one column in the words --verify prints them in.
QStringList writeRow(const WriteOutcome& outcome)
{
    return recordHeadCsv(outcome.head) +
           QStringList{outcome.command, outcome.bytes, boolText(outcome.sent),
                       outcome.verified ? boolText(*outcome.verified) : QString(),
                       outcome.differences.empty() ? QString()
                                                   : differencesText(outcome.differences)} +
           recordErrorCsv(outcome.head);
}

} // namespace

QString formatWrites(const std::vector<WriteOutcome>& outcomes, Format format)
{
    QString out;
    switch (format) {
    case Format::Text:
        for (const WriteOutcome& outcome : outcomes)
            out += outcome.text;
        return out;
    case Format::Json:
    case Format::JsonLines: {
        JsonItems records;
        for (const WriteOutcome& outcome : outcomes)
            records.push_back(writeRecord(outcome));
        return jsonRecords(records, format);
    }
    case Format::Csv:
        out = journal::csvText(recordHeadColumns() +
                               QStringList{QStringLiteral("command"), QStringLiteral("bytes"),
                                           QStringLiteral("sent"), QStringLiteral("verified"),
                                           QStringLiteral("differences")} +
                               recordErrorColumns());
        for (const WriteOutcome& outcome : outcomes)
            out += journal::csvText(writeRow(outcome));
        return out;
    }
    return out;
}

} // namespace ctl
