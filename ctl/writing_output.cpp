#include "ctl/writing_output.h"

#include "journal/csv_text.h"
#include "journal/reading_values.h"

#include <algorithm>

namespace ctl {

using journal::JsonFields;
using journal::JsonItems;
using journal::JsonNode;

namespace {

JsonNode node(const QJsonValue& value)
{
    return {value};
}

constexpr char kLeftKey[] = "left";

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
    if (outcome.drift) {
        fields.push_back({QLatin1String(journal::kDriftBeforeKey),
                          node(journal::driftValue(outcome.drift->before))});
        fields.push_back({QLatin1String(journal::kDriftAfterKey),
                          node(journal::driftValue(outcome.drift->after))});
        fields.push_back({QLatin1String(kLeftKey), node(outcome.drift->left)});
    }
    return {fields};
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString driftText(std::optional<qint64> seconds)
{
    return seconds ? QString::number(*seconds) : QString();
}

// The differences, of any number, share one column in the words --verify prints them in.
QStringList writeRow(const WriteOutcome& outcome, bool withDrift)
{
    QStringList row =
        recordHeadCsv(outcome.head) +
        QStringList{outcome.command, outcome.bytes, boolText(outcome.sent),
                    outcome.verified ? boolText(*outcome.verified) : QString(),
                    outcome.differences.empty() ? QString() : differencesText(outcome.differences)};
    if (withDrift) {
        const DriftCorrection drift = outcome.drift.value_or(DriftCorrection{});
        row << driftText(drift.before) << driftText(drift.after) << boolText(drift.left);
    }
    return row + recordErrorCsv(outcome.head);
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
    case Format::Csv: {
        const bool withDrift =
            std::any_of(outcomes.begin(), outcomes.end(),
                        [](const WriteOutcome& o) { return o.drift.has_value(); });
        QStringList columns =
            recordHeadColumns() + QStringList{QStringLiteral("command"), QStringLiteral("bytes"),
                                              QStringLiteral("sent"), QStringLiteral("verified"),
                                              QStringLiteral("differences")};
        if (withDrift)
            columns << QLatin1String(journal::kDriftBeforeKey)
                    << QLatin1String(journal::kDriftAfterKey) << QLatin1String(kLeftKey);
        out = journal::csvText(columns + recordErrorColumns());
        for (const WriteOutcome& outcome : outcomes)
            out += journal::csvText(writeRow(outcome, withDrift));
        return out;
    }
    // Metrics are readings of a meter: the parser offers them to read and clock only.
    case Format::OpenMetrics:
        return out;
    }
    return out;
}

} // namespace ctl
