#include "ctl/reading_output.h"

#include "ctl/ordered_json.h"
#include "ctl/schedule_input.h"
#include "ctl/user_text.h"
#include "journal/record_format.h"

#include <QLocale>

#include <array>
#include <functional>

namespace ctl {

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

QString timeText(const QDateTime& time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

JsonNode node(const QJsonValue& value)
{
    return {value};
}

// The week Monday first: the reading holds it so, Sunday's text last.
JsonItems weekItems(const meter::CurrentData& data)
{
    JsonItems week;
    for (int d = 0; d < 7; ++d)
        week.push_back(node(data.Text[d]));
    return week;
}

} // namespace

QString csvRow(const QStringList& fields)
{
    return journal::csvText(fields);
}

JsonFields recordHeadFields(const RecordHead& head)
{
    JsonFields fields{{QStringLiteral("schema"), node(kRecordSchema)},
                      {QStringLiteral("time"), node(timeText(head.time))},
                      {QStringLiteral("port"), node(head.port)},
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
    return {QStringLiteral("schema"), QStringLiteral("time"), QStringLiteral("port"),
            QStringLiteral("device"), QStringLiteral("ok")};
}

QStringList recordHeadCsv(const RecordHead& head)
{
    return {QString::number(kRecordSchema), timeText(head.time), head.port, head.device,
            boolText(!head.error)};
}

QStringList recordErrorColumns()
{
    return {QStringLiteral("error.code"), QStringLiteral("error.message")};
}

QString jsonRecords(const JsonItems& records, Format format)
{
    if (format != Format::JsonLines)
        return jsonText({records}, true) + QLatin1Char('\n');
    QString out;
    for (const JsonNode& record : records)
        out += jsonText(record, false) + QLatin1Char('\n');
    return out;
}

QStringList recordErrorCsv(const RecordHead& head)
{
    if (!head.error)
        return {QString(), QString()};
    return {meter::outcomeCode(head.error->outcome), oneLine(head.error->message)};
}

namespace {

const std::array<const char*, 5> kRegisterNames = {"total", "t1", "t2", "t3", "t4"};

std::array<QString, 5> registerTexts(const meter::CurrentData& data)
{
    return {data.TarAll, data.Tar[0], data.Tar[1], data.Tar[2], data.Tar[3]};
}

double kwh(const QString& text)
{
    return QLocale::c().toDouble(text);
}

// Hundredths of a kWh always shown, as the meter counts them.
QString kwhText(const QString& text)
{
    return QString::number(kwh(text), 'f', 2);
}

JsonNode currentRecord(const CurrentReading& reading)
{
    JsonFields fields = recordHeadFields(reading.head);
    if (reading.data) {
        const meter::CurrentData& data = *reading.data;
        JsonFields energy;
        const auto texts = registerTexts(data);
        for (std::size_t i = 0; i < texts.size(); ++i)
            energy.push_back({QLatin1String(kRegisterNames[i]), node(kwh(texts[i]))});
        JsonItems times;
        for (const QString& time : data.TimeT)
            times.push_back(node(time));
        fields.push_back({QStringLiteral("energy_kwh"), {energy}});
        fields.push_back({QStringLiteral("times"), {times}});
        fields.push_back({QStringLiteral("week"), {weekItems(data)}});
    }
    return {fields};
}

QString headText(const RecordHead& head)
{
    QString text = UserText::tr("port: %1 (%2)").arg(head.port, head.device) + QLatin1Char('\n');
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
                    .arg(i == 0 ? UserText::tr("total") : QLatin1String(kRegisterNames[i]),
                         kwhText(texts[i])) +
                QLatin1Char('\n');
    text += UserText::tr("switching times: %1")
                .arg(QStringList(data.TimeT.begin(), data.TimeT.end()).join(QLatin1Char(' '))) +
            QLatin1Char('\n');
    for (int d = 0; d < 7; ++d)
        text += QStringLiteral("%1: %2\n").arg(QLatin1String(kDayNames[d]), data.Text[d]);
    return text;
}

QString clockDate(const meter::ClockData& clock)
{
    return QStringLiteral("%1-%2-%3").arg(clock.Year, clock.Month, clock.Day);
}

QString clockTime(const meter::ClockData& clock)
{
    return QStringLiteral("%1:%2:%3").arg(clock.Hour, clock.Minute, clock.Second);
}

QJsonValue summerValue(const meter::ClockData& clock)
{
    return clock.SummerKnown ? QJsonValue(clock.SummerHr) : QJsonValue(QJsonValue::Null);
}

JsonNode clockRecord(const ClockReading& reading)
{
    JsonFields fields = recordHeadFields(reading.head);
    if (reading.clock) {
        const meter::ClockData& clock = *reading.clock;
        fields.push_back({QStringLiteral("clock"),
                          {JsonFields{{QStringLiteral("date"), node(clockDate(clock))},
                                      {QStringLiteral("time"), node(clockTime(clock))},
                                      {QStringLiteral("weekday"), node(clock.DoW.toInt())},
                                      {QStringLiteral("summer_time"), node(summerValue(clock))}}}});
        fields.push_back({QStringLiteral("drift_s"),
                          node(reading.driftSeconds ? QJsonValue(double(*reading.driftSeconds))
                                                    : QJsonValue(QJsonValue::Null))});
    }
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
    text += UserText::tr("date: %1").arg(clockDate(clock)) + QLatin1Char('\n');
    text += UserText::tr("time: %1").arg(clockTime(clock)) + QLatin1Char('\n');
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
                  const std::function<QStringList(const Reading&)>& row)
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
        out = csvRow(columns);
        for (const Reading& reading : readings)
            out += csvRow(row(reading));
        return out;
    }
    return out;
}

} // namespace

QString formatCurrent(const std::vector<CurrentReading>& readings, Format format)
{
    QStringList columns = recordHeadColumns();
    for (const char* name : kRegisterNames)
        columns.append(QStringLiteral("energy_kwh.%1").arg(QLatin1String(name)));
    for (int k = 1; k <= 4; ++k)
        columns.append(QStringLiteral("times.%1").arg(k));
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
            for (int i = 0; i < 5 + 4 + 7; ++i)
                fields.append(QString());
        }
        return fields + recordErrorCsv(reading.head);
    };
    return formatted<CurrentReading>(readings, format, currentText, currentRecord, columns, row);
}

QString formatClock(const std::vector<ClockReading>& readings, Format format)
{
    const QStringList columns =
        recordHeadColumns() +
        QStringList{QStringLiteral("clock.date"), QStringLiteral("clock.time"),
                    QStringLiteral("clock.weekday"), QStringLiteral("clock.summer_time"),
                    QStringLiteral("drift_s")} +
        recordErrorColumns();
    const auto row = [](const ClockReading& reading) {
        QStringList fields = recordHeadCsv(reading.head);
        if (reading.clock) {
            const meter::ClockData& clock = *reading.clock;
            fields << clockDate(clock) << clockTime(clock) << clock.DoW
                   << (clock.SummerKnown ? boolText(clock.SummerHr) : QString())
                   << (reading.driftSeconds ? QString::number(*reading.driftSeconds) : QString());
        } else {
            fields << QString() << QString() << QString() << QString() << QString();
        }
        return fields + recordErrorCsv(reading.head);
    };
    return formatted<ClockReading>(readings, format, clockText, clockRecord, columns, row);
}

} // namespace ctl
