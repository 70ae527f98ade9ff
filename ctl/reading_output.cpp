#include "ctl/reading_output.h"

#include "ctl/openmetrics_output.h"
#include "ctl/schedule_input.h"
#include "ctl/user_text.h"
#include "journal/csv_text.h"
#include "journal/reading_values.h"
#include "journal/record_time.h"

#include <QLocale>

#include <array>
#include <functional>

namespace ctl {

using journal::JsonFields;
using journal::JsonItems;
using journal::JsonNode;

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The GUI's two-line error text on one line, for a row or a JSON field.
QString oneLine(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral(": "));
}

JsonNode node(const QJsonValue& value)
{
    return {value};
}

} // namespace

QString csvColumn(const char* key, const QString& inner)
{
    return QLatin1String(key) + QLatin1Char('.') + inner;
}

JsonFields recordHeadFields(const RecordHead& head)
{
    JsonFields fields{{QStringLiteral("schema"), node(kRecordSchema)},
                      {QStringLiteral("time"), node(journal::secondsTimeText(head.time))},
                      {QStringLiteral("port"), node(head.port)},
                      {QStringLiteral("meter"),
                       node(head.meter.isEmpty() ? QJsonValue() : QJsonValue(head.meter))},
                      {QStringLiteral("device"), node(head.device)},
                      {QStringLiteral("ok"), node(!head.error.has_value())}};
    if (head.error)
        fields.push_back(
            {QStringLiteral("error"),
             {JsonFields{{QStringLiteral("code"), node(meter::outcomeCode(head.error->outcome))},
                         {QStringLiteral("message"), node(oneLine(head.error->message))}}}});
    return fields;
}

QStringList recordHeadColumns()
{
    return {QStringLiteral("schema"), QStringLiteral("time"),   QStringLiteral("port"),
            QStringLiteral("meter"),  QStringLiteral("device"), QStringLiteral("ok")};
}

QStringList recordHeadCsv(const RecordHead& head)
{
    return {QString::number(kRecordSchema),
            journal::secondsTimeText(head.time),
            head.port,
            head.meter,
            head.device,
            boolText(!head.error)};
}

QStringList recordErrorColumns()
{
    return {QStringLiteral("error.code"), QStringLiteral("error.message")};
}

QString jsonRecords(const JsonItems& records, Format format)
{
    return journal::jsonRecords(records, format == Format::JsonLines);
}

QStringList recordErrorCsv(const RecordHead& head)
{
    if (!head.error)
        return {QString(), QString()};
    return {meter::outcomeCode(head.error->outcome), oneLine(head.error->message)};
}

namespace {

using journal::kRegisterKeys;
using journal::registerTexts;

// Hundredths of a kWh always shown, as the meter counts them.
QString kwhText(const QString& text)
{
    return QString::number(journal::kwh(text), 'f', 2);
}

JsonNode currentRecord(const CurrentReading& reading)
{
    JsonFields fields = recordHeadFields(reading.head);
    if (reading.data)
        for (auto& value : journal::currentValues(*reading.data))
            fields.push_back(std::move(value));
    return {fields};
}

QString headText(const RecordHead& head)
{
    QString text =
        (head.meter.isEmpty()
             ? UserText::tr("port: %1 (%2)").arg(head.port, head.device)
             : UserText::tr("port: %1 (%2), meter %3").arg(head.port, head.device, head.meter)) +
        QLatin1Char('\n');
    if (head.error)
        text += UserText::tr("error: %1 (%2)")
                    .arg(oneLine(head.error->message), meter::outcomeCode(head.error->outcome)) +
                QLatin1Char('\n');
    return text;
}

QString currentText(const CurrentReading& reading)
{
    QString text = headText(reading.head);
    if (!reading.data)
        return text;
    const meter::CurrentData& data = *reading.data;
    const auto texts = registerTexts(data);
    for (std::size_t i = 0; i < texts.size(); ++i)
        text += UserText::tr("%1: %2 kWh")
                    .arg(i == 0 ? UserText::tr("total") : QLatin1String(kRegisterKeys[i]),
                         kwhText(texts[i])) +
                QLatin1Char('\n');
    text += UserText::tr("switching times: %1")
                .arg(QStringList(data.TimeT.begin(), data.TimeT.end()).join(QLatin1Char(' '))) +
            QLatin1Char('\n');
    for (int d = 0; d < 7; ++d)
        text += QStringLiteral("%1: %2\n").arg(QLatin1String(kDayNames[d]), data.Text[d]);
    return text;
}

using journal::clockDateText;
using journal::clockTimeText;

JsonNode clockRecord(const ClockReading& reading)
{
    JsonFields fields = recordHeadFields(reading.head);
    if (reading.clock)
        for (auto& value : journal::clockValues(*reading.clock, reading.driftSeconds))
            fields.push_back(std::move(value));
    return {fields};
}

// The long date the program's clock frame shows, "Wednesday, 21 October 2009", in the run's
// language; empty where the frame shows none. The frame's own text is Russian in every run.
QString longDate(const meter::ClockData& clock)
{
    static const std::array<const char*, 7> weekdays{
        QT_TRANSLATE_NOOP("vendrilctl", "Monday"),    QT_TRANSLATE_NOOP("vendrilctl", "Tuesday"),
        QT_TRANSLATE_NOOP("vendrilctl", "Wednesday"), QT_TRANSLATE_NOOP("vendrilctl", "Thursday"),
        QT_TRANSLATE_NOOP("vendrilctl", "Friday"),    QT_TRANSLATE_NOOP("vendrilctl", "Saturday"),
        QT_TRANSLATE_NOOP("vendrilctl", "Sunday")};
    // Months only ever stand in a date here, "21 October", where Russian takes the genitive.
    static const std::array<const char*, 12> months{
        QT_TRANSLATE_NOOP("vendrilctl", "January"),   QT_TRANSLATE_NOOP("vendrilctl", "February"),
        QT_TRANSLATE_NOOP("vendrilctl", "March"),     QT_TRANSLATE_NOOP("vendrilctl", "April"),
        QT_TRANSLATE_NOOP("vendrilctl", "May"),       QT_TRANSLATE_NOOP("vendrilctl", "June"),
        QT_TRANSLATE_NOOP("vendrilctl", "July"),      QT_TRANSLATE_NOOP("vendrilctl", "August"),
        QT_TRANSLATE_NOOP("vendrilctl", "September"), QT_TRANSLATE_NOOP("vendrilctl", "October"),
        QT_TRANSLATE_NOOP("vendrilctl", "November"),  QT_TRANSLATE_NOOP("vendrilctl", "December")};
    const int weekday = clock.DoW.toInt();
    const int month = clock.Month.toInt();
    if (clock.Text8.isEmpty() || weekday < 1 || weekday > 7 || month < 1 || month > 12)
        return {};
    return UserText::tr("%1, %2 %3 %4", "weekday, day, month, year")
        .arg(UserText::tr(weekdays[weekday - 1]), QString::number(clock.Day.toInt()),
             UserText::tr(months[month - 1]), clock.Year);
}

QString clockText(const ClockReading& reading)
{
    QString text = headText(reading.head);
    if (!reading.clock)
        return text;
    const meter::ClockData& clock = *reading.clock;
    const QString date = longDate(clock);
    text += UserText::tr("date: %1").arg(clockDateText(clock)) + QLatin1Char('\n');
    text += UserText::tr("time: %1").arg(clockTimeText(clock)) + QLatin1Char('\n');
    text += UserText::tr("weekday: %1%2")
                .arg(clock.DoW, date.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(date)) +
            QLatin1Char('\n');
    text += UserText::tr("summer-time changeover: %1")
                .arg(!clock.SummerKnown ? UserText::tr("unknown (the meter sent no 8th byte)")
                     : clock.SummerHr   ? UserText::tr("on")
                                        : UserText::tr("off")) +
            QLatin1Char('\n');
    text +=
        UserText::tr("drift: %1")
            .arg(reading.driftSeconds ? UserText::tr("%1 s").arg(*reading.driftSeconds)
                                      : UserText::tr("unknown (the meter's date does not exist)")) +
        QLatin1Char('\n');
    return text;
}

template <class Reading>
QString formatted(const std::vector<Reading>& readings, Format format,
                  const std::function<QString(const Reading&)>& text,
                  const std::function<JsonNode(const Reading&)>& record, const QStringList& columns,
                  const std::function<QStringList(const Reading&)>& row,
                  const std::function<QString(const std::vector<Reading>&)>& metrics)
{
    QString out;
    switch (format) {
    case Format::Text:
        for (std::size_t i = 0; i < readings.size(); ++i)
            out += (i ? QStringLiteral("\n") : QString()) + text(readings[i]);
        return out;
    case Format::Json:
    case Format::JsonLines: {
        JsonItems records;
        for (const Reading& reading : readings)
            records.push_back(record(reading));
        return jsonRecords(records, format);
    }
    case Format::Csv:
        out = journal::csvText(columns);
        for (const Reading& reading : readings)
            out += journal::csvText(row(reading));
        return out;
    case Format::OpenMetrics:
        return metrics(readings);
    }
    return out;
}

} // namespace

QString formatCurrent(const std::vector<CurrentReading>& readings, Format format)
{
    QStringList columns = recordHeadColumns();
    for (const char* name : kRegisterKeys)
        columns.append(csvColumn(journal::kEnergyKey, QLatin1String(name)));
    for (int k = 1; k <= journal::kSwitchingTimes; ++k)
        columns.append(csvColumn(journal::kTimesKey, QString::number(k)));
    for (const char* day : kDayNames)
        columns.append(QString::fromLatin1(day).toLower());
    columns += recordErrorColumns();

    const auto row = [](const CurrentReading& reading) {
        QStringList fields = recordHeadCsv(reading.head);
        if (reading.data) {
            for (const QString& text : registerTexts(*reading.data))
                fields.append(kwhText(text));
            fields.append(QStringList(reading.data->TimeT.begin(), reading.data->TimeT.end()));
            fields.append(QStringList(reading.data->Text.begin(), reading.data->Text.end()));
        } else {
            for (std::size_t i = 0; i < kRegisterKeys.size() + journal::kSwitchingTimes + 7; ++i)
                fields.append(QString());
        }
        return fields + recordErrorCsv(reading.head);
    };
    return formatted<CurrentReading>(readings, format, currentText, currentRecord, columns, row,
                                     currentMetrics);
}

QString formatClock(const std::vector<ClockReading>& readings, Format format)
{
    const QStringList columns =
        recordHeadColumns() +
        QStringList{csvColumn(journal::kClockKey, QLatin1String(journal::kDateKey)),
                    csvColumn(journal::kClockKey, QLatin1String(journal::kTimeKey)),
                    csvColumn(journal::kClockKey, QLatin1String(journal::kWeekdayKey)),
                    csvColumn(journal::kClockKey, QLatin1String(journal::kSummerTimeKey)),
                    QLatin1String(journal::kDriftKey)} +
        recordErrorColumns();
    const auto row = [](const ClockReading& reading) {
        QStringList fields = recordHeadCsv(reading.head);
        if (reading.clock) {
            const meter::ClockData& clock = *reading.clock;
            fields << clockDateText(clock) << clockTimeText(clock) << clock.DoW
                   << (clock.SummerKnown ? boolText(clock.SummerHr) : QString())
                   << (reading.driftSeconds ? QString::number(*reading.driftSeconds) : QString());
        } else {
            fields << QString() << QString() << QString() << QString() << QString();
        }
        return fields + recordErrorCsv(reading.head);
    };
    return formatted<ClockReading>(readings, format, clockText, clockRecord, columns, row,
                                   clockMetrics);
}

} // namespace ctl
