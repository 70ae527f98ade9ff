#include "ctl/reading_output.h"

#include "ctl/schedule_input.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace ctl {

namespace {

const std::array<const char*, 5> kRegisterNames = {"total", "t1", "t2", "t3", "t4"};

std::array<QString, 5> registerTexts(const meter::CurrentData& data)
{
    return {data.TarAll, data.Tar[0], data.Tar[1], data.Tar[2], data.Tar[3]};
}

QString csvField(QString text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString csvRow(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(csvField(field));
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// The GUI's two-line error text on one line, for a row or a JSON field.
QString oneLine(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral(": "));
}

QString jsonText(const QJsonArray& entries)
{
    const QJsonDocument document =
        entries.size() == 1 ? QJsonDocument(entries[0].toObject()) : QJsonDocument(entries);
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

QJsonObject currentJson(const CurrentReading& reading)
{
    QJsonObject entry{{QStringLiteral("port"), reading.port}};
    if (!reading.data) {
        entry.insert(QStringLiteral("error"), oneLine(reading.error));
        return entry;
    }
    const meter::CurrentData& data = *reading.data;
    QJsonObject energy;
    const auto texts = registerTexts(data);
    for (std::size_t i = 0; i < texts.size(); ++i)
        energy.insert(QLatin1String(kRegisterNames[i]), QLocale::c().toDouble(texts[i]));
    QJsonArray times;
    for (const QString& time : data.TimeT)
        times.append(time);
    QJsonObject days;
    for (int d = 0; d < 7; ++d)
        days.insert(QLatin1String(kDayNames[d]), data.Text[d]);
    entry.insert(QStringLiteral("energy_kwh"), energy);
    entry.insert(QStringLiteral("times"), times);
    entry.insert(QStringLiteral("days"), days);
    return entry;
}

QString currentText(const CurrentReading& reading)
{
    QString text = QStringLiteral("port: %1\n").arg(reading.port);
    if (!reading.data)
        return text + QStringLiteral("error: %1\n").arg(oneLine(reading.error));
    const meter::CurrentData& data = *reading.data;
    const auto texts = registerTexts(data);
    for (std::size_t i = 0; i < texts.size(); ++i)
        text += QStringLiteral("%1: %2 kWh\n").arg(QLatin1String(kRegisterNames[i]), texts[i]);
    text += QStringLiteral("switching times: %1\n")
                .arg(QStringList(data.TimeT.begin(), data.TimeT.end()).join(QLatin1Char(' ')));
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

QJsonObject clockJson(const ClockReading& reading)
{
    QJsonObject entry{{QStringLiteral("port"), reading.port}};
    if (!reading.clock) {
        entry.insert(QStringLiteral("error"), oneLine(reading.error));
        return entry;
    }
    const meter::ClockData& clock = *reading.clock;
    entry.insert(QStringLiteral("date"), clockDate(clock));
    entry.insert(QStringLiteral("time"), clockTime(clock));
    entry.insert(QStringLiteral("weekday"), clock.DoW.toInt());
    entry.insert(QStringLiteral("summer_time"), clock.SummerHr);
    entry.insert(QStringLiteral("drift_s"), reading.driftSeconds
                                                ? QJsonValue(double(*reading.driftSeconds))
                                                : QJsonValue(QJsonValue::Null));
    return entry;
}

QString driftText(const ClockReading& reading)
{
    return reading.driftSeconds ? QString::number(*reading.driftSeconds) : QString();
}

QString clockText(const ClockReading& reading)
{
    QString text = QStringLiteral("port: %1\n").arg(reading.port);
    if (!reading.clock)
        return text + QStringLiteral("error: %1\n").arg(oneLine(reading.error));
    const meter::ClockData& clock = *reading.clock;
    text += QStringLiteral("date: %1\n").arg(clockDate(clock));
    text += QStringLiteral("time: %1\n").arg(clockTime(clock));
    text += QStringLiteral("weekday: %1%2\n")
                .arg(clock.DoW,
                     clock.Text8.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(clock.Text8));
    text += QStringLiteral("summer-time changeover: %1\n")
                .arg(clock.SummerHr ? QStringLiteral("on") : QStringLiteral("off"));
    text += QStringLiteral("drift: %1\n")
                .arg(reading.driftSeconds
                         ? QStringLiteral("%1 s").arg(*reading.driftSeconds)
                         : QStringLiteral("unknown (the meter's date does not exist)"));
    return text;
}

template <class Reading, class Entry>
QString jsonLines(const std::vector<Reading>& readings, Entry entry)
{
    QString text;
    for (const Reading& reading : readings) {
        QJsonObject object = entry(reading);
        object.insert(QStringLiteral("read_at"),
                      reading.readAt.toOffsetFromUtc(reading.readAt.offsetFromUtc())
                          .toString(Qt::ISODateWithMs));
        text += QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) +
                QLatin1Char('\n');
    }
    return text;
}

template <class Reading, class Entry>
QString joined(const std::vector<Reading>& readings, Entry entry, const QString& separator)
{
    QStringList parts;
    for (const Reading& reading : readings)
        parts.append(entry(reading));
    return parts.join(separator);
}

} // namespace

QString formatCurrent(const std::vector<CurrentReading>& readings, Format format)
{
    switch (format) {
    case Format::Text:
        return joined(readings, currentText, QStringLiteral("\n"));
    case Format::Json: {
        QJsonArray entries;
        for (const CurrentReading& reading : readings)
            entries.append(currentJson(reading));
        return jsonText(entries);
    }
    case Format::Jsonl:
        return jsonLines(readings, currentJson);
    case Format::Csv: {
        QStringList header{QStringLiteral("port")};
        for (const char* name : kRegisterNames)
            header.append(QStringLiteral("%1_kwh").arg(QLatin1String(name)));
        for (int k = 1; k <= 4; ++k)
            header.append(QStringLiteral("time%1").arg(k));
        for (const char* day : kDayNames)
            header.append(QString::fromLatin1(day).toLower());
        header.append(QStringLiteral("error"));
        QString csv = csvRow(header);
        for (const CurrentReading& reading : readings) {
            QStringList row{reading.port};
            if (reading.data) {
                for (const QString& text : registerTexts(*reading.data))
                    row.append(text);
                row.append(QStringList(reading.data->TimeT.begin(), reading.data->TimeT.end()));
                row.append(QStringList(reading.data->Text.begin(), reading.data->Text.end()));
                row.append(QString());
            } else {
                for (int i = 0; i < 5 + 4 + 7; ++i)
                    row.append(QString());
                row.append(oneLine(reading.error));
            }
            csv += csvRow(row);
        }
        return csv;
    }
    }
    return {};
}

QString formatClock(const std::vector<ClockReading>& readings, Format format)
{
    switch (format) {
    case Format::Text:
        return joined(readings, clockText, QStringLiteral("\n"));
    case Format::Json: {
        QJsonArray entries;
        for (const ClockReading& reading : readings)
            entries.append(clockJson(reading));
        return jsonText(entries);
    }
    case Format::Jsonl:
        return jsonLines(readings, clockJson);
    case Format::Csv: {
        QString csv =
            csvRow({QStringLiteral("port"), QStringLiteral("date"), QStringLiteral("time"),
                    QStringLiteral("weekday"), QStringLiteral("summer_time"),
                    QStringLiteral("drift_s"), QStringLiteral("error")});
        for (const ClockReading& reading : readings) {
            if (reading.clock)
                csv += csvRow({reading.port, clockDate(*reading.clock), clockTime(*reading.clock),
                               reading.clock->DoW,
                               reading.clock->SummerHr ? QStringLiteral("1") : QStringLiteral("0"),
                               driftText(reading), QString()});
            else
                csv += csvRow({reading.port, QString(), QString(), QString(), QString(), QString(),
                               oneLine(reading.error)});
        }
        return csv;
    }
    }
    return {};
}

} // namespace ctl
